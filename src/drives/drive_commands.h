#pragma once
// The main window's commands whose windows belong to the drives part of the program: the drive
// selection (15 and 1039), the amps table (32), the fan-law calculator (33), the unit converter
// (34) and the shaft calculator (35). Registering also lets the blower selection reach the drive
// window.

struct MainWindowSeam;

void RegisterDriveCommands(const MainWindowSeam& main);
// The calls through which the blower selection drives the drive window (drive_sl2_auto.cpp).
void InstallDriveWindowSeam();
