/*
 * Turns the demo catalogue's models into the quoted, comma-separated dimension file, one line per
 * drawing key. For each model the writer builds a record, whose key comes from cutting series and
 * model down to a family stem and whose dimensions come from one of four formula sets chosen by
 * the fan's construction. Several models can fall on one key, and the first in the list supplies
 * the numbers. Dimensions are computed from wheel diameter and a few catalogue values, so each
 * model's series pointer must be set before it gets here.
 */
#include "demodata/sizes_file.h"

#include "platform/files.h"

#include <QMap>
#include <cmath>
#include <stdexcept>

namespace demodata {
namespace {

} // namespace

QString FixedPerformanceCode(QString name)
{
    name = name.toUpper();
    int cut = name.indexOf(QLatin1Char(' '));
    if (cut < 0)
        cut = name.indexOf(QLatin1Char('-'));
    // A space wins over a hyphen as the cut point. The cut character is kept and only a space is
    // then trimmed off, so "RX 12" gives "RX", but "XQJ-AF" gives "XQJ-", which is not in the list
    // below and returns empty.
    if (!name.startsWith(QLatin1String("ERH")) && cut >= 0)
        name = name.left(cut + 1).trimmed();
    else if (name.startsWith(QLatin1String("ERH")))
        name = name.left(5);
    // Tested before "VN", which would otherwise claim these names too.
    if (name.startsWith(QLatin1String("VNB")))
        name = QStringLiteral("VNB");
    else if (name.startsWith(QLatin1String("VN-V")) || name.startsWith(QLatin1String("VN-EC")))
        return {};
    else if (name.startsWith(QLatin1String("VN")))
        name = QStringLiteral("VN");
    static const QStringList codes { "Q", "R", "RX", "PX", "NG", "MW", "VN", "PG", "BQ", "VDD", "VNB", "DDV",
        "MWV", "RNG", "EDD", "DDQ", "DDR", "GFV", "PFV", "ARW", "XZPB", "RXUB", "X985", "XRH-D", "ERH-D" };
    // The match is exact, and an empty result tells SizesKey to keep series and model as they are.
    return codes.contains(name) ? name : QString();
}

namespace {

// Positions count from 1. A position past the end gives an empty string, so the hyphen tests below
// simply fail for a short model.
QString Mid(const QString& text, int position, int count)
{
    return text.mid(position - 1, count);
}

// The drawing key of a fixed-performance model: its family's model stem.
QString FixedPerformanceModel(const QString& code, const QString& model)
{
    const int length = code.size();
    // Must precede the two-letter rule, which would cut the final "H" off and merge the model with
    // its plain family stem.
    if (code == QLatin1String("RX") && model.endsWith(QLatin1Char('H')))
        return model;
    if (length == 2 && code != QLatin1String("PG"))
        return Mid(model, 3, 1) == QLatin1String("-") ? model.left(5) : model.left(4);
    // Both spellings end up with the hyphen: "PG-12X" and "PG12X" each give "PG-12".
    if (code == QLatin1String("PG"))
        return Mid(model, 3, 1) == QLatin1String("-") ? model.left(5)
                                                      : model.left(2) + QLatin1Char('-') + Mid(model, 3, 2);
    // A hyphen in fourth place lengthens the stem by one, so that two characters of size remain
    // either way. The four codes excluded here fall through to the end and keep the whole model,
    // as do codes longer than three letters.
    if (length == 3 && code != QLatin1String("EDD") && code != QLatin1String("VNB")
        && code != QLatin1String("GFV") && code != QLatin1String("PFV"))
        return Mid(model, 4, 1) == QLatin1String("-") ? model.left(6) : model.left(5);
    if (length == 1)
        return model.startsWith(QLatin1String("RX")) ? model.left(4) : model.left(3);
    return model;
}

// Rounds to the nearest 1/16 inch: 31.2 * 16 = 499.2, rounded to 499, gives 31.1875.
double Sixteenths(double inches)
{
    return std::round(inches * 16) / 16;
}

using Dimensions = QList<QPair<QString, double>>;

// The groups add up rather than replace each other: a 10 HP limit gives the first two rows, 15 HP
// or more all three. With a 20 in. wheel the three values are 20, 23 and 26.
void AddMotorFrames(Dimensions& dims, const DemoModel& m)
{
    if (!m.series->beltDrive)
        return;
    // Motor overhang beside the housing by frame group.
    const double d = m.wheelDiameter;
    dims.append({ QStringLiteral("M 56-184"), Sixteenths(0.6 * d + 8) });
    if (m.maxHp >= 7.5)
        dims.append({ QStringLiteral("M 213-215"), Sixteenths(0.6 * d + 11) });
    if (m.maxHp >= 15)
        dims.append({ QStringLiteral("M 254-286"), Sixteenths(0.6 * d + 14) });
}

Dimensions HousedDimensions(const DemoModel& m)
{
    const double d = m.wheelDiameter;
    const bool dwdi = m.series->type == FanType::ForwardCurved || m.series->type == FanType::DirectDrive;
    // D, E and K are catalogue values and go in unrounded. The same letter can mean another
    // measure in the other formula sets, so labels are not comparable between them.
    Dimensions dims { { "A", Sixteenths(1.6 * d + 2) },
        { "B", Sixteenths(dwdi ? m.wheelWidth + 0.45 * d + 3 : 0.75 * d + 6) },
        { "C", Sixteenths(1.5 * d + 3) }, { "D", m.outletHeight }, { "E", m.outletWidth },
        { "F", Sixteenths(dwdi ? 0.7 * d : 0.72 * d) }, { "G", Sixteenths(0.85 * d + 2) },
        { "H", Sixteenths(1.1 * d + 2) }, { "K", m.shaftDiameter } };
    AddMotorFrames(dims, m);
    return dims;
}

Dimensions PlenumDimensions(const DemoModel& m)
{
    const double d = m.wheelDiameter;
    // G: shaft height above the base.
    Dimensions dims { { "A", Sixteenths(1.7 * d + 4) }, { "B", Sixteenths(1.7 * d + 6) },
        { "C", Sixteenths(0.9 * d + 10) }, { "D", Sixteenths(0.72 * d + 1) },
        { "G", Sixteenths(0.6 * d + 3) }, { "H", Sixteenths(d + 8) }, { "K", m.shaftDiameter } };
    // The row is dropped entirely instead of being written as zero, so the record's count falls by
    // one as well.
    if (PlenumSizeWithoutShaftHeight(m))
        dims.removeIf([](const QPair<QString, double>& dim) { return dim.first == QLatin1String("G"); });
    AddMotorFrames(dims, m);
    return dims;
}

Dimensions InlineDimensions(const DemoModel& m)
{
    const double d = m.wheelDiameter;
    if (m.series->type == FanType::MixedFlow)
        return { { "A", Sixteenths(1.3 * d) }, { "B", Sixteenths(1.3 * d + 4) },
            { "C", Sixteenths(1.8 * d + 6) }, { "D", Sixteenths(1.15 * d) } };
    return { { "A", Sixteenths(1.3 * d + 6) }, { "B", Sixteenths(1.25 * d + 6) },
        { "C", Sixteenths(2.2 * d + 8) }, { "D", m.outletHeight }, { "E", m.outletWidth } };
}

Dimensions RoofDimensions(const DemoModel& m)
{
    const double d = m.wheelDiameter;
    return { { "A", Sixteenths(2.0 * d + 8) }, { "B", Sixteenths(1.1 * d + 10) },
        { "C", Sixteenths(1.2 * d + 6) }, { "D", Sixteenths(d + 2) } };
}

} // namespace

QPair<QString, QString> SizesKey(const QString& series, const QString& model)
{
    QString s = series;
    QString m = model;
    // "VIB2" has to be tried first because it contains "VIB"; removing just the three letters
    // would leave a bare "2" instead of "-2". Both run before the cuts below, which count
    // characters.
    if (m.contains(QLatin1String("VIB2")))
        m.replace(m.indexOf(QLatin1String("VIB2")), 4, QStringLiteral("-2"));
    else if (m.contains(QLatin1String("VIB")))
        m.remove(m.indexOf(QLatin1String("VIB")), 3);
    // "GK" is not a fixed-performance code, so this pair passes through the look-up below
    // unchanged.
    if (m.size() > 5 && m.startsWith(QLatin1String("GK")) && !m.startsWith(QLatin1String("GKDI"))) {
        m = m.left(5);
        s = QStringLiteral("GK");
    }
    // "RV12" becomes "R12" under "R". That is itself a listed one-letter code, whose rule keeps
    // three characters, so the key comes out the same.
    if (s == QLatin1String("RV")) {
        s = QStringLiteral("R");
        m = QStringLiteral("R") + Mid(m, 3, 2);
    }
    const QString code = FixedPerformanceCode(s);
    if (code.isEmpty())
        return { s, m };
    return { code, FixedPerformanceModel(code, m) };
}

bool PlenumSizeWithoutShaftHeight(const DemoModel& model)
{
    return model.series->code == QLatin1String("XQJ-AF") && model.nominalSize == 13;
}

SizesRecord BuildSizesRecord(const DemoModel& model)
{
    const SeriesInfo& s = *model.series;
    const auto [series, name] = SizesKey(s.code, model.model);
    SizesRecord r { series, name, {} };
    // Order matters: a plenum fan takes its own set whatever its other flags say, and the
    // mixed-flow formulas are reached only when the series is flagged inline.
    if (s.type == FanType::Plenum)
        r.dimensions = PlenumDimensions(model);
    else if (s.inline_)
        r.dimensions = InlineDimensions(model);
    else if (s.roofMounted)
        r.dimensions = RoofDimensions(model);
    else
        r.dimensions = HousedDimensions(model);
    // Added after the choice so that every record ends with the weight, which also counts towards
    // n.
    r.dimensions.append({ QStringLiteral("Wt"), model.unitWeight });
    return r;
}

QString FormatSizesRecord(const SizesRecord& r)
{
    auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    // The count is taken from the list itself, so it agrees with the pairs that follow; a record
    // has 3 + 2n fields.
    QStringList fields { quoted(r.series), quoted(r.model), QString::number(r.dimensions.size()) };
    for (const auto& [label, value] : r.dimensions)
        fields << quoted(label) << DecimalText(value, 4);
    return fields.join(QLatin1Char(','));
}

void WriteSizesFile(const QString& path, const QList<DemoModel>& models)
{
    QStringList lines { QStringLiteral("\"Tarno dimension tables\",\"inches; Wt in lb\"") };
    QMap<QPair<QString, QString>, bool> written;
    for (const DemoModel& m : models) {
        const SizesRecord record = BuildSizesRecord(m);
        const QPair<QString, QString> key { record.series, record.model };
        // The order of the models decides whose dimensions a shared key gets, so reordering the
        // list can change the file's values as well as its line order.
        if (written.contains(key))
            continue;
        written.insert(key, true);
        lines << FormatSizesRecord(record);
    }
    QString error;
    if (!platform::writeTextLines(path, lines, &error))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
}

} // namespace demodata
