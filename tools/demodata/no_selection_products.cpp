/*
 * Fills the price database with fans that are picked by size from a list rather than by
 * performance, and paints the JPEG sheets that go with them. Constant tables hold the sizes and
 * submittal names, and most other figures are worked out from the size by small formulas. One path
 * writes a product table per family and then the Series and Blowers rows that price the same
 * models, so both must take shared values from the same tables and helpers. The other path turns
 * the tables into picture descriptions, paints each one as a product sheet and saves it to the
 * icons folder. The two paths share no state but the tables, yet file names and page counts have
 * to agree between them.
 */
#include "demodata/no_selection_products.h"

#include "demodata/demo_catalogue.h"
#include "demodata/demo_folder.h"
#include "demodata/price_rows.h"
#include "demodata/product_sheet.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace demodata {

namespace {

// Selects the motif that DrawProduct paints. Some values share a branch there and differ only in a
// detail, such as the number of blades.
enum class Drawing { Hvls, Bucket, Circulator, Exhauster, Grille, CeilingFan, Inline };

// A page picture to write: file name in the icons folder, sheet title and subtitle, the drawing.
struct Picture {
    // Used exactly as written, including endings in capitals or without a dot; the image format
    // does not depend on it.
    QString file;
    QString title;
    QString subtitle;
    Drawing drawing;
    // Counts from 1, because Sheet uses page - 1 as the index of the heading. Entries that leave
    // out both numbers describe a single-page sheet.
    int page = 1;
    int pages = 1;
};

// Takes a row number counted from 0, so callers that have already advanced a 1-based order pass
// order - 1. Rows 0, 1 and 2 give no, yes and a null value, and row 3 starts again with no.
QVariant Shade(int row)
{
    // Unshaded, shaded and never set, in turn.
    switch (row % 3) {
    case 0:
        return YesNo(false);
    case 1:
        return YesNo(true);
    default:
        return QVariant();
    }
}

// Rounds to a whole number and groups the digits with commas on every machine, because the locale
// is fixed to English: 3456.0 becomes "3,456".
QString Thousands(double value)
{
    return QLocale(QLocale::English).toString(qRound64(value));
}

// ---- HVLS fans --------------------------------------------------------------------------------

struct HvlsFamily {
    const char* series;
    const char* title;
    // Decides the weight per foot, the voltage text, the form of the motor text and the price
    // factor.
    bool ec;
    QList<int> diameters; // feet
};

// The list is built on the first call and lives until the program ends, so callers may hold the
// reference. Adding a diameter here yields a product row and a price row; adding a family also
// yields a Series row and its pictures.
const QList<HvlsFamily>& HvlsFamilies()
{
    static const QList<HvlsFamily> families {
        { "3J", "3J Direct Drive HVLS Fan", false, { 8, 10, 12, 14 } },
        { "3JEC", "3JEC EC Motor HVLS Fan", true, { 8, 10, 12, 14, 16 } },
        { "3JMPEC", "3JMPEC Compact EC HVLS Fan", true, { 6, 8, 10 } },
        { "5J", "5J Gear Drive HVLS Fan", false, { 16, 18, 20, 24 } },
        { "5JEC", "5JEC EC Motor HVLS Fan", true, { 16, 20, 24 } },
        { "6J", "6J Industrial HVLS Fan", false, { 20, 24 } },
        { "6JEC", "6JEC Industrial EC HVLS Fan", true, { 20, 24, 28 } },
        { "8JEC", "8JEC Warehouse EC HVLS Fan", true, { 24, 28, 32 } },
    };
    return families;
}

// The limits are inclusive: 8 ft gives 0.5 HP, 10 ft 0.75, 14 ft 1.0, 20 ft 1.5, 24 ft 2.0 and
// anything larger 3.0. The product row and the price row both call this, which keeps their motor
// power the same.
double HvlsHp(int feet)
{
    return feet <= 8 ? 0.5 : feet <= 10 ? 0.75 : feet <= 14 ? 1.0 : feet <= 20 ? 1.5 : feet <= 24 ? 2.0 : 3.0;
}

// The smaller fans run on a single-phase supply, the larger ones on three phases.
bool HvlsSinglePhase(int feet)
{
    return feet <= 14;
}

// Net weight in lb, before crating. An 8 ft fan comes to 60 + 8 * 8 = 124 lb, or 60 + 8 * 6 = 108
// lb with an EC motor.
int HvlsWeight(const HvlsFamily& family, int feet)
{
    return 60 + feet * (family.ec ? 6 : 8);
}

// The diameter is padded to two digits, so 8 ft in series 3J gives "3J-08". This text is the key
// that ties the product row to its Blowers row, so both writers must build it here.
QString HvlsModel(const HvlsFamily& family, int feet)
{
    return QStringLiteral("%1-%2").arg(QLatin1String(family.series)).arg(feet, 2, 10, QLatin1Char('0'));
}

void WriteHvls(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("HVLS Fans"));
    // Runs on through all the families, so that the order is unique in the table, while row
    // restarts in each family and its shading pattern begins afresh.
    int order = 0;
    for (const HvlsFamily& family : HvlsFamilies()) {
        int row = 0;
        for (int feet : family.diameters) {
            const double hp = HvlsHp(feet);
            const bool singlePhase = HvlsSinglePhase(feet);
            const double coverage = feet * 4.5; // the floor circle the fan keeps moving
            // The EC families give their motor in HP (the list relabels the column so).
            const QString motor
                = family.ec ? QString::number(hp, 'f', 2) : HpText(hp) + QStringLiteral(" HP");
            // A braced list is evaluated from left to right, so the counters advance in the order
            // written. The speed of 1500 / feet keeps the blade tip speed the same at each size.
            // For 8 ft the coverage circle is 36 ft across, about 1018 sq ft, which is rounded to
            // the nearest hundred and shown as "1,000 sq ft".
            rows.insert({ { "Series", QLatin1String(family.series) }, { "Model", HvlsModel(family, feet) },
                { "Order", ++order }, { "Shade", Shade(row++) }, { "Header", YesNo(false) },
                { "Submittal", HvlsModel(family, feet) + QStringLiteral(".pdf") }, { "Pages", 4 },
                { "Diameter", QStringLiteral("%1 ft").arg(feet) }, { "Nominal Motor", motor },
                { "Volts",
                    singlePhase
                        ? (family.ec ? QStringLiteral("100-240") : QStringLiteral("208-230"))
                        : (family.ec ? QStringLiteral("200-240/380-480") : QStringLiteral("208-230/460")) },
                { "Phase", singlePhase ? QStringLiteral("1") : QStringLiteral("3") },
                { "Max RPM", qRound(1500.0 / feet) },
                { "FLA", QString::number(hp * (singlePhase ? 8.4 : 3.0), 'f', 1) },
                { "Area of Influence",
                    Thousands(std::round(M_PI / 4 * coverage * coverage / 100) * 100)
                        + QStringLiteral(" sq ft") },
                { "Noise Level", QStringLiteral("%1 dBA").arg(40 + feet / 4) },
                { "Effective Diameter", QStringLiteral("%1 ft").arg(qRound(feet * 3.2)) },
                { "Weight", QStringLiteral("%1 lb").arg(HvlsWeight(family, feet)) } });
        }
    }
}

