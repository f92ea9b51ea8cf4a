#pragma once
// The end of a program by the system rather than by its Exit: SIGTERM (a logout, a shutdown, a
// kill), SIGHUP (its terminal gone) and SIGINT (Ctrl+C), and the desktop session's request to
// save before it logs out. Without this the signals end the process on the spot and whatever
// Exit would have written is lost.

#include <functional>

namespace platform {

struct SystemEndHandlers {
    // What the program's Exit writes and releases, done without a question: from here on message
    // boxes go to the standard error stream, as nobody may be there to answer them. The process
    // ends right after, with code 0, wherever the program stood (a dialog open, a search under
    // way): none of its code runs again once its files and databases are closed.
    std::function<void()> endNow;
    // The session's request to save at logout: what Exit writes is written now; the program runs
    // on, as the session then closes its windows (or ends it by a signal) itself.
    std::function<void()> saveForSession;
};

// Installs the handlers for the rest of the run. The signal handler itself only writes a byte to a
// socket; the handlers run in the program's own thread from its event loop. A second signal while
// the first is being handled ends the process at once.
void installSystemEndHandlers(SystemEndHandlers handlers);

} // namespace platform
