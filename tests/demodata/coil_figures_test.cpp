// The demo folder's coil test records, rated by the coil engine, give the coil figures they are
// built from (DEMO-DATA.md, section 5: 3/8 in. copper tube, aluminium plate fin, 10 fins per
// inch, standard air at sea level), each within 15 %.
//
// The coil of every case is the worked example, 24 x 36 in. (6.00 sq ft) on the 1 x .866 3/8
// pattern, rated at 500 FPM (3000 CFM). Cooling cases take the wavy fin: the corrugated 4-row
// cooling record is the quick selector's packaged chilled-water module, calibrated lower on
// purpose (about 16,000 Btu/h per sq ft at 550 FPM with the module's water flow).

#include "coils/engine/constants.h"
#include "coils/engine/engine_run.h"
#include "coils/engine/results.h"
#include "coils/engine/test_records.h"
#include "demodata/coil_records.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "support/test_support.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace coils;

namespace {

// Every figure below is a typical catalogue figure, not a test result: 15 % covers it.
constexpr double kTolerance = 0.15;

#define EXPECT_WITHIN_TOLERANCE(actual, typical)                                                             \
    EXPECT_NEAR((actual), (typical), kTolerance* std::abs(typical)) << #actual " against " #typical

class DemoCoilFiguresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setApplicationTitle(coilProgramTitle());
        const QString kelvane = mFolder.file(QStringLiteral("KELVANE"));
        demodata::WriteCoilProgramFolder(kelvane);
        SetEngineConstants(*mState);
        const TestRecordsStatus status = LoadTestRecords(kelvane, *mState);
        ASSERT_TRUE(status.ok) << status.message.toStdString();
        mState->gCanCalculate = true;
        mState->gTubeSpacing = QStringLiteral("1 x .866");
        mState->gTubeSize = QStringLiteral("3/8");
        mIn.ComboTubeSpacingAndSize = QStringLiteral("1 x .866        3/8");
        mIn.ComboFinDensity = QStringLiteral("10");
        mIn.ComboFinHeight = QStringLiteral("24");
        mIn.ComboFinLength = QStringLiteral("36");
        mIn.ComboTubesPulled = QStringLiteral("0");
        mIn.ComboSpecificGravity = QStringLiteral("1");
        mIn.ComboSpecificHeat = QStringLiteral("1");
        mIn.OptCFMorFPM = 1;
        range(500, 500, 100);
    }

    void range(double from, double to, double step)
    {
        mIn.ComboMinFaceVelocity = QString::number(from);
        mIn.ComboMaxfaceVelocity = QString::number(to);
        mIn.ComboVelocityStep = QString::number(step);
    }
    // 4 rows of wavy fin on 45 F water, 80/67 F air, 22.6 gal/min (a 10 F rise at 113,000 Btu/h).
    void chilledWater(const char* circuits)
    {
        duty("Chilled Water", ModeCooling, FluidChilledWater, "Wave", "4", "Wet");
        mIn.ComboNumberofCircuitsinParallel = QString::fromLatin1(circuits);
        mIn.ComboGalPerMin = QStringLiteral("22.6");
        mIn.ComboTempOfFluidInCoil = QStringLiteral("45");
        mIn.ComboAirDryBulb = QStringLiteral("80");
        mIn.ComboAirWetBulb = QStringLiteral("67");
    }
    // Corrugated fin on 180 F water, 60 F air, 17 gal/min in 12 circuits.
    void hotWater(const char* rows)
    {
        duty("Hot Water", ModeHeating, FluidHotWater, "Corrug.", rows, "Dry");
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("12");
        mIn.ComboGalPerMin = QStringLiteral("17");
        mIn.ComboTempOfFluidInCoil = QStringLiteral("180");
        mIn.ComboAirDryBulb = QStringLiteral("60");
    }
    // 4 rows of wavy fin, R-22 in 8 circuits of 12 tubes, 80/67 F air.
    void evaporator(const char* suctionTemp)
    {
        duty("Evaporator", ModeCooling, FluidRefrigerant, "Wave", "4", "Wet");
        mIn.ComboRefrigerantType = QStringLiteral("R-22");
        mIn.ComboCondenserTemp = QStringLiteral("100");
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("8");
        mIn.ComboNumberOfTubesInSeries = QStringLiteral("12");
        mIn.ComboTempOfFluidInCoil = QString::fromLatin1(suctionTemp);
        mIn.ComboAirDryBulb = QStringLiteral("80");
        mIn.ComboAirWetBulb = QStringLiteral("67");
    }
    void duty(const char* text, int mode, int kind, const char* surface, const char* rows, const char* wet)
    {
        mIn.ComboCoilDutyType = QString::fromLatin1(text);
        mState->gHeatCoolMode = mode;
        mState->gFluidKind = kind;
        mIn.ComboCoilSurface = QString::fromLatin1(surface);
        mIn.ComboNumberOfRows = QString::fromLatin1(rows);
        mIn.ComboWetOrDry = QString::fromLatin1(wet);
    }

    // Runs the calculation and its results; no message may come up.
    ResultsTable rate()
    {
        CalcWorkingValues work;
        EXPECT_EQ(RunCoilCalculation(mIn, work, CoilEngineHooks {}, *mState), PhaseResult::Continue);
        EXPECT_TRUE(testing_support::messages().shown().isEmpty());
        ResultsInputs results;
        results.ComboCoilDutyType = mIn.ComboCoilDutyType;
        results.ComboTempOfFluidInCoil = mIn.ComboTempOfFluidInCoil;
        results.ComboTubesPulled = mIn.ComboTubesPulled;
        return FillResults(results, work, CoilEngineHooks {}, *mState);
    }
    CoilEngineState& s() { return *mState; }

    testing_support::TempFolder mFolder;
    std::unique_ptr<CoilEngineState> mState = std::make_unique<CoilEngineState>();
    CoilDesignInputs mIn;
};

} // namespace

