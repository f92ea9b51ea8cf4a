/*
 * Checks the SQLite layer on databases made in temporary folders or in memory, from opening and
 * creating files to the texts and codes of failures. The fixture gives its tests a fresh file with
 * an order table and a detail table tied to it by a foreign key; the other tests open what they
 * need themselves. Values go in through plain statements, through insertRow and updateRows, or
 * through a prepared SqlStatement, and are mostly read back with SQL to see what was really
 * stored. The later tests follow Single columns, where insertRow and updateRows change or refuse a
 * number according to the declared type of the column, while a plain execute stores it as bound.
 */
#include "support/full_disk.h"
#include "support/test_support.h"

#include "platform/db_write_refusal.h"
#include "platform/sql_database.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

namespace {

// Turns a thrown DbError into its description, so that a failure can be compared as a text. The
// marker returned when nothing is thrown matches none of the expected messages, so a call that
// wrongly succeeds fails such a comparison. Other exceptions are not caught and end the test.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& error) {
        return error.description();
    }
    return QStringLiteral("<no error>");
}

// Each test gets its own folder and file, so rows and keys left by one test cannot reach another,
// and the first order of a test has key 1.
class SqlDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPath = mFolder.file(QStringLiteral("zepprice.mdb"));
        mDb = SqlDatabase::createFile(mPath);
        mDb->execute(QStringLiteral("CREATE TABLE [Orders] ([Order ID] %1, [Name] %2, [Approved] %3)")
                         .arg(declaredType(FieldType::Counter), declaredType(FieldType::Text, 50),
                             declaredType(FieldType::YesNo)));
        // The cascade makes details go with their order, and the reference refuses a detail
        // without one; SQLite enforces both only on a connection that has foreign keys switched
        // on.
        mDb->execute(
            QStringLiteral("CREATE TABLE [Order Details] ([Order ID] LONG REFERENCES [Orders]([Order ID]) "
                           "ON DELETE CASCADE, [Item] %1)")
                .arg(declaredType(FieldType::Text, 50)));
    }

    // Declared before the database, so destroyed after it: the connection is closed before the
    // folder goes.
    testing_support::TempFolder mFolder;
    QString mPath;
    std::unique_ptr<SqlDatabase> mDb;
};

} // namespace

TEST(SqlDatabase, OpenFileRefusesWhatIsNotADatabase)
{
    testing_support::TempFolder folder;
    QFile text(folder.file(QStringLiteral("notes.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Repeated 20 times the line makes about 1.5 KB, well beyond the 100 bytes of an SQLite
    // header, so the file is refused for what it holds and not for being too short.
    text.write(QByteArray("Standard Jet DB, or so it says; this is plain text and long enough to be read.\n")
                   .repeated(20));
    text.close();
    // A folder with a database's name exists on the disk, yet must be reported in the same words
    // as a file that is not there.
    QDir(folder.path()).mkdir(QStringLiteral("folder.mdb"));

    struct Case {
        const char* name;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        { "missing", "zepprice.mdb", "Could not find file '%1'." },
        { "a_folder", "folder.mdb", "Could not find file '%1'." },
        { "text_file", "notes.mdb", "Unrecognized database format '%1'." },
    };
    // Counted beforehand because Qt's list of connections is shared by the whole process; an open
    // that fails must take its own entry out again.
    const int connections = QSqlDatabase::connectionNames().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = folder.file(QString::fromLatin1(c.file));
        EXPECT_EQ(errorOf([&] { SqlDatabase::openFile(path); }), QString::fromLatin1(c.message).arg(path));
    }
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("zepprice.mdb")))); // not made by the attempt
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
}

TEST(SqlDatabase, EachInstanceHasItsOwnConnection)
{
    const int connections = QSqlDatabase::connectionNames().size();
    {
        auto first = SqlDatabase::openMemory();
        // An SQLite database in memory belongs to one connection. If both instances shared a
        // connection name, the table made through the first would show up in the second.
        auto second = SqlDatabase::openMemory();
        first->execute(QStringLiteral("CREATE TABLE t (x)"));
        EXPECT_TRUE(first->hasTable(QStringLiteral("t")));
        EXPECT_FALSE(second->hasTable(QStringLiteral("t")));
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections + 2);
    }
    // Both instances are gone at the end of the block, and their connections must have left Qt's
    // list with them.
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
}

TEST_F(SqlDatabaseTest, CreatedFileOpensAgainWithItsTables)
{
    mDb->execute(QStringLiteral("INSERT INTO [Orders] ([Name]) VALUES (?)"), { QStringLiteral("Hall") });
    // Closes the file, so that what follows reads what reached the disk and not the state of the
    // open connection.
    mDb.reset();
    // Creating over an existing file is refused with its path in the message; the row read further
    // down shows that the refused call left the contents alone.
    EXPECT_TRUE(errorOf([&] { SqlDatabase::createFile(mPath); }).contains(mPath));

    auto db = SqlDatabase::openFile(mPath);
    // Orders was made first but comes second here, so the list does not follow the order of
    // creation. SQLite's own table for counting keys is not in it either.
    EXPECT_EQ(db->tableNames(), (QStringList { QStringLiteral("Order Details"), QStringLiteral("Orders") }));
    EXPECT_EQ(db->scalar(QStringLiteral("select [Name] from [Orders]")).toString(), QStringLiteral("Hall"));
    // SQLite keeps this setting for each connection and not in the file, so opening has to switch
    // it on again; without it the references between the tables would go unchecked.
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);

    auto readOnly = SqlDatabase::openFile(mPath, true);
    EXPECT_EQ(readOnly->rows(QStringLiteral("select * from [Orders]")).size(), 1);
    EXPECT_FALSE(errorOf([&] { readOnly->execute(QStringLiteral("DELETE FROM [Orders]")); }).isEmpty());
    // Counted through the writable connection: the row is still there after the delete tried on
    // the read-only one.
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from [Orders]")).toInt(), 1);
}

