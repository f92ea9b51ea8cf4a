#include "cart/cart_commands.h"

#include "cart/cart_window_seam.h"
#include "cart/frm_cart.h"
#include "cart/transfer_to_cart.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"

void RegisterCartCommands(MenuForm* form)
{
    CartWindow().showModal = [] { frmCart::showModal(); };
    if (!form)
        return;
    const QList<int> ids(std::begin(kCartMenuCommands), std::end(kCartMenuCommands));
    form->setCommandHandler(ids, [] {
        gCartFromSelection = false;
        TransferSelectionToCart(true, true, false);
        return true;
    });
}
