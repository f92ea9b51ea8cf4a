// Blowersl: the results grid - its set-up, the fill from the ranked list, sorting by a heading
// click, the row change that shows a model's details, and copying rows to the clipboard.
#include "selection/blowersl.h"

#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/sound.h"
#include "platform/db_error.h"
#include "platform/event_points.h"
#include "platform/files.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_grid_cells.h"
#include "selection/frm_model_notes.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"
#include "shell/text_helpers.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <exception>
#include <numeric>

using namespace platform;

// ---------------------------------------------------------------------------------------------
// Cell texts

QString GridPadRight(const QString& text, int width)
{
    // A text already at or over the width comes back whole; nothing is cut here, so a caller that
    // needs a fixed length must shorten the text first, as GridModelText does.
    return text.size() < width ? text + QString(width - text.size(), QLatin1Char(' ')) : text;
}

QString GridEfficiencyText(float percent)
{
    return GridPadRight(vb::CStrSingle(percent), 6);
}

// The order of the two adjustments matters. A draw of 0.123 BHP is at or below 0.167, so it
// becomes Int(12.3) / 100 + 0.01 = 0.13. In BHP it is then rounded half up to hundredths and stays
// 0.13; in watts the raised figure is multiplied, giving 96.9. bhpOut, which may be null, receives
// the BHP behind the shown text, not the ranked one; the fill picks the shaft with it.
QString GridPowerText(float bhp, bool metric, float* bhpOut)
{
    // The smallest fans are never shown below what they draw: up by a hundredth.
    if (bhp <= vb::Sng(0.167))
        bhp = vb::Sng(vb::Int(double(bhp) * 100) / 100 + 0.01);
    QString text;
    if (metric) {
        text = vb::Format(double(bhp) * 745.701, QStringLiteral("###.0"));
    } else {
        bhp = vb::Sng(vb::Int(double(bhp) * 100 + 0.5) / 100);
        text = vb::FormatSingle(bhp, QStringLiteral("0.00"));
    }
    if (bhpOut)
        *bhpOut = bhp;
    return GridPadRight(text, 6);
}

QString GridSpeedText(float rpm)
{
    // Adding 0.5 before Int rounds halves upwards, so 1750.5 rpm reads 1751. Doing it again on a
    // whole speed changes nothing, which lets the fill hand over a speed it has already rounded.
    return GridPadRight(vb::CStrSingle(vb::Sng(vb::Int(double(rpm) + 0.5))), 6);
}

QString GridLwaText(int16_t lwa)
{
    // Zero stands for no sound figure and shows as dashes. When the column is sorted as numbers
    // the dashes read as 0, so these rows come before real figures in ascending order.
    return lwa != 0 ? vb::Format(double(lwa), QStringLiteral(" ##  ")) : QStringLiteral(" ----");
}

QString GridSonesText(float sones)
{
    if (sones == 0)
        return QStringLiteral(" ----");
    // One decimal is kept up to 19.9 sones, whole numbers above: 12.34 reads 12.3 and 20.4 reads
    // 20. The limit sits a hair over 19.9 so that a Single holding 19.9 still falls on the side
    // with the decimal.
    if (sones < vb::Sng(19.90001))
        return vb::FormatSingle(sones, QStringLiteral(" ##.0"));
    return vb::FormatSingle(sones, QStringLiteral(" ##  "));
}

QString GridModelText(const QString& model, bool shaftShown, double diameterInches)
{
    // The name is cut to the cell's 18 characters; the shaft size after it never is: a cut
    // fraction ("1-15/1" of 1-15/16) reads as another shaft. The whole text still fits the
    // selection list's name field, which Print List writes it into: a long name gives way.
    const QString shaft = shaftShown
        ? QStringLiteral(" x ") + (diameterInches != 0 ? InchesToFraction(diameterInches) : QString())
        : QString();
    const QString text
        = model.left(std::min<qsizetype>(kGridModelLength, kSelectionListNameLength - shaft.size())) + shaft;
    return GridPadRight(text, kGridModelLength);
}

// The short name is the first three characters plus the two at positions 7 and 8, counted from 0:
// VJN090-UD008V gives VJN and UD, so VJNUD. For VJN the test for EC or V looks past the first
// three characters, since the V of VJN itself would otherwise let every such model through. An
// empty result means the model is not part-numbered, and PartNumberHeading relies on that.
QString PartNumberShortName(const QString& model)
{
    const QString head = model.left(3);
    const bool partNumbered = head == QLatin1String("V2N")
        || (head == QLatin1String("VJN")
            && (model.mid(3).contains(QLatin1String("EC")) || model.mid(3).contains(QLatin1Char('V'))));
    return partNumbered ? head + model.mid(7, 2) : QString();
}

