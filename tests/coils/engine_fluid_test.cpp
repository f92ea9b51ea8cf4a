// Liquid side of the coil engine: liquid velocity and its checks, the air-to-water ratio of
// each step, the corrected capacity of water and steam coils, and the correction fits.

#include "coils/engine/constants.h"
#include "coils/engine/fluid_side.h"
#include "coils/engine/water_corrections.h"
#include "platform/message_service.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <memory>

using namespace coils;
using testing_support::messages;

namespace {

// The state as the airflow steps leave it for a water coil of 3/8 in tubes, 4 rows of 24 tubes,
// 36 in. long; step s has the capacity 1000 s.
class FluidSideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setApplicationTitle(coilProgramTitle());
        SetEngineConstants(s());
        s().gTubeSize = QStringLiteral("3/8");
        s().gNumRows = 4;
        s().gTubesPerRow = 24;
        s().gFinLength = 36;
        s().gSpecificGravity = 1;
        s().gSpecificHeat = 1;
        mWork.WetBulbFactor = 1;
        mIn.OptCFMorFPM = 1;
        for (int step = 1; step <= kMaxSteps; ++step)
            s().gCapacity[step] = 1000.0 * step;
    }
    void coil(int fluidKind, double gpm, const char* circuits, double fluidTemp = 180)
    {
        s().gFluidKind = fluidKind;
        s().gIsRefrigerantCoil = false;
        s().gGpm = gpm;
        s().gCircuits = QString::fromLatin1(circuits);
        s().gFluidTemp = fluidTemp;
    }
    // Face area and face velocities, so that the ratio of a step is area x V / gpm.
    void steps(double faceArea, double min, double max, double step)
    {
        s().gFaceArea = faceArea;
        s().gRangeMin = min;
        s().gRangeMax = max;
        s().gRangeStep = step;
        s().gNumSteps = static_cast<int>((max - min) / step);
    }
    PhaseResult run() { return RunFluidSide(mIn, mWork, mHooks, s()); }
    PhaseResult runAnswering(int boxes)
    {
        messages().clear();
        for (int i = 0; i < boxes; ++i)
            messages().setNextAnswer(platform::ResultOk);
        return run();
    }
    CoilEngineState& s() { return *mState; }

    std::unique_ptr<CoilEngineState> mState = std::make_unique<CoilEngineState>();
    CoilDesignInputs mIn;
    CalcWorkingValues mWork;
    CoilEngineHooks mHooks;
};

TEST_F(FluidSideTest, LiquidVelocityIsCheckedToTwoDecimals)
{
    // 3.09 ft/s per gal/min a circuit: 10 gal/min in 8 circuits is 3.8625, kept as 3.86.
    EXPECT_DOUBLE_EQ(LiquidVelocity(3.09, 10, 8), 3.86);
    struct Case {
        const char* name;
        double gpm;
        const char* circuits;
        double velocity; // 0: none formed
        bool passes;
    };
    const Case cases[] = {
        { "8 ft/s (7.99924)", 20.71, "8", 8, true },
        { "8.01 ft/s", 20.74, "8", 8.01, false },
        { "0.1 ft/s (0.10004)", 7.77, "240", 0.1, true },
        { "0.09 ft/s", 7, "240", 0.09, false },
        { "no circuits", 10, "0", 0, false },
        { "negative circuits", -10, "-4", 0, false },
        { "circuits as typed", 10, "8 circuits", 3.86, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coil(FluidHotWater, c.gpm, c.circuits);
        steps(2, 500, 500, 10); // 1000 CFM: 48 to 143 CFM per gal/min
        const PhaseResult result = runAnswering(c.passes ? 0 : 1);
        EXPECT_DOUBLE_EQ(s().gLiquidVelocity, c.velocity);
        if (c.passes) {
            EXPECT_EQ(result, PhaseResult::Continue);
            EXPECT_TRUE(messages().shown().isEmpty());
        } else {
            EXPECT_EQ(result, PhaseResult::Ended);
            EXPECT_EQ(messages().shownTexts(), QStringList { "Liquid Velocity out of valid range" });
        }
    }
}

TEST_F(FluidSideTest, HotWaterMustBeALiquid)
{
    struct Case {
        int fluidKind;
        double fluidTemp;
        bool passes;
    };
    const Case cases[] = { { FluidHotWater, 212, true }, { FluidHotWater, 32.1, true },
        { FluidHotWater, 32, false }, { FluidHotWater, 212.1, false }, { FluidChilledWater, 32, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fluidTemp);
        coil(c.fluidKind, 10, "8", c.fluidTemp);
        steps(1, 500, 500, 10);
        const PhaseResult result = runAnswering(c.passes ? 0 : 1);
        EXPECT_EQ(result, c.passes ? PhaseResult::Continue : PhaseResult::Ended);
        if (!c.passes)
            EXPECT_EQ(messages().shownTexts(), QStringList { " Liquid temperature out of valid range." });
    }
}

TEST_F(FluidSideTest, QuarterInchTubesHaveNoTubeSideAndSayWhy)
{
    for (int kind : { FluidHotWater, FluidChilledWater, FluidSteam }) {
        SCOPED_TRACE(kind);
        coil(kind, 10, "8");
        s().gTubeSize = QStringLiteral("1/4");
        steps(1, 500, 500, 10);
        EXPECT_EQ(runAnswering(1), PhaseResult::Ended);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].text,
            QStringLiteral(
                "1/4 inch tubes are rated as condenser coils only. Choose another tube pattern for a "
                "water or steam coil."));
        EXPECT_EQ(messages().shown()[0].caption, QStringLiteral("Coils"));
        EXPECT_EQ(messages().shown()[0].style, platform::MsgOk);

        // A match search passes over such a coil without a box.
        s().gSearchRunning = true;
        EXPECT_EQ(runAnswering(0), PhaseResult::Ended);
        EXPECT_TRUE(messages().shown().isEmpty());
        s().gSearchRunning = false;
    }
}

