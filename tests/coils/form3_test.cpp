// The quick selector: the wizard, the module choices and their defaults, the module set-up written
// into the design window, the range derived from the water flow, the run of the engine and what
// it shows, the key chord and closing.

#include "form1_fixture.h"

#include "coils/form5.h"
#include "coils/form_sub_header.h"
#include "coils/packaged_modules.h"
#include "coils/photo_windows.h"
#include "demodata/coil_records.h"
#include "platform/vb_numbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <functional>

using namespace coil_test;
using namespace coils;

namespace {

const QString kCr = QStringLiteral("\r");

// The quick selector on the demo folder's coil records, as a user starts it.
class Form3Test : public CoilProgramTest {
protected:
    // The demo folder must be filled before Form_Load, which has to succeed on the records found
    // there. The design window is fetched as well, because the quick selector writes its module
    // into it and runs the engine through it. Pending events are processed last, so that position
    // and visibility have settled when a test looks.
    void SetUp() override
    {
        CoilProgramTest::SetUp();
        demodata::WriteCoilProgramFolder(mFolder.path());
        ASSERT_TRUE(createForm3()->Form_Load());
        quick = form3();
        form = form1();
        QCoreApplication::processEvents();
    }

    // The wizard up to the main group: module, criterion and target.
    void Choose(int module, int criterion, const QString& target)
    {
        // The order matters: picking a module writes default entries, and each Next button refuses
        // until its own step is answered. The closing ASSERT leaves only this helper, not the
        // calling test, so a test goes on after a refused step with that failure recorded.
        quick->OptCoil[module]->setChecked(true);
        quick->CmdNext1_Click();
        quick->OptSelectBasedOn[criterion]->setChecked(true);
        quick->txtSearchFor->setText(target);
        quick->CmdNext2_Click();
        ASSERT_TRUE(quick->FrameMain->isVisibleTo(quick));
    }

    // The boxes shown since the last look, taken off the recorder: each test names every box it
    // expects by its text, in order.
    static QStringList Shown()
    {
        // Reading empties the recorder, so a second call returns nothing new. Tests that need more
        // than the text, such as a box's icon, take a copy of shown() before they call this.
        const QStringList texts = testing_support::messages().shownTexts();
        testing_support::messages().clear();
        return texts;
    }

    Form3* quick = nullptr;
    Form1* form = nullptr;
};

QStringList ResultTexts(const Form3* q)
{
    // These six figures serve to compare two runs or to see that a run left nothing. Liquid
    // pressure drop, leaving wet bulb, sensible cooling and water temperature change are not among
    // them.
    return { q->TXTTotalCapacity->text(), q->txtFaceVelocity->text(), q->TxtAirPressureDrop->text(),
        q->TxtLeavingDryBulb->text(), q->TxtleavingWaterTemp->text(), q->TxtCFM->text() };
}

} // namespace

TEST_F(Form3Test, StartsAtTheTopCentredWithOnlyTheCoilGroupShown)
{
    // The whole screen is measured here, not the area left by a task bar, and the window's frame
    // is used so that the title bar counts.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = quick->frameGeometry();
    EXPECT_EQ(frame.top(), screen.top()) << "the title bar stays on the screen";
    EXPECT_NEAR(frame.left() - screen.left(), (screen.width() - frame.width()) / 2, 1);
    EXPECT_TRUE(quick->isVisible());
    EXPECT_FALSE(form->isVisible());
    // isVisibleTo asks whether a control would show if the quick selector did, so the answer does
    // not depend on the state of the window itself.
    EXPECT_FALSE(quick->SSFrameCalculationCriteria->isVisibleTo(quick));
    EXPECT_FALSE(quick->FrameMain->isVisibleTo(quick));
    EXPECT_FALSE(quick->Frame1->isVisibleTo(quick));
    EXPECT_EQ(
        quick->SSPanelMessage->text(), QStringLiteral("Click on a coil above, then click Next button."));
    EXPECT_EQ(quick->ComboGlycol->text(), QStringLiteral("0"));
    EXPECT_EQ(quick->ComboAirDryBulb->entries().size(), 30);
    EXPECT_FALSE(quick->Command2->isEnabled());
}

// Each click meets the next missing answer: no coil, no criterion, no target, then a target of
// 99.9 against the lowest air volume of 100. The limit itself is accepted, so 100 opens the main
// group.
TEST_F(Form3Test, WizardStepsRefuseWithTheirMessages)
{
    quick->CmdNext1_Click();
    EXPECT_FALSE(quick->SSFrameCalculationCriteria->isVisibleTo(quick));
    quick->OptCoil[0]->setChecked(true);
    quick->CmdNext1_Click();
    EXPECT_TRUE(quick->SSFrameCalculationCriteria->isVisibleTo(quick));
    quick->CmdNext2_Click();
    quick->OptSelectBasedOn[0]->setChecked(true);
    quick->CmdNext2_Click();
    quick->txtSearchFor->setText(QStringLiteral("99.9"));
    quick->CmdNext2_Click();
    EXPECT_FALSE(quick->FrameMain->isVisibleTo(quick));
    quick->txtSearchFor->setText(QStringLiteral("100"));
    quick->CmdNext2_Click();
    EXPECT_TRUE(quick->FrameMain->isVisibleTo(quick));
    EXPECT_EQ(Shown(),
        QStringList({ "Must select a coil first", "Must select a criteria first", "Need a Target Value",
            "CFM too low" }));
    for (const auto& box : testing_support::messages().shown())
        EXPECT_EQ(box.caption, QStringLiteral("Coils"));
}

// "Next..." stands clear of every coil's caption (below the "JZ 15" of the last row), and no two
// controls of the coil group share a pixel.
TEST_F(Form3Test, TheCoilGroupsControlsStandClearOfEachOther)
{
    QList<QWidget*> controls;
    // Only direct children are compared, because a widget's geometry is given in its parent's
    // coordinates and deeper ones would not share the same origin.
    for (QWidget* w : quick->SSFrame1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            controls << w;
    // Guards against an empty comparison: if the controls moved to another parent, the loops below
    // would find no pair and pass without having tested anything.
    ASSERT_GE(controls.size(), 15 + 9 + 1);
    ASSERT_TRUE(controls.contains(quick->CmdNext1));
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " " << controls[j]->objectName().toStdString();
    // Inside the group's frame.
    const QRect inside = quick->SSFrame1->contentsRect();
    EXPECT_TRUE(inside.contains(quick->CmdNext1->geometry()))
        << inside.bottom() << " " << quick->CmdNext1->geometry().bottom();
}

// An air-volume target is read whole, as every typed number: a thousands separator makes no
// number (read by its leading digits "1,000" would be 1 CFM, "too low"). Targets of the other
// criteria are read at Calculate.
TEST_F(Form3Test, TheCfmTargetIsReadWholeAtNext)
{
    struct Case {
        int criterion;
        const char* target;
        const char* refusal; // the box Next shows, or none
    };
    // Outer spaces and an exponent are accepted: " 1000 " and "1e3" both read as 1000. A lone
    // space is reported as no number, with the space repeated in the message, hence the two blanks
    // after the colon. "99,9" fails as a number before the lower limit is looked at. The last row
    // uses criterion 2, whose target passes Next unread.
    const Case cases[] = {
        { 0, "1,000", "Target Value is not a number: 1,000" },
        { 0, "1000 cfm", "Target Value is not a number: 1000 cfm" },
        { 0, " ", "Target Value is not a number:  " },
        { 0, "99.9", "CFM too low" },
        { 0, "99,9", "Target Value is not a number: 99,9" },
        { 0, " 1000 ", nullptr },
        { 0, "1e3", nullptr },
        { 2, "1,000", nullptr },
    };
    quick->OptCoil[5]->setChecked(true);
    quick->CmdNext1_Click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // An accepted target leaves the main group open, so the wizard is put back to its second
        // step; otherwise a later refusal would find the group still visible.
        quick->FrameMain->hide();
        quick->CmdNext2->show();
        quick->OptSelectBasedOn[c.criterion]->setChecked(true);
        quick->txtSearchFor->setText(QLatin1String(c.target));
        quick->CmdNext2_Click();
        EXPECT_EQ(Shown(), c.refusal ? QStringList { QLatin1String(c.refusal) } : QStringList {});
        EXPECT_EQ(quick->FrameMain->isVisibleTo(quick), !c.refusal);
    }
}

