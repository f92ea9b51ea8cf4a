#include "platform/gui/fan_chart.h"

#include "platform/files.h"
#include "platform/gui/print_service.h"
#include "platform/gui/report_page.h"

#include <QBuffer>
#include <QChart>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kNormalTextPoints = 10;
// On the overlay canvas a point of type is this share of the canvas height: a canvas shown some
// 600 pixels high then shows a 10 pt title at about its screen size.
constexpr double kCanvasPointsHigh = 450;
// The least a note wider than the canvas is set down to before it wraps instead.
constexpr double kSmallestNoteScale = 0.7;
// Sets take these colours in turn; the marker is red as the operating point always was.
const QColor kSetColours[]
    = { QColor(0, 0, 192), QColor(0, 128, 0), QColor(128, 0, 128), QColor(0, 128, 128) };
const QColor kMarkerColour(220, 0, 0);
const QColor kHeavyColour(0, 0, 160);
const QColor kLightColour(0, 120, 0);
const QColor kDashedColour(150, 60, 0);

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

// The part of the segment a-b inside the box (Liang-Barsky); none when it misses the box.
std::optional<QLineF> ClipSegment(QPointF a, QPointF b, const QRectF& box)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y() };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return QLineF(a + t0 * QPointF(dx, dy), a + t1 * QPointF(dx, dy));
}

} // namespace

// The overlay primitives, painted above the chart in scene coordinates (the canvas, y down).
class FanChartOverlay : public QGraphicsItem {
public:
    struct Item {
        enum Kind { Symbol, Arrow, BoxedText, PlainText } kind = Symbol;
        QPointF a; // symbol centre, arrow tail, text box lower-left or baseline start (y up)
        QPointF b; // arrow head
        QSizeF size; // symbol size (width), text box
        QString text;
        double textHeight = 0;
        Qt::Alignment alignment;
        QColor colour;
        bool italic = false;
    };

    FanChartOverlay() { setZValue(1000); }

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), mCanvas); }

    void setCanvas(const QSizeF& canvas)
    {
        prepareGeometryChange();
        mCanvas = canvas;
    }

    void add(const Item& item)
    {
        mItems.push_back(item);
        update();
    }

    void clear()
    {
        mItems.clear();
        update();
    }

    const std::vector<Item>& items() const { return mItems; }

    // The smallest letters in canvas units that the texts are drawn with.
    void setMinimumTextHeight(double units) { mMinimumTextHeight = units; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const double h = mCanvas.height();
        const auto scene = [h](const QPointF& p) { return QPointF(p.x(), h - p.y()); };
        for (const Item& item : mItems) {
            switch (item.kind) {
            case Item::Symbol: {
                painter->setPen(QPen(item.colour.darker(130), item.size.width() / 10));
                painter->setBrush(item.colour);
                const double r = item.size.width() / 2;
                painter->drawEllipse(scene(item.a), r, r);
                break;
            }
            case Item::Arrow: {
                const QPointF tail = scene(item.a), head = scene(item.b);
                QPen pen(item.colour, std::max(1.0, h / 600));
                painter->setPen(pen);
                painter->setBrush(item.colour);
                const QLineF line(tail, head);
                painter->drawLine(line);
                if (line.length() > 0) {
                    // The head: a filled triangle a fifth of the canvas' text line long.
                    const double length = std::min(line.length(), h / 60);
                    const QLineF back = QLineF(head, tail);
                    QLineF side1 = back, side2 = back;
                    side1.setLength(length);
                    side2.setLength(length);
                    side1.setAngle(back.angle() + 22);
                    side2.setAngle(back.angle() - 22);
                    painter->drawPolygon(QPolygonF({ head, side1.p2(), side2.p2() }));
                }
                break;
            }
            case Item::BoxedText:
            case Item::PlainText: {
                QFont font(QStringLiteral("Arial"));
                font.setPixelSize(
                    std::max(1, int(std::lround(std::max(item.textHeight, mMinimumTextHeight)))));
                font.setItalic(item.italic);
                painter->setFont(font);
                painter->setPen(item.colour);
                if (item.kind == Item::PlainText) {
                    painter->drawText(scene(item.a), item.text);
                } else {
                    // The box's lower-left corner is given (y up); Qt wants its top-left. The text
                    // may run past the box: it is a place, not a clip.
                    QRectF box(item.a.x(), h - item.a.y() - item.size.height(), item.size.width(),
                        item.size.height());
                    int flags = int(item.alignment) | Qt::TextDontClip;
                    // A centred note longer than the canvas is wide (the plenum fan's outlet-loss
                    // note) is set smaller to fit, or at last wraps across the canvas' width,
                    // instead of running off both edges.
                    const double margin = mCanvas.width() / 100;
                    const double room = mCanvas.width() - 2 * margin;
                    const double advance = painter->fontMetrics().horizontalAdvance(item.text);
                    if ((item.alignment & Qt::AlignHCenter) && advance > room) {
                        box.setLeft(margin);
                        box.setWidth(room);
                        const double scale = room / advance;
                        if (scale >= kSmallestNoteScale) {
                            font.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
                            painter->setFont(font);
                        } else {
                            flags |= Qt::TextWordWrap;
                        }
                    }
                    painter->drawText(box, flags, item.text);
                }
                break;
            }
            }
        }
        painter->restore();
    }

