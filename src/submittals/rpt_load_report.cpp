/*
 * Reads a saved page file into a report that lays out nothing itself and shows those pages
 * modally; loading must succeed before the handlers are attached and the preview opens.
 */
#include "submittals/rpt_load_report.h"

#include "platform/gui/report_file.h"
#include "platform/message_service.h"
#include "shell/gui/report_services.h"

using namespace platform;

rptLoadReport::rptLoadReport()
    : Report(QStringLiteral("rptLoadReport"))
{
    caption = QStringLiteral("Saved Zephal Reports");
    pageHeader().height = 360;
    detail().height = 2880;
    pageFooter().height = 360;
}

bool rptLoadReport::loadPageFile(const QString& path, QString* error)
{
    // Loading goes into a local list, so a failed read leaves the current pages as they were.
    QList<Page> loaded;
    if (!LoadPageFile(path, &loaded, error))
        return false;
    pages() = loaded;
    if (!loaded.isEmpty())
        setPrintRange(1, int(loaded.size()));
    return true;
}

void ShowSavedReport(const QString& path, QWidget* owner)
{
    rptLoadReport report;
    QString error;
    if (!report.loadPageFile(path, &error)) {
        MsgBox(error);
        return;
    }
    PrepareReportHandlers(report, QString(), false);
    report.show(owner, true);
}