// ---- the other families -----------------------------------------------------------------------

constexpr int kBucketSizes[] { 16, 20, 24 };
// Shared by the product rows and the price rows, so a size added here appears in both.
constexpr int kKorvimSizes[] { 24, 36, 48 };

// Only the 16 in. size falls below the limit and gets 0.25 HP; 20 and 24 in. get 0.5 HP.
double BucketHp(int size)
{
    return size < 20 ? 0.25 : 0.5;
}

// Also the source of the motor power in the price row, through HpFromWatts: 24 in. draws 228 W,
// which makes 0.18 HP.
double KorvimWatts(int size)
{
    return size * 9.5;
}

// The motor power as the product sheet gives it, to the hundredth (BSZ-48: 1.33 HP).
double BszHp(int size)
{
    // The step at 36 in. matches the one used for speeds, voltage and phase. At 36 in. the formula
    // gives exactly 1.0 HP.
    return size < 36 ? 0.5 : std::round(size / 36.0 * 100) / 100;
}

// The maker's ceiling fan list gives the boxed fan's weight.
int CeilingFanShipWeight(int size)
{
    // The division drops the fraction, though 52, 60 and 72 all divide evenly and give 27, 29 and
    // 32 lb. PricedProducts works back from this figure to the net weight.
    return 14 + size / 4;
}

void WriteBucketFans(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("Bucket Fans"));
    // Distances in feet. Each one also forms a column name, "Airflow 3" to "Airflow 35", so a new
    // value here needs a column of that name in the table.
    const int distances[] { 3, 6, 10, 13, 15, 20, 23, 25, 30, 33, 35 };
    int order = 0;
    for (int size : kBucketSizes) {
        const double cfm = size * size * 13.5;
        // The order is advanced before Shade reads it, since the list is evaluated from left to
        // right; order - 1 is therefore the row counted from 0. The row is kept in a variable
        // because the air speed columns are still to be added.
        PriceRow row { { "Series", QStringLiteral("GZ") }, { "Model", QStringLiteral("GZ-%1").arg(size) },
            { "Order", ++order }, { "Shade", Shade(order - 1) }, { "Header", YesNo(false) },
            { "Submittal", QString() }, { "Pages", 1 },
            { "Description", QStringLiteral("%1 in. portable bucket blower, tilting drum").arg(size) },
            { "RPM", size < 20 ? QStringLiteral("1725/1140") : QStringLiteral("1140/860") },
            { "Sones", 7.5 + size * 0.25 }, { "Max Watts", size * 17 }, { "Max Amps", size * 0.16 },
            { "Airflow", Thousands(cfm) + QStringLiteral(" CFM") },
            { "Ceiling Height", QStringLiteral("to %1 ft").arg(size + 4) },
            { "Motor", QStringLiteral("%1 HP, 2 speed, 115 V").arg(HpText(BucketHp(size))) } };
        // The air speed along the floor, feet per minute, falling off with the distance.
        for (int feet : distances)
            row.append(
                { QStringLiteral("Airflow %1").arg(feet), qRound(size * 95 * std::pow(3.0 / feet, 0.7)) });
        // Inserted only now that the speeds are in. For the 16 in. size they start at 16 * 95 =
        // 1520 at 3 ft, where the falloff factor is 1, and drop to 936 at 6 ft.
        rows.insert(row);
    }
}

void WriteKorvimFans(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("Korvim Fans"));
    int order = 0;
    for (int size : kKorvimSizes) {
        // For 24 in. this is 6336 CFM; divided by 228 W it gives 27.8 CFM per watt. Both quotients
        // are taken from the unrounded values.
        const double cfm = size * size * 11.0;
        const double watts = KorvimWatts(size);
        rows.insert({ { "Series", QStringLiteral("ZG") }, { "Model", QStringLiteral("KOR-%1").arg(size) },
            { "Order", ++order }, { "Shade", YesNo(false) }, { "Header", YesNo(false) },
            { "Submittal", QString() }, { "Pages", 1 }, { "RPM", qRound(25200.0 / size) },
            { "CFM", qRound(cfm) }, { "CFM/Watt", std::round(cfm / watts * 10) / 10 },
            { "Watts", qRound(watts) }, { "Amps", std::round(watts / 115 * 100) / 100 },
            { "Efficiency", size < 36 ? QStringLiteral("IE3") : QStringLiteral("IE4") } });
    }
}

