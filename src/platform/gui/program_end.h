#pragma once
// The end of a program by the system rather than by its Exit: SIGTERM (a logout, a shutdown, a
// kill), SIGHUP (its terminal gone) and SIGINT (Ctrl+C), and the desktop session's request to
// save before it logs out. Without this the signals end the process on the spot and whatever
// Exit would have written is lost.

#include <QString>
#include <chrono>
#include <functional>

class QWidget;

namespace platform {

struct SystemEndHandlers {
    // What the program's Exit writes and releases, its open windows' closings included, done
    // without a question (beginSystemEnd). The process ends right after, with code 0, wherever
    // the program stood (a dialog open, a search under way): none of its code runs again once its
    // files and databases are closed.
    std::function<void()> endNow;
    // The session's request to save at logout: what Exit writes is written now; the program runs
    // on, as the session then closes its windows (or ends it by a signal) itself.
    std::function<void()> saveForSession;
    // What the program holds for its run and gives up however it ends (the folder's lock and its
    // socket), alone: the end when a command did not return in time, whose closing does not run.
    std::function<void()> release = {};
};

// The end never runs a closing inside a command: a closing that ran there would find the command
// half done (a fan off the cart and not yet on the bench, a copy not yet made a group of its own)
// and keep it so. When the end comes while a command runs, the command's open boxes and dialogs
// end, innermost first, as their Esc ends them, and every box and dialog it would show after that
// gets the same answer without being shown (a picker, an input box and a window count as
// cancelled); a progress step lets events run as before. Once the command has returned, the end
// runs from the event loop as it runs when no command does. A command that has not returned when
// the wait's bound passes (30 seconds) is not waited for: the process ends without the closing,
// which would act on the command's half-done state; only `release` runs, and the removals. The
// bound is kept from outside the program's own thread too: when that thread has not ended the
// process a short while after the bound (it is blocked in a read that does not return, and has
// perhaps not even seen the signal), a watchdog ends it without the closing, removing only the
// files held for the run (HeldForTheRun); the next start finds the rest as after SIGKILL. A
// closing that has begun is never cut short.
//
// Once the end has come, a further TERM, HUP or INT (a logout's HUP right after its TERM, Ctrl+C
// pressed twice) is the same end: the wait goes on, and the closing runs whole and once. SIGKILL
// ends a closing that hangs.

// A command handler under way: a click, a key, a menu's command, a window's close box. The
// program's application (CommandApplication) opens one around each such input it dispatches;
// tests open one around a handler they call.
class RunningCommand {
public:
    RunningCommand();
    ~RunningCommand();
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;
};

// A modal window the user works in for a while (the cart window), open for as long as it is
// shown. The command that opened it does not count while it is up: only the commands run inside
// it do, and its own window is not among those ended as Esc ends them.
class WorkFrame {
public:
    explicit WorkFrame(QWidget* window);
    ~WorkFrame();
    WorkFrame(const WorkFrame&) = delete;
    WorkFrame& operator=(const WorkFrame&) = delete;
};

// Whether a command runs in the innermost work frame.
bool commandRunning();
// Whether the end has come and waits for the running command to return.
bool endWaitsForCommand();

// Installs the handlers for the rest of the run. The signal handler itself only writes a byte to a
// socket, and one to the watchdog's pipe; the handlers run in the program's own thread from its
// event loop. A signal after the
// first changes nothing. A signal that the program was started with ignored (HUP and INT under
// nohup or in a shell's background job) stays ignored.
void installSystemEndHandlers(SystemEndHandlers handlers);

// The program's own closing (its Exit, once its questions are answered) begins to write: from here
// it runs whole, as the closing of the system's end does. The end that comes meanwhile (or that
// waited for the questions) is this closing: it starts nothing of its own, the watchdog stands
// back, and nobody answers from then on: the closing's boxes go as at the system's end
// (beginSystemEnd), one up then ending as its Esc ends it. Before this call, the end comes as it
// comes to any command.
void beginOwnClosing();

// Tests: the handlers without the signals, and the end delivered as a signal delivers it
// (deliverSystemEnd), the process's end replaced by `processEnds`, which returns. The state of the
// end goes back to the start with the modules' reset.
void setSystemEndHandlers(SystemEndHandlers handlers);
void deliverSystemEnd();
void setProcessEndForTests(std::function<void()> processEnds);
// How long the end waits for a running command (30 seconds; tests shorten it), the watchdog's
// bound included. Back to 30 seconds with the modules' reset.
void setCommandWaitBound(std::chrono::milliseconds bound);

// From here on nobody is there to answer: message boxes go to the standard error stream and are
// answered with their first button (OK, Yes: the work is kept), and a window that would be shown
// modally is not shown (its caller goes on as if it had closed at once, with what it was filled
// with). systemEnding() then says so to the closings that ask the user. The signal's end calls it
// before endNow; tests call it to run a closing as the system's end runs it.
void beginSystemEnd();
// True once beginSystemEnd ran (until the tests' reset).
bool systemEnding();
// A line on the standard error stream, under the program's title, that says what the system's
// end kept ("Pricing: project ... kept with its lines").
void tellKeptAtSystemEnd(const QString& what);

// A file that stands for what the program holds for its run (its folder's lock file, its local
// socket), registered by its path for the life of the object. When the watchdog ends the process
// at the bound, where no code of the program's own thread can run, it removes these files by
// their paths; the holder's own release removes them otherwise, after the object is gone.
class HeldForTheRun {
public:
    explicit HeldForTheRun(const QString& path);
    ~HeldForTheRun();
    HeldForTheRun(const HeldForTheRun&) = delete;
    HeldForTheRun& operator=(const HeldForTheRun&) = delete;
};

// What only a destructor removes (a file or folder the program made for a while: a workbook handed
// to the spreadsheet program, a folder of its own in the temporary folder). The system's end runs
// no destructor, so it runs the removals registered here, the latest first, after endNow. A
// removal is registered for the life of the object that holds it.
class RemovedAtSystemEnd {
public:
    explicit RemovedAtSystemEnd(std::function<void()> remove);
    ~RemovedAtSystemEnd();
    RemovedAtSystemEnd(const RemovedAtSystemEnd&) = delete;
    RemovedAtSystemEnd& operator=(const RemovedAtSystemEnd&) = delete;

    // The system's end: each registered removal, once.
    static void removeAll();

private:
    std::function<void()> mRemove;
};

} // namespace platform