TEST_F(SqlDatabaseTest, AddedColumnsHaveTheAffinityOfTheirJetType)
{
    // '007' shows the affinity: text keeps it as text, numeric types make it 7, DOUBLE makes it 7.0.
    struct Case {
        FieldType type;
        int size;
        const char* declared;
        const char* storedAs;
    };
    // SQLite picks the affinity from the declared name: one with TEXT in it gives text, DOUB gives
    // real, and names it does not know, such as YESNO or CURRENCY, give numeric. That is why
    // SINGLE stores 007 as an integer while DOUBLE stores it as a real.
    const Case cases[] = {
        { FieldType::YesNo, 0, "YESNO", "integer" },
        { FieldType::Byte, 0, "BYTE", "integer" },
        { FieldType::Integer, 0, "SHORT", "integer" },
        { FieldType::Long, 0, "LONG", "integer" },
        { FieldType::Currency, 0, "CURRENCY", "integer" },
        { FieldType::Single, 0, "SINGLE", "integer" },
        { FieldType::Double, 0, "DOUBLE", "real" },
        { FieldType::Date, 0, "DATETIME", "integer" },
        { FieldType::Text, 50, "TEXT(50)", "text" },
        { FieldType::Memo, 0, "LONGTEXT", "text" },
    };
    // One row has to exist, or the updates below would change nothing and typeof would have no
    // value to read.
    mDb->execute(QStringLiteral("INSERT INTO [Orders] ([Name]) VALUES ('x')"));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declared);
        QString column = QStringLiteral("Col %1").arg(++n);
        mDb->addColumn(QStringLiteral("Orders"), column, c.type, c.size);
        // Asked with the table in capitals and the column in small letters, since names are
        // matched without regard to case.
        EXPECT_TRUE(mDb->hasColumn(QStringLiteral("ORDERS"), column.toLower()));
        EXPECT_EQ(mDb->columnDeclaredType(QStringLiteral("Orders"), column), QString::fromLatin1(c.declared));
        // A plain statement is used, so what is seen is SQLite's own conversion of the bound text
        // by the column's affinity.
        mDb->execute(QStringLiteral("UPDATE [Orders] SET [%1] = ?").arg(column), { QStringLiteral("007") });
        EXPECT_EQ(mDb->scalar(QStringLiteral("select typeof([%1]) from [Orders]").arg(column)).toString(),
            QString::fromLatin1(c.storedAs));
    }
    // Added columns come after those the table was created with, so the fourth name is the first
    // one added.
    EXPECT_EQ(mDb->columnNames(QStringLiteral("Orders")).mid(0, 4),
        (QStringList { QStringLiteral("Order ID"), QStringLiteral("Name"), QStringLiteral("Approved"),
            QStringLiteral("Col 1") }));
    // An unknown column gives an empty type and no error.
    EXPECT_EQ(mDb->columnDeclaredType(QStringLiteral("Orders"), QStringLiteral("missing")), QString());
    EXPECT_FALSE(errorOf([&] {
        mDb->addColumn(QStringLiteral("Orders]; DROP TABLE [Orders"), QStringLiteral("x"), FieldType::Long);
    }).isEmpty());
    // The name tried above closes its bracket and goes on with a DROP TABLE, so the table must
    // still be there afterwards.
    EXPECT_TRUE(mDb->hasTable(QStringLiteral("orders")));
}

TEST_F(SqlDatabaseTest, TextComparesWithoutCaseAndKeysCountOn)
{
    mDb->execute(QStringLiteral("INSERT INTO [Orders] ([Name]) VALUES (?)"), { QStringLiteral("ABC") });
    qint64 first = mDb->lastInsertId();
    mDb->execute(QStringLiteral("INSERT INTO [Orders] ([Name]) VALUES (?)"), { QStringLiteral("def") });
    qint64 second = mDb->lastInsertId();
    EXPECT_EQ(second, first + 1);
    // The text was stored as ABC and is looked up as abc: the column's declared type brings the
    // comparison without case, and the query needs nothing extra.
    EXPECT_EQ(mDb->scalar(QStringLiteral("select [Order ID] from [Orders] where [Name] = ?"),
                     { QStringLiteral("abc") })
                  .toLongLong(),
        first);
    EXPECT_EQ(mDb->rows(QStringLiteral("select [Name] from [Orders] order by [Name] desc")).first().value(0),
        QVariant(QStringLiteral("def")));
    // AUTOINCREMENT: a deleted last key is not given out again.
    mDb->execute(QStringLiteral("DELETE FROM [Orders] WHERE [Order ID] = ?"), { second });
    mDb->execute(QStringLiteral("INSERT INTO [Orders] ([Name]) VALUES (?)"), { QStringLiteral("ghi") });
    // The keys were 1 and 2, and 2 was deleted. A plain SQLite row id would give 2 again, and
    // anything that still held the old number would then point at the wrong order; here the next
    // key is 3.
    EXPECT_EQ(mDb->lastInsertId(), second + 1);
    // A query without a row gives an invalid value and does not throw, so a caller can tell no row
    // from an empty text.
    EXPECT_FALSE(mDb->scalar(QStringLiteral("select [Name] from [Orders] where [Name] = 'none'")).isValid());
}

