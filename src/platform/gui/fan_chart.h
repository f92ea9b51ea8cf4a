#pragma once
// FanChart: the fan-curve chart over Qt Charts - point sets drawn against explicit x values, the
// airflow axis title, the pressure axis's maximum and divisions, and the plot area read back to
// place a marker. The same chart draws on a window, in SVG and on a report page.
//
// Use: set the sets' points and the axes, draw(), read plotExtent(1..8) and place the marker in
// drawing coordinates. Drawing coordinates are pixels of the widget measured from its left and
// from its BOTTOM edge, upwards, so that a plot position grows with the value on both axes:
// left + width / (xMax - xMin) * (x - xMin), bottom + height / (yMax - yMin) * (y - yMin).
//
// A report page shows the chart either as a picture (Picture::fromSvg(chart.toSvg())) or as a
// vector control whose drawing calls paint().

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

class QChart;
class QChartView;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace platform {

class FanChart : public QWidget {
    Q_OBJECT
public:
    explicit FanChart(QWidget* parent = nullptr);
    ~FanChart() override;

    // Point sets, numbered 1..setCount(); a new count empties every set.
    void setSetCount(int count);
    int setCount() const { return int(mSets.size()); }
    // The points of a set, x the airflow position and y the value; a set outside the count is
    // ignored (points() gives none).
    void setPoints(int set, const QList<QPointF>& points);
    QList<QPointF> points(int set) const;

    // The airflow (x) axis title.
    void setXAxisTitle(const QString& title);
    QString xAxisTitle() const { return mXTitle; }
    // The pressure (y) axis runs from 0 to its maximum in `divisions` equal steps. The airflow
    // axis runs from 0 to a round value above the largest x of the sets.
    void setYAxisMaximum(double maximum);
    double yAxisMaximum() const { return mYMax; }
    void setYDivisions(int divisions);
    int yDivisions() const { return mYDivisions; }
    // Font of the axis labels and titles: a family and a size in percent of the chart's normal
    // text size (10 pt).
    void setTextFont(const QString& family, int percent);
    QString textFontFamily() const { return mFontFamily; }
    int textFontPercent() const { return mFontPercent; }

    // Lays the chart out with the settings made; the plot extents are valid afterwards (until the
    // widget's size changes).
    void draw();
    // The plot area after draw(), by the charting setting's numbers: 1 and 2 the largest and
    // smallest x of the axis, 3 and 4 the largest and smallest y, 5 and 6 the plot width and
    // height, 7 and 8 the plot's left and bottom edge, in drawing coordinates. 0 for any other.
    double plotExtent(int index) const;

    // The marker symbol at a place in drawing coordinates. It stays on the data point under that
    // place when the chart is resized or rendered at another size.
    void setMarker(const QPointF& drawingPosition);
    void clearMarker();
    // The marker's place in drawing coordinates at the chart's present layout, and the data point
    // it marks; none without a marker.
    std::optional<QPointF> markerPosition() const;
    std::optional<QPointF> markerValue() const { return mMarker; }

    // Empties the chart: no sets, no marker (the axes keep their settings).
    void clear();
    bool isEmpty() const;

    // The chart as an SVG document of the widget's size (laid out first).
    QByteArray toSvg() const;
    // Paints the chart stretched into the target rectangle (a report page, a printer).
    void paint(QPainter& painter, const QRectF& target) const;

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFonts();
    void applyAxes();
    void layOut() const;
    void renderScene(QPainter& painter, const QRectF& target) const;
    void placeMarkerSeries();

    QChart* mChart = nullptr;
    QChartView* mView = nullptr;
    QValueAxis* mXAxis = nullptr;
    QValueAxis* mYAxis = nullptr;
    QList<QLineSeries*> mSets;
    QScatterSeries* mMarkerSeries = nullptr;
    QString mXTitle;
    double mYMax = 1;
    int mYDivisions = 5;
    QString mFontFamily = QStringLiteral("Arial");
    int mFontPercent = 100;
    std::optional<QPointF> mMarker; // data value
};

} // namespace platform
