/*
 * Paints the program's icon, logo and toolbar pictures into pixmaps in memory. A toolbar picture
 * is a fan wheel, a lettered tile or a small drawing of its own, chosen by command id in
 * CommandIconPicture. CommandIcon takes that picture and adds a faded grey copy for the disabled
 * state. An id without a picture gives an empty icon. Pixmaps need a running QGuiApplication, so
 * none of this may be called before it exists.
 */
#include "shell/gui/command_icons.h"

#include "shell/gui/menu_commands.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor kSlate(104, 129, 145);
const QColor kGreen(60, 110, 40);

// A fan wheel: a hub and curved blades, the program's emblem.
void drawFan(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    // The outer save and restore give the caller back its pen, brush and render hints.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int blade = 0; blade < 6; ++blade) {
        // Each blade starts again from the caller's coordinates. Without this pair the shifts and
        // turns would add up, and the angle blade * 60 would no longer be measured from the top.
        p.save();
        p.translate(centre);
        p.rotate(blade * 60.0);
        QPainterPath path;
        // Points are fractions of the radius around the hub, with y pointing down. The outline
        // runs from just above the centre out to 0.92 of the radius and back to just below the
        // centre.
        path.moveTo(0, -radius * 0.18);
        path.cubicTo(
            radius * 0.55, -radius * 0.45, radius * 0.95, -radius * 0.15, radius * 0.92, radius * 0.12);
        path.cubicTo(radius * 0.6, -radius * 0.05, radius * 0.3, -radius * 0.02, 0, radius * 0.12);
        path.closeSubpath();
        p.drawPath(path);
        p.restore();
    }
    // The white disc covers the inner ends of the blades, which start at 0.18 of the radius,
    // inside its 0.2; the smaller dot leaves a white ring around the hub.
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius * 0.2, radius * 0.2);
    p.setBrush(colour);
    p.drawEllipse(centre, radius * 0.1, radius * 0.1);
    p.restore();
}

QPixmap badge(const QString& text, const QColor& back)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kSlate, 2));
    p.setBrush(back);
    // The margin of 3 pixels leaves room for the outline, which reaches 1 pixel beyond the
    // rectangle.
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // Three letters need the smaller type to fit the tile: "Cfg" is set at 18 pixels, "C$" at 26.
    font.setPixelSize(text.size() > 2 ? 18 : 26);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(3, 3, 58, 58), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(32, 32, 32));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 2, 60, 60));
    // A wheel of radius 26 stays inside the dark disc of radius 30.
    drawFan(p, QPointF(32, 32), 26, QColor(160, 197, 120));
    return QIcon(pixmap);
}

QPixmap ProgramLogo()
{
    QPixmap pixmap(242, 52);
    pixmap.fill(QColor(32, 32, 32));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawFan(p, QPointF(26, 26), 22, QColor(160, 197, 120));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(34);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(font);
    p.setPen(Qt::white);
    // The text box begins right of the wheel, which ends at 48, and runs to the right edge: 54 +
    // 188 = 242.
    p.drawText(QRectF(54, 0, 188, 52), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("ZEPHAL"));
    return pixmap;
}

namespace {
// A greyed icon keeps its shape and label, faded and without colour.
QIcon withDisabledLook(const QPixmap& pixmap)
{
    QIcon icon(pixmap);
    // This format holds colours not multiplied by their alpha, so the grey is taken from the true
    // colour and a QRgb can be written straight back.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int grey = qGray(line[x]);
            // Multiplying before dividing keeps the whole-number sum from becoming 0: an opaque
            // 255 turns into 102, and a transparent pixel stays transparent.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    // Goes in for the disabled mode alone; the normal picture is left as drawn.
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Disabled);
    return icon;
}
} // namespace

QIcon CommandIcon(int id)
{
    QIcon icon = CommandIconPicture(id);
    // An empty icon has no sizes, and sizes.first() would fail on it, so it is returned as it is.
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        return icon;
    return withDisabledLook(icon.pixmap(sizes.first()));
}

QIcon CommandIconPicture(int id)
{
    const QColor light(230, 240, 220);
    switch (id) {
    case ID_SELECTION: {
        QPixmap pixmap(64, 64);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        drawFan(p, QPointF(32, 32), 28, kGreen);
        return QIcon(pixmap);
    }
    case ID_PRICINGCDN:
        return QIcon(badge(QStringLiteral("C$"), light));
    case ID_PRICINGUSA:
        return QIcon(badge(QStringLiteral("$"), light));
    case ID_CONFIGURE:
        return QIcon(badge(QStringLiteral("Cfg"), light));
    case ID_DRIVES: {
        // Two sheaves joined by a belt.
        QPixmap pixmap(64, 64);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 4));
        // The belt is drawn first so that the filled sheaves cover its ends.
        p.drawLine(QPointF(18, 14), QPointF(44, 30));
        p.drawLine(QPointF(18, 50), QPointF(44, 46));
        p.setBrush(light);
        p.setPen(QPen(kSlate, 3));
        p.drawEllipse(QPointF(18, 32), 17, 17);
        p.drawEllipse(QPointF(46, 38), 9, 9);
        return QIcon(pixmap);
    }
    case ID_CROSSREFERENCE:
        return QIcon(badge(QStringLiteral("X-R"), light));
    case ID_STOCK:
        return QIcon(badge(QStringLiteral("Qty"), light));
    case ID_KELVANE:
        return QIcon(badge(QStringLiteral("K"), QColor(190, 220, 240)));
    case ID_VIDEOS: {
        QPixmap pixmap(64, 64);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kSlate, 2));
        p.setBrush(light);
        p.drawRoundedRect(QRectF(4, 12, 56, 40), 8, 8);
        p.setBrush(QColor(200, 40, 40));
        p.setPen(Qt::NoPen);
        QPolygonF play { QPointF(26, 22), QPointF(26, 42), QPointF(44, 32) };
        p.drawPolygon(play);
        return QIcon(pixmap);
    }
    default:
        return QIcon();
    }
}
