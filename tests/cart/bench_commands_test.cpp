// The workbench's commands with scripted answers: New Fan's three answers, each check of Place
// in Cart both ways, Place & Copy Fan, Delete Fan, the clips by sound level, the KTZ-D note, the
// blower line's double click, the hidden trigger and the cross reference.

#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "platform/files.h"
#include "platform/gui/product_tree.h"
#include "selection/frm_arrangement_pickers.h"
#include "selection/frm_cross_reference.h"
#include "selection/frm_model_notes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

using namespace testing_support;

namespace {

// The tests compare these texts whole, double blanks and spelling included, so a change of wording
// in the program has to be repeated here.
const QString kNewFanQuestion = QStringLiteral("A fan already exists on the workbench.  Do you want to place "
                                               "this fan in the cart before adding a new fan?");
const QString kNoMotorQuestion
    = QStringLiteral("You have selected a motor but based on your current motor specifications, no motor was "
                     "found.  Do you want to return to selecting a motor for this fan?");
const QString kMinimumHpQuestion = QStringLiteral(
    "The current motor selected is below the recommended HP (min HP is 10% above theroetical "
    "calculation).  Do you want to select another motor?");
const QString kCopiedMessage
    = QStringLiteral("Fan was placed in cart and an identical fan has been placed on the workbench.");
const QString kVfdNote = QStringLiteral("KTZ-D Series - VFD required to operate at the desired performance.");

// The model is followed by two blanks and no full stop, just as the question shows it.
QString AdapterQuestion(const QString& model)
{
    return QStringLiteral("A motor adapter plate is required for 3HP or higher motors on the ") + model
        + QStringLiteral("  Do you still want to place it in the cart without adding an adapter plate?");
}

// Objects given to deleteLater go away when their DeferredDelete event is delivered. A null
// receiver delivers those events for every object at once, without waiting for an event loop.
void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The adapter line of the bench tree: none, offered but not ticked, ticked.
enum class Adapter { None, Offered, Ticked };

// Each test gets a new project and a cart form loaded for it. The helpers put a fan on the bench
// directly, the test queues the answers to the coming message boxes, runs a command, and then
// reads the texts shown, the modal windows opened, the bench and the cart rows. Answers must be
// queued before the command, because the boxes are answered while it runs.
class BenchCommandsTest : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        // At this level commands play no clip; tests that want one set the level to 0.
        gSoundLevel = 3;
        // The minimum HP cases depend on this factor: a calculated 4.6 HP calls for 4.6 x 1.1 =
        // 5.06 HP.
        gMotorHpFactor = 1.1f;
        gVfdNoteShown = -1; // the KTZ-D note stays away unless a test asks for it
        // The project has to exist before the form is loaded for it.
        mOrder = addProject();
        form = loadCart(mOrder);
        // No fan speed and the notice given: a drive pricing run prices nothing and asks nothing.
        form->mNoRpmNoticeShown = true;
        // Drops whatever loading the form recorded, so that a test sees just what its own command
        // caused.
        messages().clear();
        dialogs().calls.clear();
    }
    void TearDown() override
    {
        // The model is deselected with the list's signals blocked, so its change handlers do not
        // run during the clean-up.
        if (frmCart::isLoaded()) {
            const QSignalBlocker quiet(form->cboList);
            form->cboList->setCurrentIndex(-1);
        }
        // A note left open by a failed test would otherwise still count as loaded in the next one.
        if (frmModelNotes::isLoaded())
            delete frmModelNotes::instance();
        // Pending deletions are carried out before the base fixture takes down what it set up.
        FlushDeletes();
        CartWindowTest::TearDown();
    }

    // A fan on the bench as the series and model choice leave it, without their handlers: its
    // catalogue row, the lists, the motor, the rating and a tree of the blower line and, when
    // asked, an adapter-plate option line. The drives were chosen for this motor.
    void benchFan(const QString& series, const QString& model, float motorHp = 0,
        const QString& bhp = QString(), Adapter adapter = Adapter::None)
    {
        // Every call adds a catalogue row, and its ID becomes the data of the model's list entry,
        // as a real choice from the list would need.
        const qint64 blowerId = insert(QStringLiteral("Blowers"),
            { { "Series", series }, { "Model", model }, { "Part Number", model + QStringLiteral("-P") },
                { "US Price", 1000 }, { "Canada Price", 1300 }, { "US", -1 }, { "Canada", -1 } });
        {
            // Filling the lists would run the series and model handlers, which the bench set up
            // here has to do without. The inner block ends the blocking before the rest is set.
            const QSignalBlocker quietSeries(form->cboSeries);
            const QSignalBlocker quietModel(form->cboList);
            form->cboSeries->clear();
            form->cboSeries->addItem(series);
            form->cboSeries->setCurrentIndex(0);
            form->cboList->clear();
            form->cboList->addItem(model, blowerId);
            form->cboList->setCurrentIndex(0);
        }
        form->txtModel->setText(model);
        form->mMotorHp = motorHp;
        // The same frame goes to the form and to gDrive, and the HP is written as "5" for 5.0, so
        // Place in Cart finds the drives already chosen for this motor.
        form->mMotorFrame = motorHp > 0 ? 145 : 0;
        gDrive.MotorHp = QString::number(double(motorHp));
        gDrive.MotorFrame = form->mMotorFrame;
        form->txtWorkBenchHP->setText(bhp);

        ClearTreeItems();
        int16_t n = 0;
        TreeItem& blower = AppendTreeLine(n);
        blower.Category = QStringLiteral("BLOWER");
        blower.Caption = model + QStringLiteral(":  $1,000.00");
        blower.InTree = true;
        TreeItem& option = AppendTreeLine(n);
        option.Category = QStringLiteral("OPTION");
        // Without an adapter the tree still has an option line, but one that must not be taken for
        // the adapter plate.
        option.Caption = adapter == Adapter::None ? QStringLiteral("Inlet Screen")
                                                  : QStringLiteral("Motor Adapter Plate");
        option.Level = 1;
        option.HasCheckBox = true;
        option.Selectable = true;
        option.Selected = adapter == Adapter::Ticked;
        option.InTree = true;
        gTreeItemCount = n;
        // Marks a tree without a motor line, so the motor guard does not ask until incompleteMotor
        // has run.
        gTreeMarkers.MotorLine = -1;
        // Comes last, because the nodes are made from the lines, count and markers set above.
        CreateTreeNodes(*form->pvTree);
    }

    // Adds the motor line and its group heads to the bench tree, the motor line ticked with a
    // text that leaves the guard asking.
    void incompleteMotor()
    {
        int16_t n = gTreeItemCount;
        TreeItem& motor = AppendTreeLine(n);
        motor.Category = QStringLiteral("Motor/Drives");
        motor.Caption = QStringLiteral("Motor/Drives");
        motor.Level = 1;
        motor.HasCheckBox = true;
        motor.InTree = true;
        const int16_t motorLine = n;
        // Goes through pointers to the markers, so each group head's line number is stored in its
        // own marker as the line is added.
        for (int16_t* head :
            { &gTreeMarkers.MotorTypeLine, &gTreeMarkers.MotorPhaseLine, &gTreeMarkers.MotorHpLine,
                &gTreeMarkers.MotorFrameLine, &gTreeMarkers.MotorVoltsLine, &gTreeMarkers.MotorRpmLine }) {
            TreeItem& item = AppendTreeLine(n);
            item.Category = QStringLiteral("Motor Group");
            item.Caption = QStringLiteral("Motor Group");
            item.Level = 2;
            item.InTree = true;
            *head = n;
        }
        gTreeMarkers.LastMotorLine = n;
        gTreeMarkers.MountingLine = -1;
        gTreeItemCount = n;
        gTreeMarkers.MotorLine = motorLine;
        CreateTreeNodes(*form->pvTree);
        // The text and the tick are set on the widget's node, not in gTreeItems, so this has to
        // follow CreateTreeNodes, which would make the nodes anew.
        const int node = form->pvTree->findKey(TreeNodeKey(motorLine));
        form->pvTree->setText(node, QStringLiteral("Motor/Drives: Selection Incomplete"));
        form->pvTree->setCheckState(node, 1);
    }

    // The bench was emptied and New Fan gave a fresh one.
    bool benchRenewed() const
    {
        // The renewed quantity is " 1" with a leading blank, which tells a refilled list from a
        // "1" typed or corrected on the old bench.
        return !form->BenchHasFan() && gBenchGroupId == -1
            && form->cboQuantity->currentText() == QStringLiteral(" 1")
            && form->cboSeries->currentIndex() == -1;
    }
    // The fans of the project's cart.
    int cartFans() const
    {
        // A fan has one BLOWERS row however many options go with it, and its quantity does not
        // change the count.
        return gPriceDb
            ->scalar(QStringLiteral(
                         "select count(*) from [Order Details] where [Order ID]=? and [Type]='BLOWERS'"),
                { mOrder })
            .toInt();
    }
    int modalCount(const QString& window) const
    {
        // Counts exact entries, so other windows and other kinds of call are left out.
        return int(dialogs().calls.count(QStringLiteral("modal:") + window));
    }

    // Closes the KTZ-D note once it shows, ticking its box when asked; counts the notes seen.
    void answerNote(bool suppress)
    {
        // Must be called before the command: the zero timer fires as soon as an event loop runs,
        // which happens while the note is open. When no note is loaded it does nothing and nothing
        // is counted.
        QTimer::singleShot(0, form, [this, suppress] {
            if (!frmModelNotes::isLoaded())
                return;
            frmModelNotes* note = frmModelNotes::instance();
            // The text is read before the note is closed, and the list grows through the whole
            // test.
            mNotesSeen << note->lblMessage->text();
            if (suppress)
                note->chkSuppress->click();
            note->cmdClose_Click();
        });
    }

    int32_t mOrder = 0;
    frmCart* form = nullptr;
    QStringList mNotesSeen;
};

