// The bench's priced lines in [Group Cursor], and its unit and extended prices.

#include "cart/frm_cart.h"

void frmCart::StoreBenchToGroupCursor() { }
