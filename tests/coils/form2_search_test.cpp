// The match search run through the window: the rows it lists and in which order, the
// tolerances, "No Data", the liquid pressure drop column, repeated runs on one target, the fin
// height across patterns, and the ways a run ends, each against the design afterwards.

#include "form2_fixture.h"

#include "demodata/coil_records.h"
#include "platform/dialog_service.h"
#include "platform/vb_numbers.h"
#include "support/xlsx_cells.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <functional>
#include <stdexcept>

using namespace coil_test;

namespace {

// Drives the match search through the real window objects: a design is calculated, a capacity cell
// is selected in its grid1, "Match Coil" opens the search window, and "Find Matches" fills Grid2.
// In Grid2 row 0 holds headings, row 1 the target and rows 2 onward the configurations listed.
// Most tests rate the small hand-made record set, while the later ones load the generated demo
// folder. The design window, coilState(), matchSearchState() and the message service are shared by
// all cases of a test, so loops over cases reset what the previous case left before they calculate
// again.
class Form2SearchTest : public Form2Test {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it writes the records, loads the program and sets
        // form, which the calculation below dereferences.
        Form2Test::SetUp();
        CalculateHotWaterCoil();
    }
};

// Records of the 4-row hot-water coil on the 1 x .866 3/8 pattern (HT 88, PD 28), on .75 x .650
// 3/8 (HT 16, PD 10) and on 1 x .625 3/8 (HT 28, PD 16).
class Form2PatternsTest : public Form2SearchTest {
protected:
    // The base SetUp calls this through the virtual, so these records replace 88, 94 and 100
    // rather than adding to them. On pattern 0 the Corrug. and Wave surfaces therefore have no
    // record here.
    QSet<int> HtRecords() const override { return { 88, 16, 28 }; }
    QSet<int> PdRecords() const override { return { 28, 10, 16 }; }
};

} // namespace

// Covers the whole list at the window's opening choices: 3 surfaces at the 17 densities 4 to 20
// make 51 configurations, and with tolerances off none is dropped.
TEST_F(Form2SearchTest, WithoutTolerancesEveryConfigurationIsListedInLoopOrder)
{
    Form2* w = OpenOnStep(3);
    const coils::CoilEngineState& s = coils::coilState();
    // Copied before the run, so that row 1 is compared with the figures the target had when the
    // window was opened. The liquid drop is read from the state after the run instead, which works
    // because the run puts the design's figures back.
    const double targetCapacity = s.gCapacity[3];
    const double targetAirPd = s.gAirPressDrop[3];
    const DesignSnapshot before = Snapshot(3);
    w->CheckTolerances->setChecked(false);
    ASSERT_EQ(w->TxtNumberToBeExamined->text(), "51");
    w->CMDFindMatches_Click();

    EXPECT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
    ASSERT_EQ(w->Grid2->rows(), 2 + 51);
    // The target row is numbered 0, leaves its three percentage columns (2, 4 and 6) empty and
    // describes the design's own configuration in columns 7 to 12.
    EXPECT_EQ(Row(w, 1, 12),
        QStringList({ "0", vb::Format(targetCapacity, "######"), "", vb::Format(targetAirPd, "##.00"), "",
            vb::Format(s.gLiquidPressDrop[3], "###.00"), "", "1 x .866", "3/8", "4", "Flat", "10", "0" }));
    const char* surfaces[] = { "Flat", "Corrug.", "Wave" };
    const int records[] = { 88, 94, 100 };
    // The surface is the outer loop and the fin density the inner one. For k = 20, 20 / 17 = 1
    // gives Corrug. with record 94, and 4 + 20 % 17 gives 7 fins, listed in grid row 22 under
    // number 21.
    for (int k = 0; k < 51; ++k) {
        SCOPED_TRACE(k);
        const QStringList row = Row(w, 2 + k);
        EXPECT_EQ(row[0], QString::number(k + 1));
        EXPECT_EQ(row[10], surfaces[k / 17]);
        EXPECT_EQ(row[11], QString::number(4 + k % 17));
        EXPECT_EQ(row[13], QString::number(records[k / 17]));
        // The pressure-drop record depends here on pattern and rows but not on the surface, so one
        // number serves all 51 rows, unlike the heating record in column 13.
        EXPECT_EQ(row[14], "28");
        EXPECT_EQ(row[9], "4");
        EXPECT_EQ(row[12], "0");
        EXPECT_NE(row[1], "No Data");
    }
    // The design itself (Flat, 10 fins) is the seventh row and matches its target to the unit.
    EXPECT_EQ(Row(w, 8)[2], "100");
    // Ten fins is k = 6, hence grid row 2 + 6 = 8. Columns 2, 4 and 6 give capacity, air drop and
    // liquid drop as a percentage of the target.
    EXPECT_EQ(Row(w, 8)[4], "100");
    EXPECT_EQ(Row(w, 8)[6], "100");
    EXPECT_EQ(w->txtMatches->text(), "51");
    EXPECT_EQ(w->txtNumBeenExamined->text(), "51");
    EXPECT_EQ(w->panelgage->value(), 100);
    EXPECT_EQ(w->focusWidget(), w->CmdPrintScreen);
    EXPECT_EQ(Snapshot(3), before);
    // The flag stays set after a completed run, whereas the tests of refused runs expect it clear.
    // Loops that start a fresh design in the same program clear it by hand for this reason.
    EXPECT_TRUE(s.gSearchRunning);
    // The design's own range, not the target's face velocity the run rated at.
    EXPECT_EQ(form->ComboMinFaceVelocity->text(), "200");
}

// With all four tolerances at 0 the upper and lower limits both coincide with the target, so a
// configuration passes only if the comparison accepts equality. A strict comparison would list
// nothing, not even the design itself.
TEST_F(Form2SearchTest, LimitsEqualToATolerancePassAndTheLiquidDropIsNotTested)
{
    Form2* w = OpenOnStep(1);
    Choose(w, { 0 }, { 4 }, "8", "12");
    for (coils::CoilCombo* tolerance : { w->ComboCapacityPlusTolerance, w->ComboCapacityMinusTolerance,
             w->ComboAirPDPlusTolerance, w->ComboAirPDMinusTolerance })
        tolerance->setText("0");
    w->CMDFindMatches_Click();
    // Only the design's own configuration lies on both limits at once.
    ASSERT_EQ(w->Grid2->rows(), 3);
    EXPECT_EQ(Row(w, 2)[10], "Flat");
    EXPECT_EQ(Row(w, 2)[11], "10");
    EXPECT_EQ(w->txtMatches->text(), "1");
    // The examined count includes configurations that are not listed: 3 surfaces at the 5
    // densities 8 to 12 are 15, of which one matches.
    EXPECT_EQ(w->txtNumBeenExamined->text(), "15");
}

