/*
 * Keeps the rows of a SELECT in a shared block with an index into it, and turns edits of the row
 * at that index into bound SQL on one table. setRecordSource() only stores the query and works out
 * the table; refresh() then learns that table's columns and key and fills a new block. Reads look
 * a field up in the block's layout, while writes look it up in the table's own column list, so a
 * computed column can be read but not written. After an insert or update the row is fetched again
 * by its key.
 */
#include "platform/record_source.h"

#include "platform/vb_numbers.h"

#include <QRegularExpression>
#include <QSqlField>
#include <algorithm>

namespace platform {

QString bareFieldName(const QString& field)
{
    // Trimming comes first, so that " [Group ID] " loses its brackets too. A bracket on one side
    // only is left in place.
    QString name = field.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

namespace {

QString quotedName(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString tableOfSelect(const QString& sql)
{
    // Takes a bracketed name, which may hold spaces, or a plain identifier: "SELECT * FROM [Group
    // Items] ORDER BY 1" gives Group Items. Without a match the table name is empty, no key is
    // ever found for it, and the rows can be read but not written.
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+(\\[[^\\]]+\\]|[A-Za-z_][A-Za-z0-9_]*)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = from.match(sql);
    return match.hasMatch() ? bareFieldName(match.captured(1)) : QString();
}

// The comparison of a FindFirst: Null only matches Null, text without regard to case,
// numbers by value.
bool sameValue(const QVariant& stored, const QVariant& wanted)
{
    const bool storedNull = !stored.isValid() || stored.isNull();
    const bool wantedNull = !wanted.isValid() || wanted.isNull();
    if (storedNull || wantedNull)
        return storedNull && wantedNull;
    if (isNumberValue(stored) && isNumberValue(wanted))
        return stored.toDouble() == wanted.toDouble();
    // One side is a number and the other is not: 5 and "5.0" match by value, while 5 and "five"
    // fall through to the text comparison and differ.
    if (isNumberValue(stored) || isNumberValue(wanted)) {
        bool okA = false, okB = false;
        const double a = stored.toString().toDouble(&okA);
        const double b = wanted.toString().toDouble(&okB);
        if (okA && okB)
            return a == b;
    }
    return stored.toString().compare(wanted.toString(), Qt::CaseInsensitive) == 0;
}

} // namespace

RecordSource::RecordSource(SqlDatabase* db)
    : mDb(db)
    , mRows(std::make_shared<Rows>())
{
}

void RecordSource::setRecordSource(const QString& sql, const QVariantList& params)
{
    mSql = sql;
    mParams = params;
    const QString table = tableOfSelect(sql);
    if (table.compare(mTable, Qt::CaseInsensitive) != 0 || mTableColumns.isEmpty()) {
        // Rows of another table: no row of the old one to stay on at the next refresh.
        if (table.compare(mTable, Qt::CaseInsensitive) != 0)
            mOtherTable = true;
        mTable = table;
        // Emptying the column list is what makes readTableInfo() ask the database again. While the
        // table stays the same, a filled list is kept and that query is skipped.
        mKeyColumn.clear();
        mTableColumns.clear();
        mTableTypes.clear();
    }
}

void RecordSource::readTableInfo()
{
    if (!mTableColumns.isEmpty() || mTable.isEmpty() || !mDb)
        return;
    const auto info = mDb->rows(QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(mTable)));
    for (const QSqlRecord& column : info) {
        // Names and types are appended in step, because declaredType() uses a name's index in one
        // list to read the other.
        mTableColumns << column.value(QStringLiteral("name")).toString();
        mTableTypes << column.value(QStringLiteral("type")).toString();
        // SQLite numbers the columns of a primary key from 1 here and gives 0 for the others.
        if (column.value(QStringLiteral("pk")).toInt() == 1)
            mKeyColumn = mTableColumns.last();
    }
}

void RecordSource::refresh()
{
    if (!mDb)
        throw DbError(QStringLiteral("The data control has no database."));
    if (mSql.isEmpty())
        throw DbError(QStringLiteral("The data control has no record source."));
    readTableInfo();
    // The key has to be taken while mRows still holds the old rows; it is the only thing that can
    // find the same row among the new ones. It stays invalid when there is no current row or the
    // SELECT does not return the key.
    const QVariant oldKey
        = (!mOtherTable && hasCurrent() && !mKeyColumn.isEmpty() && fieldIndex(mKeyColumn) >= 0) ? key()
                                                                                                 : QVariant();

    QSqlQuery query = mDb->select(mSql, mParams);
    // The rows go into a new block because clones may still point to the old one. An exception
    // before the swap below leaves the old rows and the cursor as they were.
    auto rows = std::make_shared<Rows>();
    rows->layout = query.record();
    const QList<bool> singles = SingleColumns(query);
    while (query.next()) {
        rows->records.append(query.record());
        ReadSinglesAsShown(rows->records.last(), singles);
    }
    mRows = std::move(rows);
    mOtherTable = false;

    // The first row is the fallback, as moveToKey() leaves the position alone when the key is
    // gone. With no rows, 0 equals rowCount(), which is EOF.
    mPosition = 0;
    if (oldKey.isValid())
        moveToKey(oldKey);
}

void RecordSource::clear()
{
    // Replaces the block instead of emptying it, so that clones keep their rows.
    mRows = std::make_shared<Rows>();
    mPosition = 0;
}

int RecordSource::rowCount() const
{
    return int(mRows->records.size());
}

bool RecordSource::eof() const
{
    return mPosition >= rowCount();
}

bool RecordSource::bof() const
{
    return mPosition < 0;
}

bool RecordSource::moveTo(Bookmark bookmark)
{
    if (bookmark < 0 || bookmark >= rowCount())
        return false;
    mPosition = bookmark;
    return true;
}

void RecordSource::moveFirst()
{
    mPosition = 0;
}

void RecordSource::moveLast()
{
    // An empty source gets 0, which is EOF; rowCount() - 1 would be -1 and read as BOF.
    mPosition = rowCount() > 0 ? rowCount() - 1 : 0;
}

void RecordSource::moveNext()
{
    // Stops at rowCount(), so that however often it is called at EOF, one movePrevious() comes
    // back to the last row.
    if (mPosition < rowCount())
        ++mPosition;
}

void RecordSource::movePrevious()
{
    if (mPosition >= 0)
        --mPosition;
}

bool RecordSource::findFirst(const QString& field, const QVariant& value)
{
    const int index = fieldIndexOrThrow(field);
    for (int row = 0; row < rowCount(); ++row) {
        if (sameValue(mRows->records.at(row).value(index), value)) {
            mPosition = row;
            return true;
        }
    }
    return false;
}

bool RecordSource::moveToKey(const QVariant& key)
{
    if (mKeyColumn.isEmpty())
        return false;
    // The table can have a key that the SELECT does not return, so the layout is checked as well.
    const int index = fieldIndex(mKeyColumn);
    if (index < 0)
        return false;
    for (int row = 0; row < rowCount(); ++row) {
        if (sameValue(mRows->records.at(row).value(index), key)) {
            mPosition = row;
            return true;
        }
    }
    return false;
}

QStringList RecordSource::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < mRows->layout.count(); ++i)
        names << mRows->layout.fieldName(i);
    return names;
}

