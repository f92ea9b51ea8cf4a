#pragma once
// Rows that reach the project tables of the price/order database ([Orders], [Order Details],
// [Orders - Non Tarno Items]) from outside the program: a project file, or the price/order
// database of another installation. Field names from outside are matched against the table's
// own columns and never reach the SQL text; each value is converted to its column's type, as
// the program's own writes would store it, and bound.

#include "platform/sql_database.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <utility>

// What a column holds, as the project file and the conversions see it.
enum class ColumnKind { Text, Integer, Currency, Single, Double, Date, YesNo };

struct TableColumn {
    QString name; // as the table spells it
    ColumnKind kind = ColumnKind::Text;
    // Integer columns: the smallest and largest value (Byte, Integer, Long).
    qint64 minimum = 0;
    qint64 maximum = 0;
    int size = 0; // characters of a sized text column; 0 when unlimited
    bool autoKey = false; // assigned by the database
};

// The columns of a table of db, in the table's order, read from the database itself (an older
// file may differ from the layout a new one gets). Throws platform::DbError when the table is
// missing.
QList<TableColumn> TableColumns(platform::SqlDatabase& db, const QString& table);

// Whether a text is held to its column's declared width. A text that comes in from outside (a
// project file) is new to the program and is; one copied from another price/order database
// arrives as a release stored it there, and is written whole, as the workbench moves a stored
// text: an earlier release stored texts of any length.
enum class TextWidths { Held, AsStored };

// The value as the column stores it, converted to the column's type: text that
// is no number for a number or yes/no column, text that is no date for a date column, a whole
// number beyond the column's range and (widths held) text longer than the column all fail, with
// platform::DbError naming the field. Null stays Null. Dates are bound as the program binds
// them (a midnight as the date alone); Currency keeps four decimals; Single the precision of a
// Single.
QVariant ConvertForColumn(
    const QVariant& value, const TableColumn& column, TextWidths widths = TextWidths::Held);

// The date or date-time a text names: "yyyy-mm-dd hh:mm:ss", "yyyy-mm-dd", "hh:mm:ss" (on the
// zero date 30 Dec 1899), the ISO form with "T", and "m/d/yyyy" with or without a time. An
// invalid QDateTime when the text is none of them.
QDateTime DateFromText(const QString& text);

// Adds rows to one project table of the database.
class ProjectRowWriter {
public:
    // Reads the table's columns; throws platform::DbError when the table is missing.
    ProjectRowWriter(platform::SqlDatabase& db, const QString& table, TextWidths widths = TextWidths::Held);

    const QString& table() const { return mTable; }
    const QList<TableColumn>& columns() const { return mColumns; }
    // The column of that name without regard to case; throws platform::DbError naming the
    // field and the table when the table has none (a file of another program version).
    const TableColumn& column(const QString& name) const;

    // Adds one row of these fields (names in any case), each value converted for its column;
    // a field named twice or unknown, and a refused value, throw platform::DbError and add
    // nothing. Returns the new row's key.
    qint64 insert(const QList<std::pair<QString, QVariant>>& fields);

private:
    QSqlQuery& statementFor(const QStringList& columns);

    platform::SqlDatabase& mDb;
    QString mTable;
    TextWidths mWidths;
    QList<TableColumn> mColumns;
    QHash<QString, int> mByName; // case-folded name: place in mColumns
    // The INSERT of each set of columns given so far, by the names joined with line ends.
    std::map<QString, std::unique_ptr<QSqlQuery>> mInserts;
};
