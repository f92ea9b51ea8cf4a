// Motors, factory mounting, motor platforms, variable-frequency drives and the combinations
// that cannot be factory mounted.

#include "demodata/demo_catalogue.h"
#include "demodata/price_rows.h"

#include <QMap>
#include <cmath>

namespace demodata {
namespace {

// List price of a premium-efficiency TEFC 1800 RPM 208-230/460 V three-phase motor, US $.
const QMap<double, double>& BaseMotorPrices()
{
    static const QMap<double, double> prices { { 0.25, 310 }, { 0.33, 340 }, { 0.5, 380 }, { 0.75, 440 },
        { 1, 590 }, { 1.5, 660 }, { 2, 740 }, { 3, 880 }, { 5, 1120 }, { 7.5, 1580 }, { 10, 1930 },
        { 15, 2680 }, { 20, 3280 }, { 25, 3980 }, { 30, 4690 }, { 40, 5980 }, { 50, 7250 }, { 60, 8950 },
        { 75, 10900 } };
    return prices;
}

enum class Speed { Rpm1800, Rpm3600, Rpm1200 };

// NEMA T-frames by HP and speed; the TEFC frame where it differs from the open one at 3600 RPM.
QString FrameOf(double hp, Speed speed, bool tefc)
{
    static const QMap<double, QString> at1800 { { 0.25, "48" }, { 0.33, "48" }, { 0.5, "56" }, { 0.75, "56" },
        { 1, "143" }, { 1.5, "145" }, { 2, "145" }, { 3, "182" }, { 5, "184" }, { 7.5, "213" }, { 10, "215" },
        { 15, "254" }, { 20, "256" }, { 25, "284" }, { 30, "286" }, { 40, "324" }, { 50, "326" },
        { 60, "364" }, { 75, "365" } };
    static const QMap<double, QString> at1200 { { 0.5, "56" }, { 0.75, "143" }, { 1, "145" }, { 1.5, "182" },
        { 2, "184" }, { 3, "213" }, { 5, "215" }, { 7.5, "254" }, { 10, "256" }, { 15, "284" }, { 20, "286" },
        { 25, "324" }, { 30, "326" } };
    static const QMap<double, QString> at3600Open { { 1, "56" }, { 1.5, "143" }, { 2, "145" }, { 3, "145" },
        { 5, "182" }, { 7.5, "184" }, { 10, "213" }, { 15, "215" }, { 20, "254" } };
    static const QMap<double, QString> at3600Tefc { { 1, "143" }, { 1.5, "143" }, { 2, "145" }, { 3, "182" },
        { 5, "184" }, { 7.5, "213" }, { 10, "215" }, { 15, "254" }, { 20, "256" } };
    switch (speed) {
    case Speed::Rpm1200:
        return at1200.value(hp);
    case Speed::Rpm3600:
        return (tefc ? at3600Tefc : at3600Open).value(hp);
    case Speed::Rpm1800:
        break;
    }
    return at1800.value(hp);
}

// Motor weight by frame, lb (TEFC; explosion-proof housings weigh more).
double WeightOf(const QString& frame)
{
    static const QMap<QString, double> weights { { "48", 18 }, { "56", 28 }, { "143", 38 }, { "145", 45 },
        { "182", 70 }, { "184", 85 }, { "213", 120 }, { "215", 140 }, { "254", 220 }, { "256", 260 },
        { "284", 330 }, { "286", 370 }, { "324", 480 }, { "326", 530 }, { "364", 700 }, { "365", 760 } };
    return weights.value(frame, 50);
}

enum class Kind { Tefc, Odp, TwoSpeed, ExplosionProof };
enum class Supply { TriVoltage, SinglePhase, V575, V460 };

struct MotorLine {
    Kind kind;
    Supply supply;
    Speed speed;
    double fromHp;
    double toHp;
    double priceFactor;
};

// The motor lines the maker stocks; price factors on the base list: open drip-proof 0.85,
// 3600 RPM 0.95, 1200 RPM 1.40, 575 V 1.05, single phase 1.35, two-speed 1.9, explosion-proof 2.3.
const QList<MotorLine>& MotorLines()
{
    static const QList<MotorLine> lines {
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm1800, 0.25, 75, 1.0 },
        { Kind::Odp, Supply::TriVoltage, Speed::Rpm1800, 0.5, 75, 0.85 },
        { Kind::Tefc, Supply::SinglePhase, Speed::Rpm1800, 0.25, 5, 1.35 },
        { Kind::Odp, Supply::SinglePhase, Speed::Rpm1800, 0.25, 3, 0.85 * 1.35 },
        { Kind::Tefc, Supply::V575, Speed::Rpm1800, 1, 50, 1.05 },
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm3600, 1, 20, 0.95 },
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm1200, 0.5, 30, 1.40 },
        { Kind::TwoSpeed, Supply::V460, Speed::Rpm1800, 1, 15, 1.9 },
        { Kind::ExplosionProof, Supply::TriVoltage, Speed::Rpm1800, 0.5, 10, 2.3 },
    };
    return lines;
}

