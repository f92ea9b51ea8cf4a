// The cart's menu: saving and closing the project, the preferences brought to the cart, the tips.
#include "cart/cart_window_seam.h"
#include "cart/frm_save_cart.h"
#include "cart/frm_warning.h"
#include "cart_window_fixture.h"
#include "platform/app_settings.h"
#include "platform/dialog_service.h"
#include "platform/gui/data_control.h"
#include "platform/message_service.h"
#include "selection/frm_fan_curve_insert.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

using namespace testing_support;

class FrmCartMenuTest : public CartWindowTest {
protected:
    QSqlRecord order(int32_t id)
    {
        return gPriceDb->rows(QStringLiteral("select * from [Orders] where [Order ID]=?"), { id }).value(0);
    }

    // The next save dialog: the name typed and saved, or discarded with an empty name; offered
    // (when given) receives the name the dialog showed first.
    void answerSaveDialog(const QString& name, QString* offered = nullptr)
    {
        dialogs().nextModalSteps.push_back([name, offered] {
            frmSaveCart* dialog = frmSaveCart::instance();
            if (offered)
                *offered = dialog->txtName->text();
            dialog->txtName->clear();
            dialog->txtName->insert(name);
            if (name.isEmpty())
                dialog->cmdDiscard_Click();
            else
                dialog->cmdSave_Click();
            return 1;
        });
    }

    int saveDialogs() const { return int(dialogs().calls.count(QStringLiteral("modal:frmSaveCart"))); }
};

TEST_F(FrmCartMenuTest, EntriesAreLiveExceptTheProjectFiles)
{
    frmCart* form = loadCart(addProject());
    for (const int id :
        { kCmdOpenProject, kCmdClosePricingFile, kCmdPricingPreferences, kCmdGeneralPricingTips,
            kCmdSaveOpenTips, kCmdEmailTips, kCmdClipboardTips, kCmdWebFreight, kCmdFanToClipboard }) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(form->mCommands.value(id)->isEnabled());
    }
    EXPECT_FALSE(form->mCommands.value(kCmdExportProject)->isEnabled());
    EXPECT_FALSE(form->mCommands.value(kCmdImportProject)->isEnabled());
    // A named project cannot be saved new.
    EXPECT_FALSE(form->mCommands.value(kCmdSaveNewProject)->isEnabled());
}

// Alt+F, which "Pricing &Files" and "&Fan to Clipboard" share, never runs a command: every press
// opens the Pricing Files menu; Fan to Clipboard runs only when it is chosen. The captions stay.
TEST_F(FrmCartMenuTest, AnAccessKeySharedByTwoEntriesRunsNoCommand)
{
    frmCart* form = loadCart(addProject());
    EXPECT_EQ(form->mnuPricingFiles->title(), QStringLiteral("Pricing &Files"));
    QAction* clipboard = form->mCommands.value(kCmdFanToClipboard);
    EXPECT_EQ(clipboard->text(), QStringLiteral("&Fan to Clipboard"));
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QSignalSpy ran(clipboard, &QAction::triggered);
    for (int press = 1; press <= 4; ++press) {
        SCOPED_TRACE(press);
        QTest::keyClick(form, Qt::Key_F, Qt::AltModifier);
        EXPECT_TRUE(form->mnuPricingFiles->isVisible());
        EXPECT_EQ(ran.count(), 0);
        form->mnuPricingFiles->hide();
    }
    // Chosen, it runs.
    clipboard->trigger();
    EXPECT_EQ(ran.count(), 1);
    form->hide();
}

