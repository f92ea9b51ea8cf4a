/*
 * Gives the large curve windows their size floor and decides when their layout may run. While
 * mLayoutBusy is true Form_Resize does nothing; activation, the first show or chkResize_Click
 * clears it, and later resizes of the visible window then lay it out again.
 */
#include "selection/curve_window.h"

#include "platform/gui/twips.h"
#include "shell/gui/window_helpers.h"

#include <QEvent>
#include <QScreen>

using namespace platform;

void ApplyCurveWindowMinimumSize(QWidget* window)
{
    if (window->isMaximized() || window->isFullScreen() || window->isMinimized())
        return;
    const QScreen* screen = window->screen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    QSize size = window->size();
    // On a 1024-pixel screen a width of 700 becomes 800; on a 640-pixel screen only the 6500-twip
    // floor applies.
    if (screenWidth >= 800 && size.width() < 800)
        size.setWidth(800);
    else if (PixelsToTwipsX(size.width()) < 6500)
        size.setWidth(TwipsToPixelsX(6500));
    if (PixelsToTwipsY(size.height()) < 4000)
        size.setHeight(TwipsToPixelsY(4000));
    if (size != window->size())
        window->resize(size);
}

void CurveWindow::chkResize_Click()
{
    // Restoring comes before the flag is cleared, so a flag still set from loading keeps the
    // placement's own resizes from drawing.
    SaveRestoreWindow(this, false, kWindowNormal);
    mLayoutBusy = false;
}

void CurveWindow::changeEvent(QEvent* event)
{
    UnloadableDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        mLayoutBusy = false;
}

void CurveWindow::showEvent(QShowEvent* event)
{
    UnloadableDialog::showEvent(event);
    // The first layout, with its drawing, when the window first shows.
    if (!mLaidOut) {
        mLayoutBusy = false;
        Form_Resize();
    }
}

void CurveWindow::resizeEvent(QResizeEvent* event)
{
    UnloadableDialog::resizeEvent(event);
    // A resize before the window shows is left to showEvent.
    if (isVisible())
        Form_Resize();
}
