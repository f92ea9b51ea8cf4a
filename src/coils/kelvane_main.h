#pragma once
// The coil program's entry: the application, the platform services, then the quick selector,
// whose load loads the design window and reads the test records.

#include "platform/gui/program_end.h"

#include <QString>
#include <functional>

// The coil program's folder (its test records, Coils.ini and job files): $KELVANE_HOME when
// set, else the folder KELVANE inside the fan program's folder ($ZEPHAL13_HOME, or the fan
// program's application data folder).
QString KelvaneProgramFolder();

// The orderly exit of every coil window: with askFirst the quit question, whose No returns
// false and ends nothing; then Coils.ini written into the program folder (a failure is said
// and the program ends all the same) and the end of the program.
bool QuitCoilProgram(bool askFirst);

// The coil program's version caption, shown on the quick selector.
QString KelvaneVersionCaption();

// What the system's end does in the coil program: once the start-up is done, Coils.ini written as
// Exit writes it; before, nothing (the program holds no lock).
platform::SystemEndHandlers KelvaneEndHandlers();

// The start-up once the application is there: the system's end taken (takeTheEnd installs the
// handlers; tests set them without the signals), the leftovers of saves of Coils.ini that were
// killed half-way removed, then the quick selector loaded. False when the start-up ended with a
// message (the quick selector gone again).
bool StartKelvane(const std::function<void(platform::SystemEndHandlers)>& takeTheEnd);

// main() of the Kelvane executable. Returns 1 when the start-up ended with a message.
int RunKelvane(int argc, char** argv);
