// Every product the families window offers on the demo folder, the way a user reaches it: Blower
// Selection's product tree opens the window on each family, each product is handed over with
// Configure Fan & Submittal and placed in one cart there; the cart then prints each line's
// Submittal and the Combined Submittal of the whole cart. None asks for a duty, and no box shows
// but the demo's own missing page pictures.
#include "cart/cart_commands.h"
#include "cart/cart_window_fixture.h"
#include "cart/cart_window_seam.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/product_tree.h"
#include "platform/gui/report_engine.h"
#include "platform/message_service.h"
#include "selection/blowersl.h"
#include "selection/cart_transfer_seam.h"
#include "selection/no_selection_products_seam.h"
#include "shell/main_window_seam.h"
#include "submittals/cart_submittals.h"
#include "submittals/frm_combined_submittal_settings.h"
#include "submittals/frm_no_selection_products.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <QSqlRecord>

using namespace testing_support;
using platform::DataControl;
using platform::DataGrid;

namespace {

class NoSelectionProductsInCart : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        mCartWindow = CartWindow();
        mTransfer = CartTransfer();
        mProducts = NoSelectionProducts();
        gPriceWarningShown = true;
        gDefaultMultiplier = 52;
        gPriceField = QStringLiteral("US Price");
        gPriceCountry = QStringLiteral("US");
        gCanadaPricing = false;
        RegisterCartCommands(MainWindowSeam());
        InstallCartSubmittals();
        InstallNoSelectionProducts();
        Blowersl::directDriveWindow() = [] {};
    }

    void TearDown() override
    {
        if (frmNoSelectionProducts::isLoaded())
            frmNoSelectionProducts::instance()->unload();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        CartWindow() = mCartWindow;
        CartTransfer() = mTransfer;
        NoSelectionProducts() = mProducts;
        Blowersl::directDriveWindow() = nullptr;
        CartWindowTest::TearDown();
    }

    // The boxes shown since the last look.
    QStringList boxesShown()
    {
        const QStringList shown = messages().shownTexts();
        messages().clear();
        return shown;
    }

    // Each product row of the window's family (the first row of each model), handed over with
    // Configure Fan & Submittal and placed in the cart that opens; "series|model" of each.
    QStringList placeEveryProduct(frmNoSelectionProducts& form)
    {
        DataGrid* grid = nullptr;
        for (DataGrid* candidate : form.findChildren<DataGrid*>())
            if (candidate->isVisibleTo(&form))
                grid = candidate;
        if (!grid) {
            ADD_FAILURE() << form.windowTitle().toStdString() << ": no list shown";
            return {};
        }
        DataControl* rows = grid->control();
        QStringList placed;
        QSet<QString> seen;
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QString model = rows->recordset().valueAt(row, QStringLiteral("Model")).toString();
            if (model.isEmpty() || seen.contains(model))
                continue;
            seen << model;
            SCOPED_TRACE(model.toStdString());
            EXPECT_TRUE(rows->moveTo(row));
            bool opened = false;
            dialogs().nextModalSteps.push_back([&] {
                opened = true;
                frmCart* cart = frmCart::instance();
                EXPECT_EQ(cart->cboList->currentText(), model);
                cart->cmdSendToCart_Click();
                EXPECT_FALSE(cart->BenchHasFan()) << "not placed";
                placed << gSelSeries + QLatin1Char('|') + gSelModel;
                return 0;
            });
            form.cmdCart_Click();
            EXPECT_TRUE(opened);
            EXPECT_EQ(boxesShown(), QStringList());
        }
        return placed;
    }

    CartWindowSeam mCartWindow;
    CartTransferSeam mTransfer;
    NoSelectionProductsSeam mProducts;
};

TEST_F(NoSelectionProductsInCart, EveryFamilyAndProductIsPlacedAndPrinted)
{
    const int32_t order = addProject({ { "Reference", "Every product" } });
    gOrderId = order;

    // Every family node of the tree, once per family box it ticks.
    Blowersl* selection = Blowersl::instance();
    QStringList families;
    QStringList placed;
    QSet<QString> boxes;
    for (int node = 0; node < selection->pvTree->nodeCount(); ++node) {
        const QString key = selection->pvTree->key(node);
        const QString box = NoSelectionFamilyBox(key);
        if (box.isEmpty() || boxes.contains(box))
            continue;
        boxes << box;
        SCOPED_TRACE(key.toStdString());
        dialogs().nextModalSteps.push_back([&] {
            frmNoSelectionProducts* form = frmNoSelectionProducts::instance();
            families << form->windowTitle();
            placed << placeEveryProduct(*form);
            return 0;
        });
        selection->pvTree_NodeClick(node);
        EXPECT_FALSE(frmNoSelectionProducts::isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The fifteen families of the window, all on the demo's tree.
    EXPECT_EQ(boxes.size(), 15) << families.join(QLatin1String(", ")).toStdString();
    EXPECT_GE(placed.size(), 40);
    // The mixed-flow inline fans and the BLQ exhausters among them.
    for (const char* product : { "FFPRO|MXI-4", "FFPRO|MXI-8", "BLQ|BLQ-70" })
        EXPECT_TRUE(placed.contains(QLatin1String(product))) << product;

    // One cart line per product, each priced.
    const QList<QSqlRecord> lines = gPriceDb->rows(
        QStringLiteral("select * from [Order Details] where [Order ID]=? and [Type]='BLOWERS' "
                       "order by [Order Detail ID]"),
        { order });
    ASSERT_EQ(lines.size(), placed.size());
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(placed[i].toStdString());
        EXPECT_EQ(
            lines[i].value("Series").toString() + QLatin1Char('|') + lines[i].value("Item Name").toString(),
            placed[i]);
        EXPECT_GT(lines[i].value("Price").toDouble(), 0);
    }

    // Each line's own Submittal shows its pictures, and the Combined Submittal of the cart
    // gathers them, none asking for a duty.
    frmCart* cart = loadCart(order);
    cart->chkBlowerSummary->setChecked(false);
    cart->chkBlowerSummary_Click();
    int previews = 0;
    const auto countPreview = [&previews] {
        dialogs().nextModalSteps.push_back([&previews] {
            platform::Report* report = CartSubmittalPreview();
            EXPECT_NE(report, nullptr);
            if (report && !report->pages().isEmpty())
                ++previews;
            return 0;
        });
    };
    for (const QSqlRecord& line : lines) {
        SCOPED_TRACE(line.value("Item Name").toString().toStdString());
        ASSERT_TRUE(cart->datOrderDetails->findFirst(
            QStringLiteral("[Order Detail ID]"), line.value("Order Detail ID")));
        countPreview();
        cart->cmdSubmittal_Click();
        EXPECT_EQ(boxesShown(), QStringList());
        dialogs().nextModalSteps.clear();
    }
    // All but the inline fan without pages.
    EXPECT_EQ(previews, lines.size() - 1);

    dialogs().nextModalSteps.push_back([] {
        frmCombinedSubmittalSettings::instance()->cmdOK_Click();
        return 1;
    });
    int combinedPages = 0;
    dialogs().nextModalSteps.push_back([&combinedPages] {
        platform::Report* report = CartSubmittalPreview();
        EXPECT_NE(report, nullptr);
        if (report)
            combinedPages = int(report->pages().size());
        return 0;
    });
    cart->cmdCombinedSubmittal_Click();
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_GT(combinedPages, 20);
    EXPECT_TRUE(dialogs().nextModalSteps.empty());
}

} // namespace