TEST_F(FluidSideTest, HotWaterStepsBelowTheTestedRatioEndTheCalculation)
{
    // 1 sq ft, 10 gal/min: 250 FPM is 25 CFM per gal/min, which fails; 251 FPM passes.
    coil(FluidHotWater, 10, "8");
    steps(1, 251, 260, 9);
    EXPECT_EQ(runAnswering(0), PhaseResult::Continue);
    steps(1, 250, 260, 10);
    EXPECT_EQ(runAnswering(1), PhaseResult::Ended);
    EXPECT_EQ(messages().shownTexts(),
        QStringList { "CFM/GPM must be greater than 25 to be within tested range." });
    EXPECT_EQ(s().gStep, 1);

    // During a match search the step is rated like any other.
    s().gSearchRunning = true;
    steps(1, 100, 100, 10);
    EXPECT_EQ(runAnswering(0), PhaseResult::Continue);
    EXPECT_TRUE(s().gHasCorrectedCapacity[1]);
}

TEST_F(FluidSideTest, FarBeyondTheTestedRatiosWarnsOncePerCalculation)
{
    // 2 sq ft on 1 gal/min: 501 to 505 FPM are 1002 to 1010 CFM per gal/min, five steps.
    coil(FluidHotWater, 1, "1");
    steps(2, 501, 505, 1);
    EXPECT_EQ(runAnswering(1), PhaseResult::Continue);
    EXPECT_EQ(
        messages().shownTexts(), QStringList { "Warning:Results are far beyond tested ratios of cfm/gpm." });
    for (int step = 1; step <= 5; ++step)
        EXPECT_TRUE(s().gHasCorrectedCapacity[step]);

    // Not while a match search runs.
    s().gSearchRunning = true;
    EXPECT_EQ(runAnswering(0), PhaseResult::Continue);
}