TEST_F(SqlDatabaseTest, BoundValuesStayData)
{
    // Pasted into the statement, this text would close the quoted value and the bracket and then
    // drop the table; bound, it must come back letter for letter.
    const QString hostile = QStringLiteral("x'); DROP TABLE [Orders]; --");
    // The result of execute is the number of rows it changed.
    EXPECT_EQ(mDb->execute(QStringLiteral("INSERT INTO [Orders] ([Name], [Approved]) VALUES (?, ?)"),
                  { hostile, true }),
        1);
    // A default QString is a null string to Qt, and must still be stored as an empty text and not
    // as Null.
    mDb->execute(
        QStringLiteral("INSERT INTO [Orders] ([Name], [Approved]) VALUES (?, ?)"), { QString(), false });
    // Descending order puts the text that starts with x before the empty one, which fixes the row
    // numbers used below.
    const QList<QSqlRecord> rows
        = mDb->rows(QStringLiteral("select [Name], [Approved] from [Orders] order by 1 desc"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toString(), hostile);
    EXPECT_EQ(rows[0].value(1).toInt(), -1); // True is stored as -1
    EXPECT_FALSE(rows[1].value(0).isNull()); // an empty text is not Null
    EXPECT_EQ(rows[1].value(1).toInt(), 0);
    // A date is bound as text with year, month and day in that order, so dates stored this way
    // also sort correctly as texts.
    EXPECT_EQ(mDb->scalar(QStringLiteral("select ?"), { QDate(2024, 3, 9) }).toString(),
        QStringLiteral("2024-03-09"));
    EXPECT_EQ(
        mDb->execute(QStringLiteral("UPDATE [Orders] SET [Approved] = 0 WHERE [Name] = ?"), { hostile }), 1);
    // One quote more and the value matches no row: the result is 0 and not an error, so a caller
    // that must hit a row has to look at the count.
    EXPECT_EQ(mDb->execute(
                  QStringLiteral("UPDATE [Orders] SET [Approved] = 0 WHERE [Name] = ?"), { hostile + "'" }),
        0);
}

// The names insertRow and updateRows write are bracketed into the statement: one read from data
// that is none of the table's columns ("]" closing the bracket above all) is refused before anything
// is written, and a column spelled in another case is the column.
TEST_F(SqlDatabaseTest, OnlyTheTablesOwnColumnsAreWrittenByName)
{
    // The column is declared as Name; the small letters here and the capitals in the update below
    // must both find their column.
    mDb->insertRow(QStringLiteral("Orders"), { { QStringLiteral("name"), QStringLiteral("kept") } });
    const qint64 id = mDb->lastInsertId();
    EXPECT_EQ(mDb->updateRows(QStringLiteral("Orders"), { { QStringLiteral("APPROVED"), -1 } },
                  QStringLiteral("[Order ID]=?"), { id }),
        1);
    // Inside the brackets of an insert this would end the column list after Name, take its values
    // from a select and turn the rest of the statement into a comment.
    const QString injected = QStringLiteral("Name]) select [Name] from [Orders] --");
    // The first name is shaped to break an insert and the second the SET list of an update; the
    // third is an ordinary name the table lacks, and the last is empty. All four get the same
    // refusal.
    const QString names[]
        = { injected, QStringLiteral("Name] = 'x', [Approved"), QStringLiteral("Fan Size"), QString() };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString expected
            = QStringLiteral("The table 'Orders' has no field '%1': nothing was written.").arg(name);
        EXPECT_EQ(errorOf([&] {
            // The good column comes first and the bad one second, so this also shows that the
            // names are checked before the row is written and that no partial row is left.
            mDb->insertRow(
                QStringLiteral("Orders"), { { QStringLiteral("Name"), QStringLiteral("new") }, { name, 1 } });
        }),
            expected);
        EXPECT_EQ(errorOf([&] {
            mDb->updateRows(
                QStringLiteral("Orders"), { { name, 1 } }, QStringLiteral("[Order ID]=?"), { id });
        }),
            expected);
    }
    // Nor is a table read from data.
    EXPECT_EQ(errorOf([&] {
        // A table that does not exist has no columns, so the refusal names the first column asked
        // for and no statement with the odd table name is run.
        mDb->insertRow(QStringLiteral("Orders] --"), { { QStringLiteral("Name"), 1 } });
    }),
        QStringLiteral("The table 'Orders] --' has no field 'Name': nothing was written."));
    // Of all the writes tried, only the first insert and its update took effect: one row, with its
    // name and its -1 unchanged.
    const QList<QSqlRecord> rows = mDb->rows(QStringLiteral("select [Name], [Approved] from [Orders]"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toString(), QStringLiteral("kept"));
    EXPECT_EQ(rows[0].value(1).toInt(), -1);
}

TEST_F(SqlDatabaseTest, FailuresCarryTheEngineText)
{
    // The text is the engine's own, with nothing added before or after it, so callers can build
    // their messages around it.
    EXPECT_EQ(errorOf([&] { mDb->execute(QStringLiteral("DELETE FROM [Nothing]")); }),
        QStringLiteral("no such table: Nothing"));
    EXPECT_TRUE(errorOf([&] { mDb->rows(QStringLiteral("select [Nope] from [Orders]")); }).contains("Nope"));
    // Foreign keys hold: no detail without its order, and details go with their order.
    EXPECT_TRUE(errorOf([&] {
        // No order has the key 99, so the reference refuses the detail.
        mDb->execute(QStringLiteral("INSERT INTO [Order Details] VALUES (99, 'fan')"));
    }).contains("FOREIGN KEY"));
    mDb->execute(QStringLiteral("INSERT INTO [Orders] ([Name]) VALUES ('a')"));
    qint64 id = mDb->lastInsertId();
    // Two details under one order, so the count of 0 below shows that the cascade removes more
    // than one row.
    mDb->execute(QStringLiteral("INSERT INTO [Order Details] VALUES (?, 'fan'), (?, 'motor')"), { id, id });
    mDb->execute(QStringLiteral("DELETE FROM [Orders] WHERE [Order ID] = ?"), { id });
    EXPECT_EQ(mDb->scalar(QStringLiteral("select count(*) from [Order Details]")).toInt(), 0);
}

TEST_F(SqlDatabaseTest, TransactionsCommitRollBackAndFlush)
{
    mDb->beginTransaction();
    mDb->execute(QStringLiteral("INSERT INTO [Orders] ([Name]) VALUES ('gone')"));
    mDb->flush(); // inside a transaction it changes nothing and does not fail
    mDb->rollback();
    // The row is gone although flush ran before the rollback, so flush does not commit an open
    // transaction.
    EXPECT_EQ(mDb->scalar(QStringLiteral("select count(*) from [Orders]")).toInt(), 0);
    mDb->beginTransaction();
    mDb->execute(QStringLiteral("INSERT INTO [Orders] ([Name]) VALUES ('kept')"));
    mDb->commit();
    mDb->flush();
    // A second connection sees committed rows only, so reading through it shows that the row is in
    // the file and not merely in the first connection's transaction.
    auto other = SqlDatabase::openFile(mPath);
    EXPECT_EQ(
        other->scalar(QStringLiteral("select [Name] from [Orders]")).toString(), QStringLiteral("kept"));
    EXPECT_FALSE(errorOf([&] { mDb->commit(); }).isEmpty());
}

TEST_F(SqlDatabaseTest, AttachTakesThePathAsAValue)
{
    // The apostrophe would end a quoted path and the brackets would upset a bracketed one, so this
    // name attaches only if the path is passed as a value.
    QString otherPath = mFolder.file(QStringLiteral("it's [tmp] Price.mdb"));
    {
        // Closed at the end of the block, so the rows are complete in the file before it is
        // attached.
        auto other = SqlDatabase::createFile(otherPath);
        other->execute(QStringLiteral("CREATE TABLE [Blowers] ([Model] TEXT, [MaxHP] SINGLE)"));
        other->execute(QStringLiteral("INSERT INTO [Blowers] VALUES ('BI-12', 7.5)"));
    }
    mDb->attach(otherPath, QStringLiteral("tmpPrice"));
    EXPECT_EQ(mDb->scalar(QStringLiteral("select [MaxHP] from [tmpPrice].[Blowers]")).toDouble(), 7.5);
    mDb->detach(QStringLiteral("tmpPrice"));
    EXPECT_FALSE(
        errorOf([&] { mDb->scalar(QStringLiteral("select * from [tmpPrice].[Blowers]")); }).isEmpty());

    // Queries write the alias in brackets as a name, so one that holds a bracket is refused with a
    // message of its own before it can become part of a statement.
    EXPECT_EQ(errorOf([&] { mDb->attach(otherPath, QStringLiteral("x]; DETACH [main")); }),
        QStringLiteral("Invalid database alias 'x]; DETACH [main'."));
    // SQLite's ATTACH by itself would make an empty database for a missing path; here it is an
    // error, and no file may appear.
    QString missing = mFolder.file(QStringLiteral("missing.mdb"));
    EXPECT_EQ(errorOf([&] { mDb->attach(missing, QStringLiteral("gone")); }),
        QStringLiteral("Could not find file '%1'.").arg(missing));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(SqlValues, NullReadsAsEmptyZeroOrFalse)
{
    struct Case {
        const char* name;
        QVariant value;
        QString text;
        double number;
        bool flag;
    };
    // The two Nulls differ in that one has no type and the other is a typed Null, as a query
    // returns it; both read alike. A true bool reads as -1, the number stored for True, while the
    // text True is true as a flag but 0 as a number. A text gives the number it starts with, so
    // 12.5 in reads as 12.5 and is true for not being zero.
    const Case cases[] = {
        { "invalid", QVariant(), QString(), 0.0, false },
        { "sql_null", QVariant(QMetaType::fromType<QString>()), QString(), 0.0, false },
        { "jet_true", -1, QStringLiteral("-1"), -1.0, true },
        { "zero", 0, QStringLiteral("0"), 0.0, false },
        { "decimal", 0.1, QStringLiteral("0.1"), 0.1, true },
        { "leading_number", QStringLiteral("12.5 in"), QStringLiteral("12.5 in"), 12.5, true },
        { "no_number", QStringLiteral("abc"), QStringLiteral("abc"), 0.0, false },
        { "true_text", QStringLiteral("True"), QStringLiteral("True"), 0.0, true },
        { "bool", true, QStringLiteral("True"), -1.0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(c.value), c.text);
        EXPECT_DOUBLE_EQ(numberOf(c.value), c.number);
        EXPECT_EQ(boolOf(c.value), c.flag);
    }
}

// The merge reads and writes tens of thousands of rows through SQLite itself: each value must
// come back as QtSql gives it (the same type, a Null as a Null text, a whole number as a 64-bit
// integer), texts whole in any script and even where the stored bytes are not valid UTF-8.
TEST(SqlStatement, ReadsEveryValueAsRecordsGiveIt)
{
    auto db = SqlDatabase::openMemory();
    // The last column has no type and so no affinity: it keeps a number, a text or damaged bytes
    // just as they are given.
    db->execute(QStringLiteral("create table [T] ([Name] text collate nocase, [Count] integer, [Price] real, "
                               "[Data] blob, [Any])"));
    // The count is above 2147483647, the largest 32-bit integer, so a reader that narrows whole
    // numbers would show here.
    db->execute(
        QStringLiteral("insert into [T] values ('Gr\u00fcn ''A'' \u2014 \U0001F600', 12345678901, 2.5, "
                       "x'00ff', 7)"));
    db->execute(QStringLiteral("insert into [T] values (null, null, null, null, 'text')"));
    // An empty text and an empty blob stand beside the Nulls of the row before, because the two
    // must not be mixed up on reading.
    db->execute(QStringLiteral("insert into [T] values ('', -1, 1e300, x'', 0.1)"));
    // Bytes no writer of the program makes, as a damaged or foreign file may hold them.
    db->execute(QStringLiteral("insert into [T] values (cast(x'41c328ff42e282' as text), 0, -0.0, null, "
                               "cast(x'eda080' as text))"));
    // Both readers run the same query in the same fixed order, so their rows can be compared one
    // by one.
    const QString sql = QStringLiteral("select rowid, * from [T] order by rowid");
    const QList<QSqlRecord> records = db->rows(sql);
    const QList<QVariantList> values = db->rowValues(sql);
    ASSERT_EQ(values.size(), records.size());
    for (qsizetype r = 0; r < records.size(); ++r) {
        ASSERT_EQ(values.at(r).size(), records.at(r).count());
        for (int c = 0; c < records.at(r).count(); ++c) {
            const QVariant expected = records.at(r).value(c);
            const QVariant& actual = values.at(r).at(c);
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(c).toStdString());
            // The type and the Null state are checked apart from the value, since QVariant can
            // call two values equal after converting one of them.
            EXPECT_EQ(actual.metaType(), expected.metaType());
            EXPECT_EQ(actual.isNull(), expected.isNull());
            EXPECT_EQ(actual, expected);
        }
    }
    // The name is given in small letters and found through nocase, which folds the letters A to Z
    // only; the ü is therefore the same letter in both texts.
    EXPECT_EQ(db->rowValues(QStringLiteral("select [Count] from [T] where [Name] = ? order by rowid"),
                  { QStringLiteral("gr\u00fcn 'a' \u2014 \U0001F600") }),
        (QList<QVariantList> { { qlonglong(12345678901) } }));
    EXPECT_THROW(db->rowValues(QStringLiteral("select * from [Missing]")), DbError);
}

// Bound through SQLite itself, every kind of value is stored as QtSql stores it.
TEST(SqlStatement, BindsEveryValueAsQtSqlBindsIt)
{
    auto db = SqlDatabase::openMemory();
    // Two tables alike, one for each way of writing, so that any difference between their rows
    // comes from the binding.
    for (const char* table : { "ByQt", "ByStatement" })
        db->execute(QStringLiteral("create table [%1] ([Text] text, [Number] numeric, [Any])").arg(table));
    // Besides ordinary values these include a null and an empty string, an empty blob and a typed
    // Null, which are easily confused, and 2 to the 40th, which does not fit in 32 bits.
    const QList<QVariant> cases { QVariant(QString()), QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("a'b")), QVariant(true), QVariant(false), QVariant(42),
        QVariant(qlonglong(1) << 40), QVariant(2.75), QVariant(QByteArray("\x00\x01", 2)),
        QVariant(QByteArray()), QVariant(QMetaType::fromType<QString>()),
        QVariant(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7, 250))), QVariant(QTime(13, 4, 5)),
        QVariant(QDate(2026, 2, 3)), QVariant(1.5f), QVariant(uint(7)) };
    // Prepared once and run for each value, so a value left over from the run before would show up
    // as a difference too.
    platform::SqlStatement insert(*db, QStringLiteral("insert into [ByStatement] values (?, ?, ?)"));
    for (const QVariant& value : cases) {
        QSqlQuery query(db->handle());
        query.prepare(QStringLiteral("insert into [ByQt] values (?, ?, ?)"));
        for (int i = 0; i < 3; ++i)
            query.addBindValue(value);
        ASSERT_TRUE(query.exec());
        // For an insert run returns false even when the row was written; the number of rows comes
        // from changes.
        EXPECT_FALSE(insert.run({ value, value, value }));
        EXPECT_EQ(insert.changes(), 1);
    }
    // The same value goes through text, numeric and no affinity. The type is read along with the
    // value, because a number and a text of the same digits can look alike once read.
    const QString read = QStringLiteral("select typeof([Text]), [Text], typeof([Number]), [Number], "
                                        "typeof([Any]), quote([Any]) from [%1] order by rowid");
    EXPECT_EQ(db->rowValues(read.arg(QLatin1String("ByStatement"))),
        db->rowValues(read.arg(QLatin1String("ByQt"))));
}

