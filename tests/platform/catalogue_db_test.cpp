/*
 * Checks that a folder of DBF files can be queried and changed as SQL tables while the files on
 * disk keep in step. The fixture writes three small tables and a text file into a temporary
 * folder; its tests open that folder and compare what SQL returns with what readDbf or the raw
 * bytes show on disk. Changes go through execute, which is told the table whose file must be
 * rewritten, while a file replaced from outside is seen after reloadTable. Failures are compared
 * by the text of the DbError, so its wording is part of the contract.
 */
#include "support/test_support.h"

#include "platform/catalogue_db.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Catches DbError alone; another exception type passes through to the test framework. The marker
// returned when nothing is thrown differs from every message the tests expect.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& error) {
        return error.description();
    }
    return QStringLiteral("<no error>");
}

// A file that cannot be opened gives the same empty array as an empty file, so use it on files the
// test itself has written.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A catalogue folder as the data ships it: file names in several letter cases.
class CatalogueDbTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so one test's changes to the files never
    // reach the next.
    void SetUp() override
    {
        DbfTable compon;
        compon.fields = { { "MODEL", 'C', 15, 0 }, { "MINRPM", 'N', 6, 0 }, { "SHAFTDIA", 'C', 10, 0 } };
        // Two rows share a model so that a seek must return both, in file order. BI-12 has no
        // number, which must stay apart from 0.
        compon.rows = { { QStringLiteral("ABC"), 450.0, QStringLiteral("1-3/16\"") },
            { QStringLiteral("ABC"), 500.0, QStringLiteral("1-7/16\"") },
            { QStringLiteral("BI-12"), QVariant(), QStringLiteral("") } };
        writeDbf(file("COMPON.DBF"), compon);

        DbfTable submit;
        submit.fields = { { "NAME", 'C', 30, 0 }, { "PROV", 'C', 2, 0 } };
        // The accented letters show whether the character coding survives reading and, in the
        // write test, rewriting.
        submit.rows = { { QStringLiteral("Société Générale"), QStringLiteral("QC") } };
        writeDbf(file("submit.Dbf"), submit);

        DbfTable favorite;
        // RANK is three digits wide; the failed write-back test depends on 12345 not fitting.
        favorite.fields = { { "SERIES", 'C', 40, 0 }, { "ADDED", 'D', 8, 0 }, { "ACTIVE", 'L', 1, 0 },
            { "RANK", 'N', 3, 0 } };
        favorite.rows = { { QStringLiteral("BI"), QDate(2023, 5, 1), true, 1.0 },
            { QStringLiteral("FC"), QVariant(), false, 2.0 } };
        writeDbf(file("Favorite.dbf"), favorite);

        QFile notes(file("readme.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a table");
    }

    QString file(const char* name) const { return mFolder.file(QString::fromLatin1(name)); }
    // Folders are listed too, so a leftover temporary folder would show up as a file would. QDir
    // sorts by name by default, so two listings can be compared directly.
    QStringList entries() const
    {
        return QDir(mFolder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    testing_support::TempFolder mFolder;
};

} // namespace

TEST_F(CatalogueDbTest, EveryTableFileBecomesATable)
{
    auto db = CatalogueDb::openFolder(mFolder.path());
    // A table name is the file name without its extension, in the file's own letter case.
    EXPECT_EQ(db->tableNames(), (QStringList { "COMPON", "Favorite", "submit" }));
    for (const char* name : { "compon", "SUBMIT", "Submit.DBF", "[favorite.dbf]" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(db->hasTable(QString::fromLatin1(name)));
        EXPECT_NO_THROW(db->requireTable(QString::fromLatin1(name)));
    }
    // The path carries the letter case found on disk, not the one asked for, which matters where
    // file names are case-sensitive.
    EXPECT_EQ(db->tablePath("SUBMIT"), file("submit.Dbf"));
    EXPECT_FALSE(db->hasTable("readme"));

    const QList<QSqlRecord> favorites = db->rows("select * from [Favorite] order by [RANK]");
    ASSERT_EQ(favorites.size(), 2);
    // Dates come out of SQL as ISO text, and a true logical field as -1, so a query for 1 would
    // miss it.
    EXPECT_EQ(favorites[0].value("ADDED").toString(), QStringLiteral("2023-05-01"));
    EXPECT_EQ(favorites[0].value("ACTIVE").toInt(), -1);
    EXPECT_EQ(favorites[1].value("ACTIVE").toInt(), 0);
    EXPECT_TRUE(favorites[1].value("ADDED").isNull());
    EXPECT_TRUE(db->sql().scalar("select [MINRPM] from [COMPON] where [MODEL] = 'BI-12'").isNull());
    EXPECT_EQ(db->sql().scalar("select [NAME] from [submit]").toString(), QStringLiteral("Société Générale"));
    EXPECT_EQ(
        db->sql().scalar("select [SHAFTDIA] from [COMPON] where [MODEL] = 'BI-12'").toString(), QString(""));
}

TEST_F(CatalogueDbTest, ModelSeeksIgnoreCaseAndUseAnIndex)
{
    auto db = CatalogueDb::openFolder(mFolder.path());
    // Rowid order follows the order of the rows in the file, so 450 comes before 500.
    const QList<QSqlRecord> found
        = db->rows("select [MINRPM] from [COMPON] where MODEL = 'abc' order by rowid");
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].value(0).toInt(), 450);
    // SQLite names an index in the plan when it searches with one; an index whose collation
    // differs from the comparison's would leave a full scan. Selecting every column matters: an
    // index that held all the columns needed would read USING COVERING INDEX, which the check does
    // not match.
    QString plan;
    for (const QSqlRecord& row :
        db->rows("EXPLAIN QUERY PLAN select * from [COMPON] where [Model] = ?", { "abc" }))
        plan += row.value("detail").toString();
    EXPECT_TRUE(plan.contains("USING INDEX")) << plan.toStdString();

    // Opening the folder was enough to index MODEL; here an index on SERIES is asked for, with
    // both names in another letter case.
    db->createIndex("favorite", "series");
    plan.clear();
    for (const QSqlRecord& row :
        db->rows("EXPLAIN QUERY PLAN select * from [Favorite] where [Series] = ?", { "bi" }))
        plan += row.value("detail").toString();
    EXPECT_TRUE(plan.contains("USING INDEX")) << plan.toStdString();
    EXPECT_EQ(errorOf([&] { db->createIndex("Favorite", "nothing"); }),
        QStringLiteral("Field 'nothing' not found in table 'Favorite'."));
}

