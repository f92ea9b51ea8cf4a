/*
 * Converts an SVG drawing into the bytes of a WMF or EMF file. The SVG renderer paints on a paint
 * device whose engine flattens paths, scales everything to whole metafile units and passes it to a
 * sink. Each of the two sinks turns those calls into libuemf records in a memory buffer, creating
 * pens, brushes and fonts on first use and selecting them by handle. The sink must exist before
 * painting starts, and its finish may run only after the painter has ended, since it closes the
 * record stream.
 */
#include "demodata/metafile_drawing.h"

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTemporaryFile>
#include <QTextItem>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uemf_utf.h>
#include <uwmf.h>
}

namespace demodata {
namespace {

// Units per drawing pixel: twips (1440 per inch) for a WMF, tenths of a pixel for an EMF.
constexpr double kWmfUnits = 15.0;
// Both scales take 96 drawing pixels to the inch: 96 * 15 = 1440 WMF units and 96 * 10 = 960 EMF
// units, the figures used in the two headers.
constexpr double kEmfUnits = 10.0;

// The records a drawing needs, written by one of the two formats.
class MetafileSink {
public:
    virtual ~MetafileSink() = default;
    // Pen: width in units (0 one pixel), style PS_*; brush: none or a solid colour.
    virtual void selectPen(const QColor& color, int width, int style) = 0;
    // A null colour selects the empty brush. The pointer is read during the call only, so it may
    // point to a local.
    virtual void selectBrush(const QColor* color) = 0;
    // Expects at least one polygon. All of them share one fill, so an inner outline can cut a hole
    // according to the winding or alternate rule.
    virtual void polyPolygon(const std::vector<std::vector<QPoint>>& polygons, bool winding) = 0;
    virtual void polyline(const std::vector<QPoint>& points) = 0;
    // The advances hold one width per UTF-16 unit of the text, in metafile units. The EMF sink
    // stores them; the WMF sink leaves spacing to the player's font.
    virtual void text(const QPoint& baseline, const QString& text, int emHeight, bool bold,
        const QColor& color, const std::vector<int>& advances)
        = 0;
    // Called once, after the last drawing call: it appends the end record and returns a copy of
    // the buffer that outlives the sink.
    virtual QByteArray finish() = 0;
};

// Keys of the objects a sink creates once and selects again.
QString PenKey(const QColor& color, int width, int style)
{
    // An opaque red solid pen 15 units wide gives "#ff0000/15/0". The name has no alpha, which
    // matches ColorRef, so colours differing only in alpha share one object.
    return QStringLiteral("%1/%2/%3").arg(color.name()).arg(width).arg(style);
}

U_COLORREF ColorRef(const QColor& c)
{
    return U_RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

// The libuemf builders report failure by returning null, so each result passes through here before
// it is used.
void Check(const char* record)
{
    if (!record)
        throw std::runtime_error("metafile record could not be made");
}

class WmfSink : public MetafileSink {
public:
    WmfSink(const QSize& units, bool placeable, const QByteArray& file)
    {
        // The buffer starts at 1 MiB and grows in steps of 256 KiB; the handle table starts at 128
        // entries and grows by 128. Both calls return nonzero on failure.
        if (wmf_start(file.constData(), 1 << 20, 1 << 18, &mTrack) || wmf_htable_create(128, 128, &mHandles))
            throw std::runtime_error("metafile writer could not start");
        // The placeable header carries the size in inches: a drawing 96 pixels wide is 1440 units,
        // so 1.0 inch. Without a size, a plain header is made.
        U_PAIRF* size = placeable ? U_PAIRF_set(float(units.width() / 1440.0), float(units.height() / 1440.0))
                                  : nullptr;
        char* header = U_WMRHEADER_set(size, 1440);
        std::free(size);
        Check(header);
        // The header does not have the layout of an ordinary record, so it needs its own call and
        // cannot go through append. The final 1 makes libuemf free it.
        wmf_header_append(reinterpret_cast<U_METARECORD*>(header), mTrack, 1);
        // The window spans the whole drawing in units, and the anisotropic mode lets a player
        // stretch that window to any target rectangle.
        append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        append(U_WMRSETWINDOWORG_set(U_POINT16 { 0, 0 }));
        append(U_WMRSETWINDOWEXT_set(U_POINT16 { int16_t(units.width()), int16_t(units.height()) }));
        append(U_WMRSETBKMODE_set(U_TRANSPARENT));
        append(U_WMRSETTEXTALIGN_set(U_TA_BASELINE));
        // WMF has no stock objects, unlike EMF, so the empty pen and brush are created up front
        // and take handles like the others.
        mNullPen
            = create(wcreatepenindirect_set(&mLastHandle, mHandles, U_PEN_set(U_PS_NULL, 0, U_RGB(0, 0, 0))));
        mNullBrush = create(wcreatebrushindirect_set(
            &mLastHandle, mHandles, U_WLOGBRUSH_set(U_BS_NULL, U_RGB(255, 255, 255), 0)));
    }
    ~WmfSink() override
    {
        // Not libuemf's wmf_free: libwmf, which the program links to read metafiles, exports a
        // function of that name too, and a program linking both gets libwmf's.
        if (mTrack) {
            std::free(mTrack->buf);
            std::free(mTrack);
            // libuemf keeps the largest record size in a static variable outside the track.
            // Clearing it stops this file's maximum from reaching the header of the next one.
            wmf_highwater(U_HIGHWATER_CLEAR);
        }
        wmf_htable_free(&mHandles);
    }

    void selectPen(const QColor& color, int width, int style) override
    {
        uint32_t handle = mNullPen;
        if (style != U_PS_NULL) {
            const QString key = PenKey(color, width, style);
            // A pen is created once per key and never deleted, so its handle stays valid for every
            // later selection in the file.
            if (!mPens.contains(key))
                mPens.insert(key,
                    create(wcreatepenindirect_set(&mLastHandle, mHandles,
                        U_PEN_set(uint16_t(style), uint16_t(width), ColorRef(color)))));
            handle = mPens.value(key);
        }
        select(handle, &mSelectedPen);
    }
    void selectBrush(const QColor* color) override
    {
        uint32_t handle = mNullBrush;
        if (color) {
            if (!mBrushes.contains(color->name()))
                mBrushes.insert(color->name(),
                    create(wcreatebrushindirect_set(
                        &mLastHandle, mHandles, U_WLOGBRUSH_set(U_BS_SOLID, ColorRef(*color), 0))));
            handle = mBrushes.value(color->name());
        }
        select(handle, &mSelectedBrush);
    }
    void polyPolygon(const std::vector<std::vector<QPoint>>& polygons, bool winding) override
    {
        // The record wants one flat point array plus a count per polygon: a square with a
        // triangular hole, unclosed, would give counts 4 and 3 and seven points.
        std::vector<uint16_t> counts;
        std::vector<U_POINT16> points;
        for (const auto& polygon : polygons) {
            counts.push_back(uint16_t(polygon.size()));
            for (const QPoint& p : polygon)
                points.push_back(U_POINT16 { int16_t(p.x()), int16_t(p.y()) });
        }
        append(U_WMRSETPOLYFILLMODE_set(winding ? U_WINDING : U_ALTERNATE));
        if (polygons.size() == 1)
            append(U_WMRPOLYGON_set(counts[0], points.data()));
        else
            append(U_WMRPOLYPOLYGON_set(uint16_t(counts.size()), counts.data(), points.data()));
    }
    void polyline(const std::vector<QPoint>& points) override
    {
        std::vector<U_POINT16> data;
        for (const QPoint& p : points)
            data.push_back(U_POINT16 { int16_t(p.x()), int16_t(p.y()) });
        append(U_WMRPOLYLINE_set(uint16_t(data.size()), data.data()));
    }
    void text(const QPoint& baseline, const QString& text, int emHeight, bool bold, const QColor& color,
        const std::vector<int>&) override
    {
        const QString key = QStringLiteral("%1/%2").arg(emHeight).arg(bold);
        if (!mFonts.contains(key)) {
            // A negative height asks for the em height; a positive one would mean the whole
            // character cell, and the text would come out smaller.
            U_FONT* font = U_FONT_set(int16_t(-emHeight), 0, 0, 0, bold ? U_FW_BOLD : U_FW_NORMAL, 0, 0, 0,
                U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                U_DEFAULT_PITCH | U_FF_SWISS, const_cast<char*>("Arial"));
            char* record = wcreatefontindirect_set(&mLastHandle, mHandles, font);
            // The record holds its own copy of the font description, so this can go before the
            // record is appended.
            std::free(font);
            mFonts.insert(key, create(record));
        }
        select(mFonts.value(key), &mSelectedFont);
        append(U_WMRSETTEXTCOLOR_set(ColorRef(color)));
        // WMF text is stored as single bytes, here Latin-1 to go with the ANSI character set of
        // the font.
        QByteArray bytes = text.toLatin1();
        append(U_WMRTEXTOUT_set(U_POINT16 { int16_t(baseline.x()), int16_t(baseline.y()) }, bytes.data()));
    }
    QByteArray finish() override
    {
        append(U_WMREOF_set());
        // wmf_finish fills in the header totals that are known only now, so the buffer is copied
        // after it and not before.
        if (wmf_finish(mTrack))
            throw std::runtime_error("metafile could not be finished");
        return QByteArray(mTrack->buf, qsizetype(mTrack->used));
    }

private:
    // Takes ownership of the record: the final 1 makes libuemf free it once copied into the
    // buffer. Callers must not touch it afterwards.
    void append(char* record)
    {
        Check(record);
        if (wmf_append(reinterpret_cast<U_METARECORD*>(record), mTrack, 1))
            throw std::runtime_error("metafile record could not be added");
    }
    // The record builder has already stored the new handle in mLastHandle when this body runs. A
    // player numbers objects in the order of their create records, so each one built must be
    // appended before the next is built.
    uint32_t create(char* record)
    {
        append(record);
        return mLastHandle;
    }
    // Skips the record when the object is already current, so a run of shapes in one style selects
    // its pen once.
    void select(uint32_t handle, uint32_t* selected)
    {
        if (*selected == handle)
            return;
        append(wselectobject_set(handle, mHandles));
        *selected = handle;
    }

    WMFTRACK* mTrack = nullptr;
    WMFHANDLES* mHandles = nullptr;
    uint32_t mLastHandle = 0;
    uint32_t mNullPen = 0, mNullBrush = 0;
    uint32_t mSelectedPen = 0, mSelectedBrush = 0, mSelectedFont = 0;
    QHash<QString, uint32_t> mPens, mBrushes, mFonts;
};

// The result is inclusive: each point counts as a 1 by 1 rectangle, so (10,20) and (30,5) give
// left 10, top 5, right 30, bottom 20.
U_RECTL BoundsOf(const std::vector<QPoint>& points)
{
    QRect box;
    for (const QPoint& p : points)
        box |= QRect(p, QSize(1, 1));
    return U_RECTL { box.left(), box.top(), box.right(), box.bottom() };
}

class EmfSink : public MetafileSink {
public:
    EmfSink(const QSize& units, const QByteArray& file)
    {
        if (emf_start(file.constData(), 1 << 20, 1 << 18, &mTrack) || htable_create(128, 128, &mHandles))
            throw std::runtime_error("metafile writer could not start");
        // The reference device: 960 units per inch both ways; the frame is the sheet in
        // hundredths of a millimetre.
        const U_SIZEL device { 9600, 9600 };
        // 9600 units over 254 mm, which is ten inches, make 960 per inch. A width of 960 units
        // then becomes a frame of 2540 hundredths, or 25.4 mm.
        const U_SIZEL millimetres { 254, 254 };
        // Bounds are inclusive, hence the minus one; the frame is a measured size and takes the
        // full width and height.
        const U_RECTL bounds { 0, 0, units.width() - 1, units.height() - 1 };
        const U_RECTL frame { 0, 0, int32_t(std::lround(units.width() * 2540.0 / 960.0)),
            int32_t(std::lround(units.height() * 2540.0 / 960.0)) };
        // The two names and their terminators make 11 + 1 + 7 + 1 = 20 characters. The count is
        // given explicitly because conversion would otherwise stop at the first terminator.
        uint16_t* description = U_Utf8ToUtf16le("Zephal demo\0drawing\0", 20, nullptr);
        char* header = U_EMRHEADER_set(bounds, frame, nullptr, 20, description, device, millimetres, 0);
        std::free(description);
        append(header);
        append(U_EMRSETMAPMODE_set(U_MM_TEXT));
        append(U_EMRSETBKMODE_set(U_TRANSPARENT));
        append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE));
    }
    ~EmfSink() override
    {
        emf_free(&mTrack);
        htable_free(&mHandles);
    }