TEST_F(Form3Test, ModuleChoiceSetsDefaultsPictureAndColours)
{
    // The three "before" columns are what the entries hold when the module is picked, the rest is
    // what they must hold afterwards. An entry that suits the new module is kept, an empty or
    // unsuitable one is replaced.
    struct Case {
        int module;
        const char* dryBefore;
        const char* wetBefore;
        const char* waterBefore;
        const char *dry, *wet, *water, *gpm, *deltaT;
        bool sensible;
        // A pointer to member names the picture without needing a window object, which the table
        // could not rely on; it is applied to the current window in the loop.
        QLabel* Form3::*picture;
        QColor waterIn;
    };
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // Heating keeps water at 80 but replaces 79.9 with 160; cooling keeps 70 but replaces 71 with
    // 45. A dry bulb of 75 is kept by both kinds, while 80 becomes 70 for heating and 70 becomes
    // 80 for cooling. A replaced cooling wet bulb lands 13 degrees under the dry bulb: 80 gives
    // 67, 78 gives 65, 75 gives 62. Module 11 has the cold coil's build but gets heating defaults.
    const Case cases[] = {
        { 0, "", "", "", "70", "", "160", "2", "15", false, &Form3::PictureHot, red },
        { 4, "75", "", "80", "75", "", "80", "8", "15", false, &Form3::PictureHot, red },
        { 1, "80", "", "79.9", "70", "", "160", "4", "15", false, &Form3::PictureHot, red },
        { 5, "", "", "", "80", "67", "45", "4", "10", true, &Form3::PictureCold, blue },
        { 6, "75", "", "70", "75", "62", "70", "5", "10", true, &Form3::PictureCold, blue },
        { 9, "78", "80", "71", "78", "65", "45", "8", "10", true, &Form3::PictureCold, blue },
        { 7, "70", "60", "160", "80", "60", "45", "6", "10", true, &Form3::PictureCold, blue },
        { 11, "80", "67", "45", "70", "67", "160", "5", "15", false, &Form3::PictureHotWaterinCold, red },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        // A fresh wizard state per case: no module chosen, empty entries as written.
        for (QRadioButton* option : quick->OptCoil) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusivity is lifted for a moment. Without this a button that is still checked
            // would not signal a new choice.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
        quick->ComboWaterDeltaT->setText(QString());
        // The old entries have to be in place before the module is picked, since the choice
        // decides by them what to keep.
        quick->ComboAirDryBulb->setText(QLatin1String(c.dryBefore));
        quick->ComboAirWetBulb->setText(QLatin1String(c.wetBefore));
        quick->ComboTempOfFluidInCoil->setText(QLatin1String(c.waterBefore));
        quick->OptCoil[c.module]->setChecked(true);
        EXPECT_EQ(quick->gCoilModel, c.module);
        EXPECT_EQ(quick->ComboAirDryBulb->text(), QLatin1String(c.dry));
        // The wet bulb counts only for cooling modules, and its entry is hidden for the others;
        // the value in a heating row of the table is not compared.
        if (isCoolingModule(c.module))
            EXPECT_EQ(quick->ComboAirWetBulb->text(), QLatin1String(c.wet));
        EXPECT_EQ(!quick->ComboAirWetBulb->isHidden(), isCoolingModule(c.module));
        EXPECT_EQ(quick->ComboTempOfFluidInCoil->text(), QLatin1String(c.water));
        EXPECT_EQ(quick->ComboTempOfFluidInCoil->entries(), fluidTemperatureList(!isCoolingModule(c.module)));
        EXPECT_EQ(quick->ComboGPM->text(), QLatin1String(c.gpm));
        EXPECT_EQ(quick->ComboWaterDeltaT->text(), QLatin1String(c.deltaT));
        EXPECT_EQ(quick->OptSelectBasedOn[3]->isEnabled(), c.sensible);
        for (QLabel* picture : { quick->PictureHot, quick->PictureCold, quick->PictureHotWaterinCold })
            EXPECT_EQ(!picture->isHidden(), picture == quick->*c.picture)
                << picture->objectName().toStdString();
        EXPECT_EQ(quick->ShapeWaterIn[0]->palette().color(QPalette::Window), c.waterIn);
        // The air has the opposite tint of the water: hot water meets pale blue air, cold water
        // pale red air.
        EXPECT_EQ(quick->ShapeAirIn->palette().color(QPalette::Window),
            c.waterIn == red ? QColor(192, 192, 255) : QColor(255, 192, 192));
        EXPECT_EQ(quick->SSPanelMessage->text(), QLatin1String(moduleChoice(c.module).typicalRanges));
        EXPECT_EQ(quick->SSPanelMessage->palette().color(QPalette::Window), QColor(255, 255, 192));
    }
}

// A heating module disables the sensible criterion but does not uncheck it, so the choice is still
// there when the user returns to a cooling module.
TEST_F(Form3Test, SensibleCriterionKeepsItsChoiceWhenGreyed)
{
    quick->OptCoil[5]->setChecked(true);
    quick->OptSelectBasedOn[3]->setChecked(true);
    quick->OptCoil[0]->setChecked(true);
    EXPECT_FALSE(quick->OptSelectBasedOn[3]->isEnabled());
    EXPECT_TRUE(quick->OptSelectBasedOn[3]->isChecked());
}

