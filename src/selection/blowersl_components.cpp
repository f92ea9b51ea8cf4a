// Blowersl: the "Component Information" tab - the model's component configurations.
#include "selection/blowersl.h"

#include "engine/engine_globals.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/text_helpers.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

using namespace platform;

// Shows the component configurations of the selected model in one of four grids and warns when the
// selected speed is above what its shaft allows. One table of layouts describes the grids, and
// createComponentControls builds frames, captions, divider lines and grids from it, so it has to
// run before FillComponentGrids, which uses those widgets unchecked. Each fill reads the model's
// COMPON rows, chooses the layout by the first row's GridType, writes the cells and then sizes the
// grid to its rows. The lowest and highest bearing horsepower found on the way go into the global
// gComponentLimits. The speed compared comes from the global gSelRpm, so that has to belong to the
// selected result before a fill.
ComponentHpLimits gComponentLimits;

void ResetBlowerslComponents()
{
    // Assigning a fresh object puts every limit back to its initial value, so no field needs
    // naming here.
    gComponentLimits = ComponentHpLimits();
}

namespace {

const platform::ModuleReset kReset("selection/blowersl_components", &ResetBlowerslComponents);

// The heading block: three rows of captions, 240 twips each, over the grid.
constexpr int kHeadingRow = 240;
// In twips, 720. It is both the depth of the caption block and the top of the grid, so the two
// stay joined when the row height changes.
constexpr int kHeadingHeight = 3 * kHeadingRow;
constexpr int kGridRow = 255; // twips
// The grid grows with its rows up to this count and scrolls beyond it.
constexpr int kVisibleRows = 6;

// Columns and rows count from 0 and both ends are included: { 4, 9, 0, 0 } covers columns 4 to 9
// in the top row only. A bottomRow of 2 reaches down to the grid.
struct HeadingCell {
    int firstColumn, lastColumn, topRow, bottomRow;
    const char* text;
};

// The last column has no entry in widths because it takes what is left of gridWidth. The first
// layout has ten widths adding up to 10350 of 11800 twips, so its eleventh column gets 1450.
struct ComponentLayout {
    // The values used are 1, 3, 4 and 5, so this is not the layout's position in the array. Code
    // that shows or hides frames has to go by these numbers.
    int frame; // element of frmComponent
    const char* grid;
    std::vector<int> widths; // twips, every column but the last
    int gridWidth; // twips
    std::vector<HeadingCell> headings;
};

// The four layouts, by the order of the grids (flxComponent1..4).
const std::array<ComponentLayout, 4>& componentLayouts()
{
    // Built once and shared by reference. The order has to match the array of grid pointers in
    // createComponentControls, and the columns of each layout have to match the cell lists in
    // FillComponentGrids in number and order, since cells are placed by position.
    static const std::array<ComponentLayout, 4> layouts { {
        { 1, "flxComponent1", { 1000, 1000, 1000, 1000, 1050, 1050, 1050, 1100, 1050, 1050 }, 11800,
            { { 0, 0, 0, 2, "Shaft Dia." }, { 1, 2, 0, 0, "MAXIMUM RPM" }, { 1, 1, 1, 2, "Wheel" },
                { 2, 2, 1, 2, "Shaft" }, { 3, 3, 0, 0, "Pulley" }, { 3, 3, 1, 2, "min PD" },
                { 4, 9, 0, 0, "MAXIMUM BHP" }, { 4, 4, 1, 2, "Ball\nBearing" },
                { 5, 6, 1, 1, "Bearing Bracket" }, { 5, 5, 2, 2, "Std." }, { 6, 6, 2, 2, "Option" },
                { 7, 7, 1, 2, "Base Feet" }, { 8, 9, 1, 1, "Motor Bracket" }, { 8, 8, 2, 2, "Std." },
                { 9, 9, 2, 2, "Option" }, { 10, 10, 0, 1, "Motor Platform" }, { 10, 10, 2, 2, "Option" } } },
        { 3, "flxComponent2", { 1000, 1100, 1000, 1000, 1000, 1150, 1150, 1150, 1150 }, 11000,
            { { 0, 0, 0, 2, "Shaft Dia." }, { 1, 1, 0, 2, "# of Bearings" }, { 2, 3, 0, 0, "MAXIMUM RPM" },
                { 2, 2, 1, 2, "Wheel" }, { 3, 3, 1, 2, "Shaft" }, { 4, 4, 0, 0, "Pulley" },
                { 4, 4, 1, 2, "min PD" }, { 5, 9, 0, 0, "MAXIMUM BHP" }, { 5, 5, 1, 2, "Ball\nBearing" },
                { 6, 6, 1, 2, "Frame\nBrg Supr't" }, { 7, 8, 1, 1, "Motor Bracket" }, { 7, 7, 2, 2, "Std." },
                { 8, 8, 2, 2, "Option" }, { 9, 9, 1, 1, "Motor Platform" }, { 9, 9, 2, 2, "Option" } } },
        { 4, "flxComponent3", { 1000, 1200, 1200, 1300, 1500 }, 7700,
            { { 0, 0, 0, 2, "Shaft Dia." }, { 1, 1, 0, 0, "MAXIMUM RPM" }, { 1, 1, 1, 2, "Wheel" },
                { 2, 2, 0, 0, "Pulley" }, { 2, 2, 1, 2, "min PD" }, { 3, 5, 0, 0, "MAXIMUM BHP" },
                { 3, 3, 1, 2, "Ball\nBearing" }, { 4, 4, 1, 2, "Frame Brg Supr't" },
                { 5, 5, 1, 2, "Motor Platform" } } },
        { 5, "flxComponent4", { 1000, 1400, 1300, 1400, 1400, 1300 }, 9300,
            { { 0, 0, 0, 2, "Shaft Dia." }, { 1, 1, 0, 2, "Maximum RPM (Prop)" },
                { 2, 2, 0, 2, "Minimum RPM" }, { 3, 3, 0, 2, "Fan Pulley Max PD" },
                { 4, 4, 0, 2, "Motor Pulley Min PD" }, { 5, 6, 0, 0, "MAXIMUM BHP" },
                { 5, 5, 1, 2, "Ball Bearing" }, { 6, 6, 1, 2, "Motor Platform" } } },
    } };
    return layouts;
}

// A line is a borderless frame filled with black through its palette, which needs
// autoFillBackground to be painted at all. The rectangle is in pixels, so callers convert from
// twips first. The parent widget owns the line.
QFrame* rule(QWidget* parent, const QRect& pixels)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 0));
    line->setPalette(pal);
    line->setGeometry(pixels);
    return line;
}