// The bar's own commands from the keyboard: a key that one command alone carries runs it, held
// with Alt or typed after Alt, on the workbench (where "&Place in Cart" carries P too) as on the
// Cart tab; a command chosen with the arrows runs on Enter, Return or Space; Alt then F, which
// "Pricing &Files" shares, runs nothing.
TEST_F(FrmCartMenuTest, ATopLevelCommandRunsByItsOwnKeyOrWhenChosen)
{
    frmCart* form = loadCart(addProject());
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Counted, not run: what each command does is tested with its command.
    QHash<int, QSignalSpy*> ran;
    for (const int id : { kCmdWebFreight, kCmdPricingPreferences, kCmdFanToClipboard }) {
        QObject::disconnect(form->mCommands.value(id), &QAction::triggered, nullptr, nullptr);
        ran.insert(id, new QSignalSpy(form->mCommands.value(id), &QAction::triggered));
    }
    const auto focused = [form] { return QApplication::focusWidget() ? QApplication::focusWidget() : form; };
    const auto type = [&focused](std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys) {
            if (key == Qt::Key_Alt) {
                QTest::keyPress(focused(), Qt::Key_Alt);
                QTest::keyRelease(focused(), Qt::Key_Alt, Qt::AltModifier);
            } else {
                QTest::keyClick(focused(), key);
            }
        }
    };
    const struct {
        const char* name;
        int tab;
        std::function<void()> keys;
        int command; // 0: none runs
    } cases[] = {
        { "alt_w_held", kWorkbenchTab, [form] { QTest::keyClick(form, Qt::Key_W, Qt::AltModifier); },
            kCmdWebFreight },
        { "alt_then_w", kWorkbenchTab,
            [&type] {
                type({ Qt::Key_Alt, Qt::Key_W });
            },
            kCmdWebFreight },
        { "alt_then_p_on_the_workbench", kWorkbenchTab,
            [&type] {
                type({ Qt::Key_Alt, Qt::Key_P });
            },
            kCmdPricingPreferences },
        { "alt_p_held_on_the_cart_tab", kCartTab,
            [form] { QTest::keyClick(form, Qt::Key_P, Qt::AltModifier); }, kCmdPricingPreferences },
        { "alt_then_p_on_the_cart_tab", kCartTab,
            [&type] {
                type({ Qt::Key_Alt, Qt::Key_P });
            },
            kCmdPricingPreferences },
        { "chosen_then_return", kWorkbenchTab,
            [&type] {
                type({ Qt::Key_Alt, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return });
            },
            kCmdWebFreight },
        { "chosen_then_enter", kCartTab,
            [&type] {
                type({ Qt::Key_Alt, Qt::Key_Right, Qt::Key_Enter });
            },
            kCmdPricingPreferences },
        { "chosen_then_space", kWorkbenchTab,
            [&type] {
                type({ Qt::Key_Alt, Qt::Key_Left, Qt::Key_Space });
            },
            kCmdFanToClipboard },
        { "alt_then_shared_f", kCartTab,
            [&type] {
                type({ Qt::Key_Alt, Qt::Key_F });
            },
            0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->ssTab->setCurrentIndex(c.tab);
        for (QSignalSpy* spy : ran)
            spy->clear();
        c.keys();
        for (auto it = ran.cbegin(); it != ran.cend(); ++it)
            EXPECT_EQ(it.value()->count(), it.key() == c.command ? 1 : 0) << "command " << it.key();
        // Whatever the keys left open or chosen goes.
        form->mnuPricingFiles->hide();
        type({ Qt::Key_Escape });
        form->mnuBar->setActiveAction(nullptr);
    }
    qDeleteAll(ran);
    form->hide();
}

