#include "selection/fan_curve_math.h"

#include "engine/curve_fit.h"
#include "engine/curve_math.h"
#include "engine/fan_point.h"
#include "engine/plenum_curve.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_plenum.h"
#include "selection/blowersl_ranking.h"
#include "shell/duty_text.h"
#include "shell/globals.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>

bool gGraphPrintRequest = false;

void ResetFanCurveMath()
{
    gGraphPrintRequest = false;
}

namespace {

const platform::ModuleReset kReset("selection/fan_curve_math", &ResetFanCurveMath);

constexpr double kLitresPerSecondPerCfm = 0.4719474439326437;
// Pascals per inch of water gauge as the chart always held them: a single precision value,
// multiplied in double.
constexpr double kPascalsPerInWg = double(249.08f);
// A speed label's letters as the printout shows them (overlay units), and the line they take in
// letter heights.
constexpr double kSpeedLabelLetters = 18;
constexpr double kSpeedLabelLineSpacing = 1.2;
// Below these a curve point ends its curve: -1 in. wg or -249.08 Pa (single precision).
constexpr float kFloorInWg = -1.0f;
constexpr float kFloorPa = -249.08f;
// A curve also ends where its pressure falls below this.
constexpr double kLowestDrawn = 0.02;
// The room the pressure axis keeps above the highest thing drawn, so that a curve or an operating
// point at the very top is not drawn on the frame (half its pen and symbol cut off).
constexpr double kAxisRoom = 1.02;

double Int(double value)
{
    return std::floor(value);
}

// `zero` says, in the user's words, which figure is 0 when b is.
double Divide(double a, double b, const QString& zero)
{
    if (b == 0)
        curve::RaiseDivisionByZero(zero);
    return a / b;
}

QString ZeroFigure(const char* figure)
{
    return QStringLiteral("The fan curve cannot be drawn: %1 is 0.").arg(QLatin1String(figure));
}

// The horsepower table: the first row whose bound the operating BHP is below.
struct HpRow {
    float below;
    std::vector<float> lines;
};

const std::vector<HpRow>& HpTable()
{
    static const std::vector<HpRow> rows = {
        { 0.25f, { 0.17f, 0.25f, 0.33f } },
        { 0.33f, { 0.17f, 0.25f, 0.33f, 0.5f } },
        { 0.5f, { 0.25f, 0.33f, 0.5f, 0.75f } },
        { 0.75f, { 0.33f, 0.5f, 0.75f, 1 } },
        { 1, { 0.5f, 0.75f, 1, 1.5f } },
        { 1.5f, { 0.75f, 1, 1.5f, 2 } },
        { 2, { 1, 1.5f, 2, 3 } },
        { 3, { 1.5f, 2, 3, 5 } },
        { 5, { 2, 3, 5, 7.5f } },
        { 7.5f, { 3, 5, 7.5f, 10 } },
        { 10, { 5, 7.5f, 10, 15 } },
        { 15, { 7.5f, 10, 15, 20 } },
        { 20, { 10, 15, 20, 25 } },
        { 25, { 15, 20, 25, 30 } },
        { 30, { 20, 25, 30, 35 } },
        { 35, { 25, 30, 35, 40 } },
        { 40, { 25, 30, 40, 50 } },
        { 50, { 30, 40, 50, 60 } },
        { 60, { 40, 50, 60, 75 } },
    };
    return rows;
}

using Table = std::array<double, kMaxChartCurvePoints + 1>;

// Points 1..100 of a curve through the table (x, y): positions (p - 1) * span / 100, the curve
// ending at the first pressure below the floor or below 0.02. `keepEnd`: the ending point itself
// stays drawn (the other-speed curves).
void PlotCurve(ChartSet& set, int n, const Table& x, const Table& y, double span, float floor, bool keepEnd)
{
    for (int p = 1; p <= kChartPointsPerSet; ++p) {
        const double at = (p - 1) * span / 100;
        const double value = InterpolateCurve(n, x, y, at);
        set.points[p - 1] = QPointF(at, value);
        if (float(value) < floor || value < kLowestDrawn) {
            for (int q = keepEnd ? p + 1 : p; q <= kChartPointsPerSet; ++q)
                set.points[q - 1].reset();
            return;
        }
    }
}

void MarkAbsentFrom(ChartSet& set, int from)
{
    for (int q = std::max(from, 1); q <= kChartPointsPerSet; ++q)
        set.points[q - 1].reset();
}

// Whether a straight piece of a drawn curve or line runs through a box (overlay units).
bool CrossesBox(const QLineF& piece, const QRectF& box)
{
    if (box.contains(piece.p1()) || box.contains(piece.p2()))
        return true;
    const QPointF corners[] = { box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft() };
    for (int i = 0; i < 4; ++i)
        if (piece.intersects(QLineF(corners[i], corners[(i + 1) % 4]), nullptr)
            == QLineF::BoundedIntersection)
            return true;
    return false;
}

// The place nearest `from` (lower-left corners, overlay units) inside `bounds` where a box
// made by `boxAt` crosses none of the pieces and overlaps none of the boxes, looked for within
// `reach` of it; none when every place there is taken. Places are tried on a grid of `step`.
std::optional<QPointF> NearestClearPlace(const QPointF& from, const QRectF& bounds, const QSizeF& reach,
    const QSizeF& step, const std::function<QRectF(const QPointF&)>& boxAt, const std::vector<QLineF>& pieces,
    const std::vector<QRectF>& boxes)
{
    std::vector<QPointF> places;
    const int across = int(reach.width() / step.width());
    const int up = int(reach.height() / step.height());
    for (int i = -across; i <= across; ++i)
        for (int j = -up; j <= up; ++j) {
            const QPointF at = from + QPointF(i * step.width(), j * step.height());
            if (at.x() >= bounds.left() && at.x() <= bounds.right() && at.y() >= bounds.top()
                && at.y() <= bounds.bottom())
                places.push_back(at);
        }
    const auto distance = [&from](const QPointF& at) {
        const QPointF d = at - from;
        return d.x() * d.x() + d.y() * d.y();
    };
    std::stable_sort(places.begin(), places.end(),
        [&distance](const QPointF& a, const QPointF& b) { return distance(a) < distance(b); });
    for (const QPointF& at : places) {
        const QRectF box = boxAt(at);
        if (std::none_of(pieces.begin(), pieces.end(), [&box](const QLineF& l) { return CrossesBox(l, box); })
            && std::none_of(
                boxes.begin(), boxes.end(), [&box](const QRectF& b) { return b.intersects(box); }))
            return at;
    }
    return std::nullopt;
}

} // namespace

