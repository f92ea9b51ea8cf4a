// The engine's input phase: entry checks with their messages, the driving temperature
// difference, and which test records a configuration is rated on.

#include "coils/engine/calculation_inputs.h"
#include "coils/engine/constants.h"
#include "coils/engine/test_records.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "support/test_support.h"

#include <QList>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace coils;
using testing_support::messages;

namespace {

// Each test starts from a chilled-water configuration that passes the input phase, changes the few
// entries it is about and calls run(). The entries live in two places: the texts in mIn, and the
// pattern and duty codes in mState, which setPattern and setDuty write. A test that changes only
// one of the two gets a mixed configuration.
class CalculationInputsTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a state
    // without constants or records.
    void SetUp() override
    {
        // The title becomes the caption of the boxes; expectBox compares it with "Coils".
        platform::setApplicationTitle(coilProgramTitle());
        SetEngineConstants(*mState);
        const TestRecordsStatus status
            = LoadTestRecords(testing_support::fixturePath(QStringLiteral("coils/records")), *mState);
        ASSERT_TRUE(status.ok) << status.message.toStdString();
        // Both hooks capture this and only record what they are given. In particular,
        // setFinHeightText does not change mIn, so a rewritten height is not seen by a second
        // run() unless the test enters it itself.
        mHooks.setProgress = [this](int percent) { mProgress << percent; };
        mHooks.setFinHeightText = [this](const QString& text) { mFinHeightWrites << text; };
        // A chilled-water coil on the 1 x .866 3/8 pattern, 4 rows of corrugated fin, as the
        // design window holds it after the duty type and pattern were chosen.
        mIn.ComboTubeSpacingAndSize = QStringLiteral("1 x .866        3/8");
        mIn.ComboCoilDutyType = QStringLiteral("Chilled Water");
        mIn.ComboCoilSurface = QStringLiteral("Corrug.");
        mIn.ComboNumberOfRows = QStringLiteral("4");
        mIn.ComboWetOrDry = QStringLiteral("Wet");
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("8");
        mIn.ComboFinDensity = QStringLiteral("12");
        mIn.ComboFinHeight = QStringLiteral("24");
        mIn.ComboFinLength = QStringLiteral("36");
        mIn.ComboTubesPulled = QStringLiteral("0");
        mIn.ComboSpecificGravity = QStringLiteral("1.000");
        mIn.ComboSpecificHeat = QStringLiteral("1.00");
        mIn.ComboGalPerMin = QStringLiteral("20");
        mIn.ComboTempOfFluidInCoil = QStringLiteral("45");
        // 80 dry bulb, 67 wet bulb and 45 degree water satisfy both temperature checks: the water
        // is no warmer than the wet bulb, and the wet bulb is not above the dry bulb.
        mIn.ComboAirDryBulb = QStringLiteral("80");
        mIn.ComboAirWetBulb = QStringLiteral("67");
        mIn.ComboMinFaceVelocity = QStringLiteral("300");
        mIn.ComboMaxfaceVelocity = QStringLiteral("500");
        mIn.ComboVelocityStep = QStringLiteral("50");
        // The record choice follows these state fields. Tests change the pattern here and leave
        // ComboTubeSpacingAndSize at its first value, and the expected records still move with the
        // pattern.
        setPattern("1 x .866", "3/8");
        setDuty(ModeCooling, FluidChilledWater);
        // Without this flag the phase ends with no box and no record choice, which would make most
        // expectations below meaningless.
        mState->gCanCalculate = true;
    }