TEST_F(FrmCartMenuTest, SaveNewKeepsTheNameOrStaysTemporaryButIsGreyedEitherWay)
{
    // boxText: typed into the Project ID box before saving (null: the new project's date left
    // there). The dialog offers what the box shows; once saved, the boxes show the name and the
    // caption the saved state at once, without the project being opened again.
    struct Case {
        const char* name;
        QString boxText;
        QString typed;
        bool temporaryAfter;
    };
    const Case cases[] = { { "saved", QString(), QStringLiteral("Harbour Lofts"), false },
        { "discarded", QString(), QString(), true },
        { "box_typed_then_saved", QStringLiteral("Dock 4"), QStringLiteral("Dock 4 Annex"), false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gOrderId = 0;
        frmCart* form = loadCart(0);
        ASSERT_TRUE(gProjectNotSaved);
        const int32_t id = gOrderId;
        const QString dated = platform::textOf(order(id).value("Reference"));
        ASSERT_FALSE(dated.isEmpty());
        ASSERT_EQ(form->txtReference->text(), dated);
        if (!c.boxText.isNull())
            form->txtReference->setText(c.boxText);
        const QString shown = form->txtReference->text();
        ASSERT_TRUE(form->mCommands.value(kCmdSaveNewProject)->isEnabled());
        QString offered;
        answerSaveDialog(c.typed, &offered);
        form->mCommands.value(kCmdSaveNewProject)->trigger();
        EXPECT_EQ(offered, shown);
        EXPECT_EQ(platform::boolOf(order(id).value("System")), c.temporaryAfter);
        EXPECT_EQ(gProjectNotSaved, c.temporaryAfter);
        const QString kept = c.typed.isEmpty() ? shown : c.typed;
        EXPECT_EQ(platform::textOf(order(id).value("Reference")), kept);
        EXPECT_EQ(form->txtReference->text(), kept);
        EXPECT_EQ(form->txtProjectIDOrder->text(), kept);
        EXPECT_EQ(form->windowTitle(),
            QStringLiteral("Pricing Project:  ") + kept
                + (c.temporaryAfter ? QStringLiteral(" [NOT Saved]") : QString())
                + QStringLiteral(" US Pricing"));
        EXPECT_FALSE(form->mCommands.value(kCmdSaveNewProject)->isEnabled());
        form->unload();
    }
}

TEST_F(FrmCartMenuTest, CloseOfANamedProjectAsksNothingAndLeavesNoProject)
{
    const int32_t id = addProject();
    addLine(id, 1, QStringLiteral("BLOWERS"), 1, 1000, 550, 715);
    frmCart* form = loadCart(id);
    form->ssTab->setCurrentIndex(kQuotationTab);
    form->CommandBarsFrame1_Execute(kCmdClosePricingFile);
    EXPECT_FALSE(frmCart::isLoaded());
    EXPECT_EQ(gOrderId, 0);
    EXPECT_EQ(saveDialogs(), 0);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
}

// A temporary project is named once: the closing that follows does not ask again, even when the
// user discarded the name.
TEST_F(FrmCartMenuTest, CloseOfATemporaryProjectAsksForTheNameOnce)
{
    for (const QString& typed : { QStringLiteral("Mill Street Annex"), QString() }) {
        SCOPED_TRACE(typed.toStdString());
        dialogs().calls.clear();
        gOrderId = 0;
        frmCart* form = loadCart(0);
        const int32_t id = gOrderId;
        addLine(id, 1, QStringLiteral("BLOWERS"), 1, 1000, 550, 715);
        answerSaveDialog(typed);
        answerSaveDialog(QStringLiteral("asked twice"));
        form->CommandBarsFrame1_Execute(kCmdClosePricingFile);
        EXPECT_FALSE(frmCart::isLoaded());
        EXPECT_EQ(saveDialogs(), 1);
        EXPECT_EQ(gOrderId, 0);
        EXPECT_NE(platform::textOf(order(id).value("Reference")), QStringLiteral("asked twice"));
        dialogs().nextModalSteps.clear();
    }
}

// An empty temporary cart is not worth a name: closing it asks nothing, as closing the window does.
// A fan placed from the bench on the way out gives it a line: the name is asked for then, once.
TEST_F(FrmCartMenuTest, CloseOfAnEmptyTemporaryCartAsksForNoName)
{
    gOrderId = 0;
    loadCart(0)->CommandBarsFrame1_Execute(kCmdClosePricingFile);
    EXPECT_FALSE(frmCart::isLoaded());
    EXPECT_EQ(saveDialogs(), 0);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();

    dialogs().calls.clear();
    gOrderId = 0;
    frmCart* form = loadCart(0);
    const int32_t id = gOrderId;
    ASSERT_GT(form->cboList->count(), 0);
    form->cboList->setCurrentIndex(0);
    ASSERT_TRUE(form->BenchHasFan());
    // No order reminders on the way out.
    for (const char* reminder : { "EmailOrder", "FaxOrder" })
        platform::SaveSetting(
            QLatin1String(kDontShowWarningsSection), QLatin1String(reminder), QStringLiteral("Yes"));
    messages().setNextAnswer(6); // Yes: place the bench fan in the cart
    answerSaveDialog(QStringLiteral("Mill Street Annex"));
    form->CommandBarsFrame1_Execute(kCmdClosePricingFile);
    EXPECT_FALSE(frmCart::isLoaded());
    EXPECT_EQ(saveDialogs(), 1);
    EXPECT_EQ(platform::textOf(order(id).value("Reference")), QStringLiteral("Mill Street Annex"));
    EXPECT_FALSE(platform::boolOf(order(id).value("System")));
}

// Cancelling the close keeps the project current; a bench fan placed on the way out goes into the
// project it was configured in.
TEST_F(FrmCartMenuTest, CloseKeepsTheProjectUntilTheWindowIsSureToClose)
{
    const int32_t id = addProject();
    frmCart* form = loadCart(id);
    ASSERT_GT(form->cboList->count(), 0);
    form->cboList->setCurrentIndex(0);
    ASSERT_TRUE(form->BenchHasFan());

    messages().setNextAnswer(2); // Cancel: back to the workbench
    form->CommandBarsFrame1_Execute(kCmdClosePricingFile);
    EXPECT_TRUE(frmCart::isLoaded());
    EXPECT_EQ(gOrderId, id);
    EXPECT_EQ(form->ssTab->currentIndex(), kWorkbenchTab);

    messages().setNextAnswer(6); // Yes: place it in the cart
    form->CommandBarsFrame1_Execute(kCmdClosePricingFile);
    EXPECT_FALSE(frmCart::isLoaded());
    EXPECT_EQ(gOrderId, 0);
    EXPECT_EQ(
        gPriceDb
            ->scalar(QStringLiteral(
                         "select count(*) from [Order Details] where [Order ID]=? and [Type]='BLOWERS'"),
                { id })
            .toInt(),
        1);
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=0")).toInt(),
        0);
}

