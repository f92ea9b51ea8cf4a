// Another cart fan's options and parts copied onto the bench fan.

#include "cart/frm_cart.h"

void frmCart::cboCopyFrom_Click() { }
