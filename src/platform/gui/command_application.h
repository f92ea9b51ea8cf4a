#pragma once
// The programs' application: each input of the user that runs a command (a click, a key, a
// shortcut, a context menu, the wheel, a window's close box) is dispatched as a running command
// (platform::RunningCommand), so that the system's end waits for the command to return.

#include <QApplication>

namespace platform {

class CommandApplication : public QApplication {
public:
    CommandApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Whether the event is the user's input that runs a command.
    static bool runsCommand(const QEvent* event);
};

} // namespace platform
