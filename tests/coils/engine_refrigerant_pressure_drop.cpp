// Refrigerant-side pressure drop of evaporator and condenser coils at one airflow step.

#include "coils/engine/refrigerant_pressure_drop.h"
#include "platform/message_service.h"
#include "support/test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace coils;
using testing_support::messages;

namespace {

// Calls the pressure drop alone, without the phases that normally fill the state. The setup
// functions stand in for those phases and write both the form entries and the state values derived
// from them. A test changes single fields after calling one, because a later setup call overwrites
// them.
class RefrigPressDropTest : public ::testing::Test {
protected:
    // The refusal messages are checked for the caption "Coils" further down, so the title is set
    // before each test.
    void SetUp() override { platform::setApplicationTitle(coilProgramTitle()); }

    // A condenser coil of 1/2 in tubes on R-22: 3 rows of 10 tubes, 2 pulled, 4 circuits of 8
    // tubes, 36 in finned, condensing at 100 F with 40 F evaporating.
    void condenser()
    {
        mIn.ComboCondenserTemp = QStringLiteral("100");
        mIn.ComboRefrigerantType = QStringLiteral("R-22");
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("4");
        mIn.ComboNumberOfTubesInSeries = QStringLiteral("8");
        mIn.ComboTempOfFluidInCoil = QStringLiteral("40");
        mIn.ComboFinLength = QStringLiteral("36");
        mIn.ComboTubesPulled = QStringLiteral("2");
        s().gHeatCoolMode = ModeHeating;
        s().gFluidTempEntry = 40;
        s().gNumRows = 3;
        s().gRowTubeCount = 10;
        s().gTubeSize = QStringLiteral("1/2");
        s().gFaceArea = 6;
        s().gStep = 1;
        // Capacity per square foot of face, before any correction. The face area enters only in
        // the flow: 2000 / 75.34087 x 6 / 60 = 2.6546 lb/min, shared by all 4 circuits.
        s().gUncorrectedCapacity[1] = 2000;
    }
    // An evaporator coil of 3/8 in tubes on R-12: 4 rows of 12 tubes, 2 circuits of 12 tubes,
    // 30 in finned, evaporating at 40 F.
    void evaporator()
    {
        mIn.ComboCondenserTemp = QStringLiteral("125");
        mIn.ComboRefrigerantType = QStringLiteral("R-12");
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("2");
        mIn.ComboNumberOfTubesInSeries = QStringLiteral("12");
        mIn.ComboTempOfFluidInCoil = QStringLiteral("40");
        mIn.ComboFinLength = QStringLiteral("30");
        mIn.ComboTubesPulled = QStringLiteral("0");
        s().gHeatCoolMode = ModeCooling;
        s().gFluidTempEntry = 40;
        s().gNumRows = 4;
        s().gRowTubeCount = 12;
        s().gTubeSize = QStringLiteral("3/8");
        s().gFaceArea = 4;
        s().gStep = 1;
        s().gUncorrectedCapacity[1] = 500;
    }
    CoilEngineState& s() { return *mState; }
    // Reads step 1 whatever gStep holds, so checks on another step index the array themselves.
    double drop() { return s().gLiquidPressDrop[1]; }
    void run() { RefrigPressDrop(mIn, s()); }

