// Leaving air and water of the coil engine, and whole calculations of each duty type on
// hand-made test records, worked out by hand from the engine's formulas.

#include "coils/engine/leaving_conditions.h"
#include "engine_run_fixture.h"

#include <cmath>
#include <functional>

using namespace coils;
using coil_engine_test::EngineRunTest;
using testing_support::messages;

namespace {

// One step set up as the fluid side leaves it, then the leaving conditions alone.
class LeavingConditionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetEngineConstants(*mState);
        s().gNumSteps = 0;
        mWork.FinDensity = 10;
        s().gNumRows = 4;
    }
    void heating(const char* duty, bool refrigerant)
    {
        mIn.ComboCoilDutyType = QString::fromLatin1(duty);
        s().gHeatCoolMode = ModeHeating;
        s().gIsRefrigerantCoil = refrigerant;
    }
    void cooling(const char* duty, bool refrigerant)
    {
        mIn.ComboCoilDutyType = QString::fromLatin1(duty);
        s().gHeatCoolMode = ModeCooling;
        s().gIsRefrigerantCoil = refrigerant;
        mIn.ComboAirDryBulb = QStringLiteral("80");
        mIn.ComboAirWetBulb = QStringLiteral("67");
    }
    // Step 1 at the face velocity and air volume, with the capacity the fluid side gave it.
    void step(double fpm, double cfm, double capacity)
    {
        s().gFaceVelocity[1] = fpm;
        s().gCfm[1] = cfm;
        s().gCapacity[1] = capacity;
        if (!s().gIsRefrigerantCoil) {
            s().gCorrectedCapacity[1] = capacity;
            s().gHasCorrectedCapacity[1] = true;
        }
    }
    void run() { RunLeavingConditions(mIn, mWork, mHooks, *mState); }
    CoilEngineState& s() { return *mState; }

    std::unique_ptr<CoilEngineState> mState = std::make_unique<CoilEngineState>();
    CoilDesignInputs mIn;
    CalcWorkingValues mWork;
    CoilEngineHooks mHooks;
};

TEST_F(LeavingConditionsTest, HeatingCoilWarmsTheAirBySensibleHeat)
{
    // 70 F air, 2000 CFM, 108,000 BTU/Hr: 70 + 108000 / (1.09 x 2000) = 119.541 F.
    heating("Hot Water", false);
    mIn.ComboAirDryBulb = QStringLiteral("70");
    step(500, 2000, 108000);
    run();
    EXPECT_NEAR(s().gLeavingDryBulb[1], 119.5413, 1e-4);
    EXPECT_TRUE(s().gHasLeavingDryBulb[1]);
    EXPECT_FALSE(s().gHasLeavingWetBulb[1]);
    EXPECT_FALSE(s().gHasSensibleCapacity[1]);

    // A condenser has no liquid correction: its capacity is the corrected one.
    heating("Condenser", true);
    s().gCorrectedCapacity[1] = 1; // of an earlier calculation
    run();
    EXPECT_EQ(s().gCorrectedCapacity[1], 108000);
    EXPECT_NEAR(s().gLeavingDryBulb[1], 119.5413, 1e-4);
}

TEST_F(LeavingConditionsTest, CoolingCoilFromTheEnthalpyBalance)
{
    // 80/67 F air (h1 31.4643 Btu/lb, W1 0.0111673), 2000 CFM at 500 FPM, 54,000 BTU/Hr, 10 fins
    // per inch, 4 rows: m = 9000 lb/Hr, dh = 6, h2 = 25.4643; saturation line gives 58.44698 F;
    // k = -0.00018571429 + 0.00036910714 x 500 - 1.1607143e-07 x 500^2 - 3.125e-11 x 500^3
    // = 0.1514437; dry bulb 58.44698 + 0.1514437 x 13 = 60.41575 F; leaving W2 0.00997890;
    // SHR = (6 - 1059.9 (W1 - W2)) / 6 = 0.790075; sensible 42,664.06 BTU/Hr.
    cooling("Chilled Water", false);
    step(500, 2000, 54000);
    run();
    EXPECT_NEAR(s().gLeavingWetBulb[1], 58.446981, 1e-5);
    EXPECT_NEAR(s().gLeavingDryBulb[1], 60.415750, 1e-5);
    EXPECT_NEAR(s().gHumidityRatio, 0.0099788958, 1e-9);
    EXPECT_NEAR(s().gSensibleCapacity[1], 42664.060, 1e-2);
    EXPECT_TRUE(s().gHasLeavingWetBulb[1] && s().gHasLeavingDryBulb[1] && s().gHasSensibleCapacity[1]);
    EXPECT_EQ(s().gStep, 3);
    EXPECT_EQ(s().gEnteringDryBulb, s().gLeavingDryBulb[1]); // the leaving air was the last call's
}

