// Choosing a duty type and a tube pattern on the design window: the engine codes, which entries
// are enabled, the relabelled fluid temperature, the list refills and the presets.

#include "form1_fixture.h"

#include "coils/engine/results.h"

using namespace coil_test;
using coils::Caption;
using coils::CoilCombo;

TEST_F(Form1Test, EachDutyTypeSetsItsCodesPresetsAndEnabledEntries)
{
    const QString cr(QChar(13));
    struct Case {
        const char* duty;
        int fluidKind;
        int heatCool;
        const char* wetOrDry;
        QString fluidCaption;
        // Enabled: gal/min, specific heat, specific gravity, wet bulb, tubes in series,
        // refrigerant, condenser temperature, fluid temperature.
        const char* enabled;
        // The caption of the liquid drop column over the grid that holds no results yet.
        const char* dropCaption;
    };
    const char* water = "Water Press. Drop, FT wc";
    const char* refrigerant = "Ref. Press. Drop, psi";
    const char* noDrop = "Liq. Press. Drop"; // steam has no liquid drop, so no unit of one
    const Case cases[] = {
        { "Hot Water", 1, 1, "Dry", cr + "Hot Water Temp", "EEEDDDDE", water },
        { "Chilled Water", 2, 2, "Wet", "Chilled Water Temp.", "EEEEDDDE", water },
        { "Steam", 3, 1, "Dry", cr + "Steam, PSIG", "DDDDDDDE", noDrop },
        { "Evaporator", 0, 2, "Wet", cr + "Evaporator Temp, F", "DDDEEEEE", refrigerant },
        // The condenser leaves the fluid caption of the choice before (evaporator here).
        { "Condenser", 0, 1, "Dry", cr + "Evaporator Temp, F", "DDDDEEED", refrigerant },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duty);
        Pick(form->ComboCoilDutyType, c.duty);
        const coils::CoilEngineState& state = coils::coilState();
        EXPECT_EQ(state.gFluidKind, c.fluidKind);
        EXPECT_EQ(state.gHeatCoolMode, c.heatCool);
        EXPECT_EQ(form->ComboWetOrDry->text(), c.wetOrDry);
        EXPECT_EQ(Caption(form->LabTempOfFluidInCoil), c.fluidCaption);
        EXPECT_EQ(form->grid1->textMatrix(0, coils::ColLiquidPressDrop), c.dropCaption);
        CoilCombo* varying[] = { form->ComboGalPerMin, form->ComboSpecificHeat, form->ComboSpecificGravity,
            form->ComboAirWetBulb, form->ComboNumberOfTubesInSeries, form->ComboRefrigerantType,
            form->ComboCondenserTemp, form->ComboTempOfFluidInCoil };
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(varying[i]->objectName().toStdString());
            bool enabled = c.enabled[i] == 'E';
            EXPECT_EQ(varying[i]->isEnabled(), enabled);
            EXPECT_EQ(form->labelOf(varying[i])->isEnabled(), enabled);
        }
        // The entries every duty uses, with their labels, and the range options.
        for (CoilCombo* common : { form->ComboCoilDutyType, form->ComboTubeSpacingAndSize,
                 form->ComboAirDryBulb, form->ComboTubesPulled, form->ComboWetOrDry, form->ComboNumberOfRows,
                 form->ComboFinHeight, form->ComboFinLength, form->ComboFinDensity, form->ComboCoilSurface,
                 form->ComboMinFaceVelocity, form->ComboVelocityStep, form->ComboMaxfaceVelocity,
                 form->ComboNumberofCircuitsinParallel }) {
            EXPECT_TRUE(common->isEnabled()) << common->objectName().toStdString();
            EXPECT_TRUE(form->labelOf(common)->isEnabled()) << common->objectName().toStdString();
        }
        EXPECT_TRUE(form->LabStepBy->isEnabled());
        EXPECT_TRUE(form->OptCFMorFPM[0]->isEnabled() && form->OptCFMorFPM[1]->isEnabled());
        EXPECT_EQ(form->ComboAirDryBulb->entries().size(), 41);
    }
}

