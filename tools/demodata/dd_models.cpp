/*
 * Turns the fixed-speed direct-drive models into the rows of the selection table and into the list
 * of names that need sound records. Each tap speed is sampled on the fan curve and fitted with a
 * quadratic, whose coefficients go into the row beside the model's limits. Both results take their
 * names from the same functions, so a change to the naming reaches the table and the sound list
 * together.
 */
#include "demodata/dd_models.h"

#include "demodata/fan_curves.h"
#include "demodata/sound_file.h"

#include <algorithm>
#include <cmath>

namespace demodata {
namespace {

using platform::DbfField;
using platform::DbfTable;

DbfField Text(const QString& name, int width)
{
    return { name, 'C', width, 0 };
}
DbfField Number(const QString& name, int width, int decimals = 0)
{
    return { name, 'N', width, decimals };
}
DbfField Logical(const QString& name)
{
    return { name, 'L', 1, 0 };
}

// Solves the 3 x 3 system m * v = r by Cramer's rule.
std::array<double, 3> Solve3(const double m[3][3], const double r[3])
{
    auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
            - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
            + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    std::array<double, 3> v {};
    for (int col = 0; col < 3; ++col) {
        double a[3][3];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                a[i][j] = j == col ? r[i] : m[i][j];
        }
        v[col] = det(a) / d;
    }
    return v;
}

// The order is that of the tap index: DirectDriveTable builds the columns from this list and fills
// them from DirectDriveTapRpms by position, high tap first.
const QStringList& TapPrefixes()
{
    static const QStringList prefixes { QStringLiteral("HI"), QStringLiteral("MED"), QStringLiteral("LOW") };
    return prefixes;
}

} // namespace

TapCurve FitTapCurve(const DemoModel& model, int rpm)
{
    TapCurve t;
    // Least squares in u = CFM / CFM at free delivery, for a well-conditioned system.
    const double scale = ModelPointAt(model, 1.0, rpm).cfm;
    // Normal equations of the fit: m gathers the sums of u^0 to u^4, r the sums of pressure times
    // u^0 to u^2, over 13 points from 40 to 100 % of free delivery.
    double m[3][3] {};
    double r[3] {};
    for (int i = 0; i <= 12; ++i) {
        const double x = 0.40 + 0.05 * i;
        const RatedPoint p = ModelPointAt(model, x, rpm);
        const double u = p.cfm / scale;
        const double powers[3] { 1, u, u * u };
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b)
                m[a][b] += powers[a] * powers[b];
            r[a] += powers[a] * p.sp;
        }
        t.maxBhp = std::max(t.maxBhp, p.bhp);
        // The catalogue range ends at 95 %, so the last sample (x = 1.00) counts for the fit and
        // the power but not for the highest pressure. The small tolerance keeps the 0.95 sample in
        // although 0.40 + 0.05 * 11 need not be exact.
        if (x <= 0.95 + 1e-9)
            t.maxSp = std::max(t.maxSp, p.sp);
    }
    const std::array<double, 3> v = Solve3(m, r);
    t.a = v[0];
    // Back from u to CFM: with 2000 CFM at free delivery the linear term is divided by 2000 and
    // the square term by 4,000,000.
    t.b = v[1] / scale;
    t.c = v[2] / (scale * scale);
    t.minCfm = std::round(ModelPointAt(model, 0.40, rpm).cfm);
    t.maxCfm = std::round(ModelPointAt(model, 0.95, rpm).cfm);
    t.minSp = ModelPointAt(model, 0.95, rpm).sp;
    return t;
}

bool HasAccessoryVariants(const SeriesInfo& series)
{
    return series.type == FanType::Propeller;
}

const QStringList& WallFanAccessoryCodes()
{
    static const QStringList codes { QStringLiteral("BGS"), QStringLiteral("RJS"), QStringLiteral("RJB"),
        QStringLiteral("BGX"), QStringLiteral("RJX") };
    return codes;
}

namespace {

// The plain-variant letter is the last "F" of the name ("VDD16F1", "VDD16F3*").
QString WithAccessoryToken(const SeriesInfo& series, QString name)
{
    if (!HasAccessoryVariants(series) || name.isEmpty())
        return name;
    // "VDD16F1" becomes "VDD16T1" and the three-phase pattern "VDD16F3*" becomes "VDD16T3*". An
    // empty pattern has already been returned as it is, so a model without three-phase names stays
    // without them.
    const qsizetype at = name.lastIndexOf(QLatin1Char('F'));
    if (at >= 0)
        name[at] = QLatin1Char('T');
    return name;
}

} // namespace

QString DirectDriveCatalogueName(const DemoModel& model)
{
    return WithAccessoryToken(*model.series, model.model);
}

QString DirectDriveCatalogueName3(const DemoModel& model)
{
    return WithAccessoryToken(*model.series, model.taps.model3);
}

std::array<int, 3> DirectDriveTapRpms(const DemoModel& model)
{
    // A single-speed 1725 RPM motor { 1725, 0, 0 } becomes { 1725, 1140, 0 }. The else matters:
    // without it the 1140 just filled in would not be touched, but the two cases would no longer
    // read as alternatives. Other single speeds, such as 860 or 3450, keep one tap.
    std::array<int, 3> rpm = model.taps.rpm;
    if (rpm[1] == 0 && rpm[0] == 1725)
        rpm[1] = 1140;
    else if (rpm[1] == 0 && rpm[0] == 1140)
        rpm[1] = 860;
    return rpm;
}

