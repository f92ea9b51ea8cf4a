// The grouped quotation's layout, its start, its footer and its page events. The option box and
// the fan line are in rpt_group_quote_lines.cpp.

#include "projects/rpt_group_quote.h"

#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "platform/gui/data_control.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "projects/rpt_group_quote_layout.h"
#include "projects/rpt_non_tarno_items.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSqlQuery>
#include <exception>
#include <stdexcept>

using namespace platform;
using namespace group_quote;

namespace {

// The title and both parts of the maker's name share this colour; kShade below fills the
// column-heading boxes.
const QColor kDarkBlue(0, 0, 128);
const QColor kShade(228, 228, 228);

// Wrapping is switched off here, so text wider than its rectangle does not run on to a second
// line. The returned reference lets a caller add what the parameters do not cover, such as italic,
// colour or the figure flag. The option labels, column headings and fan cells go straight to the
// section's own add calls instead.
ReportControl& label(ReportSection& s, const QString& name, const QRectF& rect, const QString& text,
    double size, int alignment = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false)
{
    ReportControl& c = s.addLabel(name, rect, text);
    c.fontSize = size;
    c.alignment = alignment;
    c.bold = bold;
    c.wordWrap = false;
    return c;
}

void vline(ReportSection& s, const QString& name, double x, double top, double bottom)
{
    s.addLine(name, { x, top }, { x, bottom });
}

} // namespace

// The constructor lays out the sections with fixed or empty texts and ties the handlers to them;
// no project data is read yet. ReportStart then loads the fans and sets what depends on the price
// style, GroupHeader1_Format and Detail_Format fill each group and line, and fillPrice adds up the
// totals that ReportFooter_Format prints. The sections must exist before the handlers are
// assigned, because those look controls up by name.
rptGroupQuote::rptGroupQuote(GroupQuoteCart cart)
    : Report(QStringLiteral("rptGroupQuote"))
    , mCart(std::move(cart))
{
    // Twips, 1440 to the inch: 8.5 by 11 inches given upright and then turned. Across, 15840 less
    // two margins of 720 leaves 14400, which holds the content's right edge at 14280.
    setPaperSize({ 12240, 15840 });
    setLandscape(true);
    leftMargin = rightMargin = 720;
    topMargin = bottomMargin = 720;
    caption = QStringLiteral("Quotation");

    reportHeader().height = 0;
    buildPageHeader();
    // A new option box starts when [Report Order] changes, so the fans must arrive sorted by it,
    // as the query in ReportStart does. The header height given here is only the starting value:
    // GroupHeader1_Format sets it again for each group, for example 780 + 888 = 1668 for up to
    // four accessories.
    ReportSection& box = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"),
        QStringLiteral("Report Order"), 1896 + kHeadingsHeight, 276);
    buildOptionBox(box);
    // The column headings print under every option box, in the same section, so that a page
    // never ends between a box and its headings; the box's handler moves them under its cut.
    buildHeadings(box);
    // The box and headings never end a page without the fan line they head.
    box.keepWithNext = kLineHeight;
    buildDetail();
    buildPageFooter();
    buildReportFooter();

    // The toolbar, zoom and window placement; a run without fans is cancelled and appends nothing.
    PrepareReportHandlers(*this);
    onReportStart = [this] { guarded(&rptGroupQuote::ActiveReport_ReportStart); };
    onPageStart = [this] { guarded(&rptGroupQuote::ActiveReport_PageStart); };
    box.onFormat = [this] { guarded(&rptGroupQuote::GroupHeader1_Format); };
    detail().onFormat = [this] { guarded(&rptGroupQuote::Detail_Format); };
    // The wrapping cells can grow, so a line's real height is known only after Detail_Format has
    // run. That handler resets the dividers to one line's height, and this hook then fits them to
    // the final one.
    detail().afterLayout = [this](double height) { Detail_BeforePrint(height); };
    reportFooter().onFormat = [this] { guarded(&rptGroupQuote::ReportFooter_Format); };
    onReportEnd = [this] { ActiveReport_ReportEnd(); };
}

rptGroupQuote::~rptGroupQuote() = default;

void rptGroupQuote::showOnce(const QString& text)
{
    mErrors.show(text);
}

// Taking the handler as a member pointer lets the format and start handlers share one mErrors
// object. The exception that part() throws for an unknown name is therefore raised inside its
// guard call.
void rptGroupQuote::guarded(void (rptGroupQuote::*handler)())
{
    mErrors.guard([&] { (this->*handler)(); });
}

