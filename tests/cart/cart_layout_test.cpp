// The cart window's layout arithmetic as tables of boxes.
#include "cart/cart_layout.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A control's name with its box, so that the tables below can be written as plain lists. The box
// numbers are left, top, width and height in twips, 1440 to the inch.
struct NamedBox {
    const char* name;
    TwipsBox box;
};

// Builds the name-to-box map that ArrangeTabBoxes changes in place; each test calls for its own
// map, so one arrangement never starts from another's result.
LayoutBoxes Boxes(std::initializer_list<NamedBox> list)
{
    LayoutBoxes boxes;
    for (const NamedBox& item : list)
        boxes.insert(QLatin1String(item.name), item.box);
    return boxes;
}

// Compares one box by name. The presence check comes first because value() gives a default box for
// an unknown name, and a failed ASSERT leaves only this helper, so the calling test goes on with
// its other boxes. The small tolerance absorbs the rounding of fractions such as 0.46 * 11760.
void ExpectBox(const LayoutBoxes& boxes, const char* name, TwipsBox expected)
{
    SCOPED_TRACE(name);
    ASSERT_TRUE(boxes.contains(QLatin1String(name)));
    const TwipsBox got = boxes.value(QLatin1String(name));
    EXPECT_NEAR(got.left, expected.left, 1e-6);
    EXPECT_NEAR(got.top, expected.top, 1e-6);
    EXPECT_NEAR(got.width, expected.width, 1e-6);
    EXPECT_NEAR(got.height, expected.height, 1e-6);
}

// The common tab: 12000 wide and 8000 high with a bar height of 400. The wide and narrow variants
// further down change only the width.
const CartTabFrame kFrame { 12000, 8000, 400, 7800 };

