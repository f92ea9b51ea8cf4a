/*
 * Runs RepriceProjectLines on projects in the database behind gPriceDb and reads the stored rows
 * back. Each test adds a project and lines with the fixture's helpers, reprices with a multiplier,
 * a mark-up and a method, then checks the returned counts or the stored amounts. Cost is the list
 * price times the multiplier, and quote is that cost raised by the mark-up in one of two ways. A
 * run that fails part way must leave lines and project as they were.
 */
#include "cart/cart_pricing.h"
#include "cart_window_fixture.h"
#include "platform/db_error.h"

#include <stdexcept>

namespace {

using testing_support::CartWindowTest;

class CartPricing : public CartWindowTest {
protected:
    // Names go into the statement text because a bound ? can stand for a value but not for a table
    // or column; the key itself is bound.
    double field(const QString& table, const QString& column, const QString& keyColumn, qint64 key)
    {
        return platform::numberOf(gPriceDb->scalar(
            QStringLiteral("select [%1] from [%2] where [%3]=?").arg(column, table, keyColumn), { key }));
    }
    double cost(int32_t line) { return field("Order Details", "Cost", "Order Detail ID", line); }
    double quote(int32_t line) { return field("Order Details", "Quote", "Order Detail ID", line); }
    double project(int32_t order, const QString& column)
    {
        return field("Orders", column, "Order ID", order);
    }
};

TEST_F(CartPricing, RepricesEachMethodFromTheStoredListPriceAndStoresTheBasis)
{
    struct Case {
        float multiplier;
        float markUp;
        int32_t method;
        double cost;
        double quote;
    };
    // All amounts are for a list price of 1000. 0.55f is slightly more than 0.55, so the raw
    // product is about 550.00001; the near-exact comparisons below need stored amounts rounded to
    // the cent.
    const Case cases[] = {
        { 0.55f, 0.3f, 1, 550.00, 785.71 }, // Method B: cost / (1 - 0.3)
        { 0.55f, 0.3f, 0, 550.00, 715.00 }, // Method A: cost x 1.3
        { 1.0f, 0.3f, 0, 1000.00, 1300.00 }, // list price
        { 0.45f, 0.0f, 0, 450.00, 450.00 }, // no mark-up, either method
        { 0.45f, 0.0f, 1, 450.00, 450.00 }, { 0.0f, 0.3f, 1, 0.00, 0.00 }, // an empty multiplier box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multiplier << " " << c.markUp << " method " << c.method);
        // No case uses 50 or 10 percent, so the basis checks fail if the project row is not
        // rewritten.
        const int32_t order = addProject({ { "Multiplier", 50 }, { "Mark Up", 10 } });
        const int32_t line = addLine(order, 1, "BLOWERS", 1, 1000, 1, 2);
        const RepriceResult result = RepriceProjectLines(*gPriceDb, order, c.multiplier, c.markUp, c.method);
        EXPECT_EQ(result.linesRepriced, 1);
        EXPECT_EQ(result.markUpRefused, 0);
        EXPECT_DOUBLE_EQ(cost(line), c.cost);
        EXPECT_DOUBLE_EQ(quote(line), c.quote);
        // The project keeps percentages: a multiplier of 0.55 is stored as 55.
        EXPECT_FLOAT_EQ(float(project(order, "Multiplier")), c.multiplier * 100);
        EXPECT_FLOAT_EQ(float(project(order, "Mark Up")), c.markUp * 100);
        EXPECT_EQ(project(order, "MarkUp Method"), c.method);
    }
}

TEST_F(CartPricing, EveryLineOfTheProjectAndNothingElse)
{
    const int32_t order = addProject();
    const int32_t other = addProject();
    const int32_t fan = addLine(order, 1, "BLOWERS", 2, 1234.56, 1, 1);
    const int32_t option = addLine(order, 1, "OPTION", 3, 33.33, 1, 1); // other quantity than its fans
    const int32_t user = addLine(order, 2, "USER", 1, 99.99, 5, 5); // a typed price stays, cost follows
    const int32_t foreign = addLine(other, 1, "BLOWERS", 1, 500, 7, 8);
    const int32_t item = addOtherItem(order, 1, 40, 50, 60);

    const RepriceResult result = RepriceProjectLines(*gPriceDb, order, 0.55f, 0.25f, 0);
    EXPECT_EQ(result.linesRepriced, 3);
    EXPECT_DOUBLE_EQ(cost(fan), 679.01); // 1234.56 x 0.55 = 679.008
    EXPECT_DOUBLE_EQ(quote(fan), 848.76); // 679.01 x 1.25 = 848.7625
    // Cost is per unit, so the quantity of 3 does not enter: 33.33 x 0.55.
    EXPECT_DOUBLE_EQ(cost(option), 18.33); // 18.3315
    EXPECT_DOUBLE_EQ(cost(user), 54.99); // 54.9945
    EXPECT_DOUBLE_EQ(field("Order Details", "Price", "Order Detail ID", user), 99.99);
    EXPECT_DOUBLE_EQ(cost(foreign), 7);
    EXPECT_DOUBLE_EQ(quote(foreign), 8);
    EXPECT_DOUBLE_EQ(field("Orders - Non Tarno Items", "Cost", "Notes ID", item), 40);
    EXPECT_DOUBLE_EQ(field("Orders - Non Tarno Items", "Quote", "Notes ID", item), 50);
}

// Method 1 divides by 1 minus the mark-up: 1 would divide by zero and 30 would give 500 / -29. A
// refused line still gets its new cost, its quote becomes that cost (1000 x 0.5 = 500), and it
// counts as repriced too.
TEST_F(CartPricing, MethodBMarkUpOfOneOrMoreIsRefusedLineByLine)
{
    const int32_t order = addProject();
    const int32_t a = addLine(order, 1, "BLOWERS", 1, 1000, 0, 0);
    const int32_t b = addLine(order, 1, "MOTORS", 1, 200, 0, 0);
    const RepriceResult result = RepriceProjectLines(*gPriceDb, order, 0.5f, 30.0f, 1);
    EXPECT_EQ(result.linesRepriced, 2);
    EXPECT_EQ(result.markUpRefused, 2);
    EXPECT_DOUBLE_EQ(quote(a), 500);
    EXPECT_DOUBLE_EQ(quote(b), 100);
    // Method A has no such limit: a mark-up typed as 30 gives 31 times the cost.
    EXPECT_EQ(RepriceProjectLines(*gPriceDb, order, 0.5f, 30.0f, 0).markUpRefused, 0);
    // 500 x (1 + 30). The second run starts from the list price again, so the cost stays 500
    // instead of halving.
    EXPECT_DOUBLE_EQ(quote(a), 15500);
}

TEST_F(CartPricing, AFailureLeavesEveryLineAndTheBasisAsTheyWere)
{
    struct Case {
        const char* name;
        bool trigger; // a database failure on the second line; else an overflow of the quote
    };
    for (const Case c : { Case { "database", true }, Case { "overflow", false } }) {
        SCOPED_TRACE(c.name);
        const int32_t order = addProject({ { "Multiplier", 50 }, { "Mark Up", 10 }, { "MarkUp Method", 0 } });
        const int32_t first = addLine(order, 1, "BLOWERS", 1, 1000, 11, 12);
        // 9e13 fits a Currency, but 9e13 x 0.99 divided by about 0.00000012 is near 7.5e20, far
        // beyond its limit of about 9.2e14. With a price of 100 the quote fits, so that case can
        // fail by the trigger alone.
        const int32_t second = addLine(order, 1, "OPTION", 1, c.trigger ? 100 : 9e13, 21, 22);
        if (c.trigger)
            gPriceDb->execute(
                QStringLiteral("create trigger fail_second before update on [Order Details] when "
                               "new.[Order Detail ID]=%1 begin select raise(abort, 'Disk is full'); end")
                    .arg(second));
        try {
            RepriceProjectLines(*gPriceDb, order, 0.99f, 0.9999999f, 1);
            // Does not end the test, so the stored rows are still checked below.
            ADD_FAILURE() << "no failure";
        } catch (const platform::DbError& error) {
            EXPECT_TRUE(c.trigger);
            EXPECT_TRUE(error.description().contains(QStringLiteral("Disk is full"))) << error.what();
        } catch (const std::overflow_error&) {
            EXPECT_FALSE(c.trigger);
        }
        EXPECT_DOUBLE_EQ(cost(first), 11);
        EXPECT_DOUBLE_EQ(quote(first), 12);
        EXPECT_DOUBLE_EQ(cost(second), 21);
        EXPECT_DOUBLE_EQ(project(order, "Multiplier"), 50);
        EXPECT_DOUBLE_EQ(project(order, "Mark Up"), 10);
        EXPECT_DOUBLE_EQ(project(order, "MarkUp Method"), 0);
        // Must go before the next repricing, which updates the second line too; the overflow case
        // never created it.
        gPriceDb->execute(QStringLiteral("drop trigger if exists fail_second"));
        // The database takes the next transaction.
        EXPECT_NO_THROW(RepriceProjectLines(*gPriceDb, order, 0.5f, 0.1f, 0));
    }
}

} // namespace
