/*
 * Packs a list of laid-out report pages into one block of bytes and restores it, with two thin
 * functions that do the same to a file on disk. Encoding writes the pages as one little-endian
 * list, compresses it with zlib and puts a header with sizes and a CRC in front. Decoding checks
 * the header, the checksum and the unpacked size before it reads the first page. The list carries
 * no field names or tags, so both directions must go through the same fields in the same order;
 * the version number in the header is what tells one layout from another.
 */
#include "platform/gui/report_file.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <zlib.h>

namespace platform {

namespace {

constexpr char kMagic[4] = { 'Z', 'R', 'D', 'F' };
// Magic 4 bytes, version 2, a zero 2, then four 32-bit values (unpacked size, packed size,
// checksum, zero): 4 + 2 + 2 + 16 = 24. The decoder's offsets 4, 8, 12 and 16 follow from this
// order.
constexpr int kHeaderSize = 24;
// A page list larger than this unpacked is not one we wrote (a hundred pages of pictures stay far
// below); the limit keeps a forged size from asking for gigabytes.
constexpr quint32 kMaxUnpacked = 512u * 1024 * 1024;
constexpr quint32 kMaxPages = 100000;
// The fewest bytes a page and an item take in the list, to check counts before reading them.
constexpr int kMinPageBytes = 8 + 8 + 4;
// An item whose strings and data are all empty: the 5 * 4 is four length prefixes and the
// alignment, and the sum is 110 bytes. It must follow the encoder's item loop; a sum too large
// would refuse valid files.
constexpr int kMinItemBytes = 1 + 4 * 8 + 5 * 4 + 8 + 3 * 4 + 1 + 4 * 8 + 4;

class Writer {
public:
    void u8(quint8 v) { mOut.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        mOut.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        mOut.append(b, 4);
    }
    // Stores the bit pattern of the double, so a finite value comes back exactly as it was.
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToLittleEndian(bits, b);
        mOut.append(b, 8);
    }
    // The length goes first because the reader has no other way to find the end; an empty array
    // still takes 4 bytes.
    void bytes(const QByteArray& v)
    {
        u32(quint32(v.size()));
        mOut.append(v);
    }
    void text(const QString& v) { bytes(v.toUtf8()); }
    QByteArray result() const { return mOut; }

private:
    QByteArray mOut;
};

// Reads with every length checked against what remains; the first failure sticks.
class Reader {
public:
    explicit Reader(const QByteArray& data)
        : mData(data)
    {
    }
    bool ok() const { return mOk; }
    qsizetype remaining() const { return mData.size() - mPos; }
    // A failed check leaves the position alone and mOk false for good, so later reads yield zero
    // or empty and a caller may read a run of fields before asking ok(). The test for a negative n
    // catches a 32-bit length that no longer fits a 32-bit qsizetype.
    bool need(qsizetype n)
    {
        if (!mOk || n < 0 || remaining() < n)
            mOk = false;
        return mOk;
    }
    quint8 u8()
    {
        if (!need(1))
            return 0;
        return quint8(mData[mPos++]);
    }
    quint32 u32()
    {
        if (!need(4))
            return 0;
        quint32 v = qFromLittleEndian<quint32>(mData.constData() + mPos);
        mPos += 4;
        return v;
    }
    double f64()
    {
        if (!need(8))
            return 0;
        quint64 bits = qFromLittleEndian<quint64>(mData.constData() + mPos);
        mPos += 8;
        double v;
        std::memcpy(&v, &bits, 8);
        // NaN and infinities count as damage here, since a NaN would slip through range tests such
        // as width <= 0, which are false for it.
        if (!std::isfinite(v))
            mOk = false;
        return mOk ? v : 0;
    }
    QByteArray bytes()
    {
        const quint32 length = u32();
        if (!need(qsizetype(length)))
            return {};
        QByteArray v = mData.mid(mPos, length);
        mPos += length;
        return v;
    }
    QString text() { return QString::fromUtf8(bytes()); }

private:
    // A reference, so the array must outlive the reader.
    const QByteArray& mData;
    qsizetype mPos = 0;
    bool mOk = true;
};

// One bit for each style, matched by the masks in DecodePageFile: bold with word wrap gives 1 + 8
// = 9.
quint8 fontFlags(const PageItem& item)
{
    return quint8((item.bold ? 1 : 0) | (item.italic ? 2 : 0) | (item.underline ? 4 : 0)
        | (item.wordWrap ? 8 : 0) | (item.breakWords ? 16 : 0));
}

} // namespace

