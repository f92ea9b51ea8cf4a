#include "platform/sql_database.h"

#include "platform/journal_copy.h"
#include "platform/vb_numbers.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QTime>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <utility>

namespace platform {

namespace {

QString connectionName()
{
    static std::atomic<int> counter { 0 };
    return QStringLiteral("zephal_sql_%1").arg(++counter);
}

QString errorText(const QSqlError& error)
{
    // The engine's own words ("no such table: Orders") say more than the driver's.
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    if (text.isEmpty())
        text = error.text();
    return text;
}

// The engine's refusal with its result code, so that a caller can tell a locked or full
// database from a statement the data broke. A disk quota reached comes from the engine as an I/O
// error ("disk I/O error") with the system's error number beside it, where a disk without room
// comes as SQLITE_FULL: both are a full disk to the user, said with the system's words.
DbError engineRefusal(sqlite3* connection, int code, const QString& message)
{
    if ((code & 0xff) == SQLITE_IOERR && connection) {
        const int system = sqlite3_system_errno(connection);
        if (system == EDQUOT || system == ENOSPC)
            return DbError(QString::fromLocal8Bit(std::strerror(system)), SQLITE_FULL);
    }
    return DbError(message, code & 0xff);
}

// A bracketed name must not hold the closing bracket: SQLite has no way to escape it.
QString bracketed(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char(']')))
        throw DbError(QStringLiteral("Invalid name: '%1'.").arg(name));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

bool isPlainIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

QSqlDatabase addConnection(const QString& name, const QString& file, bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    if (readOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return db;
}

// Removes a connection that never became a SqlDatabase.
void dropConnection(QSqlDatabase& db)
{
    QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

} // namespace

QVariant BindableValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return jetBool(value.toBool());
    case QMetaType::QDate:
        return value.toDate().isValid() ? QVariant(value.toDate().toString(Qt::ISODate)) : QVariant();
    case QMetaType::QDateTime:
        return value.toDateTime().isValid()
            ? QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            : QVariant();
    case QMetaType::QTime:
        return value.toTime().isValid() ? QVariant(value.toTime().toString(QStringLiteral("HH:mm:ss")))
                                        : QVariant();
    case QMetaType::QString:
        if (value.toString().isNull())
            return QVariant(QString(QLatin1String("")));
        return value;
    default:
        return value;
    }
}

QString declaredType(FieldType type, int size)
{
    // The names keep the tables' type words where SQLite gives them the affinity wanted: numeric for
    // YESNO, BYTE, SHORT, LONG, CURRENCY, SINGLE and DATETIME, real for DOUBLE, text for TEXT
    // and LONGTEXT (which also compare without regard to case, as the look-ups expect).
    switch (type) {
    case FieldType::YesNo:
        return QStringLiteral("YESNO");
    case FieldType::Byte:
        return QStringLiteral("BYTE");
    case FieldType::Integer:
        return QStringLiteral("SHORT");
    case FieldType::Long:
        return QStringLiteral("LONG");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY");
    case FieldType::Single:
        return QStringLiteral("SINGLE");
    case FieldType::Double:
        return QStringLiteral("DOUBLE");
    case FieldType::Date:
        return QStringLiteral("DATETIME");
    case FieldType::Text:
        return size > 0 ? QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(size)
                        : QStringLiteral("TEXT COLLATE NOCASE");
    case FieldType::Memo:
        return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case FieldType::Counter:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    return QStringLiteral("TEXT COLLATE NOCASE");
}

SqlDatabase::SqlDatabase(QSqlDatabase db, QString path)
    : mDb(std::move(db))
    , mPath(std::move(path))
    , mConnection(mDb.connectionName())
{
}

SqlDatabase::~SqlDatabase()
{
    // The connection closes only with none of its statements left.
    mSchemaVersion.reset();
    mDb.close();
    mDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(mConnection);
    // The private copy goes once no connection has it open.
    mPrivateCopy.reset();
}

bool IsSingleColumnType(const QString& declaredType)
{
    return declaredType.trimmed()
               .section(QLatin1Char(' '), 0, 0)
               .section(QLatin1Char('('), 0, 0)
               .compare(QLatin1String("SINGLE"), Qt::CaseInsensitive)
        == 0;
}

namespace {

// The number a value for a Single column names: a number, or a text that reads as one (SQLite
// stores such a text in a Single column as that number); none for a Null, a yes/no or any other
// text. A text that names no finite number ("nan", "inf") is no number here: SQLite keeps it as
// text.
std::optional<double> singleNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool || value.isNull())
        return std::nullopt;
    if (isNumberValue(value))
        return value.toDouble();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const double number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    if (ok && std::isfinite(number))
        return number;
    return std::nullopt;
}