TEST_F(Form1Test, WaterDutiesOverwriteFluidPropertiesAndRefrigerantDutiesTheWetBulb)
{
    form->ComboSpecificGravity->setText("1.12");
    form->ComboSpecificHeat->setText(".990");
    Pick(form->ComboCoilDutyType, "Chilled Water");
    EXPECT_EQ(form->ComboSpecificGravity->text(), "1");
    EXPECT_EQ(form->ComboSpecificHeat->text(), "1");

    form->ComboAirWetBulb->setText("72");
    form->ComboRefrigerantType->setText("");
    form->ComboCondenserTemp->setText("95");
    form->ComboTempOfFluidInCoil->setText("45");
    Pick(form->ComboCoilDutyType, "Evaporator");
    EXPECT_EQ(form->ComboAirWetBulb->text(), "67");
    // The refills keep the texts, the empty refrigerant included.
    EXPECT_EQ(form->ComboRefrigerantType->text(), "");
    EXPECT_EQ(form->ComboCondenserTemp->text(), "95");
    EXPECT_EQ(form->ComboTempOfFluidInCoil->text(), "45");
    EXPECT_EQ(form->ComboRefrigerantType->entries(), QStringList({ "R-12", "R-22", "R-502" }));
    QStringList condenser = form->ComboCondenserTemp->entries();
    EXPECT_EQ(condenser.size(), 14);
    EXPECT_EQ(condenser.first(), "85");
    EXPECT_EQ(condenser.last(), "150");
    QStringList fluid = form->ComboTempOfFluidInCoil->entries();
    EXPECT_EQ(fluid.size(), 20);
    EXPECT_FALSE(fluid.contains("41") || fluid.contains("47"));

    // Water duties do not bring the start-up fluid list back.
    Pick(form->ComboCoilDutyType, "Hot Water");
    EXPECT_EQ(form->ComboTempOfFluidInCoil->entries(), fluid);
}

TEST_F(Form1Test, ChoosingADutyTwiceKeepsTheDryBulbListAndText)
{
    Pick(form->ComboCoilDutyType, "Steam");
    form->ComboAirDryBulb->setText("63.5");
    Pick(form->ComboCoilDutyType, "Steam");
    QStringList list = form->ComboAirDryBulb->entries();
    EXPECT_EQ(list.size(), 41);
    EXPECT_EQ(list.mid(0, 7), QStringList({ "25", "30", "40", "50", "55", "60", "65" }));
    EXPECT_EQ(list.last(), "120");
    EXPECT_EQ(form->ComboAirDryBulb->text(), "63.5");
}

TEST_F(Form1Test, TypedDutyTypeChoosesOnlyAnExactMatch)
{
    Pick(form->ComboCoilDutyType, "Hot Water");
    // Lower case names no list entry: nothing is chosen, the codes stay.
    form->ComboCoilDutyType->setText("chilled water");
    EXPECT_EQ(form->ComboCoilDutyType->listIndex(), -1);
    EXPECT_EQ(coils::coilState().gFluidKind, 1);
    EXPECT_EQ(coils::coilState().gHeatCoolMode, 1);

    // The exact text chooses the entry, whose handling runs inside the write.
    form->ComboCoilDutyType->setText("Chilled Water");
    EXPECT_EQ(form->ComboCoilDutyType->listIndex(), 3);
    EXPECT_EQ(coils::coilState().gFluidKind, 2);
    EXPECT_EQ(form->ComboWetOrDry->text(), "Wet");
}

