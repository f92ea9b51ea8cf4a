#include "selection/ten_list_table.h"

#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "shell/globals.h"

#include <QSqlQuery>
#include <functional>

using namespace platform;

namespace {

const QString kTable = QStringLiteral("TenList");

QString updateStatement(const QStringList& fields)
{
    QStringList sets;
    for (const QString& field : fields)
        sets << QStringLiteral("[%1] = ?").arg(field);
    return QStringLiteral("UPDATE [TenList] SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", ")));
}

QString insertStatement(const QStringList& fields)
{
    QStringList names;
    for (const QString& field : fields)
        names << QStringLiteral("[%1]").arg(field);
    return QStringLiteral("INSERT INTO [TenList] (%1) VALUES (%2)")
        .arg(names.join(QStringLiteral(", ")),
            QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// The records in the table's physical order.
QList<qint64> recordIds()
{
    QList<qint64> ids;
    QSqlQuery query = gDbfDb->select(QStringLiteral("SELECT rowid FROM [TenList] ORDER BY rowid"));
    while (query.next())
        ids << query.value(0).toLongLong();
    return ids;
}

using Run = std::function<void(const QString&, const QVariantList&)>;

// Writes list line i (0-based) over the i-th record, or adds a record past the last one; through
// `run`, which either changes the table in memory only or also writes its file.
void writeLine(
    const QStringList& fields, const QVariantList& values, int line, const QList<qint64>& ids, const Run& run)
{
    if (line < ids.size())
        run(updateStatement(fields), QVariantList(values) << ids[line]);
    else
        run(insertStatement(fields), values);
}

} // namespace

void WriteTenList(const QStringList& fields, const QList<QVariantList>& lines, TenListFailure onFailure)
{
    if (!gDbfDb)
        throw DbError(QStringLiteral("The catalogue database is not open."));
    gDbfDb->requireTable(kTable);
    // The lines go into the table in memory first and into its file once at the end (through a
    // temporary file, so the file is either the old table or the new one).
    const QList<qint64> ids = recordIds();
    int written = 0;
    QString memoryFailure;
    try {
        const Run inMemory
            = [](const QString& sql, const QVariantList& params) { gDbfDb->sql().execute(sql, params); };
        for (; written < lines.size(); ++written)
            writeLine(fields, lines[written], written, ids, inMemory);
    } catch (const DbError& e) {
        memoryFailure = e.description();
    }
    QString fileFailure;
    if (memoryFailure.isEmpty()) {
        try {
            gDbfDb->saveTable(kTable);
            return;
        } catch (const DbError& e) {
            fileFailure = e.description();
        }
    }
    // The file still holds the table as it was: memory follows it again.
    gDbfDb->reloadTable(kTable);
    if (onFailure == TenListFailure::KeepLinesBefore) {
        // A record at a time from here, so that every line before the one that fails stays
        // written; that line's own failure is the one reported.
        const QList<qint64> fresh = recordIds();
        const Run saved
            = [](const QString& sql, const QVariantList& params) { gDbfDb->execute(kTable, sql, params); };
        for (int line = 0; line < written; ++line)
            writeLine(fields, lines[line], line, fresh, saved);
        if (memoryFailure.isEmpty())
            return;
    }
    throw DbError(memoryFailure.isEmpty() ? fileFailure : memoryFailure);
}