// Whether SQLite would store the text in a Single column as a number: a decimal figure with an
// optional sign, point and exponent, blanks around it.
bool isDecimalText(const QString& text)
{
    static const QRegularExpression figure(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return figure.match(text).hasMatch();
}

} // namespace

QVariant SingleColumnValue(const QVariant& value)
{
    const std::optional<double> number = singleNumber(value);
    if (!number)
        return value;
    return vb::SingleValue(*number);
}

QVariant SingleColumnValueToStore(const QVariant& value, const QString& column)
{
    const std::optional<double> number = singleNumber(value);
    // A text that names a figure beyond a Double ("1e999") reads as no finite number, but SQLite
    // would store it as an infinity.
    const bool overflowingText
        = !number && value.typeId() == QMetaType::QString && isDecimalText(value.toString());
    const bool notANumber
        = isNumberValue(value) && value.typeId() != QMetaType::Bool && !std::isfinite(value.toDouble());
    if (overflowingText || notANumber
        || (number && std::fabs(*number) > double(std::numeric_limits<float>::max())))
        throw DbError(QStringLiteral("Data type conversion error: '%1' does not fit the field '%2'.")
                          .arg(textOf(value), column));
    return number ? QVariant(vb::SingleValue(*number)) : value;
}

QVariant ValueForColumn(const QString& declaredType, const QVariant& value, const QString& column)
{
    return IsSingleColumnType(declaredType) ? SingleColumnValueToStore(value, column) : value;
}

QList<bool> SingleColumns(const QSqlQuery& query)
{
    QList<bool> singles;
    const QSqlResult* result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return singles;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    if (!statement)
        return singles;
    const int count = sqlite3_column_count(statement);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(statement, i);
        singles << (declared && IsSingleColumnType(QString::fromUtf8(declared)));
        any = any || singles.last();
    }
    if (!any)
        singles.clear();
    return singles;
}

void ReadSinglesAsShown(QSqlRecord& record, const QList<bool>& singleColumns)
{
    for (int i = 0; i < singleColumns.size() && i < record.count(); ++i)
        if (singleColumns[i])
            record.setValue(i, SingleColumnValue(record.value(i)));
}

void ReadSinglesAsShown(QVariantList& values, const QList<bool>& singleColumns)
{
    for (int i = 0; i < singleColumns.size() && i < values.size(); ++i)
        if (singleColumns[i])
            values[i] = SingleColumnValue(values[i]);
}

bool IsHeldByAnotherProgram(const DbError& error)
{
    return error.engineCode() == SQLITE_BUSY || error.engineCode() == SQLITE_LOCKED;
}

std::unique_ptr<SqlDatabase> SqlDatabase::openFile(const QString& path, bool readOnly)
{
    QFileInfo info(path);
    // SQLite would make a new, empty database of a missing file.
    if (!info.exists() || !info.isFile())
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(path));
    if (!info.isReadable())
        throw DbError(QStringLiteral("Could not open file '%1': permission denied.").arg(path));

    std::unique_ptr<SqlDatabase> result = connect(path, path, readOnly);
    if (!result->readFirst(readOnly)) {
        // A connection that may not write cannot roll back the journal that the file's program
        // left in the middle of a change, and the files are that program's: SQLite rolls back a
        // copy of them instead, which is read as the file.
        result.reset();
        DatabaseCopy copy = CopyWithJournal(path);
        result = connect(copy.file, path, false);
        result->mPrivateCopy = std::move(copy.folder);
        result->readFirst(false);
        result->execute(QStringLiteral("PRAGMA query_only=ON"));
    }
    result->execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    return result;
}

