// The coil program's state goes back to its start values with every other module's: the next
// test (or a second run in one sitting) sees nothing of the first.

#include "coils/coils_ini.h"
#include "coils/engine/coil_state.h"
#include "coils/form2.h"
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

coils::CoilEngineState& state()
{
    return coils::coilState();
}

const StatePiece kPieces[] = {
    { "gBrand", [] { state().gBrand = "ORLA"; }, [] { return state().gBrand.isEmpty(); } },
    // Set once by the start-up: a fresh run has none until it starts.
    { "gTubeVelocityFactor", [] { state().gTubeVelocityFactor[2] = 0.6; },
        [] { return state().gTubeVelocityFactor[2] == 0; } },
    { "gCfm", [] { state().gCfm[3] = 2400; }, [] { return state().gCfm[3] == 0; } },
    { "gCapacityText", [] { state().gCapacityText[3] = "61,230"; },
        [] { return state().gCapacityText[3].isEmpty(); } },
    { "gR502MessageShown", [] { state().gR502MessageShown = true; },
        [] { return !state().gR502MessageShown; } },
    { "gHtTests", [] { state().gHtTests[88].CapA1 = 40; }, [] { return state().gHtTests[88].CapA1 == 0; } },
    { "gResultStep", [] { state().gResultStep = 4; }, [] { return !state().gResultStep.has_value(); } },
    { "prepared-by company", [] { coils::preparedByInfo().TXTUsersCompany = "Whitfield Air Products Inc."; },
        [] { return coils::preparedByInfo().TXTUsersCompany.isEmpty(); } },
    { "match search step", [] { coils::matchSearchState().gSavedStepIndex = 3; },
        [] { return !coils::matchSearchState().gSavedStepIndex.has_value(); } },
    { "match search range", [] { coils::matchSearchState().gSearchMinVelocity = "200"; },
        [] { return coils::matchSearchState().gSearchMinVelocity.isEmpty(); } },
};

TEST(CoilsState, ResetAllModulesPutsEveryPieceBackToItsStartValue)
{
    for (const StatePiece& piece : kPieces) {
        piece.leaveUsed();
        EXPECT_FALSE(piece.atStart()) << piece.name;
    }
    platform::ResetAllModules();
    for (const StatePiece& piece : kPieces)
        EXPECT_TRUE(piece.atStart()) << piece.name;
}

TEST(CoilsState, EveryStateFileOfTheCoilProgramIsRegistered)
{
    const QStringList registered = platform::RegisteredModules();
    for (const char* name : { "coils/engine/coil_state", "coils/coils_ini", "coils/form2" })
        EXPECT_EQ(registered.count(QLatin1String(name)), 1) << name;
}

} // namespace
