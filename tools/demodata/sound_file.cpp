#include "demodata/sound_file.h"

#include "demodata/fan_curves.h"

#include "platform/files.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace demodata {
namespace {

struct SpectrumRow {
    OctaveBands kw; // specific sound power, dB
    double bladeTone; // BFI, dB
};

// ASHRAE specific sound power levels by fan type; plenum and mixed-flow wheels as the airfoil
// row with the usual corrections (no scroll: +2 dB in 63 .. 500 Hz; mixed flow: +3 dB in
// 1 .. 4 kHz).
SpectrumRow SpectrumOf(FanType type, double wheelDiameter)
{
    switch (type) {
    case FanType::ForwardCurved:
    case FanType::DirectDrive:
        return { { 53, 53, 43, 36, 36, 31, 26, 21 }, 2 };
    case FanType::Radial:
        return { { 56, 47, 43, 39, 37, 32, 29, 26 }, 8 };
    case FanType::Plenum:
        return { { 47, 47, 45, 41, 34, 28, 24, 19 }, 3 };
    case FanType::MixedFlow:
        return { { 45, 45, 43, 39, 37, 31, 27, 19 }, 4 };
    case FanType::Propeller:
        return { { 48, 51, 58, 56, 55, 52, 46, 42 }, 5 };
    case FanType::BackwardInclined:
    case FanType::Airfoil:
        break;
    }
    if (wheelDiameter > 36)
        return { { 40, 40, 39, 34, 30, 23, 19, 17 }, 3 };
    return { { 45, 45, 43, 39, 34, 28, 24, 19 }, 3 };
}

// Octave band (0 .. 7) that holds a blade-pass frequency, -1 outside 45 .. 11200 Hz.
int BandOf(double frequency)
{
    static const double upper[8] { 90, 180, 355, 710, 1400, 2800, 5600, 11200 };
    if (frequency <= 44)
        return -1;
    for (int k = 0; k < 8; ++k) {
        if (frequency <= upper[k])
            return k;
    }
    return -1;
}

// The static pressure curve falls towards free delivery from its highest point right of any
// stall dip; sound tests are taken there, where a rating lands.
double PressurePeakX(FanType type)
{
    double best = 0.3;
    double bestPsi = 0;
    for (int i = 30; i <= 100; ++i) {
        const double psi = CoefficientsAt(type, i / 100.0).psi;
        if (psi > bestPsi) {
            bestPsi = psi;
            best = i / 100.0;
        }
    }
    return best;
}

bool Ducted(const SeriesInfo& s)
{
    return s.inline_;
}

} // namespace

OctaveBands SoundPowerLevels(const DemoModel& model, double x, double rpm)
{
    const SeriesInfo& s = *model.series;
    const RatedPoint p = ModelPointAt(model, x, rpm);
    const Coefficients c = CoefficientsAt(s.type, x);
    const double efficiency = c.lambda > 0 ? c.phi * c.psi / c.lambda : 0;
    // Off-peak correction, smooth so that neighbouring test points do not jump.
    const double offPeak = std::clamp(30 * (1 - efficiency / PeakEfficiency(s.type)), 0.0, 16.0);
    const SpectrumRow row = SpectrumOf(s.type, model.wheelDiameter);
    const int toneBand = BandOf(model.blades * rpm / 60);
    OctaveBands levels {};
    for (int k = 0; k < 8; ++k) {
        levels[k] = row.kw[k] + 10 * std::log10(std::max(1.0, p.cfm)) + 20 * std::log10(std::max(0.01, p.sp))
            + offPeak + (k == toneBand ? row.bladeTone : 0);
    }
    return levels;
}

double AWeightedLevel(const OctaveBands& levels)
{
    static const double weights[8] { -26.2, -16.1, -8.6, -3.2, 0, 1.2, 1.0, -1.1 };
    double sum = 0;
    for (int k = 0; k < 8; ++k)
        sum += std::pow(10.0, (levels[k] + weights[k]) / 10);
    return 10 * std::log10(sum);
}

