// The plenum fan's outlet-loss rewrite of a catalogue curve for drawing.

#include "engine/curve_math.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/plenum_curve.h"

#include "rating_support.h"

#include <cmath>
#include <stdexcept>

namespace {

class RatingSolveXqj : public ::testing::Test {
protected:
    void SetUp() override { gSelCfm = 5000; }
    // A working copy of the given points; gModel.PointCount follows it.
    PlenumCurveTable Curve(std::initializer_list<rating_test::CurvePoint> points)
    {
        PlenumCurveTable table {};
        int j = 0;
        for (const rating_test::CurvePoint& p : points) {
            ++j;
            table[1][j] = p.cfm;
            table[2][j] = p.sp;
            table[3][j] = p.bhp;
        }
        gModel.PointCount = int16_t(j);
        return table;
    }
    // The fixture's test curve: SP = 4 - Q / 2500, BHP = 1 + Q / 5000.
    PlenumCurveTable Linear()
    {
        return Curve({ { 0, 4, 1 }, { 2500, 3, 1.5f }, { 5000, 2, 2 }, { 7500, 1, 2.5f }, { 10000, 0, 3 } });
    }
};

TEST_F(RatingSolveXqj, WithoutLossThePointsStayOnTheCurveAndTheLastMovesToZeroPressure)
{
    // The test curve up to 7,500 CFM, 1 in. wg; it reaches zero pressure at 10,000 CFM.
    gPlenumOutletLoss = 0;
    PlenumCurveTable table = Curve({ { 0, 4, 1 }, { 2500, 3, 1.5f }, { 5000, 2, 2 }, { 7500, 1, 2.5f } });
    SolveXqjEquation(table);
    // Point 1 is never moved.
    EXPECT_EQ(table[1][1], 0);
    EXPECT_EQ(table[2][1], 4);
    EXPECT_EQ(table[3][1], 1);
    for (int i = 2; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const double q = table[1][i];
        EXPECT_LE(std::fabs(q - 2500 * (i - 1)), 2500 * (i - 1) / 100.0); // within one step
        EXPECT_NEAR(table[2][i], 4 - q / 2500, 1e-9); // on the catalogue curve
        EXPECT_NEAR(table[3][i], 1 + q / 5000, 1e-9); // BHP read at the new airflow
    }
    // The last point moves out from about 7,500 CFM by 0.1 % steps to the first past zero
    // pressure at 10,000 CFM.
    EXPECT_EQ(table[2][4], 0.00001);
    EXPECT_GT(table[1][4], 10000);
    EXPECT_LT(table[1][4], 10000 * 1.001);
    EXPECT_NEAR(table[3][4], 1 + table[1][4] / 5000, 1e-9);
}

TEST_F(RatingSolveXqj, AZeroPressureLastPointIsSolvedAtFreeDelivery)
{
    // At free delivery the raised parabola meets the curve within 2.5 CFM of 10,000 CFM (where
    // 1e-11 q^2 reaches 0.9999 of 4 - q / 2500), which the 100-CFM steps pass over. Past it the fan
    // pressure is zero or below and the parabola above it: the crossing has been passed there,
    // and the point stays at free delivery instead of running on to 50,000 CFM unsolved.
    gPlenumOutletLoss = 0;
    PlenumCurveTable table = Linear();
    SolveXqjEquation(table);
    EXPECT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
    // Within one step past the crossing, then one 0.1 % step out to zero pressure.
    EXPECT_GT(table[1][5], 9999.75);
    EXPECT_LT(table[1][5], (9999.75 + 100) * 1.001);
    EXPECT_EQ(table[2][5], 0.00001);
}

// The plenum fans of the demo catalogue end at free delivery (zero pressure at the last point),
// and the wizard's outlet loss is small beside their pressures: whatever the size, the rewritten
// curve must end near the catalogue's free delivery. XQJ-10-II's curve (2550 rpm) with the loss of
// a 36 x 24 in. flush radial outlet at 2500 CFM (416 FPM on loss curve 2: 0.01288 in. wg) left its
// last point beyond 50,000 CFM with "Could not solve the XQJ Equation.", a straight line on every
// chart; XQJ-13-II's curve is the one that happened to be solved.
TEST_F(RatingSolveXqj, PlenumCurvesEndingAtFreeDeliveryAreSolvedThere)
{
    const struct {
        const char* name;
        std::initializer_list<rating_test::CurvePoint> points;
    } cases[] = {
        { "xqj_10_ii",
            { { 0, 1.774f, 0.191f }, { 92, 1.806f, 0.205f }, { 184, 1.836f, 0.221f }, { 369, 1.892f, 0.256f },
                { 553, 1.948f, 0.302f }, { 738, 1.971f, 0.346f }, { 922, 1.892f, 0.392f },
                { 1107, 1.734f, 0.438f }, { 1291, 1.475f, 0.473f }, { 1476, 1.121f, 0.498f },
                { 1564, 0.905f, 0.502f }, { 1653, 0.653f, 0.503f }, { 1747, 0.352f, 0.499f },
                { 1845, 0, 0.488f } } },
        { "xqj_13_ii",
            { { 0, 1.753f, 0.317f }, { 155, 1.784f, 0.341f }, { 310, 1.814f, 0.367f },
                { 620, 1.870f, 0.425f }, { 930, 1.926f, 0.501f }, { 1240, 1.948f, 0.575f },
                { 1550, 1.870f, 0.651f }, { 1859, 1.714f, 0.727f }, { 2169, 1.458f, 0.786f },
                { 2479, 1.108f, 0.827f }, { 2627, 0.894f, 0.833f }, { 2777, 0.646f, 0.836f },
                { 2935, 0.348f, 0.828f }, { 3099, 0, 0.810f } } },
    };
    gSelCfm = 2500;
    gPlenumOutletLoss = 7.44444444444444E-08 * 416 * 416;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::messages().clear();
        rating_test::SetModelCurve(2550, c.points);
        PlenumCurveTable table = Curve(c.points);
        const int n = gModel.PointCount;
        const double freeDelivery = table[1][n];
        EXPECT_TRUE(RewriteForOutletLoss(table).isEmpty());
        SolveXqjEquation(table);
        EXPECT_TRUE(testing_support::messages().shown().isEmpty());
        EXPECT_TRUE(OutletLossCurveFailure().isEmpty()) << OutletLossCurveFailure().toStdString();
        // The airflow grows from point to point and ends within a step of free delivery.
        for (int i = 2; i <= n; ++i)
            EXPECT_GT(table[1][i], table[1][i - 1]) << i;
        EXPECT_GT(table[1][n], freeDelivery * 0.98);
        EXPECT_LT(table[1][n], freeDelivery * 1.02);
        EXPECT_EQ(table[2][n], 0.00001);
    }
}