    void setPattern(const char* spacing, const char* size)
    {
        mState->gTubeSpacing = QString::fromLatin1(spacing);
        mState->gTubeSize = QString::fromLatin1(size);
    }
    // Sets the codes only. ComboCoilDutyType must be changed separately, because the temperature
    // checks and the driving difference go by that text while the record half goes by the mode.
    void setDuty(int heatCoolMode, int fluidKind)
    {
        mState->gHeatCoolMode = heatCoolMode;
        mState->gFluidKind = fluidKind;
    }
    // mWork and mState are the same objects on every call, so values of an earlier run() in the
    // same test are still there when the next one starts. Loops seed or clear what they compare.
    PhaseResult run() { return ReadCalculationInputs(mIn, mWork, mHooks, *mState); }
    // Looks at the last box only; a test that must rule out earlier boxes counts them itself. A
    // failed ASSERT leaves this helper, not the calling test.
    void expectBox(const QString& text)
    {
        ASSERT_FALSE(messages().shown().isEmpty());
        EXPECT_EQ(messages().shown().back().text, text);
        EXPECT_EQ(messages().shown().back().caption, QStringLiteral("Coils"));
        EXPECT_EQ(messages().shown().back().style, platform::MsgOk);
    }

    std::unique_ptr<CoilEngineState> mState = std::make_unique<CoilEngineState>();
    CoilDesignInputs mIn;
    CalcWorkingValues mWork;
    CoilEngineHooks mHooks;
    // Grows with every run(); a test that calls run() more than once clears it before comparing.
    QList<int> mProgress;
    QStringList mFinHeightWrites;
};

