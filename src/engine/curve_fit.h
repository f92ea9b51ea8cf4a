#pragma once
// FitOrthogonalPolynomial: the least-squares polynomial of a given degree through a set of points,
// evaluated at one abscissa. The fan-curve chart draws each constant-horsepower line as the cubic
// of this fit, one call per plotted airflow; nothing is kept between calls.
//
// Forsythe's method: polynomials orthonormal over the points, built by a three-term recurrence,
// with the fit's power-series coefficients accumulated alongside, all in double precision. The
// result is rounded to single precision, as the chart stored it.

#include "engine/model_curve.h"

#include <cstdint>
#include <span>

// Every point a catalogue curve may have: the horsepower lines of any drawable curve are fitted.
inline constexpr int kMaxFitPoints = kMaxCurvePoints;
inline constexpr int kMaxFitDegree = 7;

// Points 1..count of x and y (element 0 and elements past count are never read). Throws
// std::out_of_range naming the degree and count for a count above 35 or past either array, or a
// degree above 7 or below 1; std::domain_error ("The fan curve's points have too few different
// airflows for a curve fit of degree 3.") when the points cannot determine a polynomial of the
// degree (fewer distinct abscissae than degree + 1). An abscissa outside the points extrapolates
// the polynomial unclamped; a result beyond the Single range is curve::RaiseOverflow's failure.
float FitOrthogonalPolynomial(
    int16_t degree, int16_t count, std::span<const double> x, std::span<const double> y, double at);
