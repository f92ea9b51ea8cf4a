// Every fan of the demo projects comes back onto the workbench with the whole motor choice it was
// sold with, so that a user who takes one back and places it again gets the same price.
#include "cart/workbench_items.h"
#include "cart_window_fixture.h"
#include "platform/gui/data_control.h"
#include "platform/message_service.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>

namespace {

using namespace testing_support;

class DemoProjectsOnTheBench : public CartWindowTest { };

TEST_F(DemoProjectsOnTheBench, EachBeltDriveFanRestoresItsMotorChoice)
{
    const QList<QSqlRecord> fans = gPriceDb->rows(QStringLiteral(
        "select d.[Order ID], d.[Group ID], d.[Item Name] from [Order Details] d join [Orders] o on "
        "o.[Order ID]=d.[Order ID] where d.[Type]='MOTORS' and not o.[System] order by d.[Order ID], "
        "d.[Group ID]"));
    ASSERT_GE(fans.size(), 5);
    for (const QSqlRecord& fan : fans) {
        const int32_t order = fan.value(0).toInt();
        const int32_t group = fan.value(1).toInt();
        SCOPED_TRACE(QStringLiteral("order %1 group %2: %3")
                         .arg(order)
                         .arg(group)
                         .arg(fan.value(2).toString())
                         .toStdString());
        frmCart* form = loadCart(order);
        ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), group));
        form->cmdEdit_Click();
        EXPECT_TRUE(form->mMotorSelected);
        EXPECT_FALSE(form->mMotorPartNumber.isEmpty());
        int checkedVolts = 0;
        for (int line = 1; line <= gTreeItemCount; ++line)
            if (gTreeItems[line].Category == QLatin1String("Motor Volts") && gTreeItems[line].Selected)
                ++checkedVolts;
        EXPECT_EQ(checkedVolts, 1);
        // Dropped again without a question: the fan is still in the database's bench lines only.
        form->cboList->setCurrentIndex(-1);
        messages().clear();
        form->unload();
        messages().clear();
    }
}

} // namespace
