#pragma once
// Plugs the project finder into the program: the cart's open command reaches it through
// ProjectFinder() (cart/cart_window_seam.h).

void RegisterProjectCommands();
