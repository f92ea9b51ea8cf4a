/*
 * Builds the demo catalogue's dimension drawings as SVG text and its product pictures as painted
 * images, then writes both below a data folder. DrawingFamilyOf sorts a series into a family from
 * its type and mounting flags, and that family picks one drawing routine on an SvgSheet and one
 * painter routine on a QImage. WriteModelPictures drives it all: it creates the folders, walks the
 * series, then the wall fan accessories, then the models. Drawings pass through DrawingFile, which
 * turns a few named ones into real metafiles. Several series share one file name, so two sets of
 * written names decide who writes it, and a failed write throws and ends the run.
 */
#include "demodata/model_pictures.h"

#include "demodata/metafile_drawing.h"
#include "platform/files.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSet>
#include <QtMath>
#include <functional>
#include <stdexcept>

namespace demodata {
namespace {

// ---------------------------------------------------------------------------------------------
// SVG outline drawings. Coordinates are pixels of a 960 x 600 sheet; QtSvg draws no markers, so
// arrowheads are small filled triangles.

constexpr int kSheetWidth = 960;
constexpr int kSheetHeight = 600;

// QString::number formats in the C locale, so the decimal sign is a point whatever the system
// setting, as SVG needs. One decimal is kept: 60.48 becomes "60.5".
QString Num(double value)
{
    return QString::number(value, 'f', 1);
}

// Each drawing call appends one or more elements to mBody, and SVG paints later elements over
// earlier ones. Call order is therefore stacking order: a part with a fill has to come after what
// it should cover and before the lines that should cross it.
class SvgSheet {
public:
    // The roles of a line on the sheet; stroke() turns each into width and dash attributes. Shapes
    // take a fill apart from this, "none" by default, so what lies beneath them stays visible.
    enum Style { Outline, Thin, Hidden, Centre };

    void line(double x1, double y1, double x2, double y2, Style style = Outline)
    {
        mBody += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>\n")
                     .arg(Num(x1), Num(y1), Num(x2), Num(y2), stroke(style));
    }
    void rect(double x, double y, double w, double h, Style style = Outline, const QString& fill = "none")
    {
        mBody += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" %6/>\n")
                     .arg(Num(x), Num(y), Num(w), Num(h), fill, stroke(style));
    }
    void circle(double cx, double cy, double r, Style style = Outline, const QString& fill = "none")
    {
        mBody += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" %5/>\n")
                     .arg(Num(cx), Num(cy), Num(r), fill, stroke(style));
    }
    // The path data goes into the attribute unescaped. That works because callers build it from
    // path letters and Num() values; free text would need escaping first.
    void path(const QString& data, Style style = Outline, const QString& fill = "none")
    {
        mBody += QStringLiteral("<path d=\"%1\" fill=\"%2\" %3/>\n").arg(data, fill, stroke(style));
    }
    // The first point becomes a move and the others lines: (0,0) and (10,5), closed, give "M0.0
    // 0.0 L10.0 5.0 Z". The shape has no fill even when closed, and an empty list gives a path
    // without points.
    void polyline(const QList<QPointF>& points, Style style = Outline, bool closed = false)
    {
        QString data;
        for (int i = 0; i < points.size(); ++i)
            data
                += QStringLiteral("%1%2 %3 ").arg(i == 0 ? "M" : "L", Num(points[i].x()), Num(points[i].y()));
        path(closed ? data + QStringLiteral("Z") : data.trimmed(), style);
    }
    void text(double x, double y, const QString& text, double size, const char* anchor = "middle",
        bool bold = false)
    {
        // y is the baseline of the text, not its top or middle. All values go into one arg() call,
        // which replaces the markers in a single pass, so a "%1" inside the caller's text is left
        // alone. The text is escaped here, so callers pass it plain.
        mBody += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"Arial\" font-size=\"%3\" "
                                "font-weight=\"%4\" text-anchor=\"%5\" fill=\"#000000\">%6</text>\n")
                     .arg(Num(x), Num(y), Num(size), bold ? "bold" : "normal", anchor, text.toHtmlEscaped());
    }
    // Centre lines through a point, the given half-lengths.
    void centreMark(double x, double y, double halfWidth, double halfHeight)
    {
        line(x - halfWidth, y, x + halfWidth, y, Centre);
        line(x, y - halfHeight, x, y + halfHeight, Centre);
    }
    // A horizontal dimension between x1 and x2 on the line y; extension lines start at the
    // feature points' heights from1 and from2.
    void hdim(double x1, double x2, double y, double from1, double from2, const QString& letter)
    {
        // Here from1 and from2 are y values, while in vdim they are x values. The dimension line
        // may lie on either side of the feature, since extension() takes its direction from the
        // two points.
        extension(x1, from1, x1, y);
        extension(x2, from2, x2, y);
        line(x1, y, x2, y, Thin);
        // The arrows point outwards, so their tips touch the extension lines at the exact ends of
        // the measured length.
        arrow(x1, y, -1, 0);
        arrow(x2, y, 1, 0);
        // The label has to come last: its white box blanks out the middle of the dimension line so
        // that the letter can be read.
        label((x1 + x2) / 2, y, letter);
    }
    // A vertical dimension between y1 and y2 on the line x.
    void vdim(double y1, double y2, double x, double from1, double from2, const QString& letter)
    {
        // The same construction as hdim with the axes swapped: the extension lines run level from
        // the feature's x to the dimension line at x.
        extension(from1, y1, x, y1);
        extension(from2, y2, x, y2);
        line(x, y1, x, y2, Thin);
        arrow(x, y1, 0, -1);
        arrow(x, y2, 0, 1);
        label(x, (y1 + y2) / 2, letter);
    }
    // A leader from the label position to an arrowhead on a feature.
    void leader(double fx, double fy, double lx, double ly, const QString& letter)
    {
        line(lx, ly, fx, fy, Thin);
        // The length normalises the direction for arrow(), which expects a unit vector. When label
        // and feature coincide there is no direction, and the arrowhead is left out rather than
        // dividing by zero.
        const double length = std::hypot(fx - lx, fy - ly);
        if (length > 0)
            arrow(fx, fy, (fx - lx) / length, (fy - ly) / length);
        // Drawn after the line, so the label's white box covers the leader's start.
        label(lx, ly, letter);
    }
    void viewTitle(double x, double y, const QString& title) { text(x, y, title, 13, "middle", true); }

    QByteArray document(const SeriesInfo& series, const QString& note = QString()) const
    {
        // Each chained arg() replaces every occurrence of the lowest marker left, so width and
        // height fill the size, the viewBox and the background alike. The series code goes in
        // last, so a percent sign in it cannot be taken for a marker. With the viewBox equal to
        // the size, one unit is one pixel.
        QString svg
            = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                             "baseProfile=\"tiny\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n"
                             "<title>%3 Series dimension drawing</title>\n"
                             "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
                  .arg(kSheetWidth)
                  .arg(kSheetHeight)
                  .arg(series.code.toHtmlEscaped());
        svg += mBody;
        // The title block follows the body and so lies on top of any view that reaches into it.
        svg += titleBlock(series, note);
        svg += QStringLiteral("</svg>\n");
        return svg.toUtf8();
    }

private:
    // Gives the attributes as text for the end of a tag. Dashes are in pixels: hidden edges run 8
    // on and 5 off, centre lines alternate 22 and 4 with gaps of 4.
    static QString stroke(Style style)
    {
        switch (style) {
        case Outline:
            return QStringLiteral("stroke=\"#000000\" stroke-width=\"2.4\" stroke-linejoin=\"round\"");
        case Thin:
            return QStringLiteral("stroke=\"#000000\" stroke-width=\"1\"");
        case Hidden:
            return QStringLiteral("stroke=\"#000000\" stroke-width=\"1.3\" stroke-dasharray=\"8,5\"");
        case Centre:
            return QStringLiteral("stroke=\"#000000\" stroke-width=\"0.9\" stroke-dasharray=\"22,4,4,4\"");
        }
        return {};
    }
    void extension(double x1, double y1, double x2, double y2)
    {
        // A small gap at the feature, a small overrun past the dimension line.
        const double length = std::hypot(x2 - x1, y2 - y1);
        // A short distance gets no line, as the 4 px gap would use up much of it. The test also
        // keeps a zero length away from the divisions below. Example: from y 74 up to a dimension
        // line at 42 the length is 32 and the line runs from 70 to 36.
        if (length < 8)
            return;
        const double ux = (x2 - x1) / length;
        const double uy = (y2 - y1) / length;
        line(x1 + ux * 4, y1 + uy * 4, x2 + ux * 6, y2 + uy * 6, Thin);
    }
    // (ux, uy) must have length 1, or the head is scaled with it. (bx, by) is the middle of the
    // head's back edge, and the two corners lie at right angles to the direction. A tip at (100,
    // 50) pointing right gives the corners (88, 53.5) and (88, 46.5).
    void arrow(double x, double y, double ux, double uy)
    {
        // Tip at (x, y), pointing along (ux, uy): 12 px long, 3.5 px each side.
        const double bx = x - ux * 12;
        const double by = y - uy * 12;
        mBody += QStringLiteral("<polygon points=\"%1,%2 %3,%4 %5,%6\" fill=\"#000000\" stroke=\"none\"/>\n")
                     .arg(Num(x), Num(y), Num(bx - uy * 3.5), Num(by + ux * 3.5), Num(bx + uy * 3.5),
                         Num(by - ux * 3.5));
    }
    void label(double x, double y, const QString& letter)
    {
        // The box grows by 12 px per character, so a single letter gets a 24 px square.
        const double w = 12 + 12 * letter.size();
        mBody += QStringLiteral(
            "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"24\" fill=\"#ffffff\" stroke=\"none\"/>\n")
                     .arg(Num(x - w / 2), Num(y - 12), Num(w));
        // The baseline lies 7 px below the centre because capitals of size 20 are about 14 px
        // high, which puts the letter in the middle of the box.
        text(x, y + 7, letter, 20, "middle", true);
    }
    QString titleBlock(const SeriesInfo& series, const QString& note) const
    {
        // A sheet of its own collects the elements, so this const method leaves mBody untouched
        // and document() can be called again with the same result. The block covers x 600 to 950
        // and y 520 to 592; views on the right of the sheet have to end above it.
        SvgSheet block;
        block.rect(600, 520, 350, 72, Thin);
        block.line(600, 546, 950, 546, Thin);
        block.text(612, 539, QStringLiteral("TARNO INDUSTRIES LTD."), 13, "start", true);
        block.text(938, 539, QStringLiteral("NOT TO SCALE"), 11, "end");
        if (!note.isEmpty())
            block.text(938, 566, note, 12, "end", true);
        // The code is passed unescaped here because text() escapes it, unlike in document(), which
        // puts it into the header itself.
        block.text(612, 566, series.code + QStringLiteral(" SERIES"), 15, "start", true);
        // Titles of more than 44 characters drop from size 11.5 to 10 to stay inside the 350 px
        // frame.
        block.text(612, 584, series.title, series.title.size() > 44 ? 10 : 11.5, "start");
        return block.mBody;
    }

    QString mBody;
};

