#pragma once
// A record source: the rows of one SELECT on a SqlDatabase with a cursor over them, the way the
// windows' data controls hold a table's rows. The SQL text and its bound values are kept apart;
// values are never pasted into the text.
//
// The rows are read once per refresh into memory (the windows show a project's rows, tens to a
// few hundred). Writes go to the database at once, through bound UPDATE / INSERT / DELETE
// statements on the table named after the first FROM, by that table's INTEGER PRIMARY KEY,
// which the SELECT must return (SELECT * does). The written row is read back, so that the
// in-memory row holds what the database stored (type affinity, defaults, triggers).
//
// Field names are found without regard to case and with or without their brackets
// ("[Group ID]", "group id"), as callers spell them. Null reads as empty text or 0 through text()
// and number(); value() gives the raw value.
//
// A clone is an independent cursor on the same rows: moving it never moves the source it was
// cloned from. Writes through either are seen by both until that source is refreshed (the clone
// keeps the rows it was made on).

#include "platform/sql_database.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

namespace platform {

class RecordSource {
public:
    // A row's place in the rows of the last refresh; valid for clones made since.
    using Bookmark = int;

    explicit RecordSource(SqlDatabase* db = nullptr);

    void setDatabase(SqlDatabase* db) { mDb = db; }
    SqlDatabase* database() const { return mDb; }

    // Sets the SELECT and its bound values; the rows are read by the next refresh().
    void setRecordSource(const QString& sql, const QVariantList& params = {});
    QString recordSource() const { return mSql; }
    QVariantList parameters() const { return mParams; }
    // The table that writes go to: the first name after FROM, without brackets.
    QString updateTable() const { return mTable; }
    // That table's key column; empty when it has none (the source is then read-only).
    QString keyColumn() const { return mKeyColumn; }

    // Runs the SELECT again. The cursor stays on the row with the same key when that row is
    // still there, else goes to the first row (EOF when there is none). Throws DbError.
    void refresh();
    // Reads every row held again by its key, as the database holds it now (a write undone): a
    // row it no longer holds is dropped, the cursor staying on its row, or where a deletion of it
    // would leave the cursor. Rows the SELECT would now find besides are not read; refresh() reads
    // them. Throws DbError.
    void reread();
    // Forgets the rows (no record source yet, or the database was closed).
    void clear();

    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    // Past the last row (or no rows): there is no current row.
    bool eof() const;
    // Before the first row (after movePrevious from the first row).
    bool bof() const;
    bool hasCurrent() const { return !eof() && !bof(); }
    // The current row's place, -1 without a current row.
    Bookmark bookmark() const { return hasCurrent() ? mPosition : -1; }
    // Positions on a bookmark; false (cursor unchanged) when it is out of range.
    bool moveTo(Bookmark bookmark);

    void moveFirst();
    void moveLast();
    void moveNext(); // past the last row: EOF
    void movePrevious(); // before the first row: BOF
    // Moves to the first row from the top whose field equals value (text without regard to
    // case, numbers by value, Null matching only Null); false (cursor unchanged) when none does.
    bool findFirst(const QString& field, const QVariant& value);
    // The first row whose key equals key; false (cursor unchanged) when none does.
    bool moveToKey(const QVariant& key);

    // The field names of the rows, as the SELECT returns them.
    QStringList fieldNames() const;
    bool hasField(const QString& field) const;
    // Fields of the current row; a missing field or no current row throws DbError, as reading
    // a field at EOF does.
    QVariant value(const QString& field) const;
    // Null as empty; a Single column's number as the Single's text (vb::SingleText).
    QString text(const QString& field) const;
    double number(const QString& field) const; // Null and empty as 0
    QVariant key() const; // the current row's key value
    // A row by bookmark, without moving.
    QVariant valueAt(Bookmark row, const QString& field) const;
    // Every field of a row by bookmark, in the order of fieldNames(), without moving: the
    // whole row at once, with no field looked up by name. An invalid bookmark throws DbError.
    QVariantList valuesAt(Bookmark row) const;
    // The declared type of a field of the update table (empty for a computed column).
    QString declaredType(const QString& field) const;
    // True for the number types (Byte, Integer, Long, Currency, Single, Double, Yes/No).
    bool isNumericField(const QString& field) const;

    // Writes the given fields of the current row (names as above) through one bound UPDATE by
    // key, without moving; an empty map writes nothing. Throws DbError (no current row, no key,
    // unknown field, a database failure) leaving row and database as they were.
    void updateCurrent(const QVariantMap& values);
    // Inserts a row into the update table with the given fields, appends it to the rows and
    // makes it current; returns its key.
    QVariant addNew(const QVariantMap& values);
    // Deletes the current row; the cursor goes to the next row, or the new last row, or EOF.
    void deleteCurrent();

    // An independent cursor on the same rows, on the same row.
    RecordSource clone() const;

private:
    struct Rows {
        QSqlRecord layout; // the SELECT's fields, also when there is no row
        QVector<QSqlRecord> records;
    };

    int fieldIndex(const QString& field) const;
    int fieldIndexOrThrow(const QString& field) const;
    const QSqlRecord& currentRecord() const;
    QString columnName(const QString& field) const; // the update table's own spelling
    // The quoted columns of the update table named by the keys of `values`, and the values in
    // their order for binding; throws DbError for a field the table does not have.
    void columnsAndValues(const QVariantMap& values, QStringList& columns, QVariantList& params) const;
    void readTableInfo();
    // The stored row by key, laid out as the SELECT's rows; fields the table lacks keep base's values.
    // None when the table has no row of that key; readBack gives base then.
    std::optional<QSqlRecord> storedRow(const QVariant& key, QSqlRecord base);
    QSqlRecord readBack(const QVariant& key, QSqlRecord base);

    SqlDatabase* mDb = nullptr;
    QString mSql;
    QVariantList mParams;
    QString mTable;
    QString mKeyColumn;
    QStringList mTableColumns;
    QStringList mTableTypes;
    std::shared_ptr<Rows> mRows;
    int mPosition = 0; // -1: BOF; rowCount(): EOF
    bool mOtherTable = false; // the record source names another table than the rows'
};

// A field name without its brackets, for comparing names.
QString bareFieldName(const QString& field);

} // namespace platform