int16_t GridSortSetting(int clicked, int lastColumn, int16_t lastSetting)
{
    // Text columns sort as strings and the rest as numbers. The kind has to suit the column,
    // because sortRows reads each cell through Val for the numeric settings, and a model name
    // would then sort by whatever digits it starts with.
    const bool textColumn = clicked == grid_col::Model || clicked == grid_col::ShortModel;
    if (clicked == lastColumn) {
        switch (lastSetting) {
        case kSortNumericDescending:
            return kSortNumericAscending;
        case kSortNumericAscending:
            return kSortNumericDescending;
        case kSortStringDescending:
            return kSortStringAscending;
        case kSortStringAscending:
            return kSortStringDescending;
        // Reached when the column counts as the last one but has no direction yet, as after
        // setUpResultsGrid, which sets column 0 and order 0. The list is filled in rank order, so
        // the first click on the rank heading turns it over instead of sorting it the way it
        // already stands.
        default:
            return textColumn ? kSortStringAscending : kSortNumericDescending;
        }
    }
    if (textColumn)
        return kSortStringAscending;
    // In these columns the low figure is the one wanted at the top, so a first click sorts
    // upwards; power and efficiency start from the highest.
    if (clicked == grid_col::Rank || clicked == grid_col::Rpm || clicked == grid_col::Lwa
        || clicked == grid_col::Sones)
        return kSortNumericAscending;
    return kSortNumericDescending;
}

// ---------------------------------------------------------------------------------------------
// Set-up

namespace {

// The grid's design width, twips (Framegrd's width less its margins).
constexpr int kGridWidth = 11960;
constexpr int kGridLeft = 120;
// One grid line, as the grid control counts it in its width sums.
constexpr int kGridLineWidth = 1;
constexpr int kRowHeight = 285; // twips
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 350;

const char* const kModelHeading = "Model\n(Click on columns to Sort)";
const char* const kPartNumberHeading = "Part Number\n(Click on columns to Sort)";

// The headings that name the power's unit - the rank (ranked by power) and the power column -
// for the units the values beneath are written in: BHP, or watts in SI.
void ShowPowerHeadings(QTableWidget* grid, bool metric)
{
    grid->horizontalHeaderItem(grid_col::Rank)
        ->setText(metric ? QStringLiteral("Rank (Watts)") : QStringLiteral("Rank (BHP)"));
    grid->horizontalHeaderItem(grid_col::Power)
        ->setText(metric ? QStringLiteral("Watts  ") : QStringLiteral("BHP  "));
}

struct ActionButton {
    const char* caption;
    const char* toolTip;
};
// The place in this table is the button's number: createResultsControls stores it as Command7[i]
// and passes the same i to Command7_Click. Moving an entry therefore changes what a click does;
// the order on the screen is set separately in placeStageTwoButtons. A null tool tip means none is
// set.
const ActionButton kActions[9] {
    { "&Web Info", "Open the Series Catalogue (Internet Connection Required)" },
    { "&Image", "View Image of the model" },
    { "Dra&wing", "View Drawing of the model" },
    { "Curve &Zoom", "Show the Interactive Detailed Performance Curve" },
    { "&Drives", "Show/Select Drives for this Model" },
    { "Quick &Submittal", "Prepare a Submittal" },
    { "&Print List", "Print Selection List" },
    { "&AMCA Rating", nullptr },
    { "Configure Fan && Submittal", nullptr },
};

// Component grids show every cell centred at the top, whoever fills them.
class CentreTopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option from the item, alignment included, so the override has
        // to come after it or it would be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }
};

// A width of zero or less hides the column, and a later positive width shows it again. The grid's
// layouts switch columns on and off through this one call, as with the short model column, which
// goes from 0 to 912 twips and back.
void setColumnTwips(QTableWidget* grid, int column, int twips)
{
    if (twips <= 0) {
        grid->setColumnHidden(column, true);
        return;
    }
    grid->setColumnHidden(column, false);
    grid->setColumnWidth(column, TwipsToPixelsX(twips));
}

void setBold(QTableWidgetItem* item, bool bold)
{
    if (!item)
        return;
    QFont font = item->font();
    font.setBold(bold);
    item->setFont(font);
}

// Sorts the data rows by the text of one column, each row kept whole; equal keys keep their order.
void sortRows(QTableWidget* grid, int column, int16_t setting)
{
    const int rows = grid->rowCount();
    const int columns = grid->columnCount();
    // From here until the last loop the grid holds no items and these pointers are the sole hold
    // on them, since takeItem gives up ownership. A return in between would leak the cells and
    // leave the grid blank. Because order is a permutation of the rows, each item goes back
    // exactly once.
    std::vector<std::vector<QTableWidgetItem*>> cells(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells[r].push_back(grid->takeItem(r, c));
    // A cell that was never filled reads as empty text, which counts as 0 in a numeric sort.
    auto text = [&](int r) { return cells[r][column] ? cells[r][column]->text() : QString(); };
    std::vector<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
    const bool numeric = setting == kSortNumericAscending || setting == kSortNumericDescending;
    const bool descending = setting == kSortNumericDescending || setting == kSortStringDescending;
    std::vector<double> numbers(rows);
    // The numbers are read once before sorting so that the comparison need not parse text each
    // time. Val stops at the padding, so "1.5   " gives 1.5.
    if (numeric)
        for (int r = 0; r < rows; ++r)
            numbers[r] = vb::Val(text(r));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int cmp = 0;
        if (numeric)
            cmp = numbers[a] < numbers[b] ? -1 : (numbers[a] > numbers[b] ? 1 : 0);
        else
            cmp = QString::compare(text(a), text(b), Qt::CaseSensitive);
        // Descending order turns the comparison round instead of reversing the sorted list, which
        // is what keeps equal rows in their former order both ways. Both tests must stay strict:
        // with >= or <= two equal rows would each come before the other, which std::stable_sort
        // does not allow.
        return descending ? cmp > 0 : cmp < 0;
    });
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid->setItem(r, c, cells[order[r]][c]);
}

} // namespace