// The fixture writes records for 4 rows only, so asking for 3 rows finds a zero record for each of
// the three surfaces. The capacity then reads "No Data" and its percentage "0".
TEST_F(Form2SearchTest, AConfigurationWithoutRecordsReadsNoData)
{
    Form2* w = OpenOnStep(3);
    Choose(w, { 0 }, { 3 }, "10", "10");
    w->CheckTolerances->setChecked(false);
    w->CMDFindMatches_Click();
    ASSERT_EQ(w->Grid2->rows(), 2 + 3);
    for (int r = 2; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Row(w, r)[1], "No Data");
        EXPECT_EQ(Row(w, r)[2], "0");
    }
    // With tolerances none of them is a match, and the grid keeps only its two first rows.
    w->CheckTolerances->setChecked(true);
    // The same window is run again over a grid that already holds three listed rows, so this also
    // shows that rows of an earlier run are removed. The three are still counted as examined.
    w->CMDFindMatches_Click();
    EXPECT_EQ(w->Grid2->rows(), 2);
    EXPECT_EQ(w->txtNumBeenExamined->text(), "3");
}

TEST_F(Form2SearchTest, ARefusedConfigurationShowsNoFigureOfAnother)
{
    // Pattern 6 takes the design's water too fast: the calculation refuses its three surfaces
    // after rating the three of pattern 0.
    Form2* w = OpenOnStep(3);
    Choose(w, { 0, 6 }, { 4 }, "10", "10");
    w->CheckTolerances->setChecked(false);
    // One answer is enough although three configurations are refused, because the same message is
    // shown once per run.
    testing_support::messages().setNextAnswer(platform::ResultOk);
    w->CMDFindMatches_Click();
    EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { "Liquid Velocity out of valid range" });
    ASSERT_EQ(w->Grid2->rows(), 2 + 6);
    for (int r = 2; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NE(Row(w, r)[1], "No Data");
        EXPECT_NE(Row(w, r)[3], "No Data");
        // Heating records of neighbouring surfaces lie 6 apart, so rows 2, 3 and 4 expect 88, 94
        // and 100.
        EXPECT_EQ(Row(w, r)[13], QString::number(88 + 6 * (r - 2)));
    }
    for (int r = 5; r < 8; ++r) {
        SCOPED_TRACE(r);
        const QStringList row = Row(w, r);
        EXPECT_EQ(row[7], "1 x .625");
        EXPECT_EQ(row[8], "5/16");
        EXPECT_EQ(row[1], "No Data");
        EXPECT_EQ(row[3], "No Data");
        EXPECT_EQ(row[5], "No Data");
        // A refused configuration leaves its percentage and record numbers empty. The figures of
        // pattern 0 were rated just before it, so anything else in these cells would be a leftover
        // from there.
        EXPECT_EQ(row[6], "");
        EXPECT_EQ(row[13], "");
        EXPECT_EQ(row[14], "");
    }
}

TEST_F(Form2SearchTest, ADesignThatCannotBeCalculatedIsRefusedNamingTheEntry)
{
    struct Case {
        const char* name;
        // Emptied in the order listed, while the message keeps an order of its own: the second
        // case empties the surface first and still expects "Coil Type" before "Coil Surface". The
        // verb changes from "is" to "are" with more than one name.
        QList<coils::CoilCombo*> emptied;
        QString named;
    };
    const Case cases[] = {
        { "surface", { form->ComboCoilSurface }, "Coil Surface is" },
        { "duty and surface", { form->ComboCoilSurface, form->ComboCoilDutyType },
            "Coil Type, Coil Surface are" },
        { "fin length and water", { form->ComboFinLength, form->ComboGalPerMin }, "Fin Length, Gal/Min are" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the calculation because CalculateHotWaterCoil asserts that no message has
        // been shown, and the previous case ended with one. The calculation also picks again each
        // entry that a case empties.
        testing_support::messages().clear();
        CalculateHotWaterCoil();
        Form2* w = OpenOnStep(3);
        Choose(w, { 0 }, { 4 }, "10", "10");
        w->CheckTolerances->setChecked(false);
        // Emptied after the target is calculated and the window is open, so the refusal comes from
        // "Find Matches" itself. The entries now differ from the calculated ones too, yet the
        // single box expected names the empty entry and not the change.
        for (coils::CoilCombo* entry : c.emptied)
            entry->setText("");
        // Taken after the entries are emptied: the run has to leave the design as the user left
        // it, empty texts included.
        const DesignSnapshot before = Snapshot(3);
        // A run writes "0" into this cell when it fills the target row, so the marker survives
        // only if the refusal came before anything was written to that row.
        w->Grid2->setTextMatrix(1, 0, "untouched");
        const int gridRows = w->Grid2->rows();
        testing_support::messages().clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);

        w->CMDFindMatches_Click();

        ASSERT_EQ(testing_support::messages().shown().size(), 1);
        const QString text = testing_support::messages().shown()[0].text;
        EXPECT_TRUE(text.startsWith("The design cannot be calculated: " + c.named + " empty"))
            << text.toStdString();
        EXPECT_EQ(w->Grid2->textMatrix(1, 0), "untouched");
        EXPECT_EQ(w->Grid2->rows(), gridRows);
        EXPECT_TRUE(w->txtNumBeenExamined->text().isEmpty());
        EXPECT_FALSE(coils::coilState().gSearchRunning);
        EXPECT_EQ(Snapshot(3), before);
        // The saved target outlives a single run, so both the window and the search state are
        // discarded to let the next case start without a target.
        destroyForm2();
        coils::matchSearchState() = coils::MatchSearchState {};
    }
}