QString GraphTitlePrefix(const QString& series)
{
    return series == QLatin1String("J") ? QString() : QStringLiteral("TARNO ");
}

FanCurveInputs FanCurveInputsFromGlobals(const FanPoint& point)
{
    FanCurveInputs in;
    in.series = point.Series;
    in.model = point.Model;
    in.cfm = point.CFM;
    in.sp = point.SP;
    in.staticEfficiency = point.StaticEfficiency;
    in.maxHp = point.MaxHP;
    in.speedRatioSq = point.SpeedRatioSq;
    in.selRpm = gSelRpm;
    in.selBhp = gSelBhp;
    in.selDensityFactor = gSelDensityFactor;
    in.selSeries = gSelSeries;
    in.refRpm = gModel.RefRpm;
    in.pointCount = gModel.PointCount;
    in.curve = gModel.Curve;
    in.metric = gMetricUnits;
    in.imperial = gImperialUnits;
    SetRpmOption(in, CurveWindowRpmOption());
    in.outletLoss = gPlenumOutletLoss;
    in.applyOutletLoss = gPlenumApplyOutletLoss;
    in.applyWallFactors = gPlenumApplyWallFactors;
    in.rpmFactors = gPlenumRpmFactor;
    in.bhpFactors = gPlenumBhpFactor;
    return in;
}

CurveRpmOption CurveWindowRpmOption()
{
    return { gRpmOption, gSpecifiedMotorRpm, gSpecifiedBlowerRpm };
}

void SetRpmOption(FanCurveInputs& inputs, const CurveRpmOption& option)
{
    inputs.rpmOption = option.option;
    inputs.specifiedMotorRpm = option.specifiedMotorRpm;
    inputs.specifiedBlowerRpm = option.specifiedBlowerRpm;
}

bool SpecifiedMotorRpmValid(double motorRpm, float selRpm, double maxRpm)
{
    return motorRpm >= 1 && selRpm > 0 && Int(motorRpm / kStandardMotorRpm * selRpm) <= maxRpm;
}

bool SpecifiedBlowerRpmValid(double blowerRpm, double maxRpm)
{
    return blowerRpm >= 1 && blowerRpm <= maxRpm;
}

int RpmOptionForModel(const CurveRpmOption& option, float selRpm, double maxRpm)
{
    if (option.option == 4 && !SpecifiedMotorRpmValid(option.specifiedMotorRpm, selRpm, maxRpm))
        return 0;
    if (option.option == 5 && !SpecifiedBlowerRpmValid(option.specifiedBlowerRpm, maxRpm))
        return 0;
    if (option.option < 0 || option.option > 5)
        return 0;
    return option.option;
}

PressureAxis ChartPressureAxis(double maxY, bool imperial)
{
    PressureAxis axis;
    if (imperial) {
        const double maximum = maxY >= 2 ? Int(maxY + 0.999) : Int(10 * maxY + 0.999) / 10;
        axis.maximum = vb::Sng(maximum);
        axis.divisions = axis.maximum < 3 ? 5 : double(axis.maximum);
        return axis;
    }
    double maximum = 100.0 * vb::CLng(1.3 * maxY / 100);
    // The rounding alone gave small fans an axis of 0 Pa, or one below the curve's own top.
    if (maximum < maxY)
        maximum = 100 * (Int(maxY / 100) + 1);
    if (maximum < 100)
        maximum = 100;
    axis.maximum = vb::Sng(maximum);
    axis.divisions = Int(maximum / 100 + 0.99);
    if (maximum > 700)
        axis.divisions /= 2;
    return axis;
}

