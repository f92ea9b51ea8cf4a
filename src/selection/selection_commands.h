#pragma once
// The main window's commands whose windows belong to the selection part of the program.

class MenuForm;

void RegisterSelectionCommands(MenuForm* form);
