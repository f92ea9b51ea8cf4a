#pragma once
// The cart window as the hand-over reaches it. The window installs this call when it registers;
// until then the commands that open the cart stay greyed.

#include <functional>

struct CartWindowSeam {
    // Shows frmCart modally; returns when it closes.
    std::function<void()> showModal;

    bool installed() const { return bool(showModal); }
};

// The one seam of the program; empty until the cart window registers.
CartWindowSeam& CartWindow();