// A field of a COMPON row by name, matched without regard to case; Null reads as empty.
QVariant field(const QSqlRecord& row, const char* name)
{
    for (int k = 0; k < row.count(); ++k) {
        if (row.fieldName(k).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return row.value(k);
    }
    // A column the row does not have gives an invalid QVariant and raises no error, so a misspelt
    // name goes unnoticed.
    return {};
}

QString cellText(const QSqlRecord& row, const char* name)
{
    return textOf(field(row, name));
}

double number(const QSqlRecord& row, const char* name)
{
    return numberOf(field(row, name));
}

// The grid of a layout with the rows written: six rows show without a scroll bar; from seven on
// six show and a vertical scroll bar takes its width from the last column. A Qt row includes its
// grid line, and the frame stands for the outer lines.
void fitComponentGrid(QTableWidget* grid)
{
    const int rows = grid->rowCount();
    const int rowHeight = rows > 0 ? grid->rowHeight(0) : TwipsToPixelsY(kGridRow);
    const int last = grid->columnCount() - 1;
    const int bar = TwipsToPixelsX(gScrollBarWidth);
    // The scroll bar policy also records whether the last column has already given up the bar's
    // width. It is read before it is changed, so repeated fills neither narrow nor widen the
    // column twice.
    const bool vertical = grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    if (rows <= kVisibleRows) {
        // Going from eight rows to four gives the last column back the width it lost to the bar.
        if (vertical && last >= 0)
            grid->setColumnWidth(last, grid->columnWidth(last) + bar);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Four rows of 17 pixels in a 1 pixel frame give a height of 4 * 17 + 2 = 70.
        grid->resize(grid->width(), rows * rowHeight + 2 * grid->frameWidth());
    } else {
        grid->resize(grid->width(), kVisibleRows * rowHeight + 2 * grid->frameWidth());
        if (!vertical && last >= 0)
            grid->setColumnWidth(last, std::max(grid->columnWidth(last) - bar, 0));
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}

} // namespace

void Blowersl::createComponentControls()
{
    // The tab widget must already have its third page, because the page is used at once without a
    // check.
    QWidget* page = framespecs->widget(2);
    QFont small = page->font();
    small.setPointSizeF(7.5);
    // Addresses of the members, so that the loop can store each new grid in its own member.
    std::array<QTableWidget**, 4> grids { &flxComponent1, &flxComponent2, &flxComponent3, &flxComponent4 };
    for (int layoutIndex = 0; layoutIndex < 4; ++layoutIndex) {
        const ComponentLayout& layout = componentLayouts()[size_t(layoutIndex)];
        auto* frame = named(new QFrame(page), QStringLiteral("frmComponent_%1").arg(layout.frame));
        // All four frames lie on the same spot, so no more than one may be visible at a time.
        frame->setGeometry(TwipsRect(60, 60, 11950, 2950));
        frame->setFrameShape(QFrame::NoFrame);
        frmComponent[size_t(layout.frame)] = frame;
        const int columns = int(layout.widths.size()) + 1;
        // For the first layout this runs 0, 1000, 2000, 3000, 4000, 5050 and so on to 10350, the
        // left edge of the last column.
        std::vector<int> edges { 0 }; // twips from the frame's left, one per column boundary
        for (int w : layout.widths)
            edges.push_back(edges.back() + w);

        // The heading rectangle; the grid and every column start at its left edge.
        auto* shape = named(new QFrame(frame), QStringLiteral("Shape1_%1").arg(layoutIndex));
        shape->setGeometry(TwipsRect(0, 0, layout.gridWidth, kHeadingHeight + 15));
        shape->setFrameShape(QFrame::Box);
        Shape1[size_t(layoutIndex)] = shape;
        for (const HeadingCell& cell : layout.headings) {
            const int left = edges[size_t(cell.firstColumn)];
            // The last column has no boundary after it in edges, so a heading that reaches it ends
            // at gridWidth. "MAXIMUM BHP" over columns 4 to 9 runs from 4000 to edges[10], which
            // is 10350.
            const int right
                = cell.lastColumn + 1 < columns ? edges[size_t(cell.lastColumn + 1)] : layout.gridWidth;
            auto* caption = new QLabel(QLatin1String(cell.text), frame);
            caption->setFont(small);
            caption->setAlignment(Qt::AlignCenter);
            caption->setWordWrap(true);
            // The caption is inset by 15 twips on the left, right and top so that it does not
            // cover the lines drawn along its edges.
            caption->setGeometry(TwipsRect(left + 15, cell.topRow * kHeadingRow + 15, right - left - 30,
                (cell.bottomRow - cell.topRow + 1) * kHeadingRow - 15));
            if (cell.bottomRow < 2) // a group heading: a rule under it
                rule(frame, TwipsRect(left, (cell.bottomRow + 1) * kHeadingRow, right - left, 15));
            const QString text = QLatin1String(cell.text);
            // The labels are found by their exact text, so "Shaft Dia." does not match.
            // FillComponentGrids uses these pointers unchecked, so rewording a caption in the
            // layout table means changing the comparison here too.
            if (text == QLatin1String("Shaft")) {
                caption->setObjectName(
                    layout.frame == 1 ? QStringLiteral("lblShaftLabel1") : QStringLiteral("lblShaftLabel2"));
                (layout.frame == 1 ? lblShaftLabel1 : lblShaftLabel2) = caption;
            } else if (text == QLatin1String("Base Feet")) {
                caption->setObjectName(QStringLiteral("lblBaseFeet"));
                lblBaseFeet = caption;
            }
        }
        // The divider lines between the column headings, from under the lowest heading that
        // spans the boundary down to the grid.
        std::vector<QWidget*>& lines = LineV[size_t(layoutIndex + 1)];
        // Slot 0 stays null: line b stands at the left of column b, and column 0 begins at the
        // outer edge.
        lines.assign(size_t(columns), nullptr);
        for (int b = 1; b < columns; ++b) {
            int top = 0;
            for (const HeadingCell& cell : layout.headings) {
                // A heading spans boundary b when it has columns on both sides of it. In the first
                // layout, boundary 6 lies inside "MAXIMUM BHP" (bottom at 240) and "Bearing
                // Bracket" (bottom at 480), so its line runs from 480 to 720.
                if (cell.firstColumn < b && b <= cell.lastColumn)
                    top = std::max(top, (cell.bottomRow + 1) * kHeadingRow);
            }
            const QRect box = TwipsRect(edges[size_t(b)], top, 15, kHeadingHeight - top);
            // The width is fixed at one pixel, whatever the conversion from twips gives.
            QFrame* line = rule(frame, QRect(box.x(), box.y(), 1, box.height()));
            line->setObjectName(QStringLiteral("LineV%1_%2").arg(layoutIndex + 1).arg(b));
            lines[size_t(b)] = line;
        }

        // The height of 900 is provisional; fitComponentGrid sets the real one after each fill.
        auto* grid = named(
            new QTableWidget(frame), layout.grid, TwipsRect(0, kHeadingHeight, layout.gridWidth, 900));
        // Keeps the column count with the grid, so that FillComponentGrids can restore it if the
        // grid has lost its columns.
        grid->setProperty("Tag", QString::number(columns));
        grid->setColumnCount(columns);
        for (int c = 0; c + 1 < columns; ++c)
            grid->setColumnWidth(c, TwipsToPixelsX(layout.widths[size_t(c)]));
        grid->setColumnWidth(
            columns - 1, TwipsToPixelsX(layout.gridWidth - edges.back()) - 2 * grid->frameWidth());
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        // Lowered first, because the header does not make rows smaller than its minimum and the
        // style's own minimum may exceed the row height wanted.
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(kGridRow));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setFrameShape(QFrame::Box);
        grid->setFont(small);
        if (layout.frame != 5) { // only the propeller-fan grid highlights its current cell
            grid->setSelectionMode(QAbstractItemView::NoSelection);
            grid->setFocusPolicy(Qt::NoFocus);
        }
        *grids[size_t(layoutIndex)] = grid;
        frame->setVisible(layout.frame == 1);
    }
}

