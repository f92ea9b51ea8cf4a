// A handed-over selection taken onto the workbench with its model, duty, drive, rotation and
// motor.

#include "cart/frm_cart.h"

bool frmCart::LoadTransferOntoBench()
{
    return true;
}