    void selectPen(const QColor& color, int width, int style) override
    {
        if (style == U_PS_NULL) {
            // EMF has predefined null objects, so nothing is created and no table entry is used.
            select(U_NULL_PEN, &mSelectedPen);
            return;
        }
        const QString key = PenKey(color, width, style);
        if (!mPens.contains(key)) {
            uint32_t handle = 0;
            // The builder reserves the handle and writes it to the local variable, so the key is
            // stored only after the record has gone in. Only x of the point counts as pen width.
            append(createpen_set(
                &handle, mHandles, logpen_set(uint32_t(style), U_POINT { width, 0 }, ColorRef(color))));
            mPens.insert(key, handle);
        }
        select(mPens.value(key), &mSelectedPen);
    }
    void selectBrush(const QColor* color) override
    {
        if (!color) {
            select(U_NULL_BRUSH, &mSelectedBrush);
            return;
        }
        if (!mBrushes.contains(color->name())) {
            uint32_t handle = 0;
            append(createbrushindirect_set(&handle, mHandles, logbrush_set(U_BS_SOLID, ColorRef(*color), 0)));
            mBrushes.insert(color->name(), handle);
        }
        select(mBrushes.value(color->name()), &mSelectedBrush);
    }
    void polyPolygon(const std::vector<std::vector<QPoint>>& polygons, bool winding) override
    {
        std::vector<uint32_t> counts;
        std::vector<U_POINTL> points;
        // Keeps the same points as QPoint, because the record also needs one bounding box around
        // all polygons together.
        std::vector<QPoint> all;
        for (const auto& polygon : polygons) {
            counts.push_back(uint32_t(polygon.size()));
            for (const QPoint& p : polygon) {
                points.push_back(U_POINTL { p.x(), p.y() });
                all.push_back(p);
            }
        }
        append(U_EMRSETPOLYFILLMODE_set(winding ? U_WINDING : U_ALTERNATE));
        append(U_EMRPOLYPOLYGON_set(
            BoundsOf(all), uint32_t(counts.size()), counts.data(), uint32_t(points.size()), points.data()));
    }
    void polyline(const std::vector<QPoint>& points) override
    {
        std::vector<U_POINTL> data;
        for (const QPoint& p : points)
            data.push_back(U_POINTL { p.x(), p.y() });
        append(U_EMRPOLYLINE_set(BoundsOf(points), uint32_t(data.size()), data.data()));
    }
    void text(const QPoint& baseline, const QString& text, int emHeight, bool bold, const QColor& color,
        const std::vector<int>& advances) override
    {
        const QString key = QStringLiteral("%1/%2").arg(emHeight).arg(bold);
        if (!mFonts.contains(key)) {
            uint16_t* face = U_Utf8ToUtf16le("Arial", 0, nullptr);
            const U_LOGFONT font = logfont_set(-emHeight, 0, 0, 0, bold ? U_FW_BOLD : U_FW_NORMAL, 0, 0, 0,
                U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                U_DEFAULT_PITCH | U_FF_SWISS, face);
            std::free(face);
            uint32_t handle = 0;
            append(
                extcreatefontindirectw_set(&handle, mHandles, reinterpret_cast<const char*>(&font), nullptr));
            mFonts.insert(key, handle);
        }
        select(mFonts.value(key), &mSelectedFont);
        append(U_EMRSETTEXTCOLOR_set(ColorRef(color)));
        std::vector<uint16_t> utf16;
        for (QChar c : text)
            utf16.push_back(c.unicode());
        std::vector<uint32_t> dx(advances.begin(), advances.end());
        // The record reads one advance per character, so the array must match the text length
        // exactly; any missing entry becomes zero.
        dx.resize(utf16.size(), 0);
        int width = 0;
        for (uint32_t a : dx)
            width += int(a);
        // An estimate of the text's extent: a full em above the baseline and a quarter below. With
        // an em of 120 and a baseline at 500 it runs from 380 to 530.
        const U_RECTL box { baseline.x(), baseline.y() - emHeight, baseline.x() + width,
            baseline.y() + emHeight / 4 };
        char* emrText = emrtext_set(U_POINTL { baseline.x(), baseline.y() }, uint32_t(utf16.size()), 2,
            utf16.data(), U_ETO_NONE, U_RECTL { 0, 0, -1, -1 }, dx.data());
        Check(emrText);
        char* record
            = U_EMREXTTEXTOUTW_set(box, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(emrText));
        // The text block was copied into the record, so it is freed here, while the record itself
        // is freed by append.
        std::free(emrText);
        append(record);
    }
    QByteArray finish() override
    {
        append(U_EMREOF_set(0, nullptr, mTrack));
        // The handle table is passed too, because the header states how many handles a player must
        // reserve.
        if (emf_finish(mTrack, mHandles))
            throw std::runtime_error("metafile could not be finished");
        return QByteArray(mTrack->buf, qsizetype(mTrack->used));
    }

private:
    void append(char* record)
    {
        Check(record);
        if (emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), mTrack, 1))
            throw std::runtime_error("metafile record could not be added");
    }
    void select(uint32_t handle, uint32_t* selected)
    {
        if (*selected == handle)
            return;
        append(selectobject_set(handle, mHandles));
        *selected = handle;
    }

    EMFTRACK* mTrack = nullptr;
    EMFHANDLES* mHandles = nullptr;
    uint32_t mSelectedPen = 0, mSelectedBrush = 0, mSelectedFont = 0;
    QHash<QString, uint32_t> mPens, mBrushes, mFonts;
};

