// The cart's output operation: Preview and Print of the Order and Quotation tabs, the workbench
// fan's price sheet and the order written as PDF for the e-mailed order. The layouts themselves
// come through CartReports().

#include "cart/cart_globals.h"
#include "cart/cart_window_seam.h"
#include "cart/frm_cart.h"
#include "cart/report_numbering.h"

#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <stdexcept>

using namespace platform;

namespace {

// The preview's own print tool sits third on its toolbar; an id that no handler serves leaves
// the tool on the toolbar doing nothing.
constexpr int kPrintToolPosition = 2;
constexpr int kUnservedToolId = 100;

// Every document of the cart lists the fans and prints the other makers' items beneath them.
constexpr const char* kOnlyOtherItemsText
    = "Cart is empty: this project holds other makers' items only.  The quotation and the order list "
      "the fans in the cart, with the other items beneath them, so there is nothing to print until a "
      "fan is placed in the cart.";
// A project removed behind the window (by another copy of the program) has no lines left to print:
// saying the cart is empty would tell the user something that is not so.
constexpr const char* kProjectGoneText
    = "This pricing project is no longer in the price database, so there is nothing to print.  Open "
      "another pricing file or start a new one.";

// The hourglass of one output; every way out gives the pointer back (a report's toolbar set-up
// takes it down before a preview, which is why this one does not count its own).
class OutputHourglass {
public:
    OutputHourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~OutputHourglass() { restore(); }
    OutputHourglass(const OutputHourglass&) = delete;
    OutputHourglass& operator=(const OutputHourglass&) = delete;
    static void restore()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

// The rows of the report data control as the layouts take them: every column of the join, in
// the order of the SELECT. Each row is copied whole, by position: looking every value up by its
// column's name costs a scan of the columns per value, most of a long document's work.
ReportRecords RecordsOf(const RecordSource& rows)
{
    ReportRecords records;
    records.columns = rows.fieldNames();
    records.rows.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row)
        records.rows << rows.valuesAt(row);
    return records;
}

// A fan priced with motor and drives cannot be built without its duty: the fan speed, or both
// airflow and pressure. A group with one motor or drive line, or none, never lacks it.
bool FanLacksDuty(const RecordSource& line, int32_t orderId)
{
    const QVariant count = gPriceDb->scalar(
        QStringLiteral("Select count(*) as totCount from [Order Details] where ([Type]='MOTORS' or "
                       "[Type]='DRIVES') and [Group Id]=? and [Order ID]=?"),
        { line.value(QStringLiteral("[Group Id]")), orderId });
    if (numberOf(count) <= 1)
        return false;
    return vb::Val(line.text(QStringLiteral("[RPM]"))) == 0
        && (vb::Val(line.text(QStringLiteral("[CFM]"))) == 0
            || vb::Val(line.text(QStringLiteral("[SP]"))) == 0);
}

// The layouts of a price style's document: the detail runs first, the cover takes its pages.
struct QuotationDocument {
    CartReportSeam::Layout detail;
    CartReportSeam::Layout cover;
    // The maker's quotation runs on the output's rows; the grouped quotation reads its own.
    bool detailTakesRecords;
    // The rep report cover, with its price fields.
    bool repCover;
    // The cover's save and e-mail title; the rep cover has none of its own.
    QString tag;
};

QuotationDocument DocumentOf(int style)
{
    const CartReportSeam& layouts = CartReports();
    switch (style) {
    case 4:
        return { layouts.newQuotePage2, layouts.newSummaryQuotation, true, false,
            QStringLiteral("Brulex Quotation") };
    case 1:
    case 3:
        return { layouts.groupQuote, layouts.repReport, false, true, QString() };
    default:
        return { layouts.groupQuote, layouts.summaryQuotation, false, false,
            QStringLiteral("Summary and Grouped Quotation") };
    }
}

// The field of a layout the output fills; a layout without it cannot take the value.
ReportControl& FieldOf(Report& report, const QString& name)
{
    ReportControl* control = report.control(name);
    if (!control)
        throw std::runtime_error(
            QStringLiteral("The report %1 has no field %2.").arg(report.name(), name).toStdString());
    return *control;
}

const QString kReportsQuery = QStringLiteral("Select * from [Orders] left join [Order Details] on "
                                             "[Orders].[Order id]=[Order details].[Order id] where "
                                             "[Orders].[Order Id]=? ");

} // namespace

