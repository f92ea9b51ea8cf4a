#include "coils/engine/calculation_inputs.h"

#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace coils {

namespace {

// Test records of each tube pattern: heat-transfer records first..last (the first half for
// heating coils, the second for cooling coils; six records per surface, one per row count) and
// six pressure-drop records from pdFirst, one per row count.
struct PatternRecords {
    const char* spacing;
    const char* size;
    int htFirst;
    int htLast;
    int pdFirst;
};

constexpr PatternRecords kPatternRecords[] = {
    { "1 x 1", "3/8", 1, 12, 1 },
    { ".75 x .650", "3/8", 13, 24, 7 },
    { "1 x .625", "3/8", 25, 48, 13 },
    { "1 x .625", "5/16", 157, 192, 37 },
    { "1 x .75", "3/8", 49, 84, 19 },
    { "1 x .75", "5/16", 193, 216, 43 },
    { "1 x .866", "3/8", 85, 120, 25 },
    { "1 x .866", "1/4", 217, 228, 49 },
    { "1 x .866", "1/2", 229, 240, 55 },
    { "1.25 x 1.082", "3/8", 121, 156, 31 },
    { "1.25 x 1.082", "1/2", 241, 276, 61 },
};

// The one record the tube-pattern arithmetic does not give: a single-row "Wave" coil of 1/4
// tubes was tested once and stands at this position.
constexpr int kQuarterInchWaveOneRowRecord = 223;
constexpr int kRecordsPerSurface = 6;
constexpr int kMaxRows = 6;

void showMessage(const QString& text)
{
    platform::MsgBox(text, platform::MsgOk, coilProgramTitle());
}

// The cooling duties, whose air is described by its wet bulb as well as its dry bulb.
bool usesWetBulb(const QString& duty)
{
    return duty == QLatin1String("Chilled Water") || duty == QLatin1String("Evaporator");
}

// A table position from a number, rounded halves to even; nullopt outside lo..hi.
std::optional<int> tablePosition(double value, int lo, int hi)
{
    const double rounded = vb::Round(value);
    if (!(rounded >= lo && rounded <= hi))
        return std::nullopt;
    return static_cast<int>(rounded);
}

bool isWhole(double value)
{
    return value == vb::Int(value);
}

void reportProgress(const CoilEngineHooks& hooks, int percent)
{
    if (hooks.setProgress)
        hooks.setProgress(percent);
}

// A refused configuration leaves no result of an earlier calculation in the arrays that the
// windows read as this one's.
void clearEveryStepResult(CoilEngineState& s)
{
    s.clearPerStepResults();
    for (StepArray* a : { &s.gAirPressDropBase, &s.gAirPressDrop, &s.gFluidFactor, &s.gCorrectedCapacity,
             &s.gLiquidPressDrop, &s.gRefrigFlow, &s.gLeavingDryBulb, &s.gLeavingWaterTemp })
        a->fill(0);
    s.gHtRecordNo = 0;
    s.gPdRecordNo = 0;
}

void readEntries(const CoilDesignInputs& in, CalcWorkingValues& w, CoilEngineState& s)
{
    s.gNumRows = vb::Val(in.ComboNumberOfRows);
    w.FinHeight = vb::Val(in.ComboFinHeight);
    s.gFinLength = vb::Val(in.ComboFinLength);
    s.gFaceArea = s.gFinLength * w.FinHeight / 144; // sq ft
    w.TubesPulled = vb::Val(in.ComboTubesPulled);
    s.gRangeMin = vb::Val(in.ComboMinFaceVelocity);
    s.gRangeMax = vb::Val(in.ComboMaxfaceVelocity);
    s.gRangeStep = vb::Val(in.ComboVelocityStep);
    w.EnteredWetBulb = vb::Val(in.ComboAirWetBulb);
    w.FinDensity = vb::Val(in.ComboFinDensity);
    s.gSpecificHeat = vb::Val(in.ComboSpecificHeat);
    s.gSpecificGravity = vb::Val(in.ComboSpecificGravity);
    s.gFluidTemp = vb::Val(in.ComboTempOfFluidInCoil);
}

// The coil's driving temperature difference, F: fluid against the air it works on.
void setDeltaTemp(const CoilDesignInputs& in, CoilEngineState& s)
{
    const QString& duty = in.ComboCoilDutyType;
    const double fluid = vb::Val(in.ComboTempOfFluidInCoil);
    if (duty == QLatin1String("Hot Water"))
        s.gDeltaTemp = std::abs(fluid - vb::Val(in.ComboAirDryBulb));
    else if (duty == QLatin1String("Evaporator") || duty == QLatin1String("Chilled Water"))
        s.gDeltaTemp = std::abs(fluid - vb::Val(in.ComboAirWetBulb));
    else if (duty == QLatin1String("Condenser"))
        s.gDeltaTemp = std::abs(vb::Val(in.ComboCondenserTemp) - vb::Val(in.ComboAirDryBulb));
    else if (duty == QLatin1String("Steam")) {
        s.gFluidTemp = SteamSaturationTemp(fluid);
        s.gDeltaTemp = std::abs(s.gFluidTemp - vb::Val(in.ComboAirDryBulb));
    }
}

void setFluidCodes(const CoilDesignInputs& in, CoilEngineState& s)
{
    s.gFluidTempEntry = vb::Val(in.ComboTempOfFluidInCoil);
    s.gWetOrDry = in.ComboWetOrDry == QLatin1String("Wet") ? 2 : 1;
    s.gCircuits = in.ComboNumberofCircuitsinParallel;
    s.gGpm = vb::Val(in.ComboGalPerMin);
    s.gIsRefrigerantCoil = s.gFluidKind == FluidRefrigerant;
}

// Inches between the tubes of a row, from the tube spacing's first dimension.
double verticalTubeSpacing(const QString& tubeSpacing)
{
    if (tubeSpacing == QLatin1String(".75 x .650"))
        return 0.75;
    if (tubeSpacing == QLatin1String("1.25 x 1.082"))
        return 1.25;
    return 1;
}

// The finned height must hold a whole number of tubes. During a match search the height entry
// is brought down to the next whole number of tubes instead (this call keeps the height read).
PhaseResult checkFinHeight(CalcWorkingValues& w, const CoilEngineHooks& hooks, CoilEngineState& s)
{
    const double wholeTubes = vb::Int(s.gTubesPerRow);
    if (s.gSearchRunning) {
        if (hooks.setFinHeightText)
            hooks.setFinHeightText(vb::CStr(w.VerticalTubeSpacing * wholeTubes));
        return PhaseResult::Continue;
    }
    if (isWhole(s.gTubesPerRow))
        return PhaseResult::Continue;
    showMessage(
        finHeightMessage(w.VerticalTubeSpacing * wholeTubes, w.VerticalTubeSpacing * (wholeTubes + 1)));
    return PhaseResult::Ended;
}

void copyRecordFactors(CoilEngineState& s)
{
    const HtTestRecord& ht = s.gHtTests[s.gHtRecordNo];
    const PdTestRecord& pd = s.gPdTests[s.gPdRecordNo];
    for (int i = 0; i < 9; ++i) {
        const int fins = 4 + 2 * i;
        s.gHtFinFactor[fins] = ht.field(16 + i);
        s.gPdFinFactorDry[fins] = pd.field(4 + i);
        s.gPdFinFactorWet[fins] = pd.field(13 + i);
    }
    for (int code = 1; code <= 3; ++code)
        s.gPdSurfaceFactor[code] = pd.field(21 + code);
}

// Fin factors of the entered fin density. An odd density takes the mean of its two even
// neighbours; the heat-transfer mean is written into the table, where later phases read it.
// A neighbour outside a table skips that step (the factor keeps its value).
void setFinFactors(CalcWorkingValues& w, CoilEngineState& s)
{
    const double d = w.FinDensity;
    const auto& pdTable = s.gWetOrDry == 2 ? s.gPdFinFactorWet : s.gPdFinFactorDry;
    const int pdLast = static_cast<int>(pdTable.size()) - 1;
    if (!isWhole(d / 2)) {
        const int htLast = static_cast<int>(s.gHtFinFactor.size()) - 1;
        auto below = tablePosition(d - 1, 1, htLast);
        auto at = tablePosition(d, 1, htLast);
        auto above = tablePosition(d + 1, 1, htLast);
        if (below && at && above)
            s.gHtFinFactor[*at] = (s.gHtFinFactor[*below] + s.gHtFinFactor[*above]) / 2;
        below = tablePosition(d - 1, 1, pdLast);
        above = tablePosition(d + 1, 1, pdLast);
        if (below && above)
            w.PdFinFactor = (pdTable[*below] + pdTable[*above]) / 2;
        return;
    }
    if (auto at = tablePosition(d, 1, pdLast))
        w.PdFinFactor = pdTable[*at];
}

} // namespace

