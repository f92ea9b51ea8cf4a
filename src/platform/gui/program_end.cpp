#include "platform/gui/program_end.h"

#include "platform/dialog_service.h"
#include "platform/message_service.h"
#include "platform/module_state.h"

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
#include <vector>

namespace platform {
namespace {

constexpr std::array kEndSignals { SIGTERM, SIGHUP, SIGINT };

// The socket pair through which a signal reaches the event loop: [1] written by the handler, [0]
// watched by the loop.
int gSignalSocket[2] = { -1, -1 };
SystemEndHandlers gHandlers;
bool gSystemEnding = false;
const ModuleReset kReset("platform/program_end", [] { gSystemEnding = false; });

// The removals registered now, in the order they came.
std::vector<RemovedAtSystemEnd*>& registeredRemovals()
{
    static std::vector<RemovedAtSystemEnd*> removals;
    return removals;
}

// Only async-signal-safe calls here: the signal may come in the middle of anything.
extern "C" void onEndSignal(int signal)
{
    const int savedErrno = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(gSignalSocket[1], &byte, 1);
    errno = savedErrno;
}

// Whether the signal was ignored when the program started (nohup ignores HUP, a shell's
// background job INT): such a signal is not the program's to take.
bool ignoredFromStart(int signal)
{
    struct sigaction current { };
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The end signals the program takes, as found when the handlers were first installed.
const std::vector<int>& takenSignals()
{
    static const std::vector<int> taken = [] {
        std::vector<int> found;
        for (const int signal : kEndSignals)
            if (!ignoredFromStart(signal))
                found.push_back(signal);
        return found;
    }();
    return taken;
}

void setSignalAction(void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : takenSignals())
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (const int signal : takenSignals())
        ::sigaction(signal, &action, nullptr);
}

// A window shown modally at the end: nobody can close it, so it is not shown; its caller takes it
// as closed at once. The other dialogs count as cancelled.
class SystemEndDialogService : public CancellingDialogService {
public:
    // The end is under way already.
    void endProgram(int) override { }
    int showModal(const QString&, const std::function<int()>&) override { return 0; }
};

void endOnSignal()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(gSignalSocket[0], &byte, 1);
    // Asked again while ending (the end hangs, the user presses Ctrl+C twice): end at once.
    setSignalAction(SIG_DFL);
    beginSystemEnd();
    if (gHandlers.endNow)
        gHandlers.endNow();
    RemovedAtSystemEnd::removeAll();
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

void beginSystemEnd()
{
    gSystemEnding = true;
    // The console's service writes each box to the standard error stream and answers with its
    // first button.
    setMessageService(nullptr);
    setDialogService(std::make_shared<SystemEndDialogService>());
}

bool systemEnding()
{
    return gSystemEnding;
}

void tellKeptAtSystemEnd(const QString& what)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(applicationTitle()), qPrintable(what));
    std::fflush(stderr);
}

RemovedAtSystemEnd::RemovedAtSystemEnd(std::function<void()> remove)
    : mRemove(std::move(remove))
{
    registeredRemovals().push_back(this);
}

RemovedAtSystemEnd::~RemovedAtSystemEnd()
{
    std::erase(registeredRemovals(), this);
}

void RemovedAtSystemEnd::removeAll()
{
    // A removal may end the life of another (a folder's keeper going with it): each is taken from
    // the list before it runs.
    std::vector<RemovedAtSystemEnd*>& removals = registeredRemovals();
    while (!removals.empty()) {
        RemovedAtSystemEnd* last = removals.back();
        removals.pop_back();
        try {
            if (last->mRemove)
                last->mRemove();
        } catch (const std::exception&) {
            // A file that cannot be removed now stays; the others still go.
        }
    }
}

} // namespace platform
