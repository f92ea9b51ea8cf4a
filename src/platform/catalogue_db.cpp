/*
 * Loads a folder's DBF tables into in-memory SQLite, answers queries there and writes a changed
 * table back to its file. openFolder passes the table files to loadTable, which creates, fills and
 * indexes each table; a file that cannot be read leaves its error in mBroken, for requireTable to
 * throw later. execute runs a statement and rewrites the file inside one Savepoint, with tableData
 * gathering the rows in rowid order. The rowid also ties a row to the bytes it was read from, so
 * that writeDbf can put unchanged values back as they were.
 */
#include "platform/catalogue_db.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <algorithm>

namespace platform {

namespace {

// Names of our own making (from file and field names) go in double quotes, where a quote can be
// doubled; callers' statements keep their brackets ([Shafts]).
QString quoted(const QString& name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// "Avail", "Avail.DBF" and "[avail.dbf]" all name the table Avail.
QString keyOf(const QString& table)
{
    // The brackets come off before the extension: " [avail.dbf] " becomes AVAIL, while in the
    // other order the closing bracket would hide the extension.
    QString name = table.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    if (name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        name.chop(4);
    return name.toUpper();
}

bool isTableFile(const QFileInfo& info)
{
    // A ".tmp.dbf" is a write that never finished: the table is the file beside it.
    return info.suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0
        && !info.fileName().endsWith(QLatin1String(".tmp.dbf"), Qt::CaseInsensitive);
}

// SQLite gives YESNO and DATETIME columns numeric affinity: -1 and 0 stay numbers, and a date such
// as "2024-03-05" stays text because it does not read as a number. Memo and binary fields fall to
// the default and are held as text.
QString columnType(char dbfType)
{
    switch (dbfType) {
    case 'N':
    case 'F':
        return QStringLiteral("NUMERIC");
    case 'L':
        return QStringLiteral("YESNO");
    case 'D':
        return QStringLiteral("DATETIME");
    default:
        return QStringLiteral("TEXT COLLATE NOCASE");
    }
}

QVariant storedValue(const QVariant& value)
{
    // A number, logical or date that the file leaves blank arrives as an invalid value and is
    // stored as Null.
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::Bool)
        return jetBool(value.toBool());
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QString(QLatin1String("")); // blank text is empty text, not Null
    return value;
}

// A unit of work on the in-memory database that is undone unless it is released.
class Savepoint {
public:
    // SQLite takes the newest savepoint of a name first, so these objects may nest as long as they
    // end in reverse order, as local variables do.
    explicit Savepoint(SqlDatabase& sql)
        : mSql(sql)
    {
        mSql.execute(QStringLiteral("SAVEPOINT catalogue_work"));
    }
    ~Savepoint()
    {
        if (mDone)
            return;
        // The destructor may run while another exception is on its way out; a second one leaving
        // it would end the program.
        try {
            mSql.execute(QStringLiteral("ROLLBACK TO catalogue_work"));
            // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE then closes it.
            mSql.execute(QStringLiteral("RELEASE catalogue_work"));
        } catch (const DbError&) {
            // Nothing more can be undone.
        }
    }
    void release()
    {
        mSql.execute(QStringLiteral("RELEASE catalogue_work"));
        // Set only once RELEASE has succeeded: if it throws, the destructor still rolls the work
        // back.
        mDone = true;
    }

private:
    SqlDatabase& mSql;
    bool mDone = false;
};

// Strips the name as keyOf does but keeps its letter case for the message: "[Avail]" is reported
// as Avail.DBF in the folder.
QString missingFile(const QString& folder, const QString& table)
{
    QString name = table.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    if (!name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        name += QStringLiteral(".DBF");
    return QStringLiteral("Could not find file '%1'.").arg(QDir(folder).filePath(name));
}

} // namespace

std::unique_ptr<CatalogueDb> CatalogueDb::openFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        throw DbError(
            QStringLiteral("'%1' is not a valid path.  Make sure that the path name is spelled correctly "
                           "and that you are connected to the server on which the file resides.")
                .arg(folder));
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<CatalogueDb> db(new CatalogueDb);
    db->mFolder = folder;
    db->mSql = SqlDatabase::openMemory();
    // The name order decides which file wins when two names differ only in letter case, as
    // loadTable keeps the first.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        if (isTableFile(info))
            db->loadTable(info.filePath());
    }
    return db;
}

// The pointer leads into mTables and must not be used after an entry is inserted or removed. Null
// means not loaded, which includes the tables in mBroken.
const CatalogueDb::TableInfo* CatalogueDb::find(const QString& table) const
{
    auto it = mTables.constFind(keyOf(table));
    return it == mTables.constEnd() ? nullptr : &it.value();
}

bool CatalogueDb::hasTable(const QString& table) const
{
    return find(table) != nullptr;
}

void CatalogueDb::requireTable(const QString& table) const
{
    if (hasTable(table))
        return;
    // A file that is there but could not be read gives its own error, not the message of a missing
    // file.
    auto broken = mBroken.constFind(keyOf(table));
    if (broken != mBroken.constEnd())
        throw DbError(broken.value());
    throw DbError(missingFile(mFolder, table));
}

// Empty for a table that is not loaded; reloadTable takes that as the sign to search the folder.
QString CatalogueDb::tablePath(const QString& table) const
{
    const TableInfo* info = find(table);
    return info ? info->path : QString();
}

QStringList CatalogueDb::tableNames() const
{
    QStringList names;
    for (const TableInfo& info : mTables)
        names.append(info.name);
    // QHash has no order of its own, so the names are sorted to give callers a stable list.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Neither this nor rows writes a file: a statement that changes data belongs in execute.
QSqlQuery CatalogueDb::select(const QString& sql, const QVariantList& params)
{
    return mSql->select(sql, params);
}

QList<QSqlRecord> CatalogueDb::rows(const QString& sql, const QVariantList& params)
{
    return mSql->rows(sql, params);
}

// The statement is not checked against the table's name: only the named table is written back, so
// it must be the only one that the statement changes.
int CatalogueDb::execute(const QString& table, const QString& sql, const QVariantList& params)
{
    requireTable(table);
    // The change and its file go together: when the file cannot be written the table is put
    // back as it was, so that memory and disk never disagree.
    Savepoint work(*mSql);
    int changed = mSql->execute(sql, params);
    // Reads through the same connection, so it sees the change before the savepoint is released. A
    // DbError from here leaves through the Savepoint, which undoes the statement.
    saveTable(table);
    work.release();
    return changed;
}

void CatalogueDb::saveTable(const QString& table)
{
    requireTable(table);
    const TableInfo& info = *find(table);
    writeDbf(info.path, tableData(info));
}

DbfTable CatalogueDb::tableData(const TableInfo& info)
{
    DbfTable data;
    data.fields = info.fields;
    data.header = info.header;
    // The fields by position, in the file's order, and the rowid after them: a field's name is
    // never looked up again, as a record would read a name with a dot or a quote ("L1.5",
    // WHEEL_") as something else and lose the field's values.
    QStringList columns;
    for (const DbfField& field : info.fields)
        columns.append(quoted(field.name));
    // Rowid order is the order of the records as they were loaded. With three fields the rowid is
    // column 3, just past the values.
    QSqlQuery query = mSql->select(QStringLiteral("SELECT %1, rowid FROM %2 ORDER BY rowid")
                                       .arg(columns.join(QStringLiteral(", ")), quoted(info.name)));
    const int rowidColumn = int(columns.size());
    while (query.next()) {
        // A row added since the load has no entry here and gets an empty record, which makes
        // writeDbf format all its values anew.
        data.sourceRecords.append(info.sourceRecords.value(query.value(rowidColumn).toLongLong()));
        QVariantList row;
        row.reserve(columns.size());
        for (int column = 0; column < rowidColumn; ++column) {
            QVariant value = query.value(column);
            // A Null from the query may still carry a type; the row gets a plain invalid value, as
            // readDbf gives for a blank number.
            row.append(value.isNull() ? QVariant() : value);
        }
        data.rows.append(row);
    }
    return data;
}

// Also the way back for a table in mBroken: it has no path in mTables, so its file is looked up in
// the folder, and a successful read clears the kept error.
void CatalogueDb::reloadTable(const QString& table)
{
    QString path = tablePath(table);
    if (path.isEmpty()) {
        const QFileInfoList files = QDir(mFolder).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& info : files) {
            if (isTableFile(info) && keyOf(info.fileName()) == keyOf(table)) {
                path = info.filePath();
                break;
            }
        }
    }
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw DbError(missingFile(mFolder, table));

    DbfTable data = readDbf(path); // a failure leaves the table as it was
    TableInfo info;
    info.name = QFileInfo(path).completeBaseName();
    info.path = path;
    info.fields = data.fields;
    info.header = data.header;
    if (const TableInfo* old = find(table)) {
        info.name = old->name;
        // Dropping the table drops its indexes too; createTable builds them again from this list.
        info.indexedColumns = old->indexedColumns;
    }
    // DROP and CREATE are undone together if the new rows cannot be stored. mTables changes only
    // after the release, so until then it still describes the old table.
    Savepoint work(*mSql);
    mSql->execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(info.name)));
    createTable(info, data);
    work.release();
    mTables.insert(keyOf(info.name), info);
    mBroken.remove(keyOf(info.name));
}

