#include "cart/cart_globals.h"

int32_t gOrderId = 0;
bool gPriceWarningShown = false;
bool gOpenProjectOnActivate = false;
MotorChoice gTransferMotor;
int32_t gTransferId = 0;
int32_t gBenchGroupId = 0;
bool gFromSelectionScreen = false;
SqlCondition gIncludeSql;
SqlCondition gExcludeSql;

void ResetCartGlobals()
{
    gOrderId = 0;
    gPriceWarningShown = false;
    gOpenProjectOnActivate = false;
    gTransferMotor = MotorChoice();
    gTransferId = 0;
    gBenchGroupId = 0;
    gFromSelectionScreen = false;
    gIncludeSql = SqlCondition();
    gExcludeSql = SqlCondition();
}