QByteArray EncodePageFile(const QList<Page>& pages)
{
    Writer list;
    list.u32(quint32(pages.size()));
    for (const Page& page : pages) {
        list.f64(page.paperSize.width());
        list.f64(page.paperSize.height());
        list.u32(quint32(page.items.size()));
        for (const PageItem& item : page.items) {
            list.u8(item.kind);
            list.f64(item.rect.x());
            list.f64(item.rect.y());
            list.f64(item.rect.width());
            list.f64(item.rect.height());
            list.text(item.name);
            list.text(item.text);
            list.text(item.fontFamily);
            list.bytes(item.data);
            list.u32(quint32(item.alignment));
            list.f64(item.fontSize);
            list.u32(item.color.rgba());
            list.u32(item.backColor.rgba());
            list.u32(0); // reserved
            list.u8(fontFlags(item));
            list.f64(item.penWidth);
            list.f64(item.angle);
            list.f64(0); // reserved
            list.f64(0); // reserved
            list.u32(0); // reserved
        }
    }
    const QByteArray plain = list.result();
    // compressBound gives the worst-case size for the buffer; compress2 then overwrites packedSize
    // with the bytes really used, and the buffer is cut to that.
    uLongf packedSize = compressBound(uLong(plain.size()));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
        reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()), Z_BEST_COMPRESSION);
    packed.truncate(qsizetype(packedSize));

    Writer file;
    QByteArray out(kMagic, 4);
    file.u16(kPageFileVersion);
    file.u16(0);
    file.u32(quint32(plain.size()));
    file.u32(quint32(packed.size()));
    // Taken over the packed bytes, so the decoder can detect damage before it unpacks anything.
    file.u32(quint32(crc32(0, reinterpret_cast<const Bytef*>(packed.constData()), uInt(packed.size()))));
    file.u32(0);
    out += file.result();
    out += packed;
    return out;
}

