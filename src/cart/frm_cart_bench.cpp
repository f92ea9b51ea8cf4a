// What the cart window asks of its workbench. The workbench itself (series and model choice,
// the configuration tree, loading and placing fans) is not part of this version: its tab, Place
// on Workbench and the grid's double click stay greyed, so no fan ever reaches the bench and the
// window's own steps that depend on one find the bench empty.
#include "cart/frm_cart.h"

#include <QComboBox>

bool frmCart::WorkbenchAvailable()
{
    return false;
}

bool frmCart::BenchHasFan() const
{
    return cboList && cboList->currentIndex() >= 0;
}

void frmCart::cmdAddNew_Click()
{
    // An empty bench is what the window holds already; the bench's lists are filled by the
    // workbench.
}

void frmCart::LoadWorkbench(bool moveFromCart)
{
    // Unreachable while WorkbenchAvailable() is false: both callers are greyed.
    (void)moveFromCart;
}

bool frmCart::PlaceBenchInCart()
{
    // Nothing is ever on the bench in this version, so there is nothing to place.
    return true;
}
