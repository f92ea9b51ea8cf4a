#pragma once
// The catalogue folder (zephal.dta/Database) opened as one database: every .DBF of the folder
// becomes a table of an in-memory SQLite database, named after the file without extension
// (Shafts.DBF -> [Shafts]), text columns COLLATE NOCASE. A statement that changes a table writes
// that table back to its .DBF at once, whole, through a temporary file.
//
// Column types: C text (COLLATE NOCASE), N and F numbers (NUMERIC), L -1/0 (True is -1), D ISO
// text "yyyy-MM-dd". A table with a column MODEL gets an index on it (the catalogue is sought by
// model). Table names may be given with their extension ("Avail.DBF") and in any letter case.

#include "platform/dbf_file.h"
#include "platform/sql_database.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace platform {

class CatalogueDb {
public:
    // Throws DbError when the folder does not exist.
    static std::unique_ptr<CatalogueDb> openFolder(const QString& folder);

    QString folder() const { return mFolder; }
    SqlDatabase& sql() { return *mSql; }

    bool hasTable(const QString& table) const;
    // Throws DbError with the engine-style text when the table's file is missing.
    void requireTable(const QString& table) const;
    QString tablePath(const QString& table) const;

    QSqlQuery select(const QString& sql, const QVariantList& params = {});
    QList<QSqlRecord> rows(const QString& sql, const QVariantList& params = {});
    // Runs a changing statement on the named table and writes the table back to its file.
    int execute(const QString& table, const QString& sql, const QVariantList& params = {});
    // Writes the table back to its .DBF (same fields as read).
    void saveTable(const QString& table);
    // Reads a table again from its file (after another program replaced it); a table whose file
    // appeared in the folder since opening is added.
    void reloadTable(const QString& table);
    // An index on a column, for seeks; kept across reloadTable. Throws when either is missing.
    void createIndex(const QString& table, const QString& column);
    QStringList tableNames() const;

private:
    CatalogueDb() = default;
    struct TableInfo {
        QString name; // as spelled in the file name
        QString path;
        QList<DbfField> fields;
        QByteArray header; // as read, written back with the table
        QStringList indexedColumns;
        QHash<qint64, QByteArray> sourceRecords; // the records as read, by rowid
    };
    const TableInfo* find(const QString& table) const;
    void loadTable(const QString& path);
    void createTable(TableInfo& info, const DbfTable& data);
    void insertRows(TableInfo& info, const DbfTable& data);
    void indexColumn(const TableInfo& info, const QString& column);
    DbfTable tableData(const TableInfo& info);

    QString mFolder;
    std::unique_ptr<SqlDatabase> mSql;
    QHash<QString, TableInfo> mTables; // key: table name in upper case
    QHash<QString, QString> mBroken; // tables whose file could not be read: the reason
};

} // namespace platform
