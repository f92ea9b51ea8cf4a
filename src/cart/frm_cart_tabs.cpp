// Moving between tabs, the window caption, the project fields' handlers, the pricing entries and
// the Order tab's fan grid.
#include "cart/frm_cart.h"

void frmCart::setUpOrderGrid() { }
void frmCart::ssTab_Click(int previousTab) { (void)previousTab; }
void frmCart::OpenProject() { }
void frmCart::UpdateCaption() { }
void frmCart::EnableCommand(bool enabled) { (void)enabled; }
void frmCart::txtReference_Change() { }
void frmCart::txtCompany_Change() { }
void frmCart::txtPerson_Change() { }
void frmCart::txtTag_Change() { }
void frmCart::txtProjectIDOrder_Change() { }
void frmCart::txtProjectIDQuotation_Change() { }
void frmCart::txtNewMultiplier_Change() { }
void frmCart::txtNewMarkUp_Change() { }
bool frmCart::txtNewMultiplier_LostFocus() { return true; }
bool frmCart::txtNewMarkUp_LostFocus() { return true; }
void frmCart::UpDown1_UpClick() { }
void frmCart::UpDown1_DownClick() { }
void frmCart::UpDown4_UpClick() { }
void frmCart::UpDown4_DownClick() { }
