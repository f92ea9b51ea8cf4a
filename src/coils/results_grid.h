#pragma once
// The results table of a calculation written into the design window's results grid (grid1).

#include "coils/engine/results.h"

namespace coils {

class FlexGrid;

// Empties the body from column 0 up to the second-to-last column (the caption row and the last
// column are not touched), so no figure of an earlier calculation stays in a row this one does
// not fill; then gives the grid the table's text colour, the caption of column 4 and its row
// count, and writes every cell the table holds. The grid does not repaint while it is filled.
void WriteResultsGrid(FlexGrid& grid, const ResultsTable& table);

// Gives every column without a caption an empty one, so that the caption row shows nothing
// there rather than the column's number. Captions already set are kept.
void BlankUnnamedCaptions(FlexGrid& grid);

} // namespace coils
