#pragma once
// Every part of the program that keeps state between windows (the current selection, the drive
// result, the cart's dialog answers...) gives it one reset, which puts all of it back to its value
// at program start, and registers that reset here. ResetAllModules() runs them all: the test
// program runs it before every test, so that no test sees what an earlier one left behind.
//
// A part registers from the file that defines its state, with a file-scope ModuleReset object:
// a program that links none of that state then has nothing of it to reset either.

#include <QStringList>
#include <functional>

namespace platform {

class ModuleReset {
public:
    // `name` names the part, as RegisteredModules() lists it.
    ModuleReset(const char* name, std::function<void()> reset);
};

// Runs every registered reset, in the order the parts registered.
void ResetAllModules();

// The names of the registered parts, in the order they run.
QStringList RegisteredModules();

} // namespace platform
