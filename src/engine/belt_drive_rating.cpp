#include "engine/belt_drive_rating.h"

#include "engine/curve_math.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/plenum_answers.h"
#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QSqlQuery>
#include <cmath>
#include <cstring>
#include <stdexcept>

using curve::ToSingle;

struct RatingTablesSnapshot::Tables {
    std::optional<QHash<QString, double>> componentMinRpm;
    std::optional<QHash<QString, double>> blowerMaxHp;
    std::optional<QHash<QString, double>> shaftMaxHp;
};

namespace {

RatingTablesSnapshot::Tables* gTablesSnapshot = nullptr;

platform::CatalogueDb& catalogue()
{
    if (!gDbfDb)
        throw std::runtime_error(
            "The catalogue tables (the Database folder of the data folder) are not open: "
            "COMPON.DBF and Shafts.DBF cannot be read for the rating.");
    return *gDbfDb;
}

platform::SqlDatabase& priceDb()
{
    if (!gPriceDb)
        throw std::runtime_error("The price/order database zepprice.mdb is not open: the [Blowers] table "
                                 "cannot be read for the model's largest horsepower.");
    return *gPriceDb;
}

// Text as the catalogue's and the price database's text columns compare it (COLLATE NOCASE:
// ASCII letters only fold).
QString foldedKey(const QString& text)
{
    QString key = text;
    for (QChar& c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return key;
}

// Every model's value from a query of (model, value) rows: the first row of each model wins.
QHash<QString, double> firstValueByModel(QSqlQuery query)
{
    QHash<QString, double> values;
    while (query.next()) {
        const QString key = foldedKey(query.value(0).toString());
        if (!values.contains(key))
            values.insert(key, platform::numberOf(query.value(1)));
    }
    return values;
}

std::optional<double> lookUp(const QHash<QString, double>& values, const QString& model)
{
    const auto found = values.constFind(foldedKey(model));
    if (found == values.constEnd())
        return std::nullopt;
    return found.value();
}

std::optional<double> firstValue(QSqlQuery query)
{
    if (!query.next())
        return std::nullopt;
    return platform::numberOf(query.value(0));
}

// COMPON.DBF is sought on its MODEL index with the first 15 characters of the model name (the
// width of the field, whose padding the catalogue layer trims).
std::optional<double> componentMinRpm(const QString& model)
{
    const QString key = vb::RTrim(model.left(15));
    platform::CatalogueDb& db = catalogue();
    db.requireTable(QStringLiteral("COMPON"));
    if (gTablesSnapshot) {
        if (!gTablesSnapshot->componentMinRpm)
            gTablesSnapshot->componentMinRpm = firstValueByModel(
                db.select(QStringLiteral("SELECT [MODEL], [MINRPM] FROM [COMPON] ORDER BY rowid")));
        return lookUp(*gTablesSnapshot->componentMinRpm, key);
    }
    return firstValue(db.select(
        QStringLiteral("SELECT [MINRPM] FROM [COMPON] WHERE [MODEL] = ? ORDER BY rowid LIMIT 1"), { key }));
}

std::optional<double> blowerMaxHp(const QString& model)
{
    platform::SqlDatabase& db = priceDb();
    if (gTablesSnapshot) {
        if (!gTablesSnapshot->blowerMaxHp)
            gTablesSnapshot->blowerMaxHp = firstValueByModel(
                db.select(QStringLiteral("SELECT [Model], [Maximum HP] FROM [Blowers] ORDER BY rowid")));
        return lookUp(*gTablesSnapshot->blowerMaxHp, model);
    }
    return firstValue(db.select(
        QStringLiteral("SELECT [Maximum HP] FROM [Blowers] WHERE [Model] = ? ORDER BY rowid LIMIT 1"),
        { model }));
}

// The largest MaxHp of the model's shafts; Shafts.DBF keys a model by its first 10 characters.
std::optional<double> shaftMaxHp(const QString& model)
{
    const QString key = model.size() > 10 ? model.left(10) : model;
    platform::CatalogueDb& db = catalogue();
    db.requireTable(QStringLiteral("Shafts"));
    if (gTablesSnapshot) {
        if (!gTablesSnapshot->shaftMaxHp)
            gTablesSnapshot->shaftMaxHp = firstValueByModel(
                db.select(QStringLiteral("SELECT [Model], [MaxHp] FROM [Shafts] ORDER BY [MaxHp] DESC")));
        return lookUp(*gTablesSnapshot->shaftMaxHp, key);
    }
    return firstValue(db.select(
        QStringLiteral("SELECT [MaxHp] FROM [Shafts] WHERE [Model] = ? ORDER BY [MaxHp] DESC"), { key }));
}

// The fan laws at the duty, with the density correction, and the plenum-fan corrections of the
// wizard. The outlet loss and the wall factors describe the installation, not the air: they
// apply at any density, so that a duty entered in SI (21.1 deg C, just under 70 deg F) rates a
// plenum fan as the same duty in inch-pound units does, and a size the wizard found too big for
// the plenum (factor -1) drops out in any air.
void applyFanLawsAtDuty(FanPoint& point)
{
    const bool plenum = point.Model.contains(QLatin1String("XQJ-"));
    const float dutySp = point.SP;
    if (plenum && gPlenumApplyOutletLoss)
        point.SP = ToSingle(double(point.SP) + gPlenumOutletLoss);
    if (point.NonStandardAir) {
        RateOnCurve(point);
        const float speedAtDutySp = point.RPM;
        const float actualSp = point.SP;
        // The pressure the fan must make in standard air to make the duty's pressure in this air.
        point.SP = ToSingle(double(point.SP) * point.DensityFactor);
        RateOnCurve(point);
        point.BHP = ToSingle(double(point.BHP) / point.DensityFactor);
        point.SP = actualSp;
        const double before = std::floor(double(speedAtDutySp) + 0.5);
        const double after = std::floor(double(point.RPM) + 0.5);
        // No speed at either pressure (no crossing): nothing to compare; the point is not
        // valid through its zero BHP.
        point.SpeedRatioSq = after == 0 ? 1.0f : ToSingle((before / after) * (before / after));
    } else {
        RateOnCurve(point);
        point.SpeedRatioSq = 1;
    }
    point.SP = dutySp;
    if (plenum && gPlenumApplyWallFactors) {
        const int size = PlenumWheelSize(point.Model);
        if (size > 0) {
            point.RPM = ToSingle(double(point.RPM) * gPlenumRpmFactor[size]);
            point.BHP = ToSingle(double(point.BHP) * gPlenumBhpFactor[size]);
        }
    }
}

void checkLimits(FanPoint& point)
{
    if (point.MinRPM > 0 && point.RPM < point.MinRPM)
        point.Valid = false;
    if (point.MaxCFM > 0 && point.CFM > point.MaxCFM)
        point.Valid = false;
    if (point.BHP > point.MaxHP)
        point.Valid = false;
    if (point.RPM > point.MaxRPM)
        point.Valid = false;
}

// Hundredths by floor(x + 0.5) on the single-precision product.
float roundHundredths(float value)
{
    const float hundredfold = ToSingle(double(value) * 100);
    return ToSingle(std::floor(double(hundredfold) + 0.5) / 100);
}

// The last shape scanned, with the curve it was scanned on: the non-standard-air rating scans
// the same curve twice.
struct ShapeMemo {
    bool held = false;
    int16_t count = 0;
    ModelCurveTable curve {};
    int32_t shape = 0;
};

ShapeMemo& shapeMemo()
{
    static ShapeMemo memo;
    return memo;
}

} // namespace

RatingTablesSnapshot::RatingTablesSnapshot()
    : mPrevious(gTablesSnapshot)
{
    gTablesSnapshot = new Tables;
}

RatingTablesSnapshot::~RatingTablesSnapshot()
{
    delete gTablesSnapshot;
    gTablesSnapshot = mPrevious;
}

void ApplyAirDensity(FanPoint& point)
{
    float t = point.Temperature; // deg F
    float z = point.Altitude; // ft
    if (gMetricUnits) {
        t = ToSingle(double(t) * 9);
        t = ToSingle(double(t) / 5);
        t = ToSingle(double(t) + 32);
        z = ToSingle(double(z) * 3.280839895);
    }
    const double zd = z;
    // Barometric pressure, in. Hg, of the standard atmosphere at the altitude.
    const float p = ToSingle(29.9220943 - 0.001081 * zd + 1.5705e-8 * zd * zd - 1.043e-13 * zd * zd * zd);
    const float absolute = ToSingle(double(t) + 460); // deg R
    if (absolute == 0)
        curve::RaiseDivisionByZero(
            QStringLiteral("The air temperature is absolute zero: the air density cannot be worked out."));
    // Density, lb/ft3: 0.075 at 530 deg R and 29.92 in. Hg, ideal gas.
    const float rho = ToSingle(530 / double(absolute) * 0.075 * p / 29.9220943);
    if (rho == 0.075f) {
        point.DensityFactor = 1;
        point.NonStandardAir = false;
        return;
    }
    if (rho == 0)
        curve::RaiseDivisionByZero(
            QStringLiteral("The air density at this altitude and temperature is 0: enter a lower altitude."));
    point.NonStandardAir = true;
    point.DensityFactor = ToSingle(0.075 / rho);
}

int32_t ScanCurveShape()
{
    const int n = gModel.PointCount;
    ShapeMemo& memo = shapeMemo();
    if (memo.held && memo.count == n && std::memcmp(&memo.curve, &gModel.Curve, sizeof gModel.Curve) == 0)
        return memo.shape;
    std::array<double, kMaxCurvePoints + 1> cfm {};
    std::array<double, kMaxCurvePoints + 1> sp {};
    for (int i = 1; i <= n; ++i) {
        cfm[i] = gModel.Curve[1][i];
        sp[i] = gModel.Curve[2][i];
    }
    const curve::PreparedCurve pressure(std::max(n, 0), cfm, sp);
    const int32_t last = vb::CLng(gModel.Curve[1][std::max(n, 0)]);
    bool rising = false;
    bool falling = false;
    bool belowDip = false;
    float dip = 0;
    float previous = 0;
    for (int64_t c = 0; c <= last; c += 50) {
        const float y = ToSingle(std::floor(pressure(double(c)) * 1000) / 1000);
        if (c > 0) {
            if (rising) {
                if (previous > y) {
                    falling = true;
                    if (y < dip)
                        belowDip = true;
                }
            } else if (previous < y) {
                rising = true;
                dip = previous; // the low point before the first rise
            }
        }
        previous = y;
    }
    int32_t shape = 0;
    if (falling && belowDip)
        shape = 3;
    else if (falling)
        shape = 2;
    else if (rising)
        shape = 1;
    memo.held = true;
    memo.count = int16_t(n);
    memo.curve = gModel.Curve;
    memo.shape = shape;
    return shape;
}

void RateOnCurve(FanPoint& point)
{
    try {
        const int n = gModel.PointCount;
        const double x0 = FindSystemCurvePoint(double(point.SP), double(point.CFM), n, point);
        if (x0 == 0)
            return;
        point.RPM = ToSingle(double(ToSingle(double(point.RefRPM) * point.CFM)) / x0);
        std::array<double, kMaxCurvePoints + 1> cfm {};
        std::array<double, kMaxCurvePoints + 1> bhp {};
        for (int i = 1; i <= n; ++i) {
            cfm[i] = gModel.Curve[1][i];
            bhp[i] = gModel.Curve[3][i];
        }
        const double b = InterpolateCurve(n, cfm, bhp, x0);
        if (point.RefRPM != 0) {
            const double ratio = ToSingle(double(point.RPM) / point.RefRPM);
            point.BHP = ToSingle(ratio * ratio * ratio * b);
            if (point.BHP == 0) {
                point.StaticEfficiency = 0;
            } else {
                // Air horsepower / brake horsepower; 6356 = 33000 ft lbf/min / 5.192 lbf/ft2 per in. wg.
                const float airPower = ToSingle(double(ToSingle(double(point.SP) * point.CFM)) / 6356);
                point.StaticEfficiency = ToSingle(double(airPower) / point.BHP);
            }
        } else {
            point.BHP = 0;
            point.StaticEfficiency = 0;
        }
        if (point.ScanShape)
            point.CurveShape = ScanCurveShape();
    } catch (const std::exception& error) {
        platform::MsgBox(curve::CurveFailureText(point.Model, error), platform::MsgOk);
    }
}

void RateBeltDriveFan(FanPoint& point)
{
    point.Valid = true;
    point.StaticEfficiency = 0;
    point.BHP = 0;
    point.RPM = 0;
    bool haveCurve = true;
    if (point.LoadModel)
        haveCurve = LoadModelCurve(point);
    ApplyAirDensity(point);
    if (point.SP <= 0)
        point.SP = 0.01f;
    point.MinRPM = 0;
    if (const auto minRpm = componentMinRpm(point.Model))
        point.MinRPM = ToSingle(*minRpm);
    point.MinHP = 0;
    if (const auto maxHp = blowerMaxHp(point.Model); maxHp && *maxHp > 0)
        point.MaxHP = ToSingle(*maxHp);
    if (haveCurve)
        applyFanLawsAtDuty(point);
    if (point.BHP < 0.00001f)
        point.Valid = false;
    if (const auto maxHp = shaftMaxHp(point.Model))
        point.MaxHP = ToSingle(*maxHp);
    checkLimits(point);
    point.BHP = roundHundredths(point.BHP);
    point.RPM = ToSingle(std::floor(double(point.RPM) + 0.5));
    point.StaticEfficiency = roundHundredths(point.StaticEfficiency);
}
