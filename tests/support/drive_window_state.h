#pragma once
// What the user has in an open drive window: the fan, the required speed, the motor picked and
// the list it was picked from, the drives calculated and the one shown, whether Calculate is
// still to be pressed, and where the window came from and goes to. A window left as it was
// answers the same list again. And the user's changes in that window, and the check that a run
// left it as it was.

#include "drives/drive_sl2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

namespace testing_support {

inline QStringList DriveWindowState(const DriveSl2& w)
{
    return { w.mModel, w.RpmSelect->text(), w.bhpSelect->currentText(), QString::number(w.bhpSelect->count()),
        QString::number(w.mDriveCount), w.txtMtrPulleyDisplay->text(),
        w.cmdCalculate->isEnabled() ? QStringLiteral("calculate") : QStringLiteral("calculated"),
        w.chkFromBlowerScreen->isChecked() ? QStringLiteral("from the selection") : QStringLiteral("alone"),
        w.chkOnWayToPricer->isChecked() ? QStringLiteral("for the pricer") : QStringLiteral("for the user") };
}

// The user's changes in the open window: the next motor HP of the list picked and Calculate
// pressed. Answers what the window then holds.
inline QStringList PickTheNextMotorAndCalculate(DriveSl2& w)
{
    EXPECT_GE(w.bhpSelect->count(), 2);
    w.bhpSelect->setCurrentIndex(1);
    w.bhpSelect_Click();
    w.cmdCalculate_Click();
    EXPECT_GE(w.mDriveCount, 1);
    return DriveWindowState(w);
}

// The user's window is still the open one, shown, holding what it held; it is unloaded then.
inline void ExpectTheUsersWindowAsItWasAndUnload(const QPointer<DriveSl2>& user, const QStringList& before)
{
    EXPECT_FALSE(user.isNull()) << "the user's drive window was closed";
    if (!user)
        return;
    EXPECT_TRUE(user->isVisible());
    EXPECT_EQ(DriveSl2::instance(), user.data());
    EXPECT_EQ(DriveWindowState(*user), before);
    user->unload();
}

} // namespace testing_support