// The duct text is read by people and by code: PricedProducts takes the number before the first
// space as the duct size, so it must begin with a plain number followed by a space.
struct BlqModel {
    const char* model;
    // Goes into the table as it stands. Pictures derives the JPEG name from it by its ending, so
    // the spelling here also decides which file is written.
    const char* submittal;
    int cfm;
    const char* duct;
    const char* room;
};
constexpr BlqModel kBlqModels[] { { "BLQ-70", "BLQ-70.pdf", 70, "4 in.", "to 65 sq ft" },
    { "BLQ-110", "BLQ-110.JPG", 110, "4 in.", "to 105 sq ft" },
    { "BLQ-150", "BLQ-150", 150, "6 in.", "to 140 sq ft" } };

void WriteBlqFans(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("BLQ Fans"));
    // Header rows and performance rows share one count. Each model takes five places, so the
    // second model's header is number 6.
    int order = 0;
    for (const BlqModel& m : kBlqModels) {
        // The model's header row, then its performance at each pressure.
        rows.insert({ { "Series", QStringLiteral("BLQ") }, { "Model", QLatin1String(m.model) },
            { "Order", ++order }, { "Shade", YesNo(true) }, { "Header", YesNo(true) },
            { "Submittal", QLatin1String(m.submittal) }, { "Pages", 1 },
            { "Power", QStringLiteral("120 V, 60 Hz") }, { "Duct Diameter", QLatin1String(m.duct) },
            { "Bathroom Size", QLatin1String(m.room) } });
        // Counts only the performance rows of this model. The row at the second pressure gets a
        // null shade instead of a plain no.
        int row = 0;
        for (double sp : { 0.1, 0.25, 0.375, 0.5 }) {
            // The volume falls with the pressure along a square root: a 70 CFM fan gives 67 at 0.1
            // in. and 52 at 0.5 in. The term under the root stays positive only while the pressure
            // is below about 1.1 in., which limits what may be added to the list.
            const double cfm = m.cfm * std::sqrt(1.0 - sp * 0.9);
            rows.insert({ { "Series", QStringLiteral("BLQ") }, { "Model", QLatin1String(m.model) },
                { "Order", ++order }, { "Shade", row++ == 1 ? QVariant() : YesNo(false) },
                { "Header", YesNo(false) }, { "Submittal", QLatin1String(m.submittal) }, { "Pages", 1 },
                { "SP", sp }, { "CFM", qRound(cfm) }, { "Watts", qRound(m.cfm * 0.12 + sp * 10) },
                { "Sone", std::round((m.cfm / 150.0 + sp) * 10) / 10 } });
        }
    }
}

// The submittal text and the picture name are independent: the first is stored in the table
// unchanged, the second is only used to write the file. Neither is derived from the other, so a
// change to one may need the same change in the other.
struct NamedProduct {
    const char* model;
    const char* submittal;
    const char* picture; // the file the picture rule finds; empty: none written
};

constexpr NamedProduct kBathroomFans[] { { "CE-50", "CE50PDF", "CE50jpg" }, { "CE-80", "CE-80.jpg", "" },
    { "CE-110", "CE-110.pdf", "CE-110.jpg" } };
// The digits after the four characters "ICF-" are read as the blade span in inches, so each model
// name must keep that shape.
constexpr NamedProduct kCeilingFans[] { { "ICF-52", "ICF-52.pdf", "ICF-52.jpg" },
    { "ICF-60", "ICF-60", "ICF-60.jpg" }, { "ICF-72", "ICF-72.JPG", "ICF-72.JPG" } };
// The size is read from the fifth character on, as with the ceiling fans; a name with another
// prefix length would parse to a wrong size or to 0.
constexpr NamedProduct kBszFans[] { { "BSZ-24", "BSZ-24.pdf", "BSZ-24.jpg" },
    { "BSZ-36", "BSZ-36.jpg", "BSZ-36.jpg" }, { "BSZ-48", "BSZ-48.pdf", "BSZ-48.jpg" } };

void WriteBathroomFans(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("Bathroom Fans"));
    // One line per entry of kBathroomFans, in the same order: CFM at no pressure, CFM in the
    // second pressure column, watts and sones. PricedProducts repeats the first column in its own
    // array, so change both together.
    const double figures[][4] { { 50, 38, 8, 0.3 }, { 80, 62, 10, 0.5 }, { 110, 90, 18, 0.9 } };
    int order = 0;
    for (const NamedProduct& p : kBathroomFans) {
        // Must be read before the row is built, because ++order inside the list moves on to the
        // next fan. At this point order is still the index of the current fan.
        const double* f = figures[order];
        rows.insert({ { "Series", QStringLiteral("GQF") }, { "Model", QLatin1String(p.model) },
            { "Order", ++order }, { "Shade", YesNo(false) }, { "Header", YesNo(false) },
            { "Submittal", QLatin1String(p.submittal) }, { "Pages", 1 }, { "CFM_0", f[0] },
            { "CFM_02", f[1] }, { "Watts", f[2] }, { "Sone", f[3] } });
    }
}

void WriteCeilingFans(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("Industrial Ceiling Fans"));
    int order = 0;
    for (const NamedProduct& p : kCeilingFans) {
        // Skips "ICF-", so "ICF-52" gives 52. Text that is not a number would give 0 and, further
        // down, a division of zero by zero.
        const int size = QString::fromLatin1(p.model).mid(4).toInt();
        // For 52 in. this is 9880 CFM. The efficacy divides it by size * 1.8, so the size cancels
        // out and each fan shows 106.
        const int cfm = size * 190;
        // The list shows the air volume, its efficacy, reversing and the shipping weight in the
        // columns the maker's table keeps them in.
        rows.insert({ { "Series", QStringLiteral("BQ") }, { "Model", QLatin1String(p.model) },
            { "Order", ++order }, { "Shade", YesNo(false) }, { "Header", YesNo(false) },
            { "Submittal", QLatin1String(p.submittal) }, { "Pages", 1 },
            { "Notes", QStringLiteral("Sealed motor, 5 speed wall control") },
            { "Colour", order == 2 ? QStringLiteral("Black") : QStringLiteral("White") },
            { "Fan Size", QStringLiteral("%1 in.").arg(size) }, { "Max RPM", cfm },
            { "High Watts", qRound(cfm / (size * 1.8)) }, { "Airflow", QStringLiteral("Yes") },
            { "Downrod Length", size < 60 ? QStringLiteral("1") : QStringLiteral("2") },
            { "High Amps", CeilingFanShipWeight(size) } });
    }
}

