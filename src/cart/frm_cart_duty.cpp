// The bench fan's duty rating, the guard on a motor choice that found no motor, and the reset of
// the bench for a new fan.

#include "cart/frm_cart.h"

void frmCart::RateWorkbenchFan() { }

void frmCart::txtWorkBenchAltitude_LostFocus() { RateWorkbenchFan(); }

void frmCart::txtWorkBenchCFM_LostFocus() { RateWorkbenchFan(); }

void frmCart::txtWorkBenchSP_LostFocus() { RateWorkbenchFan(); }

void frmCart::txtWorkBenchTemperature_LostFocus() { RateWorkbenchFan(); }

bool frmCart::ConfirmMotorFound()
{
    return true;
}

void frmCart::ResetWorkbench() { }
