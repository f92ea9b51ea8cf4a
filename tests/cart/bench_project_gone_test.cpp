// A project removed behind the cart window (by another copy of the program) while the workbench
// places its fan: the project goes at the moment events run, inside the option quantity dialog,
// after the placing has read the project and before it writes. The placing is refused with nothing
// written, the bench keeps its fan and its prices, and Save & Close offers no order that is gone.

#include "cart/cart_window_seam.h"
#include "cart/frm_adjust_quantity.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/product_tree.h"
#include "platform/gui/report_engine.h"
#include "platform/message_service.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <iterator>
#include <tuple>

namespace {

using testing_support::CartWindowTest;
using testing_support::dialogs;
using testing_support::messages;

const char* const kProjectGone
    = "This pricing project is no longer in the price database, so nothing can be stored in it.  Open "
      "another pricing file or start a new one.";
// The outputs' own box for the same cause.
const char* const kNothingToPrint
    = "This pricing project is no longer in the price database, so there is nothing to print.  Open "
      "another pricing file or start a new one.";

// The window on the hospital job.
class HospitalCart : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        mForm = loadDemoHospital(mOrder);
        ASSERT_GT(mOrder, 0);
        messages().clear();
    }
    void TearDown() override
    {
        emptyBenchQuietly();
        CartWindowTest::TearDown();
    }

    int detailRows() const
    {
        return gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { mOrder })
            .toInt();
    }

    int32_t mOrder = 0;
    frmCart* mForm = nullptr;
};

class BenchProjectGone : public HospitalCart, public ::testing::WithParamInterface<bool> { };

// The project goes before Place in Cart (false) or while the option quantity is asked (true).
TEST_P(BenchProjectGone, APlacingIntoAProjectThatIsGoneIsRefusedAndTheBenchKeepsItsFanAndPrices)
{
    const bool goneWhileAsking = GetParam();
    {
        // The XQJ-24 of SF-2A and SF-2B (2 fans) back on the bench, an option of it sold in pairs,
        // so that the placing asks how many to order.
        ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
        mForm->cmdEdit_Click();
        ASSERT_TRUE(mForm->BenchHasFan());
        ASSERT_EQ(
            gPriceDb->execute(QStringLiteral("insert into [Options] ([Part Number], [Multiple Quantity]) "
                                             "select [Code], 2 from [Group Cursor] where [Order Id]=? and "
                                             "[Type]='OPTION' order by [Order] limit 1"),
                { mOrder }),
            1);
        const QString model = mForm->cboList->currentText();
        const QString unit = mForm->txtUnitPrice->text();
        const QString extended = mForm->txtExtendedPrice->text();
        ASSERT_NE(unit, QStringLiteral("0.00"));
        messages().clear();

        const auto removeProject = [this] {
            gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { mOrder });
        };
        int asked = 0;
        if (goneWhileAsking)
            dialogs().nextModalSteps.push_back([&asked, &removeProject] {
                ++asked;
                removeProject();
                frmAdjustQuantity::instance()->cmdClose_Click();
                return 1;
            });
        else
            removeProject();
        messages().setNextAnswer(platform::ResultOk);
        mForm->cmdSendToCart_Click();
        EXPECT_EQ(asked, goneWhileAsking ? 1 : 0);
        EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromLatin1(kProjectGone) });
        EXPECT_EQ(detailRows(), 0);
        // The fan stays on the bench as the user had it, its prices with it.
        EXPECT_TRUE(mForm->BenchHasFan());
        EXPECT_EQ(mForm->cboList->currentText(), model);
        EXPECT_EQ(mForm->txtUnitPrice->text(), unit);
        EXPECT_EQ(mForm->txtExtendedPrice->text(), extended);

        // Save & Close: placing the fan is refused again and the window stays; the fan discarded,
        // the window closes without offering to send an order that is gone.
        messages().clear();
        dialogs().calls.clear();
        messages().setNextAnswer(platform::ResultYes);
        messages().setNextAnswer(platform::ResultOk);
        mForm->cmdClose_Click();
        ASSERT_TRUE(frmCart::isLoaded());
        EXPECT_EQ(messages().shownTexts().value(1), QString::fromLatin1(kProjectGone));
        messages().setNextAnswer(platform::ResultNo);
        mForm->cmdClose_Click();
        EXPECT_FALSE(frmCart::isLoaded());
        EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmWarning")))
            << dialogs().calls.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(detailRows(), 0);
        EXPECT_EQ(
            gPriceDb
                ->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?"), { mOrder })
                .toInt(),
            0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, BenchProjectGone, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
        return info.param ? "GoneWhileTheOptionQuantityIsAsked" : "GoneBeforePlacing";
    });

