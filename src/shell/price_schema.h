#pragma once
// The layout of the price/order database (zepprice.mdb): the maker's price catalogue, the
// pricing projects with their lines, the working tables of the cart and the one-row [Settings]
// table. A new database gets every table and column from here; the start-up upgrade
// (schema_upgrade.h) brings an older file up to the same layout.

#include "platform/sql_database.h"

#include <QList>
#include <QString>
#include <QStringList>

// How a column takes part in the row's identity.
enum class PriceKey {
    None,
    // Assigned by the database and never reused, not even after the last row was deleted
    // (INTEGER PRIMARY KEY AUTOINCREMENT): project numbers, line numbers, bench order.
    AutoNumber,
    // The row's number (INTEGER PRIMARY KEY): assigned when not given, may be given.
    RowNumber,
};

struct PriceColumn {
    QString name;
    platform::FieldType type = platform::FieldType::Text;
    int size = 0; // characters, Text only
    QString defaultValue; // SQL literal of the DEFAULT clause; empty for none
    PriceKey key = PriceKey::None;
};

struct PriceTable {
    QString name;
    QList<PriceColumn> columns;

    const PriceColumn* column(const QString& columnName) const; // without regard to case
};

struct PriceIndex {
    QString name;
    QString table;
    QStringList columns;
};

// Every table of a complete price/order database, in creation order, with its columns in
// column order.
const QList<PriceTable>& PriceDatabaseTables();
const PriceTable* PriceDatabaseTable(const QString& name); // without regard to case; null when none
// The named indexes (look-ups by model and horsepower, by series and maker, lines by project,
// options by series, model, reference and part number).
const QList<PriceIndex>& PriceDatabaseIndexes();

// The declaration of a column as CREATE TABLE writes it: type, NOCASE collation for text,
// key and default.
QString PriceColumnDeclaration(const PriceColumn& column);
// "CREATE TABLE [name] (...)" for a table of the list.
QString PriceTableStatement(const PriceTable& table);

// Creates every table, index and trigger in an empty database. Throws platform::DbError.
void CreatePriceDatabaseSchema(platform::SqlDatabase& db);

// Creates the indexes of PriceDatabaseIndexes() that an existing database lacks (one of an older
// release, or one written without them), on the tables it has. The column's own collation (NOCASE
// for text) is the index's, so that the look-ups, which compare by it, can use the index. Throws
// platform::DbError.
void CreatePriceDatabaseIndexes(platform::SqlDatabase& db);

// Deleting an [Orders] row deletes its cart lines ([Order Details]), its other-maker items
// ([Orders - Non Tarno Items]) and its bench lines ([Group Cursor]). Triggers rather than
// foreign keys: the program writes lines under an [Order ID] that may have no [Orders] row
// (a project file whose lines come before its project block, the bench of a project that the
// project finder has just deleted), and a foreign key would refuse those writes. Creates only
// the triggers that are missing. Throws platform::DbError.
void CreateOrderDeleteTriggers(platform::SqlDatabase& db);
