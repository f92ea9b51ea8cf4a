/*
 * Checks the cart's helper functions one by one, mostly on small in-memory databases built by the
 * test itself. The group number, option filter and sent-order tests create just the tables their
 * function reads, while one filter test runs over a copy of the demo database through gPriceDb.
 * The contact list tests share a fixture with a combo box and look at the recorded message boxes.
 * Errors are part of what is checked: some functions throw DbError to the caller, while the
 * contact list reports in a box.
 */
#include "cart/cart_services.h"
#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using platform::SqlDatabase;

// Builds a database whose lines are given as pairs of order and group. The group is a QVariant so
// that a line can have none, and SQLite numbers the detail IDs itself.
std::unique_ptr<SqlDatabase> orderDetails(const QList<QPair<int, QVariant>>& lines)
{
    auto db = SqlDatabase::openMemory();
    db->execute(QStringLiteral("create table [Order Details] ([Order Detail ID] integer primary key, "
                               "[Order ID] integer, [Group ID] integer)"));
    for (const auto& line : lines)
        db->execute(QStringLiteral("insert into [Order Details] ([Order ID], [Group ID]) values (?, ?)"),
            { line.first, line.second });
    return db;
}

// Turns bound values into plain strings, so that a failed comparison prints the codes.
QStringList texts(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& value : values)
        out << value.toString();
    return out;
}

} // namespace

