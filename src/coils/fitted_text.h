#pragma once
// A text the user typed, set within its block of a printed page: the engineering report's
// contact blocks and caption, the submittal sheet's project and tag. Such a text has no length
// the layout can count on, yet every character of it must print inside its block, clear of the
// block beside it and of the page's right rule.

#include "platform/gui/print_surface.h"

#include <QString>
#include <QStringList>

namespace coils {

struct FittedText {
    double size = 0; // points
    // One line, or the lines of the wrapped text; put together they give the text again. A line
    // broken between words keeps the blanks of the break at its end, where they print nothing.
    QStringList lines;
};

// The text in the surface's current face (bold and italic as they are set), fitted into `width`
// (in the surface's unit): at `largest` points when it fits there on one line, else at the
// largest half-point size down to `smallest` that holds it on one line, else wrapped at
// `smallest` points over as many lines as it needs, between words where a word fits, within a
// word where one alone is wider than the block. The surface's font size is left as it was.
FittedText FitText(
    platform::PrintSurface& surface, const QString& text, double width, double largest, double smallest);

// Width of a line as it shows on the page: the blanks at its end print nothing.
double VisibleWidth(const platform::PrintSurface& surface, const QString& line);

} // namespace coils
