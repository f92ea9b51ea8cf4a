/*
 * Paints the splash, logo and badge images with QPainter on in-memory RGB images and stores them
 * as JPEG files. WritePictures calls the four picture functions in turn, the seal twice, and hands
 * each result to Save, which throws at the first failure. The picture functions share small
 * helpers that draw a rotor, fit or centre one line of text, or set text on a circle. These
 * helpers work in the painter's current coordinates and leave their font, pen or brush set on it,
 * so callers choose the pen before a text call and put save and restore around a rotor.
 */
#include "demodata/pictures.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <stdexcept>

namespace demodata {
namespace {

const QColor kNavy(0x13, 0x30, 0x4d);
const QColor kSteelBlue(0x4f, 0xa3, 0xd9);
const QString kFontFamily = QStringLiteral("Liberation Sans");

QFont Font(double pixelSize, bool bold, double letterSpacing = 0)
{
    QFont font(kFontFamily);
    // Sizes are in pixels, not points, so the layout does not depend on the resolution of the
    // screen. DrawFittedText relies on this too: a font set in points reports a pixel size of -1
    // and would not be shrunk.
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// One swept fan blade lying along +x, from the hub (radius hub) to the tip (radius tip).
QPainterPath BladePath(double hub, double tip)
{
    QPainterPath p;
    // The blade starts and ends at the root, 0.45 of the hub radius above and below the x axis.
    // The painter's y axis points down, so negative y is the upper edge.
    p.moveTo(hub, -hub * 0.45);
    p.cubicTo(tip * 0.45, -tip * 0.42, tip * 0.82, -tip * 0.44, tip * 0.97, -tip * 0.12);
    p.quadTo(tip * 1.01, tip * 0.05, tip * 0.92, tip * 0.20);
    p.cubicTo(tip * 0.70, tip * 0.08, tip * 0.45, tip * 0.18, hub, hub * 0.45);
    p.closeSubpath();
    return p;
}

// A rotor of `blades` swept blades with its hub, centred on the painter's origin.
void DrawRotor(
    QPainter& p, double radius, int blades, const QColor& root, const QColor& tip, const QColor& hubColor)
{
    const double hub = radius * 0.24;
    // The root starts at 0.9 of the hub radius so that its corners end up hidden. They lie 0.9 *
    // sqrt(1 + 0.45 * 0.45) = 0.987 hub radii from the centre, just inside the hub disc drawn
    // afterwards.
    const QPainterPath blade = BladePath(hub * 0.9, radius);
    for (int i = 0; i < blades; ++i) {
        p.save();
        // Blades are spread evenly from -20 degrees: five blades stand at -20, 52, 124, 196 and
        // 268. The save and restore keep the rotations from adding up.
        p.rotate(-20 + i * 360.0 / blades);
        // The gradient is given in the rotated coordinates, so it runs from root to tip on each
        // blade whatever its angle.
        QLinearGradient g(QPointF(hub, 0), QPointF(radius, 0));
        g.setColorAt(0, root);
        g.setColorAt(1, tip);
        p.setBrush(g);
        p.setPen(QPen(root.darker(160), radius * 0.012));
        p.drawPath(blade);
        p.restore();
    }
    QRadialGradient hubShade(QPointF(-hub * 0.3, -hub * 0.3), hub * 1.4);
    hubShade.setColorAt(0, hubColor.lighter(170));
    hubShade.setColorAt(1, hubColor);
    p.setBrush(hubShade);
    p.setPen(QPen(hubColor.darker(150), radius * 0.015));
    p.drawEllipse(QPointF(0, 0), hub, hub);
    p.setBrush(hubColor.darker(130));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), hub * 0.35, hub * 0.35);
}

// Text of one line, its width brought down to `maxWidth` by a smaller font when needed.
void DrawFittedText(QPainter& p, QPointF baseline, const QString& text, QFont font, double maxWidth)
{
    // Goes down one pixel at a time and stops at 8, so a very long text can still be wider than
    // maxWidth. The font is a copy, and the caller's keeps its size.
    while (QFontMetricsF(font).horizontalAdvance(text) > maxWidth && font.pixelSize() > 8)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.drawText(baseline, text);
}

void DrawCentredText(QPainter& p, QPointF centre, const QString& text, const QFont& font)
{
    const QFontMetricsF fm(font);
    p.setFont(font);
    // drawText takes the baseline, not the middle of the line. With an ascent of 20 and a descent
    // of 5 the baseline goes 7.5 below the centre, and the line then reaches 12.5 to either side
    // of it.
    p.drawText(
        QPointF(centre.x() - fm.horizontalAdvance(text) / 2, centre.y() + (fm.ascent() - fm.descent()) / 2),
        text);
}

// Text set along a circle, centred on the top (reading clockwise) or on the bottom (reading
// anticlockwise, so that it stays upright).
void DrawArcText(QPainter& p, QPointF centre, double radius, const QString& text, const QFont& font, bool top)
{
    const QFontMetricsF fm(font);
    // Arc length divided by radius gives the angle: a text 262 px wide on radius 131 spans 2
    // radians. As y points down, -pi/2 is the top of the circle, and the text starts half its span
    // before that point.
    const double total = fm.horizontalAdvance(text) / radius; // radians
    double angle = top ? -M_PI / 2 - total / 2 : M_PI / 2 + total / 2;
    p.setFont(font);
    for (const QChar c : text) {
        const double w = fm.horizontalAdvance(c) / radius;
        const double mid = top ? angle + w / 2 : angle - w / 2;
        p.save();
        p.translate(centre + QPointF(radius * std::cos(mid), radius * std::sin(mid)));
        // Turns the letter to the tangent at its middle. At the very top mid is -90 degrees and at
        // the very bottom +90, so both cases give 0 there and the letter stands upright.
        p.rotate(qRadiansToDegrees(mid) + (top ? 90 : -90));
        p.drawText(QPointF(-fm.horizontalAdvance(c) / 2, (fm.ascent() - fm.descent()) / 2), QString(c));
        p.restore();
        angle = top ? angle + w : angle - w;
    }
}

QImage NewImage(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before anything is drawn on it.
    image.fill(fill);
    return image;
}

void Save(const QImage& image, const QString& path)
{
    if (!image.save(path, "JPG", 92))
        throw std::runtime_error(QStringLiteral("Cannot write the picture %1").arg(path).toStdString());
}

} // namespace

