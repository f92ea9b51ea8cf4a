// Airflow steps and capacity of the coil engine: the range and its refusals, the steps and the
// velocity bands of the fits, the corrections of the capacity and the air pressure drop.

#include "coils/engine/airflow_capacity.h"
#include "engine_run_fixture.h"

#include <cmath>

using namespace coils;
using coil_engine_test::EngineRunTest;
using testing_support::messages;

namespace {

const QString kCr = QString(QChar(13));

class AirflowStepsTest : public EngineRunTest {
protected:
    void range(const char* min, const char* max, const char* step, int unit = 1)
    {
        mIn.ComboMinFaceVelocity = QString::fromLatin1(min);
        mIn.ComboMaxfaceVelocity = QString::fromLatin1(max);
        mIn.ComboVelocityStep = QString::fromLatin1(step);
        mIn.OptCFMorFPM = unit;
    }
    // The steam coil of the fixture: no air-to-water test; uncorrected capacity of the record
    // per F is 1 below 300 FPM, 100 + 0.2 V from 300 to under 700, 2 from 700 to 1000.
    void steamCoil(const char* min, const char* max, const char* step, int unit = 1)
    {
        steam();
        mIn.ComboFinHeight = QStringLiteral("24");
        mIn.ComboFinLength = QStringLiteral("36");
        mIn.ComboFinDensity = QStringLiteral("10");
        mIn.ComboTubesPulled = QStringLiteral("0");
        range(min, max, step, unit);
    }
    // A hot-water coil of 2 sq ft (24 x 12 in.) on 10 gal/min.
    void smallHotWaterCoil(const char* min, const char* max, const char* step, int unit)
    {
        hotWater();
        mIn.ComboFinLength = QStringLiteral("12");
        mIn.ComboGalPerMin = QStringLiteral("10");
        range(min, max, step, unit);
    }
    void runOk()
    {
        messages().clear();
        ASSERT_EQ(run(), PhaseResult::Continue);
        ASSERT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    }
    double perDegree(int step) const { return mState->gUncorrectedCapacity[step] / mState->gDeltaTemp; }
};

TEST_F(AirflowStepsTest, RangesOutsideTheTestsAreRefusedWithTheirMessage)
{
    struct Case {
        const char* name;
        std::function<void()> coil;
        QString message;
    };
    const Case cases[] = {
        // 240 FPM x 2 sq ft / 10 gal/min = 48 CFM/GPM; the limit is Int(10 x 50 / 2) = 250 FPM.
        { "water, minimum FPM", [this] { smallHotWaterCoil("240", "500", "50", 1); },
            "The Minimum FPM is below the valid range for calculation." + kCr
                + "It must be greater than 250 FPM" },
        { "water, minimum CFM", [this] { smallHotWaterCoil("480", "1000", "100", 0); },
            "The Minimum CFM is below the valid range for calculation." + kCr
                + "It must be at greaterthan 500 CFM" },
        // 2010 FPM: ratio 402 is tested before the 1000 FPM limit.
        { "water, maximum FPM", [this] { smallHotWaterCoil("300", "2010", "50", 1); },
            "The Maximum FPM is above the valid range for calculation." + kCr
                + "It must be less than 2000 FPM" },
        { "water, maximum CFM", [this] { smallHotWaterCoil("600", "4020", "100", 0); },
            "The Maximum CFM is above the valid range for calculation." + kCr
                + "It must be at less than 4000 CFM" },
        { "above 1000 FPM", [this] { steamCoil("400", "1000.1", "100"); },
            "Max Face Velocity must be less than 1000 FPM" },
        { "below 99 FPM", [this] { steamCoil("98.9", "500", "100"); },
            "Min Face Velocity must be more than 99 FPM" },
        { "above 1000 FPM in CFM", [this] { steamCoil("1200", "6012", "600", 0); },
            "Max Face Velocity must be less than 1000 FPM" },
        { "step of 0", [this] { steamCoil("400", "500", "0"); },
            "The Velocity Step must be greater than 0." },
        { "negative CFM step", [this] { steamCoil("2400", "3000", "-100", 0); },
            "The CFM Step must be greater than 0." },
        { "no step entered", [this] { steamCoil("400", "500", ""); },
            "The Velocity Step must be greater than 0." },
        // 100 to 1000 by 1: 901 steps.
        { "more than 500 steps", [this] { steamCoil("100", "1000", "1"); },
            "The range has more than 500 steps. Make the step larger or the range smaller." },
        { "no fin length",
            [this] {
                steamCoil("400", "500", "100");
                mIn.ComboFinLength = QStringLiteral("0");
            },
            "Fin Height and Fin Length must be greater than 0 inches." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.coil();
        mProgress.clear();
        expectEndsWith(c.message);
        EXPECT_FALSE(mProgress.contains(12));
    }
}

TEST_F(AirflowStepsTest, AFaceVelocityOutOfRangeEndsOnlyTheCalculationDuringAMatchSearch)
{
    s().gSearchRunning = true;
    steamCoil("400", "1200", "100");
    expectEndsWith(QStringLiteral("Max Face Velocity must be less than 1000 FPM"));
    steamCoil("50", "500", "100");
    expectEndsWith(QStringLiteral("Min Face Velocity must be more than 99 FPM"));
    EXPECT_TRUE(testing_support::dialogs().calls.isEmpty());
    EXPECT_EQ(testing_support::dialogs().endedWith, -1);
    // The next configuration of the search is rated.
    steamCoil("400", "500", "100");
    runOk();
}

TEST_F(AirflowStepsTest, WithNoUnitChosenAWaterRangeOutsideTheTestsEndsSilently)
{
    smallHotWaterCoil("240", "500", "50", -1);
    messages().clear();
    EXPECT_EQ(run(), PhaseResult::Ended);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(AirflowStepsTest, StepsRunFromTheMinimumByTheStepUpToTheMaximum)
{
    struct Case {
        const char* name;
        const char* min;
        const char* max;
        const char* step;
        QList<double> velocities;
    };
    const Case cases[] = {
        { "520 is no step", "300", "520", "50", { 300, 350, 400, 450, 500 } },
        { "minimum equal to maximum", "450", "450", "50", { 450 } },
        { "maximum below minimum", "500", "300", "50", {} },
        { "limits themselves", "99", "1000", "901", { 99, 1000 } },
        // 101 to 1000 by 1.8: exactly the 500 steps the results hold.
        { "500 steps", "101", "1000", "1.8", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steamCoil(c.min, c.max, c.step);
        runOk();
        if (QLatin1String(c.name) == QLatin1String("500 steps")) {
            EXPECT_EQ(s().gNumSteps, 499);
            EXPECT_NEAR(s().gFaceVelocity[500], 999.2, 1e-9);
            continue;
        }
        EXPECT_EQ(s().gNumSteps + 1, c.velocities.size());
        for (int i = 0; i < c.velocities.size(); ++i)
            EXPECT_DOUBLE_EQ(s().gFaceVelocity[i + 1], c.velocities[i]);
        EXPECT_EQ(s().gFaceVelocity[c.velocities.size() + 1], 0); // emptied, not reached
        // A counted loop leaves its counter one past its end, at 1 when it had no step.
        EXPECT_EQ(s().gStep, c.velocities.isEmpty() ? 1 : c.velocities.size() + 1);
    }
}

TEST_F(AirflowStepsTest, EachVelocityBandUsesItsOwnCoefficients)
{
    // Record 85 per F: band 1 is 1, band 2 is 100 + 0.2 V, band 3 is 2.
    struct Case {
        double fpm;
        double perDegree;
    };
    const Case cases[] = { { 99, 1 }, { 299.5, 1 }, { 300, 160 }, { 699.5, 239.9 }, { 700, 2 }, { 1000, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fpm);
        const QByteArray v = QByteArray::number(c.fpm);
        steamCoil(v.constData(), v.constData(), "10");
        runOk();
        EXPECT_NEAR(perDegree(1), c.perDegree, 1e-9);
    }
}

TEST_F(AirflowStepsTest, CfmRangeBecomesFaceVelocities)
{
    // 24 x 12 in. = 2 sq ft: 600 to 1200 CFM by 100 is 300 to 600 FPM by 50.
    steamCoil("600", "1200", "100", 0);
    mIn.ComboFinLength = QStringLiteral("12");
    runOk();
    EXPECT_EQ(s().gNumSteps, 6);
    EXPECT_EQ(s().gRangeMin, 300);
    EXPECT_EQ(s().gRangeStep, 50);
    for (int step = 1; step <= 7; ++step) {
        EXPECT_DOUBLE_EQ(s().gFaceVelocity[step], 250 + 50 * step);
        EXPECT_DOUBLE_EQ(s().gCfm[step], 500 + 100 * step);
    }

    // 23 x 47 in. (7.50694 sq ft): 2000 / a to 5000 / a by 1000 / a divides to
    // 2.9999999999999996 steps in floating point; the 5000 CFM step is not lost.
    steamCoil("2000", "5000", "1000", 0);
    mIn.ComboFinHeight = QStringLiteral("23");
    mIn.ComboFinLength = QStringLiteral("47");
    runOk();
    EXPECT_EQ(s().gNumSteps, 3);
    EXPECT_NEAR(s().gCfm[4], 5000, 1e-9);
    EXPECT_LE(s().gFaceVelocity[4], s().gRangeMax);
}

TEST_F(AirflowStepsTest, CorrectionsOfCapacityAndAirPressureDrop)
{
    // 23 x 47 in.: the air volume uses 7.506944 sq ft, the capacity 7.51 sq ft.
    steamCoil("400", "400", "10");
    mIn.ComboFinHeight = QStringLiteral("23");
    mIn.ComboFinLength = QStringLiteral("47");
    runOk();
    EXPECT_NEAR(s().gCfm[1], 400 * 23.0 * 47 / 144, 1e-9);
    EXPECT_DOUBLE_EQ(s().gFaceArea, 7.51);
    EXPECT_NEAR(s().gCapacity[1], 180 * 166.6 * 7.51, 1e-6);

    // 4 of the 24 tubes of the single row pulled: 1 - 0.5 x 4 / 24.
    steamCoil("400", "400", "10");
    mIn.ComboTubesPulled = QStringLiteral("4");
    runOk();
    EXPECT_NEAR(mWork.PulledTubeFactor, 1 - 0.5 * 4 / 24, 1e-12);
    EXPECT_NEAR(s().gCapacity[1], 180 * 166.6 * 6 * (1 - 0.5 * 4 / 24), 1e-6);

    // 9 fins per inch: the means of 8 and 10 (capacity 0.9 and 1, dry drop 0.8 and 1).
    steamCoil("400", "400", "10");
    mIn.ComboFinDensity = QStringLiteral("9");
    runOk();
    EXPECT_NEAR(s().gCapacity[1], 180 * 166.6 * 6 * 0.95, 1e-6);
    EXPECT_NEAR(s().gAirPressDrop[1], 0.16 * 0.9 * 0.8, 1e-12);
    EXPECT_NEAR(s().gAirPressDropBase[1], 0.16, 1e-12);
}

TEST_F(AirflowStepsTest, RefrigerantCoilsRateTheirRefrigerantSideAtEveryStep)
{
    evaporator();
    range("300", "500", "100");
    runOk();
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(s().gHasLiquidPressDrop[step]);
        EXPECT_GT(s().gLiquidPressDrop[step], 0);
    }
    EXPECT_GT(s().gLiquidPressDrop[3], s().gLiquidPressDrop[1]);

    // Evaporating at -40 F is outside the property fits: said once for the calculation, and no
    // step has a pressure drop.
    evaporator();
    range("300", "500", "100");
    mIn.ComboTempOfFluidInCoil = QStringLiteral("-40");
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(run(), PhaseResult::Continue);
    EXPECT_EQ(messages().shownTexts(), QStringList { "Evaporator temp+20 must be between -20 and 75 F" });
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(s().gHasLiquidPressDrop[step]);
        EXPECT_FALSE(s().gHasRefrigFlow[step]);
        EXPECT_EQ(s().gLiquidPressDrop[step], 0);
    }
}

TEST(StepCount, WholeStepsOfARange)
{
    EXPECT_EQ(StepCountOf(300, 520, 50), 4);
    EXPECT_EQ(StepCountOf(300, 300, 50), 0);
    EXPECT_EQ(StepCountOf(500, 300, 50), -1);
    EXPECT_EQ(StepCountOf(300, 500, 0), -1);
    EXPECT_EQ(StepCountOf(300, 699.99, 100), 3); // a real shortfall is no rounding
    EXPECT_EQ(StepCountOf(100, 1000, 1e-300), 1000000);
}

} // namespace
