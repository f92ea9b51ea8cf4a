#pragma once
// The real implementations of the message, shell and dialog services, for a program with a
// window system. Tests never install these.

#include <memory>

namespace platform {

class DialogService;
class MessageService;
class ShellService;

void installDesktopServices();

// The desktop's message service on its own: real message boxes, each wide enough for its whole
// title (installDesktopServices installs one).
std::shared_ptr<MessageService> makeDesktopMessageService();

// The desktop's shell service on its own (installDesktopServices installs one).
std::shared_ptr<ShellService> makeDesktopShellService();

// The desktop's file pickers, input box and printer set-up on their own (installDesktopServices
// installs them).
std::shared_ptr<DialogService> makeDesktopDialogService();

} // namespace platform
