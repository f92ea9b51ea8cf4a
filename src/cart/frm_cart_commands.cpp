// The cart's commands: the menu, Place on Workbench, Delete Fan, other items, the motor boxes,
// the mark-up help and the close button.
#include "cart/frm_cart.h"

void frmCart::CommandBarsFrame1_Execute(int id) { (void)id; }
void frmCart::cmdEdit_Click() { }
void frmCart::cmdDelete_Click() { }
void frmCart::cmdAdd_Click() { }
void frmCart::cmdDeleteNonTarno_Click() { }
void frmCart::chkMotor1725_Click() { }
void frmCart::chkMotor60Cycle_Click() { }
void frmCart::cmdMarkUpHelp_Click() { }
void frmCart::cmdClose_Click() { }