std::optional<double> strictNumber(const QString& text)
{
    // A comma is no thousands separator here: the design window reads "7,500" as 7, so a text
    // that passed as 7500 would be rated as another number than the one checked.
    QLocale reading = QLocale::c();
    reading.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reading.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Whatever passes here is read alike by the leading-number reading of the design window.
    if (vb::Val(text) != value)
        return std::nullopt;
    return value;
}

QString notANumberMessage(const QString& entryName, const QString& text)
{
    return entryName + QStringLiteral(" is not a number: ") + text;
}

QString belowMeaningMessage(const QString& entryName, const QString& text, double lowest)
{
    return QStringLiteral("%1 cannot be below %2: %3").arg(entryName, vb::CStr(lowest), text);
}

QString resultsNotCurrentMessage(const QString& action)
{
    return QStringLiteral(
               "The entries have changed since the results were calculated. Press Calculate before ")
        + action + QLatin1Char('.');
}

QString nothingCalculatedMessage(const QString& action)
{
    return QStringLiteral("Nothing has been calculated yet. Press Calculate before ") + action
        + QLatin1Char('.');
}

QString fallingRangeMessage(const QString& rangeName, const QString& minimum, const QString& maximum)
{
    return QStringLiteral("The %1 range is empty: its Min (%2) is above its Max (%3).")
        .arg(rangeName, minimum, maximum);
}

