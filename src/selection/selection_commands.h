#pragma once
// The main window's commands whose windows belong to the selection part of the program.

struct MainWindowSeam;

void RegisterSelectionCommands(const MainWindowSeam& main);
