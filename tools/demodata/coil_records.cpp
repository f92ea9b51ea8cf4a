#include "demodata/coil_records.h"

#include "platform/files.h"

#include <QDir>
#include <array>
#include <cmath>
#include <stdexcept>

namespace demodata {

namespace {

// One tube pattern of the coil program: its records in the two files and what it offers.
struct DemoPattern {
    const char* spacing;
    const char* size;
    int htFirst; // heat-transfer records htFirst..htLast: heating half, then cooling half
    int htLast;
    int pdFirst; // six pressure-drop records, one per row count
    // Surfaces by surface code 1..3 ("Flat", "Corrug.", "Wave" or "HCorrug."); empty: not offered.
    const char* surfaces[3];
    bool cooling; // offered for cooling duties (chilled water, evaporator)
    double capacity; // capacity against the 1 x .866 3/8 pattern (rows deeper or shallower)
    double airDrop; // air pressure drop against the same
};

constexpr DemoPattern kPatterns[] = {
    { "1 x 1", "3/8", 1, 12, 1, { "Flat", "", "" }, true, 0.94, 0.95 },
    { ".75 x .650", "3/8", 13, 24, 7, { "Flat", "", "" }, true, 0.90, 0.85 },
    { "1 x .625", "3/8", 25, 48, 13, { "Flat", "Corrug.", "" }, true, 0.93, 0.88 },
    { "1 x .75", "3/8", 49, 84, 19, { "Flat", "Corrug.", "HCorrug." }, true, 0.97, 0.93 },
    { "1 x .866", "3/8", 85, 120, 25, { "Flat", "Corrug.", "Wave" }, true, 1.00, 1.00 },
    { "1.25 x 1.082", "3/8", 121, 156, 31, { "Flat", "Corrug.", "Wave" }, true, 1.06, 1.15 },
    { "1 x .625", "5/16", 157, 192, 37, { "Flat", "Corrug.", "Wave" }, true, 0.91, 0.88 },
    { "1 x .75", "5/16", 193, 216, 43, { "Flat", "Corrug.", "" }, true, 0.95, 0.93 },
    // 1/4 in tubes are built as condensers only; the single-row wavy-fin test stands at 223.
    { "1 x .866", "1/4", 217, 228, 49, { "Flat", "", "Wave" }, false, 0.90, 0.92 },
    { "1 x .866", "1/2", 229, 240, 55, { "Flat", "", "" }, true, 0.97, 1.05 },
    { "1.25 x 1.082", "1/2", 241, 276, 61, { "Flat", "Corrug.", "Wave" }, true, 1.08, 1.20 },
};

constexpr int kHtRecords = 276;
constexpr int kPdRecords = 66;
constexpr int kQuarterInchWaveRecord = 223;

// Btu/h per sq ft per F of entering water minus entering air, 500 FPM, 10 fpi, by rows 1..6.
constexpr double kHeatingPerRow[6] = { 140, 240, 315, 370, 410, 440 };
// Btu/h per sq ft at 80/67 F air, 45 F water, 500 FPM, 10 fpi, by rows 1..6.
constexpr double kCoolingPerRow[6] = { 6000, 10600, 15400, 18800, 20900, 22400 };
// The engine's wet-bulb capacity factor at 67 F wet bulb and 45 F water: cooling records are
// stored before it so that the engine's product gives the figures above.
constexpr double kWetBulbFactorAt67And45 = 0.826;

// Fin factors at 4, 6 ... 20 fins per inch (1 at 10 fpi).
constexpr std::array<double, 9> kHeatingFinFactors = { .60, .75, .89, 1.00, 1.09, 1.16, 1.21, 1.25, 1.28 };
constexpr std::array<double, 9> kCoolingFinFactors = { .70, .82, .92, 1.00, 1.06, 1.10, 1.13, 1.15, 1.17 };
constexpr std::array<double, 9> kDryDropFinFactors = { .55, .68, .84, 1.00, 1.16, 1.33, 1.50, 1.68, 1.86 };
// Condensate on a wet coil raises its air pressure drop by about 45 %.
constexpr double kWetDropFactor = 1.45;

// Heat transfer of a fin surface against a corrugated fin, and its air pressure drop.
double surfaceCapacity(const QString& surface)
{
    if (surface == QLatin1String("Flat"))
        return 0.88;
    if (surface == QLatin1String("Wave"))
        return 1.04;
    if (surface == QLatin1String("HCorrug."))
        return 1.02;
    return 1.0;
}

double surfaceAirDrop(const QString& surface)
{
    if (surface == QLatin1String("Flat"))
        return 0.80;
    if (surface == QLatin1String("Wave"))
        return 1.10;
    if (surface == QLatin1String("HCorrug."))
        return 1.05;
    return 1.0;
}

// The packaged modules of the quick selector rate on three records of the 1 x .866 3/8 pattern:
// heating wavy fin 2 rows (the hot-water modules), heating corrugated 4 rows (hot water in the
// chilled-water casing) and cooling corrugated 4 rows. Their catalogue lines, taken at each
// module's own water flow, grow faster with the air flow than the general records do. These
// records are shaped per velocity band of the file: below 300 FPM by a level at 300 FPM and an
// exponent, from 300 FPM by a level at 500 FPM and an exponent (a step up at 300 FPM keeps the
// capacity rising). The 500 FPM levels stay below the next row count's.
struct ModuleRecord {
    int position;
    double calibration;
    double lowAt300, lowExponent;
    double highAt500, highExponent;
};
constexpr ModuleRecord kModuleRecords[] = {
    { 98, 1.0, 0.815, 0.1, 1.25, 0.3 },
    { 94, 1.0, 0.72, 0.6, 1.0, 0.2 },
    { 112, 0.85, 0.858, 0.3, 1.0, 0.3 },
};

double moduleShape(const ModuleRecord& r, double v, bool lowBand)
{
    return lowBand ? r.lowAt300 * std::pow(v / 300, r.lowExponent)
                   : r.highAt500 * std::pow(v / 500, r.highExponent);
}

const ModuleRecord* moduleRecord(int position)
{
    for (const ModuleRecord& r : kModuleRecords)
        if (r.position == position)
            return &r;
    return nullptr;
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
}
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Least-squares fit a + b V + c V^2 through five points of f over lo..hi FPM. Solved in
// V/1000 to keep the normal equations well conditioned.
template <typename F> std::array<double, 3> fitBand(double lo, double hi, F f)
{
    double s[5] = {}; // sums of u^0..u^4
    double t[3] = {}; // sums of y u^0..u^2
    for (int i = 0; i < 5; ++i) {
        const double v = lo + (hi - lo) * i / 4;
        const double u = v / 1000;
        const double y = f(v);
        double p = 1;
        for (int k = 0; k < 5; ++k, p *= u)
            s[k] += p;
        t[0] += y, t[1] += y * u, t[2] += y * u * u;
    }
    // Cramer's rule on [[s0 s1 s2][s1 s2 s3][s2 s3 s4]] x = t
    auto det = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    };
    const double d = det(s[0], s[1], s[2], s[1], s[2], s[3], s[2], s[3], s[4]);
    const double a = det(t[0], s[1], s[2], t[1], s[2], s[3], t[2], s[3], s[4]) / d;
    const double b = det(s[0], t[0], s[2], s[1], t[1], s[3], s[2], t[2], s[4]) / d;
    const double c = det(s[0], s[1], t[0], s[1], s[2], t[1], s[2], s[3], t[2]) / d;
    return { a, b / 1000, c / 1e6 };
}

const DemoPattern* patternOfHtRecord(int position)
{
    for (const DemoPattern& p : kPatterns)
        if (position >= p.htFirst && position <= p.htLast)
            return &p;
    return nullptr;
}

QString zeroRecord(bool withTexts)
{
    QStringList fields;
    for (int f = 1; f <= 24; ++f)
        fields << ((withTexts && f >= 2 && f <= 5) ? QStringLiteral("\"\"") : QStringLiteral("0"));
    return fields.join(QLatin1Char(','));
}

QString htRecord(int position, const DemoPattern& p, bool cooling, const QString& surface, int rows)
{
    double base = cooling ? kCoolingPerRow[rows - 1] / kWetBulbFactorAt67And45 : kHeatingPerRow[rows - 1];
    base *= p.capacity * surfaceCapacity(surface);
    const ModuleRecord* module = moduleRecord(position);
    if (module)
        base *= module->calibration;
    // Capacity grows with face velocity less than in proportion: deep coils approach the
    // air's temperature limit sooner.
    const double exponent = cooling ? 0.7 : (rows <= 2 ? 0.6 : 0.5);
    bool lowBand = false;
    auto capacity = [&](double v) {
        const double general = base * std::pow(v / 500, exponent);
        return module ? general * moduleShape(*module, v, lowBand) : general;
    };

    QStringList fields { QString::number(position), quoted(QString::fromLatin1(p.spacing)),
        quoted(QString::fromLatin1(p.size)), quoted(surface),
        quoted(cooling ? QStringLiteral("Cooling") : QStringLiteral("Heating")), QString::number(rows) };
    for (auto band : { std::pair { 99.0, 300.0 }, std::pair { 300.0, 700.0 }, std::pair { 700.0, 1000.0 } }) {
        lowBand = band.second <= 300;
        for (double coefficient : fitBand(band.first, band.second, capacity))
            fields << number(coefficient);
    }
    for (double factor : cooling ? kCoolingFinFactors : kHeatingFinFactors)
        fields << number(factor);
    return fields.join(QLatin1Char(','));
}

QString htLine(int position)
{
    const DemoPattern* p = patternOfHtRecord(position);
    if (!p)
        return zeroRecord(true);
    if (position == kQuarterInchWaveRecord)
        return htRecord(position, *p, false, QStringLiteral("Wave"), 1);
    const int half = (p->htLast - p->htFirst + 1) / 2;
    const bool cooling = position >= p->htFirst + half;
    const int index = position - p->htFirst - (cooling ? half : 0);
    const QString surface = QString::fromLatin1(p->surfaces[index / 6]);
    if (surface.isEmpty() || (cooling && !p->cooling))
        return zeroRecord(true);
    return htRecord(position, *p, cooling, surface, index % 6 + 1);
}

QString pdLine(const DemoPattern& p, int rows)
{
    // 10^(1.75 log10 V - k): 0.09 in. of water per dry row of corrugated fin at 500 FPM and
    // 10 fpi on the 1 x .866 pattern; pressure drop grows as V^1.75 (turbulent flow over fins).
    const double exponent = 1.75;
    const double logDivisor = 5.769 - std::log10(rows) - std::log10(p.airDrop);
    QStringList fields { QString::number(p.pdFirst - 1 + rows), number(exponent), number(logDivisor) };
    for (double factor : kDryDropFinFactors)
        fields << number(factor);
    for (double factor : kDryDropFinFactors)
        fields << number(factor * kWetDropFactor);
    const bool quarterInch = QLatin1String(p.size) == QLatin1String("1/4");
    for (int code = 1; code <= 3; ++code) {
        const QString surface = QString::fromLatin1(p.surfaces[code - 1]);
        // a surface the pattern lacks has no pressure-drop data (0); 1/4 in wavy fin: one row only
        const bool tested = !surface.isEmpty() && !(quarterInch && code == 3 && rows != 1);
        fields << number(tested ? surfaceAirDrop(surface) : 0);
    }
    return fields.join(QLatin1Char(','));
}

void writeLines(const QString& path, const QStringList& lines)
{
    QString error;
    if (!platform::writeTextLines(path, lines, &error))
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), error).toStdString());
}

} // namespace

