/*
 * Draws the blower arrangements as SVG and builds the table that leads from caption and model to a
 * drawing. A single canonical housing is turned and mirrored by Placement as the caption demands,
 * and HousingBody makes the markup from it, either for the large line drawing or for the small
 * coloured picture. WriteArrangementPictures saves the drawings as SVG text, although their names
 * end in .wmf, and renders the pictures to JPEG. It and RotationTable take the 885 and GK drawing
 * names from ArrangementDrawingName, so table and files agree; the restaurant rows name two series
 * drawings that are not written here.
 */
#include "demodata/arrangements.h"

#include "demodata/demo_catalogue.h"

#include "platform/files.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSvgRenderer>
#include <cmath>
#include <stdexcept>

namespace demodata {
namespace {

using platform::DbfField;
using platform::DbfTable;

// Fixed notation with one decimal, so 12.34 becomes "12.3". QString::number ignores the user's
// locale, which keeps the decimal point that SVG requires.
QString Num(double value)
{
    return QString::number(value, 'f', 1);
}

// The scroll housing of a utility blower in wheel radii, centre at the origin, y downwards,
// drawn for "THD CW": the scroll grows clockwise from the cut-off and leaves at the top towards
// the right. Every other arrangement is this one turned by quarter turns and, for the
// counter-clockwise ones, mirrored.
struct Housing {
    // Runs from the cut-off along the scroll to its top, then through the two outlet corners.
    // HousingBody relies on those corners being the last two points.
    QList<QPointF> outline;
    QPointF outletCentre;
    // A unit vector, so multiplying it by a length gives that length.
    QPointF outletDirection;
};

constexpr double kPi = 3.14159265358979;

// With y downwards a growing angle moves clockwise. The scroll starts at (0.575, -0.996), passes
// right, bottom and left, and ends at the top at (0, -1.75).
Housing CanonicalHousing()
{
    Housing h;
    const double start = -60 * kPi / 180; // cut-off
    const double end = 270 * kPi / 180; // top of the scroll
    const double r0 = 1.15;
    const double rEnd = 1.75;
    const int steps = 72;
    for (int i = 0; i <= steps; ++i) {
        // Angle and radius both grow linearly over 330 degrees in 72 steps; halfway, at i = 36,
        // the angle is 105 degrees and the radius 1.45.
        const double a = start + (end - start) * i / steps;
        const double r = r0 + (rEnd - r0) * i / steps;
        h.outline.append({ r * std::cos(a), r * std::sin(a) });
    }
    const QPointF cutOff = h.outline.first();
    const double outletEnd = 1.95;
    // The outlet corners are (1.95, -1.75) and (1.95, -0.996). Closing the path then draws the
    // lower outlet wall back to the cut-off, so the cut-off is not repeated here.
    h.outline.append({ outletEnd, -rEnd });
    h.outline.append({ outletEnd, cutOff.y() });
    // Midway between the corners, at y = (-0.996 - 1.75) / 2 = -1.373.
    h.outletCentre = { outletEnd, (cutOff.y() - rEnd) / 2 };
    h.outletDirection = { 1, 0 };
    return h;
}

// Quarter turns clockwise on the sheet: 0 top horizontal, 1 down blast, 2 bottom horizontal,
// 3 up blast.
int QuarterTurns(const QString& caption)
{
    // Only the start of the caption counts. THD and any unknown caption fall through to 0, the
    // canonical position, and RM shares the three turns of UB.
    if (caption.startsWith(QLatin1String("DB")))
        return 1;
    if (caption.startsWith(QLatin1String("BHD")))
        return 2;
    if (caption.startsWith(QLatin1String("UB")) || caption.startsWith(QLatin1String("RM")))
        return 3;
    return 0;
}

// The test must be for "CCW", because "THD CCW" ends in "CW" as well.
bool CounterClockwise(const QString& caption)
{
    return caption.endsWith(QLatin1String("CCW"));
}

// Converts canonical wheel radii to sheet coordinates: turn, mirror, scale, then shift to the
// wheel centre. Points go through map(), directions through direction(), which neither scales nor
// shifts.
class Placement {
public:
    Placement(const QString& caption, QPointF origin, double scale)
        : mTurns(QuarterTurns(caption))
        , mMirror(CounterClockwise(caption))
        , mOrigin(origin)
        , mScale(scale)
    {
    }
    QPointF direction(QPointF p) const
    {
        // With y downwards, (x, y) to (-y, x) is a clockwise quarter turn: (1, 0), to the right,
        // becomes (0, 1), down.
        for (int i = 0; i < mTurns; ++i)
            p = QPointF(-p.y(), p.x());
        // Mirroring has to follow the turns so that it swaps only left and right on the finished
        // sheet. For "DB CCW" the outlet direction (1, 0) becomes (0, 1) and stays down; mirrored
        // first, it would end as (0, -1) and point up.
        if (mMirror)
            p.setX(-p.x());
        return p;
    }
    QPointF map(QPointF p) const { return mOrigin + direction(p) * mScale; }
    double scale() const { return mScale; }

private:
    int mTurns;
    bool mMirror;
    QPointF mOrigin;
    double mScale;
};

QString PathData(const QList<QPointF>& points, bool closed)
{
    QString data;
    // Each point leaves a trailing blank, which separates the last one from the closing Z and is
    // trimmed off an open path.
    for (int i = 0; i < points.size(); ++i)
        data += QStringLiteral("%1%2 %3 ").arg(i == 0 ? "M" : "L", Num(points[i].x()), Num(points[i].y()));
    return closed ? data + QStringLiteral("Z") : data.trimmed();
}

// A filled triangle with its point at `tip`, `length` long and 0.7 times as wide. For tip (100,
// 50), direction (1, 0) and length 20 the corners are (100, 50), (80, 57) and (80, 43). The
// direction may have any length but zero, as it is divided by its norm.
QString Arrow(QPointF tip, QPointF direction, double length, const QString& colour)
{
    const double norm = std::hypot(direction.x(), direction.y());
    const QPointF u = direction / norm;
    const QPointF base = tip - u * length;
    const QPointF side(-u.y() * length * 0.35, u.x() * length * 0.35);
    return QStringLiteral("<polygon points=\"%1,%2 %3,%4 %5,%6\" fill=\"%7\" stroke=\"none\"/>\n")
        .arg(Num(tip.x()), Num(tip.y()), Num((base + side).x()), Num((base + side).y()),
            Num((base - side).x()), Num((base - side).y()), colour);
}

QString Text(double x, double y, const QString& text, double size, const char* anchor = "start",
    bool bold = false, const QString& colour = QStringLiteral("#000000"))
{
    // The multi-argument arg() fills all the places in one pass, so a percent sign with a digit in
    // the text is not taken for a place. Only the text is escaped; anchor and colour go in as
    // given.
    return QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"Arial\" font-size=\"%3\" font-weight=\"%4\" "
                          "text-anchor=\"%5\" fill=\"%6\">%7</text>\n")
        .arg(Num(x), Num(y), Num(size), bold ? "bold" : "normal", anchor, colour, text.toHtmlEscaped());
}

// The housing, wheel, shaft, rotation arrow, airflow arrow and base of an arrangement. `filled`
// gives the picker's picture look (grey steel, coloured arrows); otherwise a line drawing.
QString HousingBody(const QString& caption, QPointF origin, double scale, bool filled, bool largeBase)
{
    // SVG paints in document order, so the order of the appended parts below decides what covers
    // what.
    const Placement place(caption, origin, scale);
    const Housing h = CanonicalHousing();
    QList<QPointF> outline;
    // The limits start far outside any drawing, so that the first point replaces them.
    double minX = 1e9, maxX = -1e9, maxY = -1e9, scrollBottom = -1e9;
    for (int i = 0; i < h.outline.size(); ++i) {
        const QPointF q = place.map(h.outline[i]);
        outline.append(q);
        minX = std::min(minX, q.x());
        maxX = std::max(maxX, q.x());
        maxY = std::max(maxY, q.y());
        // The two outlet corners count for the outer limits but not for the scroll's bottom.
        // Otherwise the feet of a down-blast housing would hang from its outlet instead of the
        // scroll.
        if (i < h.outline.size() - 2)
            scrollBottom = std::max(scrollBottom, q.y());
    }
    const QPointF outletEnd = place.map(h.outletCentre);
    const QPointF outletDir = place.direction(h.outletDirection);
    // Half the outlet height, 0.377 wheel radii or about 37 px at scale 98. The figures repeat
    // 1.75, 1.15 and the sine of 60 degrees from CanonicalHousing, so a change of the scroll there
    // has to be made here too.
    const double outletHalf = 0.5 * (1.75 - 0.866 * 1.15) * scale;
    const double line = filled ? 1.6 : 2.4;
    QString body;
    // Base and legs first, so that the housing stands in front of them.
    const double baseTop = maxY + 0.12 * scale;
    const double baseHeight = (largeBase ? 0.34 : 0.22) * scale;
    const QString baseFill = filled ? QStringLiteral("#5b6670") : QStringLiteral("none");
    // Feet under the scroll.
    for (double x : { origin.x() - 0.8 * scale, origin.x() + 0.8 * scale })
        body += QStringLiteral(
            "<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"#000000\" stroke-width=\"%4\"/>\n")
                    .arg(Num(x), Num(scrollBottom - 0.3 * scale), Num(baseTop), Num(line * 1.5));
    // A down-blast outlet passes through an opening of the base.
    QList<QPair<double, double>> baseParts { { minX - 0.15 * scale, maxX + 0.15 * scale } };
    // The outlet direction lies along an axis, so this holds for the DB captions alone, where it
    // is (0, 1).
    if (outletDir.y() > 0.5) {
        const double gapFrom = outletEnd.x() - outletHalf - 0.08 * scale;
        const double gapTo = outletEnd.x() + outletHalf + 0.08 * scale;
        baseParts = { { minX - 0.15 * scale, gapFrom }, { gapTo, maxX + 0.15 * scale } };
    }
    QList<QPair<double, double>> drawn;
    for (const auto& [from, to] : baseParts) {
        // Leaves out slivers beside the opening. For "DB CW" the right part would run from 1.83 to
        // 1.90 wheel radii, only 0.07 wide, and is dropped; for "DB CCW" the same happens on the
        // left.
        if (to - from < 0.1 * scale)
            continue;
        drawn.append({ from, to });
        body += QStringLiteral(
            "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"#000000\" "
            "stroke-width=\"%6\"/>\n")
                    .arg(Num(from), Num(baseTop), Num(to - from), Num(baseHeight), baseFill, Num(line));
    }
    // The rails are placed from the parts really drawn, so none hangs below a dropped sliver. Each
    // is 0.3 wide and stands 0.15 in from its end, hence the 0.45 on the right.
    if (largeBase) {
        // Isolator rails under the larger base.
        for (double x : { drawn.first().first + 0.15 * scale, drawn.last().second - 0.45 * scale })
            body
                += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" "
                                  "stroke=\"#000000\" stroke-width=\"1\"/>\n")
                       .arg(Num(x), Num(baseTop + baseHeight), Num(0.3 * scale), Num(0.12 * scale), baseFill);
    }
    const QString steel = filled ? QStringLiteral("#c9d1d9") : QStringLiteral("#ffffff");
    body += QStringLiteral("<path d=\"%1\" fill=\"%2\" stroke=\"#000000\" stroke-width=\"%3\" "
                           "stroke-linejoin=\"round\"/>\n")
                .arg(PathData(outline, true), steel, Num(line));
    // Wheel (hidden line), shaft and bearing.
    body += QStringLiteral(
        "<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"#000000\" stroke-width=\"1.2\" "
        "stroke-dasharray=\"8,5\"/>\n")
                .arg(Num(origin.x()), Num(origin.y()), Num(scale), filled ? "#e8ecef" : "none");
    body
        += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" fill=\"%4\" stroke=\"#000000\" "
                          "stroke-width=\"1.5\"/>\n")
               .arg(Num(origin.x() - 0.22 * scale), Num(origin.y() - 0.22 * scale), Num(0.44 * scale),
                   filled ? "#7b8794" : "none");
    body += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#000000\"/>\n")
                .arg(Num(origin.x()), Num(origin.y()), Num(0.08 * scale));
    // Rotation: an arc inside the wheel, clockwise in the canonical drawing.
    const QString red = filled ? QStringLiteral("#c0392b") : QStringLiteral("#000000");
    QList<QPointF> arc;
    // From 200 to 330 degrees the arc rises on the left, crosses the top and descends to the
    // right, which is clockwise. Going through map() mirrors it for the counter-clockwise
    // captions.
    const double from = 200 * kPi / 180, to = 330 * kPi / 180;
    for (int i = 0; i <= 24; ++i) {
        const double a = from + (to - from) * i / 24;
        arc.append(place.map({ 0.68 * std::cos(a), 0.68 * std::sin(a) }));
    }
    body += QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\"/>\n")
                .arg(PathData(arc, false), red, Num(filled ? 3 : 2));
    // The derivative of (cos, sin) gives the heading at the arc's end, (0.5, 0.866) before
    // placement. It is a direction, so it must not pick up the origin that map() adds.
    const QPointF tangent = place.direction({ -std::sin(to), std::cos(to) });
    // The tip is pushed 0.12 beyond the arc's end, so the 0.26 long head covers that end.
    body += Arrow(arc.last() + tangent * 0.12 * scale, tangent, 0.26 * scale, red);
    // Airflow leaving the outlet.
    const QString blue = filled ? QStringLiteral("#1f5fa8") : QStringLiteral("#000000");
    const QPointF start = outletEnd;
    const QPointF dir = outletDir;
    const QPointF tip = start + dir * 0.75 * scale;
    // The line stops 0.2 short of the tip, inside the 0.3 long head, so its blunt end does not
    // show at the point.
    body += QStringLiteral(
        "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
                .arg(Num(start.x()), Num(start.y()), Num((tip - dir * 0.2 * scale).x()),
                    Num((tip - dir * 0.2 * scale).y()), blue, Num(filled ? 4 : 2));
    body += Arrow(tip, dir, 0.3 * scale, blue);
    return body;
}

