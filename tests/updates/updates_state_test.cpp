// The updates' program-wide state goes back to its start values with every other module's: a
// second run in one sitting (or the next test) sees nothing of the first.

#include "support/module_state_check.h"

#include "updates/frm_connecting.h"
#include "updates/online_availability.h"
#include "updates/update_server.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdatesState, ResetAllModulesPutsEveryPieceBackToItsStartValue)
{
    const char* const availability = "updates/online_availability";
    const char* const server = "updates/update_server";
    testing_support::ExpectResetBringsBackStartValues({
        // Left set, the next run would query a database it never fetched.
        { availability, "gAvailabilityLoaded", [] { gAvailabilityLoaded = true; },
            [] { return !gAvailabilityLoaded; } },
        { availability, "gStock.ConnectFailed", [] { gStock.ConnectFailed = true; },
            [] { return !gStock.ConnectFailed; } },
        { availability, "gStock.NotFound", [] { gStock.NotFound = true; }, [] { return !gStock.NotFound; } },
        { availability, "gStock.QueryFailed", [] { gStock.QueryFailed = true; },
            [] { return !gStock.QueryFailed; } },
        { availability, "gStock.Date", [] { gStock.Date = QDate(2026, 12, 7); },
            [] { return gStock.Date.isNull(); } },
        { availability, "gStock.RowCount", [] { gStock.RowCount = 2; }, [] { return gStock.RowCount == 0; } },
        { availability, "gStock.Rows",
            [] {
                gStock.Rows[2] = { 9, "485-12 Roof Exhauster" };
            },
            [] { return gStock.Rows[2].Quantity == 0 && gStock.Rows[2].Description.isEmpty(); } },
        { server, "gRemoteFolder", [] { gRemoteFolder = "/zephal7/"; },
            [] { return gRemoteFolder.isEmpty(); } },
        { server, "gServerLabel", [] { gServerLabel = "Primary Server [3-1]"; },
            [] { return gServerLabel.isEmpty(); } },
        { "updates/frm_connecting", "waiting box's loads",
            [] {
                frmConnecting::showModeless(nullptr);
                frmConnecting::unloadIfLoaded();
            },
            [] { return frmConnecting::timesLoaded() == 0; } },
    });
}

} // namespace
