// The calculability check and the input handlers of the design window: which entries a duty
// type needs, the stale-results grey, the range labels and the minimum-velocity warning.

#include "form1_fixture.h"

using namespace coil_test;
using coils::Caption;
using coils::CoilCombo;

TEST_F(Form1Test, ACompleteEntryOfEachDutyEnablesCalculateAndEachGapDisablesIt)
{
    EnterHotWaterCoil();
    EXPECT_TRUE(coils::coilState().gCanCalculate);
    EXPECT_TRUE(form->CmdCalculate->isEnabled());
    EXPECT_TRUE(MarkedEntries().isEmpty());

    // Empty one needed entry at a time: it alone is marked, and nothing can be calculated.
    for (CoilCombo* needed :
        { form->ComboFinDensity, form->ComboTubesPulled, form->ComboNumberofCircuitsinParallel,
            form->ComboGalPerMin, form->ComboSpecificGravity, form->ComboMinFaceVelocity }) {
        SCOPED_TRACE(needed->objectName().toStdString());
        QString kept = needed->text();
        needed->setText("");
        EXPECT_EQ(MarkedEntries(), QStringList({ needed->objectName() }));
        EXPECT_FALSE(coils::coilState().gCanCalculate);
        EXPECT_FALSE(form->CmdCalculate->isEnabled());
        needed->setText(kept);
        EXPECT_TRUE(form->CmdCalculate->isEnabled());
    }
    // A single blank counts as filled.
    form->ComboFinDensity->setText(" ");
    EXPECT_TRUE(form->CmdCalculate->isEnabled());
}

