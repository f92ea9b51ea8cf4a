// The order's frame: letterhead and page header, the option lines, the fan's list price in the
// group footer, the page numbers and the order's totals and pricing warnings.
#include "projects/rpt_order.h"

#include "cart/cart_globals.h"
#include "cart/cart_totals.h"
#include "cart/frm_cart.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"

#include <QLineEdit>
#include <QSet>
#include <exception>
#include <stdexcept>

using namespace platform;

namespace {

// Lays out the order once in the constructor and then fills it section by section as the engine
// walks the rows. The report start sets the texts that hold for the whole run; each row's
// Detail_Format adds its share to mFanTotal, which GroupFooter1_Format prints and zeroes before
// the next fan. The report footer adds up the net cost straight from the rows, and the report end
// leaves the page count in gReportPageCount for the next run's page footers. Controls are found
// again by name, so a name in the layout and in its handler must stay the same.
constexpr double kWidth = FanPageHead::kWidth;
constexpr double kRow = 270;
// Left edge of the amount cell in both total boxes; the divider stands here and the amounts begin
// 45 twips to its right.
constexpr double kExtendedLeft = 9744;

ReportControl& heading(
    ReportSection& s, const QString& name, const QRectF& rect, const QString& text, double size = 9)
{
    ReportControl& label = s.addLabel(name, rect, text);
    label.bold = true;
    label.fontSize = size;
    return label;
}

void vline(ReportSection& s, const QString& name, double x, double top, double bottom)
{
    s.addLine(name, { x, top }, { x, bottom });
}

} // namespace

// The order of the steps matters: addGroup creates the sections that buildGroupFooter looks up by
// name, and FanPageHead is given references to both, so it comes last of the layout work. The
// handlers capture this, so they are valid only as long as the report object.
rptOrder::rptOrder(const QString& shipWeightText)
    : FanPagesReport(QStringLiteral("rptOrder"), shipWeightText)
{
    caption = QStringLiteral("Tarno Industries Order");

    buildPageHeader();
    ReportSection& header = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"),
        QStringLiteral("Group Id"), 4140, 1308);
    buildDetail();
    buildGroupFooter();
    buildPageFooter();
    buildReportFooter();
    mHead = std::make_unique<FanPageHead>(
        *this, header, *groupFooter(QStringLiteral("GroupFooter1")), FanPageHeadStyle::listPrices());

    // The toolbar, the placement (maximised the first time) and the zoom; "&E-Mail" addresses
    // the maker's sales desk. A run without rows is cancelled.
    PrepareReportHandlers(*this, kMakerSalesDesk.read());
    onReportStart = [this] { guarded(&rptOrder::ActiveReport_ReportStart); };
    pageHeader().onFormat = [this] { guarded(&rptOrder::PageHeader_Format); };
    // Not wrapped in guarded like the other section handlers: the head reports its errors through
    // mHead->onError, which passes them to showOnce.
    header.onFormat = [this] { GroupHeader1_Format(); };
    detail().onFormat = [this] { guarded(&rptOrder::Detail_Format); };
    groupFooter(QStringLiteral("GroupFooter1"))->onFormat
        = [this] { guarded(&rptOrder::GroupFooter1_Format); };
    pageFooter().onFormat = [this] { guarded(&rptOrder::PageFooter_Format); };
    reportFooter().onFormat = [this] { guarded(&rptOrder::ReportFooter_Format); };
    onReportEnd = [this] { guarded(&rptOrder::ActiveReport_ReportEnd); };
    mHead->onError = [this](const QString& text) { showOnce(text); };
}

rptOrder::~rptOrder() = default;

// ---- Layout ------------------------------------------------------------------------------------

void rptOrder::buildPageHeader()
{
    LayOutFanPageHeader(pageHeader(), QStringLiteral("Order"));
}

void rptOrder::buildDetail()
{
    LayOutOptionLine(detail());
}

