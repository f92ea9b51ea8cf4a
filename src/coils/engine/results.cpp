#include "coils/engine/results.h"

#include "platform/vb_numbers.h"

#include <algorithm>
#include <cmath>

namespace coils {

namespace {

const QString kHotWater = QStringLiteral("Hot Water");
const QString kChilledWater = QStringLiteral("Chilled Water");
const QString kSteam = QStringLiteral("Steam");
const QString kCondenser = QStringLiteral("Condenser");

// A value the engine formed; an empty one (not computed for this step) shows as a blank cell.
bool holds(double value)
{
    return std::isfinite(value);
}

std::optional<QString> cell(bool has, double value, const char* pattern)
{
    if (!has || !holds(value))
        return std::nullopt;
    return FormatResult(value, QLatin1String(pattern));
}

// Comparison with the previous calculation that filled the same step: the ratio of the values
// of the two texts, formed only when the previous text has a value other than 0, the current
// text holds a figure and no match search is running; the current text becomes the previous
// one in any case. True when a ratio was formed.
bool compare(const QString& text, QString& previous, double& ratio, bool searchRunning)
{
    const double before = vb::Val(previous);
    const bool formed = !searchRunning && !previous.isEmpty() && before != 0 && !text.isEmpty();
    if (formed)
        ratio = vb::Val(text) / before;
    previous = text;
    return formed;
}

class ResultsPhase {
public:
    ResultsPhase(const ResultsInputs& in, const CalcWorkingValues& work, const CoilEngineHooks& hooks,
        CoilEngineState& st)
        : mIn(in)
        , mWork(work)
        , mHooks(hooks)
        , mState(st)
    {
    }

    ResultsTable run()
    {
        prepare();
        // Steps above 500 have no results to show: the engine stores steps 1 to 500 only.
        const int lastStep = std::min(mState.gNumSteps + 1, kMaxSteps);
        for (int s = 1; s <= lastStep; ++s) {
            fillRow(s);
            mState.gTargetStep = s;
            if (mIn.targetSearch && mState.gResultStep)
                break;
        }
        writeTrace();
        return mTable;
    }

private:
    void prepare()
    {
        const double fluid = vb::Val(mIn.ComboTempOfFluidInCoil);
        mTable.textColor = fluid > 70 ? VbRgbValue(255, 0, 0) : VbRgbValue(0, 0, 128);
        if (mIn.ComboCoilDutyType == kCondenser || mIn.ComboCoilDutyType == kSteam)
            mTable.textColor = VbRgbValue(255, 0, 0);
        mTable.pressureDropCaption
            = mState.gIsRefrigerantCoil ? refrigerantPressureDropCaption() : waterPressureDropCaption();
        mTable.gridRows = std::max(1, mState.gNumSteps + 2);
    }

    static quint32 VbRgbValue(int red, int green, int blue)
    {
        return quint32(red) | (quint32(green) << 8) | (quint32(blue) << 16);
    }

