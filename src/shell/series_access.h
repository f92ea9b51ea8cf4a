#pragma once
// The series visibility switches. Some product series, some models and the workbench's group
// of user-added items are hidden unless switched on for the installation: each switch is a
// marker file in the data folder, present = shown. The user flips one with a Ctrl+key in the
// main window; the windows that hide series read the switches when they load.

#include <QString>
#include <cstdint>

// The series the user may see: each switch is true when its marker file was present at the last
// ReadSeriesAccess, which sets them all together.
struct SeriesAccess {
    bool Access585C = false; // 585C.dat: access group 1; the blower selection reads it too
    bool AccessV2N105 = false; // V2N105.dat: the V2N105 models of the blower selection
    bool AccessBJL = false; // BJL.dat: group 2
    bool AccessBGZ = false; // BGZ.dat: group 6
    bool AccessGKDI = false; // GKDI.dat: group 5
    bool AccessVN8 = false; // VN8.dat: group 4
    bool AccessSecondBrand = false; // Vostrel.dat: group 3
};
extern SeriesAccess gSeriesAccess;

// Switches every series off, as before the first ReadSeriesAccess.
void ResetSeriesAccess();

// The marker of the workbench's "User Added Options" group; the workbench tests it itself.
inline constexpr const char* kUserAddedItemsMarker = "UserAddedItems.dat";

// Modifier mask of a key-down event, as the main window passes it.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// Acts on Ctrl alone (shift exactly 2) with the main-row keys 8 and 9 (0x38, 0x39) and the
// letters A, B, D, F, I and U (0x41...): asks whether to turn the product line on or off, then
// creates the marker file (one line: date and time) or deletes it and confirms. Every other
// key is ignored. A marker that cannot be written or removed is reported with ShowError. The
// flags are not changed: windows see the change when they next load.
void ToggleSeriesAccess(int keyCode, int shift);

// Sets the seven flags from the presence of their marker files in the data folder (names
// without regard to letter case).
void ReadSeriesAccess();

// The switch that governs a series: 1 for 585AF, 585C, V2NUD-EC and V2NDD-EC, 2 BJL, 3 RX, RG,
// RXUB and RGRM, 4 VN8, 5 GKDI, 6 BGZ, 0 for every other code (always shown). The code is
// compared whole and exactly, letter case included.
int32_t SeriesAccessGroup(const QString& series);

// Whether the series is offered here: its switch is on, or it has none.
bool SeriesAccessOn(const QString& series);
