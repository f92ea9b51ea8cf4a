#pragma once
// The tap-curve charts of a single-speed direct-drive model, drawn from its row of the
// direct-drive curve table: one curve per speed tap the model has, the system curve through the
// desired duty, a marker at the desired point and the tap names at the curves' ends. The large
// chart of the curve window (frmEDDGraph) and the small chart of the selection window's details
// share the drawing; they differ in the look and in a few rules that DdChartKind selects.
//
// Units: the chart shows hundreds of CFM and in. wg, or l/s and Pa. The desired duty comes in
// display units; DrawDirectDriveCurve takes it in inch-pound units and converts it itself.

#include "engine/direct_drive.h"

#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class FanChart;
}

enum class DdChartKind {
    Large, // the curve window: title, y-axis title, arrow and "Desired Point"
    Small, // the selection window's details: no titles but the airflow's, a bare marker
};

// Each set has room for this many points.
inline constexpr int kDdChartPointsPerSet = 8000;
// The height of the charts' overlay canvas; the overlay offsets are in its units.
inline constexpr double kDdOverlayHeight = 1000;

struct DdChartInputs {
    DdChartKind kind = DdChartKind::Large;
    int32_t row = 0; // curve-table row
    bool metric = false; // l/s and Pa shown
    // The desired duty in display units (CFM or l/s, in. wg or Pa): the system curve and marker.
    double desiredAirflow = 0;
    double desiredPressure = 0;
};

// Everything up to the chart's draw, in chart units (airflow / 100 in inch-pound units).
struct DdChartPlan {
    std::vector<int32_t> taps; // the tap of each curve set, in set order (1 high, 2 medium, 3 low)
    // Sets 1..n the tap curves, set n + 1 the system curve; element i is point i + 1, absent
    // points are not drawn.
    std::vector<std::vector<std::optional<QPointF>>> sets;
    QStringList tapNames; // by curve set
    std::vector<QPointF> tapEnds; // the last point of each tap curve
    QString xAxisTitle;
    QString yAxisTitle; // empty on the small chart
    QPointF desired; // the desired point
    double systemStep = 0; // the system curve's airflow step, display units
};

// The taps of a curve-table row that have a curve (a maximum airflow and points), in tap order:
// a model with high and low taps but no medium one gives {1, 3}.
std::vector<int32_t> DdChartTaps(int32_t row);

// The names at the curve ends by the number of taps drawn: " " for one; "High", "Low" for two;
// "High", "Medium", "Low" for three.
QStringList DdTapNames(int count);

// Works the chart out from the curve table. Throws std::domain_error ("The duty airflow is 0: enter
// an airflow above 0.") for a desired airflow of 0 and dd::SubscriptError for a row outside the table, before
// anything is drawn.
DdChartPlan PlanDdChart(const DdChartInputs& inputs);

// The large chart's title: the brand word, "Model " and the model, then "CFM=" and "SP=", or
// "l/s=" and "Pa=" converted from the inch-pound duty.
QString DdChartTitle(const QString& series, const QString& model, float cfm, float sp, bool metric);

// The overlays placed once the chart reports its extents (elements 1..8: x max, x min, y max,
// y min, plot width, height, left, bottom; overlay units, y upwards).
struct DdOverlayPlan {
    QPointF symbolAt;
    double symbolSize = 0; // the charting engine's symbol size
    std::optional<QLineF> arrow; // tail to head
    struct Text {
        QPointF at; // lower-left corner of the box
        QSizeF box;
        QString text;
    };
    std::vector<Text> texts; // "Desired Point" (large chart), then the tap names
};
// `letterHeight` is the height the chart shows the names' letters at (overlay units), when more
// than the look's own: the names keep clear of the airflow axis's numbers and of each other by it.
// `canvasWidth` (overlay units, 0 for none) is the chart's right edge: a name that would run past
// it is moved left to end inside it and below its curve's end.
DdOverlayPlan PlanDdOverlays(const DdChartPlan& plan, DdChartKind kind, const std::array<double, 9>& extents,
    double letterHeight = 0, double canvasWidth = 0);

// Draws a plan on a chart, with the given title on the large chart, and places the overlays.
void DrawDdChart(platform::FanChart& chart, const DdChartPlan& plan, DdChartKind kind, const QString& title);

// The large chart's inputs for a model point whose duty is in CFM and in. wg: the duty converted
// to the units shown.
DdChartInputs DdLargeChartInputs(const DirectDrivePoint& point, bool metric);

// The large chart on frmEDDGraph's GraphLarge (the window is loaded if it is not), for the
// model point.Series / point.Model, the curve-table row point.CurveRow and the desired duty
// point.CFM and point.SP in CFM and in. wg, whatever the unit mode. With the window's Print To
// File ticked or gGraphPrintRequest raised it then writes the graph file ZEPGRAPH.SVG, and with
// the print request alone prints it in landscape. Traps nothing: a failure (a desired airflow of
// 0, a row outside the table, the graph file or the printer) passes on as std::exception; a
// failure before the drawing leaves the chart as it was.
void DrawDirectDriveCurve(const DirectDrivePoint& point);

// The graph file ZEPGRAPH.SVG of a document: the same chart of the model point drawn on a chart of
// the document's own that is never shown, at the shape frmEDDGraph's chart has before it is laid
// out. The curve window is not used: one the user has open keeps its fan and drawing. Traps
// nothing, as DrawDirectDriveCurve.
void WriteDirectDriveGraphFile(const DirectDrivePoint& point);