// Gives 0, the quote-price style, when the cart supplied no function. The answer is not cached:
// the start, the page stamp, the price cells and the footer each ask again, so they agree only
// while the cart's choice stays the same during a run.
int rptGroupQuote::style() const
{
    return mCart.priceStyle ? mCart.priceStyle() : 0;
}

// Searches the report itself first and then the totals block nested in its footer, so a name used
// in both would find the report's control. Before buildReportFooter has run, mTotals is null and
// only the report is searched. An unknown name throws rather than returning null, so callers use
// the result unchecked.
ReportControl& rptGroupQuote::part(const QString& name) const
{
    ReportControl* found = control(name);
    if (!found && mTotals)
        found = mTotals->control(name);
    if (!found)
        throw std::runtime_error(("Control not found: " + name).toStdString());
    return *found;
}

void rptGroupQuote::set(const QString& name, const QString& text)
{
    part(name).text = text;
}

// ---- Layout ------------------------------------------------------------------------------------

void rptGroupQuote::buildPageHeader()
{
    ReportSection& s = pageHeader();
    // The project box below runs from 600 to 1020, which leaves 120 clear above the next section.
    s.height = 1140;
    ReportControl& title = label(s, QStringLiteral("lblReportTitle"), { kLeft, 0, 6000, 480 },
        QStringLiteral("Quotation"), 20, Qt::AlignLeft | Qt::AlignTop, true);
    title.foreColor = kDarkBlue;

    // "products by:" and the maker's name, the name's last word flush with the right edge.
    const QString first = kMakerNameFirst.read(), rest = kMakerNameRest.read();
    // The sizes and bold weight measured here must match those of the two name labels below, 14
    // and 20 bold, or the name no longer fits its rectangles. The added 60 and 90 are spare room
    // beyond the measured text.
    const double restWidth
        = MeasureTwipsText(TwipsFont(QStringLiteral("Arial"), 14, true), rest, 0).width() + 60;
    const double firstWidth
        = MeasureTwipsText(TwipsFont(QStringLiteral("Arial"), 20, true), first, 0).width() + 90;
    // Placed from right to left. With widths of 1560 and 2400, the last part starts at 14280 -
    // 1560 = 12720 and the first at 12720 - 2400 = 10320. The "products by:" label then runs from
    // 9020 to 10260, 60 short of the name.
    const double restLeft = kRightEdge - restWidth, firstLeft = restLeft - firstWidth;
    ReportControl& by = label(s, QStringLiteral("lblProductsBy"), { firstLeft - 1300, 150, 1240, 300 },
        QStringLiteral("products by:"), 9, Qt::AlignRight | Qt::AlignVCenter);
    by.italic = true;
    ReportControl& name1 = label(s, QStringLiteral("lblMakerName1"), { firstLeft, 0, firstWidth, 480 }, first,
        20, Qt::AlignLeft | Qt::AlignTop, true);
    name1.foreColor = kDarkBlue;
    // The smaller part starts 120 lower but is 120 shorter, so both rectangles end at 480.
    ReportControl& name2 = label(s, QStringLiteral("lblMakerName2"), { restLeft, 120, restWidth, 360 }, rest,
        14, Qt::AlignLeft | Qt::AlignTop, true);
    name2.foreColor = kDarkBlue;

    s.addBox(QStringLiteral("shpProjectId"), { kLeft, 600, kRightEdge - kLeft, 420 });
    label(s, QStringLiteral("lblProjectIdCaption"), { kLeft + 120, 660, 1400, 300 },
        QStringLiteral("Project ID:"), 10, Qt::AlignLeft | Qt::AlignVCenter, true);
    // Empty until ReportStart writes the cart's reference into it.
    label(s, QStringLiteral("lblProjectId"), { kLeft + 1560, 660, 12400, 300 }, QString(), 11);
}

