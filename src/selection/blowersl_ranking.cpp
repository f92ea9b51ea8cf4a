/*
 * Rates the ticked catalogue models at the chosen duty and keeps the best of them, ordered by
 * static efficiency, in a list of fixed length. RateCheckedSeries reads the models file once,
 * filters each record by series and access, rates it and passes the survivors to
 * InsertRankedModel. The ranking lies in two parallel places, the caller's RankedList and the
 * global gRank, which share positions counted from 1 and must be shifted together. CheckDuty turns
 * typed airflow and pressure into the CFM and in. wg the rating works in, and the remaining
 * functions build texts and the altitude list around the search.
 */
#include "selection/blowersl_ranking.h"

#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/plenum_curve.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "shell/duty_text.h"
#include "shell/globals.h"
#include "shell/series_access.h"

#include <QDir>
#include <exception>
#include <stdexcept>
#include <utility>

// Position k here belongs to the same model as position k of the RankedList, so the two must not
// be reordered separately.
RankedRatings gRank;
// This and the next two hold figures of the model rated last, not of the best one.
// InsertRankedModel reads BHP and efficiency from them, so it has to run before the next model is
// rated.
float gSelBhp = 0;
float gSelStaticEfficiency = 0;
float gSelDensityFactor = 0;
// Set once the user agrees to suppress the note; only the reset brings the question back.
bool gUl705NoteShown = false;
QString gStockSeries;
bool gShowWhereOnCurve = false;

void ResetBlowerslRanking()
{
    gRank = RankedRatings();
    gSelBhp = 0;
    gSelStaticEfficiency = 0;
    gSelDensityFactor = 0;
    gUl705NoteShown = false;
    gStockSeries.clear();
    gShowWhereOnCurve = false;
}

