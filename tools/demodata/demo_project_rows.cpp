#include "demodata/demo_project_rows.h"

#include "demodata/demo_catalogue.h"
#include "demodata/fan_curves.h"

#include <cmath>
#include <stdexcept>

namespace demodata {

void MissingFromCatalogue(const QString& projects, const QString& what)
{
    throw std::runtime_error(
        QStringLiteral("%1: the price catalogue has no %2.").arg(projects, what).toStdString());
}

QSqlRecord FirstCatalogueRow(const QString& projects, platform::SqlDatabase& db, const QString& sql,
    const QVariantList& values, const QString& what)
{
    const QList<QSqlRecord> rows = db.rows(sql, values);
    if (rows.isEmpty())
        MissingFromCatalogue(projects, what);
    return rows.first();
}

double Number(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toDouble();
}

QString Text(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toString();
}

Duty OnCurve(const QString& projects, const QString& modelName, double x, double rpm)
{
    const DemoModel* model = FindModel(modelName);
    if (!model)
        MissingFromCatalogue(projects, QStringLiteral("curve for %1").arg(modelName));
    if (rpm <= 0 || rpm > model->maxRpm)
        rpm = model->maxRpm;
    const RatedPoint p = ModelPointAt(*model, x, rpm);
    Duty d;
    d.cfm = std::round(p.cfm / 10) * 10;
    d.sp = std::round(p.sp * 100) / 100;
    d.rpm = std::round(rpm);
    d.bhp = std::round(p.bhp * 100) / 100;
    d.se = d.bhp > 0 ? std::round(d.cfm * d.sp / (6356 * d.bhp) * 1000) / 10 : 0;
    return d;
}

} // namespace demodata