void rptGroupQuote::buildOptionBox(ReportSection& s)
{
    // Drawn at its full four-row height, 60 + 1800 = 1860, which is kOptionBoxBottom.
    // GroupHeader1_Format pulls the bottom up to 780, 1140 or 1500 for groups that need fewer
    // rows.
    ReportControl& box
        = s.addBox(QStringLiteral("optionBox"), { kLeft, kOptionBoxTop, kRightEdge - kLeft, 1800 });
    box.backColor = QColor(248, 248, 248);
    label(s, QStringLiteral("lblTheseFans"), { kOptionColumns[0], 120, 9000, 270 },
        QStringLiteral("The Following Fans have these Accessories/Options"), 9,
        Qt::AlignLeft | Qt::AlignVCenter, true);
    s.addLine(QStringLiteral("optionHeadingLine"), { kLeft, 420 }, { kRightEdge, 420 });
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Numbers run along each row: row 1, column 2 gives 1 * 4 + 2 + 1 = 7.
            // GroupHeader1_Format relies on this order when it fills the labels in sequence and
            // finds a label's row again as (7 - 1) / 4 = 1.
            const int n = row * 4 + column + 1;
            ReportControl& option = s.addLabel(QStringLiteral("lblOption%1").arg(n),
                { kOptionColumns[column], kOptionRowTops[row] + 15, kOptionLabelWidth, 300 }, QString());
            option.fontSize = 8;
            option.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
        // kOptionRules has three entries, so the fourth row must not index it.
        if (row < 3)
            s.addLine(QStringLiteral("optionHLine%1").arg(row + 1), { kLeft, kOptionRules[row] },
                { kRightEdge, kOptionRules[row] });
    }
    // Each rule falls in the middle of the 60-wide gap between labels: the first column's labels
    // end at 180 + 3480 = 3660, the next start at 3720, and the rule stands at 3690.
    for (int i = 1; i <= 3; ++i)
        vline(s, QStringLiteral("optionVLine%1").arg(i), kOptionColumns[i] - 30, 420, kOptionBoxBottom);
}

void rptGroupQuote::buildHeadings(ReportSection& s)
{
    // The section already holds the option box's controls. This count marks where the headings
    // begin, so that the last loop records only what is added here.
    const std::size_t first = s.controls().size();
    // The area captions over their columns, then a heading per column; the unit price heading
    // spans both strips.
    const struct {
        const char* name;
        const char* text;
        int first, last; // columns
    } areas[] = { { "lblFanArea", "Fan/Blower Data", 0, 3 }, { "lblMotorArea", "Motor Data", 4, 9 },
        { "lblPerformanceArea", "Performance Data", 10, 13 } };
    for (const auto& area : areas) {
        // The first and last fields are indexes into kColumns, so an area follows its columns'
        // edges: "Motor Data", columns 4 to 9, spans 5220 to 10140. Inserting a column means
        // adjusting these indexes too.
        const double left = kColumns[area.first].left, right = kColumns[area.last].right;
        // The box takes its label's name with the prefix exchanged: "lblFanArea" gives
        // "shpFanArea".
        ReportControl& shade = s.addBox(
            QStringLiteral("shp") + QString::fromLatin1(area.name).mid(3), { left, 60, right - left, 300 });
        shade.backColor = kShade;
        label(s, QString::fromLatin1(area.name), { left, 60, right - left, 300 },
            QString::fromLatin1(area.text), 9, Qt::AlignCenter, true);
    }
    const double priceLeft = kColumns[kPriceColumn].left;
    ReportControl& headings = s.addBox(QStringLiteral("shpHeadings"), { kLeft, 360, priceLeft - kLeft, 480 });
    headings.backColor = kShade;
    // From 60 to 840, the height of the area strip and the heading strip together. ReportStart
    // hides this box by name when the style has no price column.
    ReportControl& priceBox
        = s.addBox(QStringLiteral("shpUnitPriceTitle"), { priceLeft, 60, kRightEdge - priceLeft, 780 });
    priceBox.backColor = kShade;
    for (int i = 0; i < kColumnCount; ++i) {
        const Column& c = kColumns[i];
        const bool price = i == kPriceColumn;
        ReportControl& heading = s.addLabel(QString::fromLatin1(c.headingName),
            { c.left + 30, price ? 60.0 : 360.0, c.right - c.left - 60, price ? 780.0 : 480.0 },
            QString::fromLatin1(c.heading));
        heading.fontSize = 8;
        heading.bold = true;
        heading.alignment = Qt::AlignCenter;
        // Rules are needed only between the columns of the heading strip: the box's own border
        // closes the left side, and the price box begins where the last of these columns ends.
        if (i > 0 && i < kPriceColumn)
            vline(s, QStringLiteral("linHeading%1").arg(i), c.left, 360, 840);
    }
    // The stored rectangles are the places under a box of no height. GroupHeader1_Format always
    // shifts from these and not from the current position, so the shifts do not add up from group
    // to group: a heading at 360 lands at 1140 under a box cut to 780. The pointers are not
    // owning; the section must keep these controls for as long as the report runs.
    for (std::size_t i = first; i < s.controls().size(); ++i)
        mHeadings.append({ s.controls()[i].get(), s.controls()[i]->rect });
}

