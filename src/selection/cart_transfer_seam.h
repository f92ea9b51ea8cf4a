#pragma once
// The pricing cart as the selection windows reach it. The cart lives in a part of the program
// that comes after this one, so it installs this call when its commands register; until then
// "Configure Fan && Submittal" stays greyed.

#include <functional>

struct CartTransferSeam {
    // Writes the current selection into the transfer table and shows the cart modally.
    std::function<void()> transferSelection;
    bool available() const { return bool(transferSelection); }
};

// The one seam of the program; empty until the cart registers.
CartTransferSeam& CartTransfer();
