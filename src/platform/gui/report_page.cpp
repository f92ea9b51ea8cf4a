#include "platform/gui/report_page.h"

#include "platform/gui/picture_loader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace platform {

QPaintDevice* TwipsPaintDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(1440 / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

namespace {

void paintText(QPainter& painter, const PageItem& item)
{
    painter.save();
    if (item.angle != 0) {
        const QPointF centre = item.rect.center();
        painter.translate(centre);
        painter.rotate(-item.angle);
        painter.translate(-centre);
    }
    if (item.backColor.alpha() > 0)
        painter.fillRect(item.rect, item.backColor);
    painter.setFont(item.twipsFont());
    painter.setPen(item.color);
    int flags = item.alignment;
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    painter.drawText(item.rect, flags, item.text);
    painter.restore();
}

void paintPicture(QPainter& painter, const PageItem& item)
{
    if (SniffPictureFormat(item.data.left(512)) == PictureFormat::Svg) {
        QSvgRenderer svg(WithoutBlankTexts(item.data));
        if (svg.isValid())
            svg.render(&painter, item.rect);
        return;
    }
    QImage image = QImage::fromData(item.data);
    if (!image.isNull())
        painter.drawImage(item.rect, image);
}

void paintRichText(QPainter& painter, const PageItem& item)
{
    QTextDocument document;
    document.documentLayout()->setPaintDevice(TwipsPaintDevice());
    document.setDocumentMargin(0);
    document.setDefaultFont(QFont(item.fontFamily, qRound(item.fontSize)));
    document.setHtml(item.text);
    document.setTextWidth(item.rect.width());
    painter.save();
    painter.translate(item.rect.topLeft());
    const QRectF clip(QPointF(0, 0), item.rect.size());
    painter.setClipRect(clip, Qt::IntersectClip);
    document.drawContents(&painter, clip);
    painter.restore();
}

} // namespace

// The drawing without its text elements of blanks alone (the fan chart keeps a line of room
// under its title with one). They draw nothing, but a PDF painter writes each as an empty outline
// whose "closepath" has no current point, which PDF readers report as a syntax error.
QByteArray WithoutBlankTexts(const QByteArray& svg)
{
    if (!svg.contains("<text"))
        return svg;
    static const QRegularExpression blank(
        QStringLiteral("<text\\b[^>]*>(?:\\s|\\x{00A0}|&nbsp;|&#160;|&#xA0;)*</text>"));
    QString text = QString::fromUtf8(svg);
    if (!text.contains(blank))
        return svg;
    return text.remove(blank).toUtf8();
}

QFont TwipsFont(const QString& family, double points, bool bold, bool italic, bool underline)
{
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(points * 20))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Hinting at twip sizes would move glyphs by whole twips; the page is scaled afterwards.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont PageItem::twipsFont() const
{
    return TwipsFont(fontFamily, fontSize, bold, italic, underline);
}

QSizeF MeasureTwipsText(const QFont& twipsFont, const QString& text, double width)
{
    QFontMetricsF metrics(twipsFont);
    if (width <= 0)
        return metrics.boundingRect(QRectF(0, 0, 1e7, 1e7), 0, text).size();
    return metrics.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, text).size();
}

QString FittedFigureText(const QFont& twipsFont, const QString& text, double width)
{
    const QFontMetricsF metrics(twipsFont);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    static const QRegularExpression figure(
        QStringLiteral("^\\s*([-+]?)(\\$?)((?:\\d[\\d,]*(?:\\.\\d*)?|\\.\\d+)(?:[Ee][-+]?\\d+)?)\\s*$"));
    const QRegularExpressionMatch match = figure.match(text);
    if (!match.hasMatch())
        return text;
    bool read = false;
    const double magnitude = match.captured(3).remove(QLatin1Char(',')).toDouble(&read);
    if (!read || !std::isfinite(magnitude))
        return text;
    const QString sign = match.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    // Fifteen digits are all a double holds; the exponent form is the one the program writes.
    for (int digits = 15; digits >= 1; --digits) {
        const QString shown = sign + match.captured(2)
            + QString::number(magnitude, 'g', digits).replace(QLatin1Char('e'), QLatin1Char('E'));
        if (metrics.horizontalAdvance(shown) <= width)
            return shown;
    }
    const int fill = int(width / metrics.horizontalAdvance(QLatin1Char('#')));
    return fill > 0 ? QString(fill, QLatin1Char('#')) : text;
}

namespace {

const QRegularExpression& LineBreak()
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    return lineBreak;
}

