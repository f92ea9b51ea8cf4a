// The match search window: opening from "Match Coil", the load step, the configuration count,
// the select-all toggles, "Back...", "Print Screen" and its counters, "End" and closing.

#include "form2_fixture.h"

#include "coils/coils_ini.h"
#include "platform/dialog_service.h"
#include "platform/gui/twips.h"

#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace coil_test;

namespace {

// These tests start on a search window that is already open. The fixture rates a hot-water coil
// first, because a search takes one rated step as its target and "Match Coil" refuses without a
// selected capacity. The tests then call the click handlers directly and read the outcome from the
// public controls, the shared coil state and the recorders for message boxes, print jobs and
// program end.
class Form2WindowTest : public Form2Test {
protected:
    void SetUp() override
    {
        Form2Test::SetUp();
        CalculateHotWaterCoil();
        window = OpenOnStep(3);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(window, nullptr);
    }
    // Never deleted here. Hiding the window keeps the object: after "Back..." a second OpenOnStep
    // returns this same pointer.
    Form2* window = nullptr;
};

} // namespace

TEST_F(Form2WindowTest, FirstOpeningTicksTheDesignRowsAndCounts51)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Find Matches");
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(window->CheckPat[i]->isChecked(), i == 0) << i;
    // The boxes count from 0 but stand for row counts from 1, so index 3 is the four-row coil and
    // index 5 carries the caption "6 Row".
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(window->CheckRow[i]->isChecked(), i == 3) << i;
    // One pattern with three surfaces, one row count, the 17 fin densities from 4 to 20 and a
    // single tubes-pulled value: 3 x 1 x 17 x 1 = 51.
    EXPECT_EQ(window->TxtNumberToBeExamined->text(), "51");
    EXPECT_TRUE(window->CheckTolerances->isChecked());
    for (const coils::CoilCombo* tolerance :
        { window->ComboCapacityPlusTolerance, window->ComboCapacityMinusTolerance,
            window->ComboAirPDPlusTolerance, window->ComboAirPDMinusTolerance })
        EXPECT_EQ(tolerance->text(), "10");
    // Only the capacity plus-tolerance list offers 15.
    EXPECT_EQ(window->ComboCapacityPlusTolerance->entries().size(), 11);
    EXPECT_TRUE(window->ComboCapacityPlusTolerance->entries().contains("15"));
    EXPECT_EQ(window->ComboAirPDPlusTolerance->entries().size(), 10);
    EXPECT_FALSE(window->ComboAirPDPlusTolerance->entries().contains("15"));
    EXPECT_EQ(window->ComboMinFinDensity->entries().size(), 17);
    EXPECT_EQ(window->ComboMaxFinDensity->entries().first(), "8");
    EXPECT_EQ(window->ComboMinTubesPulled->text(), "0");
    EXPECT_EQ(window->ComboMaxTubesPulled->text(), "0");
    EXPECT_EQ(window->Grid2->rows(), 50);
    EXPECT_EQ(window->Grid2->cols(), 50);
    // The carriage returns and the trailing space belong to the stored heading, so the raw text is
    // compared.
    EXPECT_EQ(window->Grid2->textMatrix(0, 7), "\r\r\rTube Spacing ");
    // The design is a hot-water coil: its drop is in feet of water from the first showing on.
    EXPECT_EQ(window->Grid2->textMatrix(0, 5), "Liq. Press. Drop, Ft H2O");
    // Top of the screen, centred across, full height less 400 twips.
    EXPECT_EQ(window->y(), 0);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Halving an odd difference in whole pixels can lose one, so a small deviation is accepted.
    EXPECT_NEAR(window->x(), (screen.width() - window->width()) / 2, 2);
    // The height is compared in twips after a round trip through whole pixels. At 96 dpi a pixel
    // is 15 twips, so a tolerance of 20 lets one pixel of rounding pass and nothing more.
    EXPECT_NEAR(
        platform::PixelsToTwipsY(window->height()), platform::PixelsToTwipsY(screen.height()) - 400, 20);
}