    std::unique_ptr<CoilEngineState> mState = std::make_unique<CoilEngineState>();
    CoilDesignInputs mIn;
};

TEST_F(RefrigPressDropTest, CondenserAndEvaporatorFromTheirFits)
{
    // Worked by hand from the property, friction and refrigerant-factor fits.
    condenser();
    run();
    // Liquid enthalpy is taken 15 F below condensing (100 - 15 = 85 F) and vapour enthalpy 20 F
    // above evaporating (40 + 20 = 60 F). The difference is the heat each pound of R-22 carries.
    EXPECT_NEAR(s().gRefrigEnthalpyDiff, 75.34087025, 1e-9);
    EXPECT_NEAR(s().gRefrigFlow[1], 2.6546016702003787, 1e-12);
    EXPECT_NEAR(drop(), 0.005735353937998083, 1e-12);
    // The stored temperature is the entry itself, not the 60 F used for the vapour enthalpy.
    EXPECT_EQ(s().gRefrigEvapTemp, 40);

    // Runs on the state the condenser has just used, so figures left over from that duty would
    // show here. The flow is 500 / 92.328494 x 4 / 60 = 0.36103 lb/min.
    evaporator();
    run();
    EXPECT_NEAR(s().gRefrigEnthalpyDiff, 92.328494, 1e-9);
    EXPECT_NEAR(s().gRefrigFlow[1], 0.36102975245467916, 1e-12);
    EXPECT_NEAR(drop(), 0.039048690940222314, 1e-12);
    // The step counter and the tube count are inputs, and the call must leave both as it found
    // them.
    EXPECT_EQ(s().gStep, 1);
    EXPECT_EQ(s().gRowTubeCount, 12);
}

// The limits apply to the shifted temperatures, not to the entries: condensing at 165 F gives 150
// and is rated, 166 F gives 151 and is refused; evaporating at 55 F gives 75 and is rated, 55.1 F
// is refused. Each duty checks only its own temperature, so a condenser at -40 F evaporating and
// an evaporator at 200 F condensing are both rated.
TEST_F(RefrigPressDropTest, TemperaturesOutsideThePropertyFits)
{
    struct Case {
        const char* name;
        bool evaporatorCoil;
        const char* condensing;
        const char* evaporating;
        const char* message; // nullptr: rated
    };
    const Case cases[] = {
        { "condensing 85 F", false, "85", "40", nullptr },
        { "condensing 165 F", false, "165", "40", nullptr },
        { "condensing 166 F", false, "166", "40", "Condensate temp -15 must be between 70 and 150" },
        { "condenser not held to the evaporator range", false, "100", "-40", nullptr },
        { "evaporating -40 F", true, "125", "-40", "Evaporator temp+20 must be between -20 and 75 F" },
        { "evaporating -20 F", true, "125", "-20", nullptr },
        { "evaporating 55 F", true, "125", "55", nullptr },
        { "evaporating 55.1 F", true, "125", "55.1", "Evaporator temp+20 must be between -20 and 75 F" },
        { "evaporator not held to the condenser range", true, "200", "40", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        // The setup has to come before the two temperatures below, since it writes its own values
        // into both entries.
        c.evaporatorCoil ? evaporator() : condenser();
        mIn.ComboCondenserTemp = QString::fromLatin1(c.condensing);
        mIn.ComboTempOfFluidInCoil = QString::fromLatin1(c.evaporating);
        // The evaporating temperature is held twice, as entry text and as a number in the state.
        // The setup put 40 in both, so both are replaced to keep them in agreement.
        s().gFluidTempEntry = mIn.ComboTempOfFluidInCoil.toDouble();
        // A marker no case should produce: a refused step must overwrite it with 0 and a rated one
        // with a finite figure.
        s().gLiquidPressDrop[1] = 9.9; // from an earlier calculation
        if (c.message)
            messages().setNextAnswer(platform::ResultOk);
        run();
        if (c.message) {
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(messages().shown()[0].caption, QStringLiteral("Coils"));
            EXPECT_EQ(drop(), 0);
        } else {
            EXPECT_TRUE(messages().shown().isEmpty());
            EXPECT_NE(drop(), 9.9);
            EXPECT_TRUE(std::isfinite(drop()));
        }
    }
}

TEST_F(RefrigPressDropTest, TubesPerCircuitCountUpToAWholeNumber)
{
    // 29, 30 and 32 tubes in 4 circuits all count as 8 tubes a circuit; 33 as 9.
    struct Case {
        double rows, rowTubes;
        const char* pulled;
    };
    // Only the tube count and the circuits change. Capacity, face area and the tubes-in-series
    // entry stay fixed, so flow and friction per circuit are equal and any difference in the drop
    // comes from the equivalent length.
    auto dropFor = [this](const Case& c) {
        evaporator();
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("4");
        s().gNumRows = c.rows;
        s().gRowTubeCount = c.rowTubes;
        mIn.ComboTubesPulled = QString::fromLatin1(c.pulled);
        run();
        return drop();
    };
    const double eight = dropFor({ 2, 16, "0" });
    EXPECT_GT(eight, 0);
    EXPECT_DOUBLE_EQ(dropFor({ 2, 16, "2" }), eight);
    EXPECT_DOUBLE_EQ(dropFor({ 2, 16, "3" }), eight);
    const double nine = dropFor({ 3, 11, "0" });
    // one more tube a circuit adds half a foot to the circuit's equivalent length, ft
    const double straight = 30.0 * 12 / 12;
    // The straight run uses the entered 12 tubes in series, the bends use the counted tubes. The
    // lengths are 30 + 4.5 - 1 = 33.5 ft and 30 + 4 - 1 = 33 ft, a ratio of about 1.01515.
    EXPECT_NEAR(nine / eight, (straight + 9.0 / 2 - 1) / (straight + 8.0 / 2 - 1), 1e-12);
}

TEST_F(RefrigPressDropTest, R502CondenserHasNoFormulaAndSaysSoOncePerRun)
{
    condenser();
    mIn.ComboRefrigerantType = QStringLiteral("R-502");
    messages().setNextAnswer(platform::ResultOk);
    run();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(
        messages().shown()[0].text, QStringLiteral("Pressure drop formula not developed near line 40430."));
    EXPECT_EQ(drop(), 0);
    EXPECT_TRUE(s().gR502MessageShown);

    // Step 2 of the same calculation: the flag in the state is still set, so no second message
    // appears and no answer is queued for one. The setup fills capacity for step 1 only, hence the
    // value given here. The flow is still worked out although the drop stays 0.
    s().gStep = 2;
    s().gUncorrectedCapacity[2] = 2500;
    run();
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(s().gLiquidPressDrop[2], 0);
    EXPECT_GT(s().gRefrigFlow[2], 0);
}

// An entry that is empty, zero or unknown gives a silent zero, unlike a temperature outside its
// range, which brings up a message.
TEST_F(RefrigPressDropTest, StepsThatCannotBeRatedKeepNoEarlierValue)
{
    struct Case {
        const char* name;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        { "no circuits entered", "circuits", "" },
        { "no tubes per circuit entered", "series", "" },
        { "no refrigerant entered", "refrigerant", "" },
        { "unknown refrigerant", "refrigerant", "R-134a" },
        { "no circuits", "circuits", "0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the valid entries on each pass, so that one bad field at a time is tested.
        evaporator();
        const QString value = QString::fromLatin1(c.value);
        if (QLatin1String(c.field) == QLatin1String("circuits"))
            mIn.ComboNumberofCircuitsinParallel = value;
        else if (QLatin1String(c.field) == QLatin1String("series"))
            mIn.ComboNumberOfTubesInSeries = value;
        else
            mIn.ComboRefrigerantType = value;
        s().gLiquidPressDrop[1] = 9.9;
        // The enthalpy difference is a single value shared by all steps, not one per step, so an
        // old figure must be cleared along with the drop.
        s().gRefrigEnthalpyDiff = 80;
        run();
        EXPECT_EQ(drop(), 0);
        EXPECT_EQ(s().gRefrigEnthalpyDiff, 0);
        EXPECT_TRUE(messages().shown().isEmpty());
    }
}

// Steps 0 and 501 lie on either side of the usable range 1 to 500. The zeros expected here are
// those the new state starts with, since neither call may write a drop, not even into the nearest
// slot.
TEST_F(RefrigPressDropTest, StepPastTheArraysStoresNothing)
{
    evaporator();
    s().gStep = 501;
    run();
    s().gStep = 0;
    run();
    EXPECT_EQ(drop(), 0);
    EXPECT_EQ(s().gLiquidPressDrop[0], 0);
    EXPECT_EQ(s().gLiquidPressDrop[500], 0);
}

} // namespace