// An SVG arc command from the current point to (x, y), so the path needs a move or line before it.
// With y running downwards, sweep true goes clockwise on the screen. The trailing space lets
// callers append the next command directly.
QString Arc(double rx, double ry, double x, double y, bool large = false, bool sweep = true)
{
    return QStringLiteral("A %1 %2 0 %3 %4 %5 %6 ")
        .arg(Num(rx), Num(ry), large ? "1" : "0", sweep ? "1" : "0", Num(x), Num(y));
}

// A scroll housing seen from the inlet side, with its outlet on top and a base, beside the side
// view with shaft, bearings, drive and motor. A B C D E F G H K and M as the housed records.
void DrawHousedBlower(SvgSheet& s, bool doubleInlet)
{
    // The scroll's radius is r0 * (1 + growth * t) and runs from 94 to about 146.6. It starts 10
    // px outside the wheel's 84, so the hidden wheel circle stays within the outline.
    const double cx = 300, cy = 250, wheel = 84, r0 = 94, growth = 0.56;
    // The scroll: the radius grows with the angle from the cut-off at the top, clockwise, to
    // the outlet wall at the left.
    QList<QPointF> scroll;
    // 96 steps divide by three, so the outline has a point exactly at the right (step 32), the
    // bottom (step 64) and the left (step 96), where the values below are taken.
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // The angle runs from 90 degrees (top) through 0 (right) and -90 (bottom) to -180 (left).
        // The sine is subtracted for y because y grows downwards on the sheet.
        const double phi = qDegreesToRadians(90.0 - 270.0 * t);
        const double radius = r0 * (1 + growth * t);
        scroll.append({ cx + radius * std::cos(phi), cy - radius * std::sin(phi) });
    }
    const double left = scroll.last().x();
    // A third of the way round the growth has added a third of itself, and at the bottom two
    // thirds. This gives right at about 411.5 and bottom at about 379.1; both must follow any
    // change of r0, growth or the start angle.
    const double right = cx + r0 * (1 + growth / 3);
    const double bottom = cy + r0 * (1 + growth * 2 / 3);
    const double top = cy - 176;
    const double base = cy + 150;
    // Finds the height at which a leg meets the scroll: the y of the outline point nearest in x,
    // looking at points below the centre only, since the outline crosses the same x again above
    // it. Without such a point the scroll's bottom is used.
    auto scrollYAt = [&](double x) {
        double best = bottom;
        double distance = 1e9;
        for (const QPointF& p : scroll)
            if (p.y() > cy && std::abs(p.x() - x) < distance) {
                distance = std::abs(p.x() - x);
                best = p.y();
            }
        return best;
    };

    // The outline starts at the outlet's right wall, drops to the scroll's first point at y 156,
    // follows the scroll and climbs the left wall. It is left open at the top, where the outlet
    // is.
    QList<QPointF> housing { { cx, top } };
    housing += scroll;
    housing.append({ left, top });
    s.polyline(housing, SvgSheet::Outline);
    s.line(left - 8, top, cx + 8, top); // outlet flange
    s.line(left - 8, top, left - 8, top + 8, SvgSheet::Thin);
    s.line(cx + 8, top, cx + 8, top + 8, SvgSheet::Thin);
    // Legs and base rail.
    for (double x : { cx - 104.0, cx + 72.0 }) {
        // The legs end on the upper edge of the 12 px base rail, which is at base - 12.
        s.line(x, scrollYAt(x), x, base - 12);
        s.line(x + 12, scrollYAt(x + 12), x + 12, base - 12);
    }
    s.rect(cx - 140, base - 12, 260, 12);
    // Wheel (hidden), inlet ring and shaft.
    s.circle(cx, cy, wheel, SvgSheet::Hidden);
    s.circle(cx, cy, wheel * 0.72, SvgSheet::Outline);
    s.circle(cx, cy, wheel * 0.64, SvgSheet::Thin);
    s.circle(cx, cy, 11, SvgSheet::Outline, "#d8d8d8");
    // Drawn after the grey shaft end, whose fill would otherwise hide the crossing of the centre
    // lines.
    s.centreMark(cx, cy, 200, 190);

    // Front view dimensions.
    s.vdim(top, base, left - 70, left - 10, cx - 140, QStringLiteral("A"));
    s.hdim(left, cx, top - 32, top, top, QStringLiteral("D"));
    // G and F share one row because they meet at the centre line. The outer ends start at cy,
    // where the housing is measured, and the inner ends at the base.
    s.hdim(left, cx, base + 36, cy, base, QStringLiteral("G"));
    s.hdim(cx, right, base + 36, base, cy, QStringLiteral("F"));
    // C lies one row lower, and its extension lines start at the first row, base + 36, so that
    // they continue those of G and F instead of being drawn twice.
    s.hdim(left, right, base + 74, base + 36, base + 36, QStringLiteral("C"));
    s.vdim(cy, base, right + 50, right + 8, cx + 120, QStringLiteral("H"));
    s.leader(cx + 8, cy - 8, cx + 70, cy - 70, QStringLiteral("K"));
    s.viewTitle(cx, base + 110, QStringLiteral("INLET SIDE VIEW"));

    // Side view: housing width, inlet cones, shaft with bearings, the drive in one plane at the
    // shaft's end and the motor beyond it, its shaft pointing back to the housing.
    const double x1 = 620, x2 = 760;
    // The side view uses the same top, bottom, cy and base as the front view, so both stay level
    // with each other when those values change.
    s.rect(x1, top, x2 - x1, bottom - top);
    s.line(x1 - 6, top, x2 + 6, top);
    s.rect(x1 + 10, top, x2 - x1 - 20, 10, SvgSheet::Thin);
    // direction is -1 for the left side and 1 for the right. The cone reaches 18 px out of the
    // housing while its height narrows from 124 to 100.
    auto inletCone = [&](double x, double direction) {
        s.polyline({ { x, cy - 62 }, { x + direction * 18, cy - 50 }, { x + direction * 18, cy + 50 },
                       { x, cy + 62 } },
            SvgSheet::Outline);
    };
    inletCone(x1, -1);
    if (doubleInlet)
        inletCone(x2, 1);
    s.rect(x1 + 6, cy - wheel, x2 - x1 - 12, 2 * wheel, SvgSheet::Hidden);
    const double sheave = 822; // left edge of both sheaves
    // The shaft spans x 582 to 844, through both bearings, the housing at 620 to 760 and the
    // blower sheave. It comes before the bearings and sheave, so the sheave's white fill can cover
    // it.
    s.rect(582, cy - 6, sheave + 22 - 582, 12, SvgSheet::Outline, "#d8d8d8"); // shaft
    s.rect(586, cy - 20, 16, 40, SvgSheet::Outline); // bearings
    s.rect(782, cy - 20, 16, 40, SvgSheet::Outline);
    s.rect(sheave, cy - 34, 14, 68, SvgSheet::Outline, "#ffffff"); // blower sheave
    s.line(574, cy, sheave + 30, cy, SvgSheet::Centre);
    // The motor is 84 px high, so starting at base - 96 it stands exactly on the rail's upper edge
    // at base - 12. Its shaft is at half that height.
    const double motorTop = base - 96;
    const double motorShaft = motorTop + 42;
    // The same x as the blower sheave, so the belt below can be drawn as two upright lines.
    s.rect(sheave, motorShaft - 22, 14, 44, SvgSheet::Outline, "#ffffff"); // motor sheave
    s.rect(sheave + 14, motorShaft - 5, 16, 10, SvgSheet::Outline, "#d8d8d8");
    s.rect(sheave + 30, motorTop, 84, 84); // motor
    for (double x = sheave + 44; x < sheave + 110; x += 12)
        s.line(x, motorTop + 8, x, motorTop + 76, SvgSheet::Thin);
    s.rect(sheave + 114, motorTop + 12, 12, 60, SvgSheet::Thin); // fan cover
    // The belt runs from the lower edge of the blower sheave (cy + 34) to the upper edge of the
    // motor sheave (motorShaft - 22), so it has to follow the sheave sizes above.
    s.line(sheave, cy + 34, sheave, motorShaft - 22, SvgSheet::Thin); // belt
    s.line(sheave + 14, cy + 34, sheave + 14, motorShaft - 22, SvgSheet::Thin);
    // The rail ends at x 952, only 8 px short of the sheet's edge, so nothing longer fits to the
    // right of the motor.
    s.rect(x1 - 18, base - 12, sheave + 130 - x1 + 18, 12);
    s.line(x1 + 10, bottom, x1 + 10, base - 12);
    s.line(x2 - 10, bottom, x2 - 10, base - 12);
    s.line(sheave + 40, motorTop + 84, sheave + 40, base - 12, SvgSheet::Thin); // motor feet
    s.line(sheave + 104, motorTop + 84, sheave + 104, base - 12, SvgSheet::Thin);

    s.hdim(x1, x2, top - 32, top, top, QStringLiteral("E"));
    s.hdim(x1, x2, base + 36, bottom, base, QStringLiteral("B"));
    // M ends at the fan cover's outer edge, sheave + 126. Its left extension line starts at base +
    // 36, where the one for B has already come down.
    s.hdim(x2, sheave + 126, base + 74, base + 36, motorTop + 72, QStringLiteral("M"));
    s.viewTitle(740, base + 110, QStringLiteral("SIDE VIEW"));
}

