/*
 * Turns an enhanced metafile held in memory into an SVG Tiny 1.2 document. The player reads the
 * header for the picture's size and scale, then walks the records in file order up to the end
 * record. State records change a device context that drawing records consult as they are replayed,
 * so order matters: a pen, mapping or position affects what follows it. Shapes become Qt paths in
 * logical units, are mapped to device units, which are also the viewBox units, and are appended as
 * SVG elements to one growing body. A damaged structure yields an empty result and a reason, while
 * a single malformed drawing record is skipped.
 */
#include "platform/gui/emf_to_svg.h"

#include "platform/gui/metafile_bytes.h"
#include <QColor>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <QtMath>
#include <cmath>
#include <cstring>

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
}

namespace platform {
namespace {

using namespace metafile;

// Bounds that no drawing reaches; they keep a damaged file from costing minutes or gigabytes.
constexpr qsizetype kMaxEmfBytes = 64 * 1024 * 1024;
// The walk stops after this many records. A file whose end record lies further on is then refused
// as having none.
constexpr int kMaxRecords = 1000000;
// Compared after each record has been replayed, so the body can pass the limit by the output of
// one record before the file is refused.
constexpr qsizetype kMaxSvgBytes = 96 * 1024 * 1024;
constexpr int kMaxSavedStates = 64;
// An exclusive bound: the highest handle that can be stored is 65534.
constexpr quint32 kMaxHandles = 65535;
// SVG pixels are 96 to the inch, so this is about 3.78. It also stands in for the device
// resolution when the header gives no usable one.
constexpr double kPixelsPerMm = 96.0 / 25.4;

// Assembles the bits as a little-endian integer first, so the result does not depend on the host's
// byte order. The value may be NaN or infinite; transforms built from it go through Finite()
// before use.
float LeF32(const uchar* p)
{
    const quint32 bits = LeU32(p);
    float value;
    // Copying the bits avoids the undefined behaviour of reading an integer through a float
    // pointer.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB: 0x00FF8040
// gives red 0x40, green 0x80, blue 0xFF. The top byte is ignored.
QColor ColorRef(quint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Fixed notation with two decimals and a point, whatever the user's locale, as SVG needs. A
// hundredth of a device unit is the finest step that survives.
QString Num(double value)
{
    return QString::number(value, 'f', 2);
}

// The defaults are a solid black line one device pixel wide, in force until a pen is selected.
struct Pen {
    // When set, shapes get no outline and a path that is not filled either is left out of the
    // output.
    bool none = false;
    QColor color = Qt::black;
    double width = 0; // logical units; 0 is one device pixel
    int dash = 0; // PS_SOLID 0, PS_DASH 1, PS_DOT 2, PS_DASHDOT 3, PS_DASHDOTDOT 4
};

struct Brush {
    bool none = false;
    QColor color = Qt::white;
};

// The defaults serve text drawn before a font is selected, and are also what the stock fonts
// select.
struct Font {
    double height = 12; // logical units; negative is the em, positive the cell height
    int weight = 400;
    bool italic = false;
    bool underline = false;
    double escapement = 0; // tenths of a degree, counterclockwise
    QString face = QStringLiteral("Arial");
};

// One entry of the handle table. The kind says which of the three members holds the data; the
// other two keep their defaults and are not read.
struct Object {
    enum Kind { PenObject, BrushObject, FontObject } kind = PenObject;
    Pen pen;
    Brush brush;
    Font font;
};

// Everything that a save record copies and a restore record brings back as a whole. The handle
// table and the open path live in the player instead, so restoring leaves them alone.
struct DcState {
    QTransform world;
    quint32 mapMode = U_MM_TEXT;
    QPointF windowOrg, viewportOrg;
    // Extents of 1 give a scale of 1 until the file sets its own. They count only in the isotropic
    // and anisotropic modes.
    QSizeF windowExt { 1, 1 }, viewportExt { 1, 1 };
    Pen pen;
    Brush brush;
    Font font;
    QColor textColor = Qt::black;
    quint32 textAlign = 0;
    bool winding = false;
    bool clockwise = false;
    // The current position in logical units: the start of LINETO, ARCTO and the "TO" polylines and
    // curves, which move it to their end.
    QPointF current;
};

// Guards against NaN and infinity from the file's floats or from multiplying large matrices, which
// would otherwise end up as text in the SVG.
bool Finite(const QTransform& t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21())
        && std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

// Replays one metafile. It keeps a pointer into the caller's bytes without copying them, so the
// array must outlive the player. State and output pile up in the members, so a player serves for
// one play() call.
class EmfPlayer {
public:
    explicit EmfPlayer(const QByteArray& bytes)
        : mData(reinterpret_cast<const uchar*>(bytes.constData()))
        , mLength(bytes.size())
    {
    }

    // Checks the framing of the records and hands those that matter to record(). A failure returns
    // an empty array even if shapes were already emitted, and sets the reason if a pointer for it
    // was given.
    QByteArray play(QString* why)
    {
        if (mLength > kMaxEmfBytes || !readHeader()) {
            fail(why, "damaged metafile header");
            return {};
        }
        // The walk starts at the header record itself; drawn() does not list its type, so it is
        // stepped over like other undrawn records.
        qsizetype at = 0;
        bool ended = false;
        for (int n = 0; n < kMaxRecords && at + 8 <= mLength; ++n) {
            const quint32 type = LeU32(mData + at);
            const quint32 size = LeU32(mData + at + 4);
            // A size of at least 8 makes the loop advance, and multiples of 4 keep the records
            // aligned. Comparing with the bytes left, not adding to the offset, avoids overflow:
            // with 20 bytes left, a size of 24 is refused.
            if (size < 8 || size % 4 != 0 || qsizetype(size) > mLength - at) {
                fail(why, "record past the end of the metafile");
                return {};
            }
            // Bytes after the end record are not looked at.
            if (type == U_EMR_EOF) {
                ended = true;
                break;
            }
            // The field readers work relative to these two, so they must be set before the safety
            // check and record().
            mRecord = mData + at;
            mSize = size;
            // libuemf's own check of a record's inner counts and offsets against its size, for
            // the records we draw (it complains on the error stream about types it does not know).
            if (drawn(type) && U_emf_record_safe(reinterpret_cast<const char*>(mRecord)))
                record(type);
            if (mBody.size() > kMaxSvgBytes) {
                fail(why, "metafile too large");
                return {};
            }
            at += size;
        }
        // Reached when the data runs out, or the record limit is hit, before an end record. A
        // truncated drawing is refused rather than shown in part.
        if (!ended) {
            fail(why, "metafile without its end record");
            return {};
        }
        return document();
    }

private:
    static void fail(QString* why, const char* text)
    {
        if (why)
            *why = QString::fromLatin1(text);
    }

    // Derives the device resolution, the viewBox in device units and the picture's size in SVG
    // pixels. It must succeed before any record is replayed, because the metric mapping modes use
    // the resolution.
    bool readHeader()
    {
        // 88 bytes is the length of the basic header; the fields read below end there, so this
        // check covers them.
        if (mLength < 88 || LeU32(mData) != U_EMR_HEADER)
            return false;
        const quint32 size = LeU32(mData + 4);
        if (size < 88 || qsizetype(size) > mLength)
            return false;
        const qint32 frame[4]
            = { LeS32(mData + 24), LeS32(mData + 28), LeS32(mData + 32), LeS32(mData + 36) };
        const qint32 bounds[4]
            = { LeS32(mData + 8), LeS32(mData + 12), LeS32(mData + 16), LeS32(mData + 20) };
        const double deviceX = LeS32(mData + 72), deviceY = LeS32(mData + 76);
        const double mmX = LeS32(mData + 80), mmY = LeS32(mData + 84);
        // Pixels of the reference device over its size in millimetres. A zero or negative value
        // would give a useless or infinite ratio, hence the fallback for both axes.
        if (deviceX > 0 && deviceY > 0 && mmX > 0 && mmY > 0) {
            mDevicePerMmX = deviceX / mmX;
            mDevicePerMmY = deviceY / mmY;
        } else {
            mDevicePerMmX = mDevicePerMmY = kPixelsPerMm;
        }
        // The frame is preferred because it states the physical size. At 10 device units per mm, a
        // frame from 0 to 5000 is 50 mm: the viewBox is 500 wide and the picture 188.98 pixels.
        if (frame[2] > frame[0] && frame[3] > frame[1]) {
            // The frame is in hundredths of a millimetre, inclusive.
            mViewBox = QRectF(QPointF(frame[0] / 100.0 * mDevicePerMmX, frame[1] / 100.0 * mDevicePerMmY),
                QPointF(frame[2] / 100.0 * mDevicePerMmX, frame[3] / 100.0 * mDevicePerMmY));
            // Widening to double before subtracting keeps extreme 32-bit edges from overflowing.
            mWidth = (double(frame[2]) - frame[0]) / 100.0 * kPixelsPerMm;
            mHeight = (double(frame[3]) - frame[1]) / 100.0 * kPixelsPerMm;
        } else if (bounds[2] > bounds[0] && bounds[3] > bounds[1]) {
            // Bounds are inclusive device units, so one is added to the far edges: 0 to 99 covers
            // 100 units. The size in pixels then follows from the device resolution.
            mViewBox = QRectF(QPointF(bounds[0], bounds[1]), QPointF(bounds[2] + 1.0, bounds[3] + 1.0));
            mWidth = mViewBox.width() / mDevicePerMmX * kPixelsPerMm;
            mHeight = mViewBox.height() / mDevicePerMmY * kPixelsPerMm;
        } else {
            return false;
        }
        // Refuses pictures under one pixel or over the limit in either direction, so a damaged
        // header cannot ask for a huge image.
        return std::isfinite(mWidth) && std::isfinite(mHeight) && mWidth >= 1 && mHeight >= 1
            && mWidth <= kMaxPixels && mHeight <= kMaxPixels;
    }

    // Wraps the body in the svg element. Width and height give the display size and the viewBox
    // the device units of the paths, so the viewer does the final scaling and the shapes need none
    // here.
    QByteArray document() const
    {
        QString svg
            = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                             "baseProfile=\"tiny\" width=\"%1\" height=\"%2\" viewBox=\"%3 %4 %5 %6\">\n")
                  .arg(Num(mWidth), Num(mHeight), Num(mViewBox.left()), Num(mViewBox.top()),
                      Num(mViewBox.width()), Num(mViewBox.height()));
        return svg.toUtf8() + mBody + QByteArrayLiteral("</svg>\n");
    }

    // Field readers of the current record; offsets are checked against its size.
    bool has(quint32 bytes) const { return bytes <= mSize; }
    // This reader and the two below do not check bounds themselves. Call has() first with the end
    // of the field: a point at 24 needs has(32).
    QPointF pointL(quint32 at) const { return QPointF(LeS32(mRecord + at), LeS32(mRecord + at + 4)); }
    QRectF rectL(quint32 at) const
    {
        return QRectF(QPointF(LeS32(mRecord + at), LeS32(mRecord + at + 4)),
            QPointF(LeS32(mRecord + at + 8), LeS32(mRecord + at + 12)));
    }
    // Six floats in the order m11, m12, m21, m22, dx, dy, which is also the order of the Qt
    // constructor. The caller checks the result with Finite().
    QTransform xform(quint32 at) const
    {
        return QTransform(LeF32(mRecord + at), LeF32(mRecord + at + 4), LeF32(mRecord + at + 8),
            LeF32(mRecord + at + 12), LeF32(mRecord + at + 16), LeF32(mRecord + at + 20));
    }

    // Logical to device: the world transform, then the window/viewport mapping of the mode.
    QTransform toDevice() const
    {
        const DcState& s = mState;
        double sx = 1, sy = 1;
        switch (s.mapMode) {
        case U_MM_LOMETRIC:
            // One logical unit is 0.1 mm here. In the metric, English and twips modes y grows
            // upwards, while the device and SVG count it downwards, hence the negative vertical
            // scales.
            sx = 0.1 * mDevicePerMmX, sy = -0.1 * mDevicePerMmY;
            break;
        case U_MM_HIMETRIC:
            sx = 0.01 * mDevicePerMmX, sy = -0.01 * mDevicePerMmY;
            break;
        case U_MM_LOENGLISH:
            // A hundredth of an inch is 0.254 mm; the next mode's thousandth is 0.0254 mm.
            sx = 0.254 * mDevicePerMmX, sy = -0.254 * mDevicePerMmY;
            break;
        case U_MM_HIENGLISH:
            sx = 0.0254 * mDevicePerMmX, sy = -0.0254 * mDevicePerMmY;
            break;
        case U_MM_TWIPS:
            // A twip is 1/1440 of an inch.
            sx = 25.4 / 1440 * mDevicePerMmX, sy = -25.4 / 1440 * mDevicePerMmY;
            break;
        case U_MM_ISOTROPIC:
        case U_MM_ANISOTROPIC:
            // A zero window extent would divide by zero, so the scale stays 1 in that case.
            if (s.windowExt.width() != 0 && s.windowExt.height() != 0) {
                sx = s.viewportExt.width() / s.windowExt.width();
                sy = s.viewportExt.height() / s.windowExt.height();
                if (s.mapMode == U_MM_ISOTROPIC) {
                    // Isotropic mode uses the smaller scale on both axes but keeps their
                    // directions: 0.5 and -0.25 become 0.25 and -0.25.
                    const double m = std::min(std::abs(sx), std::abs(sy));
                    sx = std::copysign(m, sx);
                    sy = std::copysign(m, sy);
                }
            }
            break;
        default:
            break;
        }
        // The window origin lands on the viewport origin. With scale 0.5, window origin 100 and
        // viewport origin 0, logical 300 gives 300 * 0.5 - 100 * 0.5 = 100.
        const QTransform page(
            sx, 0, 0, sy, s.viewportOrg.x() - s.windowOrg.x() * sx, s.viewportOrg.y() - s.windowOrg.y() * sy);
        // Qt applies the left factor first, so points pass through the world transform before the
        // page mapping. Swapping the factors would change the result.
        return s.world * page;
    }

    // The square root of the area scale gives one factor for line widths when the axes differ:
    // scales of 2 and 8 give 4. Rotation does not affect it.
    double deviceScale(const QTransform& t) const { return std::sqrt(std::abs(t.determinant())); }

    // Describes the current pen in device units, to match the already mapped path.
    QString strokeAttributes(const QTransform& t) const
    {
        const Pen& pen = mState.pen;
        if (pen.none)
            return QStringLiteral("stroke=\"none\"");
        // Lines are at least one device unit wide, so thin pens do not vanish when the drawing is
        // scaled down.
        const double width = pen.width <= 0 ? 1.0 : std::max(1.0, pen.width * deviceScale(t));
        QString dash;
        const double d = std::max(1.0, width);
        switch (pen.dash) {
        case 1:
            // Dash lengths grow with the line: a pen 2 units wide gets dashes of 12 and gaps of 6.
            dash = QStringLiteral(" stroke-dasharray=\"%1,%2\"").arg(Num(6 * d), Num(3 * d));
            break;
        case 2:
            dash = QStringLiteral(" stroke-dasharray=\"%1,%2\"").arg(Num(d), Num(2 * d));
            break;
        case 3:
            // The gap is named twice, so a width of 1 gives 9,3,1,3: dash, gap, dot, gap.
            dash = QStringLiteral(" stroke-dasharray=\"%1,%2,%3,%2\"").arg(Num(9 * d), Num(3 * d), Num(d));
            break;
        case 4:
            dash = QStringLiteral(" stroke-dasharray=\"%1,%2,%3,%2,%3,%2\"")
                       .arg(Num(9 * d), Num(3 * d), Num(d));
            break;
        default:
            break;
        }
        return QStringLiteral("stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\"%3")
            .arg(pen.color.name(), Num(width), dash);
    }

    // Emits a path in logical units with the current pen and, when filled, brush.
    void emitPath(const QPainterPath& logical, bool fill, bool stroke)
    {
        // Inside a path bracket the shape is only collected; the fill and stroke flags are
        // ignored, since the record that later paints the path decides them.
        if (mInPath) {
            mPath.addPath(logical);
            return;
        }
        const QTransform t = toDevice();
        if (!Finite(t) || logical.isEmpty())
            return;
        const QPainterPath path = t.map(logical);
        QString data;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            // One bad coordinate drops the whole path, as leaving out a point would distort the
            // shape.
            if (!std::isfinite(e.x) || !std::isfinite(e.y) || std::abs(e.x) > 1e9 || std::abs(e.y) > 1e9)
                return;
            // Qt stores a curve as one CurveTo element followed by two data elements, so the C
            // command is written once and the next two cases add its remaining points. Closing
            // needs no case, because Qt ends a closed subpath at its starting point.
            switch (e.type) {
            case QPainterPath::MoveToElement:
                data += QStringLiteral("M%1 %2 ").arg(Num(e.x), Num(e.y));
                break;
            case QPainterPath::LineToElement:
                data += QStringLiteral("L%1 %2 ").arg(Num(e.x), Num(e.y));
                break;
            case QPainterPath::CurveToElement:
                data += QStringLiteral("C%1 %2 ").arg(Num(e.x), Num(e.y));
                break;
            case QPainterPath::CurveToDataElement:
                data += QStringLiteral("%1 %2 ").arg(Num(e.x), Num(e.y));
                break;
            }
        }
        const bool filled = fill && !mState.brush.none;
        // Nothing visible would result, so no element is written.
        if (!filled && (!stroke || mState.pen.none))
            return;
        const QString fillText = filled
            ? QStringLiteral("fill=\"%1\" fill-rule=\"%2\"")
                  .arg(mState.brush.color.name(), mState.winding ? "nonzero" : "evenodd")
            : QStringLiteral("fill=\"none\"");
        const QString strokeText = stroke ? strokeAttributes(t) : QStringLiteral("stroke=\"none\"");
        mBody
            += QStringLiteral("<path d=\"%1\" %2 %3/>\n").arg(data.trimmed(), fillText, strokeText).toUtf8();
    }

    // Reads a counted point array, with the count at countAt and the first point at firstAt. An
    // empty list means either no points or a count that does not fit in the record; callers draw
    // nothing in both cases.
    QList<QPointF> points(quint32 countAt, quint32 firstAt, bool shortPoints) const
    {
        QList<QPointF> result;
        if (!has(countAt + 4))
            return result;
        const quint32 count = LeU32(mRecord + countAt);
        const quint32 step = shortPoints ? 4 : 8;
        // Dividing the room left avoids the overflow that multiplying the count could cause. A
        // 44-byte record with points from 28 and a step of 4 holds at most 4.
        if (count == 0 || count > (mSize - std::min(mSize, firstAt)) / step)
            return result;
        result.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            const uchar* p = mRecord + firstAt + i * step;
            result << (shortPoints ? QPointF(LeS16(p), LeS16(p + 2)) : QPointF(LeS32(p), LeS32(p + 4)));
        }
        return result;
    }

