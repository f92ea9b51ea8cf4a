#pragma once
// Third phase of the coil performance engine, after the fluid side: the state of the air and of
// the water leaving the coil at every airflow step. Every coil gets its leaving dry bulb;
// cooling coils their leaving wet bulb and sensible capacity from an enthalpy balance, a fitted
// saturation line and a dry-bulb depression factor; hot-water, chilled-water and evaporator
// duties their leaving water temperature. Closed formulas, step by step; no messages.

#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"

#include <optional>

namespace coils {

// Leaving dry bulb of a cooling coil over its leaving wet bulb, as a fraction k of the entering
// air's wet-bulb depression: k = c0 + c1 V + c2 V^2 + c3 V^3, V the face velocity, FPM.
struct DepressionCoefficients {
    double c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    double at(double v) const { return c0 + v * (c1 + v * (c2 + v * c3)); }
};

// The coefficients of the tests for a fin density of 6 to 14 fins per inch and 2 to 6 rows,
// matched exactly (8.5 fins per inch matches nothing); nullopt for any other coil, which then
// has no leaving dry bulb or sensible capacity.
std::optional<DepressionCoefficients> DepressionCoefficientsFor(double finDensity, double rows);

// Wet bulb, F, of saturated air of enthalpy h, Btu per lb of dry air (a fit of the saturation
// line).
double SaturationWetBulb(double enthalpy);

// Runs the phase over steps 1 to gNumSteps + 1, with progress 25 at its start. Writes
// gLeavingDryBulb, gLeavingWetBulb, gSensibleCapacity, gLeavingWaterTemp with their marks (a
// result a step cannot have is empty, never an earlier calculation's), and for refrigerant
// coils gCorrectedCapacity = gCapacity. Cooling coils leave gStep at 3 (PsycCalcs).
void RunLeavingConditions(const CoilDesignInputs& inputs, const CalcWorkingValues& work,
    const CoilEngineHooks& hooks, CoilEngineState& state = coilState());

} // namespace coils