// An unhoused wheel behind its inlet panel on a base, seen from the side and from the inlet.
void DrawPlenumFan(SvgSheet& s)
{
    const double cy = 240, panel = 150, top = 80, base = 400;
    // Side view.
    s.rect(panel, top, 14, base - top); // inlet panel
    const QString cone = QStringLiteral("M %1 %2 C %3 %4 %5 %6 %7 %8 ")
                             .arg(Num(panel + 14), Num(cy - 78), Num(panel + 40), Num(cy - 76),
                                 Num(panel + 52), Num(cy - 60), Num(panel + 62), Num(cy - 46));
    // The mirror image of the upper cone about cy. Both end at panel + 62, 6 px inside the wheel's
    // eye, which begins at panel + 56.
    const QString coneLow = QStringLiteral("M %1 %2 C %3 %4 %5 %6 %7 %8 ")
                                .arg(Num(panel + 14), Num(cy + 78), Num(panel + 40), Num(cy + 76),
                                    Num(panel + 52), Num(cy + 60), Num(panel + 62), Num(cy + 46));
    s.path(cone);
    s.path(coneLow);
    // Wheel: front shroud, blades and back plate.
    const double back = 330;
    // The polyline stays open between its first and last point, because that side is the wheel's
    // eye where the inlet cone enters.
    s.polyline({ { panel + 56, cy - 58 }, { back - 20, cy - 124 }, { back, cy - 124 }, { back, cy + 124 },
                   { back - 20, cy + 124 }, { panel + 56, cy + 58 } },
        SvgSheet::Outline);
    // The blade lines start further right the further they lie from the axis, following the slope
    // of the shroud: at x 240 on the axis and at 292.8 for 96 px above or below.
    for (double y : { -96.0, -64.0, -32.0, 0.0, 32.0, 64.0, 96.0 })
        s.line(panel + 90 + std::abs(y) * 0.55, cy + y, back, cy + y, SvgSheet::Thin);
    s.rect(back, cy - 6, 170, 12, SvgSheet::Outline, "#d8d8d8");
    s.line(panel - 20, cy, 520, cy, SvgSheet::Centre);
    // Bearings on a pedestal, drive and motor.
    s.rect(360, cy - 18, 22, 36);
    s.rect(440, cy - 18, 22, 36);
    s.polyline(
        { { 350, cy + 18 }, { 350, base - 12 }, { 472, base - 12 }, { 472, cy + 18 } }, SvgSheet::Thin);
    s.rect(480, cy - 32, 14, 64);
    // The motor on the base behind the bearings, its sheave in the plane of the blower's.
    const double motorTop = base - 92;
    // The motor sheave has the same x as the blower sheave drawn above, so the belt lines are
    // upright. Its centre, motorTop + 40, is also the middle of the 80 px motor and of its shaft.
    s.rect(480, motorTop + 18, 14, 44);
    s.rect(494, motorTop + 35, 10, 10, SvgSheet::Outline, "#d8d8d8");
    s.rect(504, motorTop, 70, 80);
    for (double x = 516; x < 570; x += 12)
        s.line(x, motorTop + 8, x, motorTop + 72, SvgSheet::Thin);
    s.rect(574, motorTop + 12, 12, 56, SvgSheet::Thin);
    s.line(480, cy + 32, 480, motorTop + 18, SvgSheet::Thin);
    s.line(494, cy + 32, 494, motorTop + 18, SvgSheet::Thin);
    s.rect(panel - 10, base - 12, 440, 12);

    s.hdim(panel - 10, panel + 430, base + 40, base, base, QStringLiteral("C"));
    // H runs from the rear face of the inlet panel to the wheel's back plate.
    s.hdim(panel + 14, back, top - 30, top, cy - 124, QStringLiteral("H"));
    s.vdim(cy, base, panel - 50, panel - 14, panel - 10, QStringLiteral("G"));
    s.hdim(504, 586, top - 30, motorTop, motorTop + 12, QStringLiteral("M"));
    s.leader(420, cy - 6, 420, cy - 74, QStringLiteral("K"));
    s.viewTitle(360, base + 96, QStringLiteral("SIDE VIEW"));

    // Inlet view.
    const double fx = 760, left = 630, right = 890;
    s.rect(left, top, right - left, base - top);
    // The radii repeat the side view: 124 is the half height of the wheel and 78 that of the cone
    // at the panel. Change them in both views together.
    s.circle(fx, cy, 124, SvgSheet::Hidden);
    s.circle(fx, cy, 78);
    s.circle(fx, cy, 66, SvgSheet::Thin);
    s.circle(fx, cy, 11, SvgSheet::Outline, "#d8d8d8");
    s.centreMark(fx, cy, 150, 150);
    // The lower holes are at base - 26 because the base rail covers the panel's last 12 px; that
    // leaves 14 px to the rail, as at the top.
    for (double x : { left + 14, right - 14 })
        for (double y : { top + 14, base - 26 })
            s.circle(x, y, 4, SvgSheet::Thin);
    s.rect(left - 10, base - 12, right - left + 20, 12);
    s.vdim(top, base, right + 44, right + 4, right + 14, QStringLiteral("A"));
    s.hdim(left, right, base + 40, base, base, QStringLiteral("B"));
    // An offset of 55 both ways is about 78 px from the centre, so the arrow touches the inlet
    // circle.
    s.leader(fx - 55, cy + 55, fx - 104, cy + 120, QStringLiteral("D"));
    s.viewTitle(fx, base + 96, QStringLiteral("INLET VIEW"));
}

// A square cabinet with duct collars, blower and motor inside, from the side and the outlet end.
void DrawInlineCabinet(SvgSheet& s)
{
    const double top = 110, bottom = 370, left = 110, right = 470, cy = 240;
    s.rect(left, top, right - left, bottom - top);
    // The inlet collar is 156 px high and the outlet collar 128; D measures the outlet, and the
    // end view repeats its height.
    s.rect(left - 30, cy - 78, 30, 156); // inlet collar
    s.rect(right, cy - 64, 30, 128); // outlet collar
    s.rect(left + 40, top + 30, 200, bottom - top - 60, SvgSheet::Thin); // access door
    for (double y : { top + 60, bottom - 60 })
        s.rect(left + 34, y - 10, 6, 20, SvgSheet::Thin);
    s.circle(left + 150, cy, 86, SvgSheet::Hidden); // blower scroll inside
    s.rect(right - 110, cy + 40, 80, 70, SvgSheet::Hidden); // motor
    s.centreMark(left + 150, cy, 120, 110);
    for (double x : { left + 10, right - 30 })
        s.rect(x, bottom, 20, 10, SvgSheet::Thin); // hanging brackets
    // The extension lines start at bottom + 10, below the hanging brackets, so they do not run
    // through them.
    s.hdim(left, right, bottom + 50, bottom + 10, bottom + 10, QStringLiteral("C"));
    s.vdim(top, bottom, left - 70, left - 4, left - 4, QStringLiteral("A"));
    s.vdim(cy - 64, cy + 64, right + 70, right + 34, right + 34, QStringLiteral("D"));
    s.viewTitle(290, bottom + 110, QStringLiteral("SIDE VIEW"));

    const double ex1 = 640, ex2 = 880, ox1 = 700, ox2 = 820;
    s.rect(ex1, top, ex2 - ex1, bottom - top);
    s.rect(ox1, cy - 64, ox2 - ox1, 128);
    // The flange is 8 px larger than the collar on each side, which is why the lines of dimension
    // E start at cy - 72.
    s.rect(ox1 - 8, cy - 72, ox2 - ox1 + 16, 144, SvgSheet::Thin);
    s.centreMark((ex1 + ex2) / 2, cy, 150, 150);
    s.hdim(ox1, ox2, top - 36, cy - 72, cy - 72, QStringLiteral("E"));
    s.hdim(ex1, ex2, bottom + 50, bottom + 4, bottom + 4, QStringLiteral("B"));
    s.viewTitle(760, bottom + 110, QStringLiteral("OUTLET END VIEW"));
}

