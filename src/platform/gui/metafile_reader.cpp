#include "platform/gui/metafile_reader.h"

#include "platform/gui/emf_to_svg.h"
#include "platform/gui/metafile_bytes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace platform {
namespace {

using namespace metafile;

constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;
constexpr int kPlaceableBytes = 22;
constexpr int kWmfHeaderBytes = 18;
constexpr quint32 kEmfSignature = 0x464D4520u; // " EMF"

// Limits a drawing never comes near: they keep a damaged file from costing minutes or gigabytes.
constexpr qsizetype kMaxWmfBytes = 32 * 1024 * 1024;
constexpr int kMaxWmfRecords = 500000;
constexpr quint16 kMaxWmfObjects = 1024;

void Fail(QString* why, const char* text)
{
    if (why)
        *why = QString::fromLatin1(text);
}

// WMF record functions that a drawing uses, with the fixed number of 16-bit parameters each
// must carry at least (the variable ones are checked one by one below). Everything else - the
// bitmaps, regions, palettes and escapes that libwmf has tripped over - is left out.
int WmfFixedParams(quint16 function)
{
    switch (function) {
    case 0x001E: // SAVEDC
        return 0;
    case 0x0102: // SETBKMODE
    case 0x0103: // SETMAPMODE
    case 0x0104: // SETROP2
    case 0x0106: // SETPOLYFILLMODE
    case 0x0107: // SETSTRETCHBLTMODE
    case 0x0127: // RESTOREDC
    case 0x012D: // SELECTOBJECT
    case 0x012E: // SETTEXTALIGN
    case 0x01F0: // DELETEOBJECT
        return 1;
    case 0x0201: // SETBKCOLOR
    case 0x0209: // SETTEXTCOLOR
    case 0x020B: // SETWINDOWORG
    case 0x020C: // SETWINDOWEXT
    case 0x020D: // SETVIEWPORTORG
    case 0x020E: // SETVIEWPORTEXT
    case 0x0213: // LINETO
    case 0x0214: // MOVETO
        return 2;
    case 0x02FC: // CREATEBRUSHINDIRECT
    case 0x0418: // ELLIPSE
    case 0x041B: // RECTANGLE
        return 4;
    case 0x02FA: // CREATEPENINDIRECT
        return 5;
    case 0x061C: // ROUNDRECT
        return 6;
    case 0x0817: // ARC
    case 0x081A: // PIE
    case 0x0830: // CHORD
        return 8;
    case 0x0324: // POLYGON
    case 0x0325: // POLYLINE
    case 0x0538: // POLYPOLYGON
    case 0x0521: // TEXTOUT
        return 1;
    case 0x0A32: // EXTTEXTOUT
        return 4;
    case 0x02FB: // CREATEFONTINDIRECT
        return 9;
    default:
        return -1;
    }
}

bool IsWmfObjectCreation(quint16 function)
{
    return function == 0x02FA || function == 0x02FB || function == 0x02FC;
}

// Whether the variable part of a record fits in its params (16-bit words after the 3-word head).
bool WmfParamsFit(quint16 function, const uchar* params, quint32 count)
{
    switch (function) {
    case 0x0324:
    case 0x0325: {
        const quint32 points = LeU16(params);
        return points >= 2 && 1 + 2 * points <= count;
    }
    case 0x0538: {
        const quint32 polygons = LeU16(params);
        if (polygons == 0 || 1 + polygons > count)
            return false;
        quint64 points = 0;
        for (quint32 i = 0; i < polygons; ++i)
            points += LeU16(params + 2 + 2 * i);
        return 1 + polygons + 2 * points <= count;
    }
    case 0x0521: {
        const quint32 length = LeU16(params);
        return length > 0 && 1 + (length + 1) / 2 + 2 <= count;
    }
    case 0x0A32: {
        const qint16 length = LeS16(params + 4);
        const quint16 options = LeU16(params + 6);
        const quint32 clip = (options & 0x0006) ? 4 : 0;
        return length >= 0 && 4 + clip + (quint32(length) + 1) / 2 <= count;
    }
    default:
        return true;
    }
}

// A copy of the metafile holding only the drawing records, each checked against its length,
// with its headers made consistent (size, largest record, object table, placeable checksum).
// Empty when the file is damaged.
QByteArray SanitisedWmf(const QByteArray& bytes, bool placeable, QString* why)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype length = bytes.size();
    const qsizetype start = placeable ? kPlaceableBytes : 0;
    if (length > kMaxWmfBytes || length < start + kWmfHeaderBytes) {
        Fail(why, "truncated metafile header");
        return {};
    }
    const uchar* head = data + start;
    const quint16 type = LeU16(head);
    const quint16 headerWords = LeU16(head + 2);
    const quint16 version = LeU16(head + 4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300)) {
        Fail(why, "not a metafile header");
        return {};
    }
    quint16 objects = LeU16(head + 10);

    QByteArray records;
    quint32 largest = 0;
    int creations = 0;
    bool ended = false;
    bool haveOrg = false, haveExt = false;
    int orgX = 0, orgY = 0, extX = 0, extY = 0;
    qsizetype at = start + kWmfHeaderBytes;
    for (int n = 0; n < kMaxWmfRecords && at + 6 <= length; ++n) {
        const quint32 words = LeU32(data + at);
        const quint16 function = LeU16(data + at + 4);
        if (words < 3 || qsizetype(words) > (length - at) / 2) {
            Fail(why, "record past the end of the metafile");
            return {};
        }
        if (function == 0x0000) {
            ended = true;
            break;
        }
        const int fixed = WmfFixedParams(function);
        const uchar* params = data + at + 6;
        const quint32 count = words - 3;
        if (fixed >= 0 && count >= quint32(fixed) && WmfParamsFit(function, params, count)) {
            QByteArray record(reinterpret_cast<const char*>(data + at), qsizetype(words) * 2);
            if (function == 0x02FB) {
                // A font's face name is read up to its NUL: give it one within 32 bytes.
                record.resize(qsizetype(3 + 9 + 16) * 2, '\0');
                record[record.size() - 1] = '\0';
                qToLittleEndian<quint32>(3 + 9 + 16, record.data());
            }
            if (IsWmfObjectCreation(function))
                ++creations;
            // The window a plain metafile sets first frames the drawing (the params are y, x).
            if (function == 0x020B && !haveOrg) {
                orgX = LeS16(params + 2), orgY = LeS16(params), haveOrg = true;
            } else if (function == 0x020C && !haveExt) {
                extX = LeS16(params + 2), extY = LeS16(params), haveExt = true;
            }
            largest = std::max<quint32>(largest, quint32(record.size() / 2));
            records += record;
        }
        at += qsizetype(words) * 2;
    }
    if (!ended) {
        Fail(why, "metafile without its end record");
        return {};
    }
    if (records.isEmpty()) {
        Fail(why, "metafile draws nothing");
        return {};
    }
    const char eof[6] = { 3, 0, 0, 0, 0, 0 };
    records.append(eof, 6);
    largest = std::max<quint32>(largest, 3);
    objects
        = std::min<quint16>(kMaxWmfObjects, std::max<quint16>(objects, quint16(std::min(creations, 1024))));
    if (objects == 0)
        objects = 1;

    QByteArray out;
    if (!placeable && haveExt && extX != 0 && extY != 0) {
        // A plain metafile does not say how large it is; Windows programs that wrote one for
        // pasting set its window in twips, so it is given a placeable header at 1440 per inch.
        const int left = std::min(orgX, orgX + extX), right = std::max(orgX, orgX + extX);
        const int top = std::min(orgY, orgY + extY), bottom = std::max(orgY, orgY + extY);
        if (left >= -32768 && right <= 32767 && top >= -32768 && bottom <= 32767) {
            out = QByteArray(kPlaceableBytes, '\0');
            auto* p = reinterpret_cast<uchar*>(out.data());
            qToLittleEndian<quint32>(kPlaceableKey, p);
            qToLittleEndian<qint16>(qint16(left), p + 6);
            qToLittleEndian<qint16>(qint16(top), p + 8);
            qToLittleEndian<qint16>(qint16(right), p + 10);
            qToLittleEndian<qint16>(qint16(bottom), p + 12);
            qToLittleEndian<quint16>(1440, p + 14);
            placeable = true;
        }
    } else if (placeable) {
        out = bytes.left(kPlaceableBytes);
    }
    if (placeable) {
        auto* p = reinterpret_cast<uchar*>(out.data());
        const qint16 left = LeS16(p + 6), top = LeS16(p + 8), right = LeS16(p + 10), bottom = LeS16(p + 12);
        const quint16 inch = LeU16(p + 14);
        const double width = (double(right) - left) / inch * 96.0;
        const double height = (double(bottom) - top) / inch * 96.0;
        if (inch == 0 || width < 1 || height < 1 || width > kMaxPixels || height > kMaxPixels) {
            Fail(why, "placeable header without a sensible size");
            return {};
        }
        quint16 sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= LeU16(p + 2 * i);
        qToLittleEndian<quint16>(sum, p + 20);
    }
    QByteArray header(reinterpret_cast<const char*>(head), kWmfHeaderBytes);
    auto* h = reinterpret_cast<uchar*>(header.data());
    qToLittleEndian<quint32>(quint32((kWmfHeaderBytes + records.size()) / 2), h + 6);
    qToLittleEndian<quint16>(objects, h + 10);
    qToLittleEndian<quint32>(largest, h + 12);
    qToLittleEndian<quint16>(0, h + 16);
    out += header;
    out += records;
    return out;
}

