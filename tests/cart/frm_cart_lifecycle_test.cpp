// The cart window's loading, activation, resizing, closing and lazy tab layout.
#include "cart/cart_layout.h"
#include "cart/frm_save_cart.h"
#include "cart/frm_warning.h"
#include "cart_window_fixture.h"
#include "platform/app_settings.h"
#include "platform/catalogue_db.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/program_end.h"
#include "platform/gui/twips.h"
#include "platform/gui/vb_colors.h"
#include "shell/cart_project_mark.h"
#include "shell/company_record.h"
#include "shell/gui/menu_form.h"
#include "support/focus_taking_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

using namespace testing_support;

namespace {

class FrmCartLifecycleTest : public CartWindowTest {
protected:
    QSqlRecord order(int32_t id)
    {
        const QList<QSqlRecord> rows
            = gPriceDb->rows(QStringLiteral("select * from [Orders] where [Order ID] = ?"), { QVariant(id) });
        return rows.isEmpty() ? QSqlRecord() : rows.first();
    }
    int orderCount() { return gPriceDb->scalar(QStringLiteral("select count(*) from [Orders]")).toInt(); }
};

TEST_F(FrmCartLifecycleTest, NewProjectTakesCompanyCardDefaultsAndClock)
{
    struct Case {
        const char* name;
        const char* phone;
        const char* fax;
        const char* phoneBlock;
    };
    const Case cases[] = {
        { "phone_and_fax", "2045550100", "2045550101", "\r\n\r\nPhone: 2045550100\r\n    Fax: 2045550101\t" },
        { "phone_only", "2045550100", "", "\r\n\r\nPhone: 2045550100\r\n    " },
        { "fax_only", "", "2045550101", "\r\n\r\nFax: 2045550101\t" },
        { "neither", "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompanyRecord card;
        card.Contact = QStringLiteral("Dana Reyes");
        card.Name = QStringLiteral("Northwind Air");
        card.Street = QStringLiteral("12 Mill Road");
        card.City = QStringLiteral("Brandon");
        card.Prov = QStringLiteral("MB");
        card.Postal = QStringLiteral("R7A 1A1");
        card.Country = QStringLiteral("Canada");
        card.Phone = QLatin1String(c.phone);
        card.Fax = QLatin1String(c.fax);
        SaveCompanyRecord(*gDbfDb, card);
        platform::setClockOverride(QDateTime(QDate(2026, 12, 14), QTime(8, 15, 2)));
        gDefaultMultiplier = 48;
        gDefaultMarkUp = 25;
        gDefaultMarkUpMethod = 1;
        gDefaultValidDays = 45;
        gDefaultTerms = QStringLiteral("Net 30 Days");
        gDefaultFreightTerms = QStringLiteral("Plus Freight");

        const int before = orderCount();
        frmCart* form = loadCart(0);
        ASSERT_EQ(orderCount(), before + 1);
        ASSERT_GT(gOrderId, 0);
        EXPECT_TRUE(gProjectNotSaved);
        const QSqlRecord row = order(gOrderId);
        EXPECT_EQ(platform::textOf(row.value("Order From")),
            QStringLiteral("Dana Reyes\r\nNorthwind Air\r\n12 Mill Road\r\nBrandon MB  R7A 1A1  Canada")
                + QLatin1String(c.phoneBlock));
        EXPECT_EQ(platform::textOf(row.value("Reference")), "Dec 14, 2026 8:15:02 AM");
        EXPECT_EQ(row.value("Order Created").toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(8, 15, 2)));
        EXPECT_EQ(row.value("Ship By Date").toDate(), QDate(2026, 12, 14));
        EXPECT_EQ(row.value("Ship After Date").toDate(), QDate(2026, 12, 14));
        EXPECT_EQ(platform::numberOf(row.value("Multiplier")), 48);
        EXPECT_EQ(platform::numberOf(row.value("Mark Up")), 25);
        EXPECT_EQ(platform::numberOf(row.value("MarkUp Method")), 1);
        EXPECT_EQ(platform::numberOf(row.value("Valid Days")), 45);
        EXPECT_EQ(platform::textOf(row.value("Terms")), "Net 30 Days");
        EXPECT_EQ(platform::textOf(row.value("Freight Notes")), "Plus Freight");
        for (const char* flag : { "Motor 1725", "Motor 60 Cycle", "Active", "System" })
            EXPECT_TRUE(platform::boolOf(row.value(flag))) << flag;
        EXPECT_FLOAT_EQ(form->mOpeningMultiplier, 0.48f);
        // An empty cart opens on a new fan's bench.
        EXPECT_EQ(form->ssTab->currentIndex(), kWorkbenchTab);
        EXPECT_EQ(platform::BackColor(form->txtTag), gRequiredFieldColor);
        EXPECT_EQ(form->cboMarkUpMethod->count(), 2);
        EXPECT_EQ(form->cboPhase->currentText(), "Any");
        EXPECT_EQ(form->cboSubGroups->currentText(), "Any");
        EXPECT_TRUE(messages().shownTexts().isEmpty());
        form->unload();
        gOrderId = 0;
    }
}

// A new project takes the default basis as the user gave it: the defaults are Singles, and a
// multiplier of 0.333 (33.3 as a percentage) widened to a Double would be 33.2999992370605.
TEST_F(FrmCartLifecycleTest, ANewProjectStoresTheDefaultBasisAsGiven)
{
    struct Case {
        const char* name;
        float multiplier, markUp; // the defaults as the settings hold them
        double storedMultiplier, storedMarkUp;
        const char *multiplierBox, *markUpBox;
    };
    const Case cases[] = {
        { "a_third", 0.333f * 100.0f, 0.3f * 100.0f, 33.3, 30, "33.3", "30" },
        { "one_decimal", 60.7f, 41.3f, 60.7, 41.3, "60.7", "41.3" },
        { "whole", 55, 0, 55, 0, "55", "0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gDefaultMultiplier = c.multiplier;
        gDefaultMarkUp = c.markUp;
        gDefaultMarkUpMethod = 0;
        frmCart* form = loadCart(0);
        ASSERT_GT(gOrderId, 0);
        const QSqlRecord row = order(gOrderId);
        EXPECT_EQ(row.value("Multiplier").toDouble(), c.storedMultiplier);
        EXPECT_EQ(row.value("Mark Up").toDouble(), c.storedMarkUp);
        EXPECT_EQ(form->txtMultiplier->text(), QLatin1String(c.multiplierBox));
        EXPECT_EQ(form->txtMarkUp->text(), QLatin1String(c.markUpBox));
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        form->unload();
        messages().clear();
        gOrderId = 0;
    }
}

TEST_F(FrmCartLifecycleTest, EmptyCompanyCardGivesEmptySenderBlockAndTheProjectIsMade)
{
    SaveCompanyRecord(*gDbfDb, CompanyRecord());
    loadCart(0);
    ASSERT_GT(gOrderId, 0);
    EXPECT_EQ(platform::textOf(order(gOrderId).value("Order From")), QString());
    EXPECT_TRUE(messages().shownTexts().isEmpty());
}

TEST_F(FrmCartLifecycleTest, CurrentProjectIsReopenedAndAMissingOneIsReplacedByANewProject)
{
    const int32_t id = addProject({ { "Multiplier", 55 } });
    addLine(id, 1, QStringLiteral("BLOWERS"), 1, 1000, 550, 715);
    const int before = orderCount();
    frmCart* form = loadCart(id);
    EXPECT_EQ(orderCount(), before);
    EXPECT_EQ(gOrderId, id);
    EXPECT_FALSE(form->datOrders->eof());
    EXPECT_FLOAT_EQ(form->mOpeningMultiplier, 0.55f);
    EXPECT_EQ(form->cmdClose->text(), "Save &&  Close Window");
    form->unload();

    // A project gone while it was current: a new one is started, as when none is current,
    // rather than a window with no project row.
    frmCart* missing = loadCart(987654);
    EXPECT_EQ(orderCount(), before + 1);
    EXPECT_NE(gOrderId, 987654);
    EXPECT_FALSE(missing->datOrders->eof());
    EXPECT_TRUE(gProjectNotSaved);
    EXPECT_TRUE(messages().shownTexts().isEmpty());
}

TEST_F(FrmCartLifecycleTest, FirstActivationRestoresSettingsAndUnloadStoresThem)
{
    platform::SaveSetting(QStringLiteral("frmCart"), QStringLiteral("chkBlowerSummary"), QStringLiteral("0"));
    platform::SaveSetting(
        QStringLiteral("frmCart"), QStringLiteral("tgrdOrderDetails_HeadClick"), QStringLiteral("3"));
    frmCart* form = loadCart(addProject());
    EXPECT_FALSE(form->mActivated);
    form->Form_Activate();
    EXPECT_TRUE(form->mActivated);
    EXPECT_TRUE(form->mSettingsRestored);
    EXPECT_FALSE(form->chkBlowerSummary->isChecked());
    EXPECT_EQ(form->mCartSortColumn, 3);
    EXPECT_EQ(gCommandBarHeight, platform::PixelsToTwipsY(form->CommandBarsFrame1->height()));

    // Later activations leave the box, the sort and an e-mailed order as they were.
    form->chkBlowerSummary->setChecked(true);
    form->mCartSortColumn = 5;
    form->MarkOrderEmailed();
    form->Form_Activate();
    EXPECT_TRUE(form->chkBlowerSummary->isChecked());
    EXPECT_EQ(form->mCartSortColumn, 5);
    EXPECT_TRUE(form->OrderEmailedUnchanged());

    form->unload();
    EXPECT_EQ(platform::GetSetting(QStringLiteral("frmCart"), QStringLiteral("chkBlowerSummary")), "1");
    EXPECT_EQ(
        platform::GetSetting(QStringLiteral("frmCart"), QStringLiteral("tgrdOrderDetails_HeadClick")), "5");
}

TEST_F(FrmCartLifecycleTest, SmallWindowSpringsBackAndTabStripFollowsTheWindow)
{
    frmCart* form = loadCart(addProject());
    form->showNormal();
    form->resize(200, 150);
    form->Form_Resize();
    EXPECT_GE(platform::PixelsToTwipsX(form->frameGeometry().width()), kCartMinWidth - 15);
    EXPECT_GE(platform::PixelsToTwipsY(form->frameGeometry().height()), kCartMinHeight - 15);

    form->resize(platform::TwipsToPixelsX(14000), platform::TwipsToPixelsY(10000));
    form->Form_Resize();
    const double tabWidth = platform::PixelsToTwipsX(form->ssTab->width());
    const double expected = platform::PixelsToTwipsX(form->frameGeometry().width())
        - 2 * platform::PixelsToTwipsX(form->ssTab->x()) - 2 * gBorderWidth - 80 - gLayoutMarginX;
    EXPECT_NEAR(tabWidth, expected, 30);
    // The close button sits in the tab strip's lower right corner, the e-mail button beside it.
    EXPECT_NEAR(form->cmdClose->geometry().right(), form->ssTab->geometry().right(),
        platform::TwipsToPixelsX(100 + gLayoutMarginX) + 2);
    EXPECT_LT(form->cmdEmailOrder->geometry().right(), form->cmdClose->x());
    EXPECT_EQ(form->cmdEmailOrder->y(), form->cmdClose->y());

    const QSize before = form->size();
    form->showMinimized();
    form->Form_Resize();
    EXPECT_EQ(form->size(), before);
}

TEST_F(FrmCartLifecycleTest, TabsAreLaidOutOnlyWhenShownAfterAResize)
{
    frmCart* form = loadCart(addProject());
    // Before the first activation nothing is laid out.
    form->mTabLayoutPending.fill(true);
    form->ArrangeTab(kQuotationTab);
    EXPECT_TRUE(form->mTabLayoutPending[kQuotationTab]);

    form->showNormal();
    form->resize(platform::TwipsToPixelsX(14000), platform::TwipsToPixelsY(10000));
    // The empty cart shows a new fan's bench.
    ASSERT_EQ(form->ssTab->currentIndex(), kWorkbenchTab);
    form->Form_Activate(); // resizes: every tab marked, the tab shown laid out
    EXPECT_FALSE(form->mTabLayoutPending[kWorkbenchTab]);
    for (int tab : { kCartTab, kOtherItemsTab, kOrderTab, kQuotationTab })
        EXPECT_TRUE(form->mTabLayoutPending[size_t(tab)]) << tab;

    form->ArrangeTab(kQuotationTab);
    EXPECT_FALSE(form->mTabLayoutPending[kQuotationTab]);
    const int infoWidth = form->frameQuoteInfo->width();
    EXPECT_NEAR(platform::PixelsToTwipsX(infoWidth),
        platform::PixelsToTwipsX(form->ssTab->width())
            - 2
                * platform::PixelsToTwipsX(
                    form->frameQuoteInfo->x() + form->tabQuotation->mapTo(form->ssTab, QPoint(0, 0)).x()),
        30);
    // Shown again without a resize: not laid out again.
    form->frameQuoteInfo->resize(100, form->frameQuoteInfo->height());
    form->ArrangeTab(kQuotationTab);
    EXPECT_EQ(form->frameQuoteInfo->width(), 100);
    // The next resize marks it again.
    form->Form_Resize();
    EXPECT_TRUE(form->mTabLayoutPending[kQuotationTab]);

    // Resizing on the Quotation tab lays out that tab only; the Cart tab follows when shown.
    form->ssTab->setCurrentIndex(kQuotationTab);
    form->Form_Resize();
    EXPECT_FALSE(form->mTabLayoutPending[kQuotationTab]);
    EXPECT_TRUE(form->mTabLayoutPending[kCartTab]);
    form->ssTab->setCurrentIndex(kCartTab);
    EXPECT_FALSE(form->mTabLayoutPending[kCartTab]);
    EXPECT_TRUE(form->mTabLayoutPending[kOrderTab]);

    messages().setNextAnswer(1);
    form->ArrangeTab(7);
    EXPECT_EQ(messages().shownTexts(), QStringList { "The cart window has no tab 7." });
}

TEST_F(FrmCartLifecycleTest, ClosingOffersTheNewDefaultMultiplier)
{
    struct Case {
        const char* name;
        float multiplier; // the fraction Recalculate brought the cart to
        int answer;
        float defaultAfter;
    };
    // 0.3 x 100 in single precision holds 30.0000019073486: the default is 30 as typed.
    const Case cases[] = { { "yes", 0.45f, 6, 45 }, { "no", 0.45f, 7, 55 }, { "yes_thirty", 0.3f, 6, 30 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        gDefaultMultiplier = 55;
        gPriceDb->execute(QStringLiteral("update [Settings] set [Multiplier] = 55"));
        frmCart* form = loadCart(addProject({ { "Multiplier", 55 } }));
        form->mCartMultiplier = c.multiplier;
        messages().setNextAnswer(c.answer);
        EXPECT_TRUE(form->unload());
        ASSERT_EQ(messages().shownTexts(),
            QStringList { QStringLiteral(
                "Do you want to use %1% as the new default Multiplier for all future quotations?")
                              .arg(c.multiplier * 100, 0, 'f', 0) });
        EXPECT_EQ(gDefaultMultiplier, c.defaultAfter);
        EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select [Multiplier] from [Settings]")).toDouble(),
            c.defaultAfter);
        // The next new project of the run starts at the default.
        gOrderId = 0;
        loadCart(0)->unload();
        EXPECT_EQ(platform::numberOf(order(gOrderId).value("Multiplier")), c.defaultAfter);
    }
}

TEST_F(FrmCartLifecycleTest, ClosingANewProjectAsksForANameOnlyWhenItHasLines)
{
    frmCart* empty = loadCart(0);
    EXPECT_TRUE(empty->unload());
    EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmSaveCart")));
    EXPECT_TRUE(gProjectNotSaved);

    gOrderId = 0;
    frmCart* form = loadCart(0);
    addLine(gOrderId, 1, QStringLiteral("BLOWERS"), 1, 1000, 550, 715);
    dialogs().nextModalSteps.push_back([] {
        frmSaveCart* dialog = frmSaveCart::instance();
        dialog->txtName->clear();
        dialog->txtName->insert(QStringLiteral("Riverside Clinic"));
        dialog->cmdSave_Click();
        return 1;
    });
    EXPECT_TRUE(form->unload());
    EXPECT_TRUE(dialogs().calls.contains(QStringLiteral("modal:frmSaveCart")));
    EXPECT_FALSE(gProjectNotSaved);
    const QSqlRecord row = order(gOrderId);
    EXPECT_EQ(platform::textOf(row.value("Reference")), "Riverside Clinic");
    EXPECT_FALSE(platform::boolOf(row.value("System")));
}

// A start after a hard end keeps a never-named project only while the cart has it open: one the
// cart closed with its name declined, or with nothing in it, goes with the other temporary
// projects; one named is a project like any other.
TEST_F(FrmCartLifecycleTest, TheStartAfterAHardEndKeepsOnlyTheNeverNamedProjectTheCartHasOpen)
{
    enum class Left { Open, ClosedNameDeclined, ClosedNamed, ClosedEmpty };
    const struct {
        const char* name;
        Left left;
        bool keptByTheStart;
        bool there;
    } cases[] = {
        { "open_with_lines", Left::Open, true, true },
        { "closed_with_its_name_declined", Left::ClosedNameDeclined, false, false },
        { "closed_named", Left::ClosedNamed, false, true },
        { "closed_empty", Left::ClosedEmpty, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gOrderId = 0;
        frmCart* form = loadCart(0);
        const int32_t project = gOrderId;
        if (c.left != Left::ClosedEmpty)
            addLine(project, 1, QStringLiteral("BLOWERS"), 1, 1000, 550, 715);
        if (c.left != Left::Open) {
            const bool named = c.left == Left::ClosedNamed;
            dialogs().nextModalSteps.push_back([named] {
                frmSaveCart* dialog = frmSaveCart::instance();
                if (!named) {
                    dialog->cmdDiscard_Click();
                    return 0;
                }
                dialog->txtName->clear();
                dialog->txtName->insert(QStringLiteral("Riverside Clinic"));
                dialog->cmdSave_Click();
                return 1;
            });
            EXPECT_TRUE(form->unload());
        }
        // The disk as a kill leaves it, started.
        const std::optional<QString> kept = KeepCartProjectLeftOpen(*gPriceDb);
        EXPECT_EQ(kept.has_value(), c.keptByTheStart);
        if (kept)
            EXPECT_EQ(*kept, platform::textOf(order(project).value("Reference")));
        EXPECT_EQ(!order(project).isEmpty(), c.there);
        if (c.there)
            EXPECT_FALSE(platform::boolOf(order(project).value("System")));
        EXPECT_EQ(
            gPriceDb->scalar(QStringLiteral("select count(*) from [Orders] where [System] <> 0")).toInt(), 0);
        if (frmCart::isLoaded()) {
            gProjectNotSaved = false;
            EXPECT_TRUE(form->unload());
        }
    }
}

// Escape closes nothing: an empty cart would go without a word, a cart with lines would ask its
// closing questions for a key the user meant for a list or a box. The close box still closes.
TEST_F(FrmCartLifecycleTest, EscapeLeavesPricingOpen)
{
    for (const bool lines : { false, true }) {
        SCOPED_TRACE(lines ? "with lines" : "empty");
        gOrderId = 0;
        frmCart* form = loadCart(0);
        if (lines)
            addLine(gOrderId, 1, QStringLiteral("BLOWERS"), 1, 1000, 550, 715);
        form->show();
        dialogs().calls.clear();
        QTest::keyClick(form, Qt::Key_Escape);
        QTest::keyClick(form->ssTab, Qt::Key_Escape);
        EXPECT_TRUE(frmCart::isLoaded());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(dialogs().calls.isEmpty()) << dialogs().calls.join(" | ").toStdString();
        gProjectNotSaved = false;
        EXPECT_TRUE(form->close());
        EXPECT_FALSE(frmCart::isLoaded());
    }
}

TEST_F(FrmCartLifecycleTest, BenchFanQuestionAtClosing)
{
    struct Case {
        const char* name;
        int answer;
        bool closes;
        int tab;
    };
    // Cancel returns to the workbench and asks nothing more; Yes places the fan; No drops it.
    const Case cases[] = { { "cancel", 2, false, kWorkbenchTab }, { "yes", 6, true, kCartTab },
        { "no", 7, true, kCartTab } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        const int32_t order = addProject({ { "Multiplier", 55 } });
        frmCart* form = loadCart(order);
        // The new bench lists every model; the first is chosen.
        ASSERT_GT(form->cboList->count(), 0);
        form->cboList->setCurrentIndex(0);
        form->mCartMultiplier = 0.45f; // a second question, asked only when closing goes on
        messages().setNextAnswer(c.answer);
        messages().setNextAnswer(7);
        EXPECT_EQ(form->unload(), c.closes);
        ASSERT_GE(messages().shownTexts().size(), 1);
        EXPECT_EQ(messages().shownTexts().first(),
            "You left a fan on the workbench.  Choose 'Yes' to place it in the cart, 'No' to discard it or "
            "'Cancel' to return to the workbench.");
        EXPECT_EQ(messages().shownTexts().size(), c.closes ? 2 : 1);
        if (!c.closes) {
            EXPECT_EQ(form->ssTab->currentIndex(), c.tab);
            EXPECT_TRUE(frmCart::isLoaded());
            form->cboList->clear();
            form->mCartMultiplier = form->mOpeningMultiplier;
            form->unload();
        } else if (c.answer == 6) {
            // Placed as the project's first group.
            EXPECT_EQ(gBenchGroupId, 1);
            EXPECT_EQ(
                gPriceDb
                    ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=? and "
                                            "[Group ID]=1 and [Type]='BLOWERS'"),
                        { order })
                    .toInt(),
                1);
        }
    }
}

// The fan placed on the way out is in the cart while the closing goes on asking: the Cart tab
// counts it and the totals hold its price when the e-mail reminder comes up.
TEST_F(FrmCartLifecycleTest, TheCartShowsTheFanPlacedAtClosingWhileTheQuestionsAreUp)
{
    frmCart* form = loadCart(addProject());
    ASSERT_GT(form->cboList->count(), 0);
    form->cboList->setCurrentIndex(0);
    ASSERT_EQ(form->ssTab->tabText(kCartTab), "Cart (Empty)");
    messages().setNextAnswer(6); // place it
    QStringList seen;
    dialogs().nextModalSteps.push_back([&] {
        seen << form->ssTab->tabText(kCartTab) << form->txtBlowerCount->text()
             << form->txtCartTotalList->text();
        frmWarning::instance()->cmdNo_Click();
        return 0;
    });
    dialogs().nextModalSteps.push_back([] {
        frmWarning::instance()->cmdYes_Click();
        return 0;
    });
    EXPECT_TRUE(form->unload());
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0], "Cart (1 Fan)");
    EXPECT_EQ(seen[1], "1");
    EXPECT_FALSE(seen[2].isEmpty());
    EXPECT_NE(seen[2], "$0.00");
}

