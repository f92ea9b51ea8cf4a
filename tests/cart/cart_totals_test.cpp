/*
 * Checks the cart's sums on an in-memory database that holds just the two tables they read. The
 * tests insert rows with line() and other(), then compare ReadCartTotals for a whole project,
 * ReadGroupSummary for one group, and ReadGroupTotals with SummaryPerFan for all groups at once.
 * The last two routes must agree with each other, and the rows per fan must add up to the
 * project's totals. Amounts are compared as Currency or as its raw integer, so a wrong cent is not
 * hidden by a tolerance.
 */
#include "cart/cart_totals.h"
#include "platform/sql_database.h"

#include <QVariantList>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The columns the sums read, on an in-memory database.
class CartTotalsTest : public ::testing::Test {
protected:
    // Apart from the keys no column has a constraint, so a test can leave any figure null, as
    // half-filled rows do.
    void SetUp() override
    {
        mDb = platform::SqlDatabase::openMemory();
        mDb->execute(
            QStringLiteral("create table [Order Details] ([Order Detail ID] integer primary key, "
                           "[Order ID] integer, [Group ID] integer, [Type] text, [Quantity] real, "
                           "[Price] currency, [Cost] currency, [Quote] currency, [Extended] currency, "
                           "[Unit Weight] real, [Ship Weight] real)"));
        mDb->execute(
            QStringLiteral("create table [Orders - Non Tarno Items] ([Notes ID] integer primary key, "
                           "[Order ID] integer, [Quantity] real, [Cost] currency, [Quote] currency)"));
    }

    // An omitted argument is an invalid QVariant and is stored as null. Extended comes last here,
    // so a caller that needs it but no weights passes {} for both weights.
    void line(int order, int group, const char* type, QVariant quantity, QVariant price, QVariant cost,
        QVariant quote, QVariant unitWeight = {}, QVariant shipWeight = {}, QVariant extended = {})
    {
        mDb->execute(
            QStringLiteral("insert into [Order Details] ([Order ID], [Group ID], [Type], [Quantity], "
                           "[Price], [Cost], [Quote], [Unit Weight], [Ship Weight], [Extended]) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { order, group, QString::fromLatin1(type), quantity, price, cost, quote, unitWeight, shipWeight,
                extended });
    }

    void other(int order, QVariant quantity, QVariant cost, QVariant quote)
    {
        mDb->execute(
            QStringLiteral("insert into [Orders - Non Tarno Items] ([Order ID], [Quantity], [Cost], [Quote]) "
                           "values (?, ?, ?, ?)"),
            { order, quantity, cost, quote });
    }

    std::unique_ptr<platform::SqlDatabase> mDb;
};

// Currency keeps four decimals in an integer. Converting the expected sum rounds away the binary
// error of a double such as 1000 + 400 + 300.3 + 999.99.
Currency Money(double value)
{
    return Currency::fromDouble(value);
}

TEST_F(CartTotalsTest, ProjectWithoutRowsGivesZeroMoneyAndEmptyTexts)
{
    // Without this row the test would also pass if the order were ignored.
    line(2, 1, "BLOWERS", 1, 500, 275, 357.5, 80, 95); // another project's fan
    const CartTotals totals = ReadCartTotals(*mDb, 1);
    EXPECT_EQ(totals.list, Currency());
    EXPECT_EQ(totals.cost, Currency());
    EXPECT_EQ(totals.quote, Currency());
    EXPECT_EQ(totals.otherCost, Currency());
    EXPECT_EQ(totals.otherQuote, Currency());
    // The texts are empty rather than "0", while the numbers beside them are zero.
    EXPECT_TRUE(totals.fanCountText.isEmpty());
    EXPECT_TRUE(totals.unitWeightText.isEmpty());
    EXPECT_TRUE(totals.shipWeightText.isEmpty());
    EXPECT_EQ(totals.fanCount, 0);
    EXPECT_EQ(totals.shipWeight, 0);
}