TEST_F(LeavingConditionsTest, CoolingCoilWithoutLeavingAirCoefficientsHasNoDryBulbOrSensible)
{
    // The depression fit covers 6 to 14 fins per inch and 2 to 6 rows; the wet bulb needs none.
    struct Case {
        const char* name;
        double fins, rows;
    };
    const Case cases[] = { { "one row", 10, 1 }, { "15 fins per inch", 15, 4 },
        { "8.5 fins per inch", 8.5, 4 }, { "5 fins per inch", 5, 4 }, { "7 rows", 10, 7 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cooling("Chilled Water", false);
        mWork.FinDensity = c.fins;
        s().gNumRows = c.rows;
        step(500, 2000, 54000);
        s().gLeavingDryBulb[1] = 61; // of an earlier calculation
        s().gSensibleCapacity[1] = 40000;
        run();
        EXPECT_NEAR(s().gLeavingWetBulb[1], 58.446981, 1e-5);
        EXPECT_FALSE(s().gHasLeavingDryBulb[1]);
        EXPECT_FALSE(s().gHasSensibleCapacity[1]);
        EXPECT_EQ(s().gLeavingDryBulb[1], 0);
        EXPECT_EQ(s().gSensibleCapacity[1], 0);
    }
    EXPECT_TRUE(DepressionCoefficientsFor(6, 2).has_value());
    EXPECT_TRUE(DepressionCoefficientsFor(14, 6).has_value());
}

TEST_F(LeavingConditionsTest, SensibleCapacityNeverExceedsTheTotal)
{
    // Air that gains moisture through the coil (W2 above W1) would give an SHR above 1.
    cooling("Chilled Water", false);
    mIn.ComboAirDryBulb = QStringLiteral("95");
    mIn.ComboAirWetBulb = QStringLiteral("60");
    step(500, 2000, 5000);
    run();
    ASSERT_TRUE(s().gHasSensibleCapacity[1]);
    EXPECT_EQ(s().gSensibleCapacity[1], 5000);

    // No capacity: no enthalpy drop, so no sensible heat ratio.
    step(500, 2000, 0);
    run();
    EXPECT_TRUE(s().gHasLeavingWetBulb[1]);
    EXPECT_FALSE(s().gHasSensibleCapacity[1]);
}

TEST_F(LeavingConditionsTest, LeavingWaterByDutyText)
{
    // 20 gal/min of water, cp 1: 20 x 8.33 x 60 = 9996 Btu/Hr per F; 99,960 BTU/Hr moves it 10 F.
    struct Case {
        const char* duty;
        bool coolingCoil;
        bool refrigerant;
        bool hasLeavingWater;
        double leaving;
    };
    const Case cases[] = {
        { "Hot Water", false, false, true, 170 },
        { "Chilled Water", true, false, true, 190 },
        { "Evaporator", true, true, true, 190 },
        { "Steam", false, false, false, 0 },
        { "Condenser", false, true, false, 0 },
        { "hot water", false, false, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duty);
        c.coolingCoil ? cooling(c.duty, c.refrigerant) : heating(c.duty, c.refrigerant);
        mIn.ComboTempOfFluidInCoil = QStringLiteral("180");
        mIn.ComboSpecificHeat = QStringLiteral("1.00");
        s().gGpm = 20;
        step(500, 2000, 99960);
        s().gLeavingWaterTemp[1] = 55; // of an earlier calculation
        run();
        EXPECT_EQ(s().gHasLeavingWaterTemp[1], c.hasLeavingWater);
        EXPECT_NEAR(s().gLeavingWaterTemp[1], c.leaving, 1e-9);
    }

    // An evaporator whose flow entry is empty has no leaving water.
    cooling("Evaporator", true);
    s().gGpm = 0;
    run();
    EXPECT_FALSE(s().gHasLeavingWaterTemp[1]);
    EXPECT_EQ(s().gCorrectedCapacity[1], 99960);
}

// ---------------------------------------------------------------------------------------------
// Whole calculations, one per duty type. Expected figures are worked by hand from the formulas
// (intermediate values in the comments), to 1e-6 relative unless said.

void expectRel(double actual, double expected, double rel = 1e-6)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

TEST_F(EngineRunTest, HotWaterCoil)
{
    hotWater();
    ASSERT_EQ(run(), PhaseResult::Continue);
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(mProgress, (QList<int> { 10, 12, 15, 20, 25 }));
    EXPECT_EQ(s().gHtRecordNo, 86);
    EXPECT_EQ(s().gNumSteps, 1);
    // 150 + 0.3 V per sq ft per F at 120 F (180 - 60): 32,400 and 36,000; times 6.00 sq ft.
    EXPECT_EQ(s().gCfm[1], 2400);
    EXPECT_EQ(s().gCfm[2], 3000);
    expectRel(s().gUncorrectedCapacity[1], 32400);
    expectRel(s().gCapacity[1], 194400);
    expectRel(s().gCapacity[2], 216000);
    // V^2 / 10^6 x dry 1 x Flat 0.8.
    expectRel(s().gAirPressDrop[1], 0.128);
    expectRel(s().gAirPressDrop[2], 0.2);
    // 3.09 x 20 / 12 = 5.15 ft/s. Friction 10^(1.758389595 log 5.15 - 1.749134946) = 0.318053
    // x (1.34 - 0.36 - 3.3884e-13 x 180^2) = 0.98 x 13 ft (3 x 48 / 12 + (48 / 2 / 12 - 1))
    // = 4.051995 -> 4.05 ft of water.
    EXPECT_DOUBLE_EQ(s().gLiquidVelocity, 5.15);
    EXPECT_DOUBLE_EQ(mWork.WaterPressureDrop, 4.05);
    EXPECT_TRUE(s().gHasLiquidPressDrop[1] && s().gHasLiquidPressDrop[2]);
    EXPECT_DOUBLE_EQ(s().gLiquidPressDrop[2], 4.05);
    // Step 1, R = 120 CFM/GPM (first band): air side K0 + K1 V + K2 V^2 = 1.0010713, liquid side
    // (5 < LV <= 8 band) 1.0254855, row correction (2 rows, class 6) 1: fluid factor 1.0265842.
    // Step 2, R = 150 (second band): 0.9973697 x 1.0302309 = 1.0275210.
    expectRel(s().gFluidFactor[1], 1.0265841547);
    expectRel(s().gFluidFactor[2], 1.0275210421);
    expectRel(s().gCorrectedCapacity[1], 199567.95966);
    expectRel(s().gCorrectedCapacity[2], 221944.54509);
    // 60 + Q / (1.09 CFM); 180 - Q / (20 x 8.33 x 60).
    expectRel(s().gLeavingDryBulb[1], 136.28744635);
    expectRel(s().gLeavingDryBulb[2], 127.87294957);
    expectRel(s().gLeavingWaterTemp[1], 160.03521812);
    expectRel(s().gLeavingWaterTemp[2], 157.79666416);
    EXPECT_FALSE(s().gHasLeavingWetBulb[1]);
    EXPECT_FALSE(s().gHasRefrigFlow[1]);
    EXPECT_EQ(s().gStep, 3); // the hot-water step loop's counter, one past its 2 steps
}

TEST_F(EngineRunTest, ChilledWaterCoil)
{
    chilledWater();
    ASSERT_EQ(run(), PhaseResult::Continue);
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(mProgress, (QList<int> { 10, 12, 15, 25 }));
    EXPECT_EQ(s().gHtRecordNo, 112);
    // Wet-bulb factor at 67 F and 45 F water: 1.15036 - 0.046988 x 67 + 0.000745138 x 67^2
    // - 0.03475374 x 15 = 0.8257824; capacity (12000 + 16 V) x 6 x 0.8257824.
    expectRel(mWork.WetBulbFactor, 0.825782382);
    expectRel(s().gCapacity[1], 91166.374973);
    expectRel(s().gCapacity[2], 99093.885840);
    // Wet: V^2 / 10^6 x 1.5 x Corrug. 1.
    expectRel(s().gAirPressDrop[1], 0.24);
    expectRel(s().gAirPressDrop[2], 0.375);
    // 3.09 x 24 / 12 = 6.18 ft/s; friction 10^(1.779 log 6.18 - 1.633708) = 0.593554 x
    // (0.9465 + 0.0061 x 6.18 - 0.0001 x 6.18^2) = 0.980379 x 27 ft (3 x 96 / 12 + 3)
    // = 15.711518 -> 15.71 ft of water.
    EXPECT_DOUBLE_EQ(s().gLiquidVelocity, 6.18);
    EXPECT_DOUBLE_EQ(mWork.WaterPressureDrop, 15.71);
    // R = 100 and 125 (first band): air side 1.0193018 and 1.0055322, liquid side 1.0893457 and
    // 1.1040621, both row factors 1 (4 rows); the wet-bulb factor in the fluid factor comes out
    // again in the corrected capacity.
    expectRel(s().gFluidFactor[1], 0.91692567369);
    expectRel(s().gCorrectedCapacity[1], 101228.594375);
    expectRel(s().gCorrectedCapacity[2], 110011.052549);
    // Step 1: dh = 101228.59 / (2400 x 4.5) = 9.373018, h2 = 22.091308 Btu/lb -> wet bulb
    // 52.982863 F; k(400) = 0.1268857 -> dry bulb 54.632377 F; W2 = 0.00815162; SHR 0.6589916.
    expectRel(s().gLeavingWetBulb[1], 52.982862686);
    expectRel(s().gLeavingDryBulb[1], 54.632376954);
    expectRel(s().gSensibleCapacity[1], 66708.790757);
    expectRel(s().gLeavingWetBulb[2], 55.030695775);
    expectRel(s().gLeavingDryBulb[2], 56.999464502);
    expectRel(s().gSensibleCapacity[2], 75435.493012);
    // 45 + Q / (24 x 8.33 x 60).
    expectRel(s().gLeavingWaterTemp[1], 53.439091835);
    expectRel(s().gLeavingWaterTemp[2], 54.171256215);
    EXPECT_EQ(s().gStep, 3);
}

TEST_F(EngineRunTest, SteamCoil)
{
    steam();
    ASSERT_EQ(run(), PhaseResult::Continue);
    EXPECT_TRUE(messages().shown().isEmpty());
    // 5 psig: 226.6 F; 166.6 F over the air. (100 + 0.2 V) x 166.6 x 6.
    EXPECT_DOUBLE_EQ(s().gFluidTemp, 226.6);
    EXPECT_EQ(s().gHtRecordNo, 85);
    expectRel(s().gCapacity[1], 179928);
    expectRel(s().gCapacity[2], 199920);
    expectRel(s().gCorrectedCapacity[2], 199920);
    expectRel(s().gAirPressDrop[1], 0.128);
    expectRel(s().gLeavingDryBulb[1], 128.77981651);
    expectRel(s().gLeavingDryBulb[2], 121.13761468);
    // No liquid velocity, water pressure drop or leaving water for steam.
    EXPECT_EQ(s().gLiquidVelocity, 0);
    EXPECT_FALSE(s().gHasLiquidPressDrop[1]);
    EXPECT_FALSE(s().gHasLeavingWaterTemp[1]);
    EXPECT_FALSE(s().gHasRefrigFlow[1]);
}

TEST_F(EngineRunTest, EvaporatorCoil)
{
    evaporator();
    ASSERT_EQ(run(), PhaseResult::Continue);
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(s().gHtRecordNo, 106);
    // Wet-bulb factor at 67 F and 40 F: 0.9995511; capacity (10000 + 20 V) x 6 x 0.9995511.
    expectRel(s().gCapacity[1], 107951.516856);
    expectRel(s().gCapacity[2], 119946.129840);
    EXPECT_EQ(s().gCorrectedCapacity[2], s().gCapacity[2]);
    expectRel(s().gAirPressDrop[1], 0.192); // wet 1.5 x Flat 0.8
    // hL(85) = 36.0421 - 0.2982 x 85 + 0.00326119 x 85^2, hV(60) = 102.667 + 0.146998 x 60
    // - 0.00052467 x 60^2: effect 75.34087 Btu/lb. Step 1: flow 18000 / 75.34087 x 6 / 60 =
    // 23.891415 lb/min, 2.986427 a circuit; friction 10^(1.67922 log x + 0.2552725) = 11.302045;
    // refrigerant factor 2.257 e^(-0.017 x 60) = 0.8138628; 41 ft a circuit (36 x 12 / 12 +
    // 96 / 8 / 2 - 1): 41 x 11.302045 x 0.8138628 / 100 = 3.771309 psi.
    expectRel(s().gRefrigEnthalpyDiff, 75.34087025);
    expectRel(s().gRefrigFlow[1], 23.891415032);
    expectRel(s().gLiquidPressDrop[1], 3.771308794);
    expectRel(s().gLiquidPressDrop[2], 4.501207016);
    EXPECT_TRUE(s().gHasLiquidPressDrop[2] && s().gHasRefrigFlow[2]);
    // Leaving air as for any cooling coil: dh = 107951.5 / 10800 = 9.995511.
    expectRel(s().gLeavingWetBulb[1], 51.911859040);
    expectRel(s().gLeavingDryBulb[1], 53.561373308);
    expectRel(s().gSensibleCapacity[1], 69610.312897);
    expectRel(s().gSensibleCapacity[2], 79551.211512);
    EXPECT_FALSE(s().gHasLeavingWaterTemp[1]); // the flow entry is empty
    EXPECT_EQ(s().gLiquidVelocity, 0);
}

TEST_F(EngineRunTest, CondenserCoil)
{
    condenser();
    ASSERT_EQ(run(), PhaseResult::Continue);
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(s().gHtRecordNo, 93);
    // (200 + 0.4 V) x 25 F (110 - 85): 9000 and 10000 per sq ft; x 6.
    expectRel(s().gUncorrectedCapacity[1], 9000);
    expectRel(s().gCapacity[1], 54000);
    expectRel(s().gCapacity[2], 60000);
    EXPECT_EQ(s().gCorrectedCapacity[1], 54000);
    expectRel(s().gAirPressDrop[2], 0.25);
    // hL(95) = 37.14534, hV(60) = 109.59807: effect 72.45273 Btu/lb. Step 1: 9000 / 72.45273 x
    // 6 / 60 = 12.421892 lb/min, 2.070315 a circuit; 3/8 condenser polynomial 2.804109;
    // 36669.882 x 110^-2.174 = 1.3375863; 41 ft: 1.537802 psi.
    expectRel(s().gRefrigEnthalpyDiff, 72.45272825);
    expectRel(s().gLiquidPressDrop[1], 1.537802386);
    expectRel(s().gLiquidPressDrop[2], 1.841329054);
    expectRel(s().gLeavingDryBulb[1], 105.64220183);
    expectRel(s().gLeavingDryBulb[2], 103.34862385);
    EXPECT_FALSE(s().gHasLeavingWetBulb[1]);
    EXPECT_FALSE(s().gHasLeavingWaterTemp[1]);
}

TEST_F(EngineRunTest, NoCellKeepsAFigureOfAnEarlierCalculation)
{
    // A chilled-water calculation fills every result; a steam coil after it has no leaving wet
    // bulb, sensible capacity, liquid pressure drop, leaving water or liquid velocity.
    chilledWater();
    ASSERT_EQ(run(), PhaseResult::Continue);
    steam();
    ASSERT_EQ(run(), PhaseResult::Continue);
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(s().gHasLeavingWetBulb[step]);
        EXPECT_FALSE(s().gHasSensibleCapacity[step]);
        EXPECT_FALSE(s().gHasLiquidPressDrop[step]);
        EXPECT_FALSE(s().gHasLeavingWaterTemp[step]);
        EXPECT_EQ(s().gLiquidPressDrop[step], 0);
        EXPECT_EQ(s().gLeavingWaterTemp[step], 0);
        EXPECT_TRUE(s().gHasLeavingDryBulb[step]);
    }
    EXPECT_EQ(s().gLiquidVelocity, 0);

    // An R-502 condenser has no pressure-drop formula: its pressure drop is empty, its flow not.
    condenser();
    mIn.ComboRefrigerantType = QStringLiteral("R-502");
    messages().setNextAnswer(platform::ResultOk);
    ASSERT_EQ(run(), PhaseResult::Continue);
    EXPECT_EQ(
        messages().shownTexts(), QStringList { "Pressure drop formula not developed near line 40430." });
    EXPECT_FALSE(s().gHasLiquidPressDrop[1]);
    EXPECT_TRUE(s().gHasRefrigFlow[1]);
}

