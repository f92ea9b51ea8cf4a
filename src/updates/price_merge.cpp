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
#include "shell/price_schema.h"
#include "shell/schema_upgrade.h"
#include "shell/startup_core.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlField>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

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

QVariant UpdateField(const QSqlRecord& updateRow, const QString& name)
{
    const int index = updateRow.indexOf(name);
    if (index < 0)
        throw platform::DbError(QStringLiteral("The price update has no field [%1].").arg(name));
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
        throw DbError(QStringLiteral("The price update has no field [Obsolete]."));
    return platform::boolOf(updateRow.value(index));
}

double MergeFigure(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return vb::Val(value.toString().trimmed());
    return platform::numberOf(value);
}

QString EntryValue(const QVariant& value)
{
    return platform::textOf(value);
}

namespace mergekeys {

bool Plain(const platform::StoredValue& value)
{
    return value.kind == platform::StoredValue::Kind::Null
        || (value.kind == platform::StoredValue::Kind::Text && !value.bytes.contains('\0'));
}

QByteArrayView Trimmed(const platform::StoredValue& value)
{
    QByteArrayView text = value.bytes;
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

bool ReadAsStored(const platform::StoredValue& value)
{
    using Kind = platform::StoredValue::Kind;
    if (value.kind == Kind::Null)
        return true;
    if (value.kind != Kind::Text)
        return false;
    if (std::all_of(value.bytes.cbegin(), value.bytes.cend(), [](char c) { return uchar(c) < 0x80; }))
        return true;
    // SQLite reads U+FFFE and U+FFFF, valid as they are, as replacement characters too.
    return value.bytes.isValidUtf8() && !value.bytes.contains("\xEF\xBF\xBE")
        && !value.bytes.contains("\xEF\xBF\xBF");
}

void Append(std::string& key, QByteArrayView text)
{
    const std::size_t start = key.size();
    key.resize(start + std::size_t(text.size()) + 1);
    char* out = key.data() + start;
    for (const char c : text)
        *out++ = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    *out = '\0';
}

void KeyTable::add(const std::string& key, qint64 value)
{
    mEntries.push_back({ std::hash<std::string_view>()(key), value, mKeys.size(), key.size() });
    mKeys += key;
    mSorted = false;
}

std::optional<qint64> KeyTable::find(const std::string& key) const
{
    if (!mSorted) {
        std::sort(mEntries.begin(), mEntries.end(), [](const Entry& a, const Entry& b) {
            return std::tie(a.hash, a.value) < std::tie(b.hash, b.value);
        });
        mSorted = true;
    }
    const quint64 hash = std::hash<std::string_view>()(key);
    auto at = std::lower_bound(mEntries.cbegin(), mEntries.cend(), hash,
        [](const Entry& entry, quint64 wanted) { return entry.hash < wanted; });
    for (; at != mEntries.cend() && at->hash == hash; ++at) {
        if (std::string_view(mKeys).substr(at->offset, at->size) == key)
            return at->value;
    }
    return std::nullopt;
}

} // namespace mergekeys

namespace {

// SQLite's affinity of a column, from its declared type by SQLite's own rules: what a stored
// value becomes.
enum class Affinity { Text, Numeric, Integer, Real, Blob };

Affinity affinityOf(const QString& declaredType)
{
    const QString type = declaredType.toUpper();
    if (type.contains(QLatin1String("INT")))
        return Affinity::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
        || type.contains(QLatin1String("TEXT")))
        return Affinity::Text;
    if (type.isEmpty() || type.contains(QLatin1String("BLOB")))
        return Affinity::Blob;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB")))
        return Affinity::Real;
    return Affinity::Numeric;
}

// What a local column accepts, read from its declared type. SQLite would store anything, so the
// type and size checks that a column's declared type promises are made here on every write.
struct LocalColumn {
    enum class Kind { Any, Boolean, Whole, Number, Text, Date, ReadOnly };
    QString name;
    Kind kind = Kind::Any;
    Affinity affinity = Affinity::Blob;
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
    column.affinity = affinityOf(type);
    const bool primaryKey = info.value(QStringLiteral("pk")).toInt() != 0;
    const QString word = type.section(QLatin1Char('('), 0, 0).trimmed();
    auto whole = [&](double low, double high) {
        column.kind = LocalColumn::Kind::Whole;
        column.minimum = low;
        column.maximum = high;
    };
    if (primaryKey && word == QLatin1String("INTEGER"))
        column.kind = LocalColumn::Kind::ReadOnly; // the row's own counter, never written
    else if (word == QLatin1String("YESNO") || word == QLatin1String("BIT")
        || word == QLatin1String("BOOLEAN"))
        column.kind = LocalColumn::Kind::Boolean;
    else if (word == QLatin1String("BYTE"))
        whole(0, 255);
    else if (word == QLatin1String("SHORT") || word == QLatin1String("SMALLINT"))
        whole(-32768, 32767);
    else if (word == QLatin1String("LONG") || word == QLatin1String("INTEGER")
        || word == QLatin1String("INT"))
        whole(-2147483648.0, 2147483647.0);
    else if (word == QLatin1String("CURRENCY") || word == QLatin1String("SINGLE")
        || word == QLatin1String("DOUBLE") || word == QLatin1String("REAL") || word == QLatin1String("FLOAT")
        || word == QLatin1String("NUMERIC"))
        column.kind = LocalColumn::Kind::Number;
    else if (word == QLatin1String("DATETIME") || word == QLatin1String("DATE"))
        column.kind = LocalColumn::Kind::Date;
    else if (word == QLatin1String("TEXT") || word == QLatin1String("VARCHAR")
        || word == QLatin1String("CHAR") || word == QLatin1String("LONGTEXT")
        || word == QLatin1String("MEMO")) {
        column.kind = LocalColumn::Kind::Text;
        if (word != QLatin1String("LONGTEXT") && word != QLatin1String("MEMO"))
            column.size = type.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).trimmed().toInt();
    }
    return column;
}

QList<LocalColumn> localColumns(SqlDatabase& db, const QString& table)
{
    QList<LocalColumn> columns;
    for (const QSqlRecord& info :
        db.rows(QStringLiteral("PRAGMA main.table_info(%1)").arg(QuotedName(table))))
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
        const double rounded = std::nearbyint(*number); // half to even, as the engine rounded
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

bool isWholeNumber(const QVariant& value)
{
    return value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

// Whether writing the stored form would leave the field holding what it holds: both Null, the
// same text in a text column, or the same number where the column keeps numbers by value (a
// numeric or real column stores 10 and 10.0 alike). Such a field is not written: an update
// mostly repeats what the local database holds, and the row reads the same either way.
bool storesSame(const LocalColumn& column, const QVariant& current, const QVariant& stored)
{
    const bool currentNull = !current.isValid() || current.isNull();
    const bool storedNull = !stored.isValid() || stored.isNull();
    if (currentNull || storedNull)
        return currentNull && storedNull;
    const bool currentText = current.typeId() == QMetaType::QString;
    const bool storedText = stored.typeId() == QMetaType::QString;
    if (currentText || storedText) {
        // A numeric column would turn a text that reads as a number into that number.
        return currentText && storedText && current.toString() == stored.toString()
            && (column.affinity == Affinity::Text || column.affinity == Affinity::Blob);
    }
    if (!platform::isNumberValue(current) || !platform::isNumberValue(stored))
        return false;
    const bool currentWhole = isWholeNumber(current);
    const bool storedWhole = isWholeNumber(stored);
    if (currentWhole && storedWhole)
        return current.toLongLong() == stored.toLongLong();
    // A column without affinity keeps a whole number and a real one apart.
    if (column.affinity == Affinity::Blob || column.affinity == Affinity::Text)
        return false;
    auto exact = [](const QVariant& value, bool whole) {
        return whole ? static_cast<long double>(value.toLongLong())
                     : static_cast<long double>(value.toDouble());
    };
    return exact(current, currentWhole) == exact(stored, storedWhole);
}

// A statement prepared once and run for every row of a table step: through SQLite itself, as a
// step runs tens of thousands of them and QtSql's cost per run would be most of the merge.
class Prepared {
public:
    Prepared(SqlDatabase& db, const QString& sql)
        : mStatement(db, sql)
    {
    }
    // Runs the statement with these values, bound as the program's other writers bind them (True
    // as -1, a Null text as empty text): true when it stands on a first row.
    bool run(const QVariantList& values)
    {
        QVariantList bound;
        bound.reserve(values.size());
        for (const QVariant& value : values)
            bound << platform::BindableValue(value);
        return mStatement.run(bound);
    }
    platform::SqlStatement& statement() { return mStatement; }
    // The first column of the first row, or an invalid value.
    QVariant first(const QVariantList& values)
    {
        const QVariant value = run(values) ? mStatement.value(0) : QVariant();
        mStatement.finish();
        return value;
    }

private:
    platform::SqlStatement mStatement;
};

} // namespace

// The statements of a run, by their text.
class MergeStatements {
public:
    explicit MergeStatements(SqlDatabase& db)
        : mDb(db)
    {
    }
    Prepared& operator[](const QString& sql)
    {
        std::unique_ptr<Prepared>& statement = mStatements[sql];
        if (!statement)
            statement = std::make_unique<Prepared>(mDb, sql);
        return *statement;
    }

private:
    SqlDatabase& mDb;
    std::unordered_map<QString, std::unique_ptr<Prepared>> mStatements;
};

PriceMergeRun::PriceMergeRun(SqlDatabase& database, QStringList logged)
    : db(database)
    , entries(std::move(logged))
    , mStatements(std::make_unique<MergeStatements>(database))
{
}

PriceMergeRun::~PriceMergeRun() = default;

QVariant PriceMergeRun::first(const QString& sql, const QVariantList& values)
{
    return (*mStatements)[sql].first(values);
}

int PriceMergeRun::execute(const QString& sql, const QVariantList& values)
{
    Prepared& prepared = (*mStatements)[sql];
    prepared.run(values);
    platform::SqlStatement& statement = prepared.statement();
    const int changed = statement.changes();
    statement.finish();
    return changed;
}

QList<QVariantList> PriceMergeRun::rows(const QString& sql, const QVariantList& values)
{
    Prepared& prepared = (*mStatements)[sql];
    platform::SqlStatement& statement = prepared.statement();
    QList<QVariantList> rows;
    for (bool more = prepared.run(values); more; more = statement.next()) {
        QVariantList& row = rows.emplace_back();
        for (int i = 0; i < statement.columnCount(); ++i)
            row << statement.value(i);
    }
    statement.finish();
    return rows;
}

namespace {

bool isKeyNumber(const QVariant& value)
{
    return platform::isNumberValue(value) && value.typeId() != QMetaType::Bool;
}

// The rowid that a look-up's first column holds, or -1 when it found none (no row, or Null).
qint64 foundRowid(const QVariant& found)
{
    return found.isValid() && !found.isNull() ? found.toLongLong() : -1;
}

QString storedKeyText(PriceMergeRun& run, const QVariant& number)
{
    return run.first(QStringLiteral("SELECT CAST(? AS TEXT)"), { number }).toString();
}

} // namespace

QList<QVariantList> KeyTextSets(PriceMergeRun& run, const QVariantList& values)
{
    QVariantList read;
    read.reserve(values.size());
    // The keys whose text as SQLite writes it differs from the program's reading, with that text.
    QList<std::pair<int, QString>> stored;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        read << platform::textOf(value);
        if (isKeyNumber(value)) {
            QString text = storedKeyText(run, value);
            if (text != read.last().toString())
                stored.append({ i, std::move(text) });
        }
    }
    if (stored.isEmpty())
        return { read };
    // Every combination, as nested loops over the keys would give them (the first key slowest,
    // SQLite's text before the reading): a row an earlier release wrote may hold one key in each
    // form.
    const int count = int(stored.size());
    QList<QVariantList> sets;
    sets.reserve(qsizetype(1) << count);
    for (quint32 combination = 0; combination < (quint32(1) << count); ++combination) {
        QVariantList& set = sets.emplace_back(read);
        for (int k = 0; k < count; ++k) {
            if (!(combination & (quint32(1) << (count - 1 - k))))
                set[stored.at(k).first] = stored.at(k).second;
        }
    }
    return sets;
}

