// The updates' program-wide state goes back to its start values with every other module's: a
// second run in one sitting (or the next test) sees nothing of the first.

#include "platform/module_state.h"
#include "updates/frm_connecting.h"
#include "updates/online_availability.h"
#include "updates/update_server.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One piece of state: how a run leaves it, and whether it holds its start value.
struct StatePiece {
    const char* name;
    std::function<void()> leaveUsed;
    std::function<bool()> atStart;
};

const StatePiece kPieces[] = {
    // Left set, the next run would query a database it never fetched.
    { "gAvailabilityLoaded", [] { gAvailabilityLoaded = true; }, [] { return !gAvailabilityLoaded; } },
    { "gStock.ConnectFailed", [] { gStock.ConnectFailed = true; }, [] { return !gStock.ConnectFailed; } },
    { "gStock.NotFound", [] { gStock.NotFound = true; }, [] { return !gStock.NotFound; } },
    { "gStock.QueryFailed", [] { gStock.QueryFailed = true; }, [] { return !gStock.QueryFailed; } },
    { "gStock.Date", [] { gStock.Date = QDate(2026, 12, 7); }, [] { return gStock.Date.isNull(); } },
    { "gStock.RowCount", [] { gStock.RowCount = 2; }, [] { return gStock.RowCount == 0; } },
    { "gStock.Rows",
        [] {
            gStock.Rows[2] = { 9, "485-12 Roof Exhauster" };
        },
        [] { return gStock.Rows[2].Quantity == 0 && gStock.Rows[2].Description.isEmpty(); } },
    { "gRemoteFolder", [] { gRemoteFolder = "/zephal7/"; }, [] { return gRemoteFolder.isEmpty(); } },
    { "gServerLabel", [] { gServerLabel = "Primary Server [3-1]"; }, [] { return gServerLabel.isEmpty(); } },
    { "waiting box's loads",
        [] {
            frmConnecting::showModeless(nullptr);
            frmConnecting::unloadIfLoaded();
        },
        [] { return frmConnecting::timesLoaded() == 0; } },
};

TEST(UpdatesState, ResetAllModulesPutsEveryPieceBackToItsStartValue)
{
    for (const StatePiece& piece : kPieces) {
        piece.leaveUsed();
        EXPECT_FALSE(piece.atStart()) << piece.name;
    }
    platform::ResetAllModules();
    for (const StatePiece& piece : kPieces)
        EXPECT_TRUE(piece.atStart()) << piece.name;
}

TEST(UpdatesState, EveryStateFileOfTheUpdatesIsRegistered)
{
    const QStringList registered = platform::RegisteredModules();
    for (const char* name :
        { "updates/online_availability", "updates/update_server", "updates/frm_connecting" })
        EXPECT_EQ(registered.count(QLatin1String(name)), 1) << name;
}

} // namespace
