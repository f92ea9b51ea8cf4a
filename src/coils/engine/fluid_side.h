#pragma once
// Liquid side of the coil performance engine, after the airflow steps: for hot-water,
// chilled-water and steam coils the tube-size index, the liquid velocity in the tubes and its
// check, the hot-water temperature check, the water pressure drop, and each step's liquid-side
// correction (gFluidFactor) and corrected capacity (gCorrectedCapacity). Refrigerant coils have
// their refrigerant side in the airflow steps and pass through.

#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"

namespace coils {

// Liquid velocities, ft/s, and air-to-water ratios, CFM per US gal/min, the water tests cover.
constexpr double kMinLiquidVelocity = 0.1;
constexpr double kMaxLiquidVelocity = 8;
constexpr double kMinStepCfmPerGpm = 25;
constexpr double kWarnStepCfmPerGpm = 1000;
constexpr double kMaxChilledCfmPerGpm = 1600;

// Message texts, exactly as the coil program shows them.
QString liquidVelocityMessage(); // "Liquid Velocity out of valid range"
QString quarterInchTubeMessage(); // a water or steam duty on a 1/4 inch tube pattern
QString liquidTemperatureMessage(); // " Liquid temperature out of valid range." (leading blank)
QString cfmPerGpmMinimumMessage(); // "CFM/GPM must be greater than 25 to be within tested range."
QString cfmPerGpmWarning(); // "Warning:Results are far beyond tested ratios of cfm/gpm."
// "Ratio of air to liquid flow is out of range. Make Max CFM less than " and the CFM.
QString airToLiquidMessage(double maxCfm);

// Liquid velocity in the tubes, ft/s, to two decimals (halves up): velocityFactor ft/s per
// gal/min through one circuit, gpm through the coil, circuits in parallel (above 0).
double LiquidVelocity(double velocityFactor, double gpm, double circuits);

// Runs the phase. Ended: the coil was refused (its message shown, or silently for a tube size
// without tube-side tables, "1/4"); the later phases must not run. Every step it computes gets
// its gCorrectedCapacity (marked) and, for water coils, gLiquidPressDrop = the water pressure
// drop (feet of water, marked; kept in work.WaterPressureDrop); steps without a correction are
// empty (see coil_state.h). The cfm/gpm warning is shown once per calculation.
PhaseResult RunFluidSide(const CoilDesignInputs& inputs, CalcWorkingValues& work,
    const CoilEngineHooks& hooks, CoilEngineState& state = coilState());

} // namespace coils
