#pragma once
// "to Excel": the results grid, its caption row and every row below it, handed to the desktop's
// spreadsheet program as a new workbook, and the grid's body on the clipboard as text.

#include "platform/spreadsheet.h"

#include <QString>

namespace coils {

class FlexGrid;

// The text of a block of grid cells as the grid gives its selection: the cells of a row joined by
// tab characters, the rows joined by carriage returns (no carriage return after the last row).
// Rows and columns in grid numbers (row 0 the caption row), first to last inclusive.
QString GridClipText(const FlexGrid& grid, int firstRow, int firstCol, int lastRow, int lastCol);

// The sheet of an export: row 1 the column captions (leading carriage returns dropped, an
// empty caption an empty cell), then the body text pasted from row 2 on, grid row r in sheet row
// r + 1 and grid column c in sheet column c + 1; numbers arrive as numbers, "125%" as 1.25
// shown in percent.
platform::SpreadsheetRows ResultsSheetRows(const FlexGrid& grid, const QString& bodyText);

// A new, empty file of our own for an export, in the temporary folder ("Coil Results
// XXXXXX.xlsx"), by its name. Empty, with the reason in *error when given, when no such file can
// be made: there is no fixed name to fall back on.
QString NewExportFileName(QString* error = nullptr);

} // namespace coils
