// The cart window on the demo's clinic project, tab by tab, as a user sees it. Each tab is
// rendered offscreen; with CART_SCREENSHOTS set to a folder the pictures are written there to be
// looked at.

#include "cart_window_fixture.h"

#include "cart/workbench_tree.h"
#include "demodata/price_projects.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/product_tree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

using testing_support::messages;

class FrmCartScreensTest : public testing_support::CartWindowTest {
protected:
    // The tab rendered; written to $CART_SCREENSHOTS/<name>.png when that is set.
    QImage render(frmCart* form, const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage image = form->grab().toImage();
        const QString folder = qEnvironmentVariable("CART_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        }
        return image;
    }
};

TEST_F(FrmCartScreensTest, EveryTabOfTheClinicProject)
{
    const auto rows = gPriceDb->rows(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
        { QString::fromLatin1(demodata::kProjectClinic) });
    ASSERT_EQ(rows.size(), 1);
    frmCart* form = loadCart(rows.first().value(0).toInt());
    form->resize(1400, 860);
    form->show();
    form->Form_Activate();

    // Cart tab, one row per fan: the three fan groups of the project with their whole price.
    ASSERT_EQ(form->ssTab->currentIndex(), kCartTab);
    EXPECT_EQ(form->ssTab->tabText(kCartTab), QStringLiteral("Cart (6 Fans)"));
    EXPECT_EQ(form->tgrdOrderDetails->model()->rowCount(), 3);
    EXPECT_FALSE(form->txtCartTotalList->text().isEmpty());
    EXPECT_FALSE(render(form, QStringLiteral("cart-summary")).isNull());

    // Every line of every fan.
    form->chkBlowerSummary->setChecked(false);
    EXPECT_GT(form->tgrdOrderDetails->model()->rowCount(), 10);
    EXPECT_FALSE(render(form, QStringLiteral("cart-detailed")).isNull());

    form->ssTab->setCurrentIndex(kOtherItemsTab);
    EXPECT_TRUE(form->tgrdOrdersNonTarno->isVisible());
    EXPECT_FALSE(render(form, QStringLiteral("other-items")).isNull());

    // The Order tab lists fans only and keeps the sender block of the project.
    form->ssTab->setCurrentIndex(kOrderTab);
    EXPECT_TRUE(form->chkBlowerSummary->isChecked());
    EXPECT_EQ(form->tgrdCFM_SP_RPM->model()->rowCount(), 3);
    EXPECT_FALSE(render(form, QStringLiteral("order")).isNull());

    form->ssTab->setCurrentIndex(kQuotationTab);
    EXPECT_EQ(form->txtNewMultiplier->text(), QStringLiteral("0.52"));
    EXPECT_EQ(form->lblTarnoItemsListTitle->text(), QStringLiteral("Brulex Items, List"));
    EXPECT_TRUE(
        form->lblFreightWeightCaption->text().startsWith(QStringLiteral("Add Freight if applicable (")));
    EXPECT_FALSE(render(form, QStringLiteral("quotation")).isNull());

    // Back on the Cart tab the user's detailed view returns.
    form->ssTab->setCurrentIndex(kCartTab);
    EXPECT_FALSE(form->chkBlowerSummary->isChecked());
}

// The Workbench tab with a belt-drive fan configured on it: series, model, duty, a full motor
// choice with its drive and mounting, and an option's description.
TEST_F(FrmCartScreensTest, TheWorkbenchWithAConfiguredFan)
{
    frmCart* form = loadCart(addProject());
    form->resize(1400, 860);
    form->show();
    form->Form_Activate();
    form->ssTab->setTabEnabled(kWorkbenchTab, true);
    form->ssTab->setCurrentIndex(kWorkbenchTab);
    ASSERT_GT(form->cboSeries->count(), 0);
    ASSERT_EQ(form->cboQuantity->count(), 10);

    form->cboSeries->setCurrentIndex(form->cboSeries->findText(QStringLiteral("GK")));
    const int model = form->cboList->findText(QStringLiteral("GK-18:  1-7/16"));
    ASSERT_GE(model, 0);
    form->txtWorkBenchCFM->setText(QStringLiteral("4000"));
    form->txtWorkBenchSP->setText(QStringLiteral("1"));
    form->cboList->setCurrentIndex(model);
    ASSERT_GT(gTreeMarkers.MotorLine, 0);
    EXPECT_NE(form->txtWorkBenchRPM->text().toInt(), 0);

    // The user's ticks, each through the tree's own check event.
    auto tick = [&](const QString& category, const QString& caption) {
        for (int line = 1; line <= gTreeItemCount; ++line) {
            if (gTreeItems[line].Category == category && gTreeItems[line].Caption.startsWith(caption)) {
                const int node = form->pvTree->findKey(TreeNodeKey(line));
                form->pvTree->setCheckState(node, 1);
                form->pvTree_NodeCheck(node);
                return;
            }
        }
        ADD_FAILURE() << "no line " << caption.toStdString();
    };
    tick(QStringLiteral("Motor/Drives"), QStringLiteral("Motor/Drives"));
    tick(QStringLiteral("MOUNTING"), QStringLiteral("Motor and Drives Mounted"));
    tick(QStringLiteral("Motor Type"), QStringLiteral("ODP"));
    tick(QStringLiteral("Motor Phase"), QStringLiteral("3 Phase"));
    tick(QStringLiteral("Motor HP"), QStringLiteral("2 HP"));
    tick(QStringLiteral("Motor Frame Size"), QStringLiteral("143/145"));
    tick(QStringLiteral("Motor Volts"), QStringLiteral("460"));
    tick(QStringLiteral("Motor RPM"), QStringLiteral("1750"));
    EXPECT_FALSE(form->mMotorPartNumber.isEmpty());
    EXPECT_FALSE(form->txtUnitPrice->text().isEmpty());
    for (int line = 1; line <= gTreeItemCount; ++line) {
        if (gTreeItems[line].Category == QLatin1String("OPTION")) {
            form->pvTree->selectNode(form->pvTree->findKey(TreeNodeKey(line)));
            break;
        }
    }
    EXPECT_FALSE(form->txtDescription->text().isEmpty());
    EXPECT_FALSE(render(form, QStringLiteral("workbench")).isNull());

    // Placed in the cart: its group of lines, and a new empty bench.
    gSoundLevel = 3;
    form->cmdSendToCart_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(form->BenchHasFan());
    EXPECT_EQ(form->txtUnitPrice->text(), QStringLiteral("0.00"));
    EXPECT_GT(gPriceDb
                  ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=? and "
                                          "[Type]='BLOWERS'"),
                      { gOrderId })
                  .toInt(),
        0);
    form->ssTab->setCurrentIndex(kCartTab);
    form->chkBlowerSummary->setChecked(false);
    EXPECT_FALSE(render(form, QStringLiteral("cart-after-place")).isNull());

    // Taken back onto the bench: the same model, duty and motor, the tree ticked again.
    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Type]"), QStringLiteral("BLOWERS")));
    form->cmdEdit_Click();
    EXPECT_EQ(form->ssTab->currentIndex(), kWorkbenchTab);
    EXPECT_EQ(form->cboList->currentText(), QStringLiteral("GK-18:  1-7/16"));
    EXPECT_EQ(form->txtWorkBenchCFM->text(), QStringLiteral("4000"));
    EXPECT_TRUE(form->mMotorSelected);
    // Its duty stays in view and can be changed.
    EXPECT_TRUE(form->frameInputs->isVisibleTo(form));
    EXPECT_FALSE(render(form, QStringLiteral("workbench-restored")).isNull());
    {
        const QSignalBlocker quiet(form->cboList);
        form->cboList->setCurrentIndex(-1);
    }
    form->ssTab->setCurrentIndex(kWorkbenchTab);

    // A series with its phase and configuration filters and a two-line motor status.
    form->cboSeries->setCurrentIndex(form->cboSeries->findText(QStringLiteral("MW")));
    EXPECT_TRUE(form->cboPhase->isVisibleTo(form));
    form->lblMotorStatus->setText(QStringLiteral("Motor/Drives included\r\n(NOT Mounted)"));
    EXPECT_FALSE(render(form, QStringLiteral("workbench-filters")).isNull());
    EXPECT_FALSE(form->BenchHasFan());
}

} // namespace