namespace {

const platform::ModuleReset kReset("selection/blowersl_ranking", &ResetBlowerslRanking);

// The CFM in one l/s: the metric airflow box converts by it.
constexpr double kLitresPerSecondPerCfm = 0.4719474439326437;
// Pa in one in. wg.
constexpr double kPascalPerInchWg = 249.08;
// Both limits apply after conversion to CFM and in. wg, so one pair serves metric and imperial
// entry.
constexpr int kMaxCfm = 120000;
constexpr float kMaxSpInchesWg = 12;

// Shifts one position in both structures. The source's texts are left in a moved-from state, so
// the caller must fill that position afterwards.
void moveRank(RankedList& list, int from, int to)
{
    // Moved, not copied: the position moved from is written next, by the one above it or by the
    // model being inserted.
    list.mRankSeries[to] = std::move(list.mRankSeries[from]);
    list.mRankModel[to] = std::move(list.mRankModel[from]);
    list.mRankEfficiency[to] = list.mRankEfficiency[from];
    gRank.Rpm[to] = gRank.Rpm[from];
    gRank.Efficiency[to] = gRank.Efficiency[from];
    gRank.Bhp[to] = gRank.Bhp[from];
    gRank.Index[to] = gRank.Index[from];
    gRank.DensityRatio[to] = gRank.DensityRatio[from];
}

bool containsNoCase(const QString& text, const char* part)
{
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

// The record passes the where-on-fan-curve filter (shape codes as FanPoint.CurveShape).
bool passesShapeFilter(const RatingInputs& inputs, int shape)
{
    if (inputs.filterAll)
        return true;
    // Choosing 2 also admits shape 3, while the other choices admit only themselves. An unknown
    // choice admits nothing.
    switch (inputs.filterShape) {
    case 2:
        return shape == 2 || shape == 3;
    case 3:
        return shape == 3;
    case 1:
        return shape == 1;
    case 0:
        return shape == 0;
    default:
        return false;
    }
}

} // namespace

// Clears only the list's own names and efficiencies: mRankCount and gRank keep their values. The
// second bound protects the arrays when last exceeds their length.
void ClearRankedPositions(RankedList& list, int last)
{
    for (int k = 1; k <= last && k <= kRankPositions; ++k) {
        list.mRankEfficiency[k] = 0;
        list.mRankModel[k].clear();
        list.mRankSeries[k].clear();
    }
}

// One step of an insertion sort, highest efficiency first. With 62, 60 and 55 held, a new 60 stops
// at position 3 and 55 moves to 4. The new model's RPM, BHP and efficiency come from the gSel
// globals, its name and density ratio from point.
void InsertRankedModel(RankedList& list, const QString& series, const FanPoint& point)
{
    const float e = gSelStaticEfficiency;
    const int held = list.mRankCount;
    // A full list whose last model is at least as good keeps its order: nothing to scan.
    if (held >= kRankPositions && float(list.mRankEfficiency[kRankPositions]) >= e)
        return;
    int j = 1;
    // Passing over equal values places a tie behind the model found earlier, so equal models keep
    // the order of the file.
    while (j <= held && float(list.mRankEfficiency[j]) >= e)
        ++j;
    if (j > kRankPositions)
        return; // the list is full and the model does not beat the last
    // A full list does not grow: the first move below then overwrites its last position, and that
    // model drops out.
    const int count = held < kRankPositions ? held + 1 : kRankPositions;
    // Runs from the bottom up, so each position is moved on before the one above it is written
    // over it.
    for (int k = count - 1; k >= j; --k)
        moveRank(list, k, k + 1);
    list.mRankCount = int16_t(count);
    list.mRankSeries[j] = series;
    list.mRankModel[j] = point.Model;
    list.mRankEfficiency[j] = e;
    gRank.Rpm[j] = gSelRpm;
    gRank.Efficiency[j] = e;
    gRank.Bhp[j] = gSelBhp;
    gRank.Index[j] = int16_t(j);
    gRank.DensityRatio[j] = point.SpeedRatioSq;
}

// Swaps the list text of certain variants for a bare "code - " entry, from which SeriesMatcher can
// cut the series code. A replaced entry no longer contains the words the later tests look for, so
// at most one replacement happens; other entries come back unchanged.
QString MapSeriesEntry(QString entry)
{
    if (entry.contains(QLatin1String("EC Roof")) && entry.contains(QLatin1String("V2NDD")))
        entry = QStringLiteral("V2NDD-EC - ");
    if (entry.contains(QLatin1String("V2NUD")) && entry.contains(QLatin1String("EC Roof")))
        entry = QStringLiteral("V2NUD-EC - ");
    if (entry.contains(QLatin1String("VJNUD")) && containsNoCase(entry, "V-With"))
        entry = QStringLiteral("VJNUDV - ");
    if (entry.contains(QLatin1String("VJNDD")) && containsNoCase(entry, "V-With"))
        entry = QStringLiteral("VJNDDV - ");
    if (entry.contains(QLatin1String("VJNUD")) && containsNoCase(entry, "EC-With"))
        entry = QStringLiteral("VJNUDEC - ");
    if (entry.contains(QLatin1String("VJNDD")) && containsNoCase(entry, "EC-With"))
        entry = QStringLiteral("VJNDDEC - ");
    return entry;
}

// Prepares the ticked entries once, so that each record in the file needs only a lookup.
SeriesMatcher::SeriesMatcher(const QStringList& list2)
{
    for (const QString& entry : list2) {
        const QString mapped = MapSeriesEntry(entry);
        // One such entry admits every series that starts with "E-2", so its exact code is not
        // kept.
        if (mapped.startsWith(QLatin1String("E-2"))) {
            mAnyE2 = true;
            continue;
        }
        // The separator needs its spaces, so a hyphen inside a code survives: "V2NDD-EC - " gives
        // "V2NDD-EC". An entry without the separator adds nothing and matches nothing.
        const int dash = mapped.indexOf(QLatin1String(" - "));
        if (dash >= 0)
            mCodes.insert(mapped.left(dash));
    }
}

// Apart from the "E-2" prefix, the series must equal a code exactly, including its case. With
// nothing ticked, no record matches.
bool SeriesMatcher::matches(const QString& series) const
{
    return (mAnyE2 && series.startsWith(QLatin1String("E-2"))) || mCodes.contains(series);
}

// Access is tied to exact model names; a model not named here is open to everyone.
bool ModelAccessible(const QString& model)
{
    if (model == QLatin1String("V2N105-DD033EC") || model == QLatin1String("V2N105-UD033EC"))
        return gSeriesAccess.AccessV2N105;
    if (model == QLatin1String("VJN300-UB") || model == QLatin1String("VJN300-DB")
        || model == QLatin1String("VJN360-DB") || model == QLatin1String("VJN360-UB"))
        return gSeriesAccess.Access585C;
    return true;
}

// Models without an entry get 0, which RateCheckedSeries passes on unchanged in MaxCFM.
float ModelMaxCfm(const QString& model)
{
    if (model == QLatin1String("RBF-KXG10"))
        return 1000;
    if (model == QLatin1String("RBF-KXG12"))
        return 2000;
    return 0;
}

// Returns false after showing the message of an exception; models ranked before it stay in the
// list. Both callbacks are optional.
bool RateCheckedSeries(const RatingInputs& inputs, RankedList& list, const RatingProgress& progress)
{
    if (progress.start)
        progress.start(gModelCount + 1);
    // Only the count is reset. Texts beyond it stay until they are overwritten or
    // ClearRankedPositions removes them.
    list.mRankCount = 0;
    list.mUnlisted.clear();
    const SeriesMatcher ticked(inputs.list2);
    try {
        vb::InputReader file = OpenModelsFile();
        // The three tables the rating seeks per model are read once for the whole pass.
        RatingTablesSnapshot tables;
        FanPoint point;
        while (!file.atEnd()) {
            if (progress.step)
                progress.step();
            const QString series = file.readText();
            if (file.atEnd())
                break;
            const QString model = file.readText();
            // Decided from the two names alone, so the curves of unwanted models are never loaded.
            // Reading off the rest of the line brings the next record into place.
            if (!ticked.matches(series) || !ModelAccessible(model)) {
                file.readLine();
                continue;
            }
            // A record that could not be read whole has been reported; it is not rated on
            // a curve left half-filled.
            if (!ReadModelRecord(file))
                continue;
            // The same point serves every model, so whatever differs between models has to be set
            // again here.
            point.Series = series;
            point.Model = model;
            point.CFM = gSelCfm;
            point.SP = gSelSp;
            point.RefRPM = gModel.RefRpm;
            point.MaxHP = vb::Sng(vb::Val(gModel.Texts[2]));
            point.MaxRPM = vb::Sng(vb::Val(gModel.Texts[1]));
            point.Temperature = inputs.temperature;
            point.Altitude = inputs.altitude;
            // The curve is already in gModel from ReadModelRecord above.
            point.LoadModel = false;
            // Zeroed so that a rating which sets no efficiency cannot carry over the previous
            // model's figure and pass the test below.
            point.StaticEfficiency = 0;
            point.ScanShape = inputs.scanShape;
            point.MaxCFM = ModelMaxCfm(model);
            if (model == QLatin1String("VJN090-UD008V") && !gUl705NoteShown) {
                const int answer = platform::MsgBox(
                    QStringLiteral("The VJN090 is UL705 rated only (not UL762). Do you want to suppress this "
                                   "info message for the rest of your Zephal session?"),
                    platform::MsgYesNo | platform::MsgQuestion);
                // Any other answer leaves the flag off, and the question returns the next time
                // this model is rated.
                if (answer == platform::ResultYes)
                    gUl705NoteShown = true;
            }
            RateBeltDriveFan(point);
            gSelBhp = point.BHP;
            gSelRpm = point.RPM;
            // Stores the horsepower limit as the rating left it in point, which may differ from
            // the text read from the file.
            gModel.Texts[2] = vb::CStrSingle(point.MaxHP);
            gSelStaticEfficiency = point.StaticEfficiency;
            gSelDensityFactor = point.DensityFactor;
            // The negated comparison also drops a NaN efficiency, which would break the ordering
            // of the list.
            if (!(point.StaticEfficiency > 0) || !point.Valid)
                continue;
            if (!passesShapeFilter(inputs, point.CurveShape))
                continue;
            // Every listed model draws its curve; a plenum fan's is drawn rewritten for the outlet
            // loss, the same rewrite on the same curve and duty as here.
            if (model.startsWith(QLatin1String("XQJ")) && gPlenumOutletLoss != 0 && gPlenumApplyOutletLoss) {
                // Asked last, so only models that would otherwise be ranked are reported as
                // unlisted. It concerns the curve now loaded, so it must come before the next
                // record is read.
                const QString failure = OutletLossCurveFailure();
                if (!failure.isEmpty()) {
                    list.mUnlisted << model.trimmed() + QStringLiteral(": ") + failure;
                    continue;
                }
            }
            InsertRankedModel(list, series, point);
        }
    } catch (const std::exception& error) {
        platform::MsgBox(platform::ErrorText(error), platform::MsgOk);
        return false;
    }
    return true;
}

// Stops at the first box that fails: refusedBox is 0 for airflow and 1 for pressure, and the
// pressure is not looked at until the airflow passes. The figures in check can be used only when
// accepted is true.
DutyCheck CheckDuty(const QString& cfmText, const QString& spText, bool metric)
{
    DutyCheck check;
    const float v = vb::Sng(vb::Val(cfmText));
    if (metric) {
        // Rounds to the nearest whole CFM: 1000 l/s is 2118.9 and becomes 2119.
        check.cfm = vb::Sng(vb::Int(double(v) / kLitresPerSecondPerCfm + 0.5));
        // The limits are written as a negated test, here and below, so that a NaN is refused too.
        if (!(check.cfm >= 100 && check.cfm <= kMaxCfm)) {
            check.refusedBox = 0;
            check.message = QStringLiteral("Value should be between .04719 and 33.03 M3/s");
            return check;
        }
    } else {
        // Cuts the fraction off instead of rounding: 1500.7 becomes 1500, and 0.9 becomes 0 and is
        // refused.
        check.cfm = vb::Sng(vb::Int(v));
        if (!(check.cfm >= 1 && check.cfm <= kMaxCfm)) {
            check.refusedBox = 0;
            check.message = QStringLiteral("Value should be between 0 and 120000 CFM");
            return check;
        }
    }
    float p = vb::Sng(vb::Val(spText));
    // A typed zero is taken as a tiny pressure so that it passes the test for more than 0. An
    // empty box also reads as 0 but does not start with the digit, so it is still refused.
    if (p == 0 && spText.trimmed().startsWith(QLatin1Char('0')))
        p = 0.001f;
    if (metric) {
        // Not rounded to thousandths, unlike the imperial branch: 500 Pa becomes about 2.007 in.
        // wg.
        check.sp = vb::Sng(double(p) / kPascalPerInchWg);
        if (!(check.sp > 0 && check.sp <= kMaxSpInchesWg)) {
            check.refusedBox = 1;
            check.message = QStringLiteral("Value should be between 0 and 2983.69 Pascals");
            return check;
        }
    } else {
        // Rounds to thousandths: 1.2346 becomes 1.235. An entry of 0.0004 becomes 0 and is
        // refused, while the 0.001 put in for a typed zero survives.
        check.sp = vb::Sng(vb::Int(double(p) * 1000 + 0.5) / 1000);
        if (!(check.sp > 0 && check.sp <= kMaxSpInchesWg)) {
            check.refusedBox = 1;
            check.message = QStringLiteral("Value should be between 0 and 12 in wg.");
            return check;
        }
    }
    check.accepted = true;
    return check;
}

QString NoMatchMessage(const QStringList& list2)
{
    bool plainGk = false;
    bool allWeather = false;
    // The GK advice is considered only when one or two series were searched; a wider search gets
    // the general message.
    if (list2.size() < 3) {
        for (const QString& entry : list2) {
            // The trailing space keeps "GKAW" and "GKRMAW" from counting as the plain series.
            if (entry.contains(QLatin1String("GKRM ")) || entry.contains(QLatin1String("GK ")))
                plainGk = true;
            if (entry.contains(QLatin1String("GKRMAW")) || entry.contains(QLatin1String("GKAW")))
                allWeather = true;
        }
    }
    if (plainGk && !allWeather)
        return QStringLiteral(
            "No Matches were found for the GK/GKRM series.  You should include the GK-AW or "
            "GK-RMAW series as those series have 2 larger units (30 and 36 inch models) "
            "available.");
    return QStringLiteral("No Matches were found with input CFM and SP.  Please, re-enter new parameters or "
                          "try different units");
}

QString UnlistedPlenumNote(const QStringList& unlisted)
{
    if (unlisted.isEmpty())
        return {};
    QStringList lines { QStringLiteral("Not listed: these plenum fans run at the duty, but their fan curves "
                                       "cannot be drawn with the outlet loss taken off.") };
    // Adds a full stop only where the reason lacks one, so no line ends with two.
    for (const QString& line : unlisted)
        lines << (line.endsWith(QLatin1Char('.')) ? line : line + QLatin1Char('.'));
    return lines.join(QLatin1Char('\n'));
}

// Writes to red on every call, so the pointer must not be null. It becomes true as soon as either
// correction applies.
QString SearchFrameTitle(
    double outletLoss, bool applyOutletLoss, bool applyWallFactors, bool metric, bool* red)
{
    // A loss that is worked out but switched off counts as none, for the colour as well as the
    // wording.
    const bool loss = outletLoss != 0 && applyOutletLoss;
    const QString f = metric ? QStringLiteral(" +") + CurvePascalsText(outletLoss) + QStringLiteral(" Pa")
                             : vb::Format(outletLoss, QStringLiteral(" +0.##"));
    *red = loss || applyWallFactors;
    const QString head = QStringLiteral("Search Parameters: XQJ Fan performance adjusted for ");
    if (loss && applyWallFactors)
        return head + QStringLiteral("outlet losses (") + f
            + QStringLiteral(") and Wall Proximity Correction Factors");
    if (loss)
        return head + QStringLiteral("outlet losses (") + f + QStringLiteral(") Only");
    if (applyWallFactors)
        return head + QStringLiteral("Wall Proximity Correction Factors Only");
    return QStringLiteral("Search Parameters");
}

QList<AltitudeEntry> ReadAltitudeList(bool metric, QString* error)
{
    QList<AltitudeEntry> list;
    // Added before the file is opened, so the list has an entry even when reading fails.
    list.append({ metric ? QStringLiteral("Sea Level: 0 Meters") : QStringLiteral("Sea Level: 0 Feet"), 0 });
    const QString path = platform::resolvePath(gDataPath, QStringLiteral("altfile.dta"));
    QString text;
    try {
        text = platform::readTextFile(path);
    } catch (const std::exception&) {
        if (error)
            *error = QStringLiteral("The altitude list %1 cannot be read; only sea level is listed.")
                         .arg(QDir::toNativeSeparators(path));
        return list;
    }
    vb::InputReader in(text);
    const QString unit = metric ? QStringLiteral(" Meters") : QStringLiteral(" Feet");
    while (!in.atEnd()) {
        const QString name = in.readText();
        // A name at the very end of the file with no figure after it gets 0 instead of a read past
        // the end.
        const float feet = in.atEnd() ? 0.0f : vb::Sng(in.readNumber());
        // The stored elevation follows the unit shown: 5000 feet is listed and kept as 1524 when
        // metric.
        const float x = metric ? vb::Sng(double(feet) * 0.3048) : feet;
        // Tested only after the figure has been read, so skipping the entry still uses up its pair
        // and the next name is read from the right place.
        if (name == QLatin1String("^"))
            continue; // added and removed again at once: never listed
        // A damaged figure beyond what the list's item data holds is no altitude anyone flies
        // a fan at: it is left out rather than ending the window with an overflow.
        int32_t elevation = 0;
        try {
            elevation = vb::CLng(x);
        } catch (const std::overflow_error&) {
            continue;
        }
        const QString figure = vb::Format(double(x), QStringLiteral("####"));
        const QString entry = name.isEmpty() ? figure + unit : name + QStringLiteral(": ") + figure + unit;
        list.append({ entry, elevation });
    }
    return list;
}

// Takes the number after the first "@" if there is one, otherwise the number the text starts with:
// "Site @5280" and "5280" both give "5280".
QString TypedAltitude(const QString& text)
{
    const int at = text.indexOf(QLatin1Char('@'));
    const double number = at >= 0 ? vb::Val(text.mid(at + 1)) : vb::Val(text);
    return vb::CStr(number);
}
