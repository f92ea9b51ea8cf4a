/*
 * Turns the coefficient tables of the wheel families into fan ratings. CoefficientsAt interpolates
 * a family's three rows at a flow fraction x, ModelCoefficientsAt adds the series, width and class
 * factors of a model, and RateAt applies the fan laws. ModelPointAt chains these steps, and
 * CatalogueCurve calls it for a list of fractions and rounds the results. The tables and the peak
 * efficiencies are static data built on first use, so calls need no setup and no order.
 */
#include "demodata/fan_curves.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace demodata {
namespace {

constexpr int kTablePoints = 11; // x = 0, 0.1 .. 1.0
using Row = std::array<double, kTablePoints>;

struct FamilyTable {
    Row phi;
    Row psi;
    Row lambda;
};

// Typical published characteristics of each wheel family (fan-engineering handbooks). Peak
// static efficiency: FC 0.62, BI 0.78, AF 0.84, plenum 0.70, radial 0.62, mixed flow 0.72,
// small direct-drive FC 0.48, wall propeller 0.47.
const FamilyTable& TableOf(FanType type)
{
    static const FamilyTable forwardCurved {
        { 0, 0.46, 0.92, 1.38, 1.84, 2.30, 2.76, 3.22, 3.68, 4.14, 4.60 },
        { 6.72, 6.40, 6.56, 7.38, 8.12, 8.20, 7.63, 6.56, 4.92, 2.79, 0 },
        { 10.5, 13.1, 16.3, 20.5, 25.2, 30.4, 35.7, 40.9, 45.6, 49.3, 52.4 },
    };
    static const FamilyTable backwardInclined {
        { 0, .135, .270, .405, .540, .675, .810, .945, 1.08, 1.22, 1.35 },
        { 3.59, 3.70, 3.82, 3.90, 3.86, 3.70, 3.39, 2.92, 2.26, 1.33, 0 },
        { 1.62, 1.87, 2.15, 2.48, 2.84, 3.21, 3.57, 3.86, 4.02, 4.06, 3.94 },
    };
    static const FamilyTable airfoil {
        { 0, .130, .260, .390, .520, .650, .780, .910, 1.04, 1.17, 1.30 },
        { 3.61, 3.77, 3.94, 4.06, 4.10, 3.98, 3.69, 3.20, 2.46, 1.43, 0 },
        { 1.42, 1.66, 1.93, 2.29, 2.68, 3.08, 3.47, 3.79, 3.95, 3.91, 3.67 },
    };
    static const FamilyTable plenum {
        { 0, .125, .250, .375, .500, .625, .750, .875, 1.00, 1.12, 1.25 },
        { 3.15, 3.26, 3.36, 3.46, 3.50, 3.36, 3.08, 2.62, 1.99, 1.16, 0 },
        { 1.46, 1.69, 1.96, 2.31, 2.65, 3.00, 3.35, 3.62, 3.81, 3.85, 3.73 },
    };
    static const FamilyTable radial {
        { 0, .055, .110, .165, .220, .275, .330, .385, .440, .495, .550 },
        { 4.90, 5.00, 5.00, 4.95, 4.80, 4.50, 4.05, 3.45, 2.65, 1.55, 0 },
        { .881, 1.09, 1.29, 1.53, 1.76, 2.00, 2.23, 2.47, 2.67, 2.85, 2.94 },
    };
    static const FamilyTable mixedFlow {
        { 0, .160, .320, .480, .640, .800, .960, 1.12, 1.28, 1.44, 1.60 },
        { 3.20, 2.94, 2.72, 2.75, 2.91, 2.94, 2.78, 2.43, 1.86, 1.06, 0 },
        { 2.49, 2.54, 2.63, 2.81, 3.08, 3.40, 3.71, 4.03, 4.30, 4.48, 4.53 },
    };
    static const FamilyTable directDrive {
        { 0, .36, .72, 1.08, 1.44, 1.80, 2.16, 2.52, 2.88, 3.24, 3.60 },
        { 5.74, 5.46, 5.60, 6.30, 6.93, 7.00, 6.51, 5.60, 4.20, 2.38, 0 },
        { 9.05, 11.3, 14.0, 17.7, 21.7, 26.2, 30.8, 35.3, 39.4, 42.5, 45.3 },
    };
    // Wall propeller in a venturi panel: high free delivery, a shut-off pressure of about a
    // quarter of the tip velocity pressure, a flat stall region left of x = 0.4 and the most
    // power at shut-off; peak static efficiency about 0.47 at x = 0.65.
    static const FamilyTable propeller {
        { 0, .053, .106, .159, .212, .265, .318, .371, .424, .477, .530 },
        { .80, .72, .66, .64, .63, .60, .54, .45, .33, .18, 0 },
        { .46, .45, .43, .41, .395, .38, .37, .36, .345, .325, .30 },
    };
    switch (type) {
    case FanType::Propeller:
        return propeller;
    case FanType::ForwardCurved:
        return forwardCurved;
    case FanType::BackwardInclined:
        return backwardInclined;
    case FanType::Airfoil:
        return airfoil;
    case FanType::Plenum:
        return plenum;
    case FanType::Radial:
        return radial;
    case FanType::MixedFlow:
        return mixedFlow;
    case FanType::DirectDrive:
        return directDrive;
    }
    // Only a value outside the cases above gets here and takes the forward-curved table;
    // PeakEfficiency returns 0 for such a value.
    return forwardCurved;
}

double Sign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Slopes at the table points after Fritsch and Carlson: zero at a local extremum, the harmonic
// mean of the neighbouring secants elsewhere, so that the cubic never overshoots the data.
Row Slopes(const Row& y)
{
    const double h = 1.0 / (kTablePoints - 1);
    std::array<double, kTablePoints - 1> secant {};
    for (int i = 0; i + 1 < kTablePoints; ++i)
        secant[i] = (y[i + 1] - y[i]) / h;
    Row d {};
    for (int i = 1; i + 1 < kTablePoints; ++i) {
        const double a = secant[i - 1];
        const double b = secant[i];
        // The test also keeps a flat secant out of the division: radial psi holds 5.00 at x = 0.1
        // and 0.2. Between secants 1.6 and 8.2 the slope is 2 / (1/1.6 + 1/8.2) = 2.68, nearer the
        // flatter side than their average of 4.9.
        d[i] = (a * b <= 0) ? 0 : 2 / (1 / a + 1 / b);
    }
    // s0 is the secant at the edge, s1 the next one inwards. An estimate running against s0
    // becomes 0, and one beyond three times s0 is cut back when the secants turn, which keeps the
    // end interval monotone. Forward-curved psi starts with -3.2 and 1.6, giving (-9.6 - 1.6) / 2
    // = -5.6, within the limit of 9.6.
    auto end = [](double s0, double s1) {
        double v = (3 * s0 - s1) / 2; // three-point estimate on equal steps
        if (Sign(v) != Sign(s0))
            return 0.0;
        if (Sign(s0) != Sign(s1) && std::abs(v) > std::abs(3 * s0))
            return 3 * s0;
        return v;
    };
    d[0] = end(secant[0], secant[1]);
    d[kTablePoints - 1] = end(secant[kTablePoints - 2], secant[kTablePoints - 3]);
    return d;
}

double Interpolate(const Row& y, double x)
{
    const double h = 1.0 / (kTablePoints - 1);
    x = std::clamp(x, 0.0, 1.0);
    // x = 1 would give interval 10, which has no right-hand point, so it is read as the end (t =
    // 1) of interval 9. x = 0.25 falls in interval 2 with t = 0.5.
    int i = std::min(kTablePoints - 2, static_cast<int>(std::floor(x / h)));
    const Row d = Slopes(y);
    const double t = (x - i * h) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * y[i] + (t3 - 2 * t2 + t) * h * d[i] + (-2 * t3 + 3 * t2) * y[i + 1]
        + (t3 - t2) * h * d[i + 1];
}

double RoundTo(double value, double step)
{
    return std::round(value / step) * step;
}

} // namespace

