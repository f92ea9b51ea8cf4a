#pragma once
// rptGraph ("Zephal Fan Curve"): the one landscape page of the interactive fan-curve window - the
// graph as large as the page allows, the air-density line and the date beneath it, and the user
// notes band when there are notes. The window's Preview and Print buttons call ShowGraphReport,
// which writes the chart's picture to the working file temp.emf in Reports and runs the report
// on it; the layout reads that file, not the window, so it stays printable on its own.

#include "platform/gui/report_engine.h"

#include <QDateTime>
#include <QString>

class frmGraph;
class QWidget;

// The air-density note of the report; emptied by ShowGraphReport before every report, so the
// density line reads "Standard Air Density".
extern QString gGraphDensityNote;
// The printer's unprintable left margin in inches: written by ReadPrinterMargins, raised to the
// 0.375 in. floor by the report start, which keeps the raised value here.
extern double gPrinterOffsetX;
// Empties the note and the margin, as at program start.
void ResetRptGraph();

// Reads the program printer's unprintable left margin into gPrinterOffsetX. Without a printer
// (the print seam has none to offer) it is 0, as for a PDF sink.
void ReadPrinterMargins();

// The working picture of the report: gDataPath/Reports/temp.emf (any letter case of Reports).
QString GraphReportPicturePath();

// "dddd MMMM dd,yyyy H:mm AM/PM" in English names: "Wednesday March 05,2025 9:05 AM".
QString GraphReportDateText(const QDateTime& moment);

class rptGraph : public platform::Report {
public:
    // `userNotes` fills the notes band (hidden when empty); `densityNote` non-empty gives
    // "Air Density Adjusted for " & the note, else "Standard Air Density".
    rptGraph(const QString& userNotes, const QString& densityNote);

    // The graph's box on the page, in twips: landscape paper less the side margins (the printer's
    // unprintable offset, at least 0.375 in.), the top margin twice and the footers shown. Sets
    // those margins and the orientation.
    QSizeF graphBox();

private:
    void buildLayout();
    void ReportStart();

    QString mUserNotes;
    QString mDensityNote;
};

// The report on the picture already in temp.emf: keeps the notes in gGraphUserNotes, empties
// gGraphDensityNote, then previews modally over `owner` or prints after the print dialog (which
// offers a PDF file when there is no printer; Cancel prints nothing and says nothing). Failures
// are shown through the message service.
void RunGraphReport(const QString& userNotes, bool preview, QWidget* owner = nullptr);

// frmGraph.PrintGraphReport: deletes the old temp.emf and temp.wmf, writes the window's chart to
// temp.emf, keeps the user notes in gGraphUserNotes, empties gGraphDensityNote, then previews the
// report modally (preview true) or prints it through the print dialog, as RunGraphReport does.
// Failures are shown through the message service.
void ShowGraphReport(frmGraph& form, bool preview);