// A refusal carries the engine's words and code, so that the merge tells a value the row refuses
// from a machine that fails; the statement runs again after it.
TEST(SqlStatement, RefusalsCarryTheEngineCodeAndTheStatementRunsOn)
{
    auto db = SqlDatabase::openMemory();
    db->execute(QStringLiteral("create table [T] ([Key] text not null unique)"));
    platform::SqlStatement insert(*db, QStringLiteral("insert into [T] values (?)"));
    insert.run({ QStringLiteral("a") });
    try {
        insert.run({ QStringLiteral("a") });
        ADD_FAILURE() << "a repeated key was taken";
    } catch (const DbError& error) {
        EXPECT_EQ(error.engineCode(), 19); // SQLITE_CONSTRAINT
        EXPECT_TRUE(error.description().contains(QStringLiteral("UNIQUE")));
    }
    // The refused run must leave the statement ready for new values, so that one bad row does not
    // stop those after it.
    insert.run({ QStringLiteral("b") });
    EXPECT_EQ(
        db->scalar(QStringLiteral("select group_concat([Key]) from [T]")).toString(), QStringLiteral("a,b"));
    // SQLite would take a placeholder without a value as Null, so too few values have to be
    // refused before the statement runs.
    EXPECT_THROW(insert.run({}), DbError); // a value short
    // The statement is prepared in the constructor, so a missing table is reported there and not
    // at the first run.
    EXPECT_THROW(platform::SqlStatement(*db, QStringLiteral("select * from [Missing]")), DbError);
}