void rptOrder::buildGroupFooter()
{
    // Looked up by name and dereferenced at once, so the group must exist before this method is
    // called.
    ReportSection& s = *groupFooter(QStringLiteral("GroupFooter1"));
    // The group's sum of the extended list prices, in the price box's "Extended" cell.
    ReportControl& sum
        = s.addField(QStringLiteral("Field12"), LayOutFanPageFooter(s), QStringLiteral("Extended"));
    sum.summary = ReportControl::GroupSum;
    sum.outputFormat = QStringLiteral("#,##0.00");
    sum.fontSize = 9;
    sum.bold = true;
    sum.alignment = Qt::AlignRight | Qt::AlignVCenter;
}

void rptOrder::buildPageFooter()
{
    ReportSection& s = pageFooter();
    s.height = 360;
    // Empty at layout time; PageFooter_Format writes the text for each page.
    heading(s, QStringLiteral("lblPageNumber"), { 0, 60, 4000, kRow }, QString(), 9);
    ReportControl& version
        = s.addLabel(QStringLiteral("lblVersion"), { kWidth - 4000, 60, 4000, 240 }, QString());
    version.fontSize = 8;
    version.alignment = Qt::AlignRight | Qt::AlignTop;
}

void rptOrder::buildReportFooter()
{
    ReportSection& s = reportFooter();
    s.height = 1260;
    const double left = 5428;
    s.addBox(QStringLiteral("shpOrderTotal"), { left, 60, kWidth - left, 360 });
    // The caption ends 60 twips short of the divider: it starts at 5488 and is 9744 - 5428 - 120 =
    // 4196 wide, which gives 9684.
    ReportControl& total = heading(s, QStringLiteral("lblOrderTotal"),
        { left + 60, 105, kExtendedLeft - left - 120, kRow }, QStringLiteral("List Price - Order"), 10);
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ReportControl& sum = s.addField(QStringLiteral("Field14"),
        { kExtendedLeft + 45, 105, kWidth - kExtendedLeft - 90, kRow }, QStringLiteral("Extended"));
    // Sums the same column as the group footer's Field12, but over all rows instead of starting
    // again with each fan.
    sum.summary = ReportControl::ReportSum;
    sum.outputFormat = QStringLiteral("#,##0.00");
    sum.bold = true;
    sum.fontSize = 9;
    sum.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The divider's ends repeat the box's top and bottom (60 and 60 + 360 = 420), so moving or
    // resizing the box means changing them too. The second box does the same with 480 and 840.
    vline(s, QStringLiteral("linOrderTotal"), kExtendedLeft, 60, 420);

    s.addBox(QStringLiteral("shpNetCost"), { left, 480, kWidth - left, 360 });
    // Only a placeholder text; the report start replaces it with the project's multiplier and the
    // freight weight.
    ReportControl& net = heading(s, QStringLiteral("lblNetCostHeading"),
        { left + 60, 525, kExtendedLeft - left - 120, kRow }, QStringLiteral("Net Cost @"), 10);
    net.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The finished heading is longer than this placeholder and the box is one row high, so a
    // wrapped second line would have no room.
    net.wordWrap = false;
    // The net cost of the lines this order lists, filled by the footer; the project's total cost
    // also holds other makers' items, which the maker is not sent.
    ReportControl& cost = s.addField(
        QStringLiteral("Field16"), { kExtendedLeft + 45, 525, kWidth - kExtendedLeft - 90, kRow }, QString());
    cost.outputFormat = QStringLiteral("#,##0.00");
    cost.bold = true;
    cost.fontSize = 9;
    cost.alignment = Qt::AlignRight | Qt::AlignVCenter;
    vline(s, QStringLiteral("linNetCost"), kExtendedLeft, 480, 840);
    ReportControl& currency
        = s.addLabel(QStringLiteral("lblCurrency1"), { left, 900, kWidth - left, 240 }, QString());
    currency.fontSize = 9;
    currency.bold = true;
    currency.italic = true;
    currency.alignment = Qt::AlignRight | Qt::AlignTop;

    // Ends at 5200, left of the total boxes that begin at 5428, so a long warning wraps beside the
    // totals and not over them.
    ReportControl& notes = s.addLabel(QStringLiteral("lblMotorNotes"), { 0, 60, 5200, 1140 }, QString());
    notes.fontSize = 12;
    notes.bold = true;
}

