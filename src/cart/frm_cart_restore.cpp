// A cart group restored onto the workbench, and the tree ticked again from the bench lines.

#include "cart/frm_cart.h"

void frmCart::LoadCartGroupOntoBench(bool /*moveFromCart*/) { }

void frmCart::RestoreBenchFromGroupCursor() { }
