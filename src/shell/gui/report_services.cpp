/*
 * Gives report previews a shared toolbar and carries out its commands. PrepareReportHandlers sets
 * the toolbar up at once and installs callbacks on the report; a click then goes by its caption
 * through HandleReportToolbarClick to ExportReport, EmailReport or the closing of the preview.
 * Captions are therefore the keys that tie tools, clicks and export formats together. The zoom is
 * read from the settings at set-up and written back on termination, both under the report's name.
 * StampDoNotSend and FitFieldText stand apart as helpers for the page layout.
 */
#include "shell/gui/report_services.h"

#include "platform/app_settings.h"
#include "platform/dialog_service.h"
#include "platform/event_points.h"
#include "platform/files.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_file.h"
#include "platform/gui/report_output.h"
#include "platform/gui/report_preview.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/frm_email.h"
#include "shell/gui/window_helpers.h"
#include "shell/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <cmath>

using namespace platform;

// Borrowed, not owned: it is set and cleared here but never deleted.
platform::Report* gEmailReportObject = nullptr;
std::function<int()> gCartPriceStyle;

void ResetReportServices()
{
    gEmailReportObject = nullptr;
    gCartPriceStyle = nullptr;
}

namespace {

const platform::ModuleReset kReset("shell/gui/report_services", &ResetReportServices);

// One row per export command; ExportReport finds the row by comparing the clicked caption with
// `command`, ampersand included.
struct ExportFormat {
    const char* command;
    const char* extension;
    const char* filter; // as the Save dialog shows it: description (pattern)
};

// libxlsxwriter writes the xlsx format, so the spreadsheet gets ".xlsx": an xlsx under an ".xls"
// name makes spreadsheet programs warn about a wrong extension.
const ExportFormat kFormats[] = {
    { kSaveAsExcelCaption, ".xlsx", "Excel Files (*.xlsx)" },
    { kSaveAsPdfCaption, ".pdf", "Adobe Acrobat Files (*.pdf)" },
    { kSaveAsZephalCaption, ".RDF", "Zephal Report (*.RDF)" },
};

struct AddedTool {
    const char* caption;
    const char* toolTip;
};

const AddedTool kAddedTools[] = {
    { kSaveAsExcelCaption,
        "Saves this report as an Excel file for copy and paste into submittals. Includes fan curve and "
        "drawings." },
    { kSaveAsPdfCaption, "Saves this report as a small .pdf file. viewable with Acrobat Reader." },
    { kSaveAsZephalCaption,
        "Saves this report in a format that, when clicked upon (on a machine with Zephal), opens Zephal and "
        "this "
        "report.." },
    { kEmailCaption, "E-Mails this report" },
    { kCloseCaption, "Closes this report window" },
};

// Positions of the engine's standard tools that the program's previews do without.
const int kRetiredTools[] = { 0, 1, 3, 4, 5, 7, 19, 20 };

// Shared by SetupReportToolbar, which reads the setting, and SaveReportZoom, which writes it; the
// two must keep using the same name.
const char* const kZoomValue = "Zoom";

} // namespace

void SetupReportToolbar(platform::Report& report)
{
    QList<ReportTool>& tools = report.tools;
    for (int position : kRetiredTools) {
        // The id test makes a second set-up harmless: a retired tool no longer has its position as
        // its id. The size test covers a shorter tool list.
        if (position < tools.size() && tools[position].standard && tools[position].id == position) {
            // The tool stays in the list, hidden, so that the positions of the others do not
            // shift; position 3, for example, gets id 104.
            tools[position].id = 101 + position;
            tools[position].caption.clear();
            tools[position].visible = false;
        }
    }
    for (const AddedTool& added : kAddedTools) {
        const QString caption = QString::fromUtf8(added.caption);
        const bool present = std::any_of(tools.begin(), tools.end(),
            [&](const ReportTool& tool) { return !tool.standard && tool.caption == caption; });
        if (present)
            continue; // a second set-up of the same report adds no second set of commands
        ReportTool tool;
        // The id is the list's size before the append, thus the new tool's own position: in a list
        // of 21 tools the first added one gets 21, the next 22.
        tool.id = int(tools.size());
        tool.caption = caption;
        tool.toolTip = QString::fromUtf8(added.toolTip);
        tools << tool;
    }
    // Override cursors are stacked and each call removes one, so the loop runs until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // A stored zoom that is not a number leaves the zoom as it is.
    bool numeric = false;
    const int zoom = GetSetting(report.name(), QLatin1String(kZoomValue), QStringLiteral("-1"))
                         .trimmed()
                         .toInt(&numeric);
    if (numeric)
        report.zoom = zoom;
}

