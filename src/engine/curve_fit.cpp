/*
 * Fits a least-squares polynomial one degree at a time and evaluates it at a single abscissa. Each
 * pass makes a polynomial orthonormal to the earlier ones over the points, projects the y values
 * onto it and adds its scaled power series to the running fit. Point values and power coefficients
 * advance together, so both must use the same alpha and beta.
 */
#include "engine/curve_fit.h"

#include "engine/curve_math.h"

#include <array>
#include <cmath>

float FitOrthogonalPolynomial(
    int16_t degree, int16_t count, std::span<const double> x, std::span<const double> y, double at)
{
    // Points are 1-based, so each span needs count + 1 elements: 35 points take 36.
    if (count < 1 || count > kMaxFitPoints || degree < 1 || degree > kMaxFitDegree || std::ssize(x) <= count
        || std::ssize(y) <= count)
        curve::RaiseSubscriptOutOfRange(
            QStringLiteral("A curve fit of degree %1 through %2 points cannot be "
                           "made: it takes 1 to %3 points and a degree of 1 to %4.")
                .arg(degree)
                .arg(count)
                .arg(kMaxFitPoints)
                .arg(kMaxFitDegree));

    const int n = count;
    const int m = degree;
    std::array<double, kMaxFitPoints + 1> xs {}, ys {};
    for (int k = 1; k <= n; ++k) {
        xs[k] = x[k];
        ys[k] = y[k];
    }

    // Values at the points and power series of the current, previous and next orthonormal
    // polynomials; the one before p0 is zero.
    std::array<double, kMaxFitPoints + 1> p {}, pPrev {}, u {};
    std::array<double, kMaxFitDegree + 1> coef {}, coefPrev {}, coefNext {}, fit {};

    const double rootN = std::sqrt(double(n));
    for (int k = 1; k <= n; ++k)
        p[k] = 1 / rootN;
    coef[0] = 1 / rootN;
    // Has no effect on the first recurrence step, where pPrev and coefPrev are zero, but does
    // enter the tolerance beta is tested against.
    double betaPrev = rootN;

    double alpha = 0, c = 0;
    for (int k = 1; k <= n; ++k) {
        alpha += xs[k] * p[k] * p[k];
        c += ys[k] * p[k];
    }
    fit[0] = c * coef[0];

    for (int j = 1; j <= m; ++j) {
        double sumSquares = 0, scale = 0;
        for (int k = 1; k <= n; ++k) {
            const double lead = (xs[k] - alpha) * p[k];
            u[k] = lead - betaPrev * pPrev[k];
            sumSquares += u[k] * u[k];
            scale += lead * lead;
        }
        const double beta = std::sqrt(sumSquares);
        // Too few distinct abscissae leave only rounding noise of the terms that cancelled: the
        // recurrence would divide by (nearly) nothing.
        if (!std::isfinite(beta) || beta <= 1e-12 * (std::sqrt(scale) + betaPrev))
            curve::RaiseDivisionByZero(
                QStringLiteral("The fan curve's points have too few different airflows "
                               "for a curve fit of degree %1.")
                    .arg(m));
        for (int i = j; i >= 0; --i) {
            const double below = i > 0 ? coef[i - 1] : 0;
            // Multiplying by x moves each coefficient up one power, hence coef[i - 1]. For x = 1,
            // 2, 3 the first pass gives -1.4142 and 0.7071.
            coefNext[i] = (below - alpha * coef[i] - betaPrev * coefPrev[i]) / beta;
        }
        for (int i = j + 1; i <= kMaxFitDegree; ++i)
            coefNext[i] = 0;
        for (int k = 1; k <= n; ++k) {
            pPrev[k] = p[k];
            p[k] = u[k] / beta;
        }
        coefPrev = coef;
        coef = coefNext;
        betaPrev = beta;

        alpha = 0;
        c = 0;
        for (int k = 1; k <= n; ++k) {
            alpha += xs[k] * p[k] * p[k];
            c += ys[k] * p[k];
        }
        // A new orthonormal term leaves the earlier projections unchanged, so it is simply added.
        // With y = 2, 4, 6 at x = 1, 2, 3, c is 2.8284 and the fit goes from 4 to 2x.
        for (int i = 0; i <= m; ++i)
            fit[i] += c * coef[i];
    }

    // Horner over the accumulated power series; the coefficients above the degree are zero.
    double value = 0;
    for (int i = kMaxFitDegree; i >= 0; --i)
        value = value * at + fit[i];
    if (!std::isfinite(value))
        curve::RaiseOverflow();
    return curve::ToSingle(value);
}
