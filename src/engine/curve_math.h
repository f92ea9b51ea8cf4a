#pragma once
// Geometry on catalogue fan curves: InterpolateCurve evaluates a curve given as points at any
// airflow (inside or beyond its points), FindSystemCurvePoint finds where the system parabola of
// a duty crosses the loaded model's static-pressure curve at the reference speed.
//
// Arrays are indexed as the catalogue tables are: points 1..n, element 0 unused. Failures of the
// arithmetic are thrown, under the texts the windows' boxes show, to whoever traps them:
// std::domain_error (two chosen points with the same airflow, a duty airflow too small for a
// system curve), std::out_of_range (a point count past the array: "The fan curve has 36 points: a
// curve holds at most 35.") and std::overflow_error (a result beyond the range of the type it is
// stored in: "A figure worked out from the fan curve is too large to hold."), each saying what
// failed. No result is ever a NaN or an infinity.

#include <QString>
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

struct FanPoint;

namespace curve {

// The failures, each with the words the user is shown: what is zero, what is outside its table.
[[noreturn]] void RaiseDivisionByZero(const QString& what);
[[noreturn]] void RaiseSubscriptOutOfRange(const QString& what);
// "The fan curve has <count> points: a curve holds at most <most>."
[[noreturn]] void RaiseTooManyCurvePoints(int count, int most);
// "A figure worked out from the fan curve is too large to hold.": RaiseOverflow's words.
inline constexpr const char* kOverflowText = "A figure worked out from the fan curve is too large to hold.";
[[noreturn]] void RaiseOverflow();
// The text of a failure for a box about one model's curve: the curve's failures (the three above)
// with the model named before them ("Model BC-12: The fan curve has 36 points: ..."), any other
// failure as it reads.
QString CurveFailureText(const QString& model, const std::exception& failure);
// A double stored into a Single: beyond the Single range is RaiseOverflow's failure.
float ToSingle(double value);

// c0 + c1 x + c2 x^2 + c3 x^3 in double precision; fitted through 2, 3 or 4 points.
struct Polynomial {
    double c0 = 0;
    double c1 = 0;
    double c2 = 0;
    double c3 = 0;
    bool divisionByZero = false; // two of the fitted points share an x value

    double value(double x) const { return c3 * x * x * x + c2 * x * x + c1 * x + c0; }
};

// The fit through points first..first+count-1 (count 2, 3 or 4) of x and y: the straight line,
// the parabola by their closed formulas, the cubic through the divided differences.
Polynomial FitPoints(const double* x, const double* y, int first, int count);

// A curve of n points made ready to be evaluated many times: the fits of every stretch are
// worked out once. Evaluating it gives, to the last bit, what InterpolateCurve gives for the
// same points and abscissa (both use FitPoints and Polynomial::value).
class PreparedCurve {
public:
    PreparedCurve() = default;
    // Throws RaiseTooManyCurvePoints' failure when either array holds fewer than n + 1 elements.
    PreparedCurve(int n, std::span<const double> x, std::span<const double> y);

    double operator()(double at) const;

    // The stretch that holds an abscissa, for curves whose x values never fall (the walk's
    // fast path). The polynomial serves every abscissa from `from` (inclusive) to `to`
    // (exclusive); an infinite bound is open.
    struct Stretch {
        const Polynomial* polynomial = nullptr;
        double from = 0;
        double to = 0;
    };
    bool nonDecreasing() const { return mNonDecreasing; }
    Stretch stretchAt(double at) const;

private:
    int fitIndex(double at) const;

    int mN = 0;
    bool mNonDecreasing = true;
    std::vector<double> mX; // 1..n
    // n < 4: one fit (index 0). n >= 4: index 0 the first three points, 1 the last three,
    // e (2..n-2) the cubic through e-1..e+2.
    std::vector<Polynomial> mFits;
};

// Largest number of passes and of restarts from zero flow of one curve search; a search that
// reaches either answers 0 (no crossing).
inline constexpr int64_t kMaxWalkPasses = 5'000'000;
inline constexpr int kMaxWalkRestarts = 100;

// The walk of FindSystemCurvePoint on a prepared curve in hundreds of CFM, as a routine of its
// own so that tests can compare the fast path with the pass-by-pass walk. `restartAbove12`:
// curve values above 12 in. wg restart the walk (every series but "XQJDP" and "RV").
double WalkToSystemCurve(const PreparedCurve& curve, double sp, double cfm, bool restartAbove12);
// The same walk evaluating the curve at every pass (reference for the fast path).
double WalkToSystemCurvePassByPass(const PreparedCurve& curve, double sp, double cfm, bool restartAbove12);

} // namespace curve

// The value of the curve (x(1..n), y(1..n)) at x: 0 for n of 1 or less, the line through two
// points, the parabola through three; with four or more the cubic through the two points on each
// side of the stretch that holds x, or the parabola of the first or last three points at the
// ends (also beyond them: the curve is extrapolated). The arrays are not changed.
double InterpolateCurve(int n, std::span<const double> x, std::span<const double> y, double at);

// The airflow, CFM at the reference speed, where the loaded model's static-pressure curve
// (gModel.Curve, n points) meets the system parabola SP = k CFM^2 through (cfm, sp); 0 when
// there is none. Reads only point.Series of the record.
double FindSystemCurvePoint(double sp, double cfm, int n, const FanPoint& point);
