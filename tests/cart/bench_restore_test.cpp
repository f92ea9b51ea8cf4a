// A cart fan taken back onto the workbench (its columns, bench notes, user quantities, the rows
// leaving the cart, the drive kept, a model the catalogue lost), and the tree ticked again from
// the bench lines, kind by kind, incomplete catalogue rows included.

#include "bench_restore_fixture.h"

#include "cart/bench_lines.h"
#include "cart/check_rules.h"
#include "engine/engine_globals.h"
#include "selection/blowersl_ranking.h"

#include "platform/gui/data_control.h"
#include "shell/globals.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using testing_support::BenchRestoreTest;
using testing_support::kRbi14;
using testing_support::kRbi14BlowerId;
using testing_support::messages;

namespace {

// Fills the bench from stored rows in two ways and checks what the window, the global tree array
// and the tree control then hold. The cart tests write [Order Details] rows for a group and let
// loadGroup move them. The tree tests build the demo model's tree, write [Group Cursor] lines by
// hand and call RestoreBenchFromGroupCursor. The tree array, its markers and the rotation text are
// globals, so a pass that must start without ticks rebuilds the tree first. An answer is queued
// before a call that is expected to show a box.
class CartGroupRestoreTest : public BenchRestoreTest {
protected:
    // The fan of a cart group: blower line of quantity 3 with its duty, drive and notes.
    int32_t blowerRow(int32_t group, const QString& model = QString::fromLatin1(kRbi14), double quantity = 3)
    {
        // The notes carry a description before the bracketed rotation, and the drive texts carry
        // part numbers behind a backslash; the tests below rely on both forms. The quantity 3 is
        // the divisor for user items of the same group.
        return addLine(mOrder, group, QStringLiteral("BLOWERS"), quantity, 1200, 700, 900,
            { { "Item Name", model }, { "Code", "BRBI14" }, { "Tag", "EF-1" }, { "Shaft Diameter", "1.4375" },
                { "Notes", "Arr. 1 [CW TH]" }, { "User Notes", "roof curb by others" }, { "CFM", 2400 },
                { "RPM", 1150 }, { "SP", 1.5 }, { "HP", 1.2 }, { "SE", 61 }, { "Altitude", 500 },
                { "Temperature", 70 }, { "Belt", "B999 \\ B999 / 5L1020" },
                { "Motor Pulley", "M-1VP40 \\ FIX-MP" }, { "Blower Pulley", "M-BK60 \\ FIX-BP" },
                { "Bushing", "SDS \\ FIX-BU" }, { "Platform", "" }, { "Frame", "145" },
                { "Motor Position", 2 }, { "Motor RPM", 1750 }, { "Turns Open", 2.5 } });
    }
    // The quantity is that of the whole group, not of one fan: 6 beside a blower line of 3 means
    // two per fan.
    int32_t userRow(int32_t group, double quantity)
    {
        return addLine(mOrder, group, QStringLiteral("USER"), quantity, 40, 20, 30,
            { { "Item Name", "Curb adapter" }, { "Code", "CA-1" } });
    }
};

TEST_F(CartGroupRestoreTest, FanComesOntoTheBenchAndLeavesTheCart)
{
    // The marker file has to exist before the load, because the tree takes user-defined items only
    // when it finds it.
    allowUserItems(true);
    // The user item placed before the blower line: its quantity is still divided per fan.
    userRow(5, 6);
    blowerRow(5);
    // The discharge text travels in the option's [Frame] column, not in its name.
    addLine(mOrder, 5, QStringLiteral("OPTION"), 3, 80, 40, 60,
        { { "Code", "DP" }, { "Item Name", "Discharge Position" }, { "Frame", "Top Horizontal" } });
    // A second fan in the same project shows that the load removes rows by group and not by order.
    const int32_t otherFan = addLine(mOrder, 6, QStringLiteral("BLOWERS"), 1, 900, 500, 700);

    loadGroup(5);

    // The blower line, the option and the user item have all left the cart, while the fan of group
    // 6 keeps its row.
    EXPECT_EQ(cartRowCount(5), 0);
    EXPECT_EQ(cartRowCount(6), 1) << otherFan;
    EXPECT_EQ(mForm->cboList->currentData().toInt(), kRbi14BlowerId);
    EXPECT_EQ(mForm->cboSeries->currentText(), QStringLiteral("RBI"));
    // Both flags have to be down again once the load returns, and loadGroup's group number 5 has
    // to be gone from gBenchGroupId.
    EXPECT_FALSE(mForm->mSkipModelClick);
    EXPECT_FALSE(mForm->mLoadingBench);
    EXPECT_EQ(gBenchGroupId, -1);
    EXPECT_EQ(mForm->cboQuantity->currentText(), QStringLiteral("3"));
    EXPECT_EQ(mForm->txtTag->text(), QStringLiteral("EF-1"));
    EXPECT_EQ(mForm->txtShaftDiameter->text(), QStringLiteral("1.4375"));
    EXPECT_EQ(mForm->txtWorkBenchCFM->text(), QStringLiteral("2400"));
    EXPECT_EQ(mForm->txtWorkBenchSP->text(), QStringLiteral("1.5"));
    EXPECT_EQ(mForm->txtWorkBenchAltitude->text(), QStringLiteral("500"));
    EXPECT_EQ(mForm->txtUserNotes->toPlainText(), QStringLiteral("roof curb by others"));
    // The one [Frame] value "145" arrives twice: as text on the window and as a number in the
    // drive record.
    EXPECT_EQ(mForm->mDriveFrame, QStringLiteral("145"));
    EXPECT_EQ(gDrive.MotorFrame, 145);
    EXPECT_EQ(gDrive.FormModel, QString::fromLatin1(kRbi14));
    EXPECT_TRUE(gDrive.FormActive);

    // The bench notes hold the rotation alone; the discharge comes back from its option.
    EXPECT_EQ(gTreeItems[1].RotationText, QStringLiteral("CW TH"));
    EXPECT_TRUE(nodeText(1).endsWith(QStringLiteral("[CW TH]")));
    EXPECT_EQ(gRotationText, QStringLiteral("Top Horizontal"));
    EXPECT_TRUE(nodeChecked(gTreeMarkers.DischargeLine));

    // Per fan on the tree, for the whole quantity on the bench line.
    const int user = lineWhere([](const TreeItem& item) { return item.UserOptionLine; });
    // The line number is 0 when no user item was added, so the check stops the test before index 0
    // is read.
    ASSERT_GT(user, 0);
    // Six in the cart over a blower quantity of 3 gives 2 per fan.
    EXPECT_FLOAT_EQ(gTreeItems[size_t(user)].UserQty, 2.0f);
    const QVariant stored = gPriceDb->scalar(
        QStringLiteral("select [Quantity] from [Group Cursor] where [Order Id]=? and [Type]='USER'"),
        { mOrder });
    // The way back multiplies again: 2 per fan times 3 fans is stored as 6.
    EXPECT_DOUBLE_EQ(platform::numberOf(stored), 6.0);
    const QVariant blowerNotes = gPriceDb->scalar(
        QStringLiteral("select [Notes] from [Group Cursor] where [Order Id]=? and [Type]='BLOWERS'"),
        { mOrder });
    // The cart notes "Arr. 1 [CW TH]" are reduced to the rotation without its brackets before they
    // reach the bench line.
    EXPECT_EQ(blowerNotes.toString(), QStringLiteral("CW TH"));
    EXPECT_TRUE(messages().unexpected().isEmpty())
        << messages().unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CartGroupRestoreTest, QuantityBelowOneShowsOneAndNotesWithoutRotationGiveNone)
{
    allowUserItems(true);
    // A quantity of 0 must not become the divisor for the user item below, so the load has to
    // raise it to 1 first.
    addLine(mOrder, 8, QStringLiteral("BLOWERS"), 0, 1200, 700, 900,
        { { "Item Name", kRbi14 }, { "Code", "BRBI14" }, { "Shaft Diameter", "0" },
            { "Notes", "RBI-14 Radial Blade Blower" } });
    userRow(8, 4);
    // A value left from an earlier fan is planted here, so the empty text expected below proves
    // that the load resets it.
    gRotationText = QStringLiteral("left over");

    loadGroup(8);

    EXPECT_EQ(mForm->cboList->currentData().toInt(), kRbi14BlowerId);
    EXPECT_EQ(mForm->cboQuantity->currentText(), QStringLiteral("1"));
    // Notes without brackets are the fan's description, not its rotation.
    EXPECT_EQ(gTreeItems[1].RotationText, QString());
    EXPECT_EQ(gRotationText, QString());
    const int user = lineWhere([](const TreeItem& item) { return item.UserOptionLine; });
    ASSERT_GT(user, 0);
    // With the quantity raised to 1, the user item keeps 4 / 1 = 4 per fan.
    EXPECT_FLOAT_EQ(gTreeItems[size_t(user)].UserQty, 4.0f);
}

// The rotation a cart blower line keeps is the bracketed text at the end of its notes, after the
// fan's description, whatever brackets that description holds; only a closing bracket is cut.
TEST(RotationOfBlowerNotes, TheBracketAtTheEnd)
{
    // The second and third cases exclude the simple searches. Starting at the first opening
    // bracket would give "Special build] for roof [CCW BH", and starting at the last one would
    // lose "CW" from "CW [UB]". Blanks after the text are ignored, and notes without an opening
    // bracket give an empty rotation.
    const struct {
        const char* notes;
        const char* rotation;
    } cases[] = {
        { "Arr. 1 [CW TH]", "CW TH" },
        { "Utility set [Special build] for roof [CCW BH]", "CCW BH" },
        { "Utility set [CW [UB]]", "CW [UB]" },
        { "Utility set [CW TH", "CW TH" }, // the closing bracket lost: nothing else is cut
        { "Utility set [CW TH]  ", "CW TH" },
        { "Centrifugal utility set", "" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        EXPECT_EQ(RotationOfBlowerNotes(QString::fromLatin1(c.notes)), QString::fromLatin1(c.rotation));
    }
}

TEST_F(CartGroupRestoreTest, RestoredDriveIsPricedWithoutANewSearch)
{
    // The first element is spelled as a pair so that the type of the whole list can be deduced.
    // Both price columns get the same value, which makes the result independent of the price field
    // in use.
    for (const auto& [part, price] :
        { std::pair { "B999", 10 }, { "FIX-BP", 40 }, { "FIX-MP", 70 }, { "FIX-BU", 5 } })
        insert(QStringLiteral("Parts"),
            { { "Part Number", part }, { "US Price", price }, { "Canada Price", price } });
    // The drive's own parts only: no platform adds to the price.
    gPriceDb->execute(QStringLiteral("delete from [Platforms]"));
    blowerRow(9);
    addLine(mOrder, 9, QStringLiteral("MOTORS"), 3, 800, 400, 600,
        { { "Code", "MT118S-0100" }, { "Item Name", "1 HP TEFC" }, { "Volts", 230 } });
    // The fixture marks the no-speed notice as already given. This test takes that back, as its
    // blower line brings a speed of 1150 with it.
    mForm->mNoRpmNoticeShown = false;

    loadGroup(9);

    EXPECT_TRUE(mForm->mMotorSelected);
    // A search would have replaced the drive the fan had in the cart.
    EXPECT_EQ(gDrive.Belt, QStringLiteral("B999 \\ B999 / 5L1020"));
    EXPECT_EQ(gDrive.MotorPulley, QStringLiteral("M-1VP40 \\ FIX-MP"));
    const QVariant drives = gPriceDb->scalar(
        QStringLiteral("select [Price] from [Group Cursor] where [Order Id]=? and [Type]='DRIVES'"),
        { mOrder });
    // One belt at 10, the blower pulley at 40, the motor pulley at 70 and the bushing at 5 make
    // 125. B999 counts once although the belt text names it twice, and the price is not multiplied
    // by the fan quantity of 3.
    EXPECT_DOUBLE_EQ(platform::numberOf(drives), 125.0);
}

TEST_F(CartGroupRestoreTest, FanWhoseModelTheCatalogueLostStaysInTheCart)
{
    // Only the item name differs from the usual blower line; the code is still that of the RBI-14.
    // The model is therefore looked up by name, and this name finds nothing.
    blowerRow(11, QStringLiteral("RBI-99"));
    userRow(11, 6);
    messages().setNextAnswer(platform::ResultOk);

    loadGroup(11);

    // Both rows stay, the user item included: a group is moved as a whole or not at all.
    EXPECT_EQ(cartRowCount(11), 2);
    EXPECT_TRUE(benchLines().isEmpty());
    EXPECT_FALSE(mForm->BenchHasFan());
    // The group number loadGroup set is taken back on the failing path too.
    EXPECT_EQ(gBenchGroupId, -1);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown().first().text.contains(QLatin1String("RBI-99")));
}

TEST_F(CartGroupRestoreTest, BlowerLineWithoutQuantityEndsTheLoadWithNothingMoved)
{
    blowerRow(12);
    // The helper can only write a number, so the Null is put in afterwards. Null is treated
    // differently from 0, which loads as a quantity of 1.
    gPriceDb->execute(QStringLiteral("update [Order Details] set [Quantity]=Null where [Group ID]=12"));
    messages().setNextAnswer(platform::ResultOk);

    loadGroup(12);

    EXPECT_EQ(cartRowCount(12), 1);
    EXPECT_TRUE(benchLines().isEmpty());
    // The loading flag has to drop even though the load ended early.
    EXPECT_FALSE(mForm->mLoadingBench);
    ASSERT_EQ(messages().shown().size(), 1);
    // The box names the fan and the field that failed.
    EXPECT_EQ(messages().shown().first().text,
        QStringLiteral("Fan 12 of the cart has no [Quantity] on its fan line ([Order Details])."));
}

TEST_F(CartGroupRestoreTest, PlaceOnWorkbenchTakesTheSelectedFanOrKeepsALostModelInView)
{
    gSoundLevel = 3;
    // As the window has it once the workbench is offered.
    mForm->ssTab->setTabEnabled(kWorkbenchTab, true);
    blowerRow(14);
    blowerRow(15, QStringLiteral("RBI-99"));
    struct Case {
        int32_t group;
        bool onBench;
    };
    // The lost model goes first, while the bench is still empty. After group 14 has been placed,
    // BenchHasFan would be true whatever the click on group 15 did.
    for (const Case& c : { Case { 15, false }, Case { 14, true } }) {
        // Each pass starts on the cart tab, so the tab found at the end shows whether the click
        // switched to the workbench.
        mForm->ssTab->setCurrentIndex(kCartTab);
        // The first pass and the set-up change rows behind the control, so it is read again before
        // the group is looked up. The row found is the one the click then works on.
        mForm->datOrderDetails->refresh();
        ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), c.group));
        if (!c.onBench)
            messages().setNextAnswer(platform::ResultOk);
        mForm->cmdEdit_Click();
        EXPECT_EQ(mForm->BenchHasFan(), c.onBench) << c.group;
        // A fan that reached the bench has left the cart; one that did not still has its single
        // row.
        EXPECT_EQ(cartRowCount(c.group), c.onBench ? 0 : 1) << c.group;
        EXPECT_EQ(mForm->ssTab->currentIndex(), c.onBench ? kWorkbenchTab : kCartTab) << c.group;
    }
}