Coefficients CoefficientsAt(FanType type, double x, double flowFactor, double pressureFactor)
{
    const FamilyTable& table = TableOf(type);
    Coefficients c;
    c.phi = Interpolate(table.phi, x) * flowFactor;
    c.psi = Interpolate(table.psi, x) * pressureFactor;
    c.lambda = Interpolate(table.lambda, x) * flowFactor * pressureFactor;
    return c;
}

Coefficients ModelCoefficientsAt(const DemoModel& model, double x)
{
    const SeriesInfo& s = *model.series;
    Coefficients c = CoefficientsAt(s.type, x, s.flowFactor * model.widthFactor, s.pressureFactor);
    double efficiency = s.efficiencyFactor;
    if (s.type == FanType::Airfoil && model.fanClass >= 2)
        efficiency *= 0.83 / 0.84; // heavier blades and hub
    // Efficiency is phi * psi / lambda, so dividing lambda lowers it without touching flow or
    // pressure. An airfoil wheel of class 2 peaks at 0.84 * 0.83 / 0.84 = 0.83 when its series
    // factor is 1.
    c.lambda /= efficiency;
    return c;
}

double PeakEfficiency(FanType type)
{
    static const QHash<int, double> peaks = [] {
        QHash<int, double> byType;
        for (FanType t :
            { FanType::ForwardCurved, FanType::BackwardInclined, FanType::Airfoil, FanType::Plenum,
                FanType::Radial, FanType::MixedFlow, FanType::DirectDrive, FanType::Propeller }) {
            double best = 0;
            // x = 0 and x = 1 are left out because flow or pressure is 0 there, and so is the
            // efficiency.
            for (int i = 1; i < 100; ++i) {
                const Coefficients c = CoefficientsAt(t, i / 100.0);
                best = std::max(best, c.phi * c.psi / c.lambda);
            }
            byType.insert(static_cast<int>(t), best);
        }
        return byType;
    }();
    return peaks.value(static_cast<int>(type));
}

