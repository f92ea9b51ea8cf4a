// The design window after the quick selector has loaded it: its controls, lists, start texts,
// results grid and placement, and a start-up that ends on damaged test records.

#include "form1_fixture.h"

#include "coils/kelvane_main.h"
#include "platform/event_points.h"
#include "platform/gui/program_end.h"
#include "platform/gui/twips.h"
#include "platform/module_state.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QTableWidget>
#include <QThread>

using namespace coil_test;
using coils::Caption;
using coils::CoilCombo;

namespace {

// One expected control: the object name to look it up by, the Qt class it must be or derive from,
// and the pointer the form keeps for it. The lookup and the pointer are compared, so a row proves
// that both lead to the same widget.
struct Control {
    const char* name;
    const char* className;
    QWidget* member;
};

} // namespace

// Looks controls up by object name, as a child anywhere below the window, and holds each result
// against the form's own member. A control renamed, left out or put in the wrong member fails here
// with its name in the trace.
TEST_F(Form1Test, EveryControlExistsWithItsNameAndClass)
{
    // The class is the Qt base the control has to offer, not its exact type: grid1 is a
    // coils::FlexGrid and passes as a QTableWidget, because inherits() accepts derived classes.
    const Control controls[] = {
        { "Frame1", "QGroupBox", form->Frame1 },
        { "Frame2", "QGroupBox", form->Frame2 },
        { "Frame3", "QGroupBox", form->Frame3 },
        { "Frame4", "QGroupBox", form->Frame4 },
        { "CmdCalculate", "QPushButton", form->CmdCalculate },
        { "List1", "QListWidget", form->List1 },
        { "grid1", "QTableWidget", form->grid1 },
        { "Line1", "QFrame", form->Line1 },
        { "Line2", "QFrame", form->Line2 },
        { "LabStepBy", "QLabel", form->LabStepBy },
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* found = form->findChild<QWidget*>(QLatin1String(c.name));
        // Fatal, unlike the checks after it, because the next line calls through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->inherits(c.className));
        EXPECT_EQ(found, c.member);
    }

    // Every input is a drop-down box that takes typed text, with its own label.
    const std::pair<const char*, const char*> inputs[] = {
        { "ComboTubeSpacingAndSize", "LabTubeSpacingAndSize" },
        { "ComboCoilSurface", "LabCoilSurface" },
        { "ComboNumberOfRows", "LabNumOfRows" },
        { "ComboWetOrDry", "LabWetOrDry" },
        { "ComboNumberofCircuitsinParallel", "LabNumOfCircuits" },
        { "ComboNumberOfTubesInSeries", "LabTubesInSeries" },
        { "ComboCoilDutyType", "LabCoilDutyType" },
        { "ComboFinDensity", "LabFinsPerInch" },
        { "ComboFinHeight", "LabFinHeight" },
        { "ComboFinLength", "LabFinLength" },
        { "ComboTubesPulled", "LabTubesPulled" },
        { "ComboSpecificGravity", "LabSpecificGravity" },
        { "ComboGalPerMin", "LabGalperMin" },
        { "ComboRefrigerantType", "LabRefType" },
        { "ComboSpecificHeat", "LabSpecificHeat" },
        { "ComboCondenserTemp", "LabCondenserTemp" },
        { "ComboTempOfFluidInCoil", "LabTempOfFluidInCoil" },
        { "ComboAirDryBulb", "LabAirDryBulb" },
        { "ComboAirWetBulb", "LabWetBulb" },
        { "ComboMinFaceVelocity", "Labmin" },
        { "ComboVelocityStep", "LabStep" },
        { "ComboMaxfaceVelocity", "Labmax" },
    };
    // Ties the table to the window: an input added to entries() without a row here, or a row left
    // behind, makes the two sizes differ.
    EXPECT_EQ(form->entries().size(), int(std::size(inputs)));
    for (const auto& [comboName, labelName] : inputs) {
        SCOPED_TRACE(comboName);
        auto* combo = form->findChild<QComboBox*>(QLatin1String(comboName));
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->isEditable());
        // With another insert policy Qt would add a typed text to the list when Enter is pressed,
        // and the list counts and positions the other tests rely on would shift.
        EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
        auto* label = form->findChild<QLabel*>(QLatin1String(labelName));
        ASSERT_NE(label, nullptr);
        // The label found by name must be the one labelOf() gives, since the caption placement
        // test below relies on that pairing.
        EXPECT_EQ(form->labelOf(combo), label);
    }

    for (int i = 0; i < 2; ++i) {
        // The two option buttons sit in an array, so their object names carry the index as a
        // suffix: OptCFMorFPM_0 and OptCFMorFPM_1.
        auto* option = form->findChild<QRadioButton*>(QStringLiteral("OptCFMorFPM_%1").arg(i));
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option, form->OptCFMorFPM[i]);
    }
    EXPECT_EQ(form->OptCFMorFPM[0]->text(), "CFM");
    EXPECT_EQ(form->OptCFMorFPM[1]->text(), "Face Velocity");
    EXPECT_EQ(form->CmdCalculate->text(), "Calculate");
    EXPECT_EQ(form->windowTitle(), "Find Performance - Unsaved Design");

    Form3* quick = form3();
    auto* panel = quick->findChild<QProgressBar*>(QStringLiteral("SSPanelPleaseWait"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, quick->SSPanelPleaseWait);
    const char* criteria[] = { "CFM", "Leaving Air Dry Bulb", "Total Capacity", "Sensible Capacity" };
    for (int i = 0; i < 4; ++i) {
        auto* option = quick->findChild<QRadioButton*>(QStringLiteral("OptSelectBasedOn_%1").arg(i));
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->text(), criteria[i]);
        EXPECT_FALSE(option->isChecked());
    }
    // -1 stands for no criterion chosen, which matches the four unchecked buttons above; a chosen
    // one could not be told from index 0 otherwise.
    EXPECT_EQ(quick->SelectedCriterion(), -1);
}