TEST(NextGroupId, OneMoreThanTheHighestGroupOfTheProject)
{
    // A typed null is bound as SQL NULL, which is not the same as group 0.
    const QVariant null { QMetaType(QMetaType::Int) };
    // Project 7 has groups 2, 5 and 5, so the next is 6 and not the free 3. max() skips nulls, so
    // project 9 has no highest group and starts at 1, just like project 10 without lines.
    auto db = orderDetails({ { 7, 2 }, { 7, 5 }, { 7, 5 }, { 8, 40 }, { 9, null } });
    struct Case {
        const char* name;
        int orderId;
        int expected;
    } cases[] = {
        { "gaps_are_not_reused", 7, 6 },
        { "other_projects_do_not_count", 8, 41 },
        { "only_lines_without_group", 9, 1 },
        { "project_without_lines", 10, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextGroupId(*db, c.orderId), c.expected) << c.name;
}

// A failed read must not look like an empty project: returning 1 here could give a new fan the
// number of an existing group.
TEST(NextGroupId, MissingTableReachesTheCaller)
{
    auto db = SqlDatabase::openMemory();
    EXPECT_THROW(NextGroupId(*db, 1), platform::DbError);
}

// The mode is matched without regard to case. The list is cut after each underscore, which stays
// part of its code, and what follows the last one is dropped: "A_B_tail" gives "A_" and "B_". Each
// code becomes one ? in the text and one entry in values, in the same order. An empty include list
// means "STD_", but "STD" without underscore gives no condition at all.
TEST(OptionFilterSql, TextAndBoundCodes)
{
    // instr on a null Include gives null, so such a row is not selected. Exclude needs ifnull for
    // the opposite reason: a row that excludes nothing must pass. The leading blank lets the text
    // be appended to a statement.
    const QString inc = QStringLiteral(" instr([Include],?)>0");
    const QString exc = QStringLiteral(" instr(ifnull([Exclude],''),?)=0");
    struct Case {
        const char* name;
        const char* mode;
        const char* list;
        QString text;
        QStringList values;
    } cases[] = {
        { "empty_include_is_standard", "Include", "", " and " + inc, { "STD_" } },
        { "one_include_has_no_brackets", "INCLUDE", "HD_", " and " + inc, { "HD_" } },
        { "two_includes_joined_by_or", "include", "STD_HD_", " and  (" + inc + " or" + inc + ") ",
            { "STD_", "HD_" } },
        { "text_after_last_underscore_ignored", "Include", "A_B_tail", " and  (" + inc + " or" + inc + ") ",
            { "A_", "B_" } },
        { "include_without_underscore", "Include", "STD", "", {} },
        { "empty_exclude_is_no_condition", "Exclude", "", "", {} },
        { "one_exclude", "exclude", "XQJ_", " and " + exc, { "XQJ_" } },
        { "three_excludes_joined_by_and", "EXCLUDE", "X_Y_Z_",
            " and  (" + exc + " and" + exc + " and" + exc + ") ", { "X_", "Y_", "Z_" } },
        { "exclude_without_underscore", "Exclude", "XQJ", "", {} },
        { "other_mode_makes_nothing", "Options", "STD_HD_", "", {} },
        { "quote_in_a_code_stays_a_value", "Exclude", "O'B_", " and " + exc, { "O'B_" } },
    };
    for (const Case& c : cases) {
        const SqlCondition condition = OptionFilterSql(QLatin1String(c.mode), QLatin1String(c.list));
        // Compared character for character, so the double blank before the bracket counts as well.
        EXPECT_EQ(condition.text, c.text) << c.name;
        EXPECT_EQ(texts(condition.values), c.values) << c.name;
    }
}

// Runs the conditions instead of comparing their text. The brackets around joined includes matter
// here: and binds tighter than or, so without them "either_excluding_two" would return
// excludes_xqj, because its "STD_" alone would satisfy the where clause.
TEST(OptionFilterSql, SelectsMotorsOfTheSeries)
{
    auto db = SqlDatabase::openMemory();
    db->execute(QStringLiteral("create table [Motors] ([Name] text, [Include] text, [Exclude] text)"));
    const QVariant null { QMetaType(QMetaType::QString) };
    // Columns are Name, Include and Exclude. The first two rows differ in having a null and an
    // empty Exclude, which must both count as no exclusion.
    const QList<QVariantList> motors = {
        { "null_exclude", "STD_", null },
        { "empty_exclude", "STD_HD_", "" },
        { "excludes_xqj", "STD_", "XQJ_" },
        { "heavy_excludes_two", "HD_", "VJN_XQJ_" },
        { "null_include", null, null },
    };
    for (const QVariantList& motor : motors)
        db->execute(QStringLiteral("insert into [Motors] values (?, ?, ?)"), motor);

    struct Case {
        const char* name;
        const char* include;
        const char* exclude;
        QStringList expected;
    } cases[] = {
        { "standard_without_exclusions", "", "", { "null_exclude", "empty_exclude", "excludes_xqj" } },
        { "standard_excluding_xqj", "", "XQJ_", { "null_exclude", "empty_exclude" } },
        { "heavy_duty", "HD_", "", { "empty_exclude", "heavy_excludes_two" } },
        { "either_excluding_vjn", "STD_HD_", "VJN_", { "null_exclude", "empty_exclude", "excludes_xqj" } },
        { "either_excluding_two", "STD_HD_", "VJN_XQJ_", { "null_exclude", "empty_exclude" } },
        { "code_nobody_has", "OBSOLETE_", "", {} },
    };
    for (const Case& c : cases) {
        // Adding conditions joins text and values alike, so the include codes stay ahead of the
        // exclude codes as their ? do.
        SqlCondition where = OptionFilterSql(QStringLiteral("Include"), QLatin1String(c.include));
        where += OptionFilterSql(QStringLiteral("Exclude"), QLatin1String(c.exclude));
        QStringList names;
        // "where 1=1" gives every condition something to follow with its "and", and keeps the
        // statement valid if there is none. Ordering by rowid returns the names as inserted, which
        // the expected lists rely on.
        for (const QSqlRecord& row : db->rows(QStringLiteral("select [Name] from [Motors] where 1=1")
                     + where.text + QStringLiteral(" order by rowid"),
                 where.values))
            names << row.value(0).toString();
        EXPECT_EQ(names, c.expected) << c.name;
    }
}

// Guards the demo data as much as the code: a series whose codes match no motor would leave
// nothing to choose from.
TEST(OptionFilterSql, EveryDemoSeriesHasMotors)
{
    testing_support::TempFolder temp;
    // An assert, because the loop below reads gPriceDb and has no use without the demo copy.
    ASSERT_FALSE(testing_support::OpenDemoCopy(temp).isEmpty());
    for (const QSqlRecord& series :
        gPriceDb->rows(QStringLiteral("select [Series], [Include], [Exclude] from [Series]"))) {
        SqlCondition where = OptionFilterSql(QStringLiteral("Include"), platform::textOf(series.value(1)));
        where += OptionFilterSql(QStringLiteral("Exclude"), platform::textOf(series.value(2)));
        const int motors
            = gPriceDb
                  ->scalar(
                      QStringLiteral("select count(*) from [Motors] where 1=1") + where.text, where.values)
                  .toInt();
        EXPECT_GT(motors, 0) << series.value(0).toString().toStdString();
    }
}

// The 1 Phase voltage changes above a limit that itself still belongs to 115 volts: VJNDA turns to
// 230 after 3 hp, VJNUB and VJNDB after 2 hp. The series must match exactly, so "vjndb" and
// "VJNDB-EC" at 2.5 hp stay at 115, and plain "XQJ" does not get the TEFC motor of the longer XQJ
// names.
TEST(MotorTypeText, DefaultMotorBySeriesAndPower)
{
    struct Case {
        const char* series;
        float hp;
        const char* type;
        const char* phase;
        int volts;
    } cases[] = {
        { "VJNDA", 0.5f, "ODP", "1 Phase", 115 },
        { "VJNDA", 3.0f, "ODP", "1 Phase", 115 },
        { "VJNDA", 3.01f, "ODP", "1 Phase", 230 },
        { "VJNUB", 2.5f, "ODP", "1 Phase", 230 },
        { "VJNUB", 2.0f, "ODP", "1 Phase", 115 },
        { "VJNDB", 2.1f, "ODP", "1 Phase", 230 },
        { "vjndb", 2.5f, "ODP", "1 Phase", 115 },
        { "VJNDB-EC", 2.5f, "ODP", "1 Phase", 115 },
        { "XQJDP", 0.5f, "TEFC", "3 Phase", 460 },
        { "XQJDC", 10.0f, "TEFC", "3 Phase", 460 },
        { "XQJDL", 1.0f, "TEFC", "3 Phase", 460 },
        { "XQJ", 1.0f, "ODP", "1 Phase", 115 },
    };
    for (const Case& c : cases) {
        // None of these values is expected in any case, so a field the function leaves alone fails
        // its check.
        MotorChoice motor { QStringLiteral("old"), QStringLiteral("old"), 3450, 575 };
        MotorTypeText(motor, QLatin1String(c.series), c.hp);
        const std::string label = std::string(c.series) + " at " + std::to_string(c.hp);
        EXPECT_EQ(motor.MotorType, QLatin1String(c.type)) << label;
        EXPECT_EQ(motor.Phase, QLatin1String(c.phase)) << label;
        EXPECT_EQ(motor.Rpm, 1725) << label;
        EXPECT_EQ(motor.Volts, c.volts) << label;
    }
}

// Gives each test a fresh persons table and a combo box that already holds an entry. As the box is
// a widget, a QApplication must exist before the fixture is constructed.
class ContactList : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = SqlDatabase::openMemory();
        db->execute(QStringLiteral("create table [persons] ([Id] integer primary key, [Name] text)"));
        // Proves in every test that the list is cleared before it is filled, also when there is
        // nothing to fill in or the query fails.
        list.addItems({ QStringLiteral("left over") });
    }
    std::unique_ptr<SqlDatabase> db;
    QComboBox list;

    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.itemText(i);
        return out;
    }
};

