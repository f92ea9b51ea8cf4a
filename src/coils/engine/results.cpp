#include "coils/engine/results.h"

#include "platform/vb_numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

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

// 10^0 to 10^18, every power of ten a 64-bit whole number holds.
constexpr quint64 kPowersOfTen[] = { 1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
    10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
    10000000000000ULL, 100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
    1000000000000000000ULL };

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

// The value's 15 significant digits as a whole number w (10^14 <= w < 10^15) and the decimal
// exponent e of the first (value ~ w × 10^(e - 14)), rounded to nearest from its exact binary
// value, for values from 10^-8 to under 10^15 (every figure of the grid but 0). The value times
// 10^(14 - e), an exact double up to 10^22, is held exactly as hi + lo (a fused multiply-add
// gives the rounding error of the product), which decides the rounding. False for other values
// and for an exact half, which significantDigits settles.
bool scaledSignificand(double magnitude, quint64& w, int& e)
{
    static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    if (!(magnitude >= std::numeric_limits<double>::min()))
        return false; // zero and the subnormals
    // floor(log10) of the value or one less: floor(binary exponent × log10 2), log10 2 taken as
    // 78913 / 2^18.
    const int binaryExponent = int((std::bit_cast<quint64>(magnitude) >> 52) & 0x7FF) - 1023;
    e = (binaryExponent * 78913) >> 18;
    double hi = 0;
    double lo = 0;
    for (int attempt = 0;; ++attempt) {
        const int k = 14 - e;
        if (k < 0 || k > 22 || attempt == 3)
            return false;
        hi = magnitude * kPowers[k];
        lo = std::fma(magnitude, kPowers[k], -hi); // value × 10^k = hi + lo exactly
        if (hi < 1e14 || (hi == 1e14 && lo < 0))
            --e;
        else if (hi > 1e15 || (hi == 1e15 && lo >= 0))
            ++e;
        else
            break;
    }
    // |lo| is at most half a unit in the last place of hi, and hi's fraction a whole number of
    // such units: only a fraction of exactly a half leaves lo to decide.
    const double whole = std::floor(hi);
    const double fraction = hi - whole;
    bool up = fraction > 0.5;
    if (fraction == 0.5) {
        if (lo == 0)
            return false;
        up = lo > 0;
    }
    w = quint64(whole) + (up ? 1 : 0);
    if (w == 1000000000000000ULL) {
        w = 100000000000000ULL;
        ++e;
    }
    return true;
}

// The decimal text of a non-negative finite value to 15 significant digits, rounded to nearest
// from its exact binary value (as vb::Format reads a Double): digits[0..15) and the decimal
// exponent of the first. From all the value's digits: several times slower than
// scaledSignificand, so only for what that leaves undecided.
int significantDigits(double magnitude, char* digits, int& exponent)
{
    constexpr int kDigits = 15;
    char text[40];
    const auto written
        = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kDigits - 1);
    return scientificParts(text, written.ptr, digits, exponent);
}

// The text of a figure held as a whole number of units of its last decimal place: a minus sign,
// the integer digits without leading zeros (none for 0), the point and the decimals, the "%".
QString fixedText(bool minus, quint64 units, bool point, int decimals, int percent)
{
    char text[48];
    char* t = text;
    if (minus)
        *t++ = '-';
    const quint64 integer = units / kPowersOfTen[decimals];
    if (integer > 0)
        t = std::to_chars(t, text + sizeof text, integer).ptr;
    if (point) {
        *t++ = '.';
        quint64 fraction = units % kPowersOfTen[decimals];
        for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
            t[i] = char('0' + fraction % 10);
        t += decimals;
    }
    for (int i = 0; i < percent; ++i)
        *t++ = '%';
    return QString::fromLatin1(text, t - text);
}

// What ResultFormat reads from its pattern.
struct FixedPattern {
    bool point;
    int decimals;
    int percent;
};

// The text of a magnitude (the percentage already multiplied out) from its significand, when
// scaledSignificand decides it and the figure in units of the last decimal shown stays below
// 10^18: the significand's digits right of that place are dropped, rounding half up on the
// first of them.
std::optional<QString> scaledText(bool negative, double magnitude, const FixedPattern& p)
{
    quint64 significand = 0;
    int exponent = 0;
    if (p.decimals > 18 || (magnitude != 0 && !scaledSignificand(magnitude, significand, exponent)))
        return std::nullopt;
    const int drop = 14 - exponent - p.decimals;
    quint64 units = 0;
    if (significand == 0 || drop > 15)
        units = 0;
    else if (drop == 15)
        units = significand >= 500000000000000ULL ? 1 : 0;
    else if (drop > 0)
        units
            = significand / kPowersOfTen[drop] + (significand % kPowersOfTen[drop] >= kPowersOfTen[drop] / 2);
    else if (drop >= -3)
        units = significand * kPowersOfTen[-drop];
    else
        return std::nullopt;
    return fixedText(negative && units != 0, units, p.point, p.decimals, p.percent);
}