TEST_F(RatingSolveXqj, OutletLossMovesEachPointAlongItsRaisedParabola)
{
    // 0.5 in. wg at 5,000 CFM: loss = 2e-8 q^2. Point i moves to where 4 - q / 2500 = c q^2,
    // c = 2e-8 + SP_i / Q_i^2:
    //   (2500, 3): c = 5e-7,      q = 2456.571, SP left = 4 - q/2500 - 2e-8 q^2 = 2.896677;
    //   (5000, 2): c = 1e-7,      q = 4633.250, SP left = 1.717360;
    //   (7500, 1): c = 3.7778e-8, q = 6277.833, SP left = 0.700643.
    gPlenumOutletLoss = 0.5;
    PlenumCurveTable table = Linear();
    SolveXqjEquation(table);
    const double expected[] = { 0, 0, 2456.571, 4633.250, 6277.833 };
    for (int i = 2; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const double q = table[1][i];
        EXPECT_LE(std::fabs(q - expected[i]), 2500 * (i - 1) / 100.0);
        EXPECT_NEAR(table[2][i], 4 - q / 2500 - 2e-8 * q * q, 1e-9);
        EXPECT_NEAR(table[3][i], 1 + q / 5000, 1e-9);
    }
    EXPECT_EQ(table[2][5], 0.00001);
}