// ---- The tree ticked again from bench lines -------------------------------------------------

class TreeRestoreTest : public BenchRestoreTest {
protected:
    // Choosing the model builds the tree. The bench lines and messages are cleared after that, so
    // each test restores only the lines it writes itself.
    void SetUp() override
    {
        BenchRestoreTest::SetUp();
        chooseModel(QStringLiteral("RBI"), kRbi14BlowerId);
        clearBenchLines();
        messages().clear();
    }

    // The checked lines of the motor branch as "Category:caption".
    static QStringList checkedMotorLines()
    {
        // The lines come out in tree order, so the expected lists must be written in that order as
        // well. Both markers belong to the branch, and the motor line itself appears as
        // "Motor/Drives:" with nothing after the colon.
        QStringList lines;
        for (int i = gTreeMarkers.MotorLine; i <= gTreeMarkers.LastMotorLine; ++i)
            if (gTreeItems[size_t(i)].Selected)
                // The motor line's caption shows the motor found, which the status works out.
                lines << gTreeItems[size_t(i)].Category + QLatin1Char(':')
                        + (i == gTreeMarkers.MotorLine ? QString() : gTreeItems[size_t(i)].Caption);
        return lines;
    }

    // Writes a 1 HP motor. Each flag column is filled, with -1 for the names passed in and 0 for
    // the others, so none of them is left Null.
    void motorRow(const char* part, const char* frame, const QStringList& flags)
    {
        QVariantMap row { { "Part Number", part }, { "HP", 1 }, { "Frame", frame }, { "US Price", 500 } };
        for (const char* column : { "ODP", "TEFC", "ODP Two Speed", "Explosion Proof", "Premium Efficiency",
                 "1 Phase", "3 Phase", "3450 RPM", "1200 RPM" })
            row.insert(QLatin1String(column), flags.contains(QLatin1String(column)) ? -1 : 0);
        // A null frame pointer stands for a catalogue row without a frame. An invalid QVariant
        // replaces the entry made above, so that the column is written as Null rather than as
        // text.
        if (frame == nullptr)
            row.insert(QStringLiteral("Frame"), QVariant());
        insert(QStringLiteral("Motors"), row);
    }
};

