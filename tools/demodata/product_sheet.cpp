/*
 * Paints a product sheet as one image, from the top down: banner and title, subtitle with sheet
 * number, heading, drawing, table of facts. Positions are fixed on an 850 by 1100 page and scaled
 * to the requested width, so a missing heading or drawing leaves its space blank and nothing below
 * moves up.
 */
#include "demodata/product_sheet.h"

#include <QFont>
#include <QPainter>
#include <cmath>

namespace demodata {

QImage PaintProductSheet(const ProductSheet& sheet)
{
    const double scale = sheet.width / 850.0;
    // Page units to whole pixels: at width 1700 the scale is 2 and the 96-unit banner becomes 192
    // pixels high.
    const auto s = [scale](double length) { return int(std::lround(length * scale)); };
    QImage image(sheet.width, s(1100), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, sheet.width, s(96)), sheet.banner);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(s(36));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    const int textWidth = sheet.width - s(64);
    p.drawText(QRect(s(32), 0, textWidth, s(96)), Qt::AlignVCenter | Qt::AlignLeft, sheet.title);
    font.setPixelSize(s(22));
    font.setBold(false);
    p.setFont(font);
    p.setPen(Qt::black);
    const QRect subtitle(s(32), s(112), textWidth, s(34));
    p.drawText(subtitle, Qt::AlignLeft, sheet.subtitle);
    if (sheet.pages > 1)
        p.drawText(
            subtitle, Qt::AlignRight, QStringLiteral("Sheet %1 of %2").arg(sheet.page).arg(sheet.pages));
    if (!sheet.heading.isEmpty()) {
        QFont bold = font;
        bold.setPixelSize(s(26));
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(QRect(s(32), s(160), textWidth, s(40)), Qt::AlignLeft, sheet.heading);
        p.setFont(font);
    }
    if (sheet.drawing) {
        // Keeps pen, font or transform changes made by the callback out of the rows below.
        p.save();
        sheet.drawing(p, QRect(s(175), s(220), s(500), s(440)));
        p.restore();
    }
    font.setPixelSize(s(20));
    p.setFont(font);
    p.setBrush(Qt::NoBrush);
    // Rows step by their own height and so abut; seven end at 1056, an eighth would pass the
    // page's 1100.
    int y = s(720);
    for (const auto& [label, value] : sheet.facts) {
        p.setPen(QPen(Qt::gray, 1));
        p.drawRect(QRect(s(120), y, s(610), s(48)));
        p.setPen(Qt::black);
        p.drawText(QRect(s(136), y, s(200), s(48)), Qt::AlignVCenter, label);
        p.drawText(QRect(s(340), y, s(370), s(48)), Qt::AlignVCenter | Qt::AlignRight, value);
        y += s(48);
    }
    return image;
}

} // namespace demodata
