#pragma once
// Databases that arrive from outside (a downloaded update) are read only after a check and
// through a connection that does not trust their schema: a crafted file could otherwise hide
// a query in a view where a table is expected, or be blank and wipe what is merged from it.

#include <QString>
#include <QStringList>

namespace platform {

class SqlDatabase;

// Why the file is not taken as a database to read from, or an empty text when it is: it must be
// an SQLite file passing quick_check, hold no view, hold at least one row in
// rowTable, and at least one row in one of filledTables (those it has).
QString CheckDownloadedDatabase(const QString& path, const QString& rowTable, const QStringList& filledTables);

// Sets the connection to distrust schemas (SQLite's defensive mode, trusted_schema off) and
// attaches the file under the alias (its path a bound value).
void AttachDistrusted(SqlDatabase& db, const QString& path, const QString& alias);

}  // namespace platform
