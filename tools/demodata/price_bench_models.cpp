/*
 * Keeps two fixed tables, one of series and one of blower models, and writes them as rows of the
 * price database's [Series] and [Blowers] tables. The blower table also decides which accessory
 * sizes WriteBenchOptions indexes for a series and which names MotorCodedModels returns, so one
 * new row there can change several results. WriteBenchBlowers goes further and reads rows back
 * from [Blowers] to derive heavy-shaft and insulated builds, so the catalogue's own blowers have
 * to be stored before it runs; a build whose source row is absent is skipped. WriteWorkbenchFiles
 * is separate and writes to the data folder, not to the database.
 */
#include "demodata/price_bench_models.h"

#include "demodata/demo_catalogue.h"
#include "demodata/price_rows.h"
#include "shell/text_helpers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace demodata {

namespace {

// Must end in a slash, because WriteBenchSeries appends relative paths straight to it.
const QString kSite = QStringLiteral("https://www.tarno.example/HVAC/");

// One row for the [Series] table, filled by position. Swapping two neighbouring bool values still
// compiles, so count the places when editing a row. The texts are read as Latin-1, so characters
// outside ASCII in a UTF-8 source would come out wrong.
struct BenchSeries {
    const char* code;
    const char* notes;
    bool beltDrive = false;
    bool showPhase = false;
    bool subgroups = false;
    QVariant include {}; // Null: every standard motor
    QVariant exclude {};
    bool carbonFilters = false;
    bool noBox = false;
    bool noCover = false;
    bool noEnclosure = false;
    bool noSwitch = false;
};

// The list is built at the first call and shared from then on, so the reference stays valid until
// the program ends. KTZ-D, VJNUB and VJNDB have blowers in BenchBlowerRows but no row here, so
// WriteBenchSeries does not write their settings.
const QList<BenchSeries>& BenchSeriesRows()
{
    static const QList<BenchSeries> rows {
        { "NG",
            "Inline centrifugal fans with the motor in the housing. The model code gives the motor: "
            "horsepower in hundredths, M for 208-230/460 V three phase, P for 575 V.",
            false, true, false, {}, {}, false, true, true, false, false },
        { "GFV",
            "Ceiling exhaust fans for washrooms and small offices. Plug-in motor: no disconnect switch "
            "is needed.",
            false, false, false, {}, {}, false, false, false, false, true },
        { "MW",
            "Wall exhaust fans, direct drive. Choose the motor phase and the wall configuration to narrow "
            "the list.",
            false, true, true, {}, QStringLiteral("XP_"), false, false, false, false, false },
        { "MWV",
            "Wall exhaust fans with a variable-speed motor; a drive can be added for three-phase models.",
            false, true, false, QStringLiteral("STD_XP_"), QStringLiteral("HE_XP_"), false, false, false,
            false, false },
        { "RNG", "Roof exhausters, direct drive, spun aluminium hood.", false, true, false, {}, {}, false,
            false, false, true, false },
        // The EC duct blowers come with their motor; the insulated cabinet is a model of its own.
        { "785DD-EC",
            "Inline duct blowers, direct drive with an EC motor and speed control. Tick the insulated "
            "cabinet to order the 785DDI-EC build of the same size.",
            false, false, false, {}, {}, false, false, false, false, false },
        { "785DDI-EC",
            "Inline duct blowers, direct drive with an EC motor, cabinet lined with 1 in. insulation.", false,
            false, false, {}, {}, false, false, false, false, false },
    };
    return rows;
}

// One row for the [Blowers] table, filled by position. The minimum horsepower and the VFD flag are
// QVariants because some rows leave them null, which a double or a bool could not express. To set
// insulatedPart, a row must also spell out us and canada, which come before it.
struct BenchBlower {
    const char* series;
    const char* model;
    const char* description; // empty: none written
    double usPrice;
    QVariant minHp;
    double maxHp;
    bool motor;
    bool drives;
    bool mounting;
    QVariant vfd;
    double wheel;
    int subModel;
    bool phase1;
    bool phase208;
    bool phase575;
    bool us = true;
    bool canada = true;
    const char* insulatedPart = ""; // the model whose part number is the insulated build's
};

// Gives a yes/no value the QVariant type of the vfd field, so that flagged rows and the row with a
// null VFD can stand in the same list.
QVariant Flag(bool value)
{
    return YesNo(value);
}

// The order of rows matters a little: MotorCodedModels returns the names in it, and
// WriteBenchOptions adds accessory sizes in the order their wheels first appear. WriteBenchBlowers
// also writes the model name as the part number, so an insulatedPart here has to equal the model
// name of the insulated row, as 785DD-EC10-INS does.
const QList<BenchBlower>& BenchBlowerRows()
{
    // Direct drives carry their motor: [Motor], [Drives] and [Mounting] False, the horsepower
    // range is the motor's own.
    static const QList<BenchBlower> rows {
        { "NG", "NG10-0025", "NG-10 inline centrifugal fan, 1/4 HP 115 V", 640, 0.25, 0.25, false, false,
            false, Flag(false), 10.5, 0, true, false, false },
        { "NG", "NG12-0050M", "NG-12 inline centrifugal fan, 1/2 HP 208-230/460 V", 790, 0.5, 0.5, false,
            false, false, Flag(true), 12.25, 0, false, true, false },
        { "NG", "NG12-0075P", "NG-12 inline centrifugal fan, 3/4 HP 575 V", 860, 0.75, 0.75, false, false,
            false, Flag(true), 12.25, 0, false, false, true },
        { "GFV", "GFV08-100167", "GFV-8 ceiling exhaust fan, 1/6 HP 115 V", 310, 0.167, 0.167, false, false,
            false, Flag(false), 8, 0, true, false, false },
        { "GFV", "GFV10-100333M", "GFV-10 ceiling exhaust fan, 1/3 HP 208-230/460 V", 420, 0.33, 0.33, false,
            false, false, Flag(true), 10, 0, false, true, false },
        { "MW", "MW12-0033", "MW-12 wall exhaust fan, 1/3 HP 115 V", 520, 0.33, 0.33, false, false, false,
            Flag(false), 12, 0, true, false, false },
        { "MW", "MW12BGS-0033", "MW-12 wall exhaust fan with cabinet backguard and shutter, 1/3 HP 115 V",
            690, 0.33, 0.33, false, false, false, Flag(false), 12, 1, true, false, false },
        { "MW", "MW12RJS-0033", "MW-12 wall exhaust fan with front sleeve and shutter, 1/3 HP 115 V", 720,
            0.33, 0.33, false, false, false, Flag(false), 12, 2, true, false, false },
        { "MW", "MW12RJB-0033", "MW-12 wall exhaust fan with rear sleeve and back guard, 1/3 HP 115 V", 735,
            0.33, 0.33, false, false, false, Flag(false), 12, 3, true, false, false },
        // The shuttered builds with the motorized damper in place of the gravity shutter: not
        // listed on their own, the cart orders them when the damper is ticked.
        { "MW", "MW12BGX-0033",
            "MW-12 wall exhaust fan with cabinet backguard and motorized damper, 1/3 HP 115 V", 875, 0.33,
            0.33, false, false, false, Flag(false), 12, 1, true, false, false, false, false },
        { "MW", "MW12RJX-0033", "MW-12 wall exhaust fan with front sleeve and motorized damper, 1/3 HP 115 V",
            905, 0.33, 0.33, false, false, false, Flag(false), 12, 2, true, false, false, false, false },
        { "MW", "MW12-0050M", "MW-12 wall exhaust fan, 1/2 HP 208-230/460 V", 610, 0.5, 0.5, false, false,
            false, Flag(true), 12, 0, false, true, false },
        { "MW", kCanadaOnlyModel, "MW-16 wall exhaust fan, 3/4 HP 575 V", 780, 0.75, 0.75, false, false,
            false, Flag(true), 16, 0, false, false, true, false, true },
        { "MW", kUsOnlyModel, "MW-16 wall exhaust fan, 1-1/2 HP 208-230/460 V", 940, 1.5, 1.5, false, false,
            false, Flag(true), 16, 0, false, true, false, true, false },
        { "MWV", "MWV14-0050M", "MWV-14 variable-speed wall fan, 1/2 HP 208-230/460 V", 880, 0.5, 0.5, false,
            false, false, Flag(true), 14, 0, false, true, false },
        { "MWV", "MWV18-0100M", "MWV-18 variable-speed wall fan, 1 HP 208-230/460 V", 1120, 1.0, 1.0, false,
            false, false, Flag(true), 18, 0, false, true, false },
        { "MWV", "MWV18-0100P", "MWV-18 variable-speed wall fan, 1 HP 575 V", 1180, 1.0, 1.0, false, false,
            false, Flag(true), 18, 0, false, false, true },
        { "RNG", "RNG13-0050", "RNG-13 direct-drive roof exhauster, 1/2 HP 115 V", 980, 0.5, 0.5, false,
            false, false, Flag(false), 13, 0, true, false, false },
        { "RNG", "RNG15-0075M", "RNG-15 direct-drive roof exhauster, 3/4 HP 208-230/460 V", 1090, 0.75, 0.75,
            false, false, false, Flag(true), 15, 0, false, true, false },
        { "KTZ-D", "KTZ-D10-100333M", "KTZ-D-10 kitchen exhaust fan, 1/3 HP 208-230/460 V", 1260, 0.33, 0.33,
            false, false, false, Flag(true), 10, 0, false, true, false },
        { "KTZ-D", "KTZ-D12-0100M", "KTZ-D-12 kitchen exhaust fan, 1 HP 208-230/460 V", 1480, 1.0, 1.0, false,
            false, false, Flag(true), 12, 0, false, true, false },
        { "KTZ-D", "KTZ-D16-0150P", "KTZ-D-16 kitchen exhaust fan, 1-1/2 HP 575 V", 1720, 1.5, 1.5, false,
            false, false, Flag(true), 16, 0, false, false, true },
        { "785DD-EC", "785DD-EC10", "785DD-EC-10 inline duct blower, EC motor 1/2 HP 115 V", 1890, 0.5, 0.5,
            false, false, false, Flag(false), 10, 0, true, false, false, true, true, "785DD-EC10-INS" },
        { "785DD-EC", "785DD-EC12", "785DD-EC-12 inline duct blower, EC motor 1 HP 208-230 V", 2140, 1.0, 1.0,
            false, false, false, Flag(false), 12, 0, true, true, false, true, true, "785DD-EC12-INS" },
        { "785DDI-EC", "785DD-EC10-INS",
            "785DD-EC-10 inline duct blower, insulated cabinet, EC motor 1/2 HP 115 V", 2260, 0.5, 0.5, false,
            false, false, Flag(false), 10, 0, true, false, false },
        { "785DDI-EC", "785DD-EC12-INS",
            "785DD-EC-12 inline duct blower, insulated cabinet, EC motor 1 HP 208-230 V", 2510, 1.0, 1.0,
            false, false, false, Flag(false), 12, 0, true, true, false },
        // Belt drives: the motor branch, the mounting and the drive are chosen on the bench. Sizes
        // the catalogue's curves do not cover are sold from the price list.
        { "VJNUB", kModelWithoutMounting, "VJN-090 upblast roof exhauster, belt drive", 1150, 0.25, 1.0, true,
            true, false, Flag(true), 9, 0, true, true, true },
        { "VJNUB", kModelWithoutMotor, "VJN-100 upblast roof exhauster, belt drive, motor by others", 1240,
            0.25, 1.5, false, true, true, Flag(true), 10, 0, true, true, true },
        { "VJNDB", kModelWithoutDescription, "", 1180, 0.25, 1.5, true, true, true, Flag(false), 10, 0, true,
            true, true },
        { "VJNDB", kModelWithoutMinimumHp, "VJN-420 downblast roof exhauster, belt drive", 5950, QVariant(),
            25.0, true, true, true, Flag(true), 42, 0, false, true, true },
        { "RNGB", "RNGB15", "RNGB-15 belt-drive roof exhauster", 1350, 0.25, 2.0, true, true, true,
            Flag(true), 15, 0, true, true, true },
        { "RNGB", "RNGB18", "RNGB-18 belt-drive roof exhauster", 1560, 0.33, 3.0, true, true, true,
            Flag(true), 18, 0, true, true, true },
        // Square inline fans: fixed performance by motor, sold without a [Series] row.
        { "Q", "Q12-1V", "Q-12 inline square fan, 1/4 HP, speed control", 690, 0.25, 0.25, false, false,
            false, Flag(false), 12, 0, true, false, false },
        { "Q", "Q14-1VHE", "Q-14 inline square fan, 1/3 HP high efficiency, speed control", 860, 0.33, 0.33,
            false, false, false, Flag(false), 14, 0, true, false, false },
        { "Q", kModelWithNullVfd, "Q-16 inline square fan, 1/2 HP, two speed", 915, 0.5, 0.5, false, false,
            false, QVariant(), 16, 0, true, false, false },
    };
    return rows;
}

// The accessory bands by wheel size (in; both ends included), as the catalogue's options.
struct Band {
    const char* suffix;
    double minWheel;
    double maxWheel;
};
// The bands leave small gaps instead of overlapping, so a wheel matches at most one: 12.25 falls
// in "12", 13 in "20" and 42 in none. WriteBenchOptions counts to 3 and uses the band number as
// index into its price lists, so a fourth band needs that limit and each price list extended.
const Band kBands[] { { "12", 0, 12.99 }, { "20", 13, 20.99 }, { "30", 21, 30.99 } };

// Prices one part for a whole series or for a single model; the callers fill one of the two and
// leave the other empty.
PriceRow IndexRow(const QString& series, const QString& model, const QString& part, const char* reference,
    double usPrice, double weight)
{
    // Packing adds 2 to the net weight, so 4 ships as 6. A weight of 0 stays 0 in both columns.
    PriceRow row { { "Series", series }, { "Model", model }, { "Part Number", part },
        { "Reference", QString::fromLatin1(reference) }, { "Multiplier", 1 }, { "Net Weight", weight },
        { "Ship Weight", weight > 0 ? weight + 2 : 0.0 }, { "Exclusive", QString() },
        { "Obsolete", YesNo(false) } };
    AddPrices(row, ListPrice(usPrice));
    return row;
}

// Describes a part without a price. The price is in the IndexRow of the same part number, so a new
// option needs both rows with the number spelled alike. The flags start as no and callers pass
// nothing to change them.
PriceRow BenchOptionRow(const QString& part, const QString& description, int listOrder, const QString& notes)
{
    return { { "Part Number", part }, { "Description", description }, { "Notes", notes },
        { "Graphic File", QString() }, { "Carbon Filter", YesNo(false) },
        { "Disconnect Switch", YesNo(false) }, { "DS Box", YesNo(false) }, { "DS Cover", YesNo(false) },
        { "DS Enclosure", YesNo(false) }, { "By Wheel Size", YesNo(false) }, { "Multiple Quantity", 1 },
        { "List Order", listOrder }, { "US", YesNo(true) }, { "Canada", YesNo(true) },
        { "Obsolete", YesNo(false) } };
}

// A picture of an option, a part or a fan: its outline on white with its code below.
QImage OptionPicture(const QString& part)
{
    QImage image(240, 180, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 3));
    const QPointF centre(120, 78);
    if (part == QLatin1String("PartRC")) {
        p.drawPolygon(QPolygonF({ QPointF(40, 60), QPointF(160, 60), QPointF(200, 30), QPointF(80, 30) }));
        p.drawRect(QRectF(40, 60, 120, 70));
        p.drawLine(QPointF(160, 130), QPointF(200, 100));
        p.drawLine(QPointF(200, 30), QPointF(200, 100));
    } else if (part == QLatin1String("FanMW")) {
        p.drawRect(QRectF(50, 18, 140, 120));
        p.drawEllipse(centre, 52, 52);
        p.drawEllipse(centre, 10, 10);
    } else if (part == QLatin1String("OptBDD")) {
        p.drawRect(QRectF(50, 18, 140, 120));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(58, 32 + i * 22), QPointF(182, 40 + i * 22));
    } else {
        // Any name without a drawing of its own ends here and gets a circle with upright bars: six
        // for OptIG, four for the others.
        p.drawEllipse(centre, 62, 62);
        const int bars = part == QLatin1String("OptIG") ? 7 : 5;
        for (int i = 1; i < bars; ++i) {
            // The circle spans x from 58 to 182, and the bars split those 124 px evenly. With bars
            // = 5 they stand at 82.8, 107.6, 132.4 and 157.2.
            const double x = 58 + i * 124.0 / bars;
            // Half the chord of the circle at x, so that a bar ends on the outline. At x = 82.8
            // the distance from the centre is 37.2 and h is 49.6. The max keeps a negative value
            // out of the square root.
            const double h = std::sqrt(std::max(0.0, 62.0 * 62.0 - (x - 120) * (x - 120)));
            p.drawLine(QPointF(x, centre.y() - h), QPointF(x, centre.y() + h));
        }
    }
    QFont font;
    font.setPixelSize(18);
    p.setFont(font);
    QString label = part;
    // OptBDD becomes BDD and FanMW becomes MW. The loop goes on after a match, so a name that
    // still began with a later prefix would lose that one too.
    for (const char* prefix : { "Opt", "Part", "Fan" })
        if (label.startsWith(QLatin1String(prefix)))
            label.remove(0, int(qstrlen(prefix)));
    p.drawText(QRectF(0, 148, 240, 28), Qt::AlignCenter, label);
    return image;
}

} // namespace