// A disk without room comes from the engine as SQLITE_FULL; a disk quota reached as an I/O error
// ("disk I/O error") with the system's EDQUOT beside it. Both are a full disk, in the system's
// words for a quota, whichever way the statement ran, and are said as one.
TEST(SqlDatabaseFullDisk, NoRoomAndAQuotaReachedAreBothAFullDisk)
{
    const struct {
        const char* what;
        bool quota;
        bool statement; // through SqlStatement, else through the Qt driver
        const char* words;
    } cases[] = {
        { "no room, driver", false, false, "database or disk is full" },
        { "no room, statement", false, true, "database or disk is full" },
        { "quota, driver", true, false, "Disk quota exceeded" },
        { "quota, statement", true, true, "Disk quota exceeded" },
    };
    testing_support::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.file(QString::fromLatin1(c.what) + ".db");
        testing_support::FullDiskForSqlite disk(folder.path(), false);
        auto db = SqlDatabase::createFile(path);
        db->execute(QStringLiteral("create table [T] ([Data] blob)"));
        // The disk is made full only once the file and its table exist, so the error can come from
        // nothing but the insert.
        disk.setQuotaReached(c.quota);
        disk.setFull(true);
        // An SQLite page is at most 64 KiB, so 64 KiB of data with its row header cannot fit in
        // one and the file has to grow.
        const QVariantList big { QByteArray(64 * 1024, 'x') };
        try {
            if (c.statement)
                SqlStatement(*db, QStringLiteral("insert into [T] values (?)")).run(big);
            else
                db->execute(QStringLiteral("insert into [T] values (?)"), big);
            ADD_FAILURE() << "written on a full disk";
        } catch (const DbError& error) {
            // A reached quota starts out as an I/O error, which is code 10 in SQLite, and must
            // arrive as 13, so that callers need to know one code for both.
            EXPECT_EQ(error.engineCode(), 13); // SQLITE_FULL
            EXPECT_EQ(error.description(), QLatin1String(c.words));
            // The message is put together from the caller's words for what failed, which database
            // it was and what to do next, with the engine's words in parentheses as the cause.
            EXPECT_EQ(DatabaseWriteRefusalText(error, "The change could not be stored", "the price database",
                          path, "make the change again"),
                "The change could not be stored, because the disk of the price database "
                    + QDir::toNativeSeparators(path) + " is full (" + c.words
                    + "). Free space on that disk, then make the change again.");
        }
        // Room is given back before the database is closed, so that closing it does not run into
        // the full disk as well.
        disk.setFull(false);
        db.reset();
    }
}

