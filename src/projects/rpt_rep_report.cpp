// The rep report cover: addresses, quote information, the cost and mark-up breakdown the cart
// fills, the freight wording and the question before costs leave by e-mail.
#include "projects/rpt_rep_report.h"
#include "projects/figure_text.h"

#include "cart/frm_cart.h"
#include "platform/clock.h"
#include "platform/vb_numbers.h"
#include "shell/gui/report_services.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"

#include <QColor>
#include <QLineEdit>
#include <QRadioButton>
#include <exception>

using namespace platform;

namespace {

// Prints a one-page cover whose whole content sits in the page header, while the project's rows
// stay hidden and only keep the run going. The constructor places the controls; the report start
// words the freight from the texts given to the constructor, and the page header's format adds
// what needs a current row. The breakdown's figures are written into the named fields by the
// caller between construction and run, so those names are a contract with it. With price style 1
// the report start writes the freight figure itself, over whatever the caller put there.
constexpr int kRepCost = 1;
const int kRightTop = Qt::AlignRight | Qt::AlignTop;

// Bold unless told otherwise, since nearly all labels on this cover are captions; only "products
// by:" turns it off.
ReportControl& label(ReportSection& s, const QString& name, const QRectF& rect, const QString& text,
    double size, bool bold = true, int alignment = Qt::AlignLeft | Qt::AlignTop)
{
    ReportControl& c = s.addLabel(name, rect, text);
    c.fontSize = size;
    c.bold = bold;
    c.alignment = alignment;
    return c;
}

// Binds the control to a column of the current row. Controls with no column are added directly
// with addField and get their text from a handler or from the caller.
ReportControl& field(
    ReportSection& s, const QString& name, const QRectF& rect, const QString& column, double size = 10)
{
    ReportControl& f = s.addField(name, rect, column);
    f.fontSize = size;
    return f;
}

// A bound value as the page prints it: Null as nothing, a number without trailing zeros.
QString valueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Floating-point values take their own path through FigureText; a whole number such as 30 goes
    // through toString and prints as "30".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return FigureText(value);
    return value.toString();
}

} // namespace

// The order is part of the meaning: entries 0 to 4 fill the left half of the breakdown from top to
// bottom and 5 to 9 the right half. Moving a name here moves its figure to another caption.
const QStringList& rptRepReport::figureFields()
{
    static const QStringList names { QStringLiteral("txtListPrice"), QStringLiteral("txtMultiplier"),
        QStringLiteral("txtTarnoCost"), QStringLiteral("txtNonTarnoCost"), QStringLiteral("txtTotalCost"),
        QStringLiteral("txtMarkUp"), QStringLiteral("txtFreight"), QStringLiteral("txtTarnoPrice"),
        QStringLiteral("txtNonTarnoPrice"), QStringLiteral("txtTotalPrice") };
    return names;
}

QString rptRepReport::CostsQuestion()
{
    return QStringLiteral("This Report contains costs.  Are you sure you want to e-mail it?");
}

rptRepReport::rptRepReport(int priceStyle, const QString& freightText, const QString& shipWeightText)
    : Report(QStringLiteral("rptRepReport"))
    , mPriceStyle(priceStyle)
    , mFreightText(freightText)
    , mShipWeightText(shipWeightText)
{
    // The cover is portrait whatever the quotation pages behind it are; the orientation belongs
    // to the layout, so a run leaves the printer's settings alone.
    setPaperSize({ 12240, 15840 });
    // At 1440 twips to the inch the page is 8.5 by 11 inches. The two margins of 720 leave 10800
    // twips across, and the layout below reaches 10560.
    setLandscape(false);
    leftMargin = rightMargin = topMargin = bottomMargin = 720;
    caption = QStringLiteral("Rep Report");

    // The other sections get no height, so nothing but the page header takes room on the page.
    reportHeader().height = 0;
    buildPageHeader();
    // The rows only drive the run: one page whatever the project's line count.
    detail().height = 408;
    // No handler ever turns this back on, so the two fields below are bound but not printed.
    detail().visible = false;
    field(detail(), QStringLiteral("txtItemName"), { 60, 60, 3000, 288 }, QStringLiteral("Item Name"));
    field(detail(), QStringLiteral("txtQuantity"), { 3120, 60, 900, 288 }, QStringLiteral("Quantity"));
    pageFooter().height = 0;
    reportFooter().height = 0;

    // Comes before the handlers below are assigned, so the ones set here are those that stay in
    // force, above all the toolbar's, which has to ask before costs are e-mailed.
    PrepareReportHandlers(*this);
    onReportStart = [this] { guarded(&rptRepReport::ActiveReport_ReportStart); };
    onPageStart = [this] { guarded(&rptRepReport::ActiveReport_PageStart); };
    pageHeader().onFormat = [this] { guarded(&rptRepReport::PageHeader_Format); };
    // Called directly and not through guarded, which takes only handlers without parameters.
    onToolbarClick = [this](const QString& caption) { ActiveReport_ToolbarClick(caption); };
}