private:
    QSizeF mCanvas;
    std::vector<Item> mItems;
    double mMinimumTextHeight = 0;
};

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

    mScene = new QGraphicsScene(this);
    mScene->addItem(mChart);
    mOverlay = new FanChartOverlay;
    mScene->addItem(mOverlay);
    mView = new QGraphicsView(mScene, this);
    mView->setFrameShape(QFrame::NoFrame);
    mView->setRenderHint(QPainter::Antialiasing);
    mView->setContentsMargins(0, 0, 0, 0);
    mView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mView->viewport()->installEventFilter(this);
    mView->setGeometry(rect());
    mCanvas = QSizeF(size());
    applyFonts();
    applyAxes();
}

FanChart::~FanChart() = default;

void FanChart::setSetCount(int count)
{
    for (Set& set : mSets)
        for (QLineSeries* run : set.runs) {
            mChart->removeSeries(run);
            delete run;
        }
    mSets.clear();
    mSets.resize(size_t(std::max(count, 0)));
    raiseMarker();
}

void FanChart::raiseMarker()
{
    // The marker stays on top of the curves.
    mChart->removeSeries(mMarkerSeries);
    mChart->addSeries(mMarkerSeries);
    mMarkerSeries->attachAxis(mXAxis);
    mMarkerSeries->attachAxis(mYAxis);
}

void FanChart::setPoints(int set, const QList<QPointF>& points)
{
    std::vector<std::optional<QPointF>> values(points.begin(), points.end());
    setPoints(set, values);
}

void FanChart::setPoints(int set, const std::vector<std::optional<QPointF>>& points)
{
    if (set < 1 || set > setCount())
        return;
    Set& s = mSets[size_t(set - 1)];
    s.values.assign(points.begin(), points.begin() + std::min<ptrdiff_t>(std::ssize(points), mPointsPerSet));
}

void FanChart::setPointsPerSet(int count)
{
    mPointsPerSet = std::clamp(count, 1, kLargestPointsPerSet);
}

void FanChart::setSetStyle(int set, SetStyle style)
{
    if (set < 1 || set > setCount())
        return;
    mSets[size_t(set - 1)].style = style;
}

FanChart::SetStyle FanChart::setStyle(int set) const
{
    if (set < 1 || set > setCount())
        return SetStyle::Automatic;
    return mSets[size_t(set - 1)].style;
}