TEST_F(FrmCartMenuTest, PreferencesBringTheCartToTheDefaults)
{
    struct Case {
        const char* name;
        float multiplier;
        float markUp;
        int32_t method;
        const char* multiplierBox;
        const char* markUpBox;
        const char* methodShown;
        bool applied;
        double quote; // of the line of list price 1000 after the preferences
    };
    // The project: multiplier 55 %, mark-up 30 %, Method A.
    const Case cases[] = {
        { "all equal", 55, 30, 0, "0.55", "0.3", "Method A", false, 715 },
        { "multiplier differs", 48, 30, 0, "0.48", "0.3", "Method A", true, 624 },
        { "mark-up differs", 55, 25, 0, "0.55", "0.25", "Method A", true, 687.5 },
        // The message says the settings were applied: the method is one of them.
        { "method differs", 55, 30, 1, "0.55", "0.3", "Method B", true, 785.71 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        const int32_t id = addProject();
        addLine(id, 1, QStringLiteral("BLOWERS"), 1, 1000, 550, 715);
        frmCart* form = loadCart(id);
        form->txtNewMultiplier->setText(QStringLiteral("0.55"));
        form->txtNewMarkUp->setText(QStringLiteral("0.3"));
        // The dialog closes with the stored preferences in the globals.
        dialogs().nextModalSteps.push_back([c] {
            gDefaultMultiplier = c.multiplier;
            gDefaultMarkUp = c.markUp;
            gDefaultMarkUpMethod = c.method;
            return 1;
        });
        if (c.applied)
            messages().setNextAnswer(platform::ResultOk);
        form->CommandBarsFrame1_Execute(kCmdPricingPreferences);
        EXPECT_EQ(form->txtNewMultiplier->text(), QString::fromLatin1(c.multiplierBox));
        EXPECT_EQ(form->txtNewMarkUp->text(), QString::fromLatin1(c.markUpBox));
        EXPECT_EQ(form->cboMarkUpMethod->currentText(), QString::fromLatin1(c.methodShown));
        const QStringList expected = c.applied
            ? QStringList { "The new settings have been applied to your cart.  The cart has also been "
                            "re-calculated." }
            : QStringList {};
        EXPECT_EQ(messages().shownTexts(), expected);
        // Recalculated: the line's cost is the list price at the new multiplier, its quote by the
        // new mark-up and method; the project keeps the method.
        const double cost
            = gPriceDb->scalar(
                          QStringLiteral("select [Cost] from [Order Details] where [Order ID]=?"), { id })
                  .toDouble();
        EXPECT_DOUBLE_EQ(cost, 1000 * c.multiplier / 100);
        const double quote
            = gPriceDb
                  ->scalar(QStringLiteral("select [Quote] from [Order Details] where [Order ID]=?"), { id })
                  .toDouble();
        EXPECT_DOUBLE_EQ(quote, c.quote);
        EXPECT_EQ(
            gPriceDb->scalar(
                        QStringLiteral("select [MarkUp Method] from [Orders] where [Order ID]=?"), { id })
                .toInt(),
            c.method);
        form->unload();
    }
    gDefaultMarkUpMethod = 0;
}

TEST_F(FrmCartMenuTest, TipsEntries)
{
    frmCart* form = loadCart(addProject());
    const struct {
        int id;
        const char* text;
    } messagesOfTips[] = {
        { kCmdSaveOpenTips,
            "Pricing files are saved and retrieved using the Save/Open Pricing Files menu item.  They can "
            "only be "
            "viewed and managed in this way as they are all actually contained within one database file." },
        { kCmdEmailTips,
            "Note that Quotations and Orders may be e-mailed directly from any of the Preview screens." },
        { kCmdClipboardTips,
            "Fans on the workbench or in the cart may be placed on the clipboard with the \"To Clipboard\" "
            "Button. The "
            "details can then be pasted into other programs such as Word and Excel. This is intended to save "
            "typing "
            "time for those who do their quotations in other programs." },
    };
    for (const auto& tip : messagesOfTips) {
        messages().clear();
        messages().setNextAnswer(platform::ResultOk);
        form->CommandBarsFrame1_Execute(tip.id);
        EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromLatin1(tip.text) });
    }

    // The general tips: the text window with its pricing-tips box ticked.
    bool ticked = false;
    dialogs().nextModalSteps.push_back([&ticked] {
        ticked = frmFanCurveInsert::isLoaded() && frmFanCurveInsert::instance()->chkPricingTips->isChecked();
        frmFanCurveInsert::instance()->unload();
        return 0;
    });
    form->CommandBarsFrame1_Execute(kCmdGeneralPricingTips);
    EXPECT_TRUE(ticked);

    dialogs().calls.clear();
    form->CommandBarsFrame1_Execute(kCmdWebFreight);
    EXPECT_EQ(dialogs().calls, QStringList { "modal:frmWebFreight" });
}

