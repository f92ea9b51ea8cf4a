#pragma once
// Plugs the customer cards and the maker's contact box into the program: the main window's
// commands 2 "&Project Name/Contractor Contact Info" and 76 "Contact Brulex/Tarno Industries...",
// and the cart's "Project Name" button through ProjectServices() (cart/cart_window_seam.h).

struct MainWindowSeam;

// The main window's two commands join only when there is a main window.
void RegisterCardCommands(const MainWindowSeam& main);