namespace {

// A caption too long for the button's one line ("Configure Fan && Submittal") breaks at its last
// blank that fits and the button grows to two lines; assistive technology still reads the caption
// as one line.
void fitCaptionOnTwoLines(QPushButton* button)
{
    const QString caption = button->text();
    const QFontMetrics metrics(button->font());
    // The button must have its final width before this is called, as the room is taken from it; 12
    // pixels are set aside for the border and margins.
    const int room = button->width() - 12;
    if (metrics.horizontalAdvance(platform::ShownCaption(caption)) <= room)
        return;
    int split = -1;
    // Each pass tries a later blank, and the last one whose left part still fits wins, so the
    // first line is as full as it can be. The search ends when indexOf returns -1. A caption whose
    // first word is already too wide leaves split at -1 and stays on one line.
    for (int i = caption.indexOf(QLatin1Char(' ')); i > 0; i = caption.indexOf(QLatin1Char(' '), i + 1)) {
        if (metrics.horizontalAdvance(platform::ShownCaption(caption.left(i))) <= room)
            split = i;
    }
    if (split < 0)
        return;
    button->setAccessibleName(platform::ShownCaption(caption));
    button->setText(caption.left(split) + QLatin1Char('\n') + caption.mid(split + 1));
    // The height only grows, so placeStageTwoButtons must read the button's real height and not
    // kButtonHeight when it stacks the column.
    button->resize(button->width(), std::max(button->height(), 2 * metrics.lineSpacing() + 10));
}

} // namespace

// Creates the controls empty and hidden. It has to run before setUpResultsGrid, which writes into
// the heading items made here, and before placeStageTwoButtons, which moves the buttons.
void Blowersl::createResultsControls()
{
    Framegrd = named(new QGroupBox(this), "Framegrd");
    Framegrd->setGeometry(TwipsRect(120, 1500, 12200, 3700));
    grdModels = named(new QTableWidget(Framegrd), "grdModels");
    grdModels->setGeometry(TwipsRect(kGridLeft, kGridLeft, kGridWidth, 3400));
    grdModels->setColumnCount(grid_col::Count);
    grdModels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdModels->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdModels->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are sorted by sortRows on a heading click. With Qt's own sorting on, setItem could move
    // a row while it is still being filled, and the later cells would land in another row.
    grdModels->setSortingEnabled(false);
    grdModels->verticalHeader()->hide();
    // The columns are sized to the grid's width, its scroll bar included.
    grdModels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdModels->horizontalHeader()->setSectionsClickable(true);
    grdModels->horizontalHeader()->setHighlightSections(false);
    grdModels->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < grid_col::Count; ++c)
        grdModels->setHorizontalHeaderItem(c, new QTableWidgetItem());
    Framegrd->hide();

    mnuPopUp = named(new QMenu(this), "mnuPopUp");
    mnuCopySelection = mnuPopUp->addAction(QStringLiteral("&Copy Row"));
    mnuCopySelection->setObjectName(QStringLiteral("mnuCopySelection"));
    mnuCopyEntireGrid = mnuPopUp->addAction(QStringLiteral("Copy &Entire Grid"));
    mnuCopyEntireGrid->setObjectName(QStringLiteral("mnuCopyEntireGrid"));

    for (int i = 0; i < 9; ++i) {
        auto* button = named(new QPushButton(QString::fromUtf8(kActions[i].caption), this),
            QStringLiteral("Command7_%1").arg(i));
        if (kActions[i].toolTip)
            button->setToolTip(QString::fromUtf8(kActions[i].toolTip));
        button->resize(TwipsRect(0, 0, kButtonWidth, kButtonHeight).size());
        fitCaptionOnTwoLines(button);
        // Nothing to act on until a row's details are shown.
        button->setEnabled(false);
        button->hide();
        Command7[i] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
    }

    // The handlers count rows from 1 and keep 0 for the headings, so a heading click is passed as
    // row 0 and table row 0 as row 1. gridRow and gridText use the same count.
    connect(grdModels->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { grdModels_Click(0, column); });
    connect(grdModels, &QTableWidget::cellClicked, this,
        [this](int row, int column) { grdModels_Click(row + 1, column); });
    connect(grdModels, &QTableWidget::currentCellChanged, this, [this] { grdModels_RowColChange(); });
    connect(grdModels, &QTableWidget::itemSelectionChanged, this, [this] { grdModels_SelChange(); });
    connect(mnuCopySelection, &QAction::triggered, this, [this] { mnuCopySelection_Click(); });
    connect(mnuCopyEntireGrid, &QAction::triggered, this, [this] { mnuCopyEntireGrid_Click(); });
    // Mouse events of a table arrive at its viewport, so the filter is installed there and not on
    // the table itself.
    grdModels->viewport()->installEventFilter(this);
}

