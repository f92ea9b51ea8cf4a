/*
 * Both commands run from a file dialog to a closing message box and work on the shared handle
 * gPriceDb. Export completes the chosen name, settles whether a file may be replaced, and lets
 * ExportProjectFile do the work, giving each of its failure results its own message. Import checks
 * the file, then has StoreProjectFile read it through a ProjectFileReader inside one transaction.
 * Both test the handle inside their try block, so a database that is not open is reported the same
 * way as one that fails during the work.
 */
#include "projects/project_file_commands.h"

#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "projects/project_file.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace platform;

namespace {

const QString kDialogTitle = QStringLiteral("Export Project Filename");
const QString kFilter = QStringLiteral("Zephal Project Files (*.zpf)");

// The dialog's default extension for a name typed without one.
QString withExtension(const QString& path)
{
    // "job" becomes "job.zpf" and "job.txt" stays as typed. A file that really exists without an
    // extension also keeps its name, so it can still be picked.
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).isFile())
        return path + QStringLiteral(".zpf");
    return path;
}

QString reportsFolder()
{
    return resolvePath(gDataPath, QStringLiteral("Reports"));
}

} // namespace

void ExportProject(int32_t orderId)
{
    QString path
        = dialogService().getSaveFileName(kDialogTitle, reportsFolder(), kFilter, ReplaceAsked::ByCaller);
    if (path.isEmpty())
        return;
    // The name is completed before the existence test, so that typing "job" asks about job.zpf,
    // the file that will really be written. The dialog cannot ask this itself, as it only knows
    // the name as typed; hence ReplaceAsked::ByCaller.
    path = withExtension(path);
    // The write replaces a file of the name in any letter case, so the question asks about it too.
    if ((QFileInfo::exists(path) || fileExists(path))
        && AskYesNo(QStringLiteral("That file already exists.  Do you want to overwrite it?")) != ResultYes)
        return;
    try {
        if (!gPriceDb)
            throw DbError(QStringLiteral("The price database is not open."));
        QString error;
        // Both failure results return from inside the switch, so only Written reaches the success
        // message at the end.
        switch (ExportProjectFile(*gPriceDb, orderId, platform::now(), path, &error)) {
        case ProjectExport::Written:
            break;
        case ProjectExport::NoProject:
            MsgBox(QStringLiteral("Project Data was not found.  Nothing to Export"), MsgOk | MsgInformation);
            return;
        case ProjectExport::NotWritten: {
            // A full disk is said as the program's other saves say it, with what to do.
            const QString full = diskFullReason(error);
            // An empty reason means the failure was not a full disk, and then the writer's own
            // error text is shown.
            MsgBox(full.isEmpty() ? error + QStringLiteral(".  Project was not exported")
                                  : cannotWriteText(QStringLiteral("The project could not be exported"),
                                      QStringLiteral("the project file"), path, false, full,
                                      QStringLiteral("export it again")),
                MsgOk | MsgCritical);
            return;
        }
        }
    } catch (const std::exception& error) {
        // Another program holding the price database stops even the reading: said in the
        // program's words, as at Import.
        ShowError(PriceWriteFailureText(error,
            QStringLiteral("The project could not be exported to %1").arg(QDir::toNativeSeparators(path)),
            QStringLiteral("export it again")));
        return;
    }
    MsgBox(QStringLiteral("Zephal Project was Exported to ") + path, MsgOk | MsgInformation);
}

int32_t ImportProject()
{
    QString path = dialogService().getOpenFileName(kDialogTitle, reportsFolder(), kFilter);
    if (path.isEmpty())
        return 0;
    path = withExtension(path);
    if (!QFileInfo(path).isFile()) {
        AskYesNo(QStringLiteral("Could not locate that file.  No project was imported."));
        return 0;
    }
    const QString shown = QDir::toNativeSeparators(path);
    // Declared outside the try because the transaction's lambda fills it. Each failure path
    // returns a literal 0 instead of this variable, so an id assigned before a failing commit does
    // not reach the caller.
    int32_t orderId = 0;
    try {
        if (!gPriceDb)
            throw DbError(QStringLiteral("The price database is not open."));
        QFile file(path);
        // Thrown as a DbError so that an unreadable file is reported by the handler below; no
        // transaction has begun at this point.
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Could not read %1: %2").arg(shown, file.errorString()));
        ProjectFileReader reader(file);
        gPriceDb->inTransaction([&] { orderId = StoreProjectFile(*gPriceDb, reader); });
    } catch (const ProjectFileRefused& refused) {
        ShowError(QStringLiteral("%1 is not a project file: %2.  No project was imported.")
                      .arg(shown, refused.reason()));
        return 0;
    } catch (const DbError& error) {
        // An empty refusal means the helper has no special wording for this error; the database's
        // own description is shown instead.
        const QString refusal = PriceWriteRefusalText(error,
            QStringLiteral("The project of %1 could not be imported").arg(shown),
            QStringLiteral("import it again"));
        ShowError(refusal.isEmpty()
                ? QStringLiteral("The project of %1 could not be imported: %2  No project was imported.")
                      .arg(shown, error.description())
                : refusal);
        return 0;
    } catch (const std::exception& error) {
        // Handlers are tried in order, so this general one has to stay after the two specific
        // ones.
        ShowError(PriceWriteFailureText(error));
        return 0;
    }
    MsgBox(QStringLiteral("Zephal Project was Imported."), MsgOk | MsgInformation);
    return orderId;
}
