/*
 * Computes the cart window's layout on plain boxes in twips, without touching a control.
 * ArrangeCartWindow turns the window's size into the tab strip and button positions; those values,
 * passed on in a CartTabFrame, let ArrangeTabBoxes run one tab's rules, which change the boxes in
 * place. Within a tab the order of the rules counts, because later ones read boxes that earlier
 * ones have just set. TabLayoutControls names the boxes a tab needs, and ScaleColumnWidths fits
 * grid columns to a changed width.
 */
#include "cart/cart_layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The rules use this height for the button rows instead of reading the buttons' own boxes, so it
// has to match the real buttons.
constexpr double kButtonHeight = 350;
constexpr double kMaxGap = 300;

// The box of a control the rules need; one that is missing ends the tab's layout.
TwipsBox& box(LayoutBoxes& boxes, const char* name)
{
    // A lookup with operator[] would insert an empty box for a missing name. As nothing is
    // inserted here, the references the rules hold to several boxes at once stay valid.
    const auto it = boxes.find(QLatin1String(name));
    if (it == boxes.end())
        throw std::out_of_range(std::string("No control named ") + name);
    return it.value();
}

double right(const TwipsBox& b)
{
    return b.left + b.width;
}

// The tree is sized first, since the column beside it and the duty entry are placed from its
// edges.
void arrangeWorkbench(LayoutBoxes& b, const CartTabFrame& f)
{
    TwipsBox& tree = box(b, "pvTree");
    TwipsBox& fanDescription = box(b, "frameFanDescription");
    // Leaves room for the description column and 100 twips of spacing, 50 of it before the column.
    // With a tab 9000 wide, the tree at 100 and a description 3000 wide, the tree gets 5700 and
    // the column runs from 5850 to 8850.
    tree.width = f.tabWidth - 2 * tree.left - fanDescription.width - 100;
    tree.height = f.tabHeight - f.barHeight - tree.top - kButtonHeight - 160;
    // The bench's buttons share one row with the window's close button.
    for (const char* name : { "cmdSendToCart", "cmdCopy", "cmdDeleteWorkBench", "cmdAddNew" })
        box(b, name).top = f.closeTop - f.barHeight;

    TwipsBox& optionDescription = box(b, "frameOptionDescription");
    TwipsBox& userNotes = box(b, "FrameUserNotes");
    const double column = tree.left + tree.width + 50;
    fanDescription.left = column;
    optionDescription.left = column;
    userNotes.left = column;
    fanDescription.height = 0.35 * tree.height;
    userNotes.height = 0.35 * tree.height;
    // The middle frame takes what the two 35% frames leave, plus 120: a tree 4000 high gives 1400,
    // 1320 and 1400.
    optionDescription.height = tree.height - fanDescription.height - userNotes.height + 120;
    optionDescription.top = tree.top + fanDescription.height + 60;
    userNotes.top = tree.top + tree.height - optionDescription.height;
    TwipsBox& blowerNotes = box(b, "txtBlowerNotes");
    // The text box's top counts from its frame, so the frame's new height must be set before this;
    // 80 twips stay free below the text.
    blowerNotes.height = fanDescription.height - blowerNotes.top - 80;
    TwipsBox& notes = box(b, "txtNotes");
    notes.height = optionDescription.height - notes.top - 80;

    const TwipsBox& crossReference = box(b, "cmdCrossReference");
    double rowWidths = 0;
    for (const char* name : { "lblWorkbenchModel", "cboList", "lblWorkbenchQty", "cboQuantity",
             "lblWorkbenchUnitListPrice", "txtUnitPrice", "lblWorkbenchExtdListPrice", "txtExtendedPrice" })
        rowWidths += box(b, name).width;
    // Shares out the width left beside the cross-reference button. With a tab 12000 wide, that
    // button ending at 1000 and row widths of 9600, 1156 / 4 gives a gap of 289; with row widths
    // of 9000 the result is 439, which is cut to 300.
    const double gap
        = LayoutGap((f.tabWidth - crossReference.left - crossReference.width - rowWidths - 244) / 4);
    TwipsBox& unitLabel = box(b, "lblWorkbenchUnitListPrice");
    unitLabel.left = right(box(b, "cboSubGroups")) + gap;
    TwipsBox& unitPrice = box(b, "txtUnitPrice");
    unitPrice.left = right(unitLabel) + 30;
    TwipsBox& extended = box(b, "txtExtendedPrice");
    // The unit price is placed from left to right, the extended price from right to left: its
    // field ends where the unit price field ends, and its label is then set 30 before it.
    extended.left = right(unitPrice) - extended.width;
    TwipsBox& extendedLabel = box(b, "lblWorkbenchExtdListPrice");
    extendedLabel.left = extended.left - extendedLabel.width - 30;

    TwipsBox& motorStatus = box(b, "lblMotorStatus");
    motorStatus.left = right(box(b, "cboCopyFrom")) + 50;
    // Stretches the status text from the copy list to 100 short of the tab's edge.
    motorStatus.width = f.tabWidth - motorStatus.left - 100;

    // The duty entry sits inside the tree's lower right corner.
    TwipsBox& inputs = box(b, "frameInputs");
    inputs.top = tree.top + tree.height - inputs.height;
    inputs.left = right(tree) - inputs.width - 50;
}

