#include "platform/gui/report_page.h"

#include "platform/gui/picture_loader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QMarginsF>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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

const QRegularExpression& LineBreak()
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    return lineBreak;
}

// A line of text without the blanks that end it: they draw no ink, so they neither widen the line
// nor move it in its cell.
QString WithoutTrailingBlanks(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line[end - 1].isSpace())
        --end;
    return line.left(end);
}

// The text a text item draws: a centred or right-aligned line is placed by its words, the blanks
// typed after them aside, as a left-aligned one is.
QString DrawnText(const PageItem& item)
{
    if (!(item.alignment & (Qt::AlignRight | Qt::AlignHCenter)))
        return item.text;
    static const QRegularExpression blanksAtLineEnd(
        QStringLiteral("[^\\S\\r\\n]+(?=\\r|\\n|$)"), QRegularExpression::UseUnicodePropertiesOption);
    return QString(item.text).remove(blanksAtLineEnd);
}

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
    const QString text = DrawnText(item);
    if (item.wordWrap && item.breakWords) {
        QTextOption option { Qt::Alignment(item.alignment) };
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(item.rect, text, option);
    } else {
        int flags = item.alignment;
        if (item.wordWrap)
            flags |= Qt::TextWordWrap;
        painter.drawText(item.rect, flags, text);
    }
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

QSizeF MeasureTwipsText(const QFont& twipsFont, const QString& text, double width, bool breakWords)
{
    QFontMetricsF metrics(twipsFont);
    if (width <= 0)
        return metrics.boundingRect(QRectF(0, 0, 1e7, 1e7), 0, text).size();
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, text);
    if (!breakWords || wrapped.width() <= width)
        return wrapped.size();
    // A word wider than the line: measured in the lines it prints in, broken where it must.
    return metrics
        .boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap,
            WrapTwipsText(twipsFont, text, width).join(QChar('\n')))
        .size();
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

// A bound on the advance of a one-line text of Latin-1 characters from its characters' own
// advances, measured once per font; -1 for a text with another character. Kerning and ligatures
// narrow a Latin text, and widen it, where at all, by far less than a fiftieth.
double CharacterAdvances(const QFont& twipsFont, const QString& text)
{
    thread_local QHash<QString, std::array<double, 256>> measured;
    const QString key = QString::number(twipsFont.pixelSize()) + QLatin1Char(twipsFont.bold() ? 'b' : 'r')
        + QLatin1Char(twipsFont.italic() ? 'i' : 'u') + twipsFont.family();
    auto found = measured.find(key);
    if (found == measured.end()) {
        if (measured.size() >= 1000)
            measured.clear();
        std::array<double, 256> unmeasured;
        unmeasured.fill(-1);
        found = measured.insert(key, unmeasured);
    }
    std::array<double, 256>& advances = *found;
    double sum = 0;
    for (const QChar c : text) {
        if (c.unicode() > 255)
            return -1;
        double& advance = advances[c.unicode()];
        if (advance < 0)
            advance = QFontMetricsF(twipsFont).horizontalAdvance(c);
        sum += advance;
    }
    return sum * 1.02;
}

// The largest side bearings of the digits in a twips font, measured once per font.
struct DigitBearings {
    double left = 0;
    double right = 0;
};

DigitBearings LargestDigitBearings(const QFont& twipsFont)
{
    thread_local QHash<QString, DigitBearings> measured;
    const QString key = QString::number(twipsFont.pixelSize()) + QLatin1Char(twipsFont.bold() ? 'b' : 'r')
        + QLatin1Char(twipsFont.italic() ? 'i' : 'u') + twipsFont.family();
    const auto found = measured.constFind(key);
    if (found != measured.cend())
        return *found;
    const QFontMetricsF metrics(twipsFont);
    DigitBearings largest { metrics.leftBearing(QLatin1Char('0')), metrics.rightBearing(QLatin1Char('0')) };
    for (char digit = '1'; digit <= '9'; ++digit) {
        largest.left = std::max(largest.left, metrics.leftBearing(QLatin1Char(digit)));
        largest.right = std::max(largest.right, metrics.rightBearing(QLatin1Char(digit)));
    }
    if (measured.size() >= 1000)
        measured.clear();
    return measured[key] = largest;
}

// How far the drawn glyphs of a text item reach beyond its box, on the left and on the right.
struct Overhang {
    double left = 0;
    double right = 0;
};