// The grid's set-up of the window load: headings, alignments, colours and column widths.
void Blowersl::setUpResultsGrid()
{
    mSortColumn = 0;
    mSortOrder = 0;
    grdModels->setRowCount(std::max<int>(gSelectionLimit, {}));
    grdModels->setStyleSheet(
        QStringLiteral("QTableWidget { background-color: rgb(255, 252, 225); gridline-color: black; }"));
    grdModels->setWordWrap(true);
    grdModels->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(kRowHeight));
    grdModels->horizontalHeader()->setFixedHeight(2 * TwipsToPixelsY(kRowHeight) + 4);
    // Seventeen data rows show without scrolling.
    const int visibleRows = std::min(std::max<int>(gSelectionLimit, 0), 17);
    // Heights are summed in twips: the data rows, two rows for the heading, and 105 for borders.
    // With 17 rows that is 4845 + 570 + 105 = 5520, and the frame below becomes 180 + 5520 = 5700.
    const int gridHeight = visibleRows * kRowHeight + 2 * kRowHeight + 60 + 45;
    grdModels->resize(grdModels->width(), TwipsToPixelsY(gridHeight));
    Framegrd->resize(Framegrd->width(), TwipsToPixelsY(1.5 * kGridLeft + gridHeight));

    const Qt::Alignment center = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const QStringList headings { QString(), QLatin1String(kModelHeading), QStringLiteral("Model"),
        QStringLiteral("AMCA\nSnd"), QStringLiteral("AMCA\nAir"), QStringLiteral("RPM  "), QString(),
        QStringLiteral("Static\nEfficiency"), QStringLiteral("LwA"), QStringLiteral("SONES"), QString() };
    for (int c = 0; c < grid_col::Count; ++c) {
        QTableWidgetItem* heading = grdModels->horizontalHeaderItem(c);
        heading->setText(headings[c]);
        // Headings wrap in their two-line row, as "Rank (BHP)" needs in its narrow column.
        heading->setTextAlignment(
            Qt::Alignment(int(c == grid_col::Model ? left : center) | Qt::TextWordWrap));
        setBold(heading, c == mSortColumn);
    }
    ShowPowerHeadings(grdModels, gMetricUnits);
    const int w = kGridWidth;
    // Fourteenths, quarters and eighths of the grid's width; a 0 hides the column. For 11960 twips
    // this gives 854, 2990 and four times 1495, together 9824. The 2136 left over, less the grid
    // lines and the scroll bar, goes to the sones column, so any change to one width here is
    // absorbed there.
    const int widths[9] { int(vb::Round(w / 14.0)), int(vb::Round(w / 4.0)), 0, 0, 0, int(vb::Round(w / 8.0)),
        int(vb::Round(w / 8.0)), int(vb::Round(w / 8.0)), int(vb::Round(w / 8.0)) };
    int sum = 0;
    for (int c = 0; c < 9; ++c) {
        setColumnTwips(grdModels, c, widths[c]);
        sum += widths[c];
    }
    const int last
        = int(vb::Round(w - sum - (grid_col::Count + 4) * kGridLineWidth - double(gScrollBarWidth)));
    setColumnTwips(grdModels, grid_col::Sones, last);
    setColumnTwips(grdModels, grid_col::Position, 0);
    // The full widths are kept because PartNumberHeading halves these two columns. It works from
    // the stored figures and not from the current widths, so calling it for many rows does not
    // shrink them further, and restoreResultsColumns can put them back.
    mSonesColumnWidth = last;
    mLwaColumnWidth = widths[grid_col::Lwa];
}

// Undoes what PartNumberHeading did to the heading and the three columns. The stored widths come
// from setUpResultsGrid; before that has run they are not set by it.
void Blowersl::restoreResultsColumns()
{
    grdModels->horizontalHeaderItem(grid_col::Model)->setText(QLatin1String(kModelHeading));
    setColumnTwips(grdModels, grid_col::ShortModel, 0);
    setColumnTwips(grdModels, grid_col::Lwa, mLwaColumnWidth);
    setColumnTwips(grdModels, grid_col::Sones, mSonesColumnWidth);
}

// The stage-2 buttons at load: Close and Back at the bottom right, the actions in one column
// under the search parameters, and the parameters as wide as the buttons' right edge allows.
void Blowersl::placeStageTwoButtons()
{
    const int windowWidth = PixelsToTwipsX(width());
    const int closeLeft = windowWidth - kButtonWidth - PixelsToTwipsX(20) - gBorderWidth + PixelsToTwipsX(2);
    // QRect::bottom() is the last pixel row inside the rectangle, one less than top plus height,
    // hence the + 1 here and below.
    const int specsBottom = framespecs ? PixelsToTwipsY(framespecs->geometry().bottom() + 1) : 8800;
    command6->move(TwipsToPixelsX(closeLeft), TwipsToPixelsY(specsBottom - kButtonHeight));
    cmdContinue->move(command6->x(), TwipsToPixelsY(specsBottom - 2 * kButtonHeight - 128));
    // The stacking order from top to bottom, by button number: button 5, Quick Submittal, goes
    // last, while the numbers themselves stay as Command7_Click expects them.
    static const int order[9] { 0, 1, 2, 3, 4, 6, 7, 8, 5 };
    int top = PixelsToTwipsY(SearchParameters->geometry().bottom() + 1) + 128;
    for (int index : order) {
        Command7[index]->move(TwipsToPixelsX(closeLeft), TwipsToPixelsY(top));
        top += PixelsToTwipsY(Command7[index]->height()) + 128;
    }
    const int searchLeft = PixelsToTwipsX(SearchParameters->x());
    // Taking off the left margin twice makes the frame end one such margin short of the buttons'
    // right edge, so the gap is the same on both sides.
    const int searchWidth = closeLeft + kButtonWidth - 2 * searchLeft;
    SearchParameters->resize(TwipsToPixelsX(searchWidth), SearchParameters->height());
    StatusFrame->resize(TwipsToPixelsX(searchWidth), StatusFrame->height());
    // Search keeps to the frame's right edge.
    command5->move(TwipsToPixelsX(searchWidth - kButtonWidth - 240), command5->y());
}

