// The finder's services on a real price/order database: which projects the list holds for a
// search text, the names a copy is offered, and the copy itself (groups renumbered from 1, all
// or nothing).

#include "finder_fixture.h"

#include "platform/db_error.h"
#include "projects/project_store.h"

#include <QSqlRecord>

namespace {

using testing_support::FinderTest;

// Both helpers read gPriceDb, the same database the services are handed, so the tests judge stored
// rows and not only return values.
class ProjectStoreTest : public FinderTest {
protected:
    QStringList search(const QString& text)
    {
        // ProjectListQuery only builds the SQL and its values; running the pair here lets the
        // cases judge the rows and their order instead of the wording of the SQL.
        const ProjectQuery query = ProjectListQuery(text);
        QStringList references;
        for (const QSqlRecord& row : gPriceDb->rows(query.sql, query.values))
            references << row.value(QStringLiteral("Reference")).toString();
        return references;
    }

    // Sorted by [Order Detail ID] because SQL promises no row order without it, and the copy test
    // relies on first() and on comparing whole lists.
    QList<QSqlRecord> lines(int32_t orderId)
    {
        return gPriceDb->rows(
            QStringLiteral("select * from [Order Details] where [Order ID]=? order by [Order Detail ID]"),
            { orderId });
    }
};

TEST_F(ProjectStoreTest, SearchFindsTheTextInReferenceOrCompanyAmongActiveSavedProjects)
{
    // The dates run October, November, September, December, so newest first can come neither from
    // the order of insertion nor from its reverse.
    addProject("Riverside Clinic AHU", "Great Lakes Mechanical", QDate(2026, 10, 1));
    addProject("Westgate School", "Prairie Sheet Metal", QDate(2026, 11, 1));
    addProject("O'Brien Arena", "Lakeshore Air", QDate(2026, 9, 1));
    addProject("Harbor Lofts 100%", "great lakes heating", QDate(2026, 12, 1));
    // This row and the next both contain "Lakes" and carry the two latest dates: if the filter on
    // [Active] or [System] were dropped, they would head the full list and the "lakes" result.
    addProject("Lakes Inactive", "Great Lakes Mechanical", QDate(2026, 12, 5), { { "Active", 0 } });
    addProject("Lakes cart not saved", "", QDate(2026, 12, 6), { { "System", -1 } });

    const struct {
        const char* name;
        // An underscore read as a LIKE wildcard would match any text that is not empty, so the
        // empty result for "_" shows that it is searched for literally. "lakes" reaches O'Brien
        // Arena only through "Lakeshore Air", a match inside a word of the company.
        QString text;
        QStringList expected;
    } cases[] = {
        { "empty_lists_all_newest_first", "",
            { "Harbor Lofts 100%", "Westgate School", "Riverside Clinic AHU", "O'Brien Arena" } },
        { "blanks_only_list_all", "   ",
            { "Harbor Lofts 100%", "Westgate School", "Riverside Clinic AHU", "O'Brien Arena" } },
        { "in_reference", "School", { "Westgate School" } },
        { "in_company_any_case", "great LAKES", { "Harbor Lofts 100%", "Riverside Clinic AHU" } },
        { "inside_a_word_either_column", "lakes",
            { "Harbor Lofts 100%", "Riverside Clinic AHU", "O'Brien Arena" } },
        { "surrounding_blanks_dropped", "  Arena ", { "O'Brien Arena" } },
        { "a_quote", "O'Brien", { "O'Brien Arena" } },
        { "wildcards_are_plain_text", "0%", { "Harbor Lofts 100%" } },
        { "underscore_is_plain_text", "_", {} },
        { "no_match", "Zeppelin", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(search(c.text), c.expected);
    }
}

TEST_F(ProjectStoreTest, ReferenceSizeIsTheDeclaredColumnSize)
{
    EXPECT_EQ(ReferenceSize(*gPriceDb), 50);
    // A second database with another declared size shows that the figure is read from the database
    // passed in. SQLite does not enforce the 30 of TEXT(30) but keeps it in the declaration, so
    // that is where the limit has to be found.
    auto older = platform::SqlDatabase::openMemory();
    older->execute(
        QStringLiteral("create table [Orders] ([Order ID] integer primary key, [Reference] TEXT(30))"));
    EXPECT_EQ(ReferenceSize(*older), 30);
}

TEST_F(ProjectStoreTest, CopySuggestionsEndInTheTagCutToTheSize)
{
    // Chosen to leave four of the 50 characters: " [Copy]" has seven, so 46 + 7 = 53 is cut to 50
    // and ends in " [Co".
    const QString long46(46, QLatin1Char('R'));
    const struct {
        const char* name;
        QString reference;
        // 0 gives the tag without a number. With a long reference the number is cut off as well,
        // so copies 0 and 1 get the same suggestion, and at 50 characters it is the source's own
        // name: a caller cannot take a suggestion as unused.
        int copyNumber;
        QString expected;
    } cases[] = {
        { "first", "ABC", 0, "ABC [Copy]" },
        { "numbered", "ABC", 2, "ABC [Copy 2]" },
        { "tag_cut", long46, 0, long46 + " [Co" },
        { "numbered_tag_cut_alike", long46, 1, long46 + " [Co" },
        { "tag_lost", QString(50, QLatin1Char('R')), 0, QString(50, QLatin1Char('R')) },
        { "empty_source", "", 0, " [Copy]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CopySuggestion(c.reference, c.copyNumber, 50), c.expected);
    }
}

TEST_F(ProjectStoreTest, CopyTakesTheRowItemsAndLinesWithGroupsFromOne)
{
    const int32_t source = addProject("Harbor Lofts", "Twin Ports HVAC", QDate(2026, 5, 4),
        { { "Multiplier", 52 }, { "Mark Up", 30 }, { "Freight", 425 }, { "Total Quote", 1990.25 },
            { "Order Created", QDateTime(QDate(2026, 5, 4), QTime(9, 0)) } });
    // A second project with a line of its own, written before the source's lines, so that a copy
    // which did not select by project would bring NOT-MINE along.
    const int32_t other = addProject("Elsewhere", "Someone", QDate(2026, 5, 5));
    addLine(other, 1, "BLOWERS", "NOT-MINE");
    // The first line is not in the lowest group, so the shift has to come from all the lines. The
    // lowest is 3, which takes 2 off each: 5, 3, 3, 8 become 3, 1, 1, 6, and the gaps between
    // groups stay.
    addLine(source, 5, "BLOWERS", "GK-20");
    addLine(source, 3, "BLOWERS", "785-18");
    addLine(source, 3, "MOTORS", "ODP-3");
    addLine(source, 8, "USER", "CRANE");
    addItem(source, "Louvre 24 x 24");
    addItem(source, "Damper, motorised");

    const QDateTime moment(QDate(2026, 12, 14), QTime(8, 15, 30));
    const int32_t copy = CopyProject(*gPriceDb, source, "Harbor Lofts - rev. B", moment);
    // Fatal, because every later check reads rows by this id and first() needs a row to be there.
    ASSERT_GT(copy, other);

    const QSqlRecord row
        = gPriceDb->rows(QStringLiteral("select * from [Orders] where [Order ID]=?"), { copy }).first();
    EXPECT_EQ(row.value("Reference").toString(), "Harbor Lofts - rev. B");
    // Both dates take the moment of copying, while the company, the figures and the stored total
    // come over unchanged.
    EXPECT_EQ(row.value("Date").toDateTime(), moment);
    EXPECT_EQ(row.value("Order Created").toDateTime(), moment);
    EXPECT_EQ(row.value("Company").toString(), "Twin Ports HVAC");
    EXPECT_EQ(row.value("Multiplier").toDouble(), 52);
    EXPECT_EQ(row.value("Freight").toDouble(), 425);
    EXPECT_EQ(row.value("Total Quote").toDouble(), 1990.25);
    // -1 is the flag's true value; Active set and System clear are what the project list asks for,
    // so the copy can be found there.
    EXPECT_EQ(row.value("Active").toInt(), -1);
    EXPECT_EQ(row.value("System").toInt(), 0);
    EXPECT_TRUE(row.isNull("Terms")) << "a Null stays the new row's default";

    // Collected in line order, so the comparison also shows that the copy keeps the source's
    // sequence and is not sorted by its new groups.
    QList<std::pair<int, QString>> copied;
    for (const QSqlRecord& line : lines(copy))
        copied.append({ line.value("Group ID").toInt(), line.value("Code").toString() });
    const QList<std::pair<int, QString>> expected { { 3, "GK-20" }, { 1, "785-18" }, { 1, "ODP-3" },
        { 6, "CRANE" } };
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(lines(copy).first().value("Price").toDouble(), 125.5);
    // The quantity and quote are part of the condition, so two item rows without their values
    // would not pass.
    EXPECT_EQ(count("select count(*) from [Orders - Non Tarno Items] where [Order ID]=? and [Quantity]=3 and "
                    "[Quote]=52",
                  { copy }),
        2);
    // The source is left as it was.
    EXPECT_EQ(lines(source).size(), 4);
    EXPECT_EQ(lines(source).first().value("Group ID").toInt(), 5);
}

TEST_F(ProjectStoreTest, ProjectWithoutLinesIsCopiedAsItsRowAlone)
{
    // With no lines there is no lowest group to count from; the copy must still succeed and return
    // its new id.
    const int32_t source = addProject("Budget only", "Prairie Sheet Metal", QDate(2026, 4, 1));
    const int32_t copy
        = CopyProject(*gPriceDb, source, "Budget only [Copy]", QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    ASSERT_GT(copy, 0);
    EXPECT_TRUE(lines(copy).isEmpty());
    EXPECT_EQ(count("select count(*) from [Orders]"), 2);
}

TEST_F(ProjectStoreTest, CopyFailingAmongTheLinesLeavesNoPartOfTheCopy)
{
    const int32_t source = addProject("Harbor Lofts", "Twin Ports HVAC", QDate(2026, 5, 4));
    addItem(source, "Louvre");
    addLine(source, 1, "BLOWERS", "GK-20");
    addLine(source, 2, "BLOWERS", "FAIL-HERE");
    // The disk fills up as the second line is written.
    gPriceDb->execute(QStringLiteral(
        "create trigger [Full disk] before insert on [Order Details] when NEW.[Code]='FAIL-HERE' "
        "and NEW.[Order ID]<>%1 begin select raise(abort, 'database or disk is full'); end")
                          .arg(source));

    // The trigger spares the source's own order id and stops only the copy's second line. In
    // SQLite raise(abort) undoes just the statement it stops, so whatever the copy wrote earlier
    // disappears only if the whole copy is rolled back.
    EXPECT_THROW(
        CopyProject(*gPriceDb, source, "Harbor Lofts [Copy]", QDateTime(QDate(2026, 12, 1), QTime(9, 0))),
        platform::DbError);
    // The counts are the source's alone: one project, one item, two lines.
    EXPECT_EQ(count("select count(*) from [Orders]"), 1);
    EXPECT_EQ(count("select count(*) from [Orders - Non Tarno Items]"), 1);
    EXPECT_EQ(count("select count(*) from [Order Details]"), 2);
    // The name is free again, so the same copy can be tried once more under it.
    EXPECT_FALSE(ProjectNameExists(*gPriceDb, "Harbor Lofts [Copy]"));
}

TEST_F(ProjectStoreTest, CopyOfAProjectNoLongerThereMakesNothing)
{
    // A missing source is reported by 0 and not by an exception; a successful copy returns an id
    // above 0.
    EXPECT_EQ(CopyProject(*gPriceDb, 4711, "Ghost [Copy]", QDateTime(QDate(2026, 12, 1), QTime(9, 0))), 0);
    EXPECT_EQ(count("select count(*) from [Orders]"), 0);
}

TEST_F(ProjectStoreTest, NamesAreLookedUpAsBoundTextWithoutRegardToCase)
{
    addProject("O'Neil's Warehouse", "", QDate(2026, 1, 1));
    EXPECT_TRUE(ProjectNameExists(*gPriceDb, "o'neil's warehouse"));
    // The whole name has to match: "O'Neil" is only the beginning of the stored one.
    EXPECT_FALSE(ProjectNameExists(*gPriceDb, "O'Neil"));
    // Pasted into the SQL between quotes, this text would make the condition true for every row;
    // as a bound value it is just a name that no project has.
    EXPECT_FALSE(ProjectNameExists(*gPriceDb, "x' or '1'='1"));
}

} // namespace
