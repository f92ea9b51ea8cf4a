/*
 * Fetches the stock database from the update server and answers stock queries for one series from
 * it. RefreshOnlineAvailability is the entry: download fetches each archive into _web.dat, expands
 * it and reads the stock date and the announced price data version, then queryStock fills the rows
 * of gStock. gAvailabilityLoaded carries over between calls, so once a server was reached later
 * calls go straight to the query. Callers set gStockSeries first; standard exceptions from either
 * stage end in the entry's one handler.
 */
#include "updates/online_availability.h"

#include "platform/db_error.h"
#include "platform/event_points.h"
#include "platform/files.h"
#include "platform/ftp_client.h"
#include "platform/module_state.h"
#include "platform/sql_database.h"
#include "platform/sqlite_check.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/unloadable_dialog.h"
#include "shell/messages.h"
#include "shell/price_region.h"
#include "updates/compressed_file.h"
#include "updates/frm_connecting.h"
#include "updates/frm_firewall_warning.h"
#include "updates/update_server.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <stdexcept>

using namespace platform;

bool gAvailabilityLoaded = false;
StockQueryOutcome gStock;

namespace {

const char* const kArchiveName = "ZXTrans.Zip";
const char* const kPriceArchiveName = "tmpprice.dat";
const char* const kDownloadName = "_web.dat";
const char* const kAlias = "avail";

QString programFile(const char* name)
{
    return resolvePath(gAppPath, QLatin1String(name));
}

void removeIfThere(const QString& path)
{
    const QString found = resolveExisting(path);
    if (QFile::exists(found))
        QFile::remove(found);
}

// The availability database as it arrived: checked first (a downloaded file is never trusted),
// then attached to a connection that distrusts its schema.
std::unique_ptr<SqlDatabase> openAvailabilityDatabase()
{
    const QString path = AvailabilityDatabasePath();
    const QString problem
        = CheckDownloadedDatabase(path, QStringLiteral("Settings"), { QStringLiteral("Settings") });
    if (!problem.isEmpty())
        throw DbError(QStringLiteral("The availability information cannot be read: %1.").arg(problem));
    // The connection's own database is in memory and the file is attached as avail, so statements
    // must name its tables as [avail].[...].
    auto db = SqlDatabase::openMemory();
    AttachDistrusted(*db, path, QLatin1String(kAlias));
    return db;
}

// The availability information's date, [InvDate] of its [Settings], as the boxes name it.
QString stockDateName()
{
    return QStringLiteral("The stock date ([InvDate] of [Settings] in %1)")
        .arg(QDir::toNativeSeparators(AvailabilityDatabasePath()));
}

// A date field as the availability table may hold it: a date, a date and time, or a date serial.
QDate readDate(const QVariant& value)
{
    if (value.isNull())
        throw std::runtime_error((stockDateName() + QStringLiteral(" is empty.")).toStdString());
    const QString text = value.toString().trimmed();
    QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    // A valid date means at least ten characters, so at(10) is read only when an eleventh exists.
    // "2024-03-05T08:00" gives 5 March 2024, while "2024-03-05x" falls through to the serial test
    // and is refused there.
    if (date.isValid()
        && (text.size() == 10 || text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T')))
        return date;
    bool number = false;
    const double serial = text.toDouble(&number);
    // Both bounds are exclusive, and a time of day in the fraction is dropped: "45356.5" gives 5
    // March 2024.
    if (number && serial > -657435 && serial < 2958466)
        return vb::DateFromSerial(serial).date();
    throw std::runtime_error(
        (stockDateName() + QStringLiteral(" is not a date: \"%1\".").arg(text)).toStdString());
}

// The local price data's version: the price/order database's [Settings], read as text.
double localDataVersion()
{
    if (!gPriceDb)
        throw DbError(QStringLiteral("The price database is not open."));
    // A missing row or a Null becomes an empty text, which Val reads as 0, so an announced version
    // above 0 then counts as newer.
    return vb::Val(
        gPriceDb->scalar(QStringLiteral("SELECT [MDB Data Version] FROM [Settings] LIMIT 1")).toString());
}

// Fetches a remote file into _web.dat. Any _web.dat left from before goes first, so that a
// failed download leaves nothing to expand.
bool fetchToDownload(FtpConnection& connection, const char* remoteName)
{
    const QString download = programFile(kDownloadName);
    removeIfThere(download);
    return FetchUpdateFile(connection, QLatin1String(remoteName), download) && QFile::exists(download);
}

void expandDownload(const QString& target)
{
    int32_t errorCode = 0;
    UncompressFile(programFile(kDownloadName), target, errorCode, true);
}

// Steps of the download; returns false when the call ends there.
bool download(bool showProgress, bool& socketsStarted)
{
    ShowFirewallWarningIfDue(UnloadableDialog::currentOwnerWindow());
    if (showProgress)
        frmConnecting::showModeless(UnloadableDialog::currentOwnerWindow());
    platform::letEventsRun();

    StartSockets();
    socketsStarted = true;
    InternetSession root { QString::fromLatin1(kUpdateAgent) };
    if (!root.isOpen()) {
        RearmFirewallWarning();
        if (showProgress)
            frmConnecting::unloadIfLoaded();
        // Cleared before the stop, so that the caller's handler does not stop the sockets a second
        // time should the stop itself throw.
        socketsStarted = false;
        StopSockets();
        return false;
    }

    std::unique_ptr<FtpConnection> connection = ConnectUpdateServer(root);
    if (!connection) {
        RearmFirewallWarning();
        gStock.ConnectFailed = true;
    } else {
        removeIfThere(AvailabilityDatabasePath());
        // Marks the server as reached, before the fetch: later calls in this run skip the download
        // whatever the fetch brings.
        gAvailabilityLoaded = true;
        if (fetchToDownload(*connection, kArchiveName))
            expandDownload(AvailabilityDatabasePath());
        removeIfThere(programFile(kDownloadName));
    }

    // Also reached without a connection: a file kept from an earlier run then still supplies the
    // stock date and announced version, though no stock is queried.
    if (fileExists(AvailabilityDatabasePath())) {
        {
            // The inner block closes this connection to the file before the price archive is
            // fetched.
            auto db = openAvailabilityDatabase();
            const QList<QSqlRecord> settings
                = db->rows(QStringLiteral("SELECT [InvDate], [MDB Data Version] FROM [%1].[Settings] LIMIT 1")
                               .arg(QLatin1String(kAlias)));
            if (settings.isEmpty())
                throw std::runtime_error(
                    QStringLiteral("The availability information %1 has no [Settings] row.")
                        .arg(QDir::toNativeSeparators(AvailabilityDatabasePath()))
                        .toStdString());
            gStock.Date = readDate(settings.first().value(0));
            gLatestDataVersion = vb::CLng(vb::Val(settings.first().value(1).toString()));
        }
        // Only a strictly newer version is fetched: with local data 118, an announced 119
        // downloads the price archive and 118 does not. The connection test guards the dereference
        // below.
        if (localDataVersion() < gLatestDataVersion && gAvailabilityLoaded && connection) {
            if (fetchToDownload(*connection, kPriceArchiveName))
                expandDownload(programFile("tmpPrice.mdb"));
            removeIfThere(programFile(kDownloadName));
        }
    }

    if (showProgress)
        frmConnecting::unloadIfLoaded();
    // Closed by hand because it would otherwise live until the function returns, after the sockets
    // have stopped.
    connection.reset();
    socketsStarted = false;
    StopSockets();
    return true;
}

void queryStock()
{
    // Emptied before the early returns, so a missing file or an empty series leaves no rows of an
    // earlier query counted.
    gStock.RowCount = 0;
    if (!fileExists(AvailabilityDatabasePath())) {
        ShowError(QStringLiteral("Web Information was not found"));
        gStock.NotFound = true;
        return;
    }
    if (gStockSeries.isEmpty())
        return;
    const QString code = StockQueryCode(gStockSeries);
    // The setting is written before the price list selection, which therefore runs at the first
    // query only.
    if (vb::Val(kAvailabilitySuccess.read()) != 1) {
        kAvailabilitySuccess.write(QStringLiteral("1"));
        SelectPriceList();
    }
    auto db = openAvailabilityDatabase();
    // The query runs on db, which is declared first and so is destroyed after it.
    QSqlQuery rows
        = db->select(QStringLiteral("SELECT [Desc], [Bstock] FROM [%1].[WebStock] WHERE [Series] = ? "
                                    "COLLATE NOCASE ORDER BY [Desc] COLLATE NOCASE")
                         .arg(QLatin1String(kAlias)),
            { code });
    // The table holds 100 rows; a longer list shows its first 100.
    while (gStock.RowCount < kMaxStockRows && rows.next()) {
        WebStockEntry entry;
        entry.Description = rows.value(0).isNull() ? QString() : rows.value(0).toString();
        try {
            entry.Quantity = StockQuantity(rows.value(1).toString());
        } catch (const std::overflow_error&) {
            throw std::overflow_error(
                QStringLiteral("The stock of %1 in the availability information (curavail.dat), "
                               "%2, is too large a number.")
                    .arg(entry.Description.trimmed(), rows.value(1).toString().trimmed())
                    .toStdString());
        }
        // Counting first puts the first row at index 1 and the hundredth at index 100, the array's
        // last. A quantity that throws above leaves the count at the rows already stored.
        ++gStock.RowCount;
        gStock.Rows[size_t(gStock.RowCount)] = entry;
    }
}

} // namespace

QString AvailabilityDatabasePath()
{
    return resolvePath(gDataPath, QStringLiteral("Database/curavail.dat"));
}

// The match is exact, case included: "edd" comes back unchanged.
QString StockQueryCode(const QString& series)
{
    if (series == QLatin1String("E"))
        return QStringLiteral("EBD");
    if (series == QLatin1String("EDD"))
        return QStringLiteral("EDD-dmb");
    return series;
}

int16_t StockQuantity(const QString& text)
{
    // "2.5" gives 2 and "3.5" gives 4; "40000" does not fit 16 bits and throws.
    return vb::CInt(vb::Val(text));
}

void RefreshOnlineAvailability(bool showProgress)
{
    // Only the flags are cleared here. A call that ends before queryStock keeps the earlier date
    // and rows, so callers must look at the flags before using them.
    gStock.ConnectFailed = false;
    gStock.NotFound = false;
    gStock.QueryFailed = false;
    bool socketsStarted = false;
    try {
        if (!gAvailabilityLoaded && !download(showProgress, socketsStarted))
            return;
        // download also returns true when no server was reached; ConnectFailed then tells the
        // caller, and no query runs.
        if (!gAvailabilityLoaded)
            return;
        queryStock();
    } catch (const std::exception& error) {
        gStock.QueryFailed = true;
        if (showProgress)
            frmConnecting::unloadIfLoaded();
        // Changes the current override cursor without removing it, so the code that set it can
        // still restore it.
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::ArrowCursor);
        // Unwinding has already destroyed the connection and session, so the sockets stop after
        // them.
        if (socketsStarted)
            StopSockets();
        RearmFirewallWarning();
        ShowError(ErrorText(error));
    }
}

// Resets memory only: the downloaded files and the saved first-query setting stay.
void ResetOnlineAvailability()
{
    gAvailabilityLoaded = false;
    gStockSeries.clear();
    gStock = StockQueryOutcome();
}

namespace {
const platform::ModuleReset kReset("updates/online_availability", &ResetOnlineAvailability);
} // namespace
