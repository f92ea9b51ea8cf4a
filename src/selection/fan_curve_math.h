#pragma once
// The numbers of the fan-curve chart (DrawFanCurve), without the chart: the curve at the operating
// speed and at the other speeds of the RPM option, the system curve, the constant-horsepower lines,
// the pressure axis, the title, and - once the chart has been laid out and reports its eight plot
// extents - where each overlay goes (operating-point symbols, speed labels, the "System" and
// "Operating Pt." arrows, horsepower labels and the plenum note).
//
// Display units: airflow in hundreds of CFM (inch-pound) or l/s (SI); pressure in in. wg or Pa.
// Overlay positions are in the chart's overlay units, growing to the right and upward.

#include "engine/engine_globals.h"
#include "engine/model_curve.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct FanPoint;

// The RPM option and the specified RPMs the drawing reads (gRpmOption, gSpecifiedMotorRpm,
// gSpecifiedBlowerRpm) are kept with the window's other choices in shell/globals.h.
// Raised by the direct-drive curve window's Print for the length of one redraw: the drawing then
// writes the graph file and prints it in landscape.
extern bool gGraphPrintRequest;
// Lowers gGraphPrintRequest, as at program start.
void ResetFanCurveMath();

inline constexpr int kChartPointsPerSet = 100;
// The motor speed (RPM) the other speeds of the RPM options are scaled from.
inline constexpr double kStandardMotorRpm = 1725;
// The operating-speed and plotting tables, and the working copy of the catalogue curve, hold every
// point the curve file allows (35): any catalogue curve can be drawn.
inline constexpr int kMaxChartCurvePoints = kMaxCurvePoints;
inline constexpr int kMaxWorkingCurvePoints = kMaxCurvePoints;

struct FanCurveInputs {
    QString series; // FanPoint.Series: the single-line rule of the horsepower lines
    QString model; // FanPoint.Model: title, plenum rules
    float cfm = 0; // FanPoint.CFM and .SP: the duty, CFM and in. wg
    float sp = 0;
    float staticEfficiency = 0; // a fraction
    float maxHp = 0;
    float speedRatioSq = 1;
    float selRpm = 0; // the rating: gSelRpm, gSelBhp, gSelDensityFactor
    float selBhp = 0;
    float selDensityFactor = 1;
    QString selSeries; // gSelSeries: the brand word of the title
    float refRpm = 0; // the ModelCurve of the model
    int pointCount = 0;
    ModelCurveTable curve {};
    bool metric = false; // gMetricUnits: SI display
    bool imperial = true; // gImperialUnits: the flag of the axis and overlay rules
    int rpmOption = 0;
    double specifiedMotorRpm = 0;
    double specifiedBlowerRpm = 0;
    double outletLoss = 0; // the plenum wizard's answers
    bool applyOutletLoss = false;
    bool applyWallFactors = false;
    std::array<double, kLastPlenumSize + 1> rpmFactors {};
    std::array<double, kLastPlenumSize + 1> bhpFactors {};
};

// The inputs as the globals and the point hold them (gSelCfm and gSelSp are taken from the point).
FanCurveInputs FanCurveInputsFromGlobals(const FanPoint& point);

// An RPM option with the speeds it names (the values of gRpmOption: 0 standard, 1 and 2 the
// two-speed motors, 3 the variable-frequency drive, 4 a specified motor RPM, 5 a specified
// blower RPM).
struct CurveRpmOption {
    int option = 0;
    double specifiedMotorRpm = 0;
    double specifiedBlowerRpm = 0;
};
// The option the curve window keeps for the blower selection's fan: gRpmOption, gSpecifiedMotorRpm
// and gSpecifiedBlowerRpm.
CurveRpmOption CurveWindowRpmOption();
// The option put into the inputs.
void SetRpmOption(FanCurveInputs& inputs, const CurveRpmOption& option);

// The checks of a specified speed against the model's maximum fan RPM (`maxRpm`): a motor RPM m
// is valid when m >= 1 and Int(m / 1725 x selRpm) <= maxRpm; without a rated fan speed (selRpm
// 0) none is. A blower RPM b is valid when 1 <= b <= maxRpm.
bool SpecifiedMotorRpmValid(double motorRpm, float selRpm, double maxRpm);
bool SpecifiedBlowerRpmValid(double blowerRpm, double maxRpm);
// The option as the curve window takes it for a model rated at selRpm: option 4 or 5 whose speed
// is not valid, and any number outside 0 to 5, give the standard option 0.
int RpmOptionForModel(const CurveRpmOption& option, float selRpm, double maxRpm);

enum class ChartSetStyle { FanCurve, SystemCurve, HorsepowerLine };

// One data set: points 1..100 in elements 0..99, each an (airflow, pressure) position or absent
// (not drawn). The sets of horsepower lines that do not exist have every point absent.
struct ChartSet {
    ChartSetStyle style = ChartSetStyle::FanCurve;
    std::array<std::optional<QPointF>, kChartPointsPerSet> points {};
};

struct SpeedLabel {
    QString text;
    QPointF anchor; // chart units
};

