#include "engine/curve_math.h"

#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "platform/db_error.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace curve {

void RaiseDivisionByZero(const QString& what)
{
    throw std::domain_error(what.toStdString());
}

void RaiseSubscriptOutOfRange(const QString& what)
{
    throw std::out_of_range(what.toStdString());
}

void RaiseTooManyCurvePoints(int count, int most)
{
    RaiseSubscriptOutOfRange(
        QStringLiteral("The fan curve has %1 points: a curve holds at most %2.").arg(count).arg(most));
}

void RaiseOverflow()
{
    throw std::overflow_error(kOverflowText);
}

QString CurveFailureText(const QString& model, const std::exception& failure)
{
    const QString text = platform::ErrorText(failure);
    if (dynamic_cast<const std::domain_error*>(&failure) || dynamic_cast<const std::out_of_range*>(&failure)
        || dynamic_cast<const std::overflow_error*>(&failure))
        return QStringLiteral("Model %1: %2").arg(model.trimmed(), text);
    return text;
}

float ToSingle(double value)
{
    // NaN fails the comparison as well: it has no Single either.
    if (!(std::fabs(value) <= double(FLT_MAX)))
        RaiseOverflow();
    return static_cast<float>(value);
}

Polynomial FitPoints(const double* x, const double* y, int first, int count)
{
    Polynomial p;
    const double x1 = x[first], y1 = y[first];
    const double x2 = x[first + 1], y2 = y[first + 1];
    if (count == 2) {
        const double d = x2 - x1;
        if (d == 0) {
            p.divisionByZero = true;
            return p;
        }
        p.c1 = (y2 - y1) / d;
        p.c0 = y1 - p.c1 * x1;
        return p;
    }
    const double x3 = x[first + 2], y3 = y[first + 2];
    if (count == 3) {
        const double d21 = x2 - x1, d31 = x3 - x1, d32 = x3 - x2;
        if (d21 == 0 || d31 == 0 || d32 == 0) {
            p.divisionByZero = true;
            return p;
        }
        const double s21 = (y2 - y1) / d21;
        const double s31 = (y3 - y1) / d31;
        p.c2 = (s31 - s21) / d32;
        p.c1 = s21 - p.c2 * (x1 + x2);
        p.c0 = y1 - p.c1 * x1 - p.c2 * x1 * x1;
        return p;
    }
    // Newton's divided differences of the four points, expanded into powers of x.
    const double x4 = x[first + 3], y4 = y[first + 3];
    const double d21 = x2 - x1, d32 = x3 - x2, d43 = x4 - x3, d31 = x3 - x1, d42 = x4 - x2, d41 = x4 - x1;
    if (d21 == 0 || d32 == 0 || d43 == 0 || d31 == 0 || d42 == 0 || d41 == 0) {
        p.divisionByZero = true;
        return p;
    }
    const double a1 = (y2 - y1) / d21;
    const double b1 = (y3 - y2) / d32;
    const double c1 = (y4 - y3) / d43;
    const double a2 = (b1 - a1) / d31;
    const double b2 = (c1 - b1) / d42;
    const double a3 = (b2 - a2) / d41;
    p.c3 = a3;
    p.c2 = a2 - a3 * (x1 + x2 + x3);
    p.c1 = a1 - a2 * (x1 + x2) + a3 * (x1 * x2 + x1 * x3 + x2 * x3);
    p.c0 = y1 - a1 * x1 + a2 * x1 * x2 - a3 * x1 * x2 * x3;
    return p;
}

namespace {

double checkedValue(const Polynomial& p, double at)
{
    if (p.divisionByZero)
        RaiseDivisionByZero(
            QStringLiteral("Two points of the fan curve next to each other have the same airflow: "
                           "the curve cannot be read between them."));
    const double v = p.value(at);
    if (!std::isfinite(v))
        RaiseOverflow();
    return v;
}

void requirePoints(int n, std::span<const double> x, std::span<const double> y)
{
    if (n >= 0 && (size_t(n) >= x.size() || size_t(n) >= y.size()))
        RaiseTooManyCurvePoints(n, int(std::min(x.size(), y.size())) - 1);
}

} // namespace

PreparedCurve::PreparedCurve(int n, std::span<const double> x, std::span<const double> y)
    : mN(n)
{
    requirePoints(n, x, y);
    if (n <= 1)
        return;
    mX.assign(x.begin(), x.begin() + n + 1);
    for (int j = 2; j <= n; ++j) {
        if (!(x[j - 1] <= x[j]))
            mNonDecreasing = false;
    }
    if (n < 4) {
        mFits.push_back(FitPoints(x.data(), y.data(), 1, n));
        return;
    }
    mFits.resize(n - 1);
    mFits[0] = FitPoints(x.data(), y.data(), 1, 3);
    mFits[1] = FitPoints(x.data(), y.data(), n - 2, 3);
    for (int e = 2; e <= n - 2; ++e)
        mFits[e] = FitPoints(x.data(), y.data(), e - 1, 4);
}