    void fillRow(int s)
    {
        CoilEngineState& st = mState;
        ResultRow row;
        row.step = s;
        auto& c = row.cells;
        c[ColCfm] = cell(true, st.gCfm[s], "######");
        c[ColFaceVelocity] = cell(true, st.gFaceVelocity[s], "####");

        // Water and steam coils show their capacity after the liquid-side correction; a step
        // without a correction has no capacity.
        if (!st.gIsRefrigerantCoil)
            st.gCapacity[s] = st.gHasCorrectedCapacity[s] ? st.gCorrectedCapacity[s] : 0;
        const bool hasCapacity = st.gIsRefrigerantCoil || st.gHasCorrectedCapacity[s];
        c[ColCapacity] = cell(hasCapacity, st.gCapacity[s], "######");
        st.gCapacityText[s] = c[ColCapacity].value_or(QString());
        const bool capacityRatio
            = compare(st.gCapacityText[s], st.gPrevCapacityText[s], st.gCapacityRatio[s], st.gSearchRunning);

        c[ColAirPressDrop] = cell(true, st.gAirPressDrop[s], "##.00");
        st.gAirPdText[s] = c[ColAirPressDrop].value_or(QString());
        const bool airPdRatio
            = compare(st.gAirPdText[s], st.gPrevAirPdText[s], st.gAirPdRatio[s], st.gSearchRunning);

        // Water coils carry the calculation's water pressure drop, ft of water, at every step
        // the fluid side rated; steam coils have none.
        if (!st.gIsRefrigerantCoil)
            st.gLiquidPressDrop[s] = st.gHasLiquidPressDrop[s] ? mWork.WaterPressureDrop : 0;
        c[ColLiquidPressDrop] = cell(st.gHasLiquidPressDrop[s], st.gLiquidPressDrop[s], "###.00");

        // Leaving air and sensible capacity only within the fin densities the tests cover.
        if (mWork.FinDensity > 5 && mWork.FinDensity < 15) {
            c[ColLeavingDryBulb] = cell(st.gHasLeavingDryBulb[s], st.gLeavingDryBulb[s], "###.0");
            c[ColLeavingWetBulb] = cell(st.gHasLeavingWetBulb[s], st.gLeavingWetBulb[s], "###.0");
            c[ColSensibleCapacity] = cell(st.gHasSensibleCapacity[s], st.gSensibleCapacity[s], "######");
        }

        c[ColLeavingWaterTemp] = cell(st.gHasLeavingWaterTemp[s], st.gLeavingWaterTemp[s], "###.0");
        st.gLeavingWaterAtTarget = st.gLeavingWaterTemp[s];

        // A ratio is shown only when this calculation formed it: one kept from an earlier
        // calculation compares two other runs.
        c[ColCapacityRatio] = cell(capacityRatio, st.gCapacityRatio[s], "###%");
        c[ColAirPdRatio] = cell(airPdRatio, st.gAirPdRatio[s], "###%");
        c[ColBlank] = QString();
        // Refrigerant mass flow, lb/min, from the refrigeration effect (Btu/lb) of this step;
        // a water or steam coil has none.
        const bool hasFlow
            = st.gHasRefrigFlow[s] && holds(st.gRefrigEnthalpyDiff) && st.gRefrigEnthalpyDiff != 0;
        if (hasFlow)
            c[ColMassFlow] = cell(true, st.gCapacity[s] / st.gRefrigEnthalpyDiff / 60, "###.00");

        testTarget(s, hasCapacity);
        mTable.rows << row;
    }

    // The value the criterion follows at step s, nullopt when the step has none.
    std::optional<double> criterionValue(int s, bool hasCapacity) const
    {
        const CoilEngineState& st = mState;
        switch (mIn.criterion) {
        case CriterionLeavingDryBulb:
            return st.gHasLeavingDryBulb[s] ? std::optional<double>(st.gLeavingDryBulb[s]) : std::nullopt;
        case CriterionTotalCapacity:
            return hasCapacity ? std::optional<double>(st.gCapacity[s]) : std::nullopt;
        case CriterionSensibleCapacity:
            return st.gHasSensibleCapacity[s] ? std::optional<double>(st.gSensibleCapacity[s]) : std::nullopt;
        default:
            return std::nullopt;
        }
    }

    // A step without the criterion's value never meets the target.
    bool targetMet(double value) const
    {
        const double target = mState.gTargetValue;
        switch (mIn.criterion) {
        case CriterionLeavingDryBulb:
            if (mIn.ComboCoilDutyType == kChilledWater)
                return value >= target;
            if (mIn.ComboCoilDutyType == kHotWater)
                return value <= target;
            return false;
        case CriterionTotalCapacity:
        case CriterionSensibleCapacity:
            return value >= target;
        default:
            return false;
        }
    }