// Reads the rows once, then uses them for the horsepower limits, the grid and the speed check.
// Database errors are not caught here, so the caller has to handle DbError.
void Blowersl::FillComponentGrids()
{
    // With the tab widget hidden nothing is touched: grids, limits and the remembered model keep
    // their former values.
    if (!framespecs || framespecs->isHidden())
        return;
    // Results count from 1. A selection outside the range gives an empty name, not a read past the
    // array.
    const QString m = mSelectedResult >= 1 && mSelectedResult <= kRankPositions
        ? mRankModel[mSelectedResult].trimmed()
        : QString();
    if (!gDbfDb)
        throw DbError(QStringLiteral("The catalogue tables are not open."));
    gDbfDb->requireTable(QStringLiteral("COMPON"));
    // The table's MODEL field is 15 characters wide; the seek uses the name cut to it.
    const QList<QSqlRecord> rows = gDbfDb->rows(
        QStringLiteral("select * from [COMPON] where [MODEL] = ? order by rowid"), { m.left(15).trimmed() });

    gComponentLimits.MaxHp = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const double v = number(rows[r], "BearingHP");
        // The minimum starts from the first row, since starting from 0 would keep it at 0. Bearing
        // values of 10, 7.5 and 15 give a minimum of 7.5 and a maximum of 15.
        if (r == 0)
            gComponentLimits.MinHp = v;
        gComponentLimits.MaxHp = std::max(gComponentLimits.MaxHp, v);
        gComponentLimits.MinHp = std::min(gComponentLimits.MinHp, v);
    }
    cmdSee->setVisible(rows.size() >= 2);
    if (rows.isEmpty()) {
        for (int f : { 1, 3, 4, 5 })
            frmComponent[size_t(f)]->hide();
        // Leaves before the speed check, so mLastComponentModel still names the model before.
        return;
    }

    // The first row decides the layout for all rows of the model.
    const int t = vb::CLng(number(rows[0], "GridType"));
    QTableWidget* grid = nullptr;
    int frame = 0;
    switch (t) {
    case 1:
    case 2:
        grid = flxComponent1, frame = 1;
        // Types 1 and 2 share a grid and differ in one column, so the caption is set on every
        // fill, in step with the choice of BaseFt or FrameHP below.
        lblBaseFeet->setText(t == 1 ? QStringLiteral("Base Feet") : QStringLiteral("Frame"));
        break;
    case 3:
        grid = flxComponent2, frame = 3;
        break;
    case 4:
        grid = flxComponent3, frame = 4;
        break;
    case 5:
        grid = flxComponent4, frame = 5;
        break;
    default:
        break;
    }
    // An unknown layout shows no grid rather than the rows of the model shown before.
    for (int f : { 1, 3, 4, 5 })
        frmComponent[size_t(f)]->setVisible(f == frame);

    // The selection's shaft in the table's notation; the inch value, whatever the units.
    const QString shaft = InchesToFraction(mShaftInches) + QLatin1Char('"');
    // A starting value that stands for no limit; it remains when no row matches the shaft or the
    // matching rows hold no speeds.
    int32_t limit = 99999; // rpm
    if (grid) {
        grid->clearContents();
        grid->setRowCount(int(rows.size()));
        if (grid->columnCount() == 0)
            grid->setColumnCount(grid->property("Tag").toString().toInt());
    }
    for (int r = 0; r < rows.size(); ++r) {
        const QSqlRecord& row = rows[r];
        // The shaft is matched as text, inch mark included, so the notation has to agree exactly.
        // The limit becomes the lowest positive speed in the matching rows: a wheel at 1800 and a
        // shaft at 1650 give 1650, while 0 counts as not stated.
        if (cellText(row, "ShaftDia") == shaft) {
            const double w = number(row, "WheelRPM");
            if (w > 0 && w < limit)
                limit = vb::CLng(w);
            const double s = number(row, "ShaftRpm");
            if (s > 0 && s < limit)
                limit = vb::CLng(s);
        }
        // Without a grid there is nothing to write, but the row has already counted towards the
        // speed limit.
        if (!grid)
            continue;
        // A shaft speed of zero is shown as a blank cell.
        const QString shaftRpm = number(row, "ShaftRpm") == 0 ? QString() : cellText(row, "ShaftRpm");
        QStringList cells;
        switch (t) {
        case 1:
        case 2:
            cells = { cellText(row, "ShaftDia"), cellText(row, "WheelRPM"), shaftRpm,
                cellText(row, "PulleyPd"), cellText(row, "BearingHP"), cellText(row, "StdBrgHp"),
                cellText(row, "OptBrgHp"), cellText(row, t == 1 ? "BaseFt" : "FrameHP"),
                cellText(row, "StdMtrHp"), cellText(row, "OptMtrHp"), cellText(row, "OptPltHp") };
            lblShaftLabel1->setVisible(!shaftRpm.isEmpty());
            break;
        case 3:
            cells = { cellText(row, "ShaftDia"), cellText(row, "Bearings"), cellText(row, "WheelRPM"),
                shaftRpm, cellText(row, "PulleyPd"), cellText(row, "BearingHP"), cellText(row, "FrameBrg"),
                cellText(row, "StdMtrHp"), cellText(row, "OptMtrHp"), cellText(row, "OptPltHp") };
            lblShaftLabel2->setVisible(!shaftRpm.isEmpty());
            break;
        case 4:
            cells = { cellText(row, "ShaftDia"), cellText(row, "WheelRPM"), cellText(row, "PulleyPd"),
                cellText(row, "BearingHP"), cellText(row, "FrameBrg"), cellText(row, "OptPltHp") };
            break;
        // Only type 5 gets here, since a type without a grid has already gone on to the next row.
        default:
            cells = { cellText(row, "ShaftDia"), cellText(row, "WheelRPM"), cellText(row, "Minrpm"),
                cellText(row, "Pulleymax"), cellText(row, "PulleyPd"), cellText(row, "BearingHP"),
                cellText(row, "motbasehp") };
            break;
        }
        for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            // The grid takes ownership of the item and deletes it when the contents are cleared.
            grid->setItem(r, c, item);
        }
    }
    // Sized only now, because the height depends on the number of rows just written.
    if (grid)
        fitComponentGrid(grid);

    // Warns only when the model has changed since the last completed fill, so refilling for the
    // same model does not repeat the message. With a limit of 1650, a speed of 1700 warns and 1650
    // itself passes.
    if (m != mLastComponentModel && gSelRpm > limit) {
        MsgBox(QStringLiteral("The selection for the ") + m + QLatin1Char('x')
                + InchesToFraction(mShaftInches) + QStringLiteral(" resulted in a RPM of ")
                + vb::CStrSingle(gSelRpm)
                + QStringLiteral(
                    ".  Please refer to the Configuration Tab as some configurations for that shaft "
                    "size have a lower maximim RPM"),
            MsgOk | MsgInformation);
    }
    // Set after the test above, which needs the former name, and whether or not a message
    // appeared.
    mLastComponentModel = m;
}