// Covers the path from pattern, duty mode, surface and rows to a heat-transfer and a pressure-drop
// record number, and each way the choice can be refused.
TEST_F(CalculationInputsTest, RecordChoiceFollowsPatternDutySurfaceAndRows)
{
    struct Case {
        const char* name;
        const char* spacing;
        const char* size;
        int mode;
        const char* surface;
        const char* rows;
        int ht; // 0: refused
        int pd;
        RecordChoiceOutcome outcome;
    };
    using O = RecordChoiceOutcome;
    // The pressure-drop numbers depend on pattern and rows alone, six records to a pattern: flat
    // with 6 rows on the 1/4 in pattern gives 48 + 6 = 54, and wave with 1 row there gives 48 + 1
    // = 49. The heat-transfer numbers also depend on surface and mode: record 21 is row 3 of a
    // cooling half that starts at 19.
    const Case cases[] = {
        { "first record", "1 x 1", "3/8", ModeHeating, "Flat", "1", 1, 1, O::Chosen },
        { "cooling half", "1 x .866", "3/8", ModeCooling, "Corrug.", "4", 112, 28, O::Chosen },
        { "last records", "1.25 x 1.082", "1/2", ModeCooling, "Wave", "6", 276, 66, O::Chosen },
        { "quarter inch flat", "1 x .866", "1/4", ModeHeating, "Flat", "6", 222, 54, O::Chosen },
        { "quarter inch wave, one row", "1 x .866", "1/4", ModeHeating, "Wave", "1", 223, 49, O::Chosen },
        { "HCorrug. counts as code 3", "1 x .75", "3/8", ModeHeating, "HCorrug.", "2", 62, 20, O::Chosen },
        { "small pattern cooling", ".75 x .650", "3/8", ModeCooling, "Flat", "3", 21, 9, O::Chosen },
        { "5/16 cooling wave", "1 x .625", "5/16", ModeCooling, "Wave", "6", 192, 42, O::Chosen },
        { "rows text with blanks", "1 x 1", "3/8", ModeHeating, "Flat", " 2 ", 2, 2, O::Chosen },
        // would read the 1/2 in pattern's record 230
        { "quarter inch wave, two rows", "1 x .866", "1/4", ModeHeating, "Wave", "2", 0, 0,
            O::OutsidePattern },
        // would read the cooling half's record 7
        { "surface the pattern lacks", "1 x 1", "3/8", ModeHeating, "Corrug.", "1", 0, 0, O::OutsidePattern },
        // would read the next pattern's first record
        { "wave on a two-surface pattern", "1 x .625", "3/8", ModeCooling, "Wave", "6", 0, 0,
            O::OutsidePattern },
        { "seven rows", "1 x .866", "3/8", ModeHeating, "Flat", "7", 0, 0, O::RowsInvalid },
        { "rows not a number", "1 x .866", "3/8", ModeHeating, "Flat", "4 rows", 0, 0, O::RowsInvalid },
        { "half a row", "1 x .866", "3/8", ModeHeating, "Flat", "2.5", 0, 0, O::RowsInvalid },
        { "surface in other case", "1 x .866", "3/8", ModeHeating, "flat", "1", 0, 0, O::SurfaceUnknown },
        { "spacing not in the table", "2 x 2", "3/8", ModeHeating, "Flat", "1", 0, 0, O::SpacingNotFound },
        { "size not listed for the spacing", "1 x 1", "1/2", ModeHeating, "Flat", "1", 0, 0,
            O::SizeNotListed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        setPattern(c.spacing, c.size);
        setDuty(c.mode, c.mode == ModeCooling ? FluidChilledWater : FluidHotWater);
        // The text stays "Hot Water" even for cooling cases. That keeps the wet bulb checks out of
        // the way and shows that gHeatCoolMode, not this text, picks the heating or cooling half.
        mIn.ComboCoilDutyType = QStringLiteral("Hot Water");
        // 15 / .75 is 20 tubes, 15 / 1.25 is 12 and 15 / 1 is 15, so the fin height check cannot
        // end a case before its record choice is tested.
        mIn.ComboFinHeight = QStringLiteral("15"); // a whole number of tubes on every spacing
        mIn.ComboTubesPulled = QStringLiteral("0");
        mIn.ComboCoilSurface = QString::fromLatin1(c.surface);
        mIn.ComboNumberOfRows = QString::fromLatin1(c.rows);
        // Nonzero leftovers make the refused cases meaningful: the phase has to write 0 over them,
        // not merely leave the numbers alone.
        mState->gHtRecordNo = 94; // from an earlier calculation
        mState->gPdRecordNo = 26;
        if (c.ht == 0)
            messages().setNextAnswer(platform::ResultOk);

        const PhaseResult result = run();

        EXPECT_EQ(mWork.choice.outcome, c.outcome);
        EXPECT_EQ(mWork.choice.htRecordNo, c.ht);
        EXPECT_EQ(mWork.choice.pdRecordNo, c.pd);
        EXPECT_EQ(mState->gHtRecordNo, c.ht);
        EXPECT_EQ(mState->gPdRecordNo, c.pd);
        EXPECT_EQ(result, c.ht ? PhaseResult::Continue : PhaseResult::Ended);
        // A spacing or size missing from the table has its own message; the other refusals, for
        // rows, surface or a record outside the pattern, share one.
        if (c.outcome == O::SpacingNotFound || c.outcome == O::SizeNotListed)
            expectBox(QStringLiteral("Tube size with tube spacing, case not found"));
        else if (c.ht == 0)
            expectBox(noTestRecordMessage());
        else
            EXPECT_TRUE(messages().shown().isEmpty());
    }
}

// In the fixture record the heat-transfer factor is the fin density divided by 10, so element 12
// holds 1.2. The factor tables are indexed by the density itself, which makes a shifted index
// visible at once.
TEST_F(CalculationInputsTest, ChosenRecordsGiveTheFactorTables)
{
    mIn.ComboFinDensity = QStringLiteral("12");
    ASSERT_EQ(run(), PhaseResult::Continue);
    ASSERT_EQ(mState->gHtRecordNo, 112);
    EXPECT_DOUBLE_EQ(mState->gHtFinFactor[4], 0.4);
    EXPECT_DOUBLE_EQ(mState->gHtFinFactor[12], 1.2);
    EXPECT_DOUBLE_EQ(mState->gHtFinFactor[20], 2.0);
    EXPECT_DOUBLE_EQ(mState->gPdFinFactorDry[12], 0.9);
    EXPECT_DOUBLE_EQ(mState->gPdFinFactorWet[12], 1.15);
    EXPECT_DOUBLE_EQ(mState->gPdSurfaceFactor[1], 0.8);
    EXPECT_DOUBLE_EQ(mState->gPdSurfaceFactor[3], 1.1);
    // "Corrug." is code 2, between the two surface factors checked above.
    EXPECT_EQ(mWork.SurfaceCode, 2);
    // ComboWetOrDry is "Wet", so the factor comes from the wet table (1.15) and not from the dry
    // one (0.9).
    EXPECT_DOUBLE_EQ(mWork.PdFinFactor, 1.15); // wet coil
    EXPECT_EQ(mProgress, QList<int>({ 10 }));
}

// The records hold factors for even densities; others are averaged from the densities one below
// and one above. The cases trace that average and what happens when a neighbour lies outside a
// table.
TEST_F(CalculationInputsTest, OddAndOutOfTableFinDensities)
{
    struct Case {
        const char* name;
        const char* density;
        const char* wetOrDry;
        int htElement; // element of gHtFinFactor to look at
        double htExpected; // NAN: as the records alone give it
        double pdExpected;
    };
    // Density 9 averages elements 8 and 10: (0.8 + 1.0) / 2 = 0.9. For 10.5 the neighbours 9.5 and
    // 11.5 round half to even, to 10 and 12, and the result goes to element 10. At 21 the
    // pressure-drop table does have an element 22, but it holds 0, so the average is 1.3 / 2.
    const Case cases[] = {
        { "odd density, dry", "9", "Dry", 9, (0.8 + 1.0) / 2, (0.7 + 0.8) / 2 },
        { "odd density, wet", "9", "Wet", 9, (0.8 + 1.0) / 2, (0.95 + 1.05) / 2 },
        { "half a fin rounds to even positions", "10.5", "Dry", 10, (1.0 + 1.2) / 2, (0.8 + 0.9) / 2 },
        { "even density", "16", "Dry", 16, 1.6, 1.1 },
        // neighbour 22 lies past the heat-transfer table: that step is skipped
        { "odd density past the table", "21", "Dry", 20, 2.0, 1.3 / 2 },
        // neighbour 0 lies before both tables: both steps are skipped
        { "density one", "1", "Dry", 1, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mIn.ComboFinDensity = QString::fromLatin1(c.density);
        // Wet or dry changes only the pressure-drop factor: the two density 9 cases expect the
        // same heat-transfer value.
        mIn.ComboWetOrDry = QString::fromLatin1(c.wetOrDry);
        ASSERT_EQ(run(), PhaseResult::Continue);
        EXPECT_DOUBLE_EQ(mState->gHtFinFactor[c.htElement], c.htExpected);
        EXPECT_DOUBLE_EQ(mWork.PdFinFactor, c.pdExpected);
        // Goes over the whole table, so a skipped averaging step may not leave an infinite or
        // undefined number in any element.
        for (double f : mState->gHtFinFactor)
            EXPECT_TRUE(std::isfinite(f));
    }
}

// The comparison is strict: water at 60 with a wet bulb of 60 passes, while 59.9 is refused.
TEST_F(CalculationInputsTest, ChilledWaterNeedsWaterNoWarmerThanTheWetBulb)
{
    struct Case {
        const char* name;
        const char* wetBulb;
        const char* water;
        bool canCalculate;
        bool refused;
    };
    // An empty wet bulb reads as 0, which is below 45. That case also clears gCanCalculate, which
    // alone would end the phase silently, so the expected box proves that the temperature check
    // comes first.
    const Case cases[] = {
        { "equal passes", "60", "60", true, false },
        { "colder wet bulb", "59.9", "60", true, true },
        { "empty wet bulb, before the completeness test", "", "45", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        mProgress.clear();
        mIn.ComboAirWetBulb = QString::fromLatin1(c.wetBulb);
        mIn.ComboTempOfFluidInCoil = QString::fromLatin1(c.water);
        mState->gCanCalculate = c.canCalculate;
        if (c.refused)
            messages().setNextAnswer(platform::ResultOk);
        const PhaseResult result = run();
        EXPECT_EQ(result, c.refused ? PhaseResult::Ended : PhaseResult::Continue);
        if (c.refused) {
            expectBox(QStringLiteral("Entering water temp must be less than entering wet bulb"));
            // The refusal comes before the first progress report; a run that gets past this check
            // reports 10.
            EXPECT_TRUE(mProgress.isEmpty());
        }
    }
}

TEST_F(CalculationInputsTest, AWetBulbAboveTheDryBulbIsRefused)
{
    struct Case {
        const char* name;
        const char* duty;
        const char* dryBulb;
        const char* wetBulb;
        bool refused;
    };
    // Equal temperatures are saturated air and are accepted; only a wet bulb above the dry bulb is
    // refused, here by as little as half a degree.
    const Case cases[] = {
        { "chilled water, wet bulb above", "Chilled Water", "80", "80.5", true },
        { "chilled water, saturated air", "Chilled Water", "80", "80", false },
        { "evaporator, wet bulb above", "Evaporator", "70", "75", true },
        { "evaporator, usual air", "Evaporator", "80", "67", false },
        // Heating coils do not read the wet bulb.
        { "hot water", "Hot Water", "60", "75", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        mIn.ComboCoilDutyType = QString::fromLatin1(c.duty);
        mIn.ComboAirDryBulb = QString::fromLatin1(c.dryBulb);
        mIn.ComboAirWetBulb = QString::fromLatin1(c.wetBulb);
        // 45 degree water is colder than every wet bulb in the table, so the water check cannot
        // produce the box instead of the one under test.
        mIn.ComboTempOfFluidInCoil = QStringLiteral("45");
        if (QByteArray(c.duty) == "Hot Water") {
            mIn.ComboTempOfFluidInCoil = QStringLiteral("180");
            setDuty(ModeHeating, FluidHotWater);
        } else if (QByteArray(c.duty) == "Evaporator") {
            mIn.ComboCondenserTemp = QStringLiteral("125");
            setDuty(ModeCooling, FluidRefrigerant);
        } else {
            setDuty(ModeCooling, FluidChilledWater);
        }
        if (c.refused)
            messages().setNextAnswer(platform::ResultOk);
        const PhaseResult result = run();
        if (c.refused) {
            EXPECT_EQ(result, PhaseResult::Ended);
            // Exactly one box: the phase ends at the first refusal and does not go on to another
            // message.
            ASSERT_EQ(messages().shown().size(), 1);
            expectBox(QStringLiteral("Entering Air Wet Bulb cannot be above Entering Air Dry Bulb."));
        } else {
            EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        }
    }
}

// Incomplete entries are not an error. The phase reports 10 percent, empties some step arrays and
// ends without a box. A refused configuration clears more, as
// RefusedConfigurationLeavesNoEarlierResultBehind shows for gAirPressDrop.
TEST_F(CalculationInputsTest, NothingToCalculateEndsQuietlyWithTheStepArraysEmptied)
{
    mState->gCanCalculate = false;
    mState->gCfm[3] = 1500;
    mState->gCapacity[3] = 42000;
    mState->gAirPressDrop[3] = 0.4;
    EXPECT_EQ(run(), PhaseResult::Ended);
    EXPECT_EQ(mState->gCfm[3], 0);
    EXPECT_EQ(mState->gCapacity[3], 0);
    EXPECT_EQ(mState->gAirPressDrop[3], 0.4); // not one of the arrays every calculation empties
    EXPECT_EQ(mProgress, QList<int>({ 10 }));
}

// The height must be a whole multiple of the tube spacing, and the message offers the nearest
// multiples on either side.
TEST_F(CalculationInputsTest, FinHeightMustHoldWholeTubes)
{
    struct Case {
        const char* name;
        const char* spacing;
        const char* height;
        const char* message; // nullptr: passes
    };
    // 22 / .75 is 29.33, so the suggestions are 29 x .75 = 21.75 and 30 x .75 = 22.5. 24 / 1.25 is
    // 19.2, which gives 19 x 1.25 = 23.75 and 20 x 1.25 = 25.
    const Case cases[] = {
        { "32 tubes of .75", ".75 x .650", "24", nullptr },
        { "between tubes of .75", ".75 x .650", "22",
            "Invalid Fin Height for the Tube Spacing. Perhaps go down to 21.75 or up to 22.5 inches." },
        { "between tubes of 1.25", "1.25 x 1.082", "24",
            "Invalid Fin Height for the Tube Spacing. Perhaps go down to 23.75 or up to 25 inches." },
        { "any whole inch on 1 in spacing", "1 x .625", "23", nullptr },
    };
    // Flat fin has records on the patterns of the passing cases, so these can reach Continue.
    mIn.ComboCoilSurface = QStringLiteral("Flat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        setPattern(c.spacing, "3/8");
        mIn.ComboFinHeight = QString::fromLatin1(c.height);
        if (c.message)
            messages().setNextAnswer(platform::ResultOk);
        EXPECT_EQ(run(), c.message ? PhaseResult::Ended : PhaseResult::Continue);
        if (c.message)
            expectBox(QString::fromLatin1(c.message));
    }
}

// With gSearchRunning set, a height between tubes is not refused. The next lower multiple goes out
// through the hook, and the calculation continues.
TEST_F(CalculationInputsTest, DuringAMatchSearchTheFinHeightIsRewrittenAndTheCallGoesOn)
{
    mState->gSearchRunning = true;
    setPattern("1.25 x 1.082", "3/8");
    mIn.ComboFinHeight = QStringLiteral("24");
    mIn.ComboFinLength = QStringLiteral("36");
    EXPECT_EQ(run(), PhaseResult::Continue);
    EXPECT_EQ(mFinHeightWrites, QStringList({ QStringLiteral("23.75") }));
    // The current call keeps the height it read: 24 is still used for the face area, 24 x 36 / 144
    // = 6, although 23.75 was written out.
    EXPECT_EQ(mWork.FinHeight, 24);
    EXPECT_DOUBLE_EQ(mState->gFaceArea, 24.0 * 36 / 144);

    // 25 is exactly 20 tubes of 1.25, and it is written out as well: during a search the text is
    // set even when nothing has to be corrected.
    mIn.ComboFinHeight = QStringLiteral("25");
    EXPECT_EQ(run(), PhaseResult::Continue);
    EXPECT_EQ(mFinHeightWrites.last(), QStringLiteral("25"));
}

TEST_F(CalculationInputsTest, TubesPulledMayNotExceedTheTubesOfTheCoil)
{
    mIn.ComboNumberOfRows = QStringLiteral("4");
    mIn.ComboFinHeight = QStringLiteral("24");
    // 24 in of height on 1 in spacing is 24 tubes per row, times 4 rows is 96. Pulling all 96
    // still passes; 97 is the first refused number.
    mIn.ComboTubesPulled = QStringLiteral("96");
    EXPECT_EQ(run(), PhaseResult::Continue);

    mIn.ComboTubesPulled = QStringLiteral("97");
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(run(), PhaseResult::Ended);
    expectBox(QStringLiteral("More tubes pulled than possible."));
}

// A refusal must not leave figures of an earlier coil beside the new entries, so the record
// numbers and the step results all return to 0.
TEST_F(CalculationInputsTest, RefusedConfigurationLeavesNoEarlierResultBehind)
{
    ASSERT_EQ(run(), PhaseResult::Continue);
    // The input phase does not compute these; they stand for what a completed calculation would
    // have left in step 1.
    mState->gAirPressDrop[1] = 0.45;
    mState->gLiquidPressDrop[1] = 3.2;
    mState->gLeavingDryBulb[1] = 55;
    mState->gCapacity[1] = 60000;

    mIn.ComboCoilSurface = QStringLiteral("Wave");
    setPattern("1 x .625", "3/8"); // offers no wavy fin
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(run(), PhaseResult::Ended);
    expectBox(noTestRecordMessage());
    EXPECT_EQ(mState->gHtRecordNo, 0);
    EXPECT_EQ(mState->gPdRecordNo, 0);
    for (double v : { mState->gAirPressDrop[1], mState->gLiquidPressDrop[1], mState->gLeavingDryBulb[1],
             mState->gCapacity[1] })
        EXPECT_EQ(v, 0);

    // a match search meets such configurations by the dozen: they are refused without a box
    mState->gSearchRunning = true;
    // No answer is queued for this run, and the earlier box is cleared first so that an empty list
    // really means silence.
    messages().clear();
    EXPECT_EQ(run(), PhaseResult::Ended);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// Which two temperatures are subtracted depends on the duty text: fluid minus dry bulb for hot
// water and steam, wet bulb minus fluid for chilled water and evaporator, condensing temperature
// minus dry bulb for a condenser.
TEST_F(CalculationInputsTest, DrivingTemperatureDifferenceByDuty)
{
    struct Case {
        const char* duty;
        int mode;
        int kind;
        const char* fluid;
        double deltaTemp;
        double fluidTemp;
    };
    // dry bulb 80, wet bulb 67, condensing 125
    const Case cases[] = {
        { "Hot Water", ModeHeating, FluidHotWater, "180", 100, 180 },
        { "Chilled Water", ModeCooling, FluidChilledWater, "45", 22, 45 },
        { "Evaporator", ModeCooling, FluidRefrigerant, "40", 27, 40 },
        { "Condenser", ModeHeating, FluidRefrigerant, "40", 45, 40 },
        { "Steam", ModeHeating, FluidSteam, "5", 146.6, 226.6 },
        { "hot water", ModeHeating, FluidHotWater, "180", 12.5, 180 }, // no duty: unchanged
    };
    mIn.ComboCondenserTemp = QStringLiteral("125");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duty);
        mIn.ComboCoilDutyType = QString::fromLatin1(c.duty);
        mIn.ComboTempOfFluidInCoil = QString::fromLatin1(c.fluid);
        setDuty(c.mode, c.kind);
        // A recognisable start value: the lower-case "hot water" matches no duty, so 12.5 must
        // survive that run, and the other cases must overwrite it.
        mState->gDeltaTemp = 12.5;
        ASSERT_EQ(run(), PhaseResult::Continue);
        EXPECT_NEAR(mState->gDeltaTemp, c.deltaTemp, 1e-9);
        EXPECT_NEAR(mState->gFluidTemp, c.fluidTemp, 1e-9);
        // The entry is kept as typed beside the converted temperature; for steam that is 5, not
        // 226.6.
        EXPECT_EQ(mState->gFluidTempEntry, vb::Val(QString::fromLatin1(c.fluid)));
        EXPECT_EQ(mState->gIsRefrigerantCoil, c.kind == FluidRefrigerant);
    }
}

TEST_F(CalculationInputsTest, SteamSaturationTemperatures)
{
    // At 0 psig the expected value is 212.8, not the 212 degree boiling point of water, so these
    // numbers pin the function's own approximation and not a steam table.
    const std::pair<double, double> cases[]
        = { { 0, 212.8 }, { 5, 226.6 }, { 15, 249.3 }, { 50, 298.2 }, { 100, 337.7 } };
    for (auto [psig, temp] : cases) {
        SCOPED_TRACE(psig);
        EXPECT_NEAR(SteamSaturationTemp(psig), temp, 1e-9);
    }
}

TEST_F(CalculationInputsTest, WetBulbFactorOfCoolingCoils)
{
    // straight line up to 54 F wet bulb, quadratic above
    EXPECT_NEAR(WetBulbCapacityFactor(54, 45), 0.792 - 0.03475374 * 15, 1e-12);
    // The two branches do not meet exactly. At 54 the quadratic would give about 0.7858 in place
    // of 0.792 before the water term, so the tight tolerance also settles that 54 itself belongs
    // to the straight line.
    EXPECT_NEAR(WetBulbCapacityFactor(54.1, 45),
        1.15036 - 0.046988 * 54.1 + 0.000745138 * 54.1 * 54.1 - 0.03475374 * 15, 1e-12);
    // 80/67 air on 45 F water: the rating point of the cooling records
    EXPECT_NEAR(WetBulbCapacityFactor(67, 45), 0.826, 0.001);

    ASSERT_EQ(run(), PhaseResult::Continue);
    EXPECT_NEAR(mWork.WetBulbFactor, WetBulbCapacityFactor(67, 45), 1e-12);
    // Mode and duty text change together here; a heating coil gets the neutral factor of exactly
    // 1.
    setDuty(ModeHeating, FluidHotWater);
    mIn.ComboCoilDutyType = QStringLiteral("Hot Water");
    ASSERT_EQ(run(), PhaseResult::Continue);
    EXPECT_EQ(mWork.WetBulbFactor, 1);
}

TEST_F(CalculationInputsTest, EntriesReachTheStateAsNumbersAndTexts)
{
    // Numeric entries are read up to the first character that is not part of a number, so "24 in"
    // counts as 24. The circuits entry is stored as text, and its trailing blank must survive.
    mIn.ComboFinHeight = QStringLiteral("24 in");
    mIn.ComboFinLength = QStringLiteral("36");
    mIn.ComboNumberofCircuitsinParallel = QStringLiteral("8 ");
    mIn.ComboWetOrDry = QStringLiteral("wet");
    ASSERT_EQ(run(), PhaseResult::Continue);
    EXPECT_EQ(mState->gNumRows, 4);
    EXPECT_EQ(mState->gTubesPerRow, 24);
    EXPECT_EQ(mState->gRowTubeCount, 24);
    EXPECT_DOUBLE_EQ(mState->gFaceArea, 6);
    EXPECT_EQ(mState->gCircuits, QStringLiteral("8 "));
    EXPECT_EQ(mState->gWetOrDry, 1); // only "Wet" is wet
    EXPECT_EQ(mState->gRangeMin, 300);
    EXPECT_EQ(mState->gRangeMax, 500);
    EXPECT_EQ(mState->gRangeStep, 50);
    EXPECT_EQ(mState->gGpm, 20);
}

// Needs neither records nor message boxes, so it builds its own state instead of using the
// fixture.
TEST(EngineConstants, TablesHoldTheThreeTubeSizesAndSixRowsAndClasses)
{
    auto state = std::make_unique<CoilEngineState>();
    SetEngineConstants(*state);
    EXPECT_EQ(TubeSizeIndexOf(QStringLiteral("1/4")), 0);
    EXPECT_EQ(state->gTubeVelocityFactor[TubeSizeIndexOf(QStringLiteral("3/8"))], 3.09);
    EXPECT_EQ(state->gTubePdCoefB[TubeSizeIndexOf(QStringLiteral("1/2"))], 0.75);
    EXPECT_EQ(state->gTubePdCoefD[1], 1.52546);
    // Index 4 lies beyond the three tube sizes and must stay at its zero start value.
    EXPECT_EQ(state->gTubeVelocityFactor[4], 0);
    // Rows and classes both count from 1. An entry left at 0 would fail the range, and 0.021
    // instead of 0.02 leaves room for 1.02 - 1 coming out slightly above 0.02 in binary.
    for (int rows = 1; rows <= 6; ++rows)
        for (int cls = 1; cls <= 6; ++cls)
            EXPECT_NEAR(state->gRowVelocityCorrection[rows][cls], 1, 0.021) << rows << "," << cls;
    EXPECT_EQ(state->gRowVelocityCorrection[4][1], 1.02);
    EXPECT_EQ(state->gRowVelocityCorrection[1][1], 0.99);
    // Hyland-Wexler over ice at the triple point (273.16 K) gives 611.657 Pa
    double lnP = state->gPsyIceCoef[1] / 273.16 + state->gPsyIceCoef[7] * std::log(273.16);
    // Coefficients 2 to 6 multiply the powers 0 to 4 of the temperature, hence i - 2; the first
    // goes with 1/T and the seventh with ln T. The sum is the natural logarithm of the pressure,
    // so one comparison covers all seven coefficients.
    for (int i = 2; i <= 6; ++i)
        lnP += state->gPsyIceCoef[i] * std::pow(273.16, i - 2);
    EXPECT_NEAR(std::exp(lnP), 611.657, 0.05);
    EXPECT_EQ(state->gPsyWaterSeries[1], -741.9242);
    EXPECT_EQ(state->gPsyWaterSeries[8], 0.05218684);
}

} // namespace