// ---------------------------------------------------------------------------------------------
// Fill

QString Blowersl::PartNumberHeading(const QString& model)
{
    const QString shortName = PartNumberShortName(model);
    if (shortName.isEmpty())
        return {};
    grdModels->horizontalHeaderItem(grid_col::Model)->setText(QLatin1String(kPartNumberHeading));
    setColumnTwips(grdModels, grid_col::ShortModel, 912);
    setColumnTwips(grdModels, grid_col::Lwa, int(vb::Round(mLwaColumnWidth / 2.0)));
    setColumnTwips(grdModels, grid_col::Sones, int(vb::Round(mSonesColumnWidth / 2.0)));
    return shortName;
}

namespace {

// The shaft shown with a model: whether the shaft table knows the model (by its first 15
// characters) and the diameter of the smallest shaft that carries the power, else the smallest.
// The names travel as bound values: catalogue names hold quotes and other SQL characters.
struct ShaftLookup {
    bool shown = false;
    double diameter = 0;
};

ShaftLookup lookUpShaft(const QString& model, float bhp)
{
    ShaftLookup shaft;
    if (!gDbfDb)
        throw std::runtime_error("The catalogue database is not open.");
    gDbfDb->requireTable(QStringLiteral("Shafts"));
    const QList<QSqlRecord> any
        = gDbfDb->rows(QStringLiteral("select [MaxHp] from [Shafts] where [Model] = ? order by [MaxHp] desc"),
            { model.left(15) });
    if (any.isEmpty())
        return shaft;
    shaft.shown = true;
    // The power compared as the text the query was written with, not the Single's binary value.
    const double hp = NormalizeDecimalText(bhp).toDouble();
    // Sorting by diameter makes the first row the smallest shaft whose limit is above the power; a
    // limit equal to the power does not count. With a 0.75 in. shaft up to 1 hp and a 1 in. shaft
    // up to 3 hp, a draw of 1 hp gives 1 in. At 5 hp nothing is found, and the second query falls
    // back to the smallest shaft, 0.75 in.
    QList<QSqlRecord> found
        = gDbfDb->rows(QStringLiteral("select * from [Shafts] where [Model] = ? and [MaxHp] > ? "
                                      "order by [ShaftDiam] asc, [MaxHp] asc"),
            { model, hp });
    if (found.isEmpty())
        found = gDbfDb->rows(
            QStringLiteral("select * from [Shafts] where [Model] = ? order by [ShaftDiam] asc, [MaxHp] asc"),
            { model });
    if (!found.isEmpty()) {
        const QVariant diameter = found.first().value(QStringLiteral("Shaftdiam"));
        shaft.diameter = diameter.isNull() ? 0 : diameter.toDouble();
    }
    return shaft;
}

// The power cell of a ranked BHP in the units given; a power that reads as 0 shows as 0.01.
QString powerCell(float bhp, bool metric, float* bhpOut = nullptr)
{
    const QString power = GridPowerText(bhp, metric, bhpOut);
    return vb::Val(power) == 0 ? QStringLiteral("0.01") : power;
}

QTableWidgetItem* cellItem(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    // An empty alignment leaves the item at the table's default. The item has no owner until
    // setItem takes it over.
    if (alignment != Qt::Alignment())
        item->setTextAlignment(alignment);
    return item;
}

} // namespace