// ---- New Fan ----------------------------------------------------------------------------------

TEST_F(BenchCommandsTest, NewFanAsksAboutTheBenchFanAndActsOnEachAnswer)
{
    struct Case {
        const char* name;
        QList<int> answers;
        bool guardAsks;
        QStringList shown;
        bool benchKept;
    };
    // Answers are 2 for Cancel, 7 for No and 6 for Yes. In the third case the second 6 answers the
    // motor guard and goes back to the motor, so the fan stays although New Fan was answered with
    // Yes.
    const Case cases[] = {
        { "cancel_keeps_everything", { 2 }, false, { kNewFanQuestion }, true },
        { "no_drops_the_fan", { 7 }, false, { kNewFanQuestion }, false },
        { "yes_back_to_the_motor", { 6, 6 }, true, { kNewFanQuestion, kNoMotorQuestion }, true },
        { "yes_places_the_fan_first", { 6 }, false, { kNewFanQuestion }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index makes the model name unique: 785-T0, 785-T1 and so on.
        benchFan(QStringLiteral("785"), QStringLiteral("785-T%1").arg(int(&c - cases)));
        if (c.guardAsks)
            incompleteMotor();
        // A fan taken onto the bench from the cart: its rows left the cart then.
        gBenchGroupId = 5;
        form->mBenchFromCart = true;
        form->mCursorGroupId = 5;
        messages().clear();
        // Queued in the order in which the questions are expected.
        for (int answer : c.answers)
            messages().setNextAnswer(answer);
        form->cmdAddNew_Click();
        EXPECT_EQ(messages().shownTexts(), c.shown);
        EXPECT_EQ(form->BenchHasFan(), c.benchKept);
        // The group ID 5 is a marker: it survives when the bench is kept and turns to -1 when it
        // is renewed.
        EXPECT_EQ(gBenchGroupId, c.benchKept ? 5 : -1);
        EXPECT_EQ(form->mBenchFromCart, c.benchKept);
        if (!c.benchKept)
            EXPECT_TRUE(benchRenewed());
        // Only Yes puts the fan into the cart; No does not put the cart fan back.
        EXPECT_EQ(cartFans(), QLatin1String(c.name) == QLatin1String("yes_places_the_fan_first") ? 1 : 0);
    }
}

TEST_F(BenchCommandsTest, NewFanOnAnEmptyBenchAsksNothing)
{
    // An emptied list makes the effect visible: New Fan has to fill it with its ten quantities
    // again.
    form->cboQuantity->clear();
    form->cmdAddNew_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_TRUE(benchRenewed());
    EXPECT_EQ(form->cboQuantity->count(), 10);
}

// ---- Place in Cart ----------------------------------------------------------------------------

TEST_F(BenchCommandsTest, PlaceInCartMakesItsChecksInOrderAndEachCanKeepTheFan)
{
    struct Case {
        const char* name;
        const char* series;
        const char* model;
        float motorHp;
        const char* bhp;
        Adapter adapter;
        QList<int> answers;
        QStringList shown;
        bool placed;
    };
    const QString vjn300 = QStringLiteral("VJN300-DB");
    const QString vjn360 = QStringLiteral("VJN360-UB");
    // The adapter is asked for from 3 HP up, for an exact series and certain models, so 2 HP,
    // "VJNDB " with a blank and VJN240-DB pass unasked. The two questions work in opposite ways:
    // No keeps the fan at the adapter question, Yes keeps it at the minimum HP question. For a 5
    // HP motor 4.6 x 1.1 = 5.06 asks and 4.5 x 1.1 = 4.95 does not. The last case shows that the
    // adapter comes first.
    const Case cases[] = {
        { "adapter_no_keeps", "VJNDB", "VJN300-DB", 3, "", Adapter::None, { 7 }, { AdapterQuestion(vjn300) },
            false },
        { "adapter_yes_places", "VJNDB", "VJN300-DB", 3, "", Adapter::None, { 6 },
            { AdapterQuestion(vjn300) }, true },
        { "adapter_offered_not_ticked", "VJNUB", "VJN360-UB", 5, "", Adapter::Offered, { 7 },
            { AdapterQuestion(vjn360) }, false },
        { "adapter_ticked", "VJNUB", "VJN360-UB", 5, "", Adapter::Ticked, {}, {}, true },
        { "adapter_2_hp", "VJNDB", "VJN300-DB", 2, "", Adapter::None, {}, {}, true },
        { "adapter_other_series_text", "VJNDB ", "VJN300-DB", 3, "", Adapter::None, {}, {}, true },
        { "adapter_other_model", "VJNDB", "VJN240-DB", 3, "", Adapter::None, {}, {}, true },
        { "min_hp_yes_keeps", "785", "785-18", 5, "4.6", Adapter::None, { 6 }, { kMinimumHpQuestion },
            false },
        { "min_hp_no_places", "785", "785-18", 5, "4.6", Adapter::None, { 7 }, { kMinimumHpQuestion }, true },
        { "min_hp_enough", "785", "785-18", 5, "4.5", Adapter::None, {}, {}, true },
        { "min_hp_no_motor", "785", "785-18", 0, "4.6", Adapter::None, {}, {}, true },
        { "adapter_then_min_hp", "VJNDB", "VJN300-DB", 3, "3.0", Adapter::None, { 6, 7 },
            { AdapterQuestion(vjn300), kMinimumHpQuestion }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        benchFan(QLatin1String(c.series), QLatin1String(c.model), c.motorHp, QLatin1String(c.bhp), c.adapter);
        // The quantity 2 and the group ID 5 differ from a fresh bench, so an untouched bench can
        // be told from a renewed one.
        form->cboQuantity->setEditText(QStringLiteral("2"));
        gBenchGroupId = 5;
        messages().clear();
        for (int answer : c.answers)
            messages().setNextAnswer(answer);
        // The cart fills up from case to case, so the change is compared and not the total.
        const int fansBefore = cartFans();
        form->cmdSendToCart_Click();
        EXPECT_EQ(messages().shownTexts(), c.shown);
        // A leftover answer would mean that an expected question was never asked.
        EXPECT_EQ(messages().unusedAnswers(), 0);
        EXPECT_EQ(cartFans(), fansBefore + (c.placed ? 1 : 0));
        if (c.placed) {
            EXPECT_TRUE(benchRenewed());
        } else {
            // Left exactly as it was.
            EXPECT_EQ(form->cboList->currentText(), QLatin1String(c.model));
            EXPECT_EQ(form->cboQuantity->currentText(), QStringLiteral("2"));
            EXPECT_EQ(form->mMotorHp, c.motorHp);
            EXPECT_EQ(gBenchGroupId, 5);
        }
    }
}

TEST_F(BenchCommandsTest, TheAdapterQuestionReadsTheBuiltTreeOfADemoRoofExhauster)
{
    // Unlike benchFan, this goes through the real handlers. The series must be chosen first, since
    // the model is looked up in the list that follows from it.
    form->cboSeries->setCurrentIndex(form->cboSeries->findText(QStringLiteral("VJNDB")));
    messages().clear();
    form->cboList->setCurrentIndex(form->cboList->findText(QStringLiteral("VJN300-DB")));
    // Choosing a model may show messages of its own, which are not part of this check.
    messages().clear();
    ASSERT_EQ(form->cboList->currentText(), QStringLiteral("VJN300-DB"));
    // A 3 HP motor chosen, its drives with it.
    form->mMotorHp = 3;
    // The drive data gets the same motor, so that placing has no reason to choose drives again.
    gDrive.MotorHp = QStringLiteral("3");
    gDrive.MotorFrame = form->mMotorFrame;
    int adapterLine = 0;
    // Tree lines count from 1, and the search ends at the first match. The 0 left when there is
    // none fails the assertion below.
    for (int line = 1; line <= gTreeItemCount && adapterLine == 0; ++line)
        if (gTreeItems[line].Caption.contains(QLatin1String("Motor Adapter")))
            adapterLine = line;
    ASSERT_GT(adapterLine, 0);
    EXPECT_TRUE(form->MotorAdapterMissing());
    messages().setNextAnswer(7);
    form->cmdSendToCart_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { AdapterQuestion(QStringLiteral("VJN300-DB")) });
    EXPECT_TRUE(form->BenchHasFan());

    // With the plate ticked the fan goes into the cart with it, unasked.
    gTreeItems[adapterLine].Selected = true;
    // The tick is set both in gTreeItems and on the widget, as a user's click would leave them, so
    // the two agree when the command reads them.
    form->pvTree->setCheckState(form->pvTree->findKey(TreeNodeKey(adapterLine)), 1);
    EXPECT_FALSE(form->MotorAdapterMissing());
    messages().clear();
    form->cmdSendToCart_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_EQ(cartFans(), 1);
    // The plate has to arrive as an option row of its own, not just silence the question.
    EXPECT_EQ(gPriceDb
                  ->scalar(QStringLiteral(
                               "select count(*) from [Order Details] where [Order ID]=? and [Type]='OPTION' "
                               "and [Code]='MAP-VJN'"),
                      { mOrder })
                  .toInt(),
        1);
}

TEST_F(BenchCommandsTest, PlaceInCartStopsAtTheGuardOnYes)
{
    // Yes (6) goes back to the motor and keeps the fan; No (7) carries on and places it without
    // one.
    for (int answer : { 6, 7 }) {
        SCOPED_TRACE(answer);
        benchFan(QStringLiteral("785"), QStringLiteral("785-G%1").arg(answer));
        incompleteMotor();
        gBenchGroupId = 5;
        messages().clear();
        messages().setNextAnswer(answer);
        // Level 0 lets the clip play, so its window shows whether the command got past the guard.
        gSoundLevel = 0;
        dialogs().calls.clear();
        form->cmdSendToCart_Click();
        EXPECT_EQ(messages().shownTexts(), QStringList { kNoMotorQuestion });
        EXPECT_EQ(form->BenchHasFan(), answer == 6);
        // The clip plays only for a fan that goes into the cart.
        EXPECT_EQ(modalCount(QStringLiteral("frmAVI")), answer == 6 ? 0 : 1);
    }
}

TEST_F(BenchCommandsTest, PlaceInCartMakesAQuantityThatReadsAsZeroOne)
{
    // An empty text, "0" and "none" all read as zero and become "1". "0.4" stays as typed, so the
    // value is not rounded before the test for zero.
    const std::pair<const char*, const char*> cases[]
        = { { "", "1" }, { "0", "1" }, { "none", "1" }, { "0.4", "0.4" }, { "3", "3" } };
    for (const auto& [typed, kept] : cases) {
        SCOPED_TRACE(typed);
        // The adapter question ends the command right after the quantity step.
        benchFan(QStringLiteral("VJNDB"), QStringLiteral("VJN300-DB"), 3);
        // The adapter question is answered with No, so the bench is not renewed and the corrected
        // text can still be read.
        form->cboQuantity->setEditText(QLatin1String(typed));
        messages().clear();
        messages().setNextAnswer(7);
        form->cmdSendToCart_Click();
        EXPECT_EQ(form->cboQuantity->currentText(), QLatin1String(kept));
    }
    // Placed, the fan goes into the cart as one fan.
    benchFan(QStringLiteral("785"), QStringLiteral("785-Q"));
    form->cboQuantity->setEditText(QString());
    form->cmdSendToCart_Click();
    // Checks the stored number as well as the text in the box; the model 785-Q occurs once, so the
    // query finds just this fan.
    EXPECT_EQ(gPriceDb
                  ->scalar(QStringLiteral("select [Quantity] from [Order Details] where [Order ID]=? and "
                                          "[Type]='BLOWERS' and [Item Name]='785-Q'"),
                      { mOrder })
                  .toDouble(),
        1.0);
}

TEST_F(BenchCommandsTest, AFanThatCannotBePlacedStaysOnTheBenchForEveryCommand)
{
    // An SQLite trigger that aborts every insert into the cart table, so placing fails in the
    // database after all questions have been passed.
    gPriceDb->execute(QStringLiteral("create trigger lock_cart before insert on [Order Details] "
                                     "begin select raise(abort, 'The cart is locked'); end"));
    struct Case {
        const char* name;
        QList<int> answers; // the last one closes the error box
    };
    // The 1 is OK on the error box. New Fan first needs a 6 to get as far as placing the fan.
    const Case cases[] = { { "place", { 1 } }, { "copy", { 1 } }, { "new_fan_yes", { 6, 1 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        benchFan(QStringLiteral("785"), QStringLiteral("785-L%1").arg(int(&c - cases)));
        // A successful copy would clear the tag, so a tag still there shows that the command
        // stopped at the failure.
        form->txtTag->setText(QStringLiteral("EF-9"));
        messages().clear();
        for (int answer : c.answers)
            messages().setNextAnswer(answer);
        const QString name = QLatin1String(c.name);
        if (name == QLatin1String("place"))
            form->cmdSendToCart_Click();
        else if (name == QLatin1String("copy"))
            form->cmdCopy_Click();
        else
            form->cmdAddNew_Click();
        // The failure is told once, and no success follows it.
        const QStringList shown = messages().shownTexts();
        // An assertion that ends the test, because the next check reads the last text and needs
        // the list not to be empty.
        ASSERT_EQ(shown.size(), c.answers.size());
        EXPECT_TRUE(shown.last().contains(QStringLiteral("The cart is locked")))
            << shown.last().toStdString();
        EXPECT_FALSE(shown.contains(kCopiedMessage));
        EXPECT_EQ(form->cboList->currentText(), QStringLiteral("785-L%1").arg(int(&c - cases)));
        EXPECT_EQ(form->txtTag->text(), QStringLiteral("EF-9"));
        EXPECT_EQ(cartFans(), 0);
    }
}

TEST_F(BenchCommandsTest, PlaceInCartChoosesDrivesAgainOnlyForAnotherMotor)
{
    struct Case {
        const char* name;
        const char* driveHp;
        int16_t driveFrame;
        bool chosenAgain;
    };
    // The bench motor is 5 HP with frame 145. "5.0" counts as the same motor, so the HP is
    // compared as a number; a different HP or frame, or no drive at all, starts a new choice.
    const Case cases[] = {
        { "same_motor", "5", 145, false },
        { "same_motor_written_otherwise", "5.0", 145, false },
        { "other_hp", "3", 145, true },
        { "other_frame", "5", 184, true },
        { "no_drive_yet", "", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        benchFan(QStringLiteral("785"), QStringLiteral("785-D%1").arg(int(&c - cases)), 5);
        gDrive.MotorHp = QLatin1String(c.driveHp);
        gDrive.MotorFrame = c.driveFrame;
        // Set as a marker: it is still true afterwards when the drives were kept, and false when
        // they were chosen again.
        gDrive.FormActive = true;
        messages().clear();
        form->cmdSendToCart_Click();
        EXPECT_TRUE(messages().shownTexts().isEmpty());
        // A fresh drive window for the search, which the next pricing reuses.
        EXPECT_EQ(gDrive.FormActive, !c.chosenAgain);
        EXPECT_TRUE(benchRenewed());
    }
}

TEST_F(BenchCommandsTest, TheKtzDNoteComesAtEachPlacingUntilTheUserAsksNotToSeeIt)
{
    gVfdNoteShown = 0;
    // The first note is closed without a tick, so the flag stays 0 and the note comes again. The
    // second is ticked, which sets the flag to -1, and the third placing shows none, leaving the
    // count at 2.
    const struct {
        bool tick;
        int notesAfter;
        int16_t flagAfter;
    } steps[] = { { false, 1, 0 }, { true, 2, -1 }, { false, 2, -1 } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.notesAfter);
        benchFan(QStringLiteral("KTZ-D"), QStringLiteral("KTZ-D12-N%1").arg(int(&step - steps)));
        // The timer is started just when a note is due; otherwise it would wait on and could act
        // in a later event loop.
        if (gVfdNoteShown == 0)
            answerNote(step.tick);
        form->cmdSendToCart_Click();
        // Lets a closed note that awaits deletion go, so that the next step starts without it.
        FlushDeletes();
        EXPECT_EQ(mNotesSeen.size(), step.notesAfter);
        EXPECT_EQ(gVfdNoteShown, step.flagAfter);
        // The note never stops the command.
        EXPECT_TRUE(benchRenewed());
    }
    EXPECT_EQ(mNotesSeen.first(), kVfdNote);
    // Another series has no note.
    gVfdNoteShown = 0;
    benchFan(QStringLiteral("KTZ"), QStringLiteral("KTZ-12"));
    answerNote(false);
    form->cmdSendToCart_Click();
    // Gives the waiting timer its turn. It finds no note, so the count stays at the 2 from the
    // steps above.
    QCoreApplication::processEvents();
    EXPECT_EQ(mNotesSeen.size(), 2);
}

// ---- The clips --------------------------------------------------------------------------------

TEST_F(BenchCommandsTest, EachCommandPlaysItsClipUnlessAnimationsAreOff)
{
    struct Case {
        const char* command;
        int16_t soundLevel;
        bool clip;
        QStringList shown;
    };
    // At level 0 the clip is the sign of success; at level 3 Place & Copy shows a message box in
    // its place, while the other two commands stay silent.
    const Case cases[] = {
        { "place", 0, true, {} },
        { "place", 3, false, {} },
        { "copy", 0, true, {} },
        { "copy", 3, false, { kCopiedMessage } },
        { "delete", 0, true, {} },
        { "delete", 3, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.soundLevel));
        benchFan(QStringLiteral("785"), QStringLiteral("785-C%1").arg(int(&c - cases)));
        gSoundLevel = c.soundLevel;
        messages().clear();
        // One OK for each box expected; the cases with a clip need none.
        for (int i = 0; i < c.shown.size(); ++i)
            messages().setNextAnswer(platform::ResultOk);
        dialogs().calls.clear();
        const QString command = QLatin1String(c.command);
        if (command == QLatin1String("place"))
            form->cmdSendToCart_Click();
        else if (command == QLatin1String("copy"))
            form->cmdCopy_Click();
        else
            form->cmdDeleteWorkBench_Click();
        EXPECT_EQ(modalCount(QStringLiteral("frmAVI")), c.clip ? 1 : 0);
        EXPECT_EQ(messages().shownTexts(), c.shown);
    }
    // Each clip is in the help folder, whatever the letter case the command spells it in.
    for (const char* clip : { "Bench to cartQ.avi", "bench to cartQ.avi", "Delete from BenchQ.avi" }) {
        SCOPED_TRACE(clip);
        EXPECT_TRUE(platform::fileExists(frmCart::HelpClipPath(QLatin1String(clip))));
    }
    // Both spellings must lead to the very same path, which matters where file names are
    // case-sensitive.
    EXPECT_EQ(frmCart::HelpClipPath(QStringLiteral("bench to cartQ.avi")),
        frmCart::HelpClipPath(QStringLiteral("Bench to cartQ.avi")));
}

// ---- Place & Copy Fan -------------------------------------------------------------------------

TEST_F(BenchCommandsTest, PlaceAndCopyKeepsTheFanWithoutItsTagAndMakesNoChecks)
{
    // A fan every check of Place in Cart would stop: adapter plate, minimum HP, KTZ-D note,
    // quantity and drives.
    benchFan(QStringLiteral("VJNDB"), QStringLiteral("VJN300-DB"), 5, QStringLiteral("4.6"));
    // With the note allowed, a command that made this check could show it; further down the test
    // makes sure none is loaded.
    gVfdNoteShown = 0;
    form->cboQuantity->setEditText(QString());
    form->txtTag->setText(QStringLiteral("EF-1"));
    // The drive is for 3 HP and the bench motor has 5, so Place in Cart would choose again.
    // FormActive still being true afterwards shows that the copy did not.
    gDrive.MotorHp = QStringLiteral("3");
    gDrive.FormActive = true;
    gBenchGroupId = 5;
    form->mBenchFromCart = true;
    messages().setNextAnswer(platform::ResultOk);
    form->cmdCopy_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { kCopiedMessage });
    EXPECT_EQ(messages().shown().first().style, platform::MsgOk);
    EXPECT_EQ(messages().shown().first().caption, platform::applicationTitle());
    EXPECT_EQ(form->cboList->currentText(), QStringLiteral("VJN300-DB"));
    EXPECT_EQ(form->cboSeries->currentText(), QStringLiteral("VJNDB"));
    // Stays empty, where Place in Cart would have written "1".
    EXPECT_EQ(form->cboQuantity->currentText(), QString());
    EXPECT_TRUE(form->txtTag->text().isEmpty());
    EXPECT_TRUE(gDrive.FormActive);
    // The fan in the cart is now a separate one, so the fan left on the bench no longer counts as
    // taken from there.
    EXPECT_FALSE(form->mBenchFromCart);
    EXPECT_FALSE(frmModelNotes::isLoaded());
    EXPECT_EQ(cartFans(), 1);

    // Copied again: a second fan of its own group.
    messages().setNextAnswer(platform::ResultOk);
    form->cmdCopy_Click();
    EXPECT_EQ(cartFans(), 2);
    // Two fans under one group ID would be mixed up as one, so the IDs are counted without
    // repeats.
    EXPECT_EQ(gPriceDb
                  ->scalar(QStringLiteral(
                               "select count(distinct [Group ID]) from [Order Details] where [Order ID]=?"),
                      { mOrder })
                  .toInt(),
        2);
}

TEST_F(BenchCommandsTest, PlaceAndCopyDoesNothingWithoutAFanOrAtTheGuard)
{
    // With clips on, a command that went too far would be noticed by its window.
    gSoundLevel = 0;
    form->cmdCopy_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_EQ(modalCount(QStringLiteral("frmAVI")), 0);

    benchFan(QStringLiteral("785"), QStringLiteral("785-18"));
    incompleteMotor();
    form->txtTag->setText(QStringLiteral("EF-2"));
    gBenchGroupId = 5;
    // Yes at the guard goes back to the motor, so the tag and the group ID must stay, unlike after
    // a finished copy.
    messages().setNextAnswer(6);
    form->cmdCopy_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { kNoMotorQuestion });
    EXPECT_EQ(modalCount(QStringLiteral("frmAVI")), 0);
    EXPECT_EQ(form->txtTag->text(), QStringLiteral("EF-2"));
    EXPECT_EQ(gBenchGroupId, 5);
}

