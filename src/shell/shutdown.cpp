#include "shell/shutdown.h"

#include "platform/app_settings.h"
#include "platform/files.h"
#include "platform/module_state.h"
#include "shell/globals.h"
#include "shell/setup_file.h"

using namespace platform;

namespace {

int32_t gBenchKeptForNextStart = 0;

const ModuleReset kReset("shell/shutdown", [] { gBenchKeptForNextStart = 0; });

} // namespace

void KeepWorkbenchForNextStart(int32_t orderId)
{
    gBenchKeptForNextStart = orderId;
}

int32_t WorkbenchKeptForNextStart()
{
    return gBenchKeptForNextStart;
}

void EmptyWorkbenchesAtEnd()
{
    if (!gPriceDb)
        return;
    try {
        // The input kept beside the lines goes with them, as the start that could not place them
        // said; a later start would otherwise say at every run that their lines were lost. An
        // input kept without lines (an earlier release's end deleted them) stays, as its box says,
        // until its project is opened in Pricing. So does the whole workbench of a project that
        // holds nothing else: deleted, it would leave a project of nothing, which goes below, and
        // nowhere to enter the fan again.
        const QString holdsLines
            = QStringLiteral("([Order Id] in (select [Order ID] from [Order Details]) or "
                             "[Order Id] in (select [Order ID] from [Orders - Non Tarno Items]))");
        gPriceDb->inTransaction([&holdsLines] {
            gPriceDb->execute(QStringLiteral("Delete from [Bench Placing] where [Order Id] is not ? and "
                                             "[Order Id] in (select [Order Id] from [Group Cursor]) and ")
                    + holdsLines,
                { gBenchKeptForNextStart });
            gPriceDb->execute(
                QStringLiteral("Delete from [Group Cursor] where [Order Id] is not ? and ") + holdsLines,
                { gBenchKeptForNextStart });
        });
    } catch (const DbError&) {
        // Nothing is reported at exit; lines left behind go when their project's bench loads.
    }
}

void DeleteTemporaryOrders()
{
    if (!gPriceDb)
        return;
    try {
        // A cart never named whose only fan the end could not place stays with the fan, marked as
        // the cart's, for the next start to keep and place as it keeps and places a named one's.
        gPriceDb->inTransaction([] {
            gPriceDb->execute(
                QStringLiteral("Delete from [Orders] where [System] <> 0 and [Order ID] is not ?"),
                { gBenchKeptForNextStart });
            gPriceDb->execute(QStringLiteral("Delete from [Cart Project] where [Order Id] is not ?"),
                { gBenchKeptForNextStart });
        });
    } catch (const DbError&) {
        // Nothing is reported at exit; the next start deletes them again.
    }
}

void EndAtSystemEnd(const std::function<void()>& closeOtherWindows)
{
    // A step the signal interrupted (a placing waiting on its dialog) is undone, so that the
    // closings' own writes are not rolled back with it.
    try {
        if (gPriceDb && gPriceDb->transactionOpen())
            gPriceDb->rollback();
    } catch (const std::exception&) {
        // A connection that failed so far has nothing committed to lose either.
    }
    closeOtherWindows();
    DeleteTemporaryOrders();
    FinishShutdown();
}

void FinishShutdown()
{
    if (!gDataPath.isEmpty())
        deleteFileQuietly(resolvePath(gDataPath, QStringLiteral("REPORTS/ZEPGRAPH.SVG")));

    EmptyWorkbenchesAtEnd();
    if (gPriceDb) {
        // A project that has no line is not worth keeping, named or not. Other makers' items are
        // lines too: a project of those alone is a quotation the user still wants. So is the fan
        // kept on the workbench for the next start to place (it has left the cart while it is
        // there): deleting its project would take its bench lines and kept input with it. And so
        // is a project while something of a fan the start could not place stays for the user (its
        // workbench lines or what was typed for it), as the start's box said, until the project is
        // opened in Pricing.
        try {
            gPriceDb->execute(
                QStringLiteral(
                    "Delete from [Orders] where not exists "
                    "(select 1 from [Order Details] where [Order Details].[Order ID] = [Orders].[Order ID]) "
                    "and not exists (select 1 from [Orders - Non Tarno Items] "
                    "where [Orders - Non Tarno Items].[Order ID] = [Orders].[Order ID]) "
                    "and not exists (select 1 from [Bench Placing] "
                    "where [Bench Placing].[Order Id] = [Orders].[Order ID]) "
                    "and not exists (select 1 from [Group Cursor] "
                    "where [Group Cursor].[Order Id] = [Orders].[Order ID]) "
                    "and [Order ID] is not ?"),
                { gBenchKeptForNextStart });
        } catch (const DbError&) {
            // Nothing is reported at exit; an empty project left behind goes at the next exit.
        }
    }

    gDbfDb.reset();

    // The settings changed in this run (window places, answers) go to their file while a failure
    // can still be said; also when an update takes over.
    finishSettings();

    if (gUpdateLaunched) {
        // The updater replaces the program; Setup.Dta and the downloads stay as they are.
        CloseDatabases();
        return;
    }

    ProcessSetupFile(false);
    CloseDatabases();
    deleteFileQuietly(resolvePath(gAppPath, QStringLiteral("zxweb.exe")));
    deleteFileQuietly(resolvePath(gAppPath, QStringLiteral("_web.dat")));
    deleteFileQuietly(resolvePath(gAppPath, QStringLiteral("Zephal.Dta/Database/curavail.dat")));
}

void CloseDatabases()
{
    gDbfDb.reset();
    gPriceDb.reset();
}
