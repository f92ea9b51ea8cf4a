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
    static const QMap<double, double> prices { { 0.167, 285 }, { 0.25, 310 }, { 0.33, 340 }, { 0.5, 380 },
        { 0.75, 440 }, { 1, 590 }, { 1.5, 660 }, { 2, 740 }, { 3, 880 }, { 5, 1120 }, { 7.5, 1580 },
        { 10, 1930 }, { 15, 2680 }, { 20, 3280 }, { 25, 3980 }, { 30, 4690 }, { 40, 5980 }, { 50, 7250 },
        { 60, 8950 }, { 75, 10900 } };
    return prices;
}

// A two-winding two-speed motor runs at 3600 and at 1200 rpm and carries both speed flags.
enum class Speed { Rpm1800, Rpm3600, Rpm1200, Rpm3600And1200 };

// NEMA T-frames by HP and speed; the TEFC frame where it differs from the open one at 3600 RPM.
QString FrameOf(double hp, Speed speed, bool tefc)
{
    static const QMap<double, QString> at1800 { { 0.167, "48" }, { 0.25, "48" }, { 0.33, "48" },
        { 0.5, "56" }, { 0.75, "56" }, { 1, "143" }, { 1.5, "145" }, { 2, "145" }, { 3, "182" }, { 5, "184" },
        { 7.5, "213" }, { 10, "215" }, { 15, "254" }, { 20, "256" }, { 25, "284" }, { 30, "286" },
        { 40, "324" }, { 50, "326" }, { 60, "364" }, { 75, "365" } };
    static const QMap<double, QString> at1200 { { 0.5, "56" }, { 0.75, "143" }, { 1, "145" }, { 1.5, "182" },
        { 2, "184" }, { 3, "213" }, { 5, "215" }, { 7.5, "254" }, { 10, "256" }, { 15, "284" }, { 20, "286" },
        { 25, "324" }, { 30, "326" } };
    static const QMap<double, QString> at3600Open { { 1, "56" }, { 1.5, "143" }, { 2, "145" }, { 3, "145" },
        { 5, "182" }, { 7.5, "184" }, { 10, "213" }, { 15, "215" }, { 20, "254" } };
    static const QMap<double, QString> at3600Tefc { { 1, "143" }, { 1.5, "143" }, { 2, "145" }, { 3, "182" },
        { 5, "184" }, { 7.5, "213" }, { 10, "215" }, { 15, "254" }, { 20, "256" } };
    switch (speed) {
    case Speed::Rpm1200:
    case Speed::Rpm3600And1200:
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
// Tri-voltage 208-230/460 V; single phase 115/208-230 V; dual-voltage 230/460 V; one voltage;
// single phase 230 V (the larger single-phase motors); 380 V for export.
enum class Supply { TriVoltage, SinglePhase, V575, V460, Dual230460, V200, V208, V230, SinglePhase230, V380 };

bool IsSinglePhase(Supply supply)
{
    return supply == Supply::SinglePhase || supply == Supply::SinglePhase230;
}
// Premium efficiency as the maker rates it (three-phase TEFC and ODP from 1 HP), or as listed.
enum class Premium { ByRating, No, Yes };

// The variant of the direct-drive plenum motors.
constexpr char kPlenumVariant = 'Q';

struct MotorLine {
    Kind kind;
    Supply supply;
    Speed speed;
    double fromHp;
    double toHp;
    double priceFactor;
    Premium premium = Premium::ByRating;
    // The series codes that admit the line and those that exclude it; null: by kind.
    const char* include = nullptr;
    const char* exclude = "";
    // Built in the other frame of the NEMA pair (145 for 143 ...).
    bool otherFrameOfPair = false;
    // Tells two lines of one kind, supply and speed apart in the part number.
    char variant = 0;
    // Built in this frame at every power of the line instead of the NEMA T-frame.
    const char* frame = nullptr;
};

// The motor lines the maker stocks; price factors on the base list: open drip-proof 0.85,
// 3600 RPM 0.95, 1200 RPM 1.40, 575 V 1.05, single phase 1.35, two-speed 1.9, explosion-proof 2.3.
const QList<MotorLine>& MotorLines()
{
    static const QList<MotorLine> lines {
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm1800, 0.25, 75, 1.0 },
        { Kind::Odp, Supply::TriVoltage, Speed::Rpm1800, 0.5, 75, 0.85 },
        { Kind::Tefc, Supply::SinglePhase, Speed::Rpm1800, 0.167, 5, 1.35 },
        { Kind::Odp, Supply::SinglePhase, Speed::Rpm1800, 0.167, 3, 0.85 * 1.35 },
        { Kind::Tefc, Supply::V575, Speed::Rpm1800, 0.25, 50, 1.05 },
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm3600, 1, 20, 0.95 },
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm1200, 0.5, 30, 1.40 },
        { Kind::TwoSpeed, Supply::V460, Speed::Rpm1800, 1, 15, 1.9 },
        { Kind::ExplosionProof, Supply::TriVoltage, Speed::Rpm1800, 0.5, 10, 2.3 },
        // Dual-voltage and single-voltage motors, which the workbench offers by their voltage.
        // The fractional three-phase motors (TEFC from 1/4 HP, ODP from 1/2 HP) come in these
        // voltages too, beside the tri-voltage ones; premium efficiency starts at 1 HP. The
        // standard TEFC 230/460 V lists 8 % under the premium one, except from 5 to 10 HP, where
        // the two list alike.
        { Kind::Tefc, Supply::Dual230460, Speed::Rpm1800, 0.25, 3, 0.92, Premium::No },
        { Kind::Tefc, Supply::Dual230460, Speed::Rpm1800, 5, 10, 1.0, Premium::No },
        { Kind::Tefc, Supply::Dual230460, Speed::Rpm1800, 15, 25, 0.92, Premium::No },
        { Kind::Tefc, Supply::Dual230460, Speed::Rpm1800, 1, 25, 1.0, Premium::Yes, nullptr, "", false, 'P' },
        { Kind::Tefc, Supply::V200, Speed::Rpm1800, 0.25, 15, 1.05, Premium::No },
        { Kind::Tefc, Supply::V208, Speed::Rpm1800, 0.25, 15, 1.05, Premium::No },
        { Kind::Tefc, Supply::V230, Speed::Rpm1800, 1, 10, 1.0, Premium::No },
        { Kind::Tefc, Supply::V460, Speed::Rpm1800, 0.25, 25, 0.97, Premium::No },
        { Kind::Tefc, Supply::V460, Speed::Rpm1800, 1, 25, 1.02, Premium::Yes, nullptr, "", false, 'P' },
        { Kind::Odp, Supply::Dual230460, Speed::Rpm1800, 0.5, 25, 0.80, Premium::No },
        { Kind::Odp, Supply::V208, Speed::Rpm1800, 0.5, 10, 0.85, Premium::No },
        { Kind::Odp, Supply::V460, Speed::Rpm1800, 0.5, 25, 0.82, Premium::No },
        { Kind::Odp, Supply::V575, Speed::Rpm1800, 0.5, 25, 0.85 * 1.05, Premium::No },
        { Kind::TwoSpeed, Supply::V230, Speed::Rpm1800, 1, 10, 1.9 },
        { Kind::ExplosionProof, Supply::Dual230460, Speed::Rpm1800, 0.5, 10, 2.3 },
        { Kind::ExplosionProof, Supply::V460, Speed::Rpm1800, 1, 10, 2.3 },
        { Kind::Tefc, Supply::Dual230460, Speed::Rpm3600, 1, 15, 0.95 * 0.92, Premium::No },
        { Kind::Tefc, Supply::V460, Speed::Rpm1200, 1, 20, 1.40 * 0.97, Premium::No },
        // Inverter-duty TEFC motors, built in the other frame of the pair; series that exclude
        // explosion-proof motors do not take them.
        { Kind::Tefc, Supply::Dual230460, Speed::Rpm1800, 1, 10, 0.92 * 1.15, Premium::No, "STD_", "XP_",
            true, 'I' },
        // The frames the drive screen proposes for the small belt drives: 48 below 1 HP and 56
        // from 1 to 2 HP (rigid base), listed 4 % over the T-frame motors.
        { Kind::Odp, Supply::SinglePhase, Speed::Rpm1800, 0.5, 0.75, 0.85 * 1.35 * 1.04, Premium::No, nullptr,
            "", false, 'F', "48" },
        { Kind::Tefc, Supply::SinglePhase, Speed::Rpm1800, 0.5, 0.75, 1.35 * 1.04, Premium::No, nullptr, "",
            false, 'F', "48" },
        { Kind::Odp, Supply::SinglePhase, Speed::Rpm1800, 1, 2, 0.85 * 1.35 * 1.04, Premium::No, nullptr, "",
            false, 'F', "56" },
        { Kind::Tefc, Supply::SinglePhase, Speed::Rpm1800, 1, 2, 1.35 * 1.04, Premium::No, nullptr, "", false,
            'F', "56" },
        { Kind::Odp, Supply::TriVoltage, Speed::Rpm1800, 0.5, 0.75, 0.85 * 1.04, Premium::No, nullptr, "",
            false, 'F', "48" },
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm1800, 0.5, 0.75, 1.04, Premium::No, nullptr, "", false,
            'F', "48" },
        { Kind::Odp, Supply::TriVoltage, Speed::Rpm1800, 1, 2, 0.85 * 1.04, Premium::No, nullptr, "", false,
            'F', "56" },
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm1800, 1, 2, 1.04, Premium::No, nullptr, "", false, 'F',
            "56" },
        // Single-phase 230 V motors for the belt drives above 3 HP, where the single-phase
        // 115 V line stops.
        { Kind::Odp, Supply::SinglePhase230, Speed::Rpm1800, 5, 10, 0.85 * 1.5, Premium::No },
        { Kind::Tefc, Supply::SinglePhase230, Speed::Rpm1800, 5, 10, 1.5, Premium::No },
        // 380 V motors for export jobs.
        { Kind::Tefc, Supply::V380, Speed::Rpm1800, 1, 30, 1.1, Premium::No },
        { Kind::Tefc, Supply::V380, Speed::Rpm3600, 1, 20, 1.1 * 0.95, Premium::No },
        // Two-winding two-speed motors (3600/1200 RPM) for fans run fast and slow, offered on the
        // belt drives and the direct-drive plenum fans alike.
        { Kind::TwoSpeed, Supply::V460, Speed::Rpm3600And1200, 1, 10, 2.1, Premium::ByRating, "STD_DDP_" },
        // Direct-drive plenum motors: TEFC with the extended shaft that carries the wheel, 12 %
        // over the standard list. The plenum series admit them by DDP_; the low-speed series
        // excludes the 3600 RPM ones (LS_), the compact base the 254 frame and up (CB_).
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm1800, 1, 10, 1.12, Premium::ByRating, "DDP_", "", false,
            kPlenumVariant },
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm1800, 15, 30, 1.12, Premium::ByRating, "DDP_", "CB_",
            false, kPlenumVariant },
        { Kind::Tefc, Supply::V460, Speed::Rpm1800, 1, 10, 1.12 * 0.97, Premium::ByRating, "DDP_", "", false,
            kPlenumVariant },
        { Kind::Tefc, Supply::V460, Speed::Rpm1800, 15, 30, 1.12 * 0.97, Premium::ByRating, "DDP_", "CB_",
            false, kPlenumVariant },
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm3600, 1, 10, 1.12 * 0.95, Premium::ByRating, "DDP_",
            "LS_", false, kPlenumVariant },
        { Kind::Tefc, Supply::TriVoltage, Speed::Rpm3600, 15, 20, 1.12 * 0.95, Premium::ByRating, "DDP_",
            "LS_CB_", false, kPlenumVariant },
        { Kind::Tefc, Supply::V460, Speed::Rpm1200, 1, 5, 1.12 * 1.40, Premium::ByRating, "DDP_", "", false,
            kPlenumVariant },
        { Kind::Tefc, Supply::V460, Speed::Rpm1200, 7.5, 30, 1.12 * 1.40, Premium::ByRating, "DDP_", "CB_",
            false, kPlenumVariant },
        { Kind::Tefc, Supply::V575, Speed::Rpm1800, 1, 10, 1.12 * 1.05, Premium::ByRating, "DDP_", "", false,
            kPlenumVariant },
        { Kind::Tefc, Supply::V380, Speed::Rpm1800, 1, 10, 1.12 * 1.1, Premium::No, "DDP_", "", false,
            kPlenumVariant },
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
    case Supply::Dual230460:
        return QStringLiteral("230/460");
    case Supply::V200:
        return QStringLiteral("200");
    case Supply::V208:
        return QStringLiteral("208");
    case Supply::V230:
    case Supply::SinglePhase230:
        return QStringLiteral("230");
    case Supply::V380:
        return QStringLiteral("380");
    }
    return {};
}