// libwmf finds its fonts by PostScript name in a folder; the Liberation fonts have the metrics
// of the Windows faces the drawings name (Arial, Times New Roman, Courier New).
const char* kFontFolder = "/usr/share/fonts/truetype/liberation";
wmfMapping kFontFiles[] = {
    { const_cast<char*>("Helvetica"), const_cast<char*>("LiberationSans-Regular.ttf"), FT_ENCODING_NONE },
    { const_cast<char*>("Helvetica-Bold"), const_cast<char*>("LiberationSans-Bold.ttf"), FT_ENCODING_NONE },
    { const_cast<char*>("Helvetica-Oblique"), const_cast<char*>("LiberationSans-Italic.ttf"),
        FT_ENCODING_NONE },
    { const_cast<char*>("Helvetica-BoldOblique"), const_cast<char*>("LiberationSans-BoldItalic.ttf"),
        FT_ENCODING_NONE },
    { const_cast<char*>("Times-Roman"), const_cast<char*>("LiberationSerif-Regular.ttf"), FT_ENCODING_NONE },
    { const_cast<char*>("Times-Bold"), const_cast<char*>("LiberationSerif-Bold.ttf"), FT_ENCODING_NONE },
    { const_cast<char*>("Times-Italic"), const_cast<char*>("LiberationSerif-Italic.ttf"), FT_ENCODING_NONE },
    { const_cast<char*>("Times-BoldItalic"), const_cast<char*>("LiberationSerif-BoldItalic.ttf"),
        FT_ENCODING_NONE },
    { const_cast<char*>("Courier"), const_cast<char*>("LiberationMono-Regular.ttf"), FT_ENCODING_NONE },
    { const_cast<char*>("Courier-Bold"), const_cast<char*>("LiberationMono-Bold.ttf"), FT_ENCODING_NONE },
    { const_cast<char*>("Courier-Oblique"), const_cast<char*>("LiberationMono-Italic.ttf"),
        FT_ENCODING_NONE },
    { const_cast<char*>("Courier-BoldOblique"), const_cast<char*>("LiberationMono-BoldItalic.ttf"),
        FT_ENCODING_NONE },
    { const_cast<char*>("Symbol"), const_cast<char*>("LiberationSans-Regular.ttf"), FT_ENCODING_NONE },
    { const_cast<char*>("ZapfDingbats"), const_cast<char*>("LiberationSans-Regular.ttf"), FT_ENCODING_NONE },
    { nullptr, nullptr, FT_ENCODING_NONE },
};

