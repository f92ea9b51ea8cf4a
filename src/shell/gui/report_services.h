#pragma once
// The output services every report layout of the fan program shares: the preview toolbar with
// its five commands, export to a spreadsheet, a PDF or our own page file, the hand-over to the
// e-mail window, the "Do Not Send" stamp and the shrinking of a field's font to its box.

#include <QString>
#include <functional>

namespace platform {
class Report;
class ReportControl;
} // namespace platform

// The report being e-mailed; set by EmailReport while frmEmail is open, null otherwise.
extern platform::Report* gEmailReportObject;

// Captions of the commands SetupReportToolbar appends; a layout's toolbar handler recognises a
// command by its caption.
inline const char* const kSaveAsExcelCaption = "Save as E&xcel";
inline const char* const kSaveAsPdfCaption = "Save as &PDF";
inline const char* const kSaveAsZephalCaption = "Save as &Zephal";
inline const char* const kEmailCaption = "&E-Mail";
inline const char* const kCloseCaption = "&Close";

// Prepares the preview toolbar of a report about to be shown and gives the preview the zoom kept
// under the report's name (-1, fit the page, when none is kept).
void SetupReportToolbar(platform::Report& report);

// Exports by toolbar caption ("Save as E&xcel", "Save as &PDF", "Save as &Zephal"); `path` empty =
// ask with the Save dialog; else the path without extension. On return `path` holds the full name.
// Returns true only when the file was written (false after cancel, No, or a failure it showed).
// The `Reports` folder and the parent folders of a given path are made when missing.
bool ExportReport(platform::Report* report, const QString& title, const QString& command, QString& path);

// The e-mail window's title: "E-Mail: " and the report's title, or its preview caption when it
// has no title; "E-Mail" alone when it has neither.
QString EmailWindowTitle(const QString& title, const QString& reportCaption);
// Opens the e-mail window modally for the report; `displayName` may be empty.
void EmailReport(platform::Report* report, const QString& title, const QString& displayName);

// Draws the large light-grey "Do Not Send" across the current page while the cart's "Rep Cost"
// price style is chosen; called from the page-start handler for every page.
void StampDoNotSend(platform::Report& report);

// Shrinks the field's font one point at a time, from the design size kept in its tag down to 6,
// until its wrapped text fits the field's height.
void FitFieldText(platform::ReportControl& field, platform::Report& report);

// The cart's chosen quotation price style (the index of its price style options; 1 is "Rep Cost"),
// given by the cart window while it is open; unset means no style is chosen.
extern std::function<int()> gCartPriceStyle;

// No report being e-mailed and no price style given, as at program start.
void ResetReportServices();

// The handlers every layout repeats, installed on the report: the toolbar and zoom
// (SetupReportToolbar), the window placement restored on opening (maximised by default), toolbar
// clicks by caption (HandleReportToolbarClick with `displayName`), the zoom and placement written
// on closing, and a run without data cancelled when `cancelWithoutData` is true.
void PrepareReportHandlers(
    platform::Report& report, const QString& displayName = QString(), bool cancelWithoutData = true);

// The handler every layout repeats on a toolbar click: the save commands export with the report's
// tag as title, "&E-Mail" e-mails with `displayName`, "&Close" closes the preview. Returns false
// for a caption that is not one of the five.
bool HandleReportToolbarClick(
    platform::Report& report, const QString& caption, const QString& displayName = QString());

// The closing handler: writes the preview's zoom under the report's name.
void SaveReportZoom(platform::Report& report);