QStringList CoilHtDataLines()
{
    QStringList lines;
    for (int position = 1; position <= kHtRecords; ++position)
        lines << htLine(position);
    return lines;
}

QStringList CoilPdDataLines()
{
    QStringList lines;
    for (int position = 1; position <= kPdRecords; ++position) {
        for (const DemoPattern& p : kPatterns)
            if (position >= p.pdFirst && position < p.pdFirst + 6)
                lines << pdLine(p, position - p.pdFirst + 1);
    }
    return lines;
}

QStringList CoilsIniLines(const QString& kelvaneFolder)
{
    // "False", the user's contact block as a sales engineer would have filled it in (first and
    // last name, company, street, city-state-zip, phone, fax), the program folder and the brand
    // word of the maker.
    QStringList lines { QStringLiteral("False"), QStringLiteral("Dana"), QStringLiteral("Whitfield"),
        QStringLiteral("Whitfield Air Products Inc."), QStringLiteral("1840 Commerce Park Dr., Suite 210"),
        QStringLiteral("Columbus, OH 43219"), QStringLiteral("(614) 555-0142"),
        QStringLiteral("(614) 555-0199") };
    lines << QDir::toNativeSeparators(QDir(kelvaneFolder).absolutePath()) << QStringLiteral("Tarno");
    return lines;
}

