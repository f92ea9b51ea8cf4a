// The design window's results and commands: the grid after a calculation, "Match Coil" and the
// grid's selection, "to Excel" with its clipboard text and workbook, the menu bar, and a picture
// of the window after a calculation.

#include "form1_fixture.h"

#include "coils/spreadsheet_export.h"
#include "platform/gui/program_end.h"
#include "platform/gui/twips.h"
#include "platform/vb_numbers.h"
#include "support/xlsx_cells.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>

using namespace coil_test;

namespace {

class Form1CommandsTest : public Form1Test {
protected:
    // A hot-water coil whose water flow the tubes take: 10 gal/min through 6 circuits of 3/8
    // tubes is 5.15 ft/s; 1200 to 3000 CFM over 10 gal/min lies within the tested ratios.
    void CalculateHotWaterCoil()
    {
        EnterHotWaterCoil();
        Pick(form->ComboGalPerMin, "10");
        form->CmdCalculate_Click();
        ASSERT_TRUE(testing_support::messages().shown().isEmpty())
            << testing_support::messages().shownTexts().join('|').toStdString();
        ASSERT_TRUE(form->grid1->isVisible() || !form->grid1->isHidden());
    }

    QStringList BodyRow(int row, int lastCol = 12) const
    {
        QStringList cells;
        for (int c = 0; c <= lastCol; ++c)
            cells << form->grid1->textMatrix(row, c);
        return cells;
    }