// Adds three new parts with their prices and then indexes accessories for the direct-drive series.
// The parts composed in the loop, such as IG-12, get a price here but no [Options] row, as they
// belong to the catalogue's own options.
void WriteBenchOptions(platform::SqlDatabase& db)
{
    PriceRowWriter options(db, QStringLiteral("Options"));
    PriceRowWriter index(db, QStringLiteral("Option Index"));
    options.insert(BenchOptionRow(QStringLiteral("MDX"), QStringLiteral("Motorized Damper Actuator, 115 V"),
        24, QStringLiteral("Replaces the gravity shutter's counterweight; wired to the fan's starter.")));
    options.insert(BenchOptionRow(QStringLiteral("SPC-Q"), QStringLiteral("Speed Control, wall mounted"), 25,
        QStringLiteral("Solid-state control with off position, for the V models' PSC motors.")));
    options.insert(BenchOptionRow(
        QStringLiteral("CRD"), QStringLiteral("Ceiling Radiation Damper, 1-hour rated"), 26, QString()));

    // The direct-drive accessories of the catalogue's bands: guard, backdraft damper,
    // isolators and coating, by the bands the series' wheels fall in.
    const QList<QPair<const char*, QList<double>>> sized { { "IG", { 55, 75, 110 } },
        { "BDD", { 140, 230, 390 } }, { "ISOR", { 95, 120, 160 } }, { "EPX", { 120, 160, 290 } } };
    // Series left out of this list, such as KTZ-D and 785DD-EC, get no accessories from the loop
    // below. RNGB is a belt drive but is included.
    const QStringList directSeries { "NG", "GFV", "MW", "MWV", "RNG", "RNGB", "Q" };
    for (const QString& series : directSeries) {
        // Collects the band numbers that the series' wheels fall in, each once. MW has wheels of
        // 12 and 16 in. and gets bands 0 and 1; NG has 10.5 and 12.25 and gets band 0 alone.
        QList<int> bands;
        for (const BenchBlower& b : BenchBlowerRows()) {
            if (series != QLatin1String(b.series))
                continue;
            for (int i = 0; i < 3; ++i)
                if (b.wheel >= kBands[i].minWheel && b.wheel <= kBands[i].maxWheel && !bands.contains(i))
                    bands.append(i);
        }
        // For MW this yields IG-12 at 55 and IG-20 at 75, with net weights 4 and 7. RNG gets
        // BDD-20 at 230 this way, keyed by series; the RNG13 row after the loop prices the same
        // part again, keyed by model.
        for (const auto& [part, prices] : sized) {
            // Ceiling fans hang from the joists: no isolators.
            if (series == QLatin1String("GFV") && QLatin1String(part) == QLatin1String("ISOR"))
                continue;
            for (int band : bands)
                index.insert(IndexRow(series, QString(),
                    QStringLiteral("%1-%2").arg(QLatin1String(part), QLatin1String(kBands[band].suffix)),
                    part, prices[band], 4 + band * 3));
        }
    }
    // The 13 in. roof exhauster's backdraft damper was also entered under its size.
    index.insert(IndexRow(QString(), QStringLiteral("RNG13"), QStringLiteral("BDD-20"), "BDD", 230, 9));
    // The shuttered wall fans: the actuator, which the list offers only on "BGS" and "RJS" builds.
    index.insert(IndexRow(QStringLiteral("MW"), QString(), QStringLiteral("MDX"), "MDX", 185, 3));
    index.insert(IndexRow(QStringLiteral("MWV"), QString(), QStringLiteral("MDX"), "MDX", 185, 3));
    // The series column holds Q-V here, not the plain Q under which BenchBlowerRows lists the
    // square fans. The two spellings are different keys, so do not merge them.
    for (const char* series : { "Q-V", "VN-V" })
        index.insert(
            IndexRow(QString::fromLatin1(series), QString(), QStringLiteral("SPC-Q"), "SPC", 145, 1));
    // Ceiling fans pass through rated ceilings: the radiation damper.
    index.insert(IndexRow(QStringLiteral("GFV"), QString(), QStringLiteral("CRD"), "CRD", 210, 6));
}

