/*
 * Works out captions as the user sees them, to name a box in messages and to size buttons; the "&"
 * rules sit in ShownCaption, which the others build on.
 */
#include "platform/gui/widget_helpers.h"

#include "platform/gui/twips.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace platform {

QString ShownCaption(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "R&&D" becomes "R&D"; a single "&" at the very end has nothing to mark and stays.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

QString BoxCaption(const QWidget* box)
{
    if (!box)
        return {};
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() != box)
            continue;
        QString caption = ShownCaption(label->text()).trimmed();
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        // The second trim takes the blank left by "Name :".
        return caption.trimmed();
    }
    return {};
}

int ShownCaptionWidth(const QAbstractButton* button)
{
    const QFontMetrics metrics(button->font());
    int width = 0;
    for (const QString& line : ShownCaption(button->text()).split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

void GiveCaptionRoom(QAbstractButton* button, int marginTwips)
{
    // At 96 DPI a caption of 80 pixels wants 80 + 2 * 10 = 100; a wider button keeps its width.
    const int wanted = ShownCaptionWidth(button) + 2 * TwipsToPixelsX(marginTwips);
    if (button->width() < wanted)
        button->resize(wanted, button->height());
}

} // namespace platform