// Whether the lines of a text item fit a cell `width` twips wide, each placed as the item places
// it: from the left edge, against the right edge or centred by its advance. A line within its
// advance is never clipped, whatever its glyphs do. A wider one fits where its drawn glyphs lie
// inside, so that whatever printed whole prints identically; the blank a digit leaves beside its
// glyph at the line's ends counts as the digit with the most of it leaves, so that figures of one
// length fit a cell of one width alike, whichever digits they hold (a 3 leads "360,000.00" with
// less blank than a 6 leads "680,000.00"). Returns how far the glyphs reach beyond the box as
// placed, a fraction of a point at most; none where the lines do not fit.
std::optional<Overhang> LinesFit(
    const QFont& twipsFont, const QStringList& lines, double width, int alignment)
{
    Overhang overhang;
    for (const QString& line : lines) {
        const double advance = Advance(twipsFont, line);
        if (advance <= width)
            continue;
        double origin = 0;
        if (alignment & Qt::AlignRight)
            origin = width - advance;
        else if (alignment & Qt::AlignHCenter)
            origin = (width - advance) / 2;
        const QRectF glyphs = QFontMetricsF(twipsFont).tightBoundingRect(line);
        const double left = line.front().isDigit() ? LargestDigitBearings(twipsFont).left : glyphs.left();
        const double right
            = line.back().isDigit() ? advance - LargestDigitBearings(twipsFont).right : glyphs.right();
        if (origin + left < 0 || origin + right > width)
            return std::nullopt;
        overhang.left = std::max(overhang.left, -(origin + glyphs.left()));
        overhang.right = std::max(overhang.right, origin + glyphs.right() - width);
    }
    return overhang;
}

// The lines a text prints in when wrapped to `width` twips in the wrap mode given, each line break
// of the text starting a line, each line as `shown` gives it (without its blanks at the end, or
// without those at either end).
QStringList WrappedLines(const QFont& twipsFont, const QString& text, double width,
    QTextOption::WrapMode mode, QString (*shown)(const QString&), QStringList* wider = nullptr)
{
    QStringList lines;
    for (const QString& paragraph : text.split(LineBreak())) {
        const qsizetype before = lines.size();
        QTextLayout layout(paragraph, twipsFont);
        QTextOption option;
        option.setWrapMode(mode);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << shown(paragraph.mid(line.textStart(), line.textLength()));
            if (wider && line.naturalTextWidth() > width)
                *wider << lines.last();
        }
        layout.endLayout();
        if (lines.size() == before)
            lines << QString();
    }
    return lines;
}

// The lines a wrapping text item prints in as Qt wraps it between words, as they are inked: the
// blanks that lead a line print, those that end it do not. A word wider than the line stands alone
// on its line, beyond the edge (and in `wider`, where given).
QStringList WordWrappedLines(
    const QFont& twipsFont, const QString& text, double width, QStringList* wider = nullptr)
{
    return WrappedLines(twipsFont, text, width, QTextOption::WordWrap, WithoutTrailingBlanks, wider);
}

// Widens the box of an item over the glyphs that reach beyond it, so that they are not clipped,
// without moving the text: away from its alignment, and on both sides alike when centred.
void Uncover(PageItem& item, const Overhang& overhang)
{
    if (item.alignment & Qt::AlignRight) {
        item.rect.setLeft(item.rect.left() - overhang.left);
    } else if (item.alignment & Qt::AlignHCenter) {
        const double both = std::max(overhang.left, overhang.right);
        item.rect.adjust(-both, 0, both, 0);
    } else {
        item.rect.setRight(item.rect.right() + overhang.right);
    }
}

// A one-line text set smaller stands on the baseline the layout's type gives it, as its caption
// beside it does: the box gives up the difference on the side its alignment measures from.
void KeepBaseline(PageItem& item, const QFont& layoutFont)
{
    const int vertical = item.alignment & Qt::AlignVertical_Mask;
    auto baseline = [&](const QFont& font) {
        const QFontMetricsF metrics(font);
        return metrics.boundingRect(item.rect, vertical, item.text).top() + metrics.ascent();
    };
    const double lower = baseline(layoutFont) - baseline(item.twipsFont());
    if (vertical & Qt::AlignBottom)
        item.rect.setBottom(item.rect.bottom() + lower);
    else if (!(vertical & Qt::AlignVCenter))
        item.rect.setTop(item.rect.top() + lower);
    else if (lower > 0)
        item.rect.setTop(item.rect.top() + 2 * lower);
    else
        item.rect.setBottom(item.rect.bottom() + 2 * lower);
}

