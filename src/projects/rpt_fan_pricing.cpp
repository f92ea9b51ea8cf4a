// The workbench fan's list-price sheet: the bench lines, their total, and the freight and
// currency lines of the price list in use.
#include "projects/rpt_fan_pricing.h"

#include "cart/cart_globals.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "projects/figure_text.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"

#include <QSqlQuery>
#include <exception>

using namespace platform;

namespace {

// The page width less both side margins set in the constructor: 12240 - 2 * 720 = 10800. A change
// to the paper or the margins has to be followed here.
constexpr double kWidth = 10800;
// Column lefts and widths: quantity, description, unit and extended price, shipping weight.
constexpr double kQuantityLeft = 0, kQuantityWidth = 900;
// Every column starts 120 after the one before it ends: quantity ends at 900 and this one starts
// at 1020, ends at 5580, and the price starts at 5700. Widening one column means moving those to
// its right.
constexpr double kDescriptionLeft = 1020, kDescriptionWidth = 4560;
constexpr double kPriceLeft = 5700, kPriceWidth = 1560;
constexpr double kExtendedLeft = 7380, kExtendedWidth = 1800;
// The weight takes what is left of the line, 10800 - 9300 = 1500, so it ends at the right margin.
constexpr double kWeightLeft = 9300, kWeightWidth = kWidth - kWeightLeft;

// The part after the semicolon is for negative amounts: -1234.5 prints as (1,234.50).
const QString kAmountFormat = QStringLiteral("#,##0.00;(#,##0.00)");

// Adds a label that stays on one line, and returns the control so that a caller can change further
// properties, such as turning wrapping back on for the column headings.
ReportControl& label(ReportSection& s, const QString& name, const QRectF& rect, const QString& text,
    double size, bool bold, int alignment = Qt::AlignLeft | Qt::AlignTop)
{
    ReportControl& c = s.addLabel(name, rect, text);
    c.fontSize = size;
    c.bold = bold;
    c.alignment = alignment;
    c.wordWrap = false;
    return c;
}

} // namespace

QString rptFanPricing::FreightText(bool canadaPricing)
{
    return canadaPricing ? QStringLiteral("Plus freight, class 85, from ") + kMakerCanadianPlant.read()
                         : QStringLiteral("Plus Freight, class 85 from ") + kMakerUsPlant.read();
}

QString rptFanPricing::CurrencyText(bool canadaPricing)
{
    return canadaPricing ? QStringLiteral("All figures in Canadian Dollars")
                         : QStringLiteral("All figures in US Dollars");
}

rptFanPricing::rptFanPricing()
    : Report(QStringLiteral("rptFanPricing"))
{
    setPaperSize({ 12240, 15840 });
    setLandscape(false);
    leftMargin = rightMargin = topMargin = bottomMargin = 720;
    caption = QStringLiteral("Fan Pricing");

    // The report header and the page footer carry nothing, so they are given no height.
    reportHeader().height = 0;
    buildPageHeader();
    buildDetail();
    pageFooter().height = 0;
    buildReportFooter();

    // The rows come from the report start; until then (and when reading them fails) the report
    // has none, so that it is cancelled rather than printed without lines.
    setRecords(ReportRecords());
    PrepareReportHandlers(*this);
    // The handlers capture this, so the report has to stay at its address while they can run. They
    // look up controls by name, which is why the sections are built first.
    onReportStart = [this] { guarded(&rptFanPricing::ActiveReport_ReportStart); };
    detail().onFormat = [this] { guarded(&rptFanPricing::Detail_Format); };
    reportFooter().onFormat = [this] { guarded(&rptFanPricing::ReportFooter_Format); };
}

void rptFanPricing::guarded(void (rptFanPricing::*handler)())
{
    // An exception ends only the handler it arose in: its message is shown and the report engine
    // carries on. mErrors lives as long as the report and is not cleared in this class, so the
    // same text is shown once for each report object.
    mErrors.guard([&] { (this->*handler)(); });
}

