#include "engine/direct_drive.h"

#include "engine/engine_globals.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// A column by name, without regard to case; a missing one is the engine's error.
QVariant fieldValue(const QSqlRecord& record, const QString& name)
{
    int index = record.indexOf(name);
    if (index < 0)
        throw platform::DbError(
            QStringLiteral("The direct-drive model table DDModels.dbf has no column %1.").arg(name));
    return record.value(index);
}

// A numeric column read as the number of its text: empty reads 0.
double numberField(const QSqlRecord& record, const QString& name)
{
    double value = platform::numberOf(fieldValue(record, name));
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

namespace dd {

namespace {

constexpr int kPointArrays = 4;

struct TapStore {
    std::array<std::vector<double>, kPointArrays> points; // index = point number
    int32_t pointCount = 0;
    int32_t dutyPoint = 0;
    double maxCfm = 0;
    double maxCfmMetric = 0;
};

struct RowStore {
    int16_t speedCount = 0;
    std::array<TapStore, kLastTap + 1> taps;
};

// Small per-row records (under 0.5 MB for all rows); point storage grows as rows are filled.
std::vector<RowStore>& rows()
{
    static std::vector<RowStore> table(kLastRow + 1);
    return table;
}

// `what` names the index in the singular ("row", "tap", "point").
void checkIndex(int32_t value, int32_t last, const char* what)
{
    if (value < 0 || value > last)
        throw SubscriptError(
            QStringLiteral("Direct-drive curve %1 %2 is outside the curve table, which holds "
                           "%1s 0 to %3.")
                .arg(QLatin1String(what))
                .arg(value)
                .arg(last)
                .toStdString());
}

RowStore& rowAt(int32_t row)
{
    checkIndex(row, kLastRow, "row");
    return rows()[size_t(row)];
}

TapStore& tapAt(int32_t row, int32_t tap)
{
    RowStore& store = rowAt(row);
    checkIndex(tap, kLastTap, "tap");
    return store.taps[size_t(tap)];
}

std::vector<double>& pointsOf(TapStore& tap, PointArray which)
{
    return tap.points[size_t(which)];
}

// Room for points 0..last without growing again while a tap is filled.
void reservePoints(TapStore& tap, int32_t last)
{
    for (std::vector<double>& points : tap.points)
        if (points.capacity() < size_t(last) + 1)
            points.reserve(size_t(last) + 1);
}

// An arithmetic failure: no infinity or NaN reaches the table.
double checkedFinite(double value)
{
    if (!std::isfinite(value))
        throw std::overflow_error("A point of a direct-drive speed curve is too large to hold: check the "
                                  "model's curve coefficients in DDModels.dbf.");
    return value;
}

} // namespace

struct CurveRowCopy::Stored {
    RowStore row;
};

CurveRowCopy::CurveRowCopy(int32_t row)
    : mRow(row)
    , mStored(std::make_unique<Stored>(Stored { rowAt(row) }))
{
}

CurveRowCopy::~CurveRowCopy() = default;

void CurveRowCopy::putBack() const
{
    rowAt(mRow) = mStored->row;
}

double PointArrayRef::operator()(int32_t row, int32_t tap, int32_t point) const
{
    TapStore& store = tapAt(row, tap);
    checkIndex(point, kLastPoint, "point");
    const std::vector<double>& points = pointsOf(store, mWhich);
    return size_t(point) < points.size() ? points[size_t(point)] : 0.0;
}

void PointArrayRef::set(int32_t row, int32_t tap, int32_t point, double value) const
{
    TapStore& store = tapAt(row, tap);
    checkIndex(point, kLastPoint, "point");
    std::vector<double>& points = pointsOf(store, mWhich);
    if (size_t(point) >= points.size()) {
        if (points.capacity() < size_t(point) + 1)
            points.reserve(
                std::min<size_t>(kLastPoint + 1, std::max<size_t>(point + 1, 2 * points.capacity())));
        points.resize(size_t(point) + 1, 0.0);
    }
    points[size_t(point)] = value;
}

int32_t TapLongRef::operator()(int32_t row, int32_t tap) const
{
    const TapStore& store = tapAt(row, tap);
    return mWhich == TapLong::PointCount ? store.pointCount : store.dutyPoint;
}

void TapLongRef::set(int32_t row, int32_t tap, int32_t value) const
{
    TapStore& store = tapAt(row, tap);
    (mWhich == TapLong::PointCount ? store.pointCount : store.dutyPoint) = value;
}

double TapDoubleRef::operator()(int32_t row, int32_t tap) const
{
    const TapStore& store = tapAt(row, tap);
    return mWhich == TapDouble::MaxCfm ? store.maxCfm : store.maxCfmMetric;
}

void TapDoubleRef::set(int32_t row, int32_t tap, double value) const
{
    TapStore& store = tapAt(row, tap);
    (mWhich == TapDouble::MaxCfm ? store.maxCfm : store.maxCfmMetric) = value;
}

int16_t SpeedCountRef::operator()(int32_t row) const
{
    return rowAt(row).speedCount;
}

void SpeedCountRef::set(int32_t row, int16_t value) const
{
    rowAt(row).speedCount = value;
}

size_t allocatedPointBytes()
{
    size_t bytes = 0;
    for (const RowStore& row : rows())
        for (const TapStore& tap : row.taps)
            for (const std::vector<double>& points : tap.points)
                bytes += points.capacity() * sizeof(double);
    return bytes;
}

void clearTable()
{
    std::vector<RowStore>(kLastRow + 1).swap(rows());
}

namespace {
const platform::ModuleReset kReset("engine/direct_drive", &clearTable);
} // namespace

DisplayFactors displayFactors(bool metricUnits)
{
    if (!metricUnits)
        return {};
    // l/s per CFM and Pa per in. wg, held in single precision.
    return { double(vb::Sng(0.4719474439326437)), double(vb::Sng(249.08)) };
}

QString tapPrefix(int32_t tap)
{
    switch (tap) {
    case 1:
        return QStringLiteral("HI");
    case 2:
        return QStringLiteral("Med");
    case 3:
        return QStringLiteral("Low");
    default:
        throw SubscriptError(
            QStringLiteral("Speed tap %1 is not a direct-drive tap (1 high, 2 medium, 3 low).")
                .arg(tap)
                .toStdString());
    }
}

TapData readTap(const QSqlRecord& model, int32_t tap)
{
    const QString prefix = tapPrefix(tap);
    auto column = [&](const char* suffix) { return numberField(model, prefix + QLatin1String(suffix)); };
    TapData data;
    data.minCfm = column("_MinCFM");
    data.maxCfm = column("_MaxCFM");
    data.a = column("_A");
    data.b = column("_B");
    data.c = column("_C");
    data.rpm = column("_RPM");
    return data;
}

TapFill fillTap(
    int32_t row, int32_t tap, const TapData& data, double systemK, DisplayFactors factors, bool withPointOne)
{
    TapStore& store = tapAt(row, tap);
    for (double value : { data.minCfm, data.maxCfm, data.a, data.b, data.c, systemK })
        checkedFinite(value);

    std::vector<double>& cfm = pointsOf(store, PointArray::Cfm);
    std::vector<double>& sp = pointsOf(store, PointArray::Sp);
    std::vector<double>& cfmMetric = pointsOf(store, PointArray::CfmMetric);
    std::vector<double>& spMetric = pointsOf(store, PointArray::SpMetric);
    auto put = [](std::vector<double>& points, int32_t point, double value) {
        if (size_t(point) >= points.size())
            points.resize(size_t(point) + 1, 0.0);
        points[size_t(point)] = value;
    };

    if (withPointOne) {
        put(cfm, 1, 0.0);
        put(sp, 1, 0.0);
    }
    store.dutyPoint = 0;
    store.maxCfm = data.maxCfm;
    store.maxCfmMetric = factors.cfm * data.maxCfm;

    int32_t n = 1;
    if (data.maxCfm > 0) {
        const double first = vb::Round(data.minCfm - 0.1 * data.minCfm);
        const double last = vb::Round(1.1 * data.maxCfm);
        const double span = 1.1 * (last - first);
        const double step = span >= 799 ? std::floor(span / 800) + 1 : 1.0;
        // The step rule keeps a curve within 728 computed points; reserve them at once.
        const double expected = first <= last ? std::floor((last - first) / step) + 1 : 0;
        reservePoints(store, int32_t(std::min<double>(expected + 1, kLastPoint)));

        double best = 999;
        for (int64_t i = 0;; ++i) {
            const double c = first + double(i) * step;
            if (!(c <= last))
                break;
            const double s = checkedFinite(data.a + data.b * c + data.c * c * c);
            ++n;
            if (n > kLastPoint)
                throw SubscriptError(
                    QStringLiteral("The %1 speed curve of a direct-drive model has more than %2 "
                                   "points: the curve table holds %2.")
                        .arg(QLatin1String(tap == 1 ? "high"
                                : tap == 2          ? "medium"
                                                    : "low"))
                        .arg(kLastPoint)
                        .toStdString());
            if (n == 2 && withPointOne) {
                put(cfm, 1, c);
                put(sp, 1, s);
            }
            put(cfm, n, c);
            put(sp, n, s < 0 ? 0.0 : s);
            const double d = checkedFinite(std::fabs(s - systemK * c * c));
            if ((d < 0.025 && best == 999) || (best < 0.025 && d < best)) {
                best = d;
                store.dutyPoint = n;
            }
            put(cfmMetric, n, checkedFinite(factors.cfm * c));
            put(spMetric, n, checkedFinite(factors.sp * sp[size_t(n)]));
        }
    }
    store.pointCount = n;
    return { store.dutyPoint, n };
}

void fillCurveRow(int32_t row, const QSqlRecord& model, double dutyCfm, double dutySp, bool metricUnits)
{
    RowStore& store = rowAt(row);
    const double cfmSquared = dutyCfm * dutyCfm;
    if (cfmSquared == 0)
        throw std::domain_error("The duty airflow is 0: enter an airflow above 0.");
    const double systemK = checkedFinite(dutySp / cfmSquared); // in. wg per CFM^2
    const DisplayFactors factors = displayFactors(metricUnits);

    std::array<TapData, kLastTap + 1> taps;
    for (int32_t tap = 1; tap <= kLastTap; ++tap)
        taps[size_t(tap)] = readTap(model, tap);

    store.speedCount = 0;
    for (int32_t tap = 1; tap <= kLastTap; ++tap) {
        if (taps[size_t(tap)].maxCfm > 0)
            ++store.speedCount;
        fillTap(row, tap, taps[size_t(tap)], systemK, factors, true);
    }
}

} // namespace dd

namespace {

// Price/order tables of products sold without a performance selection, in the order the
// look-up tries them. The BLQ exhausters are sold from their own table like the others, so a BLQ
// model is found there, never reported as an unknown direct-drive model.
const char* const kProductTables[] = { "Bathroom Fans", "Industrial Ceiling Fans", "Inline Fans", "HVLS Fans",
    "Bucket Fans", "Korvim Fans", "BSZ Fans", "BLQ Fans" };

// How a name may spell the accessory variant of a model offered in variants: as listed (the
// plain-variant token "T"), with the plain letter "F" that the price list writes, or with an
// accessory code in place of the token.
const char* const kVariantSpellings[] = { "", "F", "BGS", "RJS", "RJB", "BGX", "RJX" };

platform::CatalogueDb& catalogue()
{
    if (!gDbfDb)
        throw platform::DbError(QStringLiteral(
            "The catalogue tables (the Database folder of the data folder) are not open: the direct-drive "
            "model cannot be looked up."));
    return *gDbfDb;
}

platform::SqlDatabase& priceDatabase()
{
    if (!gPriceDb)
        throw platform::DbError(QStringLiteral(
            "The price/order database zepprice.mdb is not open: the product tables cannot be searched for "
            "the direct-drive model."));
    return *gPriceDb;
}

// The first row of DDModels.dbf (in table order) that the condition selects.
bool firstModelRow(const QString& condition, const QVariantList& values, QSqlRecord& row)
{
    platform::CatalogueDb& db = catalogue();
    db.requireTable(QStringLiteral("DDModels"));
    QSqlQuery query = db.select(
        QStringLiteral("SELECT * FROM [DDModels] WHERE %1 ORDER BY rowid LIMIT 1").arg(condition), values);
    if (!query.next())
        return false;
    row = query.record();
    return true;
}

bool findByName(const QString& model, QSqlRecord& row)
{
    return firstModelRow(QStringLiteral("[Model] = ?"), { model }, row);
}

bool inProductTable(const char* table, const QString& model)
{
    QSqlQuery query = priceDatabase().select(
        QStringLiteral("SELECT 1 FROM [%1] WHERE [Model] = ? LIMIT 1").arg(QLatin1String(table)), { model });
    return query.next();
}

void replaceFirst(QString& text, const QString& search, const QString& replacement)
{
    qsizetype at = text.indexOf(search);
    if (at >= 0)
        text.replace(at, search.size(), replacement);
}

// The names the direct-drive search lists a row under: its single-phase name ([Model]) and, for a
// name ending in a phase letter ("M" or "P"), its three-phase name ([Model3] with that letter in
// place of "*"). A model offered in accessory variants ([SubModels]) is listed once, its name
// carrying the plain-variant token where the variant's code goes: a variant finds that row by the
// search's own naming rule (DirectDriveVariantName), the plain variant also spelled with "F" as
// the price list writes it. Letter case aside, as the catalogue's queries compare.
bool findListedRow(const QString& model, QSqlRecord& row)
{
    platform::CatalogueDb& db = catalogue();
    db.requireTable(QStringLiteral("DDModels"));
    const QChar phase = model.isEmpty() ? QChar() : model.back().toUpper();
    const bool threePhase = phase == QLatin1Char('M') || phase == QLatin1Char('P');
    QSqlQuery query = db.select(QStringLiteral("SELECT * FROM [DDModels] ORDER BY rowid"));
    while (query.next()) {
        const QSqlRecord record = query.record();
        const int offered = record.indexOf(QStringLiteral("SubModels"));
        const bool variants = offered >= 0 && platform::boolOf(record.value(offered));
        QStringList names;
        if (variants)
            names << platform::textOf(fieldValue(record, QStringLiteral("Model")));
        const int model3 = record.indexOf(QStringLiteral("Model3"));
        if (threePhase && model3 >= 0) {
            const QString pattern = platform::textOf(record.value(model3));
            if (pattern.contains(QLatin1Char('*')))
                names << QString(pattern).replace(QLatin1Char('*'), phase);
        }
        for (const QString& name : names) {
            for (const char* spelling : kVariantSpellings) {
                if (!variants && *spelling)
                    break;
                if (DirectDriveVariantName(name, QLatin1String(spelling)).compare(model, Qt::CaseInsensitive)
                    == 0) {
                    row = record;
                    return true;
                }
            }
        }
    }
    return false;
}

// The accessory (sub-model) codes a sold name may carry where the catalogue writes the base
// sub-model letter "F", in the order they are looked for.
const char* const kSubModelCodes[] = { "BGS", "RJB", "RJS", "BGX", "RJX" };

// The names the look-up tries, in order: the name as given, or, when it carries an accessory code,
// the name with the base letter "F" in its place ("DDRJS10" is listed as "DDF10") and then the
// name as given ("DDBGS10" listed as such); the three-phase name or the accessory variant of a
// listed model; then the rewritten names of the models named with the base letter "F" (the phase
// letter dropped, the three-phase "F3" read as the single-phase "F1") and of the RNG and GFV/PFV
// lines. A name none of them finds is not guessed from its first characters: a prefix takes another
// model's row as readily as this one's.
bool findModelRow(const QString& model, QSqlRecord& row)
{
    QString key = model;
    bool rewrite = false;
    for (const char* code : kSubModelCodes) {
        const qsizetype at = model.indexOf(QLatin1String(code)); // letter case counts
        if (at >= 0) {
            key.replace(at, 3, QStringLiteral("F"));
            rewrite = true;
            break;
        }
    }
    if (!rewrite)
        rewrite = model.indexOf(QLatin1Char('F')) >= 4; // position 5 or later

    if (findByName(key, row))
        return true;
    // A catalogue may list a model under its accessory code itself ("DDBGS10" with no "DDF10"):
    // the name as given is the model's own, not a guess.
    if (key != model && findByName(model, row))
        return true;
    if (findListedRow(model, row))
        return true;

    const QString tried = key;
    if (model.startsWith(QLatin1String("GFV")) || model.startsWith(QLatin1String("PFV")))
        rewrite = true;
    if (model.startsWith(QLatin1String("RNG"))) {
        rewrite = true;
        replaceFirst(key, QStringLiteral("MD3"), QStringLiteral("MD1"));
        replaceFirst(key, QStringLiteral("BD3"), QStringLiteral("BD1"));
        if (key != tried && findByName(key, row))
            return true;
    }
    if (!rewrite)
        return false;
    // A three-phase name carries the phase letter "M" or "P" at its end.
    if (key.endsWith(QLatin1Char('P')) || key.endsWith(QLatin1Char('M'))) {
        key.chop(1);
        if (findByName(key, row))
            return true;
    }
    qsizetype f3 = key.indexOf(QLatin1String("F3"));
    if (f3 >= 0) {
        key[f3 + 1] = QLatin1Char('1');
        return findByName(key, row);
    }
    return false;
}

void readModelRow(DirectDrivePoint& point, const QSqlRecord& row)
{
    auto number = [&](const char* name) { return numberField(row, QLatin1String(name)); };
    auto flag = [&](const char* name) { return platform::boolOf(fieldValue(row, QLatin1String(name))); };

    point.MotorHP = vb::Sng(number("Motor_HP"));
    point.BhpFactor = vb::Sng(number("BHPFActor"));
    if (point.BhpFactor == 0)
        point.BhpFactor = 1.0f;
    point.HiRPM = vb::Sng(number("Hi_RPM"));
    point.ShipWeight = vb::Sng(number("Ship_wgt"));
    point.UnitWeight = vb::Sng(number("Unit_wgt"));
    if (point.ShipWeight == 0 && point.UnitWeight > 0)
        point.ShipWeight = point.UnitWeight + 15; // crate, lb

    point.Phase1 = flag("Phase1");
    point.Phase3_208 = flag("Phase3_208");
    point.Phase3_575 = flag("Phase3_575");
    point.Dba = vb::CInt(number("DBA"));
    point.DbaFeet = vb::CInt(number("DBA_Feet"));

    // A row offered in several phases: the phase letter at the end of the name decides.
    if (int(point.Phase1) + int(point.Phase3_208) + int(point.Phase3_575) > 1) {
        point.Phase1 = point.Phase3_208 = point.Phase3_575 = false;
        if (point.Model.endsWith(QLatin1Char('M')))
            point.Phase3_208 = true;
        else if (point.Model.endsWith(QLatin1Char('P')))
            point.Phase3_575 = true;
        else
            point.Phase1 = true;
    }
    if (point.Phase1)
        point.PhaseText = QStringLiteral("Single Phase");
    else if (point.Phase3_208)
        point.PhaseText = QStringLiteral("230/460V 3-Phase");
    else if (point.Phase3_575)
        point.PhaseText = QStringLiteral("575V 3-Phase");
}

} // namespace

QString DirectDriveVariantName(const QString& catalogueName, const QString& code)
{
    if (code.isEmpty())
        return catalogueName;
    return QString(catalogueName).replace(QLatin1Char('T'), code);
}

bool RateDirectDriveFan(DirectDrivePoint& point)
{
    QSqlRecord row;
    if (!findModelRow(point.Model, row)) {
        for (const char* table : kProductTables) {
            if (inProductTable(table, point.Model)) {
                point.Found = true;
                return false;
            }
        }
        platform::MsgBox(QStringLiteral("Error - Could not find DD Model Match"),
            platform::MsgOk | platform::MsgInformation, QString::fromLatin1(kAppTitle));
        return false;
    }

    readModelRow(point, row);
    if (point.BuildCurves) {
        if (point.CurveRow < 0 || point.CurveRow > dd::kLastRow)
            throw dd::SubscriptError(QStringLiteral("The curves of model %1 were asked for in row %2: the "
                                                    "direct-drive curve table holds rows 0 to %3.")
                                         .arg(point.Model.trimmed())
                                         .arg(point.CurveRow)
                                         .arg(dd::kLastRow)
                                         .toStdString());
        dd::fillCurveRow(point.CurveRow, row, point.CFM, point.SP, gMetricUnits);
        gSelCfm = point.CFM;
        gSelSp = point.SP;
    }
    return true;
}
