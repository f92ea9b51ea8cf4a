#pragma once
// The check that a project's stored totals are the exact sums of its rows, summed here in the
// money rules' own terms (each row's quantity times its unit amount rounded to four decimals
// once, the rows summed exactly), not by the cart's code that the generator stores them with.

#include "platform/currency.h"
#include "platform/sql_database.h"

#include <QSqlRecord>
#include <gtest/gtest.h>
#include <ostream>

// Readable amounts in failure messages.
inline void PrintTo(const Currency& amount, std::ostream* out)
{
    *out << amount.toString().toStdString();
}

namespace demodata_testing {

inline Currency StoredMoney(const QSqlRecord& row, const char* column)
{
    return Currency::fromVariant(row.value(QLatin1String(column)));
}

// Every stored total column of the project's [Orders] row (read whole, `project`) against its
// [Order Details] and [Orders - Non Tarno Items] rows.
inline void ExpectStoredTotalsOfItsRows(platform::SqlDatabase& db, const QSqlRecord& project)
{
    SCOPED_TRACE(project.value(QStringLiteral("Reference")).toString().toStdString());
    const QVariant id = project.value(QStringLiteral("Order ID"));
    Currency list, cost, quote, otherCost, otherQuote;
    const auto amount = [](const QSqlRecord& row, const char* column) {
        return Currency::fromDouble(
            row.value(QStringLiteral("Quantity")).toDouble() * StoredMoney(row, column).toDouble());
    };
    for (const QSqlRecord& line :
        db.rows(QStringLiteral("Select * from [Order Details] where [Order ID]=?"), { id })) {
        list += amount(line, "Price");
        cost += amount(line, "Cost");
        quote += amount(line, "Quote");
    }
    for (const QSqlRecord& item :
        db.rows(QStringLiteral("Select * from [Orders - Non Tarno Items] where [Order ID]=?"), { id })) {
        otherCost += amount(item, "Cost");
        otherQuote += amount(item, "Quote");
    }
    EXPECT_EQ(StoredMoney(project, "Tarno List"), list);
    EXPECT_EQ(StoredMoney(project, "Tarno Cost"), cost);
    EXPECT_EQ(StoredMoney(project, "Tarno Quote"), quote);
    EXPECT_EQ(StoredMoney(project, "Non Tarno Cost"), otherCost);
    EXPECT_EQ(StoredMoney(project, "Non Tarno Quote"), otherQuote);
    EXPECT_EQ(StoredMoney(project, "Total Cost"), cost + otherCost);
    EXPECT_EQ(StoredMoney(project, "Total Quote"), quote + otherQuote + StoredMoney(project, "Freight"));
}

} // namespace demodata_testing