std::unique_ptr<SqlDatabase> SqlDatabase::connect(const QString& file, const QString& path, bool readOnly)
{
    QSqlDatabase db = addConnection(connectionName(), file, readOnly);
    if (!db.open()) {
        QString reason = errorText(db.lastError());
        dropConnection(db);
        throw DbError(QStringLiteral("Could not open file '%1': %2").arg(path, reason));
    }
    std::unique_ptr<SqlDatabase> result(new SqlDatabase(db, path));
    db = QSqlDatabase(); // the instance alone holds the connection, so that it can remove it
    return result;
}

bool SqlDatabase::readFirst(bool rollbackOnACopy)
{
    // SQLite reads the header, and meets a journal left beside the file, only when asked for
    // something: a file that is no database shows itself here.
    sqlite3* connection = native();
    if (sqlite3_exec(connection, "select count(*) from sqlite_master", nullptr, nullptr, nullptr)
        == SQLITE_OK)
        return true;
    const int code = sqlite3_extended_errcode(connection);
    if (code == SQLITE_READONLY_ROLLBACK && rollbackOnACopy)
        return false;
    const DbError refused = engineRefusal(connection, code, QString::fromUtf8(sqlite3_errmsg(connection)));
    // A database another program holds cannot be read now; it is no other kind of file.
    if (IsHeldByAnotherProgram(refused))
        throw refused;
    if (refused.engineCode() == SQLITE_NOTADB)
        throw DbError(QStringLiteral("Unrecognized database format '%1'.").arg(mPath), SQLITE_NOTADB);
    throw DbError(QStringLiteral("Could not read file '%1': %2").arg(mPath, refused.description()),
        refused.engineCode(), refused.description());
}

std::unique_ptr<SqlDatabase> SqlDatabase::createFile(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("Database already exists: '%1'.").arg(path));
    QSqlDatabase db = addConnection(connectionName(), path, false);
    if (!db.open()) {
        QString reason = errorText(db.lastError());
        dropConnection(db);
        throw DbError(QStringLiteral("Could not create file '%1': %2").arg(path, reason));
    }
    std::unique_ptr<SqlDatabase> result(new SqlDatabase(db, path));
    db = QSqlDatabase();
    // Writing the header makes the file a database on disk at once ('ZEP1' marks ours).
    result->execute(QStringLiteral("PRAGMA application_id=1514491953"));
    result->execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    return result;
}

std::unique_ptr<SqlDatabase> SqlDatabase::openMemory()
{
    QSqlDatabase db = addConnection(connectionName(), QStringLiteral(":memory:"), false);
    if (!db.open()) {
        QString reason = errorText(db.lastError());
        dropConnection(db);
        throw DbError(reason);
    }
    std::unique_ptr<SqlDatabase> result(new SqlDatabase(db, QString()));
    db = QSqlDatabase();
    result->execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    return result;
}

void SqlDatabase::prepareAndRun(QSqlQuery& query, const QString& sql, const QVariantList& params)
{
    if (!query.prepare(sql))
        throw refusal(query.lastError());
    for (const QVariant& value : params)
        query.addBindValue(BindableValue(value));
    if (!query.exec())
        throw refusal(query.lastError());
}

qint64 SqlDatabase::schemaVersion()
{
    if (!mSchemaVersion)
        mSchemaVersion = std::make_unique<SqlStatement>(*this, QStringLiteral("pragma schema_version"));
    const qint64 version = mSchemaVersion->run() ? mSchemaVersion->stored(0).integer : -1;
    // The statement holds no reading open between rows (a commit or a detach waits for none).
    mSchemaVersion->finish();
    return version;
}

