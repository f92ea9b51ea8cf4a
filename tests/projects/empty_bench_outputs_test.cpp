// The bench a placing empties holds nothing, whichever way its fan came: no bench line is left,
// Fan to Clipboard copies nothing and says nothing, the Fan Pricing sheet neither previews nor
// prints, and New Fan (as Delete Fan of a later fan runs it) brings nothing back.

#include "cart/cart_window_fixture.h"
#include "cart/cart_window_seam.h"
#include "cart/transfer_to_cart.h"
#include "engine/engine_globals.h"
#include "platform/gui/data_control.h"
#include "platform/gui/print_service.h"
#include "projects/rpt_fan_pricing.h"
#include "selection/blowersl.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QTabWidget>
#include <functional>

namespace {

using testing_support::CartWindowTest;
using testing_support::dialogs;
using testing_support::messages;
using testing_support::printer;

class EmptyBenchAfterPlacing;

// A way a fan reaches the bench before Place in Cart: one of the selection windows hands it over
// (the cart opens and its load takes the fan onto the bench), or the workbench takes it from the
// cart.
struct PlacingWay {
    const char* name;
    std::function<void(EmptyBenchAfterPlacing&)> benchFan;
};

class EmptyBenchAfterPlacing : public CartWindowTest, public ::testing::WithParamInterface<PlacingWay> {
public:
    // The selection as the window leaves it, handed over through the one door into the cart.
    void handOver(
        const char* series, const char* model, float cfm, float sp, float rpm, float bhp, bool directDrive)
    {
        gSelSeries = QLatin1String(series);
        gSelModel = QLatin1String(model);
        gSelCfm = cfm;
        gSelSp = sp;
        gSelRpm = rpm;
        gSelBhp = bhp;
        gFromDirectDriveScreen = directDrive;
        CartWindow().showModal = [this] { mForm = loadCart(mOrder); };
        TransferSelectionToCart(true, false, false);
        CartWindow() = CartWindowSeam();
    }

    // The XQJ-24 of SF-2A and SF-2B taken from the cart onto the bench.
    void placeCartFanOnBench()
    {
        mForm = loadCart(mOrder);
        ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
        mForm->cmdEdit_Click();
    }

protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        CartReports().fanPricing = [](frmCart& cart) { return MakeFanPricingReport(cart); };
        // The demo's preference: a handed-over fan keeps its motor.
        gCarryMotor = true;
        gSoundLevel = 3;
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        // Up-to-date prices and a multiplier on file: the hand-over asks nothing.
        gLatestDataVersion = gDataVersion = 1202;
        gDefaultMultiplier = 52;
        gRotationText.clear();
        // The motor an earlier hand-over left: a load without a hand-over row must not pick one.
        gTransfer.Motor.MotorType = QStringLiteral("ODP");
        mOrder = gPriceDb
                     ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                         { QString::fromLatin1(demodata::kQuoteHospital) })
                     .toInt();
        ASSERT_GT(mOrder, 0);
        gOrderId = mOrder;
    }
    void TearDown() override
    {
        emptyBenchQuietly();
        CartWindowTest::TearDown();
        CartReports().fanPricing = nullptr;
        CartWindow() = CartWindowSeam();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gCarryMotor = false;
        gFromDirectDriveScreen = false;
        gTransfer.Motor.MotorType.clear();
    }

    int benchLines() const
    {
        return gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?"), { mOrder })
            .toInt();
    }

    int cartFans() const
    {
        return gPriceDb
            ->scalar(QStringLiteral(
                         "select count(*) from [Order Details] where [Order ID]=? and [Type]='BLOWERS'"),
                { mOrder })
            .toInt();
    }

    int32_t mOrder = 0;
    frmCart* mForm = nullptr;
};

const PlacingWay kPlacingWays[] = {
    // Blower Selection's Configure Fan & Submittal: an XQJ-BI plenum fan at 12500 cfm, 2.75 in. wg.
    { "BlowerSelection",
        [](EmptyBenchAfterPlacing& t) {
            t.handOver("XQJ-BI", "XQJ-30BI", 12500, 2.75f, 1650, 8.4f, false);
        } },
    // The direct-drive window: a fixed-speed fan on its speed tap.
    { "DirectDriveWindow",
        [](EmptyBenchAfterPlacing& t) { t.handOver("EDD", "EDD0707HF1", 1400, 0.5f, 1075, 0.38f, true); } },
    // The families window: a product sold without a performance selection.
    { "FamiliesWindow", [](EmptyBenchAfterPlacing& t) { t.handOver("GZ", "GZ-20", 0, 0, 0, 0, false); } },
    { "Workbench", [](EmptyBenchAfterPlacing& t) { t.placeCartFanOnBench(); } },
};

TEST_P(EmptyBenchAfterPlacing, HoldsNothingToCopyOrPrice)
{
    GetParam().benchFan(*this);
    ASSERT_NE(mForm, nullptr);
    ASSERT_TRUE(mForm->BenchHasFan()) << messages().shownTexts().join(" | ").toStdString();
    const int fansBefore = cartFans();

    messages().clear();
    mForm->cmdSendToCart_Click();
    EXPECT_FALSE(mForm->BenchHasFan());
    EXPECT_EQ(cartFans(), fansBefore + 1);
    EXPECT_EQ(benchLines(), 0);

    mForm->ssTab->setCurrentIndex(kWorkbenchTab);
    messages().clear();
    dialogs().calls.clear();
    printer().calls.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    mForm->CommandBarsFrame1_Execute(kCmdFanToClipboard);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
    // The Fan Pricing sheet, previewed and printed by its keys.
    mForm->OutputShortcut(frmCart::kOutputPreview);
    mForm->OutputShortcut(frmCart::kOutputPrint);
    EXPECT_TRUE(dialogs().calls.isEmpty()) << dialogs().calls.join(" | ").toStdString();
    EXPECT_TRUE(printer().calls.isEmpty()) << printer().calls.join(" | ").toStdString();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();

    // New Fan on the empty bench, as Delete Fan of a later fan runs it, loads no hand-over again.
    mForm->cmdAddNew_Click();
    EXPECT_FALSE(mForm->BenchHasFan());
    EXPECT_EQ(benchLines(), 0);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, EmptyBenchAfterPlacing, ::testing::ValuesIn(kPlacingWays),
    [](const ::testing::TestParamInfo<PlacingWay>& info) { return std::string(info.param.name); });

} // namespace