    // POLYLINE, POLYGON, POLYBEZIER and their "TO" forms, 32- or 16-bit points.
    void poly(quint32 type, bool shortPoints)
    {
        const QList<QPointF> pts = points(24, 28, shortPoints);
        if (pts.isEmpty())
            return;
        QPainterPath path;
        // The "TO" forms start at the current position and use every point as a target; the others
        // take their first point as the start.
        const bool to = type == U_EMR_POLYLINETO || type == U_EMR_POLYBEZIERTO || type == U_EMR_POLYLINETO16
            || type == U_EMR_POLYBEZIERTO16;
        const bool bezier = type == U_EMR_POLYBEZIER || type == U_EMR_POLYBEZIERTO
            || type == U_EMR_POLYBEZIER16 || type == U_EMR_POLYBEZIERTO16;
        int i = 0;
        path.moveTo(to ? mState.current : pts[i++]);
        if (bezier) {
            // Each curve takes two control points and an end point, so 7 points make a start and
            // two curves. One or two left over are ignored.
            for (; i + 2 < pts.size(); i += 3)
                path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
        } else {
            for (; i < pts.size(); ++i)
                path.lineTo(pts[i]);
        }
        const bool polygon = type == U_EMR_POLYGON || type == U_EMR_POLYGON16;
        if (polygon)
            path.closeSubpath();
        // Taken from the path and not the last point, so leftover curve points do not move the
        // position.
        if (to)
            mState.current = path.currentPosition();
        // If the bracket holds no more than a starting point, the figure goes through emitPath
        // below, bringing its own start along.
        if (mInPath && to && !mPath.isEmpty()) {
            // Within a path bracket a "TO" figure continues the open figure.
            for (int e = 1; e < path.elementCount(); ++e) {
                const auto el = path.elementAt(e);
                if (el.type == QPainterPath::LineToElement)
                    mPath.lineTo(el.x, el.y);
                else if (el.type == QPainterPath::CurveToElement && e + 2 < path.elementCount())
                    mPath.cubicTo(QPointF(el.x, el.y), path.elementAt(e + 1), path.elementAt(e + 2)), e += 2;
            }
            return;
        }
        emitPath(path, polygon, true);
    }