// Whether the drawn glyphs of a text's lines lie within a box `height` twips high, the lines
// stacked and placed in it as a text item places them: from the top, centred or from the bottom.
// Blank lines take their room but draw nothing. A line's room beyond its glyphs may pass the box's
// edge: a last line without descenders shows whole in a box a little lower than the lines' height.
// And a glyph may pass the room of its line by a hair where that room lies within the box: glyph
// boxes come in whole twips, so a descender that ends at the foot of its line measures up to a twip
// below it, at any size; such a line shows whole.
// The first line of a text that draws something.
QStringList::const_iterator FirstInkedLine(const QStringList& lines)
{
    return std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) { return !line.isEmpty(); });
}

bool GlyphsWithinHeight(const QFont& twipsFont, const QStringList& lines, double height, int alignment)
{
    constexpr double kHair = 1; // twips
    const QFontMetricsF metrics(twipsFont);
    const double pitch = metrics.height() + metrics.leading();
    const double block = lines.size() * metrics.height() + (lines.size() - 1) * metrics.leading();
    double top = 0;
    if (alignment & Qt::AlignVCenter)
        top = (height - block) / 2;
    else if (alignment & Qt::AlignBottom)
        top = height - block;
    const auto first = FirstInkedLine(lines);
    if (first == lines.cend())
        return true;
    const auto last
        = std::find_if(lines.crbegin(), lines.crend(), [](const QString& line) { return !line.isEmpty(); });
    const double firstTop = top + double(first - lines.cbegin()) * pitch;
    const double lastTop = top + double(lines.crend() - last - 1) * pitch;
    const double inkTop = firstTop + metrics.ascent() + metrics.tightBoundingRect(*first).top();
    const double inkBottom = lastTop + metrics.ascent() + metrics.tightBoundingRect(*last).bottom();
    const double lastFoot = lastTop + metrics.height();
    return (inkTop >= 0 || (firstTop >= 0 && inkTop >= firstTop - kHair))
        && (inkBottom <= height || (lastFoot <= height && inkBottom <= lastFoot + kHair));
}

// How far below the top of a text's lines, stacked from the top, its first glyphs begin.
double BlankAboveGlyphs(const QFont& twipsFont, const QStringList& lines)
{
    const auto first = FirstInkedLine(lines);
    if (first == lines.cend())
        return 0;
    const QFontMetricsF metrics(twipsFont);
    return std::max(0.0,
        double(first - lines.cbegin()) * (metrics.height() + metrics.leading()) + metrics.ascent()
            + metrics.tightBoundingRect(*first).top());
}

// What fitting a figure and a text share: the lines, as they are inked, judged by their drawn
// glyphs (LinesFit); a wrapping text's lines as Qt wraps them between words; a text of several
// lines within the cell's height; the layout's type kept where it holds them, else the largest
// whole point size down to 6 that does. Returns whether a size holds them; where none does, the
// item is left as it was.
bool FitItemType(PageItem& item, bool wraps, const QStringList& lines)
{
    const double width = item.rect.width();
    const QFont layoutFont = item.twipsFont();
    bool oneLine = lines.size() == 1;
    auto fits = [&](const QFont& font) -> std::optional<Overhang> {
        oneLine = lines.size() == 1;
        // The lines as printed, of which those in `judged` may reach beyond the cell's edges.
        auto hold = [&](const QStringList& printed, const QStringList& judged) -> std::optional<Overhang> {
            if (printed.size() > 1 && !GlyphsWithinHeight(font, printed, item.rect.height(), item.alignment))
                return std::nullopt;
            return LinesFit(font, judged, width, item.alignment);
        };
        if (!wraps)
            return hold(lines, lines);
        bool beyond = false;
        for (const QString& line : lines)
            beyond = beyond || Advance(font, line) > width;
        if (!beyond)
            return hold(lines, {});
        // Only a line wider than the cell (a word alone on it) can reach beyond its edges.
        QStringList wider;
        const QStringList wrapped = WordWrappedLines(font, item.text, width, &wider);
        if (wrapped.size() == lines.size())
            return hold(wrapped, wider);
        // Wrapped onto more lines: the box stays as it is, since a wider one would wrap the text
        // elsewhere.
        oneLine = false;
        const std::optional<Overhang> overhang = hold(wrapped, wider);
        if (overhang && (overhang->left > 0 || overhang->right > 0))
            return std::nullopt;
        return overhang;
    };
    std::optional<Overhang> overhang = fits(layoutFont);
    if (overhang) {
        Uncover(item, *overhang);
        return true;
    }
    for (int points = int(std::ceil(item.fontSize)) - 1; points >= 6; --points) {
        overhang = fits(TwipsFont(item.fontFamily, points, item.bold, item.italic, item.underline));
        if (overhang) {
            item.fontSize = points;
            if (oneLine)
                KeepBaseline(item, layoutFont);
            Uncover(item, *overhang);
            return true;
        }
    }
    return false;
}

