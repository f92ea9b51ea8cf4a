// The coil program's state goes back to its start values with every other module's: the next
// test (or a second run in one sitting) sees nothing of the first.

#include "support/module_state_check.h"

#include "coils/coils_ini.h"
#include "coils/engine/coil_state.h"
#include "coils/form2.h"

#include <gtest/gtest.h>

namespace {

coils::CoilEngineState& state()
{
    return coils::coilState();
}

TEST(CoilsState, ResetAllModulesPutsEveryPieceBackToItsStartValue)
{
    const char* const engine = "coils/engine/coil_state";
    testing_support::ExpectResetBringsBackStartValues({
        { engine, "gBrand", [] { state().gBrand = "ORLA"; }, [] { return state().gBrand.isEmpty(); } },
        // Set once by the start-up: a fresh run has none until it starts.
        { engine, "gTubeVelocityFactor", [] { state().gTubeVelocityFactor[2] = 0.6; },
            [] { return state().gTubeVelocityFactor[2] == 0; } },
        { engine, "gCfm", [] { state().gCfm[3] = 2400; }, [] { return state().gCfm[3] == 0; } },
        { engine, "gCapacityText", [] { state().gCapacityText[3] = "61,230"; },
            [] { return state().gCapacityText[3].isEmpty(); } },
        { engine, "gR502MessageShown", [] { state().gR502MessageShown = true; },
            [] { return !state().gR502MessageShown; } },
        { engine, "gHtTests", [] { state().gHtTests[88].CapA1 = 40; },
            [] { return state().gHtTests[88].CapA1 == 0; } },
        { engine, "gResultStep", [] { state().gResultStep = 4; },
            [] { return !state().gResultStep.has_value(); } },
        { "coils/coils_ini", "prepared-by company",
            [] { coils::preparedByInfo().TXTUsersCompany = "Whitfield Air Products Inc."; },
            [] { return coils::preparedByInfo().TXTUsersCompany.isEmpty(); } },
        { "coils/form2", "match search step", [] { coils::matchSearchState().gSavedStepIndex = 3; },
            [] { return !coils::matchSearchState().gSavedStepIndex.has_value(); } },
        { "coils/form2", "match search range", [] { coils::matchSearchState().gSearchMinVelocity = "200"; },
            [] { return coils::matchSearchState().gSearchMinVelocity.isEmpty(); } },
    });
}

} // namespace
