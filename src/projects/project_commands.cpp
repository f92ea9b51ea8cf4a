#include "projects/project_commands.h"

#include "cart/cart_window_seam.h"
#include "projects/frm_find_order.h"
#include "projects/rpt_order.h"

void RegisterProjectCommands(MenuForm* form)
{
    (void)form;
    // The finder belongs to whichever window opens it (the cart, modal over the main window).
    ProjectFinder().showModal = [] { ShowFindOrder(UnloadableDialog::currentOwnerWindow()); };
    CartReports().order = [](frmCart& cart) { return MakeOrderReport(cart); };
}