int RecordSource::fieldIndex(const QString& field) const
{
    const QString wanted = bareFieldName(field);
    for (int i = 0; i < mRows->layout.count(); ++i) {
        if (mRows->layout.fieldName(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RecordSource::fieldIndexOrThrow(const QString& field) const
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw DbError(QStringLiteral("The rows read have no field [%1].").arg(bareFieldName(field)));
    return index;
}

bool RecordSource::hasField(const QString& field) const
{
    return fieldIndex(field) >= 0;
}

// The reference points into the shared block, so it must not be held across a call that adds,
// removes or replaces rows.
const QSqlRecord& RecordSource::currentRecord() const
{
    if (!hasCurrent())
        throw DbError(QStringLiteral("There is no current row to read: the rows read are empty or passed."));
    return mRows->records.at(mPosition);
}

QVariant RecordSource::value(const QString& field) const
{
    // The field is looked up before the row, so an unknown name is reported as such even at EOF.
    const int index = fieldIndexOrThrow(field);
    return currentRecord().value(index);
}

QString RecordSource::text(const QString& field) const
{
    const QVariant stored = value(field);
    // A Single column holds a Single: the Double SQLite keeps for it reads as that Single, not
    // with the tail a widened Single product carries (30, not 30.0000019073486).
    if (isNumberValue(stored) && stored.typeId() != QMetaType::Bool
        && IsSingleColumnType(declaredType(field)))
        return vb::SingleText(stored.toDouble());
    return textOf(stored);
}

double RecordSource::number(const QString& field) const
{
    return numberOf(value(field));
}

QVariant RecordSource::key() const
{
    if (mKeyColumn.isEmpty())
        throw DbError(QStringLiteral("The table %1 has no key; its rows cannot be changed.").arg(mTable));
    return value(mKeyColumn);
}

QVariant RecordSource::valueAt(Bookmark row, const QString& field) const
{
    const int index = fieldIndexOrThrow(field);
    if (row < 0 || row >= rowCount())
        throw DbError(QStringLiteral("Invalid bookmark."));
    return mRows->records.at(row).value(index);
}

QVariantList RecordSource::valuesAt(Bookmark row) const
{
    if (row < 0 || row >= rowCount())
        throw DbError(QStringLiteral("Invalid bookmark."));
    const QSqlRecord& record = mRows->records.at(row);
    QVariantList values;
    values.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        values << record.value(i);
    return values;
}

QString RecordSource::columnName(const QString& field) const
{
    const QString wanted = bareFieldName(field);
    for (const QString& column : mTableColumns) {
        if (column.compare(wanted, Qt::CaseInsensitive) == 0)
            return column;
    }
    return {};
}

QString RecordSource::declaredType(const QString& field) const
{
    const QString column = columnName(field);
    return column.isEmpty() ? QString() : mTableTypes.at(mTableColumns.indexOf(column));
}

bool RecordSource::isNumericField(const QString& field) const
{
    static const QStringList numeric
        = { QStringLiteral("YESNO"), QStringLiteral("BYTE"), QStringLiteral("SHORT"), QStringLiteral("LONG"),
              QStringLiteral("CURRENCY"), QStringLiteral("SINGLE"), QStringLiteral("DOUBLE"),
              QStringLiteral("INTEGER"), QStringLiteral("REAL"), QStringLiteral("NUMERIC") };
    // Only the first word of the type counts, in capitals: "Double Precision" is looked up as
    // DOUBLE.
    const QString type = declaredType(field).section(QLatin1Char(' '), 0, 0).toUpper();
    return numeric.contains(type);
}

std::optional<QSqlRecord> RecordSource::storedRow(const QVariant& key, QSqlRecord record)
{
    const auto stored = mDb->rows(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quotedName(mTable), quotedName(mKeyColumn)),
        { key });
    if (stored.isEmpty())
        return std::nullopt;
    for (int i = 0; i < record.count(); ++i) {
        // Matched by name, since the table's column order need not be that of the SELECT. A field
        // the table lacks gives -1 and is left alone.
        const int from = stored.first().indexOf(record.fieldName(i));
        if (from >= 0)
            record.setValue(i,
                IsSingleColumnType(declaredType(record.fieldName(i)))
                    ? SingleColumnValue(stored.first().value(from))
                    : stored.first().value(from));
    }
    return record;
}

QSqlRecord RecordSource::readBack(const QVariant& key, QSqlRecord base)
{
    return storedRow(key, base).value_or(base);
}

void RecordSource::reread()
{
    if (!mDb)
        throw DbError(QStringLiteral("The data control has no database."));
    const int keyField = mKeyColumn.isEmpty() ? -1 : fieldIndex(mKeyColumn);
    // Without a key among the fields held, single rows cannot be looked up, so the whole SELECT
    // runs again.
    if (mOtherTable || keyField < 0) {
        refresh();
        return;
    }
    auto rows = std::make_shared<Rows>();
    rows->layout = mRows->layout;
    // Counting the kept rows gives the new position. With five rows, the cursor on 3 and row 1
    // gone, rows 0 and 2 are kept before it, so it moves to 2. If row 3 is gone too, 2 is where
    // the old row 4 now stands.
    int keptBefore = 0; // rows kept before the cursor's
    for (int i = 0; i < mRows->records.size(); ++i) {
        const QSqlRecord& held = mRows->records.at(i);
        // Runs one query for each row held and appends in the old order, so the rows are not
        // sorted anew even if a sorted field has changed.
        if (std::optional<QSqlRecord> stored = storedRow(held.value(keyField), held)) {
            rows->records.append(*stored);
            if (i < mPosition)
                ++keptBefore;
        }
    }
    // eof() measures against mRows, so it must be asked before the new rows are swapped in.
    const bool atEnd = eof();
    mRows = std::move(rows);
    // On its row, or where a deletion of it would leave the cursor.
    if (mPosition >= 0)
        mPosition = atEnd ? rowCount() : std::min(keptBefore, std::max(rowCount() - 1, 0));
}

void RecordSource::columnsAndValues(
    const QVariantMap& values, QStringList& columns, QVariantList& params) const
{
    // One pass fills both lists, which keeps each column in step with its value. The name put into
    // the SQL is the table's own spelling from columnName(), not the caller's.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString column = columnName(it.key());
        if (column.isEmpty())
            throw DbError(
                QStringLiteral("The table written has no field [%1].").arg(bareFieldName(it.key())));
        columns << quotedName(column);
        params << ValueForColumn(declaredType(column), it.value(), column);
    }
}

void RecordSource::updateCurrent(const QVariantMap& values)
{
    if (values.isEmpty())
        return;
    // A missing key or current row throws here, and an unknown field in columnsAndValues(), both
    // before any statement runs.
    const QVariant rowKey = key();
    QStringList assignments;
    QVariantList params;
    columnsAndValues(values, assignments, params);
    for (QString& assignment : assignments)
        assignment += QStringLiteral(" = ?");
    // The key is bound last because its placeholder comes last: two fields A and B give "SET [A] =
    // ?, [B] = ? WHERE [ID] = ?" with the values of A, B and the key.
    params << rowKey;
    mDb->execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                     .arg(quotedName(mTable), assignments.join(QStringLiteral(", ")), quotedName(mKeyColumn)),
        params);
    mRows->records[mPosition] = readBack(rowKey, mRows->records.at(mPosition));
}

