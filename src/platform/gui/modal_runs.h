#pragma once
// The modal loops of the program's dialogs and the windows above them. A dialog's loop belongs to
// the dialog and to every window it sits in (its parents, up to the top): none of those windows is
// freed or sent away while the loop runs. A window that goes meanwhile (its unload, a window
// deleted on close, a parent's deletion, its own dismissal) first ends the running dialogs inside
// it, innermost first, as their Esc ends them; its deletion waits until the last of their loops
// has returned. So the code that opened the dialog (a handler of that very window, a dialog made on
// its stack or made with new and deleted after its loop) finds the window and the dialog whole,
// and frees the dialog once.
//
// Every modal dialog of the program runs through runModal, the message boxes and the desktop's
// file, print and mail dialogs as well as the windows.

#include <functional>

class QDialog;
class QWidget;

namespace platform {

// Runs the dialog's modal loop (QDialog::exec) and returns its result.
int runModal(QDialog& dialog);

// The box or dialog ended as its Esc ends it: a box by its escape button, a dialog by reject(),
// another window by its close.
void endAsEscape(QWidget* window);

// The window's own dismissal where it outlives it (its Cancel, Close or close box hides it, or ends
// the loop of a dialog that its opener frees later): the dialogs running inside it end first,
// innermost first, as their Esc ends them, so that none stays up alone to act for a window the
// user sent away. Then `go` takes the window off the screen (a plain hide when none is given); if
// one of those dialogs refuses to end, `go` waits until their loops have returned. A window
// minimised, or hidden to put another in its place, is not dismissed and keeps its dialogs.
void dismiss(QWidget& window, std::function<void()> go = {});

} // namespace platform
