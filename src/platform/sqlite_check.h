#pragma once
// Databases that arrive from outside (a downloaded update) are read only after a check and
// through a connection that does not trust their schema: a crafted file could otherwise hide
// a query in a view where a table is expected, or be blank and wipe what is merged from it.

#include "platform/db_error.h"

#include <QString>
#include <QStringList>
#include <exception>

namespace platform {

class SqlDatabase;

// Why the file is not taken as a database to read from, or an empty text when it is: it must be
// an SQLite file passing quick_check, hold no view, hold at least one row in
// rowTable, and at least one row in one of filledTables (those it has).
QString CheckDownloadedDatabase(
    const QString& path, const QString& rowTable, const QStringList& filledTables);

// Whether a failure while a downloaded database was read or merged came from the machine (a
// database locked by another program, a full disk, a read or write error, too little memory, a
// damaged local file) rather than from the downloaded file's content: only then can the same
// file succeed at a later try.
bool IsMachineFailure(const std::exception& error);
// Whether a failed write was the engine refusing the value itself for its row (a constraint, a
// type the column does not take, a value too long): the only failure after which a merge may go
// on with the rest of the row. Every other failure is the machine's or the statement's and ends
// the merge.
bool IsRefusedValue(const std::exception& error);
// The failure of finding the transaction gone (SQLite ended it by itself), which
// IsMachineFailure counts as the machine's.
DbError TransactionEnded();

// Sets the connection to distrust schemas (SQLite's defensive mode, trusted_schema off) and
// attaches the file under the alias (its path a bound value).
void AttachDistrusted(SqlDatabase& db, const QString& path, const QString& alias);

} // namespace platform