QList<CoilSampleJob> CoilSampleJobs()
{
    // Lines: duty, tubes pulled, pattern, wet/dry, rows, circuits, fin height, fin length, fin
    // density, surface, gal/min, fluid temperature, specific heat, specific gravity, air dry bulb,
    // air wet bulb, "CFM" chosen, "Face Velocity" chosen, minimum, step, maximum, tubes per
    // circuit, refrigerant, condensing temperature.
    // AHU-1: 8 sq ft of face, 18 gal/min of 45 F water in 12 circuits (4.6 ft/s in 3/8 in tube,
    // still under 8 ft/s in 5/16 in tube), 80/67 F air from 400 to 550 FPM.
    const QStringList chilled { "Chilled Water", "0", "1 x .866        3/8", "Wet", "4", "12", "24", "48",
        "10", "Corrug.", "18", "45", "1", "1", "80", "67", "False", "True", "400", "25", "550", "", "", "" };
    // RH-2: a reheat coil, 6 sq ft, 12 gal/min of 180 F water in 8 circuits, 55 F air leaving the
    // cooling coil, 2 rows at 400 to 600 FPM.
    const QStringList hot { "Hot Water", "0", "1 x .866        3/8", "Dry", "2", "8", "24", "36", "10",
        "Flat", "12", "180", "1", "1", "55", "", "False", "True", "400", "50", "600", "", "", "" };
    return { { QStringLiteral("AHU-1 Chilled Water.coi"), chilled },
        { QStringLiteral("RH-2 Hot Water.coi"), hot } };
}

void WriteCoilProgramFolder(const QString& kelvaneFolder)
{
    if (!QDir().mkpath(kelvaneFolder))
        throw std::runtime_error(
            QStringLiteral("Cannot create %1").arg(QDir::toNativeSeparators(kelvaneFolder)).toStdString());
    const QDir folder(kelvaneFolder);
    writeLines(folder.filePath(QStringLiteral("HTdata.txt")), CoilHtDataLines());
    writeLines(folder.filePath(QStringLiteral("PDdata.txt")), CoilPdDataLines());
    writeLines(folder.filePath(QStringLiteral("Coils.ini")), CoilsIniLines(kelvaneFolder));
    for (const CoilSampleJob& job : CoilSampleJobs())
        writeLines(folder.filePath(job.fileName), job.lines);
}

} // namespace demodata
