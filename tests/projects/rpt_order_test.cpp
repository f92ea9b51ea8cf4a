// The order's frame: option lines and their references, the per-fan list price, the group and
// order sums, the warnings, the net-cost heading and the page texts of the printed run.

#include "order_report_fixture.h"

#include "demodata/order_projects.h"
#include "platform/gui/report_output.h"
#include "support/pdf_pages.h"

#include <QFile>
#include <algorithm>
#include <cstring>

using namespace testing_support;

TEST_F(OrderReportTest, OptionLinesTheirReferencesAndThePricesOfOneFan)
{
    project();
    fan(1, QStringLiteral("TB-200"), 3, 1000);
    line(1, QStringLiteral("MOTORS"), QStringLiteral("TM-150-3"), QStringLiteral("Motor 1.5 HP"), 3, 200,
        { { "Volts", 460 } });
    line(1, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"), 3, 50);
    // Referenced by the fan's model; by its series only; not in the index at all; a part.
    line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-GUARD"), QStringLiteral("Belt Guard"), 3, 100);
    line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-DAMPER"), QStringLiteral("Backdraft Damper"), 3, 80,
        { { "Frame", "Size 24" } });
    line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-COAT"), QStringLiteral("Special Coating"), 3, 30);
    line(1, QStringLiteral("PART"), QStringLiteral("HK-4"), QStringLiteral("Hanger Kit"), 6, 12.5);
    fan(2, QStringLiteral("TX-300"), 1, 2000, { { "Series", "TX" } });
    line(2, QStringLiteral("OPTION"), QStringLiteral("OPT-GUARD"), QStringLiteral("Belt Guard"), 1, 100);

    const auto report = runOrder();
    ASSERT_EQ(report->pageCount(), 2);
    const platform::Page& first = report->pages()[0];
    // Fan, motor and drive lines print in the page head only.
    EXPECT_EQ(texts(first, "txtPartNumber"), QStringList({ "BDD-TB", "BG-200", "HK-4", "OPT-COAT" }));
    EXPECT_EQ(texts(first, "txtItemName"),
        QStringList({ "Backdraft Damper:  Size 24", "Belt Guard", "Hanger Kit", "Special Coating" }));
    EXPECT_EQ(texts(first, "txtQuantity"), QStringList({ "3", "3", "6", "3" }));
    EXPECT_EQ(texts(first, "txtPrice"), QStringList({ "80.00", "100.00", "12.50", "30.00" }));
    EXPECT_EQ(texts(first, "txtExtended"), QStringList({ "240.00", "300.00", "75.00", "90.00" }));
    // One fan: 1000 + 200 + 50 + 100 + 80 + 30 + 6 x 12.50 / 3; the group: every extended price.
    EXPECT_EQ(text(first, "txtListPriceEach"), "1,485.00");
    EXPECT_EQ(text(first, "Field12"), "4,455.00");
    EXPECT_EQ(text(first, "txtItemListPrice"), "List Price - Item 1");

    const platform::Page& second = report->pages()[1];
    // Another series: the guard's index rows are for neither its model nor its series.
    EXPECT_EQ(texts(second, "txtPartNumber"), QStringList({ "OPT-GUARD" }));
    EXPECT_EQ(text(second, "txtListPriceEach"), "2,100.00");
    EXPECT_EQ(text(second, "Field12"), "2,100.00");
    EXPECT_EQ(text(second, "Field14"), "6,555.00");
    // The lines carry no cost: the project's stored total (1,234.50) is not the order's net.
    EXPECT_EQ(text(second, "Field16"), "0.00");
    EXPECT_EQ(find(first, "Field14"), nullptr);
}

