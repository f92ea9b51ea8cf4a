// The fan-curve report: the landscape page filled with the graph, the density and date lines, the
// notes band only with notes, side margins from the printer's unprintable offset (never below
// 0.375 in.), and the print through the print dialog, with a printer or without one.

#include "selection/rpt_graph.h"

#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/report_page.h"
#include "platform/gui/report_preview.h"
#include "shell/globals.h"
#include "support/chart_picture_items.h"
#include "support/demo_template.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "platform/gui/picture_loader.h"
#include "selection/frm_graph.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace platform;
using testing_support::messages;
using testing_support::printer;

namespace {

QList<double> numbersIn(const QString& text, const char* pattern)
{
    QList<double> found;
    const QRegularExpressionMatch m = QRegularExpression(QLatin1String(pattern)).match(text);
    for (int i = 1; i <= m.lastCapturedIndex(); ++i)
        found << m.captured(i).toDouble();
    return found;
}

// The view box of a chart picture.
QSizeF svgViewBox(const QString& svg)
{
    const QList<double> view = numbersIn(svg, R"re(viewBox="0 0 ([\d.]+) ([\d.]+)")re");
    return view.size() == 2 ? QSizeF(view[0], view[1]) : QSizeF();
}

// Where a text of a chart picture stands, in the units of its view box: its text element placed by
// the matrix (a, 0, 0, d, e, f) of the group that holds it.
struct SvgText {
    double left = 0;
    double baseline = 0;
    double fontSize = 0; // as written, before the matrix
    double scaleX = 1, scaleY = 1;
};

std::optional<SvgText> svgTextPlace(const QString& svg, const QString& text)
{
    const qsizetype end = svg.indexOf(QLatin1Char('>') + text + QLatin1String("</text>"));
    if (end < 0)
        return std::nullopt;
    const QString before = svg.left(end);
    const QString element = before.mid(before.lastIndexOf(QLatin1String("<text")));
    const QString group = before.mid(before.lastIndexOf(QLatin1String("transform=")));
    const QList<double> at = numbersIn(element, R"re( x="([-\d.]+)" y="([-\d.]+)")re");
    const QList<double> size = numbersIn(element, R"re( font-size="([\d.]+)")re");
    const QList<double> m = numbersIn(group, R"re(matrix\(([-\d.]+),0,0,([-\d.]+),([-\d.]+),([-\d.]+)\))re");
    if (at.size() != 2 || size.size() != 1 || m.size() != 4)
        return std::nullopt;
    return SvgText { m[0] * at[0] + m[2], m[1] * at[1] + m[3], size[0], m[0], m[1] };
}

// The fan the curve window draws: rated at the duty, made the selection.
FanPoint selectRatedFan(const QString& series, const QString& model, float cfm, float sp)
{
    FanPoint point;
    point.Series = series;
    point.Model = model;
    point.CFM = cfm;
    point.SP = sp;
    point.LoadModel = true;
    RateBeltDriveFan(point);
    gSelSeries = point.Series;
    gSelModel = point.Model;
    gSelCfm = point.CFM;
    gSelSp = point.SP;
    return point;
}

// The item of a page that the named control made; none without one.
const PageItem* item(const Page& page, const QString& name)
{
    for (const PageItem& i : page.items) {
        if (i.name == name)
            return &i;
    }
    return nullptr;
}

// The curve window of a rated fan on variable speed, in the units asked, at its opening size or at
// the size given.
frmGraph* ShowVfdCurve(bool metric, const QString& series, const QString& model, float cfm, float sp,
    const QSize& size = QSize())
{
    gMetricUnits = metric;
    gImperialUnits = !metric;
    selectRatedFan(series, model, cfm, sp);
    frmGraph* form = frmGraph::instance();
    form->show();
    if (size.isValid())
        form->resize(size);
    QApplication::processEvents();
    form->optRPMType[3]->click();
    return form;
}

class GraphReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSavedDataPath = gDataPath;
        gDataPath = mFolder.path();
        setClockOverride(QDateTime(QDate(2025, 3, 5), QTime(9, 5)));
        // The chart picture as the window leaves it: SVG under the working name.
        FanChart chart;
        chart.resize(1200, 600); // wider than the page's box: it takes the full width
        chart.setSetCount(1);
        chart.setPoints(1, { { 0, 2.4 }, { 2000, 2.3 }, { 4000, 1.8 }, { 6000, 0 } });
        chart.setXAxisTitle(QStringLiteral("CFM"));
        chart.setYAxisMaximum(3);
        chart.draw();
        mSvg = chart.toSvg();
        QDir().mkpath(mFolder.file(QStringLiteral("Reports")));
        ASSERT_TRUE(writeFileAtomic(GraphReportPicturePath(), mSvg));
    }
    void TearDown() override
    {
        setClockOverride(QDateTime());
        gDataPath = mSavedDataPath;
        gGraphUserNotes.clear();
        EXPECT_TRUE(messages().unexpected().isEmpty()) << messages().unexpected().join('|').toStdString();
    }
    testing_support::TempFolder mFolder;
    QString mSavedDataPath;
    QByteArray mSvg;
};

