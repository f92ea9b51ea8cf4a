#pragma once
// Rows the cart tests write into the open price/order database (gPriceDb).

#include "platform/sql_database.h"
#include "shell/globals.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

namespace testing_support {

// Inserts one row of the given fields (column name to value); its new key.
inline qint64 InsertPriceRow(const QString& table, const QVariantMap& fields)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        columns << QLatin1Char('[') + it.key() + QLatin1Char(']');
        marks << QStringLiteral("?");
        values << it.value();
    }
    gPriceDb->execute(QStringLiteral("insert into [%1] (%2) values (%3)")
                          .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
        values);
    return gPriceDb->lastInsertId();
}

// The rows a query reads, each as its values' texts joined by "|": rows to compare whole.
inline QStringList PriceRowTexts(const QString& sql, const QVariantList& params = {})
{
    QStringList rows;
    for (const QSqlRecord& row : gPriceDb->rows(sql, params)) {
        QStringList fields;
        for (int column = 0; column < row.count(); ++column)
            fields << platform::textOf(row.value(column));
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// A [Zephal Transfer] row of a 785 fan of the project with its drive and motor, as a selection
// hands it over, changed by the fields given; its [Trans Id].
inline int32_t InsertTransferRow(int32_t orderId, const QString& model, QVariantMap fields = {})
{
    const QVariantMap defaults { { "Order Id", orderId }, { "Series", "785" }, { "Model", model },
        { "CFM", 1200 }, { "SP", 0.75 }, { "RPM", 1105 }, { "HP", 0.42 }, { "SE", 61.5 },
        { "Motor HP", "0.5" }, { "Platform", "MP-1" }, { "Motor Type", "ODP" }, { "Motor Phase", "1 Phase" },
        { "Motor Volts", 115 }, { "Motor RPM", "1725" }, { "Blower Pulley", "AK64 X 1" },
        { "Motor Pulley", "1VL34 X 1/2" }, { "Bushing", "H 1" }, { "Belt", "A36" }, { "Position", 2 },
        { "Turns Open", 3.5 }, { "Frame", 56 }, { "Shaft Diameter", 1.0 }, { "Discharge", "THD" },
        { "Rotation", "CW" } };
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        if (!fields.contains(it.key()))
            fields.insert(it.key(), it.value());
    return int32_t(InsertPriceRow(QStringLiteral("Zephal Transfer"), fields));
}

} // namespace testing_support