// Compares captions exactly, blanks included. Several end in a blank, and trimming one would fail
// the comparison.
TEST_F(Form1Test, DesignCaptionsOfTheLabels)
{
    const std::pair<QLabel*, QString> captions[] = {
        { form->LabTubeSpacingAndSize, "Tube Pattern and Size " },
        { form->LabNumOfCircuits, "# of circuits in Parallel in Coil" },
        { form->LabTubesInSeries, "# of Tubes per Circuit" },
        { form->LabCoilDutyType, "Coil Type" },
        { form->LabCondenserTemp, "Condenser Temp." },
        { form->LabTempOfFluidInCoil, QString(34, QLatin1Char(' ')) + "Temp., F" },
        { form->LabAirDryBulb, "Entering Air Dry Bulb " },
        { form->LabWetBulb, "Entering Air Wet Bulb " },
        { form->LabStepBy, "Step By:" },
        { form->Labmin, "Min. Face Velocity" },
        { form->LabStep, "Velocity Step" },
        { form->Labmax, "Max. Face Velocity" },
    };
    for (const auto& [label, caption] : captions) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(Caption(label), caption);
    }
    // 34 leading blanks and the 8 characters of "Temp., F" make 42, so a caption that lost part of
    // its run of blanks on the way to the label is caught by its length too.
    EXPECT_EQ(Caption(form->LabTempOfFluidInCoil).size(), 42);
}

// No field cuts the caption above it: the text of every label that stands over its field ends
// above the field's top edge, in the fonts of this platform.
TEST_F(Form1Test, EveryCaptionEndsAboveItsField)
{
    for (const CoilCombo* combo : form->entries()) {
        const QLabel* label = form->labelOf(combo);
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->objectName().toStdString());
        // The two y values can be compared just when both widgets have the same parent, as each is
        // measured from its own parent's top edge.
        if (label->parentWidget() != combo->parentWidget() || label->y() >= combo->y())
            continue; // beside its field, not over it
        // Lays the text out in the label's width with the label's own wrapping and font. The
        // rectangle is not cut to the label's height, so a caption that wraps onto one line too
        // many reaches further down than the label itself.
        const QRect text = label->fontMetrics().boundingRect(
            label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, label->text());
        // The text rectangle is relative to the label, so the label's y is added to bring it into
        // the parent's coordinates. With a label at y 10 and a text bottom of 25 the caption ends
        // at 35, and the field has to start at 36 or lower.
        EXPECT_LT(label->y() + text.bottom(), combo->y()) << label->text().toStdString();
    }
}