    // POLYPOLYLINE and POLYPOLYGON: nPolys at 24, point count at 28, the counts, then the points.
    void polyPoly(bool polygon, bool shortPoints)
    {
        if (!has(32))
            return;
        const quint32 polys = LeU32(mRecord + 24);
        const quint32 total = LeU32(mRecord + 28);
        const quint32 step = shortPoints ? 4 : 8;
        // Limits the number of figures to the counts that fit after the fixed fields, which also
        // keeps the next sum from overflowing and within the record.
        if (polys == 0 || polys > (mSize - 32) / 4)
            return;
        const quint32 first = 32 + polys * 4;
        if (total > (mSize - first) / step)
            return;
        QPainterPath path;
        // 64 bits wide, so adding a 32-bit count from the file cannot wrap around and slip past
        // the check against the total.
        quint64 used = 0;
        for (quint32 k = 0; k < polys; ++k) {
            const quint32 count = LeU32(mRecord + 32 + 4 * k);
            // An empty figure, or counts that add up to more than the total, drops the whole
            // record before anything is emitted.
            if (count == 0 || used + count > total)
                return;
            for (quint32 i = 0; i < count; ++i) {
                const uchar* p = mRecord + first + (used + i) * step;
                const QPointF pt
                    = shortPoints ? QPointF(LeS16(p), LeS16(p + 2)) : QPointF(LeS32(p), LeS32(p + 4));
                i == 0 ? path.moveTo(pt) : path.lineTo(pt);
            }
            if (polygon)
                path.closeSubpath();
            used += count;
        }
        emitPath(path, polygon, true);
    }