bool frmCart::QuotationLayoutsExist(int style)
{
    const QuotationDocument document = DocumentOf(style);
    return document.detail && document.cover;
}

int frmCart::PriceStyle() const
{
    for (int style = 0; style < int(optPricing.size()); ++style)
        if (optPricing[size_t(style)]->isChecked())
            return style;
    return 4;
}

void frmCart::cmdPreviewQuotation_Click()
{
    PrintQuotationOrOrder(kOutputPreview);
}

void frmCart::cmdPrintQuotation_Click()
{
    PrintQuotationOrOrder(kOutputPrint);
}

void frmCart::PreviewOrPrint(Report& report, int16_t mode)
{
    mOutputReport = &report;
    struct Clear {
        Report*& report;
        ~Clear() { report = nullptr; }
    } clear { mOutputReport };
    if (mode == kOutputPreview) {
        OutputHourglass::restore();
        dialogService().showModal(report.name(), [&report, this] {
            report.show(this, true);
            return 0;
        });
        return;
    }
    QString error;
    if (!PrintReport(report, true, &error) && !error.isEmpty()) {
        OutputHourglass::restore();
        ShowError(error);
    }
}

void frmCart::FillRepReportFields(Report& cover, bool repCost) const
{
    const QString percent = QStringLiteral("%");
    const QString currency = QStringLiteral("Currency");
    FieldOf(cover, QStringLiteral("txtListPrice")).text = vb::Format(txtTarnoPrice->text(), currency);
    FieldOf(cover, QStringLiteral("txtMultiplier")).text = txtMultiplier->text() + percent;
    FieldOf(cover, QStringLiteral("txtTarnoCost")).text = txtTarnoCostUnbound->text();
    FieldOf(cover, QStringLiteral("txtNonTarnoCost")).text = txtNonTarnoCostUnbound->text();
    FieldOf(cover, QStringLiteral("txtTotalCost")).text = txtTotalCostUnbound->text();
    FieldOf(cover, QStringLiteral("txtMarkUp")).text = repCost ? txtMarkUp->text() + percent : QString();
    FieldOf(cover, QStringLiteral("txtFreight")).text
        = repCost ? vb::Format(txtFreight->text(), currency) : QString();
    FieldOf(cover, QStringLiteral("txtTarnoPrice")).text = repCost ? txtTarnoQuoteUnbound->text() : QString();
    FieldOf(cover, QStringLiteral("txtNonTarnoPrice")).text
        = repCost ? txtNonTarnoQuoteUnbound->text() : QString();
    FieldOf(cover, QStringLiteral("txtTotalPrice")).text
        = repCost ? vb::Format(txtTotalQuote->text(), currency) : QString();
}

