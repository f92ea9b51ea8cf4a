#pragma once
// What the cart window's builders share when they make their controls.

#include "platform/gui/widget_helpers.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QTimer>

#include <functional>

namespace platform {
class DataGrid;
}

// A grid of the cart says in a box why a typed value was not stored (the old value stays): a
// change the price database refused for the machine's cause (its disk full, the file not
// writable, another program using it) in the program's words, naming the database and what to do.
void ReportStoreFailures(platform::DataGrid* grid);

// A caption placed in twips (box from TwipsRect), named for tests and the layout.
inline QLabel* MakeCartLabel(QWidget* parent, const char* name, const QString& text, QRect box,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = platform::named(new QLabel(text, parent), name, box);
    label->setAlignment(alignment);
    return label;
}

// Keeps a figure box's text whole: where the box's own type cannot show all of it ("$25,440,797.52"
// in a box made for a six-figure amount), the type is set smaller, down to 6 points, and back to
// the box's own size once the text fits again.
void ShowFiguresWhole(QLineEdit* box);

// A box of figures, right-aligned; read-only unless the user types the figure. A computed figure
// always shows whole.
inline QLineEdit* MakeCartValueBox(QWidget* parent, const char* name, QRect box, bool readOnly = true)
{
    auto* value = platform::named(new QLineEdit(parent), name, box);
    value->setReadOnly(readOnly);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (readOnly)
        ShowFiguresWhole(value);
    return value;
}

// Calls the window's lost-focus handler of a box; a handler that answers false keeps the focus
// in the box, after the focus change that is under way has ended. A handler may be told how the
// focus left (a click, a key, Tab); the widget it goes to is QApplication::focusWidget() by then.
class LostFocusWatcher : public QObject {
public:
    LostFocusWatcher(QWidget* box, std::function<bool(Qt::FocusReason)> handler)
        : QObject(box)
        , mBox(box)
        , mHandler(std::move(handler))
    {
        box->installEventFilter(this);
    }
    LostFocusWatcher(QWidget* box, std::function<bool()> handler)
        : LostFocusWatcher(box, [handler = std::move(handler)](Qt::FocusReason) { return handler(); })
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Another application or a pop-up taking the focus is no leaving of the box.
        if (watched == mBox && event->type() == QEvent::FocusOut && !mBusy
            && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            mBusy = true;
            const bool keep = mHandler(static_cast<QFocusEvent*>(event)->reason());
            mBusy = false;
            if (!keep) {
                QWidget* box = mBox;
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
            }
        }
        return false;
    }

private:
    QWidget* mBox;
    std::function<bool(Qt::FocusReason)> mHandler;
    // The message box of the handler takes the focus too; that is not a second leaving.
    bool mBusy = false;
};