TEST_F(Form1Test, TubePatternChoiceSplitsThePatternAndRefillsTheLists)
{
    struct Case {
        int pattern;
        const char* spacing;
        const char* size;
        QStringList surfaces;
    };
    const Case cases[] = {
        { 0, "1 x .866", "3/8", { "Flat", "Corrug.", "Wave" } },
        { 2, "1 x .866", "1/2", { "Flat" } },
        { 3, "1 x 1", "3/8", { "Flat" } },
        { 4, ".75 x .650", "3/8", { "Flat" } },
        { 5, "1 x .625", "3/8", { "Flat", "Corrug." } },
        { 6, "1 x .625", "5/16", { "Flat", "Corrug.", "Wave" } },
        { 7, "1 x .75", "3/8", { "Flat", "Corrug.", "HCorrug." } },
        { 8, "1 x .75", "5/16", { "Flat", "Corrug." } },
        { 9, "1.25 x 1.082", "3/8", { "Flat", "Corrug.", "Wave" } },
        { 10, "1.25 x 1.082", "1/2", { "Flat", "Corrug.", "Wave" } },
    };
    for (const Case& c : cases) {
        QString pattern = Form1::TubePatterns().at(c.pattern);
        SCOPED_TRACE(pattern.toStdString());
        Pick(form->ComboCoilDutyType, "Steam");
        Pick(form->ComboCoilSurface, "Flat");
        Pick(form->ComboTubeSpacingAndSize, pattern);
        EXPECT_EQ(coils::coilState().gTubeSpacing, c.spacing);
        EXPECT_EQ(coils::coilState().gTubeSize, c.size);
        EXPECT_EQ(form->ComboCoilSurface->entries(), c.surfaces);
        EXPECT_EQ(form->ComboCoilDutyType->entries(), Form1::DutyTypes());
        // Both must be chosen again: the check marks them.
        EXPECT_TRUE(form->ComboCoilDutyType->text().isEmpty());
        EXPECT_TRUE(form->ComboCoilSurface->text().isEmpty());
        EXPECT_FALSE(coils::coilState().gCanCalculate);
        EXPECT_FALSE(form->CmdCalculate->isEnabled());
    }
}

TEST_F(Form1Test, QuarterInchTubesOfferTheCondenserAlone)
{
    Pick(form->ComboTubeSpacingAndSize, "1 x .866        1/4");
    EXPECT_EQ(form->ComboCoilDutyType->entries(), QStringList({ "Condenser" }));
    EXPECT_EQ(form->ComboCoilSurface->entries(), QStringList({ "Flat", "Wave" }));
    EXPECT_EQ(coils::coilState().gTubeSize, "1/4");
}

TEST_F(Form1Test, TypedPatternOutsideTheListSplitsButKeepsTheSurfaces)
{
    Pick(form->ComboTubeSpacingAndSize, "1 x .625        3/8");
    Pick(form->ComboCoilSurface, "Corrug.");
    form->ComboTubeSpacingAndSize->setText("1 x .866 3/8");
    EXPECT_EQ(coils::coilState().gTubeSpacing, "1 x .866");
    EXPECT_EQ(coils::coilState().gTubeSize, "3/8");
    EXPECT_EQ(form->ComboCoilDutyType->entries(), Form1::DutyTypes());
    EXPECT_EQ(form->ComboCoilSurface->entries(), QStringList({ "Flat", "Corrug." }));
    EXPECT_EQ(form->ComboCoilSurface->text(), "Corrug.");

    // A text that matches no spacing and no size keeps both halves.
    form->ComboTubeSpacingAndSize->setText("2 x 2");
    EXPECT_EQ(coils::coilState().gTubeSpacing, "1 x .866");
    EXPECT_EQ(coils::coilState().gTubeSize, "3/8");
}

TEST_F(Form1Test, DuringAMatchSearchThePatternIsOnlySplit)
{
    Pick(form->ComboCoilDutyType, "Hot Water");
    Pick(form->ComboCoilSurface, "Wave");
    coils::coilState().gSearchRunning = true;
    form->ComboTubeSpacingAndSize->setText("1.25 x 1.082 1/2");
    EXPECT_EQ(coils::coilState().gTubeSpacing, "1.25 x 1.082");
    EXPECT_EQ(coils::coilState().gTubeSize, "1/2");
    EXPECT_EQ(form->ComboCoilDutyType->text(), "Hot Water");
    EXPECT_EQ(form->ComboCoilSurface->text(), "Wave");
    EXPECT_EQ(form->ComboCoilSurface->entries(), QStringList({ "Flat", "Corrug.", "Wave" }));

    // The duty type's own handling still runs in full; the check leaves the button as the
    // handling set it (enabled for the refrigerant duties, disabled for the others).
    Pick(form->ComboCoilDutyType, "Evaporator");
    EXPECT_EQ(coils::coilState().gHeatCoolMode, 2);
    EXPECT_TRUE(form->CmdCalculate->isEnabled());
    Pick(form->ComboCoilDutyType, "Steam");
    EXPECT_FALSE(form->CmdCalculate->isEnabled());
}
