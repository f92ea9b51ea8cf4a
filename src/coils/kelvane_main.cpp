#include "coils/kelvane_main.h"

#include "coils/coils_ini.h"
#include "coils/engine/coil_state.h"
#include "coils/form3.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/command_application.h"
#include "platform/gui/desktop_services.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"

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

int RunKelvane(int argc, char** argv)
{
    platform::CommandApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    QApplication::setQuitOnLastWindowClosed(true);
    platform::setApplicationTitle(coils::coilProgramTitle());
    platform::installDesktopServices();

    Form3* form = createForm3();
    if (!form->Form_Load()) {
        destroyForm3();
        return 1;
    }
    // Ended by the system (a logout, a shutdown, kill, Ctrl+C): Coils.ini is written as Exit
    // writes it, without asking whether to quit. The windows write nothing else as they close:
    // what the preferences window holds is the prepared-by block already.
    platform::installSystemEndHandlers({ .endNow =
                                             [] {
                                                 if (SaveCoilsIni())
                                                     platform::tellKeptAtSystemEnd(QStringLiteral(
                                                         "the prepared-by block and the coil settings kept "
                                                         "in Coils.ini"));
                                             },
        .saveForSession = [] { SaveCoilsIni(); } });
    int code = app.exec();
    destroyForm3();
    return code;
}