// A round duct housing with flanges, the motor in its pod, from the side and the inlet end.
void DrawMixedFlowInline(SvgSheet& s)
{
    const double cy = 240, tube = 84, flange = 104, left = 120, right = 460;
    s.rect(left, cy - tube, right - left, 2 * tube);
    s.rect(left - 12, cy - flange, 12, 2 * flange);
    s.rect(right, cy - flange, 12, 2 * flange);
    // Wheel and motor pod inside.
    s.polyline(
        { { left + 80, cy - 40 }, { left + 150, cy - 74 }, { left + 150, cy + 74 }, { left + 80, cy + 40 } },
        SvgSheet::Hidden, true);
    s.rect(left + 170, cy - 36, 120, 72, SvgSheet::Hidden);
    s.line(left - 40, cy, right + 40, cy, SvgSheet::Centre);
    // Mounting feet.
    for (double x : { left + 40, right - 80 })
        s.polyline({ { x, cy + tube }, { x - 10, cy + tube + 40 }, { x + 50, cy + tube + 40 },
                       { x + 40, cy + tube } },
            SvgSheet::Thin);
    // C includes the two 12 px flanges: from 108 to 472, which is 364 px for a tube of 340.
    s.hdim(left - 12, right + 12, cy + tube + 90, cy + flange, cy + flange, QStringLiteral("C"));
    s.vdim(cy - tube, cy + tube, right + 70, right + 14, right + 14, QStringLiteral("A"));
    s.vdim(cy - flange, cy + flange, left - 60, left - 14, left - 14, QStringLiteral("B"));
    s.viewTitle(290, cy + tube + 150, QStringLiteral("SIDE VIEW"));

    const double ex = 760;
    s.circle(ex, cy, flange);
    s.circle(ex, cy, tube, SvgSheet::Thin);
    s.circle(ex, cy, 72);
    s.circle(ex, cy, 30, SvgSheet::Hidden);
    // Eight bolt holes on a radius of 94, midway between the tube's 84 and the flange's 104.
    // Starting at 22.5 degrees keeps them off the centre lines.
    for (int i = 0; i < 8; ++i) {
        const double a = qDegreesToRadians(22.5 + 45.0 * i);
        s.circle(ex + 94 * std::cos(a), cy + 94 * std::sin(a), 4, SvgSheet::Thin);
    }
    s.centreMark(ex, cy, 130, 130);
    // An offset of 51 both ways is about 72 px from the centre, so the arrow touches the 72 px
    // circle.
    s.leader(ex + 51, cy - 51, ex + 120, cy - 140, QStringLiteral("D"));
    s.viewTitle(ex, cy + tube + 150, QStringLiteral("INLET END VIEW"));
}

// A roof unit on its curb: elevation and plan.
void DrawRoofUnit(SvgSheet& s)
{
    const double cx = 330, roof = 420, capTop = 336, capBottom = 350, hoodBottom = 320;
    // Curb on the roof and the roof line.
    s.line(60, roof, 600, roof, SvgSheet::Thin);
    // The hatch strokes slope down to the left from the roof line, which marks the solid side.
    for (double x = 70; x < 600; x += 24)
        s.line(x, roof, x - 12, roof + 12, SvgSheet::Thin);
    s.rect(cx - 110, capBottom, 220, roof - capBottom);
    s.rect(cx - 120, capTop, 240, capBottom - capTop);
    s.line(cx - 75, capBottom, cx - 75, roof + 20, SvgSheet::Hidden); // roof opening
    s.line(cx + 75, capBottom, cx + 75, roof + 20, SvgSheet::Hidden);
    // Hood with its windband and the motor cover.
    QString hood = QStringLiteral("M %1 %2 ").arg(Num(cx - 160), Num(hoodBottom));
    hood += QStringLiteral("L %1 %2 ").arg(Num(cx - 180), Num(hoodBottom - 40));
    // 140 is the height of the curve's control points, not of the hood. Its crown lies at 0.25 *
    // 280 + 0.75 * 140 = 175.
    hood += QStringLiteral("C %1 %2 %3 %4 %5 %6 ")
                .arg(Num(cx - 170), Num(140), Num(cx + 170), Num(140), Num(cx + 180), Num(hoodBottom - 40));
    hood += QStringLiteral("L %1 %2 Z").arg(Num(cx + 160), Num(hoodBottom));
    s.path(hood);
    s.line(cx - 160, hoodBottom, cx - 100, capTop);
    s.line(cx + 160, hoodBottom, cx + 100, capTop);
    // A half circle of radius 46 standing on y 186, so the motor cover's top is at 140. Dimension
    // B below measures from that height.
    s.path(QStringLiteral("M %1 %2 ").arg(Num(cx - 46), Num(186)) + Arc(46, 46, cx + 46, 186)
        + QStringLiteral("Z"));
    s.polyline(
        { { cx - 120, 250 }, { cx - 40, 226 }, { cx + 40, 226 }, { cx + 120, 250 } }, SvgSheet::Hidden);
    s.line(cx, 120, cx, roof + 30, SvgSheet::Centre);
    s.hdim(cx - 180, cx + 180, 90, hoodBottom - 44, hoodBottom - 44, QStringLiteral("A"));
    s.vdim(140, capBottom, cx + 240, cx + 48, cx + 124, QStringLiteral("B"));
    s.hdim(cx - 75, cx + 75, roof + 50, roof + 24, roof + 24, QStringLiteral("D"));
    s.hdim(cx - 120, cx + 120, roof + 90, capBottom, capBottom, QStringLiteral("C"));
    s.viewTitle(cx, roof + 130, QStringLiteral("ELEVATION"));

    // Plan.
    const double px = 790, py = 250;
    // The plan is about two thirds of the elevation's scale: the hood's half width of 180 becomes
    // 120, the cap's 120 becomes 80, the opening's 75 becomes 50 and the motor cover's 46 becomes
    // 31. A new size in the elevation has to be scaled here.
    s.circle(px, py, 120);
    s.rect(px - 80, py - 80, 160, 160, SvgSheet::Hidden);
    s.rect(px - 50, py - 50, 100, 100, SvgSheet::Hidden);
    s.circle(px, py, 31);
    s.centreMark(px, py, 145, 145);
    s.viewTitle(px, py + 160, QStringLiteral("PLAN"));
}

// The accessories of a wall fan named by their code: back guard (BG) or rear sleeve (RJB) on
// the motor side, front sleeve (RJ), gravity (S) or motorized (X) shutter on the discharge side.
struct WallAccessory {
    bool backGuard = false;
    // A sleeve together with a shutter is drawn through the wall to the discharge side; a sleeve
    // without one is drawn behind the panel on the motor side.
    bool sleeve = false;
    bool shutter = false;
    bool motorized = false;
    // Empty for a bare fan or an unlisted code, and the drawing and the picture then leave the
    // accessory line out.
    QString note;
};

// Reads the parts from the code's letters. BGX gives guard, shutter and motor drive; RJB gives
// guard and sleeve but no shutter, as it ends in neither S nor X. An empty code gives a bare fan.
// Since the first and last letters are tested on any code, a new one has to fit this pattern.
WallAccessory WallAccessoryOf(const QString& code)
{
    WallAccessory a;
    a.backGuard
        = code == QLatin1String("BGS") || code == QLatin1String("BGX") || code == QLatin1String("RJB");
    a.sleeve = code.startsWith(QLatin1String("RJ"));
    a.shutter = code.endsWith(QLatin1Char('S')) || code.endsWith(QLatin1Char('X'));
    a.motorized = code.endsWith(QLatin1Char('X'));
    static const QMap<QString, QString> notes { { "BGS", "WITH BACK GUARD AND GRAVITY SHUTTER" },
        { "RJS", "WITH WALL SLEEVE AND GRAVITY SHUTTER" }, { "RJB", "WITH REAR SLEEVE AND BACK GUARD" },
        { "BGX", "WITH BACK GUARD AND MOTORIZED SHUTTER" },
        { "RJX", "WITH WALL SLEEVE AND MOTORIZED SHUTTER" } };
    a.note = notes.value(code);
    return a;
}