// Goes through the catalogue file once and picks out the ranked models as they come, so rows are
// filled in file order, each at row position - 1. A record's details are read into globals
// (gModel, gSound, gSelRpm, gSelBhp) and copied from there into the row before the next record
// replaces them.
void Blowersl::FillResultsGrid()
{
    ProgressBar1->setValue(0);
    StatusFrame->setTitle(QStringLiteral("Loading Model Details..."));
    platform::letEventsRun();
    try {
        vb::InputReader file(readTextFile(ModelsFilePath()));
        const int limit = std::min<int>(gSelectionLimit, kRankPositions);
        grdModels->setRowCount(std::min<int>(mRankCount, limit));
        // The units may have changed since the window opened: the headings follow the values.
        ShowPowerHeadings(grdModels, gMetricUnits);
        // Setting items and changing rows makes the table send signals; while this flag is set
        // grdModels_RowColChange returns at once, so no details are shown from a half-filled grid.
        // Both ways out of this method must clear it, or row changes would stay dead.
        mGridBusy = true;
        // The heading line has to be consumed before the loop, which takes the next text as the
        // first record's series.
        mModelsHeader = file.readLine();
        // The two stores count differently: mResultData starts at 0 and is reached by p - 1, while
        // mResultBands is reached by p and needs one element more.
        if (mResultData.size() < size_t(kRankPositions))
            mResultData.resize(kRankPositions);
        if (mResultBands.size() < size_t(kRankPositions + 1))
            mResultBands.resize(kRankPositions + 1);
        // The first position of each ranked series and model.
        QHash<QString, int> positions;
        // Counting down means that the lowest position is inserted last and replaces the others,
        // which gives the first position of a repeated key. The zero character keeps series and
        // model apart: without it AB + C and A + BC would be the same key.
        for (int p = limit; p >= 1; --p)
            positions.insert(mRankSeries[p] + QChar(0) + mRankModel[p], p);
        const Qt::Alignment center = Qt::AlignHCenter | Qt::AlignVCenter;
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        int records = 0;
        while (!file.atEnd()) {
            const QString series = file.readText();
            if (file.atEnd())
                break;
            const QString model = file.readText();
            ++records;
            const int p = positions.value(series + QChar(0) + model, 0);
            if (p == 0 || mRankEfficiency[p] == 0) {
                // Series and model have already been read, so the rest of the line must be skipped
                // for the next pass to start on a new record.
                file.readLine();
            } else {
                ReadModelRecord(file);
                gSelRpm = gRank.Rpm[p];
                // Ranked efficiencies are fractions and the grid shows per cent, so 0.645 becomes
                // 64.5.
                gSelStaticEfficiency = vb::Sng(double(gRank.Efficiency[p]) * 100);
                gSelBhp = gRank.Bhp[p];
                const QString efficiency = GridEfficiencyText(gSelStaticEfficiency);
                float queryBhp = 0;
                const QString power = powerCell(gSelBhp, gMetricUnits, &queryBhp);
                // From here on the power is the one shown in the cell, raised or rounded, and the
                // shaft is looked up for that figure.
                gSelBhp = queryBhp;
                gSelRpm = vb::Sng(vb::Int(double(gSelRpm) + 0.5));
                const QString speed = GridSpeedText(gSelRpm);
                const ShaftLookup shaft = lookUpShaft(model, gSelBhp);
                SoundBandRow& bands = mResultBands[p];
                if (LoadSoundData(series, model)) {
                    NewSoundCalculator(int16_t(p), mResultBands);
                } else {
                    std::fill(bands.begin() + 1, bands.end(), 0.0f);
                }
                const QString lwa = GridLwaText(gSound.LwA);
                const QString sones = GridSonesText(gSound.Sones);
                std::array<QString, 12>& data = mResultData[p - 1];
                data = { QString(), gModel.Texts[1], gModel.Texts[2], gModel.Texts[5], gModel.Texts[6],
                    gModel.Texts[9], gModel.Texts[10], vb::StrSingle(gModel.Limit1),
                    vb::StrSingle(gModel.Limit2), gModel.Texts[12], gModel.Texts[13], gModel.Texts[14] };
                // Series are counted from 1, so 0 is free to mean that the series is not in the
                // list; both AMCA columns then show a question mark.
                int seriesIndex = 0;
                for (int i = 1; i <= mSeriesCount; ++i) {
                    if (mSeriesCodes[i] == mRankSeries[p]) {
                        seriesIndex = i;
                        break;
                    }
                }
                // 0 puts the mark in the sound and the air column, 1 in the air column alone, and
                // 2 or more in neither.
                const int certification = seriesIndex ? mSeriesCertification[seriesIndex] : 0;
                const int row = p - 1;
                grdModels->setItem(
                    row, grid_col::Rank, cellItem(QLatin1Char(' ') + QString::number(p), center));
                grdModels->setItem(
                    row, grid_col::Model, cellItem(GridModelText(model, shaft.shown, shaft.diameter), left));
                grdModels->setItem(row, grid_col::ShortModel, cellItem(PartNumberHeading(model), center));
                grdModels->setItem(row, grid_col::AmcaSound,
                    cellItem(seriesIndex == 0 ? QStringLiteral("?")
                                              : (certification == 0 ? QStringLiteral("®") : QString()),
                        {}));
                grdModels->setItem(row, grid_col::AmcaAir,
                    cellItem(seriesIndex == 0 ? QStringLiteral("?")
                                              : (certification < 2 ? QStringLiteral("®") : QString()),
                        {}));
                grdModels->setItem(row, grid_col::Rpm, cellItem(speed, right));
                grdModels->setItem(row, grid_col::Power, cellItem(power, right));
                grdModels->setItem(row, grid_col::Efficiency, cellItem(efficiency, right));
                grdModels->setItem(row, grid_col::Lwa, cellItem(lwa, right));
                grdModels->setItem(row, grid_col::Sones, cellItem(sones + QStringLiteral("   "), right));
                // The hidden position column ties a row to its ranked model. Once a sort has moved
                // the rows, the row number says nothing about the rank, and the row change and
                // showPowerColumn find the model through this cell.
                grdModels->setItem(row, grid_col::Position, cellItem(QString::number(p), {}));
            }
            // Repainted now and then only: the pass does not yield to window messages.
            if (records % 64 == 0 && records <= ProgressBar1->maximum())
                ProgressBar1->setValue(records);
        }
        // QProgressBar ignores a value outside its range, so a file with more records than the
        // maximum would leave the bar short of its end without the min.
        ProgressBar1->setValue(std::min(records, ProgressBar1->maximum()));
        mResultAmcaText.fill(QString());
        // The certification statement of each listed series, from one read of the features table.
        if (!gDbfDb)
            throw std::runtime_error("The catalogue database is not open.");
        gDbfDb->requireTable(QStringLiteral("SerFeatr"));
        QHash<QString, QString> statements;
        for (const QSqlRecord& record : gDbfDb->rows(QStringLiteral("select * from [SerFeatr]"))) {
            const QString key = record.value(QStringLiteral("Series")).toString().toUpper();
            // The first record of a series wins when the table holds several. Keys are in upper
            // case here and in the look-up below, so the spelling of the series may differ in
            // case.
            if (!statements.contains(key))
                statements.insert(key, record.value(QStringLiteral("AMCA_PRI")).toString());
        }
        for (int r = 1; r <= grdModels->rowCount() && r <= kRankPositions; ++r) {
            const int p = int(vb::Val(gridText(r, grid_col::Position)));
            const QString series = p >= 1 && p <= kRankPositions ? mRankSeries[p] : QString();
            const auto found = statements.constFind(series.toUpper());
            mResultAmcaText[r] = found == statements.constEnd()
                ? QStringLiteral("AMCA Info not found on file for this series")
                : found.value();
        }
        StatusFrame->hide();
        mGridBusy = false;
        platform::letEventsRun();
    } catch (const std::exception& error) {
        // The grid keeps what was filled; row changes work again on what is there.
        mGridBusy = false;
        StatusFrame->hide();
        MsgBox(platform::ErrorText(error), MsgOk);
    }
}