TEST_F(Form2SearchTest, TypedNumbersReadWithThePointInAnyLocale)
{
    // The default locale holds for the whole process. It is kept here and put back at the end so
    // that later tests do not read numbers under the German one.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Form2* w = OpenOnStep(3);
    // "1.000" is one, not a thousand: fin density 4 to 1 examines nothing.
    Choose(w, { 0 }, { 4 }, "4", "1.000");
    // German uses the point to group thousands, so a locale-aware reading would take the range as
    // 4 to 1000. Read as one, the range falls and the count is 0, while 4 to 20 gives 3 x 17 = 51.
    EXPECT_EQ(w->TxtNumberToBeExamined->text(), "0");
    Choose(w, { 0 }, { 4 }, "4", "20");
    EXPECT_EQ(w->TxtNumberToBeExamined->text(), "51");

    struct Case {
        const char* tolerance;
        const char* failure; // the box shown, or none
        bool everyConfiguration; // whether all 51 match
    };
    // The pair "1.000" and "1000" tells the two readings apart: one percent has to drop some of
    // the 51 configurations, a thousand percent keeps them all. German would read "1,5" as a
    // number, but here a comma is refused.
    const Case cases[] = {
        { "1.000", nullptr, false }, // one percent
        { "1000", nullptr, true },
        { "1,5", "Each tolerance must be a number (percent).", false },
        { "10,000", "Each tolerance must be a number (percent).", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        for (coils::CoilCombo* t : { w->ComboCapacityPlusTolerance, w->ComboCapacityMinusTolerance,
                 w->ComboAirPDPlusTolerance, w->ComboAirPDMinusTolerance })
            t->setText(c.tolerance);
        testing_support::messages().clear();
        if (c.failure)
            testing_support::messages().setNextAnswer(platform::ResultOk);
        // Emptied so that the count read below can only come from this case's run and not from the
        // one before.
        w->txtMatches->clear();
        w->CMDFindMatches_Click();
        EXPECT_EQ(
            testing_support::messages().shownTexts(), c.failure ? QStringList { c.failure } : QStringList {});
        if (c.failure)
            continue;
        const int matches = w->txtMatches->text().toInt();
        EXPECT_GE(matches, 1); // the design itself
        // Tests both directions at once: all 51 match where that is expected, and fewer than 51
        // where it is not. A tolerance of "1.000" taken as a thousand would fail here.
        EXPECT_EQ(matches == 51, c.everyConfiguration) << matches;
    }
    QLocale::setDefault(before);
}

// A comma makes no number in the ranges either: "1,000" is refused as "1,5" is, never read as a
// thousand fins per inch or tubes pulled.
TEST_F(Form2SearchTest, ACommaInARangeMakesNoNumber)
{
    Form2* w = OpenOnStep(3);
    struct Case {
        const char *minFins, *maxFins, *minPulled, *maxPulled;
        const char* count; // "Coils to Examine"
        const char* failure; // the box "Find Matches" shows, or none
    };
    // The comma is tried in the maximum and the minimum of the fin range and in the tubes pulled
    // range. The last case has valid ranges and shows that the same window still runs after four
    // refusals.
    const Case cases[] = {
        { "4", "1,000", "0", "0", "", "The fin density range must be two numbers." },
        { "4", "1,5", "0", "0", "", "The fin density range must be two numbers." },
        { "4,000", "20", "0", "0", "", "The fin density range must be two numbers." },
        { "4", "20", "0", "1,000", "", "The tubes pulled range must be two numbers." },
        { "4", "20", "0", "0", "51", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minFins) + " " + c.maxFins + " " + c.minPulled + " " + c.maxPulled);
        Choose(w, { 0 }, { 4 }, c.minFins, c.maxFins, c.minPulled, c.maxPulled);
        // A range that is no number leaves the count blank. That differs from a falling range,
        // whose count reads "0".
        EXPECT_EQ(w->TxtNumberToBeExamined->text(), QLatin1String(c.count));
        testing_support::messages().clear();
        if (c.failure)
            testing_support::messages().setNextAnswer(platform::ResultOk);
        w->txtNumBeenExamined->clear();
        w->CMDFindMatches_Click();
        EXPECT_EQ(
            testing_support::messages().shownTexts(), c.failure ? QStringList { c.failure } : QStringList {});
        // After a refusal the cleared field must still be empty. After a real run the number
        // examined must equal the count announced beforehand, 51.
        EXPECT_EQ(w->txtNumBeenExamined->text(), c.failure ? QString() : QLatin1String(c.count));
    }
}

// The duty is changed on an already calculated design, so it is calculated again before a step is
// selected; results that do not belong to the entries are refused by "Match Coil".
TEST_F(Form2SearchTest, SteamShowsADashForTheLiquidDropPercentage)
{
    Pick(form->ComboCoilDutyType, "Steam");
    form->ComboTempOfFluidInCoil->setText("5");
    form->CmdCalculate_Click();
    ASSERT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
    Form2* w = OpenOnStep(2);
    Choose(w, { 0 }, { 4 }, "9", "11");
    w->CheckTolerances->setChecked(false);
    w->CMDFindMatches_Click();
    // Three surfaces at 9, 10 and 11 fins give nine rows, numbered 2 to 10 in the grid.
    ASSERT_EQ(w->Grid2->rows(), 2 + 9);
    for (int r = 2; r < 11; ++r)
        EXPECT_EQ(Row(w, r)[6], "-") << r;
}