TEST_F(DemoCoilFiguresTest, ChilledWaterWorkedExample)
{
    // About 113,000 Btu/h total, 78,000 sensible, leaving 56.0/54.9 F, 10 F water rise.
    chilledWater("24");
    rate();
    EXPECT_WITHIN_TOLERANCE(s().gCapacity[1], 113000);
    EXPECT_WITHIN_TOLERANCE(s().gSensibleCapacity[1], 78000);
    EXPECT_WITHIN_TOLERANCE(80 - s().gLeavingDryBulb[1], 80 - 56.0);
    EXPECT_WITHIN_TOLERANCE(67 - s().gLeavingWetBulb[1], 67 - 54.9);
    EXPECT_WITHIN_TOLERANCE(s().gLeavingWaterTemp[1] - 45, 10);
}

TEST_F(DemoCoilFiguresTest, AirPressureDropOfFourCorrugatedRows)
{
    // 0.09 in. of water a dry row at 500 FPM: 0.36 dry, 0.52 wet (x 1.45) for 4 rows.
    chilledWater("24");
    mIn.ComboCoilSurface = QStringLiteral("Corrug.");
    EXPECT_EQ(*rate().rows[0].cells[ColAirPressDrop], ".52");
    mIn.ComboWetOrDry = QStringLiteral("Dry");
    rate();
    EXPECT_WITHIN_TOLERANCE(s().gAirPressDrop[1], 0.36);
}

// The water pressure drop depends on the water flow alone: one figure for the whole airflow
// range, large when few circuits share the flow. 3/8 in. tube: about 0.16 ft of water a foot
// at 3 ft/s, growing as the velocity to the power 1.78, plus about 1 ft of tube a return bend;
// about 2 ft with 24 circuits (2.9 ft/s), 14 ft with 12 (5.8 ft/s); 9 circuits, the most the
// design window offers, run 7.8 ft/s and about 32 ft.
TEST_F(DemoCoilFiguresTest, WaterPressureDropFollowsTheTubeVelocityNotTheAirflow)
{
    struct Case {
        const char* circuits;
        double velocity; // ft/s: 3.09 ft/s per gal/min in one circuit
        double typical; // ft of water
    };
    const Case cases[] = { { "24", 2.91, 2.0 }, { "12", 5.82, 14.0 }, { "9", 7.76, 32.0 } };
    range(300, 600, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.circuits);
        chilledWater(c.circuits);
        const ResultsTable table = rate();
        EXPECT_DOUBLE_EQ(s().gLiquidVelocity, c.velocity);
        // Tubes of a circuit: 96 / circuits, 3 ft each; return bends: half as many, less one.
        const double tubes = 96 / vb::Val(QString::fromLatin1(c.circuits));
        const double friction = 0.16 * std::pow(c.velocity / 3, 1.78); // ft of water a foot
        EXPECT_WITHIN_TOLERANCE(s().gLiquidPressDrop[1], friction * (3 * tubes + (tubes / 2 - 1)));
        EXPECT_WITHIN_TOLERANCE(s().gLiquidPressDrop[1], c.typical);
        ASSERT_EQ(table.rows.size(), 4);
        for (const ResultRow& row : table.rows)
            EXPECT_EQ(row.cells[ColLiquidPressDrop], table.rows[0].cells[ColLiquidPressDrop]);
    }
}

TEST_F(DemoCoilFiguresTest, HotWater)
{
    // 2 rows: about 173,000 Btu/h, 60 F air leaving at about 113 F, 17 gal/min dropping 20 F.
    hotWater("2");
    rate();
    EXPECT_WITHIN_TOLERANCE(s().gCapacity[1], 173000);
    EXPECT_WITHIN_TOLERANCE(s().gLeavingDryBulb[1] - 60, 113 - 60);
    EXPECT_WITHIN_TOLERANCE(180 - s().gLeavingWaterTemp[1], 20);
    // 1 row: 16,800 Btu/h per sq ft, leaving air about 91 F.
    hotWater("1");
    rate();
    EXPECT_WITHIN_TOLERANCE(s().gCapacity[1] / 6, 16800);
    EXPECT_WITHIN_TOLERANCE(s().gLeavingDryBulb[1] - 60, 91 - 60);
}

TEST_F(DemoCoilFiguresTest, DirectExpansionEvaporator)
{
    // 4 rows at 80/67 F air: about 20,000 Btu/h per sq ft at 45 F suction, 23,500 at 40 F;
    // refrigerant pressure drop 2 to 6 psi.
    evaporator("45");
    rate();
    EXPECT_WITHIN_TOLERANCE(s().gCapacity[1] / 6, 20000);
    EXPECT_GE(s().gLiquidPressDrop[1], 2);
    EXPECT_LE(s().gLiquidPressDrop[1], 6);
    evaporator("40");
    rate();
    EXPECT_WITHIN_TOLERANCE(s().gCapacity[1] / 6, 23500);
}