TEST_F(CartTotalsTest, EveryLineCountsWithItsOwnQuantity)
{
    // Two fans with a motor each and an option bought three times; the options have no weight.
    line(1, 1, "BLOWERS", 2, 500, 275, 357.5, 80.5, 95);
    line(1, 1, "MOTORS", 2, 200, 110, 143, 30, 34);
    line(1, 1, "OPTION", 3, 100.1, 55.06, 71.58);
    line(1, 3, "BLOWERS", 1, 999.99, 549.99, 714.99, 40, 44);
    // The nulls add nothing to list and quote, yet the line's cost of 12.5 still counts.
    line(1, 3, "USER", 1, QVariant(), 12.5, QVariant()); // a typed line without list price or quote
    other(1, 2, 150.25, 195.33);
    other(1, 1, 10, 13);
    const CartTotals totals = ReadCartTotals(*mDb, 1);
    EXPECT_EQ(totals.list, Money(1000 + 400 + 300.3 + 999.99));
    EXPECT_EQ(totals.cost, Money(550 + 220 + 165.18 + 549.99 + 12.5));
    EXPECT_EQ(totals.quote, Money(715 + 286 + 214.74 + 714.99));
    EXPECT_EQ(totals.otherCost, Money(310.5));
    EXPECT_EQ(totals.otherQuote, Money(403.66));
    // The quantities of the BLOWERS lines, 2 + 1; motors and options are not fans.
    EXPECT_EQ(totals.fanCountText, QStringLiteral("3"));
    EXPECT_EQ(totals.fanCount, 3);
    // Weights are multiplied by the quantity too: 2 x 80.5 + 2 x 30 + 40 = 261, and for shipping 2
    // x 95 + 2 x 34 + 44 = 302. The missing weights of the options add nothing.
    EXPECT_EQ(totals.unitWeightText, QStringLiteral("261"));
    EXPECT_EQ(totals.shipWeightText, QStringLiteral("302"));
    EXPECT_EQ(totals.shipWeight, 302);
}

TEST_F(CartTotalsTest, OtherItemsAloneLeaveTheMakersTotalsAtZero)
{
    other(1, 4, 19.99, 25.99);
    other(1, QVariant(), 100, 100); // a row still being typed counts nothing
    const CartTotals totals = ReadCartTotals(*mDb, 1);
    // 4 x 19.99; the row without a quantity would otherwise add its 100.
    EXPECT_EQ(totals.otherCost, Money(79.96));
    EXPECT_EQ(totals.otherQuote, Money(103.96));
    EXPECT_EQ(totals.list, Currency());
    EXPECT_TRUE(totals.fanCountText.isEmpty());
}

TEST_F(CartTotalsTest, ManyCentAmountsAddUpToTheExactCent)
{
    // 3,000 lines whose products are not exact in binary: each line is rounded once, the sum is
    // fixed point, so the total is the exact sum of the lines.
    mDb->beginTransaction();
    int64_t expectedCost = 0;
    int64_t expectedQuote = 0;
    for (int i = 0; i < 3000; ++i) {
        // For i = 10 the quantity is 4, the cost 3.71 and the quote 3.82.
        const int quantity = 1 + i % 7;
        const int costCents = 1 + (i * 37) % 9973;
        const int quoteCents = costCents + 1 + i % 101;
        line(1, 1 + i / 6, i % 6 == 0 ? "BLOWERS" : "OPTION", quantity, 0.1 * quantity, costCents / 100.0,
            quoteCents / 100.0);
        // Raw units are ten-thousandths, so a cent is 100 of them: 4 x 371 x 100 = 148,400, which
        // is 14.84. The expected sums are pure integer arithmetic and carry no rounding of their
        // own.
        expectedCost += int64_t(quantity) * costCents * 100;
        expectedQuote += int64_t(quantity) * quoteCents * 100;
        other(1, quantity, costCents / 100.0, 0.07);
    }
    mDb->commit();
    const CartTotals totals = ReadCartTotals(*mDb, 1);
    EXPECT_EQ(totals.cost.raw(), expectedCost);
    EXPECT_EQ(totals.quote.raw(), expectedQuote);
    EXPECT_EQ(totals.otherCost.raw(), expectedCost);
    int64_t expectedList = 0;
    int64_t expectedOther = 0;
    for (int i = 0; i < 3000; ++i) {
        const int quantity = 1 + i % 7;
        // The price is 0.1 x quantity, so a line comes to quantity squared x 0.1: for 3 that is
        // 0.9, or 9,000 raw units.
        expectedList += int64_t(quantity) * quantity * 1000;
        expectedOther += int64_t(quantity) * 700;
    }
    EXPECT_EQ(totals.list.raw(), expectedList);
    EXPECT_EQ(totals.otherQuote.raw(), expectedOther);
}

// One group of a fan line and an option line, with the figures expected for it.
struct GroupCase {
    const char* name;
    // Serves both as the quantity of the fan line and as the number of fans the sums are divided
    // by.
    double fans;
    double optionQuantity;
    // Expected list price, and below it cost and quote, for one fan with its share of the options.
    double unitList;
    double cost;
    double quote;
    // Expected sum of the stored Extended values of the group, which is not divided by the fans.
    double extended;
};

