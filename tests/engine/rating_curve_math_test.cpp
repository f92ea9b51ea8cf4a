// Curve arithmetic: which points the interpolation fits, the walk along the curve to the system
// parabola (its step, its ends and its bounds), and the fast path of the walk against the walk
// evaluated at every pass.

#include "engine/curve_math.h"
#include "engine/fan_point.h"

#include "rating_support.h"

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using rating_test::SetLinearTestCurve;
using rating_test::SetModelCurve;

// The polynomial through the given points (Lagrange form), for the expected values.
double Lagrange(const std::vector<std::pair<double, double>>& points, double x)
{
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        double term = points[i].second;
        for (size_t j = 0; j < points.size(); ++j) {
            if (j != i)
                term *= (x - points[j].first) / (points[i].first - points[j].first);
        }
        sum += term;
    }
    return sum;
}

TEST(RatingInterpolateCurve, ThreePointsGiveTheParabolaInsideAndBeyond)
{
    // Through (0, 2), (1000, 1.5), (2000, 0): SP = 2 - 5e-7 CFM^2.
    const double x[] = { 0, 0, 1000, 2000 };
    const double y[] = { 0, 2, 1.5, 0 };
    EXPECT_NEAR(InterpolateCurve(3, x, y, 500), 1.875, 1e-12);
    EXPECT_NEAR(InterpolateCurve(3, x, y, 2500), -1.125, 1e-12);
    EXPECT_NEAR(InterpolateCurve(2, x, y, 1500), 1.25, 1e-12); // the line through the first two
    EXPECT_EQ(InterpolateCurve(1, x, y, 500), 0);
    EXPECT_EQ(InterpolateCurve(0, x, y, 500), 0);
}

TEST(RatingInterpolateCurve, FourOrMorePointsFitTwoPointsOnEachSideOrTheEndParabola)
{
    // Six points of a curve that no polynomial of low degree passes through, so that every
    // choice of points gives another value.
    const double x[] = { 0, 0, 1000, 2000, 3000, 4000, 5000 };
    const double y[] = { 0, 3.0, 2.9, 2.5, 2.6, 1.4, 0.0 };
    auto points = [&](int first, int last) {
        std::vector<std::pair<double, double>> p;
        for (int j = first; j <= last; ++j)
            p.emplace_back(x[j], y[j]);
        return p;
    };
    struct Case {
        const char* name;
        double at;
        int first;
        int last;
    };
    const Case cases[] = {
        { "between_third_and_fourth_cubic_2_to_5", 2500, 2, 5 },
        { "on_fourth_point_cubic_3_to_6", 3000, 3, 6 },
        { "between_second_and_third_cubic_1_to_4", 1500, 1, 4 },
        { "on_second_point_cubic_1_to_4", 1000, 1, 4 },
        { "below_second_point_first_three", 999, 1, 3 },
        { "below_the_curve_first_three", -500, 1, 3 },
        { "on_fifth_point_last_three", 4000, 4, 6 },
        { "beyond_the_curve_last_three", 6500, 4, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(InterpolateCurve(6, x, y, c.at), Lagrange(points(c.first, c.last), c.at), 1e-9);
    }
}

TEST(RatingInterpolateCurve, EqualAirflowInTheChosenPointsIsADivisionByZero)
{
    const double x[] = { 0, 0, 1000, 1000, 3000, 4000, 5000 };
    const double y[] = { 0, 3.0, 2.9, 2.5, 2.6, 1.4, 0.0 };
    EXPECT_THROW(
        {
            try {
                InterpolateCurve(6, x, y, 500); // first three points: 2 and 3 share x
            } catch (const std::domain_error& e) {
                EXPECT_STREQ(e.what(),
                    "Two points of the fan curve next to each other have the same airflow: the curve "
                    "cannot be read between them.");
                throw;
            }
        },
        std::domain_error);
    // Points not chosen may share x: the last three are fine.
    EXPECT_NO_THROW(InterpolateCurve(6, x, y, 4500));
    // A point count past the arrays is a subscript error, not a read past their end.
    EXPECT_THROW(InterpolateCurve(7, x, y, 500), std::out_of_range);
}

TEST(RatingInterpolateCurve, PreparedCurveGivesTheSameBitsAsEveryInterpolation)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> spread(0, 1);
    for (int round = 0; round < 200; ++round) {
        const int n = 2 + round % 20;
        std::vector<double> x(n + 1), y(n + 1);
        double at = 0;
        for (int j = 1; j <= n; ++j) {
            at += 50 + 1000 * spread(random);
            x[j] = at;
            y[j] = 5 * spread(random);
        }
        if (round % 5 == 0)
            std::swap(x[1], x[n]); // file order, not sorted
        const curve::PreparedCurve prepared(n, x, y);
        for (int k = 0; k < 50; ++k) {
            const double probe = -500 + (at + 1000) * spread(random);
            SCOPED_TRACE(testing::Message() << "n " << n << " at " << probe);
            ASSERT_EQ(prepared(probe), InterpolateCurve(n, x, y, probe));
        }
    }
}

TEST(RatingFindSystemCurvePoint, ZeroAirflowAnswersZeroWithoutTouchingTheCurve)
{
    // Equal airflow everywhere: any evaluation would divide by zero.
    SetModelCurve(1000, { { 100, 3, 1 }, { 100, 2, 1 }, { 100, 1, 1 }, { 100, 0, 1 } });
    FanPoint point;
    EXPECT_EQ(FindSystemCurvePoint(1.0, 0, gModel.PointCount, point), 0);
    EXPECT_THROW(FindSystemCurvePoint(1.0, 1000, gModel.PointCount, point), std::domain_error);
}

