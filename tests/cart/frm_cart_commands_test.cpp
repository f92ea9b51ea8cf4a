// The cart's commands: Place on Workbench, Delete Fan, other items, the motor boxes, the mark-up
// help, the close button, and the main window's cart commands.
#include "cart/bench_lines.h"
#include "cart/cart_commands.h"
#include "cart/cart_window_seam.h"
#include "cart_window_fixture.h"
#include "platform/gui/data_control.h"
#include "platform/gui/program_end.h"
#include "shell/gui/menu_form.h"
#include "shell/maker_contact.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>

using namespace testing_support;

namespace {

// Each test writes a project's lines to the database, opens the cart window on them, runs a
// command handler directly and then compares what is left in the tables, the messages shown and
// the window's own fields. A handler asks its questions inside the call, so answers and modal
// steps have to be queued before it runs. The helpers share mOrder: loadTwoFans sets it, and the
// listing and counting helpers filter by it. The handlers act on the current row of a data
// control, so a test first moves datOrderDetails to the line it means.
class FrmCartCommandsTest : public CartWindowTest {
protected:
    // A project of two fans: fan 1 with a motor and an option, fan 2 alone; the window loaded
    // on it with every line listed.
    frmCart* loadTwoFans()
    {
        mOrder = addProject();
        // The three amounts after the quantity keep one proportion in each line: 1000 x 0.55 =
        // 550, and 550 x 1.3 = 715. RPM is deliberately not whole, which lets a later test see it
        // rounded.
        addLine(mOrder, 1, QStringLiteral("BLOWERS"), 2, 1000, 550, 715,
            { { "RPM", 1187.6 }, { "Item Name", "RBI-14" }, { "Shaft Diameter", "0" } });
        addLine(mOrder, 1, QStringLiteral("MOTORS"), 2, 300, 165, 214.5);
        addLine(mOrder, 1, QStringLiteral("OPTION"), 3, 40, 22, 28.6, { { "Item Name", "Inlet Screen" } });
        addLine(mOrder, 2, QStringLiteral("BLOWERS"), 1, 800, 440, 572,
            { { "RPM", 900 }, { "Item Name", "RBI-14" }, { "Shaft Diameter", "0" } });
        frmCart* form = loadCart(mOrder);
        listAllLines(form);
        return form;
    }
    void listAllLines(frmCart* form)
    {
        // Listed by group and type, the two fans give four rows: fan 1's BLOWERS, MOTORS and
        // OPTION, then fan 2's BLOWERS. A new record source needs the refresh before its rows can
        // be searched, and moveFirst gives a known current row.
        form->datOrderDetails->setRecordSource(
            QStringLiteral("select * from [Order Details] where [Order ID]=? order by [Group ID], [Type]"),
            { QVariant(mOrder) });
        form->datOrderDetails->refresh();
        form->datOrderDetails->moveFirst();
    }
    // Reads the table itself, not the data control, and returns one entry per line. A full cart of
    // loadTwoFans is therefore { 1, 1, 1, 2 }, and a fan deleted in part would show as a shorter
    // run of its number.
    QList<int> groupsLeft()
    {
        QList<int> groups;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral(
                     "select [Group ID] from [Order Details] where [Order ID]=? order by [Group ID]"),
                 { QVariant(mOrder) }))
            groups << row.value(0).toInt();
        return groups;
    }
    int32_t mOrder = 0;
};

