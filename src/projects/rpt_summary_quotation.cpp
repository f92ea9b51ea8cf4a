// The summary cover. Its page header is the whole visible page; the rows only drive the run, and
// the group footer holds the other vendors' items, which go on over further pages when long.
#include "projects/rpt_summary_quotation.h"

#include "cart/frm_cart.h"
#include "platform/clock.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "projects/rpt_non_tarno_items.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"

#include <QLineEdit>
#include <QRadioButton>
#include <exception>

using namespace platform;

namespace {

ReportControl& label(ReportSection& s, const QString& name, const QRectF& rect, const QString& text,
    double size, bool bold = false, int alignment = Qt::AlignLeft | Qt::AlignTop)
{
    ReportControl& l = s.addLabel(name, rect, text);
    l.fontSize = size;
    l.bold = bold;
    l.alignment = alignment;
    return l;
}

ReportControl& field(
    ReportSection& s, const QString& name, const QRectF& rect, const QString& column, double size = 10)
{
    ReportControl& f = s.addField(name, rect, column);
    f.fontSize = size;
    return f;
}

// A framed block: box, bold caption and the field under it.
void block(ReportSection& s, const char* box, double top, double height, const char* caption,
    const QString& captionText, double captionWidth, const char* fieldName, const QString& column)
{
    s.addBox(QString::fromLatin1(box), { 60, top, 10500, height });
    label(s, QString::fromLatin1(caption), { 120, top + 60, captionWidth, 300 }, captionText, 12, true);
    field(s, QString::fromLatin1(fieldName), { 120, top + 420, 10380, height - 480 }, column);
}

} // namespace

rptSummaryQuotation::rptSummaryQuotation(Kind kind, const QString& freightText, bool repCost)
    : Report(kind == Kind::NewSummary ? QStringLiteral("rptNewSummaryQuotation")
                                      : QStringLiteral("rptSummaryQuotation"))
    , mKind(kind)
    , mFreightText(freightText)
    , mRepCost(repCost)
{
    // Portrait belongs to the layout: a run never touches the printer's settings.
    setPaperSize({ 12240, 15840 });
    setLandscape(false);
    leftMargin = rightMargin = topMargin = bottomMargin = 720;
    caption = QStringLiteral("Summary Quotation");
    // The cart's output gives the same titles; these hold for any other caller.
    tag = kind == Kind::NewSummary ? QStringLiteral("Brulex Quotation")
                                   : QStringLiteral("Summary and Grouped Quotation");

    ReportSection& h = pageHeader();
    h.height = 11796;
    label(h, QStringLiteral("Label1"), { 90, 270, 8325, 540 }, QStringLiteral("Quotation Summary"), 20, true);
    label(h, QStringLiteral("Label65"), { 2970, 405, 2520, 360 }, QStringLiteral("products by:"), 12, false,
        Qt::AlignRight | Qt::AlignTop);
    label(h, QStringLiteral("Label66"), { 5175, 315, 3195, 450 }, kMakerNameFirst.read(), 20, false,
        Qt::AlignRight | Qt::AlignTop);
    label(h, QStringLiteral("Label2"), { 7785, 360, 2925, 360 }, kMakerNameRest.read(), 14, true,
        Qt::AlignRight | Qt::AlignTop);

    h.addBox(QStringLiteral("Shape4"), { 60, 1080, 5280, 2580 });
    label(h, QStringLiteral("Label9"), { 180, 1140, 1200, 360 }, QStringLiteral("From:"), 14, true);
    h.addLine(QStringLiteral("Line2"), { 60, 1560 }, { 5280, 1560 });
    // The From block is the user's card: name, company, street, city, a blank line, phone and fax,
    // seven lines at 11 points. The field takes the whole frame below its heading, so the fax
    // line prints whole.
    field(h, QStringLiteral("Field2"), { 180, 1620, 5040, 1980 }, QStringLiteral("Order From"), 11);

    h.addBox(QStringLiteral("Shape6"), { 5460, 1080, 5100, 2580 });
    label(h, QStringLiteral("Label11"), { 5580, 1140, 600, 360 }, QStringLiteral("To:"), 14, true);
    h.addLine(QStringLiteral("Line47"), { 5460, 1560 }, { 10500, 1560 });
    // One 11-point line each, as high as a line of that size (the 240 of the design cut its foot).
    field(h, QStringLiteral("txtContact"), { 5580, 1620, 4860, 280 }, QStringLiteral("Contact"), 11);
    field(h, QStringLiteral("txtCompany"), { 5580, 1920, 4860, 280 }, QStringLiteral("Company"), 11);
    field(h, QStringLiteral("Field3"), { 5580, 2220, 4860, 1380 }, QStringLiteral("Ship To"), 11);

    h.addBox(QStringLiteral("Shape8"), { 60, 3900, 10500, 480 });
    label(h, QStringLiteral("Label15"), { 120, 3960, 1440, 360 }, QStringLiteral("Project ID:"), 14, true);
    field(h, QStringLiteral("Field6"), { 1620, 4020, 8640, 300 }, QStringLiteral("Reference"), 11);

    block(h, "Shape9", 4920, 1320, "Label67", QStringLiteral("Quote:"), 1020, "txtQuote", QString());
    block(h, "Shape10", 6360, 840, "Label68", QStringLiteral("Freight:"), 1020, "txtFreight", QString());
    block(h, "Shape11", 7320, 840, "Label69", QStringLiteral("Terms:"), 1020, "Field8",
        QStringLiteral("Terms"));
    block(h, "Shape12", 8280, 840, "Label70", QStringLiteral("Quotation Created:"), 2520,
        "txtQuotationCreated", QString());
    block(h, "Shape13", 9180, 2340, "Label71", QStringLiteral("Exceptions and other notes:"), 3600, "Field9",
        QStringLiteral("Quotation Notes"));

    // One group over all rows; the rows themselves never print.
    addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QString(), 0, 360);
    detail().height = 240;
    detail().visible = false;
    detail().addField(QStringLiteral("txtItemName"), { 0, 0, 3000, 240 }, QStringLiteral("Item Name"));
    detail().addField(QStringLiteral("txtQuantity"), { 3000, 0, 1000, 240 }, QStringLiteral("Quantity"));
    detail().onFormat = [this] { detail().visible = false; };
    groupFooter(QStringLiteral("GroupFooter1"))
        ->addSubReport(QStringLiteral("SubReport2"), { 60, 0, kNonTarnoItemsWidth, 300 }, nullptr);

    // Toolbar, zoom and window placement (maximised the first time); no rows cancels the run.
    PrepareReportHandlers(*this);
    onReportStart = [this] { guarded(&rptSummaryQuotation::ActiveReport_ReportStart); };
    pageHeader().onFormat = [this] { guarded(&rptSummaryQuotation::PageHeader_Format); };
    onReportEnd = [this] { ActiveReport_ReportEnd(); };
}