TEST_F(RatingSolveXqj, APointPast50000CfmCannotBeSolved)
{
    gPlenumOutletLoss = 0;
    PlenumCurveTable table = Curve({ { 0, 2, 1 }, { 30000, 1.5f, 2 }, { 60000, 0, 3 } });
    testing_support::messages().setNextAnswer(platform::ResultOk);
    SolveXqjEquation(table);
    ASSERT_EQ(testing_support::messages().shownTexts(),
        QStringList { QStringLiteral("Could not solve the XQJ Equation.") });
    EXPECT_EQ(testing_support::messages().shown()[0].caption, QStringLiteral("Zephal 13"));
    EXPECT_NEAR(table[1][2], 30000, 300); // solved
    // Point 3 stays where it was and then moves out one 0.1 % step to zero pressure.
    EXPECT_NEAR(table[1][3], 60060, 1e-6);
    EXPECT_EQ(table[2][3], 0.00001);
}

TEST_F(RatingSolveXqj, WhyALoadedCurveCannotBeRewrittenIsToldWithoutABox)
{
    // Through ModelCurve, as the search asks before listing a plenum fan: the point beyond
    // 50,000 CFM, a zero airflow past point 1, or nothing for a curve that can be rewritten.
    const struct {
        const char* name;
        std::initializer_list<rating_test::CurvePoint> points;
        const char* reason;
    } cases[] = {
        { "solved", { { 0, 4, 1 }, { 2500, 3, 1.5f }, { 5000, 2, 2 }, { 7500, 1, 2.5f }, { 10000, 0, 3 } },
            "" },
        { "past_50000_cfm", { { 0, 2, 1 }, { 30000, 1.5f, 2 }, { 60000, 0, 3 } },
            "less the outlet loss, its fan curve meets the system curve through point 3 only beyond "
            "50,000 CFM" },
        { "zero_airflow", { { 0, 2, 1 }, { 0, 1.5f, 2 }, { 6000, 0, 3 } },
            "Point 2 of the fan curve has an airflow of 0: the outlet loss cannot be applied to it." },
    };
    gPlenumOutletLoss = 0.5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rating_test::SetModelCurve(1000, c.points);
        const ModelCurveTable before = gModel.Curve;
        EXPECT_EQ(OutletLossCurveFailure(), QString::fromUtf8(c.reason));
        EXPECT_EQ(gModel.Curve, before);
    }
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
}

TEST_F(RatingSolveXqj, ACurveThatNeverReachesZeroPressureEnds)
{
    // Rising to the end: without its bound the last point would move out for ever.
    gPlenumOutletLoss = 0;
    PlenumCurveTable table = Curve({ { 0, 1, 1 }, { 1000, 2, 2 }, { 2000, 3, 3 } });
    SolveXqjEquation(table);
    EXPECT_NEAR(table[1][3], 2000, 20); // left where the rewrite put it
    EXPECT_EQ(table[2][3], 0.00001);
    for (int i = 1; i <= 3; ++i) {
        for (int c = 1; c <= 3; ++c)
            EXPECT_TRUE(std::isfinite(table[c][i]));
    }
}

TEST_F(RatingSolveXqj, FailuresLeaveTheCurveAsItWas)
{
    PlenumCurveTable table = Linear();
    const PlenumCurveTable before = table;
    gModel.PointCount = kMaxCurvePoints + 1;
    EXPECT_THROW(SolveXqjEquation(table), std::out_of_range);
    gModel.PointCount = 5;
    gSelCfm = 0;
    gPlenumOutletLoss = 0.5;
    EXPECT_THROW(SolveXqjEquation(table), std::domain_error);
    EXPECT_EQ(table, before);
}

} // namespace
