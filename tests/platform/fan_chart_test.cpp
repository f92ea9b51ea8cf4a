// The fan chart: point sets against explicit x positions, the axis settings, the plot area read
// back and a marker placed from it, the click, and the same chart in SVG and on a report page.

#include "platform/gui/fan_chart.h"
#include "platform/gui/print_service.h"
#include "platform/gui/report_engine.h"
#include "support/test_support.h"

#include <QFile>
#include <QFontInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <functional>
#include <gtest/gtest.h>

using platform::FanChart;

namespace {

const QList<QPointF> kCurve { { 0, 1.2 }, { 2, 1.15 }, { 4, 0.9 }, { 6, 0.4 } };
const QList<QPointF> kSystem { { 0, 0 }, { 2, 0.1 }, { 4, 0.44 }, { 5, 0.7 } };

// A drawn chart of two sets, 1.5 high in five divisions.
void drawTwoSets(FanChart& chart)
{
    chart.resize(400, 300);
    chart.setSetCount(2);
    chart.setPoints(1, kCurve);
    chart.setPoints(2, kSystem);
    chart.setXAxisTitle("CFM / 100");
    chart.setYAxisMaximum(1.5);
    chart.setYDivisions(5);
    chart.draw();
}

// The drawing position (from the left and bottom) of a widget pixel row/column.
QPoint pixelOf(const QPointF& drawing, int height)
{
    return QPoint(qRound(drawing.x()), qRound(height - drawing.y()));
}

bool reddishNear(const QImage& image, QPoint centre)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = image.pixelColor(centre + QPoint(dx, dy));
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

} // namespace

TEST(FanChart, HoldsSetsAgainstTheirXPositions)
{
    FanChart chart;
    drawTwoSets(chart);
    EXPECT_EQ(chart.setCount(), 2);
    EXPECT_EQ(chart.points(1), kCurve);
    EXPECT_EQ(chart.points(2), kSystem);
    EXPECT_TRUE(chart.points(3).isEmpty());
    chart.setPoints(0, kCurve); // outside the count: ignored
    EXPECT_EQ(chart.xAxisTitle(), "CFM / 100");
    EXPECT_FALSE(chart.isEmpty());

    chart.setSetCount(1);
    EXPECT_TRUE(chart.points(1).isEmpty());
    chart.clear();
    EXPECT_EQ(chart.setCount(), 0);
    EXPECT_TRUE(chart.isEmpty());
}

TEST(FanChart, ReadsBackAxesAndPlotArea)
{
    FanChart chart;
    drawTwoSets(chart);
    EXPECT_DOUBLE_EQ(chart.yAxisMaximum(), 1.5);
    EXPECT_EQ(chart.yDivisions(), 5);
    EXPECT_DOUBLE_EQ(chart.plotExtent(3), 1.5);
    EXPECT_DOUBLE_EQ(chart.plotExtent(4), 0);
    EXPECT_DOUBLE_EQ(chart.plotExtent(2), 0);
    EXPECT_GE(chart.plotExtent(1), 6); // the largest x of the sets, rounded up
    const double width = chart.plotExtent(5), height = chart.plotExtent(6);
    const double left = chart.plotExtent(7), bottom = chart.plotExtent(8);
    EXPECT_GT(width, 200);
    EXPECT_GT(height, 150);
    EXPECT_GT(left, 0); // room for the pressure labels
    EXPECT_GT(bottom, 0); // and for the airflow labels and title
    EXPECT_LE(left + width, 400);
    EXPECT_LE(bottom + height, 300);
    EXPECT_EQ(chart.plotExtent(9), 0);
}

