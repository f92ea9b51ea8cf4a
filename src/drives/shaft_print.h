#pragma once
// The shaft window's printout: one page - the letterhead with the active customer card and the
// maker's address, the inputs, the offered shaft sizes with their bearing life and critical
// speed, the bearing forces, the minimum diameter and the arrangement's photo - shown in the
// report preview, from which it is printed (with the print dialog: printer, pages, copies), saved
// as PDF or another file, or e-mailed, as every other report of the program. A page that cannot be
// made (no active card, the photo missing) says why and opens no preview. The printer chosen in
// the print dialog prints this page only: afterwards the program's printer is the one it had
// before; the desktop's default printer is never touched.

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>

class QWidget;
class shaft43;
struct ContractCard;

namespace platform {
class Report;
struct Page;
struct PrintItem;
} // namespace platform

// Left print position and the top of the last rule drawn, twips; shared by the drive printouts.
extern int16_t gPrintLeft;
extern int16_t gPrintRuleTop;
// Puts both back to 0, as at program start.
void ResetShaftPrint();

// The paper the drive printouts are laid out on: the program's printer's paper, portrait, with the
// corner of the printable area, where the layouts' coordinates start, a quarter inch in from the
// paper's edges as on an office printer, or the printer's own margins where they are wider (the
// printable area ends as far in from the other edges); all twips.
struct DrivePrintoutPaper {
    QSizeF paper;
    QPointF origin;
    QSizeF printable;
};
DrivePrintoutPaper CurrentDrivePrintoutPaper();

// The preview report of a drive printout's pages: its name keys the preview's zoom and window, the
// title names the preview and the saved files; the toolbar and handlers are every report's
// (print with the print dialog, PDF and the other saves, e-mail, close).
std::unique_ptr<platform::Report> DrivePrintoutReport(
    const QString& name, const QString& title, const QList<platform::Page>& pages);

// The shaft window's page for the customer card, on the current paper; throws std::runtime_error
// when a value cannot be printed (the photo missing).
QList<platform::Page> ShaftResultsPages(shaft43& form, const ContractCard& card);

// The page as its preview report ("rptShaftResults"); null after "No Default Contractor was
// found!" or a failure's text was shown.
std::unique_ptr<platform::Report> CreateShaftResultsReport(shaft43& form);

// "&Print" of the shaft window: the page in its preview, modal over the window.
void PrintShaftPage(shaft43& form);
// Makes the named printer the program's printer again (not the desktop's default).
void RestoreDefaultPrinter(const QString& deviceName);
