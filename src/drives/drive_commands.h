#pragma once
// The main window's commands whose windows belong to the drives part of the program: the amps
// table (32), the fan-law calculator (33), the unit converter (34) and the shaft calculator (35).

class MenuForm;

void RegisterDriveCommands(MenuForm* form);
