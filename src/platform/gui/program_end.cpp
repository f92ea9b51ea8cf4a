#include "platform/gui/program_end.h"

#include "platform/dialog_service.h"
#include "platform/gui/modal_runs.h"
#include "platform/message_service.h"
#include "platform/module_state.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr std::array kEndSignals { SIGTERM, SIGHUP, SIGINT };

// The socket pair through which a signal reaches the event loop: [1] written by the handler, [0]
// watched by the loop.
int gSignalSocket[2] = { -1, -1 };
// The pipe through which the signal wakes the watchdog: [1] written by the handler, [0] read by
// the watchdog's thread.
int gWatchdogPipe[2] = { -1, -1 };
SystemEndHandlers gHandlers;
bool gSystemEnding = false;
// The end has come (the first signal's): every later one is the same end.
bool gEndTaken = false;
// The program's own closing (its Exit) has begun: an end that comes is that closing.
bool gOwnClosing = false;

// The work frames, the outermost (the program's own event loop) first, each with the commands
// running in it.
struct Frame {
    QPointer<QWidget> window;
    int commands = 0;
};
std::vector<Frame>& frames()
{
    static std::vector<Frame> stack(1);
    return stack;
}

// The end that waits for a command: the timer that ends its boxes and dialogs, and the one that
// stops the wait.
bool gEndWaits = false;
QPointer<QTimer> gCloser;
QPointer<QTimer> gWaitBound;
// The window being ended and how long it has been.
QPointer<QWidget> gEnding;
QElapsedTimer gEndingFor;
std::function<void()> gProcessEnds;

// How often the boxes and dialogs above the work frame are looked at; how long a dialog whose
// Esc did not end it has until its close box ends it, and until it is hidden; how long the end
// waits for a command at all.
constexpr int kCloseTickMs = 50;
constexpr int kCloseBoxAfterMs = 500;
constexpr int kForcedAfterMs = 2000;
constexpr std::chrono::milliseconds kWaitBound { 30000 };
// Read by the watchdog's thread as well.
std::atomic<std::chrono::milliseconds> gWaitBoundFor = kWaitBound;
// The program's own thread ends the process at the bound when it can (its lock and socket
// closed, its temporary files removed); the watchdog gives it this long after the bound before
// it ends the process itself.
constexpr std::chrono::milliseconds kOwnThreadsTurn { 2000 };

// Who has taken the end, as the program's own thread and the watchdog's see it. Once the closing
// has begun it runs whole: the watchdog stands back (SIGKILL ends a closing that hangs).
enum class EndStage { Open, Closing, Released, Cut };
std::atomic<EndStage> gStage = EndStage::Open;

// The program's own thread takes the end for its closing or for its release at the bound; false
// once the watchdog has cut the end and is ending the process.
bool takeTheEnd(EndStage stage)
{
    EndStage seen = gStage.load();
    while (seen != EndStage::Cut && !gStage.compare_exchange_weak(seen, stage)) { }
    return seen != EndStage::Cut;
}

// The watchdog is ending the process: the program's own thread does nothing more.
[[noreturn]] void waitForTheCut()
{
    for (;;)
        ::pause();
}

// What the watchdog reads: the paths of the files held for the run, by their holders, and the
// program's title. Never destroyed: the watchdog may look at it while the process exits.
struct Watched {
    std::mutex mutex;
    std::vector<std::pair<const HeldForTheRun*, std::string>> held;
    std::string title;
};
Watched& watched()
{
    static Watched* const state = new Watched;
    return *state;
}

void stopWaiting()
{
    gEndWaits = false;
    // The end may run from either timer's own timeout.
    for (QTimer* timer : { gCloser.data(), gWaitBound.data() }) {
        if (!timer)
            continue;
        timer->stop();
        timer->deleteLater();
    }
    gCloser = nullptr;
    gWaitBound = nullptr;
    gEnding = nullptr;
}

const ModuleReset kReset("platform/program_end", [] {
    gSystemEnding = false;
    gEndTaken = false;
    gOwnClosing = false;
    gStage = EndStage::Open;
    gWaitBoundFor = kWaitBound;
    stopWaiting();
    frames().assign(1, Frame {});
    gProcessEnds = nullptr;
    gHandlers = {};
});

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
    if (gWatchdogPipe[1] >= 0) {
        [[maybe_unused]] const ssize_t woken = ::write(gWatchdogPipe[1], &byte, 1);
    }
    errno = savedErrno;
}

// The line said on the standard error stream when the end did not wait for its closing.
std::string withoutClosingText(const char* cause)
{
    std::array<char, 160> text {};
    std::snprintf(text.data(), text.size(), "ended without its closing: %s within %g seconds", cause,
        double(gWaitBoundFor.load().count()) / 1000.0);
    return text.data();
}