// One mErrors object serves all wrapped handlers of this report, so they can be written plainly
// and leave their errors to it.
void rptRepReport::guarded(void (rptRepReport::*handler)())
{
    mErrors.guard([&] { (this->*handler)(); });
}

// ---- Layout ------------------------------------------------------------------------------------

void rptRepReport::buildPageHeader()
{
    ReportSection& s = pageHeader();
    // Ends exactly where the "REP USE ONLY" line does (11100 + 600). Anything added below that
    // line needs a larger height here.
    s.height = 11700;

    label(s, QStringLiteral("Label1"), { 60, 300, 8340, 540 }, QStringLiteral("Rep Report"), 20);
    label(s, QStringLiteral("Label65"), { 2655, 405, 2520, 360 }, QStringLiteral("products by:"), 14, false,
        kRightTop);
    // Wrapping is off so that each part of the maker's name stays on its one line beside the
    // title.
    label(s, QStringLiteral("Label66"), { 4905, 315, 3195, 450 }, kMakerNameFirst.read(), 20, true, kRightTop)
        .wordWrap
        = false;
    label(s, QStringLiteral("Label2"), { 7560, 360, 2925, 360 }, kMakerNameRest.read(), 14, true, kRightTop)
        .wordWrap
        = false;

    // From and To.
    s.addBox(QStringLiteral("Shape4"), { 60, 1080, 5280, 2580 });
    label(s, QStringLiteral("Label9"), { 180, 1140, 1200, 420 }, QStringLiteral("From"), 14);
    s.addLine(QStringLiteral("Line2"), { 120, 1740 }, { 5280, 1740 });
    field(s, QStringLiteral("Field2"), { 180, 1800, 5040, 1800 }, QStringLiteral("Order From"), 11);
    s.addBox(QStringLiteral("Shape6"), { 5460, 1080, 5100, 2580 });
    label(s, QStringLiteral("Label11"), { 5580, 1140, 600, 420 }, QStringLiteral("To:"), 14);
    // One line only. A value too long for it is set smaller when the page header is formatted,
    // which works on this control by name.
    field(s, QStringLiteral("txtContact"), { 6300, 1140, 4140, 300 }, QStringLiteral("Contact"), 11).wordWrap
        = false;
    field(s, QStringLiteral("txtCompany"), { 6300, 1440, 4140, 300 }, QStringLiteral("Company"), 11).wordWrap
        = false;
    s.addLine(QStringLiteral("Line47"), { 5460, 1740 }, { 10500, 1740 });
    field(s, QStringLiteral("Field3"), { 5580, 1860, 4860, 1740 }, QStringLiteral("Ship To"), 11);

    // The project line.
    s.addBox(QStringLiteral("Shape8"), { 60, 3900, 10500, 480 });
    label(s, QStringLiteral("Label15"), { 120, 3960, 1440, 360 }, QStringLiteral("Project ID:"), 14);
    field(s, QStringLiteral("Field6"), { 1620, 4020, 8640, 300 }, QStringLiteral("Reference"), 11).wordWrap
        = false;

    // Quote information.
    s.addBox(QStringLiteral("Shape9"), { 60, 4680, 10500, 3840 });
    label(s, QStringLiteral("Label67"), { 120, 4740, 2640, 300 }, QStringLiteral("Quote Information"), 12);
    label(s, QStringLiteral("Label68"), { 60, 5220, 1680, 300 }, QStringLiteral("Freight:"), 10, true,
        kRightTop);
    // Holds the freight wording in words; the similarly named txtFreight in the breakdown holds
    // the freight figure.
    s.addField(QStringLiteral("txtFreight1"), { 1800, 5220, 8700, 300 }, QString());
    label(s, QStringLiteral("Label69"), { 60, 5700, 1680, 300 }, QStringLiteral("Payment Terms:"), 10, true,
        kRightTop);
    field(s, QStringLiteral("Field8"), { 1800, 5700, 8700, 300 }, QStringLiteral("Terms"));
    label(
        s, QStringLiteral("Label72"), { 720, 6180, 1020, 300 }, QStringLiteral("Date:"), 10, true, kRightTop);
    // Has no column because its sentence joins the current time with the project's validity in
    // days.
    s.addField(QStringLiteral("txtQuotationCreated"), { 1800, 6180, 8700, 300 }, QString());
    s.addLine(QStringLiteral("Line48"), { 60, 6600 }, { 10560, 6600 });
    // The breakdown is drawn inside the Quote Information box: its last row ends at 6660 + 4 * 360
    // + 300 = 8400, and the box ends at 4680 + 3840 = 8520.
    buildBreakdown();

    // Notes.
    s.addBox(QStringLiteral("Shape13"), { 60, 8640, 10500, 2340 });
    label(s, QStringLiteral("Label71"), { 120, 8700, 3600, 300 },
        QStringLiteral("Exceptions and other notes:"), 12);
    field(s, QStringLiteral("Field9"), { 120, 9060, 10380, 1860 }, QStringLiteral("Quotation Notes"));

    ReportControl& repUse = label(s, QStringLiteral("Label83"), { 60, 11100, 10500, 600 },
        QStringLiteral("REP USE ONLY"), 20, true, Qt::AlignHCenter | Qt::AlignTop);
    repUse.italic = true;
    repUse.foreColor = QColor(0x80, 0x80, 0x80);
}