QVariant TrimmedKey(const QVariant& value)
{
    if (isKeyNumber(value))
        return value;
    return vb::Trim(platform::textOf(value));
}

QList<qint64> FindByEveryKeyForm(PriceMergeRun& run, const QVariantList& keys,
    const std::function<qint64(const QVariantList& texts)>& find)
{
    QList<qint64> rowids;
    for (const QVariantList& texts : KeyTextSets(run, keys)) {
        const qint64 rowid = find(texts);
        if (rowid >= 0 && !rowids.contains(rowid))
            rowids << rowid;
    }
    return rowids;
}

QList<qint64> FindByKeyTexts(PriceMergeRun& run, const QString& sql, const QVariantList& keys)
{
    return FindByEveryKeyForm(
        run, keys, [&](const QVariantList& texts) { return foundRowid(run.first(sql, texts)); });
}

int DeleteByKeyTexts(PriceMergeRun& run, const QString& sql, const QVariantList& keys)
{
    int deleted = 0;
    for (const QVariantList& texts : KeyTextSets(run, keys))
        deleted += run.execute(sql, texts);
    return deleted;
}

void DeleteRowsNoUpdateRowHolds(PriceMergeRun& run, const QString& table, const QString& localWhere,
    const QString& updateWhere, bool testsObsolete,
    const std::function<QList<qint64>(PriceMergeRun&, const QSqlRecord& updateRow)>& find)
{
    // Mostly there is no such local row: the update is not read for one.
    if (!run.db
             .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)")
                         .arg(LocalTable(table), localWhere))
             .toBool())
        return;
    QList<qint64> held;
    for (const QSqlRecord& row : run.db.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid")
                                                 .arg(UpdateTable(table), updateWhere))) {
        if (testsObsolete && IsObsoleteRow(row))
            continue;
        held << find(run, row);
    }
    run.execute(QStringLiteral("DELETE FROM %1 WHERE (%2) AND rowid NOT IN (SELECT value FROM json_each(?))")
                    .arg(LocalTable(table), localWhere),
        { RowidArray(held) });
}

