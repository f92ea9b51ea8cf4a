// The maker's quotation's fan pages at net cost: the net-cost heading, version and currency lines,
// the pricing warnings, the option lines with their references, the net price of one fan and of
// the fan quantity, and the pages of one fan or several.

#include "order_report_fixture.h"

#include "demodata/order_projects.h"
#include "platform/gui/report_output.h"
#include "platform/message_service.h"
#include "projects/rpt_new_quote_page2.h"
#include "support/pdf_pages.h"

#include <QFile>

using namespace testing_support;

namespace {

// Tests add a project, fans and lines through the inherited helpers, then call runQuote(). It
// fills in missing costs, fetches the rows and runs the report twice, and the checks read the
// controls on the finished pages. Costs must be filled before the rows are fetched, so a test that
// needs the rows itself calls costedRecords().
class QuotePage2Test : public OrderReportTest {
protected:
    // The lines' unit net cost is their list price unless a line gives its own [Cost].
    platform::ReportRecords costedRecords()
    {
        // The null test leaves a line's own [Cost] alone, even when that cost is 0, and the order
        // number confines the update to the project under test. It has to come before records(),
        // or the fetched rows would still carry null costs.
        gPriceDb->execute(
            QStringLiteral("update [Order Details] set [Cost]=[Price] where [Order ID]=? and [Cost] is null"),
            { gOrderId });
        return records();
    }

    // The counting run, then the printed run on a fresh object.
    std::unique_ptr<rptNewQuotePage2> runQuote(const QString& shipWeight = QStringLiteral("1250"))
    {
        // The page total is a global, so it is cleared first; otherwise a case in a loop would
        // start from the total of the case before it.
        gReportPageCount = 0;
        // Both runs get the same rows, so the total found by the counting run also holds for the
        // printed one.
        const platform::ReportRecords rows = costedRecords();
        {
            // The inner block destroys the counting report before the printed one is built, so the
            // two share nothing but the rows, the ship weight and global state.
            rptNewQuotePage2 count(shipWeight);
            count.setRecords(rows);
            count.run();
        }
        auto report = std::make_unique<rptNewQuotePage2>(shipWeight);
        report->setRecords(rows);
        report->run();
        return report;
    }
};

// One order line of a table-driven case. The cost is handed to line() as the list price and
// reaches [Cost] through costedRecords(), since these cases give no [Cost] of their own. An empty
// frame adds nothing to the printed name, while "Size 24" follows it after a colon and two blanks.
struct Line {
    const char* type;
    const char* code;
    const char* name;
    double quantity;
    double cost;
    const char* frame;
};

} // namespace

