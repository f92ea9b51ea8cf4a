// frmDDBlowers: the results grid - its column layout by the taps found, the re-ordering by the
// rank order, the selection colour, showing and hiding the results with their action buttons,
// and the motor horsepower text. Rows and cell colours are written by the search.
#include "selection/frm_dd_blowers.h"

#include "platform/db_error.h"
#include "platform/gui/twips.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "selection/dd_search.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
#include <exception>
#include <vector>

using namespace platform;

// Numbers grid rows from 1 with the heading as row 0, so row r sits at index r - 1 in the table
// widget, and turns the search's cells into a laid-out, ranked list. The tap count in gDdTapLayout
// decides which column groups SetGridColumns sizes, names or hides, and it must be set before that
// call. Reorder computes a key per row from the cell texts, moves whole rows and then renumbers
// them. The other methods reach cells through gridText, and the hidden column 12 ties a row to its
// catalogue record wherever sorting puts it.
int16_t gDdTapLayout = 0;

void ResetDdBlowersGrid()
{
    // With zero, SetGridColumns returns at once and the columns keep their present widths and
    // headings.
    gDdTapLayout = 0;
}

namespace {

const platform::ModuleReset kReset("selection/frm_dd_blowers_grid", &ResetDdBlowersGrid);

// Columns run from 0 to 13: rank, model, motor, three groups of three for the taps (3 to 11), then
// two hidden ones.
constexpr int kColumns = 14;
// One grid line, as the column sums count it.
constexpr int kGridLineWidth = 1;
// More rows than this (heading included) bring up the vertical scroll bar.
constexpr int kRowsWithoutScrollBar = 14;
// The airflow columns, whose colours move with their rows.
constexpr int kAirflowColumns[] { 3, 6, 9 };

int roundTwips(double twips)
{
    return int(vb::Round(twips));
}

// A column's width is kept in twips on its heading, so that the layout reads back what it set
// rather than pixels rounded from it; width 0 hides the column.
void setColumnTwips(QTableWidget* grid, int column, int twips)
{
    QTableWidgetItem* heading = grid->horizontalHeaderItem(column);
    if (!heading)
        grid->setHorizontalHeaderItem(column, heading = new QTableWidgetItem());
    heading->setData(Qt::UserRole, twips);
    grid->setColumnHidden(column, twips <= 0);
    if (twips > 0)
        grid->setColumnWidth(column, TwipsToPixelsX(twips));
}

// The heading item must already exist. setColumnTwips creates it, so SetGridColumns sizes a column
// before naming it.
void setHeading(QTableWidget* grid, int column, const QString& text)
{
    grid->horizontalHeaderItem(column)->setText(text);
}

// Sort keys of a row by the rank order; d is the desired airflow in display units.
double orderKey(const frmDDBlowers& form, int row, int order, double d)
{
    const auto value = [&](int column) { return vb::Val(form.gridText(row, column)); };
    switch (order) {
    case 0: {
        // The key is the distance from the desired airflow to the nearest tap: with d = 1000 and
        // taps 1150, 980 and 700 it is 20. Empty taps read as 0 and are skipped; a row with no
        // airflow keeps 99999 and sorts to the end.
        double key = 99999;
        for (int column : kAirflowColumns) {
            const double airflow = value(column);
            if (airflow > 0)
                key = std::min(key, std::abs(airflow - d));
        }
        return key;
    }
    case 1: {
        // This key is the spread between the fastest and slowest tap, so 1200, 900 and 700 give
        // 500. With two taps column 9 is empty and column 6 stands in as the low speed; with one
        // tap no low speed is found and the key is 0.
        const double low = value(9) > 0 ? value(9) : (value(6) > 0 ? value(6) : 0);
        const double high = value(3) > 0 ? value(3) : (value(6) > 0 ? value(6) : 0);
        return low > 0 && high > 0 ? std::abs(low - high) : 0;
    }
    default:
        return value(13);
    }
}

// Exchanges two table rows' cells from column 1 on: the texts with their colours.
void swapRows(QTableWidget* grid, int a, int b)
{
    // Column 0 stays put because Reorder rewrites the rank by position. Both items are taken out
    // before either is set, since setItem deletes the item it replaces. Moving the items
    // themselves also carries their stored rated figures and the hidden columns along.
    for (int column = 1; column < grid->columnCount(); ++column) {
        QTableWidgetItem* first = grid->takeItem(a, column);
        QTableWidgetItem* second = grid->takeItem(b, column);
        grid->setItem(a, column, second);
        grid->setItem(b, column, first);
    }
}

} // namespace

