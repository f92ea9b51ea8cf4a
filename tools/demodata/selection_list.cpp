#include "demodata/selection_list.h"

#include "demodata/fan_curves.h"
#include "demodata/sound_file.h"

#include <algorithm>
#include <cmath>

namespace demodata {
namespace {

using platform::DbfField;

DbfField Text(const char* name, int width)
{
    return { QString::fromLatin1(name), 'C', width, 0 };
}

// The model text of the blower grid: the model, " x " and the shaft where the series lists
// shafts, at most 18 characters.
QString GridName(const DemoModel& m)
{
    QString name = m.model;
    if (m.series->showShaft)
        name += QStringLiteral(" x ") + ShaftFractionText(m.shaftDiameter);
    return name.left(18);
}

// The short name of a part-numbered model ("V2N105-UD033EC" -> "V2NUD").
QString ShortName(const QString& model)
{
    const QString head = model.left(3);
    const bool numbered = head == QLatin1String("V2N")
        || (head == QLatin1String("VJN")
            && (model.mid(3).contains(QLatin1String("EC")) || model.mid(3).contains(QLatin1Char('V'))));
    return numbered ? head + model.mid(7, 2) : QString();
}

// The static pressure of the earlier direct-drive list, in. wg.
constexpr double kTapPressure = 0.25;

// Airflow of a fixed-speed wheel at a static pressure, 0 when the wheel cannot reach it.
double CfmAtPressure(const DemoModel& m, double rpm, double sp)
{
    double lo = 0.3, hi = 1.0; // right of the peak the pressure falls with x
    if (ModelPointAt(m, lo, rpm).sp < sp)
        return 0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (ModelPointAt(m, mid, rpm).sp > sp ? lo : hi) = mid;
    }
    return ModelPointAt(m, lo, rpm).cfm;
}

QString Number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

DutyRating RateAtDuty(const DemoModel& m, double cfm, double sp)
{
    DutyRating r;
    if (!m.series->curveRated || m.refRpm <= 0)
        return r;
    // The system parabola sp = k cfm^2 meets the curve where sp/cfm^2 of the curve equals k;
    // that ratio falls as x grows.
    const double k = sp / (cfm * cfm);
    double lo = 0.02, hi = 0.999;
    auto ratio = [&](double x) {
        const RatedPoint p = ModelPointAt(m, x, m.refRpm);
        return p.sp / (p.cfm * p.cfm);
    };
    if (ratio(lo) < k || ratio(hi) > k)
        return r;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (ratio(mid) > k ? lo : hi) = mid;
    }
    r.x = lo;
    const RatedPoint at = ModelPointAt(m, r.x, m.refRpm);
    r.rpm = m.refRpm * cfm / at.cfm;
    r.bhp = at.bhp * std::pow(r.rpm / m.refRpm, 3);
    r.valid = r.x >= 0.35 && r.rpm <= m.maxRpm && r.bhp <= m.maxHp;
    r.lwa = static_cast<int>(std::lround(AWeightedLevel(SoundPowerLevels(m, r.x, r.rpm))));
    // Loudness at 5 ft from the A-weighted power, as the handbook's examples give it
    // (LwA 70 about 11 sones, 89 about 32).
    r.sones = 11 * std::pow(2.0, (r.lwa - 70) / 12.3);
    return r;
}

platform::DbfTable SelectionListTable()
{
    platform::DbfTable t;
    t.fields = { Text("NAME", 25), Text("ULCERT", 10), Text("SNDCERT", 8), Text("AIRCERT", 8),
        Text("RPM", 10), Text("BHP", 12), Text("SE", 8), Text("LWA", 8), Text("SONE", 8), Text("S_CFM", 12),
        Text("S_SP", 10), Text("S_TEMP", 8), Text("S_ELEVATE", 10), Text("CFM_LOW", 10), Text("SP_LOW", 10),
        Text("CFM_MEDIUM", 10), Text("SP_MEDIUM", 10), Text("CFM_HIGH", 10), Text("SP_HIGH", 10) };

    // The earlier blower list: the lightest-running belt-drive models at the duty.
    struct Ranked {
        const DemoModel* model;
        DutyRating rating;
    };
    QList<Ranked> ranked;
    for (const DemoModel& m : DemoModels()) {
        if (!m.series->curveRated || !m.series->beltDrive)
            continue;
        const DutyRating r = RateAtDuty(m, kSelectionListCfm, kSelectionListSp);
        if (r.valid)
            ranked.append({ &m, r });
    }
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const Ranked& a, const Ranked& b) { return a.rating.bhp < b.rating.bhp; });

    // The direct-drive list before it: three-tap blowers at 0.5 in. wg.
    QList<const DemoModel*> taps;
    for (const DemoModel& m : DemoModels()) {
        if (!m.series->curveRated && m.baseModel.isEmpty() && m.taps.tapCount == 3
            && CfmAtPressure(m, m.taps.rpm[2], kTapPressure) > 0)
            taps.append(&m);
    }

    for (int i = 0; i < kSelectionListRows && i < ranked.size(); ++i) {
        const DemoModel& m = *ranked[i].model;
        const DutyRating& r = ranked[i].rating;
        const Certification cert = m.series->certification;
        const double efficiency = kSelectionListCfm * kSelectionListSp / 6356 / r.bhp * 100;
        QVariantList row { GridName(m), ShortName(m.model),
            cert == Certification::SoundAndAir ? QStringLiteral("\u00ae") : QString(),
            cert != Certification::None ? QStringLiteral("\u00ae") : QString(), Number(r.rpm, 0),
            Number(r.bhp, 2), Number(efficiency, 0), QString::number(r.lwa), Number(r.sones, 1),
            Number(kSelectionListCfm, 0), Number(kSelectionListSp, 2), QStringLiteral("70"),
            QStringLiteral("0") };
        if (i < kSelectionListTapRows && i < taps.size()) {
            const DemoModel& dd = *taps[i];
            for (int tap : { 2, 1, 0 }) { // low, medium, high
                const double cfm = CfmAtPressure(dd, dd.taps.rpm[tap], kTapPressure);
                row << Number(std::round(cfm / 5) * 5, 0) << Number(kTapPressure, 2);
            }
        } else {
            for (int k = 0; k < 6; ++k)
                row << QString();
        }
        t.rows.append(row);
    }
    return t;
}

} // namespace demodata
