#pragma once
// A switch of units as the user makes it while other windows stay open: the main window is active
// while the units change, then the user goes back to a window, which its activation tells.

#include "shell/globals.h"

#include <QWidget>
#include <QtTest/QTest>

namespace testing_support {

// The units set with `mainWindow` active, then `back` (when given) activated. False when a window
// did not become active.
[[nodiscard]] inline bool SwitchUnitsAndReturn(QWidget& mainWindow, bool metric, QWidget* back)
{
    mainWindow.activateWindow();
    if (!QTest::qWaitForWindowActive(&mainWindow))
        return false;
    gMetricUnits = metric; // as the main window's units command sets them
    gImperialUnits = !metric;
    if (!back)
        return true;
    back->activateWindow();
    return QTest::qWaitForWindowActive(back);
}

} // namespace testing_support
