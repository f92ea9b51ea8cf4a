#include "coils/kelvane_main.h"

#include "coils/coils_ini.h"
#include "coils/engine/coil_state.h"
#include "coils/form3.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/command_application.h"
#include "platform/gui/desktop_services.h"
#include "platform/gui/program_end.h"
#include "platform/interrupted_saves.h"
#include "platform/message_service.h"
#include "platform/module_state.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

QString KelvaneProgramFolder()
{
    QString home = qEnvironmentVariable("KELVANE_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    // The fan program's folder when it has none set: its application data folder (organisation
    // and application both "Zephal13").
    QString fanFolder = qEnvironmentVariable("ZEPHAL13_HOME");
    if (fanFolder.isEmpty())
        fanFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                        .filePath(QStringLiteral("Zephal13/Zephal13"));
    return platform::resolvePath(QDir::cleanPath(QDir(fanFolder).absolutePath()), QStringLiteral("KELVANE"));
}

namespace {

// The start-up has read Coils.ini and shown the quick selector: from here on the system's end
// writes Coils.ini as Exit does.
bool gStarted = false;
const platform::ModuleReset kReset("coils/kelvane_main", [] { gStarted = false; });

bool SaveCoilsIni()
{
    using namespace coils;
    QString error;
    if (WriteCoilsIni(KelvaneProgramFolder(), preparedByInfo(), coilState(), &error))
        return true;
    platform::MsgBox(
        coilsIniNotWrittenAtEndMessage(KelvaneProgramFolder(), error), platform::MsgOk, coilProgramTitle());
    return false;
}

} // namespace

bool QuitCoilProgram(bool askFirst)
{
    if (askFirst && !coils::ConfirmQuit())
        return false;
    SaveCoilsIni();
    platform::dialogService().endProgram(0);
    return true;
}

QString KelvaneVersionCaption()
{
    return QStringLiteral("Kelvane Coil Selection  -  Version %1.%2.%3")
        .arg(ZEPHAL_VERSION_MAJOR)
        .arg(ZEPHAL_VERSION_MINOR)
        .arg(ZEPHAL_VERSION_PATCH);
}

platform::SystemEndHandlers KelvaneEndHandlers()
{
    // Ended by the system (a logout, a shutdown, kill, Ctrl+C): Coils.ini is written as Exit
    // writes it, without asking whether to quit. The windows write nothing else as they close:
    // what the preferences window holds is the prepared-by block already. Before the start-up is
    // done the program has not read Coils.ini yet, or has not started: the end writes nothing.
    return { .endNow =
                 [] {
                     if (gStarted && SaveCoilsIni())
                         platform::tellKeptAtSystemEnd(
                             QStringLiteral("the prepared-by block and the coil settings kept in Coils.ini"));
                 },
        .saveForSession =
            [] {
                if (gStarted)
                    SaveCoilsIni();
            },
        // The program holds no lock.
        .release = {} };
}

bool StartKelvane(const std::function<void(platform::SystemEndHandlers)>& takeTheEnd)
{
    gStarted = false;
    // Taken before the start-up, so that no signal ends the program on the spot.
    takeTheEnd(KelvaneEndHandlers());
    // What saves of Coils.ini killed half-way left beside it goes before the file is read.
    platform::InterruptedSaves().removeOf(coils::CoilsIniPath(KelvaneProgramFolder()));
    if (!createForm3()->Form_Load()) {
        destroyForm3();
        return false;
    }
    gStarted = true;
    return true;
}

int RunKelvane(int argc, char** argv)
{
    platform::CommandApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    QApplication::setQuitOnLastWindowClosed(true);
    platform::setApplicationTitle(coils::coilProgramTitle());
    platform::installDesktopServices();

    if (!StartKelvane(platform::installSystemEndHandlers))
        return 1;
    int code = app.exec();
    destroyForm3();
    return code;
}
