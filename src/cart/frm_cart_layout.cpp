// The lazy layout of the cart window's tabs.
#include "cart/frm_cart.h"

void frmCart::ArrangeTab(int16_t tab) { (void)tab; }