// A cell edit still open when the window's close box is clicked, with the options hidden so that
// the fan's cost cannot be typed over: the refusal comes first and alone, the closing asks its own
// questions once it is answered, and the typed cost is not stored.
TEST_F(FrmCartLifecycleTest, AnOpenCellEditIsRefusedBeforeTheClosingAsks)
{
    const QString refusal
        = QStringLiteral("You must uncheck 'Hide Options and Accessories' in order to change this amount");
    int32_t order = 0;
    frmCart* form = loadDemoHospital(order);
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->ssTab->setCurrentIndex(kCartTab);
    form->chkBlowerSummary->setChecked(true);
    const auto costs = [order] {
        QStringList all;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral("select [Cost] from [Order Details] where [Order ID]=? order by rowid"),
                 { order }))
            all << platform::textOf(row.value(0));
        return all;
    };
    const QStringList before = costs();
    platform::DataGrid* grid = form->tgrdOrderDetails;
    const QModelIndex cell
        = grid->gridModel()->index(0, grid->gridModel()->columnByCaption(QStringLiteral("Your Unit Cost")));
    ASSERT_TRUE(cell.isValid());
    grid->setFocus();
    grid->setCurrentIndex(cell);
    QTest::keyClick(grid, Qt::Key_9);
    QWidget* editor = grid->indexWidget(cell);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("99"));

    // The boxes take the focus as on the desktop, where the reminder's window taking it would
    // store the cell under it.
    const FocusTakingBoxes desktopBoxes;
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    QStringList boxesAtReminder;
    bool editingAtReminder = true;
    dialogs().nextModalSteps.push_back([&] {
        boxesAtReminder = messages().shownTexts();
        editingAtReminder = grid->isEditing();
        frmWarning::instance()->cmdNo_Click();
        return 0;
    });
    dialogs().nextModalSteps.push_back([] {
        frmWarning::instance()->cmdYes_Click();
        return 0;
    });
    form->close();
    EXPECT_EQ(boxesAtReminder, QStringList { refusal });
    EXPECT_FALSE(editingAtReminder);
    EXPECT_EQ(messages().shownTexts(), QStringList { refusal });
    EXPECT_TRUE(dialogs().nextModalSteps.empty());
    EXPECT_FALSE(frmCart::isLoaded());
    EXPECT_EQ(costs(), before);
}