SqlDatabase::ColumnKinds& SqlDatabase::columnKinds(const QString& table)
{
    // A table made or altered since (a schema upgrade, a restored copy, a column added between two
    // rows of one transaction) is read again.
    const qint64 schema = schemaVersion();
    if (schema != mColumnKindsSchema) {
        mColumnKinds.clear();
        mColumnKindsSchema = schema;
    }
    auto found = mColumnKinds.find(table);
    if (found == mColumnKinds.end()) {
        // Every column is known by its case-folded name from the start; a writer's own spelling
        // is added at its first use.
        ColumnKinds kinds;
        for (const QSqlRecord& column :
            rows(QStringLiteral("select name, type from pragma_table_info(?)"), { table })) {
            const QString name = column.value(0).toString().toCaseFolded();
            const bool single = IsSingleColumnType(column.value(1).toString());
            kinds.byName.insert(name, single);
            if (single)
                kinds.singles.insert(name);
        }
        found = mColumnKinds.insert(table, kinds);
    }
    return found.value();
}

QVariantList SqlDatabase::columnValues(
    const QString& table, const QList<std::pair<QString, QVariant>>& fields)
{
    ColumnKinds& kinds = columnKinds(table);
    QVariantList values;
    values.reserve(fields.size());
    for (const auto& [column, value] : fields) {
        auto known = kinds.byName.constFind(column);
        if (known == kinds.byName.constEnd()) {
            // The names are bracketed into the statement: one the table does not have (a "]" in it
            // above all) would be read as more of the statement, so none but the table's own is
            // written, compared without regard to case.
            const auto folded = kinds.byName.constFind(column.toCaseFolded());
            if (folded == kinds.byName.constEnd())
                throw DbError(QStringLiteral("The table '%1' has no field '%2': nothing was written.")
                                  .arg(table, column));
            // A copy: the insert may move the hash's nodes, and the found value with them.
            const bool single = folded.value();
            known = kinds.byName.insert(column, single);
        }
        values << (known.value() ? SingleColumnValueToStore(value, column) : value);
    }
    return values;
}

void SqlDatabase::insertRow(const QString& table, const QList<std::pair<QString, QVariant>>& fields)
{
    // The values first: they refuse a name the table does not have before any name is bracketed.
    const QVariantList values = columnValues(table, fields);
    QStringList columns;
    QStringList marks;
    for (const auto& field : fields) {
        columns << bracketed(field.first);
        marks << QStringLiteral("?");
    }
    execute(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(bracketed(table), columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
        values);
}

int SqlDatabase::updateRows(const QString& table, const QList<std::pair<QString, QVariant>>& fields,
    const QString& condition, const QVariantList& conditionValues)
{
    const QVariantList values = columnValues(table, fields);
    QStringList assignments;
    for (const auto& field : fields)
        assignments << bracketed(field.first) + QStringLiteral("=?");
    return execute(QStringLiteral("update %1 set %2 where %3")
                       .arg(bracketed(table), assignments.join(QLatin1String(", ")), condition),
        values + conditionValues);
}

int SqlDatabase::execute(const QString& sql, const QVariantList& params)
{
    QSqlQuery query(mDb);
    prepareAndRun(query, sql, params);
    return query.numRowsAffected();
}

QSqlQuery SqlDatabase::select(const QString& sql, const QVariantList& params)
{
    QSqlQuery query(mDb);
    prepareAndRun(query, sql, params);
    return query;
}

QList<QSqlRecord> SqlDatabase::rows(const QString& sql, const QVariantList& params)
{
    QSqlQuery query(mDb);
    query.setForwardOnly(true);
    prepareAndRun(query, sql, params);
    QList<QSqlRecord> result;
    while (query.next())
        result.append(query.record());
    if (query.lastError().isValid())
        throw refusal(query.lastError());
    return result;
}

QList<QSqlRecord> SqlDatabase::rowsAsShown(const QString& sql, const QVariantList& params)
{
    QSqlQuery query(mDb);
    query.setForwardOnly(true);
    prepareAndRun(query, sql, params);
    const QList<bool> singles = SingleColumns(query);
    QList<QSqlRecord> result;
    while (query.next()) {
        result.append(query.record());
        ReadSinglesAsShown(result.last(), singles);
    }
    if (query.lastError().isValid())
        throw refusal(query.lastError());
    return result;
}

QList<QVariantList> SqlDatabase::rowValues(const QString& sql, const QVariantList& params)
{
    QList<QVariantList> result;
    SqlStatement statement(*this, sql);
    QVariantList bound;
    for (const QVariant& value : params)
        bound << BindableValue(value);
    const int count = statement.columnCount();
    for (bool more = statement.run(bound); more; more = statement.next()) {
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values << statement.value(i);
        result << std::move(values);
    }
    return result;
}

QVariant SqlDatabase::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery query(mDb);
    query.setForwardOnly(true);
    prepareAndRun(query, sql, params);
    if (query.next())
        return query.value(0);
    if (query.lastError().isValid())
        throw refusal(query.lastError());
    return {};
}

