/*
 * Looks up motor currents in two constant tables and works out the service factor and horsepower
 * shown with them. A query turns the voltage text into a column number, the phase text into a
 * table, and then goes through LookUp to the row of the horsepower text. The three texts are
 * matched exactly, so the entry lists and the tables must be spelt alike. A miss at any of these
 * steps ends in the same "NO VALUE" text.
 */
#include "drives/motor_amps.h"

#include "platform/vb_numbers.h"

#include <QHash>
#include <algorithm>

namespace {

// One list serves both tables, but the single-phase table ends at 10 HP, so "15" to "50" give "NO
// VALUE" there. A new entry needs a row with the identical text in each table that has data for
// it, and a new fraction also needs its value in MotorHpValue.
const QStringList kHp { "1/6", "1/4", "1/3", "1/2", "3/4", "1", "1-1/2", "2", "3", "5", "7-1/2", "10", "15",
    "20", "25", "30", "40", "50" };
// The position in this list is the index into Row::cells: "230 V" is 2, the third cell of a row.
// Adding or reordering a voltage therefore means changing the rows of both tables and the array
// size as well.
const QStringList kVoltages { "115 V", "208 V", "230 V", "460 V", "575 V" };

const QString kNoValue = QStringLiteral("NO VALUE");

// A cell: the typical value and, when the literature gives one, its range; width 0 = no range.
struct Cell {
    const char* typical;
    const char* range;
};

struct Row {
    const char* hp;
    int width; // characters of a cell with a range
    Cell cells[5]; // by voltage entry; typical nullptr = "NO VALUE"
};

// Single phase: 115, 208 and 230 V only. Two cells keep the range the literature printed
// although it leaves out the typical value (2 HP at 208 V).
const Row kSinglePhase[] = {
    { "1/6", 34, { { "3.5", "3.0 - 3.9" }, { "1.9", "1.7 - 2.0" }, { "1.7", "1.5 - 1.8" }, {}, {} } },
    { "1/4", 32, { { "4.5", "4.0 - 5.1" }, { "2.5", "2.2 - 2.8" }, { "2.3", "2.0 - 2.5" }, {}, {} } },
    { "1/3", 32, { { "5.9", "5.2 - 6.2" }, { "3.3", "2.9 - 3.4" }, { "3.0", "2.6 - 3.1" }, {}, {} } },
    { "1/2", 32, { { "8.6", "7.0 - 9.8" }, { "4.7", "3.8 - 5.4" }, { "4.3", "3.5 - 4.9" }, {}, {} } },
    { "3/4", 32, { { "12.1", "10.4 - 13.8" }, { "6.6", "5.7 - 7.6" }, { "6.0", "5.2 - 6.9" }, {}, {} } },
    { "1", 32, { { "14.3", "13.0 - 16.0" }, { "8.0", "7.2 -  8.8" }, { "7.2", "6.5 -  8.0" }, {}, {} } },
    { "1-1/2", 32,
        { { "19.2", "18.6 - 20.0" }, { "10.6", "10.2 - 11.0" }, { "9.6", "9.3 - 10.0" }, {}, {} } },
    { "2", 32, { { "23", "22 - 24" }, { "13.7", "21 - 24" }, { "12.5", "11 - 22" }, {}, {} } },
    { "3", 31, { { "33", "31 - 34" }, { "18", "17 - 18" }, { "17", "16 - 17" }, {}, {} } },
    { "5", 31, { { "54", "52 - 56" }, { "30", "29 - 31" }, { "27", "26 - 28" }, {}, {} } },
    { "7-1/2", 0, { { "80", nullptr }, { "44", nullptr }, { "40", nullptr }, {}, {} } },
    { "10", 31, { { "95", "90 - 100" }, { "53", "50 -  55" }, { "48", "45 -  50" }, {}, {} } },
};

// Three phase: 208 to 575 V. 5 HP at 460 V keeps its printed range "7.0 -  2.4".
const Row kThreePhase[] = {
    { "1/6", 0, { {}, { ".9", nullptr }, { ".8", nullptr }, { ".4", nullptr }, { ".32", nullptr } } },
    { "1/4", 0, { {}, { "1.1", nullptr }, { "1.0", nullptr }, { ".5", nullptr }, { ".4", nullptr } } },
    { "1/3", 0, { {}, { "1.5", nullptr }, { "1.4", nullptr }, { ".7", nullptr }, { ".56", nullptr } } },
    { "1/2", 32,
        { {}, { "2.3", "2.2 - 2.4" }, { "2.1", "2.0 - 2.2" }, { "1", nullptr }, { ".8", nullptr } } },
    { "3/4", 0, { {}, { "3.1", nullptr }, { "2.8", nullptr }, { "1.4", nullptr }, { "1.1", nullptr } } },
    { "1", 32,
        { {}, { "3.9", "3.5 - 4.0" }, { "3.5", "3.2 - 3.8" }, { "1.8", "1.6 - 1.9" },
            { "1.5", "1.4 - 1.5" } } },
    { "1-1/2", 32,
        { {}, { "5.6", "5.5 - 5.7" }, { "5.1", "5.0 - 5.2" }, { "2.5", "2.5 - 2.6" },
            { "2.1", "2.0 - 2.1" } } },
    { "2", 32,
        { {}, { "7.2", "6.8 - 7.5" }, { "6.5", "6.2 - 6.8" }, { "3.3", "3.1 - 3.4" },
            { "2.6", "2.5 - 2.7" } } },
    { "3", 31,
        { {}, { "9.9", "9.2 -10.6" }, { "9.0", "8.4 - 9.6" }, { "4.5", "4.2 - 4.8" },
            { "3.8", "3.8 - 3.9" } } },
    { "5", 31,
        { {}, { "16.0", "15.4 - 16.7" }, { "14.1", "13.2 - 15.2" }, { "7.3", "7.0 -  2.4" },
            { "5.9", "5.6 -  6.1" } } },
    { "7-1/2", 31,
        { {}, { "23.0", "21.3 - 24.2" }, { "20.8", "19.4 - 22.0" }, { "10.4", "9.7 - 11.0" },
            { "8.7", "8.4 -  9.0" } } },
    { "10", 30,
        { {}, { "29.4", "28.6 - 30.8" }, { "26.7", "26.0 - 28.0" }, { "13.4", "13.0 - 14.0" },
            { "10.5", "10.0 - 11.0" } } },
    { "15", 30,
        { {}, { "44.0", "44.0 - 46.0" }, { "40.2", "40.0 - 42.0" }, { "20.1", "20.0 - 21.0" },
            { "16.5", "16.0 - 17.0" } } },
    { "20", 30, { {}, { "57", "55 - 59" }, { "52", "50 - 54" }, { "26", "25 - 27" }, { "21", "20 - 22" } } },
    { "25", 30, { {}, { "74", "73 - 75" }, { "67", "66 - 68" }, { "33", "33 - 34" }, { "31", "30 - 32" } } },
    { "30", 30, { {}, { "85", "81 - 88" }, { "78", "74 - 80" }, { "39", "38 - 40" }, { "31", "30 - 32" } } },
    { "40", 0, { {}, { "88", nullptr }, { "80", nullptr }, { "40", nullptr }, { "32", nullptr } } },
    { "50", 0, { {}, { "143", nullptr }, { "130", nullptr }, { "65", nullptr }, { "52", nullptr } } },
};

// Takes the table by reference so that its row count N is deduced and rows can be added without
// keeping a count. The first row with the same horsepower text wins.
template <size_t N> QString LookUp(const Row (&rows)[N], const QString& hp, int voltage)
{
    for (const Row& row : rows) {
        if (hp != QLatin1String(row.hp))
            continue;
        // There is no range check here: voltage must be 0 to 4, which MotorAmpsText ensures by
        // taking it from kVoltages.
        const Cell& cell = row.cells[voltage];
        if (!cell.typical)
            return kNoValue;
        const QString typical = QString::fromLatin1(cell.typical);
        if (!cell.range)
            return typical;
        const QString range = QString::fromLatin1(cell.range);
        // The padding makes the ranges of a row end at the same character. For 1/6 HP at 115 V,
        // the width 34 less 3 for "3.5" and 9 for "3.0 - 3.9" leaves 22 blanks. The minimum of 1
        // keeps the two texts apart if a row's width is set too small.
        const int blanks = std::max(1, row.width - int(typical.size()) - int(range.size()));
        return typical + QString(blanks, QLatin1Char(' ')) + range;
    }
    // Reached when the table has no such horsepower, for example "15" on single phase.
    return kNoValue;
}

const QString kBlanks14(14, QLatin1Char(' '));

} // namespace