// The word the restore gives for bench lines the tree has no place for.
QString DroppedWord(const QStringList& lines)
{
    // The expected text is built by the function that also makes the real one. The tests therefore
    // check which lines are named and in which order, not the wording.
    return DroppedBenchLinesMessage(lines);
}

TEST_F(TreeRestoreTest, MotorLinesMatchFramePairsVoltsAndSpeed)
{
    motorRow("T-145", "145", { "TEFC", "3 Phase", "3450 RPM" });
    motorRow("T-184", "184", { "ODP", "Premium Efficiency", "1 Phase" });
    motorRow("T-143", "143", { "TEFC", "3 Phase", "1200 RPM" });
    struct Case {
        const char* part;
        int volts;
        QStringList checked;
    };
    // A frame ticks the line of its pair: 145 and 143 tick "143/145", and 184 ticks "182/184".
    // T-184 has neither speed flag set and so ticks 1750. Code 3460 ticks no volts line while the
    // rest of the branch is still ticked, and an unlisted part leaves even the motor line
    // unticked.
    const QList<Case> cases {
        { "T-145", 460,
            { "Motor/Drives:", "Motor Type:TEFC", "Motor Phase:3 Phase", "Motor HP:1 HP",
                "Motor Frame Size:143/145", "Motor Volts:460", "Motor RPM:3450" } },
        { "T-184", 230,
            { "Motor/Drives:", "Motor Type:ODP", "Motor Type:Premium Efficiency", "Motor Phase:1 Phase",
                "Motor HP:1 HP", "Motor Frame Size:182/184", "Motor Volts:230", "Motor RPM:1750" } },
        // A tri-voltage code names no single voltage line.
        { "T-143", 3460,
            { "Motor/Drives:", "Motor Type:TEFC", "Motor Phase:3 Phase", "Motor HP:1 HP",
                "Motor Frame Size:143/145", "Motor RPM:1200" } },
        { "NOT-LISTED", 460, {} },
    };
    for (const Case& c : cases) {
        chooseModel(QStringLiteral("RBI"), kRbi14BlowerId);
        // Choosing the same model again changes no index and so sends no signal. This explicit
        // rebuild is what removes the ticks of the previous case.
        mForm->PVLoadProducts2(mForm->pvTree, true);
        clearBenchLines();
        benchLine(QStringLiteral("MOTORS"), c.part, { { "Volts", c.volts } });
        messages().clear();
        // A motor the catalogue no longer lists is dropped, with a word.
        if (c.checked.isEmpty())
            messages().setNextAnswer(platform::ResultOk);
        mForm->RestoreBenchFromGroupCursor();
        // A listed motor must pass without any box, including the one whose voltage line could not
        // be found.
        EXPECT_EQ(messages().shownTexts(),
            c.checked.isEmpty() ? QStringList { DroppedWord({ QString::fromLatin1(c.part) }) }
                                : QStringList())
            << c.part;
        QStringList expected;
        for (const QString& line : c.checked)
            expected << line;
        EXPECT_EQ(checkedMotorLines(), expected) << c.part;
        if (!c.checked.isEmpty())
            EXPECT_TRUE(nodeChecked(gTreeMarkers.MotorLine)) << c.part;
    }
}