TEST_F(FluidSideTest, ChilledWaterStepsOutsideTheTestedRatiosHaveNoCorrection)
{
    // 1 sq ft on 10 gal/min: R = V / 10.
    coil(FluidChilledWater, 10, "8", 45);
    mWork.WetBulbFactor = 0.8;
    steps(1, 250, 16000, 15750); // R 25 and 1600: both rated
    EXPECT_EQ(runAnswering(0), PhaseResult::Continue);
    EXPECT_TRUE(s().gHasCorrectedCapacity[1] && s().gHasCorrectedCapacity[2]);
    // The wet-bulb factor is in the fluid factor and out of the corrected capacity again.
    EXPECT_NEAR(s().gCorrectedCapacity[2], s().gCapacity[2] * s().gFluidFactor[2] / 0.8, 1e-6);

    // R 1600.5 (16005 FPM) in face-velocity mode: warned once, the step left empty, the rest rated.
    steps(1, 15995, 16015, 10); // R 1599.5, 1600.5, 1601.5
    s().gCorrectedCapacity[2] = 7; // of an earlier calculation
    EXPECT_EQ(runAnswering(1), PhaseResult::Continue);
    EXPECT_EQ(
        messages().shownTexts(), QStringList { "Warning:Results are far beyond tested ratios of cfm/gpm." });
    EXPECT_TRUE(s().gHasCorrectedCapacity[1]);
    EXPECT_FALSE(s().gHasCorrectedCapacity[2]);
    EXPECT_EQ(s().gCorrectedCapacity[2], 0);
    EXPECT_FALSE(s().gHasCorrectedCapacity[3]);

    // In CFM mode the air-to-liquid message follows and ends the calculation: 1600 x 10 less the
    // step entry.
    mIn.OptCFMorFPM = 0;
    mIn.ComboVelocityStep = QStringLiteral("100");
    EXPECT_EQ(runAnswering(2), PhaseResult::Ended);
    EXPECT_EQ(messages().shownTexts(),
        (QStringList { "Warning:Results are far beyond tested ratios of cfm/gpm.",
            "Ratio of air to liquid flow is out of range. Make Max CFM less than 15900" }));

    // Below 25 the calculation ends; while a match search runs the step only goes without.
    mIn.OptCFMorFPM = 1;
    steps(1, 240, 240, 10);
    EXPECT_EQ(runAnswering(1), PhaseResult::Ended);
    EXPECT_EQ(messages().shownTexts(),
        QStringList { "CFM/GPM must be greater than 25 to be within tested range." });
    s().gSearchRunning = true;
    EXPECT_EQ(runAnswering(0), PhaseResult::Continue);
    EXPECT_FALSE(s().gHasCorrectedCapacity[1]);

    // A wet-bulb factor of 0 leaves nothing to divide by.
    s().gSearchRunning = false;
    mWork.WetBulbFactor = 0;
    steps(1, 500, 500, 10);
    EXPECT_EQ(runAnswering(0), PhaseResult::Continue);
    EXPECT_FALSE(s().gHasCorrectedCapacity[1]);
}

TEST_F(FluidSideTest, SteamIsNotCorrected)
{
    // Neither the flow, the circuits nor the temperature are looked at.
    coil(FluidSteam, 0, "0", 400);
    s().gLiquidVelocity = 3.5; // of an earlier coil
    steps(1, 300, 500, 100);
    EXPECT_EQ(runAnswering(0), PhaseResult::Continue);
    for (int step = 1; step <= 3; ++step) {
        EXPECT_EQ(s().gCorrectedCapacity[step], s().gCapacity[step]);
        EXPECT_TRUE(s().gHasCorrectedCapacity[step]);
        EXPECT_FALSE(s().gHasLiquidPressDrop[step]);
    }
    EXPECT_EQ(s().gLiquidVelocity, 0);
    EXPECT_EQ(mWork.WaterPressureDrop, 0);
    EXPECT_EQ(s().gStep, 4);
}

TEST_F(FluidSideTest, RefrigerantCoilsPassThrough)
{
    s().gIsRefrigerantCoil = true;
    s().gFluidKind = FluidRefrigerant;
    s().gLiquidVelocity = 3.5;
    EXPECT_EQ(run(), PhaseResult::Continue);
    EXPECT_EQ(s().gLiquidVelocity, 0);
    EXPECT_FALSE(s().gHasCorrectedCapacity[1]);
}

// ---------------------------------------------------------------------------------------------
// Correction fits, worked by hand from their tables at V = 500 FPM.