void frmCart::PrintQuotation(int16_t mode, const ReportRecords& records, const QVariant& orderId)
{
    // Every style numbers the fans: the grouped quotation opens an option box per number.
    NumberFansByAccessorySet(*gPriceDb, int32_t(orderId.toLongLong()));

    const int style = PriceStyle();
    // The layouts stamp their pages by the cart's style as they run and while they are shown.
    struct StyleForStamps {
        std::function<int()> previous = gCartPriceStyle;
        ~StyleForStamps() { gCartPriceStyle = previous; }
    } styleForStamps;
    gCartPriceStyle = [style] { return style; };
    const QuotationDocument document = DocumentOf(style);
    if (!document.detail || !document.cover)
        throw std::runtime_error("The quotation report is not available.");

    std::unique_ptr<Report> detail = document.detail(*this);
    if (document.detailTakesRecords)
        detail->setRecords(records);
    if (!detail->run())
        return;
    // The cover names the detail's pages.
    gReportPageCount = int16_t(detail->pageCount());

    std::unique_ptr<Report> cover = document.cover(*this);
    if (document.repCover) {
        datReports->setRecordSource(kReportsQuery + QStringLiteral("order by [Group Id]"), { orderId });
        datReports->refresh();
        cover->setRecords(RecordsOf(datReports->recordset()));
        FillRepReportFields(*cover, style == 1);
    } else {
        cover->setRecords(records);
        cover->tag = document.tag;
    }
    if (!cover->run())
        return;
    // The detail pages go behind the cover as they are, each keeping its own paper and
    // orientation; the whole document prints.
    cover->insertPages(cover->pageCount(), detail->pages());
    detail.reset();
    cover->setPrintRange(cover->printFrom(), cover->pageCount());
    PreviewOrPrint(*cover, mode);
}

void frmCart::PrintFanPricing(int16_t mode)
{
    // The pricing sheet reads the bench lines, which still hold the model shown before a series
    // was chosen without one: that fan is no longer on the bench and must not reach paper.
    if (SeriesShownWithoutModel()) {
        OutputHourglass::restore();
        MsgBox(QStringLiteral("The workbench shows no model, so there is no fan pricing sheet to print.  "
                              "Choose the fan's model first."),
            MsgOk | MsgInformation);
        return;
    }
    if (!CartReports().fanPricing)
        throw std::runtime_error("The fan pricing report is not available.");
    std::unique_ptr<Report> report = CartReports().fanPricing(*this);
    FieldOf(*report, QStringLiteral("lblTag")).text = txtTag->text();
    if (!report->run())
        return;
    PreviewOrPrint(*report, mode);
}

void frmCart::connectOutput()
{
    connect(cmdPreviewOrder, &QPushButton::clicked, this, [this] { cmdPreviewOrder_Click(); });
    connect(cmdPrintOrder, &QPushButton::clicked, this, [this] { cmdPrintOrder_Click(); });
    connect(cmdEmailOrder, &QPushButton::clicked, this, [this] { cmdEmailOrder_Click(); });
    connect(cmdPreviewQuotation, &QPushButton::clicked, this, [this] { cmdPreviewQuotation_Click(); });
    connect(cmdPrintQuotation, &QPushButton::clicked, this, [this] { cmdPrintQuotation_Click(); });
    createOutputShortcuts();
    UpdateQuotationOutput();
    if (!CartReports().order)
        return;
    for (QPushButton* button : { cmdPreviewOrder, cmdPrintOrder, cmdEmailOrder }) {
        button->setEnabled(true);
        button->setToolTip(QString());
    }
}

void frmCart::cmdPreviewOrder_Click()
{
    PrintQuotationOrOrder(kOutputPreview);
}

void frmCart::cmdPrintOrder_Click()
{
    PrintQuotationOrOrder(kOutputPrint);
}

void frmCart::TellCartEmpty()
{
    // A project that holds only other makers' items is told so: its totals are on screen, and
    // "empty" alone would not say why nothing comes.
    const bool otherItems = datOrdersNonTarno && datOrdersNonTarno->rowCount() > 0;
    MsgBox(otherItems ? QString::fromLatin1(kOnlyOtherItemsText) : QStringLiteral("Cart is empty"), MsgOk);
}

void frmCart::TellProjectGone()
{
    ShowError(QString::fromLatin1(kProjectGoneText));
}