TEST_F(Form2SearchTest, ASecondRunKeepsTheTargetAndAnEmptyRunCutsTheGrid)
{
    Form2* w = OpenOnStep(3);
    // The comma operator finishes the run before Row is evaluated, so the list holds the target
    // row as the first run wrote it, columns 0 to 5.
    const QStringList firstTarget = (w->CMDFindMatches_Click(), Row(w, 1, 5));
    // Without at least one listed match, the later check for two rows could not show that the grid
    // had been cut.
    ASSERT_GT(w->Grid2->rows(), 2);
    const QString targetCapacity = firstTarget[1];
    // The default 0 stands for an unset value and cannot be confused with step 3, so an empty
    // optional fails the check.
    EXPECT_EQ(coils::matchSearchState().gSavedStepIndex.value_or(0), 3);

    // The design grid's selection no longer names the target; the saved step does.
    form->grid1->setCurrentCell(0, 2);
    Choose(w, { 2 }, { 4 }, "4", "6"); // no records: nothing matches
    w->CMDFindMatches_Click();
    // The selection in grid1 has moved to step 1 by now, so an unchanged target row shows that the
    // second run took its target from the saved step.
    EXPECT_EQ(Row(w, 1, 5), firstTarget);
    EXPECT_EQ(w->Grid2->rows(), 2);
    EXPECT_EQ(coils::matchSearchState().gSavedStepIndex.value_or(0), 3);
    // Both sides are formatted to whole units, since the grid text has already lost the decimals
    // of the stored capacity.
    EXPECT_EQ(vb::Format(coils::matchSearchState().gTargetCapacity.value_or(0), "######"), targetCapacity);
}

// "Match Coil" pressed again, on another capacity, starts the runs on that capacity; results
// that are not the design's (an entry typed, or a calculation behind the search, which is the
// search's kind) are no capacity to match until "Back..." calculates the design again.
TEST_F(Form2SearchTest, MatchCoilAgainTakesTheCapacitySelectedThen)
{
    const coils::CoilEngineState& s = coils::coilState();
    // Holds a reference to the live state, so each call reads the capacity of that moment. Values
    // needed across a recalculation are stored as text first, as capacity5 is.
    const auto capacityText = [&s](int step) { return vb::Format(s.gCapacity[step], "######"); };
    const QString refusal
        = "The results on the design screen are not those of its entries. Press Back... "
          "on Find Matches, then select a capacity in the new results and press Match Coil.";
    const struct {
        const char* name;
        std::function<void()> betweenRuns;
        bool refused;
    } cases[] = {
        { "nothing else done", [] {}, false },
        { "an entry typed", [this] { form->ComboFinDensity->setText("12"); }, true },
        { "calculated behind the search", [this] { form->CmdCalculate_Click(); }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form2* w = OpenOnStep(3);
        ASSERT_NE(w, nullptr);
        // Densities 10 to 12 keep the design's own configuration in the list both at its original
        // 10 fins and at the 12 that the second case types.
        Choose(w, { 0 }, { 4 }, "10", "12");
        w->CheckTolerances->setChecked(false);
        w->CMDFindMatches_Click();
        ASSERT_EQ(Row(w, 1, 1)[1], capacityText(3));
        const QString capacity5 = capacityText(5);
        ASSERT_NE(capacity5, capacityText(3));

        c.betweenRuns();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        // Pressing "Match Coil" again must return the window that is already open, with its
        // choices kept, not a new one.
        EXPECT_EQ(OpenOnStep(5), w);
        if (c.refused) {
            EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { refusal });
            // A refused press must not move the target: the step saved by the first run stays
            // until a press is accepted.
            EXPECT_EQ(coils::matchSearchState().gSavedStepIndex.value_or(0), 3);
            testing_support::messages().clear();
            // Going back calculates the design from its present entries, which makes the results
            // current and the next press acceptable. The step has to be selected again in those
            // new results.
            w->CmdBack_Click();
            ASSERT_TRUE(form->ResultsCurrent());
            ASSERT_EQ(OpenOnStep(5), w);
        }
        EXPECT_TRUE(testing_support::messages().shown().isEmpty())
            << testing_support::messages().shownTexts().join('|').toStdString();
        // Read after the possible recalculation: with 12 fins typed, the capacity of step 5 is no
        // longer the one stored in capacity5.
        const QString target = capacityText(5);
        w->CMDFindMatches_Click();
        EXPECT_TRUE(testing_support::messages().shown().isEmpty())
            << testing_support::messages().shownTexts().join('|').toStdString();
        EXPECT_EQ(coils::matchSearchState().gSavedStepIndex.value_or(0), 5);
        EXPECT_EQ(Row(w, 1, 1)[1], target);
        // Only the case that was not refused has kept its original results, so only there is the
        // earlier figure known to hold.
        if (!c.refused)
            EXPECT_EQ(target, capacity5);
        // The design's own configuration (Flat, its fin density), rated at the new target's face
        // velocity, matches it to the unit.
        const int designRow = 2 + form->ComboFinDensity->text().toInt() - 10;
        // Flat comes first in the list, so 10 fins is grid row 2 with number 1. In the case that
        // typed 12 fins it is row 2 + 12 - 10 = 4 with number 3.
        EXPECT_EQ(Row(w, designRow, 2), QStringList({ QString::number(designRow - 1), target, "100" }));

        // Returns to the 10-fin design and calculates it, so that the next case starts from the
        // same capacities whichever way this one ended.
        w->CmdBack_Click();
        form->ComboFinDensity->setText("10");
        form->CmdCalculate_Click();
        testing_support::messages().clear();
    }
}

TEST_F(Form2SearchTest, TheQuarterInchPatternDoesNotLeaveItsDutyListBehind)
{
    Form2* w = OpenOnStep(3);
    const DesignSnapshot before = Snapshot(3);
    Choose(w, { 0, 1 }, { 4 }, "10", "10");
    w->CheckTolerances->setChecked(false);
    w->CMDFindMatches_Click();
    EXPECT_EQ(Snapshot(3), before);
    // Rating pattern 1 works through the design's own combos, so their lists have to be put back
    // as well as their texts. A list left changed would offer the user the wrong duties
    // afterwards.
    EXPECT_EQ(form->ComboCoilDutyType->entries().size(), 5);
    EXPECT_EQ(form->ComboCoilSurface->entries(), QStringList({ "Flat", "Corrug.", "Wave" }));
    // The quarter-inch rows were rated as the design's duty, without records: "No Data".
    ASSERT_EQ(w->Grid2->rows(), 2 + 5);
    // Pattern 0 fills rows 2 to 4 with its three surfaces, so row 5 is the first of the two
    // quarter-inch rows.
    EXPECT_EQ(Row(w, 5)[8], "1/4");
    EXPECT_EQ(Row(w, 5)[1], "No Data");
}