// Owns one libwmf player and closes it whatever way the conversion ends.
class WmfPlayer {
public:
    ~WmfPlayer()
    {
        if (!mApi)
            return;
        // libwmf keeps every block it hands out on the player's list and frees them all here,
        // the memory of an output stream included.
        if (mOut) {
            char* memory = nullptr;
            unsigned long size = 0;
            wmf_stream_destroy(mApi, mOut, &memory, &size);
        }
        if (mOpen)
            wmf_mem_close(mApi);
        wmf_api_destroy(mApi);
    }

    QByteArray play(QByteArray& wmf, QString* why)
    {
        static char* fontDirs[] = { const_cast<char*>(kFontFolder), nullptr };
        wmfAPI_Options options {};
        options.function = wmf_svg_function;
        options.fontdirs = fontDirs;
        options.font.ps = kFontFiles;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP
            | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&mApi, flags, &options) != wmf_E_None) {
            Fail(why, "the metafile player could not start");
            return {};
        }
        if (wmf_mem_open(mApi, reinterpret_cast<unsigned char*>(wmf.data()), long(wmf.size()))
            != wmf_E_None) {
            Fail(why, "metafile cannot be opened");
            return {};
        }
        mOpen = true;
        wmfD_Rect box {};
        if (wmf_scan(mApi, 0, &box) != wmf_E_None) {
            Fail(why, "metafile cannot be read");
            return {};
        }
        unsigned int width = 0, height = 0;
        if (wmf_display_size(mApi, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0
            || width > kMaxPixels || height > kMaxPixels || !std::isfinite(box.TL.x)
            || !std::isfinite(box.TL.y) || !std::isfinite(box.BR.x) || !std::isfinite(box.BR.y)) {
            Fail(why, "metafile without a sensible size");
            return {};
        }
        wmf_svg_t* device = WMF_SVG_GetData(mApi);
        mOut = wmf_stream_create(mApi, nullptr);
        device->out = mOut;
        device->bbox = box;
        device->width = width;
        device->height = height;
        if (wmf_play(mApi, 0, &box) != wmf_E_None) {
            Fail(why, "metafile cannot be drawn");
            return {};
        }
        char* memory = nullptr;
        unsigned long size = 0;
        wmf_stream_destroy(mApi, mOut, &memory, &size);
        mOut = nullptr;
        device->out = nullptr;
        return QByteArray(memory, qsizetype(size));
    }

