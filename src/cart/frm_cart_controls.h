#pragma once
// What the cart window's builders share when they make their controls.

#include "platform/gui/widget_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QRect>

// A caption placed in twips (box from TwipsRect), named for tests and the layout.
inline QLabel* MakeCartLabel(QWidget* parent, const char* name, const QString& text, QRect box,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = platform::named(new QLabel(text, parent), name, box);
    label->setAlignment(alignment);
    return label;
}

// A box of figures, right-aligned; read-only unless the user types the figure.
inline QLineEdit* MakeCartValueBox(QWidget* parent, const char* name, QRect box, bool readOnly = true)
{
    auto* value = platform::named(new QLineEdit(parent), name, box);
    value->setReadOnly(readOnly);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return value;
}
