#include "cart/cart_commands.h"

#include "cart/cart_window_seam.h"
#include "cart/frm_cart.h"
#include "cart/transfer_to_cart.h"
#include "selection/cart_transfer_seam.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"

void RegisterCartCommands(MenuForm* form)
{
    CartWindow().showModal = [] { frmCart::showModal(); };
    // The selection windows' Configure Fan: the chosen fan handed over and the cart shown.
    CartTransfer().transferSelection = [] { TransferSelectionToCart(true, false, false); };
    if (!form)
        return;
    const QList<int> ids(std::begin(kCartMenuCommands), std::end(kCartMenuCommands));
    form->setCommandHandler(ids, [] {
        gCartFromSelection = false;
        TransferSelectionToCart(true, true, false);
        return true;
    });
}