void rptGroupQuote::buildDetail()
{
    ReportSection& s = detail();
    s.height = kLineHeight;
    for (int i = 0; i < kColumnCount; ++i) {
        const Column& c = kColumns[i];
        const QRectF rect { c.left + 45, 30, c.right - c.left - 90, kLineHeight - 60 };
        // A column with a dataField takes its text from the current record, here the quantity and
        // the tag. The others start empty and are filled by Detail_Format, which finds them by the
        // control name in kColumns.
        ReportControl& cell = c.dataField
            ? s.addField(QString::fromLatin1(c.control), rect, QString::fromLatin1(c.dataField))
            : s.addLabel(QString::fromLatin1(c.control), rect, QString());
        cell.fontSize = 8;
        cell.alignment = c.alignment;
        cell.figure = c.figure;
        // The description grows to show the fan's notes on a second line; a long tag, voltage
        // ("[115] 115/208-230") or motor type wraps rather than losing its ends.
        // The price grows to give the group's price under one fan's where they part by a cent.
        cell.wordWrap = cell.canGrow = i == kDescriptionColumn || i == kTagColumn || i == kVoltageColumn
            || i == kMotorTypeColumn || i == kPriceColumn;
    }
    // The numbers in the names do not follow the order across: DLine16 is the price column's left
    // edge at 13020 and DLine14 the right border at 14280, the one ReportStart hides when there is
    // no price column.
    for (const Divider& d : kDividers)
        vline(s, QString::fromLatin1(d.name), d.x, 0, kLineHeight);
    // The rule under the fan line. stretchDividers moves it down when the line grows, and
    // ReportStart shortens it when the price column is hidden.
    s.addLine(QStringLiteral("Line54"), { kLeft, kLineHeight }, { kRightEdge, kLineHeight });
}

void rptGroupQuote::buildPageFooter()
{
    ReportSection& s = pageFooter();
    s.height = 360;
    ReportControl& version = label(s, QStringLiteral("lblVersion"), { kRightEdge - 4000, 60, 4000, 240 },
        QString(), 8, Qt::AlignRight | Qt::AlignVCenter);
    version.italic = true;
}

void rptGroupQuote::buildReportFooter()
{
    ReportSection& s = reportFooter();
    // Equals the totals block's top of 480 plus its starting height of 1500.
    s.height = 1980;
    // Draws one boxed row, 360 high, with a rule at 12120 between caption and amount. The caption
    // runs from 7260 to 12060 and the amount from 12180 to 14220, which keeps 60 clear on each
    // side. The section is a parameter because the first row belongs to this report and the next
    // two to the nested totals block.
    auto row = [](ReportSection& section, double top, const char* box, const char* caption,
                   const char* captionText, const char* rule, const char* amount) {
        section.addBox(QString::fromLatin1(box), { kTotalsLeft, top, kRightEdge - kTotalsLeft, 360 });
        label(section, QString::fromLatin1(caption),
            { kTotalsLeft + 60, top + 45, kAmountLeft - kTotalsLeft - 120, 270 },
            QString::fromLatin1(captionText), 10, kRightAligned, true);
        vline(section, QString::fromLatin1(rule), kAmountLeft, top, top + 360);
        label(section, QString::fromLatin1(amount),
            { kAmountLeft + 60, top + 45, kRightEdge - kAmountLeft - 120, 270 }, QString(), 10, kRightAligned,
            true)
            .figure
            = true;
    };
    // The caption is a default: ReportFooter_Format replaces it with one naming the fan count for
    // the styles that have one.
    row(s, 60, "Shape22", "lblReportTotalCaption", "Total Extended Cost:", "linReportTotal",
        "lblReportTotal");

    // The other vendors' items take the room they need; the freight and grand-total rows follow
    // them as one block laid out below.
    auto totals = std::make_unique<Report>(QStringLiteral("rptGroupQuoteTotals"));
    // Taken before ownership passes to the footer's subreport control below. The object itself
    // does not move, so mTotals and mOtherItems stay valid while that control holds it.
    mTotals = totals.get();
    mTotals->detail().height = 0;
    // Added without a report, since which items report is wanted depends on the price style, and
    // that is read only in ReportStart.
    mOtherItems = &mTotals->detail().addSubReport(QStringLiteral("SubReport2"),
        { kRightEdge - kNonTarnoItemsWidth, 0, kNonTarnoItemsWidth, 0 }, nullptr);
    ReportSection& rows = mTotals->reportFooter();
    rows.height = 1200;
    row(rows, 60, "Shape23", "lblFreight", "Freight:", "linFreight", "txtFreight");
    row(rows, 480, "boxTotal", "lblTotalQuoteTitle", "Total Quote:", "LineTotal", "lblTotal");
    ReportControl& currency
        = label(rows, QStringLiteral("lblCurrency"), { kTotalsLeft, 900, kRightEdge - kTotalsLeft, 240 },
            QString(), 9, Qt::AlignRight | Qt::AlignTop, true);
    currency.italic = true;
    s.addSubReport(QStringLiteral("subTotals"), { 0, 480, kRightEdge, 1500 }, std::move(totals));
}

