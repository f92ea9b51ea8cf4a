#include "shell/startup_core.h"

#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/db_write_refusal.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "shell/cart_project_mark.h"
#include "shell/globals.h"
#include "shell/interrupted_saves.h"
#include "shell/messages.h"
#include "shell/price_region.h"
#include "shell/pricing_settings.h"
#include "shell/schema_upgrade.h"
#include "shell/setup_file.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>

#include <utility>

using namespace platform;

QString GetWindowsVersion()
{
    // The program asks this only to tell the current desktop generation (10 and later) from
    // old ones (margins, the old help system). This desktop is of the current generation; the
    // build number is the kernel's.
    QString kernel = QSysInfo::kernelVersion();
    int end = 0;
    while (end < kernel.size() && kernel[end].isDigit())
        ++end;
    return QStringLiteral("10.0.") + (end > 0 ? kernel.left(end) : QStringLiteral("0"));
}

void SetLayoutMargins(const QString& versionText)
{
    bool readable = !versionText.trimmed().isEmpty() && versionText.trimmed()[0].isDigit();
    if (!readable || vb::Val(versionText) >= 10) {
        gLayoutMarginX = 150;
        gLayoutMarginY = 250;
    } else {
        gLayoutMarginX = 0;
        gLayoutMarginY = 0;
    }
}

bool CheckRegionalSymbols(QChar decimalSecondChar, QChar groupSecondChar, bool showMessages)
{
    bool ok = true;
    if (decimalSecondChar != QLatin1Char('.')) {
        ok = false;
        if (showMessages)
            MsgBox(QStringLiteral("Your Regional Settings will cause issues with Zephal.  The decimal "
                                  "symbol must be set to a '.'"),
                MsgOk | MsgCritical, QString::fromLatin1(kAppTitle));
    }
    if (groupSecondChar != QLatin1Char(',')) {
        ok = false;
        if (showMessages)
            MsgBox(QStringLiteral("Your Regional Settings will cause issues with Zephal.  The group "
                                  "symbol must be set to a ','"),
                MsgOk | MsgCritical, QString::fromLatin1(kAppTitle));
    }
    return ok;
}

bool CheckRegionalSettings(bool showMessages)
{
    QLocale locale = QLocale::system();
    // The standard number format groups digits; the C locale leaves that out by default.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    QString decimalText = locale.toString(1.23, 'g', 15);
    QString groupText = locale.toString(1000.0, 'f', 2);
    QChar second1 = decimalText.size() > 1 ? decimalText[1] : QChar();
    QChar second2 = groupText.size() > 1 ? groupText[1] : QChar();
    return CheckRegionalSymbols(second1, second2, showMessages);
}