// The lines of an item's text as they are inked, without the blanks that end them.
QStringList ItemLines(const QString& text)
{
    const bool breaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    QStringList lines = breaks ? text.split(LineBreak()) : QStringList { text };
    for (QString& line : lines)
        line = WithoutTrailingBlanks(line);
    return lines;
}

} // namespace

void FitFigureItem(PageItem& item)
{
    if (!std::any_of(item.text.cbegin(), item.text.cend(), [](QChar c) { return c.isDigit(); }))
        return;
    const QStringList lines = ItemLines(item.text);
    // A wrapping cell whose figure comes with words ("3 fans: $3,702.00") goes on wrapping between
    // them, each word whole on its line and every line inside the cell. Any other figure is one
    // line (or its own lines): wrapping "1,486,250.00" after "1," shows two numbers.
    item.wordWrap = item.wordWrap && item.text.contains(QLatin1Char(' '));
    if (!FitItemType(item, item.wordWrap, lines) && lines.size() == 1)
        item.text = FittedFigureText(item.twipsFont(), item.text, item.rect.width());
}

void FitTextItem(PageItem& item)
{
    if (item.text.isEmpty())
        return;
    const QStringList lines = ItemLines(item.text);
    if (lines.size() == 1) {
        // One line within its advance is never clipped; most are judged so by their characters
        // alone, without shaping them.
        const QFont font = item.twipsFont();
        const double bound = CharacterAdvances(font, lines[0]);
        if ((bound >= 0 && bound <= item.rect.width()) || Advance(font, lines[0]) <= item.rect.width())
            return;
    }
    // A document repeats its texts in cells of one shape (a group's notes on every copy of its
    // fan), and wrapping a paragraph is nearly all that judging a text costs: the outcome is kept
    // per text, type and cell, as the change it makes to the item.
    struct Outcome {
        double fontSize;
        QMarginsF grown;
        int alignment;
    };
    thread_local QHash<QString, Outcome> judged;
    auto sixtieths = [](double twips) { return QString::number(qint64(std::llround(twips * 60))); };
    const QString key = item.text + QChar(0) + item.fontFamily + QChar(0) + sixtieths(item.fontSize)
        + QLatin1Char(item.bold ? 'b' : 'r') + QLatin1Char(item.italic ? 'i' : 'u')
        + QLatin1Char(item.wordWrap ? 'w' : 'n') + QString::number(item.alignment) + QLatin1Char(' ')
        + sixtieths(item.rect.width()) + QLatin1Char('x') + sixtieths(item.rect.height());
    const auto found = judged.constFind(key);
    if (found != judged.cend()) {
        item.fontSize = found->fontSize;
        item.rect += found->grown;
        item.alignment = found->alignment;
        return;
    }
    const QRectF laidOut = item.rect;
    if (!FitItemType(item, item.wordWrap, lines)) {
        // Not even 6 points hold it: it prints at 6 points, never shortened, and only what they
        // cannot hold is clipped, from its end: a centred or right-aligned line too wide starts at
        // the cell's left edge, and lines too many for the cell start with their first glyphs at
        // its top, the blank above them left out.
        const QFont layoutFont = item.twipsFont();
        item.fontSize = std::min(item.fontSize, 6.0);
        const QFont font = item.twipsFont();
        const QStringList printed
            = item.wordWrap ? WordWrappedLines(font, item.text, item.rect.width()) : lines;
        if (std::any_of(printed.cbegin(), printed.cend(),
                [&](const QString& line) { return Advance(font, line) > item.rect.width(); }))
            item.alignment = (item.alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        if (printed.size() == 1)
            KeepBaseline(item, layoutFont);
        else if (!GlyphsWithinHeight(font, printed, item.rect.height(), item.alignment)) {
            item.alignment = (item.alignment & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
            item.rect.setTop(item.rect.top() - BlankAboveGlyphs(font, printed));
        }
    }
    if (judged.size() >= 10000)
        judged.clear();
    judged.insert(key,
        { item.fontSize,
            QMarginsF(laidOut.left() - item.rect.left(), laidOut.top() - item.rect.top(),
                item.rect.right() - laidOut.right(), item.rect.bottom() - laidOut.bottom()),
            item.alignment });
}

QStringList WrapTwipsText(const QFont& twipsFont, const QString& text, double width)
{
    return WrappedLines(twipsFont, text, width, QTextOption::WrapAtWordBoundaryOrAnywhere,
        [](const QString& line) { return line.trimmed(); });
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
