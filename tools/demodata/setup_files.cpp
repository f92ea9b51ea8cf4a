/*
 * Creates the folders of a program folder and the small text files in it, and supplies the paths
 * that lead inside it. CreateProgramFolders builds on DataFolder, as DatabaseFolder and
 * IconsFolder do, so the data folder's name is spelled in one place. The path functions just
 * compose names and touch nothing on disk. Failures to write a file or make a folder are thrown as
 * std::runtime_error.
 */
#include "demodata/setup_files.h"

#include "platform/files.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/price_region.h"

#include <QDateTime>
#include <QDir>
#include <stdexcept>

namespace demodata {
namespace {

void WriteLines(const QString& path, const QStringList& lines)
{
    QString error;
    if (!platform::writeTextLines(path, lines, &error))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
}

// mkpath also makes missing parent folders and succeeds when the folder is already there, so
// repeating the setup is harmless.
void MakeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1").arg(path).toStdString());
}

} // namespace

QStringList SetupFileLines()
{
    // Each line is a bracketed key, an equals sign and the value, with switches written as Yes or
    // No rather than True or False as in Configed.Cfg.
    return {
        QStringLiteral("[OEM Version]=No"),
        QStringLiteral("[Imperial Units]=Yes"),
        QStringLiteral("[Selection Limit]=10"),
        QStringLiteral("[DoNotPrintDriveInformation]=No"),
        QStringLiteral("[BlowerTab]=0"),
        QStringLiteral("[SubmittalTab]=1"),
        QStringLiteral("[dBADistance]=5"),
        QStringLiteral("[ListAllProducts]=No"),
        QStringLiteral("[DoNotPrintMotorInformation]=No"),
        QStringLiteral("[XQJDoNotUseWizard]=No"),
    };
}

void WriteSetupFile(const QString& programFolder)
{
    WriteLines(QDir(programFolder).filePath(QStringLiteral("Setup.Dta")), SetupFileLines());
}

void WriteFirstRunMarker(const QString& programFolder, bool manufacturer)
{
    WriteLines(QDir(programFolder).filePath(QStringLiteral("Configed.Cfg")),
        { manufacturer ? QStringLiteral("True") : QStringLiteral("False") });
}

QString WritePriceRegionMarker(const QString& programFolder, const QString& regionCode)
{
    RegionTable regions;
    FillRegionTable(regions);
    for (const RegionEntry& entry : regions) {
        // A region of kind 0 has no marker file, so it is passed over even when its code matches;
        // if nothing else matches, the call ends in the exception below.
        if (entry.Code != regionCode || entry.Kind == 0)
            continue;
        // Kind 1 gives the Canadian file, kind 2 the US one, and any other non-zero kind falls to
        // prcoth.dat.
        const QString file = entry.Kind == 1 ? QStringLiteral("prccan.dat")
            : entry.Kind == 2                ? QStringLiteral("prcusa.dat")
                                             : QStringLiteral("prcoth.dat");
        // The date line is informative only; nothing reads it back.
        const QDateTime now = QDateTime::currentDateTime();
        const QString stamp = vb::Format(now, QStringLiteral("Short Date")) + QLatin1Char(' ')
            + vb::Format(now, QStringLiteral("Long Time"));
        WriteLines(QDir(programFolder).filePath(file),
            { stamp, QStringLiteral("Version:") + VersionText(), entry.Name });
        return file;
    }
    // An unknown code is the caller's mistake and has its own exception type, apart from the
    // runtime_error of a failed write. Nothing has been written by then.
    throw std::invalid_argument("no province or state has the code " + regionCode.toStdString());
}

void CreateProgramFolders(const QString& programFolder)
{
    const QString data = DataFolder(programFolder);
    for (const QString& sub : { QStringLiteral("Database"), QStringLiteral("REPORTS"), QStringLiteral("help"),
             QStringLiteral("icons") })
        MakeFolder(QDir(data).filePath(sub));
    MakeFolder(QDir(programFolder).filePath(QStringLiteral("KELVANE")));
}

QString DataFolder(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("zephal.dta"));
}

QString DatabaseFolder(const QString& programFolder)
{
    return QDir(DataFolder(programFolder)).filePath(QStringLiteral("Database"));
}

QString IconsFolder(const QString& programFolder)
{
    return QDir(DataFolder(programFolder)).filePath(QStringLiteral("icons"));
}

} // namespace demodata
