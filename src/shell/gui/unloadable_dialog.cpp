/*
 * Runs each dialog's closing through unload(), which marks the dialog as unloading only after the
 * query passes, so a refused close can be requested again.
 */
#include "shell/gui/unloadable_dialog.h"

#include "platform/gui/modal_runs.h"

#include <QApplication>
#include <QCloseEvent>

bool UnloadableDialog::unload(int result)
{
    // A close requested again during the teardown counts as done, so Form_Unload runs once.
    if (mUnloading)
        return true;
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel)
        return false;
    mUnloading = true;
    Form_Unload();
    QDialog::done(result);
    mForgetInstance(this);
    // Deletion is deferred because callers such as closeEvent are still running on this object.
    deleteLater();
    return true;
}

void UnloadableDialog::closeEvent(QCloseEvent* event)
{
    if (unload())
        event->accept();
    else
        event->ignore();
}

void UnloadableDialog::reject()
{
    unload();
}

int UnloadableDialog::execOwnedBy(QWidget* owner, bool centred)
{
    if (owner && owner != this) {
        if (parentWidget() != owner)
            setParent(owner, windowFlags());
        if (centred)
            move(owner->geometry().center() - rect().center());
    }
    return platform::runModal(*this);
}

QWidget* UnloadableDialog::currentOwnerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}