// Ended by the system, Pricing closes as a user keeping the work would close it, with nobody to
// ask: the bench fan goes into the cart, the typed project boxes are stored, and the unsaved
// project stays under its reference instead of going with the temporary ones. Neither reminder
// nor the default multiplier is asked; stderr says what was kept.
TEST_F(FrmCartLifecycleTest, TheSystemsEndClosesPricingKeepingTheWork)
{
    frmCart* form = loadCart(0);
    const int32_t id = gOrderId;
    ASSERT_TRUE(gProjectNotSaved);
    ASSERT_GT(form->cboList->count(), 0);
    form->cboList->setCurrentIndex(0);
    const QString model = form->cboList->currentText();
    const QString reference = form->txtReference->text();
    form->txtProjectNumber->setText(QStringLiteral("P-2207"));
    form->txtEngineer->setText(QStringLiteral("Barr & Lund"));
    form->mCartMultiplier = 0.45f;
    const float defaultMultiplier = gDefaultMultiplier;

    platform::beginSystemEnd();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(CloseOtherWindows());
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());

    EXPECT_FALSE(frmCart::isLoaded());
    const QSqlRecord row = order(id);
    EXPECT_EQ(platform::numberOf(row.value("System")), 0);
    EXPECT_EQ(platform::textOf(row.value("Reference")), reference);
    EXPECT_EQ(platform::textOf(row.value("Project Number")), "P-2207");
    EXPECT_EQ(platform::textOf(row.value("Engineer")), "Barr & Lund");
    EXPECT_EQ(gPriceDb
                  ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=? and "
                                          "[Type]='BLOWERS'"),
                      { id })
                  .toInt(),
        1);
    EXPECT_FALSE(gProjectNotSaved);
    EXPECT_EQ(gDefaultMultiplier, defaultMultiplier);
    for (const QString& line :
        { QStringLiteral("Pricing: the workbench fan %1 placed in the cart").arg(model),
            QStringLiteral("Pricing: project \"%1\" kept with its lines").arg(reference) })
        EXPECT_TRUE(said.contains(line)) << said.toStdString();
    // Its line names the project as the closing left it: kept, no longer "[NOT Saved]".
    EXPECT_TRUE(said.contains(
        QStringLiteral("\"Pricing Project:  %1 US Pricing\" closed, keeping what it writes at its closing")
            .arg(reference)))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("NOT Saved"))) << said.toStdString();
    for (const char* question : { "You left a fan", "Would you like to email", "Do you want to use" })
        EXPECT_FALSE(said.contains(QLatin1String(question))) << question;
}

} // namespace

