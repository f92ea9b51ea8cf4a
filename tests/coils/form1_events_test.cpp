// Event order on the design window: writes from code run an entry's handling inside the write,
// typing and picking raise their own events, the key chord swaps the two windows, and the
// Calculate button runs the calculation inputs and names the test records chosen.

#include "form1_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using namespace coil_test;
using coils::CoilCombo;

TEST_F(Form1Test, WritesFromCodeRunTheHandlingBeforeTheWritersNextStep)
{
    // As the quick selector does: the pattern first, then the duty type.
    form->ComboTubeSpacingAndSize->setText("1 x .866        1/2");
    EXPECT_EQ(coils::coilState().gTubeSize, "1/2");
    EXPECT_EQ(form->ComboCoilSurface->entries(), QStringList({ "Flat" }));
    form->ComboCoilDutyType->setText("Hot Water");
    EXPECT_EQ(coils::coilState().gFluidKind, 1);
    EXPECT_EQ(form->ComboWetOrDry->text(), "Dry");
    EXPECT_EQ(form->ComboSpecificGravity->text(), "1");
    EXPECT_EQ(form->grid1->foreColor(), Grey());

    // Writing the same text again is no change: nothing runs.
    form->ComboSpecificGravity->setText("1.05");
    form->ComboCoilDutyType->setText("Hot Water");
    EXPECT_EQ(form->ComboSpecificGravity->text(), "1.05");
}

TEST_F(Form1Test, EmptyingAListIsAChangeOfItsEntry)
{
    CoilCombo* duty = form->ComboCoilDutyType;
    QSignalSpy changes(duty, &CoilCombo::Change);
    QSignalSpy clicks(duty, &CoilCombo::Click);
    Pick(duty, "Steam");
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(changes.count(), 0);
    // The pattern choice empties the duty-type entry, which is a change of its text.
    Pick(form->ComboTubeSpacingAndSize, "1 x 1             3/8");
    EXPECT_EQ(changes.count(), 1);
    // An empty entry emptied again changes nothing.
    Pick(form->ComboTubeSpacingAndSize, "1 x 1             3/8");
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(Form1Test, TypingAndPickingRaiseTheirOwnEvents)
{
    CoilCombo* duty = form->ComboCoilDutyType;
    QSignalSpy changes(duty, &CoilCombo::Change);
    QSignalSpy clicks(duty, &CoilCombo::Click);

    // Each key typed is a change; the full word chooses the entry.
    QTest::keyClicks(duty->lineEdit(), "Ste");
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(coils::coilState().gHeatCoolMode, 0);
    QTest::keyClicks(duty->lineEdit(), "am");
    EXPECT_EQ(duty->text(), "Steam");
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(coils::coilState().gFluidKind, 3);
    EXPECT_EQ(coils::Caption(form->LabTempOfFluidInCoil), QString(QChar(13)) + "Steam, PSIG");

    // Moving through the list with the arrow keys picks an entry: a click, no change.
    CoilCombo* rows = form->ComboNumberOfRows;
    QSignalSpy rowChanges(rows, &CoilCombo::Change);
    QSignalSpy rowClicks(rows, &CoilCombo::Click);
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Down);
    EXPECT_EQ(rowClicks.count(), 1);
    EXPECT_EQ(rowChanges.count(), 0);
    EXPECT_FALSE(rows->text().isEmpty());
    EXPECT_EQ(rows->text(), rows->entries().at(rows->listIndex()));

    // The list completes nothing: lower case stays as typed and chooses nothing.
    duty->setText("");
    QTest::keyClicks(duty->lineEdit(), "hot");
    EXPECT_EQ(duty->text(), "hot");
    EXPECT_EQ(duty->listIndex(), -1);
}