namespace {

// While a step looks rows up, an index over what the look-up compares (its keys, case-blind, or
// the rule's own terms) saves a scan of the table per update row. It goes when the step ends,
// however it ends, so that the database keeps only its own indexes.
class KeyIndex {
public:
    KeyIndex(SqlDatabase& db, const QString& table, const QStringList& columns)
        : mDb(db)
    {
        if (columns.isEmpty())
            return;
        mName = QStringLiteral("merge key of ") + table;
        mDb.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS \"main\".%1 ON %2 (%3)")
                        .arg(QuotedName(mName), QuotedName(table), columns.join(QLatin1String(", "))));
    }
    // Removes the index once the step is done; a failure (a full disk) ends the merge.
    void drop()
    {
        if (mName.isEmpty())
            return;
        mDb.execute(QStringLiteral("DROP INDEX IF EXISTS \"main\".%1").arg(QuotedName(mName)));
        mName.clear();
    }
    ~KeyIndex()
    {
        if (mName.isEmpty())
            return;
        try {
            drop();
        } catch (const std::exception&) {
            // A step that failed: the merge's rollback removes the index with everything else.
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

// Where the update rows hold a field the step cannot go without; a table without it ends the
// merge, as a missing field did.
int requiredField(const QSqlRecord& shape, const QString& name)
{
    const int index = shape.indexOf(name);
    if (index < 0)
        throw DbError(QStringLiteral("The price update has no field [%1].").arg(name));
    return index;
}

QString keyLookupStatement(const KeyedTableRule& rule)
{
    QStringList conditions;
    for (const QString& key : rule.keyColumns)
        conditions << QStringLiteral("ifnull(%1, '') = ? COLLATE NOCASE").arg(QuotedName(key));
    return QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1")
        .arg(LocalTable(rule.table), conditions.join(QLatin1String(" AND ")));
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

// A local column the step copies, and where the update rows hold it.
struct CopiedColumn {
    LocalColumn column;
    int updateIndex = -1;
    QString quotedName;
    // Read as the step's look-up reads it (MergeFigure).
    bool figure = false;
};

// The update's value as the copied column would hold it (fitValue), a figure read first as the
// step's look-up reads it.
std::optional<QVariant> fitCopied(const CopiedColumn& target, const QVariantList& updateValues)
{
    const QVariant& value = updateValues.at(target.updateIndex);
    // An empty text is no figure: the field keeps its value, Null or one that reads 0 alike.
    if (!target.figure || value.isNull() || !value.isValid()
        || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return fitValue(target.column, value);
    return fitValue(target.column, QVariant(MergeFigure(value)));
}

struct FieldWrite {
    int copied = 0; // index into the step's copied columns
    QVariant stored; // the value as written
    QString entry; // logged only once the field is stored
};

// Writes the fields of one row: one UPDATE for them all, prepared once per set of columns (an
// update changes the same few fields of many rows); should the engine refuse a value of the row
// (a constraint, a type or length the column does not take: SQLite then undoes that statement
// alone), field by field, each refused field keeping its local value and writing no entry. Any
// other failure (a full disk, a read or write error, a lock, too little memory) is the machine's:
// it ends the merge, which is then rolled back whole.
class RowWriter {
public:
    RowWriter(SqlDatabase& db, const QString& table, const QList<CopiedColumn>& copied)
        : mDb(db)
        , mTarget(LocalTable(table))
        , mCopied(copied)
        , mInTransaction(db.transactionOpen())
    {
    }

    void write(PriceMergeRun& run, qint64 rowid, const QList<FieldWrite>& writes)
    {
        if (writes.isEmpty())
            return;
        QByteArray key;
        QVariantList values;
        for (const FieldWrite& write : writes) {
            key.append(reinterpret_cast<const char*>(&write.copied), sizeof write.copied);
            values << write.stored;
        }
        values << rowid;
        try {
            statement(key, writes).run(values);
            for (const FieldWrite& write : writes)
                logEntry(run, write);
            return;
        } catch (const DbError& error) {
            // A field the row refuses: each field is written on its own below, so that the others
            // still land and only the refused one keeps its local value.
            goOnAfter(error);
        }
        for (const FieldWrite& write : writes) {
            try {
                const QByteArray single(reinterpret_cast<const char*>(&write.copied), sizeof write.copied);
                statement(single, { write }).run({ write.stored, rowid });
                logEntry(run, write);
            } catch (const DbError& error) {
                goOnAfter(error); // the field keeps its local value, as a refused field did
            }
        }
    }

private:
    // Returns when the failure was the row refusing a value and the transaction the step runs in
    // still holds; throws otherwise.
    void goOnAfter(const DbError& error)
    {
        if (!platform::IsRefusedValue(error))
            throw error;
        if (mInTransaction && !mDb.transactionOpen())
            throw platform::TransactionEnded();
    }

    static void logEntry(PriceMergeRun& run, const FieldWrite& write)
    {
        if (!write.entry.isEmpty())
            run.log(write.entry);
    }

    Prepared& statement(const QByteArray& key, const QList<FieldWrite>& writes)
    {
        std::unique_ptr<Prepared>& statement = mStatements[key];
        if (!statement) {
            QStringList sets;
            for (const FieldWrite& write : writes)
                sets << mCopied.at(write.copied).quotedName + QStringLiteral(" = ?");
            statement = std::make_unique<Prepared>(mDb,
                QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                    .arg(mTarget, sets.join(QLatin1String(", "))));
        }
        return *statement;
    }

    SqlDatabase& mDb;
    QString mTarget;
    const QList<CopiedColumn>& mCopied;
    bool mInTransaction;
    std::unordered_map<QByteArray, std::unique_ptr<Prepared>> mStatements;
};

} // namespace

namespace {

// The columns of a step's update table, and whether it has rows.
struct UpdateShape {
    QSqlRecord fields;
    bool empty = true;
};

UpdateShape updateShape(SqlDatabase& db, const QString& table)
{
    platform::SqlStatement select(db, QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(UpdateTable(table)));
    UpdateShape shape;
    shape.empty = !select.run();
    for (int i = 0; i < select.columnCount(); ++i)
        shape.fields.append(QSqlField(select.columnName(i)));
    select.finish();
    return shape;
}

// One update row of a step, with what the step's one look-up statement found for it before the
// step changed anything: the local row's rowid (Null when none) and its copied columns. A row
// that would change nothing of the row it found (not obsolete, every copied field holding what
// the update holds) is read no further.
struct StepRow {
    qint64 updateRowid = 0;
    QVariant found;
    bool unchanged = false;
    QVariantList update;
    QVariantList local;
};

// The step's order over the update table's columns, each term read from the update row [u].
QString updateOrder(const KeyedTableRule& rule)
{
    if (rule.updateOrder.isEmpty())
        return QStringLiteral("u.rowid");
    QStringList terms;
    for (const QString& term : rule.updateOrder.split(QLatin1Char(',')))
        terms << QStringLiteral("u.") + term.trimmed();
    return terms.join(QLatin1String(", "));
}

// The key columns' look-up as an expression over the update row [u]: the first local row in
// stored order whose keys equal the update's, case-blind, a Null on either side read as an empty
// text, as a new row stores it and as the scans for duplicates and for rows the update lacks read it.
QString keyLookupExpression(const KeyedTableRule& rule)
{
    QStringList conditions;
    for (const QString& key : rule.keyColumns)
        conditions
            << QStringLiteral("ifnull(l.%1, '') = ifnull(u.%1, '') COLLATE NOCASE").arg(QuotedName(key));
    return QStringLiteral("(SELECT l.rowid FROM %1 AS l WHERE %2 ORDER BY l.rowid LIMIT 1)")
        .arg(LocalTable(rule.table), conditions.join(QLatin1String(" AND ")));
}

// True in SQL when copying the update's fields into the matched row can change nothing: every
// copied field holds the same value on both sides (texts compared exactly, case counting; a
// number the same number, whole or not, as the copy keeps it), and of a kind that the copy stores
// as it is: a Yes/No field only 0 or -1, a whole number only a whole one, a field of no declared
// kind or a date only in the same storage class.
QString unchangedRow(
    const QList<LocalColumn>& columns, const QStringList& updateNames, const QStringList& localNames)
{
    if (columns.isEmpty())
        return QStringLiteral("1");
    QStringList updateValues;
    QStringList localValues;
    QStringList kinds;
    for (int c = 0; c < columns.size(); ++c) {
        const QString u = QStringLiteral("u.") + updateNames.at(c);
        const QString m = QStringLiteral("m.") + localNames.at(c);
        updateValues << u + QStringLiteral(" COLLATE BINARY");
        localValues << m;
        switch (columns.at(c).kind) {
        case LocalColumn::Kind::Boolean:
            kinds << QStringLiteral("ifnull(%1 IN (0, -1), 1)").arg(u);
            break;
        case LocalColumn::Kind::Whole:
            kinds << QStringLiteral("ifnull(%1 = CAST(%1 AS INTEGER), 1)").arg(u);
            break;
        case LocalColumn::Kind::Any:
        case LocalColumn::Kind::Date:
            kinds << QStringLiteral("typeof(%1) = typeof(%2)").arg(u, m);
            break;
        case LocalColumn::Kind::Number:
        case LocalColumn::Kind::Text:
        case LocalColumn::Kind::ReadOnly:
            break;
        }
    }
    kinds.prepend(QStringLiteral("(%1) IS (%2)")
                      .arg(updateValues.join(QLatin1String(", ")), localValues.join(QLatin1String(", "))));
    return kinds.join(QLatin1String(" AND "));
}

// The statement that reads the step's update rows with the local row each finds: u.rowid, the
// local rowid, whether the row changes nothing, then (with fields) the update's fields and the
// local row's copied columns. With found (a parameter's text), only the rows found already.
QString matchStatement(const KeyedTableRule& rule, const QString& lookup, const QString& unchanged,
    const QStringList& localNames, bool fields, const QString& found, bool ordered)
{
    QStringList selected { QStringLiteral("u.rowid"), QStringLiteral("m.rowid"),
        QStringLiteral("m.rowid IS NOT NULL AND %1").arg(unchanged) };
    if (fields) {
        selected << QStringLiteral("u.*");
        for (const QString& name : localNames)
            selected << QStringLiteral("m.") + name;
    }
    // Given the rows found already (a JSON array of [update rowid, local rowid or Null]), the
    // statement reads those rows through their rowids instead of looking them up again.
    QString sql = found.isEmpty()
        ? QStringLiteral("SELECT %1 FROM %2 AS u LEFT JOIN %3 AS m ON m.rowid = %4")
              .arg(
                  selected.join(QLatin1String(", ")), UpdateTable(rule.table), LocalTable(rule.table), lookup)
        : QStringLiteral(
            "SELECT %1 FROM json_each(%4) AS j JOIN %2 AS u ON u.rowid = (j.value ->> 0) LEFT JOIN "
            "%3 AS m ON m.rowid = (j.value ->> 1)")
              .arg(
                  selected.join(QLatin1String(", ")), UpdateTable(rule.table), LocalTable(rule.table), found);
    if (ordered)
        sql += QStringLiteral(" ORDER BY ") + updateOrder(rule);
    return sql;
}

// Reads the rows of a match statement with fields.
QList<StepRow> readMatchedRows(
    SqlDatabase& db, const QString& sql, const QVariantList& values, int fields, int localColumns)
{
    QList<StepRow> rows;
    platform::SqlStatement select(db, sql);
    constexpr int kFirstField = 3;
    for (bool more = select.run(values); more; more = select.next()) {
        StepRow& row = rows.emplace_back();
        row.updateRowid = select.value(0).toLongLong();
        row.found = select.value(1);
        row.unchanged = select.value(2).toLongLong() != 0;
        if (row.unchanged)
            continue;
        row.update.reserve(fields);
        for (int i = 0; i < fields; ++i)
            row.update << select.value(kFirstField + i);
        if (row.found.isNull())
            continue;
        row.local.reserve(localColumns);
        for (int c = 0; c < localColumns; ++c)
            row.local << select.value(kFirstField + fields + c);
    }
    select.finish();
    return rows;
}

// What the look-up found for one update row before the step changed anything: the local row
// (-1 for none), and whether merging the row would change nothing of it.
struct Found {
    qint64 updateRowid;
    qint64 localRowid;
    bool unchanged;
};

// The step's look-up done in memory by the rule's finder: every local row's look-up values are
// read once, then every update row's, together with the statement's own test of whether merging
// it would change nothing of the local row of the same rowid (where the update holds the maker's
// rows under the keys the local database has from it, that is the row found). A row that finds
// another row counts as changing something and is read again with the statement's test. Nothing
// when the finder cannot tell for some row.
std::optional<std::vector<Found>> findInMemory(
    SqlDatabase& db, const KeyedTableRule& rule, const QSqlRecord& shape, const QString& unchanged)
{
    const std::unique_ptr<LocalRowFinder> finder = rule.finder();
    const int lookups = int(rule.lookupColumns.size());
    QStringList localSelected { QStringLiteral("rowid") };
    QStringList updateSelected { QStringLiteral("u.rowid") };
    for (const QString& name : rule.lookupColumns) {
        localSelected << QuotedName(name);
        updateSelected << QStringLiteral("u.") + QuotedName(shape.fieldName(requiredField(shape, name)));
    }
    updateSelected << QStringLiteral("m.rowid IS NOT NULL AND %1").arg(unchanged);
    QList<platform::StoredValue> values(lookups);
    {
        platform::SqlStatement select(db,
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                .arg(localSelected.join(QLatin1String(", ")), LocalTable(rule.table)));
        for (bool more = select.run(); more; more = select.next()) {
            for (int i = 0; i < lookups; ++i)
                values[i] = select.stored(1 + i);
            if (!finder->addLocal(select.stored(0).integer, values))
                return std::nullopt;
        }
        select.finish();
    }
    std::vector<Found> found;
    platform::SqlStatement select(db,
        QStringLiteral("SELECT %1 FROM %2 AS u LEFT JOIN %3 AS m ON m.rowid = u.rowid ORDER BY u.rowid")
            .arg(updateSelected.join(QLatin1String(", ")), UpdateTable(rule.table), LocalTable(rule.table)));
    for (bool more = select.run(); more; more = select.next()) {
        for (int i = 0; i < lookups; ++i)
            values[i] = select.stored(1 + i);
        const std::optional<qint64> local = finder->find(values);
        if (!local)
            return std::nullopt;
        const qint64 updateRowid = select.stored(0).integer;
        const platform::StoredValue same = select.stored(1 + lookups);
        found.push_back({ updateRowid, *local,
            *local == updateRowid && same.kind == platform::StoredValue::Kind::Integer
                && same.integer != 0 });
    }
    select.finish();
    return found;
}

// What a step's look-up statement tells of its rows before they are merged.
struct StepRows {
    QList<StepRow> rows;
    // The rows left out change nothing whatever the rows given do: the rows given are merged
    // alone. False: every row of the step is given, in order, and merged in turn.
    bool changedOnly = false;
};

// Every update row of the step in the step's order. With a look-up expression, one statement finds
// every row's local row through the local table's indexes and tells the rows that would change
// nothing of it; only the others, and the rows that find a local row one of them may write, are
// read, in the step's order, with their fields and that row's copied columns (localNames). When
// one of them could change what another row finds (it is obsolete, its look-up values are not
// all text, or it would write a field that the look-up reads), every row is read in order
// instead. All are read before the first
// write, so that each finds what the local table held when the step began. A row whose look-up
// values are not all text (textLookups fails) never counts as changing nothing: the statement may
// find the row of one form of a number, which says nothing of the other's, so it is looked up by
// every form, row by row. The finder in memory tells every row's look-up only when all are text.
StepRows readStepRows(SqlDatabase& db, const KeyedTableRule& rule, const QSqlRecord& shape,
    const std::function<QString()>& lookupOf, const QStringList& localNames, const QString& sameRow,
    const QString& textLookups, const std::function<bool(const StepRow&)>& disturbs)
{
    const int fields = shape.count();
    StepRows result;
    if (!lookupOf) {
        platform::SqlStatement select(db,
            QStringLiteral("SELECT u.* FROM %1 AS u ORDER BY %2")
                .arg(UpdateTable(rule.table), updateOrder(rule)));
        for (bool more = select.run(); more; more = select.next()) {
            StepRow& row = result.rows.emplace_back();
            row.found = QVariant(QMetaType(QMetaType::LongLong));
            row.update.reserve(fields);
            for (int i = 0; i < fields; ++i)
                row.update << select.value(i);
        }
        select.finish();
        return result;
    }
    // The statement's look-up, made once when a statement needs it.
    QString lookupText;
    auto lookup = [&]() -> const QString& {
        if (lookupText.isEmpty())
            lookupText = lookupOf();
        return lookupText;
    };
    // Which rows change anything, and which local row each finds.
    std::optional<std::vector<Found>> inMemory;
    if (rule.finder)
        inMemory = findInMemory(db, rule, shape, sameRow);
    const QString unchanged = inMemory ? sameRow : sameRow + textLookups;
    std::vector<Found> found;
    QSet<qint64> written;
    if (inMemory) {
        found = std::move(*inMemory);
        for (const Found& row : found) {
            if (!row.unchanged && row.localRowid >= 0)
                written.insert(row.localRowid);
        }
    } else {
        platform::SqlStatement select(db, matchStatement(rule, lookup(), unchanged, {}, false, {}, false));
        for (bool more = select.run(); more; more = select.next()) {
            const QVariant local = select.value(1);
            const bool same = select.value(2).toLongLong() != 0;
            found.push_back({ select.value(0).toLongLong(), local.isNull() ? -1 : local.toLongLong(), same });
            if (!same && !local.isNull())
                written.insert(local.toLongLong());
        }
        select.finish();
    }
    // The rows merged: those that change anything, and those that find a local row that one of
    // them may write (they then read it as that one left it).
    QStringList merged;
    for (const Found& row : found) {
        if (!row.unchanged || (row.localRowid >= 0 && written.contains(row.localRowid)))
            merged << QStringLiteral("[%1,%2]")
                          .arg(row.updateRowid)
                          .arg(
                              row.localRowid >= 0 ? QString::number(row.localRowid) : QStringLiteral("null"));
    }
    result.changedOnly = true;
    if (merged.isEmpty())
        return result;
    result.rows = readMatchedRows(db,
        matchStatement(rule, {}, unchanged, localNames, true, QStringLiteral("?"), true),
        { QLatin1Char('[') + merged.join(QLatin1Char(',')) + QLatin1Char(']') }, fields, localNames.size());
    if (std::none_of(result.rows.cbegin(), result.rows.cend(), disturbs))
        return result;
    result.changedOnly = false;
    result.rows = readMatchedRows(db, matchStatement(rule, lookup(), unchanged, localNames, true, {}, true),
        {}, fields, localNames.size());
    return result;
}

qint64 totalChanges(SqlDatabase& db)
{
    return db.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
}

// Whether the look-up statement read this update row as the row-by-row look-up reads it: its
// look-up values are each Null or text.
bool lookupReadsAsText(const QVariantList& values, const QList<int>& lookupIndexes)
{
    return std::all_of(lookupIndexes.cbegin(), lookupIndexes.cend(), [&](int index) {
        const QVariant& value = values.at(index);
        return value.isNull() || value.typeId() == QMetaType::QString;
    });
}

// The rows of one table step, with the local rows they match: the statements it runs live only
// while the rows are merged, so that the step's look-up index can be dropped after them.
//
// The rows are merged in the step's order, each seeing what the rows before it changed. What the
// one look-up statement found stands for a row as long as nothing before it can have changed the
// answer: rows added by the step come after every row found (a look-up takes the first in stored
// order), so only a row that found nothing is looked up again; a row whose local row an earlier
// row wrote reads it again (and is merged even when it matched the row as it was); after an
// obsolete row that deleted anything, or a write to a column the look-up reads, the rest are
// looked up and merged row by row.
void mergeRows(PriceMergeRun& run, const KeyedTableRule& rule, const QSqlRecord& shape, bool byKeys,
    const QList<int>& keyIndexes, int obsoleteIndex, const QList<LocalColumn>& columns)
{
    SqlDatabase& db = run.db;
    std::optional<Prepared> lookup;
    if (byKeys)
        lookup.emplace(db, keyLookupStatement(rule));

    // The local columns copied from the update, in the local table's order; the local row is
    // read in the same order.
    QList<CopiedColumn> copied;
    QList<LocalColumn> copiedColumns;
    QStringList localNames;
    QStringList updateNames;
    QList<bool> readByLookup;
    const QStringList lookupColumns = byKeys ? rule.keyColumns : rule.lookupColumns;
    for (const LocalColumn& column : columns) {
        if (listed(rule.skippedColumns, column.name) || listed(rule.keyColumns, column.name))
            continue;
        const int updateIndex = shape.indexOf(column.name);
        if (updateIndex < 0 || column.kind == LocalColumn::Kind::ReadOnly)
            continue;
        copied.append(
            { column, updateIndex, QuotedName(column.name), listed(rule.figureColumns, column.name) });
        copiedColumns << column;
        localNames << copied.last().quotedName;
        updateNames << QuotedName(shape.fieldName(updateIndex));
        readByLookup << listed(lookupColumns, column.name);
    }
    QString unchanged = unchangedRow(copiedColumns, updateNames, localNames);
    if (copied.isEmpty())
        localNames << QStringLiteral("rowid");
    std::function<QString()> lookupExpression;
    if (byKeys)
        lookupExpression = [&rule] { return keyLookupExpression(rule); };
    else if (rule.lookupExpression)
        lookupExpression = [&run, &rule] { return rule.lookupExpression(run); };
    QList<int> lookupIndexes;
    for (const QString& name : lookupColumns)
        lookupIndexes << requiredField(shape, name);
    if (obsoleteIndex >= 0)
        unchanged
            += QStringLiteral(" AND ifnull(u.%1 = 0, 1)").arg(QuotedName(shape.fieldName(obsoleteIndex)));
    QString textLookups;
    for (const int index : lookupIndexes)
        textLookups += QStringLiteral(" AND typeof(u.%1) IN ('text', 'null')")
                           .arg(QuotedName(shape.fieldName(index)));
    // A row that, merged, could change what another row finds or reads.
    auto disturbs = [&](const StepRow& row) {
        if (row.unchanged)
            return false;
        if (obsoleteIndex >= 0 && platform::boolOf(row.update.at(obsoleteIndex)))
            return true;
        // Looked up row by row, such a row may find a row that the statement did not.
        if (!lookupReadsAsText(row.update, lookupIndexes))
            return true;
        if (row.found.isNull())
            return false;
        for (int c = 0; c < copied.size(); ++c) {
            if (!readByLookup.at(c))
                continue;
            const std::optional<QVariant> fitted = fitCopied(copied.at(c), row.update);
            if (fitted && !storesSame(copied.at(c).column, row.local.at(c), storedForm(*fitted)))
                return true;
        }
        return false;
    };
    const StepRows rows
        = readStepRows(db, rule, shape, lookupExpression, localNames, unchanged, textLookups, disturbs);
    // The matched row is read as it stands when its update row comes: an earlier update row may
    // have written it.
    Prepared readLocal(db,
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
            .arg(localNames.join(QLatin1String(", ")), LocalTable(rule.table)));
    Prepared readUpdate(db, QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(UpdateTable(rule.table)));
    RowWriter writer(db, rule.table, copied);

    bool rowByRow = !lookupExpression;
    QSet<qint64> written;
    QSqlRecord updateRow = shape;
    QVariantList values;
    QVariantList keyValues;
    QVariantList local;
    QList<FieldWrite> writes;
    for (const StepRow& stepRow : rows.rows) {
        const bool found = !rowByRow && !stepRow.found.isNull();
        if (stepRow.unchanged && found && !written.contains(stepRow.found.toLongLong()))
            continue;
        if (stepRow.unchanged) {
            // Merged after all: the row it matched has changed since, or is looked up again.
            if (!readUpdate.run({ stepRow.updateRowid }))
                throw DbError(
                    QStringLiteral("A row of the price update could not be read again during the merge."));
            values.clear();
            platform::SqlStatement& row = readUpdate.statement();
            for (int i = 0; i < shape.count(); ++i)
                values << row.value(i);
            row.finish();
        } else {
            values = stepRow.update;
        }
        for (int i = 0; i < values.size(); ++i)
            updateRow.setValue(i, values.at(i));
        if (obsoleteIndex >= 0 && platform::boolOf(values.at(obsoleteIndex))) {
            const qint64 before = rowByRow ? 0 : totalChanges(db);
            rule.deleteObsolete(run, updateRow);
            if (!rowByRow && totalChanges(db) != before)
                rowByRow = true;
            continue;
        }
        // Every local row the look-up finds takes the update's values: a number's key finds the
        // row holding each of its forms.
        QList<qint64> rowids;
        bool localRead = false;
        if (found && lookupReadsAsText(values, lookupIndexes)) {
            rowids = { stepRow.found.toLongLong() };
            if (!stepRow.unchanged && !written.contains(rowids.first())) {
                local = stepRow.local;
                localRead = true;
            }
        } else if (rule.findLocal) {
            rowids = rule.findLocal(run, updateRow);
        } else if (byKeys) {
            keyValues.clear();
            for (int keyIndex : keyIndexes)
                keyValues << values.at(keyIndex);
            rowids = FindByEveryKeyForm(run, keyValues,
                [&lookup](const QVariantList& texts) { return foundRowid(lookup->first(texts)); });
        }
        const bool added = rowids.isEmpty();
        if (added) {
            rowids = { addLocalRow(db, rule, updateRow) };
            if (rule.addedEntry) {
                const QString entry = rule.addedEntry(updateRow);
                if (!entry.isEmpty())
                    run.log(entry);
            }
        }
        for (const qint64 rowid : rowids) {
            if (!added && !localRead) {
                if (!readLocal.run({ rowid }))
                    throw DbError(QStringLiteral(
                        "A row of the price database could not be read again during the merge."));
                local.clear();
                platform::SqlStatement& row = readLocal.statement();
                for (int c = 0; c < localNames.size(); ++c)
                    local << row.value(c);
                row.finish();
            }
            localRead = false;

            writes.clear();
            bool writesLookup = false;
            for (int c = 0; c < copied.size(); ++c) {
                const CopiedColumn& target = copied.at(c);
                const std::optional<QVariant> fitted = fitCopied(target, values);
                if (!fitted)
                    continue;
                QVariant stored = storedForm(*fitted);
                QString entry;
                if (!added) {
                    const QVariant& current = local.at(c);
                    if (storesSame(target.column, current, stored))
                        continue;
                    if (rule.updatedEntry && !current.isNull() && !fitted->isNull()
                        && differs(target.column, current, *fitted))
                        entry = rule.updatedEntry(updateRow, target.column.name, *fitted);
                }
                writesLookup = writesLookup || readByLookup.at(c);
                writes.append({ c, std::move(stored), std::move(entry) });
            }
            if (!writes.isEmpty()) {
                writer.write(run, rowid, writes);
                written.insert(rowid);
                if (writesLookup && !added)
                    rowByRow = true;
            }
        }
    }
}

} // namespace

void MergeKeyedTable(PriceMergeRun& run, const KeyedTableRule& rule)
{
    SqlDatabase& db = run.db;
    const QList<LocalColumn> columns = localColumns(db, rule.table);
    const UpdateShape update = updateShape(db, rule.table);
    if (update.empty)
        return;
    // Names are looked up once per step; the rules see each row as a record of these fields.
    const QSqlRecord& shape = update.fields;
    const int obsoleteIndex = rule.deleteObsolete ? requiredField(shape, QStringLiteral("Obsolete")) : -1;
    const bool byKeys = !rule.findLocal && !rule.keyColumns.isEmpty();
    QList<int> keyIndexes;
    if (byKeys) {
        for (const QString& key : rule.keyColumns)
            keyIndexes << requiredField(shape, key);
    }
    QStringList indexed = rule.lookupIndex;
    if (byKeys) {
        for (const QString& key : rule.keyColumns)
            indexed << QStringLiteral("ifnull(%1, '') COLLATE NOCASE").arg(QuotedName(key));
    }
    KeyIndex index(db, rule.table, indexed);
    mergeRows(run, rule, shape, byKeys, keyIndexes, obsoleteIndex, columns);
    index.drop();
}

// ---- Local rows that the update lacks --------------------------------------------------------

QString RowidArray(const QList<qint64>& rowids)
{
    QStringList list;
    list.reserve(rowids.size());
    for (qint64 rowid : rowids)
        list << QString::number(rowid);
    return QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
}

void DeleteLocalRows(PriceMergeRun& run, const QString& table, const QList<qint64>& rowids)
{
    if (rowids.isEmpty())
        return;
    run.execute(QStringLiteral("delete from %1 where rowid in (select value from json_each(?))")
                    .arg(LocalTable(table)),
        { RowidArray(rowids) });
}

QString UpdateTextsAsRead(PriceMergeRun& run, const QString& table, const QStringList& columns)
{
    QStringList quoted;
    QStringList asText;
    QStringList isNumber;
    for (const QString& column : columns) {
        quoted << QuotedName(column);
        asText << QStringLiteral(
            "case when typeof(%1) in ('integer', 'real') then cast(%1 as text) else %1 end")
                      .arg(QuotedName(column));
        isNumber << QStringLiteral("typeof(%1) in ('integer', 'real')").arg(QuotedName(column));
    }
    // Each such row with the columns read otherwise, and what the program reads them as.
    struct ReadRow {
        qint64 rowid = 0;
        QList<int> other;
        QVariantList read;
    };
    QList<ReadRow> rows;
    {
        platform::SqlStatement select(run.db,
            QStringLiteral("select rowid, %1 from %2")
                .arg(quoted.join(QLatin1String(", ")), UpdateTable(table)));
        for (bool more = select.run(); more; more = select.next()) {
            ReadRow row;
            for (int i = 0; i < columns.size(); ++i) {
                if (!mergekeys::ReadAsStored(select.stored(i + 1)))
                    row.other << i;
            }
            if (row.other.isEmpty())
                continue;
            row.rowid = select.stored(0).integer;
            for (int i = 0; i < columns.size(); ++i) {
                const QVariant value = select.value(i + 1);
                row.read << (value.isNull() ? QVariant() : QVariant(platform::textOf(value)));
            }
            rows << std::move(row);
        }
        select.finish();
    }
    if (rows.isEmpty())
        return QString();
    const QString name = QStringLiteral("temp.") + QuotedName(table + QStringLiteral(" as read"));
    run.db.execute(QStringLiteral("drop table if exists %1").arg(name));
    run.db.execute(QStringLiteral("create table %1 (%2)").arg(name, quoted.join(QLatin1String(", "))));
    // Every combination of the forms, each column that reads otherwise taken as read or as SQLite
    // compares it (a number as the text SQLite gives it): a row an earlier release wrote may hold
    // one column in each form.
    QStringList terms;
    QVariantList bound;
    for (const ReadRow& row : std::as_const(rows)) {
        for (quint32 mask = 1; mask < (quint32(1) << row.other.size()); ++mask) {
            terms = asText;
            bound.clear();
            for (int bit = 0; bit < row.other.size(); ++bit) {
                if (mask & (quint32(1) << bit)) {
                    terms[row.other.at(bit)] = QStringLiteral("?");
                    bound << row.read.at(row.other.at(bit));
                }
            }
            bound << row.rowid;
            run.execute(QStringLiteral("insert into %1 select %2 from %3 where rowid = ?")
                            .arg(name, terms.join(QLatin1String(", ")), UpdateTable(table)),
                bound);
        }
    }
    run.db.execute(QStringLiteral("insert into %1 select %2 from %3 where %4")
                       .arg(name, asText.join(QLatin1String(", ")), UpdateTable(table),
                           isNumber.join(QLatin1String(" or "))));
    return name;
}

void DropTempTable(PriceMergeRun& run, const QString& name)
{
    if (!name.isEmpty())
        run.db.execute(QStringLiteral("drop table %1").arg(name));
}

void DeleteKeyedRowsMissingFromUpdate(PriceMergeRun& run, const QString& table, const QString& key,
    const QStringList& logged, const std::function<QString(const QStringList& values)>& entry)
{
    // The update's keys are read once, by the statement as stored and, where the program reads
    // them otherwise, from the texts it reads them as.
    const QString readTexts = UpdateTextsAsRead(run, table, { key });
    const QString kept
        = QStringLiteral(" and ifnull(%1, '') collate nocase not in (select ifnull(%1, '') from %2)");
    QStringList selected { QStringLiteral("rowid") };
    for (const QString& column : logged)
        selected << QuotedName(column);
    QString sql = QStringLiteral("select %1 from %2 where 1")
                      .arg(selected.join(QLatin1String(", ")), LocalTable(table))
        + kept.arg(QuotedName(key), UpdateTable(table));
    if (!readTexts.isEmpty())
        sql += kept.arg(QuotedName(key), readTexts);
    QList<qint64> rowids;
    for (const QVariantList& row : run.db.rowValues(sql + QStringLiteral(" order by rowid"))) {
        rowids << row.at(0).toLongLong();
        QStringList texts;
        for (int i = 1; i < row.size(); ++i)
            texts << platform::textOf(row.at(i));
        run.log(entry(texts));
    }
    DropTempTable(run, readTexts);
    DeleteLocalRows(run, table, rowids);
}

// ---- The frame ----------------------------------------------------------------------------

const QList<PriceMergeStep>& PriceMergeSteps()
{
    static const QList<PriceMergeStep> steps = {
        { "option index without model and series", DeleteOptionIndexWithoutModelAndSeries, false, {} },
        { "options", MergeOptions, true, {} },
        { "parts", MergeParts, true, {} },
        { "series", MergeSeries, true, {} },
        { "local duplicate blowers", DeleteLocalDuplicateBlowers, false, {} },
        { "local duplicate option index", DeleteLocalDuplicateOptionIndex, false, {} },
        { "blowers", MergeBlowers, true, {} },
        { "option index", MergeOptionIndex, true, {} },
        { "repeated option index", DeleteRepeatedOptionIndex, true, {} },
        { "option index missing from update", DeleteOptionIndexMissingFromUpdate, true, { "Option Index" } },
        { "part index", MergePartIndex, true, {} },
        { "parts missing from update", DeletePartsMissingFromUpdate, true, { "Parts" } },
        { "platforms", MergePlatforms, true, {} },
        { "local duplicate motors", DeleteLocalDuplicateMotors, false, {} },
        { "motors", MergeMotors, true, {} },
        { "motors missing from update", DeleteMotorsMissingFromUpdate, true, { "Motors" } },
        { "drives", MergeVfds, true, {} },
        { "drives missing from update", DeleteVfdsMissingFromUpdate, true, { "VFDs" } },
        { "blowers missing from update", DeleteBlowersMissingFromUpdate, true, { "Blowers" } },
        { "mounting", MergeMounting, true, {} },
        { "volume pricing", ReplaceVolumePricing, true, { "Volume Pricing" } },
        { "cross reference", ReplaceCrossReference, true, { "Cross Reference" } },
        { "product tables", ReplaceProductTables, false, ProductTables() },
    };
    return steps;
}

QStringList PriceUpdateFilledTables()
{
    QStringList tables { QStringLiteral("Settings") };
    for (const PriceMergeStep& step : PriceMergeSteps())
        tables << step.wholeTables;
    return tables;
}

const QStringList& PriceUpdateGuardedTables()
{
    static const QStringList tables { QStringLiteral("Blowers"), QStringLiteral("Motors"),
        QStringLiteral("Parts"), QStringLiteral("Option Index"), QStringLiteral("VFDs") };
    return tables;
}

QString UpdateRefusedMessage(const QString& reason, const QString& fileFate)
{
    return QStringLiteral("The downloaded price update was refused because %1. Your prices have not been "
                          "changed.\n\n%2")
        .arg(reason, fileFate);
}

namespace {

// The data version as the [Settings] field holds it: its leading number, rounded.
int32_t dataVersionOf(const QVariant& value)
{
    const double number = vb::Val(platform::textOf(value));
    if (!(std::fabs(number) < 2147483647.0))
        throw DbError(QStringLiteral("the [MDB Data Version] of [Settings], %1, is too large a number")
                          .arg(platform::textOf(value)));
    return vb::CLng(number);
}

int32_t localDataVersion(SqlDatabase& db)
{
    try {
        return dataVersionOf(
            db.scalar(QStringLiteral("SELECT [MDB Data Version] FROM main.[Settings] ORDER BY rowid")));
    } catch (const std::exception&) {
        return 0; // unreadable: any update with a positive version merges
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
QString changeLogPath(const QString& appPath, int32_t version)
{
    return platform::resolvePath(appPath, QStringLiteral("zxwebprice.%1").arg(version));
}

QByteArray changeLogLine(const QString& entry)
{
    return '"' + platform::toCp1252(entry) + "\"\r\n";
}

QByteArray changeLogBlock(const QStringList& entries)
{
    QByteArray bytes;
    for (const QString& entry : entries)
        bytes += changeLogLine(entry);
    return bytes;
}

// Adds the block to the change log. A block settled at a start is not added again when the log ends
// with it already (it was added before the program was stopped).
enum class SameBlock { Added, Skipped };
void appendChangeLog(
    const QString& appPath, int32_t version, const QByteArray& block, SameBlock atEnd = SameBlock::Added)
{
    const QString path = changeLogPath(appPath, version);
    QByteArray bytes;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Could not open %1").arg(path).toStdString());
        bytes = existing.readAll();
        existing.close();
    }
    if (atEnd == SameBlock::Skipped && bytes.endsWith(block))
        return;
    bytes += block;
    QString error;
    if (!platform::writeFileAtomic(path, bytes, &error))
        throw std::runtime_error(error.toStdString());
}

// The change log's block of a merge, kept beside the log from just before the merge's commit until
// it is added to the log: a merge stopped between its commit and its change log gets its block at
// the next start. Deleted with the object unless the merge committed.
class PendingChangeLog {
public:
    explicit PendingChangeLog(int32_t version)
        : mPath(changeLogPath(gAppPath, version) + QStringLiteral(".pending"))
    {
    }
    ~PendingChangeLog()
    {
        if (!mCommitted)
            platform::deleteFileQuietly(mPath);
    }
    PendingChangeLog(const PendingChangeLog&) = delete;
    PendingChangeLog& operator=(const PendingChangeLog&) = delete;

    // A block that cannot be kept costs only its safety: the log is written after the commit all
    // the same, and says so if it cannot be.
    void keep(const QByteArray& block)
    {
        if (!platform::writeFileAtomic(mPath, block))
            platform::deleteFileQuietly(mPath);
    }
    void committed() { mCommitted = true; }
    const QString& path() const { return mPath; }

private:
    QString mPath;
    bool mCommitted = false;
};

// Why the attached update may not be merged: a clause naming the first table that must hold
// rows and does not, or an empty text.
QString emptyFilledTable(SqlDatabase& db)
{
    for (const QString& table : PriceUpdateFilledTables()) {
        const bool exists
            = db.scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type = 'table' "
                                       "AND name = ? COLLATE NOCASE")
                            .arg(QuotedName(QLatin1String(kUpdateSchema))),
                    { table })
                  .toInt()
            > 0;
        if (!exists)
            return QStringLiteral("it has no [%1] table").arg(table);
        if (!db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(UpdateTable(table))).isValid())
            return QStringLiteral("its [%1] table is empty").arg(table);
    }
    return {};
}

// Puts a refused update where the program never looks for one (replacing one refused before),
// so that it is not tried at every start; the sentence that tells the user what became of it.
QString setAsideRefusedUpdate(const QString& updatePath)
{
    const QString target = platform::resolvePath(gAppPath, QLatin1String(kRefusedUpdateName));
    platform::deleteFileQuietly(target);
    if (QFile::rename(updatePath, target))
        return QStringLiteral("The update file was set aside as %1.").arg(QDir::toNativeSeparators(target));
    platform::deleteFileQuietly(updatePath);
    if (!platform::fileExists(updatePath))
        return QStringLiteral("The update file could not be set aside and was deleted.");
    return QStringLiteral("The update file %1 could neither be set aside nor deleted; please delete it.")
        .arg(QDir::toNativeSeparators(updatePath));
}

// Why an update is refused while its merge runs; thrown inside the merge's transaction, so that
// everything the steps did is rolled back.
class UpdateRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A guarded table's rows before the merge: how many, and the highest rowid among them (rows
// that the merge adds come after it).
struct GuardedSize {
    QString table;
    qint64 rows = 0;
    qint64 lastRowid = 0;
};

QList<GuardedSize> guardedSizes(SqlDatabase& db)
{
    QList<GuardedSize> sizes;
    for (const QString& table : PriceUpdateGuardedTables()) {
        if (!db.hasTable(table))
            continue; // a step that needs it fails on its own
        const QSqlRecord row
            = db.rows(QStringLiteral("SELECT count(*), max(rowid) FROM %1").arg(LocalTable(table))).value(0);
        sizes.append({ table, row.value(0).toLongLong(), row.value(1).toLongLong() });
    }
    return sizes;
}

// Refuses, from inside the transaction, a merge that has removed more than half of the rows a
// guarded table held before it: a short update (a few rows a table where the maker ships
// thousands) would otherwise silently take the catalogue's prices away.
void refuseShortUpdate(SqlDatabase& db, const QList<GuardedSize>& before)
{
    for (const GuardedSize& size : before) {
        const qint64 kept
            = db.scalar(
                    QStringLiteral("SELECT count(*) FROM %1 WHERE rowid <= ?").arg(LocalTable(size.table)),
                    { size.lastRowid })
                  .toLongLong();
        const qint64 removed = size.rows - kept;
        if (removed * 2 > size.rows) {
            throw UpdateRefusal(QStringLiteral("it would remove %1 of the %2 rows of [%3]")
                                    .arg(vb::Format(double(removed), QStringLiteral("#,##0")),
                                        vb::Format(double(size.rows), QStringLiteral("#,##0")), size.table)
                                    .toStdString());
        }
    }
}

// The copy of the price database taken before a merge, under a name of its own until the merge
// has committed: a refused or failed merge, a COMMIT that fails included, leaves the copy kept
// before the last sound one as it was. The copy has the database's rights (it holds the projects,
// orders and settings as well as the prices).
class PendingCopy {
public:
    PendingCopy()
        : mKept(platform::resolvePath(gAppPath, QLatin1String(kPriceCopyName)))
        , mPath(mKept + QStringLiteral(".pending"))
    {
    }
    ~PendingCopy() { platform::deleteFileQuietly(mPath); }
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;

    // Copies the database file while a read transaction holds it still, so that the copy is whole
    // even when another program writes to it. Throws naming the file that could not be read or
    // written, or the kept copy's name when the copy could not be put there.
    void take(SqlDatabase& db)
    {
        QString error;
        if (!platform::canSave(mKept, &error))
            throw std::runtime_error(error.toStdString());
        db.inTransaction([&] {
            db.scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master"));
            copyFile(db.path());
        });
    }
    // Replaces the copy of the merge before; false with the reason naming the kept copy.
    bool keep(QString* error) { return platform::moveFileOver(mPath, mKept, error); }
    const QString& keptPath() const { return mKept; }

private:
    // The database file's bytes, streamed through the program's one atomic writer.
    void copyFile(const QString& databasePath)
    {
        QFile source(databasePath);
        if (databasePath.isEmpty() || !source.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Cannot read the price database %1: %2")
                                         .arg(QDir::toNativeSeparators(databasePath), source.errorString())
                                         .toStdString());
        QString error;
        const bool copied = platform::writeFileAtomic(
            mPath,
            [&source](QFileDevice& out, QString* reason) {
                constexpr qint64 kChunk = 1 << 20;
                while (!source.atEnd()) {
                    const QByteArray chunk = source.read(kChunk);
                    if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
                        *reason = source.errorString();
                        return false;
                    }
                    if (out.write(chunk) != chunk.size())
                        return false;
                }
                return true;
            },
            &error, platform::fileRights(databasePath));
        if (!copied)
            throw std::runtime_error(error.toStdString());
    }

    QString mKept;
    QString mPath;
};

// The update as the boxes name it: its file and, once the merge has read it, its data version.
QString updateNamed(const QString& updatePath, std::optional<int32_t> version)
{
    QString name = QDir::toNativeSeparators(updatePath);
    if (version)
        name += QStringLiteral(", data version %1,").arg(*version);
    return name;
}

// The box of a merge that the machine stopped before anything was changed: which update, why (in
// the user's words, the engine's after them), that the prices stand and when it is tried again.
QString NotMergedMessage(const QString& update, const QString& because)
{
    return QStringLiteral(
        "The downloaded price update %1 was not merged, because %2. Your prices have not been "
        "changed. It will be tried again at the next start.")
        .arg(update, because);
}

QString NoCopyMessage(const QString& update, const std::exception& error)
{
    return NotMergedMessage(update,
        QStringLiteral("a copy of the price database could not be kept first (%1)")
            .arg(platform::ErrorText(error)));
}

// What stopped a merge in the machine, said as the user sees it, with the engine's words.
QString MachineFailureMessage(const QString& update, const std::exception& error)
{
    QString cause = QStringLiteral("the price database could not be changed");
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        cause = QStringLiteral("there was not enough memory");
    } else if (const auto* db = dynamic_cast<const DbError*>(&error)) {
        switch (db->engineCode() & 0xff) {
        case SQLITE_FULL:
            cause = QStringLiteral("the disk of the price database is full");
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            cause = QStringLiteral("another program is using the price database");
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            cause = QStringLiteral("the price database may not be written");
            break;
        case SQLITE_IOERR:
        case SQLITE_PROTOCOL:
            cause = QStringLiteral("the price database could not be read or written");
            break;
        case SQLITE_CORRUPT:
            cause = QStringLiteral("the price database is damaged");
            break;
        case SQLITE_NOMEM:
            cause = QStringLiteral("there was not enough memory");
            break;
        default:
            break;
        }
    }
    return NotMergedMessage(update, QStringLiteral("%1 (%2)").arg(cause, platform::ErrorText(error)));
}

