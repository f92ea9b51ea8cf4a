// The disk of the price database full while the workbench writes its fan: every way the bench
// writes (Place in Cart, Place & Copy Fan, a change stored, the window's closing) says in one box
// what could not be done and that the fan stays on the bench, nothing of it reaches the cart, and
// once the disk has room again the same fan is placed.

#include "cart/bench_left.h"
#include "cart/cart_window_seam.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/product_tree.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/cart_project_mark.h"
#include "shell/shutdown.h"
#include "shell/startup_core.h"
#include "support/finder_project.h"
#include "support/focus_taking_boxes.h"
#include "support/full_disk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <cstring>
#include <optional>

namespace {

using testing_support::CartWindowTest;
using testing_support::FullDiskForSqlite;
using testing_support::messages;

// The window on the demo hospital, the price database on a disk that fills when a test says so.
class CartFullDisk : public CartWindowTest {
protected:
    void SetUp() override
    {
        // The price database is opened on the disk that fills later.
        mDisk.emplace(mTemp.path(), false);
        CartWindowTest::SetUp();
        mForm = loadDemoHospital(mOrder);
        ASSERT_GT(mOrder, 0);
        addOtherItem(mOrder, 2, 100, 130);
        mForm->datOrdersNonTarno->refresh();
        messages().clear();
    }
    void TearDown() override
    {
        FullDiskForSqlite::setFull(false);
        ProjectFinder() = {};
        emptyBenchQuietly();
        CartWindowTest::TearDown();
        gPriceDb.reset();
        mDisk.reset();
    }

    // A saved project other than the one open.
    int32_t otherProject() const
    {
        return gPriceDb
            ->scalar(
                QStringLiteral("select min([Order ID]) from [Orders] where [Order ID]<>? and [System]=0"),
                { mOrder })
            .toInt();
    }

    int detailRows() const
    {
        return gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { mOrder })
            .toInt();
    }

    // The boxes that `act` shows on the full disk after those the answers answer (the last box
    // answered OK).
    QStringList onFullDisk(const std::function<void(frmCart*)>& act, const QList<int>& answers)
    {
        messages().clear();
        for (const int answer : answers)
            messages().setNextAnswer(answer);
        messages().setNextAnswer(platform::ResultOk);
        FullDiskForSqlite::setFull(true);
        act(mForm);
        FullDiskForSqlite::setFull(false);
        return messages().shownTexts().mid(int(answers.size()));
    }

    // What the project's rows hold, every column of every row of its lines and other items.
    QStringList projectRows() const
    {
        QStringList rows;
        for (const char* table : { "Order Details", "Orders - Non Tarno Items", "Orders" })
            rows << testing_support::PriceRowTexts(
                QStringLiteral("select * from [%1] where [Order ID]=? order by rowid")
                    .arg(QLatin1String(table)),
                { mOrder });
        return rows;
    }

    std::optional<FullDiskForSqlite> mDisk;
    int32_t mOrder = 0;
    frmCart* mForm = nullptr;
};

// The same with the XQJ-24 of SF-2A and SF-2B back on the bench.
class BenchFullDisk : public CartFullDisk {
protected:
    void SetUp() override
    {
        CartFullDisk::SetUp();
        ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
        mForm->cmdEdit_Click();
        ASSERT_TRUE(mForm->BenchHasFan());
        messages().clear();
    }
};

// The bench tree as shown (each node's tick and text) and the Selected flags of its lines.
QStringList TreeShown(const frmCart& form)
{
    QStringList shown;
    for (int node = 0; node < form.pvTree->nodeCount(); ++node)
        shown << QString::number(form.pvTree->checkState(node)) + QLatin1Char(' ') + form.pvTree->text(node);
    for (int line = 1; line <= gTreeItemCount; ++line)
        shown << QString::number(gTreeItems[size_t(line)].Selected ? 1 : 0);
    return shown;
}