TEST_F(CartTotalsTest, GroupSummaryIsOneFanWithEverythingInItsGroup)
{
    const GroupCase cases[] = {
        // 2 fans at 500 and one option at 100 for both: (2 x 500 + 1 x 100) / 2, and cost and
        // quote weighed the same way.
        { "two fans, one option", 2, 1, 550, (2 * 275 + 55) / 2.0, (2 * 357.5 + 71.5) / 2, 1100 },
        { "one fan, option twice", 1, 2, 700, 275 + 2 * 55, 357.5 + 2 * 71.5, 700 },
        { "two fans, option twice each", 2, 4, 700, 275 + 2 * 55, 357.5 + 2 * 71.5, 1400 },
        // A fan row of quantity 0 divides by 1.
        { "no fans", 0, 1, 100, 55, 71.5, 100 },
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the rows of the case before would be added to this
        // one's.
        mDb->execute(QStringLiteral("delete from [Order Details]"));
        line(1, 4, "BLOWERS", c.fans, 500, 275, 357.5, {}, {}, c.fans * 500);
        line(1, 4, "OPTION", c.optionQuantity, 100, 55, 71.5, {}, {}, c.optionQuantity * 100);
        line(1, 5, "BLOWERS", 1, 800, 440, 572, {}, {}, 800); // another fan
        line(2, 4, "BLOWERS", 1, 800, 440, 572, {}, {}, 800); // another project's group 4
        // For the first case the list is 1100 / 2 = 550 and the cost 605 / 2 = 302.5.
        const GroupSummary group = ReadGroupSummary(*mDb, 1, 4, c.fans);
        EXPECT_EQ(group.unitList, Money(c.unitList));
        EXPECT_EQ(group.cost, Money(c.cost));
        EXPECT_EQ(group.quote, Money(c.quote));
        EXPECT_EQ(group.extended, Money(c.extended));
        // The project's groups read together give the same figures.
        const QHash<qint64, GroupTotals> groups = ReadGroupTotals(*mDb, 1);
        // Groups 4 and 5 of project 1; project 2's group 4 must not be merged into the first.
        EXPECT_EQ(groups.size(), 2);
        const GroupSummary together = SummaryPerFan(groups.value(4), c.fans);
        EXPECT_EQ(together.unitList, group.unitList);
        EXPECT_EQ(together.cost, group.cost);
        EXPECT_EQ(together.quote, group.quote);
        EXPECT_EQ(together.extended, group.extended);
    }
}

// The one-row-per-fan view must add up: each fan row's unit figures times its fans, summed over
// the rows, are the cart's totals to the cent, whatever quantities the options and parts have.
TEST_F(CartTotalsTest, FanRowsTimesFansMakeTheCartTotals)
{
    // One fan row of the view: the group's number, its count of fans, and the lines behind it.
    struct Group {
        int id;
        double fans;
        QList<QVariantList> lines; // type, quantity, price, cost, quote
    };
    // Quantities are chosen so that some do not divide by the fans, such as one PART for three
    // fans.
    const QList<Group> groups {
        { 1, 3,
            { { "BLOWERS", 3, 1999.99, 1100, 1571.43 }, { "MOTORS", 3, 310.25, 170.64, 243.77 },
                { "OPTION", 6, 42.17, 23.19, 33.13 }, { "PART", 1, 12.4, 6.82, 9.74 } } },
        { 2, 2,
            { { "BLOWERS", 2, 850, 467.5, 667.86 }, { "OPTION", 1, 97.75, 53.76, 76.8 },
                { "MOUNTING", 2, 85, 46.75, 66.79 } } },
        { 3, 7, { { "BLOWERS", 7, 1234.56, 679.01, 970.01 }, { "USER", 21, 3.33, 1.83, 2.61 } } },
    };
    for (const Group& g : groups)
        for (const QVariantList& l : g.lines)
            line(1, g.id, l[0].toString().toLatin1().constData(), l[1], l[2], l[3], l[4], {}, {},
                l[1].toDouble() * l[2].toDouble());

    const CartTotals totals = ReadCartTotals(*mDb, 1);
    const QHash<qint64, GroupTotals> read = ReadGroupTotals(*mDb, 1);
    Currency list, cost, quote;
    for (const Group& g : groups) {
        // Group 1 lists at 7196.14, a third of which is 2398.7133 with four decimals; times 3 that
        // is 7196.1399 and rounds back to 7196.14. Unit figures cut to the cent would give
        // 7196.13.
        const GroupSummary row = SummaryPerFan(read.value(g.id), g.fans);
        list += row.unitList * g.fans;
        cost += row.cost * g.fans;
        quote += row.quote * g.fans;
    }
    // Compares whole cents, because dividing by the fans can lose a fraction of a ten-thousandth
    // per fan, which the multiplication above makes larger but keeps far below half a cent.
    const auto cents = [](Currency amount) { return std::llround(amount.toDouble() * 100); };
    EXPECT_EQ(cents(list), cents(totals.list));
    EXPECT_EQ(cents(cost), cents(totals.cost));
    EXPECT_EQ(cents(quote), cents(totals.quote));
}

} // namespace