bool frmCart::PrintQuotationOrOrder(int16_t mode)
{
    // A project removed behind the window is said first: a Recalculate asked for could apply
    // nothing, and the boxes saved below would go to no row.
    if (!ProjectStillThereForOutput())
        return false;
    const int tab = ssTab->currentIndex();
    if (tab == kQuotationTab && cmdApply->isEnabled()) {
        MsgBox(QStringLiteral(
                   "Please click on the Recalculate button to use the new multiplier/mark-up percentages."),
            MsgOk | MsgInformation);
        return false;
    }

    OutputHourglass hourglass;
    try {
        if (datOrders->hasCurrent()) {
            tgrdCFM_SP_RPM->commitPendingEdit();
            datOrders->updateRecord();
        }
        gShowPricesOnReports = !optPricing[2]->isChecked();

        const QVariant orderId = datOrders->hasCurrent()
            ? datOrders->recordset().value(QStringLiteral("[Order Id]"))
            : QVariant(gOrderId);
        datReports->setRecordSource(
            kReportsQuery + QStringLiteral("order by [Group Id], [Item Name]"), { orderId });
        datReports->refresh();
        // Without lines the join still yields the project's row, with no line type; without the
        // project's row it yields nothing.
        if (datReports->rowCount() == 0) {
            OutputHourglass::restore();
            TellProjectGone();
            return false;
        }
        if (datReports->recordset().valueAt(0, QStringLiteral("[Type]")).isNull()) {
            OutputHourglass::restore();
            TellCartEmpty();
            return false;
        }
        gReportPageCount = 0;

        if (tab != kOrderTab && mode != kOutputPdf) {
            // The Cart and Other Items tabs have no output of their own.
            if (tab == kQuotationTab)
                PrintQuotation(mode, RecordsOf(datReports->recordset()), orderId);
            else if (tab == kWorkbenchTab)
                PrintFanPricing(mode);
            return true;
        }

        // Completeness: the lines the cart lists now; only fan lines carry a duty, so the other
        // lines of a cart shown with its options are passed over rather than refused.
        bool incomplete = false;
        RecordSource lines = datOrderDetails->clone();
        int firstIncomplete = -1;
        for (int row = 0; row < lines.rowCount(); ++row) {
            lines.moveTo(row);
            if (lines.text(QStringLiteral("[Type]")).compare(QLatin1String("BLOWERS"), Qt::CaseInsensitive)
                != 0)
                continue;
            if (FanLacksDuty(lines, gOrderId)) {
                incomplete = true;
                firstIncomplete = row;
                break;
            }
        }
        if (incomplete) {
            datOrderDetails->moveTo(firstIncomplete);
            OutputHourglass::restore();
            MsgBox(QStringLiteral(
                       "This order has missing CFM/SP or RPM information - it cannot be printed until it "
                       "is completed."),
                MsgOk);
            if (mode != kOutputPreview)
                return false;
        }

        const ReportRecords records = RecordsOf(datReports->recordset());
        if (!CartReports().order)
            throw std::runtime_error("The order report is not available.");

        // Counting run: its pages give the total that the output run's page footers print.
        {
            std::unique_ptr<Report> counting = CartReports().order(*this);
            counting->setRecords(records);
            // A run cancelled by its own handlers has said nothing: the caller may tell.
            if (!counting->run())
                return true;
            gReportPageCount = int16_t(counting->pageCount());
        }

        std::unique_ptr<Report> report = CartReports().order(*this);
        report->setRecords(records);
        if (!report->run())
            return true;
        if (mode == kOutputPreview && incomplete && report->tools.size() > kPrintToolPosition)
            report->tools[kPrintToolPosition].id = kUnservedToolId;
        if (mode != kOutputPdf) {
            PreviewOrPrint(*report, mode);
        } else {
            QString error;
            if (!WritePdf(report->pages(), txtOrderPDFFilename->text(), report->tag, &error)) {
                OutputHourglass::restore();
                ShowError(error);
                return false;
            }
        }
        return true;
    } catch (const std::exception& error) {
        OutputHourglass::restore();
        ShowError(PriceWriteFailureText(error));
        return false;
    }
}
