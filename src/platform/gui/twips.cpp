/*
 * Converts between twips and pixels, each axis with its own logical DPI, which is asked of the
 * primary screen on every call.
 */
#include "platform/gui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {
namespace {
double dpiX()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // Without a screen or a usable DPI, 96 stands in, which also keeps the callers from dividing
    // by zero.
    return dpi > 0 ? dpi : 96.0;
}
double dpiY()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}
} // namespace

double TwipsPerPixelX()
{
    return 1440.0 / dpiX();
}
double TwipsPerPixelY()
{
    return 1440.0 / dpiY();
}
int TwipsToPixelsX(double twips)
{
    return int(std::lround(twips / TwipsPerPixelX()));
}
int TwipsToPixelsY(double twips)
{
    return int(std::lround(twips / TwipsPerPixelY()));
}
int PixelsToTwipsX(double pixels)
{
    return int(std::lround(pixels * TwipsPerPixelX()));
}
int PixelsToTwipsY(double pixels)
{
    return int(std::lround(pixels * TwipsPerPixelY()));
}

QRect TwipsRect(double left, double top, double width, double height)
{
    // Position and size are rounded separately, so equal widths stay equal wherever the box
    // stands, while adjoining edges can differ by a pixel.
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

} // namespace platform
