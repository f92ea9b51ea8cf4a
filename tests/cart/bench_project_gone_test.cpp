// A project removed behind the cart window (by another copy of the program) while the workbench
// places its fan: the project goes at the moment events run, inside the option quantity dialog,
// after the placing has read the project and before it writes. The placing is refused with nothing
// written, the bench keeps its fan and its prices, and Save & Close offers no order that is gone.

#include "cart/cart_window_seam.h"
#include "cart/frm_adjust_quantity.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "platform/gui/report_engine.h"
#include "platform/message_service.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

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

class BenchProjectGone : public CartWindowTest, public ::testing::WithParamInterface<bool> {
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
// project was removed behind the window: each says so in one box (the writers in the placing's,
// the outputs in the outputs'), writes nothing, opens no dialog, and leaves what the user typed
// or ticked as the window shows it.
struct GoneCase {
    const char* name;
    // The XQJ-24 of SF-2A and SF-2B is taken onto the bench before the project goes.
    bool fanOnBench;
    int tab;
    const char* box;
    std::function<void(frmCart&)> command;
    // The user typed a new basis (0.45, 0.2) not yet applied; else the preferences bring it.
    bool basisTyped = true;
    // The dialogs the command opens before it is refused.
    QStringList dialogs = {};
};

// The user's click on the box of an option of the bench fan that is not ticked: the tick stays
// only if the bench lines take it.
void TickAnOption(frmCart& form)
{
    int node = -1;
    for (int line = 1; line <= gTreeItemCount && node < 0; ++line)
        if (gTreeItems[size_t(line)].Category == QLatin1String("OPTION")
            && !gTreeItems[size_t(line)].Selected)
            node = form.pvTree->findKey(TreeNodeKey(line));
    ASSERT_GE(node, 0);
    form.pvTree->setCheckState(node, 1);
    form.pvTree_NodeCheck(node);
    EXPECT_EQ(form.pvTree->checkState(node), 0);
}

void PrintTo(const GoneCase& c, std::ostream* out)
{
    *out << c.name;
}

const GoneCase kGoneCases[] = {
    { "Recalculate", false, kCartTab, kProjectGone, [](frmCart& f) { f.cmdApply_Click(); } },
    { "PricingPreferences", false, kCartTab, kProjectGone,
        [](frmCart& f) { f.CommandBarsFrame1_Execute(kCmdPricingPreferences); }, false,
        { QStringLiteral("modal:frmSettings") } },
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
};

class CommandOnAProjectGone : public CartWindowTest, public ::testing::WithParamInterface<GoneCase> {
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
    const GoneCase& c = GetParam();
    ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
    if (c.fanOnBench) {
        mForm->cmdEdit_Click();
        ASSERT_TRUE(mForm->BenchHasFan());
    }
    ASSERT_TRUE(mForm->datOrderDetails->hasCurrent());
    ASSERT_TRUE(mForm->datOrdersNonTarno->hasCurrent());
    mForm->ssTab->setCurrentIndex(c.tab);
    if (c.basisTyped) {
        mForm->txtNewMultiplier->setText(QStringLiteral("0.45"));
        mForm->txtNewMarkUp->setText(QStringLiteral("0.2"));
    }
    const QString multiplier = mForm->txtMultiplier->text();
    const QString markUp = mForm->txtMarkUp->text();
    const float cartMultiplier = mForm->mCartMultiplier;
    const float markUpFraction = mForm->mMarkUpFraction;
    const QString benchPrice = mForm->txtExtendedPrice->text();
    const int otherItemsShown = mForm->datOrdersNonTarno->rowCount();
    const int projects = gPriceDb->scalar(QStringLiteral("select count(*) from [Orders]")).toInt();
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

    gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { mOrder });
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    dialogs().calls.clear();
    c.command(*mForm);

    EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromLatin1(c.box) });
    EXPECT_EQ(dialogs().calls, c.dialogs);
    EXPECT_EQ(mServicesRun, 0);
    // Nothing written: no row of the project anywhere, no project made in its place.
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from [Orders]")).toInt(), projects - 1);
    for (const char* table : { "Orders", "Order Details", "Orders - Non Tarno Items", "Group Cursor" })
        EXPECT_EQ(rowsOfProject(table), 0) << table;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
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

INSTANTIATE_TEST_SUITE_P(Commands, CommandOnAProjectGone, ::testing::ValuesIn(kGoneCases),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

} // namespace