TEST(WaterCorrectionFits, AirSideBands)
{
    struct Case {
        const char* name;
        double ratio;
        double hotWater; // 0: not checked
        double chilledWater;
    };
    const Case cases[] = {
        { "first band", 132.99, 0.99985869608, 1.00486166285 },
        { "second band from 133", 133, 0.99983785644, 1.00486438481 },
        { "hot water fourth band includes 400", 400, 0.89747550680, 0 },
        { "hot water exponential above 400", 400.01, 0.91765609379, 0 },
        // 0.4805049 (1.2373903 + 2.7182^-0.5359997377) + 0.0415714285
        { "hot water at 401", 401, 0.91728382828, 0 },
        { "chilled water last band below 400", 399.99, 0, 0.75010311905 },
        { "chilled water power form from 400", 400, 0, 0.74079322907 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hotWater != 0) {
            HotWaterAirSideFit fit;
            EXPECT_NEAR(fit.factor(500, c.ratio), c.hotWater, 1e-10);
        }
        if (c.chilledWater != 0)
            EXPECT_NEAR(ChilledWaterAirSideFactor(500, c.ratio), c.chilledWater, 1e-10);
    }
}

TEST(WaterCorrectionFits, HotWaterAirSideKeepsItsBandBelowTheTestedRatios)
{
    // Below R = 25 no band applies: the velocity coefficients of the step before stay, those of
    // R = 300 here; only K0 follows R. Without a step before, they are 0.
    HotWaterAirSideFit fit;
    const double atBand = fit.factor(500, 300) - (1.07794 - 0.00058727 * 300 - 1.4983e-08 * 300);
    const double below = fit.factor(500, 10) - (1.07794 - 0.00058727 * 10 - 1.4983e-08 * 10);
    EXPECT_NEAR(below, atBand, 1e-15);
    HotWaterAirSideFit fresh;
    EXPECT_NEAR(fresh.factor(500, 10), 1.07794 - 0.00058727 * 10 - 1.4983e-08 * 10, 1e-15);
}

TEST(WaterCorrectionFits, LiquidSideBands)
{
    struct Case {
        const char* name;
        bool hotWater;
        double velocity;
        double factor;
    };
    const Case cases[] = {
        { "hot water below 0.25: W0 alone", true, 0.24, 0.98238176982 },
        { "hot water from 0.25", true, 0.25, 0.84405036984 },
        { "hot water 3 in the first band", true, 3, 0.99463242750 },
        { "hot water 3.01 in the second", true, 3.01, 0.99498036011 },
        { "chilled water 0.99: W0 alone", false, 0.99, 0.97770471362 },
        { "chilled water from 1", false, 1, 0.80327645000 },
        { "chilled water 3 in the first band", false, 3, 0.99465499000 },
        { "chilled water 3.01 in the second", false, 3.01, 0.99532655256 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LiquidSideFit fit
            = c.hotWater ? HotWaterLiquidSideFit(c.velocity) : ChilledWaterLiquidSideFit(c.velocity);
        EXPECT_NEAR(fit.factor(500), c.factor, 1e-10);
    }
}

TEST(WaterCorrectionFits, RowFactorsOfChilledWater)
{
    // 4 rows is the rated coil.
    for (double ratio : { 30.0, 399.0, 400.0, 1500.0 }) {
        EXPECT_EQ(ChilledWaterRowRatioFactor(4, ratio), 1);
        EXPECT_EQ(ChilledWaterRowVelocityFactor(4, ratio / 100), 1);
    }
    // 1 row keeps its quadratic at R = 500: 0.965054 + 0.000219245 x 500 + 4.37216e-07 x 500^2.
    EXPECT_NEAR(ChilledWaterRowRatioFactor(1, 500), 1.1839805, 1e-12);
    EXPECT_NEAR(ChilledWaterRowRatioFactor(7, 500), 1.1839805, 1e-12);
    // 6 rows: quadratic below 400, straight line from 400 on.
    EXPECT_NEAR(ChilledWaterRowRatioFactor(6, 399), 0.92535287425, 1e-11);
    EXPECT_NEAR(ChilledWaterRowRatioFactor(6, 400), 0.929968484, 1e-11);
    EXPECT_NEAR(ChilledWaterRowVelocityFactor(3, 4), 1.0035324, 1e-12);
}

TEST(WaterCorrectionFits, VelocityColumnOfTheRowCorrection)
{
    const std::pair<double, int> cases[]
        = { { 0.1, 1 }, { 1, 1 }, { 1.01, 2 }, { 2, 2 }, { 3.86, 4 }, { 5, 5 }, { 5.01, 6 }, { 8, 6 } };
    for (const auto& [velocity, column] : cases)
        EXPECT_EQ(HotWaterVelocityClass(velocity), column) << velocity;
}

} // namespace
