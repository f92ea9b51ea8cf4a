// Window placement in the settings, grid and drop-down helpers, the grid's context menu and
// printer choice by name.

#include "platform/app_settings.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "shell/gui/window_helpers.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::GetSetting;
using platform::HasSetting;
using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::SaveSetting;
using testing_support::messages;

namespace {

// Section name the windows share: makeWindow gives it to each window as its object name, and the
// settings written by SaveRestoreWindow are then read back under it.
const QString kSection = QStringLiteral("frmGraph");

QString setting(const char* name)
{
    return GetSetting(kSection, QLatin1String(name));
}

// A top-level window as the curve windows and reports are: named, at a designed place.
std::unique_ptr<QWidget> makeWindow(QRect designed = QRect(100, 80, 320, 240))
{
    auto window = std::make_unique<QWidget>();
    // The object name is what links the window to its stored settings; with another name the
    // helper would write a section that setting() does not read.
    window->setObjectName(kSection);
    window->setGeometry(designed);
    return window;
}

// For a top-level window pos() includes the frame while size() does not. The windows passed here
// are never shown, so they have no frame yet and the result equals the rectangle given to
// setGeometry.
QRect placement(const QWidget& window)
{
    return QRect(window.pos(), window.size());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// SaveRestoreWindow

TEST(SaveRestoreWindow, NormalWindowRoundTripsInTwipsText)
{
    auto window = makeWindow(QRect(100, 80, 320, 240));
    SaveRestoreWindow(window.get(), true, kKeepWindowState);

    EXPECT_EQ(setting("WindowState"), QStringLiteral("0"));
    // A twip is 1/1440 inch, so at 96 dots per inch a width of 320 pixels gives 320 * 1440 / 96 =
    // 4800, and the height of 240 gives 3600. The expected text is worked out from the screen's
    // own resolution because it differs between machines.
    EXPECT_EQ(setting("Width"), QString::number(320 * 1440 / window->screen()->logicalDotsPerInchX()));
    EXPECT_EQ(setting("Height"), QString::number(240 * 1440 / window->screen()->logicalDotsPerInchY()));
    EXPECT_EQ(setting("Left"), QString::number(PixelsToTwipsX(100)));
    EXPECT_EQ(setting("Top"), QString::number(PixelsToTwipsY(80)));

    // The second window starts at another place and size, and the call asks for maximised as its
    // default. Both must lose to what was stored, otherwise the checks below fail.
    auto restored = makeWindow(QRect(10, 10, 200, 100));
    SaveRestoreWindow(restored.get(), false, kWindowMaximised);
    EXPECT_FALSE(restored->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(placement(*restored), QRect(100, 80, 320, 240));
}

TEST(SaveRestoreWindow, MaximisedSaveKeepsEarlierPlacementAndRestoresMaximised)
{
    auto window = makeWindow();
    SaveRestoreWindow(window.get(), true, kKeepWindowState);
    // Kept as the reference: these four texts describe the normal placement and must survive the
    // maximised save unchanged.
    const QString width = setting("Width"), height = setting("Height");
    const QString left = setting("Left"), top = setting("Top");

    // Size and place are changed before maximising, so a save that wrote the current figures in
    // the maximised state would show up as a difference from the texts kept above.
    window->resize(500, 400);
    window->move(5, 5);
    window->setWindowState(Qt::WindowMaximized);
    SaveRestoreWindow(window.get(), true, kKeepWindowState);
    // State 2 stands for maximised, as 0 does for normal. It is the one value this second save may
    // change.
    EXPECT_EQ(setting("WindowState"), QStringLiteral("2"));
    EXPECT_EQ(setting("Width"), width);
    EXPECT_EQ(setting("Height"), height);
    EXPECT_EQ(setting("Left"), left);
    EXPECT_EQ(setting("Top"), top);

    auto restored = makeWindow(QRect(30, 40, 200, 150));
    // The stored state wins over the default here too: normal is asked for, yet the window comes
    // back maximised.
    SaveRestoreWindow(restored.get(), false, kWindowNormal);
    EXPECT_TRUE(restored->windowState() & Qt::WindowMaximized);
}

TEST(SaveRestoreWindow, NothingStoredTakesTheDefaultState)
{
    // With nothing stored, the result depends on the state the window has and the default passed
    // in. kKeepWindowState leaves the current state alone, so only the last two rows depend on
    // what the window was before the call.
    struct Case {
        const char* name;
        Qt::WindowState current;
        int16_t defaultState;
        bool maximisedAfter;
    };
    const Case cases[] = {
        { "report_opens_maximised", Qt::WindowNoState, kWindowMaximised, true },
        { "curve_window_opens_normal", Qt::WindowNoState, kWindowNormal, false },
        { "keep_normal", Qt::WindowNoState, kKeepWindowState, false },
        { "keep_maximised", Qt::WindowMaximized, kKeepWindowState, true },
    };
    const QRect designed(60, 70, 300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = makeWindow(designed);
        window->setWindowState(c.current);
        SaveRestoreWindow(window.get(), false, c.defaultState);
        EXPECT_EQ(bool(window->windowState() & Qt::WindowMaximized), c.maximisedAfter);
        // A maximised window's place is the platform's; a normal one keeps its designed place.
        if (!c.maximisedAfter)
            EXPECT_EQ(placement(*window), designed);
        // Restoring must only read. Had it written the default back, the next case would find a
        // stored state and no longer test an empty section.
        EXPECT_FALSE(HasSetting(kSection, QStringLiteral("WindowState")));
    }
}

TEST(SaveRestoreWindow, MissingValuesKeepTheDesignedOnes)
{
    SaveSetting(kSection, QStringLiteral("WindowState"), QStringLiteral("0"));
    // Left, Top and Height are deliberately not stored. Only the width changes, from 300 to 280
    // pixels, and the other three figures stay those of the designed rectangle. The stored normal
    // state still overrides the maximised default.
    SaveSetting(kSection, QStringLiteral("Width"), QString::number(PixelsToTwipsX(280)));
    auto window = makeWindow(QRect(60, 70, 300, 200));
    SaveRestoreWindow(window.get(), false, kWindowMaximised);
    EXPECT_EQ(placement(*window), QRect(60, 70, 280, 200));
}

TEST(SaveRestoreWindow, PlaceOffEveryScreenComesBackOntoThePrimaryScreen)
{
    // The stored places are built from the primary screen's usable area, so the cases hold for
    // whatever resolution the tests run on.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QPoint stored; // pixels
    };
    // The third place is not fully off the screen: right() is the last pixel column inside the
    // area, so a window starting at right() - 3 shows just four columns. That must count as lost
    // as well.
    const Case cases[] = {
        { "far_left_below", QPoint(area.left() - 5000, area.bottom() + 3000) },
        { "far_right_above", QPoint(area.right() + 4000, area.top() - 2000) },
        { "only_a_sliver_visible", QPoint(area.right() - 3, area.top() + 10) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSetting(kSection, QStringLiteral("WindowState"), QStringLiteral("0"));
        SaveSetting(kSection, QStringLiteral("Width"), QString::number(PixelsToTwipsX(320)));
        SaveSetting(kSection, QStringLiteral("Height"), QString::number(PixelsToTwipsY(240)));
        SaveSetting(kSection, QStringLiteral("Left"), QString::number(PixelsToTwipsX(c.stored.x())));
        SaveSetting(kSection, QStringLiteral("Top"), QString::number(PixelsToTwipsY(c.stored.y())));
        auto window = makeWindow();
        SaveRestoreWindow(window.get(), false, kWindowNormal);
        // The window has to be moved and not shrunk: its size is still the stored 320 by 240
        // pixels, and the whole rectangle lies inside the usable area.
        EXPECT_EQ(window->size(), QSize(320, 240));
        EXPECT_TRUE(area.contains(placement(*window)))
            << placement(*window).x() << "," << placement(*window).y();
    }
}

// ---------------------------------------------------------------------------------------------
// SetComboDropHeight

TEST(SetComboDropHeight, TwentyItemsOfThirteenPixels)
{
    QWidget form;
    auto* combo = new QComboBox(&form);
    combo->setGeometry(30, 40, 150, 21);
    auto* model = new QStandardItemModel(combo);
    // More items than the twenty asked for, so that the limit and not the length of the list
    // decides how many are visible.
    for (int i = 0; i < 25; ++i) {
        auto* item = new QStandardItem(QStringLiteral("XQJ-%1").arg(i));
        item->setSizeHint(QSize(120, 13));
        model->appendRow(item);
    }
    combo->setModel(model);
    // A plain delegate honours the items' own fixed height.
    combo->setItemDelegate(new QStyledItemDelegate(combo));
    // The height expected below rests on this figure, so the test stops here if the style or
    // delegate gives the rows another height.
    ASSERT_EQ(ComboItemHeight(combo), 13);

    // Twenty rows of 13 pixels take 260; the height returned is 26 more than that. The closed
    // combo itself must keep its geometry, which is checked last.
    EXPECT_EQ(SetComboDropHeight(&form, combo, 20), 286);
    EXPECT_EQ(combo->maxVisibleItems(), 20);
    EXPECT_EQ(combo->geometry(), QRect(30, 40, 150, 21));
}

// ---------------------------------------------------------------------------------------------
// RescaleGridColumns

namespace {

std::unique_ptr<QTableWidget> makeGrid(const QList<int>& widths, bool stretchLast, int gridWidth = 300)
{
    auto grid = std::make_unique<QTableWidget>(3, int(widths.size()));
    // The header raises any non-zero width below its minimum section size, and that minimum comes
    // from the style. It is lowered before the widths are set, so that narrow columns such as the
    // 15 pixel ones keep exactly the width given.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setStretchLastSection(stretchLast);
    for (int col = 0; col < widths.size(); ++col)
        grid->setColumnWidth(col, widths[col]);
    grid->resize(gridWidth, 200);
    return grid;
}

QList<int> columnWidths(const QTableWidget& grid)
{
    QList<int> widths;
    for (int col = 0; col < grid.columnCount(); ++col)
        widths << grid.columnWidth(col);
    return widths;
}

} // namespace

TEST(RescaleGridColumns, ScalesAllButTheLastColumn)
{
    // Doubling the width doubles the scaled columns exactly.
    auto grid = makeGrid({ 90, 60, 30, 45 }, false);
    // The grid goes from 300 to 600 pixels, a factor of 2: 90, 60 and 30 become 180, 120 and 60,
    // while the last column keeps its 45.
    RescaleGridColumns(grid.get(), PixelsToTwipsX(600));
    EXPECT_EQ(grid->width(), 600);
    EXPECT_EQ(columnWidths(*grid), (QList<int> { 180, 120, 60, 45 }));
}

TEST(RescaleGridColumns, StretchedLastColumnIsLeftToTheGrid)
{
    auto grid = makeGrid({ 90, 60, 30, 45 }, true);
    // The header stretches its last section when the grid is laid out, so the grid is shown and
    // the pending events are run before the widths are read.
    grid->show();
    RescaleGridColumns(grid.get(), PixelsToTwipsX(600));
    QApplication::processEvents();
    QList<int> widths = columnWidths(*grid);
    EXPECT_EQ(widths.mid(0, 3), (QList<int> { 180, 120, 60 }));
    // The last column fills the rest of the grid, whatever was set.
    int viewport = grid->viewport()->width();
    // The three scaled columns take 180 + 120 + 60 = 360 pixels and the last gets what remains of
    // the viewport, but no less than the minimum section size of 1 set in makeGrid.
    EXPECT_EQ(widths[3], std::max(1, viewport - 360));
}

TEST(RescaleGridColumns, FailuresAreReportedAndStopThere)
{
    struct Case {
        const char* name;
        int columns;
        bool stretchLast;
        int oldWidth; // pixels
        const char* error; // nullptr: no failure
        int widthAfter; // pixels
    };
    // A last column that does not stretch counts towards the limit of 14, a stretched one does
    // not: 15 columns pass with stretching and fail without. Too many columns are found before the
    // grid is resized, so it stays at 300; the zero width is reported with the grid already at
    // 600.
    const Case cases[] = {
        { "fourteen_scaled_columns", 14, false, 300, nullptr, 600 },
        { "fifteen_with_stretch", 15, true, 300, nullptr, 600 },
        { "fifteen_scaled_columns", 15, false, 300,
            "The columns of this grid cannot be fitted to its new width: it has 15 columns to scale, and at "
            "most 14 can be.",
            300 },
        { "sixteen_with_stretch", 16, true, 300,
            "The columns of this grid cannot be fitted to its new width: it has 15 columns to scale, and at "
            "most 14 can be.",
            300 },
        { "grid_of_width_zero", 4, false, 0,
            "The columns of this grid cannot be fitted to its new width: it had no width to scale them from.",
            600 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded messages are kept from case to case, so they are cleared for the count of
        // one below to mean this case alone.
        messages().clear();
        auto grid = makeGrid(QList<int>(c.columns, 15), c.stretchLast, c.oldWidth);
        if (c.error)
            messages().setNextAnswer(platform::ResultOk);
        RescaleGridColumns(grid.get(), PixelsToTwipsX(600));
        EXPECT_EQ(grid->width(), c.widthAfter);
        if (c.error) {
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].text, QLatin1String(c.error));
            EXPECT_EQ(messages().shown()[0].icon(), platform::MsgCritical);
            EXPECT_EQ(grid->columnWidth(0), 15); // nothing scaled
        } else {
            EXPECT_TRUE(messages().shown().isEmpty());
            // 15 pixels scaled by 600 / 300 give 30.
            EXPECT_EQ(grid->columnWidth(0), 30);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// CopyGridToClipboard

namespace {

// Results grid as the blower selection shows it: a hidden key column between visible ones.
std::unique_ptr<QTableWidget> makeResultsGrid()
{
    // The texts carry leading and trailing spaces and tabs on purpose, to show which of them the
    // copy strips.
    auto grid = std::make_unique<QTableWidget>(2, 3);
    grid->setHorizontalHeaderLabels(
        { QStringLiteral("Model"), QStringLiteral("Key"), QStringLiteral(" CFM ") });
    const char* cells[2][3] = { { "  XQJ-12 ", "k1", " 1500" }, { "\tRKR 9", "k2", "800\t" } };
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            grid->setItem(row, col, new QTableWidgetItem(QString::fromLatin1(cells[row][col])));
    // The key column is hidden by a width of zero, not by setColumnHidden, so the copy has to
    // recognise hidden columns by their width.
    grid->setColumnWidth(1, 0);
    return grid;
}

} // namespace

TEST(CopyGridToClipboard, RowsAsTabbedLinesWithoutHiddenColumns)
{
    auto grid = makeResultsGrid();
    struct Case {
        const char* name;
        int first, last;
        const char* text;
    };
    // Rows are counted with the heading as row 0, so the first data row is 1. Spaces around a text
    // are dropped, tabs are kept: the second data row becomes an empty field, "RKR 9", "800" and
    // another empty field. Every line, the last included, ends in a carriage return and line feed.
    const Case cases[] = {
        { "current_row", 1, 1, "XQJ-12\t1500\r\n" },
        { "entire_grid", 1, 2, "XQJ-12\t1500\r\n\tRKR 9\t800\t\r\n" },
        { "with_heading_row", 0, 1, "Model\tCFM\r\nXQJ-12\t1500\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(CopyGridToClipboard(grid.get(), c.first, c.last));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.text));
    }
}

TEST(CopyGridToClipboard, RowOutsideTheGridLeavesTheClipboard)
{
    auto grid = makeResultsGrid();
    // A known text is put there first, so that a refused copy which still cleared or filled the
    // clipboard would be noticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The grid has two data rows, so 2 is the last valid row and 3 lies one past it; -1 lies
    // before the heading row. One bad end refuses the whole range, with no partial copy.
    EXPECT_FALSE(CopyGridToClipboard(grid.get(), 1, 3));
    EXPECT_FALSE(CopyGridToClipboard(grid.get(), -1, 1));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// ---------------------------------------------------------------------------------------------
// HookContextMenu / UnhookContextMenu

namespace {

// Works one shown grid and two menus. IsContextMenuHooked takes no grid, so the hook is a single
// one for the whole program, and a test that left it set would affect the next.
class ContextMenuHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mGrid = std::make_unique<QTableWidget>(3, 3);
        // A grid of its own would announce a request by this signal; the hook must swallow it.
        mGrid->setContextMenuPolicy(Qt::CustomContextMenu);
        // A request can arrive at the grid or at its viewport, so both are set to announce it by
        // signal; the tests add the two counts.
        mGrid->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
        mGrid->resize(300, 200);
        mGrid->show();
        mMenuA.addAction(QStringLiteral("&Copy Row"));
        mMenuB.addAction(QStringLiteral("Other"));
    }
    void TearDown() override
    {
        // The menus pop up without blocking and may still be open when the test body ends.
        mMenuA.close();
        mMenuB.close();
    }

    void rightClick()
    {
        // In a scrolling view the mouse acts on the viewport, so the event is sent there, with the
        // same point given in viewport and in screen coordinates. sendEvent delivers it at once,
        // so the signal counts can be read as soon as this returns.
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(20, 20), mGrid->viewport()->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(mGrid->viewport(), &event);
    }

    std::unique_ptr<QTableWidget> mGrid;
    QMenu mMenuA;
    QMenu mMenuB;
};

} // namespace

TEST_F(ContextMenuHookTest, SecondHookChangesNothing)
{
    QSignalSpy showsA(&mMenuA, &QMenu::aboutToShow);
    QSignalSpy showsB(&mMenuB, &QMenu::aboutToShow);
    QSignalSpy gridOwn(mGrid.get(), &QWidget::customContextMenuRequested);
    QSignalSpy viewportOwn(mGrid->viewport(), &QWidget::customContextMenuRequested);

    HookContextMenu(mGrid.get(), &mMenuA);
    // The first hook stays in force: the second call neither replaces the menu nor adds another
    // one.
    HookContextMenu(mGrid.get(), &mMenuB);
    rightClick();

    EXPECT_EQ(showsA.count(), 1);
    EXPECT_EQ(showsB.count(), 0);
    EXPECT_EQ(gridOwn.count() + viewportOwn.count(), 0);
}

TEST_F(ContextMenuHookTest, MenuKeyPopsUpTheMenu)
{
    QSignalSpy showsA(&mMenuA, &QMenu::aboutToShow);
    HookContextMenu(mGrid.get(), &mMenuA);
    mGrid->setFocus();
    // Keyboard requests go to the widget that has the focus, here the grid itself and not its
    // viewport, so the hook must catch events on both.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), mGrid->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(mGrid.get(), &event);
    EXPECT_EQ(showsA.count(), 1);
}

TEST_F(ContextMenuHookTest, UnhookGivesTheGridItsRequestsBack)
{
    QSignalSpy showsA(&mMenuA, &QMenu::aboutToShow);
    QSignalSpy gridOwn(mGrid.get(), &QWidget::customContextMenuRequested);
    QSignalSpy viewportOwn(mGrid->viewport(), &QWidget::customContextMenuRequested);

    UnhookContextMenu(mGrid.get()); // no hook: nothing happens
    EXPECT_FALSE(IsContextMenuHooked());

    HookContextMenu(mGrid.get(), &mMenuA);
    EXPECT_TRUE(IsContextMenuHooked());
    UnhookContextMenu(mGrid.get());
    EXPECT_FALSE(IsContextMenuHooked());
    rightClick();
    EXPECT_EQ(showsA.count(), 0);
    // The sum is checked because either widget may announce the request, but exactly one of them
    // should. A count of two would mean the request was handled twice.
    EXPECT_EQ(gridOwn.count() + viewportOwn.count(), 1);

    // Free again for the next window.
    HookContextMenu(mGrid.get(), &mMenuB);
    // The hook is still set when this test ends; the fixture then destroys the grid, which frees
    // it, as the next test shows.
    EXPECT_TRUE(IsContextMenuHooked());
}

TEST_F(ContextMenuHookTest, GridDestroyedWithoutUnhookFreesTheHook)
{
    HookContextMenu(mGrid.get(), &mMenuA);
    // Destroying the grid must release the hook by itself. Otherwise it would stay taken, and
    // hooking the next grid would be ignored like the second hook above.
    mGrid.reset();
    EXPECT_FALSE(IsContextMenuHooked());
    QTableWidget next(2, 2);
    HookContextMenu(&next, &mMenuA);
    EXPECT_TRUE(IsContextMenuHooked());
    UnhookContextMenu(&next);
}

// ---------------------------------------------------------------------------------------------
// SelectPrinterByName

TEST(SelectPrinterByName, OnlyAnExactNameChangesThePrinter)
{
    // A made-up list is passed in, so the result does not depend on the printers installed on the
    // machine running the test.
    const QStringList installed = { QStringLiteral("Office Laser"), QStringLiteral("Plotter") };
    const QString before = CurrentPrinterName();

    SelectPrinterFromList(QStringLiteral("office laser"), installed);
    EXPECT_EQ(CurrentPrinterName(), before);
    // This variant is given no list. The control character makes a match with any real printer's
    // name all but impossible.
    SelectPrinterByName(QStringLiteral("No printer of this name \x01"));
    EXPECT_EQ(CurrentPrinterName(), before);

    SelectPrinterFromList(QStringLiteral("Plotter"), installed);
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Plotter"));
    // Differs from the installed name in case and by a trailing space. The current name must still
    // read exactly as installed, not as typed here.
    SelectPrinterFromList(QStringLiteral("PLOTTER "), installed);
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Plotter"));
}