    void ClickCell(int row, int col)
    {
        QTableWidget* grid = form->grid1;
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

} // namespace

TEST_F(Form1CommandsTest, CalculationFillsTheGridAndTheTrace)
{
    CalculateHotWaterCoil();
    const coils::CoilEngineState& st = coils::coilState();
    coils::FlexGrid* grid = form->grid1;
    EXPECT_FALSE(grid->isHidden());
    // 200 to 500 FPM by 50: seven steps and the caption row.
    EXPECT_EQ(st.gNumSteps, 6);
    EXPECT_EQ(grid->rows(), 8);
    EXPECT_EQ(grid->textMatrix(0, 4), "Water Press. Drop, FT wc");
    EXPECT_EQ(grid->foreColor(), QColor(255, 0, 0)); // 185 F water is above 70
    for (int s = 1; s <= 7; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(grid->textMatrix(s, 0), vb::Format(st.gCfm[s], "######"));
        EXPECT_EQ(grid->textMatrix(s, 1), vb::Format(st.gFaceVelocity[s], "####"));
        EXPECT_EQ(grid->textMatrix(s, 2), vb::Format(st.gCorrectedCapacity[s], "######"));
        EXPECT_EQ(grid->textMatrix(s, 3), vb::Format(st.gAirPressDrop[s], "##.00"));
        EXPECT_FALSE(grid->textMatrix(s, 4).isEmpty());
        // Hot water: no leaving wet bulb or sensible capacity, no ratio on the first run.
        EXPECT_EQ(grid->textMatrix(s, 6), "");
        EXPECT_EQ(grid->textMatrix(s, 7), "");
        EXPECT_EQ(grid->textMatrix(s, 9), "");
        EXPECT_EQ(grid->textMatrix(s, 12), "");
    }
    EXPECT_EQ(st.gTargetStep, 7);
    ASSERT_GE(form->List1->count(), 10);
    EXPECT_EQ(form->List1->item(0)->text(), "Heat Trans Rec.# =  88");
    EXPECT_EQ(form->List1->item(1)->text(), "Press. Drop Rec.# =  28");
    EXPECT_EQ(form->List1->palette().color(QPalette::Base), QColor(0, 0, 0));
    EXPECT_EQ(form->List1->palette().color(QPalette::Text), QColor(0, 255, 0));

    // The same coil again: every step at 100% of the first run.
    form->CmdCalculate_Click();
    EXPECT_EQ(grid->textMatrix(1, 9), "100%");
    EXPECT_EQ(grid->textMatrix(7, 10), "100%");
}

TEST_F(Form1CommandsTest, RowsTheCalculationDoesNotFillAreEmpty)
{
    coils::FlexGrid* grid = form->grid1;
    for (int c = 0; c < grid->cols(); ++c)
        grid->setTextMatrix(5, c, "old");
    // The quick selector's own step: one row only.
    coils::coilState().gResultStep = 1;
    EnterHotWaterCoil();
    Pick(form->ComboGalPerMin, "10");
    form->CalculateForQuickSelector();
    ASSERT_TRUE(testing_support::messages().shown().isEmpty());
    EXPECT_EQ(coils::coilState().gTargetStep, 1);
    EXPECT_FALSE(grid->textMatrix(1, 0).isEmpty());
    for (int c = 0; c < grid->cols() - 1; ++c)
        EXPECT_EQ(grid->textMatrix(5, c), "") << c;
    // The last column and the captions are not the engine's.
    EXPECT_EQ(grid->textMatrix(5, grid->cols() - 1), "old");
    EXPECT_EQ(grid->textMatrix(0, 1), "Face velocity, FPM");
}

// Every number the user types is read whole before a run: a text the strict reading refuses gets a
// box naming its entry and nothing is rated (the water flow of the run before stays the engine's).
// A text picked from the entry's own list keeps its reading, and an entry the duty type does not
// take is not read.
TEST_F(Form1CommandsTest, TypedNumbersAreReadWholeBeforeARun)
{
    struct Case {
        coils::CoilCombo* Form1::*entry;
        const char* text;
        const char* box; // the only box shown, or none
        bool rated;
    };
    const Case cases[] = {
        { &Form1::ComboGalPerMin, "18,5", "Gal/Min is not a number: 18,5", false },
        { &Form1::ComboGalPerMin, "7,500", "Gal/Min is not a number: 7,500", false },
        { &Form1::ComboFinLength, "36in", "Fin Length is not a number: 36in", false },
        { &Form1::ComboAirDryBulb, "6O", "Entering Air Dry Bulb is not a number: 6O", false },
        { &Form1::ComboTempOfFluidInCoil, "185F", "Hot Water Temp is not a number: 185F", false },
        { &Form1::ComboSpecificHeat, "1,0", "Specific Heat is not a number: 1,0", false },
        { &Form1::ComboMaxfaceVelocity, "1,000", "Max. Face Velocity is not a number: 1,000", false },
        // Below what the entry can mean, said before any run: no box of the range worked out
        // from a negative flow.
        { &Form1::ComboGalPerMin, "-5", "Gal/Min cannot be below 0: -5", false },
        { &Form1::ComboFinHeight, "-24", "Fin Height cannot be below 0: -24", false },
        { &Form1::ComboNumberOfRows, "-4", "# of Rows cannot be below 0: -4", false },
        { &Form1::ComboTubesPulled, "-1", "Tubes Pulled cannot be below 0: -1", false },
        { &Form1::ComboSpecificHeat, "-1", "Specific Heat cannot be below 0: -1", false },
        { &Form1::ComboAirDryBulb, "-500", "Entering Air Dry Bulb cannot be below -459.67: -500", false },
        { &Form1::ComboTempOfFluidInCoil, "-460", "Hot Water Temp cannot be below -459.67: -460", false },
        { &Form1::ComboGalPerMin, " 18.5 ", nullptr, true },
        { &Form1::ComboAirDryBulb, "-10", nullptr, true },
        // A hot-water coil takes no wet bulb.
        { &Form1::ComboAirWetBulb, "6O", nullptr, true },
        // The fin heights' own "Type value" reads as 0: no face area.
        { &Form1::ComboFinHeight, "Type value", "Fin Height and Fin Length must be greater than 0 inches.",
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        CalculateHotWaterCoil();
        ASSERT_EQ(coils::coilState().gGpm, 10);
        coils::CoilCombo* entry = form->*c.entry;
        const QString kept = entry->text();
        entry->setText(QLatin1String(c.text));
        if (c.box)
            testing_support::messages().setNextAnswer(platform::ResultOk);
        form->CmdCalculate_Click();
        EXPECT_EQ(testing_support::messages().shownTexts(), c.box ? QStringList { c.box } : QStringList {});
        EXPECT_EQ(form->calculationCompleted(), c.rated);
        EXPECT_EQ(form->grid1->isHidden(), !c.rated);
        // The engine rates the water flow typed, or keeps the one of the run before.
        if (entry == form->ComboGalPerMin)
            EXPECT_EQ(coils::coilState().gGpm, c.rated ? 18.5 : 10);
        testing_support::messages().clear();
        entry->setText(kept);
    }
}

// A range whose minimum lies above its maximum holds no step: the run says so and rates nothing.
// Equal ends are one step.
TEST_F(Form1CommandsTest, AFallingRangeIsSaidBeforeARun)
{
    struct Case {
        int unit; // OptCFMorFPM
        const char *minimum, *maximum;
        const char* box; // or none
        int steps; // gNumSteps + 1 when rated
    };
    const Case cases[] = {
        { 1, "600", "500", "The face velocity range is empty: its Min (600) is above its Max (500).", 0 },
        { 0, "3000", "2000", "The CFM range is empty: its Min (3000) is above its Max (2000).", 0 },
        { 1, "300", "300", nullptr, 1 },
        { 0, "1800", "2400", nullptr, 13 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minimum) + " " + c.maximum);
        CalculateHotWaterCoil();
        form->OptCFMorFPM[c.unit]->setChecked(true);
        form->ComboMinFaceVelocity->setText(QLatin1String(c.minimum));
        form->ComboMaxfaceVelocity->setText(QLatin1String(c.maximum));
        if (c.box)
            testing_support::messages().setNextAnswer(platform::ResultOk);
        form->CmdCalculate_Click();
        EXPECT_EQ(testing_support::messages().shownTexts(), c.box ? QStringList { c.box } : QStringList {});
        EXPECT_EQ(form->calculationCompleted(), !c.box);
        if (!c.box)
            EXPECT_EQ(coils::coilState().gNumSteps + 1, c.steps);
        testing_support::messages().clear();
        form->OptCFMorFPM[1]->setChecked(true);
        form->ComboMinFaceVelocity->setText(QStringLiteral("200"));
        form->ComboMaxfaceVelocity->setText(QStringLiteral("500"));
    }
}

TEST_F(Form1CommandsTest, TheTargetSearchIsTheQuickSelectorsAlone)
{
    // Total capacity of at least 1 BTU/Hr: met at the first step.
    form3()->OptSelectBasedOn[2]->setChecked(true);
    coils::CoilEngineState& st = coils::coilState();
    st.gTargetValue = 1;
    CalculateHotWaterCoil();
    EXPECT_EQ(st.gTargetStep, 7);
    EXPECT_FALSE(st.gResultStep.has_value());
    EXPECT_FALSE(form->grid1->textMatrix(7, 3).isEmpty());

    form->CalculateForQuickSelector();
    EXPECT_EQ(st.gTargetStep, 1);
    EXPECT_EQ(st.gResultStep, 1);
    EXPECT_EQ(form3()->SSPanelPleaseWait->value(), 100);
    EXPECT_TRUE(form->grid1->textMatrix(7, 3).isEmpty());
    EXPECT_TRUE(form->grid1->textMatrix(7, 0).isEmpty());
}

TEST_F(Form1CommandsTest, MatchCoilNeedsASelectionMadeAfterTheCalculation)
{
    int shown = 0;
    form->setCommandWindows({ [&shown] { ++shown; }, {}, {} });
    // Laying out the grid at start-up is no selection.
    EXPECT_FALSE(coils::coilState().gCellSelected);
    CalculateHotWaterCoil();
    EXPECT_TRUE(form->CmdFindMatchingCoils->isEnabled());

    // Right after a calculation: refused, the range texts saved all the same.
    form->ComboMaxfaceVelocity->setText("650");
    form->CmdCalculate_Click();
    testing_support::messages().setNextAnswer(platform::ResultOk);
    form->CmdFindMatchingCoils_Click();
    ASSERT_EQ(testing_support::messages().shownTexts(),
        QStringList({ "Must click-on (select) a capacity to match." }));
    EXPECT_EQ(testing_support::messages().shown().first().caption, "Coils");
    EXPECT_EQ(testing_support::messages().shown().first().icon(), 0);
    EXPECT_EQ(shown, 0);
    const coils::CoilEngineState& st = coils::coilState();
    EXPECT_EQ(st.gSavedMaxVelocity, "650");
    EXPECT_EQ(st.gSavedMinVelocity, "200");
    EXPECT_EQ(st.gSavedVelocityStep, "50");

    // A cell the user selects arms it.
    form->show();
    ClickCell(3, 2);
    EXPECT_TRUE(st.gCellSelected);
    QTest::mouseClick(form->CmdFindMatchingCoils, Qt::LeftButton);
    EXPECT_EQ(shown, 1);

    // A further calculation clears the selection again.
    form->ComboMaxfaceVelocity->setText("500");
    form->CmdCalculate_Click();
    EXPECT_FALSE(st.gCellSelected);
    testing_support::messages().setNextAnswer(platform::ResultOk);
    form->CmdFindMatchingCoils_Click();
    EXPECT_EQ(shown, 1);

    // A new duty type greys it until the next calculation; "to Excel" and "&Close" stay.
    Pick(form->ComboCoilDutyType, "Steam");
    EXPECT_FALSE(form->CmdFindMatchingCoils->isEnabled());
    EXPECT_TRUE(form->cmdExcel->isEnabled());
    EXPECT_TRUE(form->CmdEnd->isEnabled());
}

// "Match Coil" after a change of the entries would set the search's ratings of the new entries
// against figures of the old ones: refused, as the report and the export are, until Calculate.
TEST_F(Form1CommandsTest, MatchCoilIsRefusedAfterAnEntryChangeUntilCalculate)
{
    int shown = 0;
    form->setCommandWindows({ [&shown] { ++shown; }, {}, {} });
    CalculateHotWaterCoil();
    form->show();
    ClickCell(3, 2);
    ASSERT_TRUE(coils::coilState().gCellSelected);

    const QString stale = "The entries have changed since the results were calculated. Press Calculate "
                          "before matching a coil.";
    const std::function<void()> changes[] = {
        [this] { form->ComboGalPerMin->setText("12"); },
        [this] { Pick(form->ComboNumberOfRows, "3"); },
        [this] { form->ComboAirDryBulb->setText("55"); },
    };
    for (const auto& change : changes) {
        form->CmdCalculate_Click();
        ClickCell(3, 2);
        change();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        form->CmdFindMatchingCoils_Click();
        EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { stale });
        EXPECT_EQ(testing_support::messages().shown().first().caption, "Coils");
        EXPECT_EQ(shown, 0);
        testing_support::messages().clear();
    }

