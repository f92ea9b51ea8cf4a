#include "demodata/series_file.h"

#include "demodata/demo_catalogue.h"
#include "platform/files.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <stdexcept>

namespace demodata {
namespace {

struct SeriesLine {
    QString code;
    QString description;
    int certification; // 0 sound and air, 1 air only, 2 none
    int group;
};

// Group values of the families and of the series that the catalogue flags do not place.
int TreeGroup(const SeriesInfo& series)
{
    static const QHash<QString, int> groups {
        { "785", 785 },
        { "785-2", 785 },
        { "785INS", 0 },
        { "5785", 5785 },
        { "5785-2", 5785 },
        { "5785VIB", 5785 },
        { "485", 485 },
        { "RKR", 385 },
        { "RKE", 985 },
        { "285", 285 },
        // The duct-blower family ticks KXG beside it: the two stay siblings.
        { "KXG", 1 },
    };
    const auto found = groups.constFind(series.code);
    if (found != groups.constEnd())
        return found.value();
    if (series.roofMounted)
        return 2;
    if (series.inline_)
        return 1;
    return 3;
}

int CertificationFlag(Certification certification)
{
    switch (certification) {
    case Certification::SoundAndAir:
        return 0;
    case Certification::AirOnly:
        return 1;
    case Certification::None:
        break;
    }
    return 2;
}

// Series that are not rated from the demo catalogue: the wall fans and the product lines sold
// from their own tables without a selection.
const QList<SeriesLine>& OtherSeries()
{
    static const QList<SeriesLine> lines {
        { "VDD", "Direct Drive Wall Exhaust Fan, Heavy Duty", 1, 44 },
        { "DDQ", "Direct Drive Wall Exhaust Fan, Light Duty", 2, 55 },
        { "MW", "Belt Drive Wall Exhaust Fan, Heavy Duty", 1, 66 },
        { "NG", "Belt Drive Wall Exhaust Fan, Light Duty", 2, 77 },
        { "BQ", "Industrial Ceiling Fans", 2, 8 },
        { "ZG", "High Efficiency Ceiling Fans", 2, 8 },
        { "GZ", "Portable Bucket Blower Fans", 2, 8 },
        { "GQF", "Bathroom Exhaust Fans", 2, 9 },
        { "FFPRO", "Mixed Flow Inline Duct Fans", 2, 10 },
        // The tree joins this one's code and description without " - ".
        { "BLQ", " Series Quiet Ceiling Exhausters", 2, 11 },
        { "3J", "HVLS Fans, Direct Drive", 2, 12 },
        { "3JEC", "HVLS Fans, EC Motor", 2, 12 },
        { "3JMPEC", "HVLS Fans, Compact EC Motor", 2, 12 },
        { "5J", "HVLS Fans, Gear Drive", 2, 12 },
        { "5JEC", "HVLS Fans, Large EC Motor", 2, 12 },
        { "6J", "HVLS Fans, Industrial", 2, 12 },
        { "6JEC", "HVLS Fans, Industrial EC Motor", 2, 12 },
        { "8JEC", "HVLS Fans, Warehouse EC Motor", 2, 12 },
        { "BSZ", "Air Circulator Fans", 2, 13 },
    };
    return lines;
}

QString FormatLine(const SeriesLine& line, int helpTopic)
{
    if (line.code.contains(QLatin1Char('"')) || line.description.contains(QLatin1Char('"')))
        throw std::runtime_error(QStringLiteral("A series text cannot hold a quotation mark: %1")
                                     .arg(line.description)
                                     .toStdString());
    return QStringLiteral("\"%1\",\"%1 Series\",%2,0,\"%3\",%4,%5")
        .arg(line.code)
        .arg(line.certification)
        .arg(line.description)
        .arg(helpTopic)
        .arg(line.group);
}

} // namespace

void WriteSeriesFile(const QString& dataFolder)
{
    QList<SeriesLine> records;
    // The wall fans rated from DDModels.dbf keep their lines among the other series: their tree
    // group and the accessory members under it come from there.
    QStringList otherCodes;
    for (const SeriesLine& line : OtherSeries())
        otherCodes << line.code;
    for (const SeriesInfo& series : DemoSeries()) {
        if (otherCodes.contains(series.code))
            continue;
        records.append(
            { series.code, series.title, CertificationFlag(series.certification), TreeGroup(series) });
    }
    records.append(OtherSeries());

    QStringList lines;
    int helpTopic = 2000;
    for (const SeriesLine& record : std::as_const(records))
        lines << FormatLine(record, helpTopic += 10);
    const QString path = QDir(dataFolder).filePath(QStringLiteral("SERIES.DTA"));
    QString error;
    if (!platform::writeTextLines(path, lines, &error))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
}

} // namespace demodata