    // The arc of ARC, CHORD and PIE: the ellipse of the box from the ray through start to the
    // ray through end, counterclockwise unless the arc direction says otherwise.
    void arc(quint32 type)
    {
        if (!has(40))
            return;
        // Normalized because the corners may come in either order; the angle formula relies on a
        // positive width and height.
        const QRectF box = rectL(8).normalized();
        const QPointF start = pointL(24), end = pointL(32);
        if (box.isEmpty())
            return;
        const QPointF c = box.center();
        // Angles as Qt measures them: degrees counterclockwise on a y-down device.
        auto angle = [&](const QPointF& p) {
            // Qt's arc angles are those of a circle stretched into the box, so each offset is
            // scaled by the other side's length. In a box 200 by 100, an offset of (100, -50)
            // gives atan2(10000, 10000), or 45 degrees. The minus turns y upwards.
            return qRadiansToDegrees(
                std::atan2(-(p.y() - c.y()) * box.width(), (p.x() - c.x()) * box.height()));
        };
        const double a0 = angle(start);
        double sweep = angle(end) - a0;
        // Forces the sweep into the wanted direction. From 90 to 0 degrees the difference is -90:
        // clockwise keeps it, counterclockwise makes it 270. Equal angles give a full turn, not an
        // empty arc.
        if (mState.clockwise) {
            while (sweep >= 0)
                sweep -= 360;
        } else {
            while (sweep <= 0)
                sweep += 360;
        }
        QPainterPath path;
        if (type == U_EMR_PIE) {
            path.moveTo(c);
            // Qt joins the centre to the arc's start with a line; closing the subpath adds the
            // other radius.
            path.arcTo(box, a0, sweep);
            path.closeSubpath();
        } else {
            path.arcMoveTo(box, a0);
            // ARCTO first draws a line from the current position to the arc's start. That start is
            // read from the path arcMoveTo made, before the path is replaced.
            if (type == U_EMR_ARCTO) {
                QPainterPath line;
                line.moveTo(mState.current);
                line.lineTo(path.currentPosition());
                path = line;
            }
            path.arcTo(box, a0, sweep);
            if (type == U_EMR_CHORD)
                path.closeSubpath();
            if (type == U_EMR_ARCTO)
                mState.current = path.currentPosition();
        }
        emitPath(path, type == U_EMR_PIE || type == U_EMR_CHORD, true);
    }