TEST_F(Form3Test, CalculateWritesTheModuleIntoTheDesignWindow)
{
    struct Row {
        const char *duty, *wetOrDry, *rows, *circuits, *tubesPerCircuit, *tubesPulled, *height, *length,
            *surface;
        int mode, fluid;
    };
    // Row m belongs to module m. If kModuleCount grew without a new row, the missing rows would
    // hold null pointers. Modules 10 to 14 repeat the rows, circuits and sizes of modules 5 to 9,
    // but run dry on hot water. "kept" marks the modules that leave the tubes per circuit alone.
    const Row rows[kModuleCount] = {
        { "Hot Water", "Dry", "2", "2", "14", "2", "15", "14.75", "Wave", 1, 1 },
        { "Hot Water", "Dry", "2", "4", "15", "2", "17", "16.5", "Wave", 1, 1 },
        { "Hot Water", "Dry", "2", "5", "8", "2", "19", "17.75", "Wave", 1, 1 },
        { "Hot Water", "Dry", "2", "6", "8", "0", "22", "22.5", "Wave", 1, 1 },
        { "Hot Water", "Dry", "2", "8", "15", "4", "26", "29", "Wave", 1, 1 },
        { "Chilled Water", "Wet", "4", "5", "kept", "0", "14", "14.125", "Corrug.", 2, 2 },
        { "Chilled Water", "Wet", "4", "6", "kept", "0", "16", "16.5", "Corrug.", 2, 2 },
        { "Chilled Water", "Wet", "4", "7", "kept", "0", "18", "17.75", "Corrug.", 2, 2 },
        { "Chilled Water", "Wet", "4", "8", "kept", "0", "21", "22.5625", "Corrug.", 2, 2 },
        { "Chilled Water", "Wet", "4", "9", "kept", "0", "26", "29", "Corrug.", 2, 2 },
        { "Hot Water", "Dry", "4", "5", "kept", "0", "14", "14.125", "Corrug.", 1, 1 },
        { "Hot Water", "Dry", "4", "6", "kept", "0", "16", "16.5", "Corrug.", 1, 1 },
        { "Hot Water", "Dry", "4", "7", "kept", "0", "18", "17.75", "Corrug.", 1, 1 },
        { "Hot Water", "Dry", "4", "8", "kept", "0", "21", "22.5625", "Corrug.", 1, 1 },
        { "Hot Water", "Dry", "4", "9", "kept", "0", "26", "29", "Corrug.", 1, 1 },
    };
    // The wizard is walked once; afterwards the modules are switched by their option buttons with
    // the criterion and the target left as they are.
    Choose(0, 2, QStringLiteral("1"));
    for (int m = 0; m < kModuleCount; ++m) {
        SCOPED_TRACE(m);
        const Row& r = rows[m];
        quick->OptCoil[m]->setChecked(true);
        // Values that no module writes: 11 tubes, a steam duty and a flat surface. A write that is
        // missing shows as a leftover, and for the "kept" modules the 11 must survive.
        form->ComboNumberOfTubesInSeries->setText(QStringLiteral("11"));
        form->ComboCoilDutyType->setText(QStringLiteral("Steam"));
        form->ComboCoilSurface->setText(QStringLiteral("Flat"));
        quick->CmdCalculate_Click();
        Shown(); // the run's own notes; the writes are what this test is about
        EXPECT_EQ(form->ComboTubeSpacingAndSize->text(), QStringLiteral("1 x .866        3/8"));
        EXPECT_EQ(coilState().gTubeSpacing, QStringLiteral("1 x .866"));
        EXPECT_EQ(coilState().gTubeSize, QStringLiteral("3/8"));
        // The duty and the surface go into the lists the pattern has just filled.
        EXPECT_EQ(form->ComboCoilDutyType->entries(),
            QStringList({ "Condenser", "Evaporator", "Hot Water", "Chilled Water", "Steam" }));
        EXPECT_EQ(form->ComboCoilDutyType->text(), QLatin1String(r.duty));
        // The index is compared as well as the text, because a text that is merely typed into the
        // box need not select the matching list entry.
        EXPECT_EQ(
            form->ComboCoilDutyType->currentIndex(), form->ComboCoilDutyType->entries().indexOf(r.duty));
        EXPECT_EQ(form->ComboCoilSurface->entries(), QStringList({ "Flat", "Corrug.", "Wave" }));
        EXPECT_EQ(form->ComboCoilSurface->text(), QLatin1String(r.surface));
        EXPECT_EQ(form->ComboWetOrDry->text(), QLatin1String(r.wetOrDry));
        EXPECT_EQ(form->ComboNumberOfRows->text(), QLatin1String(r.rows));
        EXPECT_EQ(form->ComboNumberofCircuitsinParallel->text(), QLatin1String(r.circuits));
        // The cooling-coil builds must still show the 11 set above; the others must have replaced
        // it.
        EXPECT_EQ(form->ComboNumberOfTubesInSeries->text(),
            QLatin1String(r.tubesPerCircuit) == QLatin1String("kept") ? QStringLiteral("11")
                                                                      : QLatin1String(r.tubesPerCircuit));
        EXPECT_EQ(form->ComboTubesPulled->text(), QLatin1String(r.tubesPulled));
        EXPECT_EQ(form->ComboFinHeight->text(), QLatin1String(r.height));
        EXPECT_EQ(form->ComboFinLength->text(), QLatin1String(r.length));
        EXPECT_EQ(form->ComboFinDensity->text(), QStringLiteral("12"));
        EXPECT_EQ(form->ComboSpecificGravity->text(), QStringLiteral("1"));
        EXPECT_EQ(form->ComboTempOfFluidInCoil->text(), quick->ComboTempOfFluidInCoil->text());
        EXPECT_EQ(form->ComboAirDryBulb->text(), quick->ComboAirDryBulb->text());
        EXPECT_EQ(form->ComboAirWetBulb->text(), quick->ComboAirWetBulb->text());
        EXPECT_EQ(coilState().gHeatCoolMode, r.mode);
        EXPECT_EQ(coilState().gFluidKind, r.fluid);
        EXPECT_TRUE(form->OptCFMorFPM[1]->isChecked());
    }
}

// One entry is put right per click, so the messages come out in the order of the checks: coil, dry
// bulb, criterion, target, water temperature, GPM.
TEST_F(Form3Test, EntryChecksComeInOrderAfterTheStartOfRunMarks)
{
    quick->TxtElapsedTime->setText(QStringLiteral("3.0 Sec."));
    quick->CmdCalculate_Click();
    // The wizard hint is hidden and the old elapsed time cleared even though this run is refused
    // at its first check.
    EXPECT_FALSE(quick->LabelWiz1->isVisibleTo(quick));
    EXPECT_TRUE(quick->TxtElapsedTime->text().isEmpty());
    quick->OptCoil[5]->setChecked(true);
    // Emptied after the module is picked, because the choice fills an empty dry bulb with its
    // default.
    quick->ComboAirDryBulb->setText(QString());
    quick->CmdCalculate_Click();
    // A single space counts as an entry at this stage, so the click moves on to the missing
    // criterion instead of asking for the dry bulb again.
    quick->ComboAirDryBulb->setText(QStringLiteral(" "));
    quick->CmdCalculate_Click();
    quick->OptSelectBasedOn[2]->setChecked(true);
    quick->CmdCalculate_Click();
    quick->txtSearchFor->setText(QStringLiteral("1"));
    quick->ComboTempOfFluidInCoil->setText(QString());
    quick->CmdCalculate_Click();
    quick->ComboTempOfFluidInCoil->setText(QStringLiteral("45"));
    quick->ComboGPM->setText(QString());
    quick->CmdCalculate_Click();
    EXPECT_EQ(Shown(),
        QStringList({ "Must select a coil first", "Need entering air dry bulb first",
            "Must select a search for criteria type first", "Need a value in the search for box first",
            "Need a coil fluid temperature first", "Need GPM first" }));
    EXPECT_TRUE(form->ComboTubeSpacingAndSize->text().isEmpty() || coilState().gResultStep == std::nullopt);
}