QString chilledWaterMessage()
{
    return QStringLiteral("Entering water temp must be less than entering wet bulb");
}
QString wetBulbAboveDryBulbMessage()
{
    return QStringLiteral("Entering Air Wet Bulb cannot be above Entering Air Dry Bulb.");
}
QString tubesPulledMessage()
{
    return QStringLiteral("More tubes pulled than possible.");
}
QString patternNotFoundMessage()
{
    return QStringLiteral("Tube size with tube spacing, case not found");
}
QString noTestRecordMessage()
{
    return QStringLiteral("No test data in file for this tube pattern, coil surface and number of rows.");
}
QString finHeightMessage(double lower, double upper)
{
    return QStringLiteral("Invalid Fin Height for the Tube Spacing. Perhaps go down to ") + vb::CStr(lower)
        + QStringLiteral(" or up to ") + vb::CStr(upper) + QStringLiteral(" inches.");
}

QString steamPressureMessage()
{
    return QStringLiteral("Steam pressure must be from 0 to 200 psig.");
}

int SurfaceCodeOf(const QString& surface)
{
    if (surface == QLatin1String("Flat"))
        return 1;
    if (surface == QLatin1String("Corrug."))
        return 2;
    if (surface == QLatin1String("Wave") || surface == QLatin1String("HCorrug."))
        return 3;
    return 0;
}

double SteamSaturationTemp(double p)
{
    const double t = 212.84993 + 2.9189978 * p - 0.036952657 * p * p + 0.00031854946 * std::pow(p, 3)
        - 1.3971344e-6 * std::pow(p, 4) + 2.3637987e-9 * std::pow(p, 5);
    return vb::Int(10 * t + 0.5) / 10;
}

double WetBulbCapacityFactor(double w, double t)
{
    // Fit of the cooling tests over the entering wet bulb, F, referred to a fluid entry of 30 F.
    const double fluidCorrection = 0.03475374 * (t - 30);
    if (w <= 54)
        return 0.033 * w - 0.99 - fluidCorrection;
    return 1.15036 - 0.046988 * w + 0.000745138 * w * w - fluidCorrection;
}

RecordChoice ChooseTestRecords(const QString& tubeSpacing, const QString& tubeSize, int heatCoolMode,
    const QString& surface, const QString& rowsText)
{
    RecordChoice c;
    bool spacingKnown = false;
    const PatternRecords* pattern = nullptr;
    for (const PatternRecords& p : kPatternRecords) {
        if (tubeSpacing != QLatin1String(p.spacing))
            continue;
        spacingKnown = true;
        if (tubeSize == QLatin1String(p.size))
            pattern = &p;
    }
    if (!pattern) {
        c.outcome = spacingKnown ? RecordChoiceOutcome::SizeNotListed : RecordChoiceOutcome::SpacingNotFound;
        return c;
    }
    const int half = (pattern->htLast - pattern->htFirst + 1) / 2;
    c.HtFirstRecord = pattern->htFirst + (heatCoolMode == ModeCooling ? half : 0);
    c.HtLastRecord = pattern->htLast;
    c.PdFirstRecord = pattern->pdFirst;
    c.halfFirst = c.HtFirstRecord;
    c.halfLast = c.HtFirstRecord + half - 1;

    c.SurfaceCode = SurfaceCodeOf(surface);
    if (c.SurfaceCode == 0) {
        c.outcome = RecordChoiceOutcome::SurfaceUnknown;
        return c;
    }
    const std::optional<double> rows = strictNumber(rowsText);
    if (!rows || !isWhole(*rows) || *rows < 1 || *rows > kMaxRows) {
        c.outcome = RecordChoiceOutcome::RowsInvalid;
        return c;
    }
    c.rows = static_cast<int>(*rows);

    int ht = c.HtFirstRecord + kRecordsPerSurface * (c.SurfaceCode - 1) + (c.rows - 1);
    const bool quarterInchWave
        = tubeSize == QLatin1String("1/4") && c.rows == 1 && surface == QLatin1String("Wave");
    if (quarterInchWave)
        ht = kQuarterInchWaveOneRowRecord;
    if (!quarterInchWave && (ht < c.halfFirst || ht > c.halfLast)) {
        c.outcome = RecordChoiceOutcome::OutsidePattern;
        return c;
    }
    c.htRecordNo = ht;
    c.pdRecordNo = c.PdFirstRecord - 1 + c.rows;
    c.outcome = RecordChoiceOutcome::Chosen;
    return c;
}

