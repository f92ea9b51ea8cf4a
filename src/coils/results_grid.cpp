#include "coils/results_grid.h"

#include "coils/coil_controls.h"

#include <algorithm>
#include <vector>

namespace coils {

void WriteResultsGrid(FlexGrid& grid, const ResultsTable& table)
{
    grid.setForeColor(ResolveColor(table.textColor));
    grid.setTextMatrix(0, ColLiquidPressDrop, table.pressureDropCaption);
    // Rows that go need no emptying first; rows that come are empty.
    grid.setRows(table.gridRows);

    // The table's row of each grid row, when it has one.
    std::vector<const ResultRow*> rowOf(size_t(grid.rows()), nullptr);
    for (const ResultRow& row : table.rows)
        if (row.step >= 1 && row.step < grid.rows())
            rowOf[size_t(row.step)] = &row;

    // Every body cell up to the second-to-last column ends with the table's text or empty, so no
    // figure of an earlier calculation stays in a row this one does not fill; a cell is written
    // only when its text changes. (Body cells right of every text the grid has held are empty
    // already.)
    const FlexGridBatch batch(grid);
    const QString empty;
    const int writeCols = std::min(kResultColumns, grid.cols());
    const int emptyCols = std::min(grid.cols() - 1, std::max(kResultColumns, grid.bodyColsWritten()));
    for (int r = 1; r < grid.rows(); ++r) {
        const ResultRow* row = rowOf[size_t(r)];
        for (int c = 0; c < std::max(writeCols, emptyCols); ++c) {
            const bool written = row && c < writeCols && row->cells[size_t(c)];
            if (written)
                grid.setTextMatrix(r, c, *row->cells[size_t(c)]);
            else if (c < emptyCols && !grid.textMatrix(r, c).isEmpty())
                grid.setTextMatrix(r, c, empty);
        }
    }
}

void BlankUnnamedCaptions(FlexGrid& grid)
{
    for (int c = 0; c < grid.cols(); ++c)
        if (!grid.horizontalHeaderItem(c))
            grid.setTextMatrix(0, c, QString());
}

} // namespace coils
