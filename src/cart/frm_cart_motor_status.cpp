// The motor chosen on the workbench tree, its price with drives and mounting, and the status.

#include "cart/frm_cart.h"

#include <stdexcept>

void frmCart::UpdateMotorStatus()
{
    throw std::logic_error("not built");
}