QString DischargeText(const QString& caption)
{
    // Checked first because RM also has three quarter turns and would otherwise read as a plain up
    // blast.
    if (caption.startsWith(QLatin1String("RM")))
        return QStringLiteral("UPBLAST RESTAURANT DISCHARGE");
    // Indexed by QuarterTurns, so the order has to follow its values 0 to 3.
    static const QStringList texts { "TOP HORIZONTAL DISCHARGE", "DOWN BLAST DISCHARGE",
        "BOTTOM HORIZONTAL DISCHARGE", "UP BLAST DISCHARGE" };
    return texts[QuarterTurns(caption)];
}

QString SvgDocument(int width, int height, const QString& title, const QString& body)
{
    // Size and viewBox are equal, so one drawing unit is one pixel. The body is appended after the
    // arg() calls, so nothing in it can be taken for a place to fill.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
                          "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n<title>%3</title>\n"
                          "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
               .arg(width)
               .arg(height)
               .arg(title.toHtmlEscaped())
        + body + QStringLiteral("</svg>\n");
}

QByteArray PickerPictureSvg(const QString& family, const QString& caption)
{
    // 1656 x 1956 twips in the picker: the same proportions, 240 x 283 px.
    QString body = HousingBody(caption, { 120, 128 }, 46, true, false);
    if (family == QLatin1String("GKRM")) {
        // The restaurant set's grease drain and weather hood over the outlet.
        body += Text(
            120, 272, QStringLiteral("with grease drain"), 13, "middle", false, QStringLiteral("#333333"));
    }
    return SvgDocument(240, 283, family + QLatin1Char(' ') + caption, body).toUtf8();
}

