#pragma once
// Layouts of the program are in twips (1440 per logical inch, 15 per pixel at 96 DPI); these
// turn them into pixels of the primary screen and back.

#include <QRect>

namespace platform {

double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
int PixelsToTwipsX(double pixels);
int PixelsToTwipsY(double pixels);
// A box given as left, top, width, height in twips.
QRect TwipsRect(double left, double top, double width, double height);

} // namespace platform