void WriteBszFans(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("BSZ Fans"));
    int order = 0;
    for (const NamedProduct& p : kBszFans) {
        // Drops "BSZ-" and keeps the inches. The comparisons with 36 below split the range into a
        // two-speed 115 V fan and three-speed fans for 208-230/460 V; PricedProducts uses the same
        // limit to choose three phases, so they have to move together.
        const int size = QString::fromLatin1(p.model).mid(4).toInt();
        rows.insert({ { "Series", QStringLiteral("BSZ") }, { "Model", QLatin1String(p.model) },
            { "Order", ++order }, { "Shade", Shade(order - 1) }, { "Header", YesNo(false) },
            { "Submittal", QLatin1String(p.submittal) }, { "Pages", 1 },
            { "Number of Speeds", size < 36 ? 2 : 3 },
            { "Voltage", size < 36 ? QStringLiteral("115") : QStringLiteral("208-230/460") },
            { "Frequency", QStringLiteral("60") }, { "CFM", size * size * 8.6 }, { "HP", BszHp(size) },
            { "Thrust", size * 0.8 }, { "RPM", size < 36 ? 1140 : 850 },
            { "Operating Temperature", QStringLiteral("-20 to 50") } });
    }
}

struct InlineFan {
    const char* series;
    const char* model;
    const char* submittal;
    // The number of picture files for the submittal; 0 means that no sheet is drawn. With more
    // than one page the submittal text is a stem to which the page number is added.
    int pages;
    // Read by position in WriteInlineFans, PricedProducts and Pictures' neighbours, so the order
    // is fixed. A CFM of 0 stands for a pressure at which the table gives no flow; MXI-4 has 0
    // from 1 in. upward.
    double figures[11]; // duct in., CFM at 0, 0.2, 0.5, 1, 1.5 in., watts, amps, rpm, sones, weight
};

// The program knows an inline product by its series, and finds its submittal sheet by the series
// too (the first row of it): the mixed-flow MXI sizes are filed under FFPRO, which it sells without
// a selection, and share the series' one sheet.
constexpr InlineFan kInlineFans[] {
    { "FFPRO", "MXI-4", "FFPRO.pdf", 1, { 4, 170, 145, 105, 0, 0, 38, 0.33, 2900, 1.4, 8 } },
    { "FFPRO", "MXI-6", "FFPRO.pdf", 1, { 6, 360, 320, 255, 150, 0, 72, 0.62, 2750, 2.2, 11 } },
    { "FFPRO", "MXI-8", "FFPRO.pdf", 1, { 8, 720, 660, 560, 380, 170, 148, 1.30, 2600, 3.1, 15 } },
    { "FF", "FF-10", "FF-10_Sheet", 3, { 10, 1060, 990, 870, 650, 420, 205, 1.80, 2450, 3.8, 21 } },
    { "FFSILENT", "FFSILENT-6", "", 0, { 6, 300, 265, 210, 120, 0, 60, 0.55, 2200, 0.9, 17 } },
    { "WYT", "WYT-12", "WYT-12.JPG", 1, { 12, 1450, 1380, 1240, 990, 700, 310, 2.70, 1725, 4.6, 29 } },
};

void WriteInlineFans(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("Inline Fans"));
    int order = 0;
    for (const InlineFan& f : kInlineFans) {
        // The index follows the order given at the field: v[0] is the duct, v[1] to v[5] the
        // volumes, v[6] the watts and v[10] the weight. The duct is cut to a whole number for its
        // text.
        const double* v = f.figures;
        rows.insert({ { "Series", QLatin1String(f.series) }, { "Model", QLatin1String(f.model) },
            { "Order", ++order }, { "Shade", Shade(order - 1) }, { "Header", YesNo(false) },
            { "Submittal", QLatin1String(f.submittal) }, { "Pages", f.pages },
            { "Type",
                QLatin1String(f.series) == QLatin1String("FFPRO") ? QStringLiteral("Mixed flow")
                                                                  : QStringLiteral("Centrifugal, acoustic") },
            { "Duct Diameter", QStringLiteral("%1 in.").arg(int(v[0])) }, { "CFM_0", v[1] },
            { "CFM_02", v[2] }, { "CFM_05", v[3] }, { "CFM_1", v[4] }, { "CFM_15", v[5] }, { "Watts", v[6] },
            { "Amps", v[7] }, { "RPM", v[8] }, { "Sones", v[9] }, { "Weight", v[10] } });
    }
}

// ---- price list rows --------------------------------------------------------------------------

// The cart prices a product from its [Blowers] row, found by the model the products window hands
// over, and shows it under the series the window names for its family (an inline fan's own).
struct ProductSeries {
    // Equals the series of the Blowers rows that belong to it and also forms part of the page and
    // document addresses.
    QString code;
    QString notes;
    QString webSection; // the section of the maker's site with the series page
    // Stored directly as the flag that rules out a disconnect switch.
    bool cordAndPlug; // plugged in: no disconnect switch to offer
    // Stored inverted, because the table's column says that there is no enclosure.
    bool inDuct; // the switch comes in an enclosure beside the duct
};

struct PricedProduct {
    QString series;
    QString model;
    QString description;
    // ListPrice does the rounding when the row is written, so the formulas here may give
    // fractions.
    double listPrice; // US dollars before rounding to the list step
    // Written as both the minimum and the maximum, which leaves a single motor size for the
    // product.
    double hp; // the motor it is sold with
    bool threePhase;
    double size; // inches: blade span, drum, wheel or duct
    double netWeight; // lb
    double shipWeight; // lb
};

