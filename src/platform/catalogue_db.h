#pragma once
// The catalogue folder (zephal.dta/Database) opened as one database: every .DBF of the folder
// becomes a table of an in-memory SQLite database, named after the file without extension
// (Shafts.DBF -> [Shafts]), text columns COLLATE NOCASE. A statement that changes a table writes
// that table back to its .DBF at once, whole, through a temporary file.

#include "platform/dbf_file.h"
#include "platform/sql_database.h"

#include <QHash>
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
    // Reads a table again from its file (after another program replaced it).
    void reloadTable(const QString& table);

private:
    CatalogueDb() = default;
    void loadTable(const QString& path);

    QString mFolder;
    std::unique_ptr<SqlDatabase> mSql;
    struct TableInfo {
        QString path;
        QList<DbfField> fields;
    };
    QHash<QString, TableInfo> mTables;  // key: table name in upper case
};

}  // namespace platform
