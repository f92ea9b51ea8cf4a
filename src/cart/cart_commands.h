#pragma once
// The cart's place in the main window: the window the hand-over opens, and the main window's
// pricing commands (4, 19 "Price Fans/Blowers", 1041 and 1042 the pricing buttons, 1045
// "Configure"), which open the cart with no fan handed over.

class MenuForm;

// The main window's cart commands.
inline constexpr int kCartMenuCommands[] = { 4, 19, 1041, 1042, 1045 };

// Installs frmCart as the cart the hand-over opens, the selection windows' Configure Fan, and
// the main window's cart commands.
void RegisterCartCommands(MenuForm* form);