// ---- Delete Fan -------------------------------------------------------------------------------

TEST_F(BenchCommandsTest, DeleteFanDiscardsTheBenchFanWithoutAQuestion)
{
    gSoundLevel = 0;
    // No model chosen: nothing, not even the clip.
    form->cmdDeleteWorkBench_Click();
    EXPECT_EQ(modalCount(QStringLiteral("frmAVI")), 0);

    // A fan taken from the cart is not put back.
    benchFan(QStringLiteral("785"), QStringLiteral("785-18"));
    // Stands for the rows set aside when the fan was taken from the cart. Deleting the fan has to
    // remove them as well, or they would be left without a fan.
    insert(QStringLiteral("Group Cursor"),
        { { "Order Id", mOrder }, { "Group ID", 5 }, { "Type", "BLOWERS" }, { "Code", "785-18-P" } });
    gBenchGroupId = 5;
    form->mCursorGroupId = 5;
    form->mBenchFromCart = true;
    form->cmdDeleteWorkBench_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_EQ(modalCount(QStringLiteral("frmAVI")), 1);
    EXPECT_TRUE(benchRenewed());
    EXPECT_EQ(form->mCursorGroupId, 0);
    EXPECT_FALSE(form->mBenchFromCart);
    // Nothing may return to the cart table, although the fan came from there.
    EXPECT_EQ(
        gPriceDb->scalar(
                    QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { mOrder })
            .toInt(),
        0);
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?"), { mOrder })
            .toInt(),
        0);
}

