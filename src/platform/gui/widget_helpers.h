#pragma once
// Small pieces every window builder needs. Controls are found by their object names (tests, the
// settings that remember a window's state, the code that walks a form's controls), so each one
// is named as it is made; `named` keeps that to one expression at the point of creation.

#include <QAbstractButton>
#include <QApplication>
#include <QLatin1String>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace platform {

// The room a button's caption keeps on either side, in twips (10 pixels at 96 DPI).
inline constexpr int kCaptionMarginTwips = 150;

// Names the new control and hands it back, so creation, naming and storing stay one line.
template <typename T> T* named(T* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

template <typename T> T* named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

// Also places the control, for layouts given as fixed boxes.
template <typename T> T* named(T* control, const char* name, QRect box)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(box);
    return control;
}

// A box of several lines (QPlainTextEdit, QTextEdit) as every one of the programs behaves: Tab and
// Shift+Tab move on to the next control, as from a one-line box. A tab typed into it would keep the
// user in the box and go unseen into the stored or printed text.
template <typename T> T* tabMovesOn(T* box)
{
    box->setTabChangesFocus(true);
    return box;
}

// The hourglass for the length of a scope. The destructor gives the pointer back however the
// scope ends, so an early return or a thrown database error cannot leave the user staring at a
// busy cursor.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Enter on a window that is not a dialog: users expect it to press the window's default
// button, which Qt does only in a QDialog. A window calls this from its key handler; it clicks the
// visible, enabled default button and says whether there was one.
inline bool ClickDefaultButton(QWidget* window)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisibleTo(window) && button->isEnabled()) {
            button->animateClick();
            return true;
        }
    }
    return false;
}

// A caption as shown: "&x" is an underlined x and "&&" an ampersand.
QString ShownCaption(const QString& caption);

// The name a box goes by in its window, for the messages that speak of it: its accessible name
// when it has one, else the caption of the label whose buddy it is, as shown and without a closing
// colon ("Project ID:" names its box "Project ID"); empty for a box no label names.
QString BoxCaption(const QWidget* box);

// The width of a button's caption as shown: "&x" is an underlined x and "&&" an ampersand; a
// caption of several lines is as wide as its widest.
int ShownCaptionWidth(const QAbstractButton* button);

// The button's width grown where needed so that its caption keeps `marginTwips` clear of either
// edge (a caption drawn from edge to edge reads as clipped).
void GiveCaptionRoom(QAbstractButton* button, int marginTwips = kCaptionMarginTwips);

} // namespace platform
