/*
 * Finds price database rows and curve points for the demo projects, and turns a look-up without a
 * result into an exception that names the projects. FanOption gets its row through
 * FirstCatalogueRow, and OnCurve reports an unknown model by the same MissingFromCatalogue.
 * RotationOption differs: it returns an empty optional and leaves the decision to the caller.
 */
#include "demodata/demo_project_rows.h"

#include "demodata/demo_catalogue.h"
#include "demodata/fan_curves.h"
#include "demodata/rotation_option.h"
#include "engine/series_rules.h"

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

// The part matches either exactly or as a sized variant. For "AD" the bound values are length 3
// and prefix "AD-", so "AD-20" qualifies if the wheel size lies in its band, while "ADX-20" does
// not. The disconnect switch flag replaces the series or model match, not the part match.
QSqlRecord FanOption(
    const QString& projects, platform::SqlDatabase& db, const QSqlRecord& blower, const QString& basePart)
{
    const QString series = Text(blower, "Series");
    return FirstCatalogueRow(projects, db,
        QStringLiteral("Select o.[Description], o.[Part Number] as [Option Part], x.* from [Option Index] x "
                       "join [Options] o on o.[Part Number]=x.[Part Number] where (x.[Series]=? or "
                       "x.[Model]=? or o.[Disconnect Switch]) and (o.[Part Number]=? or (o.[By Wheel Size] "
                       "and substr(o.[Part Number],1,?)=? and ? between o.[Min Wheel Size] and "
                       "o.[Max Wheel Size])) limit 1"),
        { series, ModelSizeStem(Text(blower, "Model")), basePart, basePart.size() + 1,
            basePart + QLatin1Char('-'), Number(blower, "Wheel Size") },
        QStringLiteral("option %1 for series %2").arg(basePart, series));
}

// A null value or text that is not a number comes out as 0.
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
    // Worked out from the rounded figures, so it agrees with the values shown beside it: 10000
    // cfm, 1 sp and 2 bhp give 78.7. A bhp that rounds to 0 yields 0 instead of a division by
    // zero.
    d.se = d.bhp > 0 ? std::round(d.cfm * d.sp / (6356 * d.bhp) * 1000) / 10 : 0;
    return d;
}

// An option not sized by wheel passes whatever the wheel size. Ordering by part number settles
// which row is taken when several fit.
std::optional<QSqlRecord> RotationOption(platform::SqlDatabase& db, const QSqlRecord& blower)
{
    // The workbench's tree marks the option whose description names both the rotation and the
    // orientation, sized by the wheel like the other sized options.
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("Select o.[Description], x.* from [Option Index] x join [Options] o on "
                       "o.[Part Number]=x.[Part Number] where (x.[Series]=? or x.[Model]=?) and "
                       "o.[Description] like '%Rotation%' and o.[Description] like '%Orientation%' and "
                       "(not o.[By Wheel Size] or ? between o.[Min Wheel Size] and o.[Max Wheel Size]) "
                       "order by x.[Part Number] limit 1"),
        { Text(blower, "Series"), ModelSizeStem(Text(blower, "Model")), Number(blower, "Wheel Size") });
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

} // namespace demodata
