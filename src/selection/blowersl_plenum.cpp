/*
 * Works out how a plenum fan's surroundings change its duty: a pressure loss for the outlet duct,
 * then RPM and BHP factors for wheel sizes with walls close by. ComputePlenumCorrections drives
 * the pass and takes the loss first, because the sizes may be rated at the static pressure plus
 * that loss. It then walks the models file and has ComputeWallFactors rate each usable size on the
 * curve just read. Results go into the returned PlenumResult and into globals indexed by wheel
 * size, which the lookups at the end read later. In those globals a factor of 1 means no
 * correction and -1 marks an unusable size.
 */
#include "selection/blowersl_plenum.h"

#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

PlenumSizeFigures gPlenumBySize;
ModelRecordKeys gModelRecord;

// The RPM and BHP factors live in other globals and are not touched here; ComputePlenumCorrections
// sets them back to 1 size by size.
void ResetBlowerslPlenum()
{
    gPlenumBySize = PlenumSizeFigures();
    gModelRecord = ModelRecordKeys();
}

namespace {

// Constructed during static initialisation, so the reset function is handed over before any
// calculation runs.
const platform::ModuleReset kReset("selection/blowersl_plenum", &ResetBlowerslPlenum);

constexpr double kSquareInchesPerSquareFoot = 144;
constexpr double kPi = 3.14159; // as the catalogue's worksheet rounds it
constexpr double kCloseWallDiameters = 1.5; // a wall nearer than this many wheel diameters acts
constexpr double kSmallestRatio = 0.25; // no test data closer to a wall
constexpr double kLargestFormulaRatio = 0.75; // the fitted factors hold up to here
constexpr double kWovNoteLimit = 50; // percent of wide-open volume

// RPM A, B, C and BHP A', B', C' by close walls (1..3) and wide-open-volume band (1..5).
struct FactorRow {
    // Coefficients of two quadratics in the clearance ratio: a multiplies its square, b the ratio
    // itself and c stands alone, for RPM; ab, bb and cb do the same for BHP.
    double a, b, c, ab, bb, cb;
};
// Both indexes are one less than the wall count and the band: two close walls in band 3 read
// kFactors[1][2], which starts with -0.016.
constexpr FactorRow kFactors[3][5] = {
    { { 0.064, -0.06, 1.109, 0.432, -0.528, 1.522 }, { 0.032, -0.032, 1.063, 0.664, -0.778, 1.452 },
        { 0.096, -0.104, 1.04, 0.392, -0.474, 1.275 }, { 0.16, -0.156, 1.02, 0.6, -0.618, 1.191 },
        { 0.152, -0.154, 1.004, 1.128, -1.198, 1.248 } },
    { { 0.184, -0.17, 1.117, -0.064, 0.316, 1.202 }, { 0.128, -0.112, 1.067, 0.48, -0.324, 1.238 },
        { -0.016, 0.044, 0.998, 0.152, 0.022, 1.055 }, { -0.136, 0.162, 0.953, -0.152, 0.302, 0.925 },
        { -0.08, 0.116, 0.946, 0.072, 0.09, 0.882 } },
    { { 0.272, -0.26, 1.142, 0.872, -0.858, 1.483 }, { 0.968, -0.95, 1.391, 0.272, -0.272, 1.114 },
        { 0.256, -0.252, 1.082, 1.08, -1.026, 1.329 }, { 0.2, -0.198, 1.051, 1.16, -1.15, 1.304 },
        { 0.288, -0.264, 1.041, 1.096, -1.134, 1.227 } },
};

// The band limits belong to the lower band.
int wovBand(double wov)
{
    if (wov <= 55)
        return 1;
    if (wov <= 65)
        return 2;
    if (wov <= 75)
        return 3;
    if (wov <= 85)
        return 4;
    // Takes everything above 85, including an airflow beyond 100 percent of wide-open volume.
    return 5;
}

// The "G" dimension of the size in SIZES.DTA, or D / 2 when its record has none.
double dimensionG(int size, const QString& sizesText)
{
    // The text is read as a stream of fields: after the header, each record is a series, a model,
    // a count and that many label and value pairs.
    vb::InputReader in(sizesText);
    in.readLine(); // header
    const QString wanted = QStringLiteral("XQJ-") + QString::number(size);
    while (!in.atEnd()) {
        in.readText(); // series
        if (in.atEnd())
            break;
        const QString model = in.readText();
        if (model != wanted) {
            // Dropping the rest of the line leaves the reader at the next record's series; without
            // it, that record's pairs would be taken for a series and a model.
            in.readLine();
            continue;
        }
        const int count = vb::CInt(in.readNumber());
        // The count bounds the pairs, and the end test stops a record cut short. A record without
        // "G" lets the outer loop go on.
        for (int k = 1; k <= count && !in.atEnd(); ++k) {
            const QString label = in.readText();
            const double value = in.readNumber();
            if (label == QLatin1String("G"))
                return value;
        }
    }
    // Dividing by 2.0 keeps the half inch: size 15 gives 7.5.
    return size / 2.0;
}

// Turns the figures stored for one size into grid texts, so it must run after they are worked out.
// Rows that are not set stay empty, and the notes met here raise the footnote flags in result.
PlenumColumn columnOf(int size, bool skipWalls, PlenumResult& result)
{
    PlenumColumn column;
    column.rows[0] = QString::number(size);
    const double walls = gPlenumBySize.CloseWalls[size];
    const int16_t note = gPlenumBySize.WallNote[size];
    // A size without an operating point also comes this way: its wall count is still positive and
    // its factors are 1, so it prints 1.000 beside "*no data".
    if (walls > 0) {
        column.rows[1] = vb::CStr(walls);
        column.rows[2] = vb::Format(gPlenumRpmFactor[size], QStringLiteral("0.000"));
        column.rows[3] = vb::Format(gPlenumBhpFactor[size], QStringLiteral("0.000"));
    } else if (walls == 0 && !skipWalls) {
        column.rows[1] = QStringLiteral("0");
        column.rows[2] = QStringLiteral("1.00");
        column.rows[3] = QStringLiteral("1.00");
    } else if (note == kWallNoteSize) {
        column.rows[1] = QStringLiteral("n/a");
    }
    // Zero means the percentage was not worked out, so the cell stays blank.
    if (gPlenumBySize.WovPercent[size] != 0)
        column.rows[4] = vb::Format(gPlenumBySize.WovPercent[size], QStringLiteral("##.#"));
    if (gPlenumBySize.DiameterRatio[size] != 0)
        column.rows[5] = vb::Format(gPlenumBySize.DiameterRatio[size], QStringLiteral("#.##"));
    switch (note) {
    case kWallNoteClose:
        column.rows[6] = QStringLiteral("*close");
        result.showSizeNote = true;
        break;
    case kWallNoteWov:
        column.rows[6] = QStringLiteral("*wov");
        result.showWovNote = true;
        break;
    case kWallNoteSize:
        column.rows[6] = QStringLiteral("*size");
        result.showSizeNote = true;
        break;
    case kWallNoteNoData:
        column.rows[6] = QStringLiteral("*no data");
        break;
    default:
        break;
    }
    return column;
}

// Leaves DiameterRatio alone, so a ratio stored before the call still reaches the grid. The two
// factors go negative together, which is what UnusablePlenumSizeText tests for.
void markUnusable(int size, int16_t note)
{
    gPlenumBySize.WallNote[size] = note;
    gPlenumBySize.CloseWalls[size] = -1;
    gPlenumRpmFactor[size] = -1;
    gPlenumBhpFactor[size] = -1;
}

} // namespace