TEST_F(QuotePage2Test, NetCostHeadingFromTheMultiplierAndTheShipWeightTexts)
{
    // The multiplier is a percentage shown as a fraction with two decimals: 45 gives .45, and
    // "52.5 %" gives .525, rounded to .53. Text without a number and null both give .00. The
    // weight is read from the leading number of its text and rounded to whole pounds, so "1234.6"
    // gives 1,235, "980 lb" gives 980, and "heavy" or nothing gives 0.
    const struct {
        QVariant multiplier;
        const char* shipWeight;
        const char* heading;
    } cases[] = {
        { 45, "1250", "Net Cost @.45 (plus freight 1,250 lbs)" },
        { 100, "", "Net Cost @1.00 (plus freight 0 lbs)" },
        { "52.5 %", "1234.6", "Net Cost @.53 (plus freight 1,235 lbs)" },
        { "abc", "heavy", "Net Cost @.00 (plus freight 0 lbs)" },
        { QVariant(), "980 lb", "Net Cost @.00 (plus freight 980 lbs)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        // The project's 4321.5 differs on purpose from the 2,000.00 its two fans add up to, so the
        // total checked below can come from nowhere but the project's own field.
        project({ { "Multiplier", c.multiplier }, { "Tarno Cost", 4321.5 } });
        fan(1, QStringLiteral("TB-200"), 1, 1000);
        fan(2, QStringLiteral("TB-300"), 1, 1000);
        const auto report = runQuote(QString::fromLatin1(c.shipWeight));
        // Two pages are needed here: the heading must be present on the second and absent from the
        // first. The count also shows that project() begins an order without the fans of the case
        // before.
        ASSERT_EQ(report->pageCount(), 2);
        EXPECT_EQ(text(report->pages()[1], "lblNetCostHeading"), QString::fromLatin1(c.heading));
        EXPECT_EQ(text(report->pages()[1], "txtTotalOrderCost"), "4,321.50");
        // The project's net cost closes the last fan's page only.
        EXPECT_EQ(find(report->pages()[0], "lblNetCostHeading"), nullptr);
    }
}

TEST_F(QuotePage2Test, VersionCurrencyAndTheHiddenPageNumber)
{
    for (bool canada : { false, true }) {
        SCOPED_TRACE(canada);
        gCanadaPricing = canada;
        project();
        fan(1, QStringLiteral("TB-200"), 1, 1000);
        fan(2, QStringLiteral("TB-300"), 1, 1000);
        const auto report = runQuote();
        ASSERT_EQ(report->pageCount(), 2);
        // The total left behind by the two runs equals the pages of one run; the printed run does
        // not add its pages to those already counted.
        EXPECT_EQ(gReportPageCount, 2);
        const QString currency = canada ? QStringLiteral("All figures in Canadian Dollars")
                                        : QStringLiteral("All figures in US Dollars");
        for (const platform::Page& page : report->pages()) {
            EXPECT_EQ(text(page, "lblCurrency"), currency);
            EXPECT_EQ(text(page, "lblVersion"), QStringLiteral("v:") + VersionText());
            // Together with the check above, this pins down that VersionText() brings its own
            // leading blank, since the label puts nothing between the colon and the version.
            EXPECT_TRUE(text(page, "lblVersion").startsWith(QStringLiteral("v: ")));
            EXPECT_EQ(text(page, "lblTitle"), "Quote");
            // The cover numbers the document; this count stays off the page.
            EXPECT_EQ(find(page, "lblPageNumber"), nullptr);
        }
        EXPECT_EQ(text(report->pages()[1], "lblCurrency1"), currency);
        // Although the number is missing from the pages, the control's text is still made up.
        // After the run it holds the last page's value, with the total taken from the counting
        // run.
        EXPECT_EQ(report->control(QStringLiteral("lblPageNumber"))->text, "Page: 2 of 2");
    }
}

TEST_F(QuotePage2Test, PricingWarningsFromTheBoxesWithAndWithoutAMotor)
{
    // A box holds -1 when checked and 0 when unchecked. Each unchecked box adds its own phrase,
    // joined by "and" when both are unchecked. Without a motor line no warning appears, whatever
    // the boxes say.
    const struct {
        int box1725, box60;
        bool motor;
        const char* text;
    } cases[] = {
        { -1, -1, true, "" },
        { 0, -1, true, "Pricing likely invalid - 1725 Motor RPM Box unchecked" },
        { -1, 0, true, "Pricing likely invalid - 60 Cycle Box Unchecked" },
        { 0, 0, true, "Pricing likely invalid - 1725 Motor RPM Box unchecked and 60 Cycle Box Unchecked" },
        { -1, 0, false, "" },
        { 0, 0, false, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box1725 << c.box60 << c.motor);
        project({ { "Motor 1725", c.box1725 }, { "Motor 60 Cycle", c.box60 } });
        fan(1, QStringLiteral("TB-200"), 1, 1000);
        fan(2, QStringLiteral("TB-300"), 1, 1000);
        // The motor goes on the second fan because the warning is looked for on the last page.
        if (c.motor)
            line(2, QStringLiteral("MOTORS"), QStringLiteral("TM-033-1"), QStringLiteral("Motor"), 1, 90,
                { { "Volts", 115 } });
        const auto report = runQuote();
        EXPECT_EQ(text(report->pages().last(), "lblMotorNotes"), QString::fromLatin1(c.text));
    }
}

TEST_F(QuotePage2Test, ARunWithoutRowsIsCancelled)
{
    project();
    // The records come from a real project and lose just their rows, so the empty row list is what
    // makes run() return false.
    platform::ReportRecords none = records();
    none.rows.clear();
    rptNewQuotePage2 report;
    report.setRecords(none);
    EXPECT_FALSE(report.run());
    EXPECT_EQ(report.pageCount(), 0);
}

TEST_F(QuotePage2Test, NetPriceOfOneFanAndOfTheFanQuantity)
{
    // The index rows are inserted once, ahead of the loop, and serve all the cases. This one
    // matches the fans' model QB-210 exactly, so OPT-GUARD prints as BG-210.
    insert(QStringLiteral("Option Index"),
        { { "Part Number", "OPT-GUARD" }, { "Model", "QB-210" }, { "Series", "QB" },
            { "Reference", "BG-210" } });
    // No case has a fan of model QB-999, so OPT-DAMPER can be matched through the series QB alone
    // and prints as BDD-QB.
    insert(QStringLiteral("Option Index"),
        { { "Part Number", "OPT-DAMPER" }, { "Model", "QB-999" }, { "Series", "QB" },
            { "Reference", "BDD-QB" } });
    // The price of one fan is its cost plus each line's quantity times cost, divided by the fans:
    // in the first case 1000 + 2*200/2 + 2*50/2 = 1,250.00, and 2,500.00 for two. Motor and drive
    // lines count in that price but are not listed among the options, hence the empty lists.
    // Options are expected in order of item name, not of entry, and a zero price prints as .00
    // instead of being left blank.
    const struct {
        const char* name;
        double fans, fanCost;
        std::vector<Line> lines;
        QStringList partNumbers, itemNames, prices, extended;
        const char* each;
        const char* total;
    } cases[] = {
        { "head_lines_only", 2, 1000,
            { { "MOTORS", "TM-150-3", "Motor 1.5 HP", 2, 200, "" },
                { "DRIVES", "DRIVES", "Drives", 2, 50, "" } },
            {}, {}, {}, {}, "1,250.00", "2,500.00" },
        { "quantities_per_fan", 2, 1000, { { "OPTION", "OPT-GUARD", "Belt Guard", 2, 50, "" } }, { "BG-210" },
            { "Belt Guard" }, { "50.00" }, { "100.00" }, "1,050.00", "2,100.00" },
        // A dollar over 300 fans is .0033 a fan: one fan prints 100.00, and the fan quantity's
        // price is the group's own, which the project's net cost adds up, not 300 times that.
        { "shares_to_four_decimals", 300, 100, { { "PART", "HK-1", "Hanger Kit", 1, 1, "" } }, { "HK-1" },
            { "Hanger Kit" }, { "1.00" }, { "1.00" }, "100.00", "30,001.00" },
        // By the model, by the series only, by neither, and a part that keeps its code even
        // where the index knows it.
        { "references_and_frame", 1, 1000,
            { { "OPTION", "OPT-GUARD", "Belt Guard", 1, 100, "" },
                { "OPTION", "OPT-DAMPER", "Backdraft Damper", 1, 80, "Size 24" },
                { "OPTION", "OPT-COAT", "Special Coating", 1, 30, "" },
                { "PART", "OPT-GUARD", "Guard Kit", 2, 12.5, "" } },
            { "BDD-QB", "BG-210", "OPT-GUARD", "OPT-COAT" },
            { "Backdraft Damper:  Size 24", "Belt Guard", "Guard Kit", "Special Coating" },
            { "80.00", "100.00", "12.50", "30.00" }, { "80.00", "100.00", "25.00", "30.00" }, "1,235.00",
            "1,235.00" },
        { "zero_and_thousands", 1, 0,
            { { "OPTION", "OPT-A", "Access Door", 1, 0, "" }, { "PART", "P-B", "Base Rail", 1, 1234.5, "" } },
            { "OPT-A", "P-B" }, { "Access Door", "Base Rail" }, { ".00", "1,234.50" }, { ".00", "1,234.50" },
            "1,234.50", "1,234.50" },
        // Six figures and eight print as formatted and whole, smaller where the cell is narrow.
        { "six_figures", 1, 100000, {}, {}, {}, {}, {}, "100,000.00", "100,000.00" },
        { "eight_figures", 2, 12345678.90, {}, {}, {}, {}, {}, "12,345,678.90", "24,691,357.80" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project();
        fan(1, QStringLiteral("QB-210"), c.fans, c.fanCost, { { "Series", "QB" } });
        for (const Line& l : c.lines) {
            line(1, QString::fromLatin1(l.type), QString::fromLatin1(l.code), QString::fromLatin1(l.name),
                l.quantity, l.cost, { { "Frame", QString::fromLatin1(l.frame) }, { "Volts", 460 } });
        }
        const auto report = runQuote();
        ASSERT_EQ(report->pageCount(), 1);
        const platform::Page& page = report->pages()[0];
        // The page is written out when pictureFile() returns a path; with an empty one the step is
        // skipped and the checks run just the same.
        if (const QString keep = pictureFile(QStringLiteral("quote-%1.pdf").arg(QLatin1String(c.name)));
            !keep.isEmpty())
            platform::WritePdf({ page }, keep, report->caption, nullptr);
        // Whole lists are compared, so a missing, extra or misplaced option line fails the case,
        // and an empty list demands that no option line is printed.
        EXPECT_EQ(texts(page, "txtPartNumber"), c.partNumbers);
        EXPECT_EQ(texts(page, "txtItemName"), c.itemNames);
        EXPECT_EQ(texts(page, "txtPrice"), c.prices);
        EXPECT_EQ(texts(page, "txtExtended"), c.extended);
        // The large figures need more than a text comparison: they must also fit their cells,
        // which the narrow ones manage by printing smaller.
        EXPECT_TRUE(
            printsWholeInItsBox(page, QStringLiteral("txtListPriceEach"), QString::fromLatin1(c.each)));
        EXPECT_TRUE(
            printsWholeInItsBox(page, QStringLiteral("txtTotalExtendedCost"), QString::fromLatin1(c.total)));
        EXPECT_EQ(text(page, "txtItemListPrice"), "Net Price - Item 1");
    }
}

TEST_F(QuotePage2Test, NetPricesReadTheCostNotTheListPrice)
{
    project();
    // Each cost here differs from its list price, so a mix-up would show: the costs give 450 + 140
    // + 13.50 = 603.50 a fan, the list prices 1,340.00.
    fan(1, QStringLiteral("TB-200"), 2, 1000, { { "Cost", 450 } });
    line(1, QStringLiteral("MOTORS"), QStringLiteral("TM-150-3"), QStringLiteral("Motor"), 2, 310,
        { { "Cost", 140 }, { "Volts", 460 } });
    line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-COAT"), QStringLiteral("Special Coating"), 2, 30,
        { { "Cost", 13.5 } });
    const auto report = runQuote();
    const platform::Page& page = report->pages()[0];
    EXPECT_EQ(QStringList({ text(page, "txtFanEach"), text(page, "txtFanExtended"),
                  text(page, "lblMotorEach"), text(page, "lblMotorExtended") }),
        QStringList({ "450.00", "900.00", "140.00", "280.00" }));
    EXPECT_EQ(texts(page, "txtPrice"), QStringList({ "13.50" }));
    EXPECT_EQ(texts(page, "txtExtended"), QStringList({ "27.00" }));
    EXPECT_EQ(text(page, "txtListPriceEach"), "603.50");
    EXPECT_EQ(text(page, "txtTotalExtendedCost"), "1,207.00");
}

TEST_F(QuotePage2Test, TheNetPriceStartsAfreshForEachFan)
{
    project();
    fan(1, QStringLiteral("TB-200"), 1, 1000);
    line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-COAT"), QStringLiteral("Special Coating"), 1, 500);
    // The second fan's head fails (a catalogue motor without horsepower); its lines still count.
    insert(QStringLiteral("Motors"),
        { { "Part Number", "TM-NOHP" }, { "HP", QVariant() }, { "3 Phase", -1 }, { "Voltage", "460" },
            { "Description", "TEFC" } });
    fan(2, QStringLiteral("TB-300"), 2, 700);
    line(2, QStringLiteral("MOTORS"), QStringLiteral("TM-NOHP"), QStringLiteral("Motor"), 2, 100,
        { { "Volts", 460 } });
    fan(3, QStringLiteral("TB-400"), 3, 400);
    messages().clear();
    // Two answers are queued because runQuote() runs the report twice and the message appears in
    // both runs.
    messages().setNextAnswer(platform::ResultOk);
    messages().setNextAnswer(platform::ResultOk);
    const auto report = runQuote();
    const QString told = QStringLiteral("The motor TM-NOHP has no horsepower in the price list's [Motors].");
    EXPECT_EQ(messages().shownTexts(), QStringList({ told, told })); // once a run
    ASSERT_EQ(report->pageCount(), 3);
    const QString each[] = { "1,500.00", "800.00", "400.00" };
    const QString total[] = { "1,500.00", "1,600.00", "1,200.00" };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(text(report->pages()[p], "txtListPriceEach"), each[p]);
        EXPECT_EQ(text(report->pages()[p], "txtTotalExtendedCost"), total[p]);
        EXPECT_EQ(text(report->pages()[p], "lblItemNumberHeader"), QStringLiteral("Item %1").arg(p + 1));
    }
}