// ---- The tree's double click, the hidden trigger, the cross reference --------------------------

TEST_F(BenchCommandsTest, DoubleClickingTheBlowerLineOpensTheRotationPicker)
{
    benchFan(QStringLiteral("885"), QStringLiteral("885-12"));
    const int blower = form->pvTree->findKey(QStringLiteral("1K"));
    const int option = form->pvTree->findKey(QStringLiteral("2K"));
    // Collapsed first, so that the expanded node checked at the end must come from the double
    // click.
    form->pvTree->collapseNode(blower);
    QString caption;
    // Queued to act for the user while the picker is open. It finds the window by type and object
    // name, takes the caption of the arrangement it selects, and confirms. The caption stays empty
    // if no such window is found, which the assertion below catches.
    dialogs().nextModalSteps.push_back([&caption] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* picker = qobject_cast<ArrangementPicker*>(window);
                picker && picker->objectName() == QLatin1String("frm885Series")) {
                picker->SelectArrangement(1);
                caption = picker->design().arrangements[1].caption;
                picker->cmdSelect_Click();
                return 1;
            }
        return 0;
    });
    // An option line does nothing.
    emit form->pvTree->nodeDblClick(option);
    EXPECT_TRUE(dialogs().calls.isEmpty());
    emit form->pvTree->nodeDblClick(blower);
    EXPECT_EQ(dialogs().calls, QStringList { QStringLiteral("modal:frm885Series") });
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_EQ(gTreeItems[1].RotationText, caption);
    EXPECT_TRUE(form->pvTree->isNodeExpanded(blower));
    EXPECT_TRUE(form->pvTree->text(blower).endsWith(QStringLiteral(" [") + caption + QLatin1Char(']')));
}

