#include "cart/cart_globals.h"

#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"

int32_t gOrderId = 0;
bool gPriceWarningShown = false;
bool gOpenProjectOnActivate = false;
MotorChoice gTransferMotor;
int32_t gTransferId = 0;
int32_t gBenchGroupId = 0;
bool gFromSelectionScreen = false;
SqlCondition gIncludeSql;
SqlCondition gExcludeSql;
bool gProjectNotSaved = false;
CartDialogHandOver gCartDialog;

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
    gProjectNotSaved = false;
    gCartDialog = CartDialogHandOver();
    ClearTreeItems();
    for (int16_t* marker : { &gTreeMotorLine, &gTreeMotorTypeLine, &gTreeMotorPhaseLine, &gTreeMotorHpLine,
             &gTreeMotorFrameLine, &gTreeMotorVoltsLine, &gTreeMotorRpmLine, &gTreeLastMotorLine,
             &gTreeMountingLine, &gTreeDischargeLine, &gTreeRotationLine, &gTreeUserGroupLine })
        *marker = 0;
}