QPair<QString, QString> SoundKey(const QString& series, const QString& model)
{
    const QString upper = series.toUpper();
    if (upper == QLatin1String("GKRMAW"))
        return { QStringLiteral("GK"), model.left(model.size() - 4) };
    if (upper == QLatin1String("GKRM") || upper == QLatin1String("GKAW"))
        return { QStringLiteral("GK"), model.left(model.size() - 2) };
    return { series, model };
}

SoundRecord BuildSoundRecord(const DemoModel& model)
{
    const SeriesInfo& s = *model.series;
    const auto [series, name] = SoundKey(s.code, model.model);
    SoundRecord r;
    r.series = series;
    r.model = name;
    // Inline fans are tested ducted (the duct end correction applies); housed blowers with a
    // ducted outlet, roof units and plenum fans with free inlet and outlet.
    if (s.type == FanType::MixedFlow) {
        r.figure = 3;
        r.type = QLatin1Char('C');
    } else if (Ducted(s)) {
        r.figure = 2;
        r.type = QLatin1Char('B');
    } else {
        r.figure = 1;
        r.type = s.roofMounted || s.type == FanType::Plenum ? QLatin1Char('A') : QLatin1Char('B');
    }
    r.blades = model.blades;
    const double low = std::max(0.35, PressurePeakX(s.type) + 0.04);
    const double high = 0.80;
    for (int i = 0; i < 5; ++i) {
        const double x = high - (high - low) * i / 4; // falling flow: rising pressure
        const RatedPoint p = ModelPointAt(model, x, model.refRpm);
        SoundTestPoint t;
        t.wheel = model.wheelDiameter;
        t.rpm = model.refRpm;
        t.sp = std::round(p.sp * 1000) / 1000;
        t.cfm = static_cast<int>(std::lround(p.cfm));
        const OctaveBands levels = SoundPowerLevels(model, x, model.refRpm);
        for (int k = 0; k < 8; ++k)
            t.levels[k] = static_cast<int>(std::lround(levels[k]));
        r.points.append(t);
    }
    const double area = model.outletWidth * model.outletHeight; // in2
    const double tip = model.wheelDiameter * 0.261799 * model.refRpm; // ft/min
    r.fanData = { std::round(PeakEfficiency(s.type) * s.efficiencyFactor * 1000) / 1000, double(model.refRpm),
        area, model.outletWidth, model.outletHeight, double(model.blades), double(model.fanClass),
        std::round(tip) };
    // The test duct has the outlet's area.
    r.ductDiameter = std::round(std::sqrt(4 * area / M_PI) * 10) / 10;
    return r;
}

QString FormatSoundRecord(const SoundRecord& r)
{
    QStringList fields { QStringLiteral("SERIES") + r.series, r.model, QString::number(r.figure),
        QString(r.type), QString::number(r.blades), QString::number(r.points.size()) };
    for (const SoundTestPoint& p : r.points) {
        fields << DecimalText(p.wheel) << QString::number(p.rpm) << QString::number(p.sp, 'f', 3)
               << QString::number(p.cfm);
        for (int level : p.levels)
            fields << QString::number(level);
    }
    for (double v : r.fanData)
        fields << DecimalText(v, 3);
    fields << DecimalText(r.ductDiameter, 1) << DecimalText(r.last);
    return fields.join(QLatin1Char(','));
}

void WriteSoundFile(const QString& path, const QList<DemoModel>& models)
{
    QMap<QString, QString> lines; // by key: sorted, so a key comes before the keys it begins
    for (const DemoModel& m : models) {
        if (m.model == QLatin1String(kModelWithoutSound))
            continue;
        const auto [series, model] = SoundKey(m.series->code, m.model);
        const QString key = QStringLiteral("SERIES") + series + QLatin1Char(',') + model;
        if (!lines.contains(key))
            lines.insert(key, FormatSoundRecord(BuildSoundRecord(m)));
    }
    QString error;
    if (!platform::writeTextLines(path, lines.values(), &error))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
}

} // namespace demodata