TEST_F(BenchCommandsTest, TickingTheHiddenBoxRunsNewFanOnceAndClearsIt)
{
    // The emptied list serves as a detector: ten entries mean that New Fan has run, none that it
    // has not.
    form->cboQuantity->clear();
    form->chkZephal->setChecked(true);
    EXPECT_EQ(form->cboQuantity->count(), 10);
    EXPECT_FALSE(form->chkZephal->isChecked());
    form->cboQuantity->clear();
    // The command has already cleared the box, so this changes nothing and Qt sends no signal; the
    // list stays empty.
    form->chkZephal->setChecked(false);
    EXPECT_EQ(form->cboQuantity->count(), 0);
}

TEST_F(BenchCommandsTest, TheCrossReferenceOpensModallyOnTheMakersSeries)
{
    // The starting values cannot pass the checks below, so the test fails if the window never
    // opens.
    QString title;
    int rows = -1;
    dialogs().nextModalSteps.push_back([&title, &rows] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* cross = qobject_cast<frmCrossReference*>(window)) {
                title = cross->windowTitle();
                rows = cross->grid->rowCount();
            }
        return 0;
    });
    form->cmdCrossReference_Click();
    EXPECT_EQ(dialogs().calls, QStringList { QStringLiteral("modal:frmCrossReference") });
    EXPECT_EQ(title, QStringLiteral("Tarno Cross Reference Information"));
    EXPECT_GT(rows, 0);
    // The window is gone once its deferred deletion is carried out, so repeated use does not pile
    // up hidden windows.
    FlushDeletes();
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmCrossReference*>(window), nullptr);
}