TEST_F(TreeRestoreTest, TriVoltageCodeChecksTheTriVoltageLine)
{
    motorRow("T-145", "145", { "TEFC", "3 Phase" });
    const int line575 = lineWhere([](const TreeItem& item) { return item.Volts == 575; });
    ASSERT_GT(line575, 0);
    // The 575 V line is turned into a tri-voltage line. The bench code 3208 has to find it by the
    // 3000 group, since no line carries 3208 itself.
    gTreeItems[size_t(line575)].Volts = 3000;
    benchLine(QStringLiteral("MOTORS"), "T-145", { { "Volts", 3208 } });
    // The status then finds no motor of that voltage and says so.
    messages().setNextAnswer(platform::ResultOk);
    mForm->RestoreBenchFromGroupCursor();
    EXPECT_TRUE(gTreeItems[size_t(line575)].Selected);
}

TEST_F(TreeRestoreTest, MountingTakesItsPriceAndPartAndNodeText)
{
    // Price and part number are taken from the bench line as they stand: 123.45 becomes the list
    // price and shows as $123.45 in the node text.
    benchLine(QStringLiteral("MOUNTING"), "MNT-2", { { "Price", 123.45 } });
    mForm->RestoreBenchFromGroupCursor();
    // The marker is 0 when the model has no mounting line, so it is checked before it is used as
    // an index.
    ASSERT_GT(gTreeMarkers.MountingLine, 0);
    const TreeItem& mounting = gTreeItems[size_t(gTreeMarkers.MountingLine)];
    EXPECT_TRUE(mounting.Selected);
    EXPECT_DOUBLE_EQ(mounting.ListPrice.toDouble(), 123.45);
    EXPECT_EQ(mounting.PartNumber, QStringLiteral("MNT-2"));
    EXPECT_EQ(nodeText(gTreeMarkers.MountingLine), QStringLiteral("Motor and Drives Mounted:  $123.45"));
}