// SQLite rolls a transaction back by itself on a full disk or an I/O error; a statement after that
// would take effect on its own, so the merge goes no further.
void requireMergeTransaction(SqlDatabase& db)
{
    if (!db.transactionOpen())
        throw platform::TransactionEnded();
}

PriceMergeResult refuseUpdate(const QString& updatePath, const QString& reason)
{
    ShowError(UpdateRefusedMessage(reason, setAsideRefusedUpdate(updatePath)));
    return PriceMergeResult::Refused;
}

// The data version a price database, or a copy of one, is stamped with.
int32_t stamp(SqlDatabase& db)
{
    return dataVersionOf(
        db.scalar(QStringLiteral("SELECT [MDB Data Version] FROM main.[Settings] ORDER BY rowid")));
}

// The data version of the open price database, read once, when the settling first asks for it:
// whether a merge committed is judged by it. None when it cannot be read. Another program holding
// the database hides it, and that is no merge left uncommitted: deleting the copy of a merge that
// went through would lose the prices before it. The start stops there in its words, and what the
// merge left stays for the next start.
class DatabaseVersion {
public:
    std::optional<int32_t> get()
    {
        if (mRead || !gPriceDb)
            return mVersion;
        try {
            mVersion = stamp(*gPriceDb);
        } catch (const DbError& error) {
            if (platform::IsHeldByAnotherProgram(error))
                throw CannotWriteAtStart(error, QStringLiteral("Zephal13 cannot start"),
                    QStringLiteral("the price database"), gPriceDb->path());
        } catch (const std::exception&) {
            // A version that cannot be read is no merge's.
        }
        mRead = true;
        return mVersion;
    }

private:
    bool mRead = false;
    std::optional<int32_t> mVersion;
};