// The watchdog: the program's own thread reads the signal only when it runs events, and a read
// that does not return (a dialog's folder on a disk that does not answer) would hold the end for
// ever. From the first signal on, the watchdog gives the end its bound and the program's own
// thread its turn; if the closing has not begun by then, it ends the process itself. It touches
// neither the databases nor any of Qt's objects, whose owner may be in the middle of a change:
// it says so on the standard error stream, removes the files held for the run by their paths,
// and ends the process with code 0, as the bound's end on the program's own thread does. What
// else is left (the workbench on disk, the temporary orders, temporary files) the next start
// finds as after SIGKILL.
void watchTheEnd()
{
    // The end signals are the handler's, on the program's own threads.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (const int signal : kEndSignals)
        sigaddset(&endSignals, signal);
    ::pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    char byte = 0;
    while (::read(gWatchdogPipe[0], &byte, 1) < 0 && errno == EINTR) { }
    timespec until {};
    ::clock_gettime(CLOCK_MONOTONIC, &until);
    const std::chrono::nanoseconds wait = gWaitBoundFor.load() + kOwnThreadsTurn;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    until.tv_sec += time_t(seconds.count());
    until.tv_nsec += long((wait - seconds).count());
    if (until.tv_nsec >= 1000000000L) {
        until.tv_nsec -= 1000000000L;
        ++until.tv_sec;
    }
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) { }

    EndStage stage = EndStage::Open;
    if (!gStage.compare_exchange_strong(stage, EndStage::Cut)) {
        if (stage == EndStage::Closing)
            return;
        // The program's own thread began its release at the bound and said so, but has not
        // ended the process since: its release hangs too.
    } else {
        const std::string line
            = watched().title + ": " + withoutClosingText("the program did not answer") + "\n";
        [[maybe_unused]] const ssize_t said = ::write(STDERR_FILENO, line.data(), line.size());
    }
    {
        const std::lock_guard lock(watched().mutex);
        for (const auto& held : watched().held)
            ::unlink(held.second.c_str());
    }
    std::_Exit(0);
}

void startWatchdog()
{
    if (::pipe2(gWatchdogPipe, O_CLOEXEC) != 0) {
        std::perror("The program cannot watch its end");
        gWatchdogPipe[0] = gWatchdogPipe[1] = -1;
        return;
    }
    // One byte wakes it; a full pipe must not block the handler.
    ::fcntl(gWatchdogPipe[1], F_SETFL, ::fcntl(gWatchdogPipe[1], F_GETFL) | O_NONBLOCK);
    std::thread(watchTheEnd).detach();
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

// While the end waits for a command: each box the command shows is answered as its Esc answers
// it, without being shown. What was answered goes to the standard error stream.
class EscapeAnsweringMessages : public MessageService {
public:
    int show(const MessageRequest& request) override
    {
        const int answer = EscapeAnswer(request.style);
        std::fprintf(stderr, "[%s] %s (%s)\n", qPrintable(request.caption), qPrintable(request.text),
            answer == ResultCancel       ? "Cancel"
                : answer == ResultNo     ? "No"
                : answer == ResultIgnore ? "Ignore"
                                         : "OK");
        return answer;
    }
};

// A window that is not shown returns its rejected result, 0, as its Esc would.
class EscapingDialogService : public CancellingDialogService {
public:
    // The end follows the command.
    void endProgram(int) override { }
    int showModal(const QString&, const std::function<int()>&) override { return 0; }
};

// The process ends, with code 0 as after Exit, however the end went.
void endProcess()
{
    RemovedAtSystemEnd::removeAll();
    std::fflush(nullptr);
    if (gProcessEnds) {
        gProcessEnds();
        return;
    }
    std::_Exit(0);
}

// The closing runs whole, once: a signal that comes meanwhile (a logout's SIGHUP right after its
// SIGTERM, Ctrl+C pressed twice) is the same end and changes nothing; SIGKILL ends a closing that
// hangs.
void endNowAndExit()
{
    if (!takeTheEnd(EndStage::Closing))
        waitForTheCut();
    stopWaiting();
    beginSystemEnd();
    if (gHandlers.endNow)
        gHandlers.endNow();
    endProcess();
}

// The command did not return in time: its boxes are gone, so it hangs on something else. The
// closing would act on the command's half-done state (a fan off the cart and not yet on the bench)
// and keep it so, so it does not run: what the disk holds stays as the command left it, which the
// next start settles. Only what the program holds for its run is given up.
void endWithoutClosing()
{
    if (!takeTheEnd(EndStage::Released))
        waitForTheCut();
    stopWaiting();
    tellKeptAtSystemEnd(QString::fromStdString(withoutClosingText("the command under way did not return")));
    if (gHandlers.release)
        gHandlers.release();
    endProcess();
}

// The top modal window above the innermost work frame's own, or none.
QWidget* modalAboveWorkFrame()
{
    QWidget* top = QApplication::activeModalWidget();
    if (!top || top == frames().back().window)
        return nullptr;
    return top;
}

// A dialog that neither Esc nor its close box ended: its modal loop ends all the same.
void endForced(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->QDialog::done(QDialog::Rejected);
    window->hide();
}

// One look at what the command has open: a menu goes, then the innermost box or dialog.
void endOpenWindows()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QWidget* window = modalAboveWorkFrame();
    if (!window) {
        gEnding = nullptr;
        return;
    }
    if (window != gEnding) {
        gEnding = window;
        gEndingFor.start();
        endAsEscape(window);
        return;
    }
    if (gEndingFor.elapsed() >= kForcedAfterMs)
        endForced(window);
    else if (gEndingFor.elapsed() >= kCloseBoxAfterMs)
        window->close();
}

