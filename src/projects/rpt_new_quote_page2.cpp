// The quotation's frame: letterhead, option lines at net cost, the net price of each fan, and the
// project's net cost with its warnings after the last fan.
#include "projects/rpt_new_quote_page2.h"

#include "cart/cart_totals.h"
#include "cart/frm_cart.h"
#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "projects/rpt_order.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"

#include <QLineEdit>
#include <exception>
#include <stdexcept>

using namespace platform;

namespace {

// Builds the sections in the constructor, then leaves the report engine to drive the handlers
// hooked up there. The start handler fills the fixed texts from the first record; a group header
// clears the two running totals, each detail row adds to them, and the group footer prints and
// clears them. The shared page head has to format before the rows, because the rows divide by the
// fan quantity it keeps. Page headers count the pages as they come, and the end handler publishes
// the count in gReportPageCount.
constexpr double kWidth = FanPageHead::kWidth;
constexpr double kRow = 270;
constexpr double kExtendedLeft = 9744;
const QString kPriceFormat = QStringLiteral("#,###.00");

// Takes an amount in ten-thousandths, the unit of mGroupTotal and of Currency::raw(): 12345000
// becomes 1234.5 and prints as 1,234.50. Rounding to cents happens here, on the printed text,
// while the totals keep four decimals.
QString amount(int64_t tenThousandths)
{
    return vb::Format(double(tenThousandths) / 10000, kPriceFormat);
}

} // namespace

rptNewQuotePage2::rptNewQuotePage2(const QString& shipWeightText)
    : FanPagesReport(QStringLiteral("rptNewQuotePage2"), shipWeightText)
{
    caption = QStringLiteral("Quote");

    LayOutFanPageHeader(pageHeader(), QStringLiteral("Quote"));
    ReportSection& header = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"),
        QStringLiteral("Group Id"), 4140, 1308);
    LayOutOptionLine(detail());
    ReportSection& footer = *groupFooter(QStringLiteral("GroupFooter1"));
    // LayOutFanPageFooter places the shared footer controls and returns the rectangle left for
    // this total, so the call both builds the footer and positions the label.
    ReportControl& extended
        = footer.addLabel(QStringLiteral("txtTotalExtendedCost"), LayOutFanPageFooter(footer), QString());
    extended.figure = true;
    extended.fontSize = 9;
    extended.bold = true;
    extended.alignment = Qt::AlignRight | Qt::AlignVCenter;
    buildPageFooter();
    buildReportFooter();
    // The head receives both group sections, so they have to be laid out before it is created.
    mHead = std::make_unique<FanPageHead>(*this, header, footer, FanPageHeadStyle::netPrices());

    // The toolbar, the placement (maximised the first time) and the zoom; "&E-Mail" addresses
    // the maker's sales desk. A run without rows is cancelled.
    PrepareReportHandlers(*this, kMakerSalesDesk.read());
    // The handlers go through guarded, so an exception in one of them is dealt with there. The
    // lambdas hold this, so they are valid only while this object lives at its present address.
    onReportStart = [this] { guarded(&rptNewQuotePage2::ActiveReport_ReportStart); };
    pageHeader().onFormat = [this] { guarded(&rptNewQuotePage2::PageHeader_Format); };
    header.onFormat = [this] { guarded(&rptNewQuotePage2::GroupHeader1_Format); };
    detail().onFormat = [this] { guarded(&rptNewQuotePage2::Detail_Format); };
    footer.onFormat = [this] { guarded(&rptNewQuotePage2::GroupFooter1_Format); };
    pageFooter().onFormat = [this] { guarded(&rptNewQuotePage2::PageFooter_Format); };
    reportFooter().onFormat = [this] { guarded(&rptNewQuotePage2::ReportFooter_Format); };
    onReportEnd = [this] { guarded(&rptNewQuotePage2::ActiveReport_ReportEnd); };
    // Errors met by the page head take the same showOnce route as a failed option look-up in
    // Detail_Format.
    mHead->onError = [this](const QString& text) { showOnce(text); };
}

rptNewQuotePage2::~rptNewQuotePage2() = default;

// ---- Layout ------------------------------------------------------------------------------------

void rptNewQuotePage2::buildPageFooter()
{
    ReportSection& s = pageFooter();
    s.height = 360;
    ReportControl& page = s.addLabel(QStringLiteral("lblPageNumber"), { 0, 60, 4000, kRow }, QString());
    page.bold = true;
    page.fontSize = 9;
    page.visible = false;
    ReportControl& version
        = s.addLabel(QStringLiteral("lblVersion"), { kWidth - 4000, 60, 4000, 240 }, QString());
    version.fontSize = 8;
    version.alignment = Qt::AlignRight | Qt::AlignTop;
}