// Turns a failed write into an exception, so that the callers need not test each file.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (!platform::writeFileAtomic(path, bytes, &error))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
}

QImage RenderSvg(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw std::runtime_error("an arrangement picture could not be drawn");
    QImage image(renderer.defaultSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is painted.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    return image;
}

// The larger base goes by exact model name, not by series code, so RotationTable can ask for every
// model of the 885, GK and GKAW series.
bool LargeBaseModel(const QString& model)
{
    return model == QLatin1String("GK-30") || model == QLatin1String("GK-33")
        || model == QLatin1String("GK-36");
}

} // namespace

const QStringList& UtilityArrangements()
{
    static const QStringList captions { "THD CCW", "BHD CCW", "UB CCW", "DB CCW", "THD CW", "BHD CW", "UB CW",
        "DB CW" };
    return captions;
}

const QStringList& RestaurantArrangements()
{
    static const QStringList captions { "RM CCW", "RM CW" };
    return captions;
}

QString ArrangementDrawingName(const QString& family, const QString& caption, bool largeBase)
{
    // The caption is copied first because replace() changes the string it is called on. "885" with
    // "DB CW" gives "885_DB_CW.wmf".
    return family + QLatin1Char('_') + QString(caption).replace(QLatin1Char(' '), QLatin1Char('_'))
        + (largeBase ? QStringLiteral("_AW.wmf") : QStringLiteral(".wmf"));
}