// ---- Layout ------------------------------------------------------------------------------------

void rptFanPricing::buildPageHeader()
{
    ReportSection& s = pageHeader();
    // Leaves 100 below the closing rule at 1920 before the first line of the bench.
    s.height = 2020;
    const int right = Qt::AlignRight | Qt::AlignTop;
    label(s, QStringLiteral("Label6"), { 0, 240, 4000, 540 }, QStringLiteral("Fan Pricing"), 20, true);
    label(s, QStringLiteral("Label65"), { 2655, 345, 2520, 360 }, QStringLiteral("products by:"), 14, false,
        right);
    label(s, QStringLiteral("Label1"), { 4905, 255, 3195, 450 }, kMakerNameFirst.read(), 20, true, right);
    label(s, QStringLiteral("Label2"), { 7560, 300, kWidth - 7560, 360 }, kMakerNameRest.read(), 14, true,
        right);
    s.addLine(QStringLiteral("Line3"), { 0, 840 }, { kWidth, 840 });

    label(s, QStringLiteral("Label72"), { 0, 930, 720, 330 }, QStringLiteral("Tag"), 12, true);
    // Left empty here and found by its name when the tag is written, so the name must not change.
    label(s, QStringLiteral("lblTag"), { 780, 930, 9000, 330 }, QString(), 12, false);

    // The headings of the figures wrap onto a second line rather than run into each other.
    const double top = 1380;
    // The positions are the same constants the detail cells use, which keeps each heading over its
    // column; the last member chooses right alignment for the amounts and the weight.
    const struct {
        const char* name;
        const char* text;
        double left, width;
        bool right;
    } headings[] = {
        { "Label66", "Quantity", kQuantityLeft, kQuantityWidth, false },
        { "Label67", "Description", kDescriptionLeft, kDescriptionWidth, false },
        { "Label68", "Unit List Price", kPriceLeft, kPriceWidth, true },
        { "Label69", "Extended List Price", kExtendedLeft, kExtendedWidth, true },
        { "Label70", "Shipping Weight", kWeightLeft, kWeightWidth, true },
    };
    for (const auto& h : headings) {
        // The height of 480 leaves room for the wrapped second line: the headings run from 1380 to
        // 1860, clear of the rule at 1920. The wrapping has to be switched on here because label()
        // switches it off.
        label(s, QString::fromLatin1(h.name), { h.left, top, h.width, 480 }, QString::fromLatin1(h.text), 10,
            true, h.right ? right : Qt::AlignLeft | Qt::AlignTop)
            .wordWrap
            = true;
    }
    s.addLine(QStringLiteral("Line4"), { 0, 1920 }, { kWidth, 1920 });
}

void rptFanPricing::buildDetail()
{
    ReportSection& s = detail();
    s.height = 300;
    const int right = Qt::AlignRight | Qt::AlignTop;
    // Adds a field bound to a column of the current row and returns it, so that each call below
    // can set what is special about its own cell.
    auto cell = [&](const QString& name, double left, double width, const QString& column,
                    int alignment) -> ReportControl& {
        ReportControl& f = s.addField(name, { left, 0, width, 270 }, column);
        f.alignment = alignment;
        f.wordWrap = false;
        return f;
    };
    cell(QStringLiteral("txtQuantity"), kQuantityLeft, kQuantityWidth, QStringLiteral("Quantity"),
        Qt::AlignLeft | Qt::AlignTop)
        .figure
        = true;
    ReportControl& description = cell(QStringLiteral("Field1"), kDescriptionLeft, kDescriptionWidth,
        QStringLiteral("Item Name"), Qt::AlignLeft | Qt::AlignTop);
    // A long description wraps onto further lines rather than running into the prices.
    description.wordWrap = true;
    // Wrapping alone would not be enough, as the box is only 270 high; this lets it grow with the
    // text.
    description.canGrow = true;
    // The two amounts are formatted from their bound columns by this format, whereas Detail_Format
    // sets the text of the quantity and the weight itself.
    cell(QStringLiteral("txtPrice"), kPriceLeft, kPriceWidth, QStringLiteral("Price"), right).outputFormat
        = kAmountFormat;
    cell(QStringLiteral("txtExtended"), kExtendedLeft, kExtendedWidth, QStringLiteral("Extended"), right)
        .outputFormat
        = kAmountFormat;
    cell(QStringLiteral("Field2"), kWeightLeft, kWeightWidth, QStringLiteral("Ship Weight"), right).figure
        = true;
}

