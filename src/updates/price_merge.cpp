// The merge frame and the common keyed-row pattern.
#include "updates/price_merge.h"

#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "platform/sqlite_check.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/schema_upgrade.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <stdexcept>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using platform::DbError;
using platform::SqlDatabase;

QString QuotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString UpdateTable(const QString& table)
{
    return QuotedName(QLatin1String(kUpdateSchema)) + QLatin1Char('.') + QuotedName(table);
}

QString LocalTable(const QString& table)
{
    return QStringLiteral("\"main\".") + QuotedName(table);
}

bool IsBlank(const QVariant& value)
{
    const QString text = platform::textOf(value);
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QVariant UpdateField(const QSqlRecord& updateRow, const QString& name)
{
    const int index = updateRow.indexOf(name);
    if (index < 0)
        throw platform::DbError(QStringLiteral("Item not found in this collection: %1.").arg(name));
    return updateRow.value(index);
}

QString UpdateText(const QSqlRecord& updateRow, const QString& name)
{
    return platform::textOf(UpdateField(updateRow, name));
}

bool IsObsoleteRow(const QSqlRecord& updateRow)
{
    const int index = updateRow.indexOf(QStringLiteral("Obsolete"));
    if (index < 0)
        throw DbError(QStringLiteral("Item not found in this collection: Obsolete"));
    return platform::boolOf(updateRow.value(index));
}

QString EntryValue(const QVariant& value)
{
    return platform::textOf(value);
}

namespace {

// What a local column accepts, read from its declared type. SQLite would store anything, so the
// type and size checks the original engine made on every write are made here.
struct LocalColumn {
    enum class Kind { Any, Boolean, Whole, Number, Text, Date, ReadOnly };
    QString name;
    Kind kind = Kind::Any;
    double minimum = 0;
    double maximum = 0;
    int size = 0;
    bool required = false;
};

LocalColumn describeColumn(const QSqlRecord& info)
{
    LocalColumn column;
    column.name = info.value(QStringLiteral("name")).toString();
    column.required = info.value(QStringLiteral("notnull")).toInt() != 0;
    const QString type = info.value(QStringLiteral("type")).toString().trimmed().toUpper();
    const bool primaryKey = info.value(QStringLiteral("pk")).toInt() != 0;
    const QString word = type.section(QLatin1Char('('), 0, 0).trimmed();
    auto whole = [&](double low, double high) {
        column.kind = LocalColumn::Kind::Whole;
        column.minimum = low;
        column.maximum = high;
    };
    if (primaryKey && word == QLatin1String("INTEGER"))
        column.kind = LocalColumn::Kind::ReadOnly;  // the row's own counter, never written
    else if (word == QLatin1String("YESNO") || word == QLatin1String("BIT") || word == QLatin1String("BOOLEAN"))
        column.kind = LocalColumn::Kind::Boolean;
    else if (word == QLatin1String("BYTE"))
        whole(0, 255);
    else if (word == QLatin1String("SHORT") || word == QLatin1String("SMALLINT"))
        whole(-32768, 32767);
    else if (word == QLatin1String("LONG") || word == QLatin1String("INTEGER") || word == QLatin1String("INT"))
        whole(-2147483648.0, 2147483647.0);
    else if (word == QLatin1String("CURRENCY") || word == QLatin1String("SINGLE") || word == QLatin1String("DOUBLE")
             || word == QLatin1String("REAL") || word == QLatin1String("FLOAT") || word == QLatin1String("NUMERIC"))
        column.kind = LocalColumn::Kind::Number;
    else if (word == QLatin1String("DATETIME") || word == QLatin1String("DATE"))
        column.kind = LocalColumn::Kind::Date;
    else if (word == QLatin1String("TEXT") || word == QLatin1String("VARCHAR") || word == QLatin1String("CHAR")
             || word == QLatin1String("LONGTEXT") || word == QLatin1String("MEMO")) {
        column.kind = LocalColumn::Kind::Text;
        if (word != QLatin1String("LONGTEXT") && word != QLatin1String("MEMO"))
            column.size = type.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).trimmed().toInt();
    }
    return column;
}

QList<LocalColumn> localColumns(SqlDatabase& db, const QString& table)
{
    QList<LocalColumn> columns;
    for (const QSqlRecord& info : db.rows(QStringLiteral("PRAGMA main.table_info(%1)").arg(QuotedName(table))))
        columns << describeColumn(info);
    if (columns.isEmpty())
        throw DbError(QStringLiteral("no such table: %1").arg(table));
    return columns;
}

// A number from a numeric value or from text that is wholly a number.
std::optional<double> numberFrom(const QVariant& value)
{
    if (platform::isNumberValue(value))
        return platform::numberOf(value);
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The update's value as the local column would hold it, or nothing when it does not fit (the
// field then keeps its local value). Booleans come back as bool so that entries read True/False.
std::optional<QVariant> fitValue(const LocalColumn& column, const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        // Yes/No fields never held Null: writing one failed and the field kept its value.
        if (column.required || column.kind == LocalColumn::Kind::Boolean)
            return std::nullopt;
        return QVariant();
    }
    switch (column.kind) {
    case LocalColumn::Kind::ReadOnly:
        return std::nullopt;
    case LocalColumn::Kind::Any:
    case LocalColumn::Kind::Date:
        return value;
    case LocalColumn::Kind::Boolean: {
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return QVariant(true);
            if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return QVariant(false);
        }
        const std::optional<double> number = numberFrom(value);
        if (!number)
            return std::nullopt;
        return QVariant(*number != 0.0);
    }
    case LocalColumn::Kind::Whole: {
        const std::optional<double> number = numberFrom(value);
        if (!number)
            return std::nullopt;
        const double rounded = std::nearbyint(*number);  // half to even, as the engine rounded
        if (rounded < column.minimum || rounded > column.maximum)
            return std::nullopt;
        return QVariant(static_cast<qlonglong>(rounded));
    }
    case LocalColumn::Kind::Number: {
        const std::optional<double> number = numberFrom(value);
        if (!number)
            return std::nullopt;
        return QVariant(*number);
    }
    case LocalColumn::Kind::Text: {
        const QString text = platform::textOf(value);
        if (column.size > 0 && text.size() > column.size)
            return std::nullopt;
        return QVariant(text);
    }
    }
    return std::nullopt;
}