TEST_F(BenchFullDisk, EveryBenchWriteSaysWhatFailedAndKeepsTheFanOnTheBench)
{
    const QString database = QDir::toNativeSeparators(gPriceDb->path());
    const QString notPlaced = QStringLiteral(
        "The fan could not be placed in the cart and stays on the workbench, because the disk of the price "
        "database %1 is full (")
                                  .arg(database);
    const QString notStored = QStringLiteral(
        "The workbench fan could not be stored and stays on the workbench as it was, because the disk of the "
        "price database %1 is full (")
                                  .arg(database);
    struct Case {
        const char* name;
        std::function<void(frmCart*)> act;
        const QString& start;
        const char* end;
        QList<int> answers; // the boxes' answers before the failure's
    };
    const Case cases[] = {
        { "place_in_cart", [](frmCart* form) { form->cmdSendToCart_Click(); }, notPlaced,
            "). Free space on that disk, then place it again.", {} },
        { "place_and_copy", [](frmCart* form) { form->cmdCopy_Click(); }, notPlaced,
            "). Free space on that disk, then place it again.", {} },
        { "quantity_changed",
            [](frmCart* form) {
                form->cboQuantity->setEditText(QStringLiteral("3"));
                form->cboQuantity_Change();
            },
            notStored, "). Free space on that disk, then change or place it again.", {} },
        // The tick is taken back with all its rules did: the tree shows what the price holds.
        { "option_ticked", [](frmCart* form) { ASSERT_GE(testing_support::TickFirstOpenOption(*form), 0); },
            notStored, "). Free space on that disk, then change or place it again.", {} },
        // The motor branch clicked: its mounting, captions and motor follow, and go back with it.
        { "motor_branch_clicked",
            [](frmCart* form) {
                const int node = form->pvTree->findKey(TreeNodeKey(gTreeMarkers.MotorLine));
                ASSERT_GE(node, 0);
                form->pvTree->setCheckState(node, form->pvTree->checkState(node) == 1 ? 0 : 1);
                form->pvTree_NodeCheck(node);
            },
            notStored, "). Free space on that disk, then change or place it again.", {} },
        // Yes to placing the fan left on the bench: the window stays open with the fan.
        { "closing", [](frmCart* form) { form->cmdClose_Click(); }, notPlaced,
            "). Free space on that disk, then place it again.", { platform::ResultYes } },
    };
    const QString model = mForm->cboList->currentText();
    const QString unit = mForm->txtUnitPrice->text();
    const int rows = detailRows();
    const QStringList tree = TreeShown(*mForm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList shown = onFullDisk(c.act, c.answers);
        ASSERT_EQ(shown.size(), 1) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_TRUE(shown[0].startsWith(c.start)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].endsWith(QLatin1String(c.end))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QLatin1String("database or disk is full"))) << shown[0].toStdString();
        ASSERT_TRUE(frmCart::isLoaded());
        EXPECT_TRUE(mForm->BenchHasFan());
        EXPECT_EQ(mForm->cboList->currentText(), model);
        EXPECT_EQ(mForm->txtUnitPrice->text(), unit);
        EXPECT_EQ(TreeShown(*mForm), tree);
        EXPECT_EQ(detailRows(), rows);
    }

    // With room again the same fan is placed.
    messages().clear();
    mForm->cmdSendToCart_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_GT(detailRows(), rows);
    EXPECT_FALSE(mForm->BenchHasFan());
}

// The system's end that cannot place the bench fan, on a full disk or a database another program
// holds, leaves it on disk as a kill does, says once in the program's words why and what becomes
// of it, and keeps its project, also where the fan is the project's only one, in a cart never
// named too (the next start keeps that under its name); the next start with room places it. The
// end runs as the program runs it: the machine refuses the closing's writes and lets the end's own
// deletes through. A fan the user discarded at Exit goes with its project as before.
enum class BenchFan {
    AmongOthers,
    // The project's other fans and items deleted from its cart.
    Alone,
    // Carried into a project the finder adds: its first fan, never in its cart.
    FirstOfANewProject,
    // Alone, in a cart never named.
    AloneInATemporaryCart,
};

struct EndRefused {
    const char* name;
    bool held;
    const char* said;
    BenchFan fan = BenchFan::AmongOthers;
    // Exit instead: the closing's question about the bench fan answered No, nothing refused.
    bool exitDiscarding = false;
    // The other program holds the database through the end's own deletes as well.
    bool heldThroughTheEnd = false;
};

class AnEndThatCannotPlaceTheFan : public BenchFullDisk, public ::testing::WithParamInterface<EndRefused> { };

