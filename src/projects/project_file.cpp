/*
 * Turns one stored project into lines of typed items and such lines back into new rows. On the way
 * out, WriteProjectFile queries the project's row and then its two child tables, and BlockWriter
 * turns each row into one block of tagged fields. On the way in, ProjectFileReader cuts the text
 * into items, an ItemSource hands them on one at a time, BlockReader groups them into fields, and
 * storeProject inserts each block once it is complete. The project block has to come before its
 * lines, because they are stored under the key its insert returns. Refusals travel as exceptions,
 * so undoing rows already stored falls to the caller's transaction.
 */
#include "projects/project_file.h"
#include "projects/project_file_text.h"

#include "platform/currency.h"
#include "platform/files.h"
#include "platform/text_width.h"
#include "platform/vb_numbers.h"

#include <QBuffer>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

using platform::DbError;
using platform::SqlDatabase;

namespace {

const QChar kEscapedQuote(23);
// The day that stands for "no date": momentOf puts a bare time on it and dateItem leaves it out
// again, so both have to use the same value.
const QDate kZeroDate(1899, 12, 30);
const QString kLineEnd = QStringLiteral("\r\n");

// The export writes these block tags and the import compares against the same constants, letter
// case included. Field tags, in contrast, are matched without regard to case.
const QString kInfo = QStringLiteral("<Info>");
const QString kInfoEnd = QStringLiteral("</Info>");
const QString kOrders = QStringLiteral("<Orders>");
const QString kOrdersEnd = QStringLiteral("</Orders>");
const QString kDetails = QStringLiteral("<Order Details>");
const QString kDetailsEnd = QStringLiteral("</Order Details>");
// Singular "Order", unlike the table's name.
const QString kItems = QStringLiteral("<Order - Non Tarno Items>");
const QString kItemsEnd = QStringLiteral("</Order - Non Tarno Items>");

// BlockWriter::rowName also compares against these names to choose its wording, so a table has to
// be passed on under its constant.
const QString kOrdersTable = QStringLiteral("Orders");
const QString kDetailsTable = QStringLiteral("Order Details");
const QString kItemsTable = QStringLiteral("Orders - Non Tarno Items");

// Adds the quotes only. A quote inside the text would end the item early on reading, so free text
// goes through EscapeExportValue first.
QString textItem(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A number as the file writes it: no exponent, whatever the size.
QString plainNumber(const QString& text)
{
    if (!text.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return text;
    // The shortest digits that read back as the same double, spelled out: "1.5E-05" becomes
    // "0.000015".
    return QLocale::c().toString(text.toDouble(), 'f', QLocale::FloatingPointShortest);
}

// The zero date is tested before midnight, so midnight on that day is written as the time
// #00:00:00#. Otherwise 4 March 2021 at midnight gives #2021-03-04#, and at 08:05 it gives
// #2021-03-04 08:05:00#. Fractions of a second are dropped. The caller passes a valid moment.
QString dateItem(const QDateTime& moment)
{
    QString text;
    if (moment.date() == kZeroDate)
        text = moment.time().toString(QStringLiteral("HH:mm:ss"));
    else if (moment.time() == QTime(0, 0))
        text = moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    else
        text = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QLatin1Char('#') + text + QLatin1Char('#');
}

// Brings the forms a date column's value may arrive in to one date-time. Other types are read as
// text and may give an invalid result, which ProjectFileValue tests for.
QDateTime momentOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(kZeroDate, value.toTime());
    default:
        return DateFromText(platform::textOf(value));
    }
}

// Decides whether a value may be written as a bare number. Text qualifies only when the whole of
// it is a number: " +1.5e3 " does, "1,5" and "12 mm" do not, and those travel as quoted text
// instead.
bool isNumeric(const QVariant& value)
{
    if (platform::isNumberValue(value))
        return true;
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(value.toString()).hasMatch();
}

// A number item's line: blanks (space, tab, vertical tab, form feed), an optional "-", digits with an
// optional "." (or "." and digits), an optional exponent, blanks. Checked by hand: a project file has
// thousands of them.
bool isNumberLine(QStringView line)
{
    // One index runs over the line and the lambdas below share it: blank() only looks, while
    // digits() moves it past a run of digits and returns how many there were.
    qsizetype i = 0;
    const qsizetype n = line.size();
    auto blank = [&] {
        return i < n
            && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t') || line[i] == QLatin1Char('\v')
                || line[i] == QLatin1Char('\f'));
    };
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && line[i] >= QLatin1Char('0') && line[i] <= QLatin1Char('9'))
            ++i;
        return i - from;
    };
    while (blank())
        ++i;
    if (i < n && line[i] == QLatin1Char('-'))
        ++i;
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < n && line[i] == QLatin1Char('.')) {
        ++i;
        fraction = digits();
    }
    // One side of the point is enough, so "5." and ".5" pass, while "." and "-" alone do not.
    if (whole == 0 && fraction == 0)
        return false;
    if (i < n && (line[i] == QLatin1Char('e') || line[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (line[i] == QLatin1Char('+') || line[i] == QLatin1Char('-')))
            ++i;
        // An exponent mark needs digits behind it: "1e5" and "1e-5" pass, "1e" and "1e+" do not.
        if (digits() == 0)
            return false;
    }
    while (blank())
        ++i;
    // Anything left over means the line holds more than a number, as in "12 mm" or "1 2".
    return i == n;
}

