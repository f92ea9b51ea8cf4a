// The start-up upgrade of an older price/order database: the two product-code corrections, the
// fifteen column groups, the product tables copied from a waiting tmpPrice.mdb, and the error
// box that ends a run while keeping what earlier steps changed. Databases are real files in a
// temporary program folder.

#include "shell/schema_upgrade.h"

#include "platform/files.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/price_schema.h"
#include "support/full_disk.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

using platform::FieldType;
using platform::SqlDatabase;
using testing_support::messages;

namespace {

// The size counts only for Text columns, such as 50 or 255; the other types carry 0.
struct Column {
    const char* table;
    const char* name;
    FieldType type;
    int size;
};

// The column groups of later releases, each with the column whose absence stands for the group.
struct Group {
    // The upgrade looks for this one column and, when it is missing, adds the whole group. It is
    // also listed among the added columns, so dropping a group removes it too.
    const char* testTable;
    const char* testColumn;
    QList<Column> added;
};

// The order matters: tests name groups by index, and the failing-step test expects groups 0 and 1
// to be added before group 2 and group 3 after it. A new group put in the middle shifts those
// numbers.
const QList<Group> kGroups = {
    { "Options", "Carbon Filter",
        { { "Options", "Carbon Filter", FieldType::YesNo, 0 },
            { "Series", "Carbon Filters", FieldType::YesNo, 0 } } },
    { "Motors", "Exclude",
        { { "Motors", "Include", FieldType::Text, 50 }, { "Motors", "Exclude", FieldType::Text, 50 },
            { "Series", "Include", FieldType::Text, 50 }, { "Series", "Exclude", FieldType::Text, 50 },
            { "Motors", "1200 RPM", FieldType::YesNo, 0 } } },
    { "Blowers", "Wheel Size",
        { { "Blowers", "Wheel Size", FieldType::Currency, 0 },
            { "Options", "By Wheel Size", FieldType::YesNo, 0 },
            { "Options", "Min Wheel Size", FieldType::Currency, 0 },
            { "Options", "Max Wheel Size", FieldType::Currency, 0 },
            { "Options", "DS Enclosure", FieldType::YesNo, 0 },
            { "Series", "No DS Enclosure", FieldType::YesNo, 0 } } },
    { "Group Cursor", "Group ID", { { "Group Cursor", "Group ID", FieldType::Long, 0 } } },
    { "Options", "Multiple Quantity", { { "Options", "Multiple Quantity", FieldType::Long, 0 } } },
    { "Series", "No DS Box",
        { { "Series", "No DS Box", FieldType::YesNo, 0 },
            { "Series", "No DS Cover", FieldType::YesNo, 0 } } },
    { "Options", "DS Box",
        { { "Options", "DS Box", FieldType::YesNo, 0 }, { "Options", "DS Cover", FieldType::YesNo, 0 } } },
    { "Series", "No Disconnect Switch", { { "Series", "No Disconnect Switch", FieldType::YesNo, 0 } } },
    { "Options", "Disconnect Switch", { { "Options", "Disconnect Switch", FieldType::YesNo, 0 } } },
    { "Blowers", "Submittal Motor Watts", { { "Blowers", "Submittal Motor Watts", FieldType::Text, 50 } } },
    { "Motors", "3450 RPM", { { "Motors", "3450 RPM", FieldType::YesNo, 0 } } },
    { "Blowers", "Insulated Part Number", { { "Blowers", "Insulated Part Number", FieldType::Text, 50 } } },
    { "Series", "SeriesURL", { { "Series", "SeriesURL", FieldType::Text, 254 } } },
    { "Blowers", "CW Part Number", { { "Blowers", "CW Part Number", FieldType::Text, 50 } } },
    { "Options", "List Order", { { "Options", "List Order", FieldType::Integer, 0 } } },
    { "Orders", "Emailed Order", { { "Orders", "Emailed Order", FieldType::Text, 255 } } },
    { "Order Details", "Plenum Outlet Loss",
        { { "Order Details", "Plenum Outlet Loss", FieldType::Double, 0 },
            { "Order Details", "Plenum RPM Factor", FieldType::Double, 0 },
            { "Order Details", "Plenum BHP Factor", FieldType::Double, 0 } } },
};

// The tables a waiting update may supply, in copying order. A table missing from the update stops
// the run there, so the ones after it in this list are not copied.
const QStringList kCopiedTables
    = { "Bathroom Fans", "Bucket Fans", "BLQ Fans", "HVLS Fans", "Industrial Ceiling Fans", "Inline Fans" };

// Begins each error box these tests expect. The two spaces after the colon are part of the text
// compared.
const QString kPrefix = QStringLiteral("UpdateDATAErr:  ");

// Many table and column names here hold spaces, such as "Order Details", and SQLite takes such a
// name only when it is quoted.
QString bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Everything a run could change: table definitions, triggers, indexes and every row.
QStringList dump(SqlDatabase& db)
{
    // Fixed sorting, by type and name for definitions and by rowid for rows, makes two dumps
    // comparable as plain lists. NULL is written as "<null>", so a change between NULL and an
    // empty text shows up as well.
    QStringList lines;
    for (const QSqlRecord& row :
        db.rows(QStringLiteral("select type, name, sql from sqlite_master order by type, name")))
        lines += row.value(0).toString() + '|' + row.value(1).toString() + '|' + row.value(2).toString();
    for (const QString& table : db.tableNames()) {
        for (const QSqlRecord& row :
            db.rows(QStringLiteral("select * from %1 order by rowid").arg(bracketed(table)))) {
            QStringList values;
            for (int i = 0; i < row.count(); ++i)
                values += row.isNull(i) ? QStringLiteral("<null>") : row.value(i).toString();
            lines += table + ": " + values.join('|');
        }
    }
    return lines;
}

class SchemaUpgradeTest : public ::testing::Test {
protected:
    // Starts each test from a database file with the current layout. The tests then take away what
    // an older release lacked, so the old state is derived from the current one.
    void SetUp() override
    {
        gAppPath = mFolder.path();
        gPriceDbPath = mFolder.file(QStringLiteral("zepprice.mdb"));
        gPriceDb = SqlDatabase::createFile(gPriceDbPath);
        CreatePriceDatabaseSchema(*gPriceDb);
    }

