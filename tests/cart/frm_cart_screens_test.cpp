// The cart window on the demo's clinic project, tab by tab, as a user sees it. Each tab is
// rendered offscreen; with CART_SCREENSHOTS set to a folder the pictures are written there to be
// looked at.

#include "cart_window_fixture.h"

#include "demodata/price_projects.h"
#include "platform/gui/data_grid.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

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
    EXPECT_TRUE(form->lblFreightWeightCaption->text().startsWith(QStringLiteral("Add Freight if applicable (")));
    EXPECT_FALSE(render(form, QStringLiteral("quotation")).isNull());

    // Back on the Cart tab the user's detailed view returns.
    form->ssTab->setCurrentIndex(kCartTab);
    EXPECT_FALSE(form->chkBlowerSummary->isChecked());
}

} // namespace