TEST(GraphReportDate, LongFormWithTwelveHourClock)
{
    const struct {
        QTime time;
        const char* text;
    } cases[] = {
        { QTime(9, 5), "Wednesday March 05,2025 9:05 AM" },
        { QTime(14, 5), "Wednesday March 05,2025 2:05 PM" },
        { QTime(0, 30), "Wednesday March 05,2025 12:30 AM" },
        { QTime(12, 0), "Wednesday March 05,2025 12:00 PM" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GraphReportDateText(QDateTime(QDate(2025, 3, 5), c.time)), QLatin1String(c.text));
}

TEST_F(GraphReport, PageFillsWithTheGraphAndDropsTheNotesBandWithoutNotes)
{
    // Paper: US Letter in landscape, 15840 x 12240 twips; top margin 1440 counted twice;
    // GroupFooter2 324, GroupFooter1 1008.
    const struct {
        const char* name;
        QString notes;
        double graphHeight;
    } cases[] = {
        { "notes", QStringLiteral("Fan to run at night only.\nCheck belt tension."),
            12240 - 2880 - 324 - 1008 },
        { "no_notes", QString(), 12240 - 2880 - 324 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rptGraph report(c.notes, QString());
        ASSERT_TRUE(report.run());
        ASSERT_EQ(report.pageCount(), 1);
        const Page& page = report.pages()[0];
        EXPECT_TRUE(page.landscape());
        const PageItem* graph = item(page, QStringLiteral("imgGraph"));
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->kind, PageItem::Picture);
        EXPECT_EQ(graph->data, mSvg); // the SVG read back by content from temp.emf
        // The box between the margins and above the footers, the picture zoomed into it.
        const QRectF box(540, 1440, 15840 - 1080, c.graphHeight);
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(graph->rect));
        EXPECT_TRUE(std::abs(graph->rect.width() - box.width()) <= 1
            || std::abs(graph->rect.height() - box.height()) <= 1);
        const PageItem* stats = page.findText(QStringLiteral("Standard Air Density"));
        ASSERT_NE(stats, nullptr);
        EXPECT_DOUBLE_EQ(stats->rect.top(), 1440 + c.graphHeight + 45);
        ASSERT_NE(page.findText(QStringLiteral("Wednesday March 05,2025 9:05 AM")), nullptr);
        const PageItem* notes = item(page, QStringLiteral("lblUserNotes"));
        if (c.notes.isEmpty()) {
            EXPECT_EQ(notes, nullptr);
        } else {
            ASSERT_NE(notes, nullptr);
            EXPECT_EQ(notes->text, c.notes);
            EXPECT_DOUBLE_EQ(notes->rect.top(), 1440 + c.graphHeight + 324 + 90);
        }
    }
}

