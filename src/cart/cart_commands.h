#pragma once
// The cart's place in the main window: the window the hand-over opens, and the main window's
// pricing commands ("Open a Pricing File", "Price Fans/Blowers", the two pricing buttons and
// "Configure"), which open the cart with no fan handed over.

#include "shell/gui/menu_commands.h"

struct MainWindowSeam;

// The main window's cart commands.
inline constexpr int kCartMenuCommands[]
    = { ID_OPENPRICINGFILE, ID_PRICEFANS, ID_PRICINGCDN, ID_PRICINGUSA, ID_CONFIGURE };

// Installs frmCart as the cart the hand-over opens, the selection windows' Configure Fan, and
// the main window's cart commands (none without a main window).
void RegisterCartCommands(const MainWindowSeam& main);
