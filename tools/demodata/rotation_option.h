#pragma once
// The rotation option of a fan, which the workbench always stores with a fan whose series offers
// it: a demo fan line carries it as a fan placed from the workbench would, so that a demo fan taken
// onto the workbench and placed back unchanged keeps its price.

#include "platform/sql_database.h"

#include <QSqlRecord>
#include <optional>

namespace demodata {

// The option index row (with the option's [Description]) of the rotation option offered to the
// blower's series at its wheel size; none when the series does not offer it. The workbench stores
// the line under the row's [Part Number] (the sized part), not under its reference.
std::optional<QSqlRecord> RotationOption(platform::SqlDatabase& db, const QSqlRecord& blower);

} // namespace demodata
