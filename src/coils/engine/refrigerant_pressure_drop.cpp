#include "coils/engine/refrigerant_pressure_drop.h"

#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <cmath>
#include <optional>

namespace coils {

namespace {

// Saturated liquid enthalpy hL = a0 - a1 xc + a2 xc^2 at xc = Tc - 15 and saturated vapour
// enthalpy hV = b0 + b1 xe - b2 xe^2 at xe = Te + 20 (Btu/lb, temperatures in F); refrigerant
// factor of an evaporator rfE e^(-kE xe); of a condenser rfC Tc^(-nC) (none for R-502).
struct RefrigerantFits {
    double a0, a1, a2;
    double b0, b1, b2;
    double evapFactor, evapExponent;
    double condFactor, condExponent; // condFactor 0: no condenser fit
};

std::optional<RefrigerantFits> fitsOf(const QString& refrigerant)
{
    if (refrigerant == QLatin1String("R-12"))
        return RefrigerantFits { 9.35092, 0.1932, 0.00024238, 76.483, 0.128299, 0.00022798, 2.761, 0.018,
            63789.466, 2.259 };
    if (refrigerant == QLatin1String("R-22"))
        return RefrigerantFits { 36.0421, 0.2982, 0.00326119, 102.667, 0.146998, 0.00052467, 2.257, 0.017,
            36669.882, 2.174 };
    if (refrigerant == QLatin1String("R-502"))
        return RefrigerantFits { 10.3404, 0.23887, 0.000332211, 75.2072, 0.174087, 0.00056794, 1.411, 0.017,
            0, 0 };
    return std::nullopt;
}

// Two-phase friction factor of a condensing circuit against the flow per circuit x, lb/min.
double condenserFriction(const QString& tubeSize, double x)
{
    double c[5] = { 0.014583915, 0.96987294, 6.1377697, -0.61462999, 0.044619759 };
    if (tubeSize == QLatin1String("5/16"))
        c[0] = -0.018036454, c[1] = 1.0298719, c[2] = 1.2521455, c[3] = 0.071085698, c[4] = -0.0085303096;
    else if (tubeSize == QLatin1String("3/8"))
        c[0] = 0.020470697, c[1] = 0.31012232, c[2] = 0.53651541, c[3] = -0.018885796, c[4] = 0.00052038558;
    else if (tubeSize == QLatin1String("1/2"))
        c[0] = -0.40728702, c[1] = 0.43434763, c[2] = 0.30592796, c[3] = -0.0088777091, c[4] = 0.00020050339;
    return c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * c[4])));
}

// Friction factor of an evaporating circuit: a power law of the flow per circuit. A flow that
// is not positive has no logarithm and gives no friction.
double evaporatorFriction(const QString& tubeSize, double x)
{
    double a = 1.7004474, b = 1.02118929907;
    if (tubeSize == QLatin1String("5/16"))
        a = 1.719915, b = 0.591064607;
    else if (tubeSize == QLatin1String("3/8"))
        a = 1.67922, b = 0.2552725;
    else if (tubeSize == QLatin1String("1/2"))
        a = 1.7781512, b = -0.3449516503;
    if (x <= 0)
        return 0;
    return std::pow(10.0, a * std::log10(x) + b);
}

void showMessage(const QString& text)
{
    platform::MsgBox(text, platform::MsgOk, coilProgramTitle());
}

// The step has no refrigerant-side rating: nothing of an earlier calculation stays in its place.
void leaveStepEmpty(CoilEngineState& s, int step)
{
    s.gLiquidPressDrop[step] = 0;
    s.gHasLiquidPressDrop[step] = false;
    s.gRefrigFlow[step] = 0;
    s.gHasRefrigFlow[step] = false;
    s.gRefrigEnthalpyDiff = 0;
}

// The temperatures are the same at every step of a calculation, and every calculation starts at
// step 1: the range message of the first step stands for all of them.
void showRangeMessage(const QString& text, int step)
{
    if (step == 1)
        showMessage(text);
}

} // namespace

QString condenserRangeMessage()
{
    return QStringLiteral("Condensate temp -15 must be between 70 and 150");
}
QString evaporatorRangeMessage()
{
    return QStringLiteral("Evaporator temp+20 must be between -20 and 75 F");
}
QString r502CondenserMessage()
{
    return QStringLiteral("Pressure drop formula not developed near line 40430.");
}

