// The fan chart: point sets against explicit x positions, the axis settings, the plot area read
// back and a marker placed from it, the click, and the same chart in SVG and on a report page.

#include "platform/gui/fan_chart.h"
#include "platform/gui/report_engine.h"
#include "support/test_support.h"

#include <QImage>
#include <QMap>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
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
