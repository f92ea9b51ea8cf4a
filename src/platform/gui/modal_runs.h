#pragma once
// The modal loops of the program's dialogs and the windows above them. A dialog's loop belongs to
// the dialog and to every window it sits in (its parents, up to the top): none of those windows is
// freed while the loop runs. A window that goes meanwhile (its unload, a window deleted on close, a
// parent's deletion) first ends the running dialogs inside it, innermost first, as their Esc ends
// them; its deletion waits until the last of their loops has returned. So the code that opened the
// dialog (a handler of that very window, a dialog made on its stack or made with new and deleted
// after its loop) finds the window and the dialog whole, and frees the dialog once.
//
// Every modal dialog of the program runs through runModal, the message boxes and the desktop's
// file, print and mail dialogs as well as the windows.

class QDialog;
class QWidget;

namespace platform {

// Runs the dialog's modal loop (QDialog::exec) and returns its result.
int runModal(QDialog& dialog);

// The box or dialog ended as its Esc ends it: a box by its escape button, a dialog by reject(),
// another window by its close.
void endAsEscape(QWidget* window);

} // namespace platform