// Drawing the labels uses fonts, so a QGuiApplication must exist before this is called, as for the
// pictures of the icons folder.
void WriteWorkbenchFiles(const QString& dataFolder)
{
    const QDir data(dataFolder);
    // Creates the data folder as well when it is missing and succeeds if both exist. It has to
    // come first, since neither QImage::save nor QFile::open creates folders.
    data.mkpath(QStringLiteral("icons"));
    const QDir icons(data.filePath(QStringLiteral("icons")));
    for (const char* name : { "OptIG", "OptOG", "OptBDD", "PartRC", "FanMW" })
        OptionPicture(QString::fromLatin1(name))
            .save(icons.filePath(QString::fromLatin1(name) + ".jpg"), "JPG", 90);
    // A picture that was copied but never written.
    QFile empty(icons.filePath(QStringLiteral("OptEPX.jpg")));
    // Opening for writing creates the file or cuts an existing one to zero bytes. OptEPX is
    // deliberately absent from the names drawn above; adding it there would have its picture
    // emptied here.
    if (empty.open(QIODevice::WriteOnly))
        empty.close();
    // Only the marker's presence counts.
    QFile marker(data.filePath(QStringLiteral("UserAddedItems.dat")));
    if (marker.open(QIODevice::WriteOnly))
        marker.write("User added options are on.\r\n");
}