    // Writes one text element placed by a translation and rotation, so the alignment shift in y
    // turns with the text. Wide strings are UTF-16 units; narrow ones are taken byte for byte as
    // Latin-1.
    void text(bool wide)
    {
        if (!has(76))
            return;
        const QPointF reference = pointL(36);
        const quint32 chars = LeU32(mRecord + 44);
        const quint32 offset = LeU32(mRecord + 48);
        const quint32 unit = wide ? 2 : 1;
        // The string must lie after the fixed fields and inside the record. In a 100-byte record
        // with the string at 76, at most 12 wide characters fit.
        if (chars == 0 || offset < 76 || offset > mSize || chars > (mSize - offset) / unit)
            return;
        // The string may sit at any byte offset: read it unit by unit.
        QString string;
        string.reserve(qsizetype(chars));
        for (quint32 i = 0; i < chars; ++i)
            string += wide ? QChar(char16_t(LeU16(mRecord + offset + 2 * i)))
                           : QChar(uchar(mRecord[offset + i]));
        // Text does not become part of a path, so inside a bracket it is dropped.
        if (mInPath)
            return;
        const QTransform t = toDevice();
        if (!Finite(t))
            return;
        const Font& font = mState.font;
        const QPointF at = (mState.textAlign & U_TA_UPDATECP) ? mState.current : reference;
        // The anchor point is mapped here, because the element's own transform works in device
        // units.
        const QPointF device = t.map(at);
        // The em of a positive (cell) height is about 0.85 of it in the Windows faces.
        const double em = std::abs(font.height) * (font.height > 0 ? 0.85 : 1.0) * std::abs(t.m22());
        if (!std::isfinite(device.x()) || !std::isfinite(device.y()) || !std::isfinite(em) || em <= 0
            || em > 1e6)
            return;
        // The baseline bits include the bottom bit, so both are masked and compared as a value;
        // testing the bottom bit alone would also match baseline. The horizontal bits below work
        // the same way for centre and right.
        const quint32 vertical = mState.textAlign & (U_TA_BASELINE | U_TA_BOTTOM);
        // SVG places text by its baseline. Top-aligned text therefore moves down by about the
        // ascent, 16 units for an em of 20, and bottom-aligned text moves up by the descent.
        const double shift = vertical == U_TA_BASELINE ? 0 : vertical == U_TA_BOTTOM ? -0.2 * em : 0.8 * em;
        const quint32 horizontal = mState.textAlign & U_TA_CENTER;
        const char* anchor = horizontal == U_TA_CENTER ? "middle"
            : horizontal == U_TA_RIGHT                 ? "end"
                                                       : "start";
        // SVG turns clockwise for positive angles and the escapement counts counterclockwise, so
        // 900 tenths become -90 degrees. A flipped vertical axis reverses the sign again.
        const double rotation = -font.escapement / 10.0 * (t.m22() < 0 ? -1 : 1);
        // The values go in through one arg call, so a percent sign and digit inside the string are
        // not taken for a placeholder. Face and string are escaped because they come from the
        // file.
        mBody += QStringLiteral("<text x=\"0\" y=\"%1\" transform=\"translate(%2 %3) rotate(%4)\" "
                                "font-family=\"%5\" font-size=\"%6\" font-weight=\"%7\" font-style=\"%8\" "
                                "text-anchor=\"%9\" fill=\"%10\">%11</text>\n")
                     .arg(Num(shift), Num(device.x()), Num(device.y()), Num(rotation),
                         font.face.toHtmlEscaped(), Num(em), font.weight >= 600 ? "bold" : "normal",
                         font.italic ? "italic" : "normal", anchor, mState.textColor.name(),
                         string.toHtmlEscaped())
                     .toUtf8();
    }