QString RpmText(Speed speed)
{
    switch (speed) {
    case Speed::Rpm3600:
        return QStringLiteral("3450");
    case Speed::Rpm1200:
        return QStringLiteral("1150");
    case Speed::Rpm3600And1200:
        return QStringLiteral("3450/1150");
    case Speed::Rpm1800:
        break;
    }
    return QStringLiteral("1750");
}

QString SpeedCode(Speed speed)
{
    switch (speed) {
    case Speed::Rpm3600:
        return QStringLiteral("36");
    case Speed::Rpm1200:
        return QStringLiteral("12");
    case Speed::Rpm3600And1200:
        return QStringLiteral("31");
    case Speed::Rpm1800:
        break;
    }
    return QStringLiteral("18");
}

QString PartNumberOf(const MotorLine& line, double hp)
{
    static const char* kinds = "TOWX";
    static const char* supplies = "TS54D283AE";
    // The plenum motors carry the D of the direct-drive range in front rather than a letter
    // behind, so that their part numbers keep to the eleven characters of the others.
    if (line.variant == kPlenumVariant)
        return QStringLiteral("D%1%2%3%4-%5")
            .arg(QLatin1Char(kinds[static_cast<int>(line.kind)]))
            .arg(IsSinglePhase(line.supply) ? 1 : 3)
            .arg(SpeedCode(line.speed))
            .arg(QLatin1Char(supplies[static_cast<int>(line.supply)]))
            .arg(static_cast<int>(std::lround(hp * 100)), 4, 10, QLatin1Char('0'));
    return QStringLiteral("M%1%2%3%4-%5")
               .arg(QLatin1Char(kinds[static_cast<int>(line.kind)]))
               .arg(IsSinglePhase(line.supply) ? 1 : 3)
               .arg(SpeedCode(line.speed))
               .arg(QLatin1Char(supplies[static_cast<int>(line.supply)]))
               .arg(static_cast<int>(std::lround(hp * 100)), 4, 10, QLatin1Char('0'))
        + (line.variant ? QString(QLatin1Char(line.variant)) : QString());
}

