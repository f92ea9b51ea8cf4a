#pragma once
// The fan program's entry: the start-up sequence, then the main window's event loop.

#include <QStringList>
#include <functional>

class MenuForm;

// The windows of the other parts of the program join the main window's command table and the
// start-up hooks through this call, made before the main window loads.
using CommandRegistration = std::function<void(MenuForm*)>;

// Main: runs the start-up and shows the main window. Returns false when the start-up ended
// without a main window (a second copy, or a failure that was shown).
bool Main(const QStringList& arguments, const CommandRegistration& registerCommands = {});

// The program's names: organisation and application (the settings' keys) and the title the
// message boxes carry. No display name is set, so that window titles stay as the windows set
// them.
void NameTheProgram();

// main() of the Zephal13 executable.
int RunZephal(int argc, char** argv, const CommandRegistration& registerCommands = {});
