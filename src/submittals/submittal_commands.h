#pragma once
// The main window's commands whose windows belong to the submittals part of the program, and the
// viewer of a report page file named on the command line.

struct MainWindowSeam;

void RegisterSubmittalCommands(const MainWindowSeam& main);
