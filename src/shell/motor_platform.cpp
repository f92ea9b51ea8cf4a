#include "shell/motor_platform.h"

#include "platform/sql_database.h"

#include <QList>

namespace {

// One order for every choice among platforms: the cheapest, and of equally priced ones the
// smallest that carries the motor. The stored order ends a tie the prices and bands leave, so
// that two look-ups of the same rows never part ways.
const QLatin1String kPlatformOrder(" order by [Canada Price] asc, [Max HP] asc, rowid asc");

bool Carries(const QSqlRecord& row, double hp)
{
    return platform::numberOf(row.value(QStringLiteral("Min HP"))) <= hp
        && platform::numberOf(row.value(QStringLiteral("Max HP"))) >= hp;
}

} // namespace

std::optional<QSqlRecord> MotorPlatformOfFan(
    platform::SqlDatabase& db, const QString& model, const QString& series, double hp)
{
    for (const auto& [column, name] :
        { std::pair { QLatin1String("Model"), model }, std::pair { QLatin1String("Series"), series } }) {
        const QList<QSqlRecord> rows = db.rows(QStringLiteral("Select * from [Platforms] where [") + column
                + QStringLiteral("]=? and [Min HP]<=? and [Max HP]>=?") + kPlatformOrder,
            { name, hp, hp });
        if (!rows.isEmpty())
            return rows.first();
    }
    return std::nullopt;
}

std::optional<QSqlRecord> MotorPlatformOfPart(
    platform::SqlDatabase& db, const QString& part, const QString& model, const QString& series, double hp)
{
    const QList<QSqlRecord> rows
        = db.rows(QStringLiteral("Select * from [Platforms] where [Platform Part Number]=?") + kPlatformOrder,
            { part });
    if (rows.isEmpty())
        return std::nullopt;
    // The same part may be listed for several models, series or bands, each with its own price and
    // mounting: the fan's own row is the one it was chosen by.
    for (const auto& [column, name] :
        { std::pair { QStringLiteral("Model"), model }, std::pair { QStringLiteral("Series"), series } }) {
        if (name.isEmpty())
            continue;
        for (const QSqlRecord& row : rows)
            if (platform::textOf(row.value(column)) == name && Carries(row, hp))
                return row;
    }
    return rows.first();
}
