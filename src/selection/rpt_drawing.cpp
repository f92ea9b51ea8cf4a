#include "selection/rpt_drawing.h"

#include "platform/gui/report_engine.h"
#include "selection/picture_windows.h"
#include "shell/gui/report_services.h"

#include <QLabel>
#include <QPointer>

using namespace platform;

namespace {

// Half-inch margins: the dimension lines run 10,665 twips from 45 twips in, wider than the
// inch margins of the other layouts allow on Letter paper.
constexpr double kMargin = 720;

void BuildLayout(Report& report)
{
    report.leftMargin = report.rightMargin = report.topMargin = report.bottomMargin = kMargin;
    ReportSection& header = report.reportHeader();
    header.height = 9612;
    ReportControl& caption
        = header.addLabel(QStringLiteral("lblCaption"), QRectF(168, 216, 9240, 576), QString());
    caption.fontSize = 14;
    caption.bold = true;
    caption.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    header.addPicture(QStringLiteral("imgDrawing"), QRectF(84, 1080, 9240, 7128));
    ReportControl& units
        = header.addLabel(QStringLiteral("lblDimensions"), QRectF(90, 8550, 4680, 315), QString());
    units.bold = true;
    units.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The dimension lines are columns of figures under their letters: a fixed-pitch face.
    for (const char* name : { "rtfDimTitleLine", "rtfDimensions" }) {
        ReportControl& line = header.addRichText(QLatin1String(name),
            QRectF(45, qstrcmp(name, "rtfDimTitleLine") == 0 ? 9000 : 9270, 10665, 225), QString());
        line.fontFamily = QStringLiteral("Courier New");
        line.fontSize = 9;
    }
    report.detail().height = 0;
}

void ReportStart(Report& report, const QPointer<frmDrawing>& form)
{
    report.setLandscape(false);
    // The dimension record holds inches (and pounds) whatever units the program shows, and the
    // lines print its figures as they are: the units line names what they are in.
    report.control(QStringLiteral("lblDimensions"))->text = QStringLiteral("Dimensions (in inches)");
    SetupReportToolbar(report);
    if (!form)
        return;
    report.control(QStringLiteral("lblCaption"))->text = form->windowTitle();
    // The drawing the window shows, not whatever the scratch box was loaded with since.
    report.control(QStringLiteral("imgDrawing"))->picture = form->shownPicture();
    report.control(QStringLiteral("rtfDimTitleLine"))->rtf = form->lblRTFDimensionTitle->text();
    report.control(QStringLiteral("rtfDimensions"))->rtf = form->lblRTFDimensions->text();
}

} // namespace

std::unique_ptr<Report> CreateDrawingReport(frmDrawing* form)
{
    auto report = std::make_unique<Report>(QStringLiteral("rptDrawing"));
    report->tag = QStringLiteral("Zephal Drawing");
    BuildLayout(*report);
    // The common toolbar, zoom, placement (maximised at first) and closing handlers.
    PrepareReportHandlers(*report, QString(), false);
    Report* self = report.get();
    const QPointer<frmDrawing> source(form);
    report->onReportStart = [self, source] { ReportStart(*self, source); };
    return report;
}