TEST(RatingFindSystemCurvePoint, DutyOnACataloguePointReturnsItsAirflow)
{
    // SP = 4 - CFM / 2500 falls steadily; its points lie on the system parabolas through them.
    SetLinearTestCurve();
    FanPoint point;
    struct Case {
        double cfm;
        double sp;
    };
    for (const Case& c : { Case { 2500, 3 }, Case { 5000, 2 }, Case { 7500, 1 }, Case { 9000, 0.4 } }) {
        SCOPED_TRACE(c.cfm);
        // |f - s| below 1e-4 in. wg on a slope of at least 0.04 in. wg per 100 CFM: within 0.25 CFM.
        EXPECT_NEAR(FindSystemCurvePoint(c.sp, c.cfm, gModel.PointCount, point), c.cfm, 0.25);
    }
}

TEST(RatingFindSystemCurvePoint, StepIsOneCfmBelowHalfAnInchAndThreeHundredFromIt)
{
    // A dip below zero between 100 and 200 CFM that a 300-CFM step jumps over: the fine walk
    // stops at the dip, the coarse walk goes on to the crossing at 5000 CFM (SP 0.5 there).
    SetModelCurve(1000,
        { { 0, 1, 1 }, { 100, 0.5f, 1 }, { 150, -0.2f, 1 }, { 200, 0.5f, 1 }, { 300, 1, 1 }, { 1000, 1, 1 },
            { 2000, 0.9f, 1 }, { 3000, 0.8f, 1 }, { 4000, 0.65f, 1 }, { 5000, 0.5f, 1 }, { 6000, 0.3f, 1 },
            { 7000, 0, 1 } });
    FanPoint point;
    const double fine = FindSystemCurvePoint(0.49, 5000, gModel.PointCount, point);
    EXPECT_GT(fine, 100);
    EXPECT_LT(fine, 200);
    EXPECT_NEAR(FindSystemCurvePoint(0.5, 5000, gModel.PointCount, point), 5000, 1);
}

TEST(RatingFindSystemCurvePoint, AboveTwelveInchesRestartsExceptForXqjdpAndRv)
{
    // Shut-off at 14 in. wg, free delivery at 10,000 CFM; the duty's parabola meets the curve
    // at 5,000 CFM, 7 in. wg.
    SetModelCurve(
        1000, { { 0, 14, 1 }, { 2500, 10.5f, 1 }, { 5000, 7, 1 }, { 7500, 3.5f, 1 }, { 10000, 0, 1 } });
    FanPoint point;
    for (const char* series : { "XQJDP", "RV" }) {
        SCOPED_TRACE(series);
        point.Series = QLatin1String(series);
        EXPECT_NEAR(FindSystemCurvePoint(7, 5000, gModel.PointCount, point), 5000, 1);
    }
    // Any other series restarts from zero flow at every pass, which alone would never end; the
    // bound on restarts ends the walk with no crossing.
    for (const char* series : { "XQJ", "xqjdp", "" }) {
        SCOPED_TRACE(series);
        point.Series = QLatin1String(series);
        EXPECT_EQ(FindSystemCurvePoint(7, 5000, gModel.PointCount, point), 0);
    }
}

TEST(RatingFindSystemCurvePoint, CurveBelowMinusHalfAnInchForLongGivesNoCrossing)
{
    // A system parabola of negative pressure far below a curve that falls under -0.5 in. wg
    // at 75 CFM: more than 100 passes below -0.5 end the walk.
    SetModelCurve(1000, { { 0, 1, 1 }, { 100, -1, 1 } });
    FanPoint point;
    EXPECT_EQ(FindSystemCurvePoint(-1e6, 100, gModel.PointCount, point), 0);
}

TEST(RatingFindSystemCurvePoint, AWalkThatNeverCrossesIsBounded)
{
    // A curve that rises for ever at the exempt series' pressures and never meets a flat
    // parabola: the pass bound ends the walk with no crossing.
    SetModelCurve(1000, { { 0, 1, 1 }, { 1000, 2, 1 } });
    FanPoint point;
    point.Series = QStringLiteral("RV");
    EXPECT_EQ(FindSystemCurvePoint(0.0001, 100000, gModel.PointCount, point), 0);
}

// Curves and duties of every kind; the fast path must give the walk's answer to the last bit.
TEST(RatingWalk, FastPathMatchesThePassByPassWalk)
{
    std::mt19937 random(20240613);
    std::uniform_real_distribution<double> spread(0, 1);
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        const int n = 3 + round % 18;
        std::vector<double> x(n + 1), y(n + 1);
        const double freeDelivery = 20 + 600 * spread(random); // hundreds of CFM
        const double shutOff = 0.3 + (round % 7 == 0 ? 14 : 6) * spread(random);
        for (int j = 1; j <= n; ++j) {
            const double fraction = double(j - 1) / (n - 1);
            x[j] = freeDelivery * fraction;
            // A fan curve with a hump on the left and some noise.
            y[j] = shutOff * (1 - fraction * fraction) * (1 + 0.3 * std::sin(6 * fraction) * spread(random));
        }
        const curve::PreparedCurve prepared(n, x, y);
        for (int d = 0; d < 8; ++d) {
            const double cfm = 100 * freeDelivery * (0.05 + 1.2 * spread(random));
            const double sp = d % 2 ? 0.02 + 0.47 * spread(random) : 0.5 + shutOff * spread(random);
            const bool restart = d % 3 != 0;
            SCOPED_TRACE(testing::Message() << "round " << round << " cfm " << cfm << " sp " << sp);
            ASSERT_EQ(curve::WalkToSystemCurve(prepared, sp, cfm, restart),
                curve::WalkToSystemCurvePassByPass(prepared, sp, cfm, restart));
            ++compared;
        }
    }
    EXPECT_EQ(compared, 2400);
}

} // namespace
