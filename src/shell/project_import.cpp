#include "shell/project_import.h"

#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"
#include "shell/project_rows.h"

#include <QFileInfo>
#include <QHash>

using namespace platform;

namespace {

const QString kReferenceMark = QStringLiteral(" [Imported]");

bool sameFile(const QString& path, const QString& ours)
{
    if (path.compare(ours, Qt::CaseInsensitive) == 0)
        return true;
    // Reading our own file under a second name would copy every project into itself.
    QString a = QFileInfo(path).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(ours).canonicalFilePath();
}

// Every field of a source row but its key, with the given replacements (names in capitals).
QList<std::pair<QString, QVariant>> fieldsOf(
    const QSqlRecord& source, const QString& skipped, const QHash<QString, QVariant>& replaced)
{
    QList<std::pair<QString, QVariant>> fields;
    for (int i = 0; i < source.count(); ++i) {
        const QString name = source.fieldName(i);
        if (name.compare(skipped, Qt::CaseInsensitive) == 0)
            continue;
        auto it = replaced.constFind(name.toUpper());
        fields.append({ name, it != replaced.constEnd() ? it.value() : source.value(i) });
    }
    return fields;
}

struct Destination {
    ProjectRowWriter orders { *gPriceDb, QStringLiteral("Orders") };
    ProjectRowWriter lines { *gPriceDb, QStringLiteral("Order Details") };
    ProjectRowWriter items { *gPriceDb, QStringLiteral("Orders - Non Tarno Items") };
};

// One project with its lines and its other-maker items.
void copyProject(
    SqlDatabase& source, Destination& to, const QSqlRecord& order, const QList<QSqlRecord>& lines)
{
    const QVariant sourceId = order.value(QStringLiteral("Order ID"));
    QString reference = textOf(order.value(QStringLiteral("Reference"))) + kReferenceMark;
    const int referenceSize = to.orders.column(QStringLiteral("Reference")).size;
    if (referenceSize > 0)
        reference = reference.left(referenceSize);
    const qint64 newId = to.orders.insert(
        fieldsOf(order, QStringLiteral("Order ID"), { { QStringLiteral("REFERENCE"), reference } }));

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
        to.lines.insert(fieldsOf(line, QStringLiteral("Order Detail ID"),
            { { QStringLiteral("GROUP ID"), group }, { QStringLiteral("ORDER ID"), newId } }));
    }

    const QList<QSqlRecord> items = source.rows(
        QStringLiteral("Select * from [Orders - Non Tarno Items] where [Order ID]=?"), { sourceId });
    for (const QSqlRecord& item : items)
        to.items.insert(
            fieldsOf(item, QStringLiteral("Notes ID"), { { QStringLiteral("ORDER ID"), newId } }));
}

void copyProjects(SqlDatabase& source)
{
    Destination to;
    const QList<QSqlRecord> orders = source.rows(QStringLiteral("Select * from [Orders] order by rowid"));
    for (const QSqlRecord& order : orders) {
        const QList<QSqlRecord> lines = source.rows(
            QStringLiteral("Select * from [Order Details] where [Order ID]=? order by [Group ID]"),
            { order.value(QStringLiteral("Order ID")) });
        if (lines.isEmpty())
            continue;
        gPriceDb->inTransaction([&] { copyProject(source, to, order, lines); });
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
        // Opened read-only on a connection of its own, so that nothing of the copy can
        // change the other installation's file. A file that is not a database, or not a
        // price/order database, fails here or at its first read.
        std::unique_ptr<SqlDatabase> source = SqlDatabase::openFile(path, true);
        copyProjects(*source);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(
            error, QStringLiteral("The projects could not be copied"), QStringLiteral("copy them again")));
        return;
    }
    MsgBox(QStringLiteral("Import Projects Complete."), MsgOk | MsgInformation);
}
