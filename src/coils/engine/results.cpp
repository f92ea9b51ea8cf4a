#include "coils/engine/results.h"

#include "platform/vb_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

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

// The grid's formats, each read once for the whole program run.
const ResultFormat& format6Digits()
{
    static const ResultFormat f(QStringLiteral("######"));
    return f;
}
const ResultFormat& format4Digits()
{
    static const ResultFormat f(QStringLiteral("####"));
    return f;
}
const ResultFormat& formatHundredths()
{
    static const ResultFormat f(QStringLiteral("##.00"));
    return f;
}
const ResultFormat& formatHundredthsWide()
{
    static const ResultFormat f(QStringLiteral("###.00"));
    return f;
}
const ResultFormat& formatTenths()
{
    static const ResultFormat f(QStringLiteral("###.0"));
    return f;
}
const ResultFormat& formatPercent()
{
    static const ResultFormat f(QStringLiteral("###%"));
    return f;
}

// Splits a scientific text of to_chars ("9.5077e+04") into its digits and its exponent.
int scientificParts(const char* text, const char* end, char* digits, int& exponent)
{
    int count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[count++] = *p;
    exponent = 0;
    if (p < end) {
        const bool negative = p + 1 < end && p[1] == '-';
        for (p += 2; p < end; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
    }
    return count;
}

// The decimal text of a non-negative finite value to 15 significant digits, rounded to nearest
// from its exact binary value (as vb::Format reads a Double): digits[0..15) and the decimal
// exponent of the first. The shortest text that reads back as the value decides it whenever
// it can: with 15 digits or fewer it is the value's 15-digit text (any decimal of 15 digits
// survives a trip through a double), and with 16 or 17 digits its rounding at the 15th digit is
// the value's unless it ends in a 5 exactly on the rounding place; only then are all digits
// worked out, which takes several times as long.
int significantDigits(double magnitude, char* digits, int& exponent)
{
    constexpr int kDigits = 15;
    char text[40];
    auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    char shortest[20];
    int count = scientificParts(text, written.ptr, shortest, exponent);
    // Below the normal doubles fewer digits survive the trip; no result of the engine is there.
    const bool subnormal = magnitude != 0 && magnitude < 1e-300;
    if (count <= kDigits && !subnormal) {
        std::memcpy(digits, shortest, size_t(count));
        std::memset(digits + count, '0', size_t(kDigits - count));
        return kDigits;
    }
    const bool tie = count > kDigits && shortest[kDigits] == '5'
        && (count == kDigits + 1 || shortest[kDigits + 1] == '0');
    if (tie || subnormal) {
        written = std::to_chars(
            text, text + sizeof text, magnitude, std::chars_format::scientific, kDigits - 1);
        return scientificParts(text, written.ptr, digits, exponent);
    }
    std::memcpy(digits, shortest, size_t(kDigits));
    if (shortest[kDigits] >= '5') {
        int i = kDigits - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    return kDigits;
}

std::optional<QString> cell(bool has, double value, const ResultFormat& format)
{
    if (!has || !holds(value))
        return std::nullopt;
    return format(value);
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
        mTable.rows.reserve(std::clamp(mState.gNumSteps + 1, 0, kMaxSteps));
    }

    static quint32 VbRgbValue(int red, int green, int blue)
    {
        return quint32(red) | (quint32(green) << 8) | (quint32(blue) << 16);
    }

    void fillRow(int s)
    {
        CoilEngineState& st = mState;
        ResultRow& row = mTable.rows.emplaceBack();
        row.step = s;
        auto& c = row.cells;
        c[ColCfm] = cell(true, st.gCfm[s], format6Digits());
        c[ColFaceVelocity] = cell(true, st.gFaceVelocity[s], format4Digits());

        // Water and steam coils show their capacity after the liquid-side correction; a step
        // without a correction has no capacity.
        if (!st.gIsRefrigerantCoil)
            st.gCapacity[s] = st.gHasCorrectedCapacity[s] ? st.gCorrectedCapacity[s] : 0;
        const bool hasCapacity = st.gIsRefrigerantCoil || st.gHasCorrectedCapacity[s];
        c[ColCapacity] = cell(hasCapacity, st.gCapacity[s], format6Digits());
        st.gCapacityText[s] = c[ColCapacity].value_or(QString());
        const bool capacityRatio
            = compare(st.gCapacityText[s], st.gPrevCapacityText[s], st.gCapacityRatio[s], st.gSearchRunning);

        c[ColAirPressDrop] = cell(true, st.gAirPressDrop[s], formatHundredths());
        st.gAirPdText[s] = c[ColAirPressDrop].value_or(QString());
        const bool airPdRatio
            = compare(st.gAirPdText[s], st.gPrevAirPdText[s], st.gAirPdRatio[s], st.gSearchRunning);

        // Water coils carry the calculation's water pressure drop, ft of water, at every step
        // the fluid side rated; steam coils have none.
        if (!st.gIsRefrigerantCoil)
            st.gLiquidPressDrop[s] = st.gHasLiquidPressDrop[s] ? mWork.WaterPressureDrop : 0;
        c[ColLiquidPressDrop] = cell(st.gHasLiquidPressDrop[s], st.gLiquidPressDrop[s], formatHundredthsWide());

        // Leaving air and sensible capacity only within the fin densities the tests cover.
        if (mWork.FinDensity > 5 && mWork.FinDensity < 15) {
            c[ColLeavingDryBulb] = cell(st.gHasLeavingDryBulb[s], st.gLeavingDryBulb[s], formatTenths());
            c[ColLeavingWetBulb] = cell(st.gHasLeavingWetBulb[s], st.gLeavingWetBulb[s], formatTenths());
            c[ColSensibleCapacity] = cell(st.gHasSensibleCapacity[s], st.gSensibleCapacity[s], format6Digits());
        }

        c[ColLeavingWaterTemp] = cell(st.gHasLeavingWaterTemp[s], st.gLeavingWaterTemp[s], formatTenths());
        st.gLeavingWaterAtTarget = st.gLeavingWaterTemp[s];

        // A ratio is shown only when this calculation formed it: one kept from an earlier
        // calculation compares two other runs.
        c[ColCapacityRatio] = cell(capacityRatio, st.gCapacityRatio[s], formatPercent());
        c[ColAirPdRatio] = cell(airPdRatio, st.gAirPdRatio[s], formatPercent());
        c[ColBlank] = QString();
        // Refrigerant mass flow, lb/min, from the refrigeration effect (Btu/lb) of this step;
        // a water or steam coil has none.
        const bool hasFlow
            = st.gHasRefrigFlow[s] && holds(st.gRefrigEnthalpyDiff) && st.gRefrigEnthalpyDiff != 0;
        if (hasFlow)
            c[ColMassFlow] = cell(true, st.gCapacity[s] / st.gRefrigEnthalpyDiff / 60, formatHundredthsWide());

        testTarget(s, hasCapacity);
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
    return ResultFormat(pattern)(value);
}

ResultFormat::ResultFormat(const QString& pattern)
    : mPattern(pattern)
{
    // "#" places, then optionally "." and "0" places, then "%" signs; nothing else.
    int i = 0;
    const int n = int(pattern.size());
    while (i < n && pattern[i] == QLatin1Char('#'))
        ++i;
    if (i < n && pattern[i] == QLatin1Char('.')) {
        mPoint = true;
        for (++i; i < n && pattern[i] == QLatin1Char('0'); ++i)
            ++mDecimals;
    }
    for (; i < n && pattern[i] == QLatin1Char('%'); ++i)
        ++mPercent;
    // Bounds that keep every digit of a double within the buffers of operator().
    mOwnDigits = i == n && mDecimals <= 20 && mPercent <= 2;
}

QString ResultFormat::operator()(double value) const
{
    if (!holds(value))
        return QString();
    if (!mOwnDigits)
        return vb::Format(value, mPattern);
    const bool negative = value < 0.0;
    double magnitude = negative ? -value : value;
    for (int i = 0; i < mPercent; ++i)
        magnitude *= 100.0;
    // A percentage beyond the largest double cannot be shown.
    if (!holds(magnitude))
        return QString();

    // The 15 significant digits and the decimal exponent of the magnitude.
    char mantissa[20];
    int exponent = 0;
    const int mantissaLength = significantDigits(magnitude, mantissa, exponent);
    const bool zero = std::all_of(mantissa, mantissa + mantissaLength, [](char c) { return c == '0'; });

    // All digits in fixed notation: digits[0 .. whole) before the point, the rest after it; at
    // most 309 + 20 + 1 for the largest double, 323 + 15 for the smallest.
    char digits[400];
    int length = 0;
    int whole = 0;
    if (!zero && exponent >= 0) {
        whole = exponent + 1;
        std::memcpy(digits, mantissa, size_t(mantissaLength));
        length = mantissaLength;
    } else if (!zero) {
        length = -exponent - 1;
        std::memset(digits, '0', size_t(length));
        std::memcpy(digits + length, mantissa, size_t(mantissaLength));
        length += mantissaLength;
    }
    while (length < whole + mDecimals + 1)
        digits[length++] = '0';

    // Halves away from zero on the decimal text, a carry running into a new leading digit.
    const bool roundUp = digits[whole + mDecimals] >= '5';
    length = whole + mDecimals;
    if (roundUp) {
        int i = length - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            std::memmove(digits + 1, digits, size_t(length));
            digits[0] = '1';
            ++length;
            ++whole;
        }
    }
    int lead = 0;
    while (lead < whole && digits[lead] == '0')
        ++lead;
    const bool showsOnlyZeros = std::all_of(digits, digits + length, [](char c) { return c == '0'; });

    char text[440];
    int t = 0;
    if (negative && !showsOnlyZeros)
        text[t++] = '-';
    std::memcpy(text + t, digits + lead, size_t(whole - lead));
    t += whole - lead;
    if (mPoint) {
        text[t++] = '.';
        std::memcpy(text + t, digits + whole, size_t(mDecimals));
        t += mDecimals;
    }
    for (int i = 0; i < mPercent; ++i)
        text[t++] = '%';
    return QString::fromLatin1(text, t);
}

ResultsTable FillResults(const ResultsInputs& inputs, const CalcWorkingValues& work,
    const CoilEngineHooks& hooks, CoilEngineState& state)
{
    return ResultsPhase(inputs, work, hooks, state).run();
}

} // namespace coils