// Every command of the window that writes under the project shown, and every output, run after the
// project was removed behind the window (whole, or only its row, its lines left to no project):
// each says so in one box (the writers in the placing's, the outputs in the outputs'), writes
// nothing, opens no dialog, and leaves what the user typed or ticked as the window shows it.
struct GoneCase {
    const char* name;
    // The XQJ-24 of SF-2A and SF-2B is taken onto the bench before the project goes.
    bool fanOnBench;
    int tab;
    const char* box;
    std::function<void(frmCart&)> command;
    // What the user did before the project went, after the tab was chosen.
    std::function<void(frmCart&)> before = {};
    // The dialogs the command opens before it is refused.
    QStringList dialogs = {};
};

// The cart grid listing every line of each fan, so that a line's cost and quote can be typed.
void ShowEveryLine(frmCart& form)
{
    form.chkBlowerSummary->setChecked(false);
    ASSERT_TRUE(form.datOrderDetails->hasCurrent());
}

// The cell of a grid's current row under the column of that caption.
QModelIndex CurrentCell(platform::DataGrid* grid, const char* caption)
{
    platform::DataGridModel* model = grid->gridModel();
    const int column = model->columnByCaption(QString::fromLatin1(caption));
    EXPECT_GE(column, 0) << caption;
    return model->index(std::max(grid->control()->bookmark(), 0), column);
}

// A value typed into a cell and stored as the grid stores it; refused, it is not taken.
void TypeIntoCell(platform::DataGrid* grid, const char* caption, const QString& typed)
{
    EXPECT_FALSE(grid->gridModel()->setData(CurrentCell(grid, caption), typed));
}

// The user's click on the box of an option of the bench fan that is not ticked: the tick stays
// only if the bench lines take it.
void TickAnOption(frmCart& form)
{
    const int node = testing_support::TickFirstOpenOption(form);
    ASSERT_GE(node, 0);
    EXPECT_EQ(form.pvTree->checkState(node), 0);
}

void PrintTo(const GoneCase& c, std::ostream* out)
{
    *out << c.name;
}