qint64 SqlDatabase::lastInsertId()
{
    return scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

QStringList SqlDatabase::tableNames()
{
    QStringList names;
    const QList<QSqlRecord> found = rows(QStringLiteral(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite\\_%' escape '\\' "
        "order by name"));
    for (const QSqlRecord& record : found)
        names.append(record.value(0).toString());
    return names;
}

bool SqlDatabase::hasTable(const QString& table)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? "
                                 "collate nocase"),
               { table })
               .toInt()
        > 0;
}

QStringList SqlDatabase::columnNames(const QString& table)
{
    QStringList names;
    const QList<QSqlRecord> found
        = rows(QStringLiteral("select name from pragma_table_info(?) order by cid"), { table });
    for (const QSqlRecord& record : found)
        names.append(record.value(0).toString());
    return names;
}

bool SqlDatabase::hasColumn(const QString& table, const QString& column)
{
    return scalar(QStringLiteral("select count(*) from pragma_table_info(?) where name = ? collate nocase"),
               { table, column })
               .toInt()
        > 0;
}

QString SqlDatabase::columnDeclaredType(const QString& table, const QString& column)
{
    return scalar(QStringLiteral("select type from pragma_table_info(?) where name = ? collate nocase"),
        { table, column })
        .toString();
}

void SqlDatabase::addColumn(const QString& table, const QString& column, FieldType type, int size)
{
    execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                .arg(bracketed(table), bracketed(column), declaredType(type, size)));
}

void SqlDatabase::attach(const QString& path, const QString& alias)
{
    if (!isPlainIdentifier(alias))
        throw DbError(QStringLiteral("Invalid database alias '%1'.").arg(alias));
    // ATTACH, like opening, would make a new database of a missing file.
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(path));
    execute(QStringLiteral("ATTACH DATABASE ? AS [%1]").arg(alias), { path });
}

void SqlDatabase::detach(const QString& alias)
{
    if (!isPlainIdentifier(alias))
        throw DbError(QStringLiteral("Invalid database alias '%1'.").arg(alias));
    execute(QStringLiteral("DETACH DATABASE [%1]").arg(alias));
}

// The transaction statements run as statements of their own, so that a refusal carries the
// engine's result code (a COMMIT that a reader's lock or a full disk stops is SQLITE_BUSY or
// SQLITE_FULL); the driver's own calls report it without one.
void SqlDatabase::beginTransaction()
{
    begin(QStringLiteral("BEGIN"));
}

void SqlDatabase::begin(const QString& statement)
{
    execute(statement);
    mRollbackListeners.clear();
}

void SqlDatabase::commit()
{
    execute(QStringLiteral("COMMIT"));
    mRollbackListeners.clear();
}

DbError SqlDatabase::refusal(const QSqlError& error)
{
    return engineRefusal(native(), error.nativeErrorCode().toInt(), errorText(error));
}