// The change log blocks that merges stopped before their change log left beside it. A block is the
// merge's when the database carries its version and the merge had committed: the copy of the merge
// was settled as committed, or none was left (it goes from its pending name only after the commit).
// Such a block is added to its log with the line that names the copy when the copy became the kept
// one only now, and without it when the merge's copy was left and could not be kept; any other is
// deleted. Returns the blocks deleted unused.
QStringList settleChangeLogs(
    DatabaseVersion& databaseVersion, bool pendingCopy, bool copyCommitted, bool copyKeptNow)
{
    QStringList removed;
    static const QRegularExpression pendingLog(QStringLiteral("^zxwebprice\\.(-?[0-9]+)\\.pending$"));
    const QDir folder(gAppPath);
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = pendingLog.match(info.fileName());
        if (!match.hasMatch() || info.isSymLink())
            continue;
        bool ok = false;
        const int32_t version = match.captured(1).toInt(&ok);
        const bool committed
            = ok && (!pendingCopy || copyCommitted) && databaseVersion.get() == std::optional(version);
        QFile file(info.absoluteFilePath());
        QByteArray block;
        if (committed && file.open(QIODevice::ReadOnly)) {
            block = file.readAll();
            file.close();
        }
        if (!block.isEmpty()) {
            const QByteArray copyLine = changeLogLine(QLatin1String(kPriceCopyEntry)
                + QDir::toNativeSeparators(platform::resolvePath(gAppPath, QLatin1String(kPriceCopyName))));
            const qsizetype firstLineEnd = block.indexOf("\r\n");
            if (copyKeptNow && firstLineEnd >= 0 && !block.contains(copyLine))
                block.insert(firstLineEnd + 2, copyLine);
            else if (pendingCopy && !copyKeptNow)
                block.replace(copyLine, QByteArray()); // the copy it names was not kept
            try {
                appendChangeLog(gAppPath, version, block, SameBlock::Skipped);
                QFile::remove(info.absoluteFilePath());
                continue;
            } catch (const std::exception&) {
                // The log cannot be written now; the block waits for the next start.
                continue;
            }
        }
        if (QFile::remove(info.absoluteFilePath()))
            removed << info.absoluteFilePath();
    }
    return removed;
}

} // namespace