QString KindText(Kind kind)
{
    switch (kind) {
    case Kind::Tefc:
        return QStringLiteral("TEFC");
    case Kind::Odp:
        return QStringLiteral("ODP");
    case Kind::TwoSpeed:
        return QStringLiteral("ODP Two Speed");
    case Kind::ExplosionProof:
        return QStringLiteral("Explosion Proof");
    }
    return {};
}

QString VoltageText(Supply supply)
{
    switch (supply) {
    case Supply::TriVoltage:
        return QStringLiteral("208-230/460");
    case Supply::SinglePhase:
        return QStringLiteral("115/208-230");
    case Supply::V575:
        return QStringLiteral("575");
    case Supply::V460:
        return QStringLiteral("460");
    }
    return {};
}

int RpmOf(Speed speed)
{
    switch (speed) {
    case Speed::Rpm3600:
        return 3450;
    case Speed::Rpm1200:
        return 1150;
    case Speed::Rpm1800:
        break;
    }
    return 1750;
}

QString PartNumberOf(const MotorLine& line, double hp)
{
    static const char* kinds = "TOWX";
    static const char* supplies = "TS54";
    const QString speed = line.speed == Speed::Rpm1800 ? QStringLiteral("18")
        : line.speed == Speed::Rpm3600                 ? QStringLiteral("36")
                                                       : QStringLiteral("12");
    return QStringLiteral("M%1%2%3%4-%5")
        .arg(QLatin1Char(kinds[static_cast<int>(line.kind)]))
        .arg(line.supply == Supply::SinglePhase ? 1 : 3)
        .arg(speed)
        .arg(QLatin1Char(supplies[static_cast<int>(line.supply)]))
        .arg(static_cast<int>(std::lround(hp * 100)), 4, 10, QLatin1Char('0'));
}

