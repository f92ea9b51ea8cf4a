#pragma once
// Module-wide state of the cart that other windows read or write: the current project, the
// hand-over of a selection into the transfer table, and the motor conditions of the workbench
// series.

#include "cart/cart_services.h"

#include <QString>
#include <cstdint>

// The current project: the [Order ID] of its [Orders] row (0 before one is opened).
extern int32_t gOrderId;
// The out-of-date price warning has been shown in this run of the program.
extern bool gPriceWarningShown;
// The cart opens the project finder, not the workbench, at its next activation.
extern bool gOpenProjectOnActivate;
// The hand-over of a selection into the cart: written together with the [Zephal Transfer] row,
// read together when the cart takes the row over onto the workbench.
struct TransferHandOver {
    // The default motor of the fan handed over last.
    MotorChoice Motor;
    // [Trans Id] of the [Zephal Transfer] row written last; after a hand-over without a fan it
    // still holds the old key, which then matches no row.
    int32_t Id = 0;
};
extern TransferHandOver gTransfer;
// The [Group ID] of the cart fan taken back onto the workbench; -1 for a new fan.
extern int32_t gBenchGroupId;
// The cart was opened by a hand-over from a selection; nothing sets it back.
extern bool gFromSelectionScreen;
// The conditions on the motors' include and exclude codes of the workbench series, appended
// behind the motor queries' own conditions with their values.
extern SqlCondition gIncludeSql;
extern SqlCondition gExcludeSql;

// The cart holds a project that has not yet been saved under a name.
extern bool gProjectNotSaved;

// The small dialogs of the cart take their inputs and give their answers through this one
// hand-over; the cart fills it before it shows a dialog and reads it after.
struct CartDialogHandOver {
    // The project name passed to and from the save cart dialog: the project's reference going
    // in, the typed name or an empty text (discard) coming out.
    QString SaveCartName;
    // The workbench tree line the user-option dialog edits; -1 asks for a new user option.
    int32_t UserOptionIndex = 0;
    // The order quantity typed in the option quantity dialog.
    int32_t AdjustedOptionQty = 0;
    // The warning dialog's inputs: caption, text, OK only, and the value name under
    // DontShowWarnings that "Do not show this warning again" writes; its answer: True after
    // Yes/OK.
    QString WarningCaption;
    QString WarningText;
    bool WarningOkOnly = false;
    QString WarningKey;
    int16_t WarningAnswer = 0;
};
extern CartDialogHandOver gCartDialog;

// Puts the cart's globals (and the cart window's command bar height) back to their values at
// program start (tests start afresh).
void ResetCartGlobals();
