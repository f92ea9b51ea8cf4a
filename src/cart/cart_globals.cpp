#include "cart/cart_globals.h"

#include "platform/module_state.h"

int32_t gOrderId = 0;
bool gPriceWarningShown = false;
bool gOpenProjectOnActivate = false;
TransferHandOver gTransfer;
int32_t gBenchGroupId = 0;
bool gFromSelectionScreen = false;
SqlCondition gIncludeSql;
SqlCondition gExcludeSql;
bool gProjectNotSaved = false;
CartDialogHandOver gCartDialog;
// Declared with the cart window (cart/frm_cart.h), which measures it at every activation; kept
// here with the cart's other state so that one reset covers it.
int16_t gCommandBarHeight = 0;

void ResetCartGlobals()
{
    gOrderId = 0;
    gPriceWarningShown = false;
    gOpenProjectOnActivate = false;
    gTransfer = TransferHandOver();
    gBenchGroupId = 0;
    gFromSelectionScreen = false;
    gIncludeSql = SqlCondition();
    gExcludeSql = SqlCondition();
    gProjectNotSaved = false;
    gCartDialog = CartDialogHandOver();
    gCommandBarHeight = 0;
}

namespace {
const platform::ModuleReset kReset("cart/cart_globals", &ResetCartGlobals);
} // namespace