// ---- the items one after the other, from a file or a list ----

class ItemSource {
public:
    // Lets storeProject run the same way over a file read piece by piece and over a list already
    // in memory. An empty result means the end, not an error; errors come as exceptions.
    virtual ~ItemSource() = default;
    virtual std::optional<ProjectFileItem> next() = 0;
};

class FileItems : public ItemSource {
public:
    explicit FileItems(ProjectFileReader& file)
        : mFile(file)
    {
    }
    std::optional<ProjectFileItem> next() override { return mFile.next(); }

private:
    // Held by reference, so reading continues from wherever the reader stands, and the reader has
    // to outlive this object.
    ProjectFileReader& mFile;
};

class ListItems : public ItemSource {
public:
    explicit ListItems(const QList<ProjectFileItem>& items)
        : mItems(items)
    {
    }
    std::optional<ProjectFileItem> next() override
    {
        if (mPos >= mItems.size())
            return std::nullopt;
        return mItems[mPos++];
    }

private:
    // The caller's list, not a copy: it has to stay alive and unchanged while items are taken.
    // Each item is handed out as a copy, so BlockReader may move from it without emptying the
    // list.
    const QList<ProjectFileItem>& mItems;
    qsizetype mPos = 0;
};

// ---- storing ----

// A field of a block: its name and its value item.
struct FileField {
    QString name;
    // The item still as the file holds it, with quotes escaped. Its kind is kept because
    // storeOrder picks the conversion by it.
    ProjectFileItem value;
};

// The value of an item as it is handed to the database, quotes restored.
QVariant valueOf(const ProjectFileItem& item)
{
    switch (item.kind) {
    case ProjectFileItem::Kind::Text:
        return UnescapeExportValue(item.text);
    case ProjectFileItem::Kind::Number:
        // The number goes on as its written digits, not as a double, so no decimal place is lost
        // here.
        return item.text;
    case ProjectFileItem::Kind::Date:
        return item.moment;
    case ProjectFileItem::Kind::Truth:
        return item.truth;
    }
    return {};
}

// The export writes null and empty text alike as an empty text item, so the import cannot tell
// them apart and leaves such a field out of the row.
bool isEmptyValue(const ProjectFileItem& item)
{
    return item.kind == ProjectFileItem::Kind::Text && item.text.isEmpty();
}

