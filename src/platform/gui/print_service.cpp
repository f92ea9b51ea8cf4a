#include "platform/gui/print_service.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {
namespace {

class DesktopPrintService : public PrintService {
public:
    QPrinter& printer() override
    {
        if (!mPrinter) {
            mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
            if (QPrinterInfo::defaultPrinter().isNull())
                applyDefaultPaper(*mPrinter);
        }
        return *mPrinter;
    }
    bool printDialog(QPrinter& printer, const QString& caption, int firstPage, int lastPage) override
    {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        if (firstPage > 0 && lastPage >= firstPage) {
            dialog.setMinMax(firstPage, lastPage);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        }
        return dialog.exec() == QDialog::Accepted;
    }
    void beginJob(QPrinter& printer, const QString& documentName) override { printer.setDocName(documentName); }

private:
    std::unique_ptr<QPrinter> mPrinter;
};

std::shared_ptr<PrintService>& current()
{
    static std::shared_ptr<PrintService> service = std::make_shared<DesktopPrintService>();
    return service;
}

}  // namespace

PrintService& printService() { return *current(); }

void setPrintService(std::shared_ptr<PrintService> service)
{
    current() = service ? std::move(service) : std::make_shared<DesktopPrintService>();
}

void applyDefaultPaper(QPrinter& printer)
{
    const QLocale locale = QLocale::system();
    // The C locale says "metric" for want of a country; it is no user's choice of paper.
    const bool metric = locale.language() != QLocale::C && locale.measurementSystem() == QLocale::MetricSystem;
    const QPageSize size(metric ? QPageSize::A4 : QPageSize::Letter);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, printer.pageLayout().margins(),
                                      metric ? QPageLayout::Millimeter : QPageLayout::Inch));
}

RecordingPrintService::RecordingPrintService(const QString& folder)
    : mFolder(folder)
{
}

RecordingPrintService::~RecordingPrintService() = default;

QPrinter& RecordingPrintService::printer()
{
    if (!mPrinter) {
        mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        applyDefaultPaper(*mPrinter);
    }
    return *mPrinter;
}

bool RecordingPrintService::printDialog(QPrinter&, const QString& caption, int, int)
{
    calls << QStringLiteral("dialog:%1").arg(caption);
    if (nextDialogAnswers.empty())
        return true;
    const bool answer = nextDialogAnswers.front();
    nextDialogAnswers.pop_front();
    return answer;
}

void RecordingPrintService::beginJob(QPrinter& printer, const QString& documentName)
{
    calls << QStringLiteral("job:%1").arg(documentName);
    QDir().mkpath(mFolder);
    const QString file = QDir(mFolder).filePath(QStringLiteral("job-%1.pdf").arg(jobFiles.size() + 1));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(documentName);
    jobFiles << file;
}

}  // namespace platform