TEST_F(TreeRestoreTest, PartsAndOptionsWithDischargeAndRotation)
{
    const int guard = optionLine("Inlet Guard");
    const int door = optionLine("Access Door");
    ASSERT_GT(guard, 0);
    ASSERT_GT(gTreeMarkers.RotationLine, 0);
    ASSERT_GT(gTreeMarkers.DischargeLine, 0);
    // The caption is copied before the restore, which writes the discharge text into it. The
    // expected caption below has to start from the original.
    const QString dischargeCaption = gTreeItems[size_t(gTreeMarkers.DischargeLine)].Caption;
    // The inlet guard of this wheel size is not the first index row of its reference.
    benchLine(QStringLiteral("OPTION"), "IG", { { "Item Name", "Inlet Guard" } });
    benchLine(QStringLiteral("OPTION"), "DP", { { "Frame", "Bottom Horizontal" } });
    // A rotation line is treated unlike the other options: its whole item name becomes the caption
    // and the node text, but the line stays unticked.
    benchLine(QStringLiteral("OPTION"), "ROT", { { "Item Name", "Rotation and Orientation [CCW]" } });
    benchLine(QStringLiteral("OPTION"), "AD", { { "Item Name", "Access Door, bolted" } });
    benchLine(QStringLiteral("DRIVES"), "DRIVES");
    mForm->RestoreBenchFromGroupCursor();

    EXPECT_TRUE(gTreeItems[size_t(guard)].Selected);
    EXPECT_TRUE(nodeChecked(guard));
    EXPECT_TRUE(gTreeItems[size_t(door)].Selected);
    // This global receives the discharge text of the DP line, not the "CCW" of the rotation line.
    EXPECT_EQ(gRotationText, QStringLiteral("Bottom Horizontal"));
    EXPECT_TRUE(gTreeItems[size_t(gTreeMarkers.DischargeLine)].Selected);
    EXPECT_EQ(gTreeItems[size_t(gTreeMarkers.DischargeLine)].Caption,
        CaptionWithArrangement(dischargeCaption, QStringLiteral("Bottom Horizontal")));
    EXPECT_TRUE(nodeText(gTreeMarkers.DischargeLine).endsWith(QStringLiteral("[Bottom Horizontal]")));
    const TreeItem& rotation = gTreeItems[size_t(gTreeMarkers.RotationLine)];
    EXPECT_FALSE(rotation.Selected);
    EXPECT_EQ(rotation.Caption, QStringLiteral("Rotation and Orientation [CCW]"));
    EXPECT_EQ(nodeText(gTreeMarkers.RotationLine), rotation.Caption);
}

