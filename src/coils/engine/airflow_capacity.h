#pragma once
// Second phase of the coil performance engine: the entered airflow range becomes face-velocity
// steps; ranges outside the test data are refused; every step gets its uncorrected capacity,
// base air pressure drop, face velocity and air volume from the chosen test records, then its
// total capacity and air pressure drop with the coil's corrections. Refrigerant coils get their
// refrigerant pressure drop step by step (RefrigPressDrop).

#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"

#include <optional>

namespace coils {

// Face velocities, FPM, that the heat-transfer fits cover.
constexpr double kMinFaceVelocity = 99;
constexpr double kMaxFaceVelocity = 1000;
// Tested air-to-water ratios of water coils over the whole range, CFM per US gal/min.
constexpr double kMinRangeCfmPerGpm = 50;
constexpr double kMaxRangeCfmPerGpm = 400;

// Message texts, exactly as the coil program shows them. cfm: the range is entered in CFM
// (else in face velocity); limit: the whole-number limit the message names.
QString rangeMinimumMessage(bool cfm, double limit);
QString rangeMaximumMessage(bool cfm, double limit);
QString maxFaceVelocityMessage(); // "Max Face Velocity must be less than 1000 FPM"
QString minFaceVelocityMessage(); // "Min Face Velocity must be more than 99 FPM"
// Refusals of entries the calculation cannot step through (our own texts).
QString faceAreaMessage(); // finned height or length not above 0
QString rangeStepMessage(bool cfm); // a step of 0 or less
QString tooManyStepsMessage(); // more steps than the results hold

// Uncorrected capacity of a heat-transfer record at face velocity v, FPM: A + B v + C v^2 with
// the coefficient set of v's band (99 <= v < 300, 300 <= v < 700, 700 <= v <= 1000). nullopt
// for a velocity in no band.
std::optional<double> CapacityFit(const HtTestRecord& record, double v);

// Air pressure drop of a pressure-drop record at face velocity v, FPM, before the fin and
// surface factors: 10^(PdExponent log10 v - PdLogDivisor), in. of water. nullopt for v <= 0.
std::optional<double> BaseAirPressureDrop(const PdTestRecord& record, double v);

// gNumSteps of a range: the whole number of steps from min to max. A quotient a hair below a
// whole number (a CFM range divided by the face area, 3999.9999999996 / 1000) counts as that
// whole number, so the last step asked for is not lost to rounding. -1 for a falling range or a
// step of 0 or less (no step); at most a million.
int StepCountOf(double rangeMin, double rangeMax, double rangeStep);

// Face velocity of step s (1-based), FPM: gRangeMin + (s - 1) gRangeStep, never beyond gRangeMax
// when the range is rising. The fluid side steps through the same velocities.
double StepFaceVelocity(const CoilEngineState& state, int s);

// Runs the phase: unit conversion, range tests, the two step loops, progress 12 and 15.
// Ended: a range was refused with its message (or silently with no unit chosen); the later
// phases must not run.
PhaseResult RunAirflowSteps(const CoilDesignInputs& inputs, CalcWorkingValues& work,
    const CoilEngineHooks& hooks, CoilEngineState& state = coilState());

} // namespace coils