rptSummaryQuotation::~rptSummaryQuotation() = default;

void rptSummaryQuotation::guarded(void (rptSummaryQuotation::*handler)())
{
    mErrors.guard([&] { (this->*handler)(); });
}

QString rptSummaryQuotation::QuoteSentence(int lastPage, const QVariant& amount)
{
    return QStringLiteral("For the pages(s) 1 through ") + QString::number(lastPage)
        + QStringLiteral(", we are pleased to quote the sum of ")
        + vb::FormatVariant(amount, QStringLiteral("Currency"));
}

QString rptSummaryQuotation::CreatedSentence(const QDateTime& moment, const QVariant& validDays)
{
    return vb::Format(moment, QStringLiteral("mm/dd/yyyy h:Nn am/pm"))
        + QStringLiteral(" and supercedes any previous quotation.  Quotation is valid for ")
        + textOf(validDays) + QStringLiteral(" days.");
}

QString rptSummaryQuotation::FreightWording(const QString& freightText)
{
    return vb::Val(freightText) == 0 ? QStringLiteral("Plus Freight") : QStringLiteral("Freight Allowed");
}

void rptSummaryQuotation::ActiveReport_ReportStart()
{
    mErrors.clear();
    // A fresh items block for every run; it reads the price/order database itself.
    control(QStringLiteral("SubReport2"))->subReport = MakeNonTarnoItems(mRepCost);
    control(QStringLiteral("txtFreight"))->text = FreightWording(mFreightText);
}

void rptSummaryQuotation::PageHeader_Format()
{
    const bool isNew = mKind == Kind::NewSummary;
    const int lastPage = isNew ? gReportPageCount + 1 : gReportPageCount;
    const QVariant amount = value(isNew ? QStringLiteral("Tarno Cost") : QStringLiteral("Total Quote"));
    control(QStringLiteral("txtQuote"))->text = QuoteSentence(lastPage, amount);
    control(QStringLiteral("txtQuotationCreated"))->text
        = CreatedSentence(platform::now(), value(QStringLiteral("Valid Days")));
    // The contact and the company each have one line under "To:": a long e-mail address is set
    // smaller rather than cut.
    for (const char* name : { "txtContact", "txtCompany" })
        FitFieldText(*control(QLatin1String(name)), *this);
}

void rptSummaryQuotation::ActiveReport_ReportEnd()
{
    // The block's pages are laid out by now; the instance goes with the run.
    if (ReportControl* sub = control(QStringLiteral("SubReport2")))
        sub->subReport.reset();
}

namespace {

bool repCostChosen(frmCart& cart)
{
    return cart.optPricing[1] && cart.optPricing[1]->isChecked();
}

QString freightOf(frmCart& cart)
{
    return cart.txtFreight ? cart.txtFreight->text() : QString();
}

} // namespace

std::unique_ptr<Report> MakeNewSummaryQuotation(frmCart& cart)
{
    return std::make_unique<rptSummaryQuotation>(
        rptSummaryQuotation::Kind::NewSummary, freightOf(cart), repCostChosen(cart));
}

std::unique_ptr<Report> MakeSummaryQuotation(frmCart& cart)
{
    return std::make_unique<rptSummaryQuotation>(
        rptSummaryQuotation::Kind::Summary, freightOf(cart), repCostChosen(cart));
}
