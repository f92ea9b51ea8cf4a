#pragma once
// The end of a program by the system rather than by its Exit: SIGTERM (a logout, a shutdown, a
// kill), SIGHUP (its terminal gone) and SIGINT (Ctrl+C), and the desktop session's request to
// save before it logs out. Without this the signals end the process on the spot and whatever
// Exit would have written is lost.

#include <QString>
#include <functional>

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
};

// Installs the handlers for the rest of the run. The signal handler itself only writes a byte to a
// socket; the handlers run in the program's own thread from its event loop. A second signal while
// the first is being handled ends the process at once. A signal that the program was started
// with ignored (HUP and INT under nohup or in a shell's background job) stays ignored.
void installSystemEndHandlers(SystemEndHandlers handlers);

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