// What the user typed into the project's boxes is stored with the project when the window
// closes, with the totals the window computed; a row that cannot be stored keeps it open.
TEST_F(FrmCartLifecycleTest, ClosingStoresTheTypedProjectFields)
{
    const int32_t id = addProject();
    addLine(id, 1, QStringLiteral("BLOWERS"), 2, 1000, 550, 715);
    frmCart* form = loadCart(id);
    form->txtEngineer->setText(QStringLiteral("Barr & Lund"));
    // Not a number, a number past what the field holds (said as typed, with the range), and a
    // purchase order past its field's width (left in its box to be shortened).
    const struct {
        QLineEdit* box;
        QString typed;
        QString said;
        QString after; // what the box then holds for the closing that stores
    } refused[] = {
        { form->txtValidDays, "abc",
            "The text 'abc' cannot be stored in 'Valid Days': it takes a whole number from -32768 to 32767.",
            "45" },
        { form->txtValidDays, "40000",
            "The number 40000 cannot be stored in 'Valid Days': it takes a whole number from -32768 to "
            "32767.",
            "45" },
        { form->txtPurchaseOrder, QString(300, 'P'),
            "The field 'Purchase Order' is too small to accept the amount of data you attempted to add.  The "
            "text has 300 characters: shorten it to 255.",
            "PO 4471" },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed.left(10).toStdString());
        messages().clear();
        c.box->setText(c.typed);
        messages().setNextAnswer(1);
        EXPECT_FALSE(form->unload());
        EXPECT_EQ(messages().shownTexts(), QStringList { c.said });
        EXPECT_TRUE(frmCart::isLoaded());
        EXPECT_EQ(c.box->text(), c.typed);
        EXPECT_NE(platform::numberOf(order(id).value("Valid Days")), 40000);
        EXPECT_TRUE(order(id).value("Purchase Order").isNull());
        c.box->setText(c.after);
    }

    EXPECT_TRUE(form->unload());
    const QSqlRecord row = order(id);
    EXPECT_EQ(platform::textOf(row.value("Engineer")), "Barr & Lund");
    EXPECT_EQ(platform::textOf(row.value("Purchase Order")), "PO 4471");
    EXPECT_EQ(platform::numberOf(row.value("Valid Days")), 45);
    EXPECT_EQ(platform::numberOf(row.value("Tarno List")), 2000);
    EXPECT_EQ(platform::numberOf(row.value("Total Quote")), 1430);
}