// The open preview's zoom wins, as the user may have changed it there; without a preview the
// report's own value is stored.
void SaveReportZoom(platform::Report& report)
{
    const int zoom = report.preview() ? report.preview()->zoom() : report.zoom;
    SaveSetting(report.name(), QLatin1String(kZoomValue), QString::number(zoom));
}

// Works in order: find the format, settle the full path, ask about replacing, make sure there are
// pages, write. `path` is changed before the later steps, so it can hold a new name even when the
// result is false.
bool ExportReport(platform::Report* report, const QString& title, const QString& command, QString& path)
{
    const ExportFormat* format = nullptr;
    for (const ExportFormat& candidate : kFormats) {
        if (command == QLatin1String(candidate.command))
            format = &candidate;
    }
    if (!report || !format)
        return false;

    const QString reportsFolder = resolvePath(gDataPath, QStringLiteral("Reports"));
    if (!folderExists(reportsFolder))
        QDir().mkpath(reportsFolder); // a failure shows when the file is written

    // Noted before `path` is filled in, because the replace question further down depends on it.
    const bool fromDialog = path.isEmpty();
    if (fromDialog) {
        // The replace question is left to this function, since the extension may still be added:
        // "quote" becomes "quote.pdf", and that is the name to check.
        const QString chosen = dialogService().getSaveFileName(
            title, reportsFolder, QLatin1String(format->filter), platform::ReplaceAsked::ByCaller);
        if (chosen.isEmpty())
            return false;
        path = chosen;
        // The dialog's default extension.
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1String(format->extension);
    } else {
        // Appended without looking for an extension already there: "Email/quote" becomes
        // "Email/quote.pdf", but "quote.pdf" would become "quote.pdf.pdf".
        path += QLatin1String(format->extension);
        // A caller's folder (the e-mail attachment's Reports/Email) is made when missing.
        QDir().mkpath(QFileInfo(path).absolutePath());
    }

    const QFileInfo existing(path);
    // Only a name from the dialog is asked about; a file at a caller's path is replaced without a
    // question, and so is an empty file.
    if (fromDialog && existing.isFile() && existing.size() > 0) {
        if (AskYesNo(QStringLiteral("'%1' already exists.  Do you want to replace it?").arg(path)) != 6)
            return false;
    }
    platform::letEventsRun();

    // Pages already made are exported as they are; the report runs only when it has none.
    if (report->pageCount() == 0 && !report->run()) {
        MsgBox(QStringLiteral("The report has no pages to save."));
        return false;
    }
    QString error;
    bool written = false;
    // The writer is chosen by the row's place in kFormats, so reordering the table or adding a row
    // means changing this chain too.
    if (format == &kFormats[0])
        written = WriteSpreadsheetPages(report->pages(), path, &error);
    else if (format == &kFormats[1])
        written = WritePdf(report->pages(), path, title, &error);
    else
        written = SavePageFile(path, report->pages(), &error);
    if (!written) {
        MsgBox(error);
        return false;
    }
    return true;
}

QString EmailWindowTitle(const QString& title, const QString& reportCaption)
{
    // Most reports set no title of their own: their preview's caption names them instead, so
    // that the window never reads "E-Mail: " with nothing after it.
    const QString name = !title.trimmed().isEmpty() ? title : reportCaption;
    return name.trimmed().isEmpty() ? QStringLiteral("E-Mail") : QStringLiteral("E-Mail: ") + name;
}

