#include "shell/gui/window_helpers.h"

#include "platform/app_settings.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/print_service.h"
#include "platform/gui/twips.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/frm_avi.h"
#include "shell/main_window_seam.h"
#include "shell/messages.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <vector>

using platform::GetSetting;
using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::SaveSetting;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

// ---------------------------------------------------------------------------------------------
// Window placement

namespace {

int16_t windowStateCode(const QWidget* window)
{
    Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized)
        return kWindowMinimised;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return kWindowMaximised;
    return kWindowNormal;
}

void setWindowStateCode(QWidget* window, int16_t code)
{
    Qt::WindowStates state
        = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (code == kWindowMinimised)
        state |= Qt::WindowMinimized;
    else if (code == kWindowMaximised)
        state |= Qt::WindowMaximized;
    window->setWindowState(state);
}

// A stored number, or the fallback when the value is missing.
double storedNumber(const QString& section, const char* name, double fallback)
{
    QString text = GetSetting(section, QLatin1String(name));
    return text.isNull() ? fallback : vb::Val(text);
}

// A window counts as reachable when at least this much of it (pixels each way, or all of a
// smaller window) lies on one screen; less than that cannot be grabbed with the mouse.
constexpr int kMinVisiblePixels = 32;

bool isReachable(const QRect& box)
{
    int needX = std::min(kMinVisiblePixels, box.width());
    int needY = std::min(kMinVisiblePixels, box.height());
    for (QScreen* screen : QGuiApplication::screens()) {
        QRect seen = screen->availableGeometry().intersected(box);
        if (!seen.isEmpty() && seen.width() >= needX && seen.height() >= needY)
            return true;
    }
    return false;
}

// Places stored on a screen that has since gone (a second monitor unplugged, a lower
// resolution) would open the window where nobody can see it: bring it onto the primary screen,
// as near to the stored place as the screen allows.
void bringOntoPrimaryScreen(QWidget* window)
{
    QRect box(window->pos(), window->size());
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary || isReachable(box))
        return;
    QRect area = primary->availableGeometry();
    int x = std::max(area.left(), std::min(box.left(), area.right() + 1 - box.width()));
    int y = std::max(area.top(), std::min(box.top(), area.bottom() + 1 - box.height()));
    window->move(x, y);
}

void saveWindow(QWidget* window, const QString& section)
{
    int16_t state = windowStateCode(window);
    SaveSetting(section, QStringLiteral("WindowState"), QString::number(state));
    if (state == kWindowMaximised || state == kWindowMinimised)
        return;
    // Size is the client area and place the frame's top-left corner, so that a restore puts the
    // window back exactly where it was saved.
    SaveSetting(section, QStringLiteral("Width"), QString::number(PixelsToTwipsX(window->width())));
    SaveSetting(section, QStringLiteral("Height"), QString::number(PixelsToTwipsY(window->height())));
    SaveSetting(section, QStringLiteral("Top"), QString::number(PixelsToTwipsY(window->y())));
    SaveSetting(section, QStringLiteral("Left"), QString::number(PixelsToTwipsX(window->x())));
}

void restoreWindow(QWidget* window, const QString& section, int16_t defaultState)
{
    int16_t fallback = defaultState == kKeepWindowState ? windowStateCode(window) : defaultState;
    double stored = storedNumber(section, "WindowState", fallback);
    // A value that is no window state leaves the window normal.
    int16_t state
        = (stored == kWindowMinimised || stored == kWindowMaximised) ? int16_t(stored) : kWindowNormal;
    setWindowStateCode(window, state);
    if (state == kWindowMaximised || state == kWindowMinimised)
        return;

    // Missing values keep the designed size and place (twips).
    double width = storedNumber(section, "Width", PixelsToTwipsX(window->width()));
    double height = storedNumber(section, "Height", PixelsToTwipsY(window->height()));
    double left = storedNumber(section, "Left", PixelsToTwipsX(window->x()));
    double top = storedNumber(section, "Top", PixelsToTwipsY(window->y()));
    window->resize(std::max(0, TwipsToPixelsX(width)), std::max(0, TwipsToPixelsY(height)));
    window->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    bringOntoPrimaryScreen(window);
}

} // namespace

void CentreOnScreenArea(QWidget* window, const QRect& area)
{
    // move() places the frame's corner; the frame is the window's own size until it is first shown.
    const QSize size = window->frameGeometry().size();
    QPoint corner = area.center() - QRect(QPoint(0, 0), size).center();
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = window->screen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        corner.setX(std::max(free.left(), std::min(corner.x(), free.right() + 1 - size.width())));
        corner.setY(std::max(free.top(), std::min(corner.y(), free.bottom() + 1 - size.height())));
    }
    window->move(corner);
}

