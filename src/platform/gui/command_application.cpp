/*
 * Wraps the delivery of a user's command input in a RunningCommand object, and passes other events
 * straight to QApplication.
 */
#include "platform/gui/command_application.h"

#include "platform/gui/program_end.h"

#include <QEvent>

namespace platform {

CommandApplication::CommandApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool CommandApplication::runsCommand(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
        return true;
    case QEvent::Close:
        // The window's close box; a window the program closes itself does so inside a command.
        return event->spontaneous();
    // Paints, timers and mouse moves, for example, land here.
    default:
        return false;
    }
}

bool CommandApplication::notify(QObject* receiver, QEvent* event)
{
    if (!runsCommand(event))
        return QApplication::notify(receiver, event);
    // Named, so that it lives until the handlers return, nested event loops included; an unnamed
    // temporary would end at once.
    const RunningCommand command;
    return QApplication::notify(receiver, event);
}

} // namespace platform
