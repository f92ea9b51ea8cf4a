#pragma once
// Where a report's pages go besides the preview: the printer (through the print seam), a PDF
// file (text stays text, SVG pictures and charts stay vector), a spreadsheet (text items in cells
// by their place on the page, pictures as images) and our own page file (report_file.h). Every
// file is built beside its target and renamed over it only when complete, so a failure leaves an
// older file intact; the reason goes to *error, naming the file.

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace platform {

class Report;
struct Page;
struct PrintItem;

// Prints the report's print range (all pages unless set) on the program's printer, after the print
// dialog when `showDialog` is true (false also when the user cancels it, with *error empty).
bool PrintReport(Report& report, bool showDialog, QString* error = nullptr);

// The pages of a printout drawn on a print surface in twips (print_surface.h, a measuring surface
// does), so that it goes to the preview, the printer, PDF and the other outputs of a report: every
// text, line, box, circle and arc becomes an item of its page, each NewPage starts the next page.
// The surface's (0, 0) - the printable area's corner - lies at `origin` on paper of `paperSize`
// (both twips). Pen widths in device pixels become twips at 96 dots per inch.
QList<Page> PagesFromPrintout(
    const std::vector<PrintItem>& items, const QSizeF& paperSize, const QPointF& origin);

bool WritePdf(const QList<Page>& pages, const QString& path, const QString& title, QString* error = nullptr);
bool WriteSpreadsheetPages(const QList<Page>& pages, const QString& path, QString* error = nullptr);

} // namespace platform