RatedPoint ModelPointAt(const DemoModel& model, double x, double rpm)
{
    return RateAt(ModelCoefficientsAt(model, x), model.wheelDiameter, rpm);
}

const QList<double>& CatalogueFractions()
{
    static const QList<double> fractions { 0, .05, .1, .2, .3, .4, .5, .6, .7, .8, .85, .9, .95, 1.0 };
    return fractions;
}

RatedPoint RateAt(const Coefficients& c, double wheelDiameter, double rpm)
{
    const double d = wheelDiameter / 12.0; // ft
    RatedPoint p;
    // A forward-curved wheel of 12 in at 1000 RPM and x = 0.5 gives 2.30 * 1000 = 2300 CFM, 8.20 *
    // 0.12471 = 1.02 in. wg and 30.4 * 0.019621 = 0.60 BHP.
    p.cfm = c.phi * rpm * d * d * d;
    p.sp = c.psi * rpm * rpm * d * d * 1.2471e-7;
    p.bhp = c.lambda * rpm * rpm * rpm * std::pow(d, 5) * 1.9621e-11;
    return p;
}

QList<RatedPoint> CatalogueCurve(const DemoModel& model)
{
    static const QList<double> threePoints { 0, 0.5, 1.0 };
    QList<RatedPoint> curve;
    // A count of 3 or above 14 selects its own spacing; other counts get the 14 catalogue
    // fractions. With 21 points the step is 1 / 20 = 0.05.
    QList<double> fractions = model.curvePoints == 3 ? threePoints : CatalogueFractions();
    if (model.curvePoints > CatalogueFractions().size()) {
        // The whole test run: evenly spaced from shut-off to free delivery.
        fractions.clear();
        for (int i = 0; i < model.curvePoints; ++i)
            fractions.append(double(i) / (model.curvePoints - 1));
    }
    for (double x : fractions) {
        RatedPoint p = ModelPointAt(model, x, model.refRpm);
        p.cfm = RoundTo(p.cfm, 1);
        p.sp = RoundTo(p.sp, 0.001);
        // Power below 0.0005 would round to 0; the floor keeps the stored BHP positive.
        p.bhp = std::max(0.001, RoundTo(p.bhp, 0.001));
        curve.append(p);
    }
    return curve;
}

double PeakBhp(const DemoModel& model, double rpm)
{
    double peak = 0;
    // Steps of 0.05 meet all the table points, and the monotone interpolation has its maximum at
    // one of them. Backward-inclined power peaks at x = 0.9 (4.06), above its 3.94 at free
    // delivery.
    for (int i = 0; i <= 20; ++i)
        peak = std::max(peak, ModelCoefficientsAt(model, i / 20.0).lambda);
    Coefficients c;
    // BHP depends on lambda alone, so phi and psi can stay 0.
    c.lambda = peak;
    return RateAt(c, model.wheelDiameter, rpm).bhp;
}

} // namespace demodata
