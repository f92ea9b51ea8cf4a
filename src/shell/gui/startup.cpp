#include "shell/gui/startup.h"

#include "platform/app_settings.h"
#include "platform/db_error.h"
#include "platform/gui/command_application.h"
#include "platform/gui/desktop_services.h"
#include "platform/gui/program_end.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"
#include "shell/gui/single_instance.h"
#include "shell/messages.h"
#include "shell/setup_file.h"
#include "shell/shutdown.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <exception>
#include <optional>

using namespace platform;

namespace {

void ShowStartupError(const QString& text)
{
    MsgBox(text, MsgOk, QString::fromLatin1(kAppTitle));
}

} // namespace

bool Main(const QStringList& arguments, const CommandRegistration& registerCommands)
{
    // Stage A: nothing here stops the start-up.
    gMotorHpFactor = 1.1f;
    SetLayoutMargins(GetWindowsVersion());
    CheckRegionalSettings(true);
    gAppPath = DefaultProgramFolder();
    gLatestDataVersion = 1202;

    std::optional<RunningCommand> startingWithWindow;
    // Stage B: the first failure is shown and ends the start-up.
    try {
        if (!QDir(gAppPath).exists())
            throw DbError(
                QStringLiteral("The program folder \"%1\" does not exist. Set ZEPHAL13_HOME to a Zephal "
                               "program folder, or run scripts/run to create the demo folder.")
                    .arg(QDir::toNativeSeparators(gAppPath)));
        if (!AcquireSingleInstance(gAppPath)) {
            MsgBox(QStringLiteral("Zephal is already running"), MsgOk | MsgExclamation,
                QString::fromLatin1(kAppTitle));
            setApplicationTitle(QStringLiteral("... duplicate instance."));
            RaiseFirstInstance(gAppPath);
            return false;
        }
        SetRaiseHandler([] {
            if (MenuForm* form = menuForm()) {
                form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
                form->show();
                form->raise();
                form->activateWindow();
            }
        });

        QApplication::setOverrideCursor(Qt::WaitCursor);
        gGridHeadColor = 0x00C0FFC0; // RGB(192, 255, 192)
        gInfoBackColor = 0x80000018; // system colour 24, tool-tip background
        gRequiredFieldColor = 0x00C0C0FF; // RGB(255, 192, 192)
        QStyle* style = QApplication::style();
        gCaptionHeight = int16_t(PixelsToTwipsY(style->pixelMetric(QStyle::PM_TitleBarHeight)));
        gBorderWidth = int16_t(PixelsToTwipsX(style->pixelMetric(QStyle::PM_DefaultFrameWidth)));
        gScrollBarWidth = PixelsToTwipsX(style->pixelMetric(QStyle::PM_ScrollBarExtent));

        InitPaths();
        gHelpFile = QDir(gDataPath).filePath(QStringLiteral("help/zephal7.hlp"));

        if (!QDir(gDataPath).exists())
            throw DbError(QStringLiteral("The data folder \"%1\" does not exist.")
                              .arg(QDir::toNativeSeparators(gDataPath)));
        OpenDatabases();
        SettleInterruptedPriceMerge();
        PlaceWorkbenchFansLeftAtEnd();
        RegisterReportFileType();
        CheckPendingPriceUpdate();
        ReadAvailabilityTable();
        gPlenumWallStepAvailable = gPlenumApplyOutletLoss = gPlenumApplyWallFactors = true;
        RunFirstRunDecisions();
        WriteInstallSettings();

        MenuForm* form = createMenuForm();
        if (registerCommands)
            registerCommands(form);
        // From here the start shows the main window and may open windows of its own (a saved
        // report named on the command line, the update reminder and the updates it starts). Like a
        // command of the user's, the end that comes meanwhile waits for them: their dialogs end as
        // Esc ends them and the end runs from the event loop once the start has returned.
        startingWithWindow.emplace();
        form->Form_Load(arguments);
        form->show();
    } catch (const std::exception& error) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        ShowStartupError(platform::ErrorText(error));
        ReleaseSingleInstance();
        return false;
    }

    // After the main window is up a failure leaves the program running.
    try {
        if (WebUpdateReminderDue() && startupHooks().webUpdateReminder)
            startupHooks().webUpdateReminder();
    } catch (const std::exception& error) {
        ShowStartupError(platform::ErrorText(error));
    }
    return true;
}

void NameTheProgram()
{
    QApplication::setOrganizationName(QStringLiteral("Zephal13"));
    QApplication::setApplicationName(QStringLiteral("Zephal13"));
    // The program's title is the boxes' caption. It is not the display name: the window system
    // would add that to every window's title, and the titles carry the program's name already
    // ("Zephal 13.0 Customer/Project Information").
    setApplicationTitle(QString::fromLatin1(kAppTitle));
}

int RunZephal(int argc, char** argv, const CommandRegistration& registerCommands)
{
    platform::CommandApplication app(argc, argv);
    NameTheProgram();
    QApplication::setQuitOnLastWindowClosed(true);
    installDesktopServices();

    // However the run ends (a failed start, the main window's close, an update launched), the
    // databases close before the application and QtSql go.
    struct DatabasesClosedAtExit {
        ~DatabasesClosedAtExit() { CloseDatabases(); }
    } databasesClosed;
    // What is still waiting to be saved of the settings (a start that failed, a change made as
    // the windows went) is written while the application can still say that it could not be.
    struct SettingsSavedAtExit {
        ~SettingsSavedAtExit() { finishSettings(); }
    } settingsSaved;

    // Ended by the system (a logout, a shutdown, kill, Ctrl+C): what Exit writes is written, the
    // open windows' closings included, which keep the work without asking (the cart's bench fan
    // placed, its project kept), then the temporary orders and the workbench go and the folder's
    // lock is released. Taken from the start, so that no signal ends the program on the spot once
    // it holds the folder's lock: before the main window is made (the preferences not yet read)
    // the end leaves everything else as it was.
    installSystemEndHandlers({
        .endNow =
            [] {
                if (!menuForm()) {
                    ReleaseSingleInstance();
                    return;
                }
                EndAtSystemEnd([] { CloseOtherWindows(); });
                ReleaseSingleInstance();
            },
        // At logout the session saves first and then closes the windows, which is Exit.
        .saveForSession =
            [] {
                if (!menuForm())
                    return;
                ProcessSetupFile(false);
                syncSettings();
            },
        // A command that never returned: the workbench stays on disk as the command left it (the
        // next start places it), the temporary orders stay for the next start to delete.
        .release = [] { ReleaseSingleInstance(); },
    });
    QStringList arguments = QApplication::arguments().mid(1);
    if (!Main(arguments, registerCommands))
        return 1;
    int code = app.exec();
    destroyMenuForm();
    ReleaseSingleInstance();
    return code;
}
