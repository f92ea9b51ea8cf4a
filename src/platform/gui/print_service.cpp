/*
 * Holds the one print service that the program reaches through printService(), in a desktop form
 * and in a recording form for tests. Both create their QPrinter on first request and then hand out
 * the same object, so what a dialog sets on it carries over to later jobs. Painting is left to the
 * caller, who calls beginJob first; there the recording form points the printer at a new PDF.
 * Paper defaults follow the locale, and setPrintService swaps the service for all later callers.
 */
#include "platform/gui/print_service.h"

#include "platform/gui/modal_runs.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace platform {
namespace {

class DesktopPrintService : public PrintService {
public:
    QPrinter& printer() override
    {
        if (!mPrinter) {
            mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
            // With a default printer present its own paper stays; the locale decides only without
            // one.
            if (QPrinterInfo::defaultPrinter().isNull())
                applyDefaultPaper(*mPrinter);
        }
        return *mPrinter;
    }
    bool printDialog(QPrinter& printer, const QString& caption, int firstPage, int lastPage) override
    {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        // A range of 1..3 is offered; 0..0 and 5..2 fail the test and leave the dialog without
        // one.
        if (firstPage > 0 && lastPage >= firstPage) {
            dialog.setMinMax(firstPage, lastPage);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        }
        return runModal(dialog) == QDialog::Accepted;
    }
    void beginJob(QPrinter& printer, const QString& documentName) override
    {
        printer.setDocName(documentName);
    }

private:
    std::unique_ptr<QPrinter> mPrinter;
};

// Letter is the paper of the territories that the common locale data lists with it; the measuring
// system alone does not tell (Canada measures in metric on Letter, Britain in imperial on A4).
// The C locale has no country, so no choice of paper: Letter, for which the layouts are drawn.
bool usesLetterPaper(const QLocale& locale)
{
    // Comes before the switch because the C locale reports metric units and would end up on A4.
    if (locale.language() == QLocale::C)
        return true;
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Belize:
    case QLocale::Guatemala:
    case QLocale::ElSalvador:
    case QLocale::Nicaragua:
    case QLocale::CostaRica:
    case QLocale::Panama:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Chile:
    case QLocale::PuertoRico:
    case QLocale::Philippines:
        return true;
    default:
        return locale.measurementSystem() == QLocale::ImperialUSSystem;
    }
}

std::shared_ptr<PrintService>& current()
{
    // Built on first use; the reference to the pointer itself lets setPrintService replace the
    // service.
    static std::shared_ptr<PrintService> service = std::make_shared<DesktopPrintService>();
    return service;
}

} // namespace

PrintService& printService()
{
    return *current();
}

bool PrintService::printerAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

double PrintService::physicalOffsetX(QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return 0;
    // A copy, so changing its unit leaves the printer alone; a minimum margin of 18 points reads
    // as 0.25 inch.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    return std::max(0.0, layout.minimumMargins().left());
}

void setPrintService(std::shared_ptr<PrintService> service)
{
    // Null brings back a new desktop service, without the settings of an earlier one. References
    // from printService() may dangle after this call.
    current() = service ? std::move(service) : std::make_shared<DesktopPrintService>();
}

void applyDefaultPaper(QPrinter& printer)
{
    applyDefaultPaper(printer, QLocale::system());
}

void applyDefaultPaper(QPrinter& printer, const QLocale& locale)
{
    const bool metric = !usesLetterPaper(locale);
    const QPageSize size(metric ? QPageSize::A4 : QPageSize::Letter);
    const QPageLayout::Unit unit = metric ? QPageLayout::Millimeter : QPageLayout::Inch;
    // The margins in the new layout's unit: taken in the old one (points) they would read as
    // inches and push the printable area off the paper.
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, printer.pageLayout().margins(unit), unit));
}

RecordingPrintService::RecordingPrintService(const QString& folder)
    : mFolder(folder)
{
}

// Defined here, where QPrinter is a complete type, as the unique_ptr needs to delete it.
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
    // Noted before the answer, so cancelled dialogs are listed too.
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
    // The number comes from the list's length, so the file is appended only afterwards: with two
    // jobs listed, this one is job-3.pdf.
    const QString file = QDir(mFolder).filePath(QStringLiteral("job-%1.pdf").arg(jobFiles.size() + 1));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(documentName);
    jobFiles << file;
}

} // namespace platform