void rptRepReport::buildBreakdown()
{
    ReportSection& s = pageHeader();
    // The right captions carry names of their own because the report start looks up
    // lblFreightCaption to add the weight. The left ones are not looked up and are simply
    // numbered.
    struct Row {
        const char* leftCaption;
        const char* rightCaptionName;
        const char* rightCaption;
    };
    // The rows must keep the order of figureFields, as captions and figures are matched by
    // position alone.
    const Row rows[5] = {
        { "List Price of Fans:", "lblMarkUpCaption", "Mark-Up on Tarno Items:" },
        { "Rep Multiplier on Tarno List Price %:", "lblFreightCaption", "Freight:" },
        { "Tarno Items Cost", "lblTarnoPriceCaption", "Total Tarno Items - Quote:" },
        { "Non Tarno Items Cost:", "lblNonTarnoPriceCaption", "Total Non Tarno Items - Quote:" },
        { "Total Tarno and Non Tarno Items Cost:", "lblTotalPriceCaption", "Quote to Contractor:" },
    };
    const QStringList& figures = figureFields();
    const int right = Qt::AlignRight | Qt::AlignTop;
    for (int r = 0; r < 5; ++r) {
        // Rows are 360 apart and 300 high: the first starts at 6660, the last at 8100.
        const double top = 6660 + r * 360;
        // The last left caption is the longest, so it starts at 0 instead of 120 and is 120 wider.
        // Both forms end at 4200, where the figures begin.
        const bool last = r == 4;
        label(s, QStringLiteral("lblCostCaption%1").arg(r + 1),
            { last ? 0.0 : 120.0, top, last ? 4200.0 : 4080.0, 300 },
            QString::fromLatin1(rows[r].leftCaption), 10, true, kRightTop)
            .wordWrap
            = false;
        ReportControl& cost = s.addField(figures[r], { 4200, top, 1200, 300 }, QString());
        cost.alignment = right;
        cost.figure = true;
        label(s, QString::fromLatin1(rows[r].rightCaptionName), { 5520, top, 3720, 300 },
            QString::fromLatin1(rows[r].rightCaption), 10, true, kRightTop)
            .wordWrap
            = false;
        // The right half lies five places further on in the list: row index 1, captioned
        // "Freight:", takes entry 6, txtFreight.
        ReportControl& price = s.addField(figures[r + 5], { 9240, top, 1200, 300 }, QString());
        price.alignment = right;
        price.figure = true;
    }
}