QImage SplashPicture()
{
    const int w = 1200;
    const int h = 800;
    QImage image = NewImage(w, h, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0x10, 0x1e, 0x2c));
    sky.setColorAt(1, QColor(0x04, 0x08, 0x0d));
    p.fillRect(image.rect(), sky);

    const QPointF fanCentre(330, 400);
    const double radius = 230;
    // The glow fades to alpha 0 at 1.7 * 230 = 391 px. Beyond that the last colour continues,
    // fully transparent, so filling the whole image leaves the sky there unchanged.
    QRadialGradient glow(fanCentre, radius * 1.7);
    glow.setColorAt(0, QColor(0x2a, 0x5c, 0x86, 150));
    glow.setColorAt(1, QColor(0x2a, 0x5c, 0x86, 0));
    p.fillRect(image.rect(), glow);

    // Air leaving the rotor: thin arcs outside the shroud.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        // i % 3 gives three radii (276, 292.1 and 308.2 px), each used by two opposite arcs.
        // Farther arcs are thinner but less transparent.
        const double r = radius * (1.2 + 0.07 * (i % 3));
        p.setPen(QPen(QColor(0x7f, 0xc4, 0xf0, 70 + 20 * (i % 3)), 4 - (i % 3), Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree. The arcs start at 20, 80, 140 degrees
        // and so on and span 34, which leaves gaps of 26.
        p.drawArc(QRectF(fanCentre.x() - r, fanCentre.y() - r, 2 * r, 2 * r), (20 + i * 60) * 16, 34 * 16);
    }

    // Shroud ring.
    p.setPen(QPen(QColor(0x3a, 0x5f, 0x80), radius * 0.07));
    // The pen is 16.1 px wide and centred on radius 241.5, so the ring's inner edge is at about
    // 233.5 and clears the blade tips of the 230 px rotor.
    p.drawEllipse(fanCentre, radius * 1.05, radius * 1.05);
    p.setPen(QPen(QColor(0x9c, 0xc8, 0xe6, 160), 2));
    p.drawEllipse(fanCentre, radius * 1.09, radius * 1.09);

    p.save();
    p.translate(fanCentre);
    DrawRotor(p, radius, 6, QColor(0x2f, 0x6e, 0x9e), QColor(0x9a, 0xd2, 0xf5), QColor(0x22, 0x33, 0x44));
    p.restore();

    const double textLeft = 640;
    const double textWidth = w - textLeft - 50;
    p.setPen(Qt::white);
    DrawFittedText(p, QPointF(textLeft, 360), QStringLiteral("Zephal 13"), Font(112, true), textWidth);
    p.fillRect(QRectF(textLeft + 4, 392, 320, 5), kSteelBlue);
    p.setPen(QColor(0xb4, 0xd4, 0xea));
    DrawFittedText(
        p, QPointF(textLeft + 2, 452), QStringLiteral("Fan & Blower Selection"), Font(38, false), textWidth);
    p.setPen(QColor(0x86, 0xa2, 0xb8));
    const QString dot = QStringLiteral("  %1  ").arg(QChar(0x00B7));
    DrawFittedText(p, QPointF(textLeft + 2, 500),
        QStringLiteral("Drives") + dot + QStringLiteral("Pricing") + dot + QStringLiteral("Submittals"),
        Font(26, false), textWidth);
    p.setPen(QColor(0x6b, 0x81, 0x96));
    DrawFittedText(
        p, QPointF(textLeft + 2, 730), QStringLiteral("Tarno Industries"), Font(24, true, 2), textWidth);
    return image;
}