// The range the engine runs over, from the water flow, the module's limits and the criterion.
TEST_F(Form3Test, RangeFollowsTheWaterFlowTheTargetAndTheLimits)
{
    // The face velocity range is the water flow times 51 for the low end and times 399 for the
    // high end, divided by the coil's face area in square feet. It is then cut to at least 100 and
    // at most 1000, or 550 for chilled water. An air-volume target gives one velocity, so both
    // ends are equal.
    struct Case {
        const char* name;
        int module, criterion;
        const char *target, *gpm, *glycol, *water;
        const char *min, *max;
        const char* specificHeat;
        QStringList messages; // before the engine's results, in order (prefixes)
        const char* tidiedGpm;
    };
    // Module 5 measures 14 x 14.125 inches, or 1.3733 square feet. At 4 gal/min the low end is 4 x
    // 51 / 1.3733 = 148.55 and the high end would be 1162, so it is cut to 550. At 0.3 the flow is
    // raised to 0.4: the low end of 14.9 becomes 100 and the high end is 0.4 x 399 / 1.3733 =
    // 116.22. In module 1, with 1.9479 square feet, 1800 CFM exceeds 4 x 399 = 1596 and is rated
    // at 819.34 FPM.
    const Case cases[] = {
        { "chilled water, capacity: max cut to 1000 then 550", 5, 2, "1", "4", "0", "45", "148.551201011378",
            "550", "1", {}, "4.0" },
        { "hot water, capacity: min raised to 100", 0, 2, "1", "2", "0", "160", "100", "519.376271186441",
            "1", {}, "2.0" },
        { "GPM below the minimum", 5, 2, "1", "0.3", "0", "45", "100", "116.219469026549", "1",
            { "GPM has been raised to the minimum for this coil" }, ".4" },
        { "GPM below zero", 5, 2, "1", "-5", "0", "45", "100", "116.219469026549", "1",
            { "GPM has been raised to the minimum for this coil" }, ".4" },
        { "GPM above the maximum", 4, 2, "1", "20", "0", "160", "153.892838196287", "1000", "1",
            { "GPM has been lowered to the maximum for this coil\rThis keeps the liquid velocity under 6 fpm "
              "to avoid "
              "noise and keep the pressure drop down." },
            "15.8" },
        { "CFM inside the ratio range", 1, 0, "800", "4", "0", "160", "410.695187165775", "410.695187165775",
            "1", {}, "4.0" },
        { "CFM above the ratio range", 1, 0, "1800", "4", "0", "160", "819.336898395722", "819.336898395722",
            "1",
            { "CFM adjusted to keep the ratio of cfm/gpm under 400, thus within the area where the test data "
              "is "
              "valid." },
            "4.0" },
        { "CFM below the ratio range", 1, 0, "150", "4", "0", "160", "104.727272727273", "104.727272727273",
            "1", { "CFM increased to bring airflow/waterflow ratio within limits." }, "4.0" },
        { "CFM over the carry-over limit", 9, 0, "3000", "8", "0", "45", "550", "550", "1",
            { "CFM reduced to avoid water carry over from coil.\r(550 fpm Max.)" }, "8.0" },
        { "glycol 30 at 45 F", 5, 2, "1", "4", "30", "45", "148.551201011378", "550", "0.8625300155", {},
            "4.0" },
        { "glycol not in the table", 5, 2, "1", "4", "15", "45", "148.551201011378", "550", "1", {}, "4.0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The module goes first because picking it overwrites the GPM and may replace the water
        // temperature; the case's own entries follow.
        quick->OptCoil[c.module]->setChecked(true);
        quick->OptSelectBasedOn[c.criterion]->setChecked(true);
        quick->txtSearchFor->setText(QLatin1String(c.target));
        quick->ComboGPM->setText(QLatin1String(c.gpm));
        quick->ComboGlycol->setText(QLatin1String(c.glycol));
        quick->ComboTempOfFluidInCoil->setText(QLatin1String(c.water));
        testing_support::messages().clear();
        quick->CmdCalculate_Click();
        EXPECT_EQ(form->ComboMinFaceVelocity->text(), QLatin1String(c.min));
        EXPECT_EQ(form->ComboMaxfaceVelocity->text(), QLatin1String(c.max));
        EXPECT_EQ(form->ComboVelocityStep->text(), QStringLiteral("2"));
        EXPECT_EQ(form->ComboSpecificHeat->text(), QLatin1String(c.specificHeat));
        const QStringList shown = Shown();
        // The run may add boxes of its own after those about the range, for instance for a target
        // met at the first step, so only the leading messages are compared. Fewer boxes than
        // expected must stop the test before the list is indexed.
        ASSERT_GE(shown.size(), c.messages.size()) << shown.join('|').toStdString();
        for (int i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(shown[i], c.messages[i]);
        // The GPM entry is rewritten with one decimal and without a leading zero: 4 becomes 4.0,
        // and the minimum shows as .4.
        EXPECT_EQ(quick->ComboGPM->text(), QLatin1String(c.tidiedGpm));
        // The progress bar must reach its end whichever adjustment was made on the way.
        EXPECT_EQ(quick->SSPanelPleaseWait->value(), 100);
    }
}

// The comparison with the wet bulb comes before anything is written to the velocity range. Water
// at 67 against a wet bulb of 67 raises no such box; 68 does.
TEST_F(Form3Test, ChilledWaterAboveTheWetBulbEndsTheRunBeforeTheEngine)
{
    Choose(5, 2, QStringLiteral("1"));
    quick->ComboAirWetBulb->setText(QStringLiteral("67"));
    quick->ComboTempOfFluidInCoil->setText(QStringLiteral("67"));
    quick->CmdCalculate_Click();
    EXPECT_FALSE(Shown().contains(QStringLiteral("Entering water temp must be less than entering wet bulb")));
    testing_support::messages().clear();
    // No calculation produces this text, so finding it afterwards proves that the range was not
    // written.
    form->ComboMinFaceVelocity->setText(QStringLiteral("untouched"));
    quick->ComboTempOfFluidInCoil->setText(QStringLiteral("68"));
    quick->CmdCalculate_Click();
    EXPECT_EQ(Shown(), QStringList({ "Entering water temp must be less than entering wet bulb" }));
    EXPECT_EQ(form->ComboMinFaceVelocity->text(), QStringLiteral("untouched"));
}

TEST_F(Form3Test, ResultsShowTheTargetStepWithDerivedValuesAndFlags)
{
    Choose(0, 2, QStringLiteral("1"));
    quick->CmdCalculate_Click();
    ASSERT_TRUE(quick->Command2->isEnabled()) << Shown().join('|').toStdString();
    // A target of 1 Btu/h is met at the first step, which the user is told.
    EXPECT_TRUE(Shown().contains(QStringLiteral("The Search For value is below the minimum values "
                                                "(calculated and displayed) for this coil and entering "
                                                "conditions.")));
    const CoilEngineState& st = coilState();
    // The step shown by a quick selection is not left behind as a result step, which a later run
    // could mistake for its own.
    EXPECT_FALSE(st.gResultStep.has_value());
    // The engine's arrays count their steps from 1, so index 1 is the first step of the range.
    EXPECT_EQ(quick->TXTTotalCapacity->text(), vb::Format(st.gCapacity[1], QStringLiteral("#######")));
    EXPECT_EQ(quick->TxtCFM->text(), vb::Format(st.gCfm[1], QStringLiteral("######")));
    EXPECT_EQ(quick->TxtAirPressureDrop->text(), vb::Format(st.gAirPressDrop[1], QStringLiteral("##.00")));
    // The change is worked out from the leaving temperature as shown, already rounded, minus the
    // entering 160 that module 0 sets by default. Working from the unrounded value could differ in
    // the last digit.
    const double leaving = QLocale::c().toDouble(quick->TxtleavingWaterTemp->text());
    EXPECT_EQ(quick->txtWaterTempChange->text(), vb::Format(leaving - 160, QStringLiteral("##.0")));
    // A heating coil gives heat to the air, so its water leaves cooler and the change is negative.
    EXPECT_TRUE(quick->txtWaterTempChange->text().startsWith('-'));
    EXPECT_TRUE(quick->TxtElapsedTime->text().endsWith(QStringLiteral(" Sec.")));
    EXPECT_FALSE(quick->TxtElapsedTime->text().startsWith('-'));
    EXPECT_TRUE(quick->TXTTotalCapacity->isEnabled());
    EXPECT_TRUE(quick->LabelOutput[0]->isVisibleTo(quick));
    EXPECT_FALSE(quick->TxtSensibleCooling->isVisibleTo(quick));
    // An air pressure drop above 0.5 gets the pale yellow background. The limit is applied to the
    // number as shown, so the test reads it back from the box.
    const bool flagged = vb::Val(quick->TxtAirPressureDrop->text()) > 0.5;
    EXPECT_EQ(Form3::BackColor(quick->TxtAirPressureDrop) == QColor(255, 255, 192), flagged);

    // A later entry change greys the boxes and keeps their texts; the leaving wet bulb stays.
    const QStringList before = ResultTexts(quick);
    quick->ComboAirDryBulb->setText(QStringLiteral("65"));
    EXPECT_FALSE(quick->TXTTotalCapacity->isEnabled());
    EXPECT_EQ(ResultTexts(quick), before);
}

// When no step meets the target, gTargetStep stays at the last step rated and that step's figures
// are shown, together with an information box instead of an error.
TEST_F(Form3Test, TargetNotReachedShowsTheLastStepWithTheInformationMessage)
{
    Choose(5, 2, QStringLiteral("99999999"));
    quick->CmdCalculate_Click();
    // Copied before the next line empties the recorder, because the box's icon is needed as well
    // as its text.
    const auto shown = testing_support::messages().shown();
    Shown();
    ASSERT_FALSE(shown.isEmpty());
    const auto& box = shown.back();
    EXPECT_EQ(box.text,
        QStringLiteral(
            "The Target Value was not reached. \r\rPerhaps adjust GPM or other entering conditions.\r\r"
            "However, in some cases, while there may be a logical solution,\rthe GPM or air velocity "
            "required may be above or below\rranges tested, or be inappropriate for other reasons."));
    EXPECT_EQ(box.icon(), int(platform::MsgInformation));
    EXPECT_EQ(quick->TxtCFM->text(),
        vb::Format(coilState().gCfm[coilState().gTargetStep], QStringLiteral("######")));
    // The sensible cooling box belongs to cooling modules; after a run of module 0 it stays
    // hidden.
    EXPECT_TRUE(quick->TxtSensibleCooling->isVisibleTo(quick));
}

// A design-screen calculation (or a match search, which leaves a step behind) between two quick
// selections never makes the second show step 1 instead of its target step.
TEST_F(Form3Test, CalculationInBetweenDoesNotChangeTheNextQuickSelection)
{
    // A capacity no step reaches runs the whole range; a capacity from its middle is met there.
    Choose(1, 2, QStringLiteral("999999999"));
    quick->CmdCalculate_Click();
    Shown();
    const int last = coilState().gTargetStep;
    // The range must be long enough for its middle to lie well away from both ends.
    ASSERT_GT(last, 10);
    // The capacity of the middle step is rounded up to a whole number, so the target does not fall
    // below that step's own figure and is met there or shortly after.
    quick->txtSearchFor->setText(vb::CStr(std::ceil(coilState().gCapacity[last / 2])));
    quick->CmdCalculate_Click();
    EXPECT_TRUE(Shown().isEmpty());
    const QStringList alone = ResultTexts(quick);
    const int met = coilState().gTargetStep;
    // If the target were met at step 1, showing step 1 by mistake could not be told from showing
    // the right one; the upper bound rules out the "not reached" case.
    ASSERT_GT(met, 1);
    ASSERT_LT(met, last);

    form->CmdCalculate_Click(); // the design window's own calculation
    Shown();
    coilState().gResultStep = 1; // what a match search may leave behind
    quick->CmdCalculate_Click();
    EXPECT_TRUE(Shown().isEmpty());
    // The step found and the six figures must both equal those of the undisturbed run.
    EXPECT_EQ(coilState().gTargetStep, met);
    EXPECT_EQ(ResultTexts(quick), alone);
}

// A good run comes first, so that the result boxes and the submittal button have something to lose
// when the next run is refused.
TEST_F(Form3Test, EngineRefusalEmptiesTheBoxesAndKeepsSubmittalDisabled)
{
    Choose(5, 2, QStringLiteral("1"));
    quick->CmdCalculate_Click();
    ASSERT_TRUE(quick->Command2->isEnabled());
    // Without this check the empty boxes at the end could simply never have been filled.
    ASSERT_FALSE(quick->TXTTotalCapacity->text().isEmpty());
    // A wet bulb above the dry bulb describes no air: the engine refuses it.
    quick->ComboAirDryBulb->setText(QStringLiteral("80"));
    quick->ComboAirWetBulb->setText(QStringLiteral("85"));
    testing_support::messages().clear();
    quick->CmdCalculate_Click();
    EXPECT_EQ(Shown().size(), 1) << Shown().join('|').toStdString();
    for (const QString& text : ResultTexts(quick))
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_FALSE(quick->Command2->isEnabled());
    EXPECT_FALSE(coilState().gResultStep.has_value());
}

// Numbers are typed and written with a point whatever the system's language. German is used
// because its decimal sign is the comma, so any conversion through the default locale would change
// the figures.
TEST_F(Form3Test, NumbersReadWithAPointInACommaLocale)
{
    // A default-constructed QLocale holds the current default, which is kept here for the reset.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Choose(1, 0, QStringLiteral("800"));
    quick->ComboGPM->setText(QStringLiteral("4.0"));
    quick->CmdCalculate_Click();
    // Reset before the checks. The code in between cannot leave the test early, since a failed
    // ASSERT inside Choose ends only that helper, so the German default never reaches another
    // test.
    QLocale::setDefault(before);
    // 800 CFM over 17 x 16.5 / 144 = 1.9479 square feet.
    EXPECT_EQ(form->ComboMinFaceVelocity->text(), QStringLiteral("410.695187165775"));
    EXPECT_EQ(quick->ComboGPM->text(), QStringLiteral("4.0"));
    EXPECT_TRUE(quick->Command2->isEnabled()) << Shown().join('|').toStdString();
}

// All typed numbers are checked before the first write, so a refused entry leaves the design
// window exactly as it was.
TEST_F(Form3Test, TypedEntriesThatAreNoNumbersEndTheRunBeforeTheDesignIsWritten)
{
    struct Case {
        const char *dryBulb, *wetBulb, *target, *gpm, *water, *message;
    };
    // Each row spoils a single entry of an otherwise valid set of 70, 50, 1, 2 and 160, so the
    // message can come from that entry alone; 7O and 5O end in a letter. The wet bulb is checked
    // although module 0 is a heating module and hides it. Temperatures are also held against
    // absolute zero, -459.67 F, which -460 just misses.
    const Case cases[] = {
        { "7O", "50", "1", "2", "160", "Entering Air Dry Bulb, F is not a number: 7O" },
        { "70", "5O", "1", "2", "160", "Entering Air Wet Bulb, F is not a number: 5O" },
        { "70", "50", "1.5k", "2", "160", "Target Value is not a number: 1.5k" },
        { "70", "50", "1", "2x", "160", "GPM (U.S.) is not a number: 2x" },
        { "70", "50", "1", "2", "160F", "Entering Water Temp, F is not a number: 160F" },
        { "70", "50", "1", "2,5", "160", "GPM (U.S.) is not a number: 2,5" },
        { "70", "50", "1,000", "2", "160", "Target Value is not a number: 1,000" },
        { "70", "50", "1", "2,500", "160", "GPM (U.S.) is not a number: 2,500" },
        { "1,000", "50", "1", "2", "160", "Entering Air Dry Bulb, F is not a number: 1,000" },
        // A GPM is read whole before the module's limits are applied to it.
        { "70", "50", "1", "9 gal", "160", "GPM (U.S.) is not a number: 9 gal" },
        { "70", "50", "1", "abc", "160", "GPM (U.S.) is not a number: abc" },
        { "-500", "50", "1", "2", "160", "Entering Air Dry Bulb, F cannot be below -459.67: -500" },
        { "70", "-460", "1", "2", "160", "Entering Air Wet Bulb, F cannot be below -459.67: -460" },
        { "70", "50", "1", "2", "-470", "Entering Water Temp, F cannot be below -459.67: -470" },
    };
    Choose(0, 2, QStringLiteral("1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        quick->ComboAirDryBulb->setText(QLatin1String(c.dryBulb));
        quick->ComboAirWetBulb->setText(QLatin1String(c.wetBulb));
        quick->txtSearchFor->setText(QLatin1String(c.target));
        quick->ComboGPM->setText(QLatin1String(c.gpm));
        quick->ComboTempOfFluidInCoil->setText(QLatin1String(c.water));
        // Every entry of the design window is recorded, so a write to any of them is noticed, not
        // only one to the entry at fault.
        QStringList design;
        for (const CoilCombo* entry : form->entries())
            design << entry->text();
        testing_support::messages().clear();
        quick->CmdCalculate_Click();
        EXPECT_EQ(Shown(), QStringList({ QLatin1String(c.message) }));
        QStringList after;
        for (const CoilCombo* entry : form->entries())
            after << entry->text();
        EXPECT_EQ(after, design);
        EXPECT_FALSE(quick->Command2->isEnabled());
    }
    // An empty wet bulb is no entry to check; a GPM above the module's limit is replaced by the
    // limit.
    quick->ComboAirDryBulb->setText(QStringLiteral("70"));
    quick->ComboAirWetBulb->setText(QString());
    quick->txtSearchFor->setText(QStringLiteral("1"));
    quick->ComboTempOfFluidInCoil->setText(QStringLiteral("160"));
    // 9 gal/min is a valid number but too much for module 0. It is not refused: the run goes on
    // with the maximum of 3.9, and that figure is also what the design window receives.
    quick->ComboGPM->setText(QStringLiteral("9"));
    quick->CmdCalculate_Click();
    const QStringList shown = Shown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("GPM has been lowered to the maximum for this coil")));
    EXPECT_EQ(form->ComboGalPerMin->text(), QStringLiteral("3.9"));
    EXPECT_TRUE(quick->Command2->isEnabled());
}

// A typed GPM has one reading: the number the range is worked out from is the number the design
// window rates, and a comma makes no number, whatever follows it.
TEST_F(Form3Test, TheGpmTheRangeIsWorkedOutFromIsTheGpmTheDesignRates)
{
    struct Case {
        const char* typed;
        const char* refusal; // the box shown instead of a run, or none
        const char* tidied; // the GPM entry after the run
    };
    const Case cases[] = {
        { "7,500", "GPM (U.S.) is not a number: 7,500", "7,500" },
        { "7,5", "GPM (U.S.) is not a number: 7,5", "7,5" },
        { "1,000.5", "GPM (U.S.) is not a number: 1,000.5", "1,000.5" },
        // Read by its leading digits, 18 would be lowered to the module's maximum.
        { "18,5", "GPM (U.S.) is not a number: 18,5", "18,5" },
        { "7.5", nullptr, "7.5" },
        { "7.500", nullptr, "7.5" },
        { " 7.5 ", nullptr, "7.5" },
        { "7", nullptr, "7.0" },
    };
    // Module 5 takes 0.4 to 9.8 gal/min.
    Choose(5, 2, QStringLiteral("99999999"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Any accepted run overwrites this, so it survives only when the run is refused before the
        // design is written.
        form->ComboGalPerMin->setText(QStringLiteral("untouched"));
        quick->ComboGPM->setText(QLatin1String(c.typed));
        testing_support::messages().clear();
        quick->CmdCalculate_Click();
        const QStringList shown = Shown();
        // An accepted entry is tidied to one decimal, so " 7.5 " and "7.500" both become 7.5. A
        // refused one stays as typed, for the user to correct.
        EXPECT_EQ(quick->ComboGPM->text(), QLatin1String(c.tidied));
        if (c.refusal) {
            EXPECT_EQ(shown, QStringList({ QLatin1String(c.refusal) }));
            EXPECT_EQ(form->ComboGalPerMin->text(), QStringLiteral("untouched"));
            EXPECT_FALSE(quick->Command2->isEnabled());
            continue;
        }
        // The design window holds the text as typed; read as the design window reads it, it is
        // the number the minimum face velocity was worked out from (gal/min x 51 / sq ft).
        EXPECT_EQ(form->ComboGalPerMin->text(), QLatin1String(c.typed));
        // The face area of module 5 in square feet, 1.3733. All accepted flows here are 7 or more,
        // which puts the low end at 260 FPM or above; the lower limit of 100 does not interfere
        // and the flow can be worked back from the range.
        const double area = 14 * 14.125 / 144;
        // Turning the calculation round: for 7.5 the low end is 7.5 x 51 / 1.3733 = 278.5 FPM,
        // which leads back to 7.5.
        EXPECT_NEAR(
            vb::Val(form->ComboMinFaceVelocity->text()) * area / 51, vb::Val(QLatin1String(c.typed)), 1e-9);
        EXPECT_TRUE(quick->Command2->isEnabled()) << shown.join('|').toStdString();
        // The run rated the water flow typed: no step at the 7 gal/min a comma would leave.
        EXPECT_EQ(coilState().gGpm, vb::Val(QLatin1String(c.typed)));
    }
}

// Every result box is emptied before the engine runs and filled from that run alone: a run whose
// range holds no step shows nothing of an earlier calculation.
TEST_F(Form3Test, ARunThatRatesNoStepShowsNoFigureOfAnEarlierCalculation)
{
    // The preparation is a function because it has to run inside the loop, right before the empty
    // run it is meant to disturb. An ASSERT that fails inside it ends only that function.
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        { "an earlier quick selection",
            [this] {
                // 8 gal/min gives module 9 a range with steps in it, so this run fills the result
                // boxes and enables the submittal button.
                quick->ComboGPM->setText(QStringLiteral("8"));
                quick->CmdCalculate_Click();
                Shown();
                ASSERT_FALSE(quick->TxtAirPressureDrop->text().isEmpty());
                ASSERT_TRUE(quick->Command2->isEnabled());
            } },
        { "a steam coil rated in the design window",
            [this] {
                form->ComboCoilDutyType->setText(QStringLiteral("Steam"));
                form->ComboTempOfFluidInCoil->setText(QStringLiteral("5"));
                form->ComboNumberofCircuitsinParallel->setText(QStringLiteral("9"));
                // Equal ends leave one velocity to rate, so the engine's first step holds the
                // steam coil's figures.
                form->ComboMinFaceVelocity->setText(QStringLiteral("300"));
                form->ComboMaxfaceVelocity->setText(QStringLiteral("300"));
                form->CmdCalculate_Click();
                ASSERT_TRUE(Shown().isEmpty());
                // Proves that the engine's arrays hold a figure that the next run could wrongly
                // show.
                ASSERT_GT(coilState().gAirPressDrop[1], 0);
            } },
    };
    const QString notReached = QStringLiteral(
        "The Target Value was not reached. \r\rPerhaps adjust GPM or other entering conditions.\r\r"
        "However, in some cases, while there may be a logical solution,\rthe GPM or air velocity "
        "required may be above or below\rranges tested, or be inappropriate for other reasons.");
    Choose(9, 2, QStringLiteral("1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // 1.3 gal/min in module 9: at most 1.3 x 399 / 5.24 = 99.06 FPM, below the lowest 100.
        quick->ComboGPM->setText(QStringLiteral("1.3"));
        quick->CmdCalculate_Click();
        // -1 is the step count of a range whose high end lies under its low end. The engine has
        // run without rating anything, so even a target of 1 counts as not reached.
        ASSERT_EQ(coilState().gNumSteps, -1);
        const auto shown = testing_support::messages().shown();
        EXPECT_EQ(Shown(), QStringList({ notReached }));
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.back().icon(), int(platform::MsgInformation));
        // The four boxes that ResultTexts leaves out are included here, because a leftover in any
        // of the ten would pass for a result of this run.
        for (const QLineEdit* box : { quick->TXTTotalCapacity, quick->txtFaceVelocity,
                 quick->TxtAirPressureDrop, quick->txtLiqPressureDrop, quick->TxtLeavingDryBulb,
                 quick->TxtleavingWetBulb, quick->TxtSensibleCooling, quick->TxtleavingWaterTemp,
                 quick->TxtCFM, quick->txtWaterTempChange })
            EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
        EXPECT_FALSE(quick->Command2->isEnabled());
        EXPECT_FALSE(coilState().gResultStep.has_value());
    }
}

// A number written into a narrow box shows from its first digit, as a typed one does.
TEST_F(Form3Test, TheDesignRangeShowsItsNumbersFromTheirFirstDigit)
{
    // 250 CFM over module 0's 1.5365 square feet is 162.711864..., a text longer than the box.
    // With an air-volume target both ends of the range get this number, so both boxes are tested.
    Choose(0, 0, QStringLiteral("250"));
    quick->CmdCalculate_Click();
    Shown();
    for (const CoilCombo* box : { form->ComboMinFaceVelocity, form->ComboMaxfaceVelocity }) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_GT(box->text().size(), 12) << box->text().toStdString(); // longer than the box is wide
        // With the cursor left at the end, the line edit would scroll and show only the last
        // digits.
        EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
    }
}

