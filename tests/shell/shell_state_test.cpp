// The shell's state between windows and between tests: every part that keeps some registers a
// reset, and one run of all resets brings each back to its value at program start.

#include "support/module_state_check.h"
#include "support/test_support.h"

#include "platform/gui/report_engine.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/gui/single_instance.h"
#include "shell/gui/window_helpers.h"
#include "shell/pricing_settings.h"
#include "shell/series_access.h"

#include <QMenu>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs a table of entries through one shared check, each giving a step that moves some state off
// its start values and a test that is true only when those values are back. The entries cover the
// shell's globals, series access, the wave device setting, report hand-overs, the context menu and
// printer, and the single-instance lock. The steps capture the locals by reference, so these must
// outlive the call.
TEST(ShellState, OneResetOfAllPartsBringsBackTheStartValues)
{
    testing_support::TempFolder folder;
    QTableWidget grid(2, 2);
    QMenu menu;
    platform::Report report(QStringLiteral("rptStateTest"));
    // Taken before any entry runs, because the starting printer is compared with what was found
    // here and not with a fixed name.
    const QString printerBefore = CurrentPrinterName();
    // A handler the reset must let go of: its captured token is shared until then.
    auto raiseToken = std::make_shared<int>(0);

    testing_support::ExpectResetBringsBackStartValues({
        { "shell/globals", "shell globals",
            [] {
                // Each value here must differ from the one tested below, or the entry would pass
                // without a reset: the limit goes to 7 and must return to 50.
                gAppPath = QStringLiteral("/somewhere");
                gImperialUnits = false;
                gSelectionLimit = 7;
                gSubmittalTab = 3;
                gPriceField = QStringLiteral("Canada Price");
                gPriceDb = platform::SqlDatabase::openMemory();
                gDefaultTerms = QStringLiteral("Net 30");
                gDialogResult = 2;
                gBallBearingChosen = false;
                gDrive.Model = QStringLiteral("KTZ-20");
                gVfdNoteShown = -1;
                gShowPricesOnReports = false;
                gOtherItemsTotal = Currency::fromDouble(12.5);
            },
            [] {
                // Start values are not all empty or zero: the tab is 1 and several flags are true.
                // One false term fails the whole entry without telling which.
                return gAppPath.isEmpty() && gImperialUnits && gSelectionLimit == 50 && gSubmittalTab == 1
                    && gPriceField == QLatin1String("US Price") && !gPriceDb && gDefaultTerms.isEmpty()
                    && gDialogResult == 0 && gBallBearingChosen && gDrive.Model.isEmpty()
                    && gVfdNoteShown == 0 && gShowPricesOnReports && gOtherItemsTotal == Currency();
            } },
        { "shell/series_access", "series access",
            [] {
                gSeriesAccess.Access585C = true;
                gSeriesAccess.AccessSecondBrand = true;
            },
            [] { return !gSeriesAccess.Access585C && !gSeriesAccess.AccessSecondBrand; } },
        { "shell/pricing_settings", "wave output device", [] { SetHasWaveOutputDevice(true); },
            [] { return !HasWaveOutputDevice(); } },
        { "shell/gui/report_services", "report hand-overs",
            [&] {
                // This is the address of a local, so a pointer left after the test would dangle.
                gEmailReportObject = &report;
                gCartPriceStyle = [] { return 1; };
            },
            [] { return gEmailReportObject == nullptr && !gCartPriceStyle; } },
        { "shell/gui/window_helpers", "context menu hook and printer",
            [&] {
                HookContextMenu(&grid, &menu);
                SelectPrinterFromList(QStringLiteral("Plotter"), { QStringLiteral("Plotter") });
            },
            [&] { return !IsContextMenuHooked() && CurrentPrinterName() == printerBefore; } },
        { "shell/gui/single_instance", "single-instance lock and raise handler",
            [&] {
                ASSERT_TRUE(AcquireSingleInstance(folder.path()));
                // The handler's copy lifts the token's count above 1. The enclosing lambda holds
                // the token by reference and adds nothing, so the count returns to 1 once the
                // handler is destroyed.
                SetRaiseHandler([raiseToken] { ++*raiseToken; });
            },
            [&] {
                // Only once the handler is gone: then whether a copy starting now gets the folder.
                if (raiseToken.use_count() != 1)
                    return false;
                // Taking the lock changes state again, so it is released before the answer is
                // returned.
                const bool folderFree = AcquireSingleInstance(folder.path());
                ReleaseSingleInstance();
                return folderFree;
            } },
    });
}

} // namespace
