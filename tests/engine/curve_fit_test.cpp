// The orthogonal-polynomial fit: polynomials of the degree or lower reproduced, m + 1 points
// interpolated, extrapolation unclamped, the unused array elements ignored, and the failures.

#include "engine/curve_fit.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// Arrays indexed from 1, element 0 set to a value that would spoil the fit if it were read.
struct Points {
    std::vector<double> x { 1e6 };
    std::vector<double> y { -1e6 };
    void add(double px, double py)
    {
        x.push_back(px);
        y.push_back(py);
    }
    int16_t count() const { return int16_t(x.size() - 1); }
};

Points Sample(const std::function<double(double)>& f, const std::vector<double>& xs)
{
    Points points;
    for (double v : xs)
        points.add(v, f(v));
    return points;
}

// Float rounding of the result, relative to the larger of the value and 1.
void ExpectSingleNear(float actual, double expected)
{
    EXPECT_NEAR(actual, expected, 2e-6 * std::max(1.0, std::fabs(expected)));
}

} // namespace

TEST(CurveFit, ReproducesPolynomialsOfTheDegreeOrLower)
{
    // Airflows in hundreds of CFM and pressures of a horsepower line, as the chart fits them.
    const std::vector<double> airflows { 0.5, 3, 7, 12, 18, 25, 31, 38, 44, 52, 60, 67 };
    struct Case {
        const char* name;
        int16_t degree;
        std::function<double(double)> f;
    };
    const Case cases[] = {
        { "constant_by_cubic", 3, [](double) { return 1.75; } },
        { "line_by_cubic", 3, [](double t) { return 4.2 - 0.05 * t; } },
        { "parabola_by_cubic", 3, [](double t) { return 0.002 * t * t - 0.1 * t + 3; } },
        { "cubic_by_cubic", 3, [](double t) { return -2e-5 * t * t * t + 0.001 * t * t + 0.02 * t + 0.3; } },
        { "line_by_line", 1, [](double t) { return 2 * t - 7; } },
        { "quintic_by_degree_7", 7,
            [](double t) { return 1e-8 * std::pow(t, 5) - 3e-6 * std::pow(t, 3) + 1; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Points points = Sample(c.f, airflows);
        for (double at : { 0.0, 1.0, 9.5, 33.3, 67.0 })
            ExpectSingleNear(
                FitOrthogonalPolynomial(c.degree, points.count(), points.x, points.y, at), c.f(at));
    }
}

TEST(CurveFit, DegreePlusOnePointsAreInterpolatedAndMorePointsAreLeastSquares)
{
    // Four points of no common cubic pattern: the cubic passes through each of them.
    Points four;
    four.add(2, 5.1);
    four.add(9, 4.4);
    four.add(15, 2.9);
    four.add(21, 0.2);
    for (int k = 1; k <= 4; ++k)
        ExpectSingleNear(FitOrthogonalPolynomial(3, 4, four.x, four.y, four.x[k]), four.y[k]);

    // A straight line through (0, 0), (1, 1), (2, 0), (3, 1): least squares gives 0.2 + 0.2 x.
    Points zigzag;
    zigzag.add(0, 0);
    zigzag.add(1, 1);
    zigzag.add(2, 0);
    zigzag.add(3, 1);
    ExpectSingleNear(FitOrthogonalPolynomial(1, 4, zigzag.x, zigzag.y, 0), 0.2);
    ExpectSingleNear(FitOrthogonalPolynomial(1, 4, zigzag.x, zigzag.y, 3), 0.8);
}

TEST(CurveFit, ExtrapolatesUnclampedBeyondThePoints)
{
    const auto f = [](double t) { return 3 - 0.004 * t * t; };
    const Points points = Sample(f, { 0, 5, 10, 15, 20, 25 });
    // Past the last point the falling parabola goes on below zero; before the first it is used
    // as it stands.
    const float far = FitOrthogonalPolynomial(3, points.count(), points.x, points.y, 60);
    ExpectSingleNear(far, f(60));
    EXPECT_LT(far, 0);
    ExpectSingleNear(FitOrthogonalPolynomial(3, points.count(), points.x, points.y, -10), f(-10));
}

TEST(CurveFit, ReadsOnlyPointsOneToCount)
{
    Points points = Sample([](double t) { return 1 + t; }, { 1, 2, 3, 4 });
    points.add(100, -500); // past the count
    EXPECT_FLOAT_EQ(FitOrthogonalPolynomial(3, 4, points.x, points.y, 10), 11);
    // The result is a Single: the nearest float to the double value.
    const Points third = Sample([](double t) { return t / 3; }, { 1, 2, 3, 4 });
    EXPECT_EQ(FitOrthogonalPolynomial(1, 4, third.x, third.y, 1), float(1.0 / 3));
}

TEST(CurveFit, FailsOnCountsDegreesAndPointsItCannotFit)
{
    // Every point a catalogue curve may have is fitted (35); one more is past the tables.
    Points twenty, thirtyFive, thirtySix;
    for (int k = 1; k <= 36; ++k) {
        if (k <= 20)
            twenty.add(k, k * 0.5);
        if (k <= 35)
            thirtyFive.add(k, k * 0.5);
        thirtySix.add(k, k * 0.5);
    }
    EXPECT_FLOAT_EQ(FitOrthogonalPolynomial(3, 20, twenty.x, twenty.y, 4), 2);
    EXPECT_FLOAT_EQ(FitOrthogonalPolynomial(3, 35, thirtyFive.x, thirtyFive.y, 4), 2);
    EXPECT_THROW(FitOrthogonalPolynomial(3, 36, thirtySix.x, thirtySix.y, 4), std::out_of_range);
    EXPECT_THROW(FitOrthogonalPolynomial(8, 20, twenty.x, twenty.y, 4), std::out_of_range);
    EXPECT_THROW(FitOrthogonalPolynomial(0, 20, twenty.x, twenty.y, 4), std::out_of_range);
    EXPECT_THROW(FitOrthogonalPolynomial(3, 20, twenty.x, std::span<const double>(twenty.y).first(10), 4),
        std::out_of_range);

    // Four points on two abscissae cannot carry a cubic.
    Points two;
    two.add(1, 1);
    two.add(1, 2);
    two.add(3, 1);
    two.add(3, 2);
    EXPECT_THROW(FitOrthogonalPolynomial(3, 4, two.x, two.y, 2), std::domain_error);
}