// The real message box is as wide as its title bar needs: the quick selector's shortest box,
// "CFM too low", shows its whole caption.
TEST_F(Form3Test, TheShortestBoxIsWideEnoughForItsTitle)
{
    quick->OptCoil[0]->setChecked(true);
    quick->CmdNext1_Click();
    quick->OptSelectBasedOn[0]->setChecked(true);
    quick->txtSearchFor->setText(QStringLiteral("50"));

    QString title, text;
    int width = 0, dpi = 96;
    // The box is modal, so the click does not return while it is open. The helper runs the click
    // and hands the open box to the second function, which copies what the checks need before the
    // box is gone.
    testing_support::ReadDesktopBox([this] { quick->CmdNext2_Click(); },
        [&](QWidget* box) {
            title = box->windowTitle();
            width = box->width();
            dpi = box->logicalDpiX();
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    text = label->text();
        });

    ASSERT_EQ(text, QStringLiteral("CFM too low"));
    ASSERT_EQ(title, QStringLiteral("Coils"));
    // The title in a bold title font beside the window icon and three title-bar buttons, each
    // about a third of an inch wide.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    // The icon and three buttons at a third of an inch each take 4/3 inch, which is 128 pixels at
    // 96 dpi, on top of the title's own width.
    EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(title) + 4 * dpi / 3);
    // and it was still the narrow box Qt makes for a short text, not a wide one.
    EXPECT_LE(width, 500);
}

