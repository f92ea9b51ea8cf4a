#pragma once
// Module-wide state of the cart that other windows read or write: the current project, the
// hand-over of a selection into the transfer table, and the motor conditions of the workbench
// series.

#include "cart/cart_services.h"

#include <cstdint>

// The current project: the [Order ID] of its [Orders] row (0 before one is opened).
extern int32_t gOrderId;
// The out-of-date price warning has been shown in this run of the program.
extern bool gPriceWarningShown;
// The cart opens the project finder, not the workbench, at its next activation.
extern bool gOpenProjectOnActivate;
// The default motor of the fan handed over last.
extern MotorChoice gTransferMotor;
// [Trans Id] of the [Zephal Transfer] row written last; after a hand-over without a fan it
// still holds the old key, which then matches no row.
extern int32_t gTransferId;
// The [Group ID] of the cart fan taken back onto the workbench; -1 for a new fan.
extern int32_t gBenchGroupId;
// The cart was opened by a hand-over from a selection; nothing sets it back.
extern bool gFromSelectionScreen;
// The conditions on the motors' include and exclude codes of the workbench series, appended
// behind the motor queries' own conditions with their values.
extern SqlCondition gIncludeSql;
extern SqlCondition gExcludeSql;

// Puts the cart's globals back to their values at program start (tests start afresh).
void ResetCartGlobals();