// The answers are ranked: a radial outlet decides first and ignores normalPlenum, and a normal
// plenum then ignores flushOutlet. Radial and flush give 2 whatever the plenum is.
int PlenumCurveNumber(bool normalPlenum, bool flushOutlet, bool radialOutlet)
{
    if (radialOutlet)
        return flushOutlet ? 2 : 1;
    if (normalPlenum)
        return 5;
    return flushOutlet ? 4 : 3;
}

// The caller multiplies the coefficient by the velocity squared: curve 3 at 2000 FPM gives
// 1.14444E-07 * 4,000,000, about 0.458 in. wg. An unknown curve gives no loss.
double PlenumLossCoefficient(int curve)
{
    switch (curve) {
    case 1:
        return 5E-08;
    case 2:
        return 7.44444444444444E-08;
    case 3:
        return 1.14444444444444E-07;
    case 4:
        return 1.6E-07;
    case 5:
        return 1.91111111111111E-07;
    default:
        return 0;
    }
}

// Dimensions are in inches: 24 by 18 is 432 / 144 = 3 square feet. DuctShape::None gives 0, which
// ComputePlenumCorrections refuses before dividing by it.
double OutletAreaSqFt(DuctShape shape, double width, double height, double diameter)
{
    switch (shape) {
    case DuctShape::Rectangular:
        return width * height / kSquareInchesPerSquareFoot;
    case DuctShape::Round:
        return (diameter / 2) * (diameter / 2) * kPi / kSquareInchesPerSquareFoot;
    case DuctShape::None:
        break;
    }
    return 0;
}

