#pragma once
// The print seam: the program's own printer (what Printer Setup chose, kept for the run), the
// print dialog, and the start of every print job. Windows and reports print only through it, so
// that tests install a sink that answers the dialog from a script and writes each job to a PDF
// file that the test reads back, and no test ever reaches a real printer.

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

class QLocale;
class QPrinter;

namespace platform {

class PrintService {
public:
    virtual ~PrintService() = default;

    // The program's printer. A new run starts on the desktop's default printer with its paper, or,
    // without one, on US Letter in inches (the layouts are drawn for it) unless the user's locale
    // is of a country that uses A4.
    virtual QPrinter& printer() = 0;

    // The print dialog on `printer`; false when the user cancelled. A page range of 0..0 offers none.
    virtual bool printDialog(QPrinter& printer, const QString& caption, int firstPage = 0, int lastPage = 0)
        = 0;

    // Every job calls this once, right before it paints its first page on `printer`. The desktop
    // service leaves the printer as it is; the test sink turns it into a PDF file of its own.
    virtual void beginJob(QPrinter& printer, const QString& documentName) = 0;

    // Whether there is a printer to print on at all. Callers say "no printer" to the user and begin
    // no job when there is none; the desktop asks the print system.
    virtual bool printerAvailable();
    // The printer's unprintable left margin (its physical offset), in inches: the device's minimum
    // margin. A PDF has none.
    virtual double physicalOffsetX(QPrinter& printer);
};

PrintService& printService();
void setPrintService(std::shared_ptr<PrintService> service);

// Sets US Letter (portrait, inches) on a printer that has no paper of its own from a real
// device, unless the locale's country uses A4 (portrait, millimetres); used by the desktop
// service and the test sink alike.
void applyDefaultPaper(QPrinter& printer);
// The same for a given locale (the one above takes the user's).
void applyDefaultPaper(QPrinter& printer, const QLocale& locale);

// The test sink: the dialog answers from a script (none left = OK), and each job becomes a PDF
// file in `folder`, named job-1.pdf, job-2.pdf, ... in order.
class RecordingPrintService : public PrintService {
public:
    explicit RecordingPrintService(const QString& folder);
    ~RecordingPrintService() override;

    QPrinter& printer() override;
    bool printDialog(QPrinter& printer, const QString& caption, int firstPage, int lastPage) override;
    void beginJob(QPrinter& printer, const QString& documentName) override;

    bool printerAvailable() override { return printerInstalled; }
    double physicalOffsetX(QPrinter&) override { return offsetXInches; }

    std::deque<bool> nextDialogAnswers; // false = the user cancels; none left = OK
    bool printerInstalled = true; // false: the sink plays a system without a printer
    double offsetXInches = 0; // a PDF sink has no unprintable margin
    QStringList calls; // "dialog:caption", "job:documentName"
    QStringList jobFiles; // the PDF file of each job, in order

private:
    QString mFolder;
    std::unique_ptr<QPrinter> mPrinter;
};

} // namespace platform