TEST_F(QuotePage2Test, OneFanOrSeveralEndWithoutATrailingPage)
{
    for (int fans : { 1, 3 }) {
        SCOPED_TRACE(fans);
        // The 2500 matches neither one fan's 1,000.00 nor the 3,000.00 of three, so the closing
        // total is seen to come from the project.
        project({ { "Tarno Cost", 2500 } });
        for (int group = 1; group <= fans; ++group)
            fan(group, QStringLiteral("TB-%1").arg(group * 100), 1, 1000);
        const auto report = runQuote();
        ASSERT_EQ(report->pageCount(), fans);
        EXPECT_EQ(gReportPageCount, fans);
        for (int p = 0; p < fans; ++p) {
            SCOPED_TRACE(p);
            const platform::Page& page = report->pages()[p];
            EXPECT_EQ(text(page, "lblItemNumberHeader"), QStringLiteral("Item %1").arg(p + 1));
            EXPECT_EQ(text(page, "txtItemListPrice"), QStringLiteral("Net Price - Item %1").arg(p + 1));
            // This test sets neither the purchase order, the creation time nor the BHP; the
            // expected values are the defaults of the fixture's project() and fan().
            EXPECT_EQ(text(page, "txtPurchaseOrder"), "HL-7781");
            EXPECT_EQ(text(page, "txtOrderCreated"), "Dec 09, 2026 2:05 PM");
            EXPECT_EQ(text(page, "txtBHP"), "1.31");
        }
        EXPECT_EQ(text(report->pages().last(), "txtTotalOrderCost"), "2,500.00");
    }
}