QVariant RecordSource::addNew(const QVariantMap& values)
{
    if (!mDb)
        throw DbError(QStringLiteral("The data control has no database."));
    readTableInfo();
    if (mKeyColumn.isEmpty())
        throw DbError(QStringLiteral("The table %1 has no key; rows cannot be added.").arg(mTable));
    QStringList columns;
    QVariantList params;
    columnsAndValues(values, columns, params);
    // SQLite accepts no empty column list, so a row without given values needs the DEFAULT VALUES
    // form.
    if (columns.isEmpty()) {
        mDb->execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(mTable)));
    } else {
        mDb->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(quotedName(mTable), columns.join(QStringLiteral(", ")),
                             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            params);
    }
    // In SQLite an INTEGER PRIMARY KEY is the rowid itself, so the last insert id is the new row's
    // key.
    const QVariant newKey = mDb->lastInsertId();
    // Rows can be added before the first refresh(), when no layout is known yet. WHERE 0 matches
    // no row, but the query still describes the table's fields.
    if (mRows->layout.isEmpty())
        mRows->layout
            = mDb->select(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(quotedName(mTable))).record();
    // Clearing the values keeps the fields, so readBack() has a row of the right shape to fill,
    // and fields that are not in the table stay Null.
    QSqlRecord blank = mRows->layout;
    blank.clearValues();
    mRows->records.append(readBack(newKey, blank));
    mPosition = rowCount() - 1;
    return newKey;
}

void RecordSource::deleteCurrent()
{
    const QVariant rowKey = key();
    mDb->execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quotedName(mTable), quotedName(mKeyColumn)),
        { rowKey });
    // After the removal the same index names the next row. Deleting index 2 of three rows leaves
    // two, so the cursor steps back to 1; deleting the only row leaves 0 of 0, which is EOF.
    // Bookmarks beyond the removed row now name the row after the one they did.
    mRows->records.removeAt(mPosition);
    if (mPosition >= rowCount() && rowCount() > 0)
        mPosition = rowCount() - 1;
}

RecordSource RecordSource::clone() const
{
    // The copy shares the block through its pointer but has its own position. A later refresh() of
    // either one swaps only its own pointer.
    return *this;
}

} // namespace platform