void rptNewQuotePage2::buildReportFooter()
{
    ReportSection& s = reportFooter();
    s.height = 1260;
    // Left edge shared by the net cost box and the currency line. The heading runs from 5488 to
    // 9684, which leaves 60 inside the box edge and 60 before the rule at kExtendedLeft.
    const double left = 5428;
    s.addBox(QStringLiteral("shpNetCost"), { left, 60, kWidth - left, 360 });
    ReportControl& net = s.addLabel(QStringLiteral("lblNetCostHeading"),
        { left + 60, 105, kExtendedLeft - left - 120, kRow }, QStringLiteral("Net Cost @"));
    net.bold = true;
    net.fontSize = 10;
    net.alignment = Qt::AlignRight | Qt::AlignVCenter;
    net.wordWrap = false;
    // Bound to a field of the record: the project's net cost is read, not summed from the group
    // totals of this run.
    ReportControl& cost = s.addField(QStringLiteral("txtTotalOrderCost"),
        { kExtendedLeft + 45, 105, kWidth - kExtendedLeft - 90, kRow }, QStringLiteral("Tarno Cost"));
    cost.outputFormat = QStringLiteral("#,##0.00");
    cost.bold = true;
    cost.fontSize = 9;
    cost.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Spans exactly the height of the box, from 60 to 60 + 360 = 420; a change to the box has to
    // be repeated here.
    s.addLine(QStringLiteral("linNetCost"), { kExtendedLeft, 60 }, { kExtendedLeft, 420 });
    ReportControl& currency
        = s.addLabel(QStringLiteral("lblCurrency1"), { left, 480, kWidth - left, 240 }, QString());
    currency.fontSize = 9;
    currency.bold = true;
    currency.italic = true;
    currency.alignment = Qt::AlignRight | Qt::AlignTop;

    // The notes end at 5200, short of the box at 5428, so a long warning wraps beside the net cost
    // instead of running into it.
    ReportControl& notes = s.addLabel(QStringLiteral("lblMotorNotes"), { 0, 60, 5200, 1140 }, QString());
    notes.fontSize = 12;
    notes.bold = true;
}

// ---- Handlers ----------------------------------------------------------------------------------

void rptNewQuotePage2::ActiveReport_ReportStart()
{
    // The start comes before the first record is current; the project's fields are on every row.
    const int multiplier = records().columnIndex(QStringLiteral("Multiplier"));
    // Without the column or without rows the percentage stays an invalid QVariant. The row test
    // also keeps first() from being called on an empty list.
    const QVariant percent = multiplier >= 0 && !records().rows.isEmpty()
        ? records().rows.first().value(multiplier)
        : QVariant();
    control(QStringLiteral("lblNetCostHeading"))->text
        = rptOrder::NetCostHeading(numberOf(percent), mShipWeightText);
    control(QStringLiteral("lblVersion"))->text = QStringLiteral("v:") + VersionText();
    control(QStringLiteral("lblCurrency"))->text = CurrencyLine();
    // Copied from the letterhead's label, so the two currency lines of the quotation cannot
    // differ.
    control(QStringLiteral("lblCurrency1"))->text = control(QStringLiteral("lblCurrency"))->text;
}

void rptNewQuotePage2::PageHeader_Format()
{
    // Counted once per page header; ActiveReport_ReportEnd relies on this for the number of pages.
    mPageNumber = int16_t(mPageNumber + 1);
    FillFanPageHeaderDates(*this);
}

void rptNewQuotePage2::GroupHeader1_Format()
{
    // A fan's net price counts its own lines only, whatever became of the previous footer.
    mGroupTotal = 0;
    mGroupExtended = Currency();
    // Has to run before the fan's first detail row, which divides by mFanQuantity.
    mHead->format(*this);
}