void FanChart::rebuildSeries(int set)
{
    Set& s = mSets[size_t(set - 1)];
    for (QLineSeries* run : s.runs) {
        mChart->removeSeries(run);
        delete run;
    }
    s.runs.clear();

    QPen pen;
    switch (s.style) {
    case SetStyle::Automatic:
        pen = QPen(kSetColours[size_t(set - 1) % std::size(kSetColours)], 1.5);
        break;
    case SetStyle::Heavy:
        pen = QPen(kHeavyColour, 2.2);
        break;
    case SetStyle::Light:
        pen = QPen(kLightColour, 1.4);
        break;
    case SetStyle::Dashed:
        pen = QPen(kDashedColour, 1.2, Qt::DashLine);
        break;
    }
    // Pens are in device pixels, whatever the canvas' scale.
    pen.setCosmetic(true);

    // The lines are cut at the axes' box here: an SVG keeps no clipping of its own, and a
    // curve would run on over the title in the graph file.
    const QRectF box(QPointF(mXAxis->min(), mYAxis->min()), QPointF(mXAxis->max(), mYAxis->max()));
    QList<QPointF> run;
    const auto flush = [&] {
        if (run.size() > 1) {
            auto* series = new QLineSeries(mChart);
            series->setPen(pen);
            series->replace(run);
            mChart->addSeries(series);
            series->attachAxis(mXAxis);
            series->attachAxis(mYAxis);
            s.runs << series;
        }
        run.clear();
    };
    // The point before, where it is one: the set's own, which the drawing leaves as they are.
    const QPointF* previous = nullptr;
    for (const std::optional<QPointF>& point : s.values) {
        if (!point) {
            flush();
            previous = nullptr;
            continue;
        }
        if (previous) {
            const std::optional<QLineF> inside = ClipSegment(*previous, *point, box);
            if (!inside) {
                flush();
            } else {
                if (run.isEmpty() || run.last() != inside->p1()) {
                    flush();
                    run << inside->p1();
                }
                run << inside->p2();
            }
        }
        previous = &*point;
    }
    flush();
}

QList<QPointF> FanChart::points(int set) const
{
    QList<QPointF> drawn;
    if (set < 1 || set > setCount())
        return drawn;
    for (const std::optional<QPointF>& point : mSets[size_t(set - 1)].values)
        if (point)
            drawn << *point;
    return drawn;
}

std::vector<std::optional<QPointF>> FanChart::pointSlots(int set) const
{
    if (set < 1 || set > setCount())
        return {};
    return mSets[size_t(set - 1)].values;
}

void FanChart::setTitle(const QString& title)
{
    mTitle = title;
    // The chart's title is rich text: its lines are broken by <br>, not by the line feed, and its
    // blanks are kept as given (the figures of the title stand two blanks apart, which rich text
    // would fold into one).
    QString html = title.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // On the overlay canvas the plot keeps room under the title for a line of overlay text.
    const int gap = mOverlayHeight > 0 ? int(mOverlayHeight * 0.045) : 0;
    if (!html.isEmpty()) {
        html = QStringLiteral("<p align=\"center\" style=\"white-space:pre-wrap\">%1</p>").arg(html);
        if (gap > 0)
            html += QStringLiteral("<p style=\"font-size:%1px\">&nbsp;</p>").arg(gap);
    }
    mChart->setTitle(html);
}

void FanChart::setXAxisTitle(const QString& title)
{
    mXTitle = title;
    mXAxis->setTitleText(title);
}

void FanChart::setYAxisTitle(const QString& title)
{
    mYTitle = title;
    mYAxis->setTitleText(title);
}

void FanChart::setTitleFont(const QString& family, double points)
{
    mTitleFamily = family;
    mTitlePoints = points;
    applyFonts();
}

void FanChart::setAxisTitleFont(const QString& family, double points)
{
    mAxisFamily = family;
    mAxisPoints = points;
    applyFonts();
}

void FanChart::setYAxisMaximum(double maximum)
{
    mYMax = maximum;
}

void FanChart::setYDivisions(double divisions)
{
    mYDivisions = divisions;
}

void FanChart::setYAxisAutomatic(bool automatic)
{
    mYAutomatic = automatic;
}

void FanChart::setTextFont(const QString& family, int percent)
{
    mFontFamily = family;
    mFontPercent = percent;
    applyFonts();
}

void FanChart::setOverlayHeight(double units)
{
    mOverlayHeight = std::max(units, 0.0);
    mChart->setMargins(mOverlayHeight > 0 ? QMargins(10, 10, 30, 10) : QMargins(2, 2, 6, 2));
    setTitle(mTitle);
    applyFonts();
}

double FanChart::unitsPerPoint() const
{
    return mOverlayHeight > 0 ? mOverlayHeight / kCanvasPointsHigh : 0;
}

double FanChart::minimumTextUnits() const
{
    // The window's own text, in pixels on the screen.
    const double pixels = QFontInfo(font()).pixelSize();
    if (mOverlayHeight <= 0)
        return pixels;
    // In canvas units at the size the chart is shown (the design's when it is not laid out yet).
    const double shown = height() > 0 ? height() : mCanvas.height();
    return shown > 0 ? pixels * mCanvas.height() / shown : pixels;
}