// For a change of units while results are on the screen. The ranked BHP is converted afresh, not
// the text in the cell, so switching back and forth adds no rounding error. No bhpOut is passed,
// which leaves gSelBhp as it was.
void Blowersl::showPowerColumn()
{
    ShowPowerHeadings(grdModels, gMetricUnits);
    // Each row from the BHP its position was ranked with, as the fill writes it; rows stay where
    // a sort put them.
    for (int r = 1; r <= grdModels->rowCount(); ++r) {
        QTableWidgetItem* cell = grdModels->item(r - 1, grid_col::Power);
        const int p = int(vb::Val(gridText(r, grid_col::Position)));
        if (cell && p >= 1 && p <= kRankPositions && mRankEfficiency[p] != 0)
            cell->setText(powerCell(gRank.Bhp[p], gMetricUnits));
    }
}

// ---------------------------------------------------------------------------------------------
// Clicks, row changes and copying

void Blowersl::grdModels_Click(int mouseRow, int mouseCol)
{
    if (mouseRow == 0 && grdModels->isVisibleTo(this) && mouseCol >= 0 && mouseCol < grid_col::Count) {
        mGridBusy = true;
        const int16_t setting = GridSortSetting(mouseCol, mSortColumn, mSortOrder);
        sortRows(grdModels, mouseCol, setting);
        mSortOrder = setting;
        // The old heading is made plain before the new one is made bold. On a second click both
        // are the same heading, and the reverse order would leave it plain.
        setBold(grdModels->horizontalHeaderItem(mSortColumn), false);
        setBold(grdModels->horizontalHeaderItem(mouseCol), true);
        mSortColumn = int16_t(mouseCol);
        if (grdModels->rowCount() > 0) {
            grdModels->setCurrentCell(0, grid_col::Rank);
            grdModels->selectRow(0);
        }
        // Row 1 may be the row shown before the sort, but it now holds another model. Resetting
        // the shown row to 0 makes the call at the end treat it as new and load its details.
        mShownRow = 0;
        mGridBusy = false;
    }
    grdModels_RowColChange();
}

void Blowersl::grdModels_RowColChange()
{
    // The flag also guards this method against itself: selectRow further down can change the
    // current cell, whose signal leads back here.
    if (mGridBusy)
        return;
    mGridBusy = true;
    try {
        const int row = gridRow();
        if (row != mShownRow && Framegrd->isVisibleTo(this)) {
            // Stored before the details are loaded, so a failure there is reported once and a
            // click on the same row does not repeat it. With no current row, row is 0, the
            // position reads as the empty heading text, and mSelectedResult becomes 0, meaning no
            // model.
            mShownRow = int16_t(row);
            mSelectedResult = int16_t(vb::Val(gridText(row, grid_col::Position)));
            // Both flags belong to one model and are cleared before ShowModelDetails, so an answer
            // given for the previous row does not carry over.
            gSpecialDriveAsked = false;
            gSpecialDriveRequired = false;
            ShowModelDetails();
            if (row >= 1)
                grdModels->selectRow(row - 1);
            const QString series = mSelectedResult >= 1 && mSelectedResult <= kRankPositions
                ? mRankSeries[mSelectedResult].trimmed()
                : QString();
            if (series == QLatin1String("KTZ") || series == QLatin1String("KTZ-D")) {
                if (!grdModels->isVisibleTo(this))
                    grdModels->show();
                if (series == QLatin1String("KTZ-D"))
                    ShowModelNotes(
                        QStringLiteral("KTZ-D Series - VFD required to operate at the desired performance."),
                        gVfdNoteShown, false);
            }
        }
    } catch (const std::exception& error) {
        // Cleared before the message box, which runs its own event loop: row changes are handled
        // again from that moment.
        mGridBusy = false;
        MsgBox(platform::ErrorText(error), MsgOk);
        return;
    }
    mGridBusy = false;
}

