#pragma once
// One window of a kind at a time, made when it is first used: what every such window of the
// program shares. A window derives from SingleWindow beside its Qt base, declares it a friend
// (its constructor stays private) and hands sInstance to its base's constructor where that base
// takes it (UnloadableDialog and the bases built on it clear it as the window unloads); the
// pointer also clears itself when the window is deleted. Other windows and the tests reach the window through
// Form::instance() and Form::isLoaded().

#include "shell/gui/unloadable_dialog.h"
#include "shell/main_window_seam.h"

#include <QPointer>

// The window that a newly made window belongs to.
enum class WindowOwner {
    None, // none: a window of its own
    MainWindow, // the main window: the tool windows its menu opens
    CurrentWindow, // the window a dialog opened from code belongs to: the modal one, else the active one
    Caller, // the window that instance(owner) names; none when it names none
    CallerElseCurrentWindow, // the window that instance(owner) names, else the current window
};

// When the window's Form_Load runs: from its own constructor (or it has none), or once the new
// window is made and instance() returns it, for a Form_Load that reaches its window through
// instance() or unloads it again (instance() then returns nullptr).
enum class WindowLoad { ByConstructor, AfterMaking };

template <typename Form, WindowOwner kOwner, WindowLoad kLoad = WindowLoad::ByConstructor>
class SingleWindow {
    static constexpr bool kCallerNamesOwner
        = kOwner == WindowOwner::Caller || kOwner == WindowOwner::CallerElseCurrentWindow;

public:
    // The loaded window, or a new one when none is loaded.
    static Form* instance() requires(!kCallerNamesOwner) { return load(nullptr); }
    static Form* instance(QWidget* owner = nullptr) requires(kCallerNamesOwner) { return load(owner); }
    // True while a window of the kind is loaded.
    static bool isLoaded() { return !sInstance.isNull(); }

    // For a run that works a window of the kind unseen while the user may have one open: within
    // the scope instance() makes a window of the run's own, unloaded as the scope ends, and the
    // window the user had open is the one again afterwards, untouched.
    class SetAside {
    public:
        SetAside()
            : mAside(sInstance)
        {
            sInstance = nullptr;
        }
        ~SetAside()
        {
            // A window that refuses to unload would otherwise be left behind unseen.
            if (sInstance && sInstance != mAside && !sInstance->unload())
                sInstance->deleteLater();
            sInstance = mAside;
        }
        SetAside(const SetAside&) = delete;
        SetAside& operator=(const SetAside&) = delete;

    private:
        QPointer<Form> mAside;
    };

protected:
    // The one window; empty while none is loaded.
    static inline QPointer<Form> sInstance;

private:
    static Form* load(QWidget* owner)
    {
        if (!sInstance) {
            sInstance = make(owner);
            if constexpr (kLoad == WindowLoad::AfterMaking)
                sInstance->Form_Load();
        }
        return sInstance;
    }

    static Form* make(QWidget* owner)
    {
        if constexpr (kOwner == WindowOwner::None)
            return new Form();
        else if constexpr (kOwner == WindowOwner::MainWindow)
            return new Form(MainWindow().widget());
        else if constexpr (kOwner == WindowOwner::CurrentWindow)
            return new Form(UnloadableDialog::currentOwnerWindow());
        else if constexpr (kOwner == WindowOwner::Caller)
            return new Form(owner);
        else
            return new Form(owner ? owner : UnloadableDialog::currentOwnerWindow());
    }
};

// The window flags the program's windows share: a fixed-size tool window of the main window with
// a minimise box, a fixed-size dialog with a system menu, and a fixed-size box with only a close
// box.
inline constexpr Qt::WindowFlags kToolWindowFlags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint
    | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint
    | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
    | Qt::MSWindowsFixedSizeDialogHint;
inline constexpr Qt::WindowFlags kFixedBoxFlags
    = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