// A boxed product: the carton and its packing add about an eighth, at least 3 lb.
double Boxed(double netWeight)
{
    // The 3 lb floor holds for the lighter goods: 8 lb ships at 11 lb. At 56 lb the packing is
    // 6.72, rounded to 7, and the shipping weight is 63 lb.
    return netWeight + std::max(3.0, std::round(netWeight * 0.12));
}

// The motor power of a small fan from the watts it draws (about 60 % efficient).
double HpFromWatts(double watts)
{
    // Converts at 746 W per HP and rounds to the hundredth: 228 W gives 0.18. The lower bound
    // keeps a very small motor from being rounded down to 0 HP.
    return std::max(0.01, std::round(watts * 0.6 / 746 * 100) / 100);
}

// Builds one row for each series code that PricedProducts uses. A family added there needs an
// entry here with the same code, or its price rows would name a series that has no row.
QList<ProductSeries> ProductSeriesRows()
{
    QList<ProductSeries> rows;
    for (const HvlsFamily& family : HvlsFamilies())
        rows.append({ QLatin1String(family.series),
            QStringLiteral("%1, sold complete with its motor, controller and mounting kit. Chosen from the "
                           "product list by diameter; no performance selection.")
                .arg(QLatin1String(family.title)),
            QStringLiteral("HVLS_Fans"), false, false });
    rows.append({ QStringLiteral("GZ"),
        QStringLiteral("Portable bucket blowers with a two-speed motor, cord and plug."),
        QStringLiteral("Air_Circulators"), true, false });
    rows.append({ QStringLiteral("ZG"),
        QStringLiteral("Korvim high-efficiency ceiling fans with EC motors, sold complete."),
        QStringLiteral("Air_Circulators"), false, false });
    rows.append({ QStringLiteral("BLQ"),
        QStringLiteral("Quiet ceiling exhausters, 120 V plug-in motor, grille included."),
        QStringLiteral("Residential_Ventilation"), true, false });
    rows.append({ QStringLiteral("BSZ"),
        QStringLiteral("Air circulator fans, multi-speed, for warehouses and barns."),
        QStringLiteral("Air_Circulators"), false, false });
    rows.append({ QStringLiteral("GQF"),
        QStringLiteral("Bathroom exhaust fans, plug-in motor and grille, sold complete."),
        QStringLiteral("Residential_Ventilation"), true, false });
    rows.append({ QStringLiteral("BQ"),
        QStringLiteral("Industrial ceiling fans with sealed motors and a five-speed wall control."),
        QStringLiteral("Air_Circulators"), false, false });
    // Several sizes can carry the same series, so the codes are collected without duplicates in
    // order of first appearance. The three FFPRO sizes thus give one Series row.
    QStringList inlineSeries;
    for (const InlineFan& f : kInlineFans)
        if (!inlineSeries.contains(QLatin1String(f.series)))
            inlineSeries << QLatin1String(f.series);
    for (const QString& code : inlineSeries)
        rows.append(
            { code, QStringLiteral("%1 inline duct fans, motor and speed control included.").arg(code),
                QStringLiteral("Duct_Ventilation"), false, true });
    return rows;
}