QString ArrangementPictureName(const QString& family, const QString& caption)
{
    return QStringLiteral("arr_") + family + QLatin1Char('_')
        + QString(caption).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".jpg");
}

QByteArray ArrangementDrawingSvg(const QString& family, const QString& caption, bool largeBase)
{
    // Outlet and airflow arrow reach 2.7 wheel radii from the centre, so to the right they end at
    // 330 + 2.7 * 98 = 594.6, just short of the title block at 600 and the text column at 640. A
    // larger scale would run into them.
    QString body = HousingBody(caption, { 330, 270 }, 98, false, largeBase);
    const bool ccw = CounterClockwise(caption);
    body += Text(640, 110, caption, 40, "start", true);
    body += Text(640, 150, DischargeText(caption), 15, "start", true);
    body += Text(640, 174,
        ccw ? QStringLiteral("COUNTERCLOCKWISE ROTATION") : QStringLiteral("CLOCKWISE ROTATION"), 15, "start",
        true);
    body += Text(640, 198, QStringLiteral("AS VIEWED FROM THE DRIVE SIDE"), 13);
    body += Text(640, 236, QStringLiteral("Motor and belt guard on the drive side"), 12);
    body += Text(640, 254, QStringLiteral("are not shown."), 12);
    if (largeBase) {
        body += Text(640, 290, QStringLiteral("SIZES 30, 33 AND 36"), 13, "start", true);
        body += Text(640, 308, QStringLiteral("Extended base on isolator rails"), 12);
    }
    // Title block as on the catalogue drawings.
    body += QStringLiteral(
        "<rect x=\"600\" y=\"520\" width=\"350\" height=\"72\" fill=\"none\" stroke=\"#000000\" "
        "stroke-width=\"1\"/>\n<line x1=\"600\" y1=\"546\" x2=\"950\" y2=\"546\" "
        "stroke=\"#000000\" stroke-width=\"1\"/>\n");
    body += Text(612, 539, QStringLiteral("TARNO INDUSTRIES LTD."), 13, "start", true);
    body += Text(938, 539, QStringLiteral("NOT TO SCALE"), 11, "end");
    body += Text(612, 566, family + QStringLiteral(" SERIES - ARRANGEMENT ") + caption, 15, "start", true);
    const SeriesInfo* series = FindSeries(family);
    // A family that FindSeries does not know gives an empty line instead of a failure.
    body += Text(612, 584, series ? series->title : QString(), 11.5);
    return SvgDocument(960, 600, family + QStringLiteral(" arrangement ") + caption, body).toUtf8();
}