TEST(FanChart, MarkerPlacedFromThePlotAreaSitsOnItsDataPoint)
{
    FanChart chart;
    drawTwoSets(chart);
    EXPECT_FALSE(chart.markerPosition());
    const QPointF data(4, 0.9);
    const QPointF place(chart.plotExtent(7) + chart.plotExtent(5) / chart.plotExtent(1) * data.x(),
        chart.plotExtent(8) + chart.plotExtent(6) / chart.plotExtent(3) * data.y());
    chart.setMarker(place);
    ASSERT_TRUE(chart.markerValue());
    EXPECT_NEAR(chart.markerValue()->x(), 4, 1e-9);
    EXPECT_NEAR(chart.markerValue()->y(), 0.9, 1e-9);
    ASSERT_TRUE(chart.markerPosition());
    EXPECT_NEAR(chart.markerPosition()->x(), place.x(), 1e-9);
    EXPECT_NEAR(chart.markerPosition()->y(), place.y(), 1e-9);

    // The red marker is drawn there on the widget and in its SVG.
    const QImage shown = chart.grab().toImage();
    EXPECT_TRUE(reddishNear(shown, pixelOf(place, 300)));
    QSvgRenderer svg(chart.toSvg());
    ASSERT_TRUE(svg.isValid());
    QImage drawn(400, 300, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    EXPECT_TRUE(reddishNear(drawn, pixelOf(place, 300)));
    EXPECT_FALSE(reddishNear(drawn, pixelOf(place, 300) + QPoint(0, -40)));

    // Resized, the marker stays on its point.
    chart.resize(600, 400);
    chart.draw();
    EXPECT_NEAR(chart.markerValue()->x(), 4, 1e-9);
    chart.clearMarker();
    EXPECT_FALSE(chart.markerPosition());
}

TEST(FanChart, SvgAndReportPageShowTheChart)
{
    FanChart chart;
    drawTwoSets(chart);
    const QByteArray svg = chart.toSvg();
    ASSERT_FALSE(svg.isEmpty());
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("CFM / 100"));
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(400, 300));

    // A report takes the chart as a picture (its SVG) or as a vector drawing.
    platform::Report report("rptChartTest");
    auto& picture = report.detail().addPicture("picCurve", { 0, 0, 6000, 4500 });
    picture.picture = platform::Picture::fromSvg(svg);
    report.detail().addVector("vecCurve", { 0, 4600, 6000, 4500 },
        [&chart](QPainter& painter, const QRectF& box) { chart.paint(painter, box); });
    report.detail().height = 9200;
    ASSERT_TRUE(report.run());
    ASSERT_EQ(report.pageCount(), 1);
    QMap<QString, int> inked; // drawn pixels of each, both drawn at the chart's size
    for (const platform::PageItem& item : report.pages()[0].items) {
        if (item.name != "picCurve" && item.name != "vecCurve")
            continue;
        QSvgRenderer drawing(item.data);
        EXPECT_TRUE(drawing.isValid()) << item.name.toStdString();
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        drawing.render(&painter);
        painter.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != qRgb(255, 255, 255);
        inked[item.name] = count;
    }
    ASSERT_EQ(inked.size(), 2);
    // The vector drawing on the twips page looks like the picture: same fonts, same lines.
    EXPECT_NEAR(double(inked["vecCurve"]) / inked["picCurve"], 1.0, 0.2);
}

TEST(FanChart, SmallFontsInPercentOfTheNormalSize)
{
    FanChart chart;
    chart.setTextFont("Arial", 60);
    EXPECT_EQ(chart.textFontFamily(), "Arial");
    EXPECT_EQ(chart.textFontPercent(), 60);
}

TEST(FanChart, ClickIsSignalled)
{
    FanChart chart;
    drawTwoSets(chart);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QSignalSpy clicked(&chart, &FanChart::clicked);
    QWidget* surface = chart.childAt(200, 150);
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&chart, QPoint(200, 150)));
    EXPECT_EQ(clicked.count(), 1);
}

namespace {

int inkedNear(const QImage& image, QPoint centre, int radius, const std::function<bool(QColor)>& match)
{
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.rect().contains(p) && match(image.pixelColor(p)))
                ++count;
        }
    return count;
}