// The advance of a text in a twips font, measured once per font and text: a document repeats
// its figures (quantities, speeds, one fan's prices on every copy of it), and shaping the text is
// nearly all that judging a figure costs.
double Advance(const QFont& twipsFont, const QString& text)
{
    thread_local QHash<QString, double> measured;
    const QString key = text + QChar(0) + QString::number(twipsFont.pixelSize())
        + QLatin1Char(twipsFont.bold() ? 'b' : 'r') + QLatin1Char(twipsFont.italic() ? 'i' : 'u')
        + twipsFont.family();
    const auto found = measured.constFind(key);
    if (found != measured.cend())
        return *found;
    if (measured.size() >= 10000)
        measured.clear();
    return measured[key] = QFontMetricsF(twipsFont).horizontalAdvance(text);
}

// Whether every line draws its glyphs inside `width` twips, each placed as a one-line text item
// places it: from the left edge, against the right edge or centred by its advance.
bool GlyphsInside(const QFont& twipsFont, const QStringList& lines, double width, int alignment)
{
    for (const QString& line : lines) {
        const double advance = Advance(twipsFont, line);
        // Within its advance a line is never clipped, whatever its glyphs do.
        if (advance <= width)
            continue;
        double origin = 0;
        if (alignment & Qt::AlignRight)
            origin = width - advance;
        else if (alignment & Qt::AlignHCenter)
            origin = (width - advance) / 2;
        const QRectF glyphs = QFontMetricsF(twipsFont).tightBoundingRect(line);
        if (origin + glyphs.left() < 0 || origin + glyphs.right() > width)
            return false;
    }
    return true;
}

} // namespace

void FitFigureItem(PageItem& item)
{
    if (!std::any_of(item.text.cbegin(), item.text.cend(), [](QChar c) { return c.isDigit(); }))
        return;
    const bool breaks = item.text.contains(QLatin1Char('\n')) || item.text.contains(QLatin1Char('\r'));
    const QStringList lines = breaks ? item.text.split(LineBreak()) : QStringList { item.text };
    const double width = item.rect.width();
    // A wrapping cell whose figure comes with words ("3 fans: $3,702.00") goes on wrapping between
    // them, each word whole on its line and every line inside the cell. Any other figure is one
    // line (or its own lines): wrapping "1,486,250.00" after "1," shows two numbers.
    const bool betweenWords = item.wordWrap && item.text.contains(QLatin1Char(' '));
    item.wordWrap = betweenWords;
    auto fits = [&](const QFont& font) {
        if (!betweenWords)
            return GlyphsInside(font, lines, width, item.alignment);
        const QFontMetricsF metrics(font);
        for (const QString& line : lines) {
            for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (metrics.horizontalAdvance(word) > width)
                    return false;
            }
        }
        return WrapTwipsText(font, item.text, width).size() == lines.size()
            || MeasureTwipsText(font, item.text, width).height() <= item.rect.height();
    };
    if (fits(item.twipsFont()))
        return;
    for (int points = int(std::ceil(item.fontSize)) - 1; points >= 6; --points) {
        if (fits(TwipsFont(item.fontFamily, points, item.bold, item.italic, item.underline))) {
            item.fontSize = points;
            return;
        }
    }
    if (lines.size() == 1)
        item.text = FittedFigureText(item.twipsFont(), item.text, width);
}

QStringList WrapTwipsText(const QFont& twipsFont, const QString& text, double width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(LineBreak())) {
        const qsizetype before = lines.size();
        QTextLayout layout(paragraph, twipsFont);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (lines.size() == before)
            lines << QString();
    }
    return lines;
}

QStringList Page::texts() const
{
    QStringList result;
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Text)
            result << item.text;
    }
    return result;
}

const PageItem* Page::findText(const QString& text) const
{
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

void paintPage(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Text:
            paintText(painter, item);
            break;
        case PageItem::Line:
            painter.setPen(QPen(item.color, item.penWidth));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Box:
            painter.setPen(item.penWidth > 0 ? QPen(item.color, item.penWidth) : QPen(Qt::NoPen));
            painter.setBrush(item.backColor.alpha() > 0 ? QBrush(item.backColor) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Picture:
        case PageItem::Vector:
            paintPicture(painter, item);
            break;
        case PageItem::RichText:
            paintRichText(painter, item);
            break;
        }
    }
    painter.restore();
}

QImage renderPageImage(const Page& page, double dpi)
{
    const double scale = dpi / 1440.0;
    QImage image(QSize(std::max(1, int(std::lround(page.paperSize.width() * scale))),
                     std::max(1, int(std::lround(page.paperSize.height() * scale)))),
        QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPage(painter, page);
    return image;
}

} // namespace platform
