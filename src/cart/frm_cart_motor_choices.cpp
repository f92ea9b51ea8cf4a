// Which motor lines of the workbench tree the catalogue can supply, and the mounting price.

#include "cart/frm_cart.h"

void frmCart::UpdateMotorChoices(int /*node*/) { }
