// The workbench's commands: Place in Cart, Place & Copy Fan, Delete Fan, the cross reference, the
// hidden New Fan trigger and the blower line's double click.

#include "cart/frm_cart.h"

void frmCart::connectBenchCommands() { }

void frmCart::cmdSendToCart_Click() { }

void frmCart::cmdCopy_Click() { }

void frmCart::cmdDeleteWorkBench_Click() { }

void frmCart::cmdCrossReference_Click() { }

void frmCart::chkZephal_Click() { }

void frmCart::pvTree_NodeDblClick(int /*node*/) { }

bool frmCart::MotorAdapterMissing() const
{
    return true;
}