QImage renderSvg(const QByteArray& svg, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QSvgRenderer(svg).render(&painter);
    painter.end();
    return image;
}

} // namespace

TEST(FanChart, AbsentPointsBreakTheLineAndSetsHoldAtMostAHundred)
{
    FanChart chart;
    chart.resize(400, 300);
    chart.setSetCount(3);
    std::vector<std::optional<QPointF>> broken { QPointF(0, 1), QPointF(1, 0.9), std::nullopt,
        QPointF(3, 0.5), QPointF(4, 0.3) };
    chart.setPoints(1, broken);
    chart.setSetStyle(1, FanChart::SetStyle::Heavy);
    chart.setSetStyle(2, FanChart::SetStyle::Dashed);
    EXPECT_EQ(chart.setStyle(1), FanChart::SetStyle::Heavy);
    EXPECT_EQ(chart.setStyle(2), FanChart::SetStyle::Dashed);
    EXPECT_EQ(chart.setStyle(3), FanChart::SetStyle::Automatic);
    EXPECT_EQ(chart.pointSlots(1), broken);
    EXPECT_EQ(chart.points(1), QList<QPointF>({ { 0, 1 }, { 1, 0.9 }, { 3, 0.5 }, { 4, 0.3 } }));

    std::vector<std::optional<QPointF>> many;
    for (int p = 0; p < 130; ++p)
        many.push_back(QPointF(p, 1));
    chart.setPoints(2, many);
    EXPECT_EQ(chart.pointSlots(2).size(), 100u);

    // A set of only absent points draws nothing and leaves the chart empty.
    chart.setSetCount(1);
    chart.setPoints(1, std::vector<std::optional<QPointF>>(5, std::nullopt));
    EXPECT_TRUE(chart.isEmpty());

    // Drawn, the gap shows: no ink on the line between the points on each side of it.
    chart.setSetCount(1);
    chart.setPoints(1,
        std::vector<std::optional<QPointF>> {
            QPointF(0, 1), QPointF(2, 1), std::nullopt, QPointF(6, 1), QPointF(8, 1) });
    chart.setYAxisMaximum(2);
    chart.setYDivisions(4);
    chart.draw();
    const QImage image = renderSvg(chart.toSvg(), chart.size());
    const auto at = [&](double x) {
        return QPoint(qRound(chart.plotExtent(7) + chart.plotExtent(5) / chart.plotExtent(1) * x),
            qRound(300 - chart.plotExtent(8) - chart.plotExtent(6) / 2));
    };
    const auto blue = [](QColor c) { return c.blue() > 120 && c.red() < 100 && c.green() < 100; };
    EXPECT_GT(inkedNear(image, at(1), 2, blue), 0);
    EXPECT_GT(inkedNear(image, at(7), 2, blue), 0);
    EXPECT_EQ(inkedNear(image, at(4), 2, blue), 0);
}

TEST(FanChart, TitleAxisTitlesAndHalfDivisions)
{
    FanChart chart;
    drawTwoSets(chart);
    chart.setTitle("TARNO Model BC-12\nCFM=2000  SP=1.5");
    chart.setTitleFont("Arial", 10);
    chart.setAxisTitleFont("Arial", 9);
    chart.setYAxisTitle("Static Pressure (Pa)");
    chart.setYAxisMaximum(1300);
    chart.setYDivisions(6.5);
    chart.draw();
    EXPECT_EQ(chart.title(), "TARNO Model BC-12\nCFM=2000  SP=1.5");
    EXPECT_EQ(chart.yAxisTitle(), "Static Pressure (Pa)");
    EXPECT_DOUBLE_EQ(chart.titleFontPoints(), 10);
    EXPECT_DOUBLE_EQ(chart.axisTitleFontPoints(), 9);
    EXPECT_DOUBLE_EQ(chart.yDivisions(), 6.5);
    EXPECT_DOUBLE_EQ(chart.plotExtent(3), 1300);
    const QByteArray svg = chart.toSvg();
    EXPECT_TRUE(svg.contains("TARNO Model BC-12"));
    EXPECT_TRUE(svg.contains("Static Pressure (Pa)"));
    // Steps of 200 from 0; the half step leaves 1300 itself unlabelled.
    EXPECT_TRUE(svg.contains(">1200<"));
    EXPECT_FALSE(svg.contains(">1300<"));
    chart.clear();
    EXPECT_TRUE(chart.title().isEmpty());
}