void rptFanPricing::buildReportFooter()
{
    ReportSection& s = reportFooter();
    s.height = 1440;
    const int right = Qt::AlignRight | Qt::AlignTop;
    s.addLine(QStringLiteral("Line1"), { kExtendedLeft, 90 }, { kExtendedLeft + kExtendedWidth, 90 });
    // The width works out at 7380 - 1020 - 120 = 6240, so the right-aligned caption ends at 7260,
    // just before the total.
    label(s, QStringLiteral("Label71"),
        { kDescriptionLeft, 150, kExtendedLeft - kDescriptionLeft - 120, 300 },
        QStringLiteral("Total Fan Total:"), 10, true, right);
    // A label and not a bound field, because the total is no column of the rows; it stays empty
    // until ReportFooter_Format fills it.
    label(s, QStringLiteral("txtTotal"), { kExtendedLeft, 150, kExtendedWidth, 300 }, QString(), 10, true,
        right)
        .figure
        = true;
    s.addLine(QStringLiteral("Line2"), { kExtendedLeft, 480 }, { kExtendedLeft + kExtendedWidth, 480 });
    label(s, QStringLiteral("lblFreight"), { 0, 720, kWidth, 300 }, QString(), 10, true);
    label(s, QStringLiteral("lblCurrency"), { 0, 1050, kWidth, 300 }, QString(), 10, true).italic = true;
}

// ---- Handlers ----------------------------------------------------------------------------------

void rptFanPricing::ActiveReport_ReportStart()
{
    // The bench lines of the open project, in the order the workbench wrote them.
    QSqlQuery query = gPriceDb->select(
        QStringLiteral("select * from [Group Cursor] where [Order Id]=? order by [Order]"), { gOrderId });
    // Replaces the empty records set in the constructor. If the query throws, this line is not
    // reached, the report keeps no rows, and guarded() shows the error. The order number is read
    // now, at the start of the run, and not when the report was built.
    setRecords(ReportRecords::fromQuery(query));
    // Both lines take the same flag at the same moment, so the plant and the currency named on one
    // sheet agree.
    control(QStringLiteral("lblFreight"))->text = FreightText(gCanadaPricing);
    control(QStringLiteral("lblCurrency"))->text = CurrencyText(gCanadaPricing);
}

void rptFanPricing::Detail_Format()
{
    // Adds the line being formatted, so the total relies on this handler running once for each
    // line: 100.25 and then 50.50 leave 150.75. The sum is kept as Currency, and becomes a double
    // only when it is printed. If this throws, the two assignments below are skipped for the line.
    mRunningTotal += Currency::fromVariant(value(QStringLiteral("Extended")));
    // Figures print as the quotation prints them: a weight the rating gave in single precision
    // shows its own digits, not the widened double's.
    control(QStringLiteral("txtQuantity"))->text = FigureText(value(QStringLiteral("Quantity")));
    control(QStringLiteral("Field2"))->text = FigureText(value(QStringLiteral("Ship Weight")));
}

void rptFanPricing::ReportFooter_Format()
{
    // Correct only after the last detail line has been formatted, since the total is built up
    // there and not taken from a query.
    control(QStringLiteral("txtTotal"))->text
        = vb::Format(mRunningTotal.toDouble(), QStringLiteral("Currency"));
}

std::unique_ptr<platform::Report> MakeFanPricingReport(frmCart&)
{
    // The cart is not used, as the rows are found through the open project's number. A new object
    // for each call starts with a zero total and no remembered errors.
    return std::make_unique<rptFanPricing>();
}