TEST_F(Form1Test, LeavingAnEntryPicksNothing)
{
    EnterHotWaterCoil();
    form->show();
    QApplication::setActiveWindow(form);
    int tried = 0;
    for (CoilCombo* combo : form->entries()) {
        const QStringList list = combo->entries();
        if (list.size() < 2)
            continue;
        SCOPED_TRACE(combo->objectName().toStdString());
        ++tried;
        // Written from code: the shown list position follows the text, the selection does not.
        const QString written
            = list.at(list.size() - 1) == combo->text() ? list.at(0) : list.at(list.size() - 1);
        combo->setText(written);
        EXPECT_EQ(combo->currentIndex(), list.indexOf(written));
        EXPECT_EQ(combo->listIndex(), -1);
        combo->setEnabled(true);
        combo->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(combo->hasFocus());
        QSignalSpy clicks(combo, &CoilCombo::Click);
        form->grid1->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(form->grid1->hasFocus());
        EXPECT_EQ(clicks.count(), 0);
        EXPECT_EQ(combo->text(), written);

        // Typed over a text whose list position lags behind, then left: still no pick.
        const QString typed = list.at(1) == combo->text() ? list.at(0) : list.at(1);
        combo->setEnabled(true);
        combo->setFocus(Qt::OtherFocusReason);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        ASSERT_EQ(combo->text(), typed);
        QSignalSpy clicksAfterTyping(combo, &CoilCombo::Click);
        form->grid1->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(clicksAfterTyping.count(), 0);
        EXPECT_EQ(combo->text(), typed);
    }
    EXPECT_GE(tried, 15);

    // A text no entry equals shows no list position; the arrow key then picks from the top.
    CoilCombo* rows = form->ComboNumberOfRows;
    rows->setText("7.5");
    EXPECT_EQ(rows->currentIndex(), -1);
    EXPECT_EQ(rows->text(), "7.5");
    rows->setText(rows->entries().at(2));
    rows->setFocus(Qt::OtherFocusReason);
    QSignalSpy rowClicks(rows, &CoilCombo::Click);
    QTest::keyClick(rows, Qt::Key_Down);
    EXPECT_EQ(rowClicks.count(), 1);
    EXPECT_EQ(rows->text(), rows->entries().at(3));
    EXPECT_EQ(rows->listIndex(), 3);
}

TEST_F(Form1Test, KeyChordSwapsTheQuickSelectorAndTheDesignWindow)
{
    Form3* quick = form3();
    ASSERT_TRUE(quick->isVisible());
    ASSERT_FALSE(form->isVisible());

    // The letter alone, or with Ctrl or Alt added to Shift, does nothing.
    for (Qt::KeyboardModifiers modifiers : { Qt::KeyboardModifiers(Qt::NoModifier),
             Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier),
             Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier) }) {
        QTest::keyClick(quick, coils::kWindowSwapKey, modifiers);
        EXPECT_TRUE(quick->isVisible());
        EXPECT_FALSE(form->isVisible());
    }

    QTest::keyClick(quick->SSPanelPleaseWait, coils::kWindowSwapKey, Qt::ShiftModifier);
    EXPECT_FALSE(quick->isVisible());
    EXPECT_TRUE(form->isVisible());

    // On the design window the chord is seen before the entry that has the focus.
    QLineEdit* edit = form->ComboFinHeight->lineEdit();
    QTest::keyClick(edit, coils::kWindowSwapKey, Qt::ShiftModifier);
    EXPECT_TRUE(quick->isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->ComboFinHeight->text().isEmpty());

    int key = coils::kWindowSwapKey;
    quick->Form_KeyDown(key, coils::kShiftMask);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(form->isVisible());
    key = Qt::Key_J;
    form->Form_KeyDown(key, coils::kShiftMask);
    EXPECT_EQ(key, int(Qt::Key_J));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Form1Test, CalculateReadsTheInputsAndNamesTheRecordsChosen)
{
    EnterHotWaterCoil();
    form->CmdCalculate_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    // "1 x .866" / "3/8", heating, Flat, 4 rows: heat-transfer record 85 + 3, pressure drop
    // 25 - 1 + 4.
    const coils::CoilEngineState& state = coils::coilState();
    EXPECT_EQ(state.gHtRecordNo, 88);
    EXPECT_EQ(state.gPdRecordNo, 28);
    EXPECT_DOUBLE_EQ(state.gHtFinFactor[10], 88.1);
    ASSERT_GE(form->List1->count(), 2);
    EXPECT_EQ(form->List1->item(0)->text(), "Heat Trans Rec.# =  88");
    EXPECT_EQ(form->List1->item(1)->text(), "Press. Drop Rec.# =  28");
    // The per-step progress belongs to the quick selector's runs; the design window's own
    // calculation leaves the panel where the leaving conditions put it.
    EXPECT_EQ(form3()->SSPanelPleaseWait->value(), 25);
    // The engine's phases ran on the window's entries: 200 to 500 FPM by 50 on 6 sq ft.
    EXPECT_EQ(state.gNumSteps, 6);
    EXPECT_EQ(state.gCfm[7], 3000);
    EXPECT_TRUE(state.gHasCorrectedCapacity[7]);
    EXPECT_TRUE(state.gHasLeavingWaterTemp[7]);
    // The results phase shows the grid again with the first step's airflow.
    EXPECT_FALSE(form->grid1->isHidden());
    EXPECT_EQ(form->grid1->textMatrix(1, 0).trimmed(), QStringLiteral("1200"));

    // The same through the button.
    int traceLines = form->List1->count();
    form->List1->clear();
    QTest::mouseClick(form->CmdCalculate, Qt::LeftButton);
    EXPECT_EQ(form->List1->count(), traceLines);
}

