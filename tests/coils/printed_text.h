#pragma once
// Long typed entries and what a printout shows of a text item, for the tests that check that the
// coil program's pages print every character of a long entry inside its block.

#include "platform/gui/print_surface.h"

#include <QSizeF>
#include <QString>

// A typed entry of `length` characters: words of a contact block over and over, or one word of
// the widest capital without a blank to break at.
inline QString Typed(int length, bool oneWord = false)
{
    const QString words
        = oneWord ? QStringLiteral("W") : QStringLiteral("Northgate Regional Medical Center ");
    QString text;
    while (text.size() < length)
        text += words;
    return text.left(length);
}

// The width a text item shows (the blanks it ends with print nothing) and its line's depth, in
// millimetres, measured in the item's own type as the printouts measure it.
inline QSizeF ShownSize(const platform::PrintItem& item)
{
    platform::PrintSurface s(QSizeF(8, 10.5), 600);
    s.setUnit(platform::PrintSurface::Unit::Millimetres);
    s.setFontName(item.fontName);
    s.setFontSize(item.fontSize);
    s.setBold(item.bold);
    s.setItalic(item.italic);
    QString shown = item.text;
    while (shown.endsWith(' '))
        shown.chop(1);
    return QSizeF(s.textWidth(shown), s.lineHeight());
}