bool named(const FileField& field, const char* name)
{
    return field.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The number of an item: a number as written, a text by its leading number (0 when none).
double numberOf(const ProjectFileItem& item)
{
    switch (item.kind) {
    case ProjectFileItem::Kind::Number:
        return item.text.toDouble();
    case ProjectFileItem::Kind::Text:
        return vb::Val(UnescapeExportValue(item.text));
    case ProjectFileItem::Kind::Truth:
        // True counts as -1, the Visual Basic convention, not as 1.
        return item.truth ? -1.0 : 0.0;
    case ProjectFileItem::Kind::Date:
        return vb::DateToSerial(item.moment);
    }
    return 0.0;
}

// Groups single items into tagged fields. It looks at no item beyond the closing tag, so after
// skipInfo() or fields() the source stands right behind the block.
class BlockReader {
public:
    explicit BlockReader(ItemSource& items)
        : mItems(items)
    {
    }

    std::optional<ProjectFileItem> next() { return mItems.next(); }

    // Called once the opening tag has been taken. It steps through the block in threes, an opening
    // tag, a value and a closing tag, and compares only the first of each three with the end tag.
    // The contents are not checked, and a value that reads like the end tag does not stop it.
    void skipInfo()
    {
        for (;;) {
            const std::optional<ProjectFileItem> item = next();
            if (!item)
                throw ProjectFileRefused(QStringLiteral("the info block is cut off"));
            if (item->isText(kInfoEnd))
                return;
            if (!next() || !next())
                throw ProjectFileRefused(QStringLiteral("the info block is cut off"));
        }
    }

    // Returns the fields in file order, with repeated names kept. As in skipInfo(), position
    // decides the role of an item: the one after a field tag is its value even if it looks like a
    // tag itself.
    QList<FileField> fields(const QString& closing)
    {
        QList<FileField> result;
        for (;;) {
            const std::optional<ProjectFileItem> tag = next();
            if (!tag)
                throw ProjectFileRefused(QStringLiteral("a block is cut off"));
            if (tag->isText(closing))
                return result;
            // The shortest tag is "<x>", three characters. A closing tag in this place means the
            // fields are out of step, so it is refused rather than taken as a name.
            const QString& t = tag->text;
            if (tag->kind != ProjectFileItem::Kind::Text || t.size() < 3 || !t.startsWith(QLatin1Char('<'))
                || !t.endsWith(QLatin1Char('>')) || t.startsWith(QLatin1String("</")))
                throw ProjectFileRefused(QStringLiteral("a field tag is missing"));
            const QString name = t.mid(1, t.size() - 2);
            std::optional<ProjectFileItem> value = next();
            // Asked for only when the value was there, so a single test covers an end of file
            // before either of them.
            const std::optional<ProjectFileItem> end = value ? next() : std::nullopt;
            if (!end)
                throw ProjectFileRefused(QStringLiteral("a field is cut off"));
            // The closing tag is the name plus "</" and ">", hence three characters more: "System"
            // has 6, "</System>" has 9. Comparing the length first makes sure that a longer name
            // starting the same way does not match.
            const QString& e = end->text;
            if (end->kind != ProjectFileItem::Kind::Text || e.size() != name.size() + 3
                || !e.startsWith(QLatin1String("</")) || !e.endsWith(QLatin1Char('>'))
                || QStringView(e).mid(2, name.size()).compare(name, Qt::CaseInsensitive) != 0)
                throw ProjectFileRefused(QStringLiteral("the field %1 is not closed").arg(name));
            result.append({ name, std::move(*value) });
        }
    }

private:
    ItemSource& mItems;
};

using Fields = QList<std::pair<QString, QVariant>>;

// Inserts the project row and returns its new key, which storeProject hands to the lines. Fields
// are looked up in the table before their values are examined, so an unknown name fails even if
// its value is empty.
int32_t storeOrder(ProjectRowWriter& orders, const QList<FileField>& fields)
{
    Fields row;
    for (const FileField& field : fields) {
        if (named(field, "Order ID") || named(field, "System"))
            continue;
        const TableColumn& column = orders.column(field.name);
        if (named(field, "Reference")) {
            // The suffix goes on before the cut to the column's width, so an overlong result loses
            // its end, suffix first. An empty reference becomes "[Imported]", because the trim
            // takes the leading blank.
            QString reference = platform::textOf(valueOf(field.value)) + QStringLiteral(" [Imported]");
            if (column.size > 0)
                reference = reference.left(column.size);
            row.append({ column.name, reference.trimmed() });
            continue;
        }
        if (isEmptyValue(field.value))
            continue;
        if (column.kind == ColumnKind::Date) {
            // A date item already carries its moment. Anything else is read from its text, after
            // one "#" at either end is taken off, so a quoted "#2021-03-04#" is understood as
            // well.
            QDateTime moment = field.value.moment;
            if (field.value.kind != ProjectFileItem::Kind::Date) {
                QString text = platform::textOf(valueOf(field.value)).trimmed();
                if (text.startsWith(QLatin1Char('#'))) {
                    text.remove(0, 1);
                    if (text.endsWith(QLatin1Char('#')))
                        text.chop(1);
                }
                moment = DateFromText(text);
            }
            // A date the reader cannot make out leaves the field unset.
            if (moment.isValid())
                row.append({ column.name, moment });
            continue;
        }
        if (column.kind == ColumnKind::Integer || column.kind == ColumnKind::Currency) {
            // A number item keeps its written digits. A text or truth value is reduced to a number
            // first, so a text with no leading number is stored as 0.
            row.append({ column.name,
                field.value.kind == ProjectFileItem::Kind::Number ? QVariant(field.value.text)
                                                                  : QVariant(numberOf(field.value)) });
            continue;
        }
        row.append({ column.name, valueOf(field.value) });
    }
    return int32_t(orders.insert(row));
}

// Inserts one line under the new project. The tests run in order: the row's own key is dropped so
// that the insert gives a new one, [Order ID] becomes orderId whatever the file says, then special
// may replace the value, and only then are empty values left out.
void storeChild(ProjectRowWriter& table, const QList<FileField>& fields, const char* key, int32_t orderId,
    const std::function<QVariant(const FileField&)>& special = {})
{
    Fields row;
    for (const FileField& field : fields) {
        if (named(field, key))
            continue;
        if (named(field, "Order ID")) {
            row.append({ field.name, orderId });
            continue;
        }
        if (special) {
            // An invalid result means that special has no say in this field. As it is asked before
            // the test for empty values, an empty [Group ID] is still renumbered.
            QVariant replaced = special(field);
            if (replaced.isValid()) {
                row.append({ field.name, replaced });
                continue;
            }
        }
        if (isEmptyValue(field.value)) {
            table.column(field.name); // a field of another version fails even when empty
            continue;
        }
        row.append({ field.name, valueOf(field.value) });
    }
    table.insert(row);
}

// Runs the whole import and returns the new [Order ID]. The first item is checked before the loop,
// since the loop itself passes over unknown items.
int32_t storeProject(SqlDatabase& db, ItemSource& items)
{
    BlockReader reader(items);
    std::optional<ProjectFileItem> item = reader.next();
    if (!item)
        throw ProjectFileRefused(QStringLiteral("it holds no project"));
    if (!item->isText(kInfo) && !item->isText(kOrders))
        throw ProjectFileRefused(QStringLiteral("lines come before the project"));

    // Made once, ahead of the loop, and used again for each block of their table.
    ProjectRowWriter orders(db, kOrdersTable);
    ProjectRowWriter details(db, kDetailsTable);
    ProjectRowWriter others(db, kItemsTable);

    // A new project has no lines, so its first group is 1.
    int32_t group = 1;
    // The group number the previous line had in the file; 0 until a line has been seen.
    int32_t lastSourceGroup = 0;
    int32_t newId = 0;
    bool haveProject = false;

    // Renumbers by change, not by value: each time the file's number differs from the line before,
    // a new group starts. Source groups 3, 3, 7, 2 become 1, 1, 2, 3. A group whose lines are not
    // next to each other would be split, 1, 2, 1 becoming 1, 2, 3, so the export sorts its lines
    // by [Group ID].
    auto renumber = [&](const FileField& field) -> QVariant {
        if (!named(field, "Group ID"))
            return {};
        const double number = numberOf(field.value);
        const double whole = vb::Round(number);
        // Tested while still a double, because converting a value outside the range of int32_t is
        // undefined.
        if (std::fabs(whole) > 2147483647.0)
            throw DbError(
                QStringLiteral("The group %1 does not fit the field 'Group ID'.").arg(field.value.text));
        if (lastSourceGroup > 0 && whole != lastSourceGroup)
            ++group;
        lastSourceGroup = int32_t(whole);
        return group;
    };

    // A block's reader takes everything up to the closing tag, so this loop sees only opening tags
    // and whatever stands between blocks.
    for (; item; item = reader.next()) {
        if (item->isText(kInfo)) {
            reader.skipInfo();
        } else if (item->isText(kOrders)) {
            if (haveProject)
                throw ProjectFileRefused(QStringLiteral("it holds a second project"));
            // Stored before the lines are read, because they need newId.
            newId = storeOrder(orders, reader.fields(kOrdersEnd));
            haveProject = true;
        } else if (item->isText(kDetails) || item->isText(kItems)) {
            if (!haveProject)
                throw ProjectFileRefused(QStringLiteral("lines come before the project"));
            if (item->isText(kDetails))
                storeChild(details, reader.fields(kDetailsEnd), "Order Detail ID", newId, renumber);
            else
                storeChild(others, reader.fields(kItemsEnd), "Notes ID", newId);
        }
        // Anything else between the blocks is skipped.
    }
    // Reached without a project when the file holds an info block but no project block.
    if (!haveProject)
        throw ProjectFileRefused(QStringLiteral("it holds no project"));
    return newId;
}

// ---- writing ----

QByteArray lineOf(const QString& item)
{
    return platform::toCp1252(item + kLineEnd);
}

// The rows of a query on the project's order, each read once in turn and not kept.
QSqlQuery rowsOf(SqlDatabase& db, const QString& sql, int32_t orderId)
{
    QSqlQuery query(db.handle());
    // Has to be set before the query is executed. It lets the driver drop each row once it has
    // been passed, which keeps a large project out of memory.
    query.setForwardOnly(true);
    auto failed = [&query] {
        // The engine's own words say more than the driver's.
        const QSqlError error = query.lastError();
        return DbError(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    };
    if (!query.prepare(sql))
        throw failed();
    query.addBindValue(orderId);
    if (!query.exec())
        throw failed();
    return query;
}

// The blocks of one table's rows. The table's columns are read once, and each field of the
// query finds its column once, so that a row costs only its values.
class BlockWriter {
public:
    // The layout is a record of the query whose rows will be written. Fields are matched to table
    // columns by name without regard to case, and their tags are encoded here once. write() then
    // goes by position, so its rows have to come from the same query.
    BlockWriter(SqlDatabase& db, const QString& table, const QSqlRecord& layout, const QString& open,
        const QString& close, const QString& project)
        : mTable(table)
        , mProject(project)
        , mOpen(lineOf(textItem(open)))
        , mClose(lineOf(textItem(close)))
    {
        QHash<QString, TableColumn> columns;
        for (const TableColumn& column : TableColumns(db, table))
            columns.insert(column.name.toCaseFolded(), column);
        for (int i = 0; i < layout.count(); ++i) {
            const QString name = layout.fieldName(i);
            const TableColumn column = columns.value(name.toCaseFolded());
            mFields.append({ lineOf(textItem(QStringLiteral("<%1>").arg(name))),
                lineOf(textItem(QStringLiteral("</%1>").arg(name))), column.kind,
                column.kind == ColumnKind::Text ? column.size : 0 });
        }
    }

    // Writes the row's block, one piece per row.
    void write(QIODevice& out, const QSqlRecord& row)
    {
        // Counted before the checks, so that a refusal of the first row speaks of item 1.
        ++mRows;
        // Text the file would carry changed, or that its import would refuse, is refused before
        // any of the row is written; the export then writes no file.
        CheckProjectFileText(mTable, row);
        checkWidths(row);
        // The block is put together in a buffer kept between rows and handed over in a single
        // write.
        mBlock = mOpen;
        for (int i = 0; i < mFields.size(); ++i) {
            const Field& field = mFields[i];
            mBlock += field.open;
            mBlock += lineOf(ProjectFileValue(row.value(i), field.kind));
            mBlock += field.close;
        }
        mBlock += mClose;
        out.write(mBlock);
    }

private:
    struct Field {
        QByteArray open;
        QByteArray close;
        ColumnKind kind;
        int width; // of a sized text column; 0 otherwise
    };

    // A text an earlier release stored past its field's width: the import of the file would
    // refuse the whole project, so the export says where it is instead of writing the file.
    void checkWidths(const QSqlRecord& row) const
    {
        // Goes by position, like write(). A width of 0 marks a column that is not text or has no
        // set size, and there is nothing to measure for it.
        for (int i = 0; i < mFields.size(); ++i) {
            const QVariant value = row.value(i);
            if (mFields[i].width <= 0 || value.isNull())
                continue;
            const QString text = platform::textOf(value);
            if (platform::TextFitsWidth(text, mFields[i].width))
                continue;
            // The values are filled in by one call with several arguments, which replaces the
            // places in a single pass. Chained calls would also replace a "%2" that happens to
            // stand in the project's name.
            throw ProjectTextRefused(
                QStringLiteral("The project '%1' was not exported: the field '%2'%3 holds %4 characters and "
                               "takes %5, so the import would refuse the file.  Shorten the text to %5 "
                               "characters, then export the project again.")
                    .arg(mProject, row.fieldName(i), rowName(row), QString::number(text.size()),
                        QString::number(mFields[i].width)));
        }
    }

    // The row as the user finds it in the cart: the project itself, a line by its item and fan
    // group, an other-maker item by its place in the list.
    QString rowName(const QSqlRecord& row) const
    {
        if (mTable == kDetailsTable) {
            // A line without an item name is named by its code, so that the message still points
            // somewhere.
            QString item = platform::textOf(row.value(QStringLiteral("Item Name")));
            if (item.isEmpty())
                item = platform::textOf(row.value(QStringLiteral("Code")));
            return QStringLiteral(" of its line '%1' (fan group %2)")
                .arg(item, platform::textOf(row.value(QStringLiteral("Group ID"))));
        }
        if (mTable == kItemsTable)
            return QStringLiteral(" of its other-maker item %1").arg(mRows);
        return {};
    }

    QString mTable;
    QString mProject;
    QByteArray mOpen;
    QByteArray mClose;
    QList<Field> mFields;
    QByteArray mBlock;
    int mRows = 0;
};

// Writes a block for each row of the query.
void writeBlocks(SqlDatabase& db, QIODevice& out, const QString& table, QSqlQuery query, const QString& open,
    const QString& close, const QString& project)
{
    // Made at the first row, because only then is the layout at hand. A project without such rows
    // gets no block and no empty tags.
    std::optional<BlockWriter> writer;
    while (query.next()) {
        const QSqlRecord row = query.record();
        if (!writer)
            writer.emplace(db, table, row, open, close, project);
        writer->write(out, row);
    }
    // next() returns false both after the last row and on a failure. Without this test a broken
    // read would pass for a shorter but complete project.
    if (query.lastError().isValid())
        throw DbError(query.lastError().text());
}

} // namespace

// Values without a quote come back untouched, which spares the common case a rebuilt string.
QVariant EscapeExportValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    QString text = value.toString();
    if (!text.contains(QLatin1Char('"')))
        return value;
    text.replace(QLatin1Char('"'), kEscapedQuote);
    return text;
}

