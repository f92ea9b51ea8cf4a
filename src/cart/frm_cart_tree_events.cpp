// The workbench tree's selection, click and collapse events and the blower node's caption.

#include "cart/frm_cart.h"

void frmCart::connectTreeEvents() { }

void frmCart::pvTree_NodeSelected(int /*node*/) { }

void frmCart::pvTree_NodeClick(int /*node*/) { }

void frmCart::pvTree_NodeCollapse(int /*node*/) { }

void frmCart::ShowRotationInBlowerCaption() { }