// The end runs once the innermost frame's commands have returned, from the event loop.
void endWhenCommandsReturned()
{
    if (!gEndWaits || frames().back().commands > 0)
        return;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (gEndWaits && frames().back().commands == 0)
                endNowAndExit();
        },
        Qt::QueuedConnection);
}

void waitForCommand()
{
    gEndWaits = true;
    setMessageService(std::make_shared<EscapeAnsweringMessages>());
    setDialogService(std::make_shared<EscapingDialogService>());
    if (!qApp)
        return;
    gCloser = new QTimer(qApp);
    QObject::connect(gCloser, &QTimer::timeout, gCloser, [] { endOpenWindows(); });
    gCloser->start(kCloseTickMs);
    gWaitBound = new QTimer(qApp);
    gWaitBound->setSingleShot(true);
    QObject::connect(gWaitBound, &QTimer::timeout, gWaitBound, [] { endWithoutClosing(); });
    gWaitBound->start(gWaitBoundFor.load());
    // The box or dialog up now ends at once; what the command opens later is not shown.
    QTimer::singleShot(0, qApp, [] {
        if (gEndWaits)
            endOpenWindows();
    });
}

// The end came while the program's own closing runs: it is that closing, which goes on whole.
// Nobody is there to answer from now on: the boxes the closing shows go as at the system's end, and
// one it has up now ends as its Esc ends it.
void endInOwnClosing()
{
    stopWaiting();
    beginSystemEnd();
    if (!qApp)
        return;
    gCloser = new QTimer(qApp);
    QObject::connect(gCloser, &QTimer::timeout, gCloser, [] { endOpenWindows(); });
    gCloser->start(kCloseTickMs);
}

void endOnSignal()
{
    // Every signal that came so far is this one end; the socket is emptied without waiting.
    std::array<char, 64> bytes {};
    while (::recv(gSignalSocket[0], bytes.data(), bytes.size(), MSG_DONTWAIT) > 0) { }
    deliverSystemEnd();
}

} // namespace

RunningCommand::RunningCommand()
{
    ++frames().back().commands;
}

RunningCommand::~RunningCommand()
{
    Frame& frame = frames().back();
    if (frame.commands > 0)
        --frame.commands;
    endWhenCommandsReturned();
}

WorkFrame::WorkFrame(QWidget* window)
{
    frames().push_back(Frame { window, 0 });
}

WorkFrame::~WorkFrame()
{
    if (frames().size() > 1)
        frames().pop_back();
    endWhenCommandsReturned();
}

bool commandRunning()
{
    return frames().back().commands > 0;
}

bool endWaitsForCommand()
{
    return gEndWaits;
}

void setSystemEndHandlers(SystemEndHandlers handlers)
{
    gHandlers = std::move(handlers);
}

void deliverSystemEnd()
{
    // A further signal, while the end waits for the command or while its closing runs, is the
    // same end: nothing starts again.
    if (gOwnClosing) {
        if (!gSystemEnding)
            endInOwnClosing();
        return;
    }
    if (gEndTaken || gEndWaits || gSystemEnding)
        return;
    gEndTaken = true;
    if (commandRunning()) {
        waitForCommand();
        return;
    }
    endNowAndExit();
}

void beginOwnClosing()
{
    if (!takeTheEnd(EndStage::Closing))
        waitForTheCut();
    gOwnClosing = true;
    // An end that came while the questions were up waited for them; now it is this closing.
    if (gEndTaken && !gSystemEnding)
        endInOwnClosing();
}

void setProcessEndForTests(std::function<void()> processEnds)
{
    gProcessEnds = std::move(processEnds);
}

void setCommandWaitBound(std::chrono::milliseconds bound)
{
    gWaitBoundFor = bound;
}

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
        watched().title = applicationTitle().toStdString();
        startWatchdog();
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

HeldForTheRun::HeldForTheRun(const QString& path)
{
    std::string local = QFile::encodeName(path).toStdString();
    const std::lock_guard lock(watched().mutex);
    watched().held.emplace_back(this, std::move(local));
}

HeldForTheRun::~HeldForTheRun()
{
    const std::lock_guard lock(watched().mutex);
    std::erase_if(watched().held, [this](const auto& held) { return held.first == this; });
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