std::vector<OtherSpeed> OtherSpeeds(
    int option, float selRpm, double specifiedMotorRpm, double specifiedBlowerRpm)
{
    std::vector<OtherSpeed> speeds;
    const auto add = [&speeds](double rpm) {
        speeds.push_back({ rpm, vb::CStr(rpm) + QStringLiteral(" RPM"), 0 });
    };
    switch (option) {
    case 1:
        add(Int(1140.0 / 1725 * selRpm));
        break;
    case 2:
        add(Int(850.0 / 1725 * selRpm));
        break;
    case 3:
        for (int s = 1; s <= 7; ++s) {
            const int hertz = 60 - 5 * s;
            const double rpm = Int(double(hertz) / 60 * selRpm);
            speeds.push_back({ rpm, QStringLiteral("%1 RPM (%2Hz)").arg(vb::CStr(rpm)).arg(hertz), hertz });
        }
        break;
    case 4:
        add(Int(specifiedMotorRpm / 1725 * selRpm));
        break;
    case 5:
        add(specifiedBlowerRpm);
        break;
    default:
        break;
    }
    return speeds;
}

QString RpmOptionSuffix(int option, double specifiedMotorRpm, double specifiedBlowerRpm)
{
    switch (option) {
    case 1:
        return QStringLiteral(": 2 Speed Motor 1725/1140");
    case 2:
        return QStringLiteral(": 2 Speed Motor 1725/850");
    case 3:
        return QStringLiteral(": VFD");
    case 4:
        return QStringLiteral(": Specified Motor RPM=") + vb::CStr(specifiedMotorRpm);
    case 5:
        return QStringLiteral(": Specified Blower RPM=") + vb::CStr(specifiedBlowerRpm);
    default:
        return {};
    }
}

std::vector<float> HorsepowerLines(const QString& series, float bhp, float maxHp)
{
    if (series == QLatin1String("VJNUD") || series == QLatin1String("VJNDD") || series == QLatin1String("J")
        || series == QLatin1String("JL"))
        return { maxHp };
    for (const HpRow& row : HpTable())
        if (bhp < row.below)
            return row.lines;
    return { 50, 60, 75, 100 };
}

QString HorsepowerLabel(float hp, bool last)
{
    const double value = hp;
    QString text = value == Int(value) ? vb::FormatSingle(hp, QStringLiteral("#"))
                                       : vb::FormatSingle(hp, QStringLiteral("#.##"));
    if (last)
        text += QStringLiteral(" HP");
    return text;
}

QString ChartTitle(const TitleParts& t)
{
    const QString airflow = (t.metric ? QStringLiteral("l/s=") : QStringLiteral("CFM=")) + vb::CStr(t.x0);
    // The pressure as the page beside the chart gives it: pascals to the hundredth, inches to the
    // thousandth (a typed 2.125 stays 2.125; 500 Pa kept as 2.007387 in. reads 2.007).
    const QString pressure = t.metric ? vb::CStr(Int(100 * t.y0 + 0.5) / 100) : InchesWgText(t.y0);
    // Watts rounded, as the submittal and the quotation give the power: one figure on a page.
    const QString power = t.metric ? WattsText(t.bhp) : vb::CStrSingle(t.bhp);
    const QString efficiency = vb::CStrSingle(vb::Sng(100.0 * double(t.efficiency))) + QStringLiteral("%");
    const QString rpm = vb::CStrSingle(t.rpm);
    const QString head = t.prefix + QStringLiteral("Model ") + t.model.trimmed() + t.suffix + QChar(10);
    const QString full = head + airflow + (t.metric ? QStringLiteral("  Pa=") : QStringLiteral("  SP="))
        + pressure + (t.metric ? QStringLiteral("  Watts=") : QStringLiteral("  BHP=")) + power
        + QStringLiteral("  S. Eff=") + efficiency
        + (t.metric ? QStringLiteral("  RPM=") : QStringLiteral(" RPM=")) + rpm;
    if (full.size() <= 80)
        return full;
    // Not cut to 80 characters: a cut fell inside a figure (a fan at 1151 RPM read "RPM=115").
    return t.prefix + t.model.trimmed() + t.suffix + QChar(10) + airflow
        + (t.metric ? QStringLiteral(" Pa=") : QStringLiteral(" SP=")) + pressure
        + (t.metric ? QStringLiteral(" Watts=") : QStringLiteral(" BHP=")) + power + QStringLiteral(" SE=")
        + efficiency + QStringLiteral(" RPM=") + rpm;
}

