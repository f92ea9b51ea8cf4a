#include "shell/setup_file.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <cmath>
#include <stdexcept>

using namespace platform;

namespace {

const QString kSetupFile = QStringLiteral("Setup.Dta");
const QString kModelsFile = QStringLiteral("MODELS.DTA");
const QString kAssociationMarker = QStringLiteral("Associat7.Dat");
const QString kReportMimeType = QStringLiteral("application/x-zephal-report");

// Values are taken from fixed character positions, just behind the "=" of the written key.
constexpr int kSelectionLimitPos = 19; // "[Selection Limit]=" is 18 characters
constexpr int kBlowerTabPos = 13; // "[BlowerTab]="
constexpr int kSubmittalTabPos = 16; // "[SubmittalTab]="
constexpr int kDbaDistancePos = 15; // "[dBADistance]="

struct Preferences {
    bool manufacturerMode = false;
    bool imperialUnits = true;
    int16_t selectionLimit = 50;
    bool noDriveInfo = false;
    uint8_t blowerTab = 0;
    uint8_t submittalTab = 1;
    float dbaDistance = 5;
    bool listAllProducts = false;
    bool noMotorInfo = false;
    bool plenumNoWizard = false;
};

// One list item per line: a comma inside a value must not end the item early.
class ItemReader {
public:
    ItemReader(const QString& text, const QString& path)
        : mInput(text)
        , mPath(path)
    {
    }
    bool atEnd() const { return mInput.atEnd(); }
    QString next()
    {
        if (mInput.atEnd())
            throw std::runtime_error(QStringLiteral("The preferences file %1 ends after line %2.")
                                         .arg(QDir::toNativeSeparators(mPath))
                                         .arg(mLines)
                                         .toStdString());
        ++mLines;
        return mInput.readText();
    }

private:
    vb::InputReader mInput;
    QString mPath;
    int mLines = 0;
};

// Yes only when the last three characters are exactly "Yes"; "yes" is No.
bool isYes(const QString& line)
{
    return line.right(3) == QLatin1String("Yes");
}

double numberFrom(const QString& line, int position)
{
    return vb::Val(line.mid(position - 1));
}

Preferences readPreferences(const QString& path)
{
    if (!fileExists(path))
        throw std::runtime_error(QStringLiteral("The preferences file %1 was not found.")
                                     .arg(QDir::toNativeSeparators(path))
                                     .toStdString());
    ItemReader in(readTextFile(path), path);
    Preferences p;
    p.manufacturerMode = isYes(in.next());
    p.imperialUnits = isYes(in.next());
    // A 16-bit integer takes the value halves to even (12.5 gives 12); overflow throws.
    p.selectionLimit = vb::CInt(numberFrom(in.next(), kSelectionLimitPos));
    if (p.selectionLimit < 1)
        p.selectionLimit = 10;
    if (p.selectionLimit > 50)
        p.selectionLimit = 50;
    p.noDriveInfo = isYes(in.next());
    // Tabs are bytes: a value outside 0..255 overflows and the whole read falls back.
    p.blowerTab = vb::CByte(numberFrom(in.next(), kBlowerTabPos));
    p.submittalTab = vb::CByte(numberFrom(in.next(), kSubmittalTabPos));
    if (in.atEnd())
        return p;
    // Lines 7 and 8 are read together: a file that ends after line 7 is a failure.
    // A Single holds at most 3.4E+38: beyond it the read overflows and the whole read falls
    // back, instead of keeping an infinity that would be written as "INF" and read back as 0.
    p.dbaDistance = vb::Sng(numberFrom(in.next(), kDbaDistancePos));
    if (!std::isfinite(p.dbaDistance))
        throw std::overflow_error("the dBA distance is too large a number");
    p.listAllProducts = isYes(in.next());
    if (in.atEnd())
        return p;
    p.noMotorInfo = isYes(in.next());
    if (in.atEnd())
        return p;
    p.plenumNoWizard = isYes(in.next());
    return p;
}

void applyPreferences(const Preferences& p)
{
    gManufacturerMode = p.manufacturerMode;
    gImperialUnits = p.imperialUnits;
    gMetricUnits = !p.imperialUnits;
    gSelectionLimit = p.selectionLimit;
    gNoDriveInfo = p.noDriveInfo;
    gBlowerTab = p.blowerTab;
    gSubmittalTab = p.submittalTab;
    gDbaDistance = p.dbaDistance;
    gListAllProducts = p.listAllProducts;
    gNoMotorInfo = p.noMotorInfo;
    gPlenumNoWizard = p.plenumNoWizard;
}

// A file of the program folder is looked for by a name that can travel to every desktop: a folder
// on its path named with a character no such name holds hides every file beneath it. Says which
// folder and character, and what to do; empty when the path holds none.
QString programFolderRefused(const QString& path)
{
    if (charactersNoFileNameHolds(path).isEmpty())
        return {};
    // The outermost folder whose own name holds one.
    QString folder = QFileInfo(path).absolutePath();
    for (QString above = QFileInfo(folder).absolutePath();
         above != folder && !charactersNoFileNameHolds(above).isEmpty();
         above = QFileInfo(folder).absolutePath())
        folder = above;
    const QString held = charactersNoFileNameHolds(QFileInfo(folder).fileName());
    return QStringLiteral("The catalogue's model file %1 cannot be read, because the name of the folder %2 "
                          "holds %3, which no file name may hold here. Rename that folder, or move the "
                          "program folder %4 to a folder whose path holds none of * ? \" < > | or a control "
                          "character, then start Zephal13 again.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder), describeCharacters(held),
            QDir::toNativeSeparators(gAppPath));
}

// The blower search shows its progress against the number of model records: every line of
// MODELS.DTA after the first (a heading line) is one record.
void countModelRecords()
{
    QString path = resolvePath(gDataPath, kModelsFile);
    const QString shown = QDir::toNativeSeparators(path);
    if (!fileExists(path)) {
        const QString refused = programFolderRefused(path);
        throw std::runtime_error(
            (refused.isEmpty() ? QStringLiteral("The catalogue's model file %1 was not found.").arg(shown)
                               : refused)
                .toStdString());
    }
    QStringList lines = readTextLines(path);
    if (lines.isEmpty())
        throw std::runtime_error(
            QStringLiteral("The catalogue's model file %1 is empty: not even its heading line is there.")
                .arg(shown)
                .toStdString());
    // The count is a 16-bit integer, as the progress bar's maximum was.
    if (lines.size() - 1 > 32767)
        throw std::runtime_error(QStringLiteral(
            "The catalogue's model file %1 holds %2 model records, more than the 32767 the search "
            "counts.")
                                     .arg(shown)
                                     .arg(lines.size() - 1)
                                     .toStdString());
    gModelsFile = 1; // no other file is open at this moment
    gModelCount = int16_t(lines.size() - 1);
}

void readSetupFile()
{
    try {
        applyPreferences(readPreferences(SetupFilePath()));
    } catch (const std::exception&) {
        applyPreferences(Preferences());
    }
    countModelRecords();
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

QString SetupFilePath()
{
    return resolvePath(gAppPath, kSetupFile);
}

bool WriteSetupFile(QString* error)
{
    const QStringList lines = {
        QStringLiteral("[OEM Version]=") + yesNo(gManufacturerMode),
        QStringLiteral("[Imperial Units]=") + yesNo(gImperialUnits),
        QStringLiteral("[Selection Limit]=") + QString::number(gSelectionLimit),
        QStringLiteral("[DoNotPrintDriveInformation]=") + yesNo(gNoDriveInfo),
        QStringLiteral("[BlowerTab]=") + QString::number(gBlowerTab),
        QStringLiteral("[SubmittalTab]=") + QString::number(gSubmittalTab),
        // "." whatever the locale, no leading blank: 1.524
        QStringLiteral("[dBADistance]=") + vb::CStrSingle(gDbaDistance),
        QStringLiteral("[ListAllProducts]=") + yesNo(gListAllProducts),
        QStringLiteral("[DoNotPrintMotorInformation]=") + yesNo(gNoMotorInfo),
        QStringLiteral("[XQJDoNotUseWizard]=") + yesNo(gPlenumNoWizard),
    };
    if (!writeTextLines(SetupFilePath(), lines, error))
        return false;
    if (!gImperialUnits)
        gMetricUnits = true;
    return true;
}

namespace {

void writeSetupFile()
{
    QString error;
    if (!WriteSetupFile(&error)) {
        // The old file stays whole; without a word the options set in this run would simply be
        // back as they were at the next start.
        // A full disk or a file that may not be written is said as the start says it of its files,
        // with what to do.
        const QString refused = cannotWriteFileText(QStringLiteral("The preferences could not be saved"),
            QStringLiteral("the preferences file"), SetupFilePath(), error,
            QStringLiteral("start Zephal13 again"));
        MsgBox((refused.isEmpty() ? QStringLiteral("The preferences could not be saved.  %1.").arg(error)
                                  : refused)
                + QStringLiteral("\n\nThe units, selection limit and other options set since the program "
                                 "started are not kept: the next start uses the ones saved before."),
            MsgOk | MsgExclamation);
    }
}

// --- report file type -------------------------------------------------------------------

// A value of the Exec key: an argument in double quotes with ", `, $ and \ escaped, then the
// general escaping of desktop-entry strings (\ doubled) and of field codes (% doubled).
QString quotedExecArgument(const QString& argument)
{
    QString quoted;
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

QString mimePackageText()
{
    // The weight puts our type before the RDF/XML type that claims the same extension, so that
    // opening a saved report starts this program.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Zephal Report</comment>\n"
                          "    <glob pattern=\"*.rdf\" weight=\"60\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(kReportMimeType);
}

QString desktopEntryText()
{
    QString program = QCoreApplication::applicationFilePath();
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Zephal 13\n"
                          "Comment=Zephal Report\n"
                          "Exec=%1 %f\n"
                          "MimeType=%2;\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n")
        .arg(quotedExecArgument(program), kReportMimeType);
}

bool writeUtf8(const QString& path, const QString& text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return writeFileAtomic(path, text.toUtf8());
}

void registerWithDesktop()
{
    QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return;
    QDir data(dataHome);
    if (writeUtf8(data.filePath(QStringLiteral("mime/packages/zephal13-report.xml")), mimePackageText()))
        shellService().startProgram(QStringLiteral("update-mime-database"),
            { data.filePath(QStringLiteral("mime")) }, QString(), QProcessEnvironment());
    if (writeUtf8(data.filePath(QStringLiteral("applications/zephal13-report.desktop")), desktopEntryText()))
        shellService().startProgram(QStringLiteral("update-desktop-database"),
            { data.filePath(QStringLiteral("applications")) }, QString(), QProcessEnvironment());
}

} // namespace

void ProcessSetupFile(bool readMode)
{
    if (readMode)
        readSetupFile();
    else
        writeSetupFile();
}

void RegisterReportFileType()
{
    QString marker = resolvePath(gAppPath, kAssociationMarker);
    QFileInfo markerInfo(marker);
    if (markerInfo.exists() && markerInfo.size() > 0)
        return;
    try {
        registerWithDesktop();
    } catch (...) {
        // Best effort: the marker is written all the same, so the next start does not try again.
    }
    writeTextLines(marker, { QLocale::system().toString(today(), QLocale::ShortFormat) });
}
