/*
 * Shows a modal table that matches the house series, one to a row, with the series of other
 * manufacturers, one manufacturer to a column, and the notes of the current cell below it.
 * Form_Load reads the price database into mCrossReference and fills the grid, and cboSeries_Click
 * shows all manufacturers or only one. Moving between cells runs grid_LeaveCell and then
 * grid_EnterCell, which handle the colours and the notes through mCurrentRow and mCurrentColumn.
 * Form_Resize divides the height between grid and notes.
 */
#include "selection/frm_cross_reference.h"

#include "platform/gui/modal_runs.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTextEdit>
#include <cmath>

using namespace platform;

namespace {

const QColor kFilled(255, 255, 255);
const QColor kEntered(0, 0, 255);
constexpr int kNotesHeight = 924; // twips
constexpr int kCloseWidth = 1200;
constexpr int kCloseHeight = 350;
constexpr int kDesignFirstColumnTwips = 1200;

// The separator keeps pairs apart that would otherwise join to the same text, such as "AB" with
// "C" and "A" with "BC".
QString pairKey(const QString& series, const QString& manufacturer)
{
    return series + QChar(0x1F) + manufacturer;
}

// A grid position without an item counts as empty text, so callers need no null test.
QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

void frmCrossReference::showModal(QWidget* owner)
{
    // The form lives for one showing: it is created and filled here, run, and deleted, so the
    // table is read anew each time.
    frmCrossReference* form = load(owner);
    platform::runModal(*form);
    delete form;
}

// Returns the form filled but not shown. The caller deletes it, unless the owner, as its Qt
// parent, does so first.
frmCrossReference* frmCrossReference::load(QWidget* owner)
{
    auto* form = new frmCrossReference(owner);
    form->Form_Load();
    return form;
}

frmCrossReference::frmCrossReference(QWidget* owner)
    : QDialog(
        owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("frmCrossReference"));
    setWindowTitle(QStringLiteral("Tarno Cross Reference Information"));
    setModal(true);
    label13 = named(new QLabel(QStringLiteral("Manufacturer:"), this), "label13");
    label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label13->setGeometry(TwipsRect(0, 24, 1140, 315));
    cboSeries = named(new QComboBox(this), "cboSeries");
    cboSeries->setGeometry(TwipsRect(1200, 24, 2964, 315));
    // The design width holds the caption in the design's font only: in the window's own font the
    // right-aligned label cut it to "anufacturer:". It widens to its text, the list moving along.
    const int captionWidth
        = label13->fontMetrics().horizontalAdvance(label13->text()) + 2 * label13->margin() + 2;
    // At 15 twips to the pixel the label is 76 pixels wide; a caption that needs 90 then moves the
    // list 14 pixels to the right.
    if (captionWidth > label13->width()) {
        const int shift = captionWidth - label13->width();
        label13->resize(captionWidth, label13->height());
        cboSeries->move(cboSeries->x() + shift, cboSeries->y());
    }
    grid = named(new QTableWidget(this), "grid");
    grid->move(TwipsToPixelsX(120), TwipsToPixelsY(312));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(285)); // one line of the grid's font
    // With selection off the current cell still moves, and grid_EnterCell colours it instead.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: rgb(0, 128, 0); }"));
    grid->setBackgroundRole(QPalette::Button);
    grid->setColumnWidth(0, TwipsToPixelsX(kDesignFirstColumnTwips));
    lblNotesTitle = named(new QLabel(QStringLiteral("Cross Reference Notes"), this), "lblNotesTitle");
    lblNotesTitle->resize(TwipsRect(0, 0, 3000, 255).size());
    txtNotes = tabMovesOn(named(new QTextEdit(this), "txtNotes"));
    txtNotes->setAcceptRichText(false);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->move(TwipsToPixelsX(120), 0);
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    cmdClose->resize(TwipsRect(0, 0, kCloseWidth, kCloseHeight).size());
    resize(TwipsRect(0, 0, 9945, 8700).size());
    // activated comes only from a choice by the user, not from setCurrentIndex, so Form_Load calls
    // cboSeries_Click itself.
    connect(cboSeries, &QComboBox::activated, this, [this] { cboSeries_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // The handlers take their cell from mCurrentRow and mCurrentColumn, so these hold the old cell
    // for the leave and the new one for the enter. Leaving must come first, because it clears the
    // notes that entering fills.
    connect(grid, &QTableWidget::currentCellChanged, this,
        [this](int row, int column, int oldRow, int oldColumn) {
            mCurrentRow = oldRow;
            mCurrentColumn = oldColumn;
            grid_LeaveCell();
            mCurrentRow = row;
            mCurrentColumn = column;
            grid_EnterCell();
        });
}

frmCrossReference::~frmCrossReference() = default;

const frmCrossReference::Entry* frmCrossReference::seek(
    const QString& series, const QString& manufacturer) const
{
    // The result points into the map and holds only until the map is changed; null means that the
    // pair has no row.
    const auto it = mCrossReference.constFind(pairKey(series, manufacturer));
    return it == mCrossReference.constEnd() ? nullptr : &it.value();
}

void frmCrossReference::Form_Load()
{
    QStringList series;
    QStringList makers;
    // Without the database or the table both lists stay empty, and the window opens with the
    // corner heading and the "all" entry alone.
    if (gPriceDb && gPriceDb->hasTable(QStringLiteral("Cross Reference"))) {
        for (const QSqlRecord& r :
            gPriceDb->rows(QStringLiteral("Select Distinct [Tarno Series] from [Cross Reference] where "
                                          "trim(ifnull([Tarno Series], '')) <> '' "
                                          "order by [Tarno Series]")))
            series << r.value(0).toString();
        for (const QSqlRecord& r :
            gPriceDb->rows(QStringLiteral("Select Distinct [Manufacturer] from [Cross Reference] where "
                                          "trim(ifnull([Manufacturer], '')) <> '' "
                                          "order by [Manufacturer]")))
            makers << r.value(0).toString();
        // The table in its index order (series, then manufacturer); the first row of a pair wins.
        for (const QSqlRecord& r :
            gPriceDb->rows(QStringLiteral("Select [Tarno Series], [Manufacturer], [Manufacturer Series], "
                                          "[Notes] from [Cross Reference] "
                                          "order by [Tarno Series], [Manufacturer], rowid"))) {
            const QString key = pairKey(r.value(0).toString(), r.value(1).toString());
            if (!mCrossReference.contains(key))
                mCrossReference.insert(key, { r.value(2).toString(), r.value(3).toString() });
        }
    }
    // The block lasts to the end of Form_Load, so placing the current cell below neither colours
    // it nor fills the notes. The first move by the user does that.
    const QSignalBlocker block(grid);
    grid->clear();
    // Row 0 and column 0 hold the headings, so series i - 1 stands in row i and manufacturer j - 1
    // in column j.
    grid->setRowCount(int(series.size()) + 1);
    grid->setColumnCount(int(makers.size()) + 1);
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    auto heading = [&](int row, int column, const QString& text, bool isBold) {
        auto* item = new QTableWidgetItem(text);
        if (isBold)
            item->setFont(bold);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(palette().button());
        item->setForeground(palette().buttonText());
        grid->setItem(row, column, item);
    };
    heading(0, 0, QStringLiteral("Tarno"), true);
    // The first column never gets narrower than its design width; longer series names widen it,
    // measured in the bold font they are drawn in.
    int w = kDesignFirstColumnTwips;
    for (int i = 1; i <= series.size(); ++i) {
        const QString& text = series[i - 1];
        heading(i, 0, text, true);
        if (!text.trimmed().isEmpty())
            w = std::max(w, PixelsToTwipsX(boldMetrics.horizontalAdvance(text)));
    }
    grid->setColumnWidth(0, TwipsToPixelsX(w));
    mDesignFirstColumn = TwipsToPixelsX(w);
    cboSeries->clear();
    cboSeries->addItem(QStringLiteral("[All Manufacturers]"));
    for (int j = 1; j <= makers.size(); ++j) {
        cboSeries->addItem(makers[j - 1]);
        heading(0, j, makers[j - 1], false);
    }
    for (int i = 1; i <= series.size(); ++i) {
        for (int j = 1; j <= makers.size(); ++j) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            // A pair with a row gets a white cell, even if its series text is blank; the others
            // keep the button colour as a sign that nothing matches.
            if (const Entry* entry = seek(series[i - 1], makers[j - 1])) {
                item->setText(entry->series);
                item->setBackground(kFilled);
                item->setForeground(Qt::black);
            } else {
                item->setBackground(palette().button());
            }
            grid->setItem(i, j, item);
        }
    }
    // The grid starts on its first body cell, as a grid with fixed headings does.
    if (grid->rowCount() > 1 && grid->columnCount() > 1)
        grid->setCurrentCell(1, 1);
    cboSeries->setCurrentIndex(0);
    cboSeries_Click();
    // The grid's height follows its rows, and the notes box and Close button follow the grid.
    Form_Resize();
}