TEST_F(CatalogueDbTest, ExecuteWritesTheTableBackAtOnce)
{
    // Taken before opening, so files that opening itself might add would count as well.
    const QStringList filesBefore = entries();
    auto db = CatalogueDb::openFolder(mFolder.path());
    EXPECT_EQ(db->execute("submit", "UPDATE [submit] SET [PROV] = ?", { "ON" }), 1);
    // Bound as a parameter, the quote and the DROP TABLE are plain text to be stored; the checks
    // below find the table and this value intact.
    const QString hostile = QStringLiteral("x'); DROP TABLE [Favorite]; --");
    db->execute("Favorite.DBF", "INSERT INTO [Favorite] VALUES (?, ?, ?, ?)",
        { hostile, QDate(2024, 1, 31), true, 3 });
    db->execute("Favorite", "DELETE FROM [Favorite] WHERE [SERIES] = ?", { "bi" });
    EXPECT_EQ(entries(), filesBefore); // the same names, nothing left beside them

    DbfTable submit = readDbf(file("submit.Dbf"));
    EXPECT_EQ(
        submit.rows, (QList<QVariantList> { { QStringLiteral("Société Générale"), QStringLiteral("ON") } }));
    DbfTable favorite = readDbf(file("Favorite.dbf"));
    // The lower-case 'bi' removed the BI row, leaving FC ahead of the inserted one. The integer 3
    // reads back as 3.0 because numbers from a DBF file are doubles.
    EXPECT_EQ(favorite.rows,
        (QList<QVariantList> {
            { QStringLiteral("FC"), QVariant(), false, 2.0 }, { hostile, QDate(2024, 1, 31), true, 3.0 } }));

    auto reopened = CatalogueDb::openFolder(mFolder.path());
    EXPECT_EQ(
        reopened->sql().scalar("select count(*) from [Favorite] where [SERIES] = ?", { hostile }).toInt(), 1);
}

TEST_F(CatalogueDbTest, FailedWriteBackUndoesTheChange)
{
    auto db = CatalogueDb::openFolder(mFolder.path());
    const QByteArray before = bytesOf(file("Favorite.dbf"));
    // Five digits do not fit the field's three, so the failure comes from writing the file, after
    // SQL has taken the value.
    EXPECT_EQ(errorOf([&] { db->execute("Favorite", "UPDATE [Favorite] SET [RANK] = ?", { 12345 }); }),
        QStringLiteral("Numeric field overflow."));
    EXPECT_EQ(bytesOf(file("Favorite.dbf")), before);
    // Ranks 1 and 2 add up to 3 again; had the update stayed, the sum would be 24690.
    EXPECT_EQ(db->sql().scalar("select sum([RANK]) from [Favorite]").toInt(), 3);

    // A statement that fails changes nothing either, and the next one works.
    EXPECT_FALSE(errorOf([&] { db->execute("Favorite", "UPDATE [Favorite] SET [Nope] = 1"); }).isEmpty());
    // Starting from the restored ranks 1 and 2 this gives 2 and 3, so the second row must read 3.0
    // on disk.
    EXPECT_EQ(db->execute("Favorite", "UPDATE [Favorite] SET [RANK] = [RANK] + 1"), 2);
    EXPECT_EQ(readDbf(file("Favorite.dbf")).rows[1][3], QVariant(3.0));
}

