#include "coils/engine/fluid_side.h"

#include "coils/engine/airflow_capacity.h"
#include "coils/engine/constants.h"
#include "coils/engine/water_corrections.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <cmath>
#include <optional>

namespace coils {

namespace {

void showMessage(const QString& text)
{
    platform::MsgBox(text, platform::MsgOk, coilProgramTitle());
}

void reportProgress(const CoilEngineHooks& hooks, int percent)
{
    if (hooks.setProgress)
        hooks.setProgress(percent);
}

double log10Of(double x)
{
    return std::log(x) / std::log(10.0);
}

// Water-side pressure drop of the coil, feet of water to two decimals: friction per foot of tube
// at the liquid velocity (hot or chilled water fit of the tube size) times a fluid-property
// factor times the equivalent length of one circuit (its straight tube plus its return bends)
// times the specific gravity. The liquid velocity is at least 0.1 ft/s and the circuits above 0.
double waterPressureDrop(bool chilled, double circuits, const CalcWorkingValues& w, const CoilEngineState& s)
{
    const int i = s.gTubeSizeIndex;
    const double lv = s.gLiquidVelocity;
    const double t = s.gFluidTemp;
    const double velocityTerm = chilled
        ? std::pow(10.0, s.gChilledPdExponent * log10Of(lv) - s.gTubePdCoefD[i])
        : std::pow(10.0, s.gTubePdCoefC[i] * log10Of(lv) - s.gTubePdCoefA[i]);
    const double propertyFactor
        = chilled ? 0.9465 + 0.0061 * lv - 0.0001 * lv * lv : 1.34 - 0.002 * t - 3.3884e-13 * t * t;
    const double waterTubes = s.gTubesPerRow * s.gNumRows - w.TubesPulled;
    const double equivalentLength
        = (s.gFinLength / 12) * waterTubes / circuits + (waterTubes / 2 / circuits - 1) * s.gTubePdCoefB[i];
    const double drop
        = vb::Int(100 * velocityTerm * propertyFactor * equivalentLength * s.gSpecificGravity + 0.5) / 100;
    return std::isfinite(drop) ? drop : 0;
}

void setStepCorrection(
    CoilEngineState& s, int step, std::optional<double> fluidFactor, std::optional<double> corrected)
{
    s.gFluidFactor[step] = fluidFactor.value_or(0);
    s.gCorrectedCapacity[step] = corrected.value_or(0);
    s.gHasCorrectedCapacity[step] = corrected.has_value();
}

void setWaterPressureDrop(CoilEngineState& s, int step, double drop)
{
    s.gLiquidPressDrop[step] = drop;
    s.gHasLiquidPressDrop[step] = true;
}

// Everything a water coil's step loop needs besides the state.
struct WaterLoop {
    const CoilDesignInputs& in;
    CalcWorkingValues& w;
    CoilEngineState& s;
    double waterDrop = 0; // ft of water
    bool warned = false; // the cfm/gpm warning of this calculation has been shown