void FanChart::applyFonts()
{
    // On the canvas fonts are sized in its units, so that they scale with the drawing; on the
    // widget they keep their point sizes. Either way no text is smaller on the screen than the
    // window's own text when the chart is drawn: a large canvas shown on a small window gave axis
    // numbers and labels some 5 pixels high.
    const double unit = unitsPerPoint();
    const double minimumUnits = minimumTextUnits();
    const double minimumPoints = font().pointSizeF() > 0 ? font().pointSizeF() : 1.0;
    mShownMinimumTextUnits = unit > 0 ? minimumUnits : 0;
    mOverlay->setMinimumTextHeight(mShownMinimumTextUnits);
    const auto fontOf = [unit, minimumUnits, minimumPoints](const QString& family, double points) {
        QFont font(family);
        if (unit > 0)
            font.setPixelSize(std::max(1, int(std::lround(std::max(points * unit, minimumUnits)))));
        else
            font.setPointSizeF(std::max(minimumPoints, points));
        return font;
    };
    const double labelPoints = kNormalTextPoints * mFontPercent / 100.0;
    const QFont labels = fontOf(mFontFamily, labelPoints);
    const QFont titles = mAxisPoints > 0 ? fontOf(mAxisFamily, mAxisPoints) : labels;
    for (QValueAxis* axis : { mXAxis, mYAxis }) {
        axis->setLabelsFont(mAxisPoints > 0 ? fontOf(mAxisFamily, mAxisPoints * 0.9) : labels);
        axis->setTitleFont(titles);
    }
    QFont title = fontOf(mTitleFamily, mTitlePoints);
    title.setBold(true);
    mChart->setTitleFont(title);
}

namespace {

// The tick count the rounding starts from, Qt's own for a new axis.
constexpr int kNiceTicksFrom = 5;

// An axis from 0 to a round value above `top` (0 to 1 when nothing is above 0). The rounding
// starts from the same tick count every time: it changes the count it is given, so starting from
// the last drawing's count gave the same values another range when drawn again.
void ScaleFromZero(QValueAxis* axis, double top)
{
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setTickCount(kNiceTicksFrom);
    axis->setRange(0, top > 0 ? top : 1);
    axis->applyNiceNumbers();
    axis->setMin(0);
    axis->setLabelFormat(LabelFormat((axis->max() - axis->min()) / std::max(axis->tickCount() - 1, 1)));
}

} // namespace

double FanChart::largestValue(bool ofX) const
{
    double top = 0;
    for (const Set& set : mSets)
        for (const std::optional<QPointF>& point : set.values)
            if (point)
                top = std::max(top, ofX ? point->x() : point->y());
    return top;
}

void FanChart::applyAxes()
{
    ScaleFromZero(mXAxis, largestValue(true));
    if (mYAutomatic) {
        ScaleFromZero(mYAxis, largestValue(false));
        return;
    }
    // A range without width cannot be drawn; such an axis shows 0 to 1.
    const double yMax = mYMax > 0 ? mYMax : 1;
    const double divisions = mYDivisions > 0 ? mYDivisions : 1;
    mYAxis->setRange(0, yMax);
    const double step = yMax / divisions;
    if (std::abs(divisions - std::round(divisions)) < 1e-9) {
        mYAxis->setTickType(QValueAxis::TicksFixed);
        mYAxis->setTickCount(int(std::lround(divisions)) + 1);
    } else {
        // A half division: the steps run from 0 and the last one falls short of the top.
        mYAxis->setTickType(QValueAxis::TicksDynamic);
        mYAxis->setTickAnchor(0);
        mYAxis->setTickInterval(step);
    }
    mYAxis->setLabelFormat(LabelFormat(step));
}