    void testTarget(int s, bool hasCapacity)
    {
        CoilEngineState& st = mState;
        if (!mIn.targetSearch)
            return;
        if (mIn.criterion == CriterionCfm) {
            setProgress(100);
            return;
        }
        if (mIn.criterion < CriterionLeavingDryBulb || mIn.criterion > CriterionSensibleCapacity
            || st.gResultStep)
            return;
        const std::optional<double> value = criterionValue(s, hasCapacity);
        if (value && holds(*value) && targetMet(*value))
            st.gResultStep = s;
        if (value && holds(*value) && holds(st.gTargetValue) && st.gTargetValue != 0) {
            const double p = 100 * *value / st.gTargetValue;
            mPercent = p > 100 ? 100 : static_cast<int>(std::max(0.0, vb::Round(p)));
        }
        setProgress(mPercent);
    }

    void setProgress(int percent)
    {
        if (mHooks.setProgress)
            mHooks.setProgress(percent);
    }

    void writeTrace()
    {
        const CoilEngineState& st = mState;
        QStringList& t = mTable.trace;
        t << QStringLiteral("Heat Trans Rec.# = ") + vb::Str(st.gHtRecordNo);
        t << QStringLiteral("Press. Drop Rec.# = ") + vb::Str(st.gPdRecordNo);
        t << QStringLiteral("  Corr.Factors applied");
        t << QStringLiteral("  to test recs. from file");
        t << QStringLiteral("     Tubes Pulled=")
                + FormatResult(mWork.PulledTubeFactor, QStringLiteral("#.00"));
        // A fin density outside the factor table has no factor to show.
        const double fins = vb::Round(mWork.FinDensity);
        if (fins >= 1 && fins < double(st.gHtFinFactor.size()))
            t << QStringLiteral("     Fin Density= ") + vb::Str(st.gHtFinFactor[int(fins)]);
        t << QStringLiteral("     Coil Fluid Temp.= ")
                + FormatResult(mWork.WetBulbFactor, QStringLiteral("#.00"));
        t << QStringLiteral("Facearea = ") + FormatResult(st.gFaceArea, QStringLiteral("##.00"));
        t << QStringLiteral("DeltaTemp = ") + vb::CStr(st.gDeltaTemp);
        t << QStringLiteral("# of Tubes in Coil = ")
                + vb::Str(st.gNumRows * st.gRowTubeCount - vb::Val(mIn.ComboTubesPulled));
        if (mIn.ComboCoilDutyType == kSteam)
            t << QStringLiteral("Steam Temp =") + FormatResult(st.gFluidTemp, QStringLiteral("####"));
        // The liquid velocity belongs to water coils; another coil would show an old one.
        const bool waterCoil = st.gFluidKind == FluidHotWater || st.gFluidKind == FluidChilledWater;
        if (waterCoil && holds(st.gLiquidVelocity) && st.gLiquidVelocity != 0)
            t << QStringLiteral("Liquid Vel., fps =")
                    + FormatResult(st.gLiquidVelocity, QStringLiteral("####.00"));
        const int code = mWork.SurfaceCode;
        const bool noSurface = code < 1 || code >= int(st.gPdSurfaceFactor.size());
        if (noSurface || st.gPdSurfaceFactor[code] == 0)
            t << QStringLiteral("No Air Press Drop data in file");
    }

    const ResultsInputs& mIn;
    const CalcWorkingValues& mWork;
    const CoilEngineHooks& mHooks;
    CoilEngineState& mState;
    ResultsTable mTable;
    int mPercent = 0; // the last percentage formed in this calculation
};

} // namespace

QString refrigerantPressureDropCaption()
{
    return QStringLiteral("Ref. Press. Drop, psi");
}

QString waterPressureDropCaption()
{
    return QStringLiteral("Water Press. Drop, FT wc");
}

QString FormatResult(double value, const QString& pattern)
{
    if (!holds(value))
        return QString();
    return vb::Format(value, pattern);
}

ResultsTable FillResults(const ResultsInputs& inputs, const CalcWorkingValues& work,
    const CoilEngineHooks& hooks, CoilEngineState& state)
{
    return ResultsPhase(inputs, work, hooks, state).run();
}

} // namespace coils