TEST_F(FrmCartCommandsTest, DeleteFanRemovesEveryLineOfTheSelectedFan)
{
    struct Case {
        const char* name;
        int answer;
        int16_t soundLevel;
        QList<int> left;
        bool animation;
    };
    // Answer 6 is Yes and 7 is No. Yes takes fan 1's three lines and leaves { 2 }. Sound level 3
    // deletes just the same but without the animation dialog.
    const Case cases[] = {
        { "yes", 6, 0, { 2 }, true },
        { "yes_quiet", 6, 3, { 2 }, false },
        { "no", 7, 0, { 1, 1, 1, 2 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        dialogs().calls.clear();
        gSoundLevel = c.soundLevel;
        frmCart* form = loadTwoFans();
        // The current row is the fan's option, not its blower, so the deletion has to find the
        // other lines through the group number.
        ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Type]"), QStringLiteral("OPTION")));
        messages().setNextAnswer(c.answer);
        if (c.animation)
            dialogs().nextModalSteps.push_back([] { return 0; });
        form->cmdDelete_Click();
        EXPECT_EQ(messages().shownTexts(),
            QStringList { "Are you sure you want to delete this Fan from the Cart?" });
        EXPECT_EQ(groupsLeft(), c.left);
        EXPECT_EQ(dialogs().calls.contains(QStringLiteral("modal:frmAVI")), c.animation);
        // The window's list must follow the table: one row after Yes, four after No.
        EXPECT_EQ(form->datOrderDetails->rowCount(), c.left.size());
        form->unload();
        gPriceDb->execute(
            QStringLiteral("delete from [Order Details] where [Order ID]=?"), { QVariant(mOrder) });
    }
}

TEST_F(FrmCartCommandsTest, DeleteFanFailureLeavesEveryLine)
{
    // At this level the deletion runs no animation, so no modal step has to be queued.
    gSoundLevel = 3;
    frmCart* form = loadTwoFans();
    // One line of the fan refuses to go: the whole fan stays.
    gPriceDb->execute(QStringLiteral("create trigger keep_screen before delete on [Order Details] "
                                     "when old.[Item Name] = 'Inlet Screen' "
                                     "begin select raise(abort, 'The line is locked'); end"));
    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 1));
    // The first answer is Yes to the question, the second closes the error box that follows.
    messages().setNextAnswer(6);
    messages().setNextAnswer(1);
    form->cmdDelete_Click();
    ASSERT_EQ(messages().shownTexts().size(), 2);
    EXPECT_TRUE(messages().shownTexts().at(1).contains(QStringLiteral("The line is locked")));
    // The trigger refuses just the Inlet Screen line. The blower and motor lines could go, so
    // finding them still here shows that the deletion is undone as a whole.
    EXPECT_EQ(groupsLeft(), (QList<int> { 1, 1, 1, 2 }));

    // A line without a fan group deletes nothing and says so.
    messages().clear();
    addLine(mOrder, 0, QStringLiteral("USER"), 1, 5, 5, 5);
    // The helper takes the group as a number, so the null is put in afterwards.
    gPriceDb->execute(QStringLiteral("update [Order Details] set [Group ID] = null where [Type] = 'USER'"));
    listAllLines(form);
    form->datOrderDetails->moveFirst(); // Null sorts first
    ASSERT_TRUE(form->datOrderDetails->recordset().value(QStringLiteral("[Group ID]")).isNull());
    messages().setNextAnswer(6);
    messages().setNextAnswer(1);
    form->cmdDelete_Click();
    ASSERT_EQ(messages().shownTexts().size(), 2);
    // Four fan lines and the one without a group make 5. Counting rows avoids groupsLeft, which
    // would turn the null into 0.
    EXPECT_EQ(gPriceDb
                  ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"),
                      { QVariant(mOrder) })
                  .toInt(),
        5);

    // An empty cart asks nothing.
    messages().clear();
    // The trigger has to go first, or it would abort the statement that empties the cart.
    gPriceDb->execute(QStringLiteral("drop trigger keep_screen"));
    gPriceDb->execute(QStringLiteral("delete from [Order Details] where [Order ID]=?"), { QVariant(mOrder) });
    listAllLines(form);
    form->cmdDelete_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty());
}