// Compares each list by length, first and last entry, and then spot-checks the places where a list
// leaves its regular steps. The text is checked apart from the list, since most inputs start empty
// although their lists are filled.
TEST_F(Form1Test, LoadFillsEveryListInOrderAndSetsTheStartTexts)
{
    struct ListCase {
        CoilCombo* combo;
        int count;
        QString first;
        QString last;
        QString text;
    };
    const ListCase lists[] = {
        { form->ComboTubesPulled, 11, "0", "10", "0" },
        { form->ComboFinHeight, 20, "8", "size", "" },
        { form->ComboFinLength, 32, "8", "size", "" },
        { form->ComboFinDensity, 9, "8", "16", "" },
        { form->ComboAirWetBulb, 34, "50", "83", "" },
        { form->ComboNumberOfRows, 6, "1", "6", "" },
        { form->ComboMinFaceVelocity, 14, "100", "5000", "200" },
        { form->ComboMaxfaceVelocity, 15, "500", "10000", "500" },
        { form->ComboVelocityStep, 14, "5", "3000", "50" },
        { form->ComboGalPerMin, 30, "1", "30", "" },
        { form->ComboSpecificHeat, 16, ".990", "1.020", "1.00" },
        { form->ComboSpecificGravity, 25, ".955", "1.14", "1.000" },
        { form->ComboTempOfFluidInCoil, 29, "33", "205", "" },
        { form->ComboNumberofCircuitsinParallel, 10, "0", "9", "" },
        { form->ComboNumberOfTubesInSeries, 21, "4", "24", "" },
        { form->ComboWetOrDry, 2, "Wet", "Dry", "" },
        { form->ComboTubeSpacingAndSize, 11, "1 x .866        3/8", "1.25 x 1.082 1/2",
            "1 x .866        3/8" },
    };
    int total = 0;
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.combo->objectName().toStdString());
        QStringList entries = c.combo->entries();
        total += entries.size();
        ASSERT_EQ(entries.size(), c.count);
        EXPECT_EQ(entries.first(), c.first);
        EXPECT_EQ(entries.last(), c.last);
        // removeDuplicates() returns how many entries it took out, so 0 means they were all
        // different. It works on the local copy; the combo keeps its list.
        EXPECT_EQ(entries.removeDuplicates(), 0);
        EXPECT_EQ(c.combo->text(), c.text);
    }
    // The sum of the 17 counts above. It guards the table itself: dropping a row would otherwise
    // go unnoticed.
    EXPECT_EQ(total, 299);

    // Positions 17 to 19 of the 20 entries are a hint to the user spread over three list lines,
    // not heights, which is why "size" is the last entry in the table above.
    EXPECT_EQ(form->ComboFinHeight->entries().mid(17), QStringList({ "Type value", "for larger", "size" }));
    EXPECT_EQ(form->ComboSpecificHeat->entries().at(5), "1.00");
    // The steps widen inside this list: after 1.010 comes 1.08. Position 15 is also the start
    // text, "1.000".
    EXPECT_EQ(form->ComboSpecificGravity->entries().mid(15, 6),
        QStringList({ "1.000", "1.005", "1.010", "1.08", "1.09", "1.10" }));
    QStringList fluid = form->ComboTempOfFluidInCoil->entries();
    EXPECT_TRUE(fluid.contains("170") && fluid.contains("185"));
    // The list goes without 175 and 180, so code that picks a temperature by its text must not
    // count on an even step of 5.
    EXPECT_FALSE(fluid.contains("175") || fluid.contains("180"));
    EXPECT_EQ(form->ComboVelocityStep->entries(),
        QStringList({ "5", "10", "20", "25", "50", "100", "150", "200", "250", "500", "1000", "1500", "2000",
            "3000" }));
    // The patterns keep their runs of blanks.
    EXPECT_EQ(form->ComboTubeSpacingAndSize->entries().at(3), "1 x 1             3/8");
    // 8 characters of spacing, 8 blanks and 3 characters of size make 19. The pattern is matched
    // as a whole text, so the blanks belong to the key.
    EXPECT_EQ(form->ComboTubeSpacingAndSize->text().size(), 19);

    // The lists other handling fills: duty types and surfaces for the first pattern.
    EXPECT_EQ(form->ComboCoilDutyType->entries(), Form1::DutyTypes());
    // The surfaces depend on the pattern: this one offers three, while "1 x .866        1/2"
    // offers just "Flat". They are here because the start text of the pattern entry ran its
    // handling.
    EXPECT_EQ(form->ComboCoilSurface->entries(), QStringList({ "Flat", "Corrug.", "Wave" }));
    EXPECT_TRUE(form->ComboCoilDutyType->text().isEmpty());
    EXPECT_TRUE(form->ComboCoilSurface->text().isEmpty());
    // These two lists are still empty after the load. The fixture therefore picks a dry bulb
    // temperature only after it has chosen a duty type.
    EXPECT_TRUE(form->ComboAirDryBulb->entries().isEmpty());
    EXPECT_TRUE(form->ComboRefrigerantType->entries().isEmpty());
    EXPECT_TRUE(form->OptCFMorFPM[1]->isChecked());
    EXPECT_FALSE(form->OptCFMorFPM[0]->isChecked());
}

