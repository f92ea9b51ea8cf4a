#pragma once
// FanChart: the fan-curve chart over Qt Charts - point sets drawn against explicit x values (with
// absent points that break a line, and a look per set), the title and axis titles with their
// fonts, the pressure axis's maximum and divisions, and the plot area read back to place a marker
// and overlays. The same chart draws on a window, in SVG, on a report page and on the printer.
//
// Use: set the sets' points and the axes, draw(), read plotExtent(1..8) and place the marker in
// drawing coordinates. Drawing coordinates are pixels of the widget measured from its left and
// from its BOTTOM edge, upwards, so that a plot position grows with the value on both axes:
// left + width / (xMax - xMin) * (x - xMin), bottom + height / (yMax - yMin) * (y - yMin).
//
// Overlay canvas. With setOverlayHeight(h) the chart is laid out at draw() on a canvas h units
// high and as wide as the widget's shape makes it, and shown scaled to the widget: fonts, pens and
// overlays all scale together, so a drawing looks alike on a small hidden window, a large window,
// in its SVG and on paper. overlayExtent(1..8) reads the plot area back in canvas units (y
// upwards), and the overlay primitives (symbol, arrow, boxed and plain text) are placed in them;
// they belong to the drawing and go with clear(). plotExtent() stays in widget pixels. Without an
// overlay height the canvas is the widget itself and follows its size.
//
// A report page shows the chart either as a picture (Picture::fromSvg(chart.toSvg())) or as a
// vector control whose drawing calls paint().

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

class QChart;
class QGraphicsScene;
class QGraphicsView;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace platform {

class FanChartOverlay;

class FanChart : public QWidget {
    Q_OBJECT
public:
    // A set holds at most pointsPerSet() points, 100 unless set otherwise; more are dropped.
    static constexpr int kMaxPointsPerSet = 100;
    // The most a chart can be given: the direct-drive charts' 8000.
    static constexpr int kLargestPointsPerSet = 8000;

    // How a set is drawn. Automatic takes the next colour of a rotation (the small curve);
    // Heavy, Light and Dashed give three distinct looks (fan curves, system curve, power lines).
    enum class SetStyle { Automatic, Heavy, Light, Dashed };

    explicit FanChart(QWidget* parent = nullptr);
    ~FanChart() override;

    // Point sets, numbered 1..setCount(); a new count empties every set.
    void setSetCount(int count);
    int setCount() const { return int(mSets.size()); }
    // Room per set, 1..kLargestPointsPerSet; applies to the points set from then on.
    void setPointsPerSet(int count);
    int pointsPerSet() const { return mPointsPerSet; }
    // The points of a set, x the airflow position and y the value; a set outside the count is
    // ignored (points() gives none).
    void setPoints(int set, const QList<QPointF>& points);
    // The same with absent points (std::nullopt): they are not drawn and break the line there.
    // Points and styles show from the next draw(), which cuts the lines at the axes' box.
    void setPoints(int set, const std::vector<std::optional<QPointF>>& points);
    // The points that are drawn, in order; and every point with the absent ones.
    QList<QPointF> points(int set) const;
    std::vector<std::optional<QPointF>> pointSlots(int set) const;
    void setSetStyle(int set, SetStyle style);
    SetStyle setStyle(int set) const;

    // Title (a line feed starts its second line) and axis titles.
    void setTitle(const QString& title);
    QString title() const { return mTitle; }
    void setXAxisTitle(const QString& title);
    QString xAxisTitle() const { return mXTitle; }
    void setYAxisTitle(const QString& title);
    QString yAxisTitle() const { return mYTitle; }
    // Fonts of the title and of the axis titles (and tick labels), in points. At draw() every text
    // of the chart, the overlay texts too, is raised to at least the size of the window's own text
    // on the screen (the widget's font), however large the canvas it is drawn on.
    void setTitleFont(const QString& family, double points);
    void setAxisTitleFont(const QString& family, double points);
    double titleFontPoints() const { return mTitlePoints; }
    double axisTitleFontPoints() const { return mAxisPoints; }

    // The pressure (y) axis runs from 0 to its maximum in `divisions` equal steps (a half
    // division is allowed: the step is maximum / divisions). The airflow axis runs from 0 to a
    // round value above the largest x of the sets.
    void setYAxisMaximum(double maximum);
    double yAxisMaximum() const { return mYMax; }
    void setYDivisions(double divisions);
    double yDivisions() const { return mYDivisions; }
    // With an automatic pressure axis the chart scales it, like the airflow axis, from 0 to a
    // round value above the largest y of the sets; maximum and divisions are then not used.
    void setYAxisAutomatic(bool automatic);
    bool yAxisAutomatic() const { return mYAutomatic; }
    // Font of the axis labels and titles: a family and a size in percent of the chart's normal
    // text size (10 pt).
    void setTextFont(const QString& family, int percent);
    QString textFontFamily() const { return mFontFamily; }
    int textFontPercent() const { return mFontPercent; }

    // The overlay canvas's height in units; 0 (the default) lays the chart out on the widget.
    void setOverlayHeight(double units);
    double overlayHeight() const { return mOverlayHeight; }
    // The canvas the chart was laid out on (units, or the widget's pixels without an overlay height).
    QSizeF canvasSize() const { return mCanvas; }