// An option's description longer than its column wraps onto further lines: every word prints,
// and the line, with its column rules, grows to hold it, so that the next line starts below.
TEST_F(OrderReportTest, ALongOptionTextPrintsWholeOnAsManyLinesAsItNeeds)
{
    const QString longName = projectWithALongOption();
    const auto report = runOrder();
    const platform::Page& page = report->pages()[0];
    if (const QString keep = pictureFile(QStringLiteral("order-long-option.pdf")); !keep.isEmpty())
        platform::WritePdf({ page }, keep, report->caption, nullptr);
    EXPECT_TRUE(printsWholeInItsBox(page, QStringLiteral("txtItemName"), longName));
    EXPECT_TRUE(printsWholeInItsBox(page, QStringLiteral("txtItemName"), QStringLiteral("Special Coating")));
    // A part number longer than its column is broken onto the next line at the line's type.
    EXPECT_TRUE(printsWholeInItsBox(page, QStringLiteral("txtPartNumber"), longPartNumber(), true));
    const platform::PageItem* partNumber = page.findText(longPartNumber());
    ASSERT_NE(partNumber, nullptr);
    EXPECT_EQ(partNumber->fontSize, 9);

    const platform::PageItem* damper = page.findText(longName);
    const platform::PageItem* coat = page.findText(QStringLiteral("Special Coating"));
    ASSERT_TRUE(damper && coat);
    EXPECT_GT(damper->rect.height(), 2 * 9 * 20 * 1.1); // at least two lines of 9-point type
    EXPECT_GT(coat->rect.top(), damper->rect.bottom());
    // The rules of the long line reach its bottom, and the rule under it lies between the two.
    QList<double> ruleBottoms, under;
    for (const platform::PageItem& item : page.items) {
        if (item.name.startsWith(QLatin1String("linDetail")) && item.name != QLatin1String("linDetailBottom")
            && item.rect.top() < damper->rect.center().y() && item.rect.bottom() > damper->rect.center().y())
            ruleBottoms << item.rect.bottom();
        if (item.name == QLatin1String("linDetailBottom"))
            under << item.rect.top();
    }
    EXPECT_EQ(ruleBottoms.size(), 6);
    for (double bottom : ruleBottoms)
        EXPECT_GE(bottom, damper->rect.bottom());
    EXPECT_TRUE(std::any_of(under.begin(), under.end(),
        [&](double y) { return y >= damper->rect.bottom() && y <= coat->rect.top(); }));
}

// The net cost under the order's list total is the net of the lines the order lists: the
// project's total cost also counts other makers' items, which the maker is not sent.
TEST_F(OrderReportTest, NetCostIsTheNetOfTheOrdersOwnLines)
{
    // 13,751.00 list at .52, and another maker's item of 300 in the project's total cost.
    project({ { "Multiplier", 52 }, { "Total Cost", 7450.52 } });
    insert(QStringLiteral("Orders - Non Tarno Items"),
        { { "Order ID", gOrderId }, { "Quantity", 1 }, { "Cost", 300 }, { "Quote", 390 },
            { "Notes", "Curb" } });
    fan(1, QStringLiteral("TB-200"), 2, 5000, { { "Cost", 2600 } });
    line(1, QStringLiteral("MOTORS"), QStringLiteral("TM-150-3"), QStringLiteral("Motor 1.5 HP"), 2, 875.5,
        { { "Cost", 455.26 } });
    line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-GUARD"), QStringLiteral("Belt Guard"), 2, 0,
        { { "Cost", 0 } });
    fan(2, QStringLiteral("TX-300"), 1, 2000, { { "Series", "TX" }, { "Cost", 1040 } });

    const auto report = runOrder();
    const platform::Page& last = report->pages().last();
    EXPECT_EQ(text(last, "Field14"), "13,751.00");
    EXPECT_EQ(text(last, "lblNetCostHeading"), "Net Cost @.52 (plus freight 1,235 lbs)");
    // 2 x 2,600 + 2 x 455.26 + 1,040 = 13,751 x .52.
    EXPECT_EQ(text(last, "Field16"), "7,150.52");

    // No line priced at all: the net is nothing, printed as such.
    project({ { "Total Cost", 300 } });
    fan(1, QStringLiteral("TB-200"), 1, 0);
    EXPECT_EQ(text(runOrder()->pages().last(), "Field16"), "0.00");
}