void arrangeCart(LayoutBoxes& b, const CartTabFrame& f)
{
    TwipsBox& information = box(b, "frameCartInformation");
    information.width = f.tabWidth - 2 * information.left - 80;
    box(b, "frameCartSummary").width = information.width;
    TwipsBox& grid = box(b, "tgrdOrderDetails");
    // Rounded because ScaleColumnWidths takes whole grid widths.
    grid.width = std::nearbyint(information.width);
    grid.height = f.tabHeight - f.barHeight - grid.top - kButtonHeight - 160;
    TwipsBox& edit = box(b, "cmdEdit");
    edit.top = f.closeTop - f.barHeight;
    for (const char* name : { "cmdDelete", "cmdSubmittal", "cmdCombinedSubmittal" })
        box(b, name).top = edit.top;

    const TwipsBox& count = box(b, "txtBlowerCount");
    double rowWidths = count.width;
    for (const char* name : { "lblCartShipWeight", "txtShipWeight", "lblCartTarnoItemsList",
             "txtCartTotalList", "lblCartTarnoItemsCost", "txtCartTotalCost" })
        rowWidths += box(b, name).width;
    // The 160 covers the 30 between label and field in each of the three pairs and leaves about 70
    // at the right end. With 9000 of width, the count at 100 and row widths of 8000, 740 / 3
    // rounds to 247.
    const double gap = LayoutGap((information.width - count.left - rowWidths - 160) / 3);
    double edge = right(count);
    const char* pairs[][2] = { { "lblCartShipWeight", "txtShipWeight" },
        { "lblCartTarnoItemsList", "txtCartTotalList" }, { "lblCartTarnoItemsCost", "txtCartTotalCost" } };
    // Each pair starts where the one before it ended, so the order of the table is the order on
    // the screen.
    for (const auto& pair : pairs) {
        TwipsBox& label = box(b, pair[0]);
        label.left = edge + gap;
        TwipsBox& field = box(b, pair[1]);
        field.left = right(label) + 30;
        edge = right(field);
    }
}

void arrangeOtherItems(LayoutBoxes& b, const CartTabFrame& f)
{
    TwipsBox& frame = box(b, "frameNonTarno");
    frame.width = f.tabWidth - 2 * frame.left;
    frame.height = f.tabHeight - f.barHeight - frame.top - kButtonHeight - 160;
    TwipsBox& grid = box(b, "tgrdOrdersNonTarno");
    grid.width = std::nearbyint(frame.width - 2 * grid.left);
    // Grid and buttons are measured inside the frame, so the frame's height must be set first. The
    // grid's top margin is repeated between grid and buttons: in a frame 4000 high with the grid
    // at 200, the grid ends at 3290 and the buttons start at 3490.
    grid.height = frame.height - 2 * grid.top - kButtonHeight - 160;
    box(b, "cmdAdd").top = frame.height - kButtonHeight - 160;
    box(b, "cmdDeleteNonTarno").top = frame.height - kButtonHeight - 160;
}