// The filter behind MotorCodedModels. The 785DD-EC and Q fans also come with their motor but are
// not listed, so their names are not returned there.
const QStringList& MotorisedBenchSeries()
{
    static const QStringList codes { "NG", "GFV", "MW", "MWV", "RNG", "KTZ-D" };
    return codes;
}

// Takes each row of the listed series in table order, whatever its us and canada flags say.
// MW12BGX-0033 is therefore included although it is offered in neither country.
QStringList MotorCodedModels()
{
    QStringList models;
    for (const BenchBlower& b : BenchBlowerRows())
        if (MotorisedBenchSeries().contains(QLatin1String(b.series)))
            models << QString::fromLatin1(b.model);
    return models;
}

const QStringList& SeriesWithoutSeriesRow()
{
    // A belt-drive line and a fixed-performance family that were never given their settings.
    static const QStringList codes { "RNGB", "Q" };
    return codes;
}

// Returns the first model in catalogue order that is belt driven, shows its shaft and has a heavy
// shaft thicker than the standard one, or an empty string if there is none. WriteBenchBlowers
// builds its heavy-shaft row from this model, so reordering the catalogue can move that row to
// another fan.
QString TwoShaftModel()
{
    for (const DemoModel& m : DemoModels())
        if (m.series->beltDrive && m.series->showShaft && m.heavyShaftDiameter > m.shaftDiameter)
            return m.model;
    return {};
}

