// Form1: the engine's last phase on the window. The results table goes into grid1 and the trace
// into List1; the grid, hidden while the engine ran, is shown again.

#include "coils/engine/results.h"
#include "coils/form1.h"
#include "coils/form3.h"
#include "coils/results_grid.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace coils;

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

    const ResultsTable table = FillResults(inputs, work, EngineHooks(), state);
    WriteResultsGrid(*grid1, table);
    mShownTable = table;

    QPalette pal = List1->palette();
    pal.setColor(QPalette::Base, QColor(0, 0, 0));
    pal.setColor(QPalette::Text, QColor(0, 255, 0));
    List1->setPalette(pal);
    List1->clear();
    List1->addItems(table.trace);

    // "Match Coil" needs the match search window; without it the command stays greyed.
    CmdFindMatchingCoils->setEnabled(bool(mCommandWindows.showMatchSearch));
    // Only a selection made after these results counts for "Match Coil", so no cell of the
    // earlier results stays highlighted: a click on any cell, that one too, selects anew.
    {
        const HandlerGuard fromCode(mSelectingFromCode);
        grid1->setCurrentCell(-1, -1);
        grid1->clearSelection();
    }
    state.gCellSelected = false;
    grid1->setVisible(true);
    mCalculationCompleted = true;
    mGridFilled = true;
    // During a match search the window holds the configurations the search writes, not the
    // user's design: its report and workbook wait for "Back...", which calculates the design again.
    if (!state.gSearchRunning)
        mResultsOf = DesignInputs();
}

Form1::ShownResults Form1::SaveResults() const
{
    ShownResults shown;
    shown.table = mShownTable;
    shown.textColor = grid1->foreColor();
    shown.row = grid1->currentRow();
    shown.col = grid1->currentColumn();
    shown.completed = mCalculationCompleted;
    shown.gridFilled = mGridFilled;
    shown.resultsOf = mResultsOf;
    shown.engine = coilState();
    return shown;
}

void Form1::RestoreResults(const ShownResults& shown)
{
    CoilEngineState& state = coilState();
    const bool searchRunning = state.gSearchRunning;
    state = shown.engine;
    state.gSearchRunning = searchRunning;
    if (shown.table) {
        WriteResultsGrid(*grid1, *shown.table);
        List1->clear();
        List1->addItems(shown.table->trace);
    }
    grid1->setForeColor(shown.textColor);
    {
        const HandlerGuard fromCode(mSelectingFromCode);
        grid1->setCurrentCell(shown.row, shown.col);
    }
    mShownTable = shown.table;
    mCalculationCompleted = shown.completed;
    mGridFilled = shown.gridFilled;
    mResultsOf = shown.resultsOf;
}

bool Form1::ResultsCurrent() const
{
    return mResultsOf && *mResultsOf == DesignInputs();
}

bool Form1::CalculateForQuickSelector()
{
    HandlerGuard guard(mQuickSelectorRun);
    if (!guard.entered())
        return false;
    CmdCalculate_Click();
    return mCalculationCompleted;
}
