#include "selection/rpt_graph.h"

#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/print_service.h"
#include "platform/gui/report_output.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "selection/fan_curve_chart.h"
#include "selection/frm_graph.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

using namespace platform;

QString gGraphDensityNote;
double gPrinterOffsetX = 0;

void ResetRptGraph()
{
    gGraphDensityNote.clear();
    gPrinterOffsetX = 0;
}

namespace {

const platform::ModuleReset kReset("selection/rpt_graph", &ResetRptGraph);

// Side margins never come closer to the paper's edge than this, whatever the printer reports.
constexpr double kSideMarginFloorInches = 0.375;
constexpr double kFooter2Height = 324;
constexpr double kFooter1Height = 1008;

const QString kStandardDensity = QStringLiteral("Standard Air Density");

} // namespace

void ReadPrinterMargins()
{
    PrintService& service = printService();
    if (!service.printerAvailable()) {
        // Nothing to read: the page is laid out as for a printer without an unprintable border.
        gPrinterOffsetX = 0;
        return;
    }
    gPrinterOffsetX = service.physicalOffsetX(service.printer());
}

QString GraphReportPicturePath()
{
    return QDir(resolvePath(gDataPath, QStringLiteral("Reports"))).filePath(QStringLiteral("temp.emf"));
}

QString GraphReportDateText(const QDateTime& moment)
{
    // English names whatever the desktop's language, as the date line was always printed.
    return vb::Format(moment, QStringLiteral("dddd mmmm dd,yyyy h:nn AM/PM"));
}

rptGraph::rptGraph(const QString& userNotes, const QString& densityNote)
    : Report(QStringLiteral("rptGraph"))
    , mUserNotes(userNotes)
    , mDensityNote(densityNote)
{
    tag = QStringLiteral("Zephal Fan Curve");
    caption = tag;
    buildLayout();
    PrepareReportHandlers(*this, QString(), false);
    onReportStart = [this] { ReportStart(); };
}

void rptGraph::buildLayout()
{
    pageHeader().height = 0;
    // The groups only stack the graph above its footers; the run has no records to group.
    ReportSection& header1 = addGroup(
        QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QString(), 10488, kFooter1Height);
    // Sized to the whole box at report start; the picture is zoomed into it with its proportions,
    // so that the window's chart reads on paper as on the screen.
    header1.addPicture(QStringLiteral("imgGraph"), QRectF(0, 0, 14256, 10620));
    addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QString(), 0, kFooter2Height);
    detail().height = 0;
    pageFooter().height = 0;

    ReportSection& footer2 = *groupFooter(QStringLiteral("GroupFooter2"));
    ReportControl& stats
        = footer2.addLabel(QStringLiteral("lblStats"), QRectF(6984, 45, 7200, 225), kStandardDensity);
    stats.alignment = Qt::AlignRight | Qt::AlignTop;
    stats.wordWrap = false;
    ReportControl& date = footer2.addLabel(QStringLiteral("lblDate"), QRectF(0, 45, 9360, 225), QString());
    date.wordWrap = false;

    ReportSection& footer1 = *groupFooter(QStringLiteral("GroupFooter1"));
    footer1.addLabel(QStringLiteral("lblUserNotes"), QRectF(0, 90, 14184, 900), QString());
}

QSizeF rptGraph::graphBox()
{
    setLandscape(true);
    ReadPrinterMargins();
    gPrinterOffsetX = std::max(gPrinterOffsetX, kSideMarginFloorInches);
    leftMargin = rightMargin = gPrinterOffsetX * 1440;
    // The bottom margin is taken as equal to the top one: the graph's height counts the top twice.
    bottomMargin = topMargin;
    const double footers = groupFooter(QStringLiteral("GroupFooter2"))->height
        + (mUserNotes.isEmpty() ? 0 : groupFooter(QStringLiteral("GroupFooter1"))->height);
    const QSizeF paper = paperSize();
    return { std::max(0.0, paper.width() - leftMargin - rightMargin),
        std::max(0.0, paper.height() - 2 * topMargin - footers) };
}

void rptGraph::ReportStart()
{
    SetupReportToolbar(*this);
    const QSizeF box = graphBox();

    ReportSection& footer1 = *groupFooter(QStringLiteral("GroupFooter1"));
    const bool notes = !mUserNotes.isEmpty();
    footer1.visible = notes;
    control(QStringLiteral("lblUserNotes"))->text = notes ? mUserNotes : QString();

    control(QStringLiteral("lblStats"))->text = mDensityNote.isEmpty()
        ? kStandardDensity
        : QStringLiteral("Air Density Adjusted for ") + mDensityNote;
    control(QStringLiteral("lblDate"))->text = GraphReportDateText(platform::now());
    ReportSection& footer2 = *groupFooter(QStringLiteral("GroupFooter2"));
    footer2.visible = true;

    ReportSection& header1 = *section(QStringLiteral("GroupHeader1"));
    header1.height = box.height();
    ReportControl& graph = *control(QStringLiteral("imgGraph"));
    graph.rect = QRectF(QPointF(0, 0), box);
    graph.picture = LoadPicture(GraphReportPicturePath());
}

namespace {

void ShowFailure(const std::exception& failure)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    MsgBox(platform::ErrorText(failure), MsgOk);
}

void RunReport(const QString& userNotes, bool preview, QWidget* owner)
{
    gGraphUserNotes = userNotes;
    gGraphDensityNote.clear();
    rptGraph report(gGraphUserNotes, gGraphDensityNote);
    if (preview) {
        report.show(owner, true);
        return;
    }
    // Through the print dialog like every other printout: without a printer it still offers a
    // file (PDF), so its absence is no reason to refuse; a cancelled dialog prints nothing.
    QString error;
    const bool printed = PrintReport(report, true, &error);
    // Printing without a preview keeps the zoom only; there is no window to place.
    SaveReportZoom(report);
    if (!printed && !error.isEmpty())
        throw std::runtime_error(error.toStdString());
}

} // namespace

void RunGraphReport(const QString& userNotes, bool preview, QWidget* owner)
{
    try {
        RunReport(userNotes, preview, owner);
    } catch (const std::exception& failure) {
        ShowFailure(failure);
    }
}

void ShowGraphReport(frmGraph& form, bool preview)
{
    const QString folder = resolvePath(gDataPath, QStringLiteral("Reports"));
    const QString picture = GraphReportPicturePath();
    deleteFileQuietly(picture);
    deleteFileQuietly(QDir(folder).filePath(QStringLiteral("temp.wmf")));
    try {
        if (!form.GraphLarge)
            throw std::runtime_error("The fan curve has not been drawn.");
        QDir().mkpath(folder);
        const QString notes = form.txtUserNotes ? form.txtUserNotes->toPlainText() : QString();
        // The chart's picture is SVG under the working name; the picture loader goes by content.
        // It is drawn at the shape of the page's box (twips, 15 to a pixel), not the window's.
        const QSizeF box = rptGraph(notes, QString()).graphBox();
        WriteFanCurvePicture(
            form, QSize(std::max(1, int(box.width() / 15)), std::max(1, int(box.height() / 15))), picture);
        RunReport(notes, preview, &form);
    } catch (const std::exception& failure) {
        ShowFailure(failure);
    }
}