    // Selects one of the predefined objects, which need no create record. The high bit is masked
    // off on both sides of the comparison; an unlisted index changes nothing.
    void stockObject(quint32 index)
    {
        switch (index & 0x7FFFFFFFu) {
        case U_WHITE_BRUSH & 0x7FFFFFFFu:
            mState.brush = Brush { false, Qt::white };
            break;
        case U_LTGRAY_BRUSH & 0x7FFFFFFFu:
            mState.brush = Brush { false, QColor(192, 192, 192) };
            break;
        case U_GRAY_BRUSH & 0x7FFFFFFFu:
            mState.brush = Brush { false, QColor(128, 128, 128) };
            break;
        case U_DKGRAY_BRUSH & 0x7FFFFFFFu:
            mState.brush = Brush { false, QColor(64, 64, 64) };
            break;
        case U_BLACK_BRUSH & 0x7FFFFFFFu:
            mState.brush = Brush { false, Qt::black };
            break;
        case U_NULL_BRUSH & 0x7FFFFFFFu:
            mState.brush = Brush { true, Qt::white };
            break;
        case U_WHITE_PEN & 0x7FFFFFFFu:
            mState.pen = Pen { false, Qt::white, 0, 0 };
            break;
        case U_BLACK_PEN & 0x7FFFFFFFu:
            mState.pen = Pen { false, Qt::black, 0, 0 };
            break;
        case U_NULL_PEN & 0x7FFFFFFFu:
            mState.pen = Pen { true, Qt::black, 0, 0 };
            break;
        default:
            // The stock fonts are not told apart: each selects the default font.
            if ((index & 0x7FFFFFFFu) >= 10 && (index & 0x7FFFFFFFu) <= 17)
                mState.font = Font {};
            break;
        }
    }

    // The high bit marks a stock object; other indices are looked up in the handle table, and an
    // unknown one leaves the state as it was. The object is copied into the state, so deleting its
    // handle later does not affect drawing.
    void select(quint32 index)
    {
        if (index & 0x80000000u) {
            stockObject(index);
            return;
        }
        const auto found = mObjects.constFind(index);
        if (found == mObjects.constEnd())
            return;
        switch (found->kind) {
        case Object::PenObject:
            mState.pen = found->pen;
            break;
        case Object::BrushObject:
            mState.brush = found->brush;
            break;
        case Object::FontObject:
            mState.font = found->font;
            break;
        }
    }

    bool storeObject(quint32 index, const Object& object)
    {
        // Handle 0 belongs to the metafile itself and cannot name an object.
        if (index == 0 || index >= kMaxHandles)
            return false;
        // Replaces what the handle held before, as files reuse handles after deleting objects.
        mObjects.insert(index, object);
        return true;
    }

    // The gate in front of record(): a type must be listed here and have a case there to take
    // effect, so add new ones to both.
    static bool drawn(quint32 type)
    {
        switch (type) {
        case U_EMR_POLYBEZIER:
        case U_EMR_POLYGON:
        case U_EMR_POLYLINE:
        case U_EMR_POLYBEZIERTO:
        case U_EMR_POLYLINETO:
        case U_EMR_POLYBEZIER16:
        case U_EMR_POLYGON16:
        case U_EMR_POLYLINE16:
        case U_EMR_POLYBEZIERTO16:
        case U_EMR_POLYLINETO16:
        case U_EMR_POLYPOLYLINE:
        case U_EMR_POLYPOLYGON:
        case U_EMR_POLYPOLYLINE16:
        case U_EMR_POLYPOLYGON16:
        case U_EMR_SETWINDOWEXTEX:
        case U_EMR_SETWINDOWORGEX:
        case U_EMR_SETVIEWPORTEXTEX:
        case U_EMR_SETVIEWPORTORGEX:
        case U_EMR_SETMAPMODE:
        case U_EMR_SETPOLYFILLMODE:
        case U_EMR_SETTEXTALIGN:
        case U_EMR_SETTEXTCOLOR:
        case U_EMR_SETARCDIRECTION:
        case U_EMR_MOVETOEX:
        case U_EMR_LINETO:
        case U_EMR_SAVEDC:
        case U_EMR_RESTOREDC:
        case U_EMR_SETWORLDTRANSFORM:
        case U_EMR_MODIFYWORLDTRANSFORM:
        case U_EMR_SELECTOBJECT:
        case U_EMR_DELETEOBJECT:
        case U_EMR_CREATEPEN:
        case U_EMR_EXTCREATEPEN:
        case U_EMR_CREATEBRUSHINDIRECT:
        case U_EMR_EXTCREATEFONTINDIRECTW:
        case U_EMR_RECTANGLE:
        case U_EMR_ELLIPSE:
        case U_EMR_ROUNDRECT:
        case U_EMR_ARC:
        case U_EMR_CHORD:
        case U_EMR_PIE:
        case U_EMR_ARCTO:
        case U_EMR_BEGINPATH:
        case U_EMR_CLOSEFIGURE:
        case U_EMR_ENDPATH:
        case U_EMR_ABORTPATH:
        case U_EMR_FILLPATH:
        case U_EMR_STROKEANDFILLPATH:
        case U_EMR_STROKEPATH:
        case U_EMR_EXTTEXTOUTW:
        case U_EMR_EXTTEXTOUTA:
            return true;
        default:
            return false;
        }
    }

