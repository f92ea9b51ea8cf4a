// The cart window's life: loading on a project, activation, resizing and the closing questions.
#include "cart/frm_cart.h"

void frmCart::connectLifecycle() { }
void frmCart::Form_Load() { }
void frmCart::Form_Activate() { mActivated = true; }
void frmCart::Form_Resize() { }
void frmCart::Form_QueryUnload(bool& cancel) { (void)cancel; }
void frmCart::Form_Unload() { }
void frmCart::CreateNewProject() { }