// Expects the size's curve in gModel and its figures already reset, since the early exits leave
// some of them unwritten. The findings go into the globals; the returned text only names a size
// that has no operating point.
QString ComputeWallFactors(int size, const PlenumInputs& inputs, const QString& sizesText, double appliedLoss)
{
    const double d = size;
    const double g = dimensionG(size, sizesText);
    // Distance from the wheel's edge to each wall. Size 20 with G = 10 and answers 30, 45 and 40
    // gives 20, 35 and 20; divided by 20 these are 1, 1.75 and 1, so two walls count as close.
    const double clearances[3]
        = { vb::Val(inputs.wallA) - d / 2, vb::Val(inputs.wallB) - d / 2, vb::Val(inputs.wallH) - g - d / 2 };
    int close = 0;
    double smallest = 99999999999.0;
    for (double c : clearances) {
        if (c / d < kCloseWallDiameters) {
            ++close;
            if (c < smallest)
                smallest = c;
        }
    }
    gPlenumBySize.CloseWalls[size] = close;
    if (close == 0)
        return {};
    // A negative clearance means the wheel would reach past the wall, so no ratio is formed.
    if (smallest < 0) {
        markUnusable(size, kWallNoteSize);
        return {};
    }
    const double r = smallest / d;
    // Rounds half up to two decimals. A ratio of 1.497 passed the test above but becomes 1.5 here,
    // so the size goes back to having no close walls.
    const double r2 = vb::Int(r * 100 + 0.5) / 100;
    if (r2 >= kCloseWallDiameters) {
        gPlenumBySize.CloseWalls[size] = 0;
        return {};
    }
    gPlenumBySize.DiameterRatio[size] = r2;
    // The rounded ratio decides: 0.246 becomes 0.25 and is kept, while 0.244 becomes 0.24 and is
    // refused.
    if (r2 < kSmallestRatio) {
        markUnusable(size, kWallNoteClose);
        return {};
    }
    FanPoint point;
    point.Series = QStringLiteral("XQJ");
    point.Model = QStringLiteral("XQJ-") + QString::number(size);
    point.CFM = gSelCfm;
    // Added in double and rounded to single once. The loss raises the pressure the fan must be
    // rated at.
    point.SP = vb::Sng(double(gSelSp) + appliedLoss);
    point.RefRPM = gModel.RefRpm;
    RateOnCurve(point);
    // The curve's last airflow belongs to the reference RPM and is scaled in proportion to speed:
    // 10,000 CFM at 1000 RPM becomes 12,000 at 1200. A duty of 6,000 CFM is then 50 percent of
    // wide open.
    const double lastCfm = gModel.PointCount > 0 ? gModel.Curve[1][gModel.PointCount] : 0;
    const double wideOpen = gModel.RefRpm != 0 ? lastCfm * point.RPM / gModel.RefRpm : 0;
    // Written as a negated test so that a NaN ends here as well as zero or a negative figure.
    if (!(wideOpen > 0)) {
        // The duty has no operating point on this curve: there is no wide-open volume to take
        // the factors from, so the size's calculation ends with the factors as reset (1).
        gPlenumBySize.WallNote[size] = kWallNoteNoData;
        return QStringLiteral("XQJ-%1").arg(size);
    }
    const double wov = gSelCfm / wideOpen * 100;
    // Only a remark: the factors are still worked out and applied. Exactly 50 percent gets no
    // note.
    if (wov < kWovNoteLimit)
        gPlenumBySize.WallNote[size] = kWallNoteWov;
    gPlenumBySize.WovPercent[size] = wov;
    // Takes the unrounded ratio; r2 serves the limits and the grid only.
    const WallFactors factors = WallProximityFactors(close, wov, r);
    gPlenumRpmFactor[size] = factors.rpm;
    gPlenumBhpFactor[size] = factors.bhp;
    return {};
}

