#pragma once
// Row writing for the demo's price tables: every value a bound parameter, every column checked
// against the program's schema so that a misspelt column fails at once instead of leaving a
// column empty.

#include "platform/currency.h"
#include "platform/sql_database.h"

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

namespace demodata {

using PriceRow = QList<QPair<QString, QVariant>>;

class PriceRowWriter {
public:
    // Throws platform::DbError when the schema has no such table.
    PriceRowWriter(platform::SqlDatabase& db, const QString& table);
    // Inserts one row; throws platform::DbError for a column the table does not have.
    void insert(const PriceRow& row);
    int count() const { return mCount; }

private:
    platform::SqlDatabase& mDb;
    QString mTable;
    int mCount = 0;
};

// The [Order Details] lines of one demo project, written as placing a fan writes them: each line
// priced on the project's basis as Recalculate prices it (cost: the list price times the
// multiplier, to the cent; quote: the cost marked up), [Volts] 0 on a line that names none, and
// the project's list, cost and quote added up for its [Orders] row.
class ProjectLines {
public:
    ProjectLines(platform::SqlDatabase& db, float multiplier, float markUp, int method);
    void setOrder(qint64 orderId) { mOrderId = orderId; }
    void add(int group, const QString& type, const QString& code, const QString& name, double price,
        double quantity, const PriceRow& more = {});
    // A belt-drive fan's lines after its fan line, as placing it writes them: its four-pole motor
    // at 460 V with the catalogue's weights, the nominal 1750 RPM and no frame of its own (the fan
    // line holds it), the drives at their price, and the rotation option where the series has one.
    void addMotorAndDrives(int group, const QSqlRecord& motor, double drivePrice,
        const std::optional<QSqlRecord>& rotation, double quantity);
    // The project's totals into its [Orders] row; other vendors' cost and quote and the freight
    // count in the project's totals.
    void storeTotals(Currency otherCost = {}, Currency otherQuote = {}, Currency freight = {});

private:
    platform::SqlDatabase& mDb;
    float mMultiplier;
    float mMarkUp;
    int mMethod;
    PriceRowWriter mRows;
    qint64 mOrderId = 0;
    Currency mList, mCost, mQuote;
};

// Values as the price tables hold them.
inline QVariant YesNo(bool value)
{
    return platform::jetBool(value);
}
inline QVariant Money(Currency value)
{
    return value.toDouble();
}

// The two price columns of a US list price: "US Price" and "Canada Price".
void AddPrices(PriceRow& row, Currency usPrice);

// HP as the catalogue writes it in descriptions: "1/4", "1/3", "1-1/2", "7-1/2", "10".
QString HpText(double hp);

// The tables of each area (price_motors.cpp, price_options.cpp); each returns its row count.
int WriteMotors(platform::SqlDatabase& db);
void WriteMounting(platform::SqlDatabase& db);
void WritePlatforms(platform::SqlDatabase& db);
void WriteVfds(platform::SqlDatabase& db);
void WriteNotMounted(platform::SqlDatabase& db);
int WriteOptions(platform::SqlDatabase& db);
int WriteParts(platform::SqlDatabase& db);
void WriteVolumePricing(platform::SqlDatabase& db);
void WriteCrossReference(platform::SqlDatabase& db);

} // namespace demodata