    // Calculate and a capacity clicked in the new results: accepted.
    form->CmdCalculate_Click();
    ClickCell(3, 2);
    form->CmdFindMatchingCoils_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(shown, 1);
    form->hide();
}

// After a calculation no cell of the earlier results stays highlighted, and a click on any cell,
// the one clicked before included, is a selection "Match Coil" takes.
TEST_F(Form1CommandsTest, NoHighlightOutlivesACalculationAndTheSameCellCountsAgain)
{
    int shown = 0;
    form->setCommandWindows({ [&shown] { ++shown; }, {}, {} });
    const coils::CoilEngineState& st = coils::coilState();
    coils::FlexGrid* grid = form->grid1;
    CalculateHotWaterCoil();
    ClickCell(3, 2);
    ASSERT_TRUE(st.gCellSelected);
    ASSERT_EQ(grid->row(), 3);
    ASSERT_FALSE(grid->selectionModel()->selectedIndexes().isEmpty());

    form->CmdCalculate_Click();
    EXPECT_FALSE(st.gCellSelected);
    EXPECT_EQ(grid->row(), 0);
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());

    ClickCell(3, 2);
    EXPECT_TRUE(st.gCellSelected);
    EXPECT_EQ(grid->row(), 3);
    form->CmdFindMatchingCoils_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(shown, 1);
}

