#include "platform/gui/widget_helpers.h"

#include "platform/gui/twips.h"

#include <QFontMetrics>

#include <algorithm>

namespace platform {

int ShownCaptionWidth(const QAbstractButton* button)
{
    const QString text = button->text();
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    const QFontMetrics metrics(button->font());
    int width = 0;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

void GiveCaptionRoom(QAbstractButton* button, int marginTwips)
{
    const int wanted = ShownCaptionWidth(button) + 2 * TwipsToPixelsX(marginTwips);
    if (button->width() < wanted)
        button->resize(wanted, button->height());
}

} // namespace platform