QStringList MotorHpEntries()
{
    return kHp;
}

QStringList MotorPhaseEntries()
{
    return { QStringLiteral("1 PHASE"), QStringLiteral("3 PHASE") };
}

QStringList MotorVoltageEntries()
{
    return kVoltages;
}

QString MotorAmpsText(const QString& hp, const QString& phase, const QString& voltage)
{
    // indexOf gives -1 for a text that is not an entry, which must not reach LookUp as a column.
    const int v = kVoltages.indexOf(voltage);
    if (v < 0)
        return kNoValue;
    if (phase == QLatin1String("1 PHASE"))
        return LookUp(kSinglePhase, hp, v);
    if (phase == QLatin1String("3 PHASE"))
        return LookUp(kThreePhase, hp, v);
    return kNoValue;
}

double NemaServiceFactor(const QString& hp)
{
    // The sizes are compared as text, not as numbers, so a text that is not an entry also falls
    // through to 1.15.
    if (hp == QLatin1String("1/6") || hp == QLatin1String("1/4") || hp == QLatin1String("1/3"))
        return 1.35;
    if (hp == QLatin1String("1/2") || hp == QLatin1String("3/4"))
        return 1.25;
    return 1.15;
}

double MotorHpValue(const QString& hp)
{
    // These entries need a table because Val reads just the leading number: "7-1/2" would count as
    // 7 and "1/6" as 1. Whole numbers such as "20" are not listed and take the Val default.
    static const QHash<QString, double> fractions { { "1/6", 0.1666 }, { "1/4", 0.25 }, { "1/3", 0.333 },
        { "1/2", 0.5 }, { "3/4", 0.75 }, { "1-1/2", 1.5 }, { "7-1/2", 7.5 } };
    return fractions.value(hp, vb::Val(hp));
}

QString ServiceFactorText(double serviceFactor)
{
    return vb::Format(serviceFactor, kBlanks14 + QStringLiteral("###.##"));
}

QString ServiceHpText(double serviceFactor, const QString& hp)
{
    // The product as its 15-digit decimal text, so that 1.15 x 7.5 = 8.625 rounds up to 8.63.
    const double available = vb::Val(vb::CStr(serviceFactor * MotorHpValue(hp)));
    // The picture is chosen by the product before rounding. 10 HP gives 1.15 x 10 = 11.5 and one
    // decimal, while 20 HP gives 23 and none.
    QString picture = QStringLiteral("###");
    if (available < 10)
        picture = QStringLiteral("###.00");
    else if (available < 20)
        picture = QStringLiteral("###.0");
    return vb::Format(available, kBlanks14 + picture);
}
