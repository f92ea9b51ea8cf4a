#include "shell/project_import.h"

#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_schema.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlField>

using namespace platform;

namespace {

// The other database is reached through this name while it is attached.
const QString kSource = QStringLiteral("ImportSource");

const QString kReferenceMark = QStringLiteral(" [Imported]");

bool sameFile(const QString& path, const QString& ours)
{
    if (path.compare(ours, Qt::CaseInsensitive) == 0)
        return true;
    // Attaching our own file under a second name would copy every project into itself.
    QString a = QFileInfo(path).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(ours).canonicalFilePath();
}

// The defined size of a text column of ours ("TEXT(50) COLLATE NOCASE"); 0 when unlimited.
int textSize(SqlDatabase& db, const QString& table, const QString& column)
{
    static const QRegularExpression sized(
        QStringLiteral("^\\s*TEXT\\s*\\(\\s*(\\d+)\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
    auto match = sized.match(db.columnDeclaredType(table, column));
    if (match.hasMatch())
        return match.captured(1).toInt();
    const PriceTable* known = PriceDatabaseTable(table);
    const PriceColumn* c = known ? known->column(column) : nullptr;
    return c && c->type == FieldType::Text ? c->size : 0;
}

// Nulls stay Null: the layer would bind a null text as empty text.
QVariant copyOf(const QVariant& value)
{
    return value.isNull() ? QVariant() : value;
}

// Adds one row to our table: every field of the source row but the skipped key, with the
// given replacements. Returns the new row's key.
qint64 insertRow(const QString& table, const QSqlRecord& source, const QString& skipped,
    const QHash<QString, QVariant>& replaced)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < source.count(); ++i) {
        const QString name = source.fieldName(i);
        if (name.compare(skipped, Qt::CaseInsensitive) == 0)
            continue;
        if (name.contains(QLatin1Char(']')))
            throw DbError(QStringLiteral("Invalid field name '%1'.").arg(name));
        columns << QLatin1Char('[') + name + QLatin1Char(']');
        marks << QStringLiteral("?");
        auto it = replaced.constFind(name.toUpper());
        values << (it != replaced.constEnd() ? it.value() : copyOf(source.value(i)));
    }
    gPriceDb->execute(QStringLiteral("Insert into main.[%1] (%2) values (%3)")
                          .arg(table, columns.join(QStringLiteral(", ")), marks.join(QLatin1Char(','))),
        values);
    return gPriceDb->lastInsertId();
}

// One project with its lines and its other-maker items.
void copyProject(const QSqlRecord& order, const QList<QSqlRecord>& lines, int referenceSize)
{
    const QVariant sourceId = order.value(QStringLiteral("Order ID"));
    QString reference = textOf(order.value(QStringLiteral("Reference"))) + kReferenceMark;
    if (referenceSize > 0)
        reference = reference.left(referenceSize);
    const qint64 newId = insertRow(QStringLiteral("Orders"), order, QStringLiteral("Order ID"),
        { { QStringLiteral("REFERENCE"), reference } });

    // A new project has no lines yet, so its first free group is 1. A fan's lines share their
    // group number; each change of number in the sorted lines starts the next group.
    qint64 group = 1;
    double sourceGroup = numberOf(lines.first().value(QStringLiteral("Group ID")));
    for (const QSqlRecord& line : lines) {
        double lineGroup = numberOf(line.value(QStringLiteral("Group ID")));
        if (lineGroup != sourceGroup) {
            sourceGroup = lineGroup;
            ++group;
        }
        insertRow(QStringLiteral("Order Details"), line, QStringLiteral("Order Detail ID"),
            { { QStringLiteral("GROUP ID"), group }, { QStringLiteral("ORDER ID"), newId } });
    }

    const QList<QSqlRecord> items = gPriceDb->rows(
        QStringLiteral("Select * from %1.[Orders - Non Tarno Items] where [Order ID]=?").arg(kSource),
        { sourceId });
    for (const QSqlRecord& item : items)
        insertRow(QStringLiteral("Orders - Non Tarno Items"), item, QStringLiteral("Notes ID"),
            { { QStringLiteral("ORDER ID"), newId } });
}

void copyProjects(int referenceSize)
{
    const QList<QSqlRecord> orders
        = gPriceDb->rows(QStringLiteral("Select * from %1.[Orders] order by rowid").arg(kSource));
    for (const QSqlRecord& order : orders) {
        const QList<QSqlRecord> lines = gPriceDb->rows(
            QStringLiteral("Select * from %1.[Order Details] where [Order ID]=? order by [Group ID]")
                .arg(kSource),
            { order.value(QStringLiteral("Order ID")) });
        if (lines.isEmpty())
            continue;
        gPriceDb->inTransaction([&] { copyProject(order, lines, referenceSize); });
    }
}

} // namespace

void ImportProjectsFromDatabase(const QString& path)
{
    if (sameFile(path, gPriceDbPath)) {
        MsgBox(QStringLiteral("Source and destination locations must be different"), MsgOk | MsgInformation);
        return;
    }
    try {
        if (!gPriceDb)
            throw DbError(QStringLiteral("The price database is not open."));
        // A file that is not a database, or not a price/order database, fails here.
        if (!QFileInfo(path).isFile())
            throw DbError(QStringLiteral("Could not find file '%1'.").arg(path));
        (void)SqlDatabase::openFile(path, true);
        // Read before the other file is attached: its [Orders] would answer as well.
        const int referenceSize = textSize(*gPriceDb, QStringLiteral("Orders"), QStringLiteral("Reference"));
        gPriceDb->attach(path, kSource);
        try {
            copyProjects(referenceSize);
        } catch (...) {
            try {
                gPriceDb->detach(kSource);
            } catch (const DbError&) {
                // The failure that ended the copy is the one to report.
            }
            throw;
        }
        gPriceDb->detach(kSource);
    } catch (const DbError& error) {
        ShowError(error.description());
        return;
    } catch (const std::exception& error) {
        ShowError(QString::fromStdString(error.what()));
        return;
    }
    MsgBox(QStringLiteral("Import Projects Complete."), MsgOk | MsgInformation);
}
