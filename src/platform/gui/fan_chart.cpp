#include "platform/gui/fan_chart.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kNormalTextPoints = 10;
// Sets take these colours in turn; the marker is red as the operating point always was.
const QColor kSetColours[] = { QColor(0, 0, 192), QColor(0, 128, 0), QColor(128, 0, 128), QColor(0, 128, 128) };
const QColor kMarkerColour(220, 0, 0);

// Enough decimals to show the steps of an axis exactly (a step of 0.3 needs one, 250 none);
// steps of 10 and more show whole numbers.
QString LabelFormat(double step)
{
    if (step >= 10)
        return QStringLiteral("%.0f");
    for (int decimals = 0; decimals < 3; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6)
            return QStringLiteral("%.%1f").arg(decimals);
    }
    return QStringLiteral("%.3f");
}

} // namespace

FanChart::FanChart(QWidget* parent)
    : QWidget(parent)
{
    mChart = new QChart;
    mChart->legend()->hide();
    mChart->setBackgroundRoundness(0);
    mChart->setMargins(QMargins(2, 2, 6, 2));
    mChart->layout()->setContentsMargins(0, 0, 0, 0);
    mXAxis = new QValueAxis(mChart);
    mYAxis = new QValueAxis(mChart);
    mChart->addAxis(mXAxis, Qt::AlignBottom);
    mChart->addAxis(mYAxis, Qt::AlignLeft);
    mMarkerSeries = new QScatterSeries(mChart);
    mMarkerSeries->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    mMarkerSeries->setMarkerSize(8);
    mMarkerSeries->setColor(kMarkerColour);
    mMarkerSeries->setBorderColor(kMarkerColour);
    mChart->addSeries(mMarkerSeries);
    mMarkerSeries->attachAxis(mXAxis);
    mMarkerSeries->attachAxis(mYAxis);

    mView = new QChartView(mChart, this);
    mView->setFrameShape(QFrame::NoFrame);
    mView->setRenderHint(QPainter::Antialiasing);
    mView->setContentsMargins(0, 0, 0, 0);
    mView->viewport()->installEventFilter(this);
    mView->setGeometry(rect());
    applyFonts();
    applyAxes();
}

FanChart::~FanChart() = default;

void FanChart::setSetCount(int count)
{
    for (QLineSeries* set : mSets) {
        mChart->removeSeries(set);
        delete set;
    }
    mSets.clear();
    for (int i = 0; i < std::max(count, 0); ++i) {
        auto* set = new QLineSeries(mChart);
        QPen pen(kSetColours[i % std::size(kSetColours)]);
        pen.setWidthF(1.5);
        set->setPen(pen);
        mChart->addSeries(set);
        set->attachAxis(mXAxis);
        set->attachAxis(mYAxis);
        mSets << set;
    }
    // The marker stays on top of the curves.
    mChart->removeSeries(mMarkerSeries);
    mChart->addSeries(mMarkerSeries);
    mMarkerSeries->attachAxis(mXAxis);
    mMarkerSeries->attachAxis(mYAxis);
}

void FanChart::setPoints(int set, const QList<QPointF>& points)
{
    if (set < 1 || set > mSets.size())
        return;
    mSets[set - 1]->replace(points);
}

QList<QPointF> FanChart::points(int set) const
{
    if (set < 1 || set > mSets.size())
        return {};
    return mSets[set - 1]->points();
}

void FanChart::setXAxisTitle(const QString& title)
{
    mXTitle = title;
    mXAxis->setTitleText(title);
}

void FanChart::setYAxisMaximum(double maximum)
{
    mYMax = maximum;
}

void FanChart::setYDivisions(int divisions)
{
    mYDivisions = divisions;
}

void FanChart::setTextFont(const QString& family, int percent)
{
    mFontFamily = family;
    mFontPercent = percent;
    applyFonts();
}

void FanChart::applyFonts()
{
    QFont font(mFontFamily);
    font.setPointSizeF(std::max(1.0, kNormalTextPoints * mFontPercent / 100.0));
    for (QValueAxis* axis : { mXAxis, mYAxis }) {
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
    }
}