TEST_F(Form1Test, EntriesNeededPerDutyType)
{
    EnterHotWaterCoil();
    // Empty every entry a duty may go without, then see what each duty marks.
    for (CoilCombo* optional : { form->ComboGalPerMin, form->ComboSpecificHeat, form->ComboSpecificGravity,
             form->ComboAirWetBulb, form->ComboNumberofCircuitsinParallel, form->ComboTempOfFluidInCoil,
             form->ComboNumberOfTubesInSeries })
        optional->setText("");
    struct Case {
        const char* duty;
        QStringList marked;
    };
    const Case cases[] = {
        { "Steam", { "ComboNumberofCircuitsinParallel", "ComboTempOfFluidInCoil" } },
        { "Condenser", { "ComboCondenserTemp" } },
        // The evaporator takes a condensing temperature of 125 F when none is given.
        { "Evaporator", { "ComboTempOfFluidInCoil" } },
        { "Chilled Water",
            { "ComboNumberofCircuitsinParallel", "ComboTempOfFluidInCoil", "ComboAirWetBulb",
                "ComboGalPerMin" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duty);
        form->ComboCondenserTemp->setText("");
        form->ComboAirWetBulb->setText("");
        form->ComboSpecificGravity->setText("");
        form->ComboSpecificHeat->setText("");
        Pick(form->ComboCoilDutyType, c.duty);
        // Water duties fill specific gravity and heat; refrigerant duties the wet bulb.
        QStringList marked = MarkedEntries();
        QStringList expected = c.marked;
        marked.sort();
        expected.sort();
        EXPECT_EQ(marked, expected);
        EXPECT_FALSE(form->CmdCalculate->isEnabled());
        if (QLatin1String(c.duty) == QLatin1String("Evaporator")) {
            EXPECT_EQ(form->ComboCondenserTemp->text(), "125");
        }
        if (QLatin1String(c.duty) == QLatin1String("Condenser")) {
            EXPECT_TRUE(form->ComboCondenserTemp->text().isEmpty());
        }
    }
    // While the evaporator is chosen, emptying its condensing temperature fills it again at once.
    Pick(form->ComboCoilDutyType, "Evaporator");
    form->ComboCondenserTemp->setText("");
    EXPECT_EQ(form->ComboCondenserTemp->text(), "125");
}

TEST_F(Form1Test, ADutyTextNamingNoDutyNeedsNothingElse)
{
    form->ComboCoilDutyType->setText("Brine");
    EXPECT_TRUE(MarkedEntries().isEmpty());
    EXPECT_TRUE(coils::coilState().gCanCalculate);
    EXPECT_TRUE(form->CmdCalculate->isEnabled());
    form->ComboCoilDutyType->setText("");
    EXPECT_EQ(MarkedEntries(), QStringList({ "ComboCoilDutyType" }));
    EXPECT_FALSE(form->CmdCalculate->isEnabled());
}

TEST_F(Form1Test, InputChangesGreyTheResultsExceptTheRangeEntries)
{
    EnterHotWaterCoil();
    struct Case {
        const char* name;
        std::function<void()> change;
        QColor expected;
    };
    const QColor untouched(0, 0, 128);
    const Case cases[] = {
        { "fin height typed", [this] { form->ComboFinHeight->setText("30"); }, Grey() },
        { "surface picked", [this] { Pick(form->ComboCoilSurface, "Corrug."); }, Grey() },
        { "wet/dry picked", [this] { Pick(form->ComboWetOrDry, "Wet"); }, Grey() },
        { "fin density typed", [this] { form->ComboFinDensity->setText("12"); }, QColor(192, 192, 192) },
        { "fin density picked", [this] { Pick(form->ComboFinDensity, "14"); }, Grey() },
        { "gal/min typed", [this] { form->ComboGalPerMin->setText("18"); }, Grey() },
        { "gal/min picked", [this] { Pick(form->ComboGalPerMin, "12"); }, untouched },
        { "wet/dry typed", [this] { form->ComboWetOrDry->setText("Dry"); }, untouched },
        { "minimum typed", [this] { form->ComboMinFaceVelocity->setText("300"); }, untouched },
        { "maximum picked", [this] { Pick(form->ComboMaxfaceVelocity, "900"); }, untouched },
        { "step picked", [this] { Pick(form->ComboVelocityStep, "100"); }, untouched },
        { "CFM chosen", [this] { form->OptCFMorFPM[0]->setChecked(true); }, untouched },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->grid1->setForeColor(untouched);
        c.change();
        EXPECT_EQ(form->grid1->foreColor(), c.expected);
    }
}

TEST_F(Form1Test, PickedWetBulbIsPaintedWhiteBeforeTheCheck)
{
    Pick(form->ComboCoilDutyType, "Chilled Water");
    EXPECT_TRUE(Marked(form->ComboAirWetBulb));
    Pick(form->ComboAirWetBulb, "65");
    EXPECT_EQ(form->ComboAirWetBulb->backColor(), coils::kWhite);
    EXPECT_EQ(form->grid1->foreColor(), Grey());
}

TEST_F(Form1Test, MinimumBelow100WarnsAndKeepsTheValue)
{
    EnterHotWaterCoil();
    // The list offers nothing below 100; a program that adds such an entry and picks it gets
    // the warning once, and the check still runs.
    form->ComboMinFaceVelocity->addEntry("50");
    testing_support::messages().setNextAnswer(platform::ResultOk);
    form->OptCFMorFPM[0]->setChecked(true);
    Pick(form->ComboMinFaceVelocity, "50");
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    const platform::MessageRequest& box = testing_support::messages().shown().first();
    EXPECT_EQ(box.text, "Velocity must be at least 100 FPM");
    EXPECT_EQ(box.caption, "Coils");
    EXPECT_EQ(box.style, platform::MsgOk);
    EXPECT_EQ(form->ComboMinFaceVelocity->text(), "50");
    EXPECT_TRUE(form->CmdCalculate->isEnabled());

    // A picked minimum of 100 or more passes without a word.
    Pick(form->ComboMinFaceVelocity, "100");
    EXPECT_EQ(testing_support::messages().shown().size(), 1);
}

TEST_F(Form1Test, RangeOptionRelabelsTheRangeEntries)
{
    const QString cr(QChar(13));
    form->OptCFMorFPM[0]->setChecked(true);
    EXPECT_EQ(Caption(form->Labmin), cr + "Min. CFM");
    EXPECT_EQ(Caption(form->LabStep), cr + "CFM Step");
    EXPECT_EQ(Caption(form->Labmax), cr + "CFM MAX");
    EXPECT_FALSE(form->OptCFMorFPM[1]->isChecked());
    form->OptCFMorFPM[1]->setChecked(true);
    EXPECT_EQ(Caption(form->Labmin), "Min Face Velocity");
    EXPECT_EQ(Caption(form->LabStep), "Velocity Step");
    EXPECT_EQ(Caption(form->Labmax), "Max Face Velocity");
    // The range texts stay.
    EXPECT_EQ(form->ComboMinFaceVelocity->text(), "200");
    EXPECT_EQ(form->ComboMaxfaceVelocity->text(), "500");
}

TEST_F(Form1Test, DuringAMatchSearchTheCheckChangesNothing)
{
    EnterHotWaterCoil();
    coils::coilState().gSearchRunning = true;
    form->grid1->setForeColor(QColor(0, 0, 128));
    form->ComboFinLength->setText("");
    EXPECT_TRUE(MarkedEntries().isEmpty());
    EXPECT_TRUE(coils::coilState().gCanCalculate);
    EXPECT_TRUE(form->CmdCalculate->isEnabled());
    // The results are still greyed by the handlers that grey them.
    EXPECT_EQ(form->grid1->foreColor(), Grey());

    coils::coilState().gSearchRunning = false;
    form->ComboFinLength->setText(" ");
    form->ComboFinLength->setText("");
    EXPECT_EQ(MarkedEntries(), QStringList({ "ComboFinLength" }));
}
