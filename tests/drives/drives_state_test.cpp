// The drive windows' program-wide state goes back to its start values with every other module's:
// a second run in one sitting (or the next test) sees nothing of the first.

#include "drives/contract_card.h"
#include "drives/drive_search.h"
#include "drives/shaft_print.h"
#include "platform/module_state.h"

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
    { "gContractCode", [] { gContractCode = 4; }, [] { return gContractCode == 0; } },
    { "gMinPulley.Applies", [] { drives::gMinPulley.Applies = true; },
        [] { return !drives::gMinPulley.Applies; } },
    { "gMinPulley.Limits",
        [] {
            drives::gMinPulley.Limits = { 5, 4.4f };
        },
        [] {
            return drives::gMinPulley.Limits == std::array<float, 2> { 0, 0 };
        } },
    { "gPrintLeft", [] { gPrintLeft = 500; }, [] { return gPrintLeft == 0; } },
    { "gPrintRuleTop", [] { gPrintRuleTop = 2160; }, [] { return gPrintRuleTop == 0; } },
};

TEST(DrivesState, ResetAllModulesPutsEveryPieceBackToItsStartValue)
{
    for (const StatePiece& piece : kPieces) {
        piece.leaveUsed();
        EXPECT_FALSE(piece.atStart()) << piece.name;
    }
    platform::ResetAllModules();
    for (const StatePiece& piece : kPieces)
        EXPECT_TRUE(piece.atStart()) << piece.name;
}

TEST(DrivesState, EveryStateFileOfTheDrivesIsRegistered)
{
    const QStringList registered = platform::RegisteredModules();
    for (const char* name : { "drives/contract_card", "drives/drive_search", "drives/shaft_print" })
        EXPECT_EQ(registered.count(QLatin1String(name)), 1) << name;
}

} // namespace
