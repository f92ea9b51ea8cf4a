#pragma once
// A project row as the finder's Add New makes it, for tests that carry a fan into a new project.

#include "platform/sql_database.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

// Inserts the row with the finder's defaults and returns its [Order ID].
inline int32_t AddProjectAsTheFinderDoes(
    platform::SqlDatabase& db, const QString& reference, const QDateTime& created)
{
    db.insertRow(QStringLiteral("Orders"),
        { { QStringLiteral("Date"), created }, { QStringLiteral("Reference"), reference },
            { QStringLiteral("Order Created"), created }, { QStringLiteral("Multiplier"), 55.0 },
            { QStringLiteral("Mark Up"), 30.0 }, { QStringLiteral("MarkUp Method"), 0 },
            { QStringLiteral("Motor 1725"), -1 }, { QStringLiteral("Motor 60 Cycle"), -1 },
            { QStringLiteral("Active"), -1 } });
    return int32_t(db.lastInsertId());
}