TEST_F(Form3Test, ChordSwapsTheWindowsAndClosingAsks)
{
    int key = kWindowSwapKey;
    // The modifiers must match exactly: Shift together with Ctrl is not the chord and leaves both
    // windows alone.
    quick->Form_KeyDown(key, kShiftMask | 2); // Ctrl as well: nothing
    EXPECT_TRUE(quick->isVisible());
    quick->Form_KeyDown(key, kShiftMask);
    // The key is passed by reference and set to 0 once it has been handled, so nothing else acts
    // on it. This is also why it is assigned again before the way back.
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(quick->isVisible());
    EXPECT_TRUE(form->isVisible());
    key = kWindowSwapKey;
    form->Form_KeyDown(key, kShiftMask);
    EXPECT_TRUE(quick->isVisible());
    EXPECT_FALSE(form->isVisible());

    // Nothing writes the settings on "No" or on "Close".
    ASSERT_TRUE(QFile::remove(mFolder.file(QStringLiteral("Coils.ini"))));
    testing_support::messages().setNextAnswer(platform::ResultNo);
    EXPECT_FALSE(quick->close());
    EXPECT_EQ(Shown(), QStringList({ "Are you sure you want to Quit the Coil Program?" }));
    EXPECT_EQ(testing_support::dialogs().endedWith, -1);
    EXPECT_FALSE(QFile::exists(mFolder.file(QStringLiteral("Coils.ini"))));
    // "Close" ends the program without a question, unlike closing the window by its title bar.
    quick->Command1_Click();
    EXPECT_EQ(testing_support::dialogs().endedWith, 0);
    EXPECT_FALSE(QFile::exists(mFolder.file(QStringLiteral("Coils.ini"))));
}