QVariant storedForm(const QVariant& fitted)
{
    if (fitted.typeId() == QMetaType::Bool)
        return platform::jetBool(fitted.toBool());
    return fitted;
}

// Text compares exactly (case counts), numbers and Booleans by value.
bool differs(const LocalColumn& column, const QVariant& local, const QVariant& fitted)
{
    if (column.kind == LocalColumn::Kind::Boolean)
        return platform::boolOf(local) != fitted.toBool();
    if (column.kind == LocalColumn::Kind::Whole || column.kind == LocalColumn::Kind::Number
        || (platform::isNumberValue(local) && platform::isNumberValue(fitted)))
        return platform::numberOf(local) != platform::numberOf(fitted);
    return platform::textOf(local) != platform::textOf(fitted);
}

// A statement prepared once and run for every row of a table step.
class Prepared {
public:
    Prepared(SqlDatabase& db, const QString& sql)
        : mQuery(db.handle())
    {
        mQuery.setForwardOnly(true);
        if (!mQuery.prepare(sql))
            throw DbError(mQuery.lastError().text());
    }
    QSqlQuery& run(const QVariantList& values)
    {
        mQuery.finish();
        for (int i = 0; i < values.size(); ++i)
            mQuery.bindValue(i, values.at(i));
        if (!mQuery.exec())
            throw DbError(mQuery.lastError().text());
        return mQuery;
    }
    // The first column of the first row, or an invalid value.
    QVariant first(const QVariantList& values)
    {
        QSqlQuery& query = run(values);
        const QVariant value = query.next() ? query.value(0) : QVariant();
        query.finish();
        return value;
    }

private:
    QSqlQuery mQuery;
};

// While a step looks rows up by their keys, an index over them (case-blind, as the look-up)
// saves a scan of the table per update row. It goes when the step ends, however it ends.
class KeyIndex {
public:
    KeyIndex(SqlDatabase& db, const QString& table, const QStringList& keys)
        : mDb(db)
    {
        if (keys.isEmpty())
            return;
        QStringList columns;
        for (const QString& key : keys)
            columns << QuotedName(key) + QStringLiteral(" COLLATE NOCASE");
        mName = QStringLiteral("merge key of ") + table;
        mDb.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS \"main\".%1 ON %2 (%3)")
                        .arg(QuotedName(mName), QuotedName(table), columns.join(QLatin1String(", "))));
    }
    ~KeyIndex()
    {
        if (mName.isEmpty())
            return;
        try {
            mDb.execute(QStringLiteral("DROP INDEX IF EXISTS \"main\".%1").arg(QuotedName(mName)));
        } catch (const std::exception&) {
            // Only a look-up aid: the transaction's rollback or the next merge removes it.
        }
    }
    KeyIndex(const KeyIndex&) = delete;
    KeyIndex& operator=(const KeyIndex&) = delete;