TEST_F(QuotePage2Test, AFailingOptionLookUpIsShownOnceAndKeepsTheCode)
{
    project();
    fan(1, QStringLiteral("TB-200"), 1, 1000);
    line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-GUARD"), QStringLiteral("Belt Guard"), 1, 100);
    fan(2, QStringLiteral("TB-300"), 1, 1500);
    line(
        2, QStringLiteral("OPTION"), QStringLiteral("OPT-DAMPER"), QStringLiteral("Backdraft Damper"), 1, 80);
    // The rows are fetched before the table is dropped, so the failure strikes the option look-up
    // during the run and not the reading of the order.
    const platform::ReportRecords rows = costedRecords();
    gPriceDb->execute(QStringLiteral("drop table [Option Index]"));
    messages().clear();
    // A single answer is enough for one direct run, which is why runQuote() is not used. The
    // look-up fails on both fans, yet a second message would turn up in the checks below.
    messages().setNextAnswer(platform::ResultOk);
    rptNewQuotePage2 report;
    report.setRecords(rows);
    ASSERT_TRUE(report.run());
    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_EQ(messages().shownTexts().size(), 1);
    EXPECT_TRUE(messages().unexpected().isEmpty());
    EXPECT_EQ(texts(report.pages()[0], "txtPartNumber"), QStringList({ "OPT-GUARD" }));
    EXPECT_EQ(texts(report.pages()[1], "txtPartNumber"), QStringList({ "OPT-DAMPER" }));
    EXPECT_EQ(texts(report.pages()[1], "txtPrice"), QStringList({ "80.00" }));
    // The failed look-up costs the line its reference but not its price: 1500 + 80 = 1,580.00.
    EXPECT_EQ(text(report.pages()[1], "txtListPriceEach"), "1,580.00");
}