// The brand is compared by case and to the last character: "orla" and "ORLA " with a trailing
// space both leave the standard headers.
TEST_F(Form3Test, BrandWordSwitchesTheHeadersOnlyWhenExact)
{
    const QString firstCaption = quick->windowTitle();
    struct Case {
        const char* brand;
        const char* header07;
        const char* header15;
    };
    const Case cases[] = { { "ORLA", "QJ/QJK07", "QJ/QJK15" }, { "orla", "707", "715/5715" },
        { "ORLA ", "707", "715/5715" }, { "Tarno", "707", "715/5715" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brand);
        // The brand is read when the window loads, so the window and the shared state are renewed
        // for each case. The old pointer is invalid from here until it is fetched again below.
        destroyForm3();
        coilState() = CoilEngineState {};
        // The settings are ten lines read by position: the ninth is the folder and the tenth the
        // brand, so an empty line may not be dropped.
        QStringList lines { "False", "", "", "", "", "", "", "", mFolder.path(), QLatin1String(c.brand) };
        ASSERT_TRUE(platform::writeTextLines(mFolder.file(QStringLiteral("Coils.ini")), lines));
        ASSERT_TRUE(createForm3()->Form_Load());
        quick = form3();
        EXPECT_EQ(quick->Label1->text(), QLatin1String(c.header07));
        EXPECT_EQ(quick->Label3->text(), QLatin1String(c.header15));
        // The window title must change together with the headers: it stays at the first caption
        // exactly when the standard header is shown.
        EXPECT_EQ(quick->windowTitle() == firstCaption, QLatin1String(c.header07) == QLatin1String("707"));
    }
}

