#pragma once
// Where a report's pages go besides the preview: the printer (through the print seam), a PDF
// file (text stays text, SVG pictures and charts stay vector), a spreadsheet (text items in cells
// by their place on the page, pictures as images) and our own page file (report_file.h). Every
// file is built beside its target and renamed over it only when complete, so a failure leaves an
// older file intact; the reason goes to *error, naming the file.

#include <QList>
#include <QString>

namespace platform {

class Report;
struct Page;

// Prints the report's print range (all pages unless set) on the program's printer, after the print
// dialog when `showDialog` is true (false also when the user cancels it, with *error empty).
bool PrintReport(Report& report, bool showDialog, QString* error = nullptr);

bool WritePdf(const QList<Page>& pages, const QString& path, const QString& title, QString* error = nullptr);
bool WriteSpreadsheetPages(const QList<Page>& pages, const QString& path, QString* error = nullptr);

} // namespace platform