private:
    wmfAPI* mApi = nullptr;
    wmfStream* mOut = nullptr;
    bool mOpen = false;
};

QByteArray WmfToSvg(const QByteArray& bytes, bool placeable, QString* why)
{
    QByteArray wmf = SanitisedWmf(bytes, placeable, why);
    if (wmf.isEmpty())
        return {};
    QByteArray svg = WmfPlayer().play(wmf, why);
    if (svg.isEmpty())
        return {};
    // libwmf leaves the fill of an open polyline to the SVG default, which is black; a
    // metafile's polyline is never filled.
    svg.replace("<polyline ", "<polyline fill=\"none\" ");
    // libwmf draws every fill half transparent while the background mode is "transparent", which
    // CAD programs set before they draw; that mode only lets the background show through the
    // gaps of hatches and around text, and a brush fills solid whatever it is.
    svg.replace("fill-opacity:0.5; ", "");
    return svg;
}

} // namespace

MetafileKind SniffMetafile(const QByteArray& head)
{
    const auto* p = reinterpret_cast<const uchar*>(head.constData());
    if (head.size() >= 4 && LeU32(p) == kPlaceableKey)
        return MetafileKind::PlaceableWmf;
    if (head.size() >= 44 && LeU32(p) == 1 && LeU32(p + 40) == kEmfSignature)
        return MetafileKind::Emf;
    if (head.size() >= 6 && (LeU16(p) == 1 || LeU16(p) == 2) && LeU16(p + 2) == 9
        && (LeU16(p + 4) == 0x0100 || LeU16(p + 4) == 0x0300))
        return MetafileKind::Wmf;
    return MetafileKind::None;
}

QByteArray MetafileToSvg(const QByteArray& bytes, QString* why)
{
    switch (SniffMetafile(bytes)) {
    case MetafileKind::PlaceableWmf:
        return WmfToSvg(bytes, true, why);
    case MetafileKind::Wmf:
        return WmfToSvg(bytes, false, why);
    case MetafileKind::Emf:
        return EmfToSvg(bytes, why);
    case MetafileKind::None:
        break;
    }
    Fail(why, "not a metafile");
    return {};
}

} // namespace platform
