// The cart's state between windows and between tests: the cart's globals, the workbench tree's
// lines and its line markers each register a reset, and one run of all resets brings each back to
// its value at program start.

#include "support/module_state_check.h"

#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"

#include <gtest/gtest.h>

namespace {

TEST(CartState, OneResetOfAllPartsBringsBackTheStartValues)
{
    testing_support::ExpectResetBringsBackStartValues({
        { "cart/cart_globals", "cart globals",
            [] {
                gOrderId = 12;
                gPriceWarningShown = true;
                gTransfer.Motor.MotorType = QStringLiteral("TEFC");
                gTransfer.Motor.Rpm = 1750;
                gTransfer.Id = 31;
                gBenchGroupId = -1;
                gFromSelectionScreen = true;
                gIncludeSql.text = QStringLiteral(" and [Code] like ?");
                gProjectNotSaved = true;
                gCartDialog.WarningText = QStringLiteral("Sure?");
                gCommandBarHeight = 420;
            },
            [] {
                return gOrderId == 0 && !gPriceWarningShown && gTransfer.Motor.MotorType.isEmpty()
                    && gTransfer.Motor.Rpm == 0 && gTransfer.Id == 0 && gBenchGroupId == 0
                    && !gFromSelectionScreen && gIncludeSql.isEmpty() && !gProjectNotSaved
                    && gCartDialog.WarningText.isEmpty() && gCommandBarHeight == 0;
            } },
        { "cart/workbench_items", "workbench tree lines",
            [] {
                gTreeItems[3].Caption = QStringLiteral("Motor HP");
                gTreeItems[3].InTree = true;
                gTreeItemCount = 3;
            },
            [] { return gTreeItems[3].Caption.isEmpty() && !gTreeItems[3].InTree && gTreeItemCount == 0; } },
        { "cart/workbench_tree", "workbench line markers",
            [] {
                // As a build of a model without motor choice leaves them, with an older user group.
                ClearTreeMarkers();
                gTreeMarkers.UserGroupLine = 9;
            },
            [] { return gTreeMarkers == TreeMarkers(); } },
    });
}

} // namespace
