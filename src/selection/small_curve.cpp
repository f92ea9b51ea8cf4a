#include "selection/small_curve.h"

#include "engine/engine_globals.h"
#include "engine/plenum_curve.h"
#include "selection/blowersl_plenum.h"
#include "shell/globals.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kLitresPerSecondPerCfm = 0.4719474439326437;
// The pascals of an inch of water gauge as the chart always held them: in single precision.
constexpr float kPascalsPerInWg = 249.08f;
// A division of the SI pressure axis is at least about an inch of water gauge.
constexpr double kPascalsPerDivision = 248.641;

double Int(double value)
{
    return std::floor(value);
}

[[noreturn]] void Fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

SmallCurveInputs SmallCurveInputsFromGlobals(const QString& model, double densityRatio)
{
    SmallCurveInputs in;
    in.model = model;
    in.refRpm = gModel.RefRpm;
    in.pointCount = gModel.PointCount;
    in.curve = gModel.Curve;
    in.selRpm = gSelRpm;
    in.selCfm = gSelCfm;
    in.selSp = gSelSp;
    in.densityRatio = densityRatio;
    in.applyOutletLoss
        = model.startsWith(QLatin1String("XQJ")) && gPlenumOutletLoss != 0 && gPlenumApplyOutletLoss;
    const int size = CorrectedPlenumSize(model);
    in.speedFactor = size > 0 ? gPlenumRpmFactor[size] : 1.0;
    in.metric = gMetricUnits;
    return in;
}

SmallCurve ComputeSmallCurve(const SmallCurveInputs& in)
{
    const int n = in.pointCount;
    if (n > kSmallCurvePoints)
        Fail(QStringLiteral("The fan curve of %1 has %2 points; the small fan curve can show at most %3.")
                 .arg(in.model.trimmed())
                 .arg(n)
                 .arg(kSmallCurvePoints));
    if (in.refRpm == 0)
        Fail(QStringLiteral("The fan curve of %1 has no reference speed (0 RPM); it cannot be drawn.")
                 .arg(in.model.trimmed()));
    if (in.speedFactor == 0)
        Fail(QStringLiteral("The wall-proximity speed factor of %1 is 0; its fan curve cannot be drawn.")
                 .arg(in.model.trimmed()));

    PlenumCurveTable work {};
    for (int p = 1; p <= n; ++p)
        for (int c = 1; c <= 3; ++c)
            work[c][p] = in.curve[c][p];
    if (in.applyOutletLoss)
        SolveXqjEquation(work);

    const double f = in.speedFactor;
    const double q = double(in.selRpm) / f / double(in.refRpm);
    std::array<double, kSmallCurvePoints + 1> x {}, y {};
    for (int p = 1; p <= n; ++p) {
        if (in.metric) {
            x[p] = q * work[1][p] * kLitresPerSecondPerCfm;
            y[p] = q * q * work[2][p] * double(kPascalsPerInWg);
        } else {
            x[p] = q * work[1][p] / 100;
            y[p] = q * q * work[2][p];
        }
    }

    SmallCurve out;
    const double opX = in.metric ? in.selCfm * kLitresPerSecondPerCfm : double(in.selCfm);
    const double opY = in.metric ? in.selSp * double(kPascalsPerInWg) : double(in.selSp);
    out.airflowTitle = in.metric ? QStringLiteral("l/s") : QStringLiteral("CFM / 100");
    out.operatingPoint = QPointF(in.metric ? opX : opX / 100, opY);

    const double r = in.densityRatio;
    double ymax = 0;
    for (int p = 1; p <= n; ++p) {
        const double value = r * y[p];
        out.fanCurve << QPointF(std::sqrt(r) * x[p], value);
        ymax = std::max(ymax, value);
    }

    // The pressure axis is the next round value at or above the highest point of the fan curve (the
    // line runs straight from point to point, so nothing of it lies higher) or the operating point,
    // with no room added for the curve: a curve topping at 3.0 in. wg gets 3 in three divisions.
    // The operating point's marker is drawn whole inside the plot, which cuts what crosses its
    // frame: a duty within a few hundredths of the top takes the axis a step higher. The system
    // curve does not count: where it climbs past the top the chart cuts it at the frame.
    constexpr double kMarkerRoom = 1.04;
    ymax = std::max(ymax, opY * kMarkerRoom);
    if (in.metric) {
        out.axisMaximum = 100 * Int(ymax / 100 + 0.999);
        const double t = Int(out.axisMaximum / kPascalsPerDivision);
        out.divisions = t >= 3 ? int(t) + 1 : 5;
    } else {
        out.axisMaximum = ymax >= 2 ? Int(ymax + 0.999) : Int(ymax * 10 + 0.999) / 10;
        out.divisions = out.axisMaximum >= 3 ? int(out.axisMaximum) : 5;
    }

    // The system parabola through the duty; a zero airflow would leave it without a shape.
    const double X = opX == 0 ? 0.00001 : opX;
    const double v = in.metric ? X : X / 100;
    const double k = opY / (v * v);
    // Beyond 110 % of the shut-off pressure the parabola would only stretch the pressure axis; but
    // it always runs on through the duty, which a fan whose pressure rises past shut-off (a
    // forward-curved hump) may deliver above that height: then on to 110 % of the duty's
    // pressure, as far as the top of the chart.
    const double limit = std::max(n >= 1 ? 1.1 * y[1] : 0, std::min(1.1 * opY, out.axisMaximum));
    // The line runs straight between the parabola's points, above the parabola itself: the duty is
    // one of its points, so that the line passes through the point it marks.
    const QPointF duty(out.operatingPoint.x(), opY);
    const double same = 1e-9 * std::max(1.0, duty.x()); // a curve point at the duty's airflow
    bool dutyPlaced = n < 1;
    for (int p = 1; p <= n; ++p) {
        double xs = x[p] / f;
        double ys = k * xs * xs;
        if (ys > limit) {
            ys = limit;
            xs = k > 0 && limit > 0 ? std::sqrt(limit / k) : 0;
        }
        if (!dutyPlaced && xs >= duty.x() - same) {
            if (xs > duty.x() + same)
                out.systemCurve << duty;
            dutyPlaced = true;
        }
        out.systemCurve << QPointF(xs, ys);
    }
    if (!dutyPlaced)
        out.systemCurve << duty;

    return out;
}

QPointF SmallCurveMarker(const std::array<double, 9>& e, double u, double y)
{
    const double xRange = e[1] - e[2], yRange = e[3] - e[4];
    if (xRange == 0 || yRange == 0)
        return QPointF(e[7], e[8]);
    return QPointF(e[7] + e[5] / xRange * u, e[8] + e[6] / yRange * y);
}
