#pragma once
// The clean-up when the main window closes, apart from closing the other windows.

#include <cstdint>
#include <functional>

// Deletes the temporary cart orders ([Orders] rows whose [System] is true) but the one kept for the
// next start, and the mark of the cart's project with them; errors ignored.
void DeleteTemporaryOrders();

// The project whose workbench fan a closing nobody answers (the system's end) could not place in
// its cart: the end leaves its bench lines, as a kill leaves them, for the next start to place,
// and keeps the project though it has no line.
void KeepWorkbenchForNextStart(int32_t orderId);
// The project kept so, or 0.
int32_t WorkbenchKeptForNextStart();

// Deletes the bench lines of every project but the one kept for the next start, and the input
// kept beside them, in one transaction; errors ignored.
void EmptyWorkbenchesAtEnd();

// The system's end (a logout, a shutdown, kill, Ctrl+C) once the main window is up: a step the
// signal interrupted is undone, the other windows close (`closeOtherWindows`, each keeping what
// its closing writes), then the temporary orders go and FinishShutdown runs, as at Exit.
void EndAtSystemEnd(const std::function<void()>& closeOtherWindows);

// Everything after the other windows have closed: the curve picture, the bench lines, the
// orders without lines (but the one whose fan is kept for the next start, and those holding what
// was kept of a fan the start could not place), the catalogue folder, Setup.Dta,
// the price/order database and the downloaded files. When a program update has been launched, Setup.Dta and
// the downloads stay as they are, but the databases close all the same.
void FinishShutdown();

// Closes the catalogue folder and the price/order database. Every way out of the program calls
// it before main() returns: a database left open would be closed during the process's exit,
// after QtSql's registry of connections is gone, and the program would end with a crash.
void CloseDatabases();