QString DefaultProgramFolder()
{
    QString home = qEnvironmentVariable("ZEPHAL13_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

void InitPaths()
{
    gDataPath = resolvePath(gAppPath, QStringLiteral("zephal.dta"));
    gPriceDbPath = resolvePath(gDataPath, QStringLiteral("Database/zepprice.mdb"));
    gAmcaSoundAirSeal = resolvePath(gDataPath, QStringLiteral("icons/AmcaSoundAir.jpg"));
    gAmcaAirSeal = resolvePath(gDataPath, QStringLiteral("icons/AmcaAir.jpg"));
    gMakerLogo = resolvePath(gDataPath, QStringLiteral("icons/TarnoLogo.jpg"));
    gEtlLogo = resolvePath(gDataPath, QStringLiteral("icons/ETL.jpg"));
    RemoveInterruptedSaves(gAppPath, gDataPath);
    try {
        ProcessSetupFile(true);
    } catch (const std::exception& error) {
        MsgBox(platform::ErrorText(error), MsgOk, QString::fromLatin1(kAppTitle));
    }
}

namespace {

// What the start's first change kept of the cart a hard end left, for the start's box.
QString gCartProjectKeptAtStart;

const ModuleReset kReset("shell/startup_core", [] { gCartProjectKeptAtStart.clear(); });

// Opens the price database and tries a write transaction on it: another program holding it (a
// write transaction open in it) would stop the start at its first change with SQLite's bare words
// ("database is locked"). The start says what holds the database and what to do instead. Any
// other failure of the trial is left to the statements that follow.
std::unique_ptr<SqlDatabase> OpenFreePriceDatabase(const QString& path)
{
    try {
        std::unique_ptr<SqlDatabase> db = SqlDatabase::openFile(path);
        try {
            db->execute(QStringLiteral("BEGIN IMMEDIATE"));
            db->rollback();
        } catch (const DbError& error) {
            if (IsHeldByAnotherProgram(error))
                throw;
        }
        return db;
    } catch (const DbError& error) {
        if (!IsHeldByAnotherProgram(error))
            throw;
        throw DbError(DatabaseWriteRefusalText(error, QStringLiteral("Zephal13 cannot start"),
                          QStringLiteral("the price database"), path, QStringLiteral("start Zephal13 again")),
            error.engineCode());
    }
}

} // namespace

DbError CannotWriteAtStart(
    const DbError& error, const QString& outcome, const QString& file, const QString& path)
{
    // The engine says what refused its change; a file the program writes itself says it in words.
    if (error.engineCode() == 0) {
        const QString text = path.isEmpty()
            ? QString() // no file to speak of: a table that is missing says so itself
            : cannotWriteFileText(
                outcome, file, path, error.description(), QStringLiteral("start Zephal13 again"));
        return text.isEmpty() ? error : DbError(text, error.engineCode());
    }
    const QString text
        = DatabaseWriteRefusalText(error, outcome, file, path, QStringLiteral("start Zephal13 again"));
    return text.isEmpty() ? error : DbError(text, error.engineCode());
}

void OpenDatabases()
{
    // Catalogue folder: COMPON, Avail and Favorite must be there.
    QString catalogueFolder = resolvePath(gDataPath, QStringLiteral("Database"));
    gDbfDb = CatalogueDb::openFolder(catalogueFolder);
    gDbfDb->requireTable(QStringLiteral("COMPON"));
    gDbfDb->requireTable(QStringLiteral("Avail"));
    gDbfDb->requireTable(QStringLiteral("Favorite"));

    QString priceFile = resolvePath(gAppPath, QStringLiteral("zephal.dta/database/zepprice.mdb"));
    gPriceDb = OpenFreePriceDatabase(priceFile);

    UpgradePriceDatabase();
    LoadSettings();
    try {
        // The project the cart had open, never named, is kept as the system's end keeps it; the
        // other temporary projects go. One change, the start's first, so that a database that
        // refuses it stops the start before anything else is done.
        const std::optional<QString> kept = KeepCartProjectLeftOpen(*gPriceDb);
        gCartProjectKeptAtStart = kept ? CartProjectKeptText(*kept) : QString();
    } catch (const DbError& error) {
        // A price database that cannot take the start's first change (on a read-only disk or
        // file, or a full disk) opens, and stopped the start with SQLite's bare words.
        throw CannotWriteAtStart(error, QStringLiteral("Zephal13 cannot start"),
            QStringLiteral("the price database"), gPriceDb->path());
    }
}

void ReadAvailabilityTable()
{
    QSqlQuery query = gDbfDb->select(QStringLiteral("Select * from [Avail] order by [AvailNum]"));
    // Each column the availability look-up reads must be present; a damaged table stops here.
    static const char* const columns[]
        = { "AvailNum", "stock", "stockline", "nstock", "nstocklin1", "nstocklin2" };
    QSqlRecord record = query.record();
    for (const char* column : columns)
        if (record.indexOf(QLatin1String(column)) < 0)
            throw DbError(QStringLiteral("The availability table Avail.DBF has no field [%1].")
                              .arg(QLatin1String(column)));
    while (query.next()) {
        for (const char* column : columns)
            query.value(QLatin1String(column));
    }
}

void WriteInstallSettings()
{
    if (GetSetting(QStringLiteral("Install"), QStringLiteral("Location")) != gAppPath)
        SaveSetting(QStringLiteral("Install"), QStringLiteral("Location"), gAppPath);
    if (GetSetting(QStringLiteral("Install"), QStringLiteral("Version")) != VersionText())
        SaveSetting(QStringLiteral("Install"), QStringLiteral("Version"), VersionText());
}

bool WebUpdateReminderDue()
{
    double stored = vb::Val(GetSetting(QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate")));
    int nextCheck = int(vb::Int(stored));
    int todayNumber = dayNumber(today());
    if (nextCheck == 0) {
        SaveSetting(
            QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate"), QString::number(todayNumber + 15));
        SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("CheckDays"), QStringLiteral("30"));
        return false;
    }
    return todayNumber >= nextCheck && nextCheck >= 2;
}

StartupHooks& startupHooks()
{
    static StartupHooks hooks;
    return hooks;
}

void SettleInterruptedPriceMerge()
{
    if (startupHooks().interruptedPriceMerge)
        startupHooks().interruptedPriceMerge();
}

QString TakeCartProjectKeptAtStart()
{
    return std::exchange(gCartProjectKeptAtStart, QString());
}

void PlaceWorkbenchFansLeftAtEnd()
{
    if (startupHooks().workbenchLeftAtEnd)
        startupHooks().workbenchLeftAtEnd();
    // Said alone where the workbench had nothing to say.
    const QString kept = TakeCartProjectKeptAtStart();
    if (!kept.isEmpty())
        MsgBox(kept, MsgOk | MsgInformation);
}

void CheckPendingPriceUpdate()
{
    if (fileExists(resolvePath(gAppPath, QStringLiteral("tmpPrice.mdb")))
        && startupHooks().pendingPriceUpdate)
        startupHooks().pendingPriceUpdate();
}

void RunFirstRunDecisions()
{
    auto exists = [](const char* name) { return fileExists(resolvePath(gAppPath, QLatin1String(name))); };
    if (!exists("Configed.Cfg")) {
        if (startupHooks().firstRunWelcome) {
            startupHooks().firstRunWelcome(-1);
            LoadSettings();
        }
        return;
    }
    if (!exists("prcusa.dat") && !exists("prccan.dat") && !exists("prcoth.dat")) {
        if (SetPriceRegion() == -1 && startupHooks().firstRunWelcome) {
            startupHooks().firstRunWelcome(gManufacturerMode ? 1 : 0);
            LoadSettings();
        }
    }
}