int frmDDBlowers::columnTwips(int column) const
{
    const QTableWidgetItem* heading = grdModels->horizontalHeaderItem(column);
    if (grdModels->isColumnHidden(column))
        return 0;
    const QVariant twips = heading ? heading->data(Qt::UserRole) : QVariant();
    return twips.isValid() ? twips.toInt() : PixelsToTwipsX(grdModels->columnWidth(column));
}

void frmDDBlowers::SetGridColumns()
{
    const int n = gDdTapLayout;
    if (n == 0)
        return;
    grdModels->hide();
    try {
        const int w = PixelsToTwipsX(grdModels->width());
        const QString u = gImperialUnits ? QStringLiteral("CFM") : QStringLiteral("l/s");
        const QString p = gImperialUnits ? QStringLiteral("SP (in wg)") : QStringLiteral("SP (Pa)");
        const int scrollBar = gridRows() > kRowsWithoutScrollBar ? gScrollBarWidth : 0;
        const bool showSp = chkShowSP->isChecked();
        if (showSp) {
            for (int column = 0; column <= kColumns - 3; ++column) {
                if (column == 1)
                    continue;
                // The 3n tap columns together take half the width. With w = 12000 and n = 2,
                // columns 0 and 2 get 800 each and a tap column gets 1000.
                const double width = column == 0 || column == 2 ? w / 15.0 : w / (6.0 * n);
                setColumnTwips(grdModels, column, roundTwips(width));
            }
            const int taken
                = columnTwips(0) + columnTwips(2) + n * (columnTwips(3) + columnTwips(4) + columnTwips(5));
            // The model column takes what is left: in the same example 12000 - 7600 - 7 = 4393
            // without a scroll bar. It therefore has to be set after the columns it is computed
            // from.
            setColumnTwips(grdModels, 1, w - taken - (n + 5) * kGridLineWidth - scrollBar);
        } else {
            setColumnTwips(grdModels, 0, roundTwips(w / 15.0));
            for (int column : { 4, 5, 7, 8, 10, 11 })
                setColumnTwips(grdModels, column, 0);
            const double airflow = n == 1 ? w / 2.0 : (n == 2 ? w / 3.0 : w / 5.0);
            for (int column : kAirflowColumns)
                setColumnTwips(grdModels, column, roundTwips(airflow));
            // Column 2 keeps the width the last layout gave it.
            setColumnTwips(grdModels, 2, columnTwips(2));
            const int taken = columnTwips(0) + columnTwips(2) + n * columnTwips(3);
            setColumnTwips(grdModels, 1, w - taken - (kColumns + 5) * kGridLineWidth - scrollBar);
        }

        // Hiding the unused taps must follow the sizing above, which gives a width to all three
        // groups and would bring them back.
        if (n == 1) {
            setHeading(grdModels, 3, u);
            setHeading(grdModels, 4, QStringLiteral("RPM"));
            setHeading(grdModels, 5, p);
            for (int column = 6; column <= 11; ++column)
                setColumnTwips(grdModels, column, 0);
        } else {
            // With two taps the second group is the low speed, so "Med" appears only with three.
            const QString second = n == 2 ? QStringLiteral("Low ") : QStringLiteral("Med ");
            setHeading(grdModels, 3, QStringLiteral("High ") + u);
            setHeading(grdModels, 4, QStringLiteral("High RPM"));
            setHeading(grdModels, 5, QStringLiteral("High ") + p);
            setHeading(grdModels, 6, second + u);
            setHeading(grdModels, 7, second + QStringLiteral("RPM"));
            setHeading(grdModels, 8, second + p);
            if (n == 3) {
                setHeading(grdModels, 9, QStringLiteral("Low ") + u);
                setHeading(grdModels, 10, QStringLiteral("Low RPM"));
                setHeading(grdModels, 11, QStringLiteral("Low ") + p);
            } else {
                for (int column = 9; column <= 11; ++column)
                    setColumnTwips(grdModels, column, 0);
            }
        }
        // These columns stay hidden but are still read: 12 holds the curve row and catalogue key,
        // 13 the sort key for the remaining rank orders.
        setColumnTwips(grdModels, 12, 0);
        setColumnTwips(grdModels, 13, 0);
        grdModels->show();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

// Rewrites airflow (columns 3, 6, 9) and pressure (5, 8, 11) from the figure stored on the cell,
// not from its text, so repeated unit changes add no rounding error. Cells without a stored figure
// keep their text.
void frmDDBlowers::showDutyCellsInUnits()
{
    for (int r = 0; r < grdModels->rowCount(); ++r) {
        for (int tap = 1; tap <= 3; ++tap) {
            QTableWidgetItem* airflow = grdModels->item(r, 3 * tap);
            QTableWidgetItem* pressure = grdModels->item(r, 3 * tap + 2);
            if (airflow && airflow->data(kRatedFigureRole).isValid())
                airflow->setText(
                    dd::AirflowCellText(airflow->data(kRatedFigureRole).toDouble(), gMetricUnits));
            if (pressure && pressure->data(kRatedFigureRole).isValid())
                pressure->setText(
                    dd::PressureCellText(pressure->data(kRatedFigureRole).toDouble(), gMetricUnits));
        }
    }
}

void frmDDBlowers::Reorder()
{
    // This also covers an empty table, for which gridText returns an empty string.
    if (gridText(1, 3).isEmpty())
        return;
    grdModels->hide();
    try {
        const double d = vb::Val(txtCFM->text());
        const int order = cboOrder->currentIndex();
        const int rows = gridRows();
        // Keys are worked out once per row and travel with it.
        std::vector<double> keys(rows, 0);
        for (int row = 1; row < rows; ++row)
            keys[row] = orderKey(*this, row, order, d);
        // Only the speed spread ranks the largest first; the other orders put the smallest key on
        // top.
        const bool descending = order == 1;
        if (order >= 0) {
            for (int pass = 1; pass < rows; ++pass) {
                for (int j = 1; j <= rows - 2; ++j) {
                    // The strict comparison leaves rows with equal keys in their existing order.
                    const bool better = descending ? keys[j + 1] > keys[j] : keys[j + 1] < keys[j];
                    if (!better)
                        continue;
                    // Grid rows j and j + 1 are table rows j - 1 and j. The keys must be swapped
                    // with them or later passes would compare the wrong rows.
                    swapRows(grdModels, j - 1, j);
                    std::swap(keys[j], keys[j + 1]);
                }
            }
        }
        for (int row = 1; row < rows; ++row) {
            QTableWidgetItem* rank = grdModels->item(row - 1, 0);
            if (!rank)
                grdModels->setItem(row - 1, 0, rank = new QTableWidgetItem());
            rank->setText(QString::number(row));
        }
        grdModels->show();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmDDBlowers::UpdateResultVisibility()
{
    // isHidden reports an explicit hide, even while the window itself is not on screen. A frame
    // hidden earlier stays hidden here, so it must be shown before this call for results to
    // appear.
    if (gridRows() > 1 && !Framegrd->isHidden()) {
        setGridRow(1);
        Framegrd->show();
        framespecs->show();
        Command7[0]->show();
    } else {
        Framegrd->hide();
        framespecs->hide();
        Command7[0]->hide();
    }
    const bool shown = !Command7[0]->isHidden();
    for (int index = 1; index < int(Command7.size()); ++index) {
        if (index != 4 && Command7[index])
            Command7[index]->setVisible(shown);
    }
}

// Gives "1- 1/2" for 1.5, " 1/2" with a leading space for 0.5, and an empty text for zero. A
// fraction not listed is written as a decimal.
QString frmDDBlowers::MotorHpText(double hp)
{
    // The horsepower is a four-decimal currency value.
    hp = vb::Round(hp, 4);
    if (hp == 0)
        return {};
    if (hp > 0 && hp == std::floor(hp))
        return vb::CStr(hp);
    QString beginning;
    const bool aboveOne = hp > 1;
    if (aboveOne) {
        const double whole = vb::Int(hp);
        beginning = vb::CStr(whole) + QLatin1Char('-');
        // The second rounding removes the binary remainder of the subtraction: 1.3333 - 1 is not
        // exactly 0.3333 and would miss the comparisons below.
        hp = vb::Round(hp - whole, 4);
    }
    if (hp == 0.75)
        return beginning + QStringLiteral(" 3/4");
    if (hp == 0.5)
        return beginning + QStringLiteral(" 1/2");
    if (hp == 0.25)
        return beginning + QStringLiteral(" 1/4");
    if (hp == 0.333 || hp == 0.3333 || hp == 0.33)
        return beginning + QStringLiteral(" 1/3");
    // Above 1 HP the whole part stays ("2- 1/8"); a motor below 1 HP shows the bare fraction.
    if (hp == 0.125)
        return aboveOne ? beginning + QStringLiteral(" 1/8") : QStringLiteral("1/8");
    if (hp == 0.1875)
        return aboveOne ? beginning + QStringLiteral(" 3/16") : QStringLiteral("3/16");
    return beginning + vb::CStr(hp);
}

void frmDDBlowers::grdModels_RowColChange()
{
    // A selected airflow cell keeps its deviation colour; the model column shows the usual
    // highlight.
    QPalette palette = grdModels->palette();
    // The standard colours come from the application, because the grid's own palette still holds
    // what the previous call set.
    const QPalette standard = QApplication::palette(grdModels);
    const int column = grdModels->currentColumn();
    const QTableWidgetItem* cell = grdModels->currentItem();
    if (column == 1 || !cell) {
        palette.setColor(QPalette::Highlight, standard.color(QPalette::Highlight));
        palette.setColor(QPalette::HighlightedText, standard.color(QPalette::HighlightedText));
    } else {
        const QBrush background = cell->background();
        // A cell without a background brush takes the text box's base colour, so it looks
        // unselected.
        const QColor colour = background.style() == Qt::NoBrush ? txtCFM->palette().color(QPalette::Base)
                                                                : background.color();
        palette.setColor(QPalette::Highlight, colour);
        palette.setColor(QPalette::HighlightedText, standard.color(QPalette::Text));
    }
    grdModels->setPalette(palette);
}

int frmDDBlowers::gridRow() const
{
    const int row = grdModels->currentRow();
    // Zero means no current row; callers test for a row below 1.
    return row >= 0 ? row + 1 : 0;
}

// A row out of range is ignored and the selection stays. Column 1 is chosen so that the usual
// highlight shows.
void frmDDBlowers::setGridRow(int row)
{
    if (row >= 1 && row <= grdModels->rowCount())
        grdModels->setCurrentCell(row - 1, 1);
}

// Positions outside the grid and missing cells give an empty string, so callers can read a cell
// without checking first.
QString frmDDBlowers::gridText(int row, int column) const
{
    if (column < 0 || column >= grdModels->columnCount())
        return {};
    if (row == 0) {
        const QTableWidgetItem* heading = grdModels->horizontalHeaderItem(column);
        return heading ? heading->text() : QString();
    }
    if (row < 1 || row > grdModels->rowCount())
        return {};
    const QTableWidgetItem* cell = grdModels->item(row - 1, column);
    return cell ? cell->text() : QString();
}

int frmDDBlowers::gridRows() const
{
    // The heading is counted, so an empty table gives 1 and loops over results run from 1 while
    // row < gridRows().
    return grdModels->rowCount() + 1;
}

QSqlRecord frmDDBlowers::catalogueRecord(int row) const
{
    if (!gDbfDb)
        throw platform::DbError(QStringLiteral("The catalogue database is not open."));
    // If several records share the Order value, the lowest rowid wins. No match gives an empty
    // record, which callers must test before reading fields.
    const QList<QSqlRecord> found
        = gDbfDb->rows(QStringLiteral("SELECT * FROM [DDModels] WHERE [Order] = ? ORDER BY rowid LIMIT 1"),
            { vb::Val(gridText(row, 12)) });
    return found.isEmpty() ? QSqlRecord() : found.first();
}