// A wall exhaust fan: the panel with its venturi and propeller from the inlet side, and the
// section through the wall with the motor on its bracket and the accessories of the code.
void DrawWallFan(SvgSheet& s, const QString& accessoryCode = QString())
{
    const WallAccessory a = WallAccessoryOf(accessoryCode);
    const double cx = 270, cy = 250, half = 150, venturi = 124;
    // Inlet view: square panel, venturi ring, four blades and the hub.
    s.rect(cx - half, cy - half, 2 * half, 2 * half);
    s.rect(cx - half + 12, cy - half + 12, 2 * half - 24, 2 * half - 24, SvgSheet::Thin);
    s.circle(cx, cy, venturi);
    s.circle(cx, cy, venturi - 8, SvgSheet::Thin);
    for (int i = 0; i < 4; ++i) {
        // Each blade spans 52 degrees, from radius 22 at the hub to 110, and leaves a gap of 38
        // before the next one. The outer edge is an arc, the other edges are straight.
        const double a0 = qDegreesToRadians(20.0 + 90.0 * i);
        const double a1 = a0 + qDegreesToRadians(52.0);
        const double r0 = 22, r1 = venturi - 14;
        s.path(QStringLiteral("M %1 %2 L %3 %4 ")
                   .arg(Num(cx + r0 * std::cos(a0)), Num(cy + r0 * std::sin(a0)), Num(cx + r1 * std::cos(a0)),
                       Num(cy + r1 * std::sin(a0)))
            + Arc(r1, r1, cx + r1 * std::cos(a1), cy + r1 * std::sin(a1))
            + QStringLiteral("L %1 %2 Z").arg(Num(cx + r0 * std::cos(a1)), Num(cy + r0 * std::sin(a1))));
    }
    s.circle(cx, cy, 22, SvgSheet::Outline, "#d8d8d8");
    s.circle(cx, cy, 46, SvgSheet::Hidden); // motor behind the hub
    // The guard rings stay inside the venturi's radius of 124.
    if (a.backGuard)
        for (double r : { 60.0, 90.0, 118.0 })
            s.circle(cx, cy, r, SvgSheet::Thin);
    for (double x : { cx - half + 24, cx + half - 24 })
        for (double y : { cy - half + 24, cy + half - 24 })
            s.circle(x, y, 5, SvgSheet::Thin); // mounting holes
    s.centreMark(cx, cy, half + 30, half + 30);
    s.vdim(cy - half, cy + half, cx - half - 60, cx - half - 4, cx - half - 4, QStringLiteral("A"));
    s.leader(cx + venturi * 0.7, cy - venturi * 0.7, cx + half + 40, cy - half - 30, QStringLiteral("D"));
    s.viewTitle(cx, cy + half + 90, QStringLiteral("INLET SIDE VIEW"));

    // Section through the wall: the wall opening, the panel on the wall's inside face, the
    // propeller in the venturi and the motor on its bracket inside the building.
    const double wallIn = 700, wallOut = 760, opening = 134;
    // Two blocks of wall, each 150 + 40 - 134 = 56 px high: y 60 to 116 above the opening and 384
    // to 440 below it.
    for (const double y0 : { cy - half - 40, cy + opening })
        s.rect(wallIn, y0, wallOut - wallIn, half + 40 - opening, SvgSheet::Thin);
    // Hatches both blocks in one run and skips the strokes whose right end lies within the
    // opening.
    for (double y = cy - half - 30; y < cy + half + 40; y += 22) {
        if (std::abs(y - cy) < opening)
            continue;
        s.line(wallIn + 4, y + 14, wallOut - 4, y, SvgSheet::Thin);
    }
    // The panel is 14 px thick, so it ends exactly at the wall's inside face at x 700. The
    // venturi, blades, hub and motor are all placed from this value.
    const double panel = wallIn - 14;
    s.rect(panel, cy - half, 14, 2 * half);
    s.polyline({ { panel, cy - venturi - 16 }, { panel - 26, cy - venturi - 4 } }, SvgSheet::Outline);
    s.polyline({ { panel, cy + venturi + 16 }, { panel - 26, cy + venturi + 4 } }, SvgSheet::Outline);
    s.polyline({ { panel + 4, cy - venturi + 6 }, { panel + 12, cy - 18 }, { panel - 4, cy - 18 },
                   { panel - 10, cy - venturi + 10 } },
        SvgSheet::Outline, true); // blade, edge on
    s.polyline({ { panel + 4, cy + venturi - 6 }, { panel + 12, cy + 18 }, { panel - 4, cy + 18 },
                   { panel - 10, cy + venturi - 10 } },
        SvgSheet::Outline, true);
    s.rect(panel - 14, cy - 22, 26, 44, SvgSheet::Outline, "#d8d8d8"); // hub
    // The motor spans x 556 to 656; the 16 px shaft then reaches the hub's left edge at 672.
    const double motorRight = panel - 30, motorLeft = panel - 130;
    s.rect(motorRight, cy - 5, 16, 10, SvgSheet::Outline, "#d8d8d8"); // shaft
    s.rect(motorLeft, cy - 46, motorRight - motorLeft, 92);
    for (double x = motorLeft + 12; x < motorRight - 6; x += 12)
        s.line(x, cy - 40, x, cy + 40, SvgSheet::Thin);
    s.line(motorLeft + 20, cy - 46, panel, cy - venturi - 24); // bracket arms
    s.line(motorLeft + 20, cy + 46, panel, cy + venturi + 24);
    s.line(panel - 160, cy, wallOut + 120, cy, SvgSheet::Centre);
    // inside and outside hold how far the fan reaches on each side. The accessories below move
    // them, and dimension B, the place of dimension C and the titles use the final values, so
    // those have to come last.
    double inside = motorLeft;
    if (a.backGuard) {
        // The wire guard over the motor, or the sleeve behind the panel that carries it.
        inside = motorLeft - 24;
        // A guard and a sleeve without a shutter is the rear sleeve, drawn as a box from the panel
        // to the guard's depth.
        if (a.sleeve && !a.shutter) {
            s.rect(inside, cy - half, panel - inside, 2 * half, SvgSheet::Outline);
            s.line(inside, cy - half + 10, panel, cy - half + 10, SvgSheet::Thin);
        }
        s.path(QStringLiteral("M %1 %2 L %3 %4 L %3 %5 L %1 %6")
                   .arg(Num(panel), Num(cy - half + 20), Num(inside), Num(cy - 90), Num(cy + 90),
                       Num(cy + half - 20)),
            SvgSheet::Hidden);
        for (double y = cy - 80; y <= cy + 80; y += 20)
            s.line(inside, y, inside + 6, y, SvgSheet::Thin);
    }
    double outside = wallOut;
    if (a.sleeve && a.shutter) {
        // The sleeve through the wall from the panel to the shutter outside.
        outside = wallOut + 20;
        s.line(panel + 14, cy - opening + 4, outside, cy - opening + 4, SvgSheet::Outline);
        s.line(panel + 14, cy + opening - 4, outside, cy + opening - 4, SvgSheet::Outline);
    }
    if (a.shutter) {
        s.rect(outside, cy - opening, 10, 2 * opening);
        for (double y = cy - opening + 16; y < cy + opening; y += 28)
            s.line(outside + 10, y, outside + 34, y + 14, SvgSheet::Outline); // blades
        // 40 px makes room for the frame and the slanted blades, which reach 34 px. The actuator
        // below counts on this step: outside - 30 is the frame's outer edge again.
        outside += 40;
        if (a.motorized) {
            s.rect(outside - 30, cy - opening - 40, 44, 34, SvgSheet::Outline, "#ffffff"); // actuator
            s.line(outside - 8, cy - opening - 6, outside - 8, cy - opening + 16, SvgSheet::Thin);
        }
    }
    // The overall depth by code: 556 to 760 for a bare fan, 532 to 800 for BGS, 556 to 820 for RJS
    // and 532 to 760 for RJB.
    s.hdim(inside, outside, cy + half + 44, cy + 60, cy + opening, QStringLiteral("B"));
    s.vdim(cy - opening, cy + opening, outside + 40, wallOut + 4, wallOut + 4, QStringLiteral("C"));
    s.viewTitle((inside + outside) / 2, cy + half + 90, QStringLiteral("SECTION THROUGH WALL"));
    if (!a.note.isEmpty())
        s.text((inside + outside) / 2, cy + half + 110, a.note, 12);
}

// The wall fans' shared pictures are looked up by accessory code for both families.
SeriesInfo WallFamilies(const SeriesInfo& heavyDuty)
{
    // A copy, so the catalogue's entry keeps its own code and title. The other fields stay, and
    // with them the drawing family that DrawingFamilyOf finds.
    SeriesInfo both = heavyDuty;
    both.code = QStringLiteral("VDD / DDQ");
    both.title = QStringLiteral("Direct Drive Wall Exhaust Fans");
    return both;
}

// ---------------------------------------------------------------------------------------------
// Series pictures: a shaded view of the product of the family on a light studio background.

const QColor kSteel(0x8c, 0x99, 0xa6);
const QColor kNavy(0x13, 0x30, 0x4d);
const QColor kMotorBlue(0x2e, 0x5d, 0x8c);

// Highlight, base colour and shade along the line between the two points. From top to bottom it
// makes a rounded body, from corner to corner a flat sheet lit from the upper left.
QLinearGradient Metal(QPointF from, QPointF to, const QColor& colour)
{
    QLinearGradient g(from, to);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(0.45, colour);
    g.setColorAt(1, colour.darker(160));
    return g;
}

// Leaves its own pen and brush set in the painter, as the other Paint functions do, so the code
// after a call sets both before it draws again.
void PaintMotor(QPainter& p, const QRectF& box)
{
    p.setBrush(Metal(box.topLeft(), box.bottomLeft(), kMotorBlue));
    p.setPen(QPen(kMotorBlue.darker(180), 1.5));
    p.drawRoundedRect(box, 8, 8);
    p.setPen(QPen(kMotorBlue.darker(140), 1));
    for (double x = box.left() + 10; x < box.right() - 6; x += 9)
        p.drawLine(QPointF(x, box.top() + 6), QPointF(x, box.bottom() - 6));
}

void PaintHousedBlower(QPainter& p, const QRectF& area)
{
    const QPointF c(area.left() + area.width() * 0.42, area.top() + area.height() * 0.55);
    // Sizes here are shares of the area or multiples of r0, so the product grows with the area it
    // is given.
    const double r0 = area.height() * 0.28;
    QPainterPath scroll;
    scroll.moveTo(c.x(), c.y() - r0 * 1.45);
    for (int i = 0; i <= 72; ++i) {
        const double t = i / 72.0;
        const double phi = qDegreesToRadians(90.0 - 270.0 * t);
        const double radius = r0 * (1 + 0.55 * t);
        scroll.lineTo(c.x() + radius * std::cos(phi), c.y() - radius * std::sin(phi));
    }
    // The scroll ends at radius 1.55 * r0 on the left, so this point is straight above it.
    // closeSubpath() then draws the top edge back to the start, because a filled shape needs a
    // closed outline.
    scroll.lineTo(c.x() - r0 * 1.55, c.y() - r0 * 1.45);
    scroll.closeSubpath();
    p.setBrush(Metal(area.topLeft(), area.bottomRight(), kSteel));
    p.setPen(QPen(kSteel.darker(200), 2));
    p.drawPath(scroll);
    QRadialGradient inlet(c, r0 * 0.75);
    inlet.setColorAt(0, QColor(0x20, 0x24, 0x28));
    inlet.setColorAt(0.8, QColor(0x40, 0x46, 0x4c));
    inlet.setColorAt(1, kSteel.lighter(130));
    p.setBrush(inlet);
    p.drawEllipse(c, r0 * 0.75, r0 * 0.75);
    p.setPen(QPen(QColor(0x70, 0x78, 0x80), 2));
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r0 * 0.35,
            c + QPointF(std::cos(a), std::sin(a)) * r0 * 0.62);
    }
    p.setBrush(QColor(0xc0, 0xc4, 0xc8));
    p.drawEllipse(c, r0 * 0.12, r0 * 0.12);
    // The motor's lower edge is at 0.30 - 0.22 = 0.08 of the height above the bottom, exactly
    // where the base drawn next begins.
    PaintMotor(p,
        QRectF(area.left() + area.width() * 0.68, area.bottom() - area.height() * 0.30, area.width() * 0.26,
            area.height() * 0.22));
    p.setBrush(QColor(0x55, 0x5c, 0x63));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(area.left() + area.width() * 0.12, area.bottom() - area.height() * 0.08,
        area.width() * 0.84, area.height() * 0.05));
}