void frmCrossReference::cboSeries_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The plain grid font is right for these columns, since the manufacturer headings are not
    // bold.
    const QFontMetrics metrics(grid->font());
    if (cboSeries->currentIndex() <= 0) {
        for (int c = 1; c < grid->columnCount(); ++c) {
            int widest = 0;
            for (int r = 0; r < grid->rowCount(); ++r) {
                const QString text = cellText(grid, r, c);
                if (text.trimmed().isEmpty())
                    continue;
                // The heading in row 0 is measured too. One space is added on each side and then a
                // tenth of the width: 1000 twips become 1100.
                widest = std::max(widest,
                    PixelsToTwipsX(metrics.horizontalAdvance(QLatin1Char(' ') + text + QLatin1Char(' '))));
            }
            grid->setColumnHidden(c, false);
            grid->setColumnWidth(c, TwipsToPixelsX(std::round(widest * 1.1)));
        }
    } else {
        const QString chosen = cboSeries->currentText();
        for (int c = 1; c < grid->columnCount(); ++c) {
            // The column is found by its heading text, which is the same string that Form_Load put
            // in the list.
            if (cellText(grid, 0, c) == chosen) {
                grid->setColumnHidden(c, false);
                grid->setColumnWidth(
                    c, std::max(0, grid->width() - grid->columnWidth(0) - TwipsToPixelsX(100)));
                // The current cell follows into the visible column on the same row; otherwise it
                // would stay in a hidden one, with the notes of another manufacturer. A current
                // row of -1 means there is no current cell to move.
                if (grid->currentRow() >= 0)
                    grid->setCurrentCell(grid->currentRow(), c);
            } else {
                grid->setColumnHidden(c, true);
            }
        }
    }
    // If the user had clicked a heading, the current cell moves back to the first body column or
    // row, where there is one.
    if (grid->currentColumn() == 0 && grid->columnCount() > 1)
        grid->setCurrentCell(grid->currentRow(), 1);
    if (grid->currentRow() == 0 && grid->rowCount() > 1)
        grid->setCurrentCell(1, grid->currentColumn());
    QApplication::restoreOverrideCursor();
}