const GoneCase kGoneCases[] = {
    { "Recalculate", false, kCartTab, kProjectGone, [](frmCart& f) { f.cmdApply_Click(); } },
    // The preferences hold another basis than the one typed: the typed one stays.
    { "PricingPreferences", false, kCartTab, kProjectGone,
        [](frmCart& f) {
            gDefaultMultiplier = 50;
            gDefaultMarkUp = 25;
            f.CommandBarsFrame1_Execute(kCmdPricingPreferences);
        },
        {}, { QStringLiteral("modal:frmSettings") } },
    // With the boxes saved first, and with the fan on the bench kept there.
    { "NewFan", true, kWorkbenchTab, kProjectGone, [](frmCart& f) { f.cmdAddNew_Click(); },
        [](frmCart& f) { f.Form_Activate(); } },
    { "CostTypedInTheCart", false, kCartTab, kProjectGone,
        [](frmCart& f) { TypeIntoCell(f.tgrdOrderDetails, "Your Unit Cost", QStringLiteral("123.45")); },
        ShowEveryLine },
    // The edit still open in its cell is stored as the grid loses the focus.
    { "QuoteLeftInItsCell", false, kCartTab, kProjectGone,
        [](frmCart& f) {
            const QModelIndex cell = CurrentCell(f.tgrdOrderDetails, "Your Marked Up Quote");
            f.tgrdOrderDetails->setCurrentIndex(cell);
            f.tgrdOrderDetails->edit(cell);
            auto* editor = qobject_cast<QLineEdit*>(f.tgrdOrderDetails->indexWidget(cell));
            ASSERT_NE(editor, nullptr);
            editor->setText(QStringLiteral("999"));
            f.tgrdOrderDetails_LostFocus();
            EXPECT_FALSE(f.tgrdOrderDetails->isEditing());
        },
        ShowEveryLine },
    { "DutyTypedOnTheOrderTab", false, kOrderTab, kProjectGone,
        [](frmCart& f) { TypeIntoCell(f.tgrdCFM_SP_RPM, "RPM", QStringLiteral("1500")); } },
    { "OtherItemTyped", false, kOtherItemsTab, kProjectGone,
        [](frmCart& f) { TypeIntoCell(f.tgrdOrdersNonTarno, "Qty", QStringLiteral("3")); } },
    // The e-mail window sent the order while the project went.
    { "OrderSentMark", false, kCartTab, kProjectGone, [](frmCart& f) { f.KeepOrderSent(); } },
    { "PlaceOnWorkbench", false, kCartTab, kProjectGone, [](frmCart& f) { f.cmdEdit_Click(); } },
    { "DeleteCartFan", false, kCartTab, kProjectGone, [](frmCart& f) { f.cmdDelete_Click(); } },
    { "AddOtherItem", false, kOtherItemsTab, kProjectGone, [](frmCart& f) { f.cmdAdd_Click(); } },
    { "DeleteOtherItem", false, kOtherItemsTab, kProjectGone,
        [](frmCart& f) { f.cmdDeleteNonTarno_Click(); } },
    { "SaveNewPricingFile", false, kCartTab, kProjectGone,
        [](frmCart& f) { f.CommandBarsFrame1_Execute(kCmdSaveNewProject); } },
    { "TickAnOption", true, kWorkbenchTab, kProjectGone, TickAnOption },
    { "DeleteBenchFan", true, kWorkbenchTab, kProjectGone, [](frmCart& f) { f.cmdDeleteWorkBench_Click(); } },
    // The options of another cart fan chosen for the bench fan: the list goes back to its prompt.
    { "CopyOptionsFromAnotherFan", true, kWorkbenchTab, kProjectGone,
        [](frmCart& f) {
            ASSERT_GT(f.cboCopyFrom->count(), 1);
            f.cboCopyFrom->setCurrentIndex(1);
            EXPECT_EQ(f.cboCopyFrom->currentIndex(), 0);
        } },
    { "FanToClipboardCart", false, kCartTab, kNothingToPrint,
        [](frmCart& f) { f.CommandBarsFrame1_Execute(kCmdFanToClipboard); } },
    { "FanToClipboardBench", true, kWorkbenchTab, kNothingToPrint,
        [](frmCart& f) { f.CommandBarsFrame1_Execute(kCmdFanToClipboard); } },
    { "FanPricingSheet", true, kWorkbenchTab, kNothingToPrint,
        [](frmCart& f) { f.OutputShortcut(frmCart::kOutputPreview); } },
    { "ExportProject", false, kCartTab, kNothingToPrint,
        [](frmCart& f) { f.CommandBarsFrame1_Execute(kCmdExportProject); } },
    { "Submittal", false, kCartTab, kNothingToPrint, [](frmCart& f) { f.cmdSubmittal_Click(); } },
    { "CombinedSubmittal", false, kCartTab, kNothingToPrint,
        [](frmCart& f) { f.cmdCombinedSubmittal_Click(); } },
    // The typed basis waits for Recalculate, which the gone project cannot take either.
    { "QuotationPreview", false, kQuotationTab, kNothingToPrint,
        [](frmCart& f) { f.cmdPreviewQuotation_Click(); } },
    { "OrderPreview", false, kOrderTab, kNothingToPrint, [](frmCart& f) { f.cmdPreviewOrder_Click(); } },
};

// The project removed whole (its lines with it, as deleting its row does), or only its row, its
// lines left behind under no project.
enum class Removal { Whole, OnlyItsRow };