int WriteBenchSeries(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("Series"));
    for (const BenchSeries& s : BenchSeriesRows()) {
        const QString code = QString::fromLatin1(s.code);
        // File names use underscores, so 785DD-EC gives 785DD_EC_Series. The replacement works on
        // a copy because replace changes the string in place and the [Series] column needs the
        // dashes.
        const QString file = QString(code).replace(QLatin1Char('-'), QLatin1Char('_'));
        rows.insert({
            { "Series", code },
            { "Notes", QString::fromLatin1(s.notes) },
            { "Drives", YesNo(s.beltDrive) },
            { "Show Shaft", YesNo(false) },
            { "ShowPhase", YesNo(s.showPhase) },
            { "Subgroups", YesNo(s.subgroups) },
            { "Include", s.include },
            { "Exclude", s.exclude },
            { "SeriesURL", kSite + QStringLiteral("Price_List_Fans/%1_Series").arg(file) },
            { "CurvesURL", kSite + QStringLiteral("Documents/Curves/%1_Curves.pdf").arg(file) },
            { "CADURL", kSite + QStringLiteral("Documents/CAD/%1_Drawings.zip").arg(file) },
            { "CatalogueURL", kSite + QStringLiteral("Documents/Catalogues/%1_Catalogue.pdf").arg(file) },
            { "InstallationGuideURL", kSite + QStringLiteral("Documents/IOM/%1_IOM.pdf").arg(file) },
            { "Carbon Filters", YesNo(s.carbonFilters) },
            { "No DS Box", YesNo(s.noBox) },
            { "No DS Cover", YesNo(s.noCover) },
            { "No DS Enclosure", YesNo(s.noEnclosure) },
            { "No Disconnect Switch", YesNo(s.noSwitch) },
            { "Obsolete", YesNo(false) },
        });
    }
    return rows.count();
}