void PaintCabinet(QPainter& p, const QRectF& area)
{
    const QRectF front(area.left() + area.width() * 0.14, area.top() + area.height() * 0.22,
        area.width() * 0.5, area.height() * 0.6);
    // The back edges are shifted by depth to the right and 0.45 of it upwards. The side and roof
    // use the same shift and so meet at their common corner.
    const double depth = area.width() * 0.2;
    QPainterPath side;
    side.moveTo(front.topRight());
    side.lineTo(front.topRight() + QPointF(depth, -depth * 0.45));
    side.lineTo(front.bottomRight() + QPointF(depth, -depth * 0.45));
    side.lineTo(front.bottomRight());
    side.closeSubpath();
    QPainterPath roof;
    roof.moveTo(front.topLeft());
    roof.lineTo(front.topLeft() + QPointF(depth, -depth * 0.45));
    roof.lineTo(front.topRight() + QPointF(depth, -depth * 0.45));
    roof.lineTo(front.topRight());
    roof.closeSubpath();
    p.setPen(QPen(kSteel.darker(200), 2));
    p.setBrush(kSteel.darker(125));
    p.drawPath(side);
    p.setBrush(kSteel.lighter(135));
    p.drawPath(roof);
    p.setBrush(Metal(front.topLeft(), front.bottomRight(), kSteel));
    p.drawRect(front);
    const QRectF collar(front.center().x() - front.width() * 0.28, front.center().y() - front.height() * 0.3,
        front.width() * 0.56, front.height() * 0.6);
    p.setBrush(QColor(0x2a, 0x2e, 0x33));
    p.drawRect(collar);
    p.setPen(QPen(kSteel.lighter(140), 3));
    // Without this the rim's rectangle would also be filled, and the 6 px band around the opening
    // would turn dark.
    p.setBrush(Qt::NoBrush);
    p.drawRect(collar.adjusted(-6, -6, 6, 6));
}

void PaintPlenum(QPainter& p, const QRectF& area)
{
    const QRectF panel(area.left() + area.width() * 0.2, area.top() + area.height() * 0.12,
        area.width() * 0.56, area.height() * 0.74);
    p.setPen(QPen(kSteel.darker(200), 2));
    p.setBrush(Metal(panel.topLeft(), panel.bottomRight(), kSteel));
    p.drawRect(panel);
    const QPointF c = panel.center();
    const double r = panel.height() * 0.36;
    QRadialGradient cone(c, r);
    cone.setColorAt(0, QColor(0x1a, 0x1d, 0x20));
    cone.setColorAt(0.7, QColor(0x3c, 0x42, 0x48));
    cone.setColorAt(1, kSteel.lighter(160));
    p.setBrush(cone);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0xd0, 0xa0, 0x30), 3));
    // Nine blades 40 degrees apart. The outer end is turned half a radian ahead of the inner one,
    // so the lines slant instead of pointing straight out.
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * M_PI / 9;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.25,
            c + QPointF(std::cos(a + 0.5), std::sin(a + 0.5)) * r * 0.66);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x55, 0x5c, 0x63));
    p.drawRect(QRectF(panel.left() - 10, panel.bottom(), panel.width() + 20, area.height() * 0.05));
}

void PaintMixedFlow(QPainter& p, const QRectF& area)
{
    const QRectF tube(area.left() + area.width() * 0.12, area.top() + area.height() * 0.28,
        area.width() * 0.6, area.height() * 0.44);
    p.setPen(QPen(kSteel.darker(200), 2));
    p.setBrush(Metal(tube.topLeft(), tube.bottomLeft(), kSteel));
    p.drawRect(tube);
    // The flange reaches a tenth of the tube's height beyond it on each side. Its ellipses are
    // 0.35 as wide as high, which shows the round ends at an angle.
    const double fr = tube.height() * 0.6;
    p.setBrush(
        Metal(QPointF(0, tube.center().y() - fr), QPointF(0, tube.center().y() + fr), kSteel.darker(110)));
    p.drawEllipse(QPointF(tube.right(), tube.center().y()), fr * 0.35, fr);
    QRadialGradient mouth(QPointF(tube.right(), tube.center().y()), fr);
    mouth.setColorAt(0, QColor(0x25, 0x28, 0x2c));
    mouth.setColorAt(1, QColor(0x50, 0x56, 0x5c));
    p.setBrush(mouth);
    p.drawEllipse(QPointF(tube.right(), tube.center().y()), fr * 0.28, fr * 0.82);
    // The left flange is painted after the tube, as a full ellipse over its end.
    p.setBrush(kSteel.darker(110));
    p.drawEllipse(QPointF(tube.left(), tube.center().y()), fr * 0.35, fr);
    PaintMotor(p,
        QRectF(tube.center().x() - tube.width() * 0.18, tube.top() - area.height() * 0.18,
            tube.width() * 0.36, area.height() * 0.16));
}

void PaintRoofUnit(QPainter& p, const QRectF& area)
{
    const double cx = area.center().x();
    const double hoodBottom = area.top() + area.height() * 0.62;
    const QRectF curb(cx - area.width() * 0.22, hoodBottom + area.height() * 0.08, area.width() * 0.44,
        area.height() * 0.2);
    p.setPen(QPen(kSteel.darker(200), 2));
    p.setBrush(Metal(curb.topLeft(), curb.bottomLeft(), kSteel.darker(115)));
    p.drawRect(curb);
    QPainterPath hood;
    hood.moveTo(cx - area.width() * 0.36, hoodBottom);
    // The control points are at 12 percent of the height, but the curve only rises to 0.25 * 0.62
    // + 0.75 * 0.12, about 24.5 percent.
    hood.cubicTo(cx - area.width() * 0.34, area.top() + area.height() * 0.12, cx + area.width() * 0.34,
        area.top() + area.height() * 0.12, cx + area.width() * 0.36, hoodBottom);
    hood.closeSubpath();
    QLinearGradient shine(QPointF(cx - area.width() * 0.36, 0), QPointF(cx + area.width() * 0.36, 0));
    shine.setColorAt(0, QColor(0x9a, 0xa4, 0xae));
    shine.setColorAt(0.35, QColor(0xf2, 0xf4, 0xf6));
    shine.setColorAt(1, QColor(0x6a, 0x74, 0x7e));
    p.setBrush(shine);
    p.drawPath(hood);
    p.setBrush(QColor(0x70, 0x78, 0x80));
    // This dark band fills the gap of 0.08 of the height between the hood's edge and the curb.
    p.drawRect(QRectF(cx - area.width() * 0.3, hoodBottom, area.width() * 0.6, area.height() * 0.08));
}