TEST_P(AnEndThatCannotPlaceTheFan, LeavesItForTheNextStart)
{
    const EndRefused& c = GetParam();
    if (c.fan == BenchFan::Alone || c.fan == BenchFan::AloneInATemporaryCart) {
        for (int left = 20; left > 0 && mForm->datOrderDetails->rowCount() > 0; --left) {
            mForm->datOrderDetails->moveFirst();
            messages().setNextAnswer(platform::ResultYes);
            mForm->cmdDelete_Click();
        }
        for (int left = 20; left > 0 && mForm->datOrdersNonTarno->rowCount() > 0; --left) {
            mForm->datOrdersNonTarno->moveFirst();
            messages().setNextAnswer(platform::ResultYes);
            mForm->cmdDeleteNonTarno_Click();
        }
        ASSERT_EQ(detailRows(), 0);
    }
    if (c.fan == BenchFan::AloneInATemporaryCart) {
        // As the cart makes a project it opens without one: temporary, and marked as the cart's.
        gPriceDb->execute(QStringLiteral("update [Orders] set [System]=-1 where [Order ID]=?"), { mOrder });
        MarkCartProject(*gPriceDb, mOrder);
        gProjectNotSaved = true;
    }
    if (c.fan == BenchFan::FirstOfANewProject) {
        ProjectFinder().showModal = [] {
            gOrderId
                = AddProjectAsTheFinderDoes(*gPriceDb, QStringLiteral("Added"), QDateTime::currentDateTime());
            gDialogResult = 1;
        };
        mForm->OpenProject();
        ASSERT_NE(gOrderId, mOrder);
        mOrder = gOrderId;
    }
    ASSERT_TRUE(mForm->BenchHasFan());
    ASSERT_GT(
        gPriceDb->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?"), { mOrder })
            .toInt(),
        0);
    messages().clear();
    const QStringList rows = projectRows();
    const auto fanLines = [this] {
        return gPriceDb
            ->scalar(QStringLiteral(
                         "select count(*) from [Order Details] where [Order ID]=? and [Type]='BLOWERS'"),
                { mOrder })
            .toInt();
    };
    const int fansInTheCart = fanLines();
    QString said;
    if (c.exitDiscarding) {
        // Exit as the main window's closing runs it.
        messages().setNextAnswer(platform::ResultNo);
        mForm->close();
        DeleteTemporaryOrders();
        FinishShutdown();
    } else {
        // Typed into a project box and not yet stored: the end's store of the boxes is refused too.
        mForm->txtShipVia->setText(QStringLiteral("Prairie Freightways, liftgate"));
        platform::beginSystemEnd();
        testing::internal::CaptureStderr();
        std::unique_ptr<platform::SqlDatabase> holder;
        const QString database = gPriceDb->path();
        EndAtSystemEnd([this, &c, &holder] {
            if (c.held) {
                // A database held is waited for only briefly.
                sqlite3_busy_timeout(gPriceDb->native(), 20);
                holder = platform::SqlDatabase::openFile(gPriceDb->path());
                holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            } else {
                FullDiskForSqlite::setFull(true);
            }
            mForm->close();
            if (holder && !c.heldThroughTheEnd)
                holder->execute(QStringLiteral("ROLLBACK"));
            FullDiskForSqlite::setFull(false);
        });
        said = QString::fromStdString(testing::internal::GetCapturedStderr());
        if (c.heldThroughTheEnd) {
            holder->execute(QStringLiteral("ROLLBACK"));
            // The end's deletes were refused: the project is there until the next start.
            EXPECT_EQ(
                holder->scalar(QStringLiteral("select count(*) from [Orders] where [Order ID]=?"), { mOrder })
                    .toInt(),
                1)
                << database.toStdString();
        }
        holder.reset();
    }
    ASSERT_FALSE(frmCart::isLoaded());
    // The next start.
    OpenDatabases();
    const bool kept = !c.exitDiscarding;
    if (c.fan == BenchFan::AloneInATemporaryCart) {
        // The cart never named is kept under its name, as the end keeps one whose fan it placed.
        EXPECT_EQ(
            gPriceDb->scalar(QStringLiteral("select [System] from [Orders] where [Order ID]=?"), { mOrder })
                .toInt(),
            0);
        gPriceDb->execute(QStringLiteral("update [Orders] set [System]=-1 where [Order ID]=?"), { mOrder });
        EXPECT_EQ(projectRows(), rows);
        gPriceDb->execute(QStringLiteral("update [Orders] set [System]=0 where [Order ID]=?"), { mOrder });
        EXPECT_EQ(TakeCartProjectKeptAtStart(),
            CartProjectKeptText(
                gPriceDb
                    ->scalar(
                        QStringLiteral("select [Reference] from [Orders] where [Order ID]=?"), { mOrder })
                    .toString()));
    } else if (kept) {
        EXPECT_EQ(projectRows(), rows);
    }
    const QList<LeftBenchFan> fans = PlaceFansLeftOnWorkbench(*gPriceDb);
    if (!kept) {
        EXPECT_EQ(
            gPriceDb->scalar(QStringLiteral("select count(*) from [Orders] where [Order ID]=?"), { mOrder })
                .toInt(),
            0);
        EXPECT_TRUE(fans.isEmpty()) << LeftBenchFansMessage(fans).toStdString();
        EXPECT_EQ(
            gPriceDb
                ->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?"), { mOrder })
                .toInt(),
            0);
        return;
    }
    EXPECT_TRUE(said.contains(QLatin1String(c.said))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("] database is locked"))) << said.toStdString();
    // Said once, as what the end does: nobody can place it again.
    EXPECT_EQ(said.count(QStringLiteral("could not be placed")), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("; it stays on the workbench, and the next start places it.")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("place it again"))) << said.toStdString();
    // The boxes' store refused at the end is said once, as what the end does: no change is there to
    // make again, and nobody to make it.
    EXPECT_FALSE(said.contains(QStringLiteral("make the change again"))) << said.toStdString();
    EXPECT_EQ(said.count(QStringLiteral("could not be stored as Zephal13 ended")), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("; the project keeps what was stored before.")))
        << said.toStdString();

    ASSERT_EQ(fans.size(), 1);
    EXPECT_TRUE(fans[0].placed) << fans[0].error.toStdString();
    EXPECT_EQ(fans[0].fan, QStringLiteral("XQJ-24"));
    EXPECT_EQ(fans[0].orderId, mOrder);
    // The fan in its project's cart once.
    EXPECT_EQ(fanLines(), fansInTheCart + 1);
}