FanCurvePlan ComputeFanCurve(const FanCurveInputs& in)
{
    const int n = in.pointCount;
    // Every table is checked before anything is computed: a longer curve ends the drawing with
    // its point count told and nothing drawn.
    if (n > kMaxChartCurvePoints || n < 0)
        curve::RaiseTooManyCurvePoints(n, kMaxChartCurvePoints);

    FanCurvePlan plan;
    plan.pointCount = n;

    // The working curve: a copy, rewritten for the outlet loss of a plenum fan.
    PlenumCurveTable work {};
    for (int j = 1; j <= n; ++j)
        for (int c = 1; c <= 3; ++c)
            work[c][j] = in.curve[c][j];
    const bool plenum = in.model.startsWith(QLatin1String("XQJ"));
    if (plenum && in.outletLoss != 0 && in.applyOutletLoss)
        SolveXqjEquation(work);

    // Wall-proximity factors by the wheel size the model name carries from its fifth character.
    double fRpm = 1, fBhp = 1;
    if (plenum && in.applyWallFactors) {
        const int size = vb::CLng(vb::Val(in.model.mid(4)));
        if (size > 0) {
            if (size > kLastPlenumSize)
                curve::RaiseSubscriptOutOfRange(
                    QStringLiteral("The model %1 has wheel size %2: the wall-proximity correction factors go "
                                   "up to size %3.")
                        .arg(in.model.trimmed())
                        .arg(size)
                        .arg(kLastPlenumSize));
            fRpm = in.rpmFactors[size];
            fBhp = in.bhpFactors[size];
            // A stored line of a size the wizard has since marked unusable (-1) has no curve to draw.
            if (const QString unusable = UnusablePlenumSizeText(in.model, size, fRpm, fBhp);
                !unusable.isEmpty())
                throw std::runtime_error(unusable.toStdString());
        }
    }
    plan.fRpm = fRpm;
    plan.fBhp = fBhp;
    const double rpmU = Divide(in.selRpm, fRpm, ZeroFigure("the wall-proximity correction factor for speed"));
    const double bhpU = Divide(in.selBhp, fBhp, ZeroFigure("the wall-proximity correction factor for power"));

    // The operating-speed table in display units, standard air.
    const double r = Divide(rpmU, in.refRpm, ZeroFigure("the fan curve's reference speed (RPM)"));
    Table& X = plan.tableX;
    Table& Y = plan.tableY;
    for (int j = 1; j <= n; ++j) {
        X[j] = r * work[1][j];
        Y[j] = r * r * work[2][j];
        if (in.metric) {
            X[j] *= kLitresPerSecondPerCfm;
            Y[j] *= kPascalsPerInWg;
        }
    }
    plan.cfmScale = in.metric ? QStringLiteral("1") : QStringLiteral("100");
    double maxX = 0, maxY = 0;
    for (int j = 1; j <= n; ++j) {
        if (!in.metric)
            X[j] /= 100;
        maxX = std::max(maxX, X[j]);
        maxY = std::max(maxY, Y[j]);
    }
    maxX *= 1.3;
    plan.maxX = maxX;

    double x0, y0;
    if (in.metric) {
        x0 = Int(in.cfm * kLitresPerSecondPerCfm + 0.5);
        y0 = in.sp * kPascalsPerInWg;
    } else {
        x0 = in.cfm;
        y0 = in.sp;
    }

    const std::vector<OtherSpeed> others
        = OtherSpeeds(in.rpmOption, in.selRpm, in.specifiedMotorRpm, in.specifiedBlowerRpm);
    TitleParts title;
    title.prefix = GraphTitlePrefix(in.selSeries);
    title.model = in.model;
    title.suffix = RpmOptionSuffix(in.rpmOption, in.specifiedMotorRpm, in.specifiedBlowerRpm);
    title.metric = in.metric;
    title.x0 = x0;
    title.y0 = y0;
    title.bhp = in.selBhp;
    title.efficiency = in.staticEfficiency;
    title.rpm = in.selRpm;
    plan.title = ChartTitle(title);
    plan.xAxisTitle = in.metric ? QStringLiteral("Volume (l/s)") : QStringLiteral("Volume (CFM) 00's");
    plan.yAxisTitle
        = in.metric ? QStringLiteral("Static Pressure (Pa)") : QStringLiteral("Static Pressure (In.wg)");

    plan.sets.resize(6);
    plan.sets[1].style = ChartSetStyle::SystemCurve;
    for (int i = 2; i < 6; ++i)
        plan.sets[i].style = ChartSetStyle::HorsepowerLine;
    const float floor = in.metric ? kFloorPa : kFloorInWg;

    // Set 1: the fan curve at the operating speed, at the actual density.
    Table px {}, py {};
    for (int j = 1; j <= n; ++j) {
        px[j] = X[j];
        py[j] = Divide(Y[j], in.selDensityFactor, ZeroFigure("the air density factor"));
    }
    PlotCurve(plan.sets[0], n, px, py, maxX, floor, false);

    // Sets 7 and up: the curves at the other speeds.
    for (const OtherSpeed& other : others) {
        const double w = other.rpm;
        const double ratio = Divide(w, in.selRpm, ZeroFigure("the fan speed (RPM)"));
        if (in.rpmOption != 3)
            plan.secondSpeedPoint = QPointF(in.cfm * w / in.selRpm, ratio * ratio * in.sp);
        for (int j = 1; j <= n; ++j) {
            px[j] = ratio * X[j];
            py[j] = Divide(ratio * ratio * Y[j], in.selDensityFactor, ZeroFigure("the air density factor"));
        }
        ChartSet set;
        PlotCurve(set, n, px, py, maxX, floor, true);
        QPointF anchor(px[std::max(n - 1, 0)], py[std::max(n - 1, 0)]);
        if (in.rpmOption == 3) {
            for (int p = 1; p <= 4; ++p)
                if (set.points[p - 1] && float(set.points[p - 1]->y()) >= floor)
                    anchor = *set.points[p - 1];
        }
        plan.sets.push_back(set);
        plan.otherSpeeds.push_back({ other.label, anchor });
    }

    // The pressure axis from what is drawn: the catalogue points at the operating speed, every fan
    // curve as drawn (at the actual density, interpolated between the points, at the other
    // speeds) and the operating points. Sized from the catalogue points alone, the top of a
    // curve that rises between its points, runs in denser air or at a higher speed left the chart.
    double drawnTop = maxY;
    for (size_t s = 0; s < plan.sets.size(); ++s) {
        if (s >= 1 && s <= 5)
            continue; // the system curve and the horsepower lines run on out of the chart
        for (const std::optional<QPointF>& p : plan.sets[s].points)
            if (p)
                drawnTop = std::max(drawnTop, p->y());
    }
    drawnTop = std::max(drawnTop, y0);
    if (plan.secondSpeedPoint)
        drawnTop = std::max(drawnTop, plan.secondSpeedPoint->y() * (in.metric ? kPascalsPerInWg : 1.0));
    const PressureAxis axis = ChartPressureAxis(drawnTop * kAxisRoom, in.imperial);
    plan.yMaximum = axis.maximum;
    plan.yDivisions = axis.divisions;
    const double ymax = axis.maximum;

    // Set 2: the system curve through the operating point, over the catalogue airflows.
    if (x0 == 0)
        x0 = 0.00001;
    const double c = in.metric ? x0 : x0 / 100;
    const double k = y0 / (c * c);
    for (int j = 1; j <= n; ++j) {
        const double x = X[j] / fRpm;
        plan.sets[1].points[j - 1] = QPointF(x, k * x * x);
    }
    plan.x0 = x0;
    plan.y0 = y0;
    plan.k = k;

    // Sets 3 to 6: lines of constant brake horsepower, each the fitted cubic through the catalogue
    // points carried by the fan laws to the speed at which they draw that power.
    plan.horsepower = HorsepowerLines(in.series, vb::Sng(bhpU), in.maxHp);
    for (int j = 1; j <= n; ++j) {
        if (work[1][j] == 0)
            work[1][j] = 0.00000001;
        if (work[3][j] == 0)
            work[3][j] = 0.00000001;
    }
    for (int i = 1; i <= int(plan.horsepower.size()); ++i) {
        const double h = plan.horsepower[i - 1];
        Table lx {}, ly {};
        for (int j = 1; j <= n; ++j) {
            const double t = std::cbrt(Divide(h,
                Divide(fBhp * work[3][j], in.selDensityFactor, ZeroFigure("the air density factor")),
                ZeroFigure("the wall-proximity correction factor for power")));
            const double hundreds = work[1][j] / 100;
            lx[j] = t * hundreds;
            ly[j] = lx[j] * lx[j] * work[2][j] / (hundreds * hundreds);
            if (in.metric) {
                lx[j] *= kLitresPerSecondPerCfm * 100;
                ly[j] *= kPascalsPerInWg;
            }
        }
        ChartSet& set = plan.sets[i + 1];
        QPointF anchor;
        bool anchored = false;
        std::optional<double> lastDrawn;
        int turn = 0;
        double turnValue = 0;
        bool negative = false;
        const double limit = (2.0 * i / 100 + 0.85) * ymax;
        for (int p = 1; p <= kChartPointsPerSet; ++p) {
            const double x = (p - 1) * 2 * maxX / 100;
            const double y = FitOrthogonalPolynomial(3, int16_t(n), lx, ly, x);
            if (y > limit) {
                set.points[p - 1].reset();
            } else {
                if (!anchored) {
                    anchor = QPointF(x, Divide(y, in.selDensityFactor, ZeroFigure("the air density factor")));
                    anchored = true;
                }
                if (turn == 0 && lastDrawn && y > *lastDrawn) {
                    turn = p;
                    turnValue = y;
                }
                if (turn != 0 && y > 1.05 * turnValue) {
                    MarkAbsentFrom(set, turn - 1);
                    break;
                }
                if (y > 0 && negative) {
                    MarkAbsentFrom(set, p - 1);
                    break;
                }
                if (y < 0)
                    negative = true;
                set.points[p - 1]
                    = QPointF(x, Divide(y, in.selDensityFactor, ZeroFigure("the air density factor")));
                if (float(y) < floor) {
                    MarkAbsentFrom(set, p);
                    break;
                }
                lastDrawn = y;
            }
            if (y < kLowestDrawn) {
                MarkAbsentFrom(set, p);
                break;
            }
        }
        plan.horsepowerAnchors.push_back(anchor);
    }
    return plan;
}