// Amounts of six figures and more print as formatted, at their value and whole in their cells
// (set smaller where a cell cannot hold them): the fan's Each and Extended, the item's and the
// order's list price and the net cost.
TEST_F(OrderReportTest, LargeAmountsPrintWholeAsFormatted)
{
    const struct {
        double price;
        const char* each;
        const char* extended;
    } cases[] = {
        { 100000, "100,000.00", "200,000.00" },
        { 180000, "180,000.00", "360,000.00" },
        { 340000, "340,000.00", "680,000.00" },
        { 12345678.90, "12,345,678.90", "24,691,357.80" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.each);
        project({ { "Multiplier", 100 } });
        fan(1, QStringLiteral("TB-200"), 2, c.price, { { "Cost", c.price } });
        const auto report = runOrder();
        const platform::Page& page = report->pages().last();
        if (const QString keep = pictureFile(QStringLiteral("order-%1.pdf").arg(QLatin1String(c.each)));
            !keep.isEmpty())
            platform::WritePdf({ page }, keep, report->caption, nullptr);
        EXPECT_EQ(text(page, "txtFanEach"), c.each);
        EXPECT_EQ(text(page, "txtFanExtended"), c.extended);
        // Ten characters fit the Extended cell at the layout's 9 points, whichever digit leads.
        if (std::strlen(c.extended) == 10)
            EXPECT_EQ(find(page, QStringLiteral("txtFanExtended"))->fontSize, 9);
        for (const char* name : { "txtListPriceEach", "Field12", "Field14", "Field16" }) {
            const QString shown = QLatin1String(name) == QLatin1String("txtListPriceEach")
                ? QString::fromLatin1(c.each)
                : QString::fromLatin1(c.extended);
            EXPECT_TRUE(printsWholeInItsBox(page, QLatin1String(name), shown)) << name;
        }
    }
}

TEST_F(OrderReportTest, PricingWarningsFollowTheFlags)
{
    const struct {
        bool found, unchecked1725, unchecked60;
        const char* text;
    } cases[] = {
        { false, true, true, "" },
        { true, false, false, "" },
        { true, true, false, "Pricing likely invalid - 1725 Motor RPM Box unchecked" },
        { true, false, true, "Pricing likely invalid - 60 Cycle Box Unchecked" },
        { true, true, true,
            "Pricing likely invalid - 1725 Motor RPM Box unchecked and 60 Cycle Box Unchecked" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            rptOrder::MotorNotesText(c.found, c.unchecked1725, c.unchecked60), QString::fromLatin1(c.text));
    }
    // From the order's boxes: the flags hold for the run once any fan saw them, a Null box
    // leaves them alone.
    const struct {
        QVariant box1725, box60;
        const char* text;
    } boxes[] = {
        { -1, -1, "" },
        { 0, QVariant(), "Pricing likely invalid - 1725 Motor RPM Box unchecked" },
        { 0, 0, "Pricing likely invalid - 1725 Motor RPM Box unchecked and 60 Cycle Box Unchecked" },
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.text);
        project({ { "Motor 1725", b.box1725 }, { "Motor 60 Cycle", b.box60 } });
        fan(1, QStringLiteral("TB-200"), 1, 1000);
        fan(2, QStringLiteral("TB-300"), 1, 1000);
        line(2, QStringLiteral("MOTORS"), QStringLiteral("TM-033-1"), QStringLiteral("Motor"), 1, 90,
            { { "Volts", 115 } });
        const auto report = runOrder();
        EXPECT_EQ(text(report->pages().last(), "lblMotorNotes"), QString::fromLatin1(b.text));
    }
}

TEST_F(OrderReportTest, NetCostHeadingAndCurrency)
{
    const struct {
        double multiplier;
        const char* shipWeight;
        const char* heading;
    } cases[] = {
        { 45, "1234.6", "Net Cost @.45 (plus freight 1,235 lbs)" },
        { 100, "", "Net Cost @1.00 (plus freight 0 lbs)" },
        { 52.5, "980 lb", "Net Cost @.53 (plus freight 980 lbs)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(rptOrder::NetCostHeading(c.multiplier, QString::fromLatin1(c.shipWeight)),
            QString::fromLatin1(c.heading));
    }
    for (bool canada : { false, true }) {
        SCOPED_TRACE(canada);
        gCanadaPricing = canada;
        project({ { "Multiplier", 45 } });
        fan(1, QStringLiteral("TB-200"), 1, 1000);
        fan(2, QStringLiteral("TB-300"), 1, 1000);
        const auto report = runOrder(QStringLiteral("1234.6"));
        const QString currency = canada ? QStringLiteral("All figures in Canadian Dollars")
                                        : QStringLiteral("All figures in US Dollars");
        EXPECT_EQ(text(report->pages()[0], "lblCurrency"), currency);
        EXPECT_EQ(text(report->pages()[1], "lblCurrency"), currency);
        EXPECT_EQ(text(report->pages()[1], "lblCurrency1"), currency);
        EXPECT_EQ(text(report->pages()[1], "lblNetCostHeading"), "Net Cost @.45 (plus freight 1,235 lbs)");
    }
}

