// A program that the platform tests end as the system ends the real ones (SIGTERM, SIGHUP,
// SIGINT). Arguments: the file its end writes (beside it the lock it holds for its run and a file
// it made for a while, which the end removes) and, with "dialog", a modal dialog that is open when
// the signal comes. It says "ready" on its standard output once the signal can come; a message box
// of its end goes to its standard error.

#include "platform/files.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QDialog>
#include <QLockFile>
#include <QTimer>
#include <cstdio>

namespace {

void sayReady()
{
    std::puts("ready");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    const QString ended = arguments[1];
    const bool inDialog = arguments.value(2) == QLatin1String("dialog");
    QLockFile lock(ended + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return 2;
    // A file the program makes for a while, which only a destructor would remove.
    const QString made = ended + QStringLiteral(".made");
    if (!platform::writeFileAtomic(made, QByteArray("made for a while\n")))
        return 2;
    const platform::RemovedAtSystemEnd removed([made] { platform::deleteFileQuietly(made); });
    platform::installSystemEndHandlers({ .endNow =
                                             [&] {
                                                 platform::writeFileAtomic(
                                                     ended, QByteArray("written at the end\n"));
                                                 lock.unlock();
                                                 platform::MsgBox(QStringLiteral("said at the end"));
                                             },
        .saveForSession = {} });
    QTimer::singleShot(0, [inDialog] {
        if (!inDialog) {
            sayReady();
            return;
        }
        QDialog dialog;
        QTimer::singleShot(0, &dialog, sayReady);
        dialog.exec();
        std::puts("the dialog closed");
    });
    app.exec();
    std::puts("the event loop ended");
    return 3;
}