// Nulls become empty entries and duplicates are kept, so entry i of the list is row i of the
// query.
TEST_F(ContactList, NamesInTheQueryOrderWithNullsAndDuplicates)
{
    const QVariant null { QMetaType(QMetaType::QString) };
    for (const QVariant& name : QVariantList { "Zoe Park", null, "Ann Ruiz", "Zoe Park" })
        db->execute(QStringLiteral("insert into [persons] ([Name]) values (?)"), { name });
    QSqlQuery query = db->select(QStringLiteral("select * from [persons] order by [Id]"));
    query.next(); // the list starts from the first row wherever the query stands
    query.next();
    // The query stands on the second row. Going on from there with next() would list just "Ann
    // Ruiz" and the second "Zoe Park".
    FillContactList(query, &list);
    EXPECT_EQ(items(), (QStringList { "Zoe Park", "", "Ann Ruiz", "Zoe Park" }));
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
}

// No rows is a normal result, unlike the closed query below, which also yields none but must be
// reported.
TEST_F(ContactList, EmptyTableLeavesAnEmptyListAndNoBox)
{
    QSqlQuery query = db->select(QStringLiteral("select * from [persons]"));
    FillContactList(query, &list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
}

TEST_F(ContactList, TableWithoutNameShowsTheErrorInAPlainBox)
{
    db->execute(QStringLiteral("insert into [persons] ([Name]) values ('Ann Ruiz')"));
    QSqlQuery query = db->select(QStringLiteral("select [Id] from [persons]"));
    // Set before the call, because the box is answered while FillContactList is still running.
    testing_support::messages().setNextAnswer(platform::ResultOk);
    FillContactList(query, &list);
    EXPECT_EQ(list.count(), 0);
    // Stops the test here if no box was shown, since first() on an empty list is not allowed.
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    const platform::MessageRequest box = testing_support::messages().shown().first();
    EXPECT_EQ(box.text, QStringLiteral("The contacts (persons.dbf) have no field [Name]."));
    // Equality instead of a bit test: any icon or further button in the style would fail.
    EXPECT_EQ(box.style, int(platform::MsgOk));
}

TEST_F(ContactList, ClosedQueryShowsTheErrorInAPlainBox)
{
    QSqlQuery query = db->select(QStringLiteral("select * from [persons]"));
    // Makes the query inactive while the table and its fields stay intact, so the error comes from
    // the query's state and not from a lacking field.
    query.finish();
    testing_support::messages().setNextAnswer(platform::ResultOk);
    FillContactList(query, &list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(testing_support::messages().shown().size(), 1);
}

TEST(SharedAnswers, NoRotationIsSpecial)
{
    EXPECT_FALSE(IsSpecialRotationDischarge(QStringLiteral("CW"), QStringLiteral("THD")));
    EXPECT_FALSE(IsSpecialRotationDischarge(QString(), QString()));
}

namespace {

// Refuses every read of the project's lines: a statement that reads them fails to prepare.
int RefuseLineReads(void*, int action, const char* table, const char*, const char*, const char*)
{
    // The action is tested first because SQLite gives the text arguments another meaning for each
    // action, and table may be null.
    return action == SQLITE_READ && table && QString::fromUtf8(table) == QLatin1String("Order Details")
        ? SQLITE_DENY
        : SQLITE_OK;
}

} // namespace

// Opening a project renews an earlier version's mark of a sent order, which means reading every
// line; a project that was never sent, the usual case, opens without reading its lines at all.
TEST(SentOrderMark, OnlyAProjectWithAStoredMarkHasItsLinesRead)
{
    auto db = orderDetails({ { 7, 1 }, { 8, 1 } });
    db->execute(QStringLiteral(
        "create table [Orders] ([Order ID] integer primary key, [Emailed Order] text, [Purchase Order] text, "
        "[Order Created] text, [Order From] text, [Ship To] text, [Ship Via] text, [Ship By Date] text, "
        "[Ship After Date] text, [Other Instructions] text, [Reference] text, [Multiplier] real, "
        "[Motor 1725] integer, [Motor 60 Cycle] integer)"));
    // Project 7 has no mark and project 8 has one; otherwise they are alike, so the mark alone
    // decides whether the lines are read.
    db->execute(
        QStringLiteral("insert into [Orders] ([Order ID], [Emailed Order]) values (7, null), (8, 'ab12')"));
    // From here on, preparing a statement that reads a column of the lines fails.
    sqlite3_set_authorizer(db->native(), RefuseLineReads, nullptr);
    EXPECT_NO_THROW(RenewEarlierSentOrderMark(*db, 7));
    // The exception is the evidence that the lines were read: a function that skipped them would
    // return quietly.
    EXPECT_THROW(RenewEarlierSentOrderMark(*db, 8), platform::DbError);
    // Without this the next call would be refused in the same way.
    sqlite3_set_authorizer(db->native(), nullptr, nullptr);
    // Read again, the mark of another order stays as it was.
    EXPECT_NO_THROW(RenewEarlierSentOrderMark(*db, 8));
    EXPECT_EQ(
        db->scalar(QStringLiteral("select [Emailed Order] from [Orders] where [Order ID]=8")).toString(),
        QStringLiteral("ab12"));
}