void Blowersl::grdModels_SelChange()
{
    try {
        if (grdModels->rowCount() > 1 && grdModels->currentRow() >= 0) {
            // selectRow would send the selection signal that led here; blocking the table's
            // signals for this scope stops the call from repeating.
            const QSignalBlocker block(grdModels);
            grdModels->selectRow(grdModels->currentRow());
        }
        QPushButton* web = Command7[0];
        // The focus moves only to a button that can take it; the buttons are created hidden and
        // disabled.
        if (web && web->isVisibleTo(this) && web->isEnabled())
            web->setFocus();
    } catch (const std::exception& error) {
        MsgBox(platform::ErrorText(error), MsgOk);
    }
}

void Blowersl::grdModels_MouseUp(Qt::MouseButton button, const QPoint& globalPos)
{
    // The hook pops the menu itself; this is the way when the hook could not be installed.
    if (button == Qt::RightButton && !grdModels->property("contextMenuHooked").toBool())
        mnuPopUp->popup(globalPos);
}

void Blowersl::mnuCopySelection_Click()
{
    const int row = gridRow();
    CopyGridToClipboard(grdModels, row, row);
}

void Blowersl::mnuCopyEntireGrid_Click()
{
    CopyGridToClipboard(grdModels, 1, grdModels->rowCount());
}

int Blowersl::gridRow() const
{
    // Counts from 1; 0 means that no row is current, which callers have to expect.
    return grdModels && grdModels->currentRow() >= 0 ? grdModels->currentRow() + 1 : 0;
}

// Row 0 reads the heading and rows from 1 the data. A negative row, a missing grid or an unfilled
// cell gives empty text, which callers turn into position 0 through Val.
QString Blowersl::gridText(int row, int column) const
{
    if (!grdModels)
        return {};
    const QTableWidgetItem* item = row == 0 ? grdModels->horizontalHeaderItem(column)
        : row >= 1                          ? grdModels->item(row - 1, column)
                                            : nullptr;
    return item ? item->text() : QString();
}

// ---------------------------------------------------------------------------------------------
// Component grids

void Blowersl::SizeGridColumns(QTableWidget* grid, int layout)
{
    static const int columnCounts[5] { 0, 11, 10, 6, 7 };
    if (!grid || layout < 1 || layout > 4)
        return;
    const int count = columnCounts[layout];
    grid->setColumnCount(count);
    const std::vector<QWidget*>& lines = LineV[layout];
    QWidget* edge = Shape1[layout - 1];
    auto lineX = [&](int i) -> int {
        QWidget* line = i == 0 ? edge : (i < int(lines.size()) ? lines[i] : nullptr);
        if (!line)
            throw std::runtime_error("The heading of a component grid is incomplete.");
        return PixelsToTwipsX(line->x());
    };
    int total = 0;
    for (int i = 0; i <= count - 2; ++i) {
        const int width = lineX(i + 1) - lineX(i);
        grid->setColumnWidth(i, TwipsToPixelsX(width));
        total += width;
    }
    total += (count + 2) * kGridLineWidth;
    const int gridWidth = PixelsToTwipsX(grid->width());
    const int last = gridWidth >= total ? gridWidth - total : total - gridWidth;
    grid->setColumnWidth(count - 1, TwipsToPixelsX(last));
    // The sizing may run more than once on a grid, and the test keeps a second delegate from being
    // added. setItemDelegate does not take ownership, so the grid is given as parent to delete it.
    if (!dynamic_cast<CentreTopDelegate*>(grid->itemDelegate()))
        grid->setItemDelegate(new CentreTopDelegate(grid));
}

void Blowersl::layOutComponentGrids()
{
    // The four layouts share one place on the tab; the one a model needs is shown.
    if (QFrame* first = frmComponent[1]) {
        for (int k : { 3, 4 })
            if (frmComponent[k])
                frmComponent[k]->move(first->pos());
        // This frame keeps its own left edge and is brought level with the first one only in
        // height.
        if (frmComponent[5])
            frmComponent[5]->move(frmComponent[5]->x(), first->y());
    }
    QTableWidget* grids[4] { flxComponent1, flxComponent2, flxComponent3, flxComponent4 };
    for (int layout = 1; layout <= 4; ++layout) {
        QTableWidget* grid = grids[layout - 1];
        // A grid or outline that was not created is passed over here, because SizeGridColumns
        // would throw for a missing edge and the remaining layouts would not be sized.
        if (!grid || !Shape1[layout - 1])
            continue;
        SizeGridColumns(grid, layout);
        // The first three layouts only show figures; the fourth keeps its selection mode, so its
        // rows can still be picked.
        if (layout <= 3)
            grid->setSelectionMode(QAbstractItemView::NoSelection);
    }
}
