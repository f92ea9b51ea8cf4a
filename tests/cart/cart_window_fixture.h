#pragma once
// The cart window's tests: a copy of the demo program folder with its databases open, a project
// made of hand-written lines, and a window loaded on it. TearDown unloads the window and its
// dialogs before the folder goes.

#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "demodata/quotation_projects.h"
#include "platform/clock.h"
#include "platform/gui/product_tree.h"
#include "platform/sql_database.h"
#include "price_rows.h"
#include "shell/globals.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace testing_support {

// The user's click on the box of the first option of the bench fan that is not ticked; the
// option's node, -1 when the fan has none.
inline int TickFirstOpenOption(frmCart& form)
{
    for (int line = 1; line <= gTreeItemCount; ++line) {
        if (gTreeItems[size_t(line)].Category != QLatin1String("OPTION") || gTreeItems[size_t(line)].Selected)
            continue;
        const int node = form.pvTree->findKey(TreeNodeKey(line));
        if (node < 0)
            continue;
        form.pvTree->setCheckState(node, 1);
        form.pvTree_NodeCheck(node);
        return node;
    }
    return -1;
}

class CartWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(OpenDemoCopy(mTemp).isEmpty());
        // The colours the start-up sets.
        gGridHeadColor = 0x00C0FFC0;
        gInfoBackColor = 0x80000018;
        gRequiredFieldColor = 0x00C0C0FF;
    }

    void TearDown() override
    {
        if (frmCart::isLoaded())
            frmCart::instance()->unload();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::setClockOverride(QDateTime());
    }

    // A project row with the given fields (multiplier 55, mark-up 30, Method A, active and
    // named unless the fields say otherwise); its [Order ID].
    int32_t addProject(QVariantMap fields = {})
    {
        const QVariantMap defaults { { "Reference", "Test Project" }, { "Multiplier", 55 }, { "Mark Up", 30 },
            { "MarkUp Method", 0 }, { "Active", -1 }, { "System", 0 }, { "Motor 1725", -1 },
            { "Motor 60 Cycle", -1 } };
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            if (!fields.contains(it.key()))
                fields.insert(it.key(), it.value());
        return int32_t(insert(QStringLiteral("Orders"), fields));
    }

    // A cart line of the project: type, group, quantity and unit prices, plus any other fields.
    int32_t addLine(int32_t orderId, int32_t groupId, const QString& type, double quantity, double price,
        double cost, double quote, QVariantMap fields = {})
    {
        fields.insert(QStringLiteral("Order ID"), orderId);
        fields.insert(QStringLiteral("Group ID"), groupId);
        fields.insert(QStringLiteral("Type"), type);
        fields.insert(QStringLiteral("Quantity"), quantity);
        fields.insert(QStringLiteral("Price"), price);
        fields.insert(QStringLiteral("Cost"), cost);
        fields.insert(QStringLiteral("Quote"), quote);
        if (!fields.contains(QStringLiteral("Item Name")))
            fields.insert(
                QStringLiteral("Item Name"), type == QLatin1String("BLOWERS") ? "DEMO-1" : "Option");
        if (!fields.contains(QStringLiteral("Extended")))
            fields.insert(QStringLiteral("Extended"), quantity * price);
        return int32_t(insert(QStringLiteral("Order Details"), fields));
    }

    // An item of another maker on the project.
    int32_t addOtherItem(int32_t orderId, double quantity, double cost, double quote, double price = 0,
        const QString& notes = QStringLiteral("Louvre"))
    {
        return int32_t(insert(QStringLiteral("Orders - Non Tarno Items"),
            { { "Order ID", orderId }, { "Quantity", quantity }, { "Cost", cost }, { "Quote", quote },
                { "Price", price }, { "Notes", notes } }));
    }

    qint64 insert(const QString& table, const QVariantMap& fields) { return InsertPriceRow(table, fields); }

    // Makes the project current and loads the window on it, as opening the cart does.
    frmCart* loadCart(int32_t orderId)
    {
        gOrderId = orderId;
        frmCart* form = frmCart::instance();
        form->Form_Load();
        return form;
    }

    // The window on the demo's Northfield hospital project as a user prices on it: clips silent, US
    // prices. Its [Order ID] goes to orderId.
    frmCart* loadDemoHospital(int32_t& orderId)
    {
        gSoundLevel = 3;
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        orderId = gPriceDb
                      ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                          { QString::fromLatin1(demodata::kQuoteHospital) })
                      .toInt();
        EXPECT_GT(orderId, 0);
        return loadCart(orderId);
    }

    // The bench emptied without its handlers, so that the window's closing in TearDown asks
    // nothing about a fan left there.
    static void emptyBenchQuietly()
    {
        if (!frmCart::isLoaded())
            return;
        const QSignalBlocker quiet(frmCart::instance()->cboList);
        frmCart::instance()->cboList->setCurrentIndex(-1);
    }

    TempFolder mTemp;
};

} // namespace testing_support