TEST_F(QuotePage2Test, TheDemoProjectReadsBackFromItsPdf)
{
    demoProject(QString::fromLatin1(demodata::kOrderFormsProject));
    // Stops here if the demo project did not load, before the report is run on an order that does
    // not exist.
    ASSERT_GT(gOrderId, 0);
    const auto report = runQuote(QStringLiteral("4210"));
    const int pages = report->pageCount();
    ASSERT_GE(pages, 4);
    const QString pdf = mTemp.file(QStringLiteral("quote.pdf"));
    QString error;
    ASSERT_TRUE(platform::WritePdf(report->pages(), pdf, report->caption, &error)) << error.toStdString();
    ASSERT_EQ(pdfPageCount(pdf), pages);
    const QString first = pdfPageText(pdf, 1);
    for (const char* shown : { "Quote", "Net Price - Item 1", "Net Price", "Tarno Use: Part Numbers" })
        EXPECT_TRUE(first.contains(QString::fromLatin1(shown))) << shown;
    // The quotation prints net prices, so the words "List Price" must not reach the PDF even
    // though some control names contain them.
    EXPECT_FALSE(first.contains(QStringLiteral("List Price")));
    EXPECT_FALSE(first.contains(QStringLiteral("Page: ")));
    EXPECT_TRUE(pdfPageText(pdf, pages).contains(QStringLiteral("Net Cost @.48 (plus freight 4,210 lbs)")));
    // With this variable set, the PDF is also kept at the given path. An existing file is removed
    // first because QFile::copy() does not overwrite.
    const QString copy = qEnvironmentVariable("ZEPHAL_QUOTE_PDF");
    if (!copy.isEmpty()) {
        QFile::remove(copy);
        QFile::copy(pdf, copy);
    }
}