TEST_F(Form2PatternsTest, EachPatternStartsFromTheDesignFinHeight)
{
    // 25 in. holds 33 tubes of .75 in. spacing only as 24.75 in.; the 1 x .625 pattern after it
    // must be rated at 25 in. again, as when it is searched alone.
    form->ComboFinHeight->setText("25");
    // The typed height is calculated first so that the target belongs to 25 in.; otherwise the
    // results would not be those of the entries.
    form->CmdCalculate_Click();
    Form2* w = OpenOnStep(3);
    w->CheckTolerances->setChecked(false);
    Choose(w, { 4, 5 }, { 4 }, "10", "10");
    w->CMDFindMatches_Click();
    // Pattern 4 contributes one row and pattern 5 two, as the second run with pattern 5 alone
    // confirms.
    ASSERT_EQ(w->Grid2->rows(), 2 + 3);
    EXPECT_EQ(Row(w, 2)[7], ".75 x .650");
    EXPECT_EQ(Row(w, 3)[7], "1 x .625");
    // Kept as the capacity of the 1 x .625 pattern when it is rated after the pattern that
    // shortens the height. A height of 24.75 in. carried over would make it differ from the run on
    // its own below.
    const QString together = Row(w, 3)[1];
    EXPECT_EQ(form->ComboFinHeight->text(), "25");

    Choose(w, { 5 }, { 4 }, "10", "10");
    w->CMDFindMatches_Click();
    ASSERT_EQ(w->Grid2->rows(), 2 + 2);
    EXPECT_EQ(Row(w, 2)[10], "Flat");
    EXPECT_EQ(Row(w, 2)[1], together);
}

namespace {

// A message service that fails when the calculation shows a given message, standing for any
// failure inside a run.
class FailingMessages : public platform::MessageService {
public:
    // Shares ownership of the wrapped service, which therefore stays alive while this one takes
    // its place.
    FailingMessages(std::shared_ptr<platform::MessageService> inner, QString failOn)
        : mInner(std::move(inner))
        , mFailOn(std::move(failOn))
    {
    }
    // Throws instead of showing the one text it watches for and passes everything else on. The box
    // that reports the failure has a different text, so it still reaches the scripted service and
    // is recorded there.
    int show(const platform::MessageRequest& request) override
    {
        if (request.text == mFailOn)
            throw std::runtime_error("Injected failure");
        return mInner->show(request);
    }

private:
    std::shared_ptr<platform::MessageService> mInner;
    QString mFailOn;
};

} // namespace

// What a run cannot rate is said once, before the run writes anything: a range of the window or
// of the design whose minimum lies above its maximum, and a number of the design that is no
// number as typed.
TEST_F(Form2SearchTest, AFallingRangeOrATypedNonNumberIsSaidBeforeTheRun)
{
    struct Case {
        const char* name;
        std::function<void(Form2*)> setUp;
        const char* box;
    };
    // The first two cases spoil a range of the search window, the last two an entry of the design.
    // The design cases also make the entries differ from the calculated ones, but the box expected
    // is the specific one about the range or the number.
    const Case cases[] = {
        { "fin density", [](Form2* w) { Choose(w, { 0 }, { 4 }, "14", "10"); },
            "The fin density range is empty: its Min (14) is above its Max (10)." },
        { "tubes pulled", [](Form2* w) { Choose(w, { 0 }, { 4 }, "8", "12", "3", "1"); },
            "The tubes pulled range is empty: its Min (3) is above its Max (1)." },
        { "design range",
            [this](Form2* w) {
                Choose(w, { 0 }, { 4 }, "8", "12");
                form->ComboMinFaceVelocity->setText("600");
            },
            "The face velocity range is empty: its Min (600) is above its Max (500)." },
        { "design water flow",
            [this](Form2* w) {
                Choose(w, { 0 }, { 4 }, "8", "12");
                form->ComboGalPerMin->setText("18,5");
            },
            "Gal/Min is not a number: 18,5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        destroyForm2();
        coils::matchSearchState() = coils::MatchSearchState {};
        testing_support::messages().clear();
        CalculateHotWaterCoil();
        Form2* w = OpenOnStep(3);
        ASSERT_NE(w, nullptr);
        c.setUp(w);
        // Taken after the case's setup, so the spoiled entry counts as part of the design that
        // must be left alone.
        const DesignSnapshot before = Snapshot(3);
        w->Grid2->setTextMatrix(1, 0, "untouched");
        testing_support::messages().clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);

        w->CMDFindMatches_Click();

        EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { c.box });
        EXPECT_EQ(w->Grid2->textMatrix(1, 0), "untouched");
        EXPECT_TRUE(w->txtNumBeenExamined->text().isEmpty());
        EXPECT_FALSE(coils::coilState().gSearchRunning);
        EXPECT_EQ(Snapshot(3), before);
        // CalculateHotWaterCoil does not set the minimum face velocity, so without this line the
        // 600 would carry over into the next case.
        form->ComboMinFaceVelocity->setText("200");
        form->ComboGalPerMin->setText("20");
    }
}

