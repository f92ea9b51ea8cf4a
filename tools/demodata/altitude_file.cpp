#include "demodata/altitude_file.h"

#include "platform/files.h"

#include <QList>
#include <QPair>
#include <stdexcept>

namespace demodata {

QStringList AltitudeFileLines()
{
    // Twenty pairs: cities of the demo's sales territory and beyond, elevations in feet; one
    // round elevation without a name for a site the list does not name; and a pair named "^",
    // which the selection window never lists.
    static const QList<QPair<const char*, int>> places { { "Minneapolis, MN", 830 }, { "Duluth, MN", 610 },
        { "Rochester, MN", 1300 }, { "Fargo, ND", 900 }, { "Bismarck, ND", 1680 },
        { "Sioux Falls, SD", 1470 }, { "Rapid City, SD", 3200 }, { "Madison, WI", 860 },
        { "Des Moines, IA", 960 }, { "Winnipeg, MB", 785 }, { "Regina, SK", 1890 }, { "Calgary, AB", 3440 },
        { "Denver, CO", 5280 }, { "Salt Lake City, UT", 4230 }, { "Albuquerque, NM", 5310 },
        { "Phoenix, AZ", 1090 }, { "Mexico City", 7350 }, { "^", 500 }, { "", 1000 },
        { "Cheyenne, WY", 6060 } };
    QStringList lines;
    for (const auto& [name, feet] : places)
        lines << QStringLiteral("\"%1\",%2").arg(QLatin1String(name)).arg(feet);
    return lines;
}

void WriteAltitudeFile(const QString& path)
{
    QString error;
    if (!platform::writeTextLines(path, AltitudeFileLines(), &error))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
}

} // namespace demodata