void arrangeOrder(LayoutBoxes& b, const CartTabFrame& f)
{
    TwipsBox& print = box(b, "cmdPrintOrder");
    print.top = f.closeTop - f.barHeight;
    box(b, "cmdPreviewOrder").top = print.top - kButtonHeight - 80;
    TwipsBox& grid = box(b, "tgrdCFM_SP_RPM");
    grid.width = std::nearbyint(f.tabWidth - grid.left - 160);
    grid.height = print.top - grid.top - 160;
    TwipsBox& from = box(b, "txtFrom");
    TwipsBox& shipToLabel = box(b, "lblShipTo");
    TwipsBox& shipTo = box(b, "txtShipTo");
    // The two address fields share the width equally. With a tab 10000 wide, the first field at
    // 800 and a label of 640, each gets 4200; the second then runs from 5660 to 9860.
    from.width = (f.tabWidth - from.left - shipToLabel.width - 160) / 2;
    shipTo.width = from.width;
    shipToLabel.left = right(from);
    shipTo.left = right(shipToLabel) + 20;
    box(b, "txtOtherInstructions").width = grid.width;
}

void arrangeQuotation(LayoutBoxes& b, const CartTabFrame& f)
{
    TwipsBox& info = box(b, "frameQuoteInfo");
    info.width = f.tabWidth - 2 * info.left;
    TwipsBox& price = box(b, "framePriceSettings");
    price.left = info.left;
    // The two price frames split the width 46 to 54, with the 80 between them taken from the left
    // one: 10000 gives 4520 and 5400.
    price.width = 0.46 * info.width - 80;
    TwipsBox& insidePrice = box(b, "frameInsidePriceSettings");
    // Set against the right edge of the frame around it, in that frame's own coordinates, so the
    // frame's width must be known by now.
    insidePrice.left = price.width - insidePrice.width - 100;
    TwipsBox& rightPrice = box(b, "FrameRightPriceSettings");
    rightPrice.width = info.width - price.width - 80;
    rightPrice.left = right(info) - rightPrice.width;
    TwipsBox& insideRight = box(b, "FrameInsideRightPriceSettings");
    insideRight.left = rightPrice.width - insideRight.width - 100;

    TwipsBox& quotation = box(b, "frameQuotation");
    TwipsBox& notesFrame = box(b, "frameExceptionsNotes");
    // The quotation frame keeps its width; the notes take the rest and end flush with the
    // information frame above.
    notesFrame.width = info.width - quotation.width - 50;
    notesFrame.left = right(info) - notesFrame.width;
    // Unlike the other tabs' heights, this one does not deduct the bar height.
    notesFrame.height = f.tabHeight - quotation.top - kButtonHeight - 160 - 60;
    TwipsBox& notes = box(b, "txtExceptionNotes");
    notes.width = notesFrame.width - 2 * notes.left;
    notes.height = notesFrame.height - 2 * notes.top + 60;
    // The lower limit keeps room for the two buttons, which are stacked up from the frame's
    // bottom: at 1600 they stand at 1170 and 740, even when the notes frame is lower than that.
    quotation.height = notesFrame.height > 1600 ? notesFrame.height : 1600;
    TwipsBox& print = box(b, "cmdPrintQuotation");
    print.top = quotation.height - 80 - kButtonHeight;
    box(b, "cmdPreviewQuotation").top = print.top - 80 - kButtonHeight;
}

} // namespace

CartWindowLayout ArrangeCartWindow(const CartWindowInput& in)
{
    CartWindowLayout out;
    // Everything below works from the raised size, not from the input. A window of 9000 by 7000 is
    // laid out as 9360 by 7000 and reported as resized.
    out.width = std::max(in.width, kCartMinWidth);
    out.height = std::max(in.height, kCartMinHeight);
    // Comparing doubles exactly is sound here, because std::max returns one of its arguments
    // unchanged.
    out.resized = out.width != in.width || out.height != in.height;
    out.tab.left = in.tabLeft;
    out.tab.top = in.tabTop;
    out.tab.width = out.width - 2 * in.tabLeft - 2 * in.borderWidth - 80 - in.marginX;
    out.tab.height = out.height - in.captionHeight - 160 - in.barHeight - in.marginY;
    out.closeLeft = out.tab.left + out.tab.width - in.closeWidth - 100 - in.marginX;
    // The close button lies over the bottom of the tab strip, 80 above its lower edge; the tabs
    // line up their own buttons with it through CartTabFrame::closeTop.
    out.closeTop = out.tab.top + out.tab.height - kButtonHeight - 80;
    out.emailLeft = out.closeLeft - 100 - in.emailWidth;
    return out;
}