QList<DemoModel> DirectDriveSoundModels()
{
    QList<DemoModel> listed;
    for (const DemoModel& m : DirectDriveModels()) {
        if (m.series->code == QLatin1String("X985"))
            continue;
        QStringList names { DirectDriveCatalogueName(m) };
        const QString pattern = DirectDriveCatalogueName3(m);
        if (!pattern.isEmpty()) {
            for (QChar letter : { QLatin1Char('M'), QLatin1Char('P') })
                names << QString(pattern).replace(QLatin1Char('*'), letter);
        }
        // A wall fan is listed with the accessory code in place of its "T" when one is ticked.
        if (HasAccessoryVariants(*m.series)) {
            // A copy is needed because names grows in the loop. A wall fan with three-phase names
            // has 3 plain names and ends with 18. The replacement changes every "T", which works
            // because the VDD and DDQ names hold just the one.
            const QStringList plain = names;
            for (const QString& code : WallFanAccessoryCodes())
                for (const QString& name : plain)
                    names << QString(name).replace(QLatin1Char('T'), code);
        }
        for (const QString& name : names) {
            // The name is the sole change: series, speeds and dimensions stay those of the base
            // model, so all names of one fan share its sound data.
            DemoModel entry = m;
            entry.model = name;
            listed.append(entry);
        }
    }
    return listed;
}

int DirectDriveDba(const DemoModel& model)
{
    // At the usual duty of the high tap, 60 % of free delivery; 5 ft from the fan
    // (LwA - 20 log(5 / 3.28) - 7.8 = LwA - 11.5).
    const double lwa = AWeightedLevel(SoundPowerLevels(model, 0.6, model.taps.rpm[0]));
    return static_cast<int>(std::lround(lwa - 11.5));
}

DbfTable DirectDriveTable(const QList<DemoModel>& models)
{
    // Rows are filled by position: 19 general columns, then 7 for each of the 3 taps, 40 in all. A
    // column added here needs its value at the same place in the row below.
    DbfTable t;
    t.fields = { Text("MODEL", 20), Text("SERIES", 10), Number("ORDER", 5), Text("MODEL3", 20),
        Logical("SUBMODELS"), Logical("STRICT"), Number("MIN_CFM", 8), Number("MAX_CFM", 8),
        Number("MIN_SP", 7, 3), Number("MAX_SP", 7, 3), Number("MOTOR_HP", 7, 3), Number("BHPFACTOR", 5, 2),
        Number("SHIP_WGT", 6), Number("UNIT_WGT", 6), Logical("PHASE1"), Logical("PHASE3_208"),
        Logical("PHASE3_575"), Number("DBA", 3), Number("DBA_FEET", 3) };
    for (const QString& prefix : TapPrefixes()) {
        t.fields << Number(prefix + QStringLiteral("_MAXSP"), 7, 3)
                 << Number(prefix + QStringLiteral("_MAXCFM"), 7)
                 << Number(prefix + QStringLiteral("_MINCFM"), 7)
                 << Number(prefix + QStringLiteral("_A"), 20, 12)
                 << Number(prefix + QStringLiteral("_B"), 20, 15)
                 << Number(prefix + QStringLiteral("_C"), 20, 15)
                 << Number(prefix + QStringLiteral("_RPM"), 5);
    }
    // Sorted on a copy, as the caller's list is const. std::sort does not keep equal elements in
    // order, so the order numbers should differ.
    QList<DemoModel> ordered = models;
    std::sort(ordered.begin(), ordered.end(),
        [](const DemoModel& a, const DemoModel& b) { return a.taps.order < b.taps.order; });
    for (const DemoModel& m : ordered) {
        const DirectDriveTaps& taps = m.taps;
        const SeriesInfo& s = *m.series;
        const std::array<int, 3> rpms = DirectDriveTapRpms(m);
        QList<TapCurve> curves;
        // A tap without a speed gets an empty curve. Its maxCfm of 0 keeps it out of the minimum
        // search below, which would otherwise end at 0 CFM and 0 in. wg.
        for (int tap = 0; tap < 3; ++tap)
            curves.append(rpms[tap] > 0 ? FitTapCurve(m, rpms[tap]) : TapCurve {});
        // The lower limits are the lowest over the real taps, usually reached by the slowest one,
        // while the upper limits in the row come from the high tap alone.
        double minCfm = curves[0].minCfm;
        double minSp = curves[0].minSp;
        for (const TapCurve& c : curves) {
            if (c.maxCfm > 0) {
                minCfm = std::min(minCfm, c.minCfm);
                minSp = std::min(minSp, c.minSp);
            }
        }
        // PSC blowers are listed within their catalogue range only; the exhausters are not.
        const bool strict = taps.tapCount == 3;
        // The utility blower's table leaves the factor empty: 1.0 is meant.
        const double bhpFactor = s.code == QLatin1String("X985") ? 0.0 : 1.0;
        QVariantList row { DirectDriveCatalogueName(m), s.code, taps.order, DirectDriveCatalogueName3(m),
            HasAccessoryVariants(s), strict, std::round(minCfm), curves[0].maxCfm,
            std::round(minSp * 1000) / 1000, std::round(curves[0].maxSp * 1000) / 1000, taps.motorHp,
            bhpFactor, m.shipWeight, m.unitWeight, taps.phase1, taps.phase3, taps.phase3, DirectDriveDba(m),
            5 };
        for (int tap = 0; tap < 3; ++tap) {
            const TapCurve& c = curves[tap];
            row << std::round(c.maxSp * 1000) / 1000 << c.maxCfm << c.minCfm << c.a << c.b << c.c
                << rpms[tap];
        }
        t.rows.append(row);
    }
    return t;
}

} // namespace demodata