QString UnescapeExportValue(const QString& text)
{
    QString result = text;
    result.replace(kEscapedQuote, QLatin1Char('"'));
    return result;
}

// Picks the written form by the column's kind, not by the value's own type. A value that does not
// suit the kind breaks out of the switch and is written as quoted text: "soon" in a date column
// stays "soon", where a number column holding the text " 12 " gives a bare 12.
QString ProjectFileValue(const QVariant& value, ColumnKind kind)
{
    if (!value.isValid() || value.isNull())
        return textItem(QString());
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return textItem(QString());
    switch (kind) {
    case ColumnKind::Text:
        break;
    case ColumnKind::YesNo:
        return platform::boolOf(value) ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case ColumnKind::Date: {
        const QDateTime moment = momentOf(value);
        if (moment.isValid())
            return dateItem(moment);
        break;
    }
    case ColumnKind::Integer:
        if (isNumeric(value))
            return QString::number(qint64(vb::Round(platform::numberOf(value))));
        break;
    case ColumnKind::Currency:
        if (isNumeric(value))
            return Currency::fromDouble(platform::numberOf(value)).toString();
        break;
    case ColumnKind::Single:
        // Narrowed to float first, so the text shows the digits of a single and not the longer
        // tail its value has as a double.
        if (isNumeric(value))
            return plainNumber(vb::CStrSingle(float(platform::numberOf(value))));
        break;
    case ColumnKind::Double:
        // Every digit the stored number has, so that it comes back the same.
        if (isNumeric(value))
            return QLocale::c().toString(platform::numberOf(value), 'f', QLocale::FloatingPointShortest);
        break;
    }
    // Text, and a value that its column's type cannot hold, travel as text.
    return textItem(EscapeExportValue(platform::textOf(value)).toString());
}

