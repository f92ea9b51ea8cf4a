#include "coils/engine/psychrometrics.h"

#include <cmath>

namespace coils {

namespace {

constexpr double kFreezingKelvin = 273.15; // 32 F; also C to K
constexpr double kPascalToPsia = 0.00014504;
constexpr double kCriticalTempC = 374.136; // water
constexpr double kCriticalPressurePsia = 3203.56861457; // water
constexpr double kMolecularMassRatio = 0.62198; // water vapour over dry air

// Hyland-Wexler over ice: ln pws = C1/T + C2 + C3 T + C4 T^2 + C5 T^3 + C6 T^4 + C7 ln T, T in
// K, pws in Pa.
double overIce(double kelvin, const CoilEngineState& c)
{
    const auto& k = c.gPsyIceCoef;
    const double t = kelvin;
    const double lnP = k[1] / t + k[2] + k[3] * t + k[4] * t * t + k[5] * t * t * t + k[6] * t * t * t * t
        + k[7] * std::log(t);
    return std::exp(lnP) * kPascalToPsia;
}

// Keenan-Keyes over liquid water: a series in (0.65 - tC/100), summed from F1 on.
double overWater(double celsius, double kelvin, const CoilEngineState& c)
{
    const auto& f = c.gPsyWaterSeries;
    const double x = 0.65 - celsius / 100;
    double sum = f[1];
    double power = 1;
    for (int i = 2; i <= 8; ++i) {
        power *= x;
        sum += f[i] * power;
    }
    return kCriticalPressurePsia * std::exp(0.01 * (kCriticalTempC - celsius) / kelvin * sum);
}

} // namespace

std::optional<double> SaturationPressure(double t, const CoilEngineState& constants)
{
    const double celsius = (t - 32) / 1.8;
    const double kelvin = celsius + kFreezingKelvin;
    if (!(kelvin > 0))
        return std::nullopt;
    const double p
        = kelvin < kFreezingKelvin ? overIce(kelvin, constants) : overWater(celsius, kelvin, constants);
    if (!std::isfinite(p))
        return std::nullopt;
    return p;
}

std::optional<MoistAir> MoistAirFromBulbs(double t, double tw, const CoilEngineState& constants)
{
    const std::optional<double> pDry = SaturationPressure(t, constants);
    const std::optional<double> pWet = SaturationPressure(tw, constants);
    if (!pDry || !pWet || !(*pWet < kStandardPressurePsia))
        return std::nullopt;
    // Saturation humidity ratio at the wet bulb, then the psychrometer equation (Btu/lb, F).
    const double wsWet = kMolecularMassRatio * *pWet / (kStandardPressurePsia - *pWet);
    const double denominator = 1093 + 0.444 * t - tw;
    if (denominator == 0)
        return std::nullopt;
    MoistAir air;
    air.satPressureDryBulb = *pDry;
    air.satPressureWetBulb = *pWet;
    air.humidityRatio = ((1093 - 0.556 * tw) * wsWet - 0.24 * (t - tw)) / denominator;
    // 0.24024 Btu/lb F for dry air, 1061 Btu/lb to evaporate at 0 F, 0.444 for the vapour.
    air.enthalpy = 0.24024 * t + air.humidityRatio * (1061 + 0.444 * t);
    if (!std::isfinite(air.humidityRatio) || !std::isfinite(air.enthalpy))
        return std::nullopt;
    return air;
}

bool PsycCalcs(CoilEngineState& s)
{
    s.gPsyInput[1] = s.gEnteringDryBulb;
    s.gPsyInput[2] = s.gEnteringWetBulb;
    for (s.gStep = 1; s.gStep <= 2; ++s.gStep) {
        const std::optional<double> p = SaturationPressure(s.gPsyInput[s.gStep], s);
        if (!p)
            return false;
        s.gPsySatPressure[s.gStep] = *p;
    }
    const std::optional<MoistAir> air = MoistAirFromBulbs(s.gPsyInput[1], s.gPsyInput[2], s);
    if (!air) {
        s.gStep = 2; // the wet bulb's humidity ratio is where it fails
        return false;
    }
    s.gHumidityRatio = air->humidityRatio;
    s.gEnthalpy = air->enthalpy;
    return true;
}

} // namespace coils