// Tab moves on from the results grid to the next control; it never walks the grid's columns.
TEST_F(Form1CommandsTest, TabLeavesTheResultsGrid)
{
    CalculateHotWaterCoil();
    coils::FlexGrid* grid = form->grid1;
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    grid->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_FALSE(grid->hasFocus());
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    EXPECT_LE(grid->col(), 0);
    form->hide();
}

TEST_F(Form1CommandsTest, WithoutAMatchSearchWindowMatchCoilStaysGreyed)
{
    // The program's start-up installs all three windows; this design window has none.
    form->setCommandWindows({});
    CalculateHotWaterCoil();
    EXPECT_FALSE(form->CmdFindMatchingCoils->isEnabled());
    EXPECT_FALSE(form->MnuPreferences->isEnabled());
    EXPECT_FALSE(form->PrintReport->isEnabled());

    int preferences = 0, preparedFor = 0;
    form->setCommandWindows({ {}, [&preferences] { ++preferences; }, [&preparedFor] { ++preparedFor; } });
    form->MnuPreferences->trigger();
    form->PrintReport->trigger();
    EXPECT_EQ(preferences, 1);
    EXPECT_EQ(preparedFor, 1);
}

TEST_F(Form1CommandsTest, ToExcelPutsTheBodyOnTheClipboardAndTheGridInAWorkbook)
{
    CalculateHotWaterCoil();
    coils::FlexGrid* grid = form->grid1;
    form->cmdExcel_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());

    // Cells joined by tabs, rows by carriage returns, every column of every body row.
    QStringList rows;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        rows << cells.join('\t');
    }
    const QString clip = QApplication::clipboard()->text();
    EXPECT_EQ(clip, rows.join('\r'));
    EXPECT_TRUE(clip.startsWith(grid->textMatrix(1, 0) + "\t" + grid->textMatrix(1, 1) + "\t"));
    // The body is read without being selected: no selection is left over the rows, none arms
    // "Match Coil".
    EXPECT_EQ(grid->row(), 0);
    EXPECT_TRUE(grid->selectedRanges().isEmpty());
    EXPECT_FALSE(coils::coilState().gCellSelected);

    // The workbook goes to the desktop's spreadsheet program.
    ASSERT_EQ(testing_support::shell().calls.size(), 1);
    const platform::ShellCall call = testing_support::shell().calls.first();
    EXPECT_EQ(call.verb, "open");
    EXPECT_TRUE(call.target.endsWith(".xlsx"));
    const testing_support::XlsxSheet sheet = testing_support::readXlsxSheet(call.target);
    EXPECT_EQ(sheet.text("A1"), "    CFM");
    EXPECT_EQ(sheet.text("C1"), "Coil Capacity, BTU/Hr"); // its leading line break dropped
    EXPECT_EQ(sheet.text("E1"), "Water Press. Drop, FT wc");
    EXPECT_EQ(sheet.text("J1"), "Capacity Versus Previous");
    EXPECT_FALSE(sheet.has("L1")); // no caption
    EXPECT_FALSE(sheet.has("O1"));
    // Grid row r in sheet row r + 1, numbers as numbers.
    EXPECT_EQ(sheet.text("A2").toDouble(), grid->textMatrix(1, 0).toDouble());
    EXPECT_FALSE(sheet.cells.value("A2").isText);
    EXPECT_DOUBLE_EQ(sheet.text("D8").toDouble(), vb::Val(grid->textMatrix(7, 3)));
    EXPECT_FALSE(sheet.has("G2")); // empty cells stay empty
    EXPECT_FALSE(sheet.has("A9"));
    QFile::remove(call.target);
}