// The global is set before the window is fetched and cleared once showModal returns, so it is
// valid only for that time. A null report is accepted: the window then has no preview as its
// parent and no caption to fall back on.
void EmailReport(platform::Report* report, const QString& title, const QString& displayName)
{
    gEmailReportObject = report;
    frmEmail* form = frmEmail::instance();
    if (!displayName.isEmpty())
        form->txtDisplayName->setText(displayName);
    form->setWindowTitle(EmailWindowTitle(title, report ? report->caption : QString()));
    frmEmail::showModal(report && report->preview() ? static_cast<QWidget*>(report->preview()) : nullptr);
    gEmailReportObject = nullptr;
}

void StampDoNotSend(platform::Report& report)
{
    // Option 1 of the cart's price styles is "Rep Cost": those prices are for the rep alone.
    if (!gCartPriceStyle || gCartPriceStyle() != 1)
        return;
    const QString text = QStringLiteral("Do Not Send");
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(40);
    const QSizeF size = MeasureTwipsText(TwipsFont(font.family(), 40), text, 0);
    // Centred on the print width, then moved 1000 twips right: with a print width of 10800 and
    // text 4800 wide, (10800 - 4800) / 2 + 1000 = 4000.
    const double left = std::round((report.printWidth() - size.width()) / 2 + 1000);
    const double top = std::round((report.paperSize().height() - size.height()) / 2);
    // Light grey (RGB 224, 224, 224) at 45 degrees: it shows through, and no one mistakes the
    // page for one to send.
    report.drawCanvasText(QRectF(left, top, 5200, 2400), text, font, QColor(224, 224, 224), 45);
}

// The same control can be fitted again with other text, so each call starts from the design size
// in the tag; otherwise one long text would leave all later ones small.
void FitFieldText(platform::ReportControl& field, platform::Report&)
{
    // A positive number in the tag is the design size and undoes an earlier shrink: tag "10"
    // brings a field left at 7 back to 10. Any other tag is overwritten with the present size.
    if (vb::Val(field.tag) > 0)
        field.fontSize = vb::Val(field.tag);
    else
        field.tag = vb::CStr(field.fontSize);
    // The fraction is dropped for the countdown only: a size of 8.25 is tried first as it is, then
    // 8, 7 and 6.
    const int designSize = int(field.fontSize);
    auto fits = [&](double points) {
        const QFont font = TwipsFont(field.fontFamily, points, field.bold, field.italic);
        return field.rect.height() >= MeasureTwipsText(font, field.text, field.rect.width()).height();
    };
    if (fits(field.fontSize))
        return;
    for (int n = designSize; n >= 6; --n) {
        field.fontSize = n;
        if (fits(n))
            return;
    }
    // Six points is the floor; text still too tall for the box keeps this size.
    field.fontSize = 6;
}

// True means that the caption was recognised, not that the command succeeded: a cancelled export
// also gives true.
bool HandleReportToolbarClick(platform::Report& report, const QString& caption, const QString& displayName)
{
    if (caption == QLatin1String(kSaveAsExcelCaption) || caption == QLatin1String(kSaveAsPdfCaption)
        || caption == QLatin1String(kSaveAsZephalCaption)) {
        // Left empty so that ExportReport asks for the name with the Save dialog.
        QString path;
        ExportReport(&report, report.tag, caption, path);
        return true;
    }
    if (caption == QLatin1String(kEmailCaption)) {
        EmailReport(&report, report.tag, displayName);
        return true;
    }
    if (caption == QLatin1String(kCloseCaption)) {
        report.closePreview();
        return true;
    }
    return false;
}

void PrepareReportHandlers(platform::Report& report, const QString& displayName, bool cancelWithoutData)
{
    SetupReportToolbar(report);
    // `displayName` is copied because the caller's string may be gone by the time of a click; the
    // report is held by reference and must outlive its callbacks.
    report.onToolbarClick = [&report, displayName](const QString& caption) {
        HandleReportToolbarClick(report, caption, displayName);
    };
    report.onPreviewOpen
        = [](ReportPreview& preview) { SaveRestoreWindow(&preview, false, kWindowMaximised); };
    // Zoom and placement are both taken from the preview, if there still is one; without it only
    // the report's own zoom is saved.
    report.onTerminate = [&report] {
        SaveReportZoom(report);
        if (report.preview())
            SaveRestoreWindow(report.preview(), true, kKeepWindowState);
    };
    if (cancelWithoutData)
        report.onNoData = [&report] { report.cancel(); };
}