// The count is the sum of the surfaces of the ticked patterns, times the ticked rows, times the
// fin densities, times the tubes-pulled values, both ranges including their ends. It must follow
// each change of a control without any button being pressed.
TEST_F(Form2WindowTest, CountFollowsEveryTickAndRange)
{
    struct Case {
        const char* name;
        // Patterns are given as box indexes from 0, whereas rows are given as row counts from 1 to
        // 6.
        QList<int> patterns;
        QList<int> rows;
        const char *minFins, *maxFins, *minPulled, *maxPulled;
        const char* count;
    };
    // The expected numbers pin down how many surfaces a pattern has. "widest" gives 14688 / (6
    // rows x 17 densities x 6 pulled) = 24 surfaces over all eleven patterns. "two-surface
    // patterns" gives 3 x 2 surfaces x 2 rows x 2 densities x 2 pulled = 48. A reversed range
    // counts 0 rather than a negative number, and an empty range end leaves the count box empty
    // instead of showing 0.
    const Case cases[] = {
        { "design", { 0 }, { 4 }, "4", "20", "0", "0", "51" },
        { "widest", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, { 1, 2, 3, 4, 5, 6 }, "4", "20", "0", "5",
            "14688" },
        { "reversed fins", { 0 }, { 4 }, "12", "10", "0", "0", "0" },
        { "reversed pulled", { 0 }, { 4 }, "4", "20", "3", "1", "0" },
        { "equal ends", { 0 }, { 4 }, "10", "10", "2", "2", "3" },
        { "no pattern", {}, { 4 }, "4", "20", "0", "0", "0" },
        { "no row", { 0 }, {}, "4", "20", "0", "0", "0" },
        { "two-surface patterns", { 1, 5, 8 }, { 1, 6 }, "8", "9", "0", "1", "48" },
        { "one-surface patterns", { 2, 3, 4 }, { 2 }, "4", "4", "0", "0", "3" },
        { "typing a range", { 0 }, { 4 }, "", "20", "0", "0", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(window, c.patterns, c.rows, c.minFins, c.maxFins, c.minPulled, c.maxPulled);
        EXPECT_EQ(window->TxtNumberToBeExamined->text(), QString::fromLatin1(c.count));
    }
}

// The button's caption holds the direction of its next click: "All" ticks everything and turns to
// "None", "None" clears everything and turns back. Ticking a single box does not touch that
// caption, so it can read "All" while some boxes are ticked.
TEST_F(Form2WindowTest, AllAndNoneTickEverythingBothWays)
{
    window->CmdAllRows_Click();
    EXPECT_EQ(window->CmdAllRows->text(), "None");
    // Opening the tubes-pulled range to 0 through 5 gives six values; with all rows and patterns
    // ticked this reaches the widest count, 14688.
    window->ComboMaxTubesPulled->setText("5");
    window->CmdAllPat_Click();
    EXPECT_EQ(window->CmdAllPat->text(), "None");
    EXPECT_EQ(window->TxtNumberToBeExamined->text(), "14688");
    window->CmdAllPat_Click();
    EXPECT_EQ(window->CmdAllPat->text(), "All");
    for (QCheckBox* box : window->CheckPat)
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(window->TxtNumberToBeExamined->text(), "0");
    // Ticking by hand leaves the caption alone.
    window->CheckPat[3]->setChecked(true);
    EXPECT_EQ(window->CmdAllPat->text(), "All");
    // Pattern 3 has one surface, and the earlier steps left six rows, 17 densities and six
    // tubes-pulled values in place, so the count is 612.
    EXPECT_EQ(window->TxtNumberToBeExamined->text(), QString::number(1 * 6 * 17 * 6));
    window->CmdAllRows_Click();
    EXPECT_EQ(window->CmdAllRows->text(), "All");
    EXPECT_EQ(window->TxtNumberToBeExamined->text(), "0");
}

// A search borrows the design window's face velocity range and step count, so both the end of the
// run and "Back..." must leave the design as it was. The search window itself is only hidden,
// which is why its entries and result grid are still there on the next opening.
TEST_F(Form2WindowTest, BackRestoresTheRangeAndMatchCoilShowsTheWindowAsLeft)
{
    Choose(window, { 0 }, { 4 }, "10", "12");
    // With the tolerances off no candidate is filtered out, so the number of result rows equals
    // the number of configurations examined.
    window->CheckTolerances->setChecked(false);
    window->CMDFindMatches_Click();
    // Three densities from 10 to 12 times three surfaces make nine matches, below two rows that
    // hold no match.
    ASSERT_EQ(window->Grid2->rows(), 2 + 9);
    // The run puts the design's range back, not the target's face velocity it rated at.
    EXPECT_EQ(form->ComboMinFaceVelocity->text(), "200");
    EXPECT_EQ(form->ComboMaxfaceVelocity->text(), "500");

    window->CmdBack_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(coils::coilState().gSearchRunning);
    EXPECT_FALSE(coils::matchSearchState().gSavedStepIndex.has_value());
    EXPECT_FALSE(coils::matchSearchState().gTargetCapacity.has_value());
    EXPECT_EQ(form->ComboMinFaceVelocity->text(), "200");
    EXPECT_EQ(form->ComboMaxfaceVelocity->text(), "500");
    EXPECT_EQ(coils::coilState().gNumSteps, 6);
    // "Back..." also drops the grid selection. The next "Match Coil" therefore refuses until a
    // capacity is clicked again, which the following steps check.
    EXPECT_FALSE(coils::coilState().gCellSelected);

    testing_support::messages().setNextAnswer(platform::ResultOk);
    form->CmdFindMatchingCoils_Click();
    EXPECT_EQ(testing_support::messages().shownTexts(),
        QStringList { "Must click-on (select) a capacity to match." });
    EXPECT_FALSE(window->isVisible());

    // The same pointer proves that the window was shown again and not built anew with default
    // entries.
    ASSERT_EQ(OpenOnStep(2), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ComboMinFinDensity->text(), "10");
    EXPECT_FALSE(window->CheckTolerances->isChecked());
    EXPECT_EQ(window->Grid2->rows(), 11);
}

TEST_F(Form2WindowTest, LeavingPrintScreenEmptiesTheFourCounters)
{
    Choose(window, { 0 }, { 4 }, "10", "10");
    window->CheckTolerances->setChecked(false);
    window->CMDFindMatches_Click();
    // The counters are emptied when this button loses the focus, so the run must end with the
    // focus on it; otherwise the figures would stay after the user moved on.
    ASSERT_EQ(window->focusWidget(), window->CmdPrintScreen);
    EXPECT_EQ(window->txtNumBeenExamined->text(), "3");
    EXPECT_FALSE(window->TxtElapsedTime->text().isEmpty());

    // "Print Screen" first prints them, then leaving the button empties them.
    window->CmdPrintScreen_Click();
    ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
    EXPECT_GT(QFile(testing_support::printer().jobFiles.first()).size(), 1000);
    EXPECT_EQ(window->txtNumBeenExamined->text(), "3");

    // The user tabs on to the next control.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    // The event goes straight to the button, so its leave handling runs without the focus having
    // to move between real windows.
    QCoreApplication::sendEvent(window->CmdPrintScreen, &leave);
    EXPECT_EQ(window->txtMatches->text(), "");
    EXPECT_EQ(window->TxtElapsedTime->text(), "");
    EXPECT_EQ(window->TxtCoilsperSecond->text(), "");
    EXPECT_EQ(window->txtNumBeenExamined->text(), "");
    // The number to be examined describes the ticked configurations and not the last run, so it
    // survives, as do the result rows.
    EXPECT_EQ(window->TxtNumberToBeExamined->text(), "3");
    EXPECT_EQ(window->Grid2->rows(), 2 + 3);
}

TEST_F(Form2WindowTest, PrintScreenOffersThePrintDialogWithOrWithoutAPrinter)
{
    struct Case {
        bool printerInstalled;
        bool dialogAnswer;
        int jobs;
    };
    // Without a printer the dialog still offers a PDF file, as the submittal and report do.
    const Case cases[] = { { true, true, 1 }, { false, true, 1 }, { false, false, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.printerInstalled << c.dialogAnswer);
        platform::RecordingPrintService& printer = testing_support::printer();
        printer.printerInstalled = c.printerInstalled;
        // Answers are queued and each print takes the next one, so exactly one is pushed per
        // click.
        printer.nextDialogAnswers.push_back(c.dialogAnswer);
        printer.calls.clear();
        // The recorder keeps the files of earlier cases, so each case counts the difference.
        const int jobsBefore = printer.jobFiles.size();
        window->CmdPrintScreen_Click();
        EXPECT_EQ(printer.calls.value(0), "dialog:Print");
        ASSERT_EQ(printer.jobFiles.size() - jobsBefore, c.jobs);
        if (c.jobs)
            EXPECT_GT(QFile(printer.jobFiles.last()).size(), 1000);
        EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    }
    // Put back by hand, so that no later user of the recorder finds the printer missing.
    testing_support::printer().printerInstalled = true;
}

// Two ways out with different effects: "End" quits without a question and writes no settings,
// while closing the window asks first and writes them only on "Yes".
TEST_F(Form2WindowTest, EndQuitsAtOnceAndClosingAsksFirst)
{
    const QString ini = coils::CoilsIniPath(mFolder.path());
    // The file is removed first, so that its presence later proves a write.
    QFile::remove(ini);
    window->Command2_Click();
    EXPECT_EQ(testing_support::dialogs().endedWith, 0);
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    EXPECT_FALSE(QFile::exists(ini));

    // -1 stands for "not ended". It is set back because the "End" click above already recorded
    // exit code 0.
    testing_support::dialogs().endedWith = -1;
    testing_support::messages().setNextAnswer(platform::ResultNo);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(testing_support::dialogs().endedWith, -1);
    EXPECT_FALSE(QFile::exists(ini));

    testing_support::messages().setNextAnswer(platform::ResultYes);
    window->close();
    EXPECT_EQ(testing_support::dialogs().endedWith, 0);
    EXPECT_TRUE(QFile::exists(coils::CoilsIniPath(mFolder.path())));
    ASSERT_EQ(testing_support::messages().shown().size(), 2);
    EXPECT_EQ(
        testing_support::messages().shown().last().text, "Are you sure you want to Quit the Coil Program?");
}

TEST_F(Form2WindowTest, EveryControlHasItsName)
{
    struct Control {
        const char* name;
        const char* className;
    };
    QList<Control> controls = { { "Frame1", "QGroupBox" }, { "Frame2", "QGroupBox" },
        { "Frame3", "QGroupBox" }, { "Frame4", "QGroupBox" }, { "Frame5", "QGroupBox" },
        { "Frame6", "QGroupBox" }, { "Frame7", "QGroupBox" },
        { "ComboCapacityPlusTolerance", "coils::CoilCombo" },
        { "ComboCapacityMinusTolerance", "coils::CoilCombo" },
        { "ComboAirPDPlusTolerance", "coils::CoilCombo" }, { "ComboAirPDMinusTolerance", "coils::CoilCombo" },
        { "ComboMinTubesPulled", "coils::CoilCombo" }, { "ComboMaxTubesPulled", "coils::CoilCombo" },
        { "ComboMinFinDensity", "coils::CoilCombo" }, { "ComboMaxFinDensity", "coils::CoilCombo" },
        { "CheckTolerances", "QCheckBox" }, { "CmdAllPat", "QPushButton" }, { "CmdAllRows", "QPushButton" },
        { "TxtNumberToBeExamined", "QLineEdit" }, { "txtMatches", "QLineEdit" },
        { "TxtElapsedTime", "QLineEdit" }, { "TxtCoilsperSecond", "QLineEdit" },
        { "txtNumBeenExamined", "QLineEdit" }, { "Label12", "QLabel" }, { "panelgage", "QProgressBar" },
        { "CMDFindMatches", "QPushButton" }, { "CmdBack", "QPushButton" }, { "Command2", "QPushButton" },
        { "CmdPrintScreen", "QPushButton" }, { "Grid2", "coils::FlexGrid" } };
    // Only the first and last box of each array are looked up, which is enough to show that the
    // names count from 0.
    const QStringList arrays[] = { { "CheckPat_0", "CheckPat_10" }, { "CheckRow_0", "CheckRow_5" } };
    for (const QStringList& ends : arrays)
        for (const QString& name : ends) {
            const QWidget* box = window->findChild<QWidget*>(name);
            ASSERT_NE(box, nullptr) << name.toStdString();
            EXPECT_STREQ(box->metaObject()->className(), "QCheckBox");
        }
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        const QWidget* control = window->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr);
        // The class name is compared exactly and with its namespace, so a plain QComboBox in place
        // of a coils::CoilCombo fails.
        EXPECT_STREQ(control->metaObject()->className(), c.className);
    }
    EXPECT_EQ(window->CheckPat[3]->text(), "1 x 1             3/8");
    EXPECT_EQ(window->CheckRow[5]->text(), "6 Row");
}
