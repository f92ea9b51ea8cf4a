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

TEST_F(RatingSolveXqj, AZeroPressureLastPointFallsBetweenTheSteps)
{
    // At free delivery the raised parabola meets the curve only within 2.5 CFM of 10,000 CFM
    // (where 1e-11 q^2 reaches 0.9999 of 4 - q / 2500), which the 100-CFM steps pass over; the
    // second search from zero flow passes over it too, so the point cannot be solved.
    gPlenumOutletLoss = 0;
    PlenumCurveTable table = Linear();
    testing_support::messages().setNextAnswer(platform::ResultOk);
    SolveXqjEquation(table);
    EXPECT_EQ(testing_support::messages().shownTexts(),
        QStringList { QStringLiteral("Could not solve the XQJ Equation.") });
    EXPECT_GT(table[1][5], 50000);
    EXPECT_EQ(table[2][5], 0.00001);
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
