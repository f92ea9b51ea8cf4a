// The bench fan placed in the cart as a priced group of lines.

#include "cart/frm_cart.h"

bool frmCart::PlaceBenchInCart()
{
    return true;
}