// Each case ends a run in a different way, and all of them share the same checks afterwards:
// entries, results grid, engine panel, colour and currency must equal those before the run.
TEST_F(Form2SearchTest, EveryWayOutLeavesTheDesignAsItWas)
{
    const QString liquidVelocity = "Liquid Velocity out of valid range";
    struct Case {
        const char* name;
        std::function<void(Form2*)> setUp;
        QStringList messages; // shown, in order
        int errorIcons; // of them with the error icon
        bool gridWritten; // the run wrote its target row
        // Compared with the exit code recorded by the dialog service: 0 if the program ended, -1
        // if it did not. It is false in each case, as even an exception inside a run must not end
        // the program.
        bool programEnded;
    };
    // Refusals by the search itself and the caught exception carry the error icon; messages of the
    // calculation do not. The target row is written in each case that gets past the checks of
    // tolerances and ranges, even if the calculation then refuses everything.
    const Case cases[] = {
        { "normal", [](Form2* w) { Choose(w, { 0 }, { 4 }, "8", "12"); }, {}, 0, true, false },
        { "bad tolerance",
            [](Form2* w) {
                Choose(w, { 0 }, { 4 }, "8", "12");
                w->ComboAirPDMinusTolerance->setText("ten");
            },
            { "Each tolerance must be a number (percent)." }, 1, false, false },
        { "bad range", [](Form2* w) { Choose(w, { 0 }, { 4 }, "4", "x"); },
            { "The fin density range must be two numbers." }, 1, false, false },
        // 5/16 tubes take the design's water too fast: fifteen configurations refused, one box.
        { "refused configurations",
            [](Form2* w) {
                Choose(w, { 0, 6 }, { 4 }, "8", "12");
            },
            { liquidVelocity }, 0, true, false },
        // A second run on step 2 whose target face velocity the calculation refuses.
        { "refused range",
            [](Form2* w) {
                Choose(w, { 0 }, { 4 }, "10", "10");
                // The first run saves step 2 as the target. Setting that step's face velocity to
                // 50 afterwards makes the second run ask for a rating below the 100 FPM the
                // calculation accepts.
                w->CMDFindMatches_Click();
                coils::coilState().gFaceVelocity[2] = 50;
            },
            { "Min Face Velocity must be more than 99 FPM" }, 0, true, false },
        { "injected failure",
            [](Form2* w) {
                Choose(w, { 0, 6 }, { 4 }, "8", "12");
                // Pattern 0 is rated before pattern 6 reaches the message, so the exception
                // strikes with the design's entries already altered by the run, which is when
                // putting them back matters.
                platform::setMessageService(std::make_shared<FailingMessages>(
                    platform::currentMessageService(), "Liquid Velocity out of valid range"));
            },
            { "Injected failure" }, 1, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held so that the plain scripted service can be reinstated after the run; a wrapper left
        // installed would also affect "Back..." and the cases that follow.
        auto scripted = platform::currentMessageService();
        destroyForm2();
        coils::matchSearchState() = coils::MatchSearchState {};
        coils::coilState().gSearchRunning = false;
        // The design rated by CFM (200 to 500 FPM of its 6 sq ft), so that the run's switch to face
        // velocity has to be put back.
        form->OptCFMorFPM[0]->setChecked(true);
        // The face is 24 x 36 / 144 = 6 sq ft, so 1200 to 3000 CFM by 300 equals 200 to 500 FPM by
        // 50. Step 2 is 1500 CFM or 250 FPM.
        form->ComboMinFaceVelocity->setText("1200");
        form->ComboVelocityStep->setText("300");
        form->ComboMaxfaceVelocity->setText("3000");
        form->CmdCalculate_Click();
        Form2* w = OpenOnStep(2);
        ASSERT_NE(w, nullptr);
        c.setUp(w);
        const DesignSnapshot before = Snapshot(2);
        // Holds the results as displayed, beside the snapshot of entries and state: a run could
        // restore the numbers and still leave the grid, its colour or the engine panel altered.
        const ResultsView resultsBefore = Results();
        EXPECT_TRUE(resultsBefore.current);
        testing_support::messages().clear();
        // One answer is queued for each box expected. The check for unused answers below then
        // fails if fewer boxes asked for one.
        for (int i = 0; i < c.messages.size(); ++i)
            testing_support::messages().setNextAnswer(platform::ResultOk);
        w->Grid2->setTextMatrix(1, 0, "untouched");

        w->CMDFindMatches_Click();

        platform::setMessageService(scripted);
        EXPECT_EQ(testing_support::messages().shownTexts(), c.messages);
        int errorIcons = 0;
        for (const platform::MessageRequest& shown : testing_support::messages().shown())
            errorIcons += shown.icon() == platform::MsgCritical ? 1 : 0;
        EXPECT_EQ(errorIcons, c.errorIcons);
        EXPECT_EQ(Snapshot(2), before);
        EXPECT_EQ(Results(), resultsBefore);
        EXPECT_TRUE(form->OptCFMorFPM[0]->isChecked());
        EXPECT_EQ(w->Grid2->textMatrix(1, 0), c.gridWritten ? "0" : "untouched");
        EXPECT_EQ(testing_support::dialogs().endedWith, c.programEnded ? 0 : -1);
        EXPECT_EQ(testing_support::messages().unusedAnswers(), 0);
        // "Back..." calculates the design again: the same results, still current.
        w->CmdBack_Click();
        EXPECT_EQ(Results(), resultsBefore);
    }
}

// A count this large brings up a question before the run, and declining it must leave the grid and
// the running flag alone.
TEST_F(Form2SearchTest, AHugeCountAsksFirstAndNoneEndsCleanly)
{
    Form2* w = OpenOnStep(3);
    Choose(w, { 0 }, { 4 }, "1", "100", "0", "200");
    // Both ends of a range count: 100 densities from 1 to 100 and 201 values from 0 to 200 tubes
    // pulled, on 3 surfaces, make 60300.
    ASSERT_EQ(w->TxtNumberToBeExamined->text(), QString::number(3LL * 100 * 201));
    testing_support::messages().setNextAnswer(platform::ResultNo);
    w->Grid2->setTextMatrix(1, 0, "untouched");
    w->CMDFindMatches_Click();
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_TRUE(testing_support::messages().shown().first().text.startsWith("60300 coils to examine"));
    EXPECT_EQ(testing_support::messages().shown().first().icon(), platform::MsgQuestion);
    EXPECT_EQ(w->Grid2->textMatrix(1, 0), "untouched");
    EXPECT_FALSE(coils::coilState().gSearchRunning);

    // A falling range examines none: said, and nothing is run.
    testing_support::messages().clear();
    Choose(w, { 0 }, { 4 }, "12", "10");
    testing_support::messages().setNextAnswer(platform::ResultOk);
    w->CMDFindMatches_Click();
    EXPECT_EQ(testing_support::messages().shownTexts(),
        QStringList { "The fin density range is empty: its Min (12) is above its Max (10)." });
    EXPECT_EQ(w->Grid2->textMatrix(1, 0), "untouched");
    EXPECT_FALSE(coils::coilState().gSearchRunning);
}

namespace {

// The demo program folder as the generator writes it.
class Form2DemoTest : public CoilProgramTest {
protected:
    // The search window goes before the base tear-down, as in Form2Test. There is no matching
    // SetUp, so each test writes the demo folder itself and only then loads the program from it.
    void TearDown() override
    {
        destroyForm2();
        CoilProgramTest::TearDown();
    }
};

} // namespace

TEST_F(Form2DemoTest, TheSampleJobsMatchInSeveralPatterns)
{
    demodata::WriteCoilProgramFolder(mFolder.path());
    ASSERT_TRUE(createForm3()->Form_Load());
    Form1* design = form1();
    for (const demodata::CoilSampleJob& job : demodata::CoilSampleJobs()) {
        SCOPED_TRACE(job.fileName.toStdString());
        // The three resets drop the window, the saved target and the running flag of the previous
        // job; otherwise its target step could be taken for this one.
        destroyForm2();
        coils::matchSearchState() = coils::MatchSearchState {};
        coils::coilState().gSearchRunning = false;
        // Queued for the file dialog that the open command asks, so the job loads without user
        // input.
        testing_support::dialogs().nextFileNames.push_back(QDir(mFolder.path()).filePath(job.fileName));
        design->MnuOpen_Click();
        design->CmdCalculate_Click();
        ASSERT_TRUE(testing_support::messages().shown().isEmpty())
            << testing_support::messages().shownTexts().join('|').toStdString();
        // The grid counts its heading row, so four rows mean three steps. The cell index below
        // leaves the heading out: index 2 is step 3.
        ASSERT_GE(design->grid1->rows(), 4);
        // Moving to column 1 first makes the next call a real change of the current cell, which is
        // what selects a capacity.
        design->grid1->setCurrentCell(2, 1);
        design->grid1->setCurrentCell(2, 2);
        design->CmdFindMatchingCoils_Click();
        Form2* w = form2();
        ASSERT_NE(w, nullptr);
        w->CmdAllPat_Click();
        w->CMDFindMatches_Click();
        EXPECT_TRUE(testing_support::messages().shown().isEmpty())
            << testing_support::messages().shownTexts().join('|').toStdString();
        QSet<QString> patterns;
        // Spacing and tube size together identify a pattern, because one spacing can come with
        // several tubes: 1 x .625 exists with 5/16 and with 3/8. The set counts a pattern once
        // however many of its rows match.
        for (int r = 2; r < w->Grid2->rows(); ++r)
            patterns << w->Grid2->textMatrix(r, 7) + " " + w->Grid2->textMatrix(r, 8);
        EXPECT_GE(patterns.size(), 3) << QStringList(patterns.values()).join(", ").toStdString();
        w->CmdBack_Click();
    }
}

// The sample chilled-water job calculated at 18 gal/min: with 12 typed and not calculated, the
// search would set ratings at 12 against the 18 gal/min figures. Refused until Calculate.
TEST_F(Form2DemoTest, NoSearchOnEntriesChangedSinceTheTargetWasCalculated)
{
    demodata::WriteCoilProgramFolder(mFolder.path());
    ASSERT_TRUE(createForm3()->Form_Load());
    Form1* design = form1();
    testing_support::dialogs().nextFileNames.push_back(
        QDir(mFolder.path()).filePath("AHU-1 Chilled Water.coi"));
    design->MnuOpen_Click();
    design->CmdCalculate_Click();
    ASSERT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
    const auto clickCapacity = [design](int row) {
        design->grid1->setCurrentCell(row - 1, 1);
        design->grid1->setCurrentCell(row - 1, 2);
    };
    clickCapacity(1);
    // Shared beginning of two messages; the ending says whether it was "Match Coil" or "Find
    // Matches" that refused.
    const QString stale
        = "The entries have changed since the results were calculated. Press Calculate before ";

    // "Match Coil" on the changed entries.
    design->ComboGalPerMin->setText("12");
    testing_support::messages().setNextAnswer(platform::ResultOk);
    design->CmdFindMatchingCoils_Click();
    EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { stale + "matching a coil." });
    // The refusal comes before the window is created, so there is none to return.
    EXPECT_EQ(form2(), nullptr);

    // Calculated at 12 and opened; 18 typed again before "Find Matches".
    testing_support::messages().clear();
    design->CmdCalculate_Click();
    clickCapacity(1);
    design->CmdFindMatchingCoils_Click();
    Form2* w = form2();
    ASSERT_NE(w, nullptr);
    // Row 1 below the heading is step 1, the one clicked above. It is kept to check that the later
    // run takes its target from the 12 gal/min results.
    const QString capacityAt12 = design->grid1->textMatrix(1, 2);
    design->ComboGalPerMin->setText("18");
    w->Grid2->setTextMatrix(1, 0, "untouched");
    testing_support::messages().setNextAnswer(platform::ResultOk);
    w->CMDFindMatches_Click();
    EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { stale + "searching for matches." });
    EXPECT_EQ(w->Grid2->textMatrix(1, 0), "untouched");
    EXPECT_FALSE(coils::coilState().gSearchRunning);

    // Put back, the search runs on the 12 gal/min target; a change between two runs is refused
    // too, and a run on the target's entries again is not.
    testing_support::messages().clear();
    // Typing the old value back is enough, without a new calculation: the entries are compared
    // with those the target was calculated from, and a mere edit does not count as a change.
    design->ComboGalPerMin->setText("12");
    w->CMDFindMatches_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(w->Grid2->textMatrix(1, 1), capacityAt12);
    design->ComboGalPerMin->setText("18");
    // The marker is set anew because the run just completed has overwritten the cell.
    w->Grid2->setTextMatrix(1, 0, "untouched");
    testing_support::messages().setNextAnswer(platform::ResultOk);
    // Once a run has saved its target the advice differs: the message sends the user through
    // "Back..." to select a new capacity instead of simply to Calculate.
    w->CMDFindMatches_Click();
    EXPECT_EQ(testing_support::messages().shownTexts(),
        QStringList {
            "The entries have changed since the capacity to match was calculated. Press Back..., select "
            "a capacity in the new results and press Match Coil before searching for matches." });
    EXPECT_EQ(w->Grid2->textMatrix(1, 0), "untouched");
    testing_support::messages().clear();
    design->ComboGalPerMin->setText("12");
    w->CMDFindMatches_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
    // The "0" replaces the marker, which shows that this run really wrote its target row and was
    // not silently skipped.
    EXPECT_EQ(w->Grid2->textMatrix(1, 0), "0");
}

