// Moist-air properties of the coil engine and the saturation temperature of steam, against
// published figures.

#include "coils/engine/psychrometrics.h"
#include "engine_run_fixture.h"

#include <cmath>

using namespace coils;
using coil_engine_test::EngineRunTest;
using testing_support::messages;

namespace {

class PsychrometricsTest : public ::testing::Test {
protected:
    void SetUp() override { SetEngineConstants(mState); }
    CoilEngineState mState;
};

constexpr double kPsiaPerKpa = 0.1450377; // 1 kPa in psia

double fahrenheit(double celsius)
{
    return celsius * 1.8 + 32;
}

TEST_F(PsychrometricsTest, SaturationPressureFollowsTheTablesOverIceAndWater)
{
    // Saturation pressure of water vapour, kPa, ASHRAE Handbook - Fundamentals (2017), chapter
    // 1, Table 3 (the IAPWS formulations). Over ice below 0 C, over liquid water from 0 C. The
    // ice equation is the handbook's own (its coefficients exactly); the water side is the
    // Keenan-Keyes series, which keeps within 0.1 % of the tables from 0 to 100 C. Tolerance
    // 0.1 % (the Pa-to-psia factor 0.00014504 alone is 0.001 % off).
    struct Case {
        double celsius;
        double kpa;
    };
    const Case ice[] = { { -40, 0.012841 }, { -20, 0.10326 }, { -10, 0.25990 }, { -0.01, 0.61115 } };
    const Case water[]
        = { { 0, 0.61121 }, { 20, 2.3392 }, { 25, 3.1699 }, { 40, 7.3849 }, { 60, 19.946 }, { 100, 101.42 } };
    for (const auto& table : { std::pair { "ice", &ice[0] }, std::pair { "water", &water[0] } }) {
        const int count = table.second == &ice[0] ? std::size(ice) : std::size(water);
        for (int i = 0; i < count; ++i) {
            const Case& c = table.second[i];
            SCOPED_TRACE(std::string(table.first) + " " + std::to_string(c.celsius) + " C");
            const std::optional<double> p = SaturationPressure(fahrenheit(c.celsius), mState);
            ASSERT_TRUE(p.has_value());
            EXPECT_NEAR(*p / kPsiaPerKpa, c.kpa, c.kpa * 0.001);
        }
    }
    // 32 F itself is water (273.15 K is not below 273.15 K); 31.9 F is ice.
    EXPECT_NEAR(*SaturationPressure(32, mState), 0.61121 * kPsiaPerKpa, 0.61121 * kPsiaPerKpa * 0.001);
    EXPECT_LT(*SaturationPressure(31.9, mState), *SaturationPressure(32, mState));
    // At absolute zero there is no pressure to give.
    EXPECT_FALSE(SaturationPressure(-459.67, mState).has_value());
}

TEST_F(PsychrometricsTest, HumidityRatioAndEnthalpyFromDryAndWetBulb)
{
    // The figures the engine's own equations give, checked against a psychrometric chart:
    // 80/67 F is W 0.0112, h 31.5 on the ASHRAE chart No. 1; saturated air at 75 F holds
    // Ws = 0.621945 x 0.43016 / (14.696 - 0.43016) = 0.018754 (ASHRAE Table 2). Tolerance 1e-6
    // on W and 1e-3 on h for the engine's figures, 0.2 % against the handbook's.
    struct Case {
        const char* name;
        double dryBulb, wetBulb;
        double satPressureWet, humidityRatio, enthalpy;
    };
    const Case cases[] = {
        { "80/67 F", 80, 67, 0.32765, 0.011167, 31.464 },
        { "saturated 75 F", 75, 75, 0.43002, 0.018749, 38.535 },
        // Both saturation pressures from the ice equation; the wet-bulb equation stays the one
        // above freezing, as the engine has it.
        { "30/28 F, below freezing", 30, 28, 0.073707, 0.002688, 10.094 },
        { "32 F saturated, water side", 32, 32, 0.088597, 0.0037725, 11.744 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MoistAir> air = MoistAirFromBulbs(c.dryBulb, c.wetBulb, mState);
        ASSERT_TRUE(air.has_value());
        EXPECT_NEAR(air->satPressureWetBulb, c.satPressureWet, 1e-5);
        EXPECT_NEAR(air->humidityRatio, c.humidityRatio, 1e-6);
        EXPECT_NEAR(air->enthalpy, c.enthalpy, 1e-3);
    }
    const MoistAir design = *MoistAirFromBulbs(80, 67, mState);
    EXPECT_NEAR(design.humidityRatio, 0.0112, 0.0112 * 0.005);
    EXPECT_NEAR(design.enthalpy, 31.45, 31.45 * 0.002);
    EXPECT_NEAR(MoistAirFromBulbs(75, 75, mState)->humidityRatio, 0.018754, 0.018754 * 0.002);
    // Saturated air at -10 C (14 F) over ice: 0.25990 kPa = 0.0376955 psia,
    // Ws = 0.621945 x 0.0376955 / (14.695943 - 0.0376955) = 0.0015994.
    EXPECT_NEAR(MoistAirFromBulbs(14, 14, mState)->humidityRatio, 0.0015994, 0.0015994 * 0.002);
}

TEST_F(PsychrometricsTest, PsycCalcsHandsOverThroughTheState)
{
    mState.gEnteringDryBulb = 80;
    mState.gEnteringWetBulb = 67;
    mState.gStep = 17;
    ASSERT_TRUE(PsycCalcs(mState));
    EXPECT_EQ(mState.gStep, 3);
    EXPECT_EQ(mState.gPsyInput[1], 80);
    EXPECT_EQ(mState.gPsyInput[2], 67);
    EXPECT_NEAR(mState.gPsySatPressure[2], 0.32765, 1e-5);
    EXPECT_GT(mState.gPsySatPressure[1], mState.gPsySatPressure[2]);
    EXPECT_NEAR(mState.gHumidityRatio, 0.011167, 1e-6);
    EXPECT_NEAR(mState.gEnthalpy, 31.464, 1e-3);

    // A wet bulb at which the vapour pressure passes the total pressure has no humidity ratio:
    // the call fails and the outputs keep the last air's figures.
    mState.gEnteringDryBulb = 220;
    mState.gEnteringWetBulb = 215;
    EXPECT_FALSE(PsycCalcs(mState));
    EXPECT_EQ(mState.gStep, 2);
    EXPECT_NEAR(mState.gHumidityRatio, 0.011167, 1e-6);
    EXPECT_TRUE(std::isfinite(mState.gEnthalpy));
}

TEST(SteamSaturationTemperature, FollowsTheSteamTablesUpTo200Psig)
{
    // The fit against the saturation temperatures of steam at 14.696 psia plus the gauge
    // pressure, F, from the IAPWS-IF97 saturation equation (region 4): within 1 F from 0 to
    // 200 psig.
    struct Case {
        double psig;
        double engine; // the fit to 0.1 F, as the engine keeps it
        double tables;
    };
    const Case cases[] = {
        { 0, 212.8, 211.95 },
        { 5, 226.6, 227.10 },
        { 15, 249.3, 249.72 },
        { 50, 298.2, 297.65 },
        { 100, 337.7, 337.88 },
        { 150, 366.6, 365.87 },
        { 200, 387.9, 387.80 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psig);
        EXPECT_DOUBLE_EQ(SteamSaturationTemp(c.psig), c.engine);
        EXPECT_NEAR(SteamSaturationTemp(c.psig), c.tables, 1.0);
    }
    // Outside that range the fit leaves the tables: 461.2 F at 250 psig against 406.04 F,
    // 197.3 F at -5 psig against 191.70 F.
    EXPECT_GT(SteamSaturationTemp(250) - 406.04, 50);
    EXPECT_GT(SteamSaturationTemp(-5) - 191.70, 5);
}

TEST_F(EngineRunTest, SteamPressureOutsideTheFitIsRefused)
{
    struct Case {
        const char* psig;
        bool refused;
    };
    const Case cases[]
        = { { "0", false }, { "200", false }, { "200.1", true }, { "250", true }, { "-5", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psig);
        steam();
        mIn.ComboTempOfFluidInCoil = QString::fromLatin1(c.psig);
        if (c.refused) {
            expectEndsWith(QStringLiteral("Steam pressure must be from 0 to 200 psig."));
            EXPECT_EQ(mProgress.size(), 1); // the input phase's 10 only
        } else {
            messages().clear();
            EXPECT_EQ(run(), PhaseResult::Continue);
            EXPECT_TRUE(messages().shown().isEmpty());
        }
        mProgress.clear();
    }
}

} // namespace