TEST_F(OrderReportTest, PagesOfThePrintedRunCarryTheCountOfTheFirst)
{
    project();
    fan(1, QStringLiteral("TB-200"), 1, 1000);
    fan(2, QStringLiteral("TB-300"), 1, 1500);
    // So many lines that the second fan runs over onto another page.
    for (int i = 1; i <= 20; ++i) {
        line(2, QStringLiteral("PART"), QStringLiteral("HW-%1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("Hardware item %1").arg(i, 2, 10, QLatin1Char('0')), 1, 10);
    }
    fan(3, QStringLiteral("TB-400"), 1, 1800);

    const auto report = runOrder();
    ASSERT_EQ(report->pageCount(), 4);
    EXPECT_EQ(gReportPageCount, 4);
    const QString heads[] = { "Item 1", "Item 2", "<none>", "Item 3" };
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        const platform::Page& page = report->pages()[p];
        EXPECT_EQ(text(page, "lblPageNumber"), QStringLiteral("Page: %1 of 4").arg(p + 1));
        EXPECT_EQ(text(page, "lblTitle"), "Order");
        EXPECT_EQ(text(page, "txtPurchaseOrder"), "HL-7781");
        EXPECT_EQ(text(page, "txtOrderCreated"), "Dec 09, 2026 2:05 PM");
        EXPECT_EQ(text(page, "txtShipByDate"), "Jan 15, 2027");
        EXPECT_EQ(text(page, "txtShipAfterDate"), "Jan 04, 2027");
        EXPECT_EQ(text(page, "txtReference"), "Harbour Lofts");
        EXPECT_EQ(text(page, "lblItemNumberHeader"), heads[p]);
        EXPECT_TRUE(text(page, "lblVersion").startsWith(QStringLiteral("v: ")));
    }
    // The second fan's lines continue on page 3 with its footer; the totals follow the last fan
    // on its own page, and no empty page comes after.
    EXPECT_TRUE(texts(report->pages()[2], "txtPartNumber").contains(QStringLiteral("HW-20")));
    EXPECT_EQ(text(report->pages()[2], "txtItemListPrice"), "List Price - Item 2");
    EXPECT_EQ(text(report->pages()[2], "txtListPriceEach"), "1,700.00");
    EXPECT_EQ(text(report->pages()[3], "txtItemListPrice"), "List Price - Item 3");
    EXPECT_EQ(text(report->pages()[3], "Field14"), "4,500.00");
    EXPECT_EQ(text(report->pages()[3], "lblOrderTotal"), "List Price - Order");

    // A single fan: one page, footer and totals on it.
    project();
    fan(1, QStringLiteral("TB-200"), 1, 1000);
    const auto single = runOrder();
    ASSERT_EQ(single->pageCount(), 1);
    EXPECT_EQ(text(single->pages()[0], "lblPageNumber"), "Page: 1 of 1");
    EXPECT_EQ(text(single->pages()[0], "Field14"), "1,000.00");
}

TEST_F(OrderReportTest, AProjectWithoutLinesIsCancelled)
{
    project();
    platform::ReportRecords none = records();
    none.rows.clear();
    rptOrder report;
    report.setRecords(none);
    EXPECT_FALSE(report.run());
    EXPECT_EQ(report.pageCount(), 0);
}

// An order of four fans read back from its PDF: the first with three coded drive lines (two
// print in the page head, the third only in the sums) and the maker-use part numbers of its
// sheaves; the second with its motor and its "Drives" line at no price (mounted with the motor,
// call for quote); the last with so many part lines that its page runs over.
TEST_F(OrderReportTest, AnOrderOfSeveralFansReadsBackFromItsPdf)
{
    project({ { "Multiplier", 48 }, { "Purchase Order", "LM-26-0412" } });
    fan(1, QStringLiteral("TB-200"), 2, 1450,
        { { "Notes", "TB-200" }, { "Motor Pulley", "1VL40 x 5/8 Motor Sheave\\MS-1VL40-58" },
            { "Blower Pulley", "AK64 x 1 Blower Sheave \\ BS-AK64-100" }, { "Bushing", "Not Used" },
            { "Belt", "A41 V-Belt" }, { "Platform", "PLT-S1" } });
    line(1, QStringLiteral("MOTORS"), QStringLiteral("TM-150-3"), QStringLiteral("Motor 1.5 HP"), 2, 420,
        { { "Volts", 460 } });
    line(1, QStringLiteral("DRIVES"), QStringLiteral("MS-1VL40-58"), QStringLiteral("Motor Sheave 1VL40"), 2,
        38);
    line(1, QStringLiteral("DRIVES"), QStringLiteral("BS-AK64-100"), QStringLiteral("Blower Sheave AK64"), 2,
        64);
    line(1, QStringLiteral("DRIVES"), QStringLiteral("A41"), QStringLiteral("V-Belt A41"), 2, 14);
    line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-DAMPER"), QStringLiteral("Backdraft Damper"), 2, 80,
        { { "Frame", "Arrangement 10, CW Top Horizontal" } });
    fan(2, QStringLiteral("TB-300"), 1, 2300, { { "Notes", "Clockwise, upblast discharge" } });
    line(2, QStringLiteral("MOTORS"), QStringLiteral("TM-150-3"), QStringLiteral("Motor 1.5 HP"), 1, 0,
        { { "Volts", 460 } });
    line(2, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"), 1, 0);
    fan(3, QStringLiteral("TB-400"), 1, 2900);
    line(3, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"), 1, 240);
    fan(4, QStringLiteral("TB-500"), 1, 3100);
    for (int i = 1; i <= 16; ++i) {
        line(4, QStringLiteral("PART"), QStringLiteral("HW-%1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("Hardware item %1").arg(i, 2, 10, QLatin1Char('0')), 1, 10);
    }

    const auto report = runOrder(QStringLiteral("4210"));
    // Four fans, the last one running over.
    ASSERT_EQ(report->pageCount(), 5);
    const QStringList pages = orderPdfPages(*report, QStringLiteral("LM-26-0412"));
    ASSERT_EQ(pages.size(), 5);
    for (const char* shown : { "Item 1", "MS-1VL40-58", "BS-AK64-100", "Arrangement 10" })
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(shown))) << shown;
    EXPECT_FALSE(pages[0].contains(QStringLiteral("V-Belt A41"))); // the third drive line
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Drives (Mounted with Motor)")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Call for Quote")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("HW-01")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("HW-16")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("List Price - Order")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("Net Cost @.48 (plus freight 4,210 lbs)")));
}

// The demo's order-form project prints its four fans, one a page, with its purchase order on
// each and the totals under the last.
TEST_F(OrderReportTest, TheDemoOrderReadsBackFromItsPdf)
{
    demoProject(QString::fromLatin1(demodata::kOrderFormsProject));
    ASSERT_GT(gOrderId, 0);
    const auto report = runOrder(QStringLiteral("4210"));
    ASSERT_EQ(report->pageCount(), 4);
    const QStringList pages = orderPdfPages(*report, QStringLiteral("LM-26-0412"));
    ASSERT_EQ(pages.size(), 4);
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Item %1").arg(p + 1)));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Drives (Mounted with Motor)")));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Weather Cover")));
    for (const char* shown :
        { "List Price - Order", "15,975.00", "Net Cost @.48 (plus freight 4,210 lbs)", "7,668.00" })
        EXPECT_TRUE(pages[3].contains(QString::fromLatin1(shown))) << shown;
    const QString copy = qEnvironmentVariable("ZEPHAL_ORDER_PDF");
    if (!copy.isEmpty()) {
        QFile::remove(copy);
        QFile::copy(mTemp.file(QStringLiteral("order.pdf")), copy);
    }
}
