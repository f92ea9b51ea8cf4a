#pragma once
// The arithmetic of the cart window's layout, free of widgets so that it can be checked as
// tables of boxes: the window's own resize rule (tab strip, close and e-mail buttons, minimum
// size) and the rules that fit each tab's controls to the tab strip. All lengths are twips.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct TwipsBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const TwipsBox& other) const
    {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
};

// The boxes of one tab's controls by control name. A control placed directly on the tab is
// given in the tab strip's coordinates; a control inside a frame in its frame's coordinates.
using LayoutBoxes = QHash<QString, TwipsBox>;

// The smallest window the cart allows.
inline constexpr double kCartMinWidth = 9360;
inline constexpr double kCartMinHeight = 6720;

struct CartWindowInput {
    double width = 0; // the window's outer size
    double height = 0;
    double tabLeft = 0; // ssTab's place in the window
    double tabTop = 0;
    double closeWidth = 0; // cmdClose and cmdEmailOrder keep their widths
    double emailWidth = 0;
    double barHeight = 0; // the command bar as it is now
    double captionHeight = 0; // gCaptionHeight, gBorderWidth, gLayoutMarginX/Y
    double borderWidth = 0;
    double marginX = 0;
    double marginY = 0;
};

struct CartWindowLayout {
    // The window's size after the minimum; resized when it differs from the input.
    double width = 0;
    double height = 0;
    bool resized = false;
    TwipsBox tab; // ssTab
    double closeLeft = 0; // cmdClose
    double closeTop = 0;
    double emailLeft = 0; // cmdEmailOrder, on the close button's top
};

// The window's resize rule (the caller skips it while the window is minimised).
CartWindowLayout ArrangeCartWindow(const CartWindowInput& input);

struct CartTabFrame {
    double tabWidth = 0; // ssTab's size
    double tabHeight = 0;
    double barHeight = 0; // gCommandBarHeight
    double closeTop = 0; // cmdClose's top in the window
};

// A spacing value: rounded to whole twips, halves to even, then at most 300 (a negative one
// stays negative).
double LayoutGap(double raw);

// Applies the rules of tab 0 to 4 to the boxes, in their order. A tab above 4 throws
// std::out_of_range ("The cart window has no tab 5."); a control missing from the boxes throws
// std::out_of_range naming it (the rules before it stay applied).
void ArrangeTabBoxes(int tab, LayoutBoxes& boxes, const CartTabFrame& frame);

// The controls whose boxes a tab's rules read or write.
QStringList TabLayoutControls(int tab);

// The grids whose columns follow their new width, per tab (the box's width is the new width).
QStringList TabLayoutGrids(int tab);

// Column widths scaled from the old grid width to the new one, each rounded to whole twips;
// hidden columns (width 0) stay 0. An old width of 0 keeps the widths as they are.
std::vector<int> ScaleColumnWidths(const std::vector<int>& widths, int oldWidth, int newWidth);
