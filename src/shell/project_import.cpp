#include "shell/project_import.h"

#include "platform/db_error.h"
#include "platform/db_write_refusal.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/sqlite_check.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"
#include "shell/project_rows.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>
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

// Texts arrive as the other installation's release stored them, and are copied whole.
struct Destination {
    ProjectRowWriter orders { *gPriceDb, QStringLiteral("Orders"), TextWidths::AsStored };
    ProjectRowWriter lines { *gPriceDb, QStringLiteral("Order Details"), TextWidths::AsStored };
    ProjectRowWriter items { *gPriceDb, QStringLiteral("Orders - Non Tarno Items"), TextWidths::AsStored };
};

// One project with its lines and its other-maker items.
void copyProject(
    Destination& to, const QSqlRecord& order, const QList<QSqlRecord>& lines, const QList<QSqlRecord>& items)
{
    QString reference = textOf(order.value(QStringLiteral("Reference"))) + kReferenceMark;
    const int referenceSize = to.orders.column(QStringLiteral("Reference")).size;
    if (referenceSize > 0)
        reference = reference.left(referenceSize);
    const qint64 newId = to.orders.insert(
        fieldsOf(order, QStringLiteral("Order ID"), { { QStringLiteral("REFERENCE"), reference } }));

    // A new project has no lines yet, so its first free group is 1. A fan's lines share their
    // group number; each change of number in the sorted lines starts the next group.
    qint64 group = 1;
    double sourceGroup = lines.isEmpty() ? 0 : numberOf(lines.first().value(QStringLiteral("Group ID")));
    for (const QSqlRecord& line : lines) {
        double lineGroup = numberOf(line.value(QStringLiteral("Group ID")));
        if (lineGroup != sourceGroup) {
            sourceGroup = lineGroup;
            ++group;
        }
        to.lines.insert(fieldsOf(line, QStringLiteral("Order Detail ID"),
            { { QStringLiteral("GROUP ID"), group }, { QStringLiteral("ORDER ID"), newId } }));
    }
    for (const QSqlRecord& item : items)
        to.items.insert(
            fieldsOf(item, QStringLiteral("Notes ID"), { { QStringLiteral("ORDER ID"), newId } }));
}

// Whether the machine refused a write of ours (a full disk, a database that may not be written,
// another program using it), or SQLite ended the copy's transaction by itself: not the value.
bool machineRefused(const DbError& error)
{
    return platform::IsMachineFailure(error) || !gPriceDb->transactionOpen();
}

// The copy as its caller's user takes it up again: the finder's user runs the same command; the
// first start's migration runs once, so its user is told where the finder's Import All finds the
// earlier installation's projects.
struct CopyCaller {
    ProjectCopyCaller caller;
    QString source;

    bool firstRun() const { return caller == ProjectCopyCaller::FirstRun; }
    QString importAll() const
    {
        return QStringLiteral("\"Import All from Another Zephal\" in the Find Pricing Project window");
    }
    // The file copied from, as the boxes call it beside its path.
    QString sourceFile() const
    {
        return firstRun() ? QStringLiteral("the earlier installation's price database")
                          : QStringLiteral("the other installation's price database");
    }
    QString sourceDatabase() const
    {
        return QStringLiteral("%1 %2").arg(sourceFile(), QDir::toNativeSeparators(source));
    }
    // The outcome of a copy of which nothing is kept.
    QString noneCopied() const
    {
        return firstRun() ? QStringLiteral("None of the earlier installation's projects was copied")
                          : QStringLiteral("None of the projects was copied");
    }
    // What the user does about a damaged source, which the same copy would meet again.
    QString fromSoundCopy() const
    {
        return firstRun()
            ? QStringLiteral("Copy them from a sound copy of that file, such as a backup, with %1")
                  .arg(importAll())
            : QStringLiteral("Import the projects from a sound copy of that file, such as a backup");
    }
    // What the user does once the machine's cause is gone.
    QString copyAgain() const
    {
        return firstRun() ? QStringLiteral("copy them with %1, from %2").arg(importAll(), sourceDatabase())
                          : QStringLiteral("import the projects again");
    }
};