// A wall fan seen from its inlet side at an angle: the square panel, the venturi with its
// propeller and the motor on its bracket; a wire guard or a sleeve and shutter when the
// accessory code names them.
void PaintWallFan(QPainter& p, const QRectF& area, const QString& accessoryCode = QString())
{
    const WallAccessory a = WallAccessoryOf(accessoryCode);
    const double side = area.height() * 0.92;
    const QRectF panel(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    // Painted before the panel, which then covers the joint between the two.
    if (a.sleeve) {
        // The sleeve reaching back into the wall, seen past the panel's edge.
        const double depth = side * 0.22;
        QPainterPath sleeve;
        sleeve.moveTo(panel.topRight());
        sleeve.lineTo(panel.topRight() + QPointF(depth, -depth * 0.4));
        sleeve.lineTo(panel.bottomRight() + QPointF(depth, -depth * 0.4));
        sleeve.lineTo(panel.bottomRight());
        sleeve.closeSubpath();
        p.setPen(QPen(kSteel.darker(200), 2));
        p.setBrush(kSteel.darker(130));
        p.drawPath(sleeve);
    }
    p.setPen(QPen(kSteel.darker(200), 2));
    p.setBrush(Metal(panel.topLeft(), panel.bottomRight(), kSteel));
    p.drawRect(panel);
    const QPointF c = panel.center();
    const double r = side * 0.42;
    QRadialGradient venturi(c, r);
    venturi.setColorAt(0, QColor(0x18, 0x1b, 0x1e));
    venturi.setColorAt(0.85, QColor(0x3a, 0x40, 0x46));
    venturi.setColorAt(1, kSteel.lighter(150));
    p.setBrush(venturi);
    p.drawEllipse(c, r, r);
    if (a.shutter) {
        // The shutter blades seen through the propeller.
        p.setPen(QPen(QColor(0x9a, 0xa2, 0xaa), 2));
        // The blades go on after the dark venturi and before the propeller, so they appear behind
        // it. Each is cut to 92 percent of the circle's half width at its height: 0.6 * r from the
        // centre that is 0.8 * r, so 0.736 * r. The max() keeps the root's argument from going
        // below zero.
        for (double y = c.y() - r * 0.8; y < c.y() + r * 0.85; y += r * 0.2) {
            const double w = std::sqrt(std::max(0.0, r * r - (y - c.y()) * (y - c.y()))) * 0.92;
            p.drawLine(QPointF(c.x() - w, y), QPointF(c.x() + w, y));
        }
    }
    QLinearGradient blade(c - QPointF(r, r), c + QPointF(r, r));
    blade.setColorAt(0, QColor(0xe8, 0xec, 0xf0));
    blade.setColorAt(1, QColor(0x88, 0x92, 0x9c));
    p.setBrush(blade);
    p.setPen(QPen(QColor(0x50, 0x58, 0x60), 1.5));
    for (int i = 0; i < 4; ++i) {
        const double a0 = qDegreesToRadians(20.0 + 90.0 * i);
        QPainterPath b;
        b.moveTo(c + QPointF(std::cos(a0), std::sin(a0)) * r * 0.16);
        // One curve leads out along the front edge to the tip at 0.9 * r, the second back to the
        // hub. Both root points lie at 0.16 * r, under the motor disc of 0.24 * r painted later.
        b.cubicTo(c + QPointF(std::cos(a0 - 0.2), std::sin(a0 - 0.2)) * r * 0.7,
            c + QPointF(std::cos(a0 + 0.1), std::sin(a0 + 0.1)) * r * 0.95,
            c + QPointF(std::cos(a0 + 0.55), std::sin(a0 + 0.55)) * r * 0.9);
        b.cubicTo(c + QPointF(std::cos(a0 + 0.9), std::sin(a0 + 0.9)) * r * 0.6,
            c + QPointF(std::cos(a0 + 0.8), std::sin(a0 + 0.8)) * r * 0.3,
            c + QPointF(std::cos(a0 + 0.6), std::sin(a0 + 0.6)) * r * 0.16);
        b.closeSubpath();
        p.drawPath(b);
    }
    // Motor bracket arms and the motor in front of the hub.
    p.setPen(QPen(QColor(0x2a, 0x2e, 0x33), 4));
    for (int i = 0; i < 4; ++i) {
        const double a0 = qDegreesToRadians(45.0 + 90.0 * i);
        // The arms run just past the venturi's rim, to 1.08 * r, which is still on the panel,
        // whose edge is about 1.19 * r away.
        p.drawLine(c + QPointF(std::cos(a0), std::sin(a0)) * r * 0.25,
            c + QPointF(std::cos(a0), std::sin(a0)) * r * 1.08);
    }
    p.setPen(QPen(kMotorBlue.darker(180), 1.5));
    QRadialGradient motor(c - QPointF(r * 0.06, r * 0.06), r * 0.26);
    motor.setColorAt(0, kMotorBlue.lighter(150));
    motor.setColorAt(1, kMotorBlue.darker(130));
    p.setBrush(motor);
    p.drawEllipse(c, r * 0.24, r * 0.24);
    if (a.backGuard) {
        // The guard is nearest to the viewer, so it comes after the motor. Without the empty brush
        // each ring would be filled and hide the fan.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.6));
        for (double k : { 0.35, 0.55, 0.75, 0.95 })
            p.drawEllipse(c, r * k, r * k);
        for (int i = 0; i < 8; ++i) {
            const double a0 = i * M_PI / 4;
            p.drawLine(c + QPointF(std::cos(a0), std::sin(a0)) * r * 0.35,
                c + QPointF(std::cos(a0), std::sin(a0)) * r * 0.95);
        }
    }
    if (a.motorized) {
        p.setPen(QPen(kSteel.darker(220), 1.5));
        p.setBrush(QColor(0x4a, 0x50, 0x56));
        p.drawRect(QRectF(panel.right() - side * 0.2, panel.top() - side * 0.02, side * 0.16, side * 0.1));
    }
}

// The series picture; a wall fan's with the accessory of the code, its code in the heading.
QImage SeriesPicture(const SeriesInfo& series, const QString& accessoryCode = QString())
{
    const int w = 480;
    const int h = 360;
    // QImage leaves new pixels uninitialised; the backdrop covers the whole rectangle before
    // anything else is painted. The size is 4:3, like the scaled copies made from it, so their
    // scaling does not distort.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient backdrop(0, 0, 0, h);
    backdrop.setColorAt(0, QColor(0xfa, 0xfb, 0xfc));
    backdrop.setColorAt(1, QColor(0xd4, 0xda, 0xe0));
    p.fillRect(image.rect(), backdrop);
    // The area ends at y 284, 10 px above the name band that starts at 294.
    const QRectF area(20, 16, w - 40, h - 92);
    // There is no default case: a family without one gets just the backdrop and the name band.
    switch (DrawingFamilyOf(series)) {
    case DrawingFamily::HousedBlower:
        PaintHousedBlower(p, area);
        break;
    case DrawingFamily::PlenumFan:
        PaintPlenum(p, area);
        break;
    case DrawingFamily::InlineCabinet:
        PaintCabinet(p, area);
        break;
    case DrawingFamily::MixedFlowInline:
        PaintMixedFlow(p, area);
        break;
    case DrawingFamily::RoofUnit:
        PaintRoofUnit(p, area);
        break;
    case DrawingFamily::WallFan:
        PaintWallFan(p, area, accessoryCode);
        break;
    }
    p.fillRect(QRectF(0, h - 66, w, 66), kNavy);
    QFont code(QStringLiteral("Liberation Sans"));
    code.setPixelSize(26);
    code.setBold(true);
    p.setFont(code);
    p.setPen(Qt::white);
    // Painting text needs a running QGuiApplication. The accessory code is added after the series,
    // as in "VDD / DDQ Series - BGS".
    p.drawText(QRectF(16, h - 62, w - 32, 32), Qt::AlignLeft | Qt::AlignVCenter,
        series.code + QStringLiteral(" Series")
            + (accessoryCode.isEmpty() ? QString() : QStringLiteral(" - ") + accessoryCode));
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(series.title.size() > 48 ? 13 : 15);
    p.setFont(title);
    p.setPen(QColor(0xc8, 0xdc, 0xee));
    const QString note = WallAccessoryOf(accessoryCode).note;
    // mid(4) drops the four letters of "WITH", so "WITH BACK GUARD AND GRAVITY SHUTTER" reads
    // "With back guard and gravity shutter". Each note has to start with that word.
    p.drawText(QRectF(16, h - 32, w - 32, 26), Qt::AlignLeft | Qt::AlignVCenter,
        note.isEmpty() ? series.title : QStringLiteral("With") + note.mid(4).toLower());
    return image;
}

// A model's photo: the series picture with the model's name plate.
QImage ModelPhoto(const SeriesInfo& series, const QString& model)
{
    // The picture is scaled first and the plate painted afterwards, so the plate and its 15 px
    // text keep their sharpness and size.
    QImage image = SeriesPicture(series).scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plate(image.width() - 118, 10, 108, 30);
    p.setBrush(QColor(0xf4, 0xe6, 0xb8));
    p.setPen(QPen(QColor(0x80, 0x68, 0x20), 1.5));
    p.drawRoundedRect(plate, 4, 4);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x30, 0x28, 0x10));
    p.drawText(plate, Qt::AlignCenter, model);
    return image;
}

// ---------------------------------------------------------------------------------------------

QString MakeFolder(const QString& dataFolder, const QString& name)
{
    const QString path = platform::resolvePath(dataFolder, name);
    // mkpath() also creates missing parents and succeeds when the folder exists, so the pictures
    // can be written again into the same place.
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1").arg(path).toStdString());
    return path;
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (!platform::writeFileAtomic(path, bytes, &error))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
}

// Names the format explicitly instead of leaving it to the file's extension. A quality of -1 means
// the format's default.
void SaveImage(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    if (!image.save(path, format, quality))
        throw std::runtime_error(QStringLiteral("Cannot write the picture %1").arg(path).toStdString());
}

// The restaurant utility sets have a drawing for each rotation.
QString RotationNote(const QString& drawingName)
{
    // The two names differ in the sixth letter, so neither prefix matches the other and the order
    // of the tests is free. Other names get no note, and the title block then leaves its place
    // empty.
    if (drawingName.startsWith(QLatin1String("GKRMCCW")))
        return QStringLiteral("COUNTERCLOCKWISE ROTATION");
    if (drawingName.startsWith(QLatin1String("GKRMCW")))
        return QStringLiteral("CLOCKWISE ROTATION");
    return {};
}

// True when one of the drawing names, without its ".wmf", is the code of a series in another
// drawing family. A name that belongs to no series does not count.
bool BorrowsOtherFamilyDrawing(const SeriesInfo& series)
{
    for (const QString& name : SeriesDrawingNames(series)) {
        const SeriesInfo* owner = FindSeries(name.chopped(4));
        if (owner && owner != &series && DrawingFamilyOf(*owner) != DrawingFamilyOf(series))
            return true;
    }
    return false;
}

// The drawings the maker's catalogue ships as genuine metafiles, as its draughtsmen saved them;
// the others hold SVG under the metafile name. Each kind the program reads is among them.
const QMap<QString, MetafileKind> kMetafileDrawings { { QStringLiteral("885.wmf"),
                                                          MetafileKind::PlaceableWmf },
    { QStringLiteral("GXBP.wmf"), MetafileKind::PlaceableWmf },
    { QStringLiteral("RG.wmf"), MetafileKind::PlaceableWmf },
    { QStringLiteral("XRH-B.wmf"), MetafileKind::PlaceableWmf },
    { QStringLiteral("GKRMCW.wmf"), MetafileKind::PlainWmf },
    { QStringLiteral("GKRMCCW.wmf"), MetafileKind::PlainWmf },
    { QStringLiteral("MXB.wmf"), MetafileKind::Emf }, { QStringLiteral("XQJ-AF.wmf"), MetafileKind::Emf } };

QByteArray DrawingFile(const QString& name, const QByteArray& svg)
{
    // The look-up uses the full file name. A name in the table may hold EMF data under a .wmf
    // ending, as MXB.wmf does, so a reader has to go by the content. Errors from the conversion
    // pass through to the caller.
    const auto kind = kMetafileDrawings.constFind(name);
    return kind == kMetafileDrawings.constEnd() ? svg : SvgToMetafile(svg, *kind);
}

// The series whose models get photos of their own (small direct-drive ranges).
const QStringList kModelPhotoSeries { QStringLiteral("RV"), QStringLiteral("985") };

// The photo name of a series where it differs from every series picture's name.
const QMap<QString, QString> kPhotoOnlyNames { { QStringLiteral("RV"), QStringLiteral("R") },
    { QStringLiteral("5785VIB"), QStringLiteral("5785VIB") } };

// The variable-speed and EC builds of the direct-drive VJN line show the photo of their family,
// which has no series of its own in the curve catalogue.
const QMap<QString, QString> kFamilyPictureNames { { QStringLiteral("VJNUDV"), QStringLiteral("VJNUD") },
    { QStringLiteral("VJNUDEC"), QStringLiteral("VJNUD") },
    { QStringLiteral("VJNDDV"), QStringLiteral("VJNDD") },
    { QStringLiteral("VJNDDEC"), QStringLiteral("VJNDD") } };

} // namespace