// The other frame of a NEMA pair: 143 and 145, 182 and 184 ...; 48 and 56 have none.
QString OtherFrameOfPair(const QString& frame)
{
    static const QList<int> lower { 143, 182, 213, 254, 284, 324 };
    const int number = frame.toInt();
    if (lower.contains(number))
        return QString::number(number + 2);
    if (lower.contains(number - 2))
        return QString::number(number - 2);
    return frame;
}

PriceRow MotorRow(const MotorLine& line, double hp)
{
    const bool tefc = line.kind == Kind::Tefc || line.kind == Kind::ExplosionProof;
    const bool threePhase = !IsSinglePhase(line.supply);
    const bool premium = line.premium == Premium::ByRating
        ? threePhase && hp >= 1 && (line.kind == Kind::Tefc || line.kind == Kind::Odp)
        : line.premium == Premium::Yes;
    const QString frame = line.frame ? QString::fromLatin1(line.frame)
        : line.otherFrameOfPair      ? OtherFrameOfPair(FrameOf(hp, line.speed, tefc))
                                     : FrameOf(hp, line.speed, tefc);
    const Supply s = line.supply;
    const QString volts = VoltageText(line.supply);
    const double weight = std::round(WeightOf(frame) * (line.kind == Kind::ExplosionProof ? 1.4 : 1.0));
    const QString description = QStringLiteral("%1 HP %2%3, %4 RPM, %5 Phase, %6 V, %7 Frame")
                                    .arg(HpText(hp), KindText(line.kind),
                                        premium                   ? QStringLiteral(" Premium Efficiency")
                                            : line.variant == 'I' ? QStringLiteral(" Inverter Duty")
                                                                  : QString())
                                    .arg(RpmText(line.speed))
                                    .arg(threePhase ? 3 : 1)
                                    .arg(volts, frame);
    PriceRow row {
        { "Part Number", PartNumberOf(line, hp) },
        { "Description", description },
        { "HP", hp },
        { "Frame", frame },
        { "Voltage", volts },
        { "115", YesNo(s == Supply::SinglePhase) },
        { "200", YesNo(s == Supply::V200) },
        { "208", YesNo(s == Supply::TriVoltage || s == Supply::SinglePhase || s == Supply::V208) },
        { "230",
            YesNo(s == Supply::TriVoltage || s == Supply::SinglePhase || s == Supply::Dual230460
                || s == Supply::V230 || s == Supply::SinglePhase230) },
        { "380", YesNo(s == Supply::V380) },
        { "460", YesNo(s == Supply::TriVoltage || s == Supply::V460 || s == Supply::Dual230460) },
        { "575", YesNo(s == Supply::V575) },
        { "Trivoltage", YesNo(line.supply == Supply::TriVoltage) },
        { "1 Phase", YesNo(!threePhase) },
        { "3 Phase", YesNo(threePhase) },
        { "ODP", YesNo(line.kind == Kind::Odp) },
        { "TEFC", YesNo(line.kind == Kind::Tefc) },
        { "ODP Two Speed", YesNo(line.kind == Kind::TwoSpeed) },
        { "Explosion Proof", YesNo(line.kind == Kind::ExplosionProof) },
        { "Premium Efficiency", YesNo(premium) },
        { "1200 RPM", YesNo(line.speed == Speed::Rpm1200 || line.speed == Speed::Rpm3600And1200) },
        { "3450 RPM", YesNo(line.speed == Speed::Rpm3600 || line.speed == Speed::Rpm3600And1200) },
        { "Include",
            line.include                            ? QString::fromLatin1(line.include)
                : line.kind == Kind::ExplosionProof ? QStringLiteral("XP_")
                                                    : QStringLiteral("STD_") },
        { "Exclude", QString::fromLatin1(line.exclude) },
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
    // The small single-phase motors start at 1/6 HP, which the tree stores as 0.167.
    QList<double> hps { 0.167 };
    hps += StandardMotorHps();
    for (const MotorLine& line : MotorLines()) {
        for (double hp : hps) {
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
            { "Platform Part Number", QString::fromLatin1(p.part) }, { "Min HP", p.minHp },
            { "Max HP", p.maxHp }, { "Not Assembled", YesNo(false) } };
        AddPrices(row, ListPrice(p.price));
        rows.insert(row);
    }
}

void WriteVfds(platform::SqlDatabase& db)
{
    // Drive list prices (230/460 V output) by HP; 575 V +25 %, single-phase input +15 %. The
    // second make lists a little lower. The fractional sizes serve the small motorised fans,
    // whose drive lines ask for 230 or 460 V out at their own motor HP.
    static const QMap<double, double> prices { { 0.5, 690 }, { 0.75, 730 }, { 1, 780 }, { 2, 880 },
        { 3, 980 }, { 5, 1250 }, { 7.5, 1600 }, { 10, 1950 }, { 15, 2700 }, { 20, 3300 }, { 25, 4100 },
        { 30, 4800 }, { 40, 6300 }, { 50, 7700 } };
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
    // The largest motors that would overhang the smallest housings are shipped loose. The key is
    // the model as the workbench lists it (with its shaft size in a series that shows shafts),
    // at a horsepower its tree offers.
    PriceRowWriter rows(db, QStringLiteral("Not Mounted"));
    const QList<QPair<QString, double>> combinations { { "785-9", 2 }, { "E-9", 2 }, { "809", 2 },
        { "GK-12:  1", 1 }, { "XRH-B12:  1", 1 }, { "GK-36:  2-3/16", 10 } };
    for (const auto& [model, hp] : combinations)
        rows.insert({ { "Model", model }, { "HP", hp } });
}

} // namespace demodata