void CatalogueDb::createIndex(const QString& table, const QString& column)
{
    requireTable(table);
    // operator[] would add an empty entry for an unknown name; requireTable above rules that out.
    TableInfo& info = mTables[keyOf(table)];
    // A temporary table of the same fields lends its lookup, which ignores letter case.
    if (DbfTable { info.fields, {}, {}, {} }.fieldIndex(column) < 0)
        throw DbError(QStringLiteral("Field '%1' not found in table '%2'.").arg(column, info.name));
    // The index is made before the column is remembered, so a refused one is not tried again at
    // each reload.
    indexColumn(info, column);
    bool known = std::any_of(info.indexedColumns.begin(), info.indexedColumns.end(),
        [&](const QString& c) { return c.compare(column, Qt::CaseInsensitive) == 0; });
    if (!known)
        info.indexedColumns.append(column);
}

void CatalogueDb::loadTable(const QString& path)
{
    TableInfo info;
    info.name = QFileInfo(path).completeBaseName();
    info.path = path;
    const QString key = keyOf(info.name);
    // A broken first file keeps its claim on the name too: a second file never stands in for it.
    if (mTables.contains(key) || mBroken.contains(key))
        return; // the same name in another letter case: the first file found is the table
    try {
        DbfTable data = readDbf(path);
        info.fields = data.fields;
        info.header = data.header;
        // Declared inside the try block, so a half-filled table is rolled back before the handler
        // records the error.
        Savepoint work(*mSql);
        createTable(info, data);
        work.release();
        mTables.insert(key, info);
    } catch (const DbError& error) {
        // The folder opens all the same; the table's error comes when a caller asks for it.
        mBroken.insert(key, error.description());
    }
}