// Two values alike: both Null, or equal.
static bool same(const QVariant& a, const QVariant& b)
{
    // With a Null on either side the values are alike only if both are Null, so a Null never
    // passes for 0 or for an empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

// The weights and percentages of the project tables are Single columns. A Single widened to a
// Double keeps its binary tail (41.3 as 41.2999992370605); whichever way a row is written, the
// column takes the number the Single's text names, while a Double column keeps what it is given.
// Rows an earlier release stored with the tail read without it where they are read for showing.
TEST_F(SqlDatabaseTest, ASingleColumnHoldsTheFigureItsSingleNames)
{
    mDb->execute(QStringLiteral("CREATE TABLE [Lines] ([Line ID] %1, [Weight] %2, [Exact] %3, [Name] %4)")
                     .arg(declaredType(FieldType::Counter), declaredType(FieldType::Single),
                         declaredType(FieldType::Double), declaredType(FieldType::Text, 50)));
    struct Case {
        const char* name;
        QVariant given;
        QVariant single; // what the Single column holds
    };
    // The widened values carry the tail of a Single: double(41.3f) is about 41.2999992 and must be
    // stored as 41.3, also when it arrives as a text. 3.4e38 is just below the largest Single,
    // about 3.4028e38, and is still taken. A Null and texts that are no number pass through
    // unchanged.
    const Case cases[] = {
        { "unit_weight", double(41.3f), 41.3 },
        { "ship_weight", double(60.3f), 60.3 },
        { "ship_weight_over", double(60.7f), 60.7 },
        { "default_multiplier", double(0.333f * 100.0f), 33.3 },
        { "third_hp", double(0.33f), 0.33 },
        { "typed_text", QStringLiteral("41.2999992370605"), 41.3 },
        { "whole", 100, 100 },
        { "exact_already", 41.3, 41.3 },
        { "largest_single", 3.4e38, 3.4e38 },
        { "null", QVariant(), QVariant() },
        { "not_a_number", QStringLiteral("n/a"), QStringLiteral("n/a") },
        // Texts a number reader takes for no finite figure: SQLite keeps them as text.
        { "nan_text", QStringLiteral("nan"), QStringLiteral("nan") },
        { "nan_text_with_blanks", QStringLiteral(" NaN "), QStringLiteral(" NaN ") },
        { "inf_text", QStringLiteral("inf"), QStringLiteral("inf") },
        { "plus_inf_text", QStringLiteral("+inf"), QStringLiteral("+inf") },
        { "minus_inf_text", QStringLiteral("-inf"), QStringLiteral("-inf") },
        { "infinity_text", QStringLiteral("Infinity"), QStringLiteral("Infinity") },
        { "minus_infinity_text", QStringLiteral("-infinity"), QStringLiteral("-infinity") },
    };
    const auto row = [this](qint64 id) {
        return mDb->rows(QStringLiteral("select [Weight], [Exact] from [Lines] where [Line ID]=?"), { id })
            .first();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same value goes into the Single and the Double column of one row, so the Double
        // shows that the rounding depends on the column and not on the value.
        mDb->insertRow(QStringLiteral("Lines"),
            { { QStringLiteral("weight"), c.given }, { QStringLiteral("Exact"), c.given },
                { QStringLiteral("Name"), QString::fromLatin1(c.name) } });
        const qint64 id = mDb->lastInsertId();
        EXPECT_TRUE(same(row(id).value(0), c.single)) << row(id).value(0).toString().toStdString();
        // The storage type must be the one SQLite gives the expected value itself: integer for
        // 100, real for 41.3, text for n/a and null for a Null.
        EXPECT_EQ(
            mDb->scalar(QStringLiteral("select typeof([Weight]) from [Lines] where [Line ID]=?"), { id }),
            mDb->scalar(QStringLiteral("select typeof(?)"), { c.single }));
        // Compared as texts, because a Double column turns 100 into 100.0 and a typed figure into
        // a number; the tail of a widened Single must still be there.
        EXPECT_EQ(
            row(id).value(1).toString(), mDb->scalar(QStringLiteral("select ?"), { c.given }).toString());

        // Puts the weight at 0 first, so that the right figure afterwards can only come from
        // updateRows and not from the insert before it.
        mDb->execute(QStringLiteral("update [Lines] set [Weight]=0 where [Line ID]=?"), { id });
        EXPECT_EQ(mDb->updateRows(QStringLiteral("Lines"), { { QStringLiteral("Weight"), c.given } },
                      QStringLiteral("[Line ID]=?"), { id }),
            1);
        EXPECT_TRUE(same(row(id).value(0), c.single)) << row(id).value(0).toString().toStdString();

        // As an earlier release stored it, the tail kept: read for showing, the Single's figure.
        mDb->execute(QStringLiteral("update [Lines] set [Weight]=? where [Line ID]=?"), { c.given, id });
        // Three columns of one row: a Single column to be shown without its tail, a Double column,
        // and a product that is an expression and no column, and therefore keeps the tail.
        const QSqlRecord shown
            = mDb->rowsAsShown(QStringLiteral("select [Weight], [Exact], [Weight] * 1 as [Product] "
                                              "from [Lines] where [Line ID]=?"),
                     { id })
                  .first();
        EXPECT_TRUE(same(shown.value(0), c.single)) << shown.value(0).toString().toStdString();
        EXPECT_TRUE(same(shown.value(1), row(id).value(1))); // a Double column as it is
        EXPECT_TRUE(same(shown.value(2),
            mDb->scalar(QStringLiteral("select [Weight] * 1 from [Lines] where [Line ID]=?"), { id })));
    }
}

// A writer may spell a column in any case; each spelling is learnt at its first use, however many
// the table has learnt before: the Single column takes the figure its Single names and the Double
// keeps what it is given under every spelling of either.
TEST_F(SqlDatabaseTest, EverySpellingOfAColumnWritesAsTheColumn)
{
    mDb->execute(QStringLiteral("CREATE TABLE [Lines] ([Line ID] %1, [Weight] %2, [Exact] %3)")
                     .arg(declaredType(FieldType::Counter), declaredType(FieldType::Single),
                         declaredType(FieldType::Double)));
    // Each bit of the mask stands for one letter, and a set bit makes it a capital: for weight,
    // mask 5 has bits 0 and 2 set and gives WeIght. A name of n letters has 2 to the n spellings,
    // here 64 for weight and 32 for exact.
    const auto spellings = [](const QString& name) {
        QStringList all;
        for (int mask = 0; mask < 1 << name.size(); ++mask) {
            QString spelled = name;
            for (int i = 0; i < name.size(); ++i)
                if (mask & 1 << i)
                    spelled[i] = spelled[i].toUpper();
            all << spelled;
        }
        return all;
    };
    const QStringList weights = spellings(QStringLiteral("weight"));
    const QStringList exacts = spellings(QStringLiteral("exact"));
    const QVariant widened = double(41.3f);
    for (qsizetype i = 0; i < weights.size(); ++i) {
        const QString& weight = weights[i];
        // There are half as many spellings of exact as of weight, so the index wraps round and
        // each is used twice.
        const QString& exact = exacts[i % exacts.size()];
        SCOPED_TRACE((weight + QLatin1Char(' ') + exact).toStdString());
        // Both columns get the same widened value in one insert, so a spelling taken for the wrong
        // column or type would show as a tail on the Single or a rounded Double.
        mDb->insertRow(QStringLiteral("Lines"), { { exact, widened }, { weight, widened } });
        const QSqlRecord row
            = mDb->rows(QStringLiteral("select [Weight], [Exact] from [Lines] where [Line ID]=?"),
                     { mDb->lastInsertId() })
                  .first();
        EXPECT_EQ(row.value(0).toDouble(), 41.3);
        EXPECT_EQ(row.value(1).toDouble(), widened.toDouble());
    }
}

// Which columns of a query read a Single column: a column of the table, under another name or
// through a join too, and no expression.
// A Single column never holds a number a Single cannot hold: not a number (which SQLite would store
// as Null), an infinity, or a figure beyond 3.4E+38 (which reads as an infinity), given as a number
// or as a text SQLite would store as one. The write is refused, naming the column, and the row
// keeps what it held.
TEST_F(SqlDatabaseTest, ASingleColumnRefusesANumberASingleCannotHold)
{
    mDb->execute(QStringLiteral("CREATE TABLE [Lines] ([Line ID] %1, [Weight] %2, [Exact] %3)")
                     .arg(declaredType(FieldType::Counter), declaredType(FieldType::Single),
                         declaredType(FieldType::Double)));
    // The one row that must outlast the refusals below, with a weight a Single holds exactly.
    mDb->insertRow(QStringLiteral("Lines"), { { QStringLiteral("Weight"), 12.5 } });
    const qint64 id = mDb->lastInsertId();
    struct Case {
        const char* name;
        QVariant given;
    };
    // 1e39 is an ordinary Double but above the largest Single, about 3.4e38, while 1e999 is too
    // large even for a Double and would be read as an infinity. The texts are refused like the
    // numbers, also with blanks around them, because SQLite would turn them into numbers in this
    // column.
    const Case cases[] = {
        { "nan", std::numeric_limits<double>::quiet_NaN() },
        { "infinity", std::numeric_limits<double>::infinity() },
        { "minus_infinity", -std::numeric_limits<double>::infinity() },
        { "beyond_a_single", 1e39 },
        { "float_infinity", QVariant(std::numeric_limits<float>::infinity()) },
        { "text_beyond_a_double", QStringLiteral("1e999") },
        { "negative_text_beyond_a_double", QStringLiteral(" -1E999 ") },
        { "text_beyond_a_single", QStringLiteral("1e39") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString inserting = errorOf([&] {
            mDb->insertRow(QStringLiteral("Lines"),
                { { QStringLiteral("Exact"), 1 }, { QStringLiteral("weight"), c.given } });
        });
        // The message names the column as the caller spelled it, here in small letters, not as the
        // table declares it.
        EXPECT_TRUE(inserting.contains(QStringLiteral("'weight'"))) << inserting.toStdString();
        const QString updating = errorOf([&] {
            mDb->updateRows(QStringLiteral("Lines"), { { QStringLiteral("Weight"), c.given } },
                QStringLiteral("[Line ID]=?"), { id });
        });
        EXPECT_TRUE(updating.contains(QStringLiteral("does not fit"))) << updating.toStdString();
        // The refused insert also carried a good value for Exact, so a count of 1 shows that the
        // row was turned down as a whole.
        EXPECT_EQ(mDb->scalar(QStringLiteral("select count(*) from [Lines]")).toInt(), 1);
        EXPECT_EQ(mDb->scalar(QStringLiteral("select [Weight] from [Lines]")).toDouble(), 12.5);
    }
}

// A column added or a table made again between two rows written through insertRow, inside one
// transaction or by another connection, is written as its new declaration stores values.
TEST_F(SqlDatabaseTest, RowsAreWrittenAsTheTableStandsAtEachRow)
{
    const QVariant widened = double(41.3f);
    // Reads the column from the row with the highest row id, which in these tables is the row
    // written last.
    const auto stored = [this](const char* column) {
        return mDb
            ->scalar(QStringLiteral("select [%1] from [Lines] order by rowid desc limit 1")
                         .arg(QLatin1String(column)))
            .toDouble();
    };
    mDb->execute(QStringLiteral("CREATE TABLE [Lines] ([Weight] %1)").arg(declaredType(FieldType::Double)));
    // The table changes inside one open transaction, so what insertRow knows of its columns must
    // follow changes that are not committed yet.
    mDb->inTransaction([&] {
        mDb->insertRow(QStringLiteral("Lines"), { { QStringLiteral("Weight"), widened } });
        EXPECT_EQ(stored("Weight"), widened.toDouble());

        mDb->addColumn(QStringLiteral("Lines"), QStringLiteral("Share"), FieldType::Single);
        mDb->insertRow(QStringLiteral("Lines"),
            { { QStringLiteral("Weight"), widened }, { QStringLiteral("Share"), widened } });
        EXPECT_EQ(stored("Weight"), widened.toDouble());
        EXPECT_EQ(stored("Share"), 41.3);

        // Same table and column names, other type: a type remembered from before would store the
        // tail in what is now a Single column.
        mDb->execute(QStringLiteral("DROP TABLE [Lines]"));
        mDb->execute(
            QStringLiteral("CREATE TABLE [Lines] ([Weight] %1)").arg(declaredType(FieldType::Single)));
        mDb->insertRow(QStringLiteral("Lines"), { { QStringLiteral("Weight"), widened } });
        // The value that was kept whole in the Double column is now stored as 41.3.
        EXPECT_EQ(stored("Weight"), 41.3);
    });

    // Another connection makes the column a Double again between two rows.
    mDb->insertRow(QStringLiteral("Lines"), { { QStringLiteral("Weight"), widened } });
    EXPECT_EQ(stored("Weight"), 41.3);
    {
        // This change is made without any call on the first connection, which has to notice by
        // itself before its next insert that the table is another one.
        const std::unique_ptr<SqlDatabase> other = SqlDatabase::openFile(mPath);
        other->execute(QStringLiteral("DROP TABLE [Lines]"));
        other->execute(
            QStringLiteral("CREATE TABLE [Lines] ([Weight] %1)").arg(declaredType(FieldType::Double)));
    }
    mDb->insertRow(QStringLiteral("Lines"), { { QStringLiteral("Weight"), widened } });
    // Weight is a Double again, so the number keeps its tail; rounding it by the old type would
    // lose what the caller gave.
    EXPECT_EQ(stored("Weight"), widened.toDouble());
}

// SingleColumns answers with one flag for each column of the result, or with an empty list when
// none of them reads a Single column.
TEST_F(SqlDatabaseTest, TheQueryTellsWhichColumnsReadASingleColumn)
{
    mDb->execute(QStringLiteral("CREATE TABLE [Lines] ([Order ID] LONG, [Weight] %1, [Exact] %2)")
                     .arg(declaredType(FieldType::Single), declaredType(FieldType::Double)));
    mDb->execute(QStringLiteral("INSERT INTO [Orders] ([Name]) VALUES ('x')"));
    // The order above is the first of a fresh file, so its key is 1 and the join finds this line.
    mDb->execute(QStringLiteral("INSERT INTO [Lines] VALUES (1, ?, ?)"), { double(41.3f), double(41.3f) });
    QSqlQuery query = mDb->select(QStringLiteral(
        "select [Orders].*, [Lines].[Weight] as [W], [Exact], [Weight] + 0, sum([Weight]) from [Orders] "
        "inner join [Lines] on [Lines].[Order ID]=[Orders].[Order ID]"));
    // The star stands for the three columns of Orders, so the flags are three times false, then
    // true for the weight under its other name, then false for Exact, for the sum with 0 and for
    // the total.
    EXPECT_EQ(SingleColumns(query), (QList<bool> { false, false, false, true, false, false, false }));
    EXPECT_TRUE(SingleColumns(mDb->select(QStringLiteral("select [Exact] from [Lines]"))).isEmpty());
    // The type name is matched without regard to case.
    EXPECT_TRUE(IsSingleColumnType(QStringLiteral("single")));
    EXPECT_FALSE(IsSingleColumnType(QStringLiteral("DOUBLE")));
}