// After an export the grid is as the user left it: a clicked capacity stays the one "Match Coil"
// takes, and a change of the entries greys every other row, none hidden under selection colours.
TEST_F(Form1CommandsTest, ToExcelLeavesTheUsersSelectionAndTheRowsGreyAfterAChange)
{
    int shown = 0;
    form->setCommandWindows({ [&shown] { ++shown; }, {}, {} });
    CalculateHotWaterCoil();
    coils::FlexGrid* grid = form->grid1;
    form->show();
    ClickCell(3, 2);
    form->cmdExcel_Click();
    ASSERT_EQ(testing_support::shell().calls.size(), 1);
    QFile::remove(testing_support::shell().calls.first().target);
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(grid->col(), 2);
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first(), grid->model()->index(2, 2));
    EXPECT_TRUE(coils::coilState().gCellSelected);

    form->ComboGalPerMin->setText("12");
    EXPECT_EQ(grid->foreColor(), Grey());
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 1);
    form->hide();
}

TEST_F(Form1CommandsTest, ToExcelBeforeAnyCalculation)
{
    form->cmdExcel_Click();
    const QString clip = QApplication::clipboard()->text();
    // 49 empty rows of 50 cells.
    EXPECT_EQ(clip, QStringList(49, QString(49, '\t')).join('\r'));
    ASSERT_EQ(testing_support::shell().calls.size(), 1);
    const testing_support::XlsxSheet sheet
        = testing_support::readXlsxSheet(testing_support::shell().calls.first().target);
    EXPECT_EQ(sheet.text("E1"), "Liq. Press. Drop, PSI"); // two line breaks dropped
    EXPECT_EQ(sheet.text("N1"), "Uncor. Capacity, BTU/Hr /FT^2/F ");
    EXPECT_EQ(sheet.cells.size(), 13);
    QFile::remove(testing_support::shell().calls.first().target);

    // A spreadsheet program that cannot be started is told.
    testing_support::shell().result = false;
    testing_support::messages().setNextAnswer(platform::ResultOk);
    form->cmdExcel_Click();
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_TRUE(testing_support::messages().shown().first().text.startsWith(
        "No spreadsheet program could open the results in "));
    QFile::remove(testing_support::shell().calls.last().target);
}

