/*
 * Turns each airflow step's corrected capacity into leaving air and leaving water temperatures
 * and, when cooling, a sensible share of that capacity. Values that hold for the whole run are
 * gathered once into LeavingInputs; the loop then hands them to a heating, cooling or clearing
 * routine, followed by the water balance. Results go into the shared engine state as a number plus
 * a mark telling whether the number is valid. The corrected capacities must already be there for
 * water coils, while refrigerant coils get theirs during the loop. The cooling path also uses the
 * state's entering-air fields as arguments for PsycCalcs.
 */
#include "coils/engine/leaving_conditions.h"

#include "coils/engine/psychrometrics.h"
#include "platform/vb_numbers.h"

namespace coils {

namespace {

constexpr double kSensibleHeatOfAir = 1.09; // BTU/Hr per CFM per F
// Works out to 4.5 lb/Hr of air per CFM, so 1000 CFM carries 4500 lb/Hr.
constexpr double kAirMassPerCfmHour = 0.075 * 60; // lb/Hr per CFM: 0.075 lb/cu ft, 60 min/Hr
constexpr double kLatentHeat = 1059.9; // Btu per lb of water condensed
constexpr double kWaterMassPerGpmHour = 8.33 * 60; // lb/Hr per gal/min

// Depression coefficients of the tests, fin densities 6 to 14 (fins per inch) by rows 2 to 6.
constexpr int kFirstFinDensity = 6;
constexpr int kLastFinDensity = 14;
constexpr int kFirstRows = 2;
constexpr int kLastRows = 6;
// First index is fins per inch minus 6, second is rows minus 2; the four numbers are c0 to c3 of
// the cubic in face velocity.
constexpr DepressionCoefficients kDepression[kLastFinDensity - kFirstFinDensity + 1]
                                            [kLastRows - kFirstRows + 1]
    = {
          { // 6 fins per inch
              { 0.0011285714, 0.0019969643, -3.1946429e-06, 1.84375e-09 },
              { 0.00054285714, 0.0014844048, -1.9107143e-06, 8.5416667e-10 },
              { 0.00087142857, 0.0011105357, -1.4428571e-06, 7.8125e-10 },
              { -0.0006, 0.00049916667, -1.375e-07, -4.1666667e-11 },
              { -0.00048571429, 0.00031619048, 3.3928571e-08, -1.4583333e-10 } },
          { // 7
              { 0.0010714286, 0.0017672024, -2.7303571e-06, 1.5520833e-09 },
              { 0.00045714286, 0.0012164286, -1.5017857e-06, 6.875e-10 },
              { 0.00032857143, 0.00089946429, -1.0446429e-06, 5.3125e-10 },
              { -0.00038571429, 0.00043160714, -1.2857143e-07, -3.125e-11 },
              { -0.00041428571, 0.00024339286, 9.1071429e-08, -1.5625e-10 } },
          { // 8
              { 0.0009, 0.0015379167, -2.25e-06, 1.2395833e-09 },
              { 0.00044285714, 0.00094732143, -1.0982143e-06, 5.3125e-10 },
              { 0.00081428571, 0.00066160714, -6.1607143e-07, 2.8125e-10 },
              { -1.4285714e-05, 0.00036755952, -1.3392857e-07, -1.0416667e-11 },
              { -0.00015714286, 0.0001764881, 1.1428571e-07, -1.3541667e-10 } },
          { // 9
              { 0.00065714286, 0.0012730952, -1.7017857e-06, 8.9583333e-10 },
              { 8.5714286e-05, 0.00075797619, -7.7142857e-07, 3.5416667e-10 },
              { -0.00012857143, 0.00053136905, -3.9285714e-07, 1.3541667e-10 },
              { -0.00017142857, 0.00026738095, -3.2142857e-08, -4.1666667e-11 },
              { -0.0003, 0.00012541667, 1.375e-07, -1.3541667e-10 } },
          { // 10
              { 0.00034285714, 0.0010227381, -1.1982143e-06, 5.8333333e-10 },
              { -0.0002, 0.00056, -4e-07, 1.25e-10 },
              { -0.00018571429, 0.00036910714, -1.1607143e-07, -3.125e-11 },
              { -0.00098571429, 9.6607143e-05, 3.2142857e-07, -2.8125e-10 },
              { -0.00037142857, 7.3214286e-05, 1.5535714e-07, -1.25e-10 } },
          { // 11
              { 0.0011, 0.00079375, -6.125e-07, 1.5625e-10 },
              { -7.1428571e-05, 0.00043946429, -2.1964286e-07, 3.125e-11 },
              { -0.00025714286, 0.00028357143, -2.3214286e-08, -6.25e-11 },
              { -0.0003, 0.00012625, 1e-07, -9.375e-11 },
              { -0.0003, 4.2916667e-05, 1.75e-07, -1.3541667e-10 } },
          { // 12
              { 0.00022857143, 0.00071571429, -6.9464286e-07, 3.125e-10 },
              { -0.00028571429, 0.00032702381, -6.6071429e-08, -4.1666667e-11 },
              { -0.0003, 0.00020041667, 5e-08, -7.2916667e-11 },
              { -0.00038571429, 7.4940476e-05, 1.4642857e-07, -1.1458333e-10 },
              { -0.00011428571, 2.8809524e-05, 1.4107143e-07, -1.0416667e-10 } },
          { // 13
              { 0.00017142857, 0.00050095238, -2.5535714e-07, 2.0833333e-11 },
              { 0.00041428571, 0.00024077381, 7.1428571e-08, -1.3541667e-10 },
              { -0.00014285714, 0.0001272619, 1.6071429e-07, -1.4583333e-10 },
              { -0.0002, 5.5833333e-05, 1.125e-07, -8.3333333e-11 },
              { -0.00011428571, 1.4642857e-05, 1.0357143e-07, -6.25e-11 } },
          { // 14
              { 0.00028571429, 0.00030297619, 1.1607143e-07, -2.0833333e-10 },
              { 0.00094285714, 0.00015690476, 1.8928571e-07, -2.0833333e-10 },
              { -1.4285714e-05, 6.172619e-05, 2.2857143e-07, -1.7708333e-10 },
              { 3.3607197e-17, 1.8333333e-05, 1.25e-07, -8.3333333e-11 },
              { 7.1428571e-05, 9.702381e-06, 4.4642857e-08, -1.0416667e-11 } },
      };

// Everything one step needs that is the same at every step of the calculation.
struct LeavingInputs {
    double enteringDryBulb = 0; // F
    double enteringWetBulb = 0; // F
    // Stays empty outside cooling mode or when PsycCalcs fails; a cooling step then has no air
    // results at all.
    std::optional<MoistAir> enteringAir; // cooling coils
    // When empty, a cooling step can still give a leaving wet bulb, but no dry bulb or sensible
    // capacity.
    std::optional<DepressionCoefficients> depression;
    int waterSign = 0; // +1 the water warms (cooling duties), -1 it cools (hot water), 0 none
    double enteringWater = 0; // F
    double waterHeatRate = 0; // Btu/Hr per F: lb/Hr of water times its specific heat
};

// Number and mark are written together, so a missing result replaces an earlier one. The stored 0
// then means nothing by itself; readers must test the mark.
void setResult(StepArray& values, StepMarks& marks, int step, std::optional<double> value)
{
    values[step] = value.value_or(0);
    marks[step] = value.has_value();
}

void emptyAirStep(CoilEngineState& s, int step)
{
    setResult(s.gLeavingDryBulb, s.gHasLeavingDryBulb, step, std::nullopt);
    setResult(s.gLeavingWetBulb, s.gHasLeavingWetBulb, step, std::nullopt);
    setResult(s.gSensibleCapacity, s.gHasSensibleCapacity, step, std::nullopt);
}

// Sensible heat balance: the temperature rise is capacity over 1.09 times CFM. With 109000 BTU/Hr,
// 2000 CFM and air entering at 60 F, the rise is 109000 / 2180 = 50 F and the air leaves at 110 F.
void heatingStep(const LeavingInputs& in, CoilEngineState& s, int step)
{
    std::optional<double> leavingDryBulb;
    // A condenser has no liquid-side correction: its capacity is the corrected one.
    if (s.gIsRefrigerantCoil) {
        s.gCorrectedCapacity[step] = s.gCapacity[step];
        s.gHasCorrectedCapacity[step] = true;
    }
    const double cfm = s.gCfm[step];
    // Zero airflow would divide by zero, and an unmarked capacity is only a placeholder; either
    // one leaves the dry bulb empty.
    if (s.gHasCorrectedCapacity[step] && cfm != 0)
        leavingDryBulb = in.enteringDryBulb + s.gCorrectedCapacity[step] / (kSensibleHeatOfAir * cfm);
    setResult(s.gLeavingDryBulb, s.gHasLeavingDryBulb, step, leavingDryBulb);
    setResult(s.gLeavingWetBulb, s.gHasLeavingWetBulb, step, std::nullopt);
    setResult(s.gSensibleCapacity, s.gHasSensibleCapacity, step, std::nullopt);
}

// Enthalpy balance on the air: the leaving enthalpy gives the leaving wet bulb on the
// saturation line; the depression factor puts the dry bulb above it; the moisture removed
// between entering and leaving air is the latent part of the capacity.
void coolingStep(const LeavingInputs& in, CoilEngineState& s, int step)
{
    if (s.gIsRefrigerantCoil) {
        s.gCorrectedCapacity[step] = s.gCapacity[step];
        s.gHasCorrectedCapacity[step] = true;
    }
    std::optional<double> wetBulb, dryBulb, sensible;
    const double capacity = s.gCorrectedCapacity[step]; // BTU/Hr
    const double airMass = s.gCfm[step] * kAirMassPerCfmHour; // lb/Hr
    if (in.enteringAir && s.gHasCorrectedCapacity[step] && airMass != 0) {
        const double enthalpyDrop = capacity / airMass; // Btu/lb
        // Needs only the enthalpy balance, so it is set before the depression lookup is tested and
        // survives when that lookup found nothing.
        wetBulb = SaturationWetBulb(in.enteringAir->enthalpy - enthalpyDrop);
        if (in.depression) {
            // For 8 fins per inch, 4 rows and 500 FPM, k is about 0.213. Air entering at 80 F dry
            // bulb and 67 F wet bulb then leaves about 0.213 * 13 = 2.8 F above its wet bulb.
            const double k = in.depression->at(s.gFaceVelocity[step]);
            dryBulb = *wetBulb + k * (in.enteringDryBulb - in.enteringWetBulb);
            // PsycCalcs takes its bulbs from these two fields, so the leaving air is put there.
            // They no longer hold the entering air afterwards, which is why the formulas here read
            // the copies in LeavingInputs.
            s.gEnteringDryBulb = *dryBulb;
            s.gEnteringWetBulb = *wetBulb;
            // PsycCalcs must succeed before gHumidityRatio is read, since a failed call leaves the
            // previous value in it. A zero enthalpy drop would divide by zero below.
            if (PsycCalcs(s) && enthalpyDrop != 0) {
                const double latent = kLatentHeat * (in.enteringAir->humidityRatio - s.gHumidityRatio);
                // For 45000 BTU/Hr at 1000 CFM the drop is 10 Btu/lb. Humidity falling from 0.012
                // to 0.009 gives 3.18 Btu/lb latent, so 6.82 / 10 of the capacity, about 30700
                // BTU/Hr, is sensible.
                sensible = capacity * (enthalpyDrop - latent) / enthalpyDrop;
                // If the computed leaving humidity exceeds the entering one, the latent part turns
                // negative and the sensible part would pass the total; it is held at the total.
                if (*sensible > capacity)
                    sensible = capacity;
            }
        }
    }
    setResult(s.gLeavingWetBulb, s.gHasLeavingWetBulb, step, wetBulb);
    setResult(s.gLeavingDryBulb, s.gHasLeavingDryBulb, step, dryBulb);
    setResult(s.gSensibleCapacity, s.gHasSensibleCapacity, step, sensible);
}

void leavingWaterStep(const LeavingInputs& in, CoilEngineState& s, int step)
{
    std::optional<double> leaving;
    // At 10 gal/min and specific heat 1 the rate is 4998 Btu/Hr per F, so 49980 BTU/Hr takes hot
    // water from 180 F to 170 F.
    if (in.waterSign != 0 && in.waterHeatRate != 0 && s.gHasCorrectedCapacity[step])
        leaving = in.enteringWater + in.waterSign * s.gCorrectedCapacity[step] / in.waterHeatRate;
    setResult(s.gLeavingWaterTemp, s.gHasLeavingWaterTemp, step, leaving);
}

LeavingInputs leavingInputs(const CoilDesignInputs& in, const CalcWorkingValues& w, CoilEngineState& s)
{
    LeavingInputs li;
    li.enteringDryBulb = vb::Val(in.ComboAirDryBulb);
    li.enteringWetBulb = vb::Val(in.ComboAirWetBulb);
    if (s.gHeatCoolMode == ModeCooling) {
        // The entering air is the same at every step: worked out once.
        s.gEnteringDryBulb = li.enteringDryBulb;
        s.gEnteringWetBulb = li.enteringWetBulb;
        if (PsycCalcs(s)) {
            // Only humidity ratio and enthalpy are copied; the two saturation pressures in this
            // MoistAir stay 0.
            li.enteringAir = MoistAir {};
            li.enteringAir->humidityRatio = s.gHumidityRatio;
            li.enteringAir->enthalpy = s.gEnthalpy;
        }
        li.depression = DepressionCoefficientsFor(w.FinDensity, s.gNumRows);
    }
    // The comparison is exact, case included. Any other duty text keeps the sign at 0, which
    // leaves the water temperature empty.
    const QString& duty = in.ComboCoilDutyType;
    if (duty == QLatin1String("Hot Water"))
        li.waterSign = -1;
    else if (duty == QLatin1String("Chilled Water") || duty == QLatin1String("Evaporator"))
        li.waterSign = 1;
    li.enteringWater = vb::Val(in.ComboTempOfFluidInCoil);
    li.waterHeatRate = s.gGpm * kWaterMassPerGpmHour * vb::Val(in.ComboSpecificHeat);
    return li;
}

} // namespace

std::optional<DepressionCoefficients> DepressionCoefficientsFor(double finDensity, double rows)
{
    for (int fins = kFirstFinDensity; fins <= kLastFinDensity; ++fins) {
        // Whole numbers convert exactly to double, so plain equality is enough here.
        if (finDensity != fins)
            continue;
        for (int r = kFirstRows; r <= kLastRows; ++r)
            if (rows == r)
                return kDepression[fins - kFirstFinDensity][r - kFirstRows];
    }
    return std::nullopt;
}

double SaturationWetBulb(double h)
{
    // Fourth-degree polynomial in nested form; an enthalpy of 30 Btu/lb gives about 64.97 F.
    return -0.4306296 + h * (3.2849419 + h * (-0.046737745 + h * (0.00036327093 + h * -0.0000011017876)));
}

void RunLeavingConditions(
    const CoilDesignInputs& in, const CalcWorkingValues& w, const CoilEngineHooks& hooks, CoilEngineState& s)
{
    if (hooks.setProgress)
        hooks.setProgress(25);
    const LeavingInputs li = leavingInputs(in, w, s);
    // The counter is local because PsycCalcs runs the shared gStep through its own loop; counting
    // with gStep would upset this one.
    for (int step = 1; step <= s.gNumSteps + 1; ++step) {
        if (s.gHeatCoolMode == ModeHeating)
            heatingStep(li, s, step);
        else if (s.gHeatCoolMode == ModeCooling)
            coolingStep(li, s, step);
        else
            emptyAirStep(s, step);
        // Runs after the air step, which is where a refrigerant coil's corrected capacity and mark
        // are set.
        leavingWaterStep(li, s, step);
    }
}

} // namespace coils