PriceRow MotorRow(const MotorLine& line, double hp)
{
    const bool tefc = line.kind == Kind::Tefc || line.kind == Kind::ExplosionProof;
    const bool threePhase = line.supply != Supply::SinglePhase;
    const bool premium = threePhase && hp >= 1 && (line.kind == Kind::Tefc || line.kind == Kind::Odp);
    const QString frame = FrameOf(hp, line.speed, tefc);
    const QString volts = VoltageText(line.supply);
    const double weight = std::round(WeightOf(frame) * (line.kind == Kind::ExplosionProof ? 1.4 : 1.0));
    const QString description = QStringLiteral("%1 HP %2%3, %4 RPM, %5 Phase, %6 V, %7 Frame")
                                    .arg(HpText(hp), KindText(line.kind),
                                        premium ? QStringLiteral(" Premium Efficiency") : QString())
                                    .arg(RpmOf(line.speed))
                                    .arg(threePhase ? 3 : 1)
                                    .arg(volts, frame);
    PriceRow row {
        { "Part Number", PartNumberOf(line, hp) },
        { "Description", description },
        { "HP", hp },
        { "Frame", frame },
        { "Voltage", volts },
        { "115", YesNo(line.supply == Supply::SinglePhase) },
        { "200", YesNo(false) },
        { "208", YesNo(line.supply == Supply::TriVoltage || line.supply == Supply::SinglePhase) },
        { "230", YesNo(line.supply == Supply::TriVoltage || line.supply == Supply::SinglePhase) },
        { "460", YesNo(line.supply == Supply::TriVoltage || line.supply == Supply::V460) },
        { "575", YesNo(line.supply == Supply::V575) },
        { "Trivoltage", YesNo(line.supply == Supply::TriVoltage) },
        { "1 Phase", YesNo(!threePhase) },
        { "3 Phase", YesNo(threePhase) },
        { "ODP", YesNo(line.kind == Kind::Odp) },
        { "TEFC", YesNo(line.kind == Kind::Tefc) },
        { "ODP Two Speed", YesNo(line.kind == Kind::TwoSpeed) },
        { "Explosion Proof", YesNo(line.kind == Kind::ExplosionProof) },
        { "Premium Efficiency", YesNo(premium) },
        { "1200 RPM", YesNo(line.speed == Speed::Rpm1200) },
        { "3450 RPM", YesNo(line.speed == Speed::Rpm3600) },
        { "Include", line.kind == Kind::ExplosionProof ? QStringLiteral("XP_") : QStringLiteral("STD_") },
        { "Exclude", QString() },
        { "Net Weight", weight },
        { "Ship Weight", std::round(weight * 1.1 + 5) },
        { "Obsolete", YesNo(false) },
    };
    AddPrices(row, ListPrice(BaseMotorPrices().value(hp) * line.priceFactor));
    return row;
}

struct HpBand {
    double minHp;
    double maxHp;
    double price; // US $
};

} // namespace

int WriteMotors(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("Motors"));
    for (const MotorLine& line : MotorLines()) {
        for (double hp : StandardMotorHps()) {
            if (hp >= line.fromHp - 1e-9 && hp <= line.toHp + 1e-9
                && !FrameOf(hp, line.speed, true).isEmpty())
                rows.insert(MotorRow(line, hp));
        }
    }
    return rows.count();
}

void WriteMounting(platform::SqlDatabase& db)
{
    // Factory mounting and alignment of motor and drive, by motor HP.
    static const QList<HpBand> bands { { 0, 2, 85 }, { 3, 5, 130 }, { 7.5, 10, 190 }, { 15, 20, 290 },
        { 25, 30, 400 }, { 40, 50, 560 }, { 60, 75, 800 } };
    PriceRowWriter rows(db, QStringLiteral("Mounting"));
    for (const HpBand& band : bands) {
        PriceRow row { { "Part Number", QStringLiteral("MTG-%1").arg(HpText(band.maxHp)) },
            { "Minimum HP", band.minHp }, { "Maximum HP", band.maxHp }, { "Obsolete", YesNo(false) } };
        AddPrices(row, ListPrice(band.price));
        rows.insert(row);
    }
}