TEST_F(GraphReport, SideMarginsFollowThePrinterOffsetAboveTheFloor)
{
    const struct {
        double offset; // inches
        double margin; // twips
    } cases[] = { { 0, 540 }, { 0.25, 540 }, { 0.375, 540 }, { 0.5, 720 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        printer().offsetXInches = c.offset;
        rptGraph report { QString(), QString() };
        ASSERT_TRUE(report.run());
        const PageItem* graph = item(report.pages()[0], QStringLiteral("imgGraph"));
        ASSERT_NE(graph, nullptr);
        // The chart is wider than the box: it spans the width between the margins.
        EXPECT_NEAR(graph->rect.left(), c.margin, 1);
        EXPECT_NEAR(graph->rect.width(), 15840 - 2 * c.margin, 1);
        EXPECT_DOUBLE_EQ(gPrinterOffsetX, c.margin / 1440);
    }
}

TEST_F(GraphReport, PrintsOneLandscapePageThroughThePrintDialog)
{
    SaveSetting(QStringLiteral("rptGraph"), QStringLiteral("Zoom"), QStringLiteral("75"));
    RunGraphReport(QStringLiteral("Quoted for the east wing."), false);
    EXPECT_EQ(printer().calls, QStringList({ "dialog:Print", "job:Zephal Fan Curve" }));
    ASSERT_EQ(printer().jobFiles.size(), 1);
    const QString job = printer().jobFiles[0];
    const QList<QSizeF> sizes = testing_support::pdfPageSizes(job);
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_NEAR(sizes[0].width(), 792, 1);
    EXPECT_NEAR(sizes[0].height(), 612, 1);
    const QString text = testing_support::pdfPageText(job, 1);
    for (const char* expected :
        { "Standard Air Density", "Wednesday March 05,2025 9:05 AM", "Quoted for the east wing." })
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(gGraphUserNotes, QStringLiteral("Quoted for the east wing."));
    EXPECT_EQ(gGraphDensityNote, QString());
    // Printing without a preview keeps the zoom.
    EXPECT_EQ(
        GetSetting(QStringLiteral("rptGraph"), QStringLiteral("Zoom"), QString()), QStringLiteral("75"));
    if (const QString kept = testing_support::pictureFile(QStringLiteral("graph-report.pdf"));
        !kept.isEmpty())
        QFile::copy(job, kept);
}

TEST_F(GraphReport, ClosingThePreviewKeepsItsZoomAndPlacement)
{
    rptGraph report { QStringLiteral("Preview notes"), QString() };
    auto placement = report.onPreviewOpen;
    report.onPreviewOpen = [&](ReportPreview& preview) {
        placement(preview);
        QTimer::singleShot(0, &preview, [&preview] {
            EXPECT_TRUE(preview.isVisible());
            if (const QString kept = testing_support::pictureFile(QStringLiteral("graph-preview.png"));
                !kept.isEmpty())
                preview.grab().save(kept);
            preview.setZoom(80);
            EXPECT_TRUE(preview.clickTool(QStringLiteral("&Close")));
        });
    };
    report.show(nullptr, true);
    EXPECT_EQ(
        GetSetting(QStringLiteral("rptGraph"), QStringLiteral("Zoom"), QString()), QStringLiteral("80"));
    EXPECT_TRUE(HasSetting(QStringLiteral("rptGraph"), QStringLiteral("WindowState")));
    EXPECT_TRUE(printer().jobFiles.isEmpty());
}

// A machine without a printer still has the print dialog, which offers a PDF file: the print
// reaches it like every other printout and says nothing of a missing printer.
TEST_F(GraphReport, WithoutAPrinterThePrintDialogStillOffersItsFile)
{
    printer().printerInstalled = false;
    RunGraphReport(QStringLiteral("notes"), false);
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(printer().calls, QStringList({ "dialog:Print", "job:Zephal Fan Curve" }));
    ASSERT_EQ(printer().jobFiles.size(), 1);
    EXPECT_TRUE(testing_support::pdfPageText(printer().jobFiles[0], 1).contains(QLatin1String("notes")));
    // The page lays out with the 0.375 in. floor, there being no printer margin to read.
    rptGraph report { QString(), QString() };
    ASSERT_TRUE(report.run());
    EXPECT_NEAR(item(report.pages()[0], QStringLiteral("imgGraph"))->rect.left(), 540, 1);
}

// Cancel in the print dialog, with a printer or without one: nothing printed, no box, no file.
TEST_F(GraphReport, ACancelledPrintDialogPrintsNothing)
{
    for (bool installed : { true, false }) {
        SCOPED_TRACE(installed ? "printer" : "no printer");
        printer().printerInstalled = installed;
        printer().calls.clear();
        printer().nextDialogAnswers.push_back(false);
        RunGraphReport(QStringLiteral("notes"), false);
        EXPECT_EQ(printer().calls, QStringList { QStringLiteral("dialog:Print") });
        EXPECT_TRUE(printer().jobFiles.isEmpty());
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(GraphReport, MissingPictureLeavesAnEmptyGraphNotAFailure)
{
    QFile::remove(GraphReportPicturePath());
    rptGraph report { QString(), QString() };
    ASSERT_TRUE(report.run());
    ASSERT_NE(report.pages()[0].findText(QStringLiteral("Standard Air Density")), nullptr);
}

TEST(GraphReportWindow, PrintFromTheCurveWindowWritesThePictureAndKeepsTheNotes)
{
    testing_support::TempFolder temp;
    ASSERT_FALSE(testing_support::OpenDemoCopy(temp).isEmpty());
    setClockOverride(QDateTime(QDate(2025, 3, 5), QTime(14, 5)));
    selectRatedFan(QStringLiteral("GK"), QStringLiteral("GK-24"), 5000, 1.5f);
    const QString reports = resolvePath(gDataPath, QStringLiteral("Reports"));
    QDir().mkpath(reports);
    // A picture left by an older run under the other working name goes.
    ASSERT_TRUE(writeFileAtomic(QDir(reports).filePath(QStringLiteral("temp.wmf")), "old"));

    frmGraph* form = frmGraph::instance();
    form->show();
    QApplication::processEvents();
    form->txtUserNotes->setPlainText(QStringLiteral("Submitted with the east wing schedule."));
    form->cmdPrint_Click();
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    ASSERT_EQ(printer().jobFiles.size(), 1);
    const QString text = testing_support::pdfPageText(printer().jobFiles[0], 1);
    for (const char* expected : { "Standard Air Density", "Wednesday March 05,2025 2:05 PM",
             "Submitted with the east wing schedule." })
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(gGraphUserNotes, QStringLiteral("Submitted with the east wing schedule."));
    QFile picture(GraphReportPicturePath());
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(SniffPictureFormat(picture.read(512)), PictureFormat::Svg);
    EXPECT_FALSE(QFile::exists(QDir(reports).filePath(QStringLiteral("temp.wmf"))));
    if (const QString kept = testing_support::pictureFile(QStringLiteral("graph-window.pdf"));
        !kept.isEmpty())
        QFile::copy(printer().jobFiles[0], kept);

    form->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setClockOverride(QDateTime());
}

// The printed VFD curve, in both unit systems, from a window much wider than the page: the graph is
// drawn again at the page's proportions, so that its plot fills the page's height and the speed
// labels stand apart.
TEST(GraphReportWindow, VfdCurvePrintsOnAFullPlot)
{
    for (const bool metric : { false, true }) {
        SCOPED_TRACE(metric ? "SI" : "inch-pound");
        testing_support::TempFolder temp;
        ASSERT_FALSE(testing_support::OpenDemoCopy(temp).isEmpty());
        frmGraph* form
            = ShowVfdCurve(metric, QStringLiteral("GK"), QStringLiteral("GK-24"), 5000, 1.5f, { 1500, 560 });
        ASSERT_EQ(gRpmOption, 3);
        ASSERT_GT(form->GraphLarge->width(), 3 * form->GraphLarge->height());
        // A mark the user placed goes to paper at its values.
        form->GraphLarge_MouseMove(form->GraphLarge->width() / 2.0, form->GraphLarge->height() / 2.0);
        form->GraphLarge_Click();
        ASSERT_EQ(form->placedMarks.size(), 1);
        printer().jobFiles.clear();
        form->cmdPrint_Click();
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        ASSERT_EQ(printer().jobFiles.size(), 1);
        // The page as printed, laid out again from the picture the print wrote.
        rptGraph report(gGraphUserNotes, gGraphDensityNote);
        ASSERT_TRUE(report.run());
        const QList<PageItem>& items = report.pages()[0].items;
        const auto graph = std::find_if(items.begin(), items.end(),
            [](const PageItem& i) { return i.name == QLatin1String("imgGraph"); });
        ASSERT_NE(graph, items.end());
        // The picture has the box's shape: zoomed into it, it fills it, not a strip across it.
        const QString svg = QString::fromUtf8(graph->data);
        const QSizeF view = svgViewBox(svg);
        ASSERT_FALSE(view.isEmpty());
        EXPECT_NEAR(view.width() / view.height(), graph->rect.width() / graph->rect.height(), 0.02);
        EXPECT_GT(graph->rect.height(), 0.6 * report.pages()[0].paperSize.height());
        // Seven speed labels, 55 Hz down to 25 Hz, each clear of the next.
        QList<SvgText> labels;
        for (int hz = 55; hz >= 25; hz -= 5) {
            const QRegularExpressionMatch m
                = QRegularExpression(QStringLiteral(">(\\d+ RPM \\(%1Hz\\))</text>").arg(hz)).match(svg);
            ASSERT_TRUE(m.hasMatch()) << hz;
            const std::optional<SvgText> place = svgTextPlace(svg, m.captured(1));
            ASSERT_TRUE(place) << hz;
            labels << *place;
        }
        for (int i = 1; i < labels.size(); ++i) {
            const double gap = labels[i].baseline - labels[i - 1].baseline;
            EXPECT_GT(gap, 1.5 * labels[i].scaleY * labels[i].fontSize) << "labels " << i - 1 << " and " << i;
        }
        // Measured as drawn, on paper and in the window, no speed label runs into another, the
        // "System" label or the system curve.
        const QStringList printed = testing_support::SpeedLabelCollisions(svg);
        EXPECT_TRUE(printed.isEmpty()) << printed.join("; ").toStdString();
        const QStringList shown
            = testing_support::SpeedLabelCollisions(QString::fromUtf8(form->GraphLarge->toSvg()));
        EXPECT_TRUE(shown.isEmpty()) << shown.join("; ").toStdString();
        if (const QString kept
            = testing_support::pictureFile(QStringLiteral("graph-vfd-%1.pdf").arg(metric ? "si" : "ip"));
            !kept.isEmpty())
            QFile::copy(printer().jobFiles[0], kept);
        if (const QString kept = testing_support::pictureFile(
                QStringLiteral("graph-vfd-window-%1.png").arg(metric ? "si" : "ip"));
            !kept.isEmpty())
            form->grab().save(kept);
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

// The demo's 785-10 at 2000 CFM / 1.0 in. wg on variable speed, in the window as it opens and on its
// printout, in either units: measured as drawn, the speed labels stand clear of each other, of the
// "System" label and of the system curve, which the lowest of them sit beside.
TEST(GraphReportWindow, VfdSpeedLabelsStandClearOfTheSystemCurve)
{
    for (const bool metric : { false, true }) {
        SCOPED_TRACE(metric ? "SI" : "inch-pound");
        testing_support::TempFolder temp;
        ASSERT_FALSE(testing_support::OpenDemoCopy(temp).isEmpty());
        frmGraph* form = ShowVfdCurve(metric, QStringLiteral("785"), QStringLiteral("785-10"), 2000, 1.0f);
        ASSERT_EQ(gRpmOption, 3);
        const QStringList shown
            = testing_support::SpeedLabelCollisions(QString::fromUtf8(form->GraphLarge->toSvg()));
        EXPECT_TRUE(shown.isEmpty()) << shown.join("; ").toStdString();
        printer().jobFiles.clear();
        form->cmdPrint_Click();
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        rptGraph report(gGraphUserNotes, gGraphDensityNote);
        ASSERT_TRUE(report.run());
        const PageItem* graph = item(report.pages()[0], QStringLiteral("imgGraph"));
        ASSERT_NE(graph, nullptr);
        const QString svg = QString::fromUtf8(graph->data);
        ASSERT_TRUE(svg.contains(QLatin1String("(25Hz)</text>")));
        const QStringList printed = testing_support::SpeedLabelCollisions(svg);
        EXPECT_TRUE(printed.isEmpty()) << printed.join("; ").toStdString();
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gRpmOption = 0;
    gMetricUnits = false;
    gImperialUnits = true;
}

// A plenum fan's printed curve carries the note on its outlet loss and wall factors above the plot.
TEST(GraphReportWindow, PlenumCurvePrintsWithItsNote)
{
    testing_support::TempFolder temp;
    ASSERT_FALSE(testing_support::OpenDemoCopy(temp).isEmpty());
    gPlenumOutletLoss = 0.25;
    gPlenumApplyOutletLoss = true;
    gPlenumApplyWallFactors = true;
    gPlenumRpmFactor[20] = 1.05;
    gPlenumBhpFactor[20] = 1.1;
    const FanPoint point = selectRatedFan(QStringLiteral("XQJ-AF"), QStringLiteral("XQJ-20"), 6000, 1.5f);
    ASSERT_GT(point.RPM, 0);

    frmGraph* form = frmGraph::instance();
    form->show();
    QApplication::processEvents();
    form->cmdPrint_Click();
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    ASSERT_EQ(printer().jobFiles.size(), 1);
    if (const QString kept = testing_support::pictureFile(QStringLiteral("graph-plenum.pdf"));
        !kept.isEmpty())
        QFile::copy(printer().jobFiles[0], kept);

    // The printed page, laid out again from the picture the print wrote: the chart on it carries
    // the note whole, inside the chart's drawing (the paper shows no more of the picture).
    rptGraph report(gGraphUserNotes, gGraphDensityNote);
    ASSERT_TRUE(report.run());
    ASSERT_EQ(report.pageCount(), 1);
    const QList<PageItem>& items = report.pages()[0].items;
    const auto graph = std::find_if(
        items.begin(), items.end(), [](const PageItem& i) { return i.name == QLatin1String("imgGraph"); });
    ASSERT_NE(graph, items.end());
    const QString svg = QString::fromUtf8(graph->data);
    const QString note = QStringLiteral(
        "The 'SP=' value above shows the original search value only, but the performance shown reflects "
        "adjustment for an Outlet Static Loss of .25 and Wall Proximity CF's");
    const std::optional<SvgText> place = svgTextPlace(svg, note);
    ASSERT_TRUE(place) << "the printed chart has no note";
    const QSizeF view = svgViewBox(svg);
    ASSERT_FALSE(view.isEmpty());
    const double length = place->scaleX
        * MeasureTwipsText(TwipsFont(QStringLiteral("Arial"), place->fontSize), note, 0).width() / 20;
    EXPECT_GE(place->left, 0);
    EXPECT_LE(place->left + length, view.width());
    EXPECT_GE(place->baseline - place->scaleY * place->fontSize, 0);
    EXPECT_LE(place->baseline, view.height());

    form->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