class CommandOnAProjectGone : public CartWindowTest,
                              public ::testing::WithParamInterface<std::tuple<GoneCase, Removal>> {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        mDefaultMultiplier = gDefaultMultiplier;
        mDefaultMarkUp = gDefaultMarkUp;
        // The preferences hold another basis than the project's.
        gDefaultMultiplier = 45;
        gDefaultMarkUp = 20;
        // Every service a command may reach, counted: none may run.
        ProjectServices().exportProject = [this](int32_t) { ++mServicesRun; };
        CartSubmittals().submittal = [this](frmCart&) { ++mServicesRun; };
        CartSubmittals().combined = [this](frmCart&) { ++mServicesRun; };
        CartReports().fanPricing = [this](frmCart&) {
            ++mServicesRun;
            return std::make_unique<platform::Report>(QStringLiteral("rptFanPricing"));
        };
        mForm = loadDemoHospital(mOrder);
        ASSERT_GT(mOrder, 0);
        addOtherItem(mOrder, 2, 40, 60, 50, QStringLiteral("Roof curb adapter"));
        mForm->datOrdersNonTarno->refresh();
        messages().clear();
    }
    void TearDown() override
    {
        emptyBenchQuietly();
        CartWindowTest::TearDown();
        ProjectServices().exportProject = nullptr;
        CartSubmittals() = CartSubmittalSeam();
        CartReports().fanPricing = nullptr;
        gDefaultMultiplier = mDefaultMultiplier;
        gDefaultMarkUp = mDefaultMarkUp;
    }

    int rowsOfProject(const char* table) const
    {
        return gPriceDb
            ->scalar(QStringLiteral("select count(*) from [%1] where [Order ID]=?").arg(QLatin1String(table)),
                { mOrder })
            .toInt();
    }

    int32_t mOrder = 0;
    frmCart* mForm = nullptr;
    int mServicesRun = 0;
    float mDefaultMultiplier = 0;
    float mDefaultMarkUp = 0;
};

TEST_P(CommandOnAProjectGone, SaysSoWritesNothingAndKeepsWhatTheUserDid)
{
    const auto& [c, removal] = GetParam();
    ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
    if (c.fanOnBench) {
        mForm->cmdEdit_Click();
        ASSERT_TRUE(mForm->BenchHasFan());
    }
    ASSERT_TRUE(mForm->datOrderDetails->hasCurrent());
    ASSERT_TRUE(mForm->datOrdersNonTarno->hasCurrent());
    mForm->ssTab->setCurrentIndex(c.tab);
    if (c.before)
        c.before(*mForm);
    mForm->txtNewMultiplier->setText(QStringLiteral("0.45"));
    mForm->txtNewMarkUp->setText(QStringLiteral("0.2"));
    mForm->txtPurchaseOrder->setText(QStringLiteral("PO typed"));
    const QString multiplier = mForm->txtMultiplier->text();
    const QString markUp = mForm->txtMarkUp->text();
    const float cartMultiplier = mForm->mCartMultiplier;
    const float markUpFraction = mForm->mMarkUpFraction;
    const QString benchPrice = mForm->txtExtendedPrice->text();
    const int otherItemsShown = mForm->datOrdersNonTarno->rowCount();
    const int projects = gPriceDb->scalar(QStringLiteral("select count(*) from [Orders]")).toInt();
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

    // Another program removes it: with the row alone, the lines stay under no project.
    const char* const tables[] = { "Orders", "Order Details", "Orders - Non Tarno Items", "Group Cursor" };
    QList<int> leftRows;
    if (removal == Removal::OnlyItsRow) {
        const QList<QSqlRecord> triggers = gPriceDb->rows(QStringLiteral(
            "select [name] from sqlite_master where [type]='trigger' and [tbl_name]='Orders'"));
        ASSERT_FALSE(triggers.isEmpty());
        for (const QSqlRecord& trigger : triggers)
            gPriceDb->execute(QStringLiteral("drop trigger [%1]").arg(trigger.value(0).toString()));
        for (const char* table : tables)
            leftRows << (QLatin1String(table) == QLatin1String("Orders") ? 0 : rowsOfProject(table));
    } else {
        leftRows = { 0, 0, 0, 0 };
    }
    gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { mOrder });
    const qint64 changes = gPriceDb->scalar(QStringLiteral("select total_changes()")).toLongLong();
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    dialogs().calls.clear();
    c.command(*mForm);

    EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromLatin1(c.box) });
    EXPECT_EQ(dialogs().calls, c.dialogs);
    EXPECT_EQ(mServicesRun, 0);
    // Nothing written anywhere: no row of the project, no line left to no project changed, no
    // project made in its place.
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select total_changes()")).toLongLong(), changes);
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from [Orders]")).toInt(), projects - 1);
    for (int table = 0; table < int(std::size(tables)); ++table)
        EXPECT_EQ(rowsOfProject(tables[table]), leftRows.at(table)) << tables[table];
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
    EXPECT_EQ(mForm->txtPurchaseOrder->text(), QStringLiteral("PO typed"));
    // The boxes keep the new basis, the basis shown stays the project's, and Recalculate is
    // there to try again.
    EXPECT_EQ(mForm->txtNewMultiplier->text(), QStringLiteral("0.45"));
    EXPECT_EQ(mForm->txtNewMarkUp->text(), QStringLiteral("0.2"));
    EXPECT_EQ(mForm->txtMultiplier->text(), multiplier);
    EXPECT_EQ(mForm->txtMarkUp->text(), markUp);
    EXPECT_EQ(mForm->mCartMultiplier, cartMultiplier);
    EXPECT_EQ(mForm->mMarkUpFraction, markUpFraction);
    EXPECT_TRUE(mForm->cmdApply->isEnabled());
    // The bench, its price and the lists show what they showed.
    EXPECT_EQ(mForm->BenchHasFan(), c.fanOnBench);
    EXPECT_EQ(mForm->txtExtendedPrice->text(), benchPrice);
    EXPECT_EQ(mForm->datOrdersNonTarno->rowCount(), otherItemsShown);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandOnAProjectGone,
    ::testing::Combine(
        ::testing::ValuesIn(kGoneCases), ::testing::Values(Removal::Whole, Removal::OnlyItsRow)),
    [](const ::testing::TestParamInfo<std::tuple<GoneCase, Removal>>& info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == Removal::Whole ? "_Whole" : "_OnlyItsRow");
    });