// Writes the fixed rows first, then the builds derived from rows already stored, and last the
// motors shipped loose. The derived builds are queried from the database, so the catalogue's
// blowers must be in [Blowers] by then.
int WriteBenchBlowers(platform::SqlDatabase& db)
{
    PriceRowWriter blowers(db, QStringLiteral("Blowers"));
    for (const BenchBlower& b : BenchBlowerRows()) {
        const QString model = QString::fromLatin1(b.model);
        // Direct drives weigh about 4 lb per inch of wheel; belt drives twice that.
        const double weight = b.wheel * (b.drives ? 8.0 : 4.0) + 12;
        // Weight and shaft both follow the drives flag, not the motor flag. NG12-0050M weighs
        // 12.25 * 4 + 12 = 61 net and 76 shipped; RNGB15 weighs 15 * 8 + 12 = 132 and 147, with a
        // 1.0 in. shaft. The shaft limits are exclusive: a 12 in. wheel already takes 1.0 and a 20
        // in. wheel 1.4375. The model without a motor keeps its drives and counts as a belt drive.
        PriceRow row {
            { "Series", QString::fromLatin1(b.series) },
            { "Model", model },
            { "Description", QString::fromLatin1(b.description) },
            { "Part Number", model },
            { "Insulated Part Number", QString::fromLatin1(b.insulatedPart) },
            { "US", YesNo(b.us) },
            { "Canada", YesNo(b.canada) },
            { "Minimum HP", b.minHp },
            { "Maximum HP", b.maxHp },
            { "Motor", YesNo(b.motor) },
            { "Drives", YesNo(b.drives) },
            { "Mounting", YesNo(b.mounting) },
            { "VFD", b.vfd },
            // Belt drives: the standard shaft of the wheel size; direct drives have none of their own.
            { "Shaft Diameter",
                !b.drives          ? 0.0
                    : b.wheel < 12 ? 0.75
                    : b.wheel < 20 ? 1.0
                                   : 1.4375 },
            { "Wheel Size", Money(Currency::fromDouble(b.wheel)) },
            { "SubModel", b.subModel },
            { "Phase1", YesNo(b.phase1) },
            { "Phase3_208", YesNo(b.phase208) },
            { "Phase3_575", YesNo(b.phase575) },
            { "Net Weight", weight },
            { "Ship Weight", weight + 15 },
            // The wall fans have their picture; the others show none.
            { "Graphic File",
                QLatin1String(b.series) == QLatin1String(kWallSeries) ? QStringLiteral("FanMW.jpg")
                                                                      : QString() },
            { "Obsolete", YesNo(false) },
        };
        // The price columns are not in the list above, so they have to be added before the row is
        // inserted.
        AddPrices(row, ListPrice(b.usPrice));
        blowers.insert(row);
    }

    // The heavy-shaft build of one belt-drive model is a row of its own, from a larger motor on.
    const QString twoShaft = TwoShaftModel();
    const DemoModel* m = FindModel(twoShaft);
    // There may be no model with two shafts. The same pointer is tested again for the last [Not
    // Mounted] row.
    if (m) {
        const QList<QSqlRecord> base
            = db.rows(QStringLiteral("select * from [Blowers] where [Model]=?"), { twoShaft });
        if (!base.isEmpty()) {
            const QSqlRecord& r = base.first();
            PriceRow row;
            for (int i = 0; i < r.count(); ++i) {
                const QString column = r.fieldName(i);
                // The ID belongs to the row being copied. Carrying it over would give two blowers
                // the same one.
                if (column == QLatin1String("Blower ID"))
                    continue;
                row.append({ column, r.value(i) });
            }
            // The reference lets the loop change the copied row in place; columns not named here
            // keep the base row's value. Model is one of these, so the two builds share a name and
            // differ by shaft and part number. The maximum horsepower stays too, while the minimum
            // is chosen from the middle of the range: for 1 to 5 HP the value looked up is 3. The
            // price is based on 1.08 times the model's, so 1000 goes into ListPrice as 1080.
            for (auto& [column, value] : row) {
                if (column == QLatin1String("Shaft Diameter"))
                    value = m->heavyShaftDiameter;
                else if (column == QLatin1String("Part Number"))
                    value = m->partNumber + QStringLiteral("-HS");
                else if (column == QLatin1String("CW Part Number"))
                    value = m->partNumber + QStringLiteral("-HS-CW");
                else if (column == QLatin1String("Minimum HP"))
                    value = MotorHpWithin((m->minHp + m->maxHp) / 2);
                else if (column == QLatin1String("US Price"))
                    value = Money(ListPrice(m->usPrice.toDouble() * 1.08));
                else if (column == QLatin1String("Canada Price"))
                    value = Money(CanadianPrice(ListPrice(m->usPrice.toDouble() * 1.08)));
            }
            blowers.insert(row);
        }
    }

    // The insulated cabinet of a 785 duct blower is ordered as the size's name followed by
    // "INS": the same build and price as the 785INS model of that size, under the name the
    // cart gives it and a part number of its own (the maker's price updates keep one blower per
    // part number and delete the others).
    for (const DemoModel& plain : DemoModels()) {
        if (plain.series->code != QLatin1String("785"))
            continue;
        // The inner query reads the insulated part number from the plain size's row, and the outer
        // one finds the 785INS blower that carries it. The condition on the model leaves out the
        // copy made below: once the update has run, the plain size's number leads to that copy,
        // which must not be copied again.
        const QList<QSqlRecord> insulated
            = db.rows(QStringLiteral("select * from [Blowers] where [Series]='785INS' and [Part Number]=? "
                                     "and [Model]<>?"),
                { db.scalar(QStringLiteral("select [Insulated Part Number] from [Blowers] where [Model]=?"),
                      { plain.model }),
                    plain.model + QStringLiteral("INS") });
        // A size with no insulated counterpart gets no extra row, and its own part number
        // reference stays as it was.
        if (insulated.isEmpty())
            continue;
        const QSqlRecord& r = insulated.first();
        PriceRow row;
        for (int i = 0; i < r.count(); ++i) {
            const QString column = r.fieldName(i);
            if (column == QLatin1String("Blower ID"))
                continue;
            QVariant value = r.value(i);
            // For a plain model P the copy is named P followed by INS, and its part number is the
            // same text with a B in front. Series and prices come over unchanged, so the copy
            // remains in series 785INS.
            if (column == QLatin1String("Model"))
                value = plain.model + QStringLiteral("INS");
            else if (column == QLatin1String("Part Number"))
                value = QStringLiteral("B") + plain.model + QStringLiteral("INS");
            row.append({ column, value });
        }
        blowers.insert(row);
        // The plain size's insulation adder names the same build.
        db.execute(QStringLiteral("update [Blowers] set [Insulated Part Number]=? where [Model]=?"),
            { QStringLiteral("B") + plain.model + QStringLiteral("INS"), plain.model });
    }

    // Motors that would overhang the housing are shipped loose: the largest motors of a utility
    // set, the largest of a roof exhauster, and on the series listed with their shaft sizes a
    // model is looked up under its listed text (the heavy-shaft build as well).
    PriceRowWriter notMounted(db, QStringLiteral("Not Mounted"));
    for (double hp : { 7.5, 10.0 })
        notMounted.insert({ { "Model", QStringLiteral("815-II") }, { "HP", hp } });
    notMounted.insert({ { "Model", QStringLiteral("VJN150-UB") }, { "HP", 2 } });
    // The text is the model, a colon, two spaces and the shaft diameter as a fraction. The spaces
    // are part of the key, so a change here has to match how the model is listed.
    if (const DemoModel* listed = FindModel(QStringLiteral("GK-18")))
        notMounted.insert({ { "Model", QStringLiteral("GK-18:  ") + InchesToFraction(listed->shaftDiameter) },
            { "HP", listed->maxHp } });
    // Uses the thicker shaft in the text, so it names the heavy-shaft build and not the standard
    // one. From 5 HP up the motor size is looked up with MotorHpWithin; below that the model's
    // maximum is taken as it is, so 3 stays 3.
    if (m)
        notMounted.insert(
            { { "Model", twoShaft + QStringLiteral(":  ") + InchesToFraction(m->heavyShaftDiameter) },
                { "HP", m->maxHp >= 5 ? MotorHpWithin(m->maxHp) : m->maxHp } });
    // The count comes from the [Blowers] writer alone. The [Not Mounted] rows go through a writer
    // of their own, and the updates of insulated part numbers pass through neither.
    return blowers.count();
}

} // namespace demodata