// A piece is at least one byte: a read of zero bytes returns nothing, which fill() would take for
// the end of the file.
ProjectFileReader::ProjectFileReader(QIODevice& file, qint64 piece)
    : mFile(file)
    , mPiece(std::max<qint64>(1, piece))
{
}

// Takes the next piece of the file; false at its end.
bool ProjectFileReader::fill()
{
    // One byte is one character in this encoding, so a piece may end anywhere without cutting a
    // character in two. The new text is appended and nothing in front is removed, so positions
    // held by the callers of fill() stay valid.
    const QByteArray piece = mFile.read(mPiece);
    if (piece.isEmpty())
        return false;
    // Windows-1252 is Latin-1 but for the bytes 0x80 to 0x9F, which are rare in a project.
    QString text = QString::fromLatin1(piece);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80 && c < 0xA0)
            text[i] = platform::fromCp1252(QByteArray(1, char(c))).at(0);
    }
    mText += text;
    return true;
}

// Trims the buffer, makes sure there is text, takes one item and then its line end. Trimming
// happens only here, between items, because the helpers keep positions into mText while they read.
std::optional<ProjectFileItem> ProjectFileReader::next()
{
    // What was taken goes, so that the text held stays about a piece long.
    if (mPos >= mPiece) {
        mText.remove(0, mPos);
        mPos = 0;
    }
    if (mPos >= mText.size() && !fill())
        return std::nullopt;
    if (restIsBlank())
        return std::nullopt;
    ProjectFileItem item = readItem();
    endOfLine();
    return item;
}