// ---- Start, footer and page events ---------------------------------------------------------------

void rptGroupQuote::ActiveReport_ReportStart()
{
    // No fans until they are read: a start that fails cancels the run instead of printing a line
    // without a fan.
    setRecords(ReportRecords());
    // The project the cart shows; the open project when it shows none.
    QVariant orderId = mCart.orderId ? mCart.orderId() : QVariant();
    // The cart's function returns an invalid value when its window is gone or shows no row, and a
    // row may hold a null id; both cases fall back to the open project.
    if (!orderId.isValid() || orderId.isNull())
        orderId = gOrderId;
    // Only the fans become records. Their motors, options and other lines are read by group id
    // while each box and line is formatted. The sort keeps each group's fans together, as the
    // group header needs.
    QSqlQuery fans = gPriceDb->select(
        QStringLiteral("Select * from [Order Details] where [Order Id]=? and [Type]='BLOWERS' "
                       "order by [Report Order], [Item Name]"),
        { orderId });
    setRecords(ReportRecords::fromQuery(fans));
    set(QStringLiteral("lblProjectId"), mCart.reference ? mCart.reference() : QString());
    set(QStringLiteral("lblVersion"), QStringLiteral("v:") + VersionText());

    // Style 4 matches none of the cases below and keeps the "Quotation" title and the "Unit Price"
    // heading from the layout. Style 2 keeps them as well, but its price heading is hidden.
    const int price = style();
    const bool noPricing = price == 2;
    if (price == 0) {
        set(QStringLiteral("lblUnitPriceTitle1"), QStringLiteral("Quote Price"));
    } else if (price == 1 || price == 3) {
        set(QStringLiteral("lblUnitPriceTitle1"), QStringLiteral("Unit Rep Cost"));
        set(QStringLiteral("lblReportTitle"), QStringLiteral("Rep Report"));
    }
    // "No Pricing": the price column goes, with its heading, its frame and the whole footer.
    for (const char* name : { "txtUnitPrice", "lblUnitPriceTitle1", "shpUnitPriceTitle", "DLine14" })
        part(QString::fromLatin1(name)).visible = !noPricing;
    ReportControl& rule = part(QStringLiteral("Line54"));
    // Without prices the rule stops at 13020, the price column's left edge; otherwise it runs to
    // 14280.
    rule.rect.setRight(noPricing ? kColumns[kPriceColumn].left : kRightEdge);
    reportFooter().visible = !noPricing;
    pageFooter().visible = true;

    // The styles whose grand total counts costs list the other makers' items at their cost too,
    // so that the total adds up from the rows above it.
    mOtherItems->subReport = MakeNonTarnoItems(price == 1 || price == 3);
    // Only the three headings change here. The figures under them follow gImperialUnits in
    // fillPerformance, so the two flags must be opposites for headings and figures to agree.
    if (gMetricUnits) {
        set(QStringLiteral("lblBHP"), QStringLiteral("Watts"));
        set(QStringLiteral("lblCFM"), QStringLiteral("l/s"));
        set(QStringLiteral("lblSP"), QStringLiteral("Pa"));
    }
    set(QStringLiteral("lblCurrency"),
        gCanadaPricing ? QStringLiteral("All figures in Canadian Dollars")
                       : QStringLiteral("All figures in US Dollars"));
}

void rptGroupQuote::ActiveReport_PageStart()
{
    // Costs for the rep alone; "Tarno/Brulex Use Only" pages carry no stamp.
    if (style() == 1)
        StampDoNotSend(*this);
}