// The load already runs the pattern's handling, which splits "1 x .866        3/8" into spacing
// and size without the blanks between them. Calculation stays blocked both in the engine state and
// on the button.
TEST_F(Form1Test, AfterLoadNothingCanBeCalculatedUntilADutyTypeIsChosen)
{
    const coils::CoilEngineState& state = coils::coilState();
    EXPECT_EQ(state.gTubeSpacing, "1 x .866");
    EXPECT_EQ(state.gTubeSize, "3/8");
    EXPECT_FALSE(state.gCanCalculate);
    EXPECT_FALSE(form->CmdCalculate->isEnabled());
    // MarkedEntries() collects the inputs whose background is the system window colour. Having a
    // single name in it means that the window points the user to the duty type and to nothing
    // else.
    EXPECT_EQ(MarkedEntries(), QStringList({ "ComboCoilDutyType" }));
    // The start texts changed their fields, so the grid text is already greyed.
    EXPECT_EQ(form->grid1->foreColor(), Grey());
    // The engine constants are in place before the records.
    EXPECT_DOUBLE_EQ(state.gTubeVelocityFactor[2], 3.09);
    // The record arrays are addressed by record number, so 276 is the last record and not one past
    // it. The fixture writes n + 0.20 as the factor for 20 fins, which gives 276.2; a load shifted
    // by one record would show 275.2.
    EXPECT_DOUBLE_EQ(state.gHtTests[276].FinFactor20, 276.2);
    // Each pressure drop record ends in 1, 1.1 and 1.2, so 1.2 shows that the last field of the
    // last record landed in the wave factor.
    EXPECT_DOUBLE_EQ(state.gPdTests[66].SurfaceFactorWave, 1.2);
}

