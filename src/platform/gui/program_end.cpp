#include "platform/gui/program_end.h"

#include "platform/message_service.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

constexpr std::array kEndSignals { SIGTERM, SIGHUP, SIGINT };

// The socket pair through which a signal reaches the event loop: [1] written by the handler, [0]
// watched by the loop.
int gSignalSocket[2] = { -1, -1 };
SystemEndHandlers gHandlers;

// Only async-signal-safe calls here: the signal may come in the middle of anything.
extern "C" void onEndSignal(int signal)
{
    const int savedErrno = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(gSignalSocket[1], &byte, 1);
    errno = savedErrno;
}

void setSignalAction(void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals)
        ::sigaction(signal, &action, nullptr);
}

void endOnSignal()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(gSignalSocket[0], &byte, 1);
    // Asked again while ending (the end hangs, the user presses Ctrl+C twice): end at once.
    setSignalAction(SIG_DFL);
    setMessageService(nullptr);
    if (gHandlers.endNow)
        gHandlers.endNow();
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

void installSystemEndHandlers(SystemEndHandlers handlers)
{
    gHandlers = std::move(handlers);
    if (gSignalSocket[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalSocket) != 0) {
            std::perror("The program cannot watch for the system's end");
            return;
        }
        // A full socket must not block the handler; one byte in it is enough.
        ::fcntl(gSignalSocket[1], F_SETFL, ::fcntl(gSignalSocket[1], F_GETFL) | O_NONBLOCK);
        auto* notifier = new QSocketNotifier(gSignalSocket[0], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { endOnSignal(); });
#if QT_CONFIG(sessionmanager)
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager&) {
            if (gHandlers.saveForSession)
                gHandlers.saveForSession();
        });
#endif
    }
    setSignalAction(onEndSignal);
}

} // namespace platform
