#pragma once
// The main window as the other parts of the program reach it: the owner of their tool windows
// and dialogs, its command table, its menu items and its hidden picture box. The main window
// installs these calls when the start-up makes it and empties them when it goes; without a main
// window a tool window has no owner. No widget header is needed here, so every folder may use it.

#include <QList>
#include <functional>

class QAction;
class QLabel;
class QWidget;

struct MainWindowSeam {
    // The main window itself.
    std::function<QWidget*()> window;
    // Joins a handler to the command table for one or several command ids. A handler that
    // returns false leaves the menu state as it is (the program may be ending).
    std::function<void(const QList<int>& ids, std::function<bool()> handler)> setCommandHandler;
    // The menu item of a command id, or nullptr; the AMCA items carry their series code.
    std::function<QAction*(int id)> action;
    // The hidden scratch box that pictures are loaded into before they are painted scaled.
    std::function<QLabel*()> pictureBox;

    bool installed() const { return bool(window); }
    // The main window, or nullptr when there is none.
    QWidget* widget() const { return window ? window() : nullptr; }
};

// The one main window of the program; empty until the start-up makes it.
MainWindowSeam& MainWindow();