void frmCrossReference::grid_EnterCell()
{
    const int row = mCurrentRow;
    const int column = mCurrentColumn;
    // Headings and cells without text are skipped: colouring them would lose the button colour,
    // which grid_LeaveCell does not bring back.
    if (row <= 0 || column <= 0 || cellText(grid, row, column).isEmpty())
        return;
    QTableWidgetItem* item = grid->item(row, column);
    item->setBackground(kEntered);
    item->setForeground(Qt::white);
    // The pair is read back from the headings, so their text must stay exactly as it was stored in
    // the map key.
    const Entry* entry = seek(cellText(grid, row, 0), cellText(grid, 0, column));
    txtNotes->setPlainText(entry ? entry->notes : QString());
}

void frmCrossReference::grid_LeaveCell()
{
    const int row = mCurrentRow;
    const int column = mCurrentColumn;
    // The same test as on entering, so only cells that grid_EnterCell could have coloured turn
    // white again. It also takes the old row of -1 that comes with the first move.
    if (row <= 0 || column <= 0 || cellText(grid, row, column).isEmpty())
        return;
    QTableWidgetItem* item = grid->item(row, column);
    item->setBackground(kFilled);
    item->setForeground(Qt::black);
    txtNotes->clear();
}

void frmCrossReference::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmCrossReference::Form_Resize()
{
    if (isMinimized())
        return;
    // The sums below work on the outer height in twips and take the caption off again; where the
    // frame adds nothing, gCaptionHeight is added so that they still balance.
    const int h = PixelsToTwipsY(
        frameGeometry().height() > height() ? frameGeometry().height() : height() + gCaptionHeight);
    const int w = PixelsToTwipsX(width());
    const int t = PixelsToTwipsY(lblNotesTitle->height());
    const int gridLeft = PixelsToTwipsX(grid->x());
    const int gridTop = PixelsToTwipsY(grid->y());
    int notesHeight = kNotesHeight;
    const int gridWidth = w - 2 * gridLeft - 50;
    const int rowHeight = PixelsToTwipsY(grid->rowCount() > 0 ? grid->rowHeight(0) : 20);
    // With 8700 twips inside and a title of 255, the grid may take 8700 - 312 - 255 - 924 - 160 =
    // 7049, leaving pixel rounding aside.
    int gridHeight = h - gridTop - gCaptionHeight - t - notesHeight - 160;
    // A short table stops at its rows plus one spare: ten rows of 285, heading included, give 11 *
    // 285 + 100 = 3235.
    gridHeight = std::min(gridHeight, (grid->rowCount() + 1) * rowHeight + 100);
    // The notes take what the grid leaves: 8700 - 3235 - 255 - 160 - 350 = 4700 in the same
    // example.
    notesHeight = h - gridHeight - gCaptionHeight - t - 160 - 350;
    // The 1300 are the gap of 100 and the button width of 1200, so the Close button ends level
    // with the right edge of the grid.
    const int notesWidth = gridWidth - 1300;
    // In a very small window the sums can go negative, so sizes stop at zero.
    grid->resize(TwipsToPixelsX(std::max(gridWidth, 0)), TwipsToPixelsY(std::max(gridHeight, 0)));
    const int titleTop = gridTop + gridHeight;
    // Where the window manager reports no caption the outer height is the inner one: the notes
    // box never runs past the bottom, so the Close button beside it stays in view.
    notesHeight = std::min(notesHeight, PixelsToTwipsY(height()) - titleTop - t - 120);
    lblNotesTitle->move(TwipsToPixelsX(gridLeft), TwipsToPixelsY(titleTop));
    txtNotes->setGeometry(
        TwipsRect(gridLeft, titleTop + t, std::max(notesWidth, 0), std::max(notesHeight, 0)));
    // The button's lower edge lines up with that of the notes box.
    cmdClose->move(TwipsToPixelsX(gridLeft + notesWidth + 100),
        TwipsToPixelsY(titleTop + t + notesHeight - kCloseHeight));
}

void frmCrossReference::cmdClose_Click()
{
    // accept() hides the dialog and ends its modal run but does not destroy it; showModal deletes
    // it afterwards.
    accept();
}