// The spreadsheet program reads the workbook after the export has returned, so the file stays in
// the temporary folder while the program runs (a box names it when no program opened it) and goes
// when the program ends; one the spreadsheet program has saved over holds the user's work and
// stays. The system's end (TERM, HUP, INT), which runs no destructor, removes them as Exit does.
TEST_F(Form1CommandsTest, ToExcelLeavesNoFileBehindWhenTheProgramEnds)
{
    for (const bool systemEnd : { false, true }) {
        SCOPED_TRACE(systemEnd ? "the system's end" : "Exit");
        if (systemEnd) {
            TearDown();
            SetUp();
            testing_support::shell().calls.clear();
            testing_support::messages().clear();
        }
        CalculateHotWaterCoil();
        form->cmdExcel_Click();
        testing_support::shell().result = false;
        testing_support::messages().setNextAnswer(platform::ResultOk);
        form->cmdExcel_Click();
        testing_support::shell().result = true;
        form->cmdExcel_Click();
        QStringList files;
        for (const platform::ShellCall& call : testing_support::shell().calls)
            files << call.target;
        ASSERT_EQ(files.size(), 3);
        EXPECT_EQ(QSet<QString>(files.begin(), files.end()).size(), 3) << "a new file for each export";
        for (const QString& file : files)
            EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_EQ(testing_support::messages().shownTexts(),
            QStringList { "No spreadsheet program could open the results in "
                + QDir::toNativeSeparators(files[1]) + "." });
        {
            // The user saves the third workbook where the spreadsheet program opened it.
            QFile saved(files[2]);
            ASSERT_TRUE(saved.open(QIODevice::Append));
            saved.write("saved");
        }

        if (systemEnd)
            platform::RemovedAtSystemEnd::removeAll();
        else
            destroyForm3();
        EXPECT_FALSE(QFile::exists(files[0]));
        EXPECT_FALSE(QFile::exists(files[1]));
        EXPECT_TRUE(QFile::exists(files[2]));
        QFile::remove(files[2]);
    }
}

// When no new file can be made in the temporary folder, the export says so and writes nothing:
// it never falls back on a fixed name there, which anyone sharing the folder could have put a
// link under, pointing at a file of the user's that the export would then overwrite.
TEST_F(Form1CommandsTest, ToExcelWithoutATemporaryFileSaysSoAndWritesNothing)
{
    // A temporary folder where nothing can be made, for root too: its path runs through a file.
    testing_support::TempFolder scratch;
    const QString blocked = scratch.file("not a folder");
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QByteArray savedTmpdir = qgetenv("TMPDIR");
    const bool hadTmpdir = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(blocked));
    struct Restore {
        QByteArray value;
        bool set;
        ~Restore() { set ? qputenv("TMPDIR", value) : qunsetenv("TMPDIR"); }
    } restore { savedTmpdir, hadTmpdir };
    ASSERT_EQ(QDir::tempPath(), blocked);

    QString error;
    EXPECT_EQ(coils::NewExportFileName(&error), QString());
    EXPECT_TRUE(error.startsWith("No new file could be made in " + QDir::toNativeSeparators(blocked) + ": "))
        << error.toStdString();

    testing_support::messages().setNextAnswer(platform::ResultOk);
    form->cmdExcel_Click();
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_EQ(testing_support::messages().shown().first().text,
        "The results could not be written to a spreadsheet.\n" + error);
    EXPECT_TRUE(testing_support::shell().calls.isEmpty());
}