QStringList SettleInterruptedMerge()
{
    QStringList removed;
    const QString kept = platform::resolvePath(gAppPath, QLatin1String(kPriceCopyName));
    const QString pending
        = platform::resolvePath(gAppPath, QLatin1String(kPriceCopyName) + QStringLiteral(".pending"));
    const bool pendingCopy = QFileInfo(pending).isFile() && !QFileInfo(pending).isSymLink();
    bool committed = false;
    bool copyKept = false;
    DatabaseVersion databaseVersion;
    if (pendingCopy) {
        // The merge stamps the update's version in the same transaction as its changes: a database
        // whose version differs from the copy's took the merge, and the copy is what it was before.
        if (const std::optional<int32_t> version = databaseVersion.get()) {
            try {
                auto copy = SqlDatabase::openFile(pending, true);
                committed = stamp(*copy) != *version;
            } catch (const std::exception&) {
                committed = false; // a copy that cannot be read is of no use
            }
        }
        if (!committed || !platform::moveFileOver(pending, kept)) {
            if (QFile::remove(pending))
                removed << pending;
        } else {
            copyKept = true;
        }
    }
    removed << settleChangeLogs(databaseVersion, pendingCopy, committed, copyKept);
    // The writer's temporaries of the merge's own files: a killed download of the update, a killed
    // copy, a killed change log.
    static const QRegularExpression changeLog(QStringLiteral("^zxwebprice\\.-?[0-9]+(\\.pending)?$"));
    const QStringList own { QStringLiteral("tmpPrice.mdb"), QLatin1String(kPriceCopyName),
        QLatin1String(kPriceCopyName) + QStringLiteral(".pending") };
    const QDir folder(gAppPath);
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = info.fileName();
        const qsizetype marker = name.indexOf(QLatin1String(".~saving-"));
        if (marker <= 0 || info.isSymLink())
            continue;
        const QString base = name.left(marker);
        const bool ours = std::any_of(own.cbegin(), own.cend(), [&](const QString& file) {
            return platform::isSaveTemporaryOf(
                name, QFileInfo(platform::resolvePath(gAppPath, file)).fileName());
        }) || (changeLog.match(base).hasMatch() && platform::isSaveTemporaryOf(name, base));
        if (ours && QFile::remove(info.absoluteFilePath()))
            removed << info.absoluteFilePath();
    }
    return removed;
}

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

    if (!CheckPriceUpdateFile(updatePath).isEmpty())
        return refuseUpdate(updatePath, QStringLiteral("it is damaged or not a Zephal price database"));

    QByteArray log;
    bool merged = false;
    // The update's data version once the merge has read it, for the boxes that name the update.
    std::optional<int32_t> updateVersion;
    const QString markerPath = platform::resolvePath(gAppPath, QStringLiteral("upprice.dat"));
    bool forced = false;
    QString refusal;
    try {
        AttachedUpdate attached(db, updatePath);
        gLatestDataVersion
            = dataVersionOf(db.scalar(QStringLiteral("SELECT [MDB Data Version] FROM %1 ORDER BY rowid")
                                          .arg(UpdateTable(QStringLiteral("Settings")))));
        updateVersion = gLatestDataVersion;
        forced = localVersion >= gLatestDataVersion && platform::fileExists(markerPath);
        if (localVersion < gLatestDataVersion || forced) {
            // Steps delete the local rows that an update table lacks: an empty one would empty
            // the local table.
            refusal = emptyFilledTable(db);
        }
        if (refusal.isEmpty() && (localVersion < gLatestDataVersion || forced)) {
            // No merge without a copy of what it changes: a machine that cannot keep one keeps
            // the update for the next try. The copy replaces the one kept before only once the
            // merge has committed.
            PendingCopy copy;
            try {
                copy.take(db);
            } catch (const std::exception& error) {
                ShowError(NoCopyMessage(updateNamed(updatePath, updateVersion), error));
                return PriceMergeResult::Failed;
            }
            if (hooks.start)
                hooks.start(kPriceMergeStages);
            const QDateTime started = platform::now();
            PriceMergeRun run(db);
            const QList<GuardedSize> sizes = guardedSizes(db);
            // The change log's block: its first line, the line naming the copy once it is kept,
            // what the steps changed (made into bytes once, when the steps are done).
            const QByteArray firstLine
                = changeLogLine(QStringLiteral("UpdateMDB - Database Routine Started: ")
                    + vb::Format(started, QStringLiteral("Short Date")) + QLatin1Char(' ')
                    + vb::Format(started, QStringLiteral("Long Time")));
            QByteArray changes;
            auto block = [&](bool copyKept) {
                QByteArray bytes = firstLine;
                if (copyKept)
                    bytes += changeLogLine(
                        QLatin1String(kPriceCopyEntry) + QDir::toNativeSeparators(copy.keptPath()));
                return bytes + changes;
            };
            PendingChangeLog pendingLog(gLatestDataVersion);
            try {
                db.inTransaction([&] {
                    // The steps and every later look-up find rows through the database's indexes;
                    // a database written without them gets them with the merge.
                    CreatePriceDatabaseIndexes(db);
                    for (const PriceMergeStep& step : PriceMergeSteps()) {
                        step.run(run);
                        requireMergeTransaction(db);
                        if (hooks.afterStep)
                            hooks.afterStep(step);
                        if (step.endsStage && hooks.stepProgress)
                            hooks.stepProgress();
                    }
                    refuseShortUpdate(db, sizes);
                    db.execute(QStringLiteral("UPDATE main.[Settings] SET [MDB Data Version] = ?"),
                        { gLatestDataVersion });
                    requireMergeTransaction(db);
                    changes = changeLogBlock(run.entries);
                    pendingLog.keep(block(false));
                });
                merged = true;
                pendingLog.committed();
                if (hooks.afterCommit)
                    hooks.afterCommit("commit");
                // The waiting block names the copy before the copy takes its place: once it has,
                // nothing at the next start tells that it is this merge's. Stopped in between,
                // the copy is still under its pending name, and the start settles the line by
                // what becomes of it.
                pendingLog.keep(block(true));
                if (hooks.afterCommit)
                    hooks.afterCommit("block");
                QString notKept;
                const bool copyKept = copy.keep(&notKept);
                if (hooks.afterCommit)
                    hooks.afterCommit("copy");
                if (!copyKept) {
                    pendingLog.keep(block(false));
                    // The prices are merged; the copy kept before stays, but it is not the one
                    // of this merge.
                    ShowError(
                        QStringLiteral("The price update was merged, but the copy of the price database "
                                       "before it could not be kept (%1).")
                            .arg(notKept));
                }
                log = block(copyKept);
            } catch (const UpdateRefusal& shortUpdate) {
                refusal = QString::fromStdString(shortUpdate.what());
            }
        }
    } catch (const std::exception& error) {
        // A locked database or a full disk may let the same file merge at a later try; a failure
        // that the file's own data causes would come back at every start and every transfer to
        // the cart.
        if (platform::IsMachineFailure(error)) {
            ShowError(MachineFailureMessage(updateNamed(updatePath, updateVersion), error));
            return PriceMergeResult::Failed;
        }
        return refuseUpdate(
            updatePath, QStringLiteral("its data could not be merged (%1)").arg(platform::ErrorText(error)));
    }
    if (!refusal.isEmpty())
        return refuseUpdate(updatePath, refusal);

    if (merged) {
        gDataVersion = gLatestDataVersion;
        if (forced)
            platform::deleteFileQuietly(markerPath);
        try {
            appendChangeLog(gAppPath, gLatestDataVersion, log);
        } catch (const std::exception& error) {
            // The prices are merged and stamped; only the record of the changes is lost.
            ShowError(
                QStringLiteral("The price update, data version %1, was merged, but its change log could "
                               "not be written (%2).")
                    .arg(gLatestDataVersion)
                    .arg(platform::ErrorText(error)));
        }
        // Written or not, the block kept for a merge stopped before its log has served.
        platform::deleteFileQuietly(changeLogPath(gAppPath, gLatestDataVersion) + QStringLiteral(".pending"));
    }
    platform::deleteFileQuietly(updatePath);
    return merged ? PriceMergeResult::Merged : PriceMergeResult::NotDue;
}