TEST_F(TreeRestoreTest, PartOfTheModelIsChecked)
{
    insert(QStringLiteral("PARTS"),
        { { "Part Number", "RB-KIT" }, { "Description", "Rebuild kit" }, { "US Price", 90 }, { "US", -1 } });
    // The part needs both rows: one with its description and price, and one that ties its number
    // to the series RBI. The rebuild then gives it a line in the tree.
    insert(QStringLiteral("Part Index"), { { "Series", "RBI" }, { "Part Number", "RB-KIT" } });
    mForm->PVLoadProducts2(mForm->pvTree, true);
    const int part
        = lineWhere([](const TreeItem& item) { return item.PartNumber == QLatin1String("RB-KIT"); });
    ASSERT_GT(part, 0);
    benchLine(QStringLiteral("PART"), "RB-KIT");
    // A dropped line is named by its item name with the code in brackets; a line without a name is
    // given by its code alone.
    benchLine(QStringLiteral("PART"), "NO-SUCH-PART", { { "Item Name", "Spare wheel" } });
    messages().setNextAnswer(platform::ResultOk);
    mForm->RestoreBenchFromGroupCursor();
    EXPECT_TRUE(gTreeItems[size_t(part)].Selected);
    EXPECT_TRUE(nodeChecked(part));
    EXPECT_EQ(messages().shownTexts(),
        QStringList { DroppedWord({ QStringLiteral("Spare wheel [NO-SUCH-PART]") }) });
}