// Turns what the SVG renderer paints into metafile records: every path becomes a filled
// polygon set and stroked polylines, every text run a text record with its font.
class MetafileEngine : public QPaintEngine {
public:
    // AllFeatures tells QPainter to emulate nothing: shapes arrive in their own coordinates with
    // the transform as state, so the drawing methods here must apply mTransform themselves.
    MetafileEngine(MetafileSink& sink, double units)
        : QPaintEngine(AllFeatures)
        , mSink(sink)
        , mUnits(units)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    // Only the parts flagged as changed are copied; the others keep the value from an earlier
    // call.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            mPen = state.pen();
        if (state.state() & DirtyBrush)
            mBrush = state.brush();
        if (state.state() & DirtyTransform)
            mTransform = state.transform();
    }
    // Pure virtual in QPaintEngine, so it has to exist. Raster images in a drawing leave no
    // record.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }

    void drawPath(const QPainterPath& path) override { draw(path, true); }
    // Single lines arrive here too, because QPaintEngine's own drawLines passes each as a
    // two-point polyline. That is why two points are enough, and why a polyline is neither closed
    // nor filled.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        if (count < 2)
            return;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        draw(path, mode != PolylineMode);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QFont font = item.font();
        // The root of the determinant is the length scale, unaffected by rotation or mirroring:
        // doubling both axes gives 4, hence 2. Unequal scales give their geometric mean.
        const double scale = std::sqrt(std::abs(mTransform.determinant()));
        // pixelSize is -1 for a font set in points; the device's 72 per inch makes points and
        // pixels equal. A 12 point font at scale 2 becomes 240 EMF units.
        const double em = (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF()) * scale * mUnits;
        const QPointF at = mTransform.map(p) * mUnits;
        std::vector<int> advances;
        const QFontMetricsF metrics(font);
        for (QChar c : item.text())
            advances.push_back(int(std::lround(metrics.horizontalAdvance(c) * scale * mUnits)));
        mSink.text(at.toPoint(), item.text(), int(std::lround(em)), font.bold(), mPen.color(), advances);
    }