// What the quick selection relies on in the design window: its progress on the panel, the grid
// selection reset, and the settings file written on a confirmed close.
TEST_F(Form3Test, EngineReportsProgressAndClosingWritesTheSettings)
{
    Choose(0, 0, QStringLiteral("500"));
    QList<int> progress;
    QObject::connect(
        quick->SSPanelPleaseWait, &QProgressBar::valueChanged, [&progress](int v) { progress << v; });
    // Set on purpose, so that the reset by the run can be seen.
    coilState().gCellSelected = true;
    quick->CmdCalculate_Click();
    // 500 CFM lies between 2 x 51 = 102 and 2 x 399 = 798, the limits for 2 gal/min, so nothing is
    // adjusted and no box appears.
    EXPECT_TRUE(Shown().isEmpty());
    ASSERT_GE(progress.size(), 6);
    EXPECT_EQ(progress.mid(0, 5), QList<int>({ 10, 12, 15, 20, 25 }));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_FALSE(coilState().gCellSelected);

    // Changed in the shared state only, so finding it in the last line of the file shows that
    // closing writes the current state and not what was read at the start.
    coilState().gBrand = QStringLiteral("Tarno");
    testing_support::messages().setNextAnswer(platform::ResultYes);
    quick->close();
    EXPECT_EQ(testing_support::dialogs().endedWith, 0);
    const QStringList lines = platform::readTextLines(mFolder.file(QStringLiteral("Coils.ini")));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("False"));
    EXPECT_EQ(lines[9], QStringLiteral("Tarno"));
    Shown();
}

TEST_F(Form3Test, WindowAfterACalculation)
{
    Choose(6, 2, QStringLiteral("20000"));
    quick->CmdCalculate_Click();
    EXPECT_TRUE(Shown().isEmpty());
    // The picture is saved only when the helper returns a file name. Otherwise the test checks
    // just that the calculation passes without a box.
    if (const QString file = testing_support::pictureFile(QStringLiteral("kelvane-form3-results.png"));
        !file.isEmpty())
        EXPECT_TRUE(quick->grab().save(file));
}

// Choosing a tube pattern refills the duty and surface lists, so leaving the pattern box unchanged
// must not do it again and lose what the quick selection wrote there.
TEST_F(Form3Test, LeavingAnEntryOfTheDesignWindowAfterAQuickSelectionKeepsTheDesign)
{
    Choose(5, 2, QStringLiteral("1"));
    quick->CmdCalculate_Click();
    Shown();
    const QString duty = form->ComboCoilDutyType->text();
    const QString surface = form->ComboCoilSurface->text();
    ASSERT_EQ(duty, QStringLiteral("Chilled Water"));
    ASSERT_EQ(surface, QStringLiteral("Corrug."));
    ASSERT_TRUE(form->CmdCalculate->isEnabled());

    // The chord, the caret in the tube-pattern box, then a click into the results grid.
    QTest::keyClick(quick, kWindowSwapKey, Qt::ShiftModifier);
    ASSERT_TRUE(form->isVisible());
    // A widget reports the keyboard focus only in the active window, so the design window is made
    // active before the focus is set.
    QApplication::setActiveWindow(form);
    form->ComboTubeSpacingAndSize->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(form->ComboTubeSpacingAndSize->hasFocus());
    // Moving the focus to the grid is what makes the pattern box run its leave handling, the step
    // under test.
    form->grid1->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(form->grid1->hasFocus());

    EXPECT_EQ(form->ComboCoilDutyType->text(), duty);
    EXPECT_EQ(form->ComboCoilSurface->text(), surface);
    EXPECT_TRUE(form->CmdCalculate->isEnabled());
    // The button and the state flag are both checked, because the design must still count as
    // complete and ready to calculate.
    EXPECT_TRUE(coilState().gCanCalculate);
    EXPECT_TRUE(Shown().isEmpty());
}