// One row for each pairing of caption and model: eight for an 885, GK or GKAW model, two for a
// restaurant model. Models of other series get none.
DbfTable RotationTable()
{
    DbfTable t;
    t.fields = { DbfField { QStringLiteral("MODEL"), 'C', 30, 0 },
        DbfField { QStringLiteral("DRAWING"), 'C', 40, 0 } };
    for (const DemoModel& m : DemoModels()) {
        const QString code = m.series->code;
        if (code == QLatin1String("885") || code == QLatin1String("GK") || code == QLatin1String("GKAW")) {
            // GK and GKAW share the GK drawings; only the size decides between the normal and the
            // larger base.
            const QString family
                = code == QLatin1String("885") ? QStringLiteral("885") : QStringLiteral("GK");
            // The flag has to go into both the key and the file name. GK-33 with "UB CW" gives the
            // key "UB CW GK-33 AW" and the drawing "GK_UB_CW_AW.wmf".
            const bool large = LargeBaseModel(m.model);
            for (const QString& caption : UtilityArrangements())
                t.rows.append(
                    { caption + QLatin1Char(' ') + m.model + (large ? QStringLiteral(" AW") : QString()),
                        ArrangementDrawingName(family, caption, large) });
        } else if (code == QLatin1String("GKRM") || code == QLatin1String("GKRMAW")) {
            // Restaurant keys carry no " AW", whatever the size or series code, and all models
            // share one drawing per rotation.
            for (const QString& caption : RestaurantArrangements())
                t.rows.append({ caption + QLatin1Char(' ') + m.model,
                    caption.endsWith(QLatin1String("CCW")) ? QStringLiteral("GKRMCCW.wmf")
                                                           : QStringLiteral("GKRMCW.wmf") });
        }
    }
    return t;
}