private:
    int penStyle() const
    {
        if (mPen.style() == Qt::NoPen)
            return U_PS_NULL;
        // Dash lengths are lost, since the pen has fixed styles only. A pattern of two entries
        // (dash, gap) maps to dashes; one such as 8,2,1,2 maps to dash-dot.
        if (mPen.style() == Qt::CustomDashLine)
            return mPen.dashPattern().size() > 2 ? U_PS_DASHDOT : U_PS_DASH;
        switch (mPen.style()) {
        case Qt::DashLine:
            return U_PS_DASH;
        case Qt::DotLine:
            return U_PS_DOT;
        case Qt::DashDotLine:
        case Qt::DashDotDotLine:
            return U_PS_DASHDOT;
        default:
            return U_PS_SOLID;
        }
    }

    // Rounding can make neighbours coincide: in EMF units x = 1.02 and 1.04 both become 10 and
    // leave one point. Only neighbours are compared, so a closing point equal to the first stays.
    std::vector<QPoint> unitsOf(const QPolygonF& polygon) const
    {
        std::vector<QPoint> points;
        for (const QPointF& p : polygon) {
            const QPoint q = (p * mUnits).toPoint();
            if (points.empty() || points.back() != q)
                points.push_back(q);
        }
        return points;
    }

    void draw(const QPainterPath& path, bool fill)
    {
        // Curves become line segments here, after the transform, so their smoothness suits the
        // final size in drawing pixels.
        const QList<QPolygonF> subpaths = path.toSubpathPolygons(mTransform);
        if (fill && mBrush.style() != Qt::NoBrush) {
            std::vector<std::vector<QPoint>> polygons;
            for (const QPolygonF& subpath : subpaths) {
                std::vector<QPoint> points = unitsOf(subpath);
                // An outline that rounding has reduced to fewer than three points encloses nothing
                // and is left out.
                if (points.size() >= 3)
                    polygons.push_back(std::move(points));
            }
            if (!polygons.empty()) {
                const QColor colour = mBrush.color();
                // The polygon records also draw an outline with the current pen, so the null pen
                // must be selected first; the real stroke follows on top of the fill.
                mSink.selectPen(Qt::black, 0, U_PS_NULL);
                mSink.selectBrush(&colour);
                mSink.polyPolygon(polygons, path.fillRule() == Qt::WindingFill);
            }
        }
        if (mPen.style() == Qt::NoPen)
            return;
        const double scale = std::sqrt(std::abs(mTransform.determinant()));
        // Width 0 means one device pixel. A 2 pixel line at scale 1 becomes 30 WMF or 20 EMF
        // units; anything under half a unit also rounds to 0.
        const int width = mPen.isCosmetic() ? 0 : int(std::lround(mPen.widthF() * scale * mUnits));
        mSink.selectPen(mPen.color(), width, penStyle());
        mSink.selectBrush(nullptr);
        // Each subpath is a polyline of its own, so no line joins separate parts. A closed subpath
        // ends with its first point again, which draws the closing edge.
        for (const QPolygonF& subpath : subpaths) {
            const std::vector<QPoint> points = unitsOf(subpath);
            if (points.size() >= 2)
                mSink.polyline(points);
        }
    }

    // Not owned: SvgToMetafile holds the sink and must keep it alive while painting.
    MetafileSink& mSink;
    double mUnits;
    QPen mPen;
    QBrush mBrush;
    QTransform mTransform;
};

