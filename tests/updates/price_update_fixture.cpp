/*
 * Gives each test its own copy of the demo databases and known values in the globals. SetUp saves
 * the globals, empties the folder, copies in the local database and opens it as gPriceDb, so it
 * has to run before the methods that read or change that database. TearDown closes the database,
 * then puts the saved values back.
 */
#include "price_update_fixture.h"

#include "demodata/price_database.h"
#include "demodata/price_update_set.h"
#include "platform/clock.h"
#include "shell/globals.h"

#include <QDir>
#include <QFile>

namespace price_update_fixture {

namespace {

// The demo databases take a while to write: each is made once per test program and copied.
QString cachedFile(const QString& name, const std::function<void(const QString&)>& make)
{
    const QString path = QDir(testing_support::sharedFolder()).filePath(name);
    if (!QFile::exists(path))
        make(path);
    return path;
}

void copyOver(const QString& from, const QString& to)
{
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error("copy failed");
    // QFile::copy carries over the source's permissions; the tests write to the copy, so the owner
    // gets write access whatever the cached file has.
    QFile(to).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

void PriceUpdateTest::SetUp()
{
    mSavedAppPath = gAppPath;
    mSavedDataVersion = gDataVersion;
    mSavedLatest = gLatestDataVersion;
    gAppPath = folder.path();
    // Tests that run several cases call SetUp again: each starts in an empty folder.
    gPriceDb.reset();
    QDir dir(folder.path());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
    const QString local = cachedFile(QStringLiteral("zepprice.mdb"),
        [](const QString& path) { demodata::WritePriceDatabase(path, demodata::DemoOptions {}); });
    copyOver(local, file(QStringLiteral("zepprice.mdb")));
    gPriceDb = platform::SqlDatabase::openFile(file(QStringLiteral("zepprice.mdb")));
    gDataVersion = 1202;
    gLatestDataVersion = 1202;
    platform::setClockOverride(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)));
}

void PriceUpdateTest::TearDown()
{
    gPriceDb.reset();
    platform::setClockOverride(QDateTime());
    gAppPath = mSavedAppPath;
    gDataVersion = mSavedDataVersion;
    gLatestDataVersion = mSavedLatest;
}

void PriceUpdateTest::placeUpdate(const std::function<void(platform::SqlDatabase&)>& edit)
{
    const QString update = cachedFile(QStringLiteral("update.mdb"), [](const QString& path) {
        QString error;
        if (!WriteUpdatePriceDatabase(path, &error))
            throw std::runtime_error(error.toStdString());
    });
    copyOver(update, updatePath());
    if (edit) {
        // The edit changes the copy, not the cached file, and the handle ends with this block,
        // before the test uses the update.
        auto db = platform::SqlDatabase::openFile(updatePath());
        edit(*db);
    }
}

void PriceUpdateTest::setLocalVersion(const QVariant& version)
{
    // With no WHERE clause each Settings row gets the version; gDataVersion keeps its value.
    gPriceDb->execute(QStringLiteral("UPDATE [Settings] SET [MDB Data Version] = ?"), { version });
}

QStringList PriceUpdateTest::dumpLocal()
{
    QStringList lines;
    QStringList tables = gPriceDb->tableNames();
    // Sorted names and rowid order let two dumps be compared line by line.
    tables.sort();
    for (const QString& table : tables) {
        lines << QStringLiteral("== ") + table;
        for (const QSqlRecord& row :
            gPriceDb->rows(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table))) {
            QStringList fields;
            // Null and empty text stay apart: the values 5, Null and empty text give 5|<null>|.
            for (int i = 0; i < row.count(); ++i)
                fields << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
            lines << fields.join(QLatin1Char('|'));
        }
    }
    return lines;
}

void PriceUpdateTest::reopenLocal()
{
    gPriceDb.reset();
    gPriceDb = platform::SqlDatabase::openFile(file(QStringLiteral("zepprice.mdb")));
}

} // namespace price_update_fixture
