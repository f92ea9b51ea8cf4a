#include "projects/project_file.h"

#include "platform/currency.h"
#include "platform/files.h"
#include "platform/vb_numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <functional>

using platform::DbError;
using platform::SqlDatabase;

namespace {

const QChar kEscapedQuote(23);
const QDate kZeroDate(1899, 12, 30);
const QString kLineEnd = QStringLiteral("\r\n");

const QString kInfo = QStringLiteral("<Info>");
const QString kInfoEnd = QStringLiteral("</Info>");
const QString kOrders = QStringLiteral("<Orders>");
const QString kOrdersEnd = QStringLiteral("</Orders>");
const QString kDetails = QStringLiteral("<Order Details>");
const QString kDetailsEnd = QStringLiteral("</Order Details>");
// Singular "Order", unlike the table's name.
const QString kItems = QStringLiteral("<Order - Non Tarno Items>");
const QString kItemsEnd = QStringLiteral("</Order - Non Tarno Items>");

const QString kOrdersTable = QStringLiteral("Orders");
const QString kDetailsTable = QStringLiteral("Order Details");
const QString kItemsTable = QStringLiteral("Orders - Non Tarno Items");

QString textItem(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A number as the file writes it: no exponent, whatever the size.
QString plainNumber(const QString& text)
{
    if (!text.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return text;
    return QLocale::c().toString(text.toDouble(), 'f', QLocale::FloatingPointShortest);
}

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

bool isNumeric(const QVariant& value)
{
    if (platform::isNumberValue(value))
        return true;
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(value.toString()).hasMatch();
}

// ---- reading ----

class ItemReader {
public:
    explicit ItemReader(QString text)
        : mText(std::move(text))
    {
    }

    QList<ProjectFileItem> readAll()
    {
        QList<ProjectFileItem> items;
        while (mPos < mText.size()) {
            if (restIsBlank())
                break;
            items.append(readItem());
            endOfLine();
        }
        return items;
    }

private:
    bool restIsBlank() const
    {
        for (qsizetype i = mPos; i < mText.size(); ++i)
            if (mText[i] != QLatin1Char('\r') && mText[i] != QLatin1Char('\n'))
                return false;
        return true;
    }

    ProjectFileItem readItem()
    {
        ProjectFileItem item;
        const QChar first = mText[mPos];
        if (first == QLatin1Char('"')) {
            const qsizetype close = mText.indexOf(QLatin1Char('"'), mPos + 1);
            if (close < 0)
                throw ProjectFileRefused(QStringLiteral("a text runs to the end of the file"));
            item.kind = ProjectFileItem::Kind::Text;
            item.text = mText.mid(mPos + 1, close - mPos - 1);
            mPos = close + 1;
            return item;
        }
        const qsizetype lineEnd = nextLineEnd();
        const QString line = mText.mid(mPos, lineEnd - mPos);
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
            mPos += close + 1;
            return item;
        }
        static const QRegularExpression number(QStringLiteral("^\\s*-?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
        if (!number.match(line).hasMatch())
            throw ProjectFileRefused(QStringLiteral("a line holds no item"));
        item.kind = ProjectFileItem::Kind::Number;
        item.text = line.trimmed();
        mPos = lineEnd;
        return item;
    }

    qsizetype nextLineEnd() const
    {
        qsizetype i = mPos;
        while (i < mText.size() && mText[i] != QLatin1Char('\r') && mText[i] != QLatin1Char('\n'))
            ++i;
        return i;
    }

    // An item ends its line: CR LF as written, a bare LF or CR as another editor may leave it.
    void endOfLine()
    {
        if (mPos >= mText.size())
            return;
        if (mText[mPos] == QLatin1Char('\r')) {
            ++mPos;
            if (mPos < mText.size() && mText[mPos] == QLatin1Char('\n'))
                ++mPos;
            return;
        }
        if (mText[mPos] == QLatin1Char('\n')) {
            ++mPos;
            return;
        }
        throw ProjectFileRefused(QStringLiteral("a line holds more than one item"));
    }

    QString mText;
    qsizetype mPos = 0;
};

// ---- storing ----

// A field of a block: its name and its value item.
struct FileField {
    QString name;
    ProjectFileItem value;
};

// The value of an item as it is handed to the database, quotes restored.
QVariant valueOf(const ProjectFileItem& item)
{
    switch (item.kind) {
    case ProjectFileItem::Kind::Text:
        return UnescapeExportValue(item.text);
    case ProjectFileItem::Kind::Number:
        return item.text;
    case ProjectFileItem::Kind::Date:
        return item.moment;
    case ProjectFileItem::Kind::Truth:
        return item.truth;
    }
    return {};
}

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
        return item.truth ? -1.0 : 0.0;
    case ProjectFileItem::Kind::Date:
        return vb::DateToSerial(item.moment);
    }
    return 0.0;
}

class BlockReader {
public:
    BlockReader(const QList<ProjectFileItem>& items)
        : mItems(items)
    {
    }

    bool atEnd() const { return mPos >= mItems.size(); }
    const ProjectFileItem& next() { return mItems[mPos++]; }

    void skipInfo()
    {
        for (;;) {
            if (atEnd())
                throw ProjectFileRefused(QStringLiteral("the info block is cut off"));
            const ProjectFileItem& item = next();
            if (item.isText(kInfoEnd))
                return;
            if (mPos + 1 >= mItems.size())
                throw ProjectFileRefused(QStringLiteral("the info block is cut off"));
            mPos += 2;
        }
    }

    QList<FileField> fields(const QString& closing)
    {
        QList<FileField> result;
        for (;;) {
            if (atEnd())
                throw ProjectFileRefused(QStringLiteral("a block is cut off"));
            const ProjectFileItem& tag = next();
            if (tag.isText(closing))
                return result;
            const QString& t = tag.text;
            if (tag.kind != ProjectFileItem::Kind::Text || t.size() < 3 || !t.startsWith(QLatin1Char('<'))
                || !t.endsWith(QLatin1Char('>')) || t.startsWith(QLatin1String("</")))
                throw ProjectFileRefused(QStringLiteral("a field tag is missing"));
            const QString name = t.mid(1, t.size() - 2);
            if (mPos + 1 >= mItems.size())
                throw ProjectFileRefused(QStringLiteral("a field is cut off"));
            const ProjectFileItem& value = next();
            const ProjectFileItem& end = next();
            if (end.kind != ProjectFileItem::Kind::Text
                || end.text.compare(QStringLiteral("</%1>").arg(name), Qt::CaseInsensitive) != 0)
                throw ProjectFileRefused(QStringLiteral("the field %1 is not closed").arg(name));
            result.append({ name, value });
        }
    }

private:
    const QList<ProjectFileItem>& mItems;
    qsizetype mPos = 0;
};

using Fields = QList<std::pair<QString, QVariant>>;

int32_t storeOrder(ProjectRowWriter& orders, const QList<FileField>& fields)
{
    Fields row;
    for (const FileField& field : fields) {
        if (named(field, "Order ID") || named(field, "System"))
            continue;
        const TableColumn& column = orders.column(field.name);
        if (named(field, "Reference")) {
            QString reference = platform::textOf(valueOf(field.value)) + QStringLiteral(" [Imported]");
            if (column.size > 0)
                reference = reference.left(column.size);
            row.append({ column.name, reference.trimmed() });
            continue;
        }
        if (isEmptyValue(field.value))
            continue;
        if (column.kind == ColumnKind::Date) {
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
            row.append({ column.name, field.value.kind == ProjectFileItem::Kind::Number
                                          ? QVariant(field.value.text)
                                          : QVariant(numberOf(field.value)) });
            continue;
        }
        row.append({ column.name, valueOf(field.value) });
    }
    return int32_t(orders.insert(row));
}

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

} // namespace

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

QList<ProjectFileItem> ReadProjectFileItems(const QByteArray& content)
{
    return ItemReader(platform::fromCp1252(content)).readAll();
}

std::optional<QByteArray> ProjectFileContent(SqlDatabase& db, int32_t orderId, const QDateTime& moment)
{
    const QList<QSqlRecord> project = db.rows(QStringLiteral("Select * from [Orders] where [Order ID]=?"), { orderId });
    if (project.isEmpty())
        return std::nullopt;

    QStringList lines { textItem(kInfo), textItem(QStringLiteral("<Date>")),
        dateItem(QDateTime(moment.date(), QTime(0, 0))), textItem(QStringLiteral("</Date>")),
        textItem(QStringLiteral("<Time>")), dateItem(QDateTime(kZeroDate, moment.time())),
        textItem(QStringLiteral("</Time>")), textItem(QStringLiteral("<User>")),
        textItem(QLatin1String(kProjectFileUser)), textItem(QStringLiteral("</User>")), textItem(kInfoEnd) };

    auto block = [&](const QString& table, const QSqlRecord& row) {
        const QList<TableColumn> columns = TableColumns(db, table);
        for (int i = 0; i < row.count(); ++i) {
            const QString name = row.fieldName(i);
            ColumnKind kind = ColumnKind::Text;
            for (const TableColumn& c : columns)
                if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                    kind = c.kind;
            lines << textItem(QStringLiteral("<%1>").arg(name)) << ProjectFileValue(row.value(i), kind)
                  << textItem(QStringLiteral("</%1>").arg(name));
        }
    };

    lines << textItem(kOrders);
    block(kOrdersTable, project.first());
    lines << textItem(kOrdersEnd);
    for (const QSqlRecord& line : db.rows(
             QStringLiteral("Select * from [Order Details] where [Order ID]=? order by [Group ID], [Type]"), { orderId })) {
        lines << textItem(kDetails);
        block(kDetailsTable, line);
        lines << textItem(kDetailsEnd);
    }
    for (const QSqlRecord& item : db.rows(
             QStringLiteral("Select * from [Orders - Non Tarno Items] where [Order ID]=? order by rowid"), { orderId })) {
        lines << textItem(kItems);
        block(kItemsTable, item);
        lines << textItem(kItemsEnd);
    }
    return platform::toCp1252(lines.join(kLineEnd) + kLineEnd);
}

int32_t StoreProjectFile(SqlDatabase& db, const QList<ProjectFileItem>& items)
{
    if (items.isEmpty())
        throw ProjectFileRefused(QStringLiteral("it holds no project"));
    const ProjectFileItem& first = items.first();
    if (!first.isText(kInfo) && !first.isText(kOrders))
        throw ProjectFileRefused(QStringLiteral("lines come before the project"));

    ProjectRowWriter orders(db, kOrdersTable);
    ProjectRowWriter details(db, kDetailsTable);
    ProjectRowWriter others(db, kItemsTable);

    // A new project has no lines, so its first group is 1.
    int32_t group = 1;
    int32_t lastSourceGroup = 0;
    int32_t newId = 0;
    bool haveProject = false;

    auto renumber = [&](const FileField& field) -> QVariant {
        if (!named(field, "Group ID"))
            return {};
        const double number = numberOf(field.value);
        const double whole = vb::Round(number);
        if (std::fabs(whole) > 2147483647.0)
            throw DbError(QStringLiteral("Overflow: the group %1 does not fit the field 'Group ID'.").arg(field.value.text));
        if (lastSourceGroup > 0 && whole != lastSourceGroup)
            ++group;
        lastSourceGroup = int32_t(whole);
        return group;
    };

    BlockReader reader(items);
    while (!reader.atEnd()) {
        const ProjectFileItem& item = reader.next();
        if (item.isText(kInfo)) {
            reader.skipInfo();
        } else if (item.isText(kOrders)) {
            if (haveProject)
                throw ProjectFileRefused(QStringLiteral("it holds a second project"));
            newId = storeOrder(orders, reader.fields(kOrdersEnd));
            haveProject = true;
        } else if (item.isText(kDetails) || item.isText(kItems)) {
            if (!haveProject)
                throw ProjectFileRefused(QStringLiteral("lines come before the project"));
            if (item.isText(kDetails))
                storeChild(details, reader.fields(kDetailsEnd), "Order Detail ID", newId, renumber);
            else
                storeChild(others, reader.fields(kItemsEnd), "Notes ID", newId);
        }
        // Anything else between the blocks is skipped.
    }
    if (!haveProject)
        throw ProjectFileRefused(QStringLiteral("it holds no project"));
    return newId;
}