void RefrigPressDrop(const CoilDesignInputs& in, CoilEngineState& s)
{
    const int step = s.gStep;
    if (!isStoredStep(step))
        return;
    if (in.ComboCondenserTemp.isEmpty() || in.ComboRefrigerantType.isEmpty()
        || in.ComboNumberofCircuitsinParallel.isEmpty() || in.ComboNumberOfTubesInSeries.isEmpty()) {
        leaveStepEmpty(s, step);
        return;
    }
    const bool evaporator = s.gHeatCoolMode == ModeCooling;
    const double tubes = s.gNumRows * s.gRowTubeCount - vb::Val(in.ComboTubesPulled);
    const double te = s.gHeatCoolMode == ModeHeating ? s.gFluidTempEntry : vb::Val(in.ComboTempOfFluidInCoil);
    s.gRefrigEvapTemp = te;

    // The property fits hold for condensing above 85 to 165 F and evaporating above -40 to 55 F.
    const double tc = vb::Val(in.ComboCondenserTemp);
    const double xc = tc - 15;
    if (s.gHeatCoolMode == ModeHeating && (xc <= 69.999 || xc >= 151)) {
        showRangeMessage(condenserRangeMessage(), step);
        leaveStepEmpty(s, step);
        return;
    }
    const double xe = te + 20;
    if (evaporator && (xe <= -19.999 || xe >= 75.1)) {
        showRangeMessage(evaporatorRangeMessage(), step);
        leaveStepEmpty(s, step);
        return;
    }
    const std::optional<RefrigerantFits> fits = fitsOf(in.ComboRefrigerantType);
    if (!fits) {
        leaveStepEmpty(s, step);
        return;
    }
    const double hL = fits->a0 - fits->a1 * xc + fits->a2 * xc * xc;
    const double hV = fits->b0 + fits->b1 * xe - fits->b2 * xe * xe;
    s.gRefrigEnthalpyDiff = hV - hL;
    const double circuits = vb::Val(in.ComboNumberofCircuitsinParallel);
    if (s.gRefrigEnthalpyDiff == 0 || circuits == 0) {
        leaveStepEmpty(s, step);
        return;
    }
    // lb/min: capacity per sq ft (per F for an evaporator, as the capacity phase leaves it)
    // over the refrigeration effect, times the face area, per 60 minutes.
    s.gRefrigFlow[step] = s.gUncorrectedCapacity[step] / s.gRefrigEnthalpyDiff * s.gFaceArea / 60;
    s.gHasRefrigFlow[step] = true;
    const double perCircuit = s.gRefrigFlow[step] / circuits;

    const double friction = evaporator ? evaporatorFriction(s.gTubeSize, perCircuit)
                                       : condenserFriction(s.gTubeSize, perCircuit);
    double refrigerantFactor = 0;
    if (evaporator)
        refrigerantFactor = fits->evapFactor * std::exp(-fits->evapExponent * xe);
    else if (fits->condFactor != 0)
        refrigerantFactor = fits->condFactor * std::pow(tc, -fits->condExponent);
    else if (!s.gR502MessageShown) {
        showMessage(r502CondenserMessage());
        s.gR502MessageShown = true;
    }

    // Equivalent length of one circuit, ft: its straight tube plus (tubes per circuit / 2 - 1)
    // for its bends, the tubes per circuit counted up to a whole number.
    double tubesPerCircuit = tubes / circuits;
    if (!std::isfinite(tubesPerCircuit))
        tubesPerCircuit = 0;
    if (tubesPerCircuit != vb::Int(tubesPerCircuit))
        tubesPerCircuit = vb::Int(tubesPerCircuit) + 1;
    const double length = vb::Val(in.ComboFinLength) * vb::Val(in.ComboNumberOfTubesInSeries) / 12
        + (tubesPerCircuit / 2 - 1);
    const double drop = length * friction * refrigerantFactor / 100;
    // An R-502 condenser has no refrigerant factor: its pressure drop is unknown, not 0 psi.
    s.gHasLiquidPressDrop[step] = refrigerantFactor != 0 && std::isfinite(drop);
    s.gLiquidPressDrop[step] = s.gHasLiquidPressDrop[step] ? drop : 0;
}

} // namespace coils
