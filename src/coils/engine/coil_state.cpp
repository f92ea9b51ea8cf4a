/*
 * Gives numbered access to the fields of the test records and holds the one engine state that the
 * coil program shares. The numbered lookups turn a field's position into its member, so a caller
 * can compute a position instead of naming a factor. The state is created on first use, emptied in
 * part for a calculation and replaced as a whole by the reset.
 */
#include "coils/engine/coil_state.h"

#include "platform/module_state.h"
#include "platform/vb_numbers.h"

namespace coils {

// Capacity factors sit at field 16 + (fins per inch - 4) / 2, so 12 fins give field 20. A number
// outside 1 to 24 yields 0, which looks the same as a stored 0.
double HtTestRecord::field(int number) const
{
    switch (number) {
    case 1:
        return InfoNumber1;
    case 2:
        return vb::Val(InfoText1);
    case 3:
        return vb::Val(InfoText2);
    case 4:
        return vb::Val(InfoText3);
    case 5:
        return vb::Val(InfoText4);
    case 6:
        return InfoNumber2;
    case 7:
        return CapA1;
    case 8:
        return CapB1;
    case 9:
        return CapC1;
    case 10:
        return CapA2;
    case 11:
        return CapB2;
    case 12:
        return CapC2;
    case 13:
        return CapA3;
    case 14:
        return CapB3;
    case 15:
        return CapC3;
    case 16:
        return FinFactor4;
    case 17:
        return FinFactor6;
    case 18:
        return FinFactor8;
    case 19:
        return FinFactor10;
    case 20:
        return FinFactor12;
    case 21:
        return FinFactor14;
    case 22:
        return FinFactor16;
    case 23:
        return FinFactor18;
    case 24:
        return FinFactor20;
    default:
        return 0;
    }
}

// A wet factor lies nine fields after the dry one for the same fin density: 12 fins are field 8
// dry and 17 wet. The surface factor is field 21 plus a surface code of 1 to 3.
double PdTestRecord::field(int number) const
{
    switch (number) {
    case 1:
        return InfoNumber;
    case 2:
        return PdExponent;
    case 3:
        return PdLogDivisor;
    case 4:
        return DryFinFactor4;
    case 5:
        return DryFinFactor6;
    case 6:
        return DryFinFactor8;
    case 7:
        return DryFinFactor10;
    case 8:
        return DryFinFactor12;
    case 9:
        return DryFinFactor14;
    case 10:
        return DryFinFactor16;
    case 11:
        return DryFinFactor18;
    case 12:
        return DryFinFactor20;
    case 13:
        return WetFinFactor4;
    case 14:
        return WetFinFactor6;
    case 15:
        return WetFinFactor8;
    case 16:
        return WetFinFactor10;
    case 17:
        return WetFinFactor12;
    case 18:
        return WetFinFactor14;
    case 19:
        return WetFinFactor16;
    case 20:
        return WetFinFactor18;
    case 21:
        return WetFinFactor20;
    case 22:
        return SurfaceFactorFlat;
    case 23:
        return SurfaceFactorCorrug;
    case 24:
        return SurfaceFactorWave;
    default:
        return 0;
    }
}

void CoilEngineState::clearPerStepResults()
{
    gSensibleCapacity.fill(0);
    gLeavingWetBulb.fill(0);
    gCfm.fill(0);
    gFaceVelocity.fill(0);
    gUncorrectedCapacity.fill(0);
    gCapacity.fill(0);
    // A mark array left out of this list would keep its true values from an earlier calculation.
    for (StepMarks* marks : { &gHasCorrectedCapacity, &gHasLiquidPressDrop, &gHasRefrigFlow,
             &gHasLeavingDryBulb, &gHasLeavingWetBulb, &gHasSensibleCapacity, &gHasLeavingWaterTemp })
        marks->fill(false);
}

CoilEngineState& coilState()
{
    // Being local to the function, the state is built on the first call, so static initialisers
    // elsewhere can use it.
    static CoilEngineState state;
    return state;
}

void ResetCoilState()
{
    // Assigns in place, so references from coilState() stay valid; test records and constants are
    // emptied too and must be set again.
    coilState() = CoilEngineState();
}

namespace {
const platform::ModuleReset kReset("coils/engine/coil_state", &ResetCoilState);
} // namespace

} // namespace coils
