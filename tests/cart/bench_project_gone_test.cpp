// A project removed behind the cart window (by another copy of the program) while the workbench
// places its fan: the project goes at the moment events run, inside the option quantity dialog,
// after the placing has read the project and before it writes. The placing is refused with nothing
// written, the bench keeps its fan and its prices, and Save & Close offers no order that is gone.

#include "cart/frm_adjust_quantity.h"
#include "cart_window_fixture.h"
#include "platform/gui/data_control.h"
#include "platform/message_service.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using testing_support::CartWindowTest;
using testing_support::dialogs;
using testing_support::messages;

const char* const kProjectGone
    = "This pricing project is no longer in the price database, so nothing can be stored in it.  Open "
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

} // namespace