TEST_F(FrmCartCommandsTest, PlaceOnWorkbenchTakesTheSelectedFan)
{
    gSoundLevel = 3;
    frmCart* form = loadTwoFans();
    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 1));
    // The fan's two options are not in the catalogue: the bench has no place for them, and says so.
    messages().setNextAnswer(1);
    form->cmdEdit_Click();
    // The fan is on the bench under its cart group, and has left the cart.
    EXPECT_TRUE(form->cboList->currentText().startsWith(QStringLiteral("RBI-14:  ")))
        << form->cboList->currentText().toStdString();
    // Two group numbers are in play: gBenchGroupId is back at -1 once the fan is taken, while
    // mCursorGroupId keeps the cart group it came from.
    EXPECT_EQ(gBenchGroupId, -1);
    EXPECT_EQ(form->mCursorGroupId, 1);
    EXPECT_TRUE(form->mBenchFromCart);
    // The cart line holds 1187.6, which the bench keeps rounded to 1188, not cut to 1187.
    EXPECT_EQ(form->mEditedFanRpm, 1188);
    EXPECT_EQ(form->ssTab->currentIndex(), kWorkbenchTab);
    EXPECT_EQ(groupsLeft(), QList<int> { 2 });
    EXPECT_EQ(messages().shownTexts(),
        QStringList {
            DroppedBenchLinesMessage({ QStringLiteral("Option"), QStringLiteral("Inlet Screen") }) });
    messages().clear();

    // A fan already on the bench: Cancel leaves cart and bench as they were.
    form->ssTab->setCurrentIndex(kCartTab);
    // Cleared by hand, so that the check after Cancel can tell an untouched flag from one the
    // command set again.
    form->mBenchFromCart = false;
    listAllLines(form);
    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
    // Answer 2 is Cancel.
    messages().setNextAnswer(2);
    form->cmdEdit_Click();
    EXPECT_EQ(messages().shownTexts(),
        QStringList { "There already is a fan on the workbench.  Only one fan can be on the workbench.  "
                      "Do you want to place the workbench fan in the cart?" });
    EXPECT_EQ(form->mCursorGroupId, 1);
    EXPECT_EQ(form->mEditedFanRpm, 1188);
    EXPECT_FALSE(form->mBenchFromCart);
    EXPECT_EQ(form->ssTab->currentIndex(), kCartTab);
    EXPECT_EQ(groupsLeft(), QList<int> { 2 });
    // No: the bench fan is dropped and the cart fan taken.
    messages().setNextAnswer(7);
    // The current row is still fan 2, since Cancel changed nothing, so the same command can be
    // given again without a new search.
    form->cmdEdit_Click();
    EXPECT_EQ(form->mCursorGroupId, 2);
    EXPECT_EQ(form->mEditedFanRpm, 900);
    EXPECT_TRUE(groupsLeft().isEmpty());
    // Signals are held back so that emptying the choice does not run the handlers of a fan
    // selection at the end of the test.
    const QSignalBlocker quiet(form->cboList);
    form->cboList->setCurrentIndex(-1);
}

// The system's end (a signal) while a cart fan is being taken onto the workbench, after the fan
// that was on the bench was discarded: the end's closing runs from the messages the load lets
// run, and places nothing, never the discarded fan.
TEST_F(FrmCartCommandsTest, TheSystemsEndDuringAWorkbenchLoadNeverPlacesTheFanBefore)
{
    gSoundLevel = 3;
    frmCart* form = loadTwoFans();
    form->cmdAddNew_Click();
    // Looks for the first listed fan that is not an RBI-14, the model of both cart fans, so that
    // the discarded fan cannot be mistaken for one of them. The loop stops as soon as other is
    // set.
    int other = -1;
    for (int i = 0; i < form->cboList->count() && other < 0; ++i)
        if (!form->cboList->itemText(i).startsWith(QStringLiteral("RBI-14")))
            other = i;
    ASSERT_GE(other, 0);
    form->cboList->setCurrentIndex(other);
    messages().clear();
    listAllLines(form);
    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
    messages().setNextAnswer(7); // No: the fan on the bench is discarded

    bool ended = false;
    QString said;
    // The timer fires when events are next processed. The test processes none itself, so ended
    // being true after cmdEdit_Click proves that the closing ran in the middle of the load.
    QTimer::singleShot(0, form, [&] {
        ended = true;
        platform::beginSystemEnd();
        // Captures just what the closing writes, so that the later search for "placed in the cart"
        // is not answered by earlier output.
        testing::internal::CaptureStderr();
        bool cancel = false;
        form->Form_QueryUnload(cancel);
        said = QString::fromStdString(testing::internal::GetCapturedStderr());
    });
    form->cmdEdit_Click();
    ASSERT_TRUE(ended);
    EXPECT_FALSE(said.contains(QStringLiteral("placed in the cart"))) << said.toStdString();
    // Fan 2 went onto the bench; nothing else entered the cart.
    EXPECT_EQ(groupsLeft(), (QList<int> { 1, 1, 1 }));
    // Had the discarded fan been placed, its lines would have stood beside fan 1's three.
    const QSignalBlocker quiet(form->cboList);
    form->cboList->setCurrentIndex(-1);
}