TEST_F(CatalogueDbTest, MissingAndDamagedTablesReportLikeTheEngine)
{
    QFile damaged(file("Shafts.DBF"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("MODEL,MAXHP\r\n");
    // Sends the buffered bytes to disk before the folder is opened.
    damaged.close();
    // One unreadable file does not stop the folder from opening; the error comes when that table
    // is required.
    auto db = CatalogueDb::openFolder(mFolder.path());

    // A bare name gets .DBF added in the message, while a name given with its extension is quoted
    // as it was asked.
    EXPECT_EQ(errorOf([&] { db->requireTable("Avail"); }),
        QStringLiteral("Could not find file '%1'.").arg(file("Avail.DBF")));
    EXPECT_EQ(errorOf([&] { db->requireTable("avail.dbf"); }),
        QStringLiteral("Could not find file '%1'.").arg(file("avail.dbf")));
    EXPECT_EQ(errorOf([&] { db->execute("Avail", "DELETE FROM [Avail]"); }),
        QStringLiteral("Could not find file '%1'.").arg(file("Avail.DBF")));
    EXPECT_EQ(errorOf([&] { db->requireTable("Shafts"); }),
        QStringLiteral("External table is not in the expected format: '%1'.").arg(file("Shafts.DBF")));

    QString nowhere = mFolder.file("nowhere");
    EXPECT_EQ(errorOf([&] { CatalogueDb::openFolder(nowhere); }),
        QStringLiteral(
            "'%1' is not a valid path.  Make sure that the path name is spelled correctly and that "
            "you are connected to the server on which the file resides.")
            .arg(nowhere));
}

TEST_F(CatalogueDbTest, ReloadReadsAReplacedFile)
{
    auto db = CatalogueDb::openFolder(mFolder.path());
    // Made by hand so that the reload below has an extra index to restore.
    db->createIndex("COMPON", "SHAFTDIA");

    DbfTable compon = readDbf(file("COMPON.DBF"));
    compon.rows = { { QStringLiteral("NEW"), 900.0, QStringLiteral("2\"") } };
    writeDbf(file("COMPON.DBF"), compon);
    DbfTable avail;
    avail.fields = { { "AVAILNUM", 'N', 4, 0 } };
    avail.rows = { { 7.0 } };
    writeDbf(file("Avail.DBF"), avail);

    EXPECT_EQ(db->sql().scalar("select count(*) from [COMPON]").toInt(), 3); // until reloaded
    db->reloadTable("compon");
    EXPECT_EQ(db->sql().scalar("select [MINRPM] from [COMPON] where [MODEL] = 'new'").toInt(), 900);
    // One index on MODEL and one on SHAFTDIA. SQLite compares tbl_name case-sensitively here, so
    // the count also shows that reloading as "compon" kept the file's spelling.
    EXPECT_EQ(db->sql()
                  .scalar("select count(*) from sqlite_master where type = 'index' and tbl_name = 'COMPON'")
                  .toInt(),
        2);
    // This file appeared after the folder was opened, so reloading can add a table as well as
    // refresh one.
    db->reloadTable("Avail");
    EXPECT_EQ(db->tablePath("avail"), file("Avail.DBF"));
    EXPECT_EQ(db->sql().scalar("select [AVAILNUM] from [Avail]").toInt(), 7);

    QFile::remove(file("submit.Dbf"));
    EXPECT_FALSE(errorOf([&] { db->reloadTable("submit"); }).isEmpty());
    EXPECT_EQ(db->sql().scalar("select [PROV] from [submit]").toString(), QStringLiteral("QC")); // kept
}

// A table whose field names SQL would read otherwise (a quote, a dot, brackets, a blank) is written
// back with every value it was read with, byte for byte but for the date of the change.
TEST(CatalogueDb, OddFieldNamesKeepTheirValues)
{
    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("odd.dbf"));
    DbfTable table;
    table.fields
        = { { "WHEEL_\"", 'N', 5, 1 }, { "L1.5", 'C', 4, 0 }, { "[SIZE]", 'C', 4, 0 }, { "A B", 'N', 3, 0 } };
    table.rows = { { 58.5, QStringLiteral("x"), QStringLiteral("12"), 7.0 },
        { QVariant(), QStringLiteral("y"), QString(), 8.0 } };
    writeDbf(path, table);
    const QByteArray written = bytesOf(path);

    auto db = CatalogueDb::openFolder(folder.path());
    // Nothing was changed, so the rewrite must reproduce the file from the loaded rows alone.
    db->saveTable(QStringLiteral("odd"));
    const DbfTable back = readDbf(path);
    EXPECT_EQ(back.rows, table.rows);
    // The first four bytes of a DBF file are the version byte and the three-byte date of the last
    // update.
    EXPECT_EQ(bytesOf(path).mid(4), written.mid(4));
}