TEST(FanChart, OverlayCanvasScalesWithTheWidgetAndPlacesPrimitives)
{
    FanChart chart;
    chart.resize(500, 400);
    chart.setOverlayHeight(1000);
    chart.setSetCount(1);
    chart.setPoints(1, kCurve);
    chart.setYAxisMaximum(1.5);
    chart.setYDivisions(5);
    chart.draw();
    EXPECT_EQ(chart.canvasSize(), QSizeF(1250, 1000));
    // The same plot area in both systems: canvas units are 0.4 pixel here.
    for (int i : { 5, 6, 7, 8 })
        EXPECT_NEAR(chart.plotExtent(i), 0.4 * chart.overlayExtent(i), 1e-9) << i;
    for (int i : { 1, 2, 3, 4 })
        EXPECT_DOUBLE_EQ(chart.plotExtent(i), chart.overlayExtent(i)) << i;
    const QPointF corner(chart.overlayExtent(7), chart.overlayExtent(8));
    EXPECT_NEAR(chart.widgetFromOverlay(corner).x(), chart.plotExtent(7), 1e-9);
    EXPECT_NEAR(chart.widgetFromOverlay(corner).y(), 400 - chart.plotExtent(8), 1e-9);
    EXPECT_NEAR(chart.overlayFromWidget(chart.widgetFromOverlay(QPointF(321, 654))).y(), 654, 1e-9);

    // A symbol at the data point (4, 0.9), an arrow and texts, in overlay units.
    const double sx = chart.overlayExtent(5) / chart.overlayExtent(1),
                 sy = chart.overlayExtent(6) / chart.overlayExtent(3);
    const QPointF point(chart.overlayExtent(7) + sx * 4, chart.overlayExtent(8) + sy * 0.9);
    chart.addOverlaySymbol(point, 20);
    chart.addOverlayArrow(point + QPointF(50, -50), point);
    chart.addOverlayBoxedText(QRectF(point + QPointF(-21, -75), QSizeF(215, 25)), "Operating Pt.", 18);
    chart.addOverlayText(QPointF(100, 100), "plain", 12);
    EXPECT_EQ(chart.overlayCount(), 4);
    EXPECT_EQ(chart.overlayTexts(), QStringList({ "Operating Pt.", "plain" }));

    const auto red = [](QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; };
    const QPoint pixel = chart.widgetFromOverlay(point).toPoint();
    EXPECT_GT(inkedNear(chart.grab().toImage(), pixel, 2, red), 0);
    const QByteArray svg = chart.toSvg();
    EXPECT_TRUE(svg.contains("Operating Pt."));
    EXPECT_GT(inkedNear(renderSvg(svg, QSize(500, 400)), pixel, 2, red), 0);
    // Twice the size, the picture scales as a whole: the symbol is still on its point.
    EXPECT_GT(inkedNear(renderSvg(svg, QSize(1000, 800)), pixel * 2, 3, red), 0);

    // A resize without a new drawing stretches the canvas; the overlays stay on their points.
    chart.resize(600, 400);
    EXPECT_EQ(chart.canvasSize(), QSizeF(1250, 1000));
    EXPECT_GT(inkedNear(chart.grab().toImage(), chart.widgetFromOverlay(point).toPoint(), 2, red), 0);

    chart.clear();
    EXPECT_EQ(chart.overlayCount(), 0);
}