// Covers captions, column sizes and alignment, and that the body is empty. Captions are read
// twice, as stored text and as the header shows them, because a table can show a number where no
// text is stored.
TEST_F(Form1Test, ResultsGridAndTraceListAfterLoad)
{
    coils::FlexGrid* grid = form->grid1;
    EXPECT_EQ(grid->rows(), 50);
    EXPECT_EQ(grid->cols(), 50);
    const QString cr(QChar(13));
    const QString captions[] = { "    CFM", "Face velocity, FPM", cr + "Coil Capacity, BTU/Hr",
        "Air Press. Drop, In H2O", cr + cr + "Liq. Press. Drop, PSI", "Leaving Air Dry Bulb Temp., F",
        "Leaving Air Wet Bulb Temp., F", cr + "Sensible Capacity, BTU/Hr", "Leaving H2O Temp., F" };
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(grid->textMatrix(0, c), captions[c]) << c;
    EXPECT_EQ(grid->textMatrix(0, 12), "Mass Flow Rate, Lb/Min");
    EXPECT_EQ(grid->textMatrix(0, 13), "Uncor. Capacity, BTU/Hr /FT^2/F ");
    EXPECT_TRUE(grid->textMatrix(0, 14).isEmpty());
    // What the caption row shows: nothing on the columns without a caption (11 and 14 on), not
    // the column numbers a table shows by default.
    for (int c = 0; c < grid->cols(); ++c) {
        // Asks the model, which falls back to the section number when a column has no header item.
        // Columns 9 and 10 are held only to showing something; their wording is not compared.
        const QString shown = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (c == 11 || c >= 14)
            EXPECT_TRUE(shown.isEmpty()) << c << " shows " << shown.toStdString();
        else
            EXPECT_FALSE(shown.isEmpty()) << c;
    }
    // In twips, with the width of column c at index c - 1: column 1 is 650 and column 13 is 850.
    // Column 0 is not covered. The tolerance of 15 is one pixel, as widths are kept in whole
    // pixels.
    const int widths[] = { 650, 850, 550, 650, 770, 770, 770, 770, 850, 850, 770, 770, 850 };
    for (int c = 1; c <= 13; ++c)
        EXPECT_NEAR(grid->colWidthTwips(c), widths[c - 1], 15) << c;
    EXPECT_NEAR(grid->rowHeightTwips(0), 1000, 15);
    EXPECT_EQ(grid->colAlignmentFixed(0), Qt::AlignLeft | Qt::AlignBottom);
    EXPECT_EQ(grid->colAlignment(19), Qt::AlignLeft | Qt::AlignBottom);
    // Starts at row 1 because row 0 holds the captions. The fatal check stops at the first filled
    // cell instead of reporting up to 49 x 50 of them.
    for (int r = 1; r < grid->rows(); ++r)
        for (int c = 0; c < grid->cols(); ++c)
            ASSERT_TRUE(grid->textMatrix(r, c).isEmpty()) << r << "," << c;

    EXPECT_EQ(form->List1->count(), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form3()->isVisible());
}

// Passes the screen size in as twips, so the result does not depend on the screen the test runs
// on.
TEST_F(Form1Test, PlacementFollowsTheScreenHeight)
{
    // A screen 11520 twips high (768 pixels): the window 11120 twips high, grid1 6530, List1
    // 6580; one pixel (15 twips) of rounding either way.
    form->PlaceOnScreen(15360, 11520);
    EXPECT_NEAR(platform::PixelsToTwipsY(form->height()), 11120, 15);
    EXPECT_NEAR(platform::PixelsToTwipsY(form->grid1->height()), 6530, 15);
    EXPECT_NEAR(platform::PixelsToTwipsY(form->List1->height()), 6580, 15);
    EXPECT_NEAR(platform::PixelsToTwipsY(form->grid1->y()), 3840, 15);
    EXPECT_EQ(form->y(), 0);
    // Centred across the screen: what the window leaves free is halved. A window 9000 twips wide
    // would stand at (15360 - 9000) / 2 = 3180.
    EXPECT_NEAR(
        platform::PixelsToTwipsX(form->x()), (15360 - platform::PixelsToTwipsX(form->width())) / 2, 15);

    // A screen too low for the grid keeps the grid as it was.
    int gridHeight = form->grid1->height();
    // On the 11520 screen the grid ends up 4990 twips lower than the screen is high. The same
    // difference on a screen of 4000 would give -990, so there is no height to set and the earlier
    // one has to stay.
    form->PlaceOnScreen(15360, 4000);
    EXPECT_EQ(form->grid1->height(), gridHeight);
}

