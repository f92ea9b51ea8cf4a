#pragma once
// What the demo's price projects look up in the demo catalogue they are written beside. A row or
// curve a project needs and cannot find is a fault of the generator, told with the set of
// projects that looked for it ("Order demo projects").

#include "platform/sql_database.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantList>

namespace demodata {

[[noreturn]] void MissingFromCatalogue(const QString& projects, const QString& what);
// The first row of the look-up; throws when there is none.
QSqlRecord FirstCatalogueRow(const QString& projects, platform::SqlDatabase& db, const QString& sql,
    const QVariantList& values, const QString& what);

// The option index row (with the option's [Description] and [Part Number] as [Option Part]) of
// the option basePart offered to the blower: one sized by the wheel ("AD-20") in its wheel's band,
// as the index lists it under the model; another under the series; a disconnect switch to every
// fan. Throws, naming the projects, when the fan is not offered it.
QSqlRecord FanOption(
    const QString& projects, platform::SqlDatabase& db, const QSqlRecord& blower, const QString& basePart);

double Number(const QSqlRecord& row, const char* column);
QString Text(const QSqlRecord& row, const char* column);

struct Duty {
    double cfm = 0, sp = 0, rpm = 0, bhp = 0, se = 0;
};

// A point of the model's catalogue curve at a fraction of free delivery and a speed (its top
// speed when none or more is asked), rounded as a selection shows it.
Duty OnCurve(const QString& projects, const QString& modelName, double x, double rpm);

} // namespace demodata