PhaseResult ReadCalculationInputs(
    const CoilDesignInputs& in, CalcWorkingValues& w, const CoilEngineHooks& hooks, CoilEngineState& s)
{
    w = CalcWorkingValues {};
    if (in.ComboCoilDutyType == QLatin1String("Chilled Water")
        && vb::Val(in.ComboAirWetBulb) < vb::Val(in.ComboTempOfFluidInCoil)) {
        showMessage(chilledWaterMessage());
        return PhaseResult::Ended;
    }
    reportProgress(hooks, 10);
    s.clearPerStepResults();
    if (!s.gCanCalculate)
        return PhaseResult::Ended;
    // Air cannot be wetter than saturated: a wet bulb above the dry bulb describes no air at all,
    // and the leaving air of such a coil would come out colder than the water entering it.
    if (usesWetBulb(in.ComboCoilDutyType) && vb::Val(in.ComboAirWetBulb) > vb::Val(in.ComboAirDryBulb)) {
        showMessage(wetBulbAboveDryBulbMessage());
        return PhaseResult::Ended;
    }

    readEntries(in, w, s);
    // The steam pressure is read here (gFluidTemp holds the entry until setDeltaTemp turns it
    // into the saturation temperature); outside its range the fit gives no steam temperature.
    if (in.ComboCoilDutyType == QLatin1String("Steam")
        && (s.gFluidTemp < kMinSteamPressure || s.gFluidTemp > kMaxSteamPressure)) {
        showMessage(steamPressureMessage());
        return PhaseResult::Ended;
    }
    setDeltaTemp(in, s);
    setFluidCodes(in, s);

    w.VerticalTubeSpacing = verticalTubeSpacing(s.gTubeSpacing);
    s.gTubesPerRow = vb::Val(in.ComboFinHeight) / w.VerticalTubeSpacing;
    if (checkFinHeight(w, hooks, s) == PhaseResult::Ended)
        return PhaseResult::Ended;
    if (w.TubesPulled > vb::Val(in.ComboNumberOfRows) * s.gTubesPerRow) {
        showMessage(tubesPulledMessage());
        return PhaseResult::Ended;
    }
    s.gRowTubeCount = w.FinHeight / w.VerticalTubeSpacing;

    w.choice = ChooseTestRecords(
        s.gTubeSpacing, s.gTubeSize, s.gHeatCoolMode, in.ComboCoilSurface, in.ComboNumberOfRows);
    w.SurfaceCode = w.choice.SurfaceCode;
    if (!w.choice.chosen()) {
        // Rating a configuration on the records of another pattern, surface or duty would show
        // figures of a coil that was never tested; the configuration is refused instead.
        clearEveryStepResult(s);
        if (!s.gSearchRunning) {
            const bool noPattern = w.choice.outcome == RecordChoiceOutcome::SpacingNotFound
                || w.choice.outcome == RecordChoiceOutcome::SizeNotListed;
            showMessage(noPattern ? patternNotFoundMessage() : noTestRecordMessage());
        }
        return PhaseResult::Ended;
    }
    s.gHtRecordNo = w.choice.htRecordNo;
    s.gPdRecordNo = w.choice.pdRecordNo;
    copyRecordFactors(s);
    setFinFactors(w, s);

    w.WetBulbFactor = 1;
    if (s.gHeatCoolMode != ModeHeating)
        w.WetBulbFactor = WetBulbCapacityFactor(w.EnteredWetBulb, s.gFluidTempEntry);
    return PhaseResult::Continue;
}

} // namespace coils