void SaveRestoreWindow(QWidget* window, bool save, int16_t defaultState)
{
    if (!window)
        return;
    const QString section = window->objectName();
    if (save)
        saveWindow(window, section);
    else
        restoreWindow(window, section, defaultState);
}

// ---------------------------------------------------------------------------------------------
// Tool windows and command bars

void RestoreFormWindow(const QString& name)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void ShowToolWindow(const QString& name, const std::function<QWidget*()>& create)
{
    RestoreFormWindow(name);
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            window = w;
    if (!window)
        window = create();
    if (!window)
        return;
    QWidget* main = MainWindow().widget();
    if (main && window->parentWidget() != main) {
        Qt::WindowFlags flags = window->windowFlags() | Qt::Window;
        window->setParent(main, flags);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void StyleCommandBars(QWidget* form, QWidget* bars)
{
    if (!bars)
        return;
    bars->resize(form->width(), bars->height());
    QFont font(QStringLiteral("Arial"), 10, QFont::Bold);
    form->setFont(font);
    bars->setFont(font);
    bars->setStyleSheet(QStringLiteral(
        "QMenuBar { background: rgb(160,197,120); color: black; font: bold 10pt 'Arial'; }"
        "QMenuBar::item { padding: 4px 8px; background: transparent; }"
        "QMenuBar::item:selected { background: rgb(104,129,145); color: white; }"
        "QMenuBar::item:disabled { color: rgb(90,105,90); }"
        "QMenu { background: white; color: black; font: bold 10pt 'Arial'; border: 1px solid "
        "rgb(104,129,145); }"
        "QMenu::item { padding: 3px 24px 3px 20px; }"
        "QMenu::item:selected { background: rgb(160,197,120); color: black; }"
        "QMenu::item:disabled { color: rgb(150,150,150); }"
        "QMenu::separator { height: 1px; background: rgb(104,129,145); margin: 3px 6px; }"
        "QToolBar { background: rgb(104,129,145); border: none; spacing: 4px; padding: 2px; }"
        "QToolButton { background: rgb(160,197,120); border: 1px solid white; border-radius: 3px; padding: "
        "2px; }"
        "QToolButton:hover { background: white; }"
        "QToolButton:disabled { background: rgb(125,147,160); border-color: rgb(160,175,185); }"));
}

// ---------------------------------------------------------------------------------------------
// Drop-down list height

int ComboItemHeight(const QComboBox* combo)
{
    QAbstractItemView* view = combo->view();
    int height = combo->count() > 0 ? view->sizeHintForRow(0) : -1;
    return height > 0 ? height : view->fontMetrics().height();
}

int SetComboDropHeight(QWidget* form, QComboBox* combo, int items)
{
    Q_UNUSED(form);
    if (!combo)
        return 0;
    // The height asked for is item height x (items + 2) pixels, the selection field and the
    // dropped list together; Qt sizes the popup by its item count instead, and the combo's own
    // place and size stay as they are.
    combo->setMaxVisibleItems(std::max(items, 1));
    return ComboItemHeight(combo) * (items + 2);
}

// ---------------------------------------------------------------------------------------------
// Grid column scaling

void RescaleGridColumns(QTableWidget* grid, int newWidthTwips)
{
    if (!grid)
        return;
    // Room for the widths of columns 0 to 13, as the cart's grids need.
    constexpr int kMaxScaledColumns = 14;
    const bool stretchLast = grid->horizontalHeader()->stretchLastSection();
    const int columns = grid->columnCount();
    const int lastRemembered = columns - (stretchLast ? 2 : 1);

    // A failure names the grid, as the window calls it, when it has a name.
    const QString which = grid->objectName().isEmpty() ? QStringLiteral("this grid")
                                                       : QStringLiteral("the grid ") + grid->objectName();
    std::vector<int> widths; // twips
    for (int col = 0; col <= lastRemembered; ++col) {
        if (col >= kMaxScaledColumns) {
            ShowError(
                QStringLiteral("The columns of %1 cannot be fitted to its new width: it has %2 columns to "
                               "scale, and at most %3 can be.")
                    .arg(which)
                    .arg(lastRemembered + 1)
                    .arg(kMaxScaledColumns));
            return;
        }
        widths.push_back(PixelsToTwipsX(grid->columnWidth(col)));
    }
    const int oldWidth = PixelsToTwipsX(grid->width());

    grid->resize(TwipsToPixelsX(newWidthTwips), grid->height());
    const double widthNow = PixelsToTwipsX(grid->width());

    for (int col = 0; col <= columns - 2; ++col) {
        if (oldWidth == 0) {
            ShowError(
                QStringLiteral("The columns of %1 cannot be fitted to its new width: it had no width to "
                               "scale them from.")
                    .arg(which));
            return;
        }
        int32_t twips = vb::CLng(widthNow * widths[size_t(col)] / oldWidth);
        grid->setColumnWidth(col, TwipsToPixelsX(twips));
    }
    // One twip: the grid stretches its last column to its right edge.
    if (stretchLast && columns > 0)
        grid->setColumnWidth(columns - 1, std::max(1, TwipsToPixelsX(1)));
}

// ---------------------------------------------------------------------------------------------
// Context menu of a grid

namespace {

// Eats every context-menu request over the grid (its viewport and headers included) and pops
// up the menu at the mouse position instead.
class ContextMenuHook : public QObject {
public:
    ContextMenuHook(QWidget* grid, QMenu* menu)
        : QObject(grid)
        , mMenu(menu)
    {
        grid->installEventFilter(this);
        for (QWidget* child : grid->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return QObject::eventFilter(watched, event);
        if (mMenu)
            mMenu->popup(QCursor::pos());
        event->accept();
        return true;
    }

private:
    QPointer<QMenu> mMenu;
};

// The installed hook; empty when none is installed. The hook belongs to its grid, so it goes
// with the grid even when the window forgets to unhook.
QPointer<ContextMenuHook> gContextMenuHook;

} // namespace

void HookContextMenu(QWidget* grid, QMenu* menu)
{
    if (!grid || gContextMenuHook)
        return;
    gContextMenuHook = new ContextMenuHook(grid, menu);
}

void UnhookContextMenu(QWidget* grid)
{
    Q_UNUSED(grid);
    // Destroying the filter removes it from every widget it watches.
    delete gContextMenuHook.data();
    gContextMenuHook = nullptr;
}

bool IsContextMenuHooked()
{
    return !gContextMenuHook.isNull();
}

// ---------------------------------------------------------------------------------------------
// Grid to clipboard

namespace {

QString gridCellText(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* item = row == 0 ? grid->horizontalHeaderItem(col) : grid->item(row - 1, col);
    return item ? item->text() : QString();
}

} // namespace

bool CopyGridToClipboard(QTableWidget* grid, int firstRow, int lastRow)
{
    if (!grid)
        return false;
    if (firstRow <= lastRow && (firstRow < 0 || lastRow > grid->rowCount()))
        return false;
    // Columns of 5 twips or less are hidden columns.
    constexpr int kHiddenColumnTwips = 5;
    QString text;
    for (int row = firstRow; row <= lastRow; ++row) {
        bool firstCell = true;
        for (int col = 0; col < grid->columnCount(); ++col) {
            if (PixelsToTwipsX(grid->columnWidth(col)) <= kHiddenColumnTwips)
                continue;
            if (!firstCell)
                text += QLatin1Char('\t');
            text += vb::Trim(gridCellText(grid, row, col)); // blanks only; tabs stay
            firstCell = false;
        }
        text += QLatin1String("\r\n");
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Printer by name

namespace {
// The name chosen last, for a printer the program's printer cannot take (one the print system
// does not know, as in tests); a known printer is the program's printer itself.
QString gChosenPrinterName;
} // namespace

void SelectPrinterFromList(const QString& deviceName, const QStringList& installedPrinters)
{
    for (const QString& name : installedPrinters) {
        if (name.compare(deviceName, Qt::CaseSensitive) == 0) {
            // The program's printer (the one Printer Setup changes) becomes that printer.
            QPrinter& printer = platform::printService().printer();
            printer.setPrinterName(name);
            gChosenPrinterName = printer.printerName() == name ? QString() : name;
            return;
        }
    }
}

void SelectPrinterByName(const QString& deviceName)
{
    SelectPrinterFromList(deviceName, QPrinterInfo::availablePrinterNames());
}

QString CurrentPrinterName()
{
    if (!gChosenPrinterName.isEmpty())
        return gChosenPrinterName;
    return platform::printService().printer().printerName();
}

// ---------------------------------------------------------------------------------------------
// Chart tray icon and animation

void RemoveChartTrayIcon() { }

void PlayAnimation(const QString& clip1, const QString& clip2)
{
    gAnimationClip1 = clip1;
    gAnimationClip2 = clip2;
    frmAVI window(QApplication::activeWindow());
    platform::runModal(window);
}

void ResetWindowHelpers()
{
    UnhookContextMenu(nullptr);
    gChosenPrinterName.clear();
}

namespace {
const platform::ModuleReset kReset("shell/gui/window_helpers", &ResetWindowHelpers);
} // namespace