// The lines of one fan removed behind the window, the project kept: Place on Workbench names the
// fan as the grid listed it and says it is no longer in the project, rather than calling an
// empty model missing from the price list; the grid then lists the project as it stands. Whether
// the whole group went or only its fan line (its options still in the project), the fan is gone.
class CartLinesGone : public HospitalCart {
protected:
    void expectFanNamedGone(const QString& removedLines)
    {
        ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
        const QString model = mForm->datOrderDetails->recordset().text(QStringLiteral("[Item Name]"));
        const QString tag = mForm->datOrderDetails->recordset().text(QStringLiteral("[Tag]"));
        ASSERT_FALSE(model.isEmpty());
        ASSERT_FALSE(tag.isEmpty());
        gPriceDb->execute(
            QStringLiteral("delete from [Order Details] where [Order ID]=? and [Group ID]=2 and ")
                + removedLines,
            { mOrder });
        const int linesLeft
            = gPriceDb
                  ->scalar(
                      QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { mOrder })
                  .toInt();

        messages().setNextAnswer(platform::ResultOk);
        mForm->cmdEdit_Click();
        EXPECT_EQ(messages().shownTexts(),
            QStringList {
                QStringLiteral("The fan %1 (tag %2) is no longer in this project, so it cannot be placed "
                               "on the workbench.")
                    .arg(model, tag) });
        EXPECT_FALSE(mForm->BenchHasFan());
        EXPECT_EQ(mForm->ssTab->currentIndex(), kCartTab);
        EXPECT_EQ(gPriceDb
                      ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"),
                          { mOrder })
                      .toInt(),
            linesLeft);
        EXPECT_EQ(
            gPriceDb
                ->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?"), { mOrder })
                .toInt(),
            0);
    }
};

TEST_F(CartLinesGone, PlaceOnWorkbenchNamesTheFanThatLeftTheProject)
{
    expectFanNamedGone(QStringLiteral("1=1"));
    EXPECT_FALSE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
}

TEST_F(CartLinesGone, PlaceOnWorkbenchNamesTheFanWhoseFanLineLeftTheProject)
{
    expectFanNamedGone(QStringLiteral("[Type]='BLOWERS'"));
}

} // namespace
