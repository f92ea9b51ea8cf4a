#pragma once
// The quick submittal as the selection windows reach it. Its window lives in a part of the
// program that comes after this one, so it installs this call when its commands register; until
// then "Quick Submittal" stays greyed.

#include <functional>

class QWidget;

struct QuickSubmittalSeam {
    // Shows the quick submittal modally over the owner for the current selection.
    std::function<void(QWidget* owner)> show;
    bool available() const { return bool(show); }
};

// The one seam of the program; empty until the submittals register.
QuickSubmittalSeam& QuickSubmittal();
