// The combined and full-image report containers.
#include "submittals/rpt_combined.h"

#include "platform/db_error.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/report_preview.h"
#include "shell/gui/report_services.h"
#include "shell/gui/window_helpers.h"
#include "shell/messages.h"

#include <exception>

using namespace platform;

rptCombined::rptCombined()
    : Report(QStringLiteral("rptCombined"))
{
    caption = QStringLiteral("Combined Submittals");
    pageHeader().height = 0;
    detail().height = 0;
    pageFooter().height = 0;
    // Its pages are the appended ones; the container itself lays out nothing, and a run without
    // data (nothing appended yet) cancels.
    onNoData = [this] { cancel(); };
    detail().onFormat = [] {};
    onToolbarClick = [this](const QString& command) { ActiveReport_ToolbarClick(command); };
    // No terminate handler: its zoom and window placement are never written.
}

int rptCombined::appendPages(const QList<Page>& added)
{
    insertPages(pageCount(), added);
    return int(added.size());
}

void rptCombined::ActiveReport_ReportStart()
{
    try {
        SetupReportToolbar(*this);
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void rptCombined::ActiveReport_ToolbarClick(const QString& command)
{
    // "Save as &Zephal" saves the gathered pages as a page file, like every other preview.
    HandleReportToolbarClick(*this, command, QString());
}

rptFullImage::rptFullImage()
    : Report(QStringLiteral("rptFullImage"))
{
    caption = QStringLiteral("Full Image");
    setPaperSize({ 12240, 15840 });
    leftMargin = rightMargin = 0;
    topMargin = bottomMargin = 0;
    pageHeader().height = 0;
    pageFooter().height = 0;
    detail().height = 15756;
    ReportControl& image = detail().addPicture(QStringLiteral("Image1"), { 0, 180, 12240, 15255 });
    image.keepAspect = true;
    onReportStart = [this] { ActiveReport_ReportStart(); };
    onToolbarClick = [this](const QString& command) { ActiveReport_ToolbarClick(command); };
    // Always opens maximised at the stored zoom of the toolbar set-up; nothing is written on closing.
    onPreviewOpen = [](ReportPreview& preview) { SaveRestoreWindow(&preview, false, kWindowMaximised); };
}

bool rptFullImage::loadPicture(const QString& path, QString* error)
{
    ReportControl* image = control(QStringLiteral("Image1"));
    image->picture = LoadPicture(path, error);
    return !image->picture.isNull();
}

void rptFullImage::ActiveReport_ReportStart()
{
    try {
        SetupReportToolbar(*this);
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void rptFullImage::ActiveReport_ToolbarClick(const QString& command)
{
    HandleReportToolbarClick(*this, command, QString());
}

void StampPageNumbers(QList<Page>& pages)
{
    const int total = int(pages.size());
    for (int i = 0; i < total; ++i) {
        Page& page = pages[i];
        PageItem stamp;
        stamp.kind = PageItem::Text;
        stamp.rect = QRectF(720, page.paperSize.height() - 1008, 4320, 360);
        stamp.text = QStringLiteral("Page %1 of %2").arg(i + 1).arg(total);
        stamp.fontFamily = QStringLiteral("Liberation Sans");
        stamp.fontSize = 9;
        stamp.alignment = Qt::AlignLeft | Qt::AlignTop;
        stamp.wordWrap = false;
        page.items << stamp;
    }
}