// Lists each model of the product tables again with its price, motor and weights. The model texts
// come from the same tables and helpers as the product rows, because the cart looks a product up
// by that text. All sizes are given in inches and all weights in lb.
QList<PricedProduct> PricedProducts()
{
    QList<PricedProduct> products;
    for (const HvlsFamily& family : HvlsFamilies()) {
        for (int feet : family.diameters) {
            const double hp = HvlsHp(feet);
            // The crate adds a flat 40 lb instead of the carton rule in Boxed. For the 8 ft 3J the
            // price is 1800 + 1920 = 3720 dollars, and for the 3JEC 4464.
            const int net = HvlsWeight(family, feet);
            // EC drives cost a fifth more; the fan ships crated with its mounting kit.
            products.append({ QLatin1String(family.series), HvlsModel(family, feet),
                QStringLiteral("%1, %2 ft, %3 HP").arg(QLatin1String(family.title)).arg(feet).arg(HpText(hp)),
                (1800 + 240.0 * feet) * (family.ec ? 1.2 : 1.0), hp, !HvlsSinglePhase(feet), feet * 12.0,
                double(net), net + 40.0 });
        }
    }
    for (int size : kBucketSizes)
        products.append({ QStringLiteral("GZ"), QStringLiteral("GZ-%1").arg(size),
            QStringLiteral("%1 in. portable bucket blower, tilting drum").arg(size), 180 + 9.0 * size,
            BucketHp(size), false, double(size), 20 + 1.5 * size, Boxed(20 + 1.5 * size) });
    // The net weight is rounded before it is boxed, so that the shipping weight is built on the
    // figure shown: 24 in. gives 21.6, rounded to 22, and ships at 25 lb.
    for (int size : kKorvimSizes)
        products.append({ QStringLiteral("ZG"), QStringLiteral("KOR-%1").arg(size),
            QStringLiteral("Korvim %1 in. high-efficiency ceiling fan").arg(size), 150 + 7.0 * size,
            HpFromWatts(KorvimWatts(size)), false, double(size), std::round(12 + 0.4 * size),
            Boxed(std::round(12 + 0.4 * size)) });
    for (const BlqModel& m : kBlqModels) {
        const double net = std::round(8 + m.cfm / 25.0);
        // The 2.5 W is the pressure term of WriteBlqFans, sp * 10, at 0.25 in., so the motor is
        // rated from the watts at that pressure. The duct size is the text before the first space:
        // "4 in." gives 4.
        products.append({ QStringLiteral("BLQ"), QLatin1String(m.model),
            QStringLiteral("%1 quiet ceiling exhauster, %2 CFM, %3 duct")
                .arg(QLatin1String(m.model))
                .arg(m.cfm)
                .arg(QLatin1String(m.duct)),
            95 + 0.6 * m.cfm, HpFromWatts(m.cfm * 0.12 + 2.5), false,
            QString::fromLatin1(m.duct).section(QLatin1Char(' '), 0, 0).toDouble(), net, Boxed(net) });
    }
    // Runs parallel to kBathroomFans and must keep its order and length, since the loop below uses
    // one index for both.
    const double bathroomCfm[] { 50, 80, 110 };
    for (int i = 0; i < 3; ++i) {
        const NamedProduct& p = kBathroomFans[i];
        // Halves round away from zero: the 50 CFM fan comes to 8.5 and is stored as 9 lb.
        const double net = std::round(6 + bathroomCfm[i] / 20);
        products.append({ QStringLiteral("GQF"), QLatin1String(p.model),
            QStringLiteral("%1 bathroom exhaust fan, %2 CFM").arg(QLatin1String(p.model)).arg(bathroomCfm[i]),
            60 + 0.9 * bathroomCfm[i], HpFromWatts(8 + bathroomCfm[i] * 0.1), false, i < 2 ? 4.0 : 6.0, net,
            Boxed(net) });
    }
    for (const NamedProduct& p : kCeilingFans) {
        const int size = QString::fromLatin1(p.model).mid(4).toInt();
        // Here the shipping weight is the known figure and the net weight is found by taking off 4
        // lb, the reverse of the other families. ICF-52 ships at 27 lb and weighs 23 lb net.
        const int ship = CeilingFanShipWeight(size);
        products.append({ QStringLiteral("BQ"), QLatin1String(p.model),
            QStringLiteral("%1 in. industrial ceiling fan, sealed motor, 5 speed wall control").arg(size),
            200 + 6.0 * size, HpFromWatts(size * 190 / (size * 1.8)), false, double(size), ship - 4.0,
            double(ship) });
    }
    for (const NamedProduct& p : kBszFans) {
        const int size = QString::fromLatin1(p.model).mid(4).toInt();
        // The same helper fills the HP column of the product table, so the description, the motor
        // limits and that table agree.
        const double hp = BszHp(size);
        products.append({ QStringLiteral("BSZ"), QLatin1String(p.model),
            QStringLiteral("%1 in. air circulator fan, %2 HP").arg(size).arg(HpText(hp)), 300 + 20.0 * size,
            hp, size >= 36, double(size), std::round(30 + 1.6 * size), Boxed(std::round(30 + 1.6 * size)) });
    }
    for (const InlineFan& f : kInlineFans) {
        const double* v = f.figures;
        // The price grows with the duct and the watts: MXI-4 comes to 150 + 45 * 4 + 0.5 * 38 =
        // 349 dollars.
        products.append({ QLatin1String(f.series), QLatin1String(f.model),
            QStringLiteral("%1 inline duct fan, %2 in. duct").arg(QLatin1String(f.model)).arg(int(v[0])),
            150 + 45 * v[0] + 0.5 * v[6], HpFromWatts(v[6]), false, v[0], v[10], Boxed(v[10]) });
    }
    return products;
}

// Writes the Series rows first and then the Blowers rows that refer to them by code. Both lists
// are built from the constant tables, so this does not read back what the family writers stored.
void WriteProductPriceRows(platform::SqlDatabase& db)
{
    QString host = DemoOptions().webHost;
    // Removes all trailing slashes, since the path added below brings its own leading one; a host
    // without any passes through unchanged.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const auto address = [&host](const QString& path) { return host + QStringLiteral("/HVAC/") + path; };

    PriceRowWriter series(db, QStringLiteral("Series"));
    for (const ProductSeries& s : ProductSeriesRows()) {
        // Several columns are negative, so a yes takes an option away. The box and the cover are
        // ruled out for each series, while the enclosure stays available to the inline fans alone.
        // The addresses are put together from the web section and the series code.
        series.insert({
            { "Series", s.code },
            { "Notes", s.notes },
            { "Drives", YesNo(false) },
            { "Show Shaft", YesNo(false) },
            { "ShowPhase", YesNo(false) },
            { "Subgroups", YesNo(false) },
            { "Include", QVariant() },
            { "Exclude", QVariant() },
            { "SeriesURL", address(QStringLiteral("%1/%2_Series").arg(s.webSection, s.code)) },
            { "CurvesURL", address(QStringLiteral("Documents/Curves/%1_Curves.pdf").arg(s.code)) },
            { "CADURL", address(QStringLiteral("Documents/CAD/%1_Drawings.zip").arg(s.code)) },
            { "CatalogueURL", address(QStringLiteral("Documents/Catalogues/%1_Catalogue.pdf").arg(s.code)) },
            { "InstallationGuideURL", address(QStringLiteral("Documents/IOM/%1_IOM.pdf").arg(s.code)) },
            { "Carbon Filters", YesNo(false) },
            { "No DS Box", YesNo(true) },
            { "No DS Cover", YesNo(true) },
            { "No DS Enclosure", YesNo(!s.inDuct) },
            { "No Disconnect Switch", YesNo(s.cordAndPlug) },
            { "Obsolete", YesNo(false) },
        });
    }

    // Sold complete: the motor is the product's own, with no drive, mounting or VFD to add.
    PriceRowWriter blowers(db, QStringLiteral("Blowers"));
    for (const PricedProduct& p : PricedProducts()) {
        // The model doubles as the part number. Exactly one of the Phase1 and Phase3_208 columns
        // is yes, as both come from the same flag.
        PriceRow row {
            { "Series", p.series },
            { "Model", p.model },
            { "Description", p.description },
            { "Part Number", p.model },
            { "CW Part Number", QString() },
            { "Insulated Part Number", QString() },
            { "US", YesNo(true) },
            { "Canada", YesNo(true) },
            { "Minimum HP", p.hp },
            { "Maximum HP", p.hp },
            { "Motor", YesNo(false) },
            { "Drives", YesNo(false) },
            { "Mounting", YesNo(false) },
            { "VFD", YesNo(false) },
            { "Shaft Diameter", 0.0 },
            { "Wheel Size", Money(Currency::fromDouble(p.size)) },
            { "SubModel", 0 },
            { "Phase1", YesNo(!p.threePhase) },
            { "Phase3_208", YesNo(p.threePhase) },
            { "Phase3_575", YesNo(false) },
            { "Net Weight", p.netWeight },
            { "Ship Weight", p.shipWeight },
            { "Graphic File", QString() },
            { "Obsolete", YesNo(false) },
        };
        // The prices have to be in the row before it is inserted, and the raw figure is rounded
        // here and nowhere earlier.
        AddPrices(row, ListPrice(p.listPrice));
        blowers.insert(row);
    }
}