// The maker's quotation shares the order's option line: a long description wraps whole there too.
TEST_F(QuotePage2Test, ALongOptionTextPrintsWhole)
{
    const QString longName = projectWithALongOption();
    const auto report = runQuote();
    const platform::Page& page = report->pages()[0];
    EXPECT_TRUE(printsWholeInItsBox(page, QStringLiteral("txtItemName"), longName));
    // A part number longer than its column is broken onto the next line at the line's type.
    EXPECT_TRUE(printsWholeInItsBox(page, QStringLiteral("txtPartNumber"), longPartNumber(), true));
    // The part number is found by its full text, so breaking it over lines must leave it a single
    // page item.
    const platform::PageItem* partNumber = page.findText(longPartNumber());
    ASSERT_NE(partNumber, nullptr);
    // The type stays at 9 points, which shows that the long part number was wrapped and not shrunk
    // to fit.
    EXPECT_EQ(partNumber->fontSize, 9);
    const platform::PageItem* damper = page.findText(longName);
    const platform::PageItem* coat = page.findText(QStringLiteral("Special Coating"));
    ASSERT_TRUE(damper && coat);
    // Positions grow down the page, so the next option must start below the bottom of the wrapped
    // one; a row that kept its usual height would let the two overlap.
    EXPECT_GT(coat->rect.top(), damper->rect.bottom());
}