TEST_F(TreeRestoreTest, VfdLineByMakeAndVolts)
{
    const int first = lineWhere([](const TreeItem& item) { return item.Category == QLatin1String("VFD"); });
    ASSERT_GT(first, 0);
    const QString make = gTreeItems[size_t(first)].VfdMake;
    // The bench line holds only the part number. The make and the 460 V output that are matched
    // against the tree come from this catalogue row.
    insert(
        QStringLiteral("VFDs"), { { "Part Number", "VFD-T-460" }, { "Make", make }, { "Voltage Out", 460 } });
    struct Case {
        int16_t firstVoltsOut;
        int16_t secondVoltsOut;
        bool firstChecked;
        bool secondChecked;
    };
    // A line without volts takes any drive of its make; one with volts only its own.
    for (const Case& c :
        { Case { 0, 0, true, false }, Case { 230, 460, false, true }, Case { 230, 575, false, false } }) {
        // The rebuild undoes the ticks and the altered lines of the pass before.
        mForm->PVLoadProducts2(mForm->pvTree, true);
        gTreeItems[size_t(first)].VfdVoltsOut = c.firstVoltsOut;
        // The line after the first drive is made into a second one of the same make, whatever it
        // held before, so that voltage alone decides between them.
        gTreeItems[size_t(first + 1)].Category = QStringLiteral("VFD");
        gTreeItems[size_t(first + 1)].VfdMake = make;
        gTreeItems[size_t(first + 1)].VfdVoltsOut = c.secondVoltsOut;
        clearBenchLines();
        benchLine(QStringLiteral("VFD"), "VFD-T-460");
        messages().clear();
        const bool dropped = !c.firstChecked && !c.secondChecked;
        if (dropped)
            messages().setNextAnswer(platform::ResultOk);
        mForm->RestoreBenchFromGroupCursor();
        EXPECT_EQ(messages().shownTexts(),
            dropped ? QStringList { DroppedWord({ QStringLiteral("VFD-T-460") }) } : QStringList());
        EXPECT_EQ(gTreeItems[size_t(first)].Selected, c.firstChecked) << c.secondVoltsOut;
        EXPECT_EQ(gTreeItems[size_t(first + 1)].Selected, c.secondChecked) << c.secondVoltsOut;
    }
}

TEST_F(TreeRestoreTest, UserItemsComeBackUnderTheirGroup)
{
    allowUserItems(true);
    // The tree built in SetUp may lack the group for user items, so it is built again now that the
    // marker file exists.
    mForm->PVLoadProducts2(mForm->pvTree, true);
    const int count = gTreeItemCount;
    benchLine(QStringLiteral("USER"), "CA-1",
        { { "Item Name", "Curb adapter" }, { "Quantity", 2 }, { "Price", 40 }, { "Quote", 30 } });
    mForm->RestoreBenchFromGroupCursor();
    // The item is appended behind the last line, and its node hangs under the user group even
    // though its number follows all the others.
    ASSERT_EQ(gTreeItemCount, count + 1);
    const TreeItem& added = gTreeItems[size_t(count + 1)];
    EXPECT_TRUE(added.UserOptionLine);
    EXPECT_TRUE(added.Selected);
    EXPECT_FLOAT_EQ(added.UserQty, 2.0f);
    EXPECT_EQ(added.Caption, QStringLiteral("Curb adapter  Part # CA-1: $40.00"));
    // The node is found by a key made from the line number, which ties the array entry to the tree
    // control.
    const int node = mForm->pvTree->findKey(TreeNodeKey(count + 1));
    ASSERT_GE(node, 0);
    EXPECT_EQ(
        mForm->pvTree->parentNode(node), mForm->pvTree->findKey(TreeNodeKey(gTreeMarkers.UserGroupLine)));
    EXPECT_EQ(mForm->pvTree->checkState(node), 1);
}