// At the system's end nobody can shorten a refused text: the project's row keeps everything else
// typed, the refused field as last stored, and the refusal goes to the standard error stream. A
// total worked out from a refused box is worked out from what is stored.
TEST_F(FrmCartLifecycleTest, TheSystemsEndStoresTheTypedProjectFieldsButTheRefusedOne)
{
    const int32_t id = addProject();
    addLine(id, 1, QStringLiteral("BLOWERS"), 2, 1000, 550, 715);
    gPriceDb->execute(QStringLiteral("update [Orders] set [Valid Days]=30, [Purchase Order]='PO 4470', "
                                     "[Freight]=50 where [Order ID]=?"),
        { id });
    frmCart* form = loadCart(id);
    form->txtPurchaseOrder->setText(QString(300, 'P'));
    form->txtValidDays->setText(QStringLiteral("45"));
    form->txtEngineer->setText(QStringLiteral("Barr & Lund"));
    form->txtFreight->setText(QStringLiteral("12 each"));

    platform::beginSystemEnd();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(form->unload());
    const std::string said = testing::internal::GetCapturedStderr();

    const QSqlRecord row = order(id);
    EXPECT_EQ(platform::numberOf(row.value("Valid Days")), 45);
    EXPECT_EQ(platform::textOf(row.value("Engineer")), "Barr & Lund");
    EXPECT_EQ(platform::textOf(row.value("Purchase Order")), "PO 4470");
    EXPECT_EQ(platform::numberOf(row.value("Freight")), 50);
    EXPECT_EQ(platform::numberOf(row.value("Total Quote")), 1430 + 50);
    EXPECT_NE(
        said.find("The field 'Purchase Order' is too small to accept the amount of data you attempted to "
                  "add.  The text has 300 characters: shorten it to 255."),
        std::string::npos)
        << said;
    EXPECT_NE(said.find("The text '12 each' cannot be stored in"), std::string::npos) << said;
}