INSTANTIATE_TEST_SUITE_P(Causes, AnEndThatCannotPlaceTheFan,
    ::testing::Values(EndRefused { "full_disk", false, "is full (database or disk is full)" },
        EndRefused { "held_by_another_program", true, "because another program is using the price database" },
        EndRefused { "full_disk_only_fan", false, "is full (database or disk is full)", BenchFan::Alone },
        EndRefused { "held_by_another_program_only_fan", true,
            "because another program is using the price database", BenchFan::Alone },
        EndRefused { "full_disk_first_fan_of_a_new_project", false, "is full (database or disk is full)",
            BenchFan::FirstOfANewProject },
        EndRefused { "held_by_another_program_first_fan_of_a_new_project", true,
            "because another program is using the price database", BenchFan::FirstOfANewProject },
        EndRefused { "full_disk_only_fan_of_a_cart_never_named", false, "is full (database or disk is full)",
            BenchFan::AloneInATemporaryCart },
        EndRefused { "held_by_another_program_only_fan_of_a_cart_never_named", true,
            "because another program is using the price database", BenchFan::AloneInATemporaryCart },
        EndRefused { .name = "held_through_the_ends_deletes_only_fan_of_a_cart_never_named",
            .held = true,
            .said = "because another program is using the price database",
            .fan = BenchFan::AloneInATemporaryCart,
            .heldThroughTheEnd = true },
        EndRefused { "only_fan_discarded_at_exit", false, "", BenchFan::Alone, true }),
    [](const ::testing::TestParamInfo<EndRefused>& info) { return std::string(info.param.name); });

// A bench box whose write on leaving meets the full disk, left by a click on a node of the bench
// tree: the box says so once, the window stays and the click is taken. The box is a window that
// takes the focus, as on the desktop.
TEST_F(BenchFullDisk, ABenchBoxLeftByAClickOnTheTreeSaysOnceThatTheDiskIsFull)
{
    mForm->show();
    QApplication::setActiveWindow(mForm);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mForm));
    mForm->ssTab->setCurrentIndex(kWorkbenchTab);
    const struct {
        const char* name;
        QWidget* box;
    } boxes[] = {
        { "tag", mForm->txtTag },
        { "user notes", mForm->txtUserNotes },
        { "CFM", mForm->txtWorkBenchCFM },
    };
    const testing_support::FocusTakingBoxes desktopBoxes;
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.name);
        messages().clear();
        c.box->setFocus();
        ASSERT_TRUE(c.box->hasFocus());
        // The duty typed again as it stands: only the write fails.
        if (c.box == mForm->txtWorkBenchCFM) {
            const QString cfm = mForm->txtWorkBenchCFM->text();
            QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(c.box, cfm);
        } else {
            QTest::keyClicks(c.box, QStringLiteral("7"));
        }
        QTreeWidgetItem* node = mForm->pvTree->nodeItem(1);
        ASSERT_NE(node, nullptr);
        mForm->pvTree->scrollToItem(node);
        const QPoint at = mForm->pvTree->visualItemRect(node).center();
        messages().setNextAnswer(platform::ResultOk);
        FullDiskForSqlite::setFull(true);
        QTest::mouseClick(mForm->pvTree->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        FullDiskForSqlite::setFull(false);
        ASSERT_TRUE(frmCart::isLoaded());
        ASSERT_EQ(messages().shown().size(), 1) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_TRUE(messages().shownTexts()[0].contains(QLatin1String("database or disk is full")))
            << messages().shownTexts()[0].toStdString();
        EXPECT_TRUE(mForm->BenchHasFan());
        EXPECT_EQ(mForm->pvTree->currentItem(), node);
    }
}

