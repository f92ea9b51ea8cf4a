/*
 * Turns the design window's inputs into a list of text lines and back, and moves that list to and
 * from disk. One table pairs line numbers with fields and both directions walk it, so writing and
 * reading keep the same order; the two option lines stand outside it because they share one number
 * in the inputs. Reading checks the line count before it parses. Writing looks at the file system
 * only after a failure, to pick the error number that fileErrorMessage puts into words. Failures
 * go back to the caller as text; nothing here shows a message.
 */
#include "coils/job_file.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <stdexcept>

namespace coils {

namespace {

// The texts of the lines that hold a field, by line number (lines 17 and 18 are the options).
struct FieldLine {
    // Counted from 1 as in the file, so the place in a list is line - 1.
    int line;
    QString CoilDesignInputs::*field;
};

constexpr int kCfmLine = 17;
constexpr int kFaceVelocityLine = 18;

// A line number without an entry here, other than 17 and 18, would be written empty and ignored on
// reading. A number above kJobFileLines would index past the list in JobFileLines.
const FieldLine kFieldLines[] = {
    { 1, &CoilDesignInputs::ComboCoilDutyType },
    { 2, &CoilDesignInputs::ComboTubesPulled },
    { 3, &CoilDesignInputs::ComboTubeSpacingAndSize },
    { 4, &CoilDesignInputs::ComboWetOrDry },
    { 5, &CoilDesignInputs::ComboNumberOfRows },
    { 6, &CoilDesignInputs::ComboNumberofCircuitsinParallel },
    { 7, &CoilDesignInputs::ComboFinHeight },
    { 8, &CoilDesignInputs::ComboFinLength },
    { 9, &CoilDesignInputs::ComboFinDensity },
    { 10, &CoilDesignInputs::ComboCoilSurface },
    { 11, &CoilDesignInputs::ComboGalPerMin },
    { 12, &CoilDesignInputs::ComboTempOfFluidInCoil },
    { 13, &CoilDesignInputs::ComboSpecificHeat },
    { 14, &CoilDesignInputs::ComboSpecificGravity },
    { 15, &CoilDesignInputs::ComboAirDryBulb },
    { 16, &CoilDesignInputs::ComboAirWetBulb },
    { 19, &CoilDesignInputs::ComboMinFaceVelocity },
    { 20, &CoilDesignInputs::ComboVelocityStep },
    { 21, &CoilDesignInputs::ComboMaxfaceVelocity },
    { 22, &CoilDesignInputs::ComboNumberOfTubesInSeries },
    { 23, &CoilDesignInputs::ComboRefrigerantType },
    { 24, &CoilDesignInputs::ComboCondenserTemp },
};

QString truthText(bool value)
{
    // The English words whatever the system's language.
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The error number of a write that failed, told apart by what stands in its way.
int writeFailureNumber(const QString& path, qint64 bytes)
{
    // The first obstacle found decides the number, so the order matters: a missing folder also
    // counts as not writable and would give 75 if the access test came before the folder test.
    const QFileInfo target(path);
    const QString name = target.fileName();
    // The limit is on encoded bytes, not letters: where a letter takes two bytes, a name of 130
    // such letters makes 260 and is refused.
    if (name.isEmpty() || QFile::encodeName(name).size() > 255)
        return 64; // bad file name
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return 76; // path not found
    if (target.isDir() || (target.exists() && !target.isWritable()) || !folder.isWritable())
        return 75; // path or file access error (a read-only file among them)
    // A text of 300 bytes needs 4396 free bytes here. When the volume cannot be queried the test
    // is skipped and the failure ends as 57.
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.bytesAvailable() < bytes + 4096)
        return 61; // disk full
    return 57; // device input/output error
}

} // namespace

QString jobFileFilter()
{
    // "Coil Proj. (*.coi)|*.coi|All files (*.*)|*.*" in the file dialog's own notation.
    return QStringLiteral("Coil Proj. (*.coi);;All files (*.*)");
}

QString jobFileSaveTitle()
{
    return QStringLiteral("Save Coil Project as:");
}

QStringList JobFileLines(const CoilDesignInputs& inputs)
{
    // All lines exist as empty texts first, so the table may fill them in any order by index.
    QStringList lines;
    for (int i = 0; i < kJobFileLines; ++i)
        lines << QString();
    for (const FieldLine& f : kFieldLines)
        lines[f.line - 1] = inputs.*f.field;
    // Any option value other than 0 and 1 writes "False" twice, which ParseJobFileLines turns into
    // -1.
    lines[kCfmLine - 1] = truthText(inputs.OptCFMorFPM == 0);
    lines[kFaceVelocityLine - 1] = truthText(inputs.OptCFMorFPM == 1);
    return lines;
}

std::optional<bool> TruthValue(const QString& text)
{
    // Words are tried before numbers, and numbers are read in the C locale, so the system's
    // decimal sign plays no part. "-1" gives true, "0.0" false, and an empty line nullopt.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = QLocale::c().toDouble(t, &ok);
    if (ok)
        return number != 0;
    return std::nullopt;
}

JobFileContents ParseJobFileLines(const QStringList& lines)
{
    JobFileContents contents;
    // A line beyond the end of a short list reads as empty instead of indexing past it.
    auto line = [&lines](int number) { return number <= lines.size() ? lines[number - 1] : QString(); };
    for (const FieldLine& f : kFieldLines)
        contents.inputs.*f.field = line(f.line);
    contents.cfmChosen = TruthValue(line(kCfmLine));
    contents.faceVelocityChosen = TruthValue(line(kFaceVelocityLine));
    // CFM wins when both lines are true. An unreadable line counts as false here, so only the two
    // optionals tell it apart from a written "False".
    contents.inputs.OptCFMorFPM = contents.cfmChosen.value_or(false) ? 0
        : contents.faceVelocityChosen.value_or(false)                ? 1
                                                                     : -1;
    return contents;
}

JobFileReadResult ReadJobFile(const QString& path)
{
    JobFileReadResult result;
    const QString shown = QDir::toNativeSeparators(path);
    QStringList lines;
    try {
        // A file that cannot be read arrives as a std::runtime_error; it becomes a message here,
        // and ok stays false.
        lines = platform::readTextLines(path);
    } catch (const std::runtime_error&) {
        result.message = QStringLiteral("The coil job file %1 could not be opened.").arg(shown);
        return result;
    }
    if (lines.size() < kJobFileLines) {
        result.message = QStringLiteral("%1 is not a coil job file: it holds %2 of the %3 lines of one.")
                             .arg(shown)
                             .arg(lines.size())
                             .arg(kJobFileLines);
        return result;
    }
    result.contents = ParseJobFileLines(lines);
    result.ok = true;
    return result;
}

bool WriteJobFile(const QString& path, const CoilDesignInputs& inputs, QString* message)
{
    const QStringList lines = JobFileLines(inputs);
    if (platform::writeTextLines(path, lines))
        return true;
    if (message) {
        // The size estimate takes one byte a character plus two for CR LF, so 24 empty lines count
        // 48. Without a message pointer the cause is not looked for.
        qint64 bytes = 0;
        for (const QString& line : lines)
            bytes += line.size() + 2;
        *message = fileErrorMessage(writeFailureNumber(path, bytes));
    }
    return false;
}

QString fileErrorMessage(int number, const QString& drive)
{
    // Number 75 from writeFailureNumber has no case of its own and takes the default text. The
    // drive is used for 68 alone.
    switch (number) {
    case 52:
        return QStringLiteral("ERROR 52: Bad file name.");
    case 53:
        return QStringLiteral("ERROR 53: That file doesn't exist.");
    case 54:
        return QStringLiteral("ERROR 54: Bad file mode");
    case 55:
        return QStringLiteral("ERROR 55: File already open.");
    case 57:
        return QStringLiteral("ERROR 57: Device I/O error.");
    case 61:
        return QStringLiteral("ERROR 61: Disk Full");
    case 64:
        return QStringLiteral("ERROR 64: Bad File Name");
    case 68:
        return QStringLiteral("ERROR 68: Drive ") + drive + QStringLiteral(": not available.");
    case 71:
        return QStringLiteral("ERROR 71: Disk not ready");
    case 76:
        return QStringLiteral("ERROR 76: That path doesn't exist.");
    case 340:
        return QStringLiteral("ERROR 340: Array element not defined.");
    case 424:
        return QStringLiteral("ERROR 424: Object Required.");
    case 450:
        return QStringLiteral("ERROR 450: Wrong number of arguments or invalid property assignment.");
    default:
        return QStringLiteral("ERROR ") + QString::number(number) + QStringLiteral(" occurred.");
    }
}

} // namespace coils