sqlite3* SqlDatabase::native()
{
    const QVariant handle = mDb.driver() ? mDb.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

bool SqlDatabase::transactionOpen()
{
    // SQLite ends a transaction by itself on a full disk, an I/O error or too little memory.
    sqlite3* connection = native();
    return connection && sqlite3_get_autocommit(connection) == 0;
}

void SqlDatabase::inTransaction(const std::function<void()>& work)
{
    inTransactionBegunBy(QStringLiteral("BEGIN"), work);
}

void SqlDatabase::inWriteTransaction(const std::function<void()>& work)
{
    // Taking the write lock at the begin lets the busy wait apply: the engine waits for a lock
    // only while the connection holds none, never to turn a read it holds into a write.
    inTransactionBegunBy(QStringLiteral("BEGIN IMMEDIATE"), work);
}

void SqlDatabase::inTransactionBegunBy(const QString& statement, const std::function<void()>& work)
{
    begin(statement);
    try {
        work();
        commit();
    } catch (...) {
        try {
            rollback();
        } catch (...) {
            // The failure of the work is the one to report.
        }
        throw;
    }
}

void SqlDatabase::rollback()
{
    // Those who wrote inside hear of it also when SQLite ended the transaction by itself, and the
    // statement finds none to roll back.
    const auto tell = qScopeGuard([this] { tellRollback(); });
    execute(QStringLiteral("ROLLBACK"));
}

bool SqlDatabase::whenRolledBack(QObject* owner, std::function<void()> undone)
{
    if (!transactionOpen())
        return false;
    for (const RollbackListener& listener : std::as_const(mRollbackListeners)) {
        if (listener.owner == owner)
            return false;
    }
    mRollbackListeners.append({ owner, std::move(undone) });
    return true;
}

void SqlDatabase::tellRollback()
{
    const QList<RollbackListener> listeners = std::exchange(mRollbackListeners, {});
    for (const RollbackListener& listener : listeners) {
        if (!listener.owner)
            continue;
        try {
            listener.undone();
        } catch (...) {
            // The rollback's cause is the failure to report; a listener says its own.
        }
    }
}

void SqlDatabase::flush()
{
    // SQLite has written every committed statement already, so the empty transaction that
    // callers ask for changes nothing; a refusal (one is open) changes nothing either.
    if (mDb.transaction())
        mDb.commit();
}

SqlStatement::SqlStatement(SqlDatabase& db, const QString& sql)
    : mConnection(db.native())
    , mSql(sql)
{
    if (!mConnection)
        throw DbError(QStringLiteral("The database is not open."));
    const int prepared = sqlite3_prepare16_v2(
        mConnection, sql.utf16(), int(sql.size() * sizeof(QChar)), &mStatement, nullptr);
    if (prepared != SQLITE_OK) {
        const DbError error(
            QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(mConnection))), prepared & 0xff);
        sqlite3_finalize(mStatement);
        mStatement = nullptr;
        throw error;
    }
    if (!mStatement)
        throw DbError(QStringLiteral("No statement in: ") + sql);
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(mStatement);
}