TEST_F(TreeRestoreTest, UserItemsWithoutTheMarkerFileAreRefusedOneBoxEach)
{
    allowUserItems(false);
    // Without the marker file the rebuilt tree offers no place for the two items, and the count
    // taken next must stay as it is.
    mForm->PVLoadProducts2(mForm->pvTree, true);
    const int count = gTreeItemCount;
    for (const char* code : { "CA-1", "CA-2" })
        benchLine(QStringLiteral("USER"), code, { { "Quantity", 1 }, { "Price", 40 }, { "Quote", 30 } });
    // Each refused item shows its own box, so two answers are queued. This differs from dropped
    // lines, which share a single box.
    messages().setNextAnswer(platform::ResultOk);
    messages().setNextAnswer(platform::ResultOk);
    mForm->RestoreBenchFromGroupCursor();
    EXPECT_EQ(gTreeItemCount, count);
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_TRUE(messages().shown().first().text.startsWith(
        QLatin1String("You are placing a fan on the workbench that has user added options.")));
}

// Lines the tree cannot take are dropped at the next store: the restore goes on with the rest and
// then names every one of them in one box, so nothing the user entered vanishes unsaid.
TEST_F(TreeRestoreTest, IncompleteCatalogueRowsAreNamedAndTheRestGoesOn)
{
    // The motor is listed but has no frame, so it is found and still cannot be placed.
    motorRow("T-NOFRAME", nullptr, { "TEFC", "3 Phase" });
    // The reference ZZ leads to a part number that is entered here in the index alone, without a
    // catalogue row behind it.
    insert(QStringLiteral("Option Index"),
        { { "Series", "RBI" }, { "Part Number", "GONE" }, { "Reference", "ZZ" } });
    const int door = optionLine("Access Door");
    // The box names the dropped lines in the order written here. The door comes last, so its tick
    // proves that five failures did not stop the restore.
    benchLine(QStringLiteral("OPTION"), "ZZ");
    benchLine(QStringLiteral("MOTORS"), "T-NOFRAME", { { "Volts", 460 } });
    benchLine(QStringLiteral("OPTION"), "DP"); // no discharge text
    benchLine(QStringLiteral("MOUNTING"), "MNT-2"); // no price
    benchLine(QStringLiteral("USER"), "CA-1", { { "Quantity", 1 } }); // no prices
    benchLine(QStringLiteral("OPTION"), "AD", { { "Item Name", "Access Door, bolted" } });
    allowUserItems(true);
    mForm->PVLoadProducts2(mForm->pvTree, true);
    const int count = gTreeItemCount;
    messages().setNextAnswer(platform::ResultOk);
    mForm->RestoreBenchFromGroupCursor();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text,
        DroppedWord({ QStringLiteral("ZZ"), QStringLiteral("T-NOFRAME"), QStringLiteral("DP"),
            QStringLiteral("MNT-2"), QStringLiteral("CA-1") }));
    EXPECT_EQ(messages().shown().first().icon(), platform::MsgExclamation);
    EXPECT_TRUE(gTreeItems[size_t(door)].Selected);
    // A dropped line must leave no half-done state: the motor, discharge and mounting lines stay
    // unticked, and the user item adds no line.
    EXPECT_FALSE(gTreeItems[size_t(gTreeMarkers.MotorLine)].Selected);
    EXPECT_FALSE(gTreeItems[size_t(gTreeMarkers.DischargeLine)].Selected);
    EXPECT_FALSE(gTreeItems[size_t(gTreeMarkers.MountingLine)].Selected);
    EXPECT_EQ(gTreeItemCount, count);
}

TEST_F(TreeRestoreTest, UserItemPastTheLastLineIsAnErrorAndWritesNothing)
{
    allowUserItems(true);
    mForm->PVLoadProducts2(mForm->pvTree, true);
    const int door = optionLine("Access Door");
    // The tree is made to look full by raising the count alone; the lines in between are not
    // filled.
    gTreeItemCount = kMaxTreeLines;
    // This is a copy and not a reference, so an overwritten last line would show up in the
    // comparison.
    const TreeItem last = gTreeItems[kMaxTreeLines];
    benchLine(QStringLiteral("USER"), "CA-1", { { "Quantity", 1 }, { "Price", 40 }, { "Quote", 30 } });
    // The option follows the user item on purpose. If the restore went on after the error, the
    // door would be ticked.
    benchLine(QStringLiteral("OPTION"), "AD", { { "Item Name", "Access Door, bolted" } });
    messages().setNextAnswer(platform::ResultOk);
    mForm->RestoreBenchFromGroupCursor();
    EXPECT_EQ(gTreeItemCount, kMaxTreeLines);
    EXPECT_EQ(gTreeItems[kMaxTreeLines].Caption, last.Caption);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, QLatin1String(kTreeLinesFull));
    // The restore ends at the error.
    EXPECT_FALSE(gTreeItems[size_t(door)].Selected);
}

} // namespace