// The text of a magnitude from all its digits: the 15-digit text of significantDigits written
// out in fixed notation, rounded half up on the decimal text, a carry running into a new
// leading digit.
QString digitText(bool negative, double magnitude, const FixedPattern& p)
{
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
    while (length < whole + p.decimals + 1)
        digits[length++] = '0';

    const bool roundUp = digits[whole + p.decimals] >= '5';
    length = whole + p.decimals;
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
    if (p.point) {
        text[t++] = '.';
        std::memcpy(text + t, digits + whole, size_t(p.decimals));
        t += p.decimals;
    }
    for (int i = 0; i < p.percent; ++i)
        text[t++] = '%';
    return QString::fromLatin1(text, t);
}

std::optional<QString> cell(bool has, double value, const ResultFormat& format)
{
    if (!has || !holds(value))
        return std::nullopt;
    return format(value);
}

// The value of a text as vb::Val reads it. The grid's own figures ("95077", ".52") are read
// here: a whole number of up to 15 digits divided by a power of ten is the nearest double to
// the decimal, as Val's reading gives it. Any other text goes to vb::Val.
double textValue(const QString& text)
{
    const qsizetype n = text.size();
    const QChar* c = text.constData();
    qsizetype i = 0;
    const bool negative = n > 0 && c[0] == QLatin1Char('-');
    if (negative)
        ++i;
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;
    for (; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u == u'.' && decimals < 0) {
            decimals = 0;
        } else if (u >= u'0' && u <= u'9' && count < 15) {
            digits = digits * 10 + (u - u'0');
            ++count;
            if (decimals >= 0)
                ++decimals;
        } else {
            return vb::Val(text);
        }
    }
    if (count == 0)
        return 0.0;
    static constexpr double kPowers[]
        = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    const double value = double(digits) / kPowers[std::max(decimals, 0)];
    return negative ? -value : value;
}

// Comparison with the previous calculation that filled the same step: the ratio of the values
// of the two texts, formed only when the previous text has a value other than 0, the current
// text holds a figure and no match search is running; the current text becomes the previous
// one in any case. True when a ratio was formed.
bool compare(const QString& text, QString& previous, double& ratio, bool searchRunning)
{
    const double before = textValue(previous);
    const bool formed = !searchRunning && !previous.isEmpty() && before != 0 && !text.isEmpty();
    if (formed)
        ratio = textValue(text) / before;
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
        mTable.pressureDropCaption = pressureDropCaption(mState.gFluidKind);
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
        c[ColLiquidPressDrop]
            = cell(st.gHasLiquidPressDrop[s], st.gLiquidPressDrop[s], formatHundredthsWide());

        // Leaving air and sensible capacity only within the fin densities the tests cover.
        if (mWork.FinDensity > 5 && mWork.FinDensity < 15) {
            c[ColLeavingDryBulb] = cell(st.gHasLeavingDryBulb[s], st.gLeavingDryBulb[s], formatTenths());
            c[ColLeavingWetBulb] = cell(st.gHasLeavingWetBulb[s], st.gLeavingWetBulb[s], formatTenths());
            c[ColSensibleCapacity]
                = cell(st.gHasSensibleCapacity[s], st.gSensibleCapacity[s], format6Digits());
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
            c[ColMassFlow]
                = cell(true, st.gCapacity[s] / st.gRefrigEnthalpyDiff / 60, formatHundredthsWide());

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

LiquidDropUnit LiquidDropUnitOf(int fluidKind)
{
    switch (fluidKind) {
    case FluidRefrigerant:
        return LiquidDropUnit::Psi;
    case FluidHotWater:
    case FluidChilledWater:
        return LiquidDropUnit::FeetOfWater;
    default:
        return LiquidDropUnit::None;
    }
}

QString liquidPressureDropCaption()
{
    return QStringLiteral("Liq. Press. Drop");
}

QString pressureDropCaption(int fluidKind)
{
    switch (LiquidDropUnitOf(fluidKind)) {
    case LiquidDropUnit::Psi:
        return refrigerantPressureDropCaption();
    case LiquidDropUnit::FeetOfWater:
        return waterPressureDropCaption();
    case LiquidDropUnit::None:
        break;
    }
    // Steam: the engine works out no drop for it, and a unit would promise one.
    return liquidPressureDropCaption();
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
    const FixedPattern pattern { mPoint, mDecimals, mPercent };
    if (std::optional<QString> text = scaledText(negative, magnitude, pattern))
        return *text;
    return digitText(negative, magnitude, pattern);
}

ResultsTable FillResults(const ResultsInputs& inputs, const CalcWorkingValues& work,
    const CoilEngineHooks& hooks, CoilEngineState& state)
{
    return ResultsPhase(inputs, work, hooks, state).run();
}

} // namespace coils
