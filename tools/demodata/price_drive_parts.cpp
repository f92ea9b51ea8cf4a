/*
 * Fills the Parts table with sheaves and bushings, working out prices and weights by formula from
 * the catalogue names and sizes. Three writers run in turn over the catalogue lines: motor
 * sheaves, blower sheaves, bushings. They share one row writer and one set of part numbers already
 * written, so the first to meet a number keeps it and later repeats are dropped. The blower
 * sheaves also need the table of bushing names, built beforehand, to tell a finished bore from a
 * bushed one.
 */
#include "demodata/price_drive_parts.h"

#include "demodata/demo_catalogue.h"
#include "demodata/drive_catalogue.h"
#include "demodata/price_rows.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace demodata {
namespace {

// The fields of one catalogue line, quotes taken off (no field of these files holds a comma).
QStringList Fields(const QString& line)
{
    QStringList fields = line.split(QLatin1Char(','));
    for (QString& field : fields) {
        // Trimming comes first so that blanks around the quotes do not hide them; the size test
        // leaves a lone quote as it is.
        field = field.trimmed();
        if (field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')) && field.size() >= 2)
            field = field.mid(1, field.size() - 2);
    }
    return fields;
}

// The number in a catalogue name after its letters ("1VP40" gives 40, "2BK65" 65).
int SizeOf(const QString& name)
{
    // Anchored at the end, so the leading 1 of "1VP40" is passed over; a name that does not end in
    // digits counts as size 0.
    static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch m = digits.match(name);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

PriceRow DrivePartRow(const QString& partNumber, const QString& description, double price, double weight)
{
    // The shipping weight starts from the unrounded weight: 2.6 gives 2.6 net and 2.6 * 1.1 + 0.5
    // = 3.36, rounded to 3.4.
    PriceRow row { { "Part Number", partNumber }, { "Description", description }, { "Notes", QString() },
        { "Graphic File", QString() }, { "Net Weight", std::round(weight * 10) / 10 },
        { "Ship Weight", std::round((weight * 1.1 + 0.5) * 10) / 10 }, { "US", YesNo(true) },
        { "Canada", YesNo(true) }, { "Obsolete", YesNo(false) } };
    AddPrices(row, ListPrice(price));
    return row;
}

// Variable-pitch motor sheaves by family and size.
double MotorSheavePrice(const QString& name)
{
    const int size = SizeOf(name);
    if (name.startsWith(QLatin1String("MVL")))
        return 28 + (size - 30) * 1.2;
    if (name.startsWith(QLatin1String("1VM")))
        return 35 + (size - 30) * 1.5;
    // The divisor must stay a double: "1VP40" costs 45 + 6 / 41.0 * 75, about 55.98, while 6 / 41
    // in integers would be 0.
    if (name.startsWith(QLatin1String("1VP")))
        return 45 + (size - 34) / 41.0 * 75;
    if (name.startsWith(QLatin1String("2VP")))
        return 95 + (size - 36) / 39.0 * 165;
    return 260 + (size - 65) * 12.0;
}

void WriteMotorSheaves(PriceRowWriter& rows, QSet<QString>& written)
{
    const QStringList lines = MotorSheaveLines();
    for (int i = 1; i < lines.size();) {
        const QStringList sheave = Fields(lines[i++]);
        const QString& name = sheave.first();
        const int bores = sheave.last().toInt();
        const bool light = name.startsWith(QLatin1String("MVL"));
        for (int b = 0; b < bores && i < lines.size(); ++b) {
            const QStringList bore = Fields(lines[i++]);
            // Maska makes no light-duty sheave: the drive then names the catalogue part.
            const QString part = light ? bore[1] : QStringLiteral("%1 x %2").arg(name, bore[0]);
            // The bore line is already consumed here, so skipping a repeat keeps i in step with
            // the groups.
            if (written.contains(part))
                continue;
            rows.insert(
                DrivePartRow(part, QStringLiteral("Variable Pitch Sheave %1, %2 bore").arg(name, bore[0]),
                    MotorSheavePrice(name),
                    1.0 + SizeOf(name) * 0.04 * (name.startsWith(QLatin1Char('2')) ? 2 : 1)));
            written.insert(part);
        }
    }
}

// Fixed-pitch blower sheaves: single groove by size, two and three grooves dearer.
double BlowerSheavePrice(const QString& name)
{
    const int size = SizeOf(name);
    if (name.startsWith(QLatin1String("MFAL")))
        return 12 + (size - 20) * 0.4;
    // Size 60 gives 18 + 36 / 166.0 * 77, about 34.70 for one groove; "2BK60" then comes to about
    // 55.52 and "3BK60" to 79.81.
    const double single = 18 + (size - 24) / 166.0 * 77;
    if (name.startsWith(QLatin1String("2B")))
        return single * 1.6;
    if (name.startsWith(QLatin1String("3B")))
        return single * 2.3;
    return single;
}

// The bushing type of a bushing number ("SDS" of "SDS x 1-7/16"), from BUSHING.DTA's names.
QHash<QString, QString> BushingNames()
{
    // A number listed twice keeps its last name, as insert replaces the earlier value.
    QHash<QString, QString> names;
    for (const QString& line : BushingNameLines()) {
        const QStringList f = Fields(line);
        if (f.size() >= 2)
            names.insert(f[0], f[1]);
    }
    return names;
}

QString BushingType(const QString& name)
{
    // A name without " x " comes back whole.
    return name.section(QStringLiteral(" x "), 0, 0);
}

bool FinishedBore(const QString& bushingName)
{
    return bushingName.startsWith(QLatin1String("Finished bore"));
}

void WriteBlowerSheaves(PriceRowWriter& rows, QSet<QString>& written, const QHash<QString, QString>& bushings)
{
    const QStringList lines = BlowerSheaveLines();
    for (int i = 1; i < lines.size();) {
        const QStringList sheave = Fields(lines[i++]);
        const QString& name = sheave.first();
        const int count = sheave.last().toInt();
        const bool light = name.startsWith(QLatin1String("MFAL"));
        for (int b = 0; b < count && i < lines.size(); ++b) {
            const QStringList bore = Fields(lines[i++]);
            // A number that is not in the table gives an empty name, which counts as not finished.
            const QString bushing = bushings.value(bore[1]);
            const bool finished = FinishedBore(bushing);
            // A finished bore is shown by its part; a bushed sheave by its name and bushing type.
            const QString part
                = light || finished ? bore[2] : QStringLiteral("%1 (%2)").arg(name, BushingType(bushing));
            // Bores that take the same bushing type share one part, such as "BK60 (SDS)", so only
            // the first of them adds a row.
            if (written.contains(part))
                continue;
            const QString description = finished
                ? QStringLiteral("Sheave %1, finished %2 bore").arg(name, bore[0])
                : QStringLiteral("Sheave %1 for %2 bushing").arg(name, BushingType(bushing));
            const double grooves = name.startsWith(QLatin1Char('2')) ? 2
                : name.startsWith(QLatin1Char('3'))                  ? 3
                                                                     : 1;
            // Weight grows with size and grooves: "BK60" gets 0.5 + 6 * 0.45 = 3.2, "2BK60" 5.9.
            rows.insert(DrivePartRow(part, description, BlowerSheavePrice(name) + (finished ? 4 : 0),
                0.5 + SizeOf(name) / 10.0 * 0.45 * grooves));
            written.insert(part);
        }
    }
}

void WriteBushings(PriceRowWriter& rows, QSet<QString>& written)
{
    static const QHash<QString, double> prices { { "SH", 14 }, { "SDS", 19 }, { "SK", 33 }, { "SF", 46 } };
    for (const QString& line : BushingNameLines()) {
        const QStringList f = Fields(line);
        if (f.size() < 2 || FinishedBore(f[1]) || written.contains(f[0]))
            continue;
        const QString type = BushingType(f[1]);
        const bool metric = f[1].endsWith(QLatin1String(" mm"));
        // The remainder is taken in integers before the division by a double. An inch SDS bushing
        // whose number ends in 1023 costs 19 + 23 / 16.0 * 4 = 24.75; a type outside the table
        // starts from 40.
        const double price
            = prices.value(type, 40) + (metric ? 6 : 0) + SizeOf(f[0]) % 1000 / (metric ? 25.4 : 16.0) * 4;
        rows.insert(DrivePartRow(
            f[0], QStringLiteral("QD Bushing %1").arg(f[1]), price, 0.4 + prices.value(type, 40) / 50));
        written.insert(f[0]);
    }
}

} // namespace

int WriteDriveParts(platform::SqlDatabase& db)
{
    PriceRowWriter rows(db, QStringLiteral("Parts"));
    QSet<QString> written;
    const QHash<QString, QString> bushings = BushingNames();
    WriteMotorSheaves(rows, written);
    WriteBlowerSheaves(rows, written, bushings);
    WriteBushings(rows, written);
    return rows.count();
}

} // namespace demodata