    // Looks the global up on each call, so it follows a database that was closed and reopened. It
    // must not be called between a reset() and the next open.
    SqlDatabase& db() { return *gPriceDb; }

    // A database of a release before the given column groups, before projects took their lines
    // with them, before the option index was indexed beyond its part number and before the
    // workbench kept its placing's input.
    void makeOld(const QList<int>& groups)
    {
        // Works backwards from the current layout. Even with an empty list of groups the database
        // becomes older, since the triggers, the [Bench Placing] table and the further option
        // indexes go regardless.
        for (int g : groups)
            for (const Column& column : kGroups[g].added)
                dropColumn(column.table, column.name);
        for (const QSqlRecord& row :
            db().rows(QStringLiteral("select name from sqlite_master where type='trigger'")))
            db().execute(QStringLiteral("drop trigger %1").arg(bracketed(row.value(0).toString())));
        // "if exists", because the full-disk test calls makeOld again on a database that is
        // already old.
        db().execute(QStringLiteral("drop table if exists [Bench Placing]"));
        for (const QSqlRecord& row : db().rows(QStringLiteral(
                 "select name from sqlite_master where type='index' and tbl_name='Option Index' "
                 "and name<>'Option Index Part Number'")))
            db().execute(QStringLiteral("drop index %1").arg(bracketed(row.value(0).toString())));
    }
    // The names of the database's indexes with their tables and columns.
    QString indexes(SqlDatabase& database)
    {
        // Sorted by name in the inner select, so the text is comparable between databases. Indexes
        // SQLite makes by itself have no SQL text; the concatenation gives NULL for them and
        // group_concat leaves them out.
        return database
            .scalar(
                QStringLiteral("select group_concat(name || ':' || sql, '; ') from (select name, sql from "
                               "sqlite_master where type='index' order by name)"))
            .toString();
    }
    void makeOldBeforeAllGroups()
    {
        QList<int> all;
        for (int g = 0; g < kGroups.size(); ++g)
            all += g;
        makeOld(all);
    }
    void dropColumn(const QString& table, const QString& column)
    {
        db().execute(
            QStringLiteral("alter table %1 drop column %2").arg(bracketed(table), bracketed(column)));
    }
    void dropTables(const QStringList& tables)
    {
        for (const QString& table : tables)
            db().execute(QStringLiteral("drop table %1").arg(bracketed(table)));
    }

