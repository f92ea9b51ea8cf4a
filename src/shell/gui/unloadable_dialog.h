#pragma once
// The unloading that the program's single-instance dialogs share: the closing request
// (Form_QueryUnload) may keep the dialog open; otherwise Form_Unload runs, the modal loop ends,
// the window's "one instance" pointer is cleared at once (the next use loads a fresh window)
// and the window is deleted when control returns to the event loop; a modal dialog of its own
// that is up ends first, and the window waits for its loop to return (platform/gui/modal_runs.h).
// The close box and Escape take the same way.

#include <QDialog>
#include <QPointer>
#include <functional>

class UnloadableDialog : public QDialog {
public:
    // The closing request: setting cancel keeps the dialog open. Nothing refuses by default.
    virtual void Form_QueryUnload(bool& cancel) { (void)cancel; }
    // Runs the closing request and, when nothing cancels, unloads; a modal run then answers
    // `result`. False when the dialog stays open; true when it unloads now or already has.
    bool unload(int result = QDialog::Accepted);

    // Shows the dialog modally, owned by the given window (none: as it stands) and, when asked,
    // centred on it; returns the dialog's result.
    int execOwnedBy(QWidget* owner, bool centred);
    // The window a dialog opened from code belongs to: the modal one, else the active one.
    static QWidget* currentOwnerWindow();

protected:
    // instance is the window's own one-instance pointer; unloading clears it while it still
    // points at this window.
    template <typename Form>
    UnloadableDialog(QPointer<Form>& instance, QWidget* parent, Qt::WindowFlags flags = {})
        : QDialog(parent, flags)
        , mForgetInstance([&instance](QObject* self) {
            if (static_cast<QObject*>(instance.data()) == self)
                instance = nullptr;
        })
    {
    }

    // What the window does as it goes, once the closing request has passed.
    virtual void Form_Unload() { }
    // True from the moment the dialog unloads: late focus events then leave the fields alone.
    bool isUnloading() const { return mUnloading; }

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    std::function<void(QObject*)> mForgetInstance;
    bool mUnloading = false;
};