// ---- pictures ---------------------------------------------------------------------------------

void DrawProduct(QPainter& p, Drawing drawing, const QRect& box)
{
    // Everything is scaled from the centre and from r, half the shorter side less a margin of 10,
    // so the motif adapts to the box it is given. A Drawing value without a case below would leave
    // the box empty.
    const QPoint c = box.center();
    const int r = std::min(box.width(), box.height()) / 2 - 10;
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::NoBrush);
    switch (drawing) {
    case Drawing::Hvls:
    case Drawing::CeilingFan: {
        // Seen from below: the hub and its blades.
        const int blades = drawing == Drawing::Hvls ? 6 : 4;
        for (int b = 0; b < blades; ++b) {
            // Saving and restoring the painter for each blade keeps the shifts and turns from
            // adding up. Each blade is drawn along the x axis and turned into place: six blades
            // stand 60 degrees apart, four stand 90, with the first at 15.
            p.save();
            p.translate(c);
            p.rotate(360.0 * b / blades + 15);
            QPainterPath blade;
            blade.moveTo(r * 0.12, -r * 0.06);
            blade.lineTo(r, -r * 0.09);
            blade.quadTo(r * 1.03, 0, r, r * 0.09);
            blade.lineTo(r * 0.12, r * 0.06);
            p.setBrush(QColor(200, 208, 220));
            p.drawPath(blade);
            p.restore();
        }
        // The hub comes after the blades because its radius, r / 7, reaches a little past their
        // inner ends at 0.12 r and covers them.
        p.setBrush(QColor(60, 60, 70));
        p.drawEllipse(c, r / 7, r / 7);
        break;
    }
    case Drawing::Bucket:
    case Drawing::Circulator:
        p.setBrush(QColor(225, 225, 230));
        p.drawEllipse(c, r, r);
        for (int ring = 1; ring <= 4; ++ring)
            p.drawEllipse(c, r * ring / 5, r * ring / 5);
        p.drawLine(c.x() - r, c.y() + r, c.x() - r / 2, c.y() + r / 3);
        p.drawLine(c.x() + r, c.y() + r, c.x() + r / 2, c.y() + r / 3);
        break;
    case Drawing::Exhauster:
    case Drawing::Grille: {
        // A square with sides of one and a half r, centred in the box; the slats are then laid
        // across it every 22 units, starting 20 below the top edge.
        const QRect grille(c.x() - r * 3 / 4, c.y() - r * 3 / 4, r * 3 / 2, r * 3 / 2);
        p.setBrush(QColor(240, 240, 240));
        p.drawRect(grille);
        for (int y = grille.top() + 20; y < grille.bottom(); y += 22)
            p.drawLine(grille.left() + 16, y, grille.right() - 16, y);
        // The exhauster differs from the plain grille by a circle to its right for the duct
        // connection, set off by a small gap.
        if (drawing == Drawing::Exhauster)
            p.drawEllipse(QPoint(grille.right() + r / 4, c.y()), r / 6, r / 6);
        break;
    }
    case Drawing::Inline:
        p.setBrush(QColor(215, 220, 228));
        // The duct goes first and the square housing after it, so that the filled housing hides
        // the middle of the duct. The centre line then runs only from the left end to the housing.
        p.drawRect(QRect(box.left() + 20, c.y() - r / 3, box.width() - 40, r * 2 / 3));
        p.drawRect(QRect(c.x() - r / 2, c.y() - r / 2, r, r));
        p.drawLine(box.left() + 20, c.y(), c.x() - r / 2, c.y());
        break;
    }
}

QImage Sheet(const Picture& picture)
{
    const QStringList sheets { QStringLiteral("Product data"), QStringLiteral("Dimensions"),
        QStringLiteral("Mounting"), QStringLiteral("Controls and wiring") };
    // Headings repeat after four pages. A three-page set gets "Product data", "Dimensions" and
    // "Mounting". A page below 1 would give an index outside the list.
    const QString heading = sheets[(picture.page - 1) % sheets.size()];
    ProductSheet sheet;
    sheet.banner = QColor(20, 70, 60);
    sheet.title = picture.title;
    sheet.subtitle = picture.subtitle;
    sheet.page = picture.page;
    sheet.pages = picture.pages;
    sheet.heading = heading;
    // Holds the picture by reference, which is valid because the sheet is painted before this
    // function returns. A sheet kept for later painting would need its own copy.
    sheet.drawing = [&picture](QPainter& p, const QRect& box) { DrawProduct(p, picture.drawing, box); };
    sheet.facts = { { QStringLiteral("Product"), picture.title },
        { QStringLiteral("Finish"), QStringLiteral("Powder-coated steel, white") },
        { QStringLiteral("Listing"), QStringLiteral("UL 507, CSA C22.2 No. 113") },
        { QStringLiteral("Warranty"), QStringLiteral("5 years, parts") },
        { QStringLiteral("Sheet"), heading } };
    return PaintProductSheet(sheet);
}