// The project files and the customer cards are the projects part's: the cart hands them the
// open project and shows what an import brought.
TEST_F(FrmCartMenuTest, ProjectFilesAndCardsGoThroughTheProjectsPart)
{
    const int32_t open = addProject({ { "Reference", "Open One" } });
    const int32_t imported = addProject({ { "Reference", "Came From A File" } });
    static int32_t exported = 0;
    static int32_t importAnswer = 0;
    static int cardsShown = 0;
    exported = 0;
    cardsShown = 0;
    ProjectServices().exportProject = [](int32_t id) {
        exported = id;
        // The boxes' pending edit reached the row before the file was written.
        EXPECT_EQ(platform::textOf(gPriceDb->scalar(
                      QStringLiteral("select [Reference] from [Orders] where [Order ID]=?"), { id })),
            QStringLiteral("Typed Before Export"));
    };
    ProjectServices().importProject = [] { return importAnswer; };
    ProjectServices().showCustomerCards = [] { ++cardsShown; };
    struct Reset {
        ~Reset() { ProjectServices() = {}; }
    } reset;

    frmCart* form = loadCart(open);
    EXPECT_TRUE(form->mCommands.value(kCmdExportProject)->isEnabled());
    EXPECT_TRUE(form->mCommands.value(kCmdImportProject)->isEnabled());
    EXPECT_TRUE(form->cmdProjectLookUp->isEnabled());

    form->txtReference->setText(QStringLiteral("Typed Before Export"));
    form->CommandBarsFrame1_Execute(kCmdExportProject);
    EXPECT_EQ(exported, open);

    // Nothing imported: the cart stays on its project.
    importAnswer = 0;
    form->ssTab->setCurrentIndex(kQuotationTab);
    form->CommandBarsFrame1_Execute(kCmdImportProject);
    EXPECT_EQ(gOrderId, open);
    EXPECT_EQ(form->ssTab->currentIndex(), kQuotationTab);

    importAnswer = imported;
    gProjectNotSaved = true;
    form->CommandBarsFrame1_Execute(kCmdImportProject);
    EXPECT_EQ(gOrderId, imported);
    EXPECT_EQ(form->txtReference->text(), QStringLiteral("Came From A File"));
    EXPECT_EQ(form->ssTab->currentIndex(), kCartTab);
    EXPECT_FALSE(gProjectNotSaved);

    form->cmdProjectLookUp->click();
    EXPECT_EQ(cardsShown, 1);
}