// Writes 24 drawings, three for each utility caption, and 18 pictures. The first failure throws
// and leaves the files written so far in place.
void WriteArrangementPictures(const QString& dataFolder)
{
    const QDir data(dataFolder);
    for (const char* folder : { "drawing", "icons" }) {
        // mkpath() also succeeds when the folder exists, so the pictures can be written again over
        // an earlier set.
        if (!data.mkpath(QLatin1String(folder)))
            throw std::runtime_error(QStringLiteral("Cannot create the folder %1/%2")
                                         .arg(dataFolder, QLatin1String(folder))
                                         .toStdString());
    }
    const QDir drawings(data.filePath(QStringLiteral("drawing")));
    const QDir icons(data.filePath(QStringLiteral("icons")));
    for (const QString& caption : UtilityArrangements()) {
        WriteBytes(drawings.filePath(ArrangementDrawingName(QStringLiteral("885"), caption)),
            ArrangementDrawingSvg(QStringLiteral("885"), caption));
        WriteBytes(drawings.filePath(ArrangementDrawingName(QStringLiteral("GK"), caption)),
            ArrangementDrawingSvg(QStringLiteral("GK"), caption));
        // The 885 series has no such variant, since only GK models have the larger base.
        WriteBytes(drawings.filePath(ArrangementDrawingName(QStringLiteral("GK"), caption, true)),
            ArrangementDrawingSvg(QStringLiteral("GK"), caption, true));
        for (const char* family : { "885", "GK" }) {
            const QString path = icons.filePath(ArrangementPictureName(QLatin1String(family), caption));
            // save() reports failure only through its result, which is why it is turned into an
            // exception here.
            if (!RenderSvg(PickerPictureSvg(QLatin1String(family), caption)).save(path, "JPG", 90))
                throw std::runtime_error(
                    QStringLiteral("Cannot write the picture %1").arg(path).toStdString());
        }
    }
    for (const QString& caption : RestaurantArrangements()) {
        const QString path = icons.filePath(ArrangementPictureName(QStringLiteral("GKRM"), caption));
        if (!RenderSvg(PickerPictureSvg(QStringLiteral("GKRM"), caption)).save(path, "JPG", 90))
            throw std::runtime_error(QStringLiteral("Cannot write the picture %1").arg(path).toStdString());
    }
}

} // namespace demodata
