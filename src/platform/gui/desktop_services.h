#pragma once
// The real implementations of the message, shell and dialog services, for a program with a
// window system. Tests never install these.

namespace platform {

void installDesktopServices();

}  // namespace platform
