#include "shell/project_import.h"

#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"
#include "shell/project_rows.h"

#include <QFileInfo>
#include <QHash>
#include <stdexcept>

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

// One project with its lines and its other-maker items; its new key.
qint64 copyProject(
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
    return newId;
}

// The projects of a source file that a copy stopped part-way had copied (their key there: ours),
// by the file's full path: copying from that file again leaves them out, as long as our copy is
// there, so that the copy goes on where it stopped rather than copying them twice. A copy that
// runs to its end forgets its file, and the next copies every project again.
QHash<QString, QHash<QString, qint64>>& CopiedBeforeAStop()
{
    static QHash<QString, QHash<QString, qint64>> copied;
    return copied;
}

void ResetProjectImport()
{
    CopiedBeforeAStop().clear();
}

const platform::ModuleReset kReset("shell/project_import", &ResetProjectImport);

QString sourceKey(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

bool projectIsOurs(qint64 orderId)
{
    return gPriceDb->scalar(QStringLiteral("Select count(*) from [Orders] where [Order ID]=?"), { orderId })
               .toInt()
        > 0;
}

// A project of the source as a list names it: its reference, or its place in that database.
QString projectName(const QSqlRecord& order)
{
    const QString reference = textOf(order.value(QStringLiteral("Reference")));
    return reference.isEmpty() ? QStringLiteral("the project without a name (number %1 of that database)")
                                     .arg(textOf(order.value(QStringLiteral("Order ID"))))
                               : QStringLiteral("'%1'").arg(reference);
}

// "'A', 'B' and 'C' are", naming at most ten.
QString namesAre(QStringList names)
{
    constexpr qsizetype kNamed = 10;
    QString last;
    if (names.size() > kNamed) {
        last = QStringLiteral("%1 other projects").arg(names.size() - kNamed);
        names = names.first(kNamed);
    } else {
        last = names.takeLast();
    }
    const QString verb = names.isEmpty() ? QStringLiteral(" is") : QStringLiteral(" are");
    return names.isEmpty() ? last + verb
                           : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last + verb;
}

// A copy the machine stopped, told in full.
class CopyStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void copyProjects(SqlDatabase& source, const QString& key)
{
    Destination to;
    QHash<QString, qint64>& copied = CopiedBeforeAStop()[key];
    QStringList copiedNames;
    const QList<QSqlRecord> orders = source.rows(QStringLiteral("Select * from [Orders] order by rowid"));
    for (const QSqlRecord& order : orders) {
        const QList<QSqlRecord> lines = source.rows(
            QStringLiteral("Select * from [Order Details] where [Order ID]=? order by [Group ID]"),
            { order.value(QStringLiteral("Order ID")) });
        if (lines.isEmpty())
            continue;
        const QString sourceId = textOf(order.value(QStringLiteral("Order ID")));
        const auto earlier = copied.constFind(sourceId);
        if (earlier != copied.constEnd() && projectIsOurs(earlier.value())) {
            copiedNames << projectName(order);
            continue;
        }
        try {
            qint64 newId = 0;
            gPriceDb->inTransaction([&] { newId = copyProject(source, to, order, lines); });
            copied.insert(sourceId, newId);
            copiedNames << projectName(order);
        } catch (const DbError& error) {
            // A full disk, a database that may not be written or another program using it: the
            // user is told which projects are in, and that copying again brings only the others.
            const QString refusal = PriceWriteRefusalText(error,
                copiedNames.isEmpty() ? QStringLiteral("The projects could not be copied")
                                      : QStringLiteral("Not every project could be copied"),
                QStringLiteral("import the projects again"));
            if (!refusal.isEmpty()) {
                QString text = refusal;
                if (!copiedNames.isEmpty())
                    text += QStringLiteral(" %1 copied already; importing again copies only the others.")
                                .arg(namesAre(copiedNames));
                throw CopyStopped(text.toStdString());
            }
            // One project the tables refuse stops the copy: the user is told which, and what of
            // the copy is done.
            const QString reference = textOf(order.value(QStringLiteral("Reference")));
            const QString project = reference.isEmpty()
                ? QStringLiteral("The project without a name (number %1 of that database)").arg(sourceId)
                : QStringLiteral("The project '%1'").arg(reference);
            throw DbError(
                QStringLiteral("%1 could not be imported: %2  The projects before it were imported; it "
                               "and those after it were not.")
                    .arg(project, error.description()),
                error.engineCode());
        }
    }
    CopiedBeforeAStop().remove(key);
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
        copyProjects(*source, sourceKey(path));
    } catch (const CopyStopped& stopped) {
        ShowError(QString::fromStdString(stopped.what()));
        return;
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(
            error, QStringLiteral("The projects could not be copied"), QStringLiteral("copy them again")));
        return;
    }
    MsgBox(QStringLiteral("Import Projects Complete."), MsgOk | MsgInformation);
}