TEST_F(Form1Test, CalculateStopsWithTheMessagesOfBadEntries)
{
    struct Case {
        const char* name;
        std::function<void()> enter;
        QString message;
    };
    const Case cases[] = {
        { "chilled water warmer than the wet bulb",
            [this] {
                Pick(form->ComboCoilDutyType, "Chilled Water");
                form->ComboTempOfFluidInCoil->setText("60");
                form->ComboAirWetBulb->setText("59.9");
            },
            "Entering water temp must be less than entering wet bulb" },
        { "fin height between tube spacings",
            [this] {
                Pick(form->ComboTubeSpacingAndSize, ".75 x .650     3/8");
                Pick(form->ComboCoilDutyType, "Hot Water");
                Pick(form->ComboCoilSurface, "Flat");
                form->ComboFinHeight->setText("22");
            },
            "Invalid Fin Height for the Tube Spacing. Perhaps go down to 21.75 or up to 22.5 inches." },
        { "more tubes pulled than the coil has", [this] { form->ComboTubesPulled->setText("97"); },
            "More tubes pulled than possible." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterHotWaterCoil();
        c.enter();
        testing_support::messages().clear();
        form->List1->clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        form->CmdCalculate_Click();
        ASSERT_EQ(testing_support::messages().shownTexts(), QStringList({ c.message }));
        EXPECT_EQ(testing_support::messages().shown().first().caption, "Coils");
        EXPECT_EQ(form->List1->count(), 0);
        EXPECT_TRUE(form->grid1->isHidden());
        // Put the entries back for the next case.
        Pick(form->ComboTubeSpacingAndSize, "1 x .866        3/8");
        form->ComboTubesPulled->setText("0");
    }

    // With an entry missing the calculation ends without a word.
    testing_support::messages().clear();
    form->ComboFinLength->setText("");
    form->CmdCalculate_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    EXPECT_EQ(form->List1->count(), 0);
}

TEST_F(Form1Test, MatchSearchFinHeightCorrectionRunsTheEntrysHandling)
{
    Pick(form->ComboTubeSpacingAndSize, "1.25 x 1.082 3/8");
    EnterHotWaterCoil();
    coils::coilState().gSearchRunning = true;
    form->grid1->setForeColor(QColor(0, 0, 128));
    form->CmdCalculate_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    EXPECT_EQ(form->ComboFinHeight->text(), "23.75");
    // This calculation keeps the height it read (24 x 36 in. of face); the results phase gave
    // the grid its colour back after the entry's change handling had greyed it.
    EXPECT_NEAR(coils::coilState().gFaceArea, 6.0, 0.01);
    EXPECT_NE(form->grid1->foreColor(), Grey());
}