void FanChart::applyAxes()
{
    // A range without width cannot be drawn; such an axis shows 0 to 1.
    const double yMax = mYMax > 0 ? mYMax : 1;
    const int divisions = std::max(mYDivisions, 1);
    mYAxis->setRange(0, yMax);
    mYAxis->setTickCount(divisions + 1);
    mYAxis->setLabelFormat(LabelFormat(yMax / divisions));

    double xMax = 0;
    for (const QLineSeries* set : mSets)
        for (const QPointF& point : set->points())
            xMax = std::max(xMax, point.x());
    mXAxis->setRange(0, xMax > 0 ? xMax : 1);
    mXAxis->applyNiceNumbers();
    mXAxis->setMin(0);
    mXAxis->setLabelFormat(LabelFormat((mXAxis->max() - mXAxis->min()) / std::max(mXAxis->tickCount() - 1, 1)));
}

void FanChart::layOut() const
{
    // The chart is laid out here rather than on the view's next resize event, so that the plot
    // area can be read back at once, shown or not.
    mChart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size())));
    mChart->layout()->activate();
}

void FanChart::draw()
{
    applyAxes();
    layOut();
    placeMarkerSeries();
}

double FanChart::plotExtent(int index) const
{
    const QRectF plot = mChart->plotArea();
    switch (index) {
    case 1:
        return mXAxis->max();
    case 2:
        return mXAxis->min();
    case 3:
        return mYAxis->max();
    case 4:
        return mYAxis->min();
    case 5:
        return plot.width();
    case 6:
        return plot.height();
    case 7:
        return plot.left();
    case 8:
        return mChart->size().height() - plot.bottom();
    default:
        return 0;
    }
}

void FanChart::setMarker(const QPointF& drawingPosition)
{
    const double width = plotExtent(5), height = plotExtent(6);
    if (width <= 0 || height <= 0)
        return;
    const double x = plotExtent(2) + (drawingPosition.x() - plotExtent(7)) * (plotExtent(1) - plotExtent(2)) / width;
    const double y = plotExtent(4) + (drawingPosition.y() - plotExtent(8)) * (plotExtent(3) - plotExtent(4)) / height;
    mMarker = QPointF(x, y);
    placeMarkerSeries();
}

void FanChart::clearMarker()
{
    mMarker.reset();
    placeMarkerSeries();
}

std::optional<QPointF> FanChart::markerPosition() const
{
    if (!mMarker)
        return std::nullopt;
    const double xRange = plotExtent(1) - plotExtent(2), yRange = plotExtent(3) - plotExtent(4);
    if (xRange == 0 || yRange == 0)
        return std::nullopt;
    return QPointF(plotExtent(7) + plotExtent(5) / xRange * (mMarker->x() - plotExtent(2)),
        plotExtent(8) + plotExtent(6) / yRange * (mMarker->y() - plotExtent(4)));
}

void FanChart::placeMarkerSeries()
{
    if (mMarker)
        mMarkerSeries->replace(QList<QPointF> { *mMarker });
    else
        mMarkerSeries->clear();
}

void FanChart::clear()
{
    setSetCount(0);
    clearMarker();
    applyAxes();
}

bool FanChart::isEmpty() const
{
    return std::all_of(mSets.begin(), mSets.end(), [](const QLineSeries* set) { return set->count() == 0; });
}

QByteArray FanChart::toSvg() const
{
    layOut();
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size());
    generator.setViewBox(QRect(QPoint(0, 0), size()));
    // The size is written in millimetres; Qt's SVG reader takes 90 of its pixels to the inch, so
    // at that resolution the picture reads back at the widget's size.
    generator.setResolution(90);
    QPainter painter(&generator);
    renderScene(painter, QRectF(QPointF(0, 0), QSizeF(size())));
    painter.end();
    return svg;
}

void FanChart::paint(QPainter& painter, const QRectF& target) const
{
    // Through the SVG: the chart's fonts are in points, which a device of another resolution (a
    // report page in twips, a printer) would otherwise scale along with the drawing.
    QSvgRenderer(toSvg()).render(&painter, target);
}

void FanChart::renderScene(QPainter& painter, const QRectF& target) const
{
    QGraphicsScene* scene = mChart->scene();
    if (!scene)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene->render(&painter, target, mChart->geometry(), Qt::IgnoreAspectRatio);
    painter.restore();
}

void FanChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mView->setGeometry(rect());
    layOut();
}

bool FanChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mView->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && mView->viewport()->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        emit clicked();
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