// True when nothing but line ends remains; mPos then moves to the end, so later calls find nothing
// either. Otherwise mPos stays where it is, so a blank line between two items is not skipped but
// reaches readItem(), which refuses it.
bool ProjectFileReader::restIsBlank()
{
    for (qsizetype i = mPos;; ++i) {
        if (i >= mText.size() && !fill()) {
            mPos = mText.size();
            return true;
        }
        if (mText[i] != QLatin1Char('\r') && mText[i] != QLatin1Char('\n'))
            return false;
    }
}

// Where the current line ends: its CR or LF, or the end of the file.
qsizetype ProjectFileReader::lineEnd()
{
    for (qsizetype i = mPos;; ++i) {
        if (i >= mText.size() && !fill())
            return mText.size();
        if (mText[i] == QLatin1Char('\r') || mText[i] == QLatin1Char('\n'))
            return i;
    }
}

// The first character decides the kind: a quote starts a text, "#" a date or truth value, and
// anything else has to be a number. It leaves mPos right behind the item and does not look at the
// rest of the line, which is left to endOfLine().
ProjectFileItem ProjectFileReader::readItem()
{
    ProjectFileItem item;
    const QChar first = mText[mPos];
    if (first == QLatin1Char('"')) {
        // A text may hold line ends: it runs to the next quote, wherever that is.
        qsizetype close = mText.indexOf(QLatin1Char('"'), mPos + 1);
        while (close < 0) {
            // The search resumes where the new piece begins, so a long text is not scanned from
            // its start again for each piece.
            const qsizetype searched = mText.size();
            if (!fill())
                throw ProjectFileRefused(QStringLiteral("a text runs to the end of the file"));
            close = mText.indexOf(QLatin1Char('"'), searched);
        }
        item.kind = ProjectFileItem::Kind::Text;
        // With the opening quote at 0 and the closing one at 7, as in "<Info>" with its quotes,
        // this takes 6 characters from position 1 and goes on at 8.
        item.text = mText.mid(mPos + 1, close - mPos - 1);
        mPos = close + 1;
        return item;
    }
    // Dates, truth values and numbers stay on one line, so the line is brought in whole before it
    // is examined. A missing "#" is then noticed here instead of being found in a later line.
    const qsizetype end = lineEnd();
    const QString line = mText.mid(mPos, end - mPos);
    if (first == QLatin1Char('#')) {
        const qsizetype close = line.indexOf(QLatin1Char('#'), 1);
        if (close < 0)
            throw ProjectFileRefused(QStringLiteral("a date or truth value has no closing \"#\""));
        const QString inner = line.mid(1, close - 1).trimmed();
        if (inner.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
            || inner.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            item.kind = ProjectFileItem::Kind::Truth;
            item.truth = inner.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
        } else {
            item.kind = ProjectFileItem::Kind::Date;
            item.moment = DateFromText(inner);
            if (!item.moment.isValid())
                throw ProjectFileRefused(QStringLiteral("#%1# is no date").arg(inner));
        }
        // Only the part up to the closing "#" is taken; characters behind it make endOfLine()
        // refuse the line.
        mPos += close + 1;
        return item;
    }
    if (!isNumberLine(line))
        throw ProjectFileRefused(QStringLiteral("a line holds no item"));
    item.kind = ProjectFileItem::Kind::Number;
    item.text = line.trimmed();
    mPos = end;
    return item;
}