// A typed cell of a grid, stored as the grid stores it when the cell is left.
void TypeIntoCell(platform::DataGrid* grid, const char* caption, const char* text)
{
    platform::DataGridModel* model = grid->gridModel();
    const int column = model->columnByCaption(QLatin1String(caption));
    ASSERT_GE(column, 0);
    ASSERT_GT(model->rowCount(), 0);
    model->setData(model->index(0, column), QLatin1String(text), Qt::EditRole);
}

// The cart's own writes on the full disk: each says in one box what could not be done, the price
// database and what to do, never the engine's words alone, and nothing of it is stored.
TEST_F(CartFullDisk, EveryCartWriteSaysWhatFailedInTheProgramsWords)
{
    const QString database = QDir::toNativeSeparators(gPriceDb->path());
    const auto said = [&database](const char* outcome, const char* then) {
        return QStringLiteral("%1, because the disk of the price database %2 is full (database or disk is "
                              "full). Free space on that disk, then %3.")
            .arg(QLatin1String(outcome), database, QLatin1String(then));
    };
    const int32_t other = otherProject();
    ASSERT_GT(other, 0);
    struct Case {
        const char* name;
        std::function<void(frmCart*)> act;
        QString said;
        QList<int> answers; // the boxes' answers before the failure's
    };
    const Case cases[] = {
        { "cart grid cost",
            [](frmCart* form) {
                form->chkBlowerSummary->setChecked(false);
                TypeIntoCell(form->tgrdOrderDetails, "Your Unit Cost", "123");
            },
            said("The change could not be stored", "make the change again"), {} },
        { "other item quantity", [](frmCart* form) { TypeIntoCell(form->tgrdOrdersNonTarno, "Qty", "3"); },
            said("The change could not be stored", "make the change again"), {} },
        { "order tab duty", [](frmCart* form) { TypeIntoCell(form->tgrdCFM_SP_RPM, "RPM", "1200"); },
            said("The change could not be stored", "make the change again"), {} },
        { "delete fan", [](frmCart* form) { form->cmdDelete_Click(); },
            said("The fan could not be deleted from the cart", "delete it again"), { platform::ResultYes } },
        { "recalculate",
            [](frmCart* form) {
                form->txtNewMultiplier->setText(QStringLiteral("0.5"));
                form->cmdApply_Click();
            },
            said("The cart could not be recalculated", "recalculate it again"), {} },
        // A cell still being typed in when the window closes: its store fails, and the window
        // stays open with the cell to type again rather than closing without it.
        { "closing with a cell being typed",
            [](frmCart* form) {
                // Shown, the window restores the tick of its last run first.
                form->show();
                QCoreApplication::processEvents();
                form->chkBlowerSummary->setChecked(false);
                platform::DataGrid* grid = form->tgrdOrderDetails;
                const QModelIndex cell = grid->gridModel()->index(
                    0, grid->gridModel()->columnByCaption(QStringLiteral("Your Unit Cost")));
                grid->setCurrentIndex(cell);
                grid->edit(cell);
                auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
                ASSERT_NE(editor, nullptr);
                editor->setText(QStringLiteral("123"));
                EXPECT_FALSE(form->unload());
                form->hide();
            },
            said("The change could not be stored", "make the change again"), {} },
        { "place on workbench", [](frmCart* form) { form->cmdEdit_Click(); },
            said("The fan could not be placed on the workbench", "place it on the workbench again"), {} },
        { "switch of project",
            [other](frmCart* form) {
                ProjectFinder().showModal = [other] {
                    gOrderId = other;
                    gDialogResult = 1;
                };
                form->OpenProject();
            },
            said("The project could not be opened", "open it again"), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList rows = projectRows();
        EXPECT_EQ(onFullDisk(c.act, c.answers), QStringList { c.said })
            << messages().shownTexts().join(" | ").toStdString();
        ASSERT_TRUE(frmCart::isLoaded());
        EXPECT_EQ(projectRows(), rows);
    }
}

// A switch of project whose store of the project left's totals is refused (the disk fills there)
// moves nothing: the bench's
// fan, the open project and the window all stay with the project left, and the next switch carries
// the fan.
TEST_F(CartFullDisk, ASwitchRefusedAtTheTotalsOfTheProjectLeftKeepsTheBenchThere)
{
    ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
    mForm->cmdEdit_Click();
    ASSERT_TRUE(mForm->BenchHasFan());
    const int32_t other = otherProject();
    ASSERT_GT(other, 0);
    const auto benchRowsOf = [](int32_t order) {
        return gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?"), { order })
            .toInt();
    };
    const int benchRows = benchRowsOf(mOrder);
    ASSERT_GT(benchRows, 0);
    ProjectFinder().showModal = [other] {
        gOrderId = other;
        gDialogResult = 1;
    };
    // The disk fills as the project left's row is written.
    sqlite3_update_hook(
        gPriceDb->native(),
        [](void*, int operation, const char*, const char* table, sqlite3_int64) {
            if (operation == SQLITE_UPDATE && std::strcmp(table, "Orders") == 0)
                FullDiskForSqlite::setFull(true);
        },
        nullptr);
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    mForm->OpenProject();
    sqlite3_update_hook(gPriceDb->native(), nullptr, nullptr);
    FullDiskForSqlite::setFull(false);
    ASSERT_EQ(messages().shownTexts().size(), 1) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(messages().shownTexts()[0].startsWith(QLatin1String("The project could not be opened")))
        << messages().shownTexts()[0].toStdString();
    EXPECT_EQ(gOrderId, mOrder);
    EXPECT_EQ(int32_t(mForm->datOrders->recordset().number(QStringLiteral("[Order Id]"))), mOrder);
    EXPECT_EQ(benchRowsOf(mOrder), benchRows);
    EXPECT_EQ(benchRowsOf(other), 0);

    messages().clear();
    mForm->OpenProject();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_EQ(gOrderId, other);
    EXPECT_EQ(benchRowsOf(mOrder), 0);
    EXPECT_EQ(benchRowsOf(other), benchRows);
}

// The fan taken from the cart onto the bench, the disk full from the moment it has moved: while the
// first store's refusal is up, the bench's price boxes show the fan's prices as a store that
// succeeds shows them, never those of the bench before it.
TEST_F(CartFullDisk, ThePriceBoxesShowTheFansPricesWhileTheFirstStoresRefusalIsUp)
{
    ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
    QStringList atBox;
    const testing_support::FocusTakingBoxes boxes(
        [this, &atBox] { atBox << mForm->txtUnitPrice->text() << mForm->txtExtendedPrice->text(); });
    // The disk fills once the fan has moved onto the bench: as the first store takes the bench's
    // lines away to write them again.
    sqlite3_update_hook(
        gPriceDb->native(),
        [](void*, int operation, const char*, const char* table, sqlite3_int64) {
            if (operation == SQLITE_DELETE && std::strcmp(table, "Group Cursor") == 0)
                FullDiskForSqlite::setFull(true);
        },
        nullptr);
    messages().setNextAnswer(platform::ResultOk);
    mForm->cmdEdit_Click();
    sqlite3_update_hook(gPriceDb->native(), nullptr, nullptr);
    FullDiskForSqlite::setFull(false);
    ASSERT_EQ(messages().shownTexts().size(), 1) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(messages().shownTexts()[0].startsWith(QLatin1String("The workbench fan could not be stored")))
        << messages().shownTexts()[0].toStdString();
    ASSERT_TRUE(mForm->BenchHasFan());
    ASSERT_TRUE(mForm->cboList->currentText().startsWith(QLatin1String("XQJ-24:")));

    // A store that succeeds shows the fan's prices.
    messages().clear();
    ASSERT_TRUE(mForm->StoreBenchToGroupCursor());
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_EQ(mForm->txtUnitPrice->text(), QStringLiteral("$7,365.00"));
    EXPECT_EQ(mForm->txtExtendedPrice->text(), QStringLiteral("$14,730.00"));
    EXPECT_EQ(atBox, (QStringList { mForm->txtUnitPrice->text(), mForm->txtExtendedPrice->text() }));
}

} // namespace