// One fan gives "Total Rep Cost for 1 fan:" under styles 1 and 3, while 0 or 2 give "fans:".
// Styles without a case of their own get the plain caption and no count.
QString rptGroupQuote::ReportTotalCaption(int style, int fans)
{
    const QString count
        = QString::number(fans) + (fans == 1 ? QStringLiteral(" fan:") : QStringLiteral(" fans:"));
    if (style == 0)
        return QStringLiteral("Total Quote Price for ") + count;
    if (style == 1 || style == 3)
        return QStringLiteral("Total Rep Cost for ") + count;
    return QStringLiteral("Total Extended Cost:");
}

// Depends on every fan line having been formatted first, because mExtendedTotal and mFanCount are
// built up line by line in fillPrice.
void rptGroupQuote::ReportFooter_Format()
{
    const QString currency = QStringLiteral("Currency");
    const QString freight = mCart.freight ? mCart.freight() : QString();
    set(QStringLiteral("lblFreight"),
        QStringLiteral("Freight (")
            + vb::Format(vb::Val(mCart.shipWeight ? mCart.shipWeight() : QString()), QStringLiteral("#,##0"))
            + QStringLiteral(" lbs, class 85)"));
    // A blank freight box counts as 0, like a typed zero, so the row reads "Plus Freight" and the
    // grand-total row is hidden.
    const bool noFreight = vb::Val(freight) == 0;
    set(QStringLiteral("txtFreight"),
        noFreight ? QStringLiteral("Plus Freight") : vb::Format(freight, currency));
    // Without a freight amount there is no grand total to give.
    for (const char* name : { "lblTotalQuoteTitle", "lblTotal", "boxTotal", "LineTotal" })
        part(QString::fromLatin1(name)).visible = !noFreight;

    const int price = style();
    // The cost styles build the grand total here, adding freight to the cart's total cost in
    // Currency, so 1200.50 and 85.25 give 1285.75. The other styles print the cart's total quote
    // as it stands, with no freight added at this point.
    if (price == 1 || price == 3) {
        const Currency total = Currency::fromDouble(vb::Val(mCart.totalCost ? mCart.totalCost() : QString()))
            + Currency::fromDouble(vb::Val(freight));
        set(QStringLiteral("lblTotal"), vb::Format(total.toDouble(), currency));
        set(QStringLiteral("lblTotalQuoteTitle"), QStringLiteral("Total Cost"));
    } else {
        set(QStringLiteral("lblTotal"),
            vb::Format(mCart.totalQuote ? mCart.totalQuote() : QString(), currency));
    }
    set(QStringLiteral("lblReportTotal"), vb::Format(mExtendedTotal.toDouble(), currency));
    if (price != 2)
        set(QStringLiteral("lblReportTotalCaption"), ReportTotalCaption(price, mFanCount));
}

void rptGroupQuote::ActiveReport_ReportEnd()
{
    // The other vendors' items are on the pages already; their report goes with the run.
    if (mOtherItems)
        mOtherItems->subReport.reset();
}

// ---- The cart's quotation ---------------------------------------------------------------------

std::unique_ptr<platform::Report> MakeGroupQuote(frmCart& cart)
{
    // The functions made below live on inside the report, possibly longer than the window.
    // QPointer turns null when the window is destroyed, and each function tests it before use.
    QPointer<frmCart> form(&cart);
    auto text = [form](QLineEdit* frmCart::*box) {
        return [form, box]() -> QString { return form && form->*box ? (form->*box)->text() : QString(); };
    };
    // The function keeps the bare pointer to the column name, so callers must pass text that
    // outlives the report, such as the string literals used below.
    auto row = [form](const char* column) {
        return [form, column]() -> QVariant {
            if (!form || !form->datOrders || !form->datOrders->hasCurrent())
                return QVariant();
            return form->datOrders->recordset().value(QString::fromLatin1(column));
        };
    };
    GroupQuoteCart source;
    source.priceStyle = [form]() {
        if (form) {
            // The position of the checked button in optPricing is the style number itself, so
            // reordering the buttons would change what each one prints. With none checked, or no
            // window, the style is 0.
            for (int i = 0; i < int(form->optPricing.size()); ++i) {
                if (form->optPricing[i] && form->optPricing[i]->isChecked())
                    return i;
            }
        }
        return 0;
    };
    source.orderId = row("[Order Id]");
    source.reference = [reference = row("[Reference]")]() { return textOf(reference()); };
    source.shipWeight = text(&frmCart::txtShipWeight);
    source.freight = text(&frmCart::txtFreight);
    source.totalCost = text(&frmCart::txtTotalCost);
    source.totalQuote = text(&frmCart::txtTotalQuote);
    return std::make_unique<rptGroupQuote>(std::move(source));
}
