// Options and the series they are offered for, parts (drive parts and accessories) with their
// index, volume prices and the competitor cross reference.

#include "demodata/demo_catalogue.h"
#include "demodata/price_rows.h"
#include "engine/series_rules.h"

#include <QHash>
#include <cmath>

namespace demodata {
namespace {

// ---- options ----

// Wheel-size bands of the options priced by size (in; both ends included).
struct Band {
    const char* suffix;
    double minWheel;
    double maxWheel;
};
const QList<Band>& Bands()
{
    static const QList<Band> bands { { "12", 0, 12.99 }, { "20", 13, 20.99 }, { "30", 21, 30.99 },
        { "40", 31, 40.99 }, { "54", 41, 54.99 } };
    return bands;
}

enum Applies : unsigned {
    kAllSeries = 1u << 0,
    kBeltDrive = 1u << 1,
    kHoused = 1u << 2, // scroll housing: FC and BI sets that are not roof or inline units
    kRoof = 1u << 3,
    kInline = 1u << 4,
    kUtility = 1u << 5, // utility sets (GK, 885, 385)
    kCarbon = 1u << 6,
    kDirect = 1u << 7,
};

struct OptionLine {
    const char* partNumber; // base part number; sized options get the band suffix
    const char* description;
    const char* reference; // short code printed beside the option; each option of a model has its own
    const char* exclusive; // exclusive group, empty for none
    int listOrder;
    unsigned applies;
    QList<double> bandPrices; // US $ per wheel-size band; one value = not sized
    double weight = 0; // lb
    bool carbonFilter = false;
};

// Accessory prices by wheel-size band (<= 12, 13-20, 21-30, 31-40, 41-54 in).
const QList<OptionLine>& OptionLines()
{
    static const QList<OptionLine> lines {
        { "DP", "Discharge Position - specify at order", "DP", "", 1, kHoused | kUtility, { 0 } },
        // The arrangement the factory sets the housing to: a set-up charge by size.
        { "ROT", "Rotation and Orientation as viewed from the drive side", "ROT", "", 2, kHoused | kUtility,
            { 25, 35, 45, 60, 80 } },
        { "LL", "Lifting Lugs (Included with fan)", "LL", "", 3, kHoused | kUtility, { 0 } },
        { "IG", "Inlet Guard", "IG", "", 10, kBeltDrive | kDirect, { 55, 75, 110, 160, 230 }, 4 },
        { "OG", "Outlet Guard", "OG", "", 11, kHoused | kUtility, { 60, 85, 125, 180, 260 }, 5 },
        { "BG", "Belt Guard, enclosed", "BG", "", 12, kBeltDrive, { 140, 180, 240, 320, 420 }, 12 },
        { "AD", "Access Door, bolted", "AD", "", 13, kHoused | kInline, { 95, 120, 160, 210, 280 }, 6 },
        { "FLG", "Inlet and Outlet Flanges", "FLG", "", 14, kHoused | kInline, { 70, 110, 170, 250, 360 },
            10 },
        { "SS", "Shaft Seal", "SS", "", 15, kHoused | kUtility, { 95, 120, 160, 210, 260 }, 1 },
        { "WC", "Weather Cover, motor and drive", "WC", "", 16, kUtility, { 240, 330, 460, 620, 840 }, 25 },
        { "ISOR", "Rubber-in-Shear Isolators (set of 4)", "ISOR", "ISO", 20, kAllSeries,
            { 95, 120, 160, 210, 280 }, 8 },
        { "ISOS", "1 in. Deflection Spring Isolators (set of 4)", "ISOS", "ISO", 21, kBeltDrive,
            { 260, 340, 460, 620, 820 }, 16 },
        { "BDD", "Backdraft Damper", "BDD", "", 22, kRoof | kInline | kDirect, { 140, 230, 390, 640, 980 },
            9 },
        { "IVD", "Inlet Vane Damper", "IVD", "", 23, kHoused, { 480, 780, 1350, 2200, 3400 }, 30 },
        { "SPKC", "Spark Resistant Construction, AMCA Type C", "SPKC", "SPARK", 30, kBeltDrive,
            { 65, 110, 200, 330, 520 } },
        { "SPKB", "Spark Resistant Construction, AMCA Type B", "SPKB", "SPARK", 31, kBeltDrive,
            { 120, 210, 370, 620, 980 } },
        { "EPX", "Epoxy Coating", "EPX", "", 32, kAllSeries, { 120, 160, 290, 480, 760 } },
        { "HT", "High Temperature Construction with Heat Slinger", "HT", "", 33, kUtility,
            { 230, 300, 430, 610, 840 }, 3 },
        { "DRN", "Drain Connection", "DRN", "", 40, kHoused | kUtility, { 40 }, 1 },
        { "CL-DR",
            "Clean-out Door - factory fitted and wired, with stainless hardware, gaskets and the maker's "
            "installation sheet",
            "CL-DR", "", 41, kUtility, { 160 }, 6 },
        { "W-H", "Weather Hood, motor and drive", "W-H", "", 42, kUtility, { 460 }, 25 },
        { "RM-UL", "Restaurant Model, UL 762 (includes drain, clean-out door and weather hood)", "RM", "", 43,
            kUtility, { 620 }, 30 },
        { "CF", "Carbon Filter Section", "CF", "", 50, kCarbon, { 210, 340, 520, 760, 1100 }, 18, true },
    };
    return lines;
}

// What the workbench shows below an option's description.
QString OptionNotes(const QString& partNumber)
{
    static const QHash<QString, QString> notes {
        { "IG", "Expanded metal guard, bolted to the inlet collar. Meets OSHA requirements." },
        { "OG", "Welded wire guard over the outlet; not for ducted outlets." },
        { "BDD", "Gravity operated, aluminium blades with felt edges. Mounted at the fan outlet." },
        { "ISOR", "Neoprene pads for floor or platform mounting; ships loose." },
        { "ISOS", "Open springs with levelling bolts, 1 in. static deflection; ships loose." },
        { "SPKC", "Non-ferrous rub ring at the inlet (AMCA 99-0401 Type C)." },
        { "SPKB", "Non-ferrous wheel and rub ring (AMCA 99-0401 Type B)." },
        { "EPX", "Baked epoxy finish on all fan surfaces; colour grey." },
        { "RM-UL", "Includes the drain connection, clean-out door and weather hood." },
        { "CF", "Activated carbon panels in a galvanized section bolted to the inlet." },
    };
    return notes.value(partNumber);
}

// Option pictures in icons/: IG, OG and BDD are drawn, ISOS is named but was never supplied and
// EPX's file is empty.
QString OptionGraphicFile(const QString& partNumber)
{
    static const QHash<QString, QString> files { { "IG", "OptIG.jpg" }, { "OG", "OptOG.jpg" },
        { "BDD", "OptBDD.jpg" }, { "ISOS", "OptISOS.jpg" }, { "EPX", "OptEPX.jpg" } };
    return files.value(partNumber);
}

unsigned AppliesTo(const SeriesInfo& s)
{
    unsigned a = kAllSeries | (s.beltDrive ? kBeltDrive : kDirect);
    if (s.roofMounted)
        a |= kRoof;
    if (s.inline_)
        a |= kInline;
    if (s.carbonFilters)
        a |= kCarbon;
    if (s.utilityFamily || s.code == QLatin1String("885") || s.code == QLatin1String("385"))
        a |= kUtility;
    if (s.beltDrive && !s.roofMounted && !s.inline_ && s.type != FanType::Plenum)
        a |= kHoused;
    return a;
}

bool Offers(const OptionLine& option, const SeriesInfo& s)
{
    if (!(option.applies & AppliesTo(s)))
        return false;
    // The restaurant build and what it includes belong to the utility blower alone.
    const QLatin1String part(option.partNumber);
    if (part == QLatin1String("CL-DR") || part == QLatin1String("W-H") || part == QLatin1String("RM-UL"))
        return s.utilityFamily;
    return true;
}

QString SizedPartNumber(const OptionLine& option, int band)
{
    return option.bandPrices.size() == 1
        ? QString::fromLatin1(option.partNumber)
        : QStringLiteral("%1-%2").arg(QLatin1String(option.partNumber), QLatin1String(Bands()[band].suffix));
}

PriceRow OptionRow(const QString& partNumber, const QString& description, int listOrder)
{
    return { { "Part Number", partNumber }, { "Description", description }, { "Notes", QString() },
        { "Graphic File", QString() }, { "Carbon Filter", YesNo(false) },
        { "Disconnect Switch", YesNo(false) }, { "DS Box", YesNo(false) }, { "DS Cover", YesNo(false) },
        { "DS Enclosure", YesNo(false) }, { "By Wheel Size", YesNo(false) }, { "Multiple Quantity", 1 },
        { "List Order", listOrder }, { "US", YesNo(true) }, { "Canada", YesNo(true) },
        { "Obsolete", YesNo(false) } };
}

void SetValue(PriceRow& row, const QString& column, const QVariant& value)
{
    for (auto& [name, v] : row) {
        if (name == column) {
            v = value;
            return;
        }
    }
    row.append({ column, value });
}

void AddIndexRow(PriceRowWriter& index, const QString& series, const QString& partNumber,
    const QString& reference, const QString& exclusive, double price, double weight, double multiplier = 1,
    const QString& model = QString())
{
    PriceRow row { { "Series", series }, { "Model", model }, { "Part Number", partNumber },
        { "Reference", reference }, { "Multiplier", multiplier }, { "Net Weight", weight },
        { "Ship Weight", weight > 0 ? std::round(weight * 1.1 + 2) : 0.0 }, { "Exclusive", exclusive },
        { "Obsolete", YesNo(false) } };
    AddPrices(row, ListPrice(price));
    index.insert(row);
}

// Disconnect switches (to 10 HP; larger ones cost 1.6 times as much) and the switch housings.
void WriteSwitchOptions(PriceRowWriter& options, PriceRowWriter& index)
{
    struct Switch {
        const char* code;
        const char* text;
        double price;
    };
    const QList<Switch> switches { { "N1", "NEMA 1", 165 }, { "3R", "NEMA 3R", 230 },
        { "4X", "NEMA 4X", 410 }, { "XP", "Explosion Proof", 980 } };
    int order = 60;
    for (const Switch& sw : switches) {
        for (int large = 0; large < 2; ++large) {
            const QString part
                = QStringLiteral("DS-%1-%2")
                      .arg(QString::fromLatin1(sw.code), large ? QStringLiteral("50") : QStringLiteral("10"));
            const QString range = large ? QStringLiteral("15 to 50") : QStringLiteral("to 10");
            PriceRow row = OptionRow(part,
                QStringLiteral("Disconnect Switch, %1, %2 HP").arg(QString::fromLatin1(sw.text), range),
                order++);
            SetValue(row, "Disconnect Switch", YesNo(true));
            options.insert(row);
            // The workbench offers every indexed switch to every fan, whatever the series of
            // its index row: each switch is indexed once, or it would be listed once per row.
            // Every fan is offered all of them, so each keeps its part number as its reference:
            // a shared one would not tell a quotation's switch lines apart.
            AddIndexRow(index, QStringLiteral("PX"), part, part, QStringLiteral("DS"),
                sw.price * (large ? 1.6 : 1.0), 6);
        }
    }
    // Toggle switches without an enclosure: they need the switch box and cover.
    struct Toggle {
        const char* part;
        int volts;
        double price;
    };
    for (const auto& [part, volts, price] :
        { Toggle { "BRG115", 115, 45.0 }, Toggle { "BRG120", 120, 48.0 } }) {
        PriceRow row = OptionRow(QString::fromLatin1(part),
            QStringLiteral("Disconnect Switch, toggle, %1 V single phase, no enclosure").arg(volts), order++);
        SetValue(row, "Disconnect Switch", YesNo(true));
        options.insert(row);
        AddIndexRow(index, QStringLiteral("PX"), QString::fromLatin1(part), QString::fromLatin1(part),
            QStringLiteral("DS"), price, 1);
    }
    struct Housing {
        const char* part;
        const char* text;
        const char* flag;
        double price;
    };
    const QList<Housing> housings { { "DSB", "Disconnect Switch Box", "DS Box", 95 },
        { "DSC", "Disconnect Switch Cover", "DS Cover", 65 },
        { "DSE", "Disconnect Switch Enclosure", "DS Enclosure", 145 } };
    for (const Housing& h : housings) {
        PriceRow row = OptionRow(QString::fromLatin1(h.part), QString::fromLatin1(h.text), order++);
        SetValue(row, QString::fromLatin1(h.flag), YesNo(true));
        SetValue(row, "Disconnect Switch", YesNo(true));
        options.insert(row);
        // Offered with the switches (the series' bans on box, cover or enclosure take them out).
        AddIndexRow(index, QStringLiteral("PX"), QString::fromLatin1(h.part), QString::fromLatin1(h.part),
            QString(), h.price, 3);
    }
}

// ---- parts ----

// List price of a spare filter set of a nominal unit size, US $.
double FilterSetPrice(int size)
{
    return 45 + size * 3.5;
}

PriceRow PartRow(const QString& partNumber, const QString& description, double price, double weight)
{
    PriceRow row { { "Part Number", partNumber }, { "Description", description }, { "Notes", QString() },
        { "Graphic File", QString() }, { "Net Weight", weight },
        { "Ship Weight", std::round((weight * 1.1 + 0.5) * 10) / 10 }, { "US", YesNo(true) },
        { "Canada", YesNo(true) }, { "Obsolete", YesNo(false) } };
    AddPrices(row, ListPrice(price));
    return row;
}

// V-belts as the drive selection names them: 4L by outside length x 10, B by inside length,
// 5VX by outside length x 10; list prices rise with the length.
void WriteBelts(PriceRowWriter& parts)
{
    for (int len = 200; len <= 1000; len += 10) {
        const double price = 9 + (len - 200) / 800.0 * 11;
        parts.insert(PartRow(QStringLiteral("4L%1").arg(len),
            QStringLiteral("V-Belt 4L%1 (A%2)").arg(len).arg(len / 10 - 2), price, 0.2));
    }
    QList<int> bSizes;
    for (int n = 21; n <= 128; ++n)
        bSizes << n;
    bSizes << 136 << 144 << 158 << 173 << 180;
    for (int n : bSizes) {
        const double price = 12 + (n - 21) / 159.0 * 23;
        parts.insert(PartRow(QStringLiteral("B%1").arg(n),
            QStringLiteral("V-Belt B%1 (5L%2)").arg(n).arg((n + 3) * 10), price, 0.4));
    }
    for (int len : { 450, 470, 500, 530, 560, 600, 630, 670, 710, 750, 800, 850, 900, 950, 1000, 1060, 1120,
             1180, 1250, 1320, 1400, 1500, 1600, 1700, 1800, 1900, 2000 }) {
        const double price = 18 + (len - 450) / 1550.0 * 42;
        parts.insert(
            PartRow(QStringLiteral("5VX%1").arg(len), QStringLiteral("V-Belt 5VX%1").arg(len), price, 0.6));
    }
}

// Sheaves: fixed-pitch BK (4L/A and B), two-groove 2BK, variable-pitch 1VP, 2VP and MVL;
// QD bushings.
void WriteSheavesAndBushings(PriceRowWriter& parts)
{
    const QList<int> bk { 24, 25, 26, 27, 28, 30, 32, 34, 36, 40, 45, 47, 50, 52, 55, 57, 60, 62, 65, 67, 70,
        72, 75, 77, 80, 85, 90, 95, 100, 105, 110, 115, 120, 130, 140, 160, 190 };
    for (int nn : bk) {
        const double od = nn / 10.0 - 0.25;
        parts.insert(PartRow(QStringLiteral("BK%1").arg(nn),
            QStringLiteral("Sheave BK%1, 1 groove, %2 in. OD").arg(nn).arg(DecimalText(od, 2)),
            18 + (nn - 24) / 166.0 * 77, 0.5 + od * 0.45));
    }
    for (int nn : { 40, 45, 50, 55, 60, 65, 70, 80, 90, 100, 110, 120, 140, 160, 190 }) {
        const double od = nn / 10.0 - 0.25;
        parts.insert(PartRow(QStringLiteral("2BK%1").arg(nn),
            QStringLiteral("Sheave 2BK%1, 2 groove, %2 in. OD").arg(nn).arg(DecimalText(od, 2)),
            (18 + (nn - 24) / 166.0 * 77) * 1.6, 1 + od * 0.8));
    }
    for (int nn : { 30, 34, 40, 44 })
        parts.insert(PartRow(QStringLiteral("MVL%1").arg(nn),
            QStringLiteral("Variable Pitch Sheave MVL%1").arg(nn), 28 + (nn - 30) * 1.2, 1.0));
    for (int nn : { 34, 40, 44, 50, 56, 60, 62, 65, 68, 71, 75 })
        parts.insert(
            PartRow(QStringLiteral("1VP%1").arg(nn), QStringLiteral("Variable Pitch Sheave 1VP%1").arg(nn),
                45 + (nn - 34) / 41.0 * 75, 1.5 + (nn - 34) * 0.08));
    for (int nn : { 36, 42, 50, 56, 60, 62, 65, 68, 71, 75 })
        parts.insert(
            PartRow(QStringLiteral("2VP%1").arg(nn), QStringLiteral("Variable Pitch Sheave 2VP%1").arg(nn),
                95 + (nn - 36) / 39.0 * 165, 3 + (nn - 36) * 0.15));
    struct Bushing {
        const char* type;
        QList<double> bores;
        double price;
    };
    const QList<Bushing> bushings { { "SH", { 0.5, 0.625, 0.75, 0.875, 1.0, 1.1875 }, 12 },
        { "SDS", { 0.75, 0.875, 1.0, 1.1875, 1.4375, 1.6875 }, 18 },
        { "SK", { 1.1875, 1.4375, 1.6875, 1.9375, 2.1875 }, 32 },
        { "SF", { 1.4375, 1.9375, 2.1875, 2.4375 }, 45 }, { "E", { 1.9375, 2.4375, 2.6875 }, 60 } };
    for (const Bushing& b : bushings) {
        for (double bore : b.bores) {
            const QString text
                = QStringLiteral("%1 x %2").arg(QLatin1String(b.type), ShaftFractionText(bore));
            parts.insert(PartRow(
                text, QStringLiteral("QD Bushing %1").arg(text), b.price + bore * 4, 0.3 + bore * 0.4));
        }
    }
}

// Roof curbs by the size of the unit, spare filter sets of the filtered supply units and the
// hanger kits of the duct blowers; the index offers them per model or per series.
void WriteAccessoryParts(PriceRowWriter& parts, PriceRowWriter& index)
{
    auto indexRow = [&index](const QString& series, const QString& model, const QString& part,
                        const QString& exclusive) {
        index.insert({ { "Series", series }, { "Model", model }, { "Part Number", part }, { "Multiplier", 1 },
            { "Exclusive", exclusive }, { "Obsolete", YesNo(false) } });
    };
    const QList<QPair<QString, double>> curbs { { "S", 12.99 }, { "M", 20.99 }, { "L", 40 } };
    const QList<double> curbPrices { 240, 330, 470 };
    for (int i = 0; i < curbs.size(); ++i) {
        PriceRow curb = PartRow(QStringLiteral("RC-%1").arg(curbs[i].first),
            QStringLiteral("Roof Curb, 12 in. high, insulated, size %1").arg(curbs[i].first), curbPrices[i],
            35 + i * 20);
        SetValue(curb, "Notes",
            QStringLiteral("Galvanized steel, 1 in. insulation, wood nailer. Ships loose for the roofer."));
        SetValue(curb, "Graphic File", QStringLiteral("PartRC.jpg"));
        parts.insert(curb);
    }
    parts.insert(
        PartRow(QStringLiteral("HK-4S"), QStringLiteral("Spring Isolator Hanger Kit (set of 4)"), 210, 9));
    parts.insert(
        PartRow(QStringLiteral("HK-4R"), QStringLiteral("Rubber Isolator Hanger Kit (set of 4)"), 120, 5));
    // The workbench asks for a fan's parts by its own model name, so a roof unit's curb is listed
    // under every model of the size: "PX12EF1" and "PX12SF1" each have their row.
    for (const DemoModel& m : DemoModels()) {
        const SeriesInfo& s = *m.series;
        if (s.roofMounted) {
            for (const auto& [size, limit] : curbs) {
                if (m.wheelDiameter <= limit) {
                    indexRow(QString(), m.model, QStringLiteral("RC-") + size, QString());
                    break;
                }
            }
        }
        if (s.carbonFilters) {
            const QString part = QStringLiteral("FLT-%1").arg(m.nominalSize);
            bool known = false;
            for (const DemoModel& other : DemoModels()) {
                if (&other == &m)
                    break;
                known = known || (other.series->carbonFilters && other.nominalSize == m.nominalSize);
            }
            if (!known)
                parts.insert(PartRow(part,
                    QStringLiteral("Spare 2 in. Pleated Filter Set, size %1").arg(m.nominalSize),
                    FilterSetPrice(m.nominalSize), 4 + m.nominalSize * 0.3));
            indexRow(QString(), m.model, part, QString());
        }
    }
    for (const SeriesInfo& s : DemoSeries()) {
        if (!s.inline_)
            continue;
        indexRow(s.code, QString(), QStringLiteral("HK-4S"), QStringLiteral("HANGER"));
        indexRow(s.code, QString(), QStringLiteral("HK-4R"), QStringLiteral("HANGER"));
    }
}

} // namespace

// Options the cart reads by their reference: the insulated cabinet and the insulation adder
// of the 785 duct blowers (the cabinet makes the fan its insulated model, priced per size as
// the difference), the motor adapter plate of the large VJN belt-drive sizes, and a speed
// potentiometer sold to serve two EC fans beside the one-fan control.
void WritePlacementOptions(PriceRowWriter& options, PriceRowWriter& index)
{
    PriceRow cabinet
        = OptionRow(QStringLiteral("IN-CAB"), QStringLiteral("Insulated Cabinet, 1 in. acoustic lining"), 17);
    SetValue(cabinet, "Notes", QStringLiteral("Ordered as the insulated model of the same size."));
    options.insert(cabinet);
    PriceRow adder = OptionRow(QStringLiteral("INS-ADDER"),
        QStringLiteral("Insulation Adder, 1/2 in. lining on the access panel"), 18);
    SetValue(adder, "Notes", QStringLiteral("Factory-applied lining; the fan keeps its own model."));
    options.insert(adder);
    for (const DemoModel& m : DemoModels()) {
        if (m.series->code != QLatin1String("785"))
            continue;
        for (const DemoModel& twin : DemoModels()) {
            if (twin.series->code != QLatin1String("785INS") || twin.sizeText != m.sizeText)
                continue;
            PriceRow row { { "Series", QString() }, { "Model", m.model },
                { "Part Number", QStringLiteral("IN-CAB") }, { "Reference", QStringLiteral("IN-CAB") },
                { "Multiplier", 1 }, { "Net Weight", 0.0 }, { "Ship Weight", 0.0 },
                { "Exclusive", QStringLiteral("INS") }, { "Obsolete", YesNo(false) } };
            AddPrices(row, twin.usPrice - m.usPrice);
            index.insert(row);
        }
    }
    AddIndexRow(index, QStringLiteral("785DD-EC"), QStringLiteral("IN-CAB"), QStringLiteral("IN-CAB"),
        QStringLiteral("INS"), 370, 0);
    for (const char* series : { "785", "785DD-EC" })
        AddIndexRow(index, QString::fromLatin1(series), QStringLiteral("INS-ADDER"),
            QStringLiteral("INS-ADDER"), QStringLiteral("INS"), 145, 3);

    PriceRow adapter
        = OptionRow(QStringLiteral("MAP-VJN"), QStringLiteral("Motor Adapter Plate, 3 HP and larger"), 19);
    SetValue(
        adapter, "Notes", QStringLiteral("Required on the 300 and 360 sizes for motors of 3 HP and more."));
    options.insert(adapter);
    for (const char* series : { "VJNUB", "VJNDB" })
        AddIndexRow(index, QString::fromLatin1(series), QStringLiteral("MAP-VJN"), QStringLiteral("MAP-VJN"),
            QString(), 165, 7);

    PriceRow pair = OptionRow(
        QStringLiteral("SPD-2"), QStringLiteral("Remote Speed Potentiometer, serves two fans"), 44);
    SetValue(pair, "Multiple Quantity", 2);
    SetValue(pair, "Notes", QStringLiteral("One wall plate with a 0-10 V signal wired to two fans."));
    options.insert(pair);
    options.insert(
        OptionRow(QStringLiteral("SPD-1"), QStringLiteral("Remote Speed Potentiometer, one fan"), 45));
    for (const char* series : { "785DD-EC", "785DDI-EC" }) {
        AddIndexRow(index, QString::fromLatin1(series), QStringLiteral("SPD-2"), QStringLiteral("SPD-2"),
            QStringLiteral("SPD"), 240, 1);
        AddIndexRow(index, QString::fromLatin1(series), QStringLiteral("SPD-1"), QStringLiteral("SPD-1"),
            QStringLiteral("SPD"), 150, 1);
    }
}

namespace {

// The large ceiling fans (sold without a selection) are offered their controls and the fire
// alarm shutdown by series: the products window prices them without a wheel or a model row.
void WriteHvlsOptions(PriceRowWriter& options, PriceRowWriter& index)
{
    PriceRow keypad = OptionRow(QStringLiteral("HV-KP"),
        QStringLiteral("Wall Keypad Controller, variable speed, forward/reverse"), 46);
    SetValue(keypad, "Notes", QStringLiteral("Mounted within 100 ft of the fan; one per fan."));
    options.insert(keypad);
    PriceRow relay
        = OptionRow(QStringLiteral("HV-FAR"), QStringLiteral("Fire Alarm Shutdown Relay, 24 V coil"), 47);
    SetValue(
        relay, "Notes", QStringLiteral("Stops the fan on a fire alarm signal; normally closed contact."));
    options.insert(relay);
    for (const char* series : { "3J", "3JEC", "3JMPEC", "5J", "5JEC", "6J", "6JEC", "8JEC" }) {
        AddIndexRow(index, QString::fromLatin1(series), QStringLiteral("HV-KP"), QStringLiteral("HV-KP"),
            QString(), 385, 2);
        AddIndexRow(index, QString::fromLatin1(series), QStringLiteral("HV-FAR"), QStringLiteral("HV-FAR"),
            QString(), 145, 1);
    }
}

} // namespace

int WriteOptions(platform::SqlDatabase& db)
{
    PriceRowWriter options(db, QStringLiteral("Options"));
    PriceRowWriter index(db, QStringLiteral("Option Index"));
    for (const OptionLine& option : OptionLines()) {
        const bool sized = option.bandPrices.size() > 1;
        for (int band = 0; band < (sized ? Bands().size() : 1); ++band) {
            PriceRow row = OptionRow(
                SizedPartNumber(option, band), QString::fromLatin1(option.description), option.listOrder);
            if (sized) {
                SetValue(row, "By Wheel Size", YesNo(true));
                SetValue(row, "Min Wheel Size", Money(Currency::fromDouble(Bands()[band].minWheel)));
                SetValue(row, "Max Wheel Size", Money(Currency::fromDouble(Bands()[band].maxWheel)));
            }
            SetValue(row, "Carbon Filter", YesNo(option.carbonFilter));
            SetValue(row, "Notes", OptionNotes(QString::fromLatin1(option.partNumber)));
            SetValue(row, "Graphic File", OptionGraphicFile(QString::fromLatin1(option.partNumber)));
            options.insert(row);
        }
        for (const SeriesInfo& s : DemoSeries()) {
            if (!Offers(option, s))
                continue;
            // A double-inlet (forward-curved) wheel takes two inlet guards.
            const bool doubleInlet = s.type == FanType::ForwardCurved;
            const double multiplier
                = doubleInlet && QLatin1String(option.partNumber) == QLatin1String("IG") ? 2 : 1;
            const auto indexRow = [&](int band, const QString& series, const QString& model) {
                AddIndexRow(index, series, SizedPartNumber(option, band),
                    QString::fromLatin1(option.reference), QString::fromLatin1(option.exclusive),
                    option.bandPrices[band], option.weight * (1 + band * 0.6), multiplier, model);
            };
            if (!sized) {
                indexRow(0, s.code, QString());
                continue;
            }
            // An option sized by the wheel is listed under each model it fits, in its size: a
            // window listing the options of a 785-10 finds the access door once. The model is
            // named by its size stem, the key under which the workbench and the quick submittal
            // ask for a model's options, and by its whole name, under which a placed fan's
            // options are priced (the two are one name for most series).
            QStringList keys;
            for (const DemoModel& m : DemoModels()) {
                if (m.series != &s)
                    continue;
                for (int band = 0; band < Bands().size(); ++band) {
                    if (m.wheelDiameter < Bands()[band].minWheel || m.wheelDiameter > Bands()[band].maxWheel)
                        continue;
                    for (const QString& key : { ModelSizeStem(m.model), m.model }) {
                        if (keys.contains(key))
                            continue;
                        keys << key;
                        indexRow(band, QString(), key);
                    }
                    break;
                }
            }
        }
    }
    WriteSwitchOptions(options, index);
    WritePlacementOptions(options, index);
    WriteHvlsOptions(options, index);
    // Explosion-proof builds of the spun aluminum and inline fans; their option pages are drawings
    // of another kind under the reference's name.
    const struct {
        const char* part;
        const char* text;
        QStringList series;
        double price;
    } explosionProof[] = {
        { "GX-XP", "Explosion Proof Construction, non-sparking wheel and inlet, XP motor", { "GXBP", "GXC" },
            1450 },
        { "TXP", "Explosion Proof Construction, non-ferrous rub ring, motor out of the airstream",
            { "MXB", "XRH-B" }, 1280 },
    };
    int order = 34;
    for (const auto& xp : explosionProof) {
        options.insert(OptionRow(QString::fromLatin1(xp.part), QString::fromLatin1(xp.text), order++));
        for (const QString& series : xp.series)
            AddIndexRow(index, series, QString::fromLatin1(xp.part), QString::fromLatin1(xp.part),
                QStringLiteral("SPARK"), xp.price, 8);
    }
    return options.count();
}

int WriteParts(platform::SqlDatabase& db)
{
    PriceRowWriter parts(db, QStringLiteral("Parts"));
    PriceRowWriter index(db, QStringLiteral("Part Index"));
    WriteBelts(parts);
    WriteSheavesAndBushings(parts);
    WriteAccessoryParts(parts, index);
    return parts.count();
}

void WriteVolumePricing(platform::SqlDatabase& db)
{
    // Quantity breaks on the accessory parts bought in numbers: 5-9 less 3 %, 10-24 less 5 %,
    // 25 and up less 8 %.
    struct Break {
        double from;
        double to;
        double factor;
    };
    const QList<Break> breaks { { 1, 4, 1.0 }, { 5, 9, 0.97 }, { 10, 24, 0.95 }, { 25, 99999, 0.92 } };
    const QList<QPair<QString, double>> parts { { "HK-4S", 210 }, { "HK-4R", 120 },
        { "FLT-10", FilterSetPrice(10) }, { "FLT-12", FilterSetPrice(12) },
        { "FLT-15", FilterSetPrice(15) } };
    PriceRowWriter rows(db, QStringLiteral("Volume Pricing"));
    for (const auto& [part, listPrice] : parts) {
        const Currency us = ListPrice(listPrice);
        for (bool canada : { false, true }) {
            const Currency list = canada ? CanadianPrice(us) : us;
            for (const Break& b : breaks) {
                const Currency price
                    = Currency::fromDouble(std::round(list.toDouble() * b.factor * 100) / 100);
                rows.insert({ { "Part Number", part }, { "Canada Pricing", YesNo(canada) },
                    { "Minimum Quantity", b.from }, { "Maximum Quantity", b.to },
                    { "Price", Money(price) } });
            }
        }
    }
}

void WriteCrossReference(platform::SqlDatabase& db)
{
    struct Entry {
        const char* series;
        const char* maker;
        const char* makerSeries;
        const char* notes;
    };
    const QList<Entry> entries {
        { "785", "Northwind Air", "BDI-FC", "Inline cabinet blower, forward curved" },
        { "785", "Calder Fan Co.", "CBX", "" },
        { "5785", "Northwind Air", "BDI-FC Insulated", "Compare acoustic lining thickness" },
        { "5785", "Meridian Air Systems", "QCB", "" },
        { "485", "Calder Fan Co.", "RFE-FC", "Roof exhauster, forward curved" },
        { "285", "Meridian Air Systems", "FSU", "Filtered supply, end intake" },
        { "RKR", "Northwind Air", "SFS-SI", "Side intake" },
        { "GK", "Northwind Air", "UB-BI", "Utility set, arrangement 10" },
        { "GK", "Calder Fan Co.", "UTX", "" },
        { "GK", "Meridian Air Systems", "SWB", "Check outlet velocity at the same size" },
        { "885", "Calder Fan Co.", "UFC", "Forward curved utility set" },
        { "XRH-B", "Northwind Air", "SQI-B", "Square inline, belt drive" },
        { "XRH-D", "Northwind Air", "SQI-D", "Square inline, direct drive" },
        { "XQJ-AF", "Meridian Air Systems", "PLG-AF", "Plenum fan, airfoil" },
        { "XQJ-AF", "Calder Fan Co.", "PLX", "" },
        { "E", "Meridian Air Systems", "DWB", "DWDI housed blower" },
        { "EDD", "Meridian Air Systems", "DDB", "Direct drive DWDI blower" },
        { "GXBP", "Calder Fan Co.", "SDB", "Spun aluminum downblast" },
        { "GXC", "Calder Fan Co.", "SUB-R", "Upblast restaurant exhauster" },
        { "MPL", "Northwind Air", "HRE", "Horizontal restaurant exhauster" },
        // Two smaller makers; an entry without a comparable series, a note on several lines and
        // rows without a series or a maker, which the cross reference leaves out.
        { "785", "Harrow Ventilation", "HV-IB", "Belt drive inline cabinet.\r\nMotor inside the cabinet." },
        { "GK", "Harrow Ventilation", "", "No comparable utility set." },
        { "XQJ-AF", "Kestrel Aire", "KPF",
            "Plenum fan, airfoil.\r\nCompare inlet cone losses;\r\nwall effects not included." },
        { "E", "Kestrel Aire", "KDW", "" },
        { "", "Kestrel Aire", "KX", "A row without a series" },
        { "885", "", "U-9", "A row without a maker" },
    };
    PriceRowWriter rows(db, QStringLiteral("Cross Reference"));
    int number = 0;
    for (const Entry& e : entries)
        rows.insert({ { "Number", ++number }, { "Tarno Series", QString::fromLatin1(e.series) },
            { "Manufacturer", QString::fromLatin1(e.maker) },
            { "Manufacturer Series", QString::fromLatin1(e.makerSeries) },
            { "Notes", QString::fromLatin1(e.notes) } });
}

} // namespace demodata