QString PlenumNote(
    const QString& model, double outletLoss, bool applyOutletLoss, double fRpm, double fBhp, bool metric)
{
    if (!model.startsWith(QLatin1String("XQJ")))
        return {};
    const bool lossApplied = outletLoss != 0 && applyOutletLoss;
    const bool wallApplied = fRpm != 1 || fBhp != 1;
    // The loss is kept in inches; an SI chart, whose title gives "Pa=", names it in pascals.
    const QString loss = (metric ? QStringLiteral("The 'Pa=' value") : QStringLiteral("The 'SP=' value"))
        + QStringLiteral(" above shows the original search value only, but the performance shown reflects "
                         "adjustment for an Outlet Static Loss of ")
        + (metric ? CurvePascalsText(outletLoss) + QStringLiteral(" Pa")
                  : vb::Format(outletLoss, QStringLiteral("#.##")));
    if (lossApplied && !wallApplied)
        return loss;
    if (lossApplied && wallApplied)
        return loss + QStringLiteral(" and Wall Proximity CF's");
    if (wallApplied && !applyOutletLoss)
        return QStringLiteral(
            "The performance shown reflects adjustment for Wall Proximity Correction Factors");
    return {};
}

QSizeF LabelTextSize(const QString& text, double letterHeight)
{
    // The overlay sets its labels in Arial, the letters' height given in pixels of the canvas; a
    // boxed label's line is centred in its box, however much taller than the box it is.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, int(std::lround(letterHeight))));
    const QFontMetricsF metrics(font);
    return { metrics.horizontalAdvance(text), metrics.height() };
}

