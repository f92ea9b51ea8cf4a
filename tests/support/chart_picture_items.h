#pragma once
// What a fan-chart picture draws, read back from its SVG as the renderer draws it: each text with
// the box its letters take, and the lines of one stroke colour, in the units of the view box.
// Tests check what stands clear of what on the document, not where the code meant to put it.

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace testing_support {

struct ChartPictureText {
    QString text;
    QRectF box; // from the top of the letters' ascent to the foot of their descent
};

namespace detail {

// The matrix (a, 0, 0, d, e, f) of a group's transform; the identity without one.
inline std::array<double, 6> GroupMatrix(const QString& attributes)
{
    static const QRegularExpression matrix(QStringLiteral(
        R"re(transform="matrix\(([-\d.e]+),([-\d.e]+),([-\d.e]+),([-\d.e]+),([-\d.e]+),([-\d.e]+)\))re"));
    const QRegularExpressionMatch m = matrix.match(attributes);
    if (!m.hasMatch())
        return { 1, 0, 0, 1, 0, 0 };
    std::array<double, 6> values {};
    for (int i = 0; i < 6; ++i)
        values[size_t(i)] = m.captured(i + 1).toDouble();
    return values;
}

inline QString Attribute(const QString& element, const char* name)
{
    const QRegularExpression pattern(QStringLiteral(R"re(\b%1="([^"]*)")re").arg(QLatin1String(name)));
    return pattern.match(element).captured(1);
}

// Each innermost group's attributes and content, in the order drawn.
template <typename Visit> void ForEachGroup(const QString& svg, Visit visit)
{
    static const QRegularExpression group(QStringLiteral(R"re(<g\b([^>]*)>((?:(?!<g\b)[\s\S])*?)</g>)re"));
    for (const QRegularExpressionMatch& m : group.globalMatch(svg))
        visit(m.captured(1), m.captured(2));
}

} // namespace detail

inline std::vector<ChartPictureText> ChartPictureTexts(const QString& svg)
{
    std::vector<ChartPictureText> texts;
    static const QRegularExpression textElement(QStringLiteral(R"re(<text\b([^>]*)>([^<]*)</text>)re"));
    detail::ForEachGroup(svg, [&](const QString& attributes, const QString& content) {
        const std::array<double, 6> m = detail::GroupMatrix(attributes);
        for (const QRegularExpressionMatch& t : textElement.globalMatch(content)) {
            const QString element = t.captured(1);
            const QString text = t.captured(2).trimmed();
            if (text.isEmpty())
                continue;
            // The renderer sets the letters 100 pixels high and scales them to the size asked.
            const double size = detail::Attribute(element, "font-size").toDouble();
            QFont font(detail::Attribute(element, "font-family"));
            font.setPixelSize(100);
            font.setItalic(detail::Attribute(element, "font-style") == QLatin1String("italic"));
            font.setWeight(QFont::Weight(detail::Attribute(element, "font-weight").toInt()));
            const QFontMetricsF metrics(font);
            const double scale = size / 100;
            const double x = detail::Attribute(element, "x").toDouble();
            const double y = detail::Attribute(element, "y").toDouble();
            const QRectF local(QPointF(x, y - scale * metrics.ascent()),
                QPointF(x + scale * metrics.horizontalAdvance(t.captured(2)), y + scale * metrics.descent()));
            texts.push_back({ text,
                QRectF(QPointF(m[0] * local.left() + m[4], m[3] * local.top() + m[5]),
                    QPointF(m[0] * local.right() + m[4], m[3] * local.bottom() + m[5]))
                    .normalized() });
        }
    });
    return texts;
}

// The title of a fan-curve picture, its lines joined by line feeds: the texts that begin with the
// brand word or name the model, and the line of the duty's figures, blanks as drawn.
inline QString ChartPictureTitle(const QString& svg)
{
    QStringList lines;
    for (const ChartPictureText& text : ChartPictureTexts(svg))
        if (text.text.startsWith(QLatin1String("TARNO ")) || text.text.contains(QLatin1String("Model "))
            || text.text.startsWith(QLatin1String("CFM=")) || text.text.startsWith(QLatin1String("l/s=")))
            lines << text.text;
    return lines.join(QLatin1Char('\n'));
}

// The straight pieces of every line drawn in the stroke colour (as "#rrggbb").
inline std::vector<QLineF> ChartPictureLines(const QString& svg, const QString& stroke)
{
    std::vector<QLineF> lines;
    static const QRegularExpression polyline(QStringLiteral(R"re(<polyline\b[^>]*\bpoints="([^"]*)")re"));
    detail::ForEachGroup(svg, [&](const QString& attributes, const QString& content) {
        if (detail::Attribute(attributes, "stroke") != stroke)
            return;
        const std::array<double, 6> m = detail::GroupMatrix(attributes);
        for (const QRegularExpressionMatch& p : polyline.globalMatch(content)) {
            std::vector<QPointF> points;
            for (const QString& pair : p.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QStringList xy = pair.split(QLatin1Char(','));
                if (xy.size() == 2)
                    points.emplace_back(m[0] * xy[0].toDouble() + m[4], m[3] * xy[1].toDouble() + m[5]);
            }
            for (size_t i = 1; i < points.size(); ++i)
                lines.emplace_back(points[i - 1], points[i]);
        }
    });
    return lines;
}

// Whether a straight piece of line runs through a box (or ends in it).
inline bool LineCrossesBox(const QLineF& line, const QRectF& box)
{
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = { { box.topLeft(), box.topRight() }, { box.topRight(), box.bottomRight() },
        { box.bottomRight(), box.bottomLeft() }, { box.bottomLeft(), box.topLeft() } };
    for (const QLineF& edge : edges)
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// What the variable-speed curves' labels ("... RPM (25Hz)") run into on a chart picture: another of
// them, the "System" label, or the system curve (drawn in #007800); empty when they stand clear.
inline QStringList SpeedLabelCollisions(const QString& svg)
{
    const std::vector<ChartPictureText> texts = ChartPictureTexts(svg);
    const std::vector<QLineF> system = ChartPictureLines(svg, QStringLiteral("#007800"));
    static const QRegularExpression speed(QStringLiteral(R"re(RPM \(\d+Hz\)$)re"));
    QStringList found;
    if (system.empty())
        found << QStringLiteral("no system curve drawn");
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].text.contains(speed))
            continue;
        const QRectF box = texts[i].box;
        for (size_t j = 0; j < texts.size(); ++j) {
            const bool other
                = j != i && (texts[j].text.contains(speed) || texts[j].text == QLatin1String("System"));
            if (other && box.intersects(texts[j].box))
                found << texts[i].text + QStringLiteral(" on ") + texts[j].text;
        }
        for (const QLineF& line : system)
            if (LineCrossesBox(line, box)) {
                found << texts[i].text + QStringLiteral(" on the system curve");
                break;
            }
    }
    return found;
}

} // namespace testing_support
