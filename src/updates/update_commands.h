#pragma once
// Plugs the on-line services into the main window's command table: the stock look-up
// (command 1044 "Check Current Stock Availability") and the web update.

struct MainWindowSeam;

void RegisterUpdateCommands(const MainWindowSeam& main);