// Goes through the sources of the folder in turn: the program's own variable, the fan program's
// variable, and the built-in default when neither is set.
TEST_F(CoilProgramTest, ProgramFolderComesFromTheEnvironment)
{
    EXPECT_EQ(KelvaneProgramFolder(), QDir::cleanPath(mFolder.path()));

    // Without its own folder the coil program lives in KELVANE of the fan program's folder,
    // found whatever its letter case.
    testing_support::TempFolder fan;
    // Spelled differently from the upper-case name the program looks for. The expected path below
    // carries the spelling on disk, which matters on file systems that tell letter cases apart.
    ASSERT_TRUE(QDir(fan.path()).mkdir("Kelvane"));
    // SetUp set this variable, so it has to go before the fallback can be seen.
    qunsetenv("KELVANE_HOME");
    qputenv("ZEPHAL13_HOME", fan.path().toUtf8());
    EXPECT_EQ(KelvaneProgramFolder(), QDir(QDir::cleanPath(fan.path())).filePath("Kelvane"));
    // TearDown does not clear this one, so the test does; it also opens the way to the default
    // checked next.
    qunsetenv("ZEPHAL13_HOME");
    EXPECT_TRUE(KelvaneProgramFolder().endsWith("/Zephal13/Zephal13/KELVANE"));
}