// The title shows exactly the text it is given, on the window and on the overlay canvas the
// documents print: the figures of its second line stand two blanks apart, which rich text folded
// into one.
TEST(FanChart, TitleKeepsItsBlanks)
{
    const QString lines[] = {
        "CFM=2000  SP=1.5  BHP=1.23  S. Eff=65.43% RPM=1150",
        "l/s=944  Pa=373.62  Watts=917  S. Eff=65.43%  RPM=1150",
        "CFM=2000  SP=1.5",
    };
    for (const double canvas : { 0.0, 1000.0 }) {
        for (const QString& line : lines) {
            SCOPED_TRACE(line.toStdString() + (canvas > 0 ? " on the canvas" : " on the widget"));
            FanChart chart;
            chart.resize(900, 600);
            chart.setOverlayHeight(canvas);
            drawTwoSets(chart);
            chart.resize(900, 600);
            chart.setTitleFont("Arial", 10);
            chart.setTitle("TARNO Model BC-12\n" + line);
            chart.draw();
            QStringList texts;
            static const QRegularExpression text(QStringLiteral("<text\\b[^>]*>([^<]*)</text>"));
            for (auto it = text.globalMatch(QString::fromUtf8(chart.toSvg())); it.hasNext();)
                texts << it.next().captured(1);
            EXPECT_TRUE(texts.contains("TARNO Model BC-12"));
            EXPECT_TRUE(texts.contains(line)) << texts.join('|').toStdString();
        }
    }
}