// ---- Handlers ----------------------------------------------------------------------------------

void rptRepReport::ActiveReport_ReportStart()
{
    // The freight box's leading number decides the wording; "Rep Cost" also shows the amount.
    const double freight = vb::Val(mFreightText);
    // Both controls are dereferenced without a test, so the layout must contain them under these
    // names.
    ReportControl& amount = *control(QStringLiteral("txtFreight"));
    ReportControl& wording = *control(QStringLiteral("txtFreight1"));
    if (mPriceStyle == kRepCost) {
        // An empty box, or text that does not begin with a number, counts as 0 and therefore as
        // freight not included.
        if (freight == 0) {
            amount.text = QStringLiteral("Plus Freight");
            wording.text = QStringLiteral("Plus Freight");
        } else {
            // The test uses only the leading number, but the box's whole text is formatted; "250"
            // becomes a currency amount of 250.00.
            amount.text = vb::Format(mFreightText, QStringLiteral("Currency"));
            wording.text = QStringLiteral("Freight Allowed");
        }
    } else {
        // In the other styles only the wording is set here, and txtFreight keeps the text the
        // caller wrote into it.
        wording.text = freight == 0 ? QStringLiteral("Plus Freight") : QStringLiteral("Freight Allowed");
    }
    // Only the weight varies; the class is fixed text. A weight text of "1250" gives "Freight
    // (1,250 lbs, class 85)".
    control(QStringLiteral("lblFreightCaption"))->text = QStringLiteral("Freight (")
        + vb::Format(vb::Val(mShipWeightText), QStringLiteral("#,##0")) + QStringLiteral(" lbs, class 85)");
}

void rptRepReport::ActiveReport_PageStart()
{
    StampDoNotSend(*this);
}

void rptRepReport::PageHeader_Format()
{
    // Done here and not at the report start because "Valid Days" needs a current row. The date is
    // the moment the page is formatted, not a stored one, so printing the cover again gives a new
    // date. A Null number of days prints as nothing.
    control(QStringLiteral("txtQuotationCreated"))->text
        = vb::Format(platform::now(), QStringLiteral("mm/dd/yyyy h:Nn am/pm"))
        + QStringLiteral(" and supercedes any previous quotation.  Quotation is valid for ")
        + valueText(value(QStringLiteral("Valid Days"))) + QStringLiteral(" days.");
    // The contact and the company each have one line beside "To:": a long e-mail address is set
    // smaller rather than cut.
    for (const char* name : { "txtContact", "txtCompany" })
        FitFieldText(*control(QLatin1String(name)), *this);
}

void rptRepReport::ActiveReport_ToolbarClick(const QString& caption)
{
    // The parameter hides the report's own caption, so this compares the text of the button that
    // was clicked.
    if (caption == QLatin1String(kEmailCaption)) {
        // The costs are the rep's own; they leave only when the rep says so twice.
        if (AskYesNo(CostsQuestion()) != 6)
            return;
        // Reached only when the question was answered with 6; any other answer has already left
        // the handler with nothing sent.
        EmailReport(this, tag, QString());
        // Without this return the click would go on to the shared handler too, after the e-mail
        // has been dealt with.
        return;
    }
    HandleReportToolbarClick(*this, caption);
}

std::unique_ptr<platform::Report> MakeRepReport(frmCart& cart)
{
    // The value when no button is checked. Like every style other than kRepCost it leaves the
    // freight figure to the caller.
    int style = 4;
    for (int i = 0; i < int(cart.optPricing.size()); ++i) {
        // Entries without a button are skipped, and the position of the first checked one is the
        // style number, so the order of the cart's buttons matters.
        if (cart.optPricing[size_t(i)] && cart.optPricing[size_t(i)]->isChecked()) {
            style = i;
            break;
        }
    }
    // A missing box counts as empty text, which leads to "Plus Freight" and a weight of 0 lbs. The
    // texts are taken now; the caller still has to write the figures before running the report.
    return std::make_unique<rptRepReport>(style, cart.txtFreight ? cart.txtFreight->text() : QString(),
        cart.txtShipWeight ? cart.txtShipWeight->text() : QString());
}
