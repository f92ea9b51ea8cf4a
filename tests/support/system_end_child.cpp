// A program that the platform tests end as the system ends the real ones (SIGTERM, SIGHUP,
// SIGINT). Arguments: the file its end writes (beside it the lock it holds for its run and a file
// it made for a while, which the end removes) and where the signal finds it: "" at its event loop,
// "dialog" in a modal dialog open outside any command, "command" in a command's question box
// (more boxes and a dialog follow in the same command), "stubborn" in a command's dialog that
// neither Esc nor its close box closes, "working" in a command's question box, after which the
// command works on for a while (progress steps), "hanging" the same with a command that never
// returns; "blocked" with its own thread blocked in a read that never returns (the signal never
// read), "stuck" in a command's question box, after which the command blocks in such a read (the
// end already waiting for it), "exit" in its own Exit's closing, begun by a command (the signal
// comes while it writes; the event loop then ends and the program returns 0). A third argument may ask for a
// "slow" closing, which lets events run for a while before it writes the file, a "long" one, which blocks its
// thread for longer than the watchdog waits, and set the end's wait for the command ("bound=<ms>"). It says
// "ready" on its standard output once the signal can come, and what its command got from each box
// and dialog; its closing says "the closing began" and a message box of its end, both on its
// standard error.

#include "platform/dialog_service.h"
#include "platform/event_points.h"
#include "platform/files.h"
#include "platform/gui/command_application.h"
#include "platform/gui/desktop_services.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"

#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

void sayReady()
{
    std::puts("ready");
    std::fflush(stdout);
}

void say(const QString& line)
{
    std::puts(qPrintable(line));
    std::fflush(stdout);
}

// A dialog that Esc and its close box leave open.
class StubbornDialog : public QDialog {
public:
    void reject() override { }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Says "ready" once the modal window it is watching for is up.
void sayReadyWhenModal()
{
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, watch, [watch] {
        if (!QApplication::activeModalWidget())
            return;
        watch->deleteLater();
        sayReady();
    });
    watch->start(10);
}

// Progress steps for a while (or for ever).
void workFor(int ms)
{
    QElapsedTimer working;
    working.start();
    while (ms < 0 || working.elapsed() < ms) {
        platform::letEventsRun();
        QThread::msleep(2);
    }
}

// The program's own thread blocked in a read that never returns, as on a disk that does not
// answer: a pipe whose writing end nobody writes to. The end's signals do not interrupt it.
[[noreturn]] void blockInARead()
{
    int pipe[2] = { -1, -1 };
    if (::pipe(pipe) != 0)
        std::abort();
    char byte = 0;
    for (;;)
        [[maybe_unused]] const ssize_t got = ::read(pipe[0], &byte, 1);
}

// A command that works on after its question, and returns after a while or never, or blocks.
void runWorkingCommand(const QString& where)
{
    sayReadyWhenModal();
    say(QStringLiteral("the question answered %1")
            .arg(platform::MsgBox(QStringLiteral("Delete this fan?"), platform::MsgYesNoCancel)));
    if (where == QLatin1String("stuck"))
        blockInARead();
    workFor(where == QLatin1String("hanging") ? -1 : 300);
    say(QStringLiteral("the command returned"));
}

// The command the user started: a question, then what follows it in the same command.
void runCommand(bool stubborn)
{
    sayReadyWhenModal();
    if (stubborn) {
        StubbornDialog dialog;
        say(QStringLiteral("the dialog ended with %1").arg(dialog.exec()));
    } else {
        say(QStringLiteral("the question answered %1")
                .arg(platform::MsgBox(QStringLiteral("Delete this fan?"), platform::MsgYesNoCancel)));
    }
    say(QStringLiteral("the next box answered %1")
            .arg(platform::MsgBox(QStringLiteral("Keep the copy?"), platform::MsgYesNo)));
    bool shown = false;
    const int result = platform::dialogService().showModal(QStringLiteral("frmSaveCart"), [&shown] {
        shown = true;
        return 1;
    });
    say(QStringLiteral("the dialog %1 with %2").arg(shown ? "shown" : "not shown").arg(result));
    say(QStringLiteral("the command returned"));
}

// The user presses the command's button with the space bar: the application counts the key's
// handler as a running command.
void pressWithTheSpaceBar(QPushButton* button)
{
    button->show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(button, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(button, &release);
}

} // namespace

int main(int argc, char** argv)
{
    platform::CommandApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    const QString ended = arguments[1];
    const QString where = arguments.value(2);
    const QString options = arguments.value(3);
    const bool slowClosing = options.contains(QLatin1String("slow"));
    const bool longClosing = options.contains(QLatin1String("long"));
    if (const qsizetype bound = options.indexOf(QLatin1String("bound=")); bound >= 0)
        platform::setCommandWaitBound(std::chrono::milliseconds(options.mid(bound + 6).toInt()));
    platform::installDesktopServices();
    QLockFile lock(ended + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return 2;
    const platform::HeldForTheRun held(lock.fileName());
    // A file the program makes for a while, which only a destructor would remove.
    const QString made = ended + QStringLiteral(".made");
    if (!platform::writeFileAtomic(made, QByteArray("made for a while\n")))
        return 2;
    const platform::RemovedAtSystemEnd removed([made] { platform::deleteFileQuietly(made); });
    // What Exit writes, which the system's end writes too.
    const auto closing = [&] {
        std::fputs("the closing began\n", stderr);
        std::fflush(stderr);
        if (slowClosing)
            workFor(200);
        if (longClosing)
            std::this_thread::sleep_for(std::chrono::seconds(4));
        platform::writeFileAtomic(ended, QByteArray("written at the end\n"));
        lock.unlock();
        platform::MsgBox(QStringLiteral("said at the end"));
    };
    platform::installSystemEndHandlers(
        { .endNow = closing, .saveForSession = {}, .release = [&] { lock.unlock(); } });
    bool exited = false;
    if (where == QLatin1String("exit")) {
        // The user's Exit, its questions answered: its closing runs in the command, then the
        // event loop ends.
        auto* button = new QPushButton(QStringLiteral("Exit"));
        QObject::connect(button, &QPushButton::clicked, button, [&] {
            platform::beginOwnClosing();
            sayReady();
            closing();
            exited = true;
            QCoreApplication::quit();
        });
        QTimer::singleShot(0, button, [button] { pressWithTheSpaceBar(button); });
    }
    QTimer::singleShot(0, [where] {
        if (where == QLatin1String("exit"))
            return;
        if (where == QLatin1String("command") || where == QLatin1String("stubborn")
            || where == QLatin1String("working") || where == QLatin1String("hanging")
            || where == QLatin1String("stuck")) {
            auto* button = new QPushButton(QStringLiteral("Delete Fan"));
            QObject::connect(button, &QPushButton::clicked, button, [where] {
                if (where == QLatin1String("working") || where == QLatin1String("hanging")
                    || where == QLatin1String("stuck"))
                    runWorkingCommand(where);
                else
                    runCommand(where == QLatin1String("stubborn"));
            });
            pressWithTheSpaceBar(button);
            return;
        }
        if (where == QLatin1String("blocked")) {
            sayReady();
            blockInARead();
        }
        if (where != QLatin1String("dialog")) {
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
    if (!exited)
        return 3;
    // As the destructors of a program that returns from main remove it.
    platform::deleteFileQuietly(made);
    return 0;
}