TEST_F(FrmCartCommandsTest, OtherItemsAddAndDelete)
{
    frmCart* form = loadTwoFans();
    form->datOrdersNonTarno->setRecordSource(
        QStringLiteral("select * from [Orders - Non Tarno Items] where [Order ID]=?"), { QVariant(mOrder) });
    form->datOrdersNonTarno->refresh();
    // Nothing to delete: no question.
    form->cmdDeleteNonTarno_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty());

    form->cmdAdd_Click();
    const QList<QSqlRecord> rows = gPriceDb->rows(
        QStringLiteral("select [Quantity], [Notes] from [Orders - Non Tarno Items] where [Order ID]=?"),
        { QVariant(mOrder) });
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(0).toDouble(), 1);
    EXPECT_TRUE(rows.first().value(1).isNull());
    EXPECT_TRUE(form->datOrdersNonTarno->hasCurrent());

    // The order matters, because both cases use the one row added above: No must leave it there
    // for Yes to delete.
    const struct {
        int answer;
        int left;
    } cases[] = { { 7, 1 }, { 6, 0 } };
    for (const auto& c : cases) {
        messages().clear();
        messages().setNextAnswer(c.answer);
        form->cmdDeleteNonTarno_Click();
        EXPECT_EQ(messages().shownTexts(), QStringList { "Are you sure you want to delete this item?" });
        EXPECT_EQ(
            gPriceDb
                ->scalar(QStringLiteral("select count(*) from [Orders - Non Tarno Items] where [Order ID]=?"),
                    { QVariant(mOrder) })
                .toInt(),
            c.left);
    }
}

TEST_F(FrmCartCommandsTest, MotorBoxesWarnOnlyWhenTheUserClearsThem)
{
    frmCart* form = loadCart(addProject());
    // Read at run time, so the expected texts follow whatever number the setting holds.
    const QString plant = kMakerPlantTelephone.read();
    struct Case {
        QCheckBox* box;
        QString text;
    };
    const Case cases[] = {
        { form->chkMotor1725,
            "Manually write in motor rpm on order.  Pricing may be invalid.  Call Plant " + plant },
        { form->chkMotor60Cycle, "Motors other than 60 cycle invalidates pricing.  Call Plant " + plant },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        messages().clear();
        c.box->setChecked(true);
        // Set from code (the data control loading a row): no message.
        c.box->setChecked(false);
        c.box->setChecked(true);
        EXPECT_TRUE(messages().shownTexts().isEmpty());
        messages().setNextAnswer(1);
        // click() emits clicked as a user's click does, while setChecked emits only the toggled
        // signals. That difference is what keeps the loading of a row quiet.
        c.box->click(); // cleared by the user
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown().first().text, c.text);
        EXPECT_EQ(messages().shown().first().style, platform::MsgOk);
        c.box->click(); // ticked again: nothing
        EXPECT_EQ(messages().shown().size(), 1);
    }
}

TEST_F(FrmCartCommandsTest, MarkUpHelpAndCloseButton)
{
    frmCart* form = loadCart(addProject());
    dialogs().nextModalSteps.push_back([] { return 0; });
    form->cmdMarkUpHelp_Click();
    EXPECT_TRUE(dialogs().calls.contains(QStringLiteral("modal:frmMarkupHelp")));
    form->cmdClose_Click();
    EXPECT_FALSE(frmCart::isLoaded());
}

TEST_F(FrmCartCommandsTest, MainWindowCommandsOpenTheCartWithNoFanHandedOver)
{
    MenuForm menu;
    RegisterCartCommands(menu.seam());
    EXPECT_TRUE(CartWindow().installed());
    for (int id : kCartMenuCommands)
        EXPECT_TRUE(menu.hasCommandHandler(id)) << id;

    const int32_t id = addProject();
    gOrderId = id;
    gDefaultMultiplier = 55; // a multiplier was entered: no preferences first
    gDataVersion = gLatestDataVersion;
    // The flag and the transfer row below are leftovers of a fan handed over earlier. Opening the
    // cart from the menu must clear both.
    gCartFromSelection = true;
    gPriceDb->execute(QStringLiteral("insert into [Zephal Transfer] ([Order Id], [Model]) values (?, 'OLD')"),
        { QVariant(id) });
    bool shown = false;
    // This runs while the cart is shown modally. The window is gone once the command returns, so
    // its order number has to be checked here, and the step closes it itself.
    dialogs().nextModalSteps.push_back([&shown, id] {
        shown = frmCart::isLoaded() && frmCart::instance()->datOrders->recordset().number("[Order ID]") == id;
        frmCart::instance()->unload();
        return 0;
    });
    menu.CommandBarsFrame1_Execute(19);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(gCartFromSelection);
    EXPECT_FALSE(frmCart::isLoaded());
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from [Zephal Transfer]")).toInt(), 0);
    // The seam is not owned by the test's menu, so its hook is removed by hand to keep it from
    // reaching later tests.
    CartWindow().showModal = nullptr;
}

} // namespace