void rptNewQuotePage2::Detail_Format()
{
    // Every line of the fan counts in the net price of one fan, shown or not; the head keeps
    // mFanQuantity at 1 or more.
    const double cost = numberOf(value(QStringLiteral("Cost")));
    const double quantity = numberOf(value(QStringLiteral("Quantity")));
    // Rounded to four decimals line by line. A cost of 12.50 with quantity 4 for 2 fans adds
    // 250000, that is 25.00 per fan. A cost of 10.00 with quantity 1 for 3 fans adds 33333, and
    // three times 3.3333 is 9.9999, while mGroupExtended takes the full 10.00.
    mGroupTotal += int64_t(vb::Round(cost * quantity / mFanQuantity * 10000));
    mGroupExtended += LineAmount(value(QStringLiteral("Quantity")), value(QStringLiteral("Cost")));
    control(QStringLiteral("txtExtended"))->text = vb::Format(quantity * cost, kPriceFormat);

    const QString type = value(QStringLiteral("Type")).toString();
    const bool pageHead = type == QLatin1String("BLOWERS") || type == QLatin1String("MOTORS")
        || type == QLatin1String("DRIVES");
    // Assigned for every row, since the section is reused: a line hidden for a blower would
    // otherwise keep the following option hidden too. The hidden types have already been added to
    // both totals above.
    detail().visible = !pageHead;
    if (pageHead)
        return;
    const QString code = value(QStringLiteral("Code")).toString();
    const QString name = value(QStringLiteral("Item Name")).toString();
    const QString frame = value(QStringLiteral("Frame")).toString();
    control(QStringLiteral("txtItemName"))->text
        = frame.isEmpty() ? name : name + QStringLiteral(":  ") + frame;
    // Cleared first, so that a line whose cost turns out empty below does not show the price of
    // the line before it.
    control(QStringLiteral("txtPrice"))->text.clear();
    QString partNumber = code;
    if (type == QLatin1String("OPTION")) {
        // A failing look-up is reported and the line keeps its own code.
        try {
            // An empty result is no error: the option then prints under its own code.
            if (const std::optional<QString> reference = OptionReference(code, *this))
                partNumber = *reference;
        } catch (const std::exception& error) {
            showOnce(platform::ErrorText(error));
        }
    }
    control(QStringLiteral("txtPartNumber"))->text = partNumber;
    // Called once the name and part number hold this row's text, so that the fitting does not work
    // on the previous row's.
    FitOptionLine(detail());
    const QVariant price = value(QStringLiteral("Cost"));
    // Checked last, when the totals, name and part number are already set; the exception skips
    // only the price text.
    if (price.isNull() || !price.isValid())
        throw std::runtime_error(
            QStringLiteral("The price of the line %1 (%2) is empty.")
                .arg(value(QStringLiteral("Code")).toString(), value(QStringLiteral("Item Name")).toString())
                .toStdString());
    control(QStringLiteral("txtPrice"))->text = vb::FormatVariant(price, kPriceFormat);
}

void rptNewQuotePage2::GroupFooter1_Format()
{
    // Both totals are copied before they are cleared, and the texts below are made from the
    // copies.
    const int64_t each = mGroupTotal;
    const Currency extended = mGroupExtended;
    mGroupTotal = 0;
    mGroupExtended = Currency();
    // The last fan's footer ends no page: the project's net cost follows on the same page.
    if (currentRow() >= records().rows.size() - 1)
        groupFooter(QStringLiteral("GroupFooter1"))->newPage = ReportSection::NoNewPage;
    control(QStringLiteral("txtListPriceEach"))->text = amount(each);
    // The group's own net price, which the project's net cost adds up: one fan's price times the
    // fans misses it by a cent or so where a line is not one per fan.
    control(QStringLiteral("txtTotalExtendedCost"))->text = amount(extended.raw());
}

void rptNewQuotePage2::PageFooter_Format()
{
    control(QStringLiteral("lblPageNumber"))->text = QStringLiteral("Page: ") + QString::number(mPageNumber)
        + QStringLiteral(" of ") + QString::number(gReportPageCount);
}

void rptNewQuotePage2::ReportFooter_Format()
{
    // The motor flags are read after the last fan, so the warnings can cover the whole project
    // rather than a single group.
    control(QStringLiteral("lblMotorNotes"))->text
        = rptOrder::MotorNotesText(mMotorFound, mMotor1725Unchecked, mMotor60CycleUnchecked);
}

void rptNewQuotePage2::ActiveReport_ReportEnd()
{
    // Stored at the end, when no further page header can raise the number.
    gReportPageCount = mPageNumber;
}

std::unique_ptr<platform::Report> MakeNewQuotePage2(frmCart& cart)
{
    // A cart without the ship weight box gives an empty text instead of a null dereference.
    return std::make_unique<rptNewQuotePage2>(cart.txtShipWeight ? cart.txtShipWeight->text() : QString());
}
