// The page file: every kind of item comes back as written, and a table of damaged, truncated and
// foreign files that the reader refuses with a reason instead of reading past its bytes.

#include "platform/gui/report_file.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace platform;

namespace {

// Three pages built by hand, so that the round trip meets text, a line, a box, a picture, rich
// text and a vector drawing, a page of another paper size and a page with no items. The refusal
// test encodes the same pages and then damages the bytes.
QList<Page> samplePages()
{
    Page cover;
    PageItem title;
    title.kind = PageItem::Text;
    title.rect = QRectF(1440, 1440, 6000, 400);
    title.name = "lblTitle";
    // The dash, the umlaut and the quote mark make the text fail the comparison if the file keeps
    // only plain ASCII.
    title.text = QStringLiteral("Submittal — Fläkt 24\" BI");
    title.fontFamily = "Liberation Serif";
    title.fontSize = 14.5;
    title.bold = true;
    title.underline = true;
    title.wordWrap = false;
    title.color = QColor(0, 0, 128);
    // Alpha 128 is half transparent, so a format that drops the alpha channel shows up in the rgba
    // comparison.
    title.backColor = QColor(255, 255, 224, 128);
    title.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    title.angle = 45;
    PageItem line;
    line.kind = PageItem::Line;
    // Both ends have y = 1900, so the rectangle has zero height. QRectF calls that empty, yet its
    // position and width must still come back.
    line.rect = QRectF(QPointF(1440, 1900), QPointF(10800, 1900));
    line.penWidth = 30;
    PageItem box;
    box.kind = PageItem::Box;
    box.rect = QRectF(1440, 2000, 3000, 1000);
    box.backColor = QColor(224, 224, 224);
    PageItem picture;
    picture.kind = PageItem::Picture;
    picture.rect = QRectF(5000, 2000, 1500, 1500);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    // The buffer writes straight into picture.data, so the PNG has to be saved before the item is
    // copied into cover.items below.
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    PageItem rich;
    rich.kind = PageItem::RichText;
    rich.rect = QRectF(1440, 4000, 8000, 1200);
    rich.text = "<p><b>Inlet</b> guard</p>";
    cover.items = { title, line, box, picture, rich };
    Page body;
    body.paperSize = QSizeF(15840, 12240);
    PageItem chart;
    chart.kind = PageItem::Vector;
    chart.rect = QRectF(1440, 1440, 9000, 6000);
    chart.data
        = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><line x1=\"0\" y1=\"0\" x2=\"10\" "
          "y2=\"10\" stroke=\"black\"/></svg>";
    body.items = { chart };
    // The last page keeps its default paper size and has an item count of zero.
    return { cover, body, Page() };
}

// Field by field, so a failure names the field that was lost. A new PageItem field needs a line
// here, or the round trip will not notice it missing.
void expectSameItem(const PageItem& a, const PageItem& b)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.fontFamily, b.fontFamily);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.bold, b.bold);
    EXPECT_EQ(a.italic, b.italic);
    EXPECT_EQ(a.underline, b.underline);
    EXPECT_EQ(a.wordWrap, b.wordWrap);
    // rgba() compares the 8-bit channels with alpha, whereas comparing the QColor objects would
    // also compare how each one stores its colour.
    EXPECT_EQ(a.color.rgba(), b.color.rgba());
    EXPECT_EQ(a.backColor.rgba(), b.backColor.rgba());
    EXPECT_EQ(a.alignment, b.alignment);
    EXPECT_EQ(a.penWidth, b.penWidth);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.data, b.data);
}

// Low byte first whatever the host's byte order: 1000 is 0x3E8 and becomes E8 03 00 00.
QByteArray u32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray f64(double v)
{
    quint64 bits;
    // Copies the bit pattern of the double instead of converting its value, so that it can be
    // byte-ordered like an integer.
    std::memcpy(&bits, &v, 8);
    QByteArray b(8, 0);
    qToLittleEndian(bits, b.data());
    return b;
}

// A file with a sound header around any page list (or around `packed` as given).
QByteArray wrap(
    const QByteArray& plain, quint16 version = kPageFileVersion, const QByteArray* packedAsIs = nullptr)
{
    QByteArray packed;
    // Only the packed bytes are replaced. The header still gives the size of `plain`, and the
    // checksum is taken over the replacement, so the bytes pass the checksum and fail at
    // unpacking.
    if (packedAsIs) {
        packed = *packedAsIs;
    } else {
        // `size` goes in as the room available and comes out as the length used, hence the
        // truncate afterwards.
        uLongf size = compressBound(uLong(plain.size()));
        packed.resize(qsizetype(size));
        compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()), 9);
        packed.truncate(qsizetype(size));
    }
    QByteArray file("ZRDF");
    QByteArray v(2, 0);
    qToLittleEndian(version, v.data());
    // The header is 24 bytes: magic at 0, version at 4, two zero bytes, unpacked size at 8, packed
    // size at 12, checksum at 16 and four zero bytes at 20. The checksum covers the packed bytes
    // alone.
    file += v + QByteArray(2, 0) + u32(quint32(plain.size())) + u32(quint32(packed.size()))
        + u32(quint32(crc32(0, reinterpret_cast<const Bytef*>(packed.constData()), uInt(packed.size()))))
        + u32(0) + packed;
    return file;
}

} // namespace

