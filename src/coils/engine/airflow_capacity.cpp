#include "coils/engine/airflow_capacity.h"

#include "coils/engine/refrigerant_pressure_drop.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <algorithm>
#include <cmath>

namespace coils {

namespace {

const QString kCr = QString(QChar(13));

void showMessage(const QString& text)
{
    platform::MsgBox(text, platform::MsgOk, coilProgramTitle());
}

void reportProgress(const CoilEngineHooks& hooks, int percent)
{
    if (hooks.setProgress)
        hooks.setProgress(percent);
}

// A whole-number position in a table of positions lo..hi (halves to even, as every whole-number
// conversion of the coil figures rounds); nullopt outside it.
std::optional<int> tablePosition(double value, int lo, int hi)
{
    const double rounded = vb::Round(value);
    if (!(rounded >= lo && rounded <= hi))
        return std::nullopt;
    return static_cast<int>(rounded);
}

// Water coils were tested between 50 and 400 CFM per gal/min over the whole range; the range
// is refused outside. A flow of 0 gives no ratio: the test is passed over and the liquid
// velocity check of the fluid side refuses the coil. With neither unit chosen the calculation
// ends without a message.
PhaseResult checkAirToWaterRange(const CoilDesignInputs& in, const CoilEngineState& s)
{
    // A match search rates other coils at a design's airflow: the ratio was the design's to meet.
    if (s.gSearchRunning)
        return PhaseResult::Continue;
    if (s.gFluidKind != FluidHotWater && s.gFluidKind != FluidChilledWater)
        return PhaseResult::Continue;
    const double gpm = vb::Val(in.ComboGalPerMin);
    if (gpm == 0)
        return PhaseResult::Continue;
    const bool cfm = in.OptCFMorFPM == 0;
    const bool fpm = in.OptCFMorFPM == 1;
    if (s.gRangeMin * s.gFaceArea / gpm < kMinRangeCfmPerGpm) {
        if (cfm || fpm)
            showMessage(rangeMinimumMessage(
                cfm, vb::Int(cfm ? gpm * kMinRangeCfmPerGpm : gpm * kMinRangeCfmPerGpm / s.gFaceArea)));
        return PhaseResult::Ended;
    }
    if (s.gRangeMax * s.gFaceArea / gpm > kMaxRangeCfmPerGpm) {
        if (cfm || fpm)
            showMessage(rangeMaximumMessage(
                cfm, vb::Int(cfm ? gpm * kMaxRangeCfmPerGpm : gpm * kMaxRangeCfmPerGpm / s.gFaceArea)));
        return PhaseResult::Ended;
    }
    return PhaseResult::Continue;
}

// The range in face velocity, FPM, within what the fits cover, with a step that steps through
// it within the 500 steps the results hold. A face velocity out of range only ends the
// calculation, also during a match search (whose range every configuration shares: the search
// ends there).
PhaseResult checkRange(const CoilDesignInputs& in, CoilEngineState& s, int& numSteps)
{
    if (checkAirToWaterRange(in, s) == PhaseResult::Ended)
        return PhaseResult::Ended;
    if (s.gRangeMax > kMaxFaceVelocity) {
        showMessage(maxFaceVelocityMessage());
        return PhaseResult::Ended;
    }
    if (s.gRangeMin < kMinFaceVelocity) {
        showMessage(minFaceVelocityMessage());
        return PhaseResult::Ended;
    }
    if (!(s.gRangeStep > 0)) {
        showMessage(rangeStepMessage(in.OptCFMorFPM == 0));
        return PhaseResult::Ended;
    }
    numSteps = StepCountOf(s.gRangeMin, s.gRangeMax, s.gRangeStep);
    if (numSteps + 1 > kMaxSteps) {
        showMessage(tooManyStepsMessage());
        return PhaseResult::Ended;
    }
    return PhaseResult::Continue;
}

// First step loop: the fits of the chosen records at each step's face velocity, the step's face
// velocity and air volume, and for refrigerant coils the refrigerant pressure drop.
void rateSteps(const CoilDesignInputs& in, CalcWorkingValues& w, CoilEngineState& s)
{
    const bool htKnown = s.gHtRecordNo >= 1 && s.gHtRecordNo <= kMaxHtRecords;
    const bool pdKnown = s.gPdRecordNo >= 1 && s.gPdRecordNo <= kMaxPdRecords;
    const int last = s.gNumSteps + 1;
    for (int step = 1; step <= last; ++step) {
        s.gStep = step;
        const double v = StepFaceVelocity(s, step);
        std::optional<double> capacity;
        if (htKnown)
            capacity = CapacityFit(s.gHtTests[s.gHtRecordNo], v);
        std::optional<double> drop;
        if (pdKnown)
            drop = BaseAirPressureDrop(s.gPdTests[s.gPdRecordNo], v);
        // BTU/Hr per sq ft per F; a heating coil's per sq ft at its temperature difference.
        s.gUncorrectedCapacity[step] = capacity.value_or(0);
        if (s.gHeatCoolMode == ModeHeating)
            s.gUncorrectedCapacity[step] *= s.gDeltaTemp;
        s.gAirPressDropBase[step] = drop.value_or(0);
        s.gFaceVelocity[step] = v;
        s.gCfm[step] = v * w.FinHeight * s.gFinLength / 144; // the face area before rounding
        w.StepVelocity = v + s.gRangeStep;
        if (s.gFluidKind <= FluidRefrigerant)
            RefrigPressDrop(in, s);
    }
    // As the loop counter leaves a counted loop: one past its end value, 1 without a step.
    s.gStep = last >= 1 ? last + 1 : 1;
}

// Second step loop: total capacity, BTU/Hr, and air pressure drop, in. of water, with the
// coil's corrections (tubes pulled, fin density, face area to two decimals, wet bulb; fin and
// surface factors of the pressure drop).
void correctSteps(const CalcWorkingValues& w, CoilEngineState& s)
{
    const std::optional<int> fins
        = tablePosition(w.FinDensity, 1, static_cast<int>(s.gHtFinFactor.size()) - 1);
    const std::optional<int> surface
        = tablePosition(w.SurfaceCode, 1, static_cast<int>(s.gPdSurfaceFactor.size()) - 1);
    for (int step = 1; step <= s.gNumSteps + 1; ++step) {
        if (fins)
            s.gCapacity[step] = s.gUncorrectedCapacity[step] * w.PulledTubeFactor * s.gHtFinFactor[*fins]
                * s.gFaceArea * w.WetBulbFactor;
        s.gAirPressDrop[step]
            = surface ? s.gAirPressDropBase[step] * w.PdFinFactor * s.gPdSurfaceFactor[*surface] : 0;
    }
}

} // namespace

QString rangeMinimumMessage(bool cfm, double limit)
{
    if (cfm)
        return QStringLiteral("The Minimum CFM is below the valid range for calculation.") + kCr
            + QStringLiteral("It must be at greaterthan ") + vb::CStr(limit) + QStringLiteral(" CFM");
    return QStringLiteral("The Minimum FPM is below the valid range for calculation.") + kCr
        + QStringLiteral("It must be greater than ") + vb::CStr(limit) + QStringLiteral(" FPM");
}

QString rangeMaximumMessage(bool cfm, double limit)
{
    if (cfm)
        return QStringLiteral("The Maximum CFM is above the valid range for calculation.") + kCr
            + QStringLiteral("It must be at less than ") + vb::CStr(limit) + QStringLiteral(" CFM");
    return QStringLiteral("The Maximum FPM is above the valid range for calculation.") + kCr
        + QStringLiteral("It must be less than ") + vb::CStr(limit) + QStringLiteral(" FPM");
}

QString maxFaceVelocityMessage()
{
    return QStringLiteral("Max Face Velocity must be less than 1000 FPM");
}

QString minFaceVelocityMessage()
{
    return QStringLiteral("Min Face Velocity must be more than 99 FPM");
}

QString faceAreaMessage()
{
    return QStringLiteral("Fin Height and Fin Length must be greater than 0 inches.");
}

QString rangeStepMessage(bool cfm)
{
    return cfm ? QStringLiteral("The CFM Step must be greater than 0.")
               : QStringLiteral("The Velocity Step must be greater than 0.");
}

QString tooManyStepsMessage()
{
    return QStringLiteral("The range has more than 500 steps. Make the step larger or the range smaller.");
}

std::optional<double> CapacityFit(const HtTestRecord& r, double v)
{
    if (v >= 99 && v < 300)
        return r.CapA1 + r.CapB1 * v + r.CapC1 * v * v;
    if (v >= 300 && v < 700)
        return r.CapA2 + r.CapB2 * v + r.CapC2 * v * v;
    if (v >= 700 && v <= 1000)
        return r.CapA3 + r.CapB3 * v + r.CapC3 * v * v;
    return std::nullopt;
}

std::optional<double> BaseAirPressureDrop(const PdTestRecord& r, double v)
{
    if (!(v > 0))
        return std::nullopt;
    const double drop = std::pow(10.0, r.PdExponent * (std::log(v) / std::log(10.0)) - r.PdLogDivisor);
    if (!std::isfinite(drop))
        return std::nullopt;
    return drop;
}

int StepCountOf(double rangeMin, double rangeMax, double rangeStep)
{
    if (!(rangeStep > 0))
        return -1;
    const double quotient = (rangeMax - rangeMin) / rangeStep;
    const double count = vb::Int(quotient + 1e-9 * std::max(1.0, std::abs(quotient)));
    // A falling range has no step (-1); beyond a million the count only matters as too many.
    return static_cast<int>(std::clamp(count, -1.0, 1e6));
}

double StepFaceVelocity(const CoilEngineState& s, int step)
{
    const double v = s.gRangeMin + (step - 1) * s.gRangeStep;
    return s.gRangeMax >= s.gRangeMin ? std::min(v, s.gRangeMax) : v;
}

PhaseResult RunAirflowSteps(
    const CoilDesignInputs& in, CalcWorkingValues& w, const CoilEngineHooks& hooks, CoilEngineState& s)
{
    // No face area: no face velocity, air volume or capacity can be formed.
    if (!(w.FinHeight > 0) || !(s.gFinLength > 0) || !(s.gFaceArea > 0)) {
        showMessage(faceAreaMessage());
        return PhaseResult::Ended;
    }
    if (in.OptCFMorFPM == 0) {
        // From CFM to face velocity, FPM, over the face area as entered (not yet rounded).
        s.gRangeMin /= s.gFaceArea;
        s.gRangeStep /= s.gFaceArea;
        s.gRangeMax /= s.gFaceArea;
    }
    int numSteps = -1;
    if (checkRange(in, s, numSteps) == PhaseResult::Ended)
        return PhaseResult::Ended;
    reportProgress(hooks, 12);

    s.gNumSteps = numSteps;
    w.StepVelocity = s.gRangeMin;
    rateSteps(in, w, s);
    reportProgress(hooks, 15);

    // Pulled tubes carry no fluid; the fit halves their loss, as the tests showed.
    const double tubes = s.gTubesPerRow * s.gNumRows;
    if (tubes != 0)
        w.PulledTubeFactor = 1 - 0.5 * w.TubesPulled / tubes;
    // sq ft to two decimals, halves up: the face area every later use sees.
    s.gFaceArea = vb::Int(100 * s.gFinLength * w.FinHeight / 144 + 0.5) / 100;
    correctSteps(w, s);
    return PhaseResult::Continue;
}

} // namespace coils
