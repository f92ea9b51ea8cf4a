// The pricing basis of the project (multiplier, mark-up and method), Recalculate, the current
// cart line, the freight terms' colour and the active flag.
#include "cart/frm_cart.h"

void frmCart::datOrders_Reposition() { }
void frmCart::datOrderDetails_Reposition() { }
void frmCart::cmdApply_Click() { }
void frmCart::cboMarkUpMethod_Click() { }
void frmCart::chkActive_Click() { }
void frmCart::cboFreight_Change() { }
void frmCart::cboFreight_Click() { }
void frmCart::UpdateApplyEnabled() { }