TEST(ReportFile, EveryItemComesBackAsWritten)
{
    const QList<Page> pages = samplePages();
    testing_support::TempFolder folder;
    const QString path = folder.file("Sample.RDF");
    QString error;
    ASSERT_TRUE(SavePageFile(path, pages, &error)) << error.toStdString();
    QList<Page> loaded;
    // Any letter case of the name finds the file.
    ASSERT_TRUE(LoadPageFile(folder.file("sample.rdf"), &loaded, &error)) << error.toStdString();
    // An assertion that stops the test, because the loop below indexes `loaded` by the page
    // numbers of `pages`.
    ASSERT_EQ(loaded.size(), pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(loaded[p].paperSize, pages[p].paperSize);
        ASSERT_EQ(loaded[p].items.size(), pages[p].items.size());
        for (int i = 0; i < pages[p].items.size(); ++i)
            expectSameItem(loaded[p].items[i], pages[p].items[i]);
    }
    // The same pages give the same bytes: a file opened and saved again is identical.
    EXPECT_EQ(EncodePageFile(loaded), EncodePageFile(pages));
}

TEST(ReportFile, DamagedTruncatedAndForeignFilesAreRefusedWithAReason)
{
    const QByteArray good = EncodePageFile(samplePages());
    const QByteArray packed = good.mid(24);
    QByteArray flipped = good;
    // XOR with a nonzero value is certain to change the byte. The middle of the file lies in the
    // packed part, so the checksum is what fails.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x5A);
    QByteArray longer = good + "x";
    QByteArray liedSize = good;
    // Raises the unpacked size at offset 8 by ten. The checksum does not cover the header, so the
    // lie is found only when unpacking.
    qToLittleEndian(quint32(qFromLittleEndian<quint32>(good.constData() + 8) + 10), liedSize.data() + 8);
    const QByteArray garbage("this is not deflate data at all");
    // Width and height, the 16 bytes that open a page before its item count.
    QByteArray page = f64(12240) + f64(15840);
    // One item of kind 9, followed by 200 zero bytes so that the reader stops at the kind and not
    // for want of data.
    QByteArray badKind = page + u32(1) + QByteArray(1, char(9)) + QByteArray(200, 0);

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // Each row has to pass the checks that come before the one it aims at, or it would be refused
    // for another reason. That is why damaged page lists go through wrap(), which gives them
    // matching sizes and checksum. The counts and lengths claim far more than follows: 1000 pages
    // with no bytes left, or a string of 0x7fffffff bytes with 120 left. The row for version 2
    // holds only while the reader does not accept that version.
    const Case cases[] = {
        { "empty", QByteArray(), "not a Zephal report file" },
        { "cut_in_magic", good.left(3), "not a Zephal report file" },
        { "cut_in_header", good.left(12), "header is cut short" },
        { "header_only", good.left(24), "length does not match" },
        { "cut_in_pages", good.left(24 + packed.size() / 2), "length does not match" },
        { "cut_before_last_byte", good.left(good.size() - 1), "length does not match" },
        { "byte_after_end", longer, "length does not match" },
        { "wrong_magic", QByteArray("ZRDX") + good.mid(4), "not a Zephal report file" },
        { "foreign_pdf", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj<<>>endobj\n"),
            "not a Zephal report file" },
        { "newer_version", wrap(u32(0), 2), "version 2" },
        { "version_zero", wrap(u32(0), 0), "version 0" },
        { "checksum", flipped, "checksum" },
        { "bad_zlib", wrap(QByteArray(40, 0), kPageFileVersion, &garbage), "cannot be unpacked" },
        { "unpacked_size_lies", liedSize, "cannot be unpacked" },
        { "page_list_too_small", wrap(QByteArray(2, 0)), "size is impossible" },
        { "pages_past_end", wrap(u32(1000)), "more pages than it holds" },
        { "items_past_end", wrap(u32(1) + page + u32(500)), "more items than it holds" },
        { "string_past_end",
            wrap(u32(1) + page + u32(1) + QByteArray(1, 1) + QByteArray(32, 0) + u32(0x7fffffff)
                + QByteArray(120, 0)),
            "cut short" },
        { "unknown_item", wrap(u32(1) + badKind), "unknown item" },
        { "no_paper", wrap(u32(1) + f64(0) + f64(15840) + u32(0)), "paper size" },
        { "bytes_after_last_page", wrap(u32(1) + page + u32(0) + "junk"), "bytes follow" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with one page, so a decoder that clears or fills the list before it fails is
        // caught by the size check.
        QList<Page> pages = { Page() };
        QString error;
        EXPECT_FALSE(DecodePageFile(c.bytes, &pages, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_EQ(pages.size(), 1); // the caller's pages stay as they were
    }

    // A file on disk: the message names it.
    testing_support::TempFolder folder;
    QFile file(folder.file("Broken.RDF"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(good.left(100));
    // Closing flushes the bytes to disk before the loader opens the same path.
    file.close();
    QList<Page> pages;
    QString error;
    EXPECT_FALSE(LoadPageFile(file.fileName(), &pages, &error));
    EXPECT_TRUE(error.startsWith("The report file '")) << error.toStdString();
    EXPECT_TRUE(error.contains("Broken.RDF"));
    // `error` still holds the message about Broken.RDF, so the next check passes only if this
    // failure writes its own.
    EXPECT_FALSE(LoadPageFile(folder.file("Missing.RDF"), &pages, &error));
    EXPECT_TRUE(error.contains("Missing.RDF"));
}
