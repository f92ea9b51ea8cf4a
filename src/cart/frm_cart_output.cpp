// The cart's output operation: Preview and Print of the Order tab and the order written as PDF for
// the e-mailed order. The order layout itself comes through CartReports().order.

#include "cart/cart_globals.h"
#include "cart/cart_window_seam.h"
#include "cart/frm_cart.h"

#include "platform/dialog_service.h"
#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTabWidget>
#include <stdexcept>

using namespace platform;

namespace {

// The preview's own print tool sits third on its toolbar; an id that no handler serves leaves
// the tool on the toolbar doing nothing.
constexpr int kPrintToolPosition = 2;
constexpr int kUnservedToolId = 100;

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
// the order of the SELECT.
ReportRecords RecordsOf(const RecordSource& rows)
{
    ReportRecords records;
    records.columns = rows.fieldNames();
    records.rows.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        QVariantList values;
        values.reserve(records.columns.size());
        for (const QString& column : records.columns)
            values << rows.valueAt(row, column);
        records.rows << values;
    }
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
        && (vb::Val(line.text(QStringLiteral("[CFM]"))) == 0 || vb::Val(line.text(QStringLiteral("[SP]"))) == 0);
}

} // namespace

void frmCart::connectOutput()
{
    connect(cmdPreviewOrder, &QPushButton::clicked, this, [this] { cmdPreviewOrder_Click(); });
    connect(cmdPrintOrder, &QPushButton::clicked, this, [this] { cmdPrintOrder_Click(); });
    connect(cmdEmailOrder, &QPushButton::clicked, this, [this] { cmdEmailOrder_Click(); });
    if (!CartReports().order)
        return;
    for (QPushButton* button : { cmdPreviewOrder, cmdPrintOrder, cmdEmailOrder }) {
        button->setEnabled(true);
        button->setToolTip(QString());
    }
}

void frmCart::cmdPreviewOrder_Click() { PrintQuotationOrOrder(kOutputPreview); }

void frmCart::cmdPrintOrder_Click() { PrintQuotationOrOrder(kOutputPrint); }

void frmCart::PrintQuotationOrOrder(int16_t mode)
{
    const int tab = ssTab->currentIndex();
    if (tab == kQuotationTab && cmdApply->isEnabled()) {
        MsgBox(QStringLiteral("Please click on the Recalculate button to use the new multiplier/mark-up percentages."),
            MsgOk | MsgInformation);
        return;
    }

    OutputHourglass hourglass;
    try {
        if (datOrders->hasCurrent()) {
            tgrdCFM_SP_RPM->commitPendingEdit();
            datOrders->updateRecord();
        }
        gShowPricesOnReports = !optPricing[2]->isChecked();

        const QVariant orderId
            = datOrders->hasCurrent() ? datOrders->recordset().value(QStringLiteral("[Order Id]")) : QVariant(gOrderId);
        datReports->setRecordSource(
            QStringLiteral("Select * from [Orders] left join [Order Details] on "
                           "[Orders].[Order id]=[Order details].[Order id] where [Orders].[Order Id]=? "
                           "order by [Group Id], [Item Name]"),
            { orderId });
        datReports->refresh();
        // Without lines the join still yields the project's row, with no line type.
        if (datReports->rowCount() == 0 || datReports->recordset().valueAt(0, QStringLiteral("[Type]")).isNull()) {
            OutputHourglass::restore();
            MsgBox(QStringLiteral("Cart is empty"), MsgOk);
            return;
        }
        gReportPageCount = 0;

        if (tab != kOrderTab && mode != kOutputPdf)
            return; // the workbench's pricing sheet and the quotations are not part of this version

        // Completeness: the lines the cart lists now; only fan lines carry a duty, so the other
        // lines of a cart shown with its options are passed over rather than refused.
        bool incomplete = false;
        RecordSource lines = datOrderDetails->clone();
        int firstIncomplete = -1;
        for (int row = 0; row < lines.rowCount(); ++row) {
            lines.moveTo(row);
            if (lines.text(QStringLiteral("[Type]")).compare(QLatin1String("BLOWERS"), Qt::CaseInsensitive) != 0)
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
            MsgBox(QStringLiteral("This order has missing CFM/SP or RPM information - it cannot be printed until it "
                                  "is completed."),
                MsgOk);
            if (mode != kOutputPreview)
                return;
        }

        const ReportRecords records = RecordsOf(datReports->recordset());
        if (!CartReports().order)
            throw std::runtime_error("The order report is not available.");

        // Counting run: its pages give the total that the output run's page footers print.
        {
            std::unique_ptr<Report> counting = CartReports().order(*this);
            counting->setRecords(records);
            if (!counting->run())
                return;
            gReportPageCount = int16_t(counting->pageCount());
        }

        std::unique_ptr<Report> report = CartReports().order(*this);
        report->setRecords(records);
        if (!report->run())
            return;
        mOutputReport = report.get();
        struct Clear {
            Report*& report;
            ~Clear() { report = nullptr; }
        } clear { mOutputReport };

        if (mode == kOutputPreview) {
            if (incomplete && report->tools.size() > kPrintToolPosition)
                report->tools[kPrintToolPosition].id = kUnservedToolId;
            OutputHourglass::restore();
            dialogService().showModal(report->name(), [&report, this] {
                report->show(this, true);
                return 0;
            });
        } else if (mode == kOutputPrint) {
            QString error;
            if (!PrintReport(*report, false, &error) && !error.isEmpty()) {
                OutputHourglass::restore();
                ShowError(error);
            }
        } else {
            QString error;
            if (!WritePdf(report->pages(), txtOrderPDFFilename->text(), report->tag, &error)) {
                OutputHourglass::restore();
                ShowError(error);
            }
        }
    } catch (const std::exception& error) {
        OutputHourglass::restore();
        ShowError(ErrorText(error));
    }
}