    // Lays the chart out with the settings made; the plot extents are valid afterwards (until the
    // widget's size changes, without an overlay height).
    void draw();
    // The plot area after draw(), by the charting setting's numbers: 1 and 2 the largest and
    // smallest x of the axis, 3 and 4 the largest and smallest y, 5 and 6 the plot width and
    // height, 7 and 8 the plot's left and bottom edge, in drawing coordinates. 0 for any other.
    double plotExtent(int index) const;
    // The same with 5 to 8 in overlay units.
    double overlayExtent(int index) const;
    // Overlay units (y upwards) to widget pixels (y downwards, from the top left) and back.
    QPointF widgetFromOverlay(const QPointF& overlay) const;
    QPointF overlayFromWidget(const QPointF& widget) const;

    // Overlay primitives in overlay units. A symbol is a filled circle `size` across; an arrow
    // has its head at `to`; a boxed text sits in the box whose lower-left corner is `box`'s
    // topLeft() (y upwards), aligned in it, its letters `textHeight` units high, in `colour`;
    // a plain text starts at `at` on its baseline.
    void addOverlaySymbol(const QPointF& at, double size, const QColor& colour = QColor(220, 0, 0));
    void addOverlayArrow(const QPointF& from, const QPointF& to, const QColor& colour = Qt::black);
    void addOverlayBoxedText(const QRectF& box, const QString& text, double textHeight,
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, const QColor& colour = Qt::black,
        bool italic = false);
    void addOverlayText(
        const QPointF& at, const QString& text, double textHeight, const QColor& colour = Qt::black);
    void clearOverlays();
    // The letter height (overlay units) a text asked for at `units` is shown with: the window's
    // own text size at the last draw() when that is larger.
    double shownTextHeight(double units) const;
    int overlayCount() const;
    // The texts of the overlays in the order placed (tests and the report read them).
    QStringList overlayTexts() const;

    // The marker symbol at a place in drawing coordinates. It stays on the data point under that
    // place when the chart is resized or rendered at another size.
    void setMarker(const QPointF& drawingPosition);
    void clearMarker();
    // The marker's place in drawing coordinates at the chart's present layout, and the data point
    // it marks; none without a marker.
    std::optional<QPointF> markerPosition() const;
    std::optional<QPointF> markerValue() const { return mMarker; }

    // Empties the chart: no sets, no marker, no overlays, no title (the axes keep their settings).
    void clear();
    bool isEmpty() const;

    // The chart as an SVG document of the widget's size (laid out first).
    QByteArray toSvg() const;
    // The SVG written to a file through a temporary file; false with the reason in *error.
    bool writeSvg(const QString& path, QString* error = nullptr) const;
    // Paints the chart stretched into the target rectangle (a report page, a printer).
    void paint(QPainter& painter, const QRectF& target) const;
    // Prints the chart in landscape, 10 x 8 in. from the printable area's corner, through the
    // print dialog, which offers a PDF file on a machine without a printer; the printer's
    // orientation is put back afterwards. False with the reason in *error when the job cannot be
    // started; false with no reason when the user cancels the dialog.
    bool printLandscape(const QString& documentName, QString* error = nullptr) const;
    // The same for a picture already written (the chart's SVG read back from its file); a
    // picture that does not load fails with "The picture could not be loaded.".
    static bool printPictureLandscape(
        const QByteArray& svg, const QString& documentName, QString* error = nullptr);

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Set {
        std::vector<std::optional<QPointF>> values;
        SetStyle style = SetStyle::Automatic;
        QList<QLineSeries*> runs; // one series per stretch of drawn points
    };

    void applyFonts();
    double minimumTextUnits() const;
    void applyAxes();
    double largestValue(bool ofX) const;
    void layOut() const;
    void spacePressureLabels();
    void fitView() const;
    void renderScene(QPainter& painter, const QRectF& target) const;
    void placeMarkerSeries();
    void rebuildSeries(int set);
    void raiseMarker();
    double unitsPerPoint() const;
    double pixelsPerUnitX() const;
    double pixelsPerUnitY() const;

    QChart* mChart = nullptr;
    QGraphicsScene* mScene = nullptr;
    QGraphicsView* mView = nullptr;
    QValueAxis* mXAxis = nullptr;
    QValueAxis* mYAxis = nullptr;
    std::vector<Set> mSets;
    QScatterSeries* mMarkerSeries = nullptr;
    FanChartOverlay* mOverlay = nullptr;
    QString mTitle;
    QString mXTitle;
    QString mYTitle;
    double mYMax = 1;
    double mYDivisions = 5;
    bool mYAutomatic = false;
    int mPointsPerSet = kMaxPointsPerSet;
    QString mFontFamily = QStringLiteral("Arial");
    int mFontPercent = 100;
    QString mTitleFamily = QStringLiteral("Arial");
    double mTitlePoints = 10;
    QString mAxisFamily = QStringLiteral("Arial");
    double mAxisPoints = 0; // 0: the axis titles take the text font
    double mOverlayHeight = 0;
    double mShownMinimumTextUnits = 0; // overlay units, at the last applyFonts()
    mutable QSizeF mCanvas;
    std::optional<QPointF> mMarker; // data value
};

} // namespace platform