void CatalogueDb::createTable(TableInfo& info, const DbfTable& data)
{
    QStringList columns;
    for (const DbfField& field : info.fields)
        columns.append(quoted(field.name) + QLatin1Char(' ') + columnType(field.type));
    mSql->execute(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(info.name), columns.join(QStringLiteral(", "))));
    // The rows go in before the indexes exist, so that no index has to be updated row by row.
    // insertRows also fills info.sourceRecords, which is why info is not const.
    insertRows(info, data);
    if (data.fieldIndex(QStringLiteral("MODEL")) >= 0)
        indexColumn(info, QStringLiteral("MODEL"));
    for (const QString& column : info.indexedColumns)
        indexColumn(info, column);
}

void CatalogueDb::insertRows(TableInfo& info, const DbfTable& data)
{
    if (data.rows.isEmpty())
        return;
    QStringList marks;
    for (int i = 0; i < info.fields.size(); ++i)
        marks.append(QStringLiteral("?"));
    QSqlQuery insert(mSql->handle());
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                            .arg(quoted(info.name), marks.join(QLatin1Char(',')))))
        throw DbError(insert.lastError().databaseText());
    info.sourceRecords.clear();
    for (int r = 0; r < data.rows.size(); ++r) {
        const QVariantList& row = data.rows[r];
        // Values are bound by position in field order; a row shorter than the field list is filled
        // up with Nulls.
        for (int i = 0; i < info.fields.size(); ++i)
            insert.bindValue(i, storedValue(i < row.size() ? row[i] : QVariant()));
        if (!insert.exec())
            throw DbError(insert.lastError().databaseText());
        // The table is new, so rowids count from 1: the record at r = 2 is kept under rowid 3,
        // where tableData finds it again.
        if (r < data.sourceRecords.size())
            info.sourceRecords.insert(insert.lastInsertId().toLongLong(), data.sourceRecords[r]);
    }
}

void CatalogueDb::indexColumn(const TableInfo& info, const QString& column)
{
    // The upper-case column makes "Model" and "MODEL" name one index, ix_Shafts_MODEL for Shafts,
    // and IF NOT EXISTS turns a repeated request into nothing.
    QString index = QStringLiteral("ix_%1_%2").arg(info.name, column.toUpper());
    mSql->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                      .arg(quoted(index), quoted(info.name), quoted(column)));
}

} // namespace platform
