// The workbench fan's pricing sheet: its lines and total from the open project's bench lines
// alone, credits in parentheses, the price list's freight and currency lines, no sheet for an
// empty bench.

#include "order_report_fixture.h"

#include "platform/gui/report_output.h"
#include "projects/rpt_fan_pricing.h"
#include "support/pdf_pages.h"

using namespace testing_support;

namespace {

// project() makes a new project the open one and benchLine() writes to whichever is open, so a
// test calls project() first and its bench lines belong to the latest call.
class FanPricingTest : public OrderReportTest {
protected:
    // One bench line of the open project; [Extended] is price x quantity.
    void benchLine(const QString& type, const QString& name, double quantity, double price, double shipWeight,
        qint64 orderId = -1)
    {
        // A negative orderId stands for the open project. [Extended] is stored here, not worked
        // out by the sheet: 2 at -150.25 is written as -300.5.
        insert(QStringLiteral("Group Cursor"),
            { { "Order Id", orderId < 0 ? qint64(gOrderId) : orderId }, { "Group ID", 1 }, { "Type", type },
                { "Code", name.left(8) }, { "Item Name", name }, { "Quantity", quantity }, { "Price", price },
                { "Extended", price * quantity }, { "Ship Weight", shipWeight } });
    }

    std::unique_ptr<rptFanPricing> sheet(const QString& tag = QStringLiteral("EF-3"))
    {
        auto report = std::make_unique<rptFanPricing>();
        // The tag has to be in place before run(), which lays out the pages the tests read.
        report->control(QStringLiteral("lblTag"))->text = tag;
        return report;
    }
};

TEST_F(FanPricingTest, TheLinesAndTheirOwnTotalAfterAnotherProjectsQuotation)
{
    // The other project: its bench lines and the other-items total its quotation left behind.
    const qint64 other = project();
    // 4 x 3000 would add 12,000.00 to the total if the sheet did not select by project.
    benchLine("BLOWERS", "TB-400", 4, 3000, 400);
    project({ { "Reference", "Riverside Clinic" } });
    // A total that started from this leftover would come to 5,607.00; the sheet has to print
    // 1,200.00 + 85.50 = 1,285.50 and leave the global as it found it.
    gOtherItemsTotal = Currency::fromDouble(4321.5);
    benchLine("BLOWERS", "TB-200", 1, 1200, 185.5);
    benchLine("OPTION", "Belt Guard", 1, 85.5, 6);
    // If both projects had the same id, the checks below would prove nothing about keeping them
    // apart.
    ASSERT_NE(other, gOrderId);

    auto report = sheet();
    ASSERT_TRUE(report->run());
    ASSERT_EQ(report->pageCount(), 1);
    const platform::Page& page = report->pages()[0];
    EXPECT_EQ(text(page, "Label6"), "Fan Pricing");
    EXPECT_EQ(text(page, "lblTag"), "EF-3");
    EXPECT_EQ(texts(page, "Field1"), QStringList({ "TB-200", "Belt Guard" }));
    EXPECT_EQ(texts(page, "txtQuantity"), QStringList({ "1", "1" }));
    EXPECT_EQ(texts(page, "txtPrice"), QStringList({ "1,200.00", "85.50" }));
    EXPECT_EQ(texts(page, "txtExtended"), QStringList({ "1,200.00", "85.50" }));
    EXPECT_EQ(texts(page, "Field2"), QStringList({ "185.5", "6" }));
    EXPECT_EQ(text(page, "txtTotal"), "$1,285.50");
    // Compared as Currency, so the sum itself is checked exactly and not only its rounded,
    // formatted text.
    EXPECT_EQ(report->mRunningTotal, Currency::fromDouble(1285.5));
    EXPECT_EQ(gOtherItemsTotal, Currency::fromDouble(4321.5));
    EXPECT_TRUE(messages().shownTexts().isEmpty());
}

TEST_F(FanPricingTest, ACreditPrintsInParenthesesAndLowersTheTotal)
{
    project();
    benchLine("BLOWERS", "TB-200", 2, 1200, 371);
    // Price and extension are both negative: 2 x -150.25 = -300.50, and 2,400.00 - 300.50 leaves
    // 2,099.50.
    benchLine("USER", "Returned damper credit", 2, -150.25, 0);
    auto report = sheet();
    ASSERT_TRUE(report->run());
    const platform::Page& page = report->pages()[0];
    EXPECT_EQ(texts(page, "txtPrice"), QStringList({ "1,200.00", "(150.25)" }));
    EXPECT_EQ(texts(page, "txtExtended"), QStringList({ "2,400.00", "(300.50)" }));
    EXPECT_EQ(text(page, "txtTotal"), "$2,099.50");

    // A bench that comes to a credit altogether.
    project();
    // The new project has only this line, so the total itself is negative. It prints with the
    // dollar sign inside the parentheses, while the line amounts carry no sign at all.
    benchLine("USER", "Allowance", 1, -80, 0);
    report = sheet();
    ASSERT_TRUE(report->run());
    EXPECT_EQ(text(report->pages()[0], "txtTotal"), "($80.00)");
}

TEST_F(FanPricingTest, FreightOriginAndCurrencyFollowThePriceRegion)
{
    project();
    benchLine("BLOWERS", "TB-200", 1, 1200, 185.5);
    const struct {
        bool canada;
        // The two freight lines differ in wording and commas as well as in place, so each is
        // compared whole.
        const char* freight;
        const char* currency;
    } cases[] = {
        { true, "Plus freight, class 85, from Winnipeg, MB  R2X 2T4", "All figures in Canadian Dollars" },
        { false, "Plus Freight, class 85 from Grand Forks, ND  58203", "All figures in US Dollars" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        // Set before the sheet is made and run, so the case holds whichever of the two steps reads
        // the flag.
        gCanadaPricing = c.canada;
        auto report = sheet();
        ASSERT_TRUE(report->run());
        const platform::Page& page = report->pages()[0];
        EXPECT_EQ(text(page, "lblFreight"), QString::fromLatin1(c.freight));
        EXPECT_EQ(text(page, "lblCurrency"), QString::fromLatin1(c.currency));

        // The checks above read the page in memory; writing the PDF and reading its text back
        // shows that the same words reach the printed file. Each pass writes to the same path.
        const QString pdf = mTemp.file("fan-pricing.pdf");
        QString error;
        ASSERT_TRUE(platform::WritePdf(report->pages(), pdf, QString(), &error)) << error.toStdString();
        // PDF pages count from 1 here, while pages() counts from 0.
        const QString printed = pdfPageText(pdf, 1);
        for (const char* expected : { "Fan Pricing", "EF-3", "Total Fan Total:", "$1,200.00", c.currency })
            EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    }
}

TEST_F(FanPricingTest, AnEmptyBenchGivesNoSheet)
{
    const qint64 other = project();
    // The other project's line keeps the bench table from being empty, so the sheet must find
    // nothing for the open project rather than nothing at all.
    benchLine("BLOWERS", "TB-400", 1, 3000, 400);
    project();
    ASSERT_NE(other, gOrderId);
    auto report = sheet();
    // An empty bench is reported only by the false result and the absence of pages; no message is
    // shown, so telling the user is left to the caller.
    EXPECT_FALSE(report->run());
    EXPECT_EQ(report->pageCount(), 0);
    EXPECT_TRUE(messages().shownTexts().isEmpty());
}

} // namespace