// Gathers every sheet to be written without touching the disk, so a change to a name or page count
// takes effect here and the saving loop stays the same.
QList<Picture> Pictures()
{
    QList<Picture> pictures;
    for (const HvlsFamily& family : HvlsFamilies()) {
        // The 6J sheets are written with the submittal project.
        if (QLatin1String(family.series) == QLatin1String("6J"))
            continue;
        // The four pages match the Pages value that WriteHvls stores for these fans; change both
        // together.
        for (int page = 1; page <= 4; ++page)
            pictures.append({ QStringLiteral("%1_Page%2.jpg").arg(QLatin1String(family.series)).arg(page),
                QLatin1String(family.title), QStringLiteral("Large diameter, low speed destratification"),
                Drawing::Hvls, page, 4 });
    }
    pictures.append({ QStringLiteral("GZ.jpg"), QStringLiteral("GZ Bucket Blower Fans"),
        QStringLiteral("Portable drum fans, 16 to 24 in."), Drawing::Bucket });
    pictures.append({ QStringLiteral("ZG.jpg"), QStringLiteral("Korvim High Efficiency Fans"),
        QStringLiteral("Ceiling fans, 24 to 48 in."), Drawing::CeilingFan });
    for (const BlqModel& m : kBlqModels) {
        // Turns the submittal into a JPEG name. "BLQ-70.pdf" loses its last three letters but
        // keeps the dot and becomes "BLQ-70.jpg", "BLQ-110.JPG" stays as it is, and "BLQ-150"
        // gains ".jpg". The comparisons heed upper and lower case, so a new entry should use one
        // of these three forms.
        QString file = QLatin1String(m.submittal);
        if (file.endsWith(QLatin1String(".pdf")))
            file = file.chopped(3) + QStringLiteral("jpg");
        else if (!file.endsWith(QLatin1String(".JPG")))
            file += QStringLiteral(".jpg");
        pictures.append(
            { file, QLatin1String(m.model), QStringLiteral("Quiet ceiling exhauster"), Drawing::Exhauster });
    }
    const struct {
        const NamedProduct* products;
        // Must not exceed the length of the array, because the pointer beside it no longer knows
        // its size.
        int count;
        const char* subtitle;
        Drawing drawing;
    } named[] { { kBathroomFans, 3, "Bathroom exhaust fan", Drawing::Grille },
        { kCeilingFans, 3, "Industrial ceiling fan", Drawing::CeilingFan },
        { kBszFans, 3, "Air circulator fan", Drawing::Circulator } };
    // An entry whose picture text is empty is passed over, so it gets a product row and a price
    // row but no file.
    for (const auto& family : named)
        for (int i = 0; i < family.count; ++i)
            if (*family.products[i].picture)
                pictures.append(
                    { QLatin1String(family.products[i].picture), QLatin1String(family.products[i].model),
                        QLatin1String(family.subtitle), family.drawing });
    // A sheet that several sizes share is drawn once, under their series' name, the sizes beneath.
    QMap<QString, QStringList> sheetModels;
    // Groups the sizes by submittal text before anything is drawn, because the title of a shared
    // sheet depends on how many sizes use it.
    for (const InlineFan& f : kInlineFans)
        sheetModels[QLatin1String(f.submittal)] << QLatin1String(f.model);
    for (const InlineFan& f : kInlineFans) {
        const QString submittal = QLatin1String(f.submittal);
        // Taking the entry out of the map means that the first size of a group draws the sheet and
        // later ones find an empty list and are skipped. MXI-4 therefore produces "FFPRO Inline
        // Fans" with MXI-4, MXI-6 and MXI-8 beneath.
        const QStringList models = sheetModels.take(submittal);
        if (models.isEmpty())
            continue;
        const QString title = models.size() > 1 ? QLatin1String(f.series) + QStringLiteral(" Inline Fans")
                                                : QLatin1String(f.model);
        const QString subtitle = models.size() > 1
            ? QStringLiteral("Inline duct fans ") + models.join(QStringLiteral(", "))
            : QStringLiteral("Inline duct fan");
        // Several pages give numbered files, such as "FF-10_Sheet1.jpg" to "FF-10_Sheet3.jpg". One
        // page gives a single file, and a count of 0 matches neither branch, so nothing is
        // written.
        if (f.pages > 1) {
            for (int page = 1; page <= f.pages; ++page)
                pictures.append({ submittal + QString::number(page) + QStringLiteral(".jpg"), title, subtitle,
                    Drawing::Inline, page, f.pages });
        } else if (f.pages == 1) {
            QString file = submittal;
            if (file.endsWith(QLatin1String(".pdf")))
                file = file.chopped(3) + QStringLiteral("jpg");
            else if (!file.endsWith(QLatin1String(".JPG")))
                file += QStringLiteral(".jpg");
            pictures.append({ file, title, subtitle, Drawing::Inline });
        }
    }
    return pictures;
}

} // namespace

// The family writers each fill their own table and do not depend on one another's rows. An
// exception from one of them stops the run, and the later tables are then not written by this
// call.
void WriteNoSelectionProducts(platform::SqlDatabase& db)
{
    WriteHvls(db);
    WriteBucketFans(db);
    WriteKorvimFans(db);
    WriteBlqFans(db);
    WriteBathroomFans(db);
    WriteCeilingFans(db);
    WriteBszFans(db);
    WriteInlineFans(db);
    WriteProductPriceRows(db);
}

// The folder has to exist, as it is not created here. The first file that cannot be saved ends the
// loop with an exception, and pictures saved before it stay on disk.
void WriteNoSelectionProductPictures(const QString& iconsFolder)
{
    const QDir dir(iconsFolder);
    for (const Picture& picture : Pictures()) {
        const QString path = dir.filePath(picture.file);
        // The format is named explicitly because it cannot be taken from each file name: "CE50jpg"
        // has no dot and so no ending to go by.
        if (!Sheet(picture).save(path, "JPG", 85))
            throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
    }
}

} // namespace demodata