    // A waiting price update: the full layout less some tables, one row in each product table.
    void writeUpdate(const QStringList& lacking)
    {
        // The database is closed when this function returns, so the upgrade finds a finished file
        // beside the price database and not one still held open.
        std::unique_ptr<SqlDatabase> update
            = SqlDatabase::createFile(mFolder.file(QStringLiteral("tmpPrice.mdb")));
        // Begins with the full layout, so the update also holds product tables outside the six.
        // That lets a test show that those are not copied.
        CreatePriceDatabaseSchema(*update);
        // A sound update holds its version row and catalogue rows; only then is it read.
        update->execute(QStringLiteral("insert into [Settings] ([MDB Data Version]) values (1300)"));
        update->execute(QStringLiteral("insert into [Parts] ([Part Number]) values ('P-1')"));
        for (const QString& table : kCopiedTables) {
            // A lacking table is dropped, not left empty, so that reading it fails with "no such
            // table".
            if (lacking.contains(table))
                update->execute(QStringLiteral("drop table %1").arg(bracketed(table)));
            else
                update->execute(QStringLiteral(
                    "insert into %1 ([Series],[Model],[Order],[Shade]) values ('S','ABC-1',1,-1)")
                                    .arg(bracketed(table)));
        }
    }

    QString value(const QString& sql) { return db().scalar(sql).toString(); }
    // The named columns of one row (by rowid), joined by "/".
    QString rowText(const QString& table, int row, const QString& columns)
    {
        // Builds one SQL expression, for example [Series]||'/'||[Model]. A single NULL among the
        // columns makes the whole result NULL and the text empty, so rows with a NULL must be
        // asked for without that column.
        QStringList parts;
        for (const QString& column : columns.split(','))
            parts += bracketed(column);
        return value(QStringLiteral("select %1 from %2 where rowid=%3")
                         .arg(parts.join(QStringLiteral("||'/'||")), bracketed(table))
                         .arg(row));
    }

    // Runs the upgrade; an expected error box is scripted first, and the boxes shown are returned.
    QStringList upgrade(bool errorExpected = false)
    {
        // The answer has to be waiting before the run, because the error box appears inside
        // UpgradePriceDatabase().
        if (errorExpected)
            messages().setNextAnswer(platform::ResultOk);
        // Boxes of earlier runs stay in the list. Counting them first lets a test call upgrade()
        // twice and get just the boxes of the second run.
        const int before = int(messages().shown().size());
        UpgradePriceDatabase();
        return messages().shownTexts().mid(before);
    }

    void expectColumn(const Column& column)
    {
        // Checks the column in two ways: the table's SQL text, which includes the collation, and
        // the declared type the database reports, which does not. That is why the collation is cut
        // off before the second check.
        SCOPED_TRACE(std::string(column.table) + "." + column.name);
        QString declared = platform::declaredType(column.type, column.size);
        const QString sql
            = value(QStringLiteral("select sql from sqlite_master where type='table' and name='%1'")
                        .arg(QLatin1String(column.table)));
        // Text columns keep their compare without regard to case.
        EXPECT_TRUE(sql.contains(bracketed(QLatin1String(column.name)) + ' ' + declared))
            << sql.toStdString();
        declared.remove(QStringLiteral(" COLLATE NOCASE"));
        EXPECT_EQ(db().columnDeclaredType(QLatin1String(column.table), QLatin1String(column.name)), declared);
    }