TEST_F(BenchCommandsTest, TheButtonsRunTheirCommands)
{
    // The Workbench tab open, as the user has it, and a fan on the bench.
    form->ssTab->setTabEnabled(kWorkbenchTab, true);
    gSoundLevel = 0;
    const struct {
        QPushButton* button;
        const char* window;
        bool benchKept;
    } cases[] = { { form->cmdSendToCart, "frmAVI", false }, { form->cmdCopy, "frmAVI", true },
        { form->cmdDeleteWorkBench, "frmAVI", false },
        { form->cmdCrossReference, "frmCrossReference", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        // Place in Cart and Delete Fan empty the bench, so each case needs a new fan.
        benchFan(QStringLiteral("785"), QStringLiteral("785-B%1").arg(int(&c - cases)));
        // benchFan bypasses the handlers, so the buttons are enabled here by hand.
        for (QPushButton* command : { form->cmdSendToCart, form->cmdCopy, form->cmdDeleteWorkBench })
            command->setEnabled(true);
        dialogs().calls.clear();
        c.button->click();
        // The whole list is compared, so a second window opened by the same click would fail too.
        EXPECT_EQ(dialogs().calls, QStringList { QStringLiteral("modal:") + QLatin1String(c.window) });
        EXPECT_EQ(form->BenchHasFan(), c.benchKept);
    }
}

TEST_F(BenchCommandsTest, TheCommandsCarryTheirCaptionsAndNewFanIsHidden)
{
    EXPECT_EQ(form->cmdSendToCart->text(), QStringLiteral("&Place in Cart"));
    // In Qt a double "&&" shows one ampersand, and a single "&" marks the shortcut letter, here
    // the o of Copy.
    EXPECT_EQ(form->cmdCopy->text(), QStringLiteral("Place && C&opy Fan"));
    EXPECT_EQ(form->cmdDeleteWorkBench->text(), QStringLiteral("&Delete Fan"));
    EXPECT_EQ(form->cmdCopy->toolTip(),
        QStringLiteral(
            "Moves the fan from Workbench to Cart and places a new identical fan on the workbench"));
    // isHidden and isVisibleTo give an answer even when the form itself is not on the screen,
    // where isVisible would be false for every button.
    EXPECT_TRUE(form->cmdAddNew->isHidden());
    EXPECT_FALSE(form->chkZephal->isVisibleTo(form));
}

} // namespace