// A paint device of the drawing's size at 72 per inch, so that a font's point size is its size
// in drawing pixels.
class MetafileDevice : public QPaintDevice {
public:
    MetafileDevice(const QSize& size, MetafileSink& sink, double units)
        : mSize(size)
        , mEngine(sink, units)
    {
    }
    QPaintEngine* paintEngine() const override { return const_cast<MetafileEngine*>(&mEngine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return mSize.width();
        case PdmHeight:
            return mSize.height();
        case PdmWidthMM:
            // Physical size uses 96 pixels per inch, as the unit constants do, whereas the 72
            // reported below only governs how font points turn into pixels.
            return int(mSize.width() * 25.4 / 96);
        case PdmHeightMM:
            return int(mSize.height() * 25.4 / 96);
        case PdmNumColors:
            return 0x7FFFFFFF;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this by the same scale to get the fractional pixel ratio, here 1; the
            // default of 0 would give a ratio of 0.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize mSize;
    mutable MetafileEngine mEngine;
};

} // namespace

QByteArray SvgToMetafile(const QByteArray& svg, MetafileKind kind)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw std::runtime_error("drawing cannot be read as SVG");
    const QSize size = renderer.defaultSize();
    const double units = kind == MetafileKind::Emf ? kEmfUnits : kWmfUnits;
    const QSize extent(int(std::lround(size.width() * units)), int(std::lround(size.height() * units)));
    // WMF coordinates are signed 16-bit numbers. At 15 units per pixel, 2184 pixels give 32760 and
    // pass, while 2185 give 32775 and are refused. EMF stores 32 bits.
    if (kind != MetafileKind::Emf && (extent.width() > 32767 || extent.height() > 32767))
        throw std::runtime_error("drawing too large for a metafile");
    // libuemf builds the file in memory but insists on writing it out as well.
    QTemporaryFile scratch;
    // A temporary file gets its name only when opened, so this must come before fileName. The file
    // is removed when scratch goes out of scope.
    if (!scratch.open())
        throw std::runtime_error("no room for a metafile");
    const QByteArray file = QFile::encodeName(scratch.fileName());
    std::unique_ptr<MetafileSink> sink;
    if (kind == MetafileKind::Emf)
        sink = std::make_unique<EmfSink>(extent, file);
    else
        sink = std::make_unique<WmfSink>(extent, kind == MetafileKind::PlaceableWmf, file);
    MetafileDevice device(size, *sink, units);
    QPainter painter(&device);
    // Without a target rectangle the renderer fills the device, which has the drawing's default
    // size, so one SVG pixel stays one device pixel.
    renderer.render(&painter);
    painter.end();
    return sink->finish();
}

} // namespace demodata