bool SqlStatement::run(const QVariantList& values)
{
    sqlite3_reset(mStatement);
    sqlite3_clear_bindings(mStatement);
    const int parameters = sqlite3_bind_parameter_count(mStatement);
    if (values.size() != parameters)
        throw DbError(QStringLiteral("%1 values for the %2 parameters of: %3")
                          .arg(values.size())
                          .arg(parameters)
                          .arg(mSql));
    for (int i = 0; i < parameters; ++i) {
        const QVariant& value = values.at(i);
        int bound = SQLITE_OK;
        // As the Qt driver binds each kind: a null text or byte array binds as Null.
        const bool null = value.isNull()
            || (value.typeId() == QMetaType::QString
                && static_cast<const QString*>(value.constData())->isNull())
            || (value.typeId() == QMetaType::QByteArray
                && static_cast<const QByteArray*>(value.constData())->isNull());
        if (null) {
            bound = sqlite3_bind_null(mStatement, i + 1);
        } else {
            switch (value.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                bound = sqlite3_bind_blob(
                    mStatement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Bool:
                bound = sqlite3_bind_int(mStatement, i + 1, value.toInt());
                break;
            case QMetaType::Double:
                bound = sqlite3_bind_double(mStatement, i + 1, value.toDouble());
                break;
            case QMetaType::UInt:
            case QMetaType::LongLong:
                bound = sqlite3_bind_int64(mStatement, i + 1, value.toLongLong());
                break;
            default: {
                // A time keeps its milliseconds, as the driver writes it.
                const QString text = value.typeId() == QMetaType::QDateTime
                    ? value.toDateTime().toString(Qt::ISODateWithMs)
                    : value.typeId() == QMetaType::QTime
                    ? value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                    : value.toString();
                bound = sqlite3_bind_text16(
                    mStatement, i + 1, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (bound != SQLITE_OK)
            throw DbError(QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(mConnection))),
                bound & 0xff);
    }
    return step();
}

bool SqlStatement::next()
{
    return step();
}

bool SqlStatement::step()
{
    const int stepped = sqlite3_step(mStatement);
    if (stepped == SQLITE_ROW)
        return true;
    if (stepped == SQLITE_DONE)
        return false;
    // The message before the reset, which can replace it; the code the step gave.
    const QString message = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(mConnection)));
    sqlite3_reset(mStatement);
    throw engineRefusal(mConnection, stepped, message);
}

QVariant SqlStatement::value(int column) const
{
    // The kinds the Qt driver gives each storage class.
    switch (sqlite3_column_type(mStatement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(mStatement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(mStatement, column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(mStatement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(mStatement, column)));
    }
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default: {
        // Plain ASCII, as nearly every catalogue text is, reads straight from the stored bytes;
        // anything else through SQLite's own conversion, as the Qt driver reads it (bytes that are
        // not valid UTF-8 come out as they do there).
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, column));
        const int size = sqlite3_column_bytes(mStatement, column);
        if (std::all_of(bytes, bytes + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return QVariant(QString::fromLatin1(bytes, size));
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(mStatement, column));
        return QVariant(QString(text, sqlite3_column_bytes16(mStatement, column) / qsizetype(sizeof(QChar))));
    }
    }
}

StoredValue SqlStatement::stored(int column) const
{
    // One look-up of the column, then its value read directly: the connection is this thread's
    // alone, and the value is read before the statement moves on.
    sqlite3_value* held = sqlite3_column_value(mStatement, column);
    StoredValue value;
    switch (sqlite3_value_type(held)) {
    case SQLITE_INTEGER:
        value.kind = StoredValue::Kind::Integer;
        value.integer = sqlite3_value_int64(held);
        break;
    case SQLITE_FLOAT:
        value.kind = StoredValue::Kind::Real;
        value.real = sqlite3_value_double(held);
        break;
    case SQLITE_NULL:
        break;
    case SQLITE_BLOB:
        value.kind = StoredValue::Kind::Blob;
        value.bytes
            = QByteArrayView(static_cast<const char*>(sqlite3_value_blob(held)), sqlite3_value_bytes(held));
        break;
    default:
        value.kind = StoredValue::Kind::Text;
        value.bytes = QByteArrayView(
            reinterpret_cast<const char*>(sqlite3_value_text(held)), sqlite3_value_bytes(held));
        break;
    }
    return value;
}

int SqlStatement::columnCount() const
{
    return sqlite3_column_count(mStatement);
}

QString SqlStatement::columnName(int column) const
{
    return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(mStatement, column)));
}

int SqlStatement::changes() const
{
    return sqlite3_changes(mConnection);
}

void SqlStatement::finish()
{
    sqlite3_reset(mStatement);
}

QString textOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return vb::CStr(value.toDouble());
    case QMetaType::Float:
        return vb::CStrSingle(value.toFloat());
    default:
        return value.toString();
    }
}

bool isNumberValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

double numberOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::QString:
        return vb::Val(value.toString());
    case QMetaType::QByteArray:
        return vb::Val(QString::fromLatin1(value.toByteArray()));
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    default:
        return value.toDouble();
    }
}

bool boolOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return vb::Val(text) != 0.0;
    }
    return value.toDouble() != 0.0;
}

} // namespace platform