void WritePlatforms(platform::SqlDatabase& db)
{
    // Motor platforms (adjustable bases) by motor HP, per belt-drive series; the largest utility
    // blower has a heavy-duty platform of its own.
    static const QList<HpBand> bands { { 0, 3, 180 }, { 5, 10, 260 }, { 15, 25, 380 }, { 30, 50, 540 } };
    PriceRowWriter rows(db, QStringLiteral("Platforms"));
    for (const SeriesInfo& s : DemoSeries()) {
        if (!s.beltDrive)
            continue;
        double largest = 0;
        for (const DemoModel& m : DemoModels()) {
            if (m.series == &s)
                largest = std::max(largest, m.maxHp);
        }
        const bool loose = s.code == QLatin1String("E") || s.code == QLatin1String("E-2");
        char letter = 'A';
        for (const HpBand& band : bands) {
            if (band.minHp > largest)
                break;
            PriceRow row { { "Series", s.code }, { "Model", QString() },
                { "Platform Part Number",
                    QStringLiteral("PLT-%1-%2")
                        .arg(QString(s.code).remove(QLatin1Char('-')))
                        .arg(QLatin1Char(letter++)) },
                { "Min HP", band.minHp }, { "Max HP", band.maxHp }, { "Not Assembled", YesNo(loose) } };
            AddPrices(row, ListPrice(band.price));
            rows.insert(row);
        }
    }
    PriceRow heavy { { "Series", QStringLiteral("GK") }, { "Model", QStringLiteral("GK-36") },
        { "Platform Part Number", QStringLiteral("PLT-GK36-HD") }, { "Min HP", 5.0 }, { "Max HP", 40.0 },
        { "Not Assembled", YesNo(false) } };
    AddPrices(heavy, ListPrice(620));
    rows.insert(heavy);
    // Models whose frame takes a platform of its own for the small motors; larger motors fall
    // back to the series platforms.
    struct ModelPlatform {
        const char* series;
        const char* model;
        const char* part;
        double minHp, maxHp, price;
    };
    for (const ModelPlatform& p : { ModelPlatform { "GKDI", "GKDI-20", "PLT-GKDI20-S", 0, 3, 210 },
             ModelPlatform { "RBI", "RBI-12", "PLT-RBI12-S", 0, 3, 195 },
             ModelPlatform { "785", "785-12", "PLT-78512-S", 0, 2, 150 } }) {
        PriceRow row { { "Series", QString::fromLatin1(p.series) }, { "Model", QString::fromLatin1(p.model) },
            { "Platform Part Number", QString::fromLatin1(p.part) }, { "Min HP", p.minHp }, { "Max HP", p.maxHp },
            { "Not Assembled", YesNo(false) } };
        AddPrices(row, ListPrice(p.price));
        rows.insert(row);
    }
}

void WriteVfds(platform::SqlDatabase& db)
{
    // Drive list prices (230/460 V output) by HP; 575 V +25 %, single-phase input +15 %. The
    // second make lists a little lower.
    static const QMap<double, double> prices { { 1, 780 }, { 2, 880 }, { 3, 980 }, { 5, 1250 }, { 7.5, 1600 },
        { 10, 1950 }, { 15, 2700 }, { 20, 3300 }, { 25, 4100 }, { 30, 4800 }, { 40, 6300 }, { 50, 7700 } };
    struct Make {
        QString name;
        QString code;
        double factor;
    };
    const QList<Make> makes { { QStringLiteral("Norvane"), QStringLiteral("N"), 1.0 },
        { QStringLiteral("Kestrel"), QStringLiteral("K"), 0.94 } };
    PriceRowWriter rows(db, QStringLiteral("VFDs"));
    auto add = [&rows](const Make& make, double hp, int voltsOut, int phaseIn, double price) {
        PriceRow row { { "Part Number",
                           QStringLiteral("VFD-%1%2-%3-%4")
                               .arg(make.code)
                               .arg(static_cast<int>(std::lround(hp * 10)), 3, 10, QLatin1Char('0'))
                               .arg(voltsOut)
                               .arg(phaseIn) },
            { "Make", make.name }, { "HP", hp }, { "Voltage Out", voltsOut }, { "Phase In", phaseIn },
            { "Phase Out", 3 } };
        AddPrices(row, ListPrice(price * make.factor));
        rows.insert(row);
    };
    for (const Make& make : makes) {
        for (auto it = prices.cbegin(); it != prices.cend(); ++it) {
            const double hp = it.key();
            add(make, hp, 230, 3, it.value());
            add(make, hp, 460, 3, it.value());
            if (make.code == QLatin1String("N") && hp >= 2)
                add(make, hp, 575, 3, it.value() * 1.25);
            if (make.code == QLatin1String("N") && hp <= 3)
                add(make, hp, 230, 1, it.value() * 1.15);
        }
    }
}

void WriteNotMounted(platform::SqlDatabase& db)
{
    // The largest motors that would overhang the smallest housings are shipped loose.
    PriceRowWriter rows(db, QStringLiteral("Not Mounted"));
    const QList<QPair<QString, double>> combinations { { "785-9", 3 }, { "E-9", 3 }, { "809", 3 },
        { "GK-12", 5 }, { "XRH-B12", 5 }, { "GK-36", 15 } };
    for (const auto& [model, hp] : combinations)
        rows.insert({ { "Model", model }, { "HP", hp } });
}

} // namespace demodata