// ---- Handlers ----------------------------------------------------------------------------------

QString rptOrder::NetCostHeading(double multiplierPercent, const QString& shipWeightText)
{
    // The multiplier comes in percent and is printed as a factor, while the weight is the leading
    // number of the cart's text. With 38 and "850" the result is "Net Cost @.38 (plus freight 850
    // lbs)"; an empty weight text prints as 0 lbs.
    return QStringLiteral("Net Cost @") + vb::Format(multiplierPercent / 100, QStringLiteral(".00"))
        + QStringLiteral(" (plus freight ") + vb::Format(vb::Val(shipWeightText), QStringLiteral("#,##0"))
        + QStringLiteral(" lbs)");
}

QString rptOrder::MotorNotesText(bool motorFound, bool unchecked1725, bool unchecked60Cycle)
{
    // Without a motor on the order the two boxes have no bearing on the price, so their state is
    // ignored.
    if (!motorFound)
        return QString();
    // Tested before the single cases; otherwise the first of them would match and the other
    // unchecked box would go unmentioned.
    if (unchecked1725 && unchecked60Cycle)
        return QStringLiteral(
            "Pricing likely invalid - 1725 Motor RPM Box unchecked and 60 Cycle Box Unchecked");
    if (unchecked1725)
        return QStringLiteral("Pricing likely invalid - 1725 Motor RPM Box unchecked");
    if (unchecked60Cycle)
        return QStringLiteral("Pricing likely invalid - 60 Cycle Box Unchecked");
    return QString();
}

void rptOrder::ActiveReport_ReportStart()
{
    // The start comes before the first record is current; the project's fields are on every row.
    const int multiplier = records().columnIndex(QStringLiteral("Multiplier"));
    // A project without the column, or a run without rows, gives an invalid value here instead of
    // an access to a row that is not there.
    const QVariant percent = multiplier >= 0 && !records().rows.isEmpty()
        ? records().rows.first().value(multiplier)
        : QVariant();
    control(QStringLiteral("lblNetCostHeading"))->text = NetCostHeading(numberOf(percent), mShipWeightText);
    control(QStringLiteral("lblVersion"))->text = QStringLiteral("v:") + VersionText();
    const QString currency = CurrencyLine();
    control(QStringLiteral("lblCurrency"))->text = currency;
    control(QStringLiteral("lblCurrency1"))->text = currency;
}

void rptOrder::PageHeader_Format()
{
    // Counted before the page's footer is formatted, so the first page reads 1. The final value is
    // also what the report end stores as the total.
    mPageNumber = int16_t(mPageNumber + 1);
    FillFanPageHeaderDates(*this);
}

void rptOrder::GroupHeader1_Format()
{
    mHead->format(*this);
}

void rptOrder::Detail_Format()
{
    // Rows of these three types print no option line because the fan's page head stands for them,
    // but they still go through the sum at the end.
    const QString type = value(QStringLiteral("Type")).toString();
    const bool pageHead = type == QLatin1String("BLOWERS") || type == QLatin1String("MOTORS")
        || type == QLatin1String("DRIVES");
    // Set on every row in both directions; if it were only switched off, the option lines after a
    // hidden row would stay hidden as well.
    detail().visible = !pageHead;
    if (!pageHead) {
        const QString code = value(QStringLiteral("Code")).toString();
        QString partNumber = code;
        // Only options are looked up for a reference. When none comes back, and for all other
        // types, the line's own code is printed.
        if (type == QLatin1String("OPTION")) {
            if (const std::optional<QString> reference = OptionReference(code, *this))
                partNumber = *reference;
        }
        control(QStringLiteral("txtPartNumber"))->text = partNumber;
        const QVariant price = value(QStringLiteral("Price"));
        // Only a printed line must have a price. The throw leaves the rest of the handler undone,
        // so such a line is not added to mFanTotal either.
        if (price.isNull() || !price.isValid())
            throw std::runtime_error(QStringLiteral("The price of the line %1 (%2) is empty.")
                                         .arg(value(QStringLiteral("Code")).toString(),
                                             value(QStringLiteral("Item Name")).toString())
                                         .toStdString());
        control(QStringLiteral("txtPrice"))->text = vb::FormatVariant(price, QStringLiteral("#,###.00"));
        const QString name = value(QStringLiteral("Item Name")).toString();
        const QString frame = value(QStringLiteral("Frame")).toString();
        control(QStringLiteral("txtItemName"))->text
            = frame.isEmpty() ? name : name + QStringLiteral(":  ") + frame;
        // Comes after the texts are set, since the fitting gets nothing but the section to work
        // from.
        FitOptionLine(detail());
    }
    // Every line of the fan counts in the price of one fan, shown or not; mFanQuantity is never 0.
    const double share = numberOf(value(QStringLiteral("Price")))
        * numberOf(value(QStringLiteral("Quantity"))) / mFanQuantity;
    // Kept as whole ten-thousandths, so adding many lines brings in no floating-point drift; each
    // line is rounded once. A price of 125.50 with quantity 6 on an order for 2 fans gives 376.5
    // for one fan, added as 3765000.
    mFanTotal += int64_t(vb::Round(share * 10000));
}