TEST(FanChart, WritesSvgAndPrintsLandscapeThroughThePrintDialog)
{
    testing_support::TempFolder folder;
    FanChart chart;
    chart.resize(500, 400);
    chart.setOverlayHeight(1000);
    drawTwoSets(chart);
    chart.setTitle("Landscape chart");
    chart.draw();
    const QString file = folder.file("chart.svg");
    ASSERT_TRUE(chart.writeSvg(file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QSvgRenderer(written.readAll()).isValid());
    QString error;
    EXPECT_FALSE(chart.writeSvg(folder.file("missing/chart.svg"), &error));
    EXPECT_FALSE(error.isEmpty());

    platform::RecordingPrintService& service = testing_support::printer();
    ASSERT_TRUE(chart.printLandscape("Fan Curve", &error)) << error.toStdString();
    ASSERT_EQ(service.jobFiles.size(), 1);
    EXPECT_EQ(service.calls, QStringList({ "dialog:Print", "job:Fan Curve" }));
    EXPECT_EQ(service.printer().pageLayout().orientation(), QPageLayout::Portrait); // put back
    QProcess info;
    info.start("pdfinfo", { service.jobFiles[0] });
    info.waitForFinished(30000);
    const QString pdf = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains("792 x 612")) << pdf.toStdString(); // Letter, landscape
    // The page shows the chart: ink on it, at 20 dpi rendered.
    QProcess raster;
    raster.start("pdftoppm", { "-r", "20", "-png", "-singlefile", service.jobFiles[0], folder.file("page") });
    raster.waitForFinished(30000);
    // A reader finds no fault in the page (a text of blanks once drew an outline without a point).
    EXPECT_EQ(raster.readAllStandardError().toStdString(), "");
    const QImage page(folder.file("page.png"));
    ASSERT_FALSE(page.isNull());
    int ink = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 200;
    EXPECT_GT(ink, 200);

    // Without a printer the dialog still comes and its file is printed: no refusal, no reason.
    service.printerInstalled = false;
    service.calls.clear();
    EXPECT_TRUE(chart.printLandscape("Fan Curve", &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(service.calls, QStringList({ "dialog:Print", "job:Fan Curve" }));
    EXPECT_EQ(service.jobFiles.size(), 2);
    service.printerInstalled = true;
    EXPECT_FALSE(FanChart::printPictureLandscape("not a picture", "Fan Curve", &error));
    EXPECT_EQ(error, "The picture could not be loaded.");

    // A cancelled dialog prints nothing and gives no reason: it is no failure.
    service.nextDialogAnswers.push_back(false);
    EXPECT_FALSE(chart.printLandscape("Fan Curve", &error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(service.jobFiles.size(), 2);
}

// Every text of the chart - title, axis titles and numbers, overlay labels - is drawn at least as
// large on the screen as the window's own text, whatever the canvas: a 1000-unit canvas shown 250
// pixels high gave letters some 5 pixels high, and 60 % of the normal size did on a small chart.
TEST(FanChart, NoTextIsSmallerOnTheScreenThanTheWindowsOwn)
{
    struct Case {
        const char* what;
        QSize size;
        double overlayHeight;
    } cases[] = { { "canvas shown small", QSize(400, 250), 1000 }, { "small chart", QSize(360, 210), 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FanChart chart;
        chart.resize(c.size);
        chart.setOverlayHeight(c.overlayHeight);
        chart.setTextFont("Arial", 60);
        chart.setSetCount(1);
        chart.setPoints(1, kCurve);
        chart.setYAxisMaximum(1.5);
        chart.setYDivisions(5);
        chart.setTitleFont("Arial", 10);
        chart.setTitle("TARNO Model BC-12");
        chart.setAxisTitleFont("Arial", 9);
        chart.setXAxisTitle("Volume (CFM) 00's");
        chart.setYAxisTitle("Static Pressure (In.wg)");
        chart.draw();
        if (c.overlayHeight > 0)
            chart.addOverlayBoxedText(QRectF(100, 100, 135, 25), "1150 RPM", 18);
        // The picture's texts and their sizes in its units; a unit is a screen pixel of the
        // chart when it has no canvas of its own.
        const double window = QFontInfo(chart.font()).pixelSize();
        const double unitsPerPixel = c.overlayHeight > 0 ? c.overlayHeight / c.size.height() : 1.0;
        const QString svg = QString::fromUtf8(chart.toSvg());
        static const QRegularExpression text(
            QStringLiteral("<text[^>]*?font-size=\"([0-9.]+)\"[^>]*>([^<]*)</text>"));
        QStringList seen;
        for (auto it = text.globalMatch(svg); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(2).trimmed().isEmpty() || m.captured(2) == QString(QChar(0xA0)))
                continue; // the room kept under the title
            seen << m.captured(2);
            EXPECT_GE(m.captured(1).toDouble() / unitsPerPixel, 0.9 * window) << m.captured(2).toStdString();
        }
        for (const char* expected :
            { "TARNO Model BC-12", "Volume (CFM) 00's", "Static Pressure (In.wg)", "1.5" })
            EXPECT_TRUE(seen.contains(QLatin1String(expected))) << expected;
        if (c.overlayHeight > 0) {
            EXPECT_TRUE(seen.contains(QStringLiteral("1150 RPM")));
            EXPECT_GE(chart.shownTextHeight(18) / unitsPerPixel, 0.9 * window);
        }
    }
}

// A pressure axis of many divisions on a chart the size of Blower Selection's small one: every
// label shows its figure, never "..."; where a label a division is too tight they stand every
// second (third ...) division, and an axis whose labels fit keeps them all.
TEST(FanChart, PressureLabelsShowTheirFiguresOnASmallChart)
{
    const auto shownLabels = [](double maximum) {
        FanChart chart;
        chart.resize(260, 201);
        chart.setSetCount(1);
        chart.setPoints(1, { { 0, maximum * 0.9 }, { 10, maximum * 0.5 }, { 20, 0 } });
        chart.setTextFont(QStringLiteral("Arial"), 60);
        chart.setYAxisMaximum(maximum);
        chart.setYDivisions(maximum);
        chart.draw();
        QStringList texts;
        for (QGraphicsView* view : chart.findChildren<QGraphicsView*>())
            for (QGraphicsItem* item : view->scene()->items())
                if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                    texts << text->toPlainText();
        return texts;
    };
    for (const double maximum : { 7.0, 8.0, 9.0, 12.0 }) {
        SCOPED_TRACE(maximum);
        const QStringList texts = shownLabels(maximum);
        EXPECT_FALSE(texts.contains(QStringLiteral("..."))) << texts.join(' ').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("0")));
        EXPECT_TRUE(texts.contains(QStringLiteral("6")));
    }
    // Seven divisions fit: every one is labelled, the top one too.
    EXPECT_TRUE(shownLabels(7).contains(QStringLiteral("7")));
}

namespace {

// The axes as drawn: each one's top and number of ticks.
struct DrawnAxes {
    double xMax = 0;
    int xTicks = 0;
    double yMax = 0;
    int yTicks = 0;
    bool operator==(const DrawnAxes&) const = default;
};

void PrintTo(const DrawnAxes& axes, std::ostream* out)
{
    *out << "x 0-" << axes.xMax << " in " << axes.xTicks << " ticks, y 0-" << axes.yMax << " in "
         << axes.yTicks << " ticks";
}

DrawnAxes drawnAxes(FanChart& chart)
{
    DrawnAxes drawn;
    for (QGraphicsView* view : chart.findChildren<QGraphicsView*>())
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* qchart = dynamic_cast<QChart*>(item)) {
                const auto* x = qobject_cast<QValueAxis*>(qchart->axes(Qt::Horizontal).value(0));
                const auto* y = qobject_cast<QValueAxis*>(qchart->axes(Qt::Vertical).value(0));
                if (x && y)
                    drawn = { x->max(), x->tickCount(), y->max(), y->tickCount() };
            }
    return drawn;
}

// A fan curve reaching `x` across and `y` up, drawn with both axes automatic.
DrawnAxes drawCurve(FanChart& chart, double x, double y)
{
    chart.setPoints(1, { { 0, y }, { x * 0.6, y * 0.8 }, { x, y * 0.3 } });
    chart.setYAxisAutomatic(true);
    chart.draw();
    return drawnAxes(chart);
}

} // namespace

// The same chart draws the same axes every time: drawn again (Clear Marks), and after another
// fan's curve and back (another row of a selection list), each axis keeps the range and ticks of
// its first drawing, as does one drawn after a fixed pressure scale.
TEST(FanChart, TheSameCurveDrawsTheSameAxesEveryTime)
{
    struct Case {
        double x, y;
    };
    // 260 on 0-300 drew 0-400 when drawn again; the others cover other ranges and small tops.
    const Case cases[] = { { 260, 2.75 }, { 125, 3.4 }, { 160, 0.9 }, { 7200, 12 }, { 0.45, 0.07 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " by " << c.y);
        FanChart chart;
        chart.resize(400, 300);
        chart.setSetCount(1);
        const DrawnAxes first = drawCurve(chart, c.x, c.y);
        EXPECT_GE(first.xMax, c.x);
        EXPECT_LT(first.xMax, 2 * c.x);
        EXPECT_GE(first.yMax, c.y);
        EXPECT_LT(first.yMax, 2 * c.y);
        EXPECT_EQ(drawCurve(chart, c.x, c.y), first) << "drawn again";
        EXPECT_EQ(drawCurve(chart, c.x, c.y), first) << "drawn a third time";
        drawCurve(chart, c.x * 3.7, c.y * 0.4);
        EXPECT_EQ(drawCurve(chart, c.x, c.y), first) << "after another curve";
        chart.setYAxisMaximum(c.y * 2);
        chart.setYDivisions(7);
        chart.setYAxisAutomatic(false);
        chart.draw();
        EXPECT_EQ(drawCurve(chart, c.x, c.y), first) << "after a fixed pressure scale";
        // A new chart of the same curve draws it alike.
        FanChart fresh;
        fresh.resize(400, 300);
        fresh.setSetCount(1);
        EXPECT_EQ(drawCurve(fresh, c.x, c.y), first);
    }
}
