/*
 * Turns loosely typed values into what a table's columns can hold and inserts them as rows. A
 * writer reads its table's columns once on construction, sorting declared type names into kinds
 * with ranges and widths. Each insert then looks its fields up by name, converts the values
 * according to those kinds, and runs a prepared statement kept for that list of columns.
 * Conversion comes before the statement is fetched, so a value that does not fit throws DbError
 * with nothing written. Transactions are left to the caller; the project import wraps its inserts
 * in savepoints.
 */
#include "shell/project_rows.h"

#include "platform/currency.h"
#include "platform/text_width.h"
#include "platform/vb_numbers.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <limits>
#include <stdexcept>

using platform::DbError;

namespace {

// Day zero of the date serials. A time without a date is carried on this day, and dateText
// recognises it by that.
const QDate kZeroDate(1899, 12, 30);

// Sorts a declared SQL type into a kind by its first word alone, so "VARCHAR(50)" is judged as
// "VARCHAR". A word not listed here, or no declared type, falls through to Text, which takes its
// width from the full declaration.
TableColumn columnOf(const QString& name, const QString& declared, bool primaryKey)
{
    TableColumn c;
    c.name = name;
    const QString type = declared.trimmed().toUpper();
    static const QRegularExpression firstWord(QStringLiteral("^([A-Z0-9_]*)"));
    const QRegularExpressionMatch match = firstWord.match(type);
    const QString word = match.captured(1);
    auto integer = [&](qint64 low, qint64 high) {
        c.kind = ColumnKind::Integer;
        c.minimum = low;
        c.maximum = high;
    };
    // Tested ahead of the plain integer types, which also list INTEGER; placed after them it would
    // never be reached and autoKey would stay unset. A primary key declared LONG is an ordinary
    // integer column here.
    if (primaryKey && word == QLatin1String("INTEGER")) {
        integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        c.autoKey = true;
    } else if (word == QLatin1String("YESNO") || word == QLatin1String("BIT")
        || word == QLatin1String("BOOLEAN")) {
        c.kind = ColumnKind::YesNo;
    } else if (word == QLatin1String("BYTE")) {
        integer(0, 255);
    } else if (word == QLatin1String("SHORT") || word == QLatin1String("SMALLINT")) {
        integer(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    } else if (word == QLatin1String("LONG") || word == QLatin1String("INTEGER")
        || word == QLatin1String("INT") || word == QLatin1String("COUNTER")) {
        integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    } else if (word == QLatin1String("CURRENCY") || word == QLatin1String("MONEY")) {
        c.kind = ColumnKind::Currency;
    } else if (word == QLatin1String("SINGLE")) {
        c.kind = ColumnKind::Single;
    } else if (word == QLatin1String("DOUBLE") || word == QLatin1String("FLOAT")
        || word == QLatin1String("REAL") || word == QLatin1String("NUMERIC")
        || word == QLatin1String("NUMBER")) {
        c.kind = ColumnKind::Double;
    } else if (word == QLatin1String("DATETIME") || word == QLatin1String("DATE")) {
        c.kind = ColumnKind::Date;
    } else {
        c.kind = ColumnKind::Text;
        c.size = platform::DeclaredTextWidth(declared);
    }
    return c;
}

// Names both the value and the field because the project import passes the description of a failed
// conversion on to its user as it stands.
[[noreturn]] void refuse(const TableColumn& column, const QVariant& value)
{
    throw DbError(QStringLiteral("Data type conversion error: '%1' does not fit the field '%2'.")
                      .arg(platform::textOf(value), column.name));
}

bool isNumberText(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

bool isDateType(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime;
}

QDateTime dateTimeOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(kZeroDate, value.toTime());
    default:
        return {};
    }
}

// The number a value stands for; a text must be a number as a whole.
double numberFor(const QVariant& value, const TableColumn& column)
{
    // True counts as -1, as in Visual Basic and Jet. A BYTE column therefore refuses a true value,
    // since -1 lies below its minimum of 0.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    // QVariant has no conversion from a date to a double, so dates go through their serial number
    // first.
    if (isDateType(value))
        return vb::DateToSerial(dateTimeOf(value));
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed();
        if (!isNumberText(text))
            refuse(column, value);
        // The pattern limits the form, not the size: "1e400" matches it but overflows a double,
        // and is refused here.
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            refuse(column, value);
        return number;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        refuse(column, value);
    return number;
}

// A date as the program binds it: a midnight as the date alone.
QVariant storedDate(const QDateTime& moment)
{
    if (moment.time() == QTime(0, 0))
        return moment.date();
    return moment;
}

// Writes forms that DateFromText reads back to the same moment, to the whole second; milliseconds
// are dropped. The zero date is tested first, so midnight on that day becomes "00:00:00" and not
// "1899-12-30".
QString dateText(const QDateTime& moment)
{
    if (moment.date() == kZeroDate)
        return moment.time().toString(QStringLiteral("HH:mm:ss"));
    if (moment.time() == QTime(0, 0))
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The engine's own words ("no such table: Orders") say more than the driver's.
QString errorText(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

} // namespace

// Tries date with time, then date alone, then time alone; the whole trimmed text must match a
// format. Slashed dates are read month first, so "3/4/2020" is 4 March. A bare time lands on the
// zero date: "1:30:00 PM" gives 1899-12-30 13:30. Returns an invalid QDateTime when nothing
// matches, which the caller has to test.
QDateTime DateFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    static const char* const dateTimes[] = { "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd HH:mm",
        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss.zzz", "M/d/yyyy H:mm:ss",
        "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP" };
    for (const char* format : dateTimes) {
        const QDateTime moment = QLocale::c().toDateTime(t, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    for (const char* format : { "yyyy-MM-dd", "M/d/yyyy" }) {
        const QDate date = QLocale::c().toDate(t, QLatin1String(format));
        if (date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    for (const char* format : { "HH:mm:ss", "H:mm:ss", "h:mm:ss AP" }) {
        const QTime time = QLocale::c().toTime(t, QLatin1String(format));
        if (time.isValid())
            return QDateTime(kZeroDate, time);
    }
    return {};
}

QList<TableColumn> TableColumns(platform::SqlDatabase& db, const QString& table)
{
    if (!db.hasTable(table))
        throw DbError(QStringLiteral("Could not find table '%1'.").arg(table));
    QList<TableColumn> columns;
    for (const QSqlRecord& row :
        db.rows(QStringLiteral("select name, type, pk from pragma_table_info(?) order by cid"), { table }))
        columns.append(columnOf(row.value(0).toString(), row.value(1).toString(), row.value(2).toInt() > 0));
    return columns;
}

// Returns an invalid QVariant for a missing value and throws DbError for one the column cannot
// hold. Missing values are not checked against the column, so a required field left empty is for
// the engine to refuse.
QVariant ConvertForColumn(const QVariant& value, const TableColumn& column, TextWidths widths)
{
    if (!value.isValid() || value.isNull())
        return {};
    // A file from outside may hold an empty text where a value is missing (Null).
    const bool blankText = (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
    // Blank text stays as it is in a Text column; elsewhere it counts as missing, where numberFor
    // or the date branch would refuse it.
    if (blankText && column.kind != ColumnKind::Text)
        return {};

    switch (column.kind) {
    case ColumnKind::Text: {
        const QString text = isDateType(value) ? dateText(dateTimeOf(value)) : platform::textOf(value);
        // Only Held enforces the declared width. With AsStored, which the project import uses, a
        // longer text passes through uncut.
        if (widths == TextWidths::Held && !platform::TextFitsWidth(text, column.size))
            throw DbError(platform::TextTooLongText(column.name));
        return text;
    }
    case ColumnKind::YesNo: {
        // The words are tried first, in either letter case. Other text must be a number, with
        // nonzero meaning yes: "2" is yes, "0" is no and "maybe" is refused.
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            for (const char* yes : { "True", "Yes", "On" })
                if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
                    return platform::jetBool(true);
            for (const char* no : { "False", "No", "Off" })
                if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
                    return platform::jetBool(false);
        }
        return platform::jetBool(numberFor(value, column) != 0.0);
    }
    case ColumnKind::Integer: {
        // Rounded before the range test, so for a BYTE column 255.4 becomes 255 and fits, while
        // 256 is refused.
        const double whole = vb::Round(numberFor(value, column));
        if (whole < double(column.minimum) || whole > double(column.maximum))
            throw DbError(QStringLiteral("The value '%1' does not fit the field '%2'.")
                              .arg(platform::textOf(value), column.name));
        return qint64(whole);
    }
    case ColumnKind::Currency: {
        try {
            // An overflow is rethrown as DbError because the project import treats DbError as the
            // refusal of one project. A std::overflow_error would slip past that handler, and the
            // projects already copied would not be kept.
            return Currency::fromDouble(numberFor(value, column)).toDouble();
        } catch (const std::overflow_error&) {
            throw DbError(QStringLiteral("The value '%1' does not fit the field '%2'.")
                              .arg(platform::textOf(value), column.name));
        }
    }
    case ColumnKind::Single: {
        const double number = numberFor(value, column);
        // Tested while still a double, since a number such as 1e39 has no finite Single to be
        // narrowed to.
        if (std::fabs(number) > double(std::numeric_limits<float>::max()))
            throw DbError(QStringLiteral("The value '%1' does not fit the field '%2'.")
                              .arg(platform::textOf(value), column.name));
        // The figure as a Single holds it, stored as its seven-digit decimal (8.8, not
        // 8.80000019073486): the value the file or the other database shows, and the one the
        // program itself stores for such a field.
        return platform::SingleColumnValue(number);
    }
    case ColumnKind::Double:
        return numberFor(value, column);
    case ColumnKind::Date: {
        QDateTime moment;
        // A number is taken as a date serial, but digits in a string are not: "43831" matches none
        // of the formats in DateFromText and is refused.
        if (isDateType(value))
            moment = dateTimeOf(value);
        else if (value.typeId() == QMetaType::QString)
            moment = DateFromText(value.toString());
        else
            moment = vb::DateFromSerial(numberFor(value, column));
        if (!moment.isValid())
            refuse(column, value);
        return storedDate(moment);
    }
    }
    return value;
}

ProjectRowWriter::ProjectRowWriter(platform::SqlDatabase& db, const QString& table, TextWidths widths)
    : mDb(db)
    , mTable(table)
    , mWidths(widths)
    , mColumns(TableColumns(db, table))
{
    // A project file names every field of every row: each name is found by a look-up, not a scan.
    for (int i = 0; i < mColumns.size(); ++i)
        mByName.insert(mColumns[i].name.toCaseFolded(), i);
}

// Finds a column without regard to letter case and throws DbError for an unknown name. The
// reference points into mColumns itself, and insert relies on that to work out the column's
// position; a returned copy would break it.
const TableColumn& ProjectRowWriter::column(const QString& name) const
{
    const auto found = mByName.constFind(name.toCaseFolded());
    if (found != mByName.constEnd())
        return mColumns[*found];
    throw DbError(QStringLiteral("The field '%1' is not a field of the table '%2'.").arg(name, mTable));
}

// Inserts one row and returns its new key, which the project import writes into the lines and
// items belonging to an order. Columns not named are left to the table's defaults.
qint64 ProjectRowWriter::insert(const QList<std::pair<QString, QVariant>>& fields)
{
    QStringList columns;
    QVariantList values;
    QList<bool> named(mColumns.size(), false);
    for (const auto& [name, value] : fields) {
        const TableColumn& c = column(name);
        // The position comes from the address of the element within mColumns. Since the look-up
        // ignores case, "Width" and "WIDTH" reach the same position and the second is refused as a
        // duplicate.
        const qsizetype index = &c - mColumns.constData();
        if (named[index])
            throw DbError(QStringLiteral("The field '%1' is given twice.").arg(c.name));
        named[index] = true;
        // The table's own spelling is used, not the caller's, so names differing only in case
        // share one prepared statement.
        columns << c.name;
        values << ConvertForColumn(value, c, mWidths);
    }
    // SQLite does not accept an empty column list with empty values, so a row without fields needs
    // this separate form.
    if (columns.isEmpty()) {
        mDb.execute(QStringLiteral("insert into [%1] default values").arg(mTable));
        return mDb.lastInsertId();
    }
    QSqlQuery& insert = statementFor(columns);
    // Each placeholder is bound again on each call, so a reused statement carries no value over
    // from the previous row.
    for (int i = 0; i < values.size(); ++i)
        insert.bindValue(i, platform::BindableValue(values[i]));
    // With the engine's code, so that a full disk is said as such.
    if (!insert.exec())
        throw mDb.refusal(insert.lastError());
    return insert.lastInsertId().toLongLong();
}

// The rows of a project file name the same few sets of fields over and over (a line's empty
// fields are left out): each set's statement is made once.
QSqlQuery& ProjectRowWriter::statementFor(const QStringList& columns)
{
    // The key keeps the order of the columns, because values are bound by position: the same names
    // in another order get a statement of their own.
    const QString key = columns.join(QLatin1Char('\n'));
    std::unique_ptr<QSqlQuery>& statement = mInserts[key];
    if (!statement) {
        QStringList quoted;
        for (const QString& column : columns)
            quoted << QLatin1Char('[') + column + QLatin1Char(']');
        auto made = std::make_unique<QSqlQuery>(mDb.handle());
        // The statement is stored only once prepared. If preparing fails, the entry stays null and
        // the next call with these columns tries again. Names are bracketed because some contain
        // spaces, such as [Order ID].
        if (!made->prepare(
                QStringLiteral("insert into [%1] (%2) values (%3)")
                    .arg(mTable, quoted.join(QLatin1String(", ")),
                        QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")))))
            throw DbError(errorText(made->lastError()));
        statement = std::move(made);
    }
    return *statement;
}