// Leaving a project never named that has lines, for another project chosen or imported, asks as
// closing does: Yes names it in the save dialog, No leaves it unsaved, Cancel stays in the cart
// with nothing opened. A project without lines is left without a word.
TEST_F(FrmCartMenuTest, LeavingATemporaryProjectWithLinesAsksFirst)
{
    const char* const question = "This pricing file has not been saved.  Choose 'Yes' to save it, 'No' to "
                                 "discard it or 'Cancel' to return to the cart.";
    const int32_t other = addProject({ { "Reference", "Riverside Clinic" } });
    // New projects at the other one's multiplier, and no order reminders: closing asks only for a
    // name.
    gDefaultMultiplier = 55;
    for (const char* reminder : { "EmailOrder", "FaxOrder" })
        platform::SaveSetting(
            QLatin1String(kDontShowWarningsSection), QLatin1String(reminder), QStringLiteral("Yes"));
    static int32_t chosen = 0;
    static int leavesOffered = 0;
    chosen = other;
    ProjectFinder().showModal = [] {
        ++leavesOffered;
        gOrderId = chosen;
        gDialogResult = -1;
    };
    ProjectServices().importProject = [] {
        ++leavesOffered;
        return chosen;
    };
    struct Reset {
        ~Reset()
        {
            ProjectFinder() = {};
            ProjectServices() = {};
        }
    } reset;

    struct Case {
        const char* name;
        int command;
        bool lines;
        int answer; // 0: no question
        const char* typed; // the save dialog's name; nullptr: no save dialog
        bool leaves;
        bool temporaryAfter;
    };
    const Case cases[] = {
        { "open_cancel", kCmdOpenProject, true, platform::ResultCancel, nullptr, false, true },
        { "open_yes_named", kCmdOpenProject, true, platform::ResultYes, "Harbour Lofts", true, false },
        { "open_no", kCmdOpenProject, true, platform::ResultNo, nullptr, true, true },
        { "import_cancel", kCmdImportProject, true, platform::ResultCancel, nullptr, false, true },
        { "import_yes_named", kCmdImportProject, true, platform::ResultYes, "Quay Street", true, false },
        { "open_without_lines", kCmdOpenProject, false, 0, nullptr, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        dialogs().calls.clear();
        leavesOffered = 0;
        gOrderId = 0;
        frmCart* form = loadCart(0);
        const int32_t id = gOrderId;
        ASSERT_TRUE(gProjectNotSaved);
        if (c.lines) {
            addLine(id, 1, QStringLiteral("BLOWERS"), 1, 1000, 550, 715);
            form->datOrderDetails->refresh();
        }
        form->ssTab->setCurrentIndex(kCartTab);
        if (c.answer != 0)
            messages().setNextAnswer(c.answer);
        if (c.typed)
            answerSaveDialog(QString::fromLatin1(c.typed));

        form->CommandBarsFrame1_Execute(c.command);

        EXPECT_EQ(messages().shownTexts(), c.answer != 0 ? QStringList { question } : QStringList {});
        if (c.answer != 0)
            EXPECT_EQ(messages().shown().first().buttons(), platform::MsgYesNoCancel);
        EXPECT_EQ(saveDialogs(), c.typed ? 1 : 0);
        EXPECT_EQ(leavesOffered, c.leaves ? 1 : 0);
        EXPECT_EQ(gOrderId, c.leaves ? other : id);
        EXPECT_EQ(form->txtReference->text(),
            c.leaves ? QStringLiteral("Riverside Clinic") : platform::textOf(order(id).value("Reference")));
        EXPECT_EQ(platform::boolOf(order(id).value("System")), c.temporaryAfter);
        if (c.typed)
            EXPECT_EQ(platform::textOf(order(id).value("Reference")), QString::fromLatin1(c.typed));
        // The cart's lines are where they were, whatever the answer.
        EXPECT_EQ(
            gPriceDb->scalar(
                        QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { id })
                .toInt(),
            c.lines ? 1 : 0);
        // A project kept in the cart is asked for a name again on closing.
        if (!c.leaves && c.lines)
            answerSaveDialog(QString());
        EXPECT_TRUE(form->unload());
        EXPECT_TRUE(dialogs().nextModalSteps.empty());
    }
}

} // namespace
