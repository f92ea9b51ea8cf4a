#pragma once
// The texts of the blower selection's results grid, widget-free: each cell of a ranked model as
// the grid shows it (widths padded with trailing blanks, so that the texts line up as the
// catalogue tools printed them), the part-number short names, and the sort a heading click
// applies. Blowersl::FillResultsGrid and the heading click use them; the selection list and the
// actions read the cells back as numbers.

#include <QString>
#include <cstdint>

// The grid's columns.
namespace grid_col {
inline constexpr int Rank = 0;
inline constexpr int Model = 1;
inline constexpr int ShortModel = 2;
inline constexpr int AmcaSound = 3;
inline constexpr int AmcaAir = 4;
inline constexpr int Rpm = 5;
inline constexpr int Power = 6;
inline constexpr int Efficiency = 7;
inline constexpr int Lwa = 8;
inline constexpr int Sones = 9;
inline constexpr int Position = 10;
inline constexpr int Count = 11;
} // namespace grid_col

// Sort settings of a heading click: numeric or text, ascending or descending.
inline constexpr int16_t kSortNumericAscending = 3;
inline constexpr int16_t kSortNumericDescending = 4;
inline constexpr int16_t kSortStringAscending = 7;
inline constexpr int16_t kSortStringDescending = 8;

// The text padded with trailing blanks to the width (longer texts stay as they are).
QString GridPadRight(const QString& text, int width);

// Static efficiency in percent (single precision) as plain decimal text, padded to six.
QString GridEfficiencyText(float percent);

// The power cell of a rated BHP. The smallest powers (0.167 BHP and below) are rounded up by a
// hundredth; inch-pound units show BHP with two decimals, SI units watts with one. bhpOut
// receives the BHP as rounded for the unit system (the value the shaft look-up compares).
QString GridPowerText(float bhp, bool metric, float* bhpOut = nullptr);

// The fan speed rounded to a whole rpm, padded to six.
QString GridSpeedText(float rpm);

// A-weighted sound power level and loudness; 0 means "no sound record" (" ----"). The sones
// text is the pattern's only: the grid cell adds three blanks.
QString GridLwaText(int16_t lwa);
QString GridSonesText(float sones);

// The model cell: the name (its first 18 characters), with " x " and the whole shaft diameter as
// a fraction when the shaft table knows the model, padded to at least 18 characters.
inline constexpr int kGridModelLength = 18;
// The width of the selection list table's name field.
inline constexpr int kSelectionListNameLength = 25;
QString GridModelText(const QString& model, bool shaftShown, double diameterInches);

// The short name of a part-numbered model ("V2N105-UD033EC" gives "V2NUD"); empty for any other.
QString PartNumberShortName(const QString& model);

// The sort setting of a click on the heading of column clicked, after column lastColumn was
// sorted last with lastSetting (0 when none).
int16_t GridSortSetting(int clicked, int lastColumn, int16_t lastSetting);