    void warnOnce()
    {
        if (!warned)
            showMessage(cfmPerGpmWarning());
        warned = true;
    }
    int lastStep() const { return s.gNumSteps + 1; }
    void finish() { s.gStep = lastStep() >= 1 ? lastStep() + 1 : 1; }
};

PhaseResult chilledWaterSteps(WaterLoop& loop)
{
    CoilEngineState& s = loop.s;
    CalcWorkingValues& w = loop.w;
    const LiquidSideFit liquid = ChilledWaterLiquidSideFit(s.gLiquidVelocity);
    const double rowVelocity = ChilledWaterRowVelocityFactor(s.gNumRows, s.gLiquidVelocity);
    const bool cfmMode = loop.in.OptCFMorFPM == 0;
    for (s.gStep = 1; s.gStep <= loop.lastStep(); ++s.gStep) {
        const int step = s.gStep;
        const double v = StepFaceVelocity(s, step);
        w.StepVelocity = v;
        const double ratio = s.gFaceArea * v / s.gGpm; // CFM per gal/min
        setWaterPressureDrop(s, step, loop.waterDrop);
        if (ratio >= kMinStepCfmPerGpm && ratio <= kMaxChilledCfmPerGpm) {
            const double fluidFactor = ChilledWaterAirSideFactor(v, ratio)
                * ChilledWaterRowRatioFactor(s.gNumRows, ratio) * rowVelocity * liquid.factor(v)
                * s.gSpecificHeat * w.WetBulbFactor;
            // gCapacity holds the wet-bulb factor already: the division takes it out again.
            std::optional<double> corrected;
            if (w.WetBulbFactor != 0)
                corrected = s.gCapacity[step] * fluidFactor / w.WetBulbFactor;
            setStepCorrection(s, step, fluidFactor, corrected);
            continue;
        }
        // Outside the tested ratios the step has no correction.
        setStepCorrection(s, step, std::nullopt, std::nullopt);
        if (!s.gSearchRunning) {
            if (ratio < kMinStepCfmPerGpm) {
                showMessage(cfmPerGpmMinimumMessage());
                return PhaseResult::Ended;
            }
            if (ratio > kWarnStepCfmPerGpm)
                loop.warnOnce();
        }
        if (cfmMode && ratio > kMaxChilledCfmPerGpm) {
            showMessage(
                airToLiquidMessage(kMaxChilledCfmPerGpm * s.gGpm - vb::Val(loop.in.ComboVelocityStep)));
            return PhaseResult::Ended;
        }
    }
    loop.finish();
    return PhaseResult::Continue;
}

PhaseResult hotWaterSteps(WaterLoop& loop)
{
    CoilEngineState& s = loop.s;
    CalcWorkingValues& w = loop.w;
    const LiquidSideFit liquid = HotWaterLiquidSideFit(s.gLiquidVelocity);
    const int velocityClass = HotWaterVelocityClass(s.gLiquidVelocity);
    const double rows = vb::Round(s.gNumRows);
    std::optional<double> rowCorrection;
    if (rows >= 1 && rows <= 6)
        rowCorrection = s.gRowVelocityCorrection[static_cast<int>(rows)][velocityClass];
    HotWaterAirSideFit airSide;
    for (s.gStep = 1; s.gStep <= loop.lastStep(); ++s.gStep) {
        const int step = s.gStep;
        const double v = StepFaceVelocity(s, step);
        w.StepVelocity = v;
        const double ratio = s.gFaceArea * v / s.gGpm; // CFM per gal/min
        if (!s.gSearchRunning) {
            if (ratio <= kMinStepCfmPerGpm) {
                showMessage(cfmPerGpmMinimumMessage());
                return PhaseResult::Ended;
            }
            if (ratio > kWarnStepCfmPerGpm)
                loop.warnOnce();
        }
        setWaterPressureDrop(s, step, loop.waterDrop);
        const double air = airSide.factor(v, ratio);
        if (!rowCorrection) {
            setStepCorrection(s, step, std::nullopt, std::nullopt);
            continue;
        }
        const double fluidFactor = air * *rowCorrection * liquid.factor(v) * s.gSpecificHeat;
        setStepCorrection(s, step, fluidFactor, s.gCapacity[step] * fluidFactor);
    }
    loop.finish();
    return PhaseResult::Continue;
}

void steamSteps(CoilEngineState& s)
{
    const int last = s.gNumSteps + 1;
    for (s.gStep = 1; s.gStep <= last; ++s.gStep) {
        // Condensing steam holds the tube wall at its temperature: no liquid-side correction,
        // and the coil has no water pressure drop.
        s.gCorrectedCapacity[s.gStep] = s.gCapacity[s.gStep];
        s.gHasCorrectedCapacity[s.gStep] = true;
        s.gLiquidPressDrop[s.gStep] = 0;
        s.gHasLiquidPressDrop[s.gStep] = false;
    }
    s.gStep = last >= 1 ? last + 1 : 1;
}

// Liquid velocity and, for hot water, the water temperature within the tests.
PhaseResult checkLiquid(double circuits, CoilEngineState& s)
{
    // No circuit carries the flow: the velocity is not defined, as out of range as any.
    if (!(circuits > 0)) {
        s.gLiquidVelocity = 0;
        showMessage(liquidVelocityMessage());
        return PhaseResult::Ended;
    }
    s.gLiquidVelocity = LiquidVelocity(s.gTubeVelocityFactor[s.gTubeSizeIndex], s.gGpm, circuits);
    if (!(s.gLiquidVelocity >= kMinLiquidVelocity && s.gLiquidVelocity <= kMaxLiquidVelocity)) {
        showMessage(liquidVelocityMessage());
        return PhaseResult::Ended;
    }
    // Hot water is rated as a liquid: above freezing, not above boiling at sea level, F.
    if (s.gFluidKind == FluidHotWater && !(s.gFluidTemp > 32 && s.gFluidTemp <= 212)) {
        showMessage(liquidTemperatureMessage());
        return PhaseResult::Ended;
    }
    return PhaseResult::Continue;
}

} // namespace

QString liquidVelocityMessage()
{
    return QStringLiteral("Liquid Velocity out of valid range");
}

QString quarterInchTubeMessage()
{
    return QStringLiteral(
        "1/4 inch tubes are rated as condenser coils only. Choose another tube pattern for a "
        "water or steam coil.");
}

QString liquidTemperatureMessage()
{
    return QStringLiteral(" Liquid temperature out of valid range.");
}

QString cfmPerGpmMinimumMessage()
{
    return QStringLiteral("CFM/GPM must be greater than 25 to be within tested range.");
}

QString cfmPerGpmWarning()
{
    return QStringLiteral("Warning:Results are far beyond tested ratios of cfm/gpm.");
}

QString airToLiquidMessage(double maxCfm)
{
    return QStringLiteral("Ratio of air to liquid flow is out of range. Make Max CFM less than ")
        + vb::CStr(maxCfm);
}

double LiquidVelocity(double velocityFactor, double gpm, double circuits)
{
    if (!(circuits > 0))
        return 0;
    return vb::Int(100 * velocityFactor * gpm / circuits + 0.5) / 100;
}

PhaseResult RunFluidSide(
    const CoilDesignInputs& in, CalcWorkingValues& w, const CoilEngineHooks& hooks, CoilEngineState& s)
{
    if (s.gIsRefrigerantCoil) {
        s.gLiquidVelocity = 0; // no liquid in the tubes; no velocity of an earlier coil either
        return PhaseResult::Continue;
    }
    // "1/4" tubes have no tube-side tables (they are built as condensers only). A match search
    // passes over such a coil quietly; the user who asked for one is told why nothing came.
    const int tubeSize = TubeSizeIndexOf(s.gTubeSize);
    if (tubeSize == 0) {
        if (!s.gSearchRunning)
            showMessage(quarterInchTubeMessage());
        return PhaseResult::Ended;
    }
    s.gTubeSizeIndex = tubeSize;
    if (s.gFluidKind == FluidSteam) {
        s.gLiquidVelocity = 0;
        s.gNumSteps = StepCountOf(s.gRangeMin, s.gRangeMax, s.gRangeStep);
        steamSteps(s);
        return PhaseResult::Continue;
    }
    const double circuits = vb::Val(s.gCircuits);
    if (checkLiquid(circuits, s) == PhaseResult::Ended)
        return PhaseResult::Ended;

    WaterLoop loop { in, w, s };
    s.gNumSteps = StepCountOf(s.gRangeMin, s.gRangeMax, s.gRangeStep);
    w.StepVelocity = s.gRangeMin;
    if (s.gFluidKind == FluidChilledWater) {
        loop.waterDrop = w.WaterPressureDrop = waterPressureDrop(true, circuits, w, s);
        return chilledWaterSteps(loop);
    }
    if (s.gFluidKind == FluidHotWater) {
        loop.waterDrop = w.WaterPressureDrop = waterPressureDrop(false, circuits, w, s);
        if (hotWaterSteps(loop) == PhaseResult::Ended)
            return PhaseResult::Ended;
        reportProgress(hooks, 20);
    }
    return PhaseResult::Continue;
}

} // namespace coils