int PreparedCurve::fitIndex(double at) const
{
    if (mN < 4)
        return 0;
    int e = 0;
    if (mNonDecreasing) {
        // The last point whose x is at most the abscissa, as the scan from the end finds it.
        e = int(std::upper_bound(mX.begin() + 1, mX.end(), at) - (mX.begin() + 1));
    } else {
        for (int j = mN; j >= 1; --j) {
            if (mX[j] <= at) {
                e = j;
                break;
            }
        }
    }
    if (e >= mN - 1)
        return 1;
    if (e <= 1)
        return 0;
    return e;
}

double PreparedCurve::operator()(double at) const
{
    if (mN <= 1)
        return 0;
    return checkedValue(mFits[fitIndex(at)], at);
}

PreparedCurve::Stretch PreparedCurve::stretchAt(double at) const
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    Stretch s;
    if (mN <= 1)
        return s;
    const int fit = fitIndex(at);
    s.polynomial = &mFits[fit];
    if (mN < 4) {
        s.from = -inf;
        s.to = inf;
    } else if (fit == 0) {
        s.from = -inf;
        s.to = mX[2];
    } else if (fit == 1) {
        s.from = mX[mN - 1];
        s.to = inf;
    } else {
        s.from = mX[fit];
        s.to = mX[fit + 1];
    }
    return s;
}