// The copy the machine refused: nothing of it is kept.
QString refusedByTheMachine(const DbError& error, const CopyCaller& caller)
{
    const QString text = PriceWriteRefusalText(error, caller.noneCopied(), caller.copyAgain());
    if (!text.isEmpty())
        return text;
    return QStringLiteral("%1, because the price database %2 could not be written (%3). Then %4.")
        .arg(caller.noneCopied(), QDir::toNativeSeparators(gPriceDb->path()), platform::ErrorText(error),
            caller.copyAgain());
}

// The machine refusing the read of the source (another program holding it, its disk failing the
// read) ends the copy as a refusal of our own database does: nothing of it is kept, since the
// same copy succeeds once the cause is gone. Empty for a failure of the source's content, which
// the same copy would meet again: a damaged file is no passing cause.
QString sourceRefusedByTheMachine(const std::exception& error, const CopyCaller& caller)
{
    const auto* refusal = dynamic_cast<const DbError*>(&error);
    if (!refusal || refusal->engineCode() == SQLITE_CORRUPT || !platform::IsMachineFailure(error))
        return {};
    if (IsHeldByAnotherProgram(*refusal))
        return platform::DatabaseWriteRefusalText(
            error, caller.noneCopied(), caller.sourceFile(), caller.source, caller.copyAgain());
    return QStringLiteral(
        "%1, because %2 could not be read (%3). Make sure that its disk can be read, then %4.")
        .arg(caller.noneCopied(), caller.sourceDatabase(), refusal->cause(), caller.copyAgain());
}

// The source damaged where every project is read (its list of tables, its [Orders]).
QString damagedSource(const DbError& error, const CopyCaller& caller)
{
    return QStringLiteral("%1, because %2 is damaged (%3). %4.")
        .arg(caller.noneCopied(), caller.sourceDatabase(), error.cause(), caller.fromSoundCopy());
}

// The box of a copy stopped at a project: it and those after it are not copied, the whole
// projects before it (`before` of them) are.
QString stoppedAt(const QSqlRecord& order, const QString& why, int before, const CopyCaller& caller)
{
    const QString reference = textOf(order.value(QStringLiteral("Reference")));
    const QString project = reference.isEmpty()
        ? QStringLiteral("The project without a name (number %1 of that database)")
              .arg(textOf(order.value(QStringLiteral("Order ID"))))
        : QStringLiteral("The project '%1'").arg(reference);
    QString text = QStringLiteral("%1 could not be imported: %2").arg(project, why);
    text += before == 0
        ? QStringLiteral("  No project was imported.")
        : QStringLiteral("  The projects before it were imported; it and those after it were not.");
    if (caller.firstRun())
        text += QStringLiteral("  The earlier installation's projects are in its price database %1, for %2")
                    .arg(QDir::toNativeSeparators(caller.source), caller.importAll())
            + (before == 0 ? QStringLiteral(".")
                           : QStringLiteral("; that copies the projects before it once more."));
    else if (before > 0)
        text += QStringLiteral("  Importing again copies the projects before it once more.");
    return text;
}

// A project the tables refuse.
QString refusedProject(const QSqlRecord& order, const DbError& error, int before, const CopyCaller& caller)
{
    // The conversions name the field and the value; the engine's refusal of a row does not.
    return stoppedAt(order,
        error.engineCode() != 0
            ? QStringLiteral("the price database refused one of its rows (%1).").arg(error.description())
            : error.description(),
        before, caller);
}

// A project of the source that could not be read.
QString unreadProject(
    const QSqlRecord& order, const std::exception& error, int before, const CopyCaller& caller)
{
    return stoppedAt(order,
        QStringLiteral("its rows could not be read from %1 (%2).")
            .arg(QDir::toNativeSeparators(caller.source), platform::ErrorText(error)),
        before, caller);
}

// What ended a copy early, said in full.
class CopyStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a read of the source: a refusal of the machine ends the copy, said as the source's.
template <typename Read> auto readSource(const CopyCaller& caller, Read read)
{
    try {
        return read();
    } catch (const std::exception& error) {
        const QString refused = sourceRefusedByTheMachine(error, caller);
        if (refused.isEmpty())
            throw;
        throw CopyStopped(refused.toStdString());
    }
}

// Runs a read that every project needs (the source's opening, its list of projects): a damaged
// source ends the copy before its first project, said as the source's too.
template <typename Read> auto readWholeSource(const CopyCaller& caller, Read read)
{
    try {
        return readSource(caller, read);
    } catch (const DbError& error) {
        if (error.engineCode() != SQLITE_CORRUPT)
            throw;
        throw CopyStopped(damagedSource(error, caller).toStdString());
    }
}

