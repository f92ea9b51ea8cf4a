/*
 * Fills the two hooks through which other windows reach the cart, then gives the main window's
 * cart commands one shared handler.
 */
#include "cart/cart_commands.h"

#include "cart/cart_window_seam.h"
#include "cart/frm_cart.h"
#include "cart/transfer_to_cart.h"
#include "selection/cart_transfer_seam.h"
#include "shell/globals.h"
#include "shell/main_window_seam.h"

void RegisterCartCommands(const MainWindowSeam& main)
{
    CartWindow().showModal = [] { frmCart::showModal(); };
    // The selection windows' Configure Fan: the chosen fan handed over and the cart shown.
    CartTransfer().transferSelection = [] { TransferSelectionToCart(true, false, false); };
    // The two hooks above are set before this check, so they work without a main window too.
    if (!main.installed())
        return;
    const QList<int> ids(std::begin(kCartMenuCommands), std::end(kCartMenuCommands));
    main.setCommandHandler(ids, [] {
        // The menu path starts with no selection behind it, so the flag is cleared first.
        gCartFromSelection = false;
        TransferSelectionToCart(true, true, false);
        return true;
    });
}