// One wall at 50 percent and ratio 0.5 uses the first row: RPM 0.016 - 0.03 + 1.109 = 1.095 and
// BHP 0.108 - 0.264 + 1.522 = 1.366. The clamp keeps the row index inside the table, but it would
// treat 0 walls as 1, so ComputeWallFactors returns before calling with none.
WallFactors WallProximityFactors(int closeWalls, double wovPercent, double ratio)
{
    const double rc = std::min(ratio, kLargestFormulaRatio);
    const FactorRow& row = kFactors[std::clamp(closeWalls, 1, 3) - 1][wovBand(wovPercent) - 1];
    WallFactors factors { row.a * rc * rc + row.b * rc + row.c, row.ab * rc * rc + row.bb * rc + row.cb };
    if (ratio > kLargestFormulaRatio) {
        // The fade is 1 at ratio 0.75 and 0 at 1.5, so the factors join the formula without a
        // jump. At 1.2 it is 0.4, and an RPM factor of 1.10 becomes 1.04.
        const double fade = (kCloseWallDiameters - ratio) / kLargestFormulaRatio;
        factors.rpm = 1 + (factors.rpm - 1) * fade;
        factors.bhp = 1 + (factors.bhp - 1) * fade;
    }
    return factors;
}

// An exception is shown and the partly filled result is still returned, so callers must look at
// lossComputed and scanned before using its parts.
PlenumResult ComputePlenumCorrections(const PlenumInputs& inputs)
{
    PlenumResult result;
    try {
        result.curve = PlenumCurveNumber(inputs.normalPlenum, inputs.flushOutlet, inputs.radialOutlet);
        const double area = OutletAreaSqFt(inputs.shape, vb::Val(inputs.ductWidth),
            vb::Val(inputs.ductHeight), vb::Val(inputs.ductDiameter));
        if (area == 0)
            throw std::runtime_error(
                "The outlet duct has no area: the outlet velocity and its loss cannot be "
                "worked out. Enter the duct's width and height, or its diameter.");
        // A small duct at a large airflow passes 32,767 FPM: the velocity is a 32-bit number.
        const double fpm = vb::Int(vb::Val(inputs.cfm) / area);
        // Must come before the conversion below, which is undefined for a value outside the 32-bit
        // range. The negated comparison also catches a NaN.
        if (!(std::fabs(fpm) <= std::numeric_limits<int32_t>::max()))
            throw std::runtime_error(
                "The outlet velocity is too large to work with: check the airflow and the "
                "outlet duct's size.");
        result.fpm = int32_t(fpm);
        // Squares the double, not the 32-bit copy, whose square could overflow. 9000 CFM through 3
        // square feet is 3000 FPM, and curve 1 then gives 0.45 in. wg.
        result.loss = PlenumLossCoefficient(result.curve) * fpm * fpm;
        gPlenumOutletLoss = result.loss;
        result.fpmText = QString::number(result.fpm);
        result.curveText = QString::number(result.curve);
        result.lossText = vb::Format(result.loss, QStringLiteral("##.00"));
        result.correctedSpText = vb::Format(vb::Val(inputs.sp) + result.loss, QStringLiteral("##.00"));
        result.lossComputed = true;

        // Reads the two-decimal text back, so the sizes are rated with the loss the user sees:
        // 0.458 counts as 0.46.
        const double appliedLoss = inputs.applyLoss ? vb::Val(result.lossText) : 0;
        QString sizesText;
        QString sizesError;
        if (!inputs.skipWalls) {
            try {
                sizesText
                    = platform::readTextFile(platform::resolvePath(gDataPath, QStringLiteral("SIZES.DTA")));
            } catch (const std::exception& error) {
                // Held back until the scan is over, so the grid still gets its columns, with
                // factors of 1.
                sizesError = platform::ErrorText(error);
            }
        }
        QStringList noData;
        vb::InputReader file = OpenModelsFile();
        while (!file.atEnd()) {
            gModelRecord.Series = file.readText();
            if (file.atEnd())
                break;
            gModelRecord.Model = file.readText();
            // Read before the series test because this call takes the rest of the record; skipping
            // it for other series would leave the reader in the middle of one.
            const bool read = ReadModelRecord(file);
            if (!gModelRecord.Model.startsWith(QLatin1String("XQJ")))
                continue;
            // Dropping four characters turns "XQJ-24" into 24.
            const int size = vb::CInt(vb::Val(gModelRecord.Model.mid(4)));
            if (size < 1)
                continue;
            // The tables end at index kPlenumSizes, so a larger size would write past them. The
            // exception ends the whole scan and leaves scanned false.
            if (size > kPlenumSizes)
                throw std::runtime_error(
                    QStringLiteral("The plenum fan %1 of MODELS.DTA has the wheel size %2; the "
                                   "corrections are worked out for sizes up to %3.")
                        .arg(gModelRecord.Model)
                        .arg(size)
                        .arg(kPlenumSizes)
                        .toStdString());
            // Clears what an earlier calculation left for this size, since ComputeWallFactors does
            // not write every figure on every path.
            gPlenumBySize.WallNote[size] = 0;
            gPlenumRpmFactor[size] = 1;
            gPlenumBhpFactor[size] = 1;
            gPlenumBySize.CloseWalls[size] = -1;
            gPlenumBySize.WovPercent[size] = 0;
            gPlenumBySize.DiameterRatio[size] = 0;
            // A size without its dimensions (or its curve) keeps the reset values: factors 1.
            if (!inputs.skipWalls && read && sizesError.isEmpty()) {
                const QString missing = ComputeWallFactors(size, inputs, sizesText, appliedLoss);
                if (!missing.isEmpty() && !noData.contains(missing))
                    noData << missing;
            }
            // Runs for skipped walls and failed records too, so each size that gets this far has a
            // column.
            result.columns << columnOf(size, inputs.skipWalls, result);
        }
        result.scanned = true;
        if (!sizesError.isEmpty())
            ShowError(sizesError);
        if (!noData.isEmpty())
            ShowError(QStringLiteral("The duty has no operating point on the curves of %1: no wall proximity "
                                     "correction data for these sizes.")
                          .arg(noData.join(QStringLiteral(", "))));
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
    return result;
}

QString UnusablePlenumSizeText(const QString& model, int size, double rpmFactor, double bhpFactor)
{
    if (rpmFactor >= 0 && bhpFactor >= 0)
        return {};
    // The range test guards the table index; a size outside it still gets the message, just
    // without a reason.
    const int16_t note = size >= 1 && size <= kPlenumSizes ? gPlenumBySize.WallNote[size] : 0;
    QString why;
    if (note == kWallNoteSize)
        why = QStringLiteral(" (the fan is too big for the plenum)");
    else if (note == kWallNoteClose)
        why = QStringLiteral(" (the fan is too close to a wall; no data are available)");
    return QStringLiteral("Model %1 cannot be used in this plenum with the XQJ Wizard's answers%2: it has "
                          "no Wall Proximity Correction Factors, so its fan curve cannot be drawn.")
        .arg(model.trimmed(), why);
}

QString UnusablePlenumModelText(const QString& model)
{
    if (!gPlenumApplyWallFactors || !model.startsWith(QLatin1String("XQJ")))
        return {};
    const double size = vb::Val(model.mid(4));
    // Tested before the conversion, so n stays within the arrays.
    if (size < 1 || size > kPlenumSizes)
        return {};
    const int n = vb::CLng(size);
    return UnusablePlenumSizeText(model, n, gPlenumRpmFactor[n], gPlenumBhpFactor[n]);
}

int CorrectedPlenumSize(const QString& model)
{
    if (!gPlenumApplyWallFactors || !model.startsWith(QLatin1String("XQJ-")))
        return 0;
    const double size = vb::Val(model.mid(4));
    if (size < 1 || size > kPlenumSizes)
        return 0;
    const int n = int(size);
    // Exact comparison works because the reset stores exactly 1. An unusable size holds -1 and
    // therefore returns its number, not 0.
    if (gPlenumRpmFactor[n] == 1 && gPlenumBhpFactor[n] == 1)
        return 0;
    return n;
}