// The liquid pressure drop column gives the unit of its figures, on the design window, in its
// workbook and on Find Matches: feet of water for a water coil, psi for a refrigerant coil; a
// steam coil has none, and its cells stay empty rather than read 0.
TEST_F(Form2DemoTest, TheLiquidDropColumnNamesTheUnitOfItsFigures)
{
    demodata::WriteCoilProgramFolder(mFolder.path());
    ASSERT_TRUE(createForm3()->Form_Load());
    Form1* design = form1();
    struct Case {
        const char* duty;
        // Enters the duty on the design window and leaves it uncalculated, so the heading can be
        // checked both before and after the calculation.
        std::function<void()> enter;
        const char* heading;
        bool figures;
        const char* designHeading;
    };
    // Same steps as Form2Test::Pick, which is out of reach here because this fixture derives from
    // CoilProgramTest directly.
    const auto pick = [](coils::CoilCombo* combo, const QString& entry) {
        const int index = combo->entries().indexOf(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo->setListIndex(index);
    };
    // Each case starts from the freshly opened chilled-water job, so the first has nothing to
    // enter and the others set just what their duty needs in addition.
    const Case cases[] = {
        { "Chilled Water", [] {}, "Liq. Press. Drop, Ft H2O", true, "Water Press. Drop, FT wc" },
        { "Hot Water",
            [&] {
                pick(design->ComboCoilDutyType, "Hot Water");
                design->ComboTempOfFluidInCoil->setText("180");
            },
            "Liq. Press. Drop, Ft H2O", true, "Water Press. Drop, FT wc" },
        { "Evaporator",
            [&] {
                pick(design->ComboCoilDutyType, "Evaporator");
                design->ComboRefrigerantType->setText("R-22");
                design->ComboNumberOfTubesInSeries->setText("8");
                design->ComboCondenserTemp->setText("105");
                design->ComboTempOfFluidInCoil->setText("45");
            },
            "Liq. Press. Drop, psi", true, "Ref. Press. Drop, psi" },
        { "Condenser",
            [&] {
                pick(design->ComboCoilDutyType, "Condenser");
                design->ComboRefrigerantType->setText("R-22");
                design->ComboNumberOfTubesInSeries->setText("8");
                design->ComboCondenserTemp->setText("105");
            },
            "Liq. Press. Drop, psi", true, "Ref. Press. Drop, psi" },
        { "Steam",
            [&] {
                pick(design->ComboCoilDutyType, "Steam");
                design->ComboTempOfFluidInCoil->setText("5");
            },
            "Liq. Press. Drop", false, "Liq. Press. Drop" },
    };
    const auto matchCoil = [design] {
        design->grid1->setCurrentCell(1, 1);
        design->grid1->setCurrentCell(1, 2);
        design->CmdFindMatchingCoils_Click();
        return form2();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duty);
        destroyForm2();
        coils::matchSearchState() = coils::MatchSearchState {};
        coils::coilState().gSearchRunning = false;
        testing_support::dialogs().nextFileNames.push_back(
            QDir(mFolder.path()).filePath("AHU-1 Chilled Water.coi"));
        design->MnuOpen_Click();
        design->CmdCalculate_Click();
        // Opened while the design is still chilled water, so that the duty change that follows
        // happens behind an open window with no run in its grid.
        Form2* w = matchCoil();
        ASSERT_NE(w, nullptr);
        // Left open over its empty grid, the window follows the duty entered on the design.
        c.enter();
        EXPECT_EQ(w->Grid2->textMatrix(0, 5), QLatin1String(c.heading));
        design->CmdCalculate_Click();
        ASSERT_TRUE(testing_support::messages().shown().isEmpty())
            << testing_support::messages().shownTexts().join('|').toStdString();
        EXPECT_EQ(design->grid1->textMatrix(0, coils::ColLiquidPressDrop), QLatin1String(c.designHeading));
        // Val reads an empty text as 0, so one comparison covers both kinds: a figure above 0
        // where the duty has one, and none for steam.
        for (int r = 1; r < design->grid1->rows(); ++r)
            EXPECT_EQ(vb::Val(design->grid1->textMatrix(r, coils::ColLiquidPressDrop)) > 0, c.figures) << r;
        // Earlier calls are dropped so that the single call left is the one that opens this
        // workbook, whose path is its target.
        testing_support::shell().calls.clear();
        design->cmdExcel_Click();
        ASSERT_EQ(testing_support::shell().calls.size(), 1);
        const QString workbook = testing_support::shell().calls.first().target;
        EXPECT_EQ(testing_support::readXlsxSheet(workbook).text("E1"), QLatin1String(c.designHeading));
        // The export leaves a real file on disk, which is removed once its heading has been read.
        QFile::remove(workbook);
        ASSERT_EQ(matchCoil(), w);
        EXPECT_EQ(w->Grid2->textMatrix(0, 5), QLatin1String(c.heading));
        w->CheckTolerances->setChecked(false);
        w->CMDFindMatches_Click();
        ASSERT_TRUE(testing_support::messages().shown().isEmpty())
            << testing_support::messages().shownTexts().join('|').toStdString();
        EXPECT_EQ(w->Grid2->textMatrix(0, 5), QLatin1String(c.heading));
        ASSERT_GT(w->Grid2->rows(), 2);
        // Starts at row 1 so that the target's own liquid drop is checked along with the listed
        // configurations.
        for (int r = 1; r < w->Grid2->rows(); ++r) {
            SCOPED_TRACE(r);
            const QString figure = w->Grid2->textMatrix(r, 5);
            if (c.figures)
                EXPECT_GT(vb::Val(figure), 0) << figure.toStdString();
            else
                EXPECT_EQ(figure, "");
        }
        w->CmdBack_Click();
        // Figures on show keep the unit they were worked out in, whatever the design holds next.
        pick(design->ComboCoilDutyType, c.figures ? "Steam" : "Chilled Water");
        // The duty has just been switched to one with another heading, yet the text must stay
        // because the grid now holds figures. Over the empty grid earlier the same kind of change
        // did alter it.
        EXPECT_EQ(w->Grid2->textMatrix(0, 5), QLatin1String(c.heading));
    }
}