// An item ends its line: CR LF as written, a bare LF or CR as another editor may leave it.
void ProjectFileReader::endOfLine()
{
    // The last line may go without a line end.
    if (mPos >= mText.size() && !fill())
        return;
    if (mText[mPos] == QLatin1Char('\r')) {
        ++mPos;
        // CR and LF may fall into different pieces, so more is read before deciding that the CR
        // stands alone. Otherwise the LF would be taken for the start of the next line.
        if ((mPos < mText.size() || fill()) && mText[mPos] == QLatin1Char('\n'))
            ++mPos;
        return;
    }
    if (mText[mPos] == QLatin1Char('\n')) {
        ++mPos;
        return;
    }
    throw ProjectFileRefused(QStringLiteral("a line holds more than one item"));
}

// Collects the whole list in memory, unlike the import that reads straight from a file. The bytes
// are copied because QBuffer works on an array it may change.
QList<ProjectFileItem> ReadProjectFileItems(const QByteArray& content)
{
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ProjectFileReader reader(buffer);
    QList<ProjectFileItem> items;
    while (std::optional<ProjectFileItem> item = reader.next())
        items.append(std::move(*item));
    return items;
}

// Writes the info block, the project, its lines and then its other items, the order storeProject
// relies on. The info block goes out before the rows are checked, so a refusal by exception can
// leave out partly written; ExportProjectFile therefore passes it a file that takes the final name
// only on success.
bool WriteProjectFile(SqlDatabase& db, int32_t orderId, const QDateTime& moment, QIODevice& out)
{
    QSqlQuery project = rowsOf(db, QStringLiteral("Select * from [Orders] where [Order ID]=?"), orderId);
    if (!project.next()) {
        if (project.lastError().isValid())
            throw DbError(project.lastError().text());
        return false;
    }
    // The record is a copy, so the query can be finished at once and its statement is not left
    // open during the queries that follow.
    const QSqlRecord order = project.record();
    project.finish();

    // Between its outer tags the block holds threes of tag, value and closing tag, the pattern
    // skipInfo() steps through. Date and time are separate items: midnight makes dateItem() write
    // the date alone, and the zero date makes it write the time alone.
    QByteArray info;
    for (const QString& item : { textItem(kInfo), textItem(QStringLiteral("<Date>")),
             dateItem(QDateTime(moment.date(), QTime(0, 0))), textItem(QStringLiteral("</Date>")),
             textItem(QStringLiteral("<Time>")), dateItem(QDateTime(kZeroDate, moment.time())),
             textItem(QStringLiteral("</Time>")), textItem(QStringLiteral("<User>")),
             textItem(QLatin1String(kProjectFileUser)), textItem(QStringLiteral("</User>")),
             textItem(kInfoEnd) })
        info += lineOf(item);
    out.write(info);

    // Used only to name the project in the message when a text is too wide.
    const QString reference = platform::textOf(order.value(QStringLiteral("Reference")));
    BlockWriter(db, kOrdersTable, order, kOrders, kOrdersEnd, reference).write(out, order);
    // Sorting by [Group ID] keeps the lines of a group together, which the renumbering on import
    // depends on.
    writeBlocks(db, out, kDetailsTable,
        rowsOf(db,
            QStringLiteral("Select * from [Order Details] where [Order ID]=? order by [Group ID], [Type]"),
            orderId),
        kDetails, kDetailsEnd, reference);
    // In rowid order, so that the number given in a refusal is the item's place in this sequence.
    writeBlocks(db, out, kItemsTable,
        rowsOf(db,
            QStringLiteral("Select * from [Orders - Non Tarno Items] where [Order ID]=? order by rowid"),
            orderId),
        kItems, kItemsEnd, reference);
    return true;
}

