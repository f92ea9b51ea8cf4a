#pragma once
// Look-ups in the shaft and bearing table sftbrgdt.dbf of the catalogue database: the series it
// lists, the wheel sizes of a series with the bearing arrangements its rows have, and the
// weight, spans and offered shaft diameters of one wheel.

#include "drives/shaft_calc.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace platform {
class CatalogueDb;
}

// The entry of a series code in the window's list ("585 Series"; the wheel, housing and cut-off
// assemblies "DMB" as "Wheel, Housing, & Cut-off"), and the code of an entry.
QString ShaftSeriesEntry(const QString& code);
QString ShaftSeriesCode(const QString& entry);
// A series of two wheels on one shaft.
bool IsTwinShaftSeries(const QString& code);

// The series codes of the table, in order.
QStringList ShaftTableSeries(platform::CatalogueDb& db);

// The wheel sizes of a series that the shaft calculation can rate: a size the wheel-diameter
// table does not know is left out, as its centre distance would be 0.
struct WheelSizeList {
    QStringList sizes; // in display order, consecutive repeats dropped
    bool hasTwoBearing = false;
    bool hasThreeBearing = false;
};
WheelSizeList ShaftTableWheelSizes(platform::CatalogueDb& db, const QString& code);

struct WheelRow {
    QString weight, l1, l2, l3; // as the table's values written as text
    std::array<bool, 10> offered {}; // the standard sizes the rows offer
};
// None when the table has no row for the series, wheel and arrangement. Throws
// platform::DbError when a field the window reads is missing.
std::optional<WheelRow> ShaftTableWheel(
    platform::CatalogueDb& db, const QString& code, const QString& size, Arrangement arrangement);