namespace {

// Extremes of a cubic over [a, b]: its ends and the roots of its derivative between them.
void extremesOver(const Polynomial& p, double a, double b, double& low, double& high)
{
    low = std::min(p.value(a), p.value(b));
    high = std::max(p.value(a), p.value(b));
    auto consider = [&](double r) {
        if (r > a && r < b) {
            const double v = p.value(r);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    if (p.c3 != 0) {
        const double disc = 4 * p.c2 * p.c2 - 12 * p.c3 * p.c1;
        if (disc >= 0) {
            const double root = std::sqrt(disc);
            consider((-2 * p.c2 + root) / (6 * p.c3));
            consider((-2 * p.c2 - root) / (6 * p.c3));
        }
    } else if (p.c2 != 0) {
        consider(-p.c1 / (2 * p.c2));
    }
}

// True when every pass of the walk at an abscissa in [a, b] changes nothing but the
// position: the fan pressure stays clear of the system pressure by more than the 1e-4 in. wg
// that the walk compares to, stays within -0.5 .. 12 in. wg, and the stretch's polynomial
// serves all of [a, b]. The margin for rounding (1e-12 of the size of the terms) is far
// above the few units of the last bit that the evaluation can differ from the exact value.
bool quietOver(const Polynomial& p, double k, double a, double b, bool restartAbove12)
{
    const double X = std::max(std::fabs(a), std::fabs(b));
    const double size = std::fabs(p.c3) * X * X * X + std::fabs(p.c2) * X * X + std::fabs(p.c1) * X
        + std::fabs(p.c0) + std::fabs(k) * X * X;
    const double margin = 1e-12 * size + 1e-12;
    if (!std::isfinite(margin))
        return false;
    Polynomial gap = p;
    gap.c2 -= k;
    double low = 0, high = 0;
    extremesOver(gap, a, b, low, high);
    if (!(low > 2e-4 + margin))
        return false;
    extremesOver(p, a, b, low, high);
    if (!(low > -0.5 + margin))
        return false;
    if (restartAbove12 && !(high < 12 - margin))
        return false;
    return true;
}

struct Walk {
    double k = 0;
    double step = 0;
    double x = 0;
    bool crossed = false;
    int low = 0;
    int64_t passes = 0;
    int restarts = 0;
    bool restartAbove12 = true;

    enum class Outcome { Going, Found, NoCrossing };

    // One pass of the walk: move, compare fan and system pressure, turn or halve the step.
    Outcome pass(const PreparedCurve& curve)
    {
        if (++passes > kMaxWalkPasses)
            return Outcome::NoCrossing;
        x = x + step;
        const double s = k * (x * x);
        const double f = curve(x);
        if (restartAbove12 && f > 12) {
            // Above 12 in. wg the coarse step has left the curve's range: start again from
            // zero flow with a fine step; the tests below still see this pass's values.
            if (++restarts > kMaxWalkRestarts)
                return Outcome::NoCrossing;
            x = -0.005;
            step = 0.005;
        }
        if (f < -0.5) {
            if (++low > 100)
                return Outcome::NoCrossing;
        } else {
            low = 0;
        }
        if (std::floor(s * 10000) == std::floor(f * 10000))
            return Outcome::Found;
        if (f < s) {
            if (step < 0) {
                step = step * 0.5;
            } else {
                crossed = true;
                step = step * -0.5;
            }
        } else if (crossed && step < 0) {
            step = step * -0.5;
        }
        if (std::fabs(step) < 0.00001)
            return Outcome::Found;
        return Outcome::Going;
    }

    // Moves over the passes ahead that provably change nothing but the position, adding the
    // step as each pass would; false when none could be proved quiet.
    bool skipQuietPasses(const PreparedCurve& curve)
    {
        const double a = x + step;
        const PreparedCurve::Stretch stretch = curve.stretchAt(a);
        if (!stretch.polynomial || stretch.polynomial->divisionByZero)
            return false;
        const double end = stretch.to;
        double span = std::isfinite(end) ? end - a : 4096 * step;
        for (int attempt = 0; attempt < 6; ++attempt, span *= 0.25) {
            const double b = std::min(a + span, end);
            if (!(b - a >= 32 * step))
                return false;
            if (!quietOver(*stretch.polynomial, k, a, b, restartAbove12))
                continue;
            while (passes < kMaxWalkPasses) {
                const double next = x + step;
                if (!(next < b))
                    break;
                x = next;
                ++passes;
            }
            return true;
        }
        return false;
    }
};

bool startWalk(Walk& walk, double sp, double cfm, bool restartAbove12)
{
    const double hundreds = cfm / 100;
    const double square = hundreds * hundreds;
    if (square == 0)
        RaiseDivisionByZero(QStringLiteral("The duty airflow is too small to draw a system curve through it: "
                                           "enter a larger airflow."));
    walk.k = sp / square;
    walk.step = sp < 0.5 ? 0.01 : 3.0;
    walk.x = -walk.step;
    walk.restartAbove12 = restartAbove12;
    return true;
}

} // namespace

double WalkToSystemCurvePassByPass(const PreparedCurve& curve, double sp, double cfm, bool restartAbove12)
{
    if (cfm == 0)
        return 0;
    Walk walk;
    startWalk(walk, sp, cfm, restartAbove12);
    for (;;) {
        switch (walk.pass(curve)) {
        case Walk::Outcome::Going:
            break;
        case Walk::Outcome::Found:
            return walk.x * 100;
        case Walk::Outcome::NoCrossing:
            return 0;
        }
    }
}

double WalkToSystemCurve(const PreparedCurve& curve, double sp, double cfm, bool restartAbove12)
{
    if (!curve.nonDecreasing())
        return WalkToSystemCurvePassByPass(curve, sp, cfm, restartAbove12);
    if (cfm == 0)
        return 0;
    Walk walk;
    startWalk(walk, sp, cfm, restartAbove12);
    // Below 0.5 in. wg the walk moves 1 CFM a pass until it first passes the crossing: many
    // thousand passes in which nothing but the position changes. Those are stepped over (the
    // position still advanced by the same additions), the rest is walked pass by pass.
    int plainPasses = 0;
    for (;;) {
        if (plainPasses > 0) {
            --plainPasses;
        } else if (walk.step > 0 && walk.low == 0) {
            if (!walk.skipQuietPasses(curve))
                plainPasses = 16;
        }
        switch (walk.pass(curve)) {
        case Walk::Outcome::Going:
            break;
        case Walk::Outcome::Found:
            return walk.x * 100;
        case Walk::Outcome::NoCrossing:
            return 0;
        }
    }
}

} // namespace curve

double InterpolateCurve(int n, std::span<const double> x, std::span<const double> y, double at)
{
    curve::requirePoints(n, x, y);
    if (n <= 1)
        return 0;
    curve::Polynomial p;
    if (n == 2 || n == 3) {
        p = curve::FitPoints(x.data(), y.data(), 1, n);
    } else {
        int e = 0;
        for (int j = n; j >= 1; --j) {
            if (x[j] <= at) {
                e = j;
                break;
            }
        }
        if (e >= n - 1)
            p = curve::FitPoints(x.data(), y.data(), n - 2, 3);
        else if (e <= 1)
            p = curve::FitPoints(x.data(), y.data(), 1, 3);
        else
            p = curve::FitPoints(x.data(), y.data(), e - 1, 4);
    }
    return curve::checkedValue(p, at);
}

double FindSystemCurvePoint(double sp, double cfm, int n, const FanPoint& point)
{
    if (cfm == 0)
        return 0;
    if (n > kMaxCurvePoints)
        curve::RaiseTooManyCurvePoints(n, kMaxCurvePoints);
    // The walk works in hundreds of CFM.
    std::array<double, kMaxCurvePoints + 1> x {};
    std::array<double, kMaxCurvePoints + 1> y {};
    for (int i = 1; i <= n; ++i) {
        x[i] = double(gModel.Curve[1][i]) / 100;
        y[i] = gModel.Curve[2][i];
    }
    const curve::PreparedCurve prepared(std::max(n, 0), x, y);
    const bool restartAbove12 = point.Series != QLatin1String("XQJDP") && point.Series != QLatin1String("RV");
    return curve::WalkToSystemCurve(prepared, sp, cfm, restartAbove12);
}
