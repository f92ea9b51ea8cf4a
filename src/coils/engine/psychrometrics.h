#pragma once
// Moist air at standard sea-level pressure from its dry and wet bulb: humidity ratio and
// enthalpy, inch-pound units. The equations are those of the ASHRAE Handbook - Fundamentals
// (chapter 1): saturation pressure over ice by Hyland and Wexler, humidity ratio from the
// psychrometer equation, enthalpy of moist air; over liquid water the saturation pressure comes
// from the Keenan-Keyes steam tables' series, anchored at the critical point.

#include "coils/engine/coil_state.h"

#include <optional>

namespace coils {

constexpr double kStandardPressurePsia = 14.695943; // sea level, psia

// Saturation pressure of water vapour, psia, at t F: over ice below 32 F, over liquid water from
// 32 F on. The coefficients are the state's gPsyIceCoef and gPsyWaterSeries. nullopt where the
// equations have no value (at or below absolute zero).
std::optional<double> SaturationPressure(double t, const CoilEngineState& constants);

struct MoistAir {
    double satPressureDryBulb = 0; // psia
    double satPressureWetBulb = 0; // psia
    double humidityRatio = 0; // lb of water per lb of dry air
    double enthalpy = 0; // Btu per lb of dry air
};

// Humidity ratio and enthalpy of air at the dry bulb t and wet bulb tw, F. The psychrometer
// equation is the one above freezing, whatever the wet bulb. nullopt where it has no value: a
// saturation pressure that cannot be formed or reaches the total pressure (a wet bulb near
// 212 F).
std::optional<MoistAir> MoistAirFromBulbs(double t, double tw, const CoilEngineState& constants);

// The engine's hand-over form: gEnteringDryBulb and gEnteringWetBulb in, gHumidityRatio and
// gEnthalpy out, gPsyInput and gPsySatPressure as working values. The shared step counter
// gStep counts the two temperatures and is 3 after a completed call. Returns false when the air
// has no humidity ratio (see MoistAirFromBulbs): gStep then holds the temperature reached (1 or
// 2) and gHumidityRatio and gEnthalpy keep their previous values.
bool PsycCalcs(CoilEngineState& state = coilState());

} // namespace coils
