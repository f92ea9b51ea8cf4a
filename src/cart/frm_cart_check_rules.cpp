// The configuration rules the workbench tree applies when the user ticks or unticks a line.

#include "cart/frm_cart.h"

void frmCart::connectCheckRules() { }

void frmCart::pvTree_NodeCheck(int /*node*/) { }