    // Applies one record to the state or the output. Cases that read fields test the record's
    // length first, here or in the helper they call, and a record that is too short is skipped
    // without failing the file.
    void record(quint32 type)
    {
        switch (type) {
        case U_EMR_POLYBEZIER:
        case U_EMR_POLYGON:
        case U_EMR_POLYLINE:
        case U_EMR_POLYBEZIERTO:
        case U_EMR_POLYLINETO:
            poly(type, false);
            break;
        case U_EMR_POLYBEZIER16:
        case U_EMR_POLYGON16:
        case U_EMR_POLYLINE16:
        case U_EMR_POLYBEZIERTO16:
        case U_EMR_POLYLINETO16:
            poly(type, true);
            break;
        case U_EMR_POLYPOLYLINE:
        case U_EMR_POLYPOLYGON:
            polyPoly(type == U_EMR_POLYPOLYGON, false);
            break;
        case U_EMR_POLYPOLYLINE16:
        case U_EMR_POLYPOLYGON16:
            polyPoly(type == U_EMR_POLYPOLYGON16, true);
            break;
        case U_EMR_SETWINDOWEXTEX:
            if (has(16))
                mState.windowExt = QSizeF(LeS32(mRecord + 8), LeS32(mRecord + 12));
            break;
        case U_EMR_SETWINDOWORGEX:
            if (has(16))
                mState.windowOrg = pointL(8);
            break;
        case U_EMR_SETVIEWPORTEXTEX:
            if (has(16))
                mState.viewportExt = QSizeF(LeS32(mRecord + 8), LeS32(mRecord + 12));
            break;
        case U_EMR_SETVIEWPORTORGEX:
            if (has(16))
                mState.viewportOrg = pointL(8);
            break;
        case U_EMR_SETMAPMODE:
            if (has(12))
                mState.mapMode = LeU32(mRecord + 8);
            break;
        case U_EMR_SETPOLYFILLMODE:
            if (has(12))
                mState.winding = LeU32(mRecord + 8) == U_WINDING;
            break;
        case U_EMR_SETTEXTALIGN:
            if (has(12))
                mState.textAlign = LeU32(mRecord + 8);
            break;
        case U_EMR_SETTEXTCOLOR:
            if (has(12))
                mState.textColor = ColorRef(LeU32(mRecord + 8));
            break;
        case U_EMR_SETARCDIRECTION:
            if (has(12))
                mState.clockwise = LeU32(mRecord + 8) == U_AD_CLOCKWISE;
            break;
        case U_EMR_MOVETOEX:
            if (has(16)) {
                // Inside a bracket this also starts a new figure in the path.
                mState.current = pointL(8);
                if (mInPath)
                    mPath.moveTo(mState.current);
            }
            break;
        case U_EMR_LINETO:
            if (has(16)) {
                const QPointF to = pointL(8);
                if (mInPath) {
                    // The first line after the bracket opens starts at the position set earlier,
                    // since opening a path does not move it.
                    if (mPath.isEmpty())
                        mPath.moveTo(mState.current);
                    mPath.lineTo(to);
                } else {
                    QPainterPath path;
                    path.moveTo(mState.current);
                    path.lineTo(to);
                    emitPath(path, false, true);
                }
                mState.current = to;
            }
            break;
        case U_EMR_SAVEDC:
            if (mSaved.size() < kMaxSavedStates)
                mSaved.append(mState);
            break;
        case U_EMR_RESTOREDC:
            if (has(12)) {
                const qint32 relative = LeS32(mRecord + 8);
                // Only relative levels that exist are honoured. Widening before negating matters
                // because the lowest 32-bit value has no positive counterpart.
                if (relative < 0 && -qint64(relative) <= mSaved.size()) {
                    // Level -1 restores the newest state; -3 discards the two newest and restores
                    // the third.
                    for (qint32 i = 0; i < -relative - 1; ++i)
                        mSaved.removeLast();
                    mState = mSaved.takeLast();
                }
            }
            break;
        case U_EMR_SETWORLDTRANSFORM:
            if (has(32)) {
                const QTransform t = xform(8);
                // A matrix that collapses the plane or holds NaN is ignored, and the previous one
                // stays in force.
                if (Finite(t) && t.isInvertible())
                    mState.world = t;
            }
            break;
        case U_EMR_MODIFYWORLDTRANSFORM:
            if (has(36)) {
                const QTransform t = xform(8);
                const quint32 mode = LeU32(mRecord + 32);
                QTransform world = mState.world;
                if (mode == U_MWT_IDENTITY)
                    world = QTransform();
                else if (mode == U_MWT_LEFTMULTIPLY)
                    world = t * world;
                else if (mode == U_MWT_RIGHTMULTIPLY)
                    world = world * t;
                else if (mode == 4)
                    world = t;
                // The product is tested, not just the factor, since repeated multiplication can
                // overflow. An unknown mode leaves the matrix as it was.
                if (Finite(world) && world.isInvertible())
                    mState.world = world;
            }
            break;
        case U_EMR_SELECTOBJECT:
            if (has(12))
                select(LeU32(mRecord + 8));
            break;
        case U_EMR_DELETEOBJECT:
            if (has(12))
                mObjects.remove(LeU32(mRecord + 8));
            break;
        case U_EMR_CREATEPEN:
            if (has(28)) {
                Object object;
                object.kind = Object::PenObject;
                const quint32 style = LeU32(mRecord + 12);
                object.pen.none = (style & U_PS_STYLE_MASK) == U_PS_NULL;
                // Styles 0 to 4 match the dash codes of Pen; higher ones are drawn solid unless
                // they mean no pen.
                object.pen.dash = int(style & U_PS_STYLE_MASK) <= 4 ? int(style & U_PS_STYLE_MASK) : 0;
                // Negative widths become 0, which is drawn one device unit wide.
                object.pen.width = std::max(0, LeS32(mRecord + 16));
                object.pen.color = ColorRef(LeU32(mRecord + 24));
                storeObject(LeU32(mRecord + 8), object);
            }
            break;
        case U_EMR_EXTCREATEPEN:
            if (has(52)) {
                Object object;
                object.kind = Object::PenObject;
                const quint32 style = LeU32(mRecord + 28);
                object.pen.none = (style & U_PS_STYLE_MASK) == U_PS_NULL || LeU32(mRecord + 36) == U_BS_NULL;
                object.pen.dash = int(style & U_PS_STYLE_MASK) <= 4 ? int(style & U_PS_STYLE_MASK) : 0;
                // A cosmetic pen is one device pixel whatever its stored width.
                object.pen.width
                    = (style & U_PS_TYPE_MASK) == U_PS_GEOMETRIC ? double(LeU32(mRecord + 32)) : 0.0;
                object.pen.color = ColorRef(LeU32(mRecord + 40));
                storeObject(LeU32(mRecord + 8), object);
            }
            break;
        case U_EMR_CREATEBRUSHINDIRECT:
            if (has(24)) {
                Object object;
                object.kind = Object::BrushObject;
                object.brush.none = LeU32(mRecord + 12) == U_BS_NULL;
                object.brush.color = ColorRef(LeU32(mRecord + 16));
                storeObject(LeU32(mRecord + 8), object);
            }
            break;
        case U_EMR_EXTCREATEFONTINDIRECTW:
            if (has(12 + 92)) {
                Object object;
                object.kind = Object::FontObject;
                // The font description takes 92 bytes: 28 of fixed fields and 32 UTF-16 units for
                // the face name, which together with the 12 before it are what the length check
                // covers.
                const uchar* lf = mRecord + 12;
                object.font.height = LeS32(lf);
                object.font.escapement = LeS32(lf + 8);
                object.font.weight = LeS32(lf + 16);
                object.font.italic = lf[20] != 0;
                object.font.underline = lf[21] != 0;
                QString face;
                // A name that fills all 32 units has no terminator, so the loop stops at the
                // field's end. A blank name keeps the default face.
                for (int i = 0; i < 32; ++i) {
                    const char16_t c = LeU16(lf + 28 + 2 * i);
                    if (c == 0)
                        break;
                    face += QChar(c);
                }
                if (!face.trimmed().isEmpty())
                    object.font.face = face;
                // Height 0 asks for a default size; without this the em would be 0 and text()
                // would draw nothing.
                if (object.font.height == 0)
                    object.font.height = -12;
                storeObject(LeU32(mRecord + 8), object);
            }
            break;
        case U_EMR_RECTANGLE:
        case U_EMR_ELLIPSE:
            if (has(24)) {
                QPainterPath path;
                const QRectF box = rectL(8).normalized();
                type == U_EMR_RECTANGLE ? path.addRect(box) : path.addEllipse(box);
                emitPath(path, true, true);
            }
            break;
        case U_EMR_ROUNDRECT:
            if (has(32)) {
                QPainterPath path;
                // The record gives the full width and height of the corner ellipse and Qt wants
                // radii, so 20 becomes 10.
                path.addRoundedRect(rectL(8).normalized(), std::abs(LeS32(mRecord + 24)) / 2.0,
                    std::abs(LeS32(mRecord + 28)) / 2.0);
                emitPath(path, true, true);
            }
            break;
        case U_EMR_ARC:
        case U_EMR_CHORD:
        case U_EMR_PIE:
        case U_EMR_ARCTO:
            arc(type);
            break;
        case U_EMR_BEGINPATH:
            // Opens a bracket and throws away an earlier path. From here until the bracket ends,
            // shapes are collected and not drawn.
            mInPath = true;
            mPath = QPainterPath();
            break;
        case U_EMR_CLOSEFIGURE:
            if (mInPath)
                mPath.closeSubpath();
            break;
        case U_EMR_ENDPATH:
            // The path is kept for the fill or stroke record that follows.
            mInPath = false;
            break;
        case U_EMR_ABORTPATH:
            mInPath = false;
            mPath = QPainterPath();
            break;
        case U_EMR_FILLPATH:
        case U_EMR_STROKEANDFILLPATH:
        case U_EMR_STROKEPATH: {
            // Must be cleared before emitPath, which would otherwise add the path to the open
            // bracket instead of drawing it.
            mInPath = false;
            const QPainterPath path = mPath;
            // Painting consumes the path, so a second paint record without a new bracket draws
            // nothing.
            mPath = QPainterPath();
            emitPath(path, type != U_EMR_STROKEPATH, type != U_EMR_FILLPATH);
            break;
        }
        case U_EMR_EXTTEXTOUTW:
            text(true);
            break;
        case U_EMR_EXTTEXTOUTA:
            text(false);
            break;
        default:
            break; // bitmaps, regions, clipping, palettes, comments: not drawn
        }
    }

    // Borrowed from the caller's array, like mRecord, which points into the same bytes.
    const uchar* mData;
    qsizetype mLength;
    const uchar* mRecord = nullptr;
    quint32 mSize = 0;

    double mDevicePerMmX = kPixelsPerMm, mDevicePerMmY = kPixelsPerMm;
    QRectF mViewBox;
    double mWidth = 0, mHeight = 0;

    DcState mState;
    // A stack with the newest state last.
    QList<DcState> mSaved;
    QHash<quint32, Object> mObjects;
    bool mInPath = false;
    QPainterPath mPath;
    // Finished SVG elements in UTF-8, in drawing order, so later shapes cover earlier ones.
    QByteArray mBody;
};

} // namespace

// Returns the SVG text, or an empty array when the metafile is refused; the reason is then stored
// through why, which may be null. On success why is left untouched.
QByteArray EmfToSvg(const QByteArray& bytes, QString* why)
{
    return EmfPlayer(bytes).play(why);
}

} // namespace platform