// The order of the tests decides: a propeller or plenum fan keeps its family whatever its
// mounting, and inline comes before roof mounted. A mixed flow fan that is not inline falls
// through to the roof or housed family.
DrawingFamily DrawingFamilyOf(const SeriesInfo& series)
{
    if (series.type == FanType::Propeller)
        return DrawingFamily::WallFan;
    if (series.type == FanType::Plenum)
        return DrawingFamily::PlenumFan;
    if (series.inline_)
        return series.type == FanType::MixedFlow ? DrawingFamily::MixedFlowInline
                                                 : DrawingFamily::InlineCabinet;
    if (series.roofMounted)
        return DrawingFamily::RoofUnit;
    return DrawingFamily::HousedBlower;
}

QByteArray SeriesDrawingSvg(const SeriesInfo& series, const QString& note)
{
    SvgSheet sheet;
    switch (DrawingFamilyOf(series)) {
    case DrawingFamily::HousedBlower:
        // The second argument adds the inlet cone on the far side of the housing.
        DrawHousedBlower(sheet,
            series.type == FanType::ForwardCurved || series.type == FanType::DirectDrive
                || series.code == QLatin1String("GKDI"));
        break;
    case DrawingFamily::PlenumFan:
        DrawPlenumFan(sheet);
        break;
    case DrawingFamily::InlineCabinet:
        DrawInlineCabinet(sheet);
        break;
    case DrawingFamily::MixedFlowInline:
        DrawMixedFlowInline(sheet);
        break;
    case DrawingFamily::RoofUnit:
        DrawRoofUnit(sheet);
        break;
    case DrawingFamily::WallFan:
        // Drawn without an accessory code; the versions with accessories are made in
        // WriteModelPictures.
        DrawWallFan(sheet);
        break;
    }
    return sheet.document(series, note);
}

QStringList SeriesDrawingNames(const SeriesInfo& series)
{
    // The look-up's series names: sizes of a family share its drawing, the restaurant utility
    // sets have one per rotation, and the fixed-speed EDD models are drawn as "E" (the model
    // name before "DD").
    static const QMap<QString, QStringList> names { { "585AF", { "585BI" } }, { "GKAW", { "GK" } },
        { "GKRM", { "GKRMCW", "GKRMCCW" } }, { "GKRMAW", { "GKRMCW", "GKRMCCW" } }, { "EF", { "E" } },
        { "KXG", { "785" } }, { "KXJINS", { "KXJ" } }, { "785INS", { "785" } }, { "RV", { "R" } },
        { "XQJDP", { "XQJDD" } }, { "XQJDC", { "XQJDD" } }, { "XQJDL", { "XQJDD" } },
        { "EDD", { "E", "EDD" } }, { "KTZ", { "KTZ-B400-500", "KTZ-B560-1250" } },
        { "KTZ-D", { "KTZ-D-400-500", "KTZ-D-560-1120" } }, { "VJNUDV", { "VJNUD" } },
        { "VJNUDEC", { "VJNUD" } }, { "VJNDDV", { "VJNDD" } }, { "VJNDDEC", { "VJNDD" } } };
    QStringList result;
    // A series missing from the table is drawn under its own code, so the result has at least one
    // name.
    for (const QString& name : names.value(series.code, { series.code }))
        result << name + QStringLiteral(".wmf");
    return result;
}

// Gives twelve names: the two bare fans and, for each of the five codes, one with "_DD" and one
// without. WriteModelPictures reads the code back as the part before the underscore.
QStringList WallFanDrawingNames()
{
    QStringList names { QStringLiteral("VDD.wmf"), QStringLiteral("F.wmf") };
    for (const char* code : { "BGS", "RJS", "RJB", "BGX", "RJX" })
        names << QStringLiteral("%1_DD.wmf").arg(QLatin1String(code))
              << QStringLiteral("%1.wmf").arg(QLatin1String(code));
    return names;
}

QStringList WallFanPhotoNames()
{
    return { QStringLiteral("F"), QStringLiteral("BGS"), QStringLiteral("RJS"), QStringLiteral("RJB") };
}

// Maps a variant to the series whose picture it shares; other codes are returned unchanged.
// WriteModelPictures uses that to tell a series' own picture from a shared one.
QString SeriesPictureName(const QString& seriesCode)
{
    if (seriesCode == QLatin1String("785INS"))
        return QStringLiteral("785");
    if (seriesCode == QLatin1String("5785VIB"))
        return QStringLiteral("5785");
    if (seriesCode == QLatin1String("XQJDP") || seriesCode == QLatin1String("XQJDC")
        || seriesCode == QLatin1String("XQJDL"))
        return QStringLiteral("XQJDD");
    return seriesCode;
}

void WriteModelPictures(const QString& dataFolder)
{
    const QString icons = MakeFolder(dataFolder, QStringLiteral("icons"));
    const QString photos = MakeFolder(dataFolder, QStringLiteral("photo"));
    const QString drawings = MakeFolder(dataFolder, QStringLiteral("drawing"));

    QSet<QString> drawingsWritten;
    QSet<QString> picturesWritten;
    // The loop has to use references to the list's entries: models are matched to their series by
    // address further down, and a copy would match none.
    for (const SeriesInfo& series : DemoSeries()) {
        // A shared drawing name is written once, by the series the name is its own code of when
        // there is one (785 before KXG and 785INS).
        for (const QString& name : SeriesDrawingNames(series)) {
            // The first series to use a name writes it, and the series with that very code
            // overwrites it later. So 785.wmf ends up as that of 785 even if KXG comes first,
            // whatever the order of the list.
            const bool own = name == series.code + QStringLiteral(".wmf");
            if (drawingsWritten.contains(name) && !own)
                continue;
            WriteBytes(QDir(drawings).filePath(name),
                DrawingFile(name, SeriesDrawingSvg(series, RotationNote(name))));
            drawingsWritten.insert(name);
        }
        // A series drawn under another family's drawing name gets drawings of its own per model,
        // which the look-up tries first.
        if (BorrowsOtherFamilyDrawing(series))
            for (const DemoModel& model : DemoModels())
                if (model.series == &series)
                    WriteBytes(QDir(drawings).filePath(model.model + QStringLiteral(".wmf")),
                        SeriesDrawingSvg(series));

        // Series pictures: the one of the family's own series wins (785 before 785INS).
        const QString pictureName = SeriesPictureName(series.code);
        const bool writePicture = !picturesWritten.contains(pictureName) || pictureName == series.code;
        const bool writePhoto = kPhotoOnlyNames.contains(series.code);
        const QString familyName = kFamilyPictureNames.value(series.code);
        // Two variants share one family picture, such as VJNUDV and VJNUDEC for VJNUD; the first
        // in the list writes it.
        const bool writeFamily = !familyName.isEmpty() && !picturesWritten.contains(familyName);
        // Painting is the costly part, so a series with nothing to write is passed over before it.
        // One painting then serves all the files below.
        if (!writePicture && !writePhoto && !writeFamily)
            continue;
        const QImage picture = SeriesPicture(series);
        if (writeFamily) {
            picturesWritten.insert(familyName);
            SaveImage(picture, QDir(icons).filePath(familyName + QStringLiteral(".jpg")), "JPG", 88);
        }
        if (writePicture) {
            picturesWritten.insert(pictureName);
            SaveImage(picture, QDir(icons).filePath(pictureName + QStringLiteral(".jpg")), "JPG", 88);
            SaveImage(picture.scaled(96, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                QDir(icons).filePath(pictureName + QStringLiteral("_sm.jpg")), "JPG", 90);
        }
        // The name gets a "Q" added, so series RV is saved as RQ.JPG.
        if (writePhoto)
            SaveImage(picture,
                QDir(photos).filePath(kPhotoOnlyNames.value(series.code) + QStringLiteral("Q.JPG")), "JPG",
                88);
    }

    // The wall fans' drawings and photos by accessory, drawn as the heavy-duty family's.
    // ("VDD.wmf" and "F.wmf", the drawings without accessory, serve both families as well; the
    // names without "_DD" are those the look-up gives outside the direct-drive selection.)
    if (const SeriesInfo* heavyDuty = FindSeries(QStringLiteral("VDD"))) {
        // Reached only when the series exists; otherwise the accessory drawings and photos are
        // left out without an error. It comes after the series loop, so VDD.wmf ends up with the
        // title block that names both families.
        const SeriesInfo wall = WallFamilies(*heavyDuty);
        for (const QString& name : WallFanDrawingNames()) {
            // "BGS_DD.wmf" loses its ending and the part after the underscore, which leaves "BGS".
            // VDD and F are names of the bare fan and not accessories, so their code is emptied.
            QString code = name.chopped(4).section(QLatin1Char('_'), 0, 0);
            if (code == QLatin1String("VDD") || code == QLatin1String("F"))
                code.clear();
            // A new sheet for each name, as an SvgSheet keeps what was drawn on it before.
            SvgSheet sheet;
            DrawWallFan(sheet, code);
            WriteBytes(QDir(drawings).filePath(name), sheet.document(wall));
        }
        for (const QString& name : WallFanPhotoNames()) {
            const QString code = name == QLatin1String("F") ? QString() : name;
            SaveImage(
                SeriesPicture(wall, code), QDir(photos).filePath(name + QStringLiteral("Q.JPG")), "JPG", 88);
        }
    }

    // Model photos: true bitmaps, 256 colours, as the maker's photo folder holds them.
    for (const DemoModel& model : DemoModels()) {
        // Reads the series through the model's pointer, so each demo model must have one.
        if (!kModelPhotoSeries.contains(model.series->code))
            continue;
        // The plate is painted in full colour and the image reduced to an 8-bit palette
        // afterwards, since QPainter cannot paint on an indexed image.
        const QImage photo = ModelPhoto(*model.series, model.model).convertToFormat(QImage::Format_Indexed8);
        SaveImage(photo, QDir(photos).filePath(model.model + QStringLiteral("Q.BMP")), "BMP");
    }
}

} // namespace demodata