    testing_support::TempFolder mFolder;
};

TEST_F(SchemaUpgradeTest, OldDatabaseGetsEveryColumnWithItsTypeAndASecondRunChangesNothing)
{
    // Taken before anything is dropped; this is the state the upgraded database has to get back
    // to.
    const QString currentIndexes = indexes(db());
    makeOldBeforeAllGroups();
    // Makes sure makeOld really removed an index. Otherwise the comparison after the upgrade would
    // hold without the upgrade doing anything.
    ASSERT_NE(indexes(db()), currentIndexes);
    EXPECT_TRUE(upgrade().isEmpty());
    for (const Group& group : kGroups)
        for (const Column& column : group.added)
            expectColumn(column);
    // Its look-ups get the indexes of the current release.
    EXPECT_EQ(indexes(db()), currentIndexes);

    // Projects upgraded from an older release lose their lines with them too.
    db().execute(QStringLiteral("insert into [Orders] ([Order ID]) values (7)"));
    db().execute(QStringLiteral("insert into [Order Details] ([Order ID]) values (7)"));
    db().execute(QStringLiteral("insert into [Group Cursor] ([Order Id]) values (7)"));
    // makeOld dropped this table, so the insert also shows that the upgrade made it again.
    // Deleting the project must then empty it along with the other two tables, which is the work
    // of the restored triggers.
    db().execute(QStringLiteral("insert into [Bench Placing] ([Order Id]) values (7)"));
    db().execute(QStringLiteral("delete from [Orders]"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from [Order Details]")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from [Group Cursor]")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from [Bench Placing]")), QStringLiteral("0"));

    // The dump is taken after the inserts and deletes above, so it is the exact state the second
    // run has to leave untouched.
    const QStringList first = dump(db());
    EXPECT_TRUE(upgrade().isEmpty());
    EXPECT_EQ(dump(db()), first);
}

TEST_F(SchemaUpgradeTest, CurrentDatabaseIsLeftAsItIs)
{
    // The layout of a new database and the result of an upgrade have to agree: if the schema
    // gained something the upgrade did not know, or the reverse, this comparison or the one on
    // indexes would show it.
    const QStringList before = dump(db());
    EXPECT_TRUE(upgrade().isEmpty());
    EXPECT_EQ(dump(db()), before);
}

TEST_F(SchemaUpgradeTest, DatabaseLackingOneGroupGetsThatGroup)
{
    // Takes the groups one at a time, each on a new file, so a group that is only added as a side
    // effect of another one fails here.
    for (int g = 0; g < kGroups.size(); ++g) {
        SCOPED_TRACE(kGroups[g].testColumn);
        // The connection is closed before the file is removed; otherwise the old database would
        // still be open behind a deleted name.
        gPriceDb.reset();
        QFile::remove(gPriceDbPath);
        gPriceDb = SqlDatabase::createFile(gPriceDbPath);
        CreatePriceDatabaseSchema(db());
        makeOld({ g });
        EXPECT_TRUE(upgrade().isEmpty());
        for (const Column& column : kGroups[g].added)
            expectColumn(column);
    }
}

// A group whose test column is missing while another column of it is there fails on that
// column: the error box ends the run, and what was added before stays.
TEST_F(SchemaUpgradeTest, FailingStepEndsTheRunAndKeepsEarlierChanges)
{
    // Groups 0, 1 and 3 are missing as a whole, while group 2 lacks only its test column. The
    // upgrade therefore starts on group 2 and runs into "By Wheel Size", which is still there.
    makeOld({ 0, 1, 3 });
    dropColumn("Blowers", "Wheel Size");
    // Gives the product-code correction something to change, so that its result can be seen to
    // survive the later error.
    db().execute(QStringLiteral("insert into [Series] ([Series]) values ('BJL')"));

    const QStringList shown = upgrade(true);
    EXPECT_EQ(shown, QStringList { kPrefix + QStringLiteral("duplicate column name: By Wheel Size") });

    EXPECT_EQ(value(QStringLiteral("select [Series] from [Series]")), QStringLiteral("JL"));
    for (int g : { 0, 1 })
        for (const Column& column : kGroups[g].added)
            EXPECT_TRUE(db().hasColumn(column.table, column.name)) << column.name;
    // The test column of the failing group was added before the duplicate was met, and it stays:
    // the steps are not undone as a unit.
    EXPECT_TRUE(db().hasColumn("Blowers", "Wheel Size"));
    EXPECT_FALSE(db().hasColumn("Group Cursor", "Group ID"));
    // The triggers come after the column groups, so a run that ended early has not made them.
    EXPECT_EQ(value(QStringLiteral("select count(*) from sqlite_master where type='trigger'")),
        QStringLiteral("0"));
}

// On a full disk, or with a database that may not be written, the upgrade stopped with the
// engine's bare words ("database or disk is full", "attempt to write a readonly database"). The box
// keeps them and names the file and what to do; what the run could not make, the next run on a disk with room
// makes, without a word. Root may write past the rights, so for root the read-only file is made immutable as
// well; where neither holds, that case is skipped.
TEST_F(SchemaUpgradeTest, AFullOrReadOnlyDiskIsNamedAndTheNextRunMakesWhatIsMissing)
{
    const QString currentIndexes = indexes(db());
    // No column group is missing here. What remains to be done is the triggers, [Bench Placing]
    // and the option indexes, and the indexes serve as the measure of whether the run got
    // anywhere.
    makeOld({});
    const QString oldIndexes = indexes(db());
    ASSERT_NE(oldIndexes, currentIndexes);
    const QString path = gPriceDbPath;
    const QString outcome = QStringLiteral("Zephal13 could not finish bringing its data up to date");
    enum Failure { FullDisk, ReadOnlyFile };
    struct Case {
        const char* what;
        Failure failure;
        QString box;
    } cases[] = {
        { "full disk", FullDisk,
            QStringLiteral("%1%2, because the disk of the price database %3 is full (database or disk "
                           "is full). Free space on that disk, then start Zephal13 again.")
                .arg(kPrefix, outcome, path) },
        { "read-only file", ReadOnlyFile,
            QStringLiteral("%1attempt to write a readonly database. %2, because the price database cannot "
                           "be written (Cannot write %3: the file is read-only). Make it writable, then "
                           "start Zephal13 again.")
                .arg(kPrefix, outcome, path) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended with a completed upgrade, so the database has to be made old
        // again before the next failure is tried.
        makeOld({});
        gPriceDb.reset();
        QStringList shown;
        const QFile::Permissions rights = QFile::permissions(path);
        bool locked = true;
        if (c.failure == FullDisk) {
            // The full disk lasts as long as this object. The database is opened, used and closed
            // within the block, so no connection made under the simulated failure is used for the
            // later run.
            const testing_support::FullDiskForSqlite full(mFolder.path());
            gPriceDb = SqlDatabase::openFile(path);
            shown = upgrade(true);
            EXPECT_EQ(indexes(db()), oldIndexes);
            gPriceDb.reset();
        } else {
            QFile::setPermissions(path, QFile::ReadOwner);
            // The user id is asked first, so chattr runs for root alone. It may fail, for instance
            // where the file system does not know the flag, and then the flag counts as not set.
            const bool immutable = geteuid() == 0 && QProcess::execute("chattr", { "+i", path }) == 0;
            // Asks the system whether this process may really write, instead of trusting the
            // permissions just set, because root can pass over them.
            locked = ::access(QFile::encodeName(path).constData(), W_OK) != 0;
            if (locked) {
                gPriceDb = SqlDatabase::openFile(path);
                shown = upgrade(true);
                EXPECT_EQ(indexes(db()), oldIndexes);
                gPriceDb.reset();
            }
            // The flag must be cleared first: an immutable file refuses a change of its
            // permissions, and the temporary folder could not remove it later.
            if (immutable)
                QProcess::execute("chattr", { "-i", path });
            QFile::setPermissions(path, rights);
        }
        // Reopened before the skip below, so the database is available again whether or not the
        // failure could be brought about.
        gPriceDb = SqlDatabase::openFile(path);
        if (!locked)
            continue; // this system lets the test write past the rights
        EXPECT_EQ(shown, QStringList { c.box });
        // The disk has room again: the next start makes the indexes and says nothing.
        EXPECT_TRUE(upgrade().isEmpty());
        EXPECT_EQ(indexes(db()), currentIndexes);
    }
}

TEST_F(SchemaUpgradeTest, BjlCodesLoseTheirLeadingLetterOnce)
{
    db().execute(QStringLiteral("insert into [Series] ([Series]) values ('BJL'), ('JX')"));
    // Each row covers another mix: a full BJL product, a lower-case "bj" model under a different
    // series, and a part number beginning with BJ whose series and model do not.
    db().execute(QStringLiteral("insert into [Blowers] ([Series],[Model],[Part Number],[Description]) values "
                                "('BJL','BJL-12','BJL012A','BJL-12 belt drive'), "
                                "('VX','bjq-9','P100','Quiet'), ('XB','XB-1','BJ-PART','X')"));
    db().execute(QStringLiteral("insert into [Option Index] ([Series],[Model],[Reference]) values "
                                "('BJL','','R1'), ('AB','BJL-12','R2'), ('XY','XY-1','BJ3')"));
    // The second line has no Series. Its texts begin with BJ all the same and must stay, unlike
    // those of the first line.
    db().execute(QStringLiteral(
        "insert into [Order Details] ([Series],[Notes],[Group Name],[Item Name],[Code]) values "
        "('BJL','BJL-12 fan [CW]','BJL-12','BJL-12','BJL012A'), (NULL,'BJ','BJ','BJM','BJM')"));

    EXPECT_TRUE(upgrade().isEmpty());

    struct Case {
        const char* table;
        int row;
        const char* columns;
        const char* expected; // the columns' values joined by "/"
    };
    // Series, Model and Part Number are judged by their own text: 'BJ-PART' becomes 'J-PART'
    // although its model XB-1 stays. Description follows the Model instead: in row 2 'bjq-9'
    // becomes 'jq-9' and 'Quiet' becomes 'uiet'. The Reference 'BJ3' is not touched. Row 2 of
    // Order Details is read without its Series, since that NULL would blank the whole text.
    const Case cases[] = {
        { "Series", 1, "Series", "JL" },
        { "Series", 2, "Series", "JX" },
        { "Blowers", 1, "Series,Model,Part Number,Description", "JL/JL-12/JL012A/JL-12 belt drive" },
        // Stored data compares without regard to case: a model beginning "bj" counts.
        { "Blowers", 2, "Series,Model,Part Number,Description", "VX/jq-9/P100/uiet" },
        { "Blowers", 3, "Series,Model,Part Number,Description", "XB/XB-1/J-PART/X" },
        { "Option Index", 1, "Series,Model,Reference", "JL//R1" },
        { "Option Index", 2, "Series,Model,Reference", "AB/JL-12/R2" },
        { "Option Index", 3, "Series,Model,Reference", "XY/XY-1/BJ3" },
        { "Order Details", 1, "Series,Notes,Group Name,Item Name,Code",
            "JL/JL-12 fan [CW]/JL-12/JL-12/JL012A" },
        { "Order Details", 2, "Notes,Group Name,Item Name,Code", "BJ/BJ/BJM/BJM" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " row " + std::to_string(c.row));
        EXPECT_EQ(rowText(c.table, c.row, c.columns), QLatin1String(c.expected));
    }

    // Texts beginning with BJ are still in the database, such as the Reference 'BJ3' and the line
    // without a Series. A second run must leave them alone as well.
    const QStringList once = dump(db());
    EXPECT_TRUE(upgrade().isEmpty());
    EXPECT_EQ(dump(db()), once);
}

TEST_F(SchemaUpgradeTest, BjCodesStayWithoutTheBjlSeries)
{
    // BJX begins with the same two letters, but the correction depends on a series named exactly
    // BJL. This is also what keeps a corrected database from losing another letter.
    db().execute(QStringLiteral("insert into [Series] ([Series]) values ('BJX')"));
    db().execute(QStringLiteral("insert into [Blowers] ([Series],[Model]) values ('BJX','BJX-1')"));
    const QStringList before = dump(db());
    EXPECT_TRUE(upgrade().isEmpty());
    EXPECT_EQ(dump(db()), before);
}

TEST_F(SchemaUpgradeTest, RngBlowersLoseTheirEighthCharacterOnce)
{
    // Counting from one, the eighth character of 'RNG-15-BGMD' is the B, which gives 'RNG-15-GMD'.
    // The same position is cut from Model and Description, so 'RNG-15-B Fan' becomes 'RNG-15-
    // Fan'.
    struct Case {
        const char* name;
        bool withBgmd; // a BGMD row of series RNG decides whether the step runs
        const char* rjmdAfter;
    };
    const Case cases[] = {
        { "with_bgmd_row", true, "RNG-18-J/RNG-18-JMD/RNG-18- Fan" },
        { "rjmd_alone_stays", false, "RNG-18-RJ/RNG-18-RJMD/RNG-18-R Fan" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the rows of the previous case have to go first.
        db().execute(QStringLiteral("delete from [Blowers]"));
        if (c.withBgmd) {
            db().execute(QStringLiteral(
                "insert into [Blowers] ([Blower ID],[Series],[Model],[Part Number],[Description]) "
                "values (1,'RNG','RNG-15-BG','RNG-15-BGMD','RNG-15-B Fan')"));
        }
        // The ids are written out because rowText finds rows by rowid: these two must be rows 2
        // and 3 even when row 1 was not inserted. The XYZ row has the same endings under another
        // series and must not change.
        db().execute(QStringLiteral(
            "insert into [Blowers] ([Blower ID],[Series],[Model],[Part Number],[Description]) values "
            "(2,'RNG','RNG-18-RJ','RNG-18-RJMD','RNG-18-R Fan'), "
            "(3,'XYZ','XYZ-15-BG','XYZ-15-BGMD','XYZ-15-B Fan')"));

        EXPECT_TRUE(upgrade().isEmpty());
        const QString columns = QStringLiteral("Model,Part Number,Description");
        if (c.withBgmd) {
            EXPECT_EQ(rowText("Blowers", 1, columns), QStringLiteral("RNG-15-G/RNG-15-GMD/RNG-15- Fan"));
        }
        EXPECT_EQ(rowText("Blowers", 2, columns), QLatin1String(c.rjmdAfter));
        EXPECT_EQ(rowText("Blowers", 3, columns), QStringLiteral("XYZ-15-BG/XYZ-15-BGMD/XYZ-15-B Fan"));

        // After the first run no part number ends in BGMD within the series, so the condition for
        // the step is gone and a second run cuts nothing more.
        const QStringList once = dump(db());
        EXPECT_TRUE(upgrade().isEmpty());
        EXPECT_EQ(dump(db()), once);
    }
}

TEST_F(SchemaUpgradeTest, MissingProductTablesComeFromAWaitingUpdate)
{
    struct Case {
        const char* name;
        bool update;
        QStringList updateLacks;
        QStringList localLacks;
        QStringList copied; // present afterwards with the update's row
        QStringList stillMissing;
        QString message;
    };
    // In "update_lacks_one" the run copies Bucket Fans, fails on BLQ Fans and so does not reach
    // HVLS Fans, though the update has it. In "nothing_missing" the update lacks all six tables,
    // yet no error appears, because none of them is needed.
    const QList<Case> cases = {
        { "no_update", false, {}, { "HVLS Fans" }, {}, { "HVLS Fans" }, {} },
        { "copies_the_six_only", true, {}, { "Bathroom Fans", "Inline Fans", "BSZ Fans", "Korvim Fans" },
            { "Bathroom Fans", "Inline Fans" }, { "BSZ Fans", "Korvim Fans" }, {} },
        { "update_lacks_one", true, { "BLQ Fans" }, { "Bucket Fans", "BLQ Fans", "HVLS Fans" },
            { "Bucket Fans" }, { "BLQ Fans", "HVLS Fans" }, kPrefix + "no such table: BLQ Fans" },
        { "nothing_missing", true, kCopiedTables, {}, {}, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb.reset();
        QFile::remove(gPriceDbPath);
        // An update left from the previous case would otherwise be waiting for "no_update" or mix
        // with the one written next.
        QFile::remove(mFolder.file(QStringLiteral("tmpPrice.mdb")));
        gPriceDb = SqlDatabase::createFile(gPriceDbPath);
        CreatePriceDatabaseSchema(db());
        dropTables(c.localLacks);
        if (c.update)
            writeUpdate(c.updateLacks);

        const QStringList shown = upgrade(!c.message.isEmpty());
        EXPECT_EQ(shown, c.message.isEmpty() ? QStringList() : QStringList { c.message });
        for (const QString& table : c.copied) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_EQ(value(QStringLiteral("select [Model]||'/'||[Shade] from %1").arg(bracketed(table))),
                QStringLiteral("ABC-1/-1"));
            // The copy keeps the update's declared types and the case-blind text compare.
            const PriceTable* layout = PriceDatabaseTable(table);
            ASSERT_NE(layout, nullptr);
            // Compares the whole statement with the one the current layout would produce. A plain
            // "create table as select" would not pass, since it does not carry over the
            // declarations as written.
            EXPECT_EQ(value(QStringLiteral("select sql from sqlite_master where name='%1'").arg(table)),
                PriceTableStatement(*layout));
            // The stored model is 'ABC-1'; finding it as 'abc-1' shows that the collation works in
            // the copy and is not merely part of its text.
            EXPECT_EQ(
                value(QStringLiteral("select count(*) from %1 where [Model]='abc-1'").arg(bracketed(table))),
                QStringLiteral("1"));
        }
        for (const QString& table : c.stillMissing)
            EXPECT_FALSE(db().hasTable(table)) << table.toStdString();
        // The upgrade only reads from the update and leaves the file in place, even after a failed
        // copy.
        EXPECT_EQ(platform::fileExists(mFolder.file(QStringLiteral("tmpPrice.mdb"))), c.update);
        // One entry is the price database itself. A second would mean the update is still
        // attached, which matters most in the case that ends with an error.
        EXPECT_TRUE(db().rows(QStringLiteral("pragma database_list")).size() == 1) << "update left attached";
    }
}

// A database the price update would refuse (here: no [Settings] row) is not read either.
TEST_F(SchemaUpgradeTest, RefusedUpdateIsNotCopiedFrom)
{
    dropTables({ "HVLS Fans" });
    writeUpdate({});
    {
        // The block closes the update again before the upgrade runs. All six product tables are in
        // it, so the missing Settings row is the only reason not to copy.
        std::unique_ptr<SqlDatabase> update
            = SqlDatabase::openFile(mFolder.file(QStringLiteral("tmpPrice.mdb")));
        update->execute(QStringLiteral("delete from [Settings]"));
    }
    const QStringList shown = upgrade(true);
    EXPECT_EQ(shown, QStringList { kPrefix + "tmpPrice.mdb was refused: the database has no Settings row" });
    EXPECT_FALSE(db().hasTable("HVLS Fans"));
}

TEST_F(SchemaUpgradeTest, UpdateThatIsNotADatabaseEndsTheRun)
{
    dropTables({ "HVLS Fans" });
    QFile file(mFolder.file(QStringLiteral("tmpPrice.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Enough bytes to be read as a file header but not one of a database, so the failure comes
    // from the content and not from a missing or empty file.
    file.write(QByteArray(4096, 'x'));
    file.close();

    const QStringList shown = upgrade(true);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(kPrefix)) << shown[0].toStdString();
    // The reason after the prefix is not pinned to a wording; it just has to be there, so the box
    // is never the bare prefix.
    EXPECT_GT(shown[0].size(), kPrefix.size());
    EXPECT_FALSE(db().hasTable("HVLS Fans"));
}

} // namespace