// A pressure axis of many divisions on a small chart (9 in. wg on Blower Selection's) left each
// label less height than its letters, and the chart wrote "..." for every figure. The labels, and
// the grid lines with them, then stand every second (third ...) division, from 0, as few steps
// apart as show every figure whole; the chart is laid out again for each step tried.
void FanChart::spacePressureLabels()
{
    if (mYAutomatic)
        return;
    // The pressure labels are the texts left of the plot.
    const auto elided = [this] {
        const double plotLeft = mChart->mapToScene(mChart->plotArea().topLeft()).x();
        for (const QGraphicsItem* item : mChart->scene()->items())
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
                if (text->isVisible() && text->sceneBoundingRect().right() <= plotLeft + 1
                    && text->toPlainText().endsWith(QLatin1String("...")))
                    return true;
        return false;
    };
    if (!mChart->scene() || !elided())
        return;
    const double yMax = mYMax > 0 ? mYMax : 1;
    const double divisions = mYDivisions > 0 ? mYDivisions : 1;
    const double step = yMax / divisions;
    mYAxis->setTickType(QValueAxis::TicksDynamic);
    mYAxis->setTickAnchor(0);
    for (int every = 2; every < divisions; ++every) {
        mYAxis->setTickInterval(step * every);
        mYAxis->setLabelFormat(LabelFormat(step * every));
        layOut();
        if (!elided())
            break;
    }
}

void FanChart::layOut() const
{
    // The chart is laid out here rather than on the view's next resize event, so that the plot
    // area can be read back at once, shown or not.
    if (mOverlayHeight <= 0)
        mCanvas = QSizeF(size());
    mChart->setGeometry(QRectF(QPointF(0, 0), mCanvas));
    mChart->layout()->activate();
    mOverlay->setCanvas(mCanvas);
    fitView();
}

void FanChart::fitView() const
{
    mScene->setSceneRect(QRectF(QPointF(0, 0), mCanvas));
    mView->setSceneRect(QRectF(QPointF(0, 0), mCanvas));
    mView->setTransform(QTransform::fromScale(pixelsPerUnitX(), pixelsPerUnitY()));
}

double FanChart::pixelsPerUnitX() const
{
    return mCanvas.width() > 0 ? width() / mCanvas.width() : 1;
}

double FanChart::pixelsPerUnitY() const
{
    return mCanvas.height() > 0 ? height() / mCanvas.height() : 1;
}

void FanChart::draw()
{
    if (mOverlayHeight > 0) {
        // The canvas takes the widget's shape at the drawing and keeps it until the next one.
        const double aspect = height() > 0 ? double(width()) / height() : 1.25;
        mCanvas = QSizeF(mOverlayHeight * aspect, mOverlayHeight);
    }
    applyFonts();
    applyAxes();
    for (int set = 1; set <= setCount(); ++set)
        rebuildSeries(set);
    raiseMarker();
    layOut();
    spacePressureLabels();
    // The marker keeps its size on the screen whatever the canvas.
    mMarkerSeries->setMarkerSize(8 / std::max(pixelsPerUnitY(), 1e-6));
    placeMarkerSeries();
}

double FanChart::overlayExtent(int index) const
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
        return mCanvas.height() - plot.bottom();
    default:
        return 0;
    }
}

double FanChart::plotExtent(int index) const
{
    const double value = overlayExtent(index);
    switch (index) {
    case 5:
    case 7:
        return value * pixelsPerUnitX();
    case 6:
    case 8:
        return value * pixelsPerUnitY();
    default:
        return value;
    }
}

QPointF FanChart::widgetFromOverlay(const QPointF& overlay) const
{
    return QPointF(overlay.x() * pixelsPerUnitX(), (mCanvas.height() - overlay.y()) * pixelsPerUnitY());
}

QPointF FanChart::overlayFromWidget(const QPointF& widget) const
{
    return QPointF(widget.x() / pixelsPerUnitX(), mCanvas.height() - widget.y() / pixelsPerUnitY());
}

void FanChart::addOverlaySymbol(const QPointF& at, double size, const QColor& colour)
{
    FanChartOverlay::Item item;
    item.kind = FanChartOverlay::Item::Symbol;
    item.a = at;
    item.size = QSizeF(size, size);
    item.colour = colour;
    mOverlay->add(item);
}

void FanChart::addOverlayArrow(const QPointF& from, const QPointF& to, const QColor& colour)
{
    FanChartOverlay::Item item;
    item.kind = FanChartOverlay::Item::Arrow;
    item.a = from;
    item.b = to;
    item.colour = colour;
    mOverlay->add(item);
}