private:
    SqlDatabase& mDb;
    QString mName;
};

bool listed(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

QString keyLookupStatement(const KeyedTableRule& rule)
{
    QStringList conditions;
    for (const QString& key : rule.keyColumns)
        conditions << QuotedName(key) + QStringLiteral(" = ? COLLATE NOCASE");
    return QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1")
        .arg(LocalTable(rule.table), conditions.join(QLatin1String(" AND ")));
}

qint64 findByKeys(Prepared& lookup, const KeyedTableRule& rule, const QSqlRecord& updateRow)
{
    QVariantList values;
    for (const QString& key : rule.keyColumns) {
        const int index = updateRow.indexOf(key);
        if (index < 0)
            throw DbError(QStringLiteral("Item not found in this collection: %1").arg(key));
        values << platform::textOf(updateRow.value(index));
    }
    const QVariant rowid = lookup.first(values);
    return rowid.isValid() && !rowid.isNull() ? rowid.toLongLong() : -1;
}

qint64 addLocalRow(SqlDatabase& db, const KeyedTableRule& rule, const QSqlRecord& updateRow)
{
    QVariantMap fields;
    for (const QString& key : rule.keyColumns)
        fields.insert(key, platform::textOf(updateRow.value(key)));
    if (rule.newRowFields)
        rule.newRowFields(updateRow, fields);
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        names << QuotedName(it.key());
        marks << QStringLiteral("?");
        values << storedForm(it.value());
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(LocalTable(rule.table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(LocalTable(rule.table), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    db.execute(sql, values);
    return db.lastInsertId();
}

struct FieldWrite {
    QString column;
    QVariant value;
    QString entry;  // written only once the field is stored
};

// Prepared UPDATE statements of one step, by the fields they set (nearly always one set).
using UpdateStatements = QHash<QString, std::shared_ptr<Prepared>>;

Prepared& updateStatement(SqlDatabase& db, UpdateStatements& cache, const QString& sql)
{
    std::shared_ptr<Prepared>& statement = cache[sql];
    if (!statement)
        statement = std::make_shared<Prepared>(db, sql);
    return *statement;
}

// One statement for the row; should the engine refuse it (a constraint: SQLite then undoes that
// statement alone), field by field, each refused field keeping its local value.
void writeFields(PriceMergeRun& run, UpdateStatements& cache, const QString& table, qint64 rowid,
    const QList<FieldWrite>& writes)
{
    SqlDatabase& db = run.db;
    auto logEntry = [&](const FieldWrite& write) {
        if (!write.entry.isEmpty())
            run.log(write.entry);
    };
    if (writes.isEmpty())
        return;
    QStringList sets;
    QVariantList values;
    for (const FieldWrite& write : writes) {
        sets << QuotedName(write.column) + QStringLiteral(" = ?");
        values << storedForm(write.value);
    }
    values << rowid;
    const QString target = LocalTable(table);
    try {
        updateStatement(db, cache,
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(target, sets.join(QLatin1String(", "))))
            .run(values);
        for (const FieldWrite& write : writes)
            logEntry(write);
        return;
    } catch (const DbError&) {
    }
    for (const FieldWrite& write : writes) {
        try {
            updateStatement(db, cache, QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(target, QuotedName(write.column)))
                .run({ storedForm(write.value), rowid });
            logEntry(write);
        } catch (const DbError&) {
            // The field keeps its local value, as a refused field did.
        }
    }
}

}  // namespace

void MergeKeyedTable(PriceMergeRun& run, const KeyedTableRule& rule)
{
    SqlDatabase& db = run.db;
    const QList<LocalColumn> columns = localColumns(db, rule.table);
    const QString order = rule.updateOrder.isEmpty() ? QStringLiteral("rowid") : rule.updateOrder;
    const QList<QSqlRecord> updateRows
        = db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(UpdateTable(rule.table), order));
    const bool byKeys = !rule.findLocal && !rule.keyColumns.isEmpty();
    KeyIndex index(db, rule.table, byKeys ? rule.keyColumns : QStringList());
    std::optional<Prepared> lookup;
    if (byKeys)
        lookup.emplace(db, keyLookupStatement(rule));
    UpdateStatements updates;
    // Where each local column is found in the update's rows (-1: not copied), and the local
    // row read in the local columns' order.
    QList<int> updateIndex;
    if (!updateRows.isEmpty()) {
        for (const LocalColumn& column : columns) {
            const bool copied = !listed(rule.skippedColumns, column.name) && !listed(rule.keyColumns, column.name);
            updateIndex << (copied ? updateRows.first().indexOf(column.name) : -1);
        }
    }
    QStringList localNames;
    for (const LocalColumn& column : columns)
        localNames << QuotedName(column.name);
    Prepared readLocal(db,
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(localNames.join(QLatin1String(", ")), LocalTable(rule.table)));

    for (const QSqlRecord& updateRow : updateRows) {
        if (rule.deleteObsolete && IsObsoleteRow(updateRow)) {
            rule.deleteObsolete(run, updateRow);
            continue;
        }
        qint64 rowid = rule.findLocal ? rule.findLocal(run, updateRow)
            : byKeys                  ? findByKeys(*lookup, rule, updateRow)
                                      : -1;
        const bool added = rowid < 0;
        QSqlRecord localRow;
        if (added) {
            rowid = addLocalRow(db, rule, updateRow);
            if (rule.addedEntry) {
                const QString entry = rule.addedEntry(updateRow);
                if (!entry.isEmpty())
                    run.log(entry);
            }
        } else {
            QSqlQuery& found = readLocal.run({ rowid });
            if (!found.next())
                throw DbError(QStringLiteral("No current record."));
            localRow = found.record();
            found.finish();
        }

        QList<FieldWrite> writes;
        for (int c = 0; c < columns.size(); ++c) {
            const LocalColumn& column = columns.at(c);
            const int index = updateIndex.at(c);
            if (index < 0)
                continue;
            const std::optional<QVariant> fitted = fitValue(column, updateRow.value(index));
            if (!fitted)
                continue;
            QString entry;
            if (!added && rule.updatedEntry) {
                const QVariant local = localRow.value(c);
                if (!local.isNull() && !fitted->isNull() && differs(column, local, *fitted))
                    entry = rule.updatedEntry(updateRow, column.name, *fitted);
            }
            writes << FieldWrite { column.name, *fitted, entry };
        }
        writeFields(run, updates, rule.table, rowid, writes);
    }
}

// ---- The frame ----------------------------------------------------------------------------

const QList<PriceMergeStep>& PriceMergeSteps()
{
    static const QList<PriceMergeStep> steps = {
        { "option index without model and series", DeleteOptionIndexWithoutModelAndSeries, false },
        { "options", MergeOptions, true },
        { "parts", MergeParts, true },
        { "series", MergeSeries, true },
        { "local duplicate blowers", DeleteLocalDuplicateBlowers, false },
        { "local duplicate option index", DeleteLocalDuplicateOptionIndex, false },
        { "blowers", MergeBlowers, true },
        { "option index", MergeOptionIndex, true },
        { "repeated option index", DeleteRepeatedOptionIndex, true },
        { "option index missing from update", DeleteOptionIndexMissingFromUpdate, true },
        { "part index", MergePartIndex, true },
        { "parts missing from update", DeletePartsMissingFromUpdate, true },
        { "platforms", MergePlatforms, true },
        { "local duplicate motors", DeleteLocalDuplicateMotors, false },
        { "motors", MergeMotors, true },
        { "motors missing from update", DeleteMotorsMissingFromUpdate, true },
        { "drives", MergeVfds, true },
        { "drives missing from update", DeleteVfdsMissingFromUpdate, true },
        { "blowers missing from update", DeleteBlowersMissingFromUpdate, true },
        { "mounting", MergeMounting, true },
        { "volume pricing", ReplaceVolumePricing, true },
        { "cross reference", ReplaceCrossReference, true },
        { "product tables", ReplaceProductTables, false },
    };
    return steps;
}

QString UpdateRefusedMessage()
{
    return QStringLiteral("The downloaded price update is damaged or not a Zephal price database and was "
                          "refused. Your prices have not been changed.");
}

namespace {

// The data version as the [Settings] field holds it: its leading number, rounded.
int32_t dataVersionOf(const QVariant& value)
{
    const double number = vb::Val(platform::textOf(value));
    if (!(std::fabs(number) < 2147483647.0))
        throw DbError(QStringLiteral("Overflow"));
    return vb::CLng(number);
}

int32_t localDataVersion(SqlDatabase& db)
{
    try {
        return dataVersionOf(db.scalar(QStringLiteral("SELECT [MDB Data Version] FROM main.[Settings] ORDER BY rowid")));
    } catch (const std::exception&) {
        return 0;  // unreadable: any update with a positive version merges
    }
}

// The update stays attached for the merge and is detached however it ends, so that the file
// can be deleted or kept.
class AttachedUpdate {
public:
    AttachedUpdate(SqlDatabase& db, const QString& path)
        : mDb(db)
    {
        platform::AttachDistrusted(mDb, path, QLatin1String(kUpdateSchema));
    }
    ~AttachedUpdate()
    {
        try {
            mDb.detach(QLatin1String(kUpdateSchema));
        } catch (const std::exception&) {
            // The alias then lives until the connection closes; the next attach would fail
            // and take the failure path, keeping the file.
        }
    }
    AttachedUpdate(const AttachedUpdate&) = delete;
    AttachedUpdate& operator=(const AttachedUpdate&) = delete;

private:
    SqlDatabase& mDb;
};

// The change log: one block per merge appended to zxwebprice.<version>, each entry a quoted
// line ending in CR LF, Windows-1252. Written whole through a temporary file, so that a crash
// leaves the earlier blocks as they were.
void appendChangeLog(const QString& appPath, int32_t version, const QStringList& entries)
{
    const QString path = platform::resolvePath(appPath, QStringLiteral("zxwebprice.%1").arg(version));
    QByteArray bytes;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Could not open %1").arg(path).toStdString());
        bytes = existing.readAll();
        existing.close();
    }
    for (const QString& entry : entries)
        bytes += '"' + platform::toCp1252(entry) + "\"\r\n";
    QString error;
    if (!platform::writeFileAtomic(path, bytes, &error))
        throw std::runtime_error(error.toStdString());
}

}  // namespace

PriceMergeResult MergePriceUpdate(const PriceMergeHooks& hooks)
{
    const QString updatePath = platform::resolvePath(gAppPath, QStringLiteral("tmpPrice.mdb"));
    if (!platform::fileExists(updatePath))
        return PriceMergeResult::NoUpdate;
    if (!gPriceDb) {
        ShowError(QStringLiteral("The price database is not open."));
        return PriceMergeResult::Failed;
    }
    SqlDatabase& db = *gPriceDb;
    const int32_t localVersion = localDataVersion(db);

    const QString problem = CheckPriceUpdateFile(updatePath);
    if (!problem.isEmpty()) {
        // It would fail at every start; a later download brings it again.
        ShowError(UpdateRefusedMessage());
        platform::deleteFileQuietly(updatePath);
        return PriceMergeResult::Refused;
    }

    QStringList log;
    bool merged = false;
    const QString markerPath = platform::resolvePath(gAppPath, QStringLiteral("upprice.dat"));
    bool forced = false;
    try {
        AttachedUpdate attached(db, updatePath);
        gLatestDataVersion = dataVersionOf(
            db.scalar(QStringLiteral("SELECT [MDB Data Version] FROM %1 ORDER BY rowid").arg(UpdateTable(QStringLiteral("Settings")))));
        forced = localVersion >= gLatestDataVersion && platform::fileExists(markerPath);
        if (localVersion < gLatestDataVersion || forced) {
            if (hooks.start)
                hooks.start(kPriceMergeStages);
            const QDateTime started = platform::now();
            PriceMergeRun run { db, {} };
            db.inTransaction([&] {
                for (const PriceMergeStep& step : PriceMergeSteps()) {
                    step.run(run);
                    if (hooks.afterStep)
                        hooks.afterStep(step);
                    if (step.endsStage && hooks.stepProgress)
                        hooks.stepProgress();
                }
                db.execute(QStringLiteral("UPDATE main.[Settings] SET [MDB Data Version] = ?"), { gLatestDataVersion });
            });
            log << QStringLiteral("UpdateMDB - Database Routine Started: ") + vb::Format(started, QStringLiteral("Short Date"))
                    + QLatin1Char(' ') + vb::Format(started, QStringLiteral("Long Time"));
            log << run.entries;
            merged = true;
        }
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
        return PriceMergeResult::Failed;
    }

    if (merged) {
        gDataVersion = gLatestDataVersion;
        if (forced)
            platform::deleteFileQuietly(markerPath);
        try {
            appendChangeLog(gAppPath, gLatestDataVersion, log);
        } catch (const std::exception& error) {
            // The prices are merged and stamped; only the record of the changes is lost.
            ShowError(platform::ErrorText(error));
        }
    }
    platform::deleteFileQuietly(updatePath);
    return merged ? PriceMergeResult::Merged : PriceMergeResult::NotDue;
}