double LayoutGap(double raw)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return std::min(std::nearbyint(raw), kMaxGap);
}

void ArrangeTabBoxes(int tab, LayoutBoxes& boxes, const CartTabFrame& frame)
{
    switch (tab) {
    case 0:
        arrangeWorkbench(boxes, frame);
        break;
    case 1:
        arrangeCart(boxes, frame);
        break;
    case 2:
        arrangeOtherItems(boxes, frame);
        break;
    case 3:
        arrangeOrder(boxes, frame);
        break;
    case 4:
        arrangeQuotation(boxes, frame);
        break;
    default:
        throw std::out_of_range(QStringLiteral("The cart window has no tab %1.").arg(tab).toStdString());
    }
}

// Each name a tab's rules pass to box() has to be listed here, also one that is only read, such as
// cboSubGroups; boxes gathered from an incomplete list would make ArrangeTabBoxes throw. An
// unknown tab gives an empty list, where ArrangeTabBoxes throws.
QStringList TabLayoutControls(int tab)
{
    switch (tab) {
    case 0:
        return { "pvTree", "frameFanDescription", "frameOptionDescription", "FrameUserNotes",
            "txtBlowerNotes", "txtNotes", "cmdSendToCart", "cmdCopy", "cmdDeleteWorkBench", "cmdAddNew",
            "cmdCrossReference", "lblWorkbenchModel", "cboList", "lblWorkbenchQty", "cboQuantity",
            "lblWorkbenchUnitListPrice", "txtUnitPrice", "lblWorkbenchExtdListPrice", "txtExtendedPrice",
            "cboSubGroups", "cboCopyFrom", "lblMotorStatus", "frameInputs" };
    case 1:
        return { "frameCartInformation", "frameCartSummary", "tgrdOrderDetails", "cmdEdit", "cmdDelete",
            "cmdSubmittal", "cmdCombinedSubmittal", "txtBlowerCount", "lblCartShipWeight", "txtShipWeight",
            "lblCartTarnoItemsList", "txtCartTotalList", "lblCartTarnoItemsCost", "txtCartTotalCost" };
    case 2:
        return { "frameNonTarno", "tgrdOrdersNonTarno", "cmdAdd", "cmdDeleteNonTarno" };
    case 3:
        return { "cmdPrintOrder", "cmdPreviewOrder", "tgrdCFM_SP_RPM", "txtFrom", "lblShipTo", "txtShipTo",
            "txtOtherInstructions" };
    case 4:
        return { "frameQuoteInfo", "framePriceSettings", "frameInsidePriceSettings",
            "FrameRightPriceSettings", "FrameInsideRightPriceSettings", "frameQuotation",
            "frameExceptionsNotes", "txtExceptionNotes", "cmdPrintQuotation", "cmdPreviewQuotation" };
    default:
        return {};
    }
}

QStringList TabLayoutGrids(int tab)
{
    switch (tab) {
    case 1:
        return { "tgrdOrderDetails" };
    case 2:
        return { "tgrdOrdersNonTarno" };
    case 3:
        return { "tgrdCFM_SP_RPM" };
    default:
        return {};
    }
}

std::vector<int> ScaleColumnWidths(const std::vector<int>& widths, int oldWidth, int newWidth)
{
    // Without a positive old width there is no ratio to scale by, and zero would be a divisor.
    if (oldWidth <= 0)
        return widths;
    std::vector<int> scaled;
    scaled.reserve(widths.size());
    // The product is formed in double, so it cannot overflow an int. Going from 9000 to 12000, a
    // column of 1000 becomes 1333. Each column is rounded alone, so the sum can miss the new width
    // slightly: three columns of 100 scaled from 300 to 400 add up to 399.
    for (int width : widths)
        scaled.push_back(int(std::lround(double(width) * newWidth / oldWidth)));
    return scaled;
}
