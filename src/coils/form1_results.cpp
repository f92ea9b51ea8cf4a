// Form1: the engine's last phase on the window. The results table goes into grid1 and the trace
// into List1; the grid, hidden while the engine ran, is shown again.

#include "coils/engine/results.h"
#include "coils/form1.h"
#include "coils/form3.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace coils;

namespace {

// Empties the body from column 0 up to the second-to-last column (the caption row and the last
// column are not touched), so no figure of an earlier calculation stays in a row this one does
// not fill.
void EmptyResultCells(FlexGrid* grid)
{
    for (int r = 1; r < grid->rows(); ++r)
        for (int c = 0; c < grid->cols() - 1; ++c)
            if (!grid->textMatrix(r, c).isEmpty())
                grid->setTextMatrix(r, c, QString());
}

} // namespace

void Form1::ShowResults(const CalcWorkingValues& work)
{
    CoilEngineState& state = coilState();
    ResultsInputs inputs;
    inputs.ComboCoilDutyType = ComboCoilDutyType->text();
    inputs.ComboTempOfFluidInCoil = ComboTempOfFluidInCoil->text();
    inputs.ComboTubesPulled = ComboTubesPulled->text();
    Form3* quick = form3();
    inputs.targetSearch = mQuickSelectorRun && quick;
    if (inputs.targetSearch)
        inputs.criterion = quick->SelectedCriterion();

    EmptyResultCells(grid1);
    const ResultsTable table = FillResults(inputs, work, EngineHooks(), state);
    grid1->setForeColor(ResolveColor(table.textColor));
    grid1->setTextMatrix(0, ColLiquidPressDrop, table.pressureDropCaption);
    grid1->setRows(table.gridRows);
    for (const ResultRow& row : table.rows)
        for (int c = 0; c < kResultColumns; ++c)
            if (row.cells[c] && c < grid1->cols())
                grid1->setTextMatrix(row.step, c, *row.cells[c]);

    QPalette pal = List1->palette();
    pal.setColor(QPalette::Base, QColor(0, 0, 0));
    pal.setColor(QPalette::Text, QColor(0, 255, 0));
    List1->setPalette(pal);
    List1->clear();
    List1->addItems(table.trace);

    // "Match Coil" needs the match search window; without it the command stays greyed.
    CmdFindMatchingCoils->setEnabled(bool(mCommandWindows.showMatchSearch));
    // Only a selection made after these results counts for "Match Coil".
    state.gCellSelected = false;
    grid1->setVisible(true);
}

void Form1::CalculateForQuickSelector()
{
    HandlerGuard guard(mQuickSelectorRun);
    if (guard.entered())
        CmdCalculate_Click();
}