bool DecodePageFile(const QByteArray& bytes, QList<Page>* pages, QString* error)
{
    // Reasons are clauses without a capital or full stop, because LoadPageFile sets them into its
    // own sentence.
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // The magic is tested before the header's length, so a short file of another kind is named as
    // such, while a 10-byte file that starts with the magic is reported as cut short.
    if (bytes.size() < 4 || std::memcmp(bytes.constData(), kMagic, 4) != 0)
        return fail(QStringLiteral("it is not a Zephal report file"));
    if (bytes.size() < kHeaderSize)
        return fail(QStringLiteral("the file is damaged (its header is cut short)"));
    const auto* head = bytes.constData();
    const quint16 version = qFromLittleEndian<quint16>(head + 4);
    if (version != kPageFileVersion)
        return fail(
            QStringLiteral("it was written in report file version %1, which this version of Zephal 13 "
                           "cannot read")
                .arg(version));
    const quint32 plainSize = qFromLittleEndian<quint32>(head + 8);
    const quint32 packedSize = qFromLittleEndian<quint32>(head + 12);
    const quint32 checksum = qFromLittleEndian<quint32>(head + 16);
    // The packed data must fill the rest exactly: a file of 1000 bytes has to state 976.
    if (qint64(packedSize) != qint64(bytes.size()) - kHeaderSize)
        return fail(QStringLiteral("the file is damaged (its length does not match its header)"));
    // Four bytes is the page count alone, so an empty page list is valid and decodes to no pages.
    if (plainSize > kMaxUnpacked || plainSize < 4)
        return fail(QStringLiteral("the file is damaged (its page list size is impossible)"));
    const auto* packed = reinterpret_cast<const Bytef*>(head + kHeaderSize);
    if (crc32(0, packed, uInt(packedSize)) != checksum)
        return fail(QStringLiteral("the file is damaged (its checksum does not match)"));
    QByteArray plain(qsizetype(plainSize), Qt::Uninitialized);
    // Goes in as the buffer's capacity and comes out as the bytes produced; data that unpacks to
    // more makes uncompress fail, and data that unpacks to less is caught by the comparison.
    uLongf unpacked = plainSize;
    if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &unpacked, packed, uLong(packedSize)) != Z_OK
        || unpacked != plainSize)
        return fail(QStringLiteral("the file is damaged (its pages cannot be unpacked)"));

    Reader in(plain);
    const quint32 pageCount = in.u32();
    // Multiplied in 64 bits, as a large count times the minimum size would wrap in 32.
    if (pageCount > kMaxPages || qint64(pageCount) * kMinPageBytes > in.remaining())
        return fail(QStringLiteral("the file is damaged (it counts more pages than it holds)"));
    // Filled apart from the caller's list, which is assigned only after the last check, so a
    // failure leaves *pages as it was.
    QList<Page> result;
    for (quint32 p = 0; p < pageCount; ++p) {
        Page page;
        // Two statements: the order in which a call's arguments are read is the compiler's.
        const double paperWidth = in.f64();
        const double paperHeight = in.f64();
        page.paperSize = QSizeF(paperWidth, paperHeight);
        const quint32 itemCount = in.u32();
        if (!in.ok() || page.paperSize.width() <= 0 || page.paperSize.height() <= 0
            || page.paperSize.width() > 1e6 || page.paperSize.height() > 1e6)
            return fail(QStringLiteral("the file is damaged (page %1 has no valid paper size)").arg(p + 1));
        if (qint64(itemCount) * kMinItemBytes > in.remaining())
            return fail(
                QStringLiteral("the file is damaged (page %1 counts more items than it holds)").arg(p + 1));
        for (quint32 i = 0; i < itemCount; ++i) {
            PageItem item;
            const quint8 kind = in.u8();
            // Kinds are stored as their enum numbers, so renumbering PageItem::Kind would change
            // the meaning of files already saved.
            if (kind < PageItem::Text || kind > PageItem::Vector)
                return fail(QStringLiteral("the file is damaged (page %1 holds an unknown item)").arg(p + 1));
            item.kind = PageItem::Kind(kind);
            // Separate declarators are initialized from left to right, unlike call arguments, so
            // one statement keeps the reading order here.
            const double x = in.f64(), y = in.f64(), w = in.f64(), h = in.f64();
            item.rect = QRectF(x, y, w, h);
            item.name = in.text();
            item.text = in.text();
            item.fontFamily = in.text();
            item.data = in.bytes();
            item.alignment = int(in.u32());
            item.fontSize = in.f64();
            item.color = QColor::fromRgba(in.u32());
            item.backColor = QColor::fromRgba(in.u32());
            // Reserved values are read and dropped to keep the position in step with the encoder.
            in.u32();
            const quint8 flags = in.u8();
            item.bold = flags & 1;
            item.italic = flags & 2;
            item.underline = flags & 4;
            item.wordWrap = flags & 8;
            item.breakWords = flags & 16;
            item.penWidth = in.f64();
            item.angle = in.f64();
            in.f64();
            in.f64();
            in.u32();
            // One test covers the whole item, because the first failed read sticks.
            if (!in.ok())
                return fail(QStringLiteral("the file is damaged (page %1 is cut short)").arg(p + 1));
            // An odd font size is replaced by 10 points and does not reject the file.
            if (item.fontSize <= 0 || item.fontSize > 1000)
                item.fontSize = 10;
            page.items << item;
        }
        result << page;
    }
    if (in.remaining() != 0)
        return fail(QStringLiteral("the file is damaged (bytes follow its last page)"));
    *pages = result;
    return true;
}

bool SavePageFile(const QString& path, const QList<Page>& pages, QString* error)
{
    return writeFileAtomic(path, EncodePageFile(pages), error);
}

// Opens the path that resolveExisting returns, but messages show the path the caller gave. A
// decoding reason is wrapped into a full sentence, and error may be null.
bool LoadPageFile(const QString& path, QList<Page>* pages, QString* error)
{
    QFile file(resolveExisting(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The report file '%1' cannot be read: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QString reason;
    if (!DecodePageFile(file.readAll(), pages, &reason)) {
        if (error)
            *error = QStringLiteral("The report file '%1' cannot be opened: %2.")
                         .arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}

} // namespace platform