QImage MakerLogo()
{
    QImage image = NewImage(600, 160, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(QPointF(80, 80), 64, 64);
    p.save();
    p.translate(80, 80);
    DrawRotor(p, 52, 5, QColor(0xdd, 0xe9, 0xf4), Qt::white, kSteelBlue);
    p.restore();
    p.setPen(kNavy);
    DrawFittedText(p, QPointF(166, 100), QStringLiteral("TARNO"), Font(86, true), 420);
    p.setPen(kSteelBlue);
    DrawFittedText(p, QPointF(170, 138), QStringLiteral("INDUSTRIES"), Font(24, true, 9), 420);
    return image;
}

QImage CertificationSeal(bool withSound)
{
    const QPointF centre(160, 160);
    QImage image = NewImage(320, 320, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(centre, 150, 150);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 112, 112);
    p.setPen(QPen(kNavy, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 104, 104);

    p.setPen(Qt::white);
    // The navy band runs from radius 112 to 150, and 131 is its middle. Both texts and the two
    // dots that separate them sit on that radius.
    DrawArcText(p, centre, 131, QStringLiteral("CERTIFIED RATINGS"), Font(23, true, 1), true);
    DrawArcText(p, centre, 131,
        withSound ? QStringLiteral("SOUND AND AIR") : QStringLiteral("AIR PERFORMANCE"), Font(23, true, 1),
        false);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre + QPointF(-131, 0), 6, 6);
    p.drawEllipse(centre + QPointF(131, 0), 6, 6);

    p.setPen(kNavy);
    DrawCentredText(p, centre + QPointF(0, -6), QStringLiteral("AMCA"), Font(62, true));
    p.setPen(kSteelBlue);
    DrawCentredText(p, centre + QPointF(0, 46), QStringLiteral("LICENSED"), Font(22, true, 2));
    return image;
}

QImage ListingMark()
{
    const QPointF centre(180, 140);
    QImage image = NewImage(360, 320, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink(0x11, 0x11, 0x11);
    p.setPen(QPen(ink, 12));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 112, 112);
    p.setPen(ink);
    DrawCentredText(p, centre, QStringLiteral("ETL"), Font(76, true));
    // The ring's outer edge is at 112 + 6 = 118 px, so it covers x from 62 to 298. The two side
    // texts are centred at 34 and 330, outside it.
    DrawCentredText(p, QPointF(34, centre.y()), QStringLiteral("c"), Font(44, true));
    DrawCentredText(p, QPointF(330, centre.y()), QStringLiteral("us"), Font(44, true));
    DrawCentredText(p, QPointF(centre.x(), 292), QStringLiteral("LISTED"), Font(40, true, 3));
    return image;
}

void WritePictures(const QString& iconsFolder)
{
    const QDir dir(iconsFolder);
    // Save does not create the folder, so it must exist already. If one picture fails, those
    // written before it stay on disk.
    Save(SplashPicture(), dir.filePath(QStringLiteral("ZephalSplashScreen.jpg")));
    Save(MakerLogo(), dir.filePath(QStringLiteral("TarnoLogo.jpg")));
    Save(CertificationSeal(true), dir.filePath(QStringLiteral("AmcaSoundAir.jpg")));
    Save(CertificationSeal(false), dir.filePath(QStringLiteral("AmcaAir.jpg")));
    Save(ListingMark(), dir.filePath(QStringLiteral("ETL.jpg")));
}

} // namespace demodata
