#include "platform/sqlite_check.h"

#include "platform/db_error.h"
#include "platform/sql_database.h"

#include <QFile>
#include <new>
#include <sqlite3.h>

namespace platform {

namespace {

void distrustSchemas(SqlDatabase& db)
{
    if (sqlite3* native = db.native())
        sqlite3_db_config(native, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    db.execute(QStringLiteral("PRAGMA trusted_schema = OFF"));
}

QString quoted(const QString& name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool hasRow(SqlDatabase& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(table))).isValid();
}

} // namespace

QString CheckDownloadedDatabase(const QString& path, const QString& rowTable, const QStringList& filledTables)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be read");
    // Opening anything else would make SQLite treat it as an empty database.
    if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("the file is not a database");
    file.close();
    try {
        auto db = SqlDatabase::openFile(path, true);
        distrustSchemas(*db);
        const QList<QSqlRecord> check = db->rows(QStringLiteral("PRAGMA quick_check"));
        if (check.size() != 1 || check.first().value(0).toString() != QLatin1String("ok"))
            return QStringLiteral("the database is damaged");
        // A view could stand in for a table the merge reads. (Triggers of an attached file
        // act on its own tables only, which nothing writes.)
        if (db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view'")).toInt() > 0)
            return QStringLiteral("the database holds views");
        if (!db->hasTable(rowTable) || !hasRow(*db, rowTable))
            return QStringLiteral("the database has no %1 row").arg(rowTable);
        for (const QString& table : filledTables) {
            if (db->hasTable(table) && hasRow(*db, table))
                return {};
        }
        return QStringLiteral("the database holds no data");
    } catch (const std::exception& error) {
        return QStringLiteral("the database cannot be read (%1)").arg(ErrorText(error));
    }
}

bool IsMachineFailure(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return true;
    const auto* db = dynamic_cast<const DbError*>(&error);
    if (!db)
        return false;
    switch (db->engineCode()) {
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    // The downloaded file passed quick_check before the merge: damage found later lies in the
    // local database or the disk.
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    // The transaction was ended under the merge (SQLite rolls back by itself on a full disk or an
    // I/O error): nothing of the update's data did that.
    case SQLITE_ABORT:
        return true;
    default:
        return false;
    }
}

bool IsRefusedValue(const std::exception& error)
{
    const auto* db = dynamic_cast<const DbError*>(&error);
    if (!db)
        return false;
    switch (db->engineCode()) {
    case SQLITE_CONSTRAINT: // NOT NULL, UNIQUE, CHECK or a foreign key of the row
    case SQLITE_MISMATCH: // a value of another type where the column allows only its own
    case SQLITE_TOOBIG: // a text or blob beyond the engine's length limit
        return true;
    default:
        return false;
    }
}

DbError TransactionEnded()
{
    return DbError(QStringLiteral("The database ended the transaction by itself (a full disk or a read or "
                                  "write error); nothing was changed."),
        SQLITE_ABORT);
}

void AttachDistrusted(SqlDatabase& db, const QString& path, const QString& alias)
{
    distrustSchemas(db);
    db.attach(path, alias);
}

} // namespace platform
