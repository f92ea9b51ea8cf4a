/*
 * Turns a mouse position on the fan chart into the texts and warnings of the read-out row.
 * PlaceCursor gives airflow and pressure in axis units, with -1 for a value off the plot, and
 * RateAtCursor takes such a pair, converts SI values, rates the loaded curve and then runs the
 * sound calculation. The rating's results go into the selection globals before the sound run, so
 * that order matters. Two guard objects put the borrowed globals and sound bands back on every way
 * out.
 */
#include "selection/graph_readout.h"

#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/sound.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"

#include <cmath>

CursorPlace PlaceCursor(
    const std::array<double, 9>& extents, double width, double height, double x, double y, double scale)
{
    CursorPlace place;
    // Drawing coordinates are the control's pixels with y counted from the bottom.
    place.markerX = int32_t(std::lround(x));
    place.markerY = int32_t(std::lround(height - y));
    const double xMax = extents[1];
    const double yMax = extents[3];
    const double plotWidth = extents[5];
    const double plotHeight = extents[6];
    const double plotLeft = extents[7];
    const double plotBottom = height - extents[8];
    (void)width;
    // A plot without size would mean dividing by zero; the marker is already set, while cfm and sp
    // keep their -1.
    if (plotWidth <= 0 || plotHeight <= 0)
        return place;

    // With an axis maximum of 50, scale 100, plot left 60 and width 400, a cursor at x = 260 gives
    // 50 * 200 / 400 * 100 = 2500.
    double cfm = xMax * (x - plotLeft) / plotWidth * scale;
    if (cfm < 0 || cfm > xMax * scale)
        cfm = -1;
    double sp = yMax * (plotBottom - y) / plotHeight;
    // Comparing as float keeps a cursor on the top edge inside when the double result exceeds the
    // maximum only by rounding.
    if (sp < 0 || float(sp) > float(yMax))
        sp = -1;
    place.cfm = cfm;
    place.sp = sp;
    return place;
}

ReadoutStatus EvaluateReadoutStatus(float bhp, float rpm, const ReadoutLimits& limits)
{
    ReadoutStatus status;
    const bool rpmOver = rpm > limits.maxRpm;
    // Component limits replace the model's maxHp here, but the RPM limit is still the model's.
    // With components from 5 to 10 HP, 7 BHP asks for a check and 11 BHP is too high.
    if (limits.componentMaxHp > 0 && limits.manufacturerMode) {
        const float strongest = float(limits.componentMaxHp);
        const float weakest = float(limits.componentMinHp);
        if (bhp > strongest && rpmOver) {
            status.text = QStringLiteral("HP & RPM too high");
            status.hp = status.rpm = ReadoutShade::OverLimit;
        } else if (bhp > strongest) {
            status.text = QStringLiteral("HP too high");
            status.hp = ReadoutShade::OverLimit;
        } else if (bhp > weakest && rpmOver) {
            status.text = QStringLiteral("Check HP Limit of Components/RPM too high");
            status.rpm = ReadoutShade::OverLimit;
            status.hp = ReadoutShade::CheckLimit;
            status.componentFlag = true;
        } else if (bhp > weakest) {
            status.text = QStringLiteral("Check HP Limit of Components");
            status.hp = ReadoutShade::CheckLimit;
            status.componentFlag = true;
        }
        // Covers the case the chain above leaves out: too much RPM while the power is within even
        // the weakest component's limit.
        if (rpmOver && !(bhp > weakest)) {
            status.text = QStringLiteral("RPM too high");
            status.rpm = ReadoutShade::OverLimit;
        }
    } else {
        // Without component limits the model's maxHp decides, and each limit exceeded also raises
        // componentFlag.
        const bool hpOver = bhp > limits.maxHp;
        if (hpOver && rpmOver) {
            status.text = QStringLiteral("HP & RPM too high");
            status.hp = status.rpm = ReadoutShade::OverLimit;
            status.componentFlag = true;
        } else {
            if (hpOver) {
                status.text = QStringLiteral("HP too high");
                status.hp = ReadoutShade::OverLimit;
                status.componentFlag = true;
            }
            if (rpmOver) {
                status.text = QStringLiteral("RPM too high");
                status.rpm = ReadoutShade::OverLimit;
                status.componentFlag = true;
            }
        }
    }
    // The text doubles as the problem marker, so a new case must set a text or it ends up as "OK".
    status.problem = !status.text.isEmpty();
    if (!status.problem) {
        status.text = QStringLiteral("OK");
        status.componentFlag = false;
    }
    return status;
}

QString FormatLoudness(float sones)
{
    if (sones == 0)
        return QStringLiteral("n/a");
    // Loud values lose their decimal: 19.94 shows as 20, while 19.9 keeps its tenth.
    if (sones >= 19.90001f)
        return vb::FormatSingle(sones, QStringLiteral("#"));
    return vb::FormatSingle(sones, QStringLiteral("##.0"));
}

QString FormatSoundPower(int lwa)
{
    return lwa == 0 ? QStringLiteral("n/a") : vb::Format(double(lwa), QStringLiteral("#"));
}