// Everything up to the chart's draw command, and what the overlays need of it.
struct FanCurvePlan {
    QString title;
    QString xAxisTitle;
    QString yAxisTitle;
    float yMaximum = 0; // as the chart reads it back
    double yDivisions = 5; // SI halves may leave a half
    QString cfmScale; // "100" or "1": chart airflow times this is CFM or l/s
    std::vector<ChartSet> sets; // set 1 at index 0; 6 sets plus one per other-speed curve

    // Handed on to the overlays.
    double x0 = 0; // the operating point: CFM (inch-pound) or l/s, and in. wg or Pa
    double y0 = 0;
    double k = 0; // system curve y = k x^2 in chart units
    double fRpm = 1; // wall-proximity factors
    double fBhp = 1;
    double maxX = 0; // airflow span of the fan curves
    std::vector<SpeedLabel> otherSpeeds;
    std::optional<QPointF> secondSpeedPoint; // CFM and in. wg, options 1, 2, 4 and 5
    std::vector<float> horsepower; // line values, HP
    std::vector<QPointF> horsepowerAnchors; // chart units, (0, 0) when the line shows no point
    int pointCount = 0;
    std::array<double, kMaxChartCurvePoints + 1> tableX {}; // operating-speed table, 1..n
    std::array<double, kMaxChartCurvePoints + 1> tableY {};
};

// The brand word of the titles: empty for the series "J" exactly, else "TARNO ".
QString GraphTitlePrefix(const QString& series);

// The pressure axis for the largest pressure of the operating-speed curve: its maximum (as the
// chart reads it back, single precision) and divisions. SI: 100 x CInt(1.3 maxY / 100) Pa, but
// never below 100 Pa nor below maxY (then the next 100 above it).
struct PressureAxis {
    float maximum = 0;
    double divisions = 5;
};
PressureAxis ChartPressureAxis(double maxY, bool imperial);

// The other speeds of an RPM option: speed, label, and whether the second-speed operating point is
// marked. Option 0 (and any unknown one) gives none.
struct OtherSpeed {
    double rpm = 0;
    QString label;
    int hertz = 0; // option 3 only
};
std::vector<OtherSpeed> OtherSpeeds(
    int option, float selRpm, double specifiedMotorRpm, double specifiedBlowerRpm);
QString RpmOptionSuffix(int option, double specifiedMotorRpm, double specifiedBlowerRpm);

// The horsepower lines for an operating BHP (uncorrected for wall proximity), by the series rule.
std::vector<float> HorsepowerLines(const QString& series, float bhp, float maxHp);
// The label of a line: "#" or "#.##" (".5", ".17"), the last one followed by " HP".
QString HorsepowerLabel(float hp, bool last);

// The title: the long form, or its short form when the long one is longer than 80 characters.
// The short form is never cut: every figure of it stays whole.
struct TitleParts {
    QString prefix; // GraphTitlePrefix
    QString model;
    QString suffix; // RpmOptionSuffix
    bool metric = false;
    double x0 = 0;
    double y0 = 0;
    float bhp = 0;
    float efficiency = 0; // a fraction
    float rpm = 0;
};
QString ChartTitle(const TitleParts& parts);

// The whole computation up to the draw command. Throws std::runtime_error (or the arithmetic
// errors of curve_math.h) with the text the drawing shows: "The fan curve has 36 points: a curve
// holds at most 35." for a longer curve, the model and its size for a wheel-size index above 36,
// "The fan curve cannot be drawn: <figure> is 0." for a zero reference RPM, density factor or
// wall factor, and the failures of the interpolation and the fit. The
// plenum outlet loss is applied through SolveXqjEquation, which reads gSelCfm,
// gModel.PointCount and gPlenumOutletLoss.
FanCurvePlan ComputeFanCurve(const FanCurveInputs& inputs);

// The overlays, in the chart's overlay units, from its eight plot extents (elements 1..8: x max,
// x min, y max, y min, plot width, height, left, bottom).
struct OverlayPlan {
    struct Symbol {
        QPointF at;
        double size = 30;
    };
    struct Arrow {
        QPointF from;
        QPointF to;
    };
    // kind 0: speed labels, "System" and "Operating Pt."; 1: horsepower labels (both with the box's
    // lower-left corner at `at`); 2: the plenum note, centred on `at`'s x above the plot.
    struct Text {
        QPointF at;
        double width = 0;
        double height = 0;
        int kind = 0;
        QString text;
    };
    std::vector<Symbol> symbols;
    std::vector<Arrow> arrows;
    std::vector<Text> texts;
};
// The width and the line height (overlay units) a label takes with letters of that height, as the
// overlay sets it.
QSizeF LabelTextSize(const QString& text, double letterHeight);
// letterHeight: the height (overlay units) the speed labels' letters are shown at, when more
// than the printout's, so that the labels keep apart on a small chart.
OverlayPlan ComputeOverlays(const FanCurveInputs& inputs, const FanCurvePlan& plan,
    const std::array<double, 9>& extents, double letterHeight = 0);

// The plenum note for an "XQJ" model, empty when none applies; an SI chart gives the loss in Pa.
QString PlenumNote(const QString& model, double outletLoss, bool applyOutletLoss, double fRpm, double fBhp,
    bool metric = false);