// Builds the file in memory, and whatever WriteProjectFile throws passes through to the caller.
std::optional<QByteArray> ProjectFileContent(SqlDatabase& db, int32_t orderId, const QDateTime& moment)
{
    QByteArray content;
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteProjectFile(db, orderId, moment, buffer))
        return std::nullopt;
    return content;
}

ProjectExport ExportProjectFile(
    SqlDatabase& db, int32_t orderId, const QDateTime& moment, const QString& path, QString* error)
{
    // Returns the result as well as setting the reason, so that a failing path is a single
    // statement. The caller may pass no error string.
    auto failure = [error](const QString& reason) {
        if (error)
            *error = reason;
        return ProjectExport::NotWritten;
    };
    // The project is looked for before the file is touched.
    if (!db.scalar(QStringLiteral("Select 1 from [Orders] where [Order ID]=?"), { orderId }).isValid())
        return ProjectExport::NoProject;
    // Through the one atomic writer: an older file of the name stays until the whole project is
    // written, and the leftovers of an export that was killed are cleared once this one is saved.
    bool found = true;
    // Receives the file writer's explanation. The flag above starts as true so that a failure
    // before the callback runs is reported as NotWritten, not as a missing project.
    QString reason;
    const bool written = platform::writeFileAtomic(
        path,
        [&](QFileDevice& out, QString*) {
            // The project may have gone since the check above; returning false then tells the
            // writer not to keep the file.
            found = WriteProjectFile(db, orderId, moment, out);
            return found;
        },
        &reason);
    // Tested before written, so that a project gone in the meantime is reported as NoProject and
    // not as a file error.
    if (!found)
        return ProjectExport::NoProject;
    if (!written)
        return failure(reason);
    return ProjectExport::Written;
}

// Starts at the reader's current position, so a reader that has already given items would hand
// over an incomplete project.
int32_t StoreProjectFile(SqlDatabase& db, ProjectFileReader& file)
{
    FileItems items(file);
    return storeProject(db, items);
}

// Stores items read earlier by the same rules as a file. The list is only read, so it can be
// stored again and makes another new project each time.
int32_t StoreProjectFile(SqlDatabase& db, const QList<ProjectFileItem>& items)
{
    ListItems source(items);
    return storeProject(db, source);
}