OverlayPlan ComputeOverlays(const FanCurveInputs& in, const FanCurvePlan& plan,
    const std::array<double, 9>& extents, double letterHeight)
{
    std::array<float, 9> e {};
    for (int i = 1; i <= 8; ++i)
        e[i] = vb::Sng(extents[i]);
    const float sx
        = vb::Sng(Divide(e[5], double(e[1]) - e[2], ZeroFigure("the width of the chart's airflow axis")));
    const float sy
        = vb::Sng(Divide(e[6], double(e[3]) - e[4], ZeroFigure("the height of the chart's pressure axis")));
    const float ox = e[7], oy = e[8];
    const auto place
        = [&](double x, double y) { return QPointF(vb::Sng(ox + sx * x), vb::Sng(oy + sy * y)); };

    OverlayPlan out;
    const double opX = in.imperial ? plan.x0 / 100 : plan.x0;
    const QPointF op = place(opX, plan.y0);
    out.symbols.push_back({ op, 30 });
    if (plan.secondSpeedPoint && plan.secondSpeedPoint->x() != 0) {
        const QPointF s = *plan.secondSpeedPoint;
        const QPointF display = in.imperial
            ? QPointF(s.x() / 100, s.y())
            : QPointF(s.x() * kLitresPerSecondPerCfm, s.y() * kPascalsPerInWg);
        out.symbols.push_back({ place(display.x(), display.y()), 30 });
    }

    // Speed labels beside the second-last catalogue point of each curve. A curve that runs on past
    // the plot (a higher speed's) has its label at the plot's edge, never off the page.
    const double q = std::sqrt(double(in.speedRatioSq));
    const int last = std::max(plan.pointCount - 1, 0);
    // A label's width is its box's, or its letters' as shown when they run wider.
    const double letters = std::max(kSpeedLabelLetters, letterHeight);
    const auto speedLabelAt = [&](double x, double y, const QString& text) {
        QPointF at = place(x, y);
        const double width = std::max(135.0, LabelTextSize(text, letters).width());
        at.setX(std::clamp(at.x(), double(e[7]), std::max(double(e[7]), double(e[7]) + e[5] - width)));
        at.setY(std::clamp(at.y(), double(e[8]), std::max(double(e[8]), double(e[8]) + e[6] - 25)));
        return at;
    };
    const QString selectedSpeed = QStringLiteral(" ") + vb::CStrSingle(in.selRpm) + QStringLiteral(" RPM");
    out.texts.push_back({ speedLabelAt(q * plan.tableX[last], q * q * plan.tableY[last], selectedSpeed), 135,
        25, 0, selectedSpeed });
    const double k = plan.k == 0 ? 1E-30 : plan.k;

    // The other speeds' labels, each beside its curve, and apart as the printout's drawing has
    // them whatever size their letters are shown at: each stands at least a line of its letters
    // (never less than its box) below the one above it, a stack that would run below the plot
    // rising whole, and a label that starts left of the system curve ends before the curve.
    const double line = std::max(25.0, kSpeedLabelLineSpacing * letters);
    std::vector<QPointF> stack;
    for (const SpeedLabel& label : plan.otherSpeeds) {
        QPointF at = speedLabelAt(q * label.anchor.x(), q * q * label.anchor.y(), label.text);
        if (!stack.empty())
            at.setY(std::min(at.y(), stack.back().y() - line));
        stack.push_back(at);
    }
    if (!stack.empty() && stack.back().y() < oy) {
        const double rise = oy - stack.back().y();
        for (QPointF& at : stack)
            at.setY(at.y() + rise);
    }

    // "System" where the system curve passes 5 % of the pressure axis.
    const double ps = 0.05 * e[3];
    const QPointF sys = place(std::sqrt(ps / k), ps);
    const QPointF systemAt = sys + QPointF(55, -12);
    const QSizeF systemSize = LabelTextSize(QStringLiteral("System"), letters);
    // The lines of text as drawn (y upwards): a label's line centred on its 25-unit box.
    const auto lineBox = [](const QPointF& boxAt, const QSizeF& size) {
        const double middle = boxAt.y() + 12.5;
        return QRectF(boxAt.x(), middle - size.height() / 2, size.width(), size.height());
    };
    const QRectF systemBox = lineBox(systemAt, systemSize).united(QRectF(sys, QSizeF(55, 0)));
    // The system curve as the chart draws it, straight between its points: left of the true
    // parabola between them, which a label measured against the parabola ran across.
    std::vector<QLineF> systemLines;
    if (plan.sets.size() > 1) {
        const auto& points = plan.sets[1].points;
        for (size_t j = 1; j < points.size(); ++j)
            if (points[j - 1] && points[j])
                systemLines.emplace_back(
                    place(points[j - 1]->x(), points[j - 1]->y()), place(points[j]->x(), points[j]->y()));
    }
    // The leftmost place the drawn system curve takes between two heights; none when it does not
    // pass between them.
    const auto curveLeft = [&](double low, double high) {
        double left = std::numeric_limits<double>::infinity();
        for (const QLineF& l : systemLines) {
            const double y1 = std::min(l.y1(), l.y2()), y2 = std::max(l.y1(), l.y2());
            if (y2 < low || y1 > high)
                continue;
            for (const double y : { std::max(y1, low), std::min(y2, high) }) {
                const double t = l.dy() != 0 ? (y - l.y1()) / l.dy() : 0;
                left = std::min(left, l.x1() + t * l.dx());
            }
        }
        return left;
    };
    // A label that starts left of the system curve ends a gap before the curve and before the
    // "System" label and its arrow; where the room left of them is too narrow for it, it rises
    // until it fits. A label right of the curve rises clear of the "System" label. From the
    // lowest label up, each keeps a line above the one below it.
    const double gap = 0.3 * letters;
    const double top = oy + double(e[6]);
    for (size_t n = stack.size(); n-- > 0;) {
        QPointF& at = stack[n];
        if (n + 1 < stack.size())
            at.setY(std::max(at.y(), stack[n + 1].y() + line));
        const QSizeF size = LabelTextSize(plan.otherSpeeds[n].text, letters);
        const auto boxAt = [&](double y) { return lineBox(QPointF(at.x(), y), size); };
        // Where the drawn curve does not pass the label's line, the "System" label's arrow, which
        // starts on the curve, tells the sides apart.
        const QRectF box = boxAt(at.y());
        const double curveAt = curveLeft(box.top(), box.bottom());
        if (at.x() < (std::isinf(curveAt) ? systemBox.left() : curveAt)) {
            const auto end = [&](double y) {
                const QRectF b = boxAt(y);
                double x = curveLeft(b.top(), b.bottom());
                if (b.top() < systemBox.bottom() + gap && b.bottom() > systemBox.top() - gap)
                    x = std::min(x, systemBox.left());
                return x - gap;
            };
            while (end(at.y()) - size.width() < ox && at.y() < top)
                at.setY(at.y() + 1);
            at.setX(std::min(at.x(), std::max(double(ox), end(at.y()) - size.width())));
        } else {
            // Rises by what its line, with the gap, overlaps the "System" label, up to the top.
            const QRectF clear = boxAt(at.y()).adjusted(-gap, -gap, gap, gap);
            if (clear.intersects(systemBox) && at.y() < top)
                at.setY(std::min(top, at.y() + systemBox.bottom() - clear.top()));
        }
    }
    for (size_t i = 0; i < stack.size(); ++i)
        out.texts.push_back({ stack[i], 135, 25, 0, plan.otherSpeeds[i].text });

    // The fan's own label keeps a line from the others' it would cover (a given 1500 RPM printed
    // over a fan's 1605 RPM): it rises above a lower speed's label and stands below a higher
    // one's; where the plot's top or foot stops it, the other label steps away instead.
    OverlayPlan::Text& own = out.texts.front();
    const QSizeF ownSize = LabelTextSize(own.text, letters);
    const double bottom = double(oy);
    const double highest = std::max(double(oy), top - 25);
    for (size_t i = 1; i < out.texts.size(); ++i) {
        OverlayPlan::Text& other = out.texts[i];
        const QRectF ownBox = lineBox(own.at, ownSize);
        const QRectF otherBox = lineBox(other.at, LabelTextSize(other.text, letters));
        if (!ownBox.intersects(otherBox))
            continue;
        const bool otherBelow = other.at.y() <= own.at.y();
        const double wanted = other.at.y() + (otherBelow ? line : -line);
        own.at.setY(std::clamp(wanted, bottom, highest));
        if (own.at.y() != wanted)
            other.at.setY(own.at.y() + (otherBelow ? -line : line));
    }

    out.arrows.push_back({ sys + QPointF(50, 0), sys });
    out.texts.push_back({ systemAt, 99, 25, 0, QStringLiteral("System") });

    // "Operating Pt.": to the left of a low point, below a high one.
    if (0.35 * e[3] >= plan.y0) {
        out.arrows.push_back({ op + QPointF(-50, 10), op });
        out.texts.push_back(
            { op + QPointF(-55 - 300 / 1.5, 0), 215, 25, 0, QStringLiteral("Operating Pt.") });
    } else {
        out.arrows.push_back({ op + QPointF(50, -50), op });
        out.texts.push_back(
            { op + QPointF(55 - 115 / 1.5, -75), 215, 25, 0, QStringLiteral("Operating Pt.") });
    }

    // Horsepower labels over the first drawn point of each line, kept apart from each other. One at
    // the plot's left edge stands a letter clear of the pressure axis's figures, which end just
    // left of that edge: 5 units after "600" a ".75" read as the one figure "600.75".
    const double leftmost = double(vb::Sng(double(e[7]) + std::max(5.0, letters)));
    QPointF previous(0, 0);
    const int count = int(plan.horsepower.size());
    for (int i = 0; i < count; ++i) {
        const QString text = HorsepowerLabel(plan.horsepower[i], i == count - 1);
        const int c = int(text.size()) - (text.contains(QLatin1Char('.')) ? 1 : 0);
        const QPointF anchor = i < int(plan.horsepowerAnchors.size()) ? plan.horsepowerAnchors[i] : QPointF();
        const double ax = in.imperial ? anchor.x() - c / 2.0 : anchor.x() - c / 2.0 * kLitresPerSecondPerCfm;
        QPointF at = place(ax, anchor.y());
        at.setX(std::max(at.x(), leftmost));
        if (std::abs(at.x() - previous.x()) < 50 && std::abs(at.y() - previous.y()) < 25)
            at.setY(at.x() >= previous.x() ? at.y() + 25 : at.y() - 25);
        previous = at;
        out.texts.push_back({ at, 16.5 * text.size(), 25, 1, text });
    }

    // A speed label that crosses a drawn curve or line (a given 1500 RPM beside the end of its
    // curve ran across a fan's 1605 RPM curve just right of it and the 10 HP line; a label moved
    // a line apart from another speed's may land on one too) takes the nearest place within a few
    // lines and two of its widths where it crosses none and covers no other label, arrow or
    // symbol, a line below the speed labels above it and above those below it, so that the labels
    // keep the order of their curves. Where none is clear it stays.
    const size_t speedLabels = 1 + plan.otherSpeeds.size();
    std::vector<QLineF> drawn;
    for (const ChartSet& set : plan.sets)
        for (size_t j = 1; j < set.points.size(); ++j)
            if (set.points[j - 1] && set.points[j])
                drawn.emplace_back(place(set.points[j - 1]->x(), set.points[j - 1]->y()),
                    place(set.points[j]->x(), set.points[j]->y()));
    for (const OverlayPlan::Arrow& arrow : out.arrows)
        drawn.emplace_back(arrow.from, arrow.to);
    const auto textBox = [&](const OverlayPlan::Text& text) {
        return text.kind == 0 ? lineBox(text.at, LabelTextSize(text.text, letters))
                              : QRectF(text.at, QSizeF(text.width, text.height));
    };
    const double clearance = 0.15 * letters;
    for (size_t i = 0; i < speedLabels; ++i) {
        OverlayPlan::Text& label = out.texts[i];
        const QSizeF size = LabelTextSize(label.text, letters);
        const auto boxAt = [&](const QPointF& at) {
            return lineBox(at, size).adjusted(-clearance, -clearance, clearance, clearance);
        };
        const auto crossed = [&](const QRectF& box) {
            return std::any_of(
                drawn.begin(), drawn.end(), [&box](const QLineF& l) { return CrossesBox(l, box); });
        };
        if (!crossed(boxAt(label.at)))
            continue;
        std::vector<QRectF> taken;
        double low = double(oy), high = highest;
        for (size_t j = 0; j < out.texts.size(); ++j) {
            if (j == i || out.texts[j].kind == 2)
                continue;
            taken.push_back(textBox(out.texts[j]));
            if (j < speedLabels) {
                if (out.texts[j].at.y() < label.at.y())
                    low = std::max(low, out.texts[j].at.y() + line);
                else
                    high = std::min(high, out.texts[j].at.y() - line);
            }
        }
        for (const OverlayPlan::Symbol& symbol : out.symbols)
            taken.emplace_back(
                symbol.at - QPointF(symbol.size / 2, symbol.size / 2), QSizeF(symbol.size, symbol.size));
        const QRectF bounds(QPointF(double(ox), low),
            QPointF(std::max(double(ox), double(ox) + e[5] - std::max(135.0, size.width())), high));
        if (const std::optional<QPointF> clear = NearestClearPlace(
                label.at, bounds, QSizeF(2 * size.width(), 4 * line), QSizeF(10, 5), boxAt, drawn, taken))
            label.at = *clear;
    }

    const QString note
        = PlenumNote(in.model, in.outletLoss, in.applyOutletLoss, plan.fRpm, plan.fBhp, in.metric);
    if (!note.isEmpty())
        out.texts.push_back({ QPointF(e[7] + e[5] / 2, e[6] + e[8] + 25), 10.0 * note.size(), 14, 2, note });
    return out;
}
