// The demo folder's coil test records rate the fifteen packaged modules of the quick selector
// within 15 % of their typical-ranges lines: each module, selected by "CFM" at both ends of its
// line with the entries its choice defaults, through the quick selector as a user runs it.

#include "coils/engine/coil_state.h"
#include "coils/form1.h"
#include "coils/form3.h"
#include "coils/packaged_modules.h"
#include "demodata/coil_records.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace coils;

namespace {

class DemoCoilModulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setApplicationTitle(coilProgramTitle());
        const QString kelvane = mFolder.file(QStringLiteral("KELVANE"));
        demodata::WriteCoilProgramFolder(kelvane);
        qputenv("KELVANE_HOME", kelvane.toUtf8());
        ASSERT_TRUE(createForm3()->Form_Load());
    }
    void TearDown() override
    {
        destroyForm3();
        qunsetenv("KELVANE_HOME");
    }
    testing_support::TempFolder mFolder;
};

} // namespace

TEST_F(DemoCoilModulesTest, EveryModuleRatesWithinItsTypicalRanges)
{
    Form3* quick = form3();
    EXPECT_EQ(coilState().gBrand, QStringLiteral("Tarno"));
    quick->OptCoil[0]->setChecked(true);
    quick->CmdNext1_Click();
    quick->OptSelectBasedOn[0]->setChecked(true);
    quick->txtSearchFor->setText(QStringLiteral("300"));
    quick->CmdNext2_Click();
    for (int m = 0; m < kModuleCount; ++m) {
        const TypicalRanges typical = typicalRanges(m);
        const double ends[2][2]
            = { { typical.cfmLow, typical.btuLow }, { typical.cfmHigh, typical.btuHigh } };
        for (const auto& end : ends) {
            SCOPED_TRACE(QStringLiteral("module %1 at %2 CFM").arg(m).arg(end[0]).toStdString());
            quick->OptCoil[m]->setChecked(true);
            quick->txtSearchFor->setText(vb::CStr(end[0]));
            quick->CmdCalculate_Click();
            // The one note a default run gives: the size-07 module in the chilled-water casing
            // takes 3.9 GPM of hot water at most, below its default of 4 (then kept at 3.9).
            QStringList expected;
            if (m == 10 && &end == &ends[0])
                expected << QStringLiteral(
                    "GPM has been lowered to the maximum for this coil\rThis keeps the liquid "
                    "velocity under 6 fpm to avoid noise and keep the pressure drop down.");
            EXPECT_EQ(testing_support::messages().shownTexts(), expected);
            testing_support::messages().clear();
            EXPECT_NEAR(vb::Val(quick->TxtCFM->text()), end[0], 1);
            EXPECT_NEAR(vb::Val(quick->TXTTotalCapacity->text()), end[1], 0.15 * end[1]);
            const double airDrop = vb::Val(quick->TxtAirPressureDrop->text());
            EXPECT_GT(airDrop, 0.03);
            EXPECT_LT(airDrop, isCoolingModule(m) ? 1.0 : 0.6);
        }
    }
}