// A window below 9360 by 6720 is raised to that minimum in the short direction only, and resized
// reports it; a window of exactly the minimum counts as unchanged.
TEST(CartLayout, WindowKeepsItsMinimumAndPlacesTabStripAndButtons)
{
    struct Case {
        const char* name;
        double width, height;
        bool resized;
        double finalWidth, finalHeight;
    };
    const Case cases[] = {
        { "large", 15000, 10000, false, 15000, 10000 },
        { "narrow", 5000, 10000, true, 9360, 10000 },
        { "short", 15000, 3000, true, 15000, 6720 },
        { "exactly_minimum", 9360, 6720, false, 9360, 6720 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartWindowInput in;
        in.width = c.width;
        in.height = c.height;
        in.tabLeft = 60;
        in.tabTop = 400;
        in.closeWidth = 2200;
        in.emailWidth = 2000;
        in.barHeight = 400;
        in.captionHeight = 300;
        in.borderWidth = 60;
        in.marginX = 30;
        in.marginY = 20;
        const CartWindowLayout out = ArrangeCartWindow(in);
        EXPECT_EQ(out.resized, c.resized);
        EXPECT_EQ(out.width, c.finalWidth);
        EXPECT_EQ(out.height, c.finalHeight);
        // The tab strip is measured from the corrected size, not the requested one. The narrow
        // case gets 9360 - 350 = 9010, where the requested 5000 would leave 4650.
        EXPECT_EQ(out.tab.width, c.finalWidth - 120 - 120 - 80 - 30);
        EXPECT_EQ(out.tab.height, c.finalHeight - 300 - 160 - 400 - 20);
        // The buttons hang from the strip's right and bottom edges. For the large window the strip
        // is 14650 by 9120, which puts the close button at 60 + 14650 - 2330 = 12380 and 400 +
        // 9120 - 430 = 9090, and the email button at 12380 - 100 - 2000 = 10280.
        EXPECT_EQ(out.closeLeft, 60 + out.tab.width - 2200 - 100 - 30);
        EXPECT_EQ(out.closeTop, 400 + out.tab.height - 350 - 80);
        EXPECT_EQ(out.emailLeft, out.closeLeft - 100 - 2000);
    }
}

// Only the upper side is limited. A negative gap passes through, so fields on a narrow tab move
// over each other instead of stopping at zero.
TEST(CartLayout, GapRoundsHalvesToEvenAndStopsAt300)
{
    // Halves go to the even neighbour: 12.5 to 12, 13.5 to 14 and -20.5 to -20. 299.5 reaches 300
    // by rounding, 940 by the limit.
    const std::pair<double, double> cases[] = { { 12.5, 12 }, { 13.5, 14 }, { 159.4, 159 }, { 299.5, 300 },
        { 940, 300 }, { -60, -60 }, { -20.5, -20 } };
    for (const auto& [raw, gap] : cases)
        EXPECT_EQ(LayoutGap(raw), gap) << raw;
}

// Starting boxes of tab 0. The expected numbers in the test follow from these positions and sizes,
// so changing one here means working out the results again.
LayoutBoxes WorkbenchBoxes()
{
    return Boxes(
        { { "pvTree", { 120, 1380, 7000, 4600 } }, { "frameFanDescription", { 7170, 1380, 4500, 1600 } },
            { "frameOptionDescription", { 7170, 3040, 4500, 1500 } },
            { "FrameUserNotes", { 7170, 4380, 4500, 1600 } }, { "txtBlowerNotes", { 80, 300, 4340, 1220 } },
            { "txtNotes", { 80, 300, 4340, 1120 } }, { "cmdSendToCart", { 120, 6100, 1600, 350 } },
            { "cmdCopy", { 1800, 6100, 1600, 350 } }, { "cmdDeleteWorkBench", { 3480, 6100, 1600, 350 } },
            { "cmdAddNew", { 5160, 6100, 1600, 350 } }, { "cmdCrossReference", { 120, 540, 1500, 350 } },
            { "lblWorkbenchModel", { 1740, 540, 600, 315 } }, { "cboList", { 2360, 540, 2400, 315 } },
            { "lblWorkbenchQty", { 4880, 540, 400, 315 } }, { "cboQuantity", { 5300, 540, 700, 315 } },
            { "lblWorkbenchUnitListPrice", { 10400, 120, 1200, 315 } },
            { "txtUnitPrice", { 11630, 120, 1300, 315 } },
            { "lblWorkbenchExtdListPrice", { 10000, 540, 1600, 315 } },
            { "txtExtendedPrice", { 11630, 540, 1300, 315 } }, { "cboSubGroups", { 7500, 120, 2800, 315 } },
            { "cboCopyFrom", { 2140, 960, 3000, 315 } }, { "lblMotorStatus", { 5190, 960, 5000, 315 } },
            { "frameInputs", { 4100, 4400, 2970, 1530 } } });
}

TEST(CartLayout, WorkbenchTabFitsTreeFramesAndPriceRow)
{
    LayoutBoxes b = WorkbenchBoxes();
    ArrangeTabBoxes(0, b, kFrame);
    // Tree: 12000 - 240 - 4500 - 100 wide, 8000 - 400 - 1380 - 510 high.
    ExpectBox(b, "pvTree", { 120, 1380, 7160, 5710 });
    for (const char* button : { "cmdSendToCart", "cmdCopy", "cmdDeleteWorkBench", "cmdAddNew" })
        EXPECT_EQ(b.value(QLatin1String(button)).top, 7400) << button;
    // The first and last frames get 0.35 of the tree's height, 0.35 * 5710 = 1998.5. The middle
    // frame starts 60 below the first: 1380 + 1998.5 + 60 = 3438.5.
    ExpectBox(b, "frameFanDescription", { 7330, 1380, 4500, 1998.5 });
    ExpectBox(b, "frameOptionDescription", { 7330, 3438.5, 4500, 1833 });
    ExpectBox(b, "FrameUserNotes", { 7330, 5257, 4500, 1998.5 });
    // Each text box keeps the 380 it had less than its frame at the start: 1998.5 - 380 = 1618.5,
    // and 1833 - 380 = 1453 in the next line.
    ExpectBox(b, "txtBlowerNotes", { 80, 300, 4340, 1618.5 });
    ExpectBox(b, "txtNotes", { 80, 300, 4340, 1453 });
    // Gap (12000 - 120 - 1500 - 9500 - 244) / 4 = 159.
    ExpectBox(b, "lblWorkbenchUnitListPrice", { 10459, 120, 1200, 315 });
    // The price row is chained from the label on its left: 10459 + 1200 + 30 = 11689. The extended
    // price takes the same left edge, and its label is placed back from there: 11689 - 30 - 1600 =
    // 10059.
    ExpectBox(b, "txtUnitPrice", { 11689, 120, 1300, 315 });
    ExpectBox(b, "txtExtendedPrice", { 11689, 540, 1300, 315 });
    ExpectBox(b, "lblWorkbenchExtdListPrice", { 10059, 540, 1600, 315 });
    ExpectBox(b, "lblMotorStatus", { 5190, 960, 6710, 315 });
    // The input frame sits at the lower right of the tree: its bottom, 5560 + 1530 = 7090, equals
    // the tree's, 1380 + 5710.
    ExpectBox(b, "frameInputs", { 4260, 5560, 2970, 1530 });

    // A wide window keeps the gap at 300.
    LayoutBoxes wide = WorkbenchBoxes();
    // The raw gap would be (16000 - 120 - 1500 - 9500 - 244) / 4 = 1159. The 10300 below is the
    // right edge of cboSubGroups, 7500 + 2800.
    ArrangeTabBoxes(0, wide, { 16000, 8000, 400, 7800 });
    EXPECT_EQ(wide.value(QStringLiteral("lblWorkbenchUnitListPrice")).left, 10300 + 300);
}

// Starting boxes of tab 1. The summary fields and the blower count are together 7300 wide, the
// figure deducted in the gap formula.
LayoutBoxes CartBoxes()
{
    return Boxes({ { "frameCartInformation", { 120, 400, 11000, 2000 } },
        { "frameCartSummary", { 120, 6000, 11000, 500 } }, { "tgrdOrderDetails", { 120, 2500, 5000, 3000 } },
        { "cmdEdit", { 120, 7000, 1800, 350 } }, { "cmdDelete", { 2000, 7000, 1500, 350 } },
        { "cmdSubmittal", { 3600, 7000, 1500, 350 } }, { "cmdCombinedSubmittal", { 5200, 7000, 2000, 350 } },
        { "txtBlowerCount", { 1400, 100, 600, 285 } }, { "lblCartShipWeight", { 2100, 100, 1000, 285 } },
        { "txtShipWeight", { 3100, 100, 900, 285 } }, { "lblCartTarnoItemsList", { 4100, 100, 1200, 285 } },
        { "txtCartTotalList", { 5300, 100, 1200, 285 } },
        { "lblCartTarnoItemsCost", { 6600, 100, 1200, 285 } },
        { "txtCartTotalCost", { 7800, 100, 1200, 285 } } });
}

TEST(CartLayout, CartTabFitsGridButtonsAndSummaryRow)
{
    struct Case {
        const char* name;
        double tabWidth;
        double gap;
    };
    // Gap (information width - 1400 - 7300 - 160) / 3: 940 capped at 300 on the wide tab,
    // -60 (fields overlapping) on the narrow one.
    const Case cases[] = { { "wide", 12000, 300 }, { "narrow", 9000, -60 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutBoxes b = CartBoxes();
        ArrangeTabBoxes(1, b, { c.tabWidth, 8000, 400, 7800 });
        // This is the information width of the gap formula: 11680 on the wide tab gives 2820 / 3 =
        // 940, and 8680 on the narrow one gives -180 / 3 = -60.
        const double width = c.tabWidth - 240 - 80;
        ExpectBox(b, "frameCartInformation", { 120, 400, width, 2000 });
        ExpectBox(b, "frameCartSummary", { 120, 6000, width, 500 });
        ExpectBox(b, "tgrdOrderDetails", { 120, 2500, width, 4590 });
        for (const char* button : { "cmdEdit", "cmdDelete", "cmdSubmittal", "cmdCombinedSubmittal" })
            EXPECT_EQ(b.value(QLatin1String(button)).top, 7400) << button;
        // The blower count ends at 1400 + 600 = 2000 and the first gap follows it. Each label and
        // its value stay 30 apart, and a further gap opens before each next pair. On the wide tab
        // the lefts are 2300, 3330, 4530, 5760, 7260 and 8490; on the narrow one the first label
        // starts at 1940, 60 inside the count box.
        const double ship = 2000 + c.gap;
        EXPECT_EQ(b.value(QStringLiteral("lblCartShipWeight")).left, ship);
        EXPECT_EQ(b.value(QStringLiteral("txtShipWeight")).left, ship + 1030);
        EXPECT_EQ(b.value(QStringLiteral("lblCartTarnoItemsList")).left, ship + 1930 + c.gap);
        EXPECT_EQ(b.value(QStringLiteral("txtCartTotalList")).left, ship + 3160 + c.gap);
        EXPECT_EQ(b.value(QStringLiteral("lblCartTarnoItemsCost")).left, ship + 4360 + 2 * c.gap);
        EXPECT_EQ(b.value(QStringLiteral("txtCartTotalCost")).left, ship + 5590 + 2 * c.gap);
    }
}

TEST(CartLayout, OtherItemsAndOrderTabs)
{
    LayoutBoxes other = Boxes(
        { { "frameNonTarno", { 120, 400, 5000, 3000 } }, { "tgrdOrdersNonTarno", { 100, 300, 4000, 2000 } },
            { "cmdAdd", { 100, 2600, 1200, 350 } }, { "cmdDeleteNonTarno", { 1400, 2600, 1200, 350 } } });
    // Boxes inside the frame follow the frame's new size, not the tab's. The buttons land at 6690
    // - 350 - 160 = 6180, and the grid ends 300 above them, 300 + 5580 = 5880.
    ArrangeTabBoxes(2, other, kFrame);
    ExpectBox(other, "frameNonTarno", { 120, 400, 11760, 6690 });
    ExpectBox(other, "tgrdOrdersNonTarno", { 100, 300, 11560, 5580 });
    ExpectBox(other, "cmdAdd", { 100, 6180, 1200, 350 });
    ExpectBox(other, "cmdDeleteNonTarno", { 1400, 6180, 1200, 350 });

    LayoutBoxes order = Boxes({ { "cmdPrintOrder", { 9000, 6000, 1200, 350 } },
        { "cmdPreviewOrder", { 7700, 6000, 1200, 350 } }, { "tgrdCFM_SP_RPM", { 120, 3000, 6000, 2000 } },
        { "txtFrom", { 1000, 400, 3000, 1200 } }, { "lblShipTo", { 4100, 400, 800, 285 } },
        { "txtShipTo", { 5000, 400, 3000, 1200 } }, { "txtOtherInstructions", { 1800, 1700, 5000, 285 } } });
    ArrangeTabBoxes(3, order, kFrame);
    ExpectBox(order, "cmdPrintOrder", { 9000, 7400, 1200, 350 });
    // The preview button is stacked above the print button, 7400 - 350 - 80 = 6970, and both keep
    // their left edges.
    ExpectBox(order, "cmdPreviewOrder", { 7700, 6970, 1200, 350 });
    ExpectBox(order, "tgrdCFM_SP_RPM", { 120, 3000, 11720, 4240 });
    // The two address boxes share the width equally. The label starts where the first box ends,
    // 1000 + 5020 = 6020, and the second box follows the label, 6020 + 800 + 20 = 6840.
    ExpectBox(order, "txtFrom", { 1000, 400, 5020, 1200 });
    ExpectBox(order, "lblShipTo", { 6020, 400, 800, 285 });
    ExpectBox(order, "txtShipTo", { 6840, 400, 5020, 1200 });
    ExpectBox(order, "txtOtherInstructions", { 1800, 1700, 11720, 285 });
}

// Starting boxes of tab 4. The inner price frames and the two buttons are placed relative to the
// frame that holds them.
LayoutBoxes QuotationBoxes()
{
    return Boxes({ { "frameQuoteInfo", { 120, 400, 9000, 1500 } },
        { "framePriceSettings", { 200, 2000, 5000, 2100 } },
        { "frameInsidePriceSettings", { 100, 250, 3000, 1700 } },
        { "FrameRightPriceSettings", { 5300, 2000, 5000, 2100 } },
        { "FrameInsideRightPriceSettings", { 100, 250, 4000, 1700 } },
        { "frameQuotation", { 120, 4200, 4000, 1600 } },
        { "frameExceptionsNotes", { 4200, 4200, 5000, 1600 } },
        { "txtExceptionNotes", { 100, 250, 4800, 1200 } }, { "cmdPrintQuotation", { 2000, 1100, 1200, 350 } },
        { "cmdPreviewQuotation", { 2000, 700, 1200, 350 } } });
}

TEST(CartLayout, QuotationTabSplitsFramesAndKeepsQuotationFrameAt1600)
{
    LayoutBoxes b = QuotationBoxes();
    ArrangeTabBoxes(4, b, kFrame);
    ExpectBox(b, "frameQuoteInfo", { 120, 400, 11760, 1500 });
    // The left frame takes 46 percent of 11760 less 80, which is 5329.6. Its inner frame keeps its
    // width of 3000 and moves to 100 from the right edge, at 2229.6.
    ExpectBox(b, "framePriceSettings", { 120, 2000, 0.46 * 11760 - 80, 2100 });
    ExpectBox(b, "frameInsidePriceSettings", { 0.46 * 11760 - 80 - 3100, 250, 3000, 1700 });
    // The right frame takes what remains after a space of 80, 6350.4, and so ends at 11880, level
    // with the information frame above it.
    const double rightWidth = 11760 - (0.46 * 11760 - 80) - 80;
    ExpectBox(b, "FrameRightPriceSettings", { 11880 - rightWidth, 2000, rightWidth, 2100 });
    ExpectBox(b, "FrameInsideRightPriceSettings", { rightWidth - 4100, 250, 4000, 1700 });
    // Notes: 8000 - 4200 - 570 high, no bar height deducted.
    ExpectBox(b, "frameExceptionsNotes", { 4170, 4200, 7710, 3230 });
    ExpectBox(b, "txtExceptionNotes", { 100, 250, 7510, 2790 });
    ExpectBox(b, "frameQuotation", { 120, 4200, 4000, 3230 });
    ExpectBox(b, "cmdPrintQuotation", { 2000, 2800, 1200, 350 });
    ExpectBox(b, "cmdPreviewQuotation", { 2000, 2370, 1200, 350 });

    // A short tab: the notes shrink, the quotation frame stays 1600 high.
    LayoutBoxes shortTab = QuotationBoxes();
    // The notes get 5500 - 4200 - 570 = 730. The print button follows the quotation frame's held
    // height and not the notes, 1600 - 350 - 80 = 1170, so it stays inside its frame.
    ArrangeTabBoxes(4, shortTab, { 12000, 5500, 400, 5300 });
    EXPECT_EQ(shortTab.value(QStringLiteral("frameExceptionsNotes")).height, 730);
    EXPECT_EQ(shortTab.value(QStringLiteral("frameQuotation")).height, 1600);
    EXPECT_EQ(shortTab.value(QStringLiteral("cmdPrintQuotation")).top, 1170);
}

// Valid tabs are 0 to 4. A failed arrangement is not rolled back, so a caller that catches the
// exception holds boxes that are partly moved.
TEST(CartLayout, RangeAndMissingControlsAreFailures)
{
    LayoutBoxes b = CartBoxes();
    EXPECT_THROW(ArrangeTabBoxes(5, b, kFrame), std::out_of_range);
    b.remove(QStringLiteral("cmdEdit"));
    EXPECT_THROW(ArrangeTabBoxes(1, b, kFrame), std::out_of_range);
    // The rules before the missing control stay applied.
    EXPECT_EQ(b.value(QStringLiteral("tgrdOrderDetails")).height, 4590);
    // Every control a tab's rules use is named in its list.
    for (int tab = 0; tab <= 4; ++tab) {
        // The sizes are arbitrary because only the names matter here: a rule that uses a control
        // absent from TabLayoutControls would throw, as the removed cmdEdit does above.
        LayoutBoxes all;
        for (const QString& name : TabLayoutControls(tab))
            all.insert(name, TwipsBox { 100, 100, 1000, 300 });
        EXPECT_NO_THROW(ArrangeTabBoxes(tab, all, kFrame)) << tab;
    }
}

// Each width is multiplied by new grid width over old and rounded to a whole number: 500 * 1000 /
// 3000 = 166.7 gives 167. A column of width 0 stays at 0, and an old grid width of 0, which allows
// no ratio, leaves the widths as they were.
TEST(CartLayout, ColumnWidthsScaleWithTheGrid)
{
    EXPECT_EQ(
        ScaleColumnWidths({ 1000, 0, 500, 333 }, 1500, 3000), (std::vector<int> { 2000, 0, 1000, 666 }));
    EXPECT_EQ(ScaleColumnWidths({ 1000, 500 }, 3000, 1000), (std::vector<int> { 333, 167 }));
    EXPECT_EQ(ScaleColumnWidths({ 1000, 500 }, 0, 1000), (std::vector<int> { 1000, 500 }));
}

} // namespace