// Start-ups that end: the message names the file, and no window stays usable.
TEST_F(CoilProgramTest, StartUpEndsWithAMessageOnMissingOrDamagedTestRecords)
{
    // prepare() fills an empty folder so that exactly one thing is wrong with it, and
    // fileInMessage is the file the message must then name.
    struct Case {
        const char* name;
        std::function<void(const QString&)> prepare;
        const char* fileInMessage;
    };
    const Case cases[] = {
        { "no_htdata", [](const QString&) {}, "HTdata.txt" },
        { "no_pddata",
            [](const QString& folder) {
                // Both files are written in full first, so the heat transfer records load and the
                // missing second file is what stops the start.
                WriteTestRecords(folder);
                QFile::remove(QDir(folder).filePath("PDdata.txt"));
            },
            "PDdata.txt" },
        { "blank_lines_after_last_record",
            [](const QString& folder) {
                WriteTestRecords(folder);
                QString path = QDir(folder).filePath("HTdata.txt");
                QStringList lines = platform::readTextLines(path);
                // Two empty lines after 276 good records. They count as damage and are not skipped
                // as trailing blanks.
                lines << ""
                      << "";
                // A failed ASSERT leaves just this lambda; the loop below still runs the case and
                // reports what follows from it.
                ASSERT_TRUE(platform::writeTextLines(path, lines));
            },
            "HTdata.txt" },
        { "too_many_pd_records", [](const QString& folder) { WriteTestRecords(folder, 276, 71); },
            "PDdata.txt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        qputenv("KELVANE_HOME", folder.path().toUtf8());
        // The folder must be complete before Form_Load(), which reads the records during the call.
        c.prepare(folder.path());
        testing_support::messages().clear();
        // The box comes up inside Form_Load(), so its answer has to be waiting beforehand.
        testing_support::messages().setNextAnswer(platform::ResultOk);
        EXPECT_FALSE(createForm3()->Form_Load());
        // Exactly one box: a start that went on after the first bad file could show a second.
        // Fatal, because first() on an empty list is not allowed.
        ASSERT_EQ(testing_support::messages().shown().size(), 1);
        const platform::MessageRequest& box = testing_support::messages().shown().first();
        EXPECT_TRUE(box.text.contains(QLatin1String(c.fileInMessage))) << box.text.toStdString();
        EXPECT_EQ(box.caption, "Coils");
        // Takes the failed window down before the next case creates its own and before this case's
        // folder goes out of scope.
        destroyForm3();
    }
}

// The start takes the system's end before it loads anything, so that no signal ends the program
// on the spot, and first removes what saves of Coils.ini killed half-way left beside it. An end
// during the start-up (its box about damaged test records up) writes nothing: Coils.ini, not yet
// read, keeps its bytes. Once started, the end writes Coils.ini as Exit does.
TEST_F(CoilProgramTest, TheStartTakesTheEndFirstAndClearsCoilsIniLeftovers)
{
    // Ten lines, four of them empty: the ninth is the program folder and the tenth "Tarno". The
    // checks at the end rely on these two positions.
    const QByteArray stored = "False\r\nAnna\r\nLind\r\nLind Air\r\n\r\n\r\n\r\n\r\nC:\\Kelvane\r\nTarno\r\n";
    const char* const leftovers[] = { "Coils.ini.~saving-aB3xYz", "Coils.ini.~saving-000000" };
    // Near misses that must survive: five characters after the dash instead of six, a backup with
    // another ending, and a leftover that belongs to a different file.
    const char* const kept[] = { "Coils.ini.~saving-aB3xY", "Coils.ini.bak", "HTdata.txt.~saving-aB3xYz" };
    const struct {
        const char* what;
        bool records;
        int endAtPoint; // 0: once the start is done
    } cases[] = { { "an end at the start's box", false, 1 }, { "an end once started", true, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Module state outlives a pass of this loop, so it is reset to make each case begin like a
        // fresh process.
        platform::ResetAllModules();
        testing_support::TempFolder folder;
        qputenv("KELVANE_HOME", folder.path().toUtf8());
        if (c.records)
            WriteTestRecords(folder.path());
        ASSERT_TRUE(platform::writeFileAtomic(folder.file("Coils.ini"), stored));
        for (const char* name : leftovers)
            ASSERT_TRUE(platform::writeFileAtomic(folder.file(QLatin1String(name)), "x"));
        for (const char* name : kept)
            ASSERT_TRUE(platform::writeFileAtomic(folder.file(QLatin1String(name)), "x"));
        QThread::msleep(20); // older than the start, as a killed save of an earlier run is

        int processEnds = 0;
        // Counts the end of the process instead of carrying it out, which would take the test run
        // with it.
        platform::setProcessEndForTests([&processEnds] { ++processEnds; });
        // Delivers the end from inside the start, at the event point the case names, and so while
        // StartKelvane() has not yet returned.
        platform::setEventPointHook([&c](int point) {
            if (point == c.endAtPoint)
                platform::deliverSystemEnd();
        });
        bool tookTheEndFirst = false;
        testing::internal::CaptureStderr();
        // StartKelvane() hands its end handlers to this callback. That neither window exists at
        // that moment proves the order, and passing the handlers on lets deliverSystemEnd() reach
        // the program.
        const bool started = StartKelvane([&tookTheEndFirst](platform::SystemEndHandlers handlers) {
            tookTheEndFirst = form3() == nullptr && form1() == nullptr;
            platform::setSystemEndHandlers(std::move(handlers));
        });
        platform::setEventPointHook(nullptr);
        // A start that failed has already had its end at the box; a second delivery would spoil
        // the count of 1.
        if (started)
            platform::deliverSystemEnd();
        // Read after the end so that its message is included, and in each pass, since googletest
        // allows one capture of stderr at a time.
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(tookTheEndFirst);
        // Without records the load fails, so the start reports false; with them it reports true.
        EXPECT_EQ(started, c.records);
        EXPECT_EQ(processEnds, 1) << said;
        for (const char* name : leftovers)
            EXPECT_FALSE(QFileInfo::exists(folder.file(QLatin1String(name)))) << name;
        for (const char* name : kept)
            EXPECT_TRUE(QFileInfo::exists(folder.file(QLatin1String(name)))) << name;
        // Read as raw bytes, because the comparison with the stored text includes its line ends.
        QFile written(folder.file("Coils.ini"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray now = written.readAll();
        if (c.records) {
            EXPECT_NE(said.find("kept in Coils.ini"), std::string::npos) << said;
            // Index 9 is the tenth line. Finding the stored text there shows that the end wrote
            // back what the start had read, not a file of defaults.
            EXPECT_EQ(platform::readTextLines(folder.file("Coils.ini")).value(9), QStringLiteral("Tarno"));
            EXPECT_NE(now, stored); // the program folder of this run on its line 9
        } else {
            EXPECT_EQ(now, stored);
        }
        destroyForm3();
    }
    // The last case's folder is gone by now, so the variable returns to the fixture's own folder,
    // which lasts beyond TearDown.
    qputenv("KELVANE_HOME", mFolder.path().toUtf8());
}
