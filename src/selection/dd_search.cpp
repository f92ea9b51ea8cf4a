/*
 * Turns a desired airflow and static pressure into grid rows of direct-drive models whose motor
 * taps can deliver them. ReadSearchCandidates queries the model table, and its records go to
 * RunSearch, which drops models outside their limits, has fillModel write the tap curves into the
 * shared curve table, reads the duty points back and appends one row per phase offered. The curve
 * table and speed counts are globals, so a run overwrites them even for models that end up
 * unlisted. Cell texts are also input: the colours and the last acceptance test parse them back,
 * so rounding in the shown units affects the outcome.
 */
#include "selection/dd_search.h"

#include "engine/direct_drive.h"
#include "engine/series_rules.h"
#include "platform/currency.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/frm_dd_blowers.h"
#include "shell/globals.h"

#include <QSqlQuery>
#include <cmath>
#include <stdexcept>

namespace dd {

namespace {

// The grid's figures in the units shown.
constexpr double kLitresPerCfm = 0.4719474439326437;
// This is 249.08 held in single precision, the same value CarryDutyBoxes gets from vb::Sng, so
// cells and converted duty boxes agree.
constexpr double kPascalPerInch = 249.0800018310547;

// QSqlRecord would answer an unknown column with an invalid value that reads like an empty cell,
// so a missing column is raised as an error here.
QVariant field(const QSqlRecord& record, const char* name)
{
    const int index = record.indexOf(QLatin1String(name));
    if (index < 0)
        throw platform::DbError(QStringLiteral("The direct-drive model table DDModels.dbf has no column %1.")
                                    .arg(QLatin1String(name)));
    return record.value(index);
}

// A NaN or infinity becomes 0, which the limit checks take as "no maximum" and the row builder as
// "no speed".
double number(const QSqlRecord& record, const char* name)
{
    const double value = platform::numberOf(field(record, name));
    return std::isfinite(value) ? value : 0.0;
}

bool flag(const QSqlRecord& record, const char* name)
{
    return platform::boolOf(field(record, name));
}

// Without a duty point the cell holds "n/a", which Val reads as 0; the deviation is then 1 and the
// colour Beyond10Percent.
FlowColour colourOf(const QString& airflowCell, double displayCfm)
{
    // The shown (rounded) airflow decides, as the user reads it.
    const float deviation = vb::Sng(std::fabs(vb::Val(airflowCell) / displayCfm - 1));
    // Both sides are narrowed to single so that an exact limit counts as inside: 1050 against 1000
    // gives slightly more than 0.05 in double, but equals it in single.
    if (deviation <= vb::Sng(0.05))
        return FlowColour::Within5Percent;
    if (deviation <= vb::Sng(0.1))
        return FlowColour::Within10Percent;
    return FlowColour::Beyond10Percent;
}

// A tap with an airflow range needs all three coefficients: an empty one leaves the pressure
// undefined, and a curve read as 0 would list the model with made-up figures.
void requireCoefficients(const QSqlRecord& record, int32_t tap)
{
    const QString prefix = tapPrefix(tap);
    for (const char* suffix : { "_A", "_B", "_C" }) {
        const int index = record.indexOf(prefix + QLatin1String(suffix));
        if (index < 0)
            throw platform::DbError(
                QStringLiteral("The direct-drive model table DDModels.dbf has no column %1.")
                    .arg(prefix + QLatin1String(suffix)));
        // The text is tested instead of the number, because a stored 0 is a valid coefficient
        // while a blank is not.
        if (platform::textOf(record.value(index)).trimmed().isEmpty())
            throw std::runtime_error(
                QStringLiteral("The model %1 of DDModels.dbf has no value in its column %2.")
                    .arg(platform::textOf(record.value(QStringLiteral("Model"))).trimmed(),
                        prefix + QLatin1String(suffix))
                    .toStdString());
    }
}

// What the taps of one model give, shared by its rows of every phase.
struct ModelTaps {
    int32_t row = 0;
    std::array<TapData, 4> data {};
    std::array<int32_t, 4> duty {}; // duty point of taps 1..3, 0 = none
    bool anyDuty = false;
};

// Loads one model into the curve table row named by its [Order] and returns what the row builder
// needs. The row number is checked before the first write, since it indexes the global tables.
ModelTaps fillModel(const QSqlRecord& record, double systemK, DisplayFactors factors)
{
    ModelTaps taps;
    const double order = vb::Round(number(record, "Order"));
    if (order < 0 || order > kLastRow)
        throw SubscriptError(
            QStringLiteral("The model %1 of DDModels.dbf has the [Order] %2; the direct-drive "
                           "curves hold rows 0 to %3.")
                .arg(platform::textOf(record.value(QStringLiteral("Model"))).trimmed())
                .arg(order)
                .arg(kLastRow)
                .toStdString());
    taps.row = int32_t(order);
    // The count stays 0 until RunSearch has found a duty point and counted the taps, so a model
    // dropped before that shows no speeds.
    gDdSpeedCount.set(taps.row, 0);
    for (int32_t tap = 1; tap <= kLastTap; ++tap) {
        TapData& data = taps.data[size_t(tap)];
        data = readTap(record, tap);
        // Has to come before fillTap, which would otherwise compute a curve from blank
        // coefficients. A tap without an airflow range may leave them empty.
        if (data.maxCfm > 0)
            requireCoefficients(record, tap);
        const TapFill fill = fillTap(taps.row, tap, data, systemK, factors, false);
        taps.duty[size_t(tap)] = fill.dutyPoint;
        taps.anyDuty = taps.anyDuty || fill.dutyPoint > 0;
    }
    return taps;
}

// Phase 1 uses the Model column as it stands. The others share Model3, whose "*" becomes M for
// phase 2 and P for phase 3. The accessory variant is applied last, to the finished name.
QString modelName(const QSqlRecord& record, int phase, const SearchRequest& request)
{
    QString name;
    if (phase == 1)
        name = platform::textOf(field(record, "Model"));
    else
        name = platform::textOf(field(record, "Model3"))
                   .replace(QLatin1Char('*'), phase == 2 ? QLatin1Char('M') : QLatin1Char('P'));
    if (flag(record, "SubModels") && request.accessoryFlag)
        name = DirectDriveVariantName(
            name, AccessoryCode(request.accessoryFlag(platform::textOf(field(record, "Series")))));
    return name;
}

// Only models flagged Strict are limited, with a 10 percent margin each way: a Max_CFM of 1000
// admits about 1100, and a Min_CFM of 550 admits about 500. A maximum of 0 sets no limit.
bool passesModelLimits(const QSqlRecord& record, double q0, double p0)
{
    if (!flag(record, "Strict"))
        return true;
    const double maxCfm = number(record, "Max_CFM");
    const double maxSp = number(record, "Max_SP");
    if (maxCfm > 0 && q0 > 1.1 * maxCfm)
        return false;
    if (q0 < number(record, "Min_CFM") / 1.1)
        return false;
    if (maxSp > 0 && p0 > 1.1 * maxSp)
        return false;
    return !(p0 < number(record, "Min_sp") / 1.1);
}

} // namespace

// Val parses this text again, so it must stay a plain number without unit or thousands separator.
// In SI, 1000 CFM gives 471.947 and shows as "472".
QString AirflowCellText(double cfm, bool metric)
{
    return metric ? vb::Format(cfm * kLitresPerCfm, QStringLiteral("0")) : vb::CStr(cfm);
}

QString PressureCellText(double sp, bool metric)
{
    return metric ? vb::Format(sp * kPascalPerInch, QStringLiteral("0"))
                  : vb::Format(sp, QStringLiteral("0.000"));
}

QStringList DirectDriveSeriesCodes(const QStringList& seriesTexts)
{
    QStringList codes;
    for (const QString& text : seriesTexts) {
        // The call gets a copy, so the caller's list cannot change; the family code comes back
        // through the second argument.
        QString name = text;
        QString code;
        if (IsFixedPerformanceSeries(name, code) && !codes.contains(code))
            codes << code;
    }
    return codes;
}

QString AccessoryCode(int flag)
{
    static const char* const codes[] { "", "BGS", "RJS", "RJB", "BGX", "RJX" };
    return flag >= 1 && flag <= 5 ? QLatin1String(codes[flag]) : QString();
}

QList<QSqlRecord> ReadSearchCandidates(const SearchRequest& request)
{
    // An empty list would produce "IN ()" with nothing to match, so it is refused before the query
    // is built.
    if (request.seriesCodes.isEmpty())
        throw std::invalid_argument("no single-speed direct-drive family");
    if (!gDbfDb)
        throw platform::DbError(
            QStringLiteral("The catalogue tables (the Database folder of the data folder) "
                           "are not open: the direct-drive models cannot be searched."));
    gDbfDb->requireTable(QStringLiteral("DDModels"));

    QStringList marks;
    QVariantList values;
    // One placeholder is added per code and the values follow in the same order; two codes give
    // "[Series] IN (?, ?)".
    for (const QString& code : request.seriesCodes) {
        marks << QStringLiteral("?");
        values << code;
    }
    QString condition = QStringLiteral("[Series] IN (%1)").arg(marks.join(QStringLiteral(", ")));
    static const char* const phaseFields[] { nullptr, "Phase1", "Phase3_208", "Phase3_575" };
    // A column name cannot be bound as a value, so it is taken from the fixed list. With phase
    // index 0 no phase condition is added, and RunSearch checks the phases itself.
    if (request.phaseIndex >= 1 && request.phaseIndex <= 3)
        condition = QStringLiteral("(%1) AND [%2] <> 0")
                        .arg(condition, QLatin1String(phaseFields[request.phaseIndex]));
    // rowid keeps equal [Order] numbers in table order.
    return gDbfDb->rows(
        QStringLiteral("SELECT * FROM [DDModels] WHERE %1 ORDER BY [Order], rowid").arg(condition), values);
}

SearchResult RunSearch(const SearchRequest& request, const QList<QSqlRecord>& candidates)
{
    if (request.cfm == 0)
        throw std::domain_error("The duty airflow is 0: enter an airflow above 0.");
    const double q0 = request.cfm;
    const double p0 = request.sp;
    // The system curve is pressure = systemK * airflow squared; 1000 CFM at 0.5 in. wg gives
    // 0.0000005.
    const double systemK = p0 / (q0 * q0);
    const DisplayFactors factors = displayFactors(request.metricUnits);
    const double displayCfm = factors.cfm * q0;
    const double tolerance = request.tolerancePercent / 100;
    // Index 0 spans phases 1 to 3, any other value just itself. It must lie within 0 to 3 because
    // it indexes phaseFields.
    const int firstPhase = request.phaseIndex == 0 ? 1 : request.phaseIndex;
    const int lastPhase = request.phaseIndex == 0 ? 3 : request.phaseIndex;
    static const char* const phaseFields[] { nullptr, "Phase1", "Phase3_208", "Phase3_575" };

    SearchResult result;
    for (const QSqlRecord& record : candidates) {
        if (!passesModelLimits(record, q0, p0))
            continue;
        // Tested before fillModel, so a model not sold in the wanted phase neither touches the
        // curve table nor stops the search with an empty coefficient.
        bool offered = false;
        for (int phase = firstPhase; phase <= lastPhase; ++phase)
            offered = offered || flag(record, phaseFields[phase]);
        if (!offered)
            continue;

        // One fill serves every phase row of the model: they share the table row.
        const ModelTaps taps = fillModel(record, systemK, factors);

        SearchRow base;
        base.cells[2]
            = frmDDBlowers::MotorHpText(Currency::fromVariant(field(record, "Motor_HP")).toDouble());
        base.cells[12] = QString::number(taps.row);
        double minQ = 99999;
        double maxQ = 0;
        for (int32_t tap = 1; tap <= kLastTap; ++tap) {
            // Each tap owns three columns for airflow, speed and pressure: tap 1 has 3 to 5, tap 3
            // has 9 to 11.
            const int column = 3 * tap;
            const int32_t duty = taps.duty[size_t(tap)];
            base.cells[size_t(column)] = QStringLiteral("n/a");
            base.cells[size_t(column + 2)] = QStringLiteral("n/a");
            if (duty > 0) {
                // Read back straight after the fill, because a later candidate with the same
                // [Order] writes to the same table row.
                const double cfm = gDdCfm(taps.row, tap, duty);
                const double sp = gDdSp(taps.row, tap, duty);
                const double rpm = taps.data[size_t(tap)].rpm;
                base.cfm[size_t(tap)] = cfm;
                base.sp[size_t(tap)] = sp;
                base.cells[size_t(column)] = AirflowCellText(cfm, request.metricUnits);
                base.cells[size_t(column + 1)] = rpm == 0 ? QStringLiteral("n/a") : vb::CStr(rpm);
                base.cells[size_t(column + 2)] = PressureCellText(sp, request.metricUnits);
                minQ = std::min(minQ, cfm);
                maxQ = std::max(maxQ, cfm);
            }
            base.colours[size_t(tap)] = colourOf(base.cells[size_t(column)], displayCfm);
        }
        if (!taps.anyDuty)
            continue;
        // Counts taps that have an airflow range, even those without a duty point. This precedes
        // the acceptance tests, so a model rejected below still contributes to tapPresent and the
        // layout.
        int16_t speeds = 0;
        for (int32_t tap = 1; tap <= kLastTap; ++tap) {
            if (taps.data[size_t(tap)].maxCfm > 0) {
                result.tapPresent[size_t(tap)] = true;
                ++speeds;
            }
        }
        gDdSpeedCount.set(taps.row, speeds);
        // The taps must bracket the duty, and the high tap must reach it as shown.
        if ((1 + tolerance) * q0 < minQ || q0 - tolerance * q0 > maxQ)
            continue;
        // With a 10 percent tolerance and 1000 CFM wanted, the test above needs a lowest tap of at
        // most 1100 and a highest of at least 900. Tap 1 at 950 passes that but fails here, since
        // its shown airflow must reach the full duty.
        if (displayCfm > vb::Val(base.cells[3]))
            continue;

        for (int phase = firstPhase; phase <= lastPhase; ++phase) {
            if (!flag(record, phaseFields[phase]))
                continue;
            SearchRow row = base;
            // Numbering follows the rows appended so far, so skipped models and phases leave no
            // gaps.
            const int r = int(result.rows.size()) + 1;
            row.cells[0] = QString::number(r);
            row.cells[1] = modelName(record, phase, request);
            row.cells[13] = QString::number(r + 1);
            result.rows.append(row);
        }
    }

    // Only taps filled from 1 upwards give a layout; taps 1 and 3 without 2 leave it at 0.
    const auto& present = result.tapPresent;
    if (present[1] && !present[2] && !present[3])
        result.tapLayout = 1;
    else if (present[1] && present[2] && !present[3])
        result.tapLayout = 2;
    else if (present[1] && present[2] && present[3])
        result.tapLayout = 3;
    return result;
}

} // namespace dd