TEST_F(EngineRunTest, NoResultIsEverNotANumber)
{
    // Entries at the edges of what the engine takes: saturated air, saturated air at boiling,
    // hot water at 212 F, a falling range.
    struct Case {
        const char* name;
        std::function<void()> coil;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        { "saturated air", [this] { chilledWater(); }, "air", "80" },
        { "saturated air at boiling", [this] { evaporator(); }, "air", "212" },
        { "water at 212 F", [this] { hotWater(); }, "fluid", "212" },
        { "falling range", [this] { steam(); }, "max", "300" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        c.coil();
        const QString value = QString::fromLatin1(c.value);
        if (QLatin1String(c.field) == QLatin1String("air")) {
            mIn.ComboAirDryBulb = value;
            mIn.ComboAirWetBulb = value;
        } else if (QLatin1String(c.field) == QLatin1String("fluid")) {
            mIn.ComboTempOfFluidInCoil = value;
        } else {
            mIn.ComboMaxfaceVelocity = value;
        }
        ASSERT_EQ(run(), PhaseResult::Continue);
        for (const StepArray* a : { &s().gCfm, &s().gCapacity, &s().gAirPressDrop, &s().gCorrectedCapacity,
                 &s().gLiquidPressDrop, &s().gLeavingDryBulb, &s().gLeavingWetBulb, &s().gSensibleCapacity,
                 &s().gLeavingWaterTemp, &s().gFluidFactor, &s().gRefrigFlow })
            for (double v : *a)
                ASSERT_TRUE(std::isfinite(v));
    }
    // The falling range has no step at all.
    EXPECT_EQ(s().gNumSteps, -1);
    EXPECT_EQ(s().gStep, 1);

    // Air with its wet bulb above its dry bulb does not exist: the run ends with a word and no
    // figures rather than rating it.
    messages().clear();
    chilledWater();
    mIn.ComboAirWetBulb = QStringLiteral("90");
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(run(), PhaseResult::Ended);
    EXPECT_EQ(messages().shownTexts(),
        QStringList { QStringLiteral("Entering Air Wet Bulb cannot be above Entering Air Dry Bulb.") });
}

} // namespace