int32_t OutletVelocity(double cfm, double outletWidth, double outletHeight)
{
    const double area = outletWidth * outletHeight;
    if (area == 0)
        return 0;
    // 144 square inches make a square foot: 2000 CFM through 12 x 16 in gives 2000 * 144 / 192 =
    // 1500 ft/min. Adding 0.5 before floor rounds halves up.
    return int32_t(std::floor(cfm * 144 / area + 0.5));
}

namespace {

// The selection globals a calculation borrows, put back however it ends.
class SelectionGlobalsGuard {
public:
    SelectionGlobalsGuard()
        : mRpm(gSelRpm)
        , mCfm(gSelCfm)
        , mSp(gSelSp)
        , mBhp(gSelBhp)
        , mEfficiency(gSelStaticEfficiency)
    {
    }
    ~SelectionGlobalsGuard()
    {
        gSelRpm = mRpm;
        gSelCfm = mCfm;
        gSelSp = mSp;
        gSelBhp = mBhp;
        gSelStaticEfficiency = mEfficiency;
    }
    // A copy would write the saved values back a second time, at the end of its own life.
    SelectionGlobalsGuard(const SelectionGlobalsGuard&) = delete;
    SelectionGlobalsGuard& operator=(const SelectionGlobalsGuard&) = delete;

private:
    float mRpm, mCfm, mSp, mBhp, mEfficiency;
};

// The sound calculator adjusts the loaded record's bands in place; they go back after each run.
class SoundBandsGuard {
public:
    SoundBandsGuard()
        : mBands(gSound.TestBands)
    {
    }
    // Without this, each cursor move would start from bands the previous run had already adjusted.
    ~SoundBandsGuard() { gSound.TestBands = mBands; }
    SoundBandsGuard(const SoundBandsGuard&) = delete;
    SoundBandsGuard& operator=(const SoundBandsGuard&) = delete;

private:
    std::array<SoundBandArray, kSoundMaxTests + 1> mBands;
};

} // namespace

ReadoutRow RateAtCursor(double cursorCfm, double cursorSp, const ReadoutContext& context)
{
    ReadoutRow row;
    // Rejects PlaceCursor's -1 as well as zero, and the negated form also catches a NaN. The row
    // then stays empty with rated false.
    if (!(cursorCfm > 0) || !(cursorSp > 0))
        return row;
    SelectionGlobalsGuard keep;

    // The rating takes CFM and in. wg whatever the axes show.
    const double cfm = context.metric ? cursorCfm / kLitresPerSecondPerCfm : cursorCfm;
    const double sp = context.metric ? cursorSp / kPascalPerInchWg : cursorSp;

    FanPoint point;
    point.CFM = float(cfm);
    point.SP = float(sp);
    point.RefRPM = context.refRpm;
    point.Series = context.series;
    point.Model = context.model;
    point.MaxHP = context.limits.maxHp;
    point.MaxRPM = context.limits.maxRpm;
    point.Temperature = context.temperature;
    point.Altitude = context.altitude;
    // The curve in memory is the one to rate, so the rating is told not to load the model.
    point.LoadModel = false;
    RateBeltDriveFan(point);
    gSelBhp = point.BHP;
    gSelRpm = point.RPM;
    gSelStaticEfficiency = point.StaticEfficiency;

    row.rated = true;
    row.bhp = point.BHP;
    row.rpm = point.RPM;
    row.staticEfficiency = point.StaticEfficiency;
    // Uses the converted airflow, so the velocity is in ft/min in both unit systems until the
    // metric branch converts it.
    const int32_t ov = OutletVelocity(float(cfm), context.outletWidth, context.outletHeight);
    if (context.metric) {
        row.cfm = vb::Format(cursorCfm, QStringLiteral("#,### "));
        row.sp = vb::Format(cursorSp, QStringLiteral("#,### "));
        row.hp = vb::Format(double(point.BHP) * kWattsPerHp, QStringLiteral("#,### "));
        // Zero means an unknown outlet and is left blank, since "#.0" would still print a decimal.
        // 1500 ft/min becomes 7.62 and shows as 7.6.
        row.ov = ov == 0 ? QString() : vb::Format(ov * kMetresPerSecondPerFpm, QStringLiteral("#.0"));
    } else {
        row.cfm = vb::Format(double(float(cursorCfm)), QStringLiteral("#,### "));
        row.sp = vb::FormatSingle(float(cursorSp), QStringLiteral("#.00 "));
        row.hp = vb::FormatSingle(point.BHP, QStringLiteral("#.00 "));
        row.ov = vb::Format(double(ov), QStringLiteral("#,###"));
    }
    row.rpmText = vb::FormatSingle(point.RPM, QStringLiteral("#,### "));
    row.efficiencyGood = !(point.StaticEfficiency < 0.2f);
    row.se = vb::FormatSingle(point.StaticEfficiency, QStringLiteral("#.0% "));

    // Without a sound record both sound texts stay empty, which differs from the "n/a" of a zero
    // result.
    if (context.soundAvailable) {
        SoundBandsGuard bands;
        // The pressure goes in as in. wg, even when the cursor came in Pa.
        gSelSp = float(sp);
        SoundBandTable results(2);
        NewSoundCalculator(1, results);
        row.lwa = FormatSoundPower(gSound.LwA);
        row.sones = FormatLoudness(gSound.Sones);
    }
    row.status = EvaluateReadoutStatus(point.BHP, point.RPM, context.limits);
    return row;
}
