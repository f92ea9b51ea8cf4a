// The project's totals, weights and freight, recomputed from the stored rows.
#include "cart/frm_cart.h"

#include "cart/cart_totals.h"
#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/gui/vb_colors.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <exception>
#include <functional>

namespace {

// Used for display only: the double is made just for formatting, while the sums in ShowTotals are
// added as Currency.
QString CurrencyText(Currency amount)
{
    return vb::Format(amount.toDouble(), QStringLiteral("Currency"));
}

} // namespace

// The figures come from the stored rows, so an open edit has to be written first, as ssTab_Click
// does when the user leaves the other-items tab. A failed read is reported and leaves the figures
// on screen as they were.
void frmCart::RecalculateTotals()
{
    try {
        const auto orderId = int32_t(datOrders->recordset().number(QStringLiteral("[Order ID]")));
        ShowTotals(ReadCartTotals(*gPriceDb, orderId));
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

// Errors are reported here and not passed on, because KeepTotalsWithRows calls this after its
// transaction has ended, when a display failure must not look like a refused write.
void frmCart::ShowTotals(const CartTotals& totals)
{
    try {
        txtBlowerCount->setText(totals.fanCountText);
        const QString cart = QStringLiteral("Cart");
        // The combined submittal needs at least two fans; with none or one its button is hidden.
        if (totals.fanCount == 0) {
            ssTab->setTabText(kCartTab, cart + QStringLiteral(" (Empty)"));
            lblTarnoItemsListTitle->setText(QStringLiteral("No Configured Fans! "));
            cmdCombinedSubmittal->setVisible(false);
        } else if (totals.fanCount == 1) {
            ssTab->setTabText(kCartTab, cart + QStringLiteral(" (1 Fan)"));
            lblTarnoItemsListTitle->setText(QStringLiteral("Brulex Items, List"));
            cmdCombinedSubmittal->setVisible(false);
        } else {
            ssTab->setTabText(
                kCartTab, cart + QStringLiteral(" (") + totals.fanCountText + QStringLiteral(" Fans)"));
            lblTarnoItemsListTitle->setText(QStringLiteral("Brulex Items, List"));
            cmdCombinedSubmittal->setVisible(true);
        }
        txtTotalWeight->setText(totals.unitWeightText);
        txtShipWeight->setText(totals.shipWeightText);
        lblFreightWeightCaption->setText(QStringLiteral("Add Freight if applicable (")
            + vb::Format(totals.shipWeight, QStringLiteral("#,##0")) + QStringLiteral(" lbs, class 85)"));

        // A box named Unbound takes the formatted currency text, and its partner, where there is
        // one, the plain figure.
        txtTarnoPriceUnbound->setText(CurrencyText(totals.list));
        txtTarnoPrice->setText(totals.list.toString());
        txtTarnoCostUnbound->setText(CurrencyText(totals.cost));
        txtTarnoCost->setText(totals.cost.toString());
        txtNonTarnoCostUnbound->setText(CurrencyText(totals.otherCost));
        txtNonTarnoCost->setText(totals.otherCost.toString());
        const Currency totalCost = totals.cost + totals.otherCost;
        txtTotalCostUnbound->setText(CurrencyText(totalCost));
        txtTotalCost->setText(totalCost.toString());
        txtTarnoQuoteUnbound->setText(CurrencyText(totals.quote));
        txtTarnoQuote->setText(totals.quote.toString());
        txtNonTarnoQuoteUnbound->setText(CurrencyText(totals.otherQuote));
        txtNonTarnoQuote->setText(totals.otherQuote.toString());
        const Currency beforeFreight = totals.quote + totals.otherQuote;
        txtTotalQuoteBeforeFreightUnbound->setText(CurrencyText(beforeFreight));
        // Freight is not part of the totals passed in but is read from its box: quotes of 1,000
        // and 250 with "1,200" typed give 2,450.
        const Currency total = beforeFreight + Currency::fromDouble(FreightFigure());
        txtTotalQuoteUnbound->setText(CurrencyText(total));
        txtTotalQuote->setText(total.toString());
        txtCartTotalList->setText(CurrencyText(totals.list));
        txtCartTotalCost->setText(CurrencyText(totals.cost));
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

double frmCart::FreightFigure() const
{
    // The total is stored with the freight: a text its field takes ("1,200") adds what the field
    // stores, not its leading digits. A text it refuses is read as a figure as far as it goes.
    const QString typed = txtFreight->text();
    if (datOrders->hasCurrent()) {
        try {
            // Only a DbError falls through to the reading below, where a refused "12 lbs" counts
            // as 12; any other exception goes up to the caller.
            return datOrders->fieldValueFromText(QStringLiteral("[Freight]"), typed).toDouble();
        } catch (const platform::DbError&) {
        }
    }
    return vb::Val(typed);
}

void frmCart::KeepTotalsWithRows()
{
    const auto keep = [this](const std::function<void()>& write) {
        // The rows of the project the window shows; without one there are no totals to keep.
        if (!datOrders->hasCurrent()) {
            write();
            return;
        }
        const auto orderId = int32_t(datOrders->recordset().number(QStringLiteral("[Order ID]")));
        CartTotals totals;
        // The line's write and the project's new totals share one transaction, so a failure of
        // either leaves neither stored.
        gPriceDb->inTransaction([&] {
            write();
            totals = StoreProjectTotals(*gPriceDb, orderId);
        });
        // Reached only once the transaction has succeeded, so the window does not show totals that
        // were rolled back.
        ShowTotals(totals);
    };
    datOrderDetails->setWriteScope(keep);
    datOrdersNonTarno->setWriteScope(keep);
}

void frmCart::txtFreight_Change()
{
    // The data control empties the box when it leaves the project row: there is nothing to add up.
    if (datOrders->hasCurrent())
        RecalculateTotals();
    // Runs without a project row too, so that a box just emptied gets its colour.
    ShowFreightRequired();
}

void frmCart::ShowFreightRequired()
{
    // Only zero or not zero matters here, so leading digits are enough: "1,200" reads as 1 and
    // counts as entered, while an empty box, "0" or "abc" takes the required colour.
    platform::SetBackColor(
        txtFreight, vb::Val(txtFreight->text()) == 0 ? gRequiredFieldColor : mFieldBackColor);
}

void frmCart::tgrdOrdersNonTarno_LostFocus()
{
    // Nothing is committed here: an edit still open in the grid is not in these figures.
    RecalculateTotals();
}