void FanChart::addOverlayBoxedText(const QRectF& box, const QString& text, double textHeight,
    Qt::Alignment alignment, const QColor& colour, bool italic)
{
    FanChartOverlay::Item item;
    item.kind = FanChartOverlay::Item::BoxedText;
    item.a = box.topLeft();
    item.size = box.size();
    item.text = text;
    item.textHeight = textHeight;
    item.alignment = alignment;
    item.colour = colour;
    item.italic = italic;
    mOverlay->add(item);
}

void FanChart::addOverlayText(const QPointF& at, const QString& text, double textHeight, const QColor& colour)
{
    FanChartOverlay::Item item;
    item.kind = FanChartOverlay::Item::PlainText;
    item.a = at;
    item.text = text;
    item.textHeight = textHeight;
    item.colour = colour;
    mOverlay->add(item);
}

double FanChart::shownTextHeight(double units) const
{
    return mOverlayHeight > 0 ? std::max(units, mShownMinimumTextUnits) : units;
}

void FanChart::clearOverlays()
{
    mOverlay->clear();
}

int FanChart::overlayCount() const
{
    return int(mOverlay->items().size());
}

QStringList FanChart::overlayTexts() const
{
    QStringList texts;
    for (const FanChartOverlay::Item& item : mOverlay->items())
        if (!item.text.isEmpty())
            texts << item.text;
    return texts;
}

void FanChart::setMarker(const QPointF& drawingPosition)
{
    const double width = plotExtent(5), height = plotExtent(6);
    if (width <= 0 || height <= 0)
        return;
    const double x
        = plotExtent(2) + (drawingPosition.x() - plotExtent(7)) * (plotExtent(1) - plotExtent(2)) / width;
    const double y
        = plotExtent(4) + (drawingPosition.y() - plotExtent(8)) * (plotExtent(3) - plotExtent(4)) / height;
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
    clearOverlays();
    setTitle(QString());
    applyAxes();
}

bool FanChart::isEmpty() const
{
    return std::none_of(mSets.begin(), mSets.end(), [](const Set& set) {
        return std::any_of(
            set.values.begin(), set.values.end(), [](const auto& point) { return point.has_value(); });
    });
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
    generator.setViewBox(QRectF(QPointF(0, 0), mCanvas));
    // The size is written in millimetres; Qt's SVG reader takes 90 of its pixels to the inch, so
    // at that resolution the picture reads back at the widget's size.
    generator.setResolution(90);
    QPainter painter(&generator);
    renderScene(painter, QRectF(QPointF(0, 0), mCanvas));
    painter.end();
    return svg;
}

bool FanChart::writeSvg(const QString& path, QString* error) const
{
    return writeFileAtomic(path, toSvg(), error);
}

void FanChart::paint(QPainter& painter, const QRectF& target) const
{
    // Through the SVG: the chart's fonts are in points, which a device of another resolution (a
    // report page in twips, a printer) would otherwise scale along with the drawing.
    QSvgRenderer(toSvg()).render(&painter, target);
}

bool FanChart::printLandscape(const QString& documentName, QString* error) const
{
    return printPictureLandscape(toSvg(), documentName, error);
}

bool FanChart::printPictureLandscape(const QByteArray& svg, const QString& documentName, QString* error)
{
    if (error)
        error->clear();
    PrintService& service = printService();
    // No printer is no reason to refuse: the dialog still offers a file (PDF).
    QSvgRenderer picture(WithoutBlankTexts(svg));
    if (!picture.isValid()) {
        if (error)
            *error = QStringLiteral("The picture could not be loaded.");
        return false;
    }
    QPrinter& printer = service.printer();
    if (!service.printDialog(printer, QStringLiteral("Print"), 1, 1))
        return false;
    const QPageLayout::Orientation kept = printer.pageLayout().orientation();
    service.beginJob(printer, documentName);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    const bool started = painter.begin(&printer);
    if (started) {
        // 10 x 8 in. from the corner of the printable area, stretched as the picture box did.
        const double dpi = printer.resolution();
        picture.render(&painter, QRectF(0, 0, 10 * dpi, 8 * dpi));
        painter.end();
    }
    printer.setPageOrientation(kept);
    if (!started && error)
        *error = QStringLiteral("The printer could not be started.");
    return started;
}

void FanChart::renderScene(QPainter& painter, const QRectF& target) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    mScene->render(&painter, target, QRectF(QPointF(0, 0), mCanvas), Qt::IgnoreAspectRatio);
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