// A workbook the system refuses to write (here past a limit of the file size, a full disk alike)
// says why in the system's words, never the spreadsheet library's "Zip generic error ZIP_ERRNO",
// and nothing is opened.
TEST_F(Form1CommandsTest, ToExcelTheSystemRefusesSaysTheSystemsReason)
{
    CalculateHotWaterCoil();
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct Restore {
        rlimit limit;
        void (*handler)(int);
        ~Restore()
        {
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, handler);
        }
    } restore { before, std::signal(SIGXFSZ, SIG_IGN) };
    rlimit small = before;
    small.rlim_cur = 2048; // a workbook takes several kilobytes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing_support::messages().setNextAnswer(platform::ResultOk);
    form->cmdExcel_Click();
    setrlimit(RLIMIT_FSIZE, &before);

    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    const QString box = testing_support::messages().shown().first().text;
    EXPECT_TRUE(box.startsWith("The results could not be written to a spreadsheet.\nCannot write "))
        << box.toStdString();
    EXPECT_TRUE(box.endsWith(": " + QString::fromLocal8Bit(std::strerror(EFBIG)))) << box.toStdString();
    EXPECT_FALSE(box.contains("ZIP")) << box.toStdString();
    EXPECT_TRUE(testing_support::shell().calls.isEmpty());
}

TEST_F(Form1CommandsTest, MenuBarAndButtons)
{
    QList<QAction*> top = form->menuBar()->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "File");
    EXPECT_EQ(top[0]->menu(), form->File);
    EXPECT_EQ(top[1], form->PrintReport);
    EXPECT_EQ(form->PrintReport->text(), "Print Report");
    QStringList items;
    for (QAction* a : form->File->actions())
        items << a->objectName() + "=" + a->text() + "=" + a->shortcut().toString();
    EXPECT_EQ(items,
        QStringList({ "MnuSave=Save=Ctrl+S", "MnuSaveAs=Save As=Ctrl+A", "MnuOpen=Open=Ctrl+O",
            "MnuPreferences=Default Info/Values=", "MnuExit=Exit=" }));

    const std::tuple<QPushButton*, const char*, const char*, int> buttons[] = {
        { form->cmdExcel, "cmdExcel", "to Excel", 480 },
        { form->CmdFindMatchingCoils, "CmdFindMatchingCoils", "Match Coil", 864 },
        { form->CmdEnd, "CmdEnd", "&Close", 1248 },
    };
    for (const auto& [button, name, caption, top] : buttons) {
        SCOPED_TRACE(name);
        EXPECT_EQ(form->findChild<QPushButton*>(name), button);
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->geometry(), platform::TwipsRect(7776, top, 1200, 350));
    }

    // Ctrl+S in a text field is "Save" (the dialog of a first save), not the field's.
    form->show();
    QApplication::setActiveWindow(form);
    form->ComboFinLength->setFocus();
    QTest::keyClick(form->ComboFinLength->lineEdit(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(testing_support::dialogs().calls, QStringList({ "save:Save Coil Project as:" }));
}

TEST_F(Form1CommandsTest, WindowAfterACalculation)
{
    CalculateHotWaterCoil();
    form->show();
    const QImage picture = form->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    auto where = [this](const QWidget* w) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); };
    auto count = [&picture](const QRect& part, const std::function<bool(QColor)>& is) {
        int n = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                n += is(picture.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    // The grid's body rows in the red of water above 70 F: the seven steps' figures are drawn.
    const QRect body = where(form->grid1->viewport()) & picture.rect();
    ASSERT_FALSE(body.isEmpty());
    const int red = count(body, [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; });
    EXPECT_GT(red, 7 * 20) << "the results are drawn in the grid";
    // The trace list: green letters on black.
    const QRect trace = where(form->List1->viewport()) & picture.rect();
    const int black = count(trace, [](QColor c) { return c == QColor(0, 0, 0); });
    const int green
        = count(trace, [](QColor c) { return c.green() > 150 && c.red() < 100 && c.blue() < 100; });
    EXPECT_GT(black, trace.width() * trace.height() / 2);
    EXPECT_GT(green, 10 * 20) << "the trace lines are drawn";
    // The entries show their texts: dark letters in the fin-length box.
    const QRect length = where(form->ComboFinLength) & picture.rect();
    EXPECT_GT(count(length, [](QColor c) { return qGray(c.rgb()) < 100; }), 10);
    if (const QString file = testing_support::pictureFile(QStringLiteral("kelvane-form1-results.png"));
        !file.isEmpty())
        EXPECT_TRUE(picture.save(file));
}
