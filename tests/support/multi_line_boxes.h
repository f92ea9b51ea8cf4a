#pragma once
// Every box of several lines in a window (QPlainTextEdit, QTextEdit) takes Tab and Shift+Tab as
// moving on: it lets the key go to the window, and no tab is typed into its text.

#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace testing_support {

// Presses Tab and Shift+Tab in every multi-line box of `window` (shown or not: a box that would
// take the key types it whatever holds the focus) and returns the boxes' names, so that a test
// also sees that it walked the boxes it means to.
inline QStringList TabLeavesEveryMultiLineBox(QWidget* window)
{
    QStringList walked;
    for (QWidget* box : window->findChildren<QWidget*>()) {
        auto* plain = qobject_cast<QPlainTextEdit*>(box);
        auto* rich = qobject_cast<QTextEdit*>(box);
        if (!plain && !rich)
            continue;
        SCOPED_TRACE(box->objectName().toStdString());
        walked << box->objectName();
        const QString before = plain ? plain->toPlainText() : rich->toPlainText();
        EXPECT_TRUE(plain ? plain->tabChangesFocus() : rich->tabChangesFocus());
        for (const Qt::KeyboardModifiers modifiers :
            { Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier) })
            QTest::keyClick(box, Qt::Key_Tab, modifiers);
        EXPECT_EQ(plain ? plain->toPlainText() : rich->toPlainText(), before);
    }
    walked.sort();
    return walked;
}

} // namespace testing_support
