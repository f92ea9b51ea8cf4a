// The other vendors' items block as a host runs it: per price style the columns, headings, unit
// prices and the block's total, and the list value it leaves in gOtherItemsTotal.
#include "order_report_fixture.h"

#include "projects/rpt_non_tarno_items.h"

namespace testing_support {
namespace {

// Each test fills the items table for the current project, runs the block inside a host report
// through hostRun, and reads the printed controls back by name from the first page. Inputs reach
// the block by two routes: the cost or quote choice is an argument to hostRun, while the price
// display, the currency and the current order are globals that must be set before the run. The
// list value comes back through a global too, so tests seed it with a wrong amount first to prove
// that the run overwrites it.
class NonTarnoItemsTest : public OrderReportTest {
protected:
    // A negative orderId means the current project, and gOrderId is read at the call, so project()
    // has to come first.
    void item(
        double quantity, const QString& notes, double cost, double quote, double price, int orderId = -1)
    {
        insert(QStringLiteral("Orders - Non Tarno Items"),
            { { "Order ID", orderId < 0 ? gOrderId : orderId }, { "Quantity", quantity }, { "Notes", notes },
                { "Cost", cost }, { "Quote", quote }, { "Price", price } });
    }

    // A host page with the block in a sub-report control, as the covers place it.
    static platform::Page hostRun(bool repCost)
    {
        platform::Report host(QStringLiteral("host"));
        host.reportHeader().height = 300;
        host.reportHeader().addSubReport(
            QStringLiteral("SubReport2"), { 60, 0, kNonTarnoItemsWidth, 300 }, MakeNonTarnoItems(repCost));
        EXPECT_TRUE(host.run());
        // value(0) gives an empty page when the host produced none, so the lookups that follow
        // fail as expectations instead of indexing out of range.
        return host.pages().value(0);
    }
};

TEST_F(NonTarnoItemsTest, PriceStylesShowTheirColumnHeadingAndTotal)
{
    // This project's row must stay out of the results: if the block ignored the order id, a third
    // quantity of 5 would print and 5 x 1000 would join the list value.
    const qint64 other = project({ { "Reference", "Other job" } });
    item(5, "Not this project", 1, 1, 1000, int(other));
    project();
    item(2, "Roof curb adapters", 60, 80, 100);
    item(1, "Vibration isolators", 25, 30, 40);

    struct Case {
        const char* style;
        bool showPrices;
        bool repCost;
        bool canada;
        QString heading; // "<none>" when hidden
        QStringList prices;
        QString total;
        QString currency;
    };
    // Totals follow the column shown: by quote 2 x 80 + 1 x 30 = 190, by cost 2 x 60 + 1 x 25 =
    // 145. With prices hidden, repCost makes no difference.
    const QList<Case> cases {
        { "Brulex Quotation", true, false, false, "Quote Price", { "80.00", "30.00" }, "$190.00",
            "All figures in US Dollars" },
        { "Rep Cost", true, true, false, "Unit Rep Cost", { "60.00", "25.00" }, "$145.00",
            "All figures in US Dollars" },
        { "Marked-up, Canada", true, false, true, "Quote Price", { "80.00", "30.00" }, "$190.00",
            "All figures in Canadian Dollars" },
        { "No Pricing", false, false, false, "<none>", {}, "<none>", "<none>" },
        { "No Pricing, Rep Cost", false, true, false, "<none>", {}, "<none>", "<none>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        gShowPricesOnReports = c.showPrices;
        gCanadaPricing = c.canada;
        // Raw units are ten-thousandths, so this is 0.0123, an amount no case can produce. It is
        // set again on each pass so that one case's result cannot satisfy the next.
        gOtherItemsTotal = Currency::fromRaw(123);
        const platform::Page page = hostRun(c.repCost);
        EXPECT_EQ(text(page, "Label3"), "Qty");
        EXPECT_EQ(text(page, "Label1"), "Other Items");
        EXPECT_EQ(texts(page, "txtQuantity"), QStringList({ "2", "1" }));
        EXPECT_EQ(texts(page, "txtNotes"), QStringList({ "Roof curb adapters", "Vibration isolators" }));
        EXPECT_EQ(text(page, "lblUnitPrice"), c.heading);
        EXPECT_EQ(texts(page, "txtPrice"), c.prices);
        EXPECT_EQ(find(page, "line1") != nullptr, c.showPrices);
        EXPECT_EQ(find(page, "Line2") != nullptr, c.showPrices);
        EXPECT_EQ(text(page, "txtTotal"), c.total);
        EXPECT_EQ(text(page, "Label2"), c.showPrices ? "Non Tarno Items" : "<none>");
        EXPECT_EQ(text(page, "lblCurrency"), c.currency);
        // The list value, whatever column is shown: 2 x 100.00 + 1 x 40.00.
        EXPECT_EQ(gOtherItemsTotal, Currency::fromRaw(2400000));
    }
}

TEST_F(NonTarnoItemsTest, ValuesReadByTheLeadingNumberAndFourDecimals)
{
    project();
    insert(QStringLiteral("Orders - Non Tarno Items"),
        { { "Order ID", gOrderId }, { "Quantity", 3 }, { "Notes", "Curb" }, { "Quote", "12.5 each" },
            { "Price", 33.33333 } });
    // The Null quote adds nothing to the printed total, which stays 3 x 12.50 = 37.50.
    insert(QStringLiteral("Orders - Non Tarno Items"),
        { { "Order ID", gOrderId }, { "Quantity", 2 }, { "Notes", "Quoted later" }, { "Quote", QVariant() },
            { "Price", "n/a" } });
    const platform::Page page = hostRun(false);
    EXPECT_EQ(text(page, "txtTotal"), "$37.50");
    // 3 x 33.3333 (the price to four decimals) = 99.9999; "n/a" counts as 0.
    EXPECT_EQ(gOtherItemsTotal, Currency::fromRaw(999999));
}

TEST_F(NonTarnoItemsTest, NoItemsGivesNoBlockAndAZeroTotal)
{
    project();
    // A leftover of 5,555.00 from an earlier report must not survive a run without items.
    gOtherItemsTotal = Currency::fromRaw(55550000);
    for (bool repCost : { false, true }) {
        const platform::Page page = hostRun(repCost);
        for (const char* control :
            { "Label3", "Label1", "lblUnitPrice", "txtTotal", "lblCurrency", "Shape1" })
            EXPECT_EQ(find(page, control), nullptr) << control;
        EXPECT_EQ(gOtherItemsTotal, Currency());
    }
}

TEST_F(NonTarnoItemsTest, AnUnreadableItemsTableIsToldOnceAndGivesNoBlock)
{
    project();
    // With a row present, the missing block can only come from the failed read, not from an empty
    // order.
    item(2, "Roof curb adapters", 60, 80, 100);
    gPriceDb->execute(QStringLiteral("alter table [Orders - Non Tarno Items] rename to [Items Moved]"));
    // Clearing just before the run makes the count below cover this run's messages alone.
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    gOtherItemsTotal = Currency::fromRaw(10000);
    const platform::Page page = hostRun(false);
    EXPECT_EQ(find(page, "Label1"), nullptr);
    // This has to be an ASSERT, since the next line indexes the first message.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains("Orders - Non Tarno Items"));
    EXPECT_EQ(gOtherItemsTotal, Currency());
}

} // namespace
} // namespace testing_support
