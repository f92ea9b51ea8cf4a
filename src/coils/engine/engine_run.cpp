/*
 * Chains the phases of a coil calculation over one shared state and one set of working values. A
 * phase that answers Ended stops the chain, because later phases build on what earlier ones left.
 */
#include "coils/engine/engine_run.h"

#include "coils/engine/airflow_capacity.h"
#include "coils/engine/fluid_side.h"
#include "coils/engine/leaving_conditions.h"

namespace coils {

PhaseResult RunEnginePhases(
    const CoilDesignInputs& in, CalcWorkingValues& w, const CoilEngineHooks& hooks, CoilEngineState& s)
{
    if (RunAirflowSteps(in, w, hooks, s) == PhaseResult::Ended)
        return PhaseResult::Ended;
    if (RunFluidSide(in, w, hooks, s) == PhaseResult::Ended)
        return PhaseResult::Ended;
    // No answer is checked here: once the first two phases pass, the run counts as Continue.
    RunLeavingConditions(in, w, hooks, s);
    return PhaseResult::Continue;
}

PhaseResult RunCoilCalculation(
    const CoilDesignInputs& in, CalcWorkingValues& w, const CoilEngineHooks& hooks, CoilEngineState& s)
{
    if (ReadCalculationInputs(in, w, hooks, s) == PhaseResult::Ended)
        return PhaseResult::Ended;
    return RunEnginePhases(in, w, hooks, s);
}

} // namespace coils