// A cart the other installation's window made for itself, which its end deletes.
bool temporaryCart(const QSqlRecord& order)
{
    return numberOf(order.value(QStringLiteral("System"))) != 0;
}

// Every project in one transaction: a refusal of the machine, ours or the source's, leaves
// nothing of the copy, so the same command again copies each project once. A project the tables
// refuse, or one whose rows the source cannot give, ends the copy keeping the whole projects
// before it, each of which is written under a savepoint of its own.
void copyProjects(SqlDatabase& source, const CopyCaller& caller)
{
    Destination to;
    const QList<QSqlRecord> orders = readWholeSource(
        caller, [&] { return source.rows(QStringLiteral("Select * from [Orders] order by rowid")); });
    QString stop;
    int copied = 0;
    try {
        gPriceDb->inTransaction([&] {
            for (const QSqlRecord& order : orders) {
                const QVariant sourceId = order.value(QStringLiteral("Order ID"));
                QList<QSqlRecord> lines;
                QList<QSqlRecord> items;
                try {
                    readSource(caller, [&] {
                        lines = source.rows(
                            QStringLiteral(
                                "Select * from [Order Details] where [Order ID]=? order by [Group ID]"),
                            { sourceId });
                        if (!lines.isEmpty() || !temporaryCart(order))
                            items = source.rows(
                                QStringLiteral("Select * from [Orders - Non Tarno Items] where [Order ID]=?"),
                                { sourceId });
                    });
                } catch (const CopyStopped&) {
                    throw;
                } catch (const std::exception& error) {
                    stop = unreadProject(order, error, copied, caller);
                    return;
                }
                // Our end keeps a project of lines, or of other makers' items alone (a quotation
                // the user wants) unless it is a temporary cart; one with neither would go there.
                if (lines.isEmpty() && items.isEmpty())
                    continue;
                gPriceDb->execute(QStringLiteral("SAVEPOINT copied_project"));
                try {
                    copyProject(to, order, lines, items);
                    gPriceDb->execute(QStringLiteral("RELEASE copied_project"));
                    ++copied;
                } catch (const DbError& error) {
                    if (machineRefused(error))
                        throw CopyStopped(refusedByTheMachine(error, caller).toStdString());
                    gPriceDb->execute(QStringLiteral("ROLLBACK TO copied_project"));
                    gPriceDb->execute(QStringLiteral("RELEASE copied_project"));
                    stop = refusedProject(order, error, copied, caller);
                    return;
                }
            }
        });
    } catch (const DbError& error) {
        // The commit, or a savepoint of ours: the transaction is rolled back whole.
        throw CopyStopped(refusedByTheMachine(error, caller).toStdString());
    }
    if (!stop.isEmpty())
        throw CopyStopped(stop.toStdString());
}

} // namespace

ProjectCopyEnd CopyProjectsFromDatabase(const QString& path, ProjectCopyCaller caller)
{
    if (sameFile(path, gPriceDbPath))
        return { QStringLiteral("Source and destination locations must be different"), false };
    const CopyCaller copy { caller, path };
    try {
        if (!gPriceDb)
            throw DbError(QStringLiteral("The price database is not open."));
        // Opened read-only on a connection of its own, so that nothing of the copy can
        // change the other installation's files; a change its program left unfinished is
        // rolled back on a private copy of them. A file that is not a database, or not a
        // price/order database, fails here or at its first read.
        std::unique_ptr<SqlDatabase> source
            = readWholeSource(copy, [&] { return SqlDatabase::openFile(path, true); });
        copyProjects(*source, copy);
    } catch (const CopyStopped& stopped) {
        return { QString::fromStdString(stopped.what()), true };
    } catch (const std::exception& error) {
        return { PriceWriteFailureText(error, QStringLiteral("The projects could not be copied"),
                     QStringLiteral("copy them again")),
            true };
    }
    return { QStringLiteral("Import Projects Complete."), false };
}

void SayProjectCopyEnd(const ProjectCopyEnd& end)
{
    if (end.failed)
        ShowError(end.text);
    else
        MsgBox(end.text, MsgOk | MsgInformation);
}

void ImportProjectsFromDatabase(const QString& path, ProjectCopyCaller caller)
{
    SayProjectCopyEnd(CopyProjectsFromDatabase(path, caller));
}
