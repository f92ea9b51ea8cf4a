#pragma once
// Small procedures every window of the fan program uses: the window's placement in the per-user
// settings, showing a tool window over the main window, the look of command bars, grid and
// drop-down helpers, the context menu of a results grid, printer choice by name and the hand-off
// to the help animation window.

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QComboBox;
class QMenu;
class QTableWidget;
class QWidget;

// Window state codes as the settings store them.
inline constexpr int16_t kWindowNormal = 0;
inline constexpr int16_t kWindowMinimised = 1;
inline constexpr int16_t kWindowMaximised = 2;
// Default state meaning "whatever state the window has now".
inline constexpr int16_t kKeepWindowState = -999;

// Stores (save = true) or restores the window's placement in the settings section named after
// the window's objectName: WindowState (0, 1, 2) always, Width, Height, Top and Left in twips
// only for a normal window. Restoring takes the default state when nothing is stored
// (kKeepWindowState: the present state); a maximised or minimised window keeps its size and
// place. A stored place that lies off every screen is moved onto the primary screen.
void SaveRestoreWindow(QWidget* window, bool save, int16_t defaultState);

// Centres the window on the area given (its owner's frame), then moves it as little as it takes
// to lie whole on the screen that area is on: an owner smaller than the window, or near an edge,
// leaves no part of it past the screen's edge.
void CentreOnScreenArea(QWidget* window, const QRect& area);

// Every open window of that name (compared without regard to case) gets the normal state.
void RestoreFormWindow(const QString& name);
// Restores a modeless tool window, creates it when needed, shows it owned by the main window
// (MainWindow(); unowned when there is none) and brings it to the front.
void ShowToolWindow(const QString& name, const std::function<QWidget*()>& create);

// The look of a window's command bars: green and slate on white, Arial 10 bold.
void StyleCommandBars(QWidget* form, QWidget* bars);

// Makes the dropped list of the combo box show the given number of items. Returns the height
// in pixels that the list and its selection field take together: item height x (items + 2).
int SetComboDropHeight(QWidget* form, QComboBox* combo, int items);
// The height in pixels of one list item of the combo box.
int ComboItemHeight(const QComboBox* combo);

// Sets the grid's width (twips) and scales its column widths in proportion; the last column
// keeps its width, or is left to stretch when the grid stretches its last column. Grids of more
// than 14 scaled columns, and a grid of width 0, are reported with ShowError.
void RescaleGridColumns(QTableWidget* grid, int newWidthTwips);

// Pops up the menu on a right click or the menu key over the grid, and nothing else happens.
// Installed at most once at a time: a second call while a hook is in place does nothing. The
// hook goes when UnhookContextMenu is called or the grid is destroyed.
void HookContextMenu(QWidget* grid, QMenu* menu);
void UnhookContextMenu(QWidget* grid);
bool IsContextMenuHooked();

// Puts the rows first..last of the grid on the clipboard as plain text: cells of a row joined
// by TAB, trimmed of blanks, CR LF after every row; columns 5 twips wide or narrower (hidden)
// are left out. Row 0 is the heading row (the horizontal header labels), row r >= 1 is the
// table's row r - 1, as the program's grids count rows. Returns false, and leaves the
// clipboard alone, when a row lies outside the grid.
bool CopyGridToClipboard(QTableWidget* grid, int firstRow, int lastRow);

// Makes the installed printer whose name equals the given one exactly (letter case included)
// the program's current printer; without such a printer the current one stays.
void SelectPrinterByName(const QString& deviceName);
// The same choice among the given printer names, in their order.
void SelectPrinterFromList(const QString& deviceName, const QStringList& installedPrinters);
// The name of the program's printer (the print seam's): the one chosen last, else the one
// Printer Setup chose, else the system's default printer.
QString CurrentPrinterName();

// Nothing to remove: charts draw inside the program and leave no tray icon behind.
void RemoveChartTrayIcon();

// Stores the clip paths in gAnimationClip1/2 (an empty second path plays one clip only) and
// shows the animation window frmAVI modally; returns when it has closed.
void PlayAnimation(const QString& clip1, const QString& clip2 = QString());

// Removes an installed context-menu hook and forgets the printer name chosen last, as at program
// start.
void ResetWindowHelpers();