void rptOrder::GroupFooter1_Format()
{
    // The page break is switched off at the last row and not switched on again, which suits an
    // object used for one run. With 12 rows the test first holds at row index 11.
    ReportSection& footer = *groupFooter(QStringLiteral("GroupFooter1"));
    // The last fan's footer ends no page: the order's totals follow on the same page.
    if (currentRow() >= records().rows.size() - 1)
        footer.newPage = ReportSection::NoNewPage;
    // Turns the ten-thousandths back into currency: 3765000 prints as 376.50.
    control(QStringLiteral("txtListPriceEach"))->text
        = vb::Format(double(mFanTotal) / 10000, QStringLiteral("#,###.00"));
    // Must follow the printing and happen for every group; otherwise each fan's price would
    // include the fans before it.
    mFanTotal = 0;
}

void rptOrder::PageFooter_Format()
{
    // The total was stored by an earlier run, because this run's own count is known only at its
    // end.
    control(QStringLiteral("lblPageNumber"))->text = QStringLiteral("Page: ") + QString::number(mPageNumber)
        + QStringLiteral(" of ") + QString::number(gReportPageCount);
}

Currency rptOrder::NetCostOfLines(const ReportRecords& rows)
{
    // The columns are found once for all rows. If either is missing the result is a zero amount,
    // not an error.
    const int quantity = rows.columnIndex(QStringLiteral("Quantity"));
    const int cost = rows.columnIndex(QStringLiteral("Cost"));
    Currency net;
    if (quantity < 0 || cost < 0)
        return net;
    // Goes over the whole record set and not the current row, so the result does not depend on how
    // far the run has come. Two lines of 3 at 10.00 and 1 at 5.50 give 35.50.
    for (const QVariantList& row : rows.rows)
        net += LineAmount(row.value(quantity), row.value(cost));
    return net;
}

void rptOrder::ReportFooter_Format()
{
    control(QStringLiteral("Field16"))->text
        = vb::Format(NetCostOfLines(records()).toDouble(), QStringLiteral("#,##0.00"));
    // The report footer comes after the last fan, so one warning covers the whole order.
    control(QStringLiteral("lblMotorNotes"))->text
        = MotorNotesText(mMotorFound, mMotor1725Unchecked, mMotor60CycleUnchecked);
}

void rptOrder::ActiveReport_ReportEnd()
{
    // Overwrites the shared count at the end of every run, so the run that counts must finish
    // before the one that prints the total begins.
    gReportPageCount = mPageNumber;
}

std::unique_ptr<platform::Report> MakeOrderReport(frmCart& cart)
{
    // The text is read when the report is made, so later typing in the cart does not change it. A
    // cart without the box gives an empty text and the heading shows 0 lbs.
    return std::make_unique<rptOrder>(cart.txtShipWeight ? cart.txtShipWeight->text() : QString());
}
