#pragma once
// The coil performance engine after its calculation inputs: airflow steps and capacity, fluid
// side, leaving conditions, in this order. The design window's calculation runs
// ReadCalculationInputs, then RunEnginePhases, then fills its results from the state.

#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"

namespace coils {

// Runs the phases on the state with the working values ReadCalculationInputs left. Ended: a
// phase refused the coil or its range (with its message, if any); the results must not be
// shown. Continue: the per-step arrays of steps 1 to gNumSteps + 1 hold the calculation's
// results, each with its mark (coil_state.h).
PhaseResult RunEnginePhases(const CoilDesignInputs& inputs, CalcWorkingValues& work,
    const CoilEngineHooks& hooks, CoilEngineState& state = coilState());

// The whole engine without a window: ReadCalculationInputs, then RunEnginePhases.
PhaseResult RunCoilCalculation(const CoilDesignInputs& inputs, CalcWorkingValues& work,
    const CoilEngineHooks& hooks, CoilEngineState& state = coilState());

} // namespace coils
