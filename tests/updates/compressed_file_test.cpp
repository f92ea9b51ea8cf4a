// The compressed download reader: byte vectors built from one small valid file (a zlib stream of a
// 4,096-byte price list and its 17-byte trailer), each read as bytes and as a file.

#include "support/test_support.h"
#include "updates/compressed_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

using testing_support::messages;
using testing_support::TempFolder;

namespace {

constexpr int kPayloadSize = 4096;

QByteArray Payload()
{
    QByteArray text;
    for (int line = 0; text.size() < kPayloadSize; ++line)
        text += QByteArray("BI-") + QByteArray::number(100 + line * 7 % 90) + ",Backward inclined,"
            + QByteArray::number(1250 + line * 37 % 800) + ".00\r\n";
    text.truncate(kPayloadSize);
    return text;
}

QByteArray Stream(const QByteArray& content)
{
    uLongf length = compressBound(uLong(content.size()));
    QByteArray bytes(qsizetype(length), '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(bytes.data()), &length,
                  reinterpret_cast<const Bytef*>(content.constData()), uLong(content.size())),
        Z_OK);
    bytes.truncate(qsizetype(length));
    return bytes;
}

// Five 0x00 bytes and a 12-byte size field: text, then 0x00 up to the field's length (none when
// the text fills it).
QByteArray Trailer(const QByteArray& sizeText)
{
    QByteArray field = sizeText.left(12);
    field.append(QByteArray(12 - field.size(), '\0'));
    return QByteArray(5, '\0') + field;
}

QByteArray ValidFile()
{
    return Stream(Payload()) + Trailer("4096");
}

// What a call should come to: a result, an error code and whether the run-time error box shows.
struct Outcome {
    bool ok;
    int32_t code;
    bool box;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << (o.ok ? "true" : "false") << ", code " << o.code << (o.box ? ", box" : ", no box");
}

void ExpectBoxFor(int32_t code)
{
    ASSERT_EQ(messages().shown().size(), 1);
    const platform::MessageRequest& box = messages().shown().first();
    EXPECT_TRUE(box.caption.startsWith(QStringLiteral("  Error  -  "))) << box.caption.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("Error Number = %1\n").arg(code))) << box.text.toStdString();
    EXPECT_EQ(box.icon(), platform::MsgExclamation);
}

// Reads bytes with the size from the trailer and checks the outcome; on success the destination
// holds the payload and the source lost its trailer, on failure the destination is untouched.
void ExpectBytes(QByteArray source, const Outcome& expected, const QByteArray& content = Payload())
{
    messages().clear();
    const qsizetype before = source.size();
    QByteArray destination("untouched");
    int32_t code = 12345;
    const bool ok = UncompressBytes(source, destination, code);
    EXPECT_EQ(ok, expected.ok);
    EXPECT_EQ(code, expected.code);
    if (expected.box)
        ExpectBoxFor(expected.code);
    else
        EXPECT_TRUE(messages().shown().isEmpty())
            << messages().shownTexts().join(QLatin1Char('|')).toStdString();
    if (expected.ok) {
        EXPECT_EQ(destination, content);
        EXPECT_EQ(source.size(), before - 17);
    } else {
        EXPECT_EQ(destination, QByteArray("untouched"));
    }
    messages().clear();
}

// The same bytes as a downloaded file expanded with overwrite: a target only on success.
void ExpectFile(const QByteArray& bytes, const Outcome& expected, const QByteArray& content = Payload())
{
    messages().clear();
    TempFolder folder;
    const QString source = folder.file(QStringLiteral("tmpprice.dat"));
    const QString target = folder.file(QStringLiteral("tmpPrice.mdb"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    int32_t code = 12345;
    EXPECT_EQ(UncompressFile(source, target, code, true), expected.ok);
    EXPECT_EQ(code, expected.code);
    if (expected.box)
        ExpectBoxFor(expected.code);
    else
        EXPECT_TRUE(messages().shown().isEmpty())
            << messages().shownTexts().join(QLatin1Char('|')).toStdString();
    QFile written(target);
    if (expected.ok) {
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), content);
    } else {
        EXPECT_FALSE(written.exists());
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), expected.ok ? 2 : 1)
        << "a temporary file was left";
    messages().clear();
}

void ExpectBoth(const QByteArray& bytes, const Outcome& expected, const QByteArray& content = Payload())
{
    // A failure says what was expected, beside the case's name.
    SCOPED_TRACE(::testing::Message() << "expected " << expected);
    {
        SCOPED_TRACE("bytes");
        ExpectBytes(bytes, expected, content);
    }
    {
        SCOPED_TRACE("file");
        ExpectFile(bytes, expected, content);
    }
}

struct VectorCase {
    const char* name;
    QByteArray bytes;
    Outcome expected;
};

TEST(CompressedFile, ByteVectors)
{
    const QByteArray stream = Stream(Payload());
    QByteArray damaged = stream;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    // Enough stream bytes for deflate to reach past the cap, so that the cap is what refuses it.
    const QByteArray longStream((kMaxUncompressedSize / 1032) + 1, 'x');

    const VectorCase cases[] = {
        { "whole file", stream + Trailer("4096"), { true, 0, false } },
        { "bytes after the size's 0x00 ignored",
            stream + Trailer(QByteArray::fromHex("34303936 00 7f ff 31 32 61 62")), // 4096 0x00 ...
            { true, 0, false } },
        { "eleven digits", stream + Trailer("00000004096"), { true, 0, false } },
        { "size field empty", stream + Trailer(""), { false, 13, true } },
        { "size field not a number", stream + Trailer("40x6"), { false, 13, true } },
        { "size field too long", stream + Trailer("000000004096"), { false, 5, true } },
        { "size field without 0x00", stream + Trailer("4096        "), { false, 5, true } },
        { "size just past 32 bits", stream + Trailer("2147483648"), { false, 6, true } },
        { "size of eleven nines", stream + Trailer("99999999999"), { false, 6, true } },
        { "negative size", stream + Trailer("-4096"), { false, 9, true } },
        { "size -1 in the trailer", stream + Trailer("-1"), { false, 9, true } },
        { "size below the stream", stream + Trailer("4095"), { false, Z_BUF_ERROR, false } },
        { "size above the stream", stream + Trailer("4097"), { false, Z_DATA_ERROR, false } },
        { "huge size against a tiny stream", stream + Trailer("2000000000"), { false, Z_DATA_ERROR, false } },
        { "size past the cap", longStream + Trailer(QByteArray::number(kMaxUncompressedSize + 1)),
            { false, 7, true } },
        { "damaged stream", damaged + Trailer("4096"), { false, Z_DATA_ERROR, false } },
        { "no stream before the trailer", Trailer("4096"), { false, Z_DATA_ERROR, false } },
        { "trailer missing", stream, { false, -1, false } },
    };
    for (const VectorCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectBoth(c.bytes, c.expected);
    }
}

TEST(CompressedFile, EmptyContentExpandsToAnEmptyTarget)
{
    ExpectBoth(Stream(QByteArray()) + Trailer("0"), { true, 0, false }, QByteArray());
    // zlib inflates into a one-byte scratch buffer for a size of 0 and calls the overflow a
    // data error there, not Z_BUF_ERROR as for any other size too small.
    SCOPED_TRACE("a stream with content against size 0");
    ExpectBoth(Stream(Payload()) + Trailer("0"), { false, Z_DATA_ERROR, false });
}

TEST(CompressedFile, EveryTruncationOfAValidFileFails)
{
    const QByteArray file = ValidFile();
    // A prefix of 17 bytes or more ends in stream bytes where the five 0x00 bytes should be;
    // this holds as long as no five bytes of the stream's end read 0x00 together.
    ASSERT_NE(Stream(Payload()).back(), '\0');
    ASSERT_FALSE(Stream(Payload()).contains(QByteArray(5, '\0')));
    for (qsizetype length = 1; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        ExpectBoth(
            file.left(length), length < 17 ? Outcome { false, 9, true } : Outcome { false, -1, false });
    }
}

TEST(CompressedFile, EveryStreamCutBeforeItsTrailerFails)
{
    const QByteArray stream = Stream(Payload());
    for (qsizetype length = 0; length < stream.size(); ++length) {
        SCOPED_TRACE(length);
        QByteArray source = stream.left(length) + Trailer("4096");
        QByteArray destination("untouched");
        int32_t code = 0;
        EXPECT_FALSE(UncompressBytes(source, destination, code));
        // zlib says Z_BUF_ERROR when the cut falls after the last data byte (the output is full
        // but the check value is missing), Z_DATA_ERROR otherwise.
        EXPECT_TRUE(code == Z_DATA_ERROR || code == Z_BUF_ERROR) << code;
        EXPECT_EQ(destination, QByteArray("untouched"));
    }
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST(CompressedFile, EveryTrailerByteFlipped)
{
    // 0 to 4: the 0x00 pad; 5 to 8: the digits of 4096; 9: their 0x00; 10 on: ignored.
    const QByteArray file = ValidFile();
    for (int position = 0; position < 17; ++position) {
        SCOPED_TRACE(position);
        QByteArray flipped = file;
        const qsizetype at = file.size() - 17 + position;
        flipped[at] = char(flipped[at] ^ 0xA5);
        const Outcome expected = position < 5 ? Outcome { false, -1, false }
            : position <= 9                   ? Outcome { false, 13, true }
                                              : Outcome { true, 0, false };
        ExpectBoth(flipped, expected);
    }
}

// The box keeps the program's layout (number and description) and says in the program's own
// words what failed, never another runtime's "Type mismatch".
TEST(CompressedFile, RunTimeErrorBoxSaysWhatFailed)
{
    QByteArray source = Stream(Payload()) + Trailer("");
    QByteArray destination;
    int32_t code = 0;
    EXPECT_FALSE(UncompressBytes(source, destination, code));
    const QString description
        = QStringLiteral("The size field at the end of the compressed data holds no whole number (\"\").");
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().caption, QStringLiteral("  Error  -  ") + description);
    EXPECT_EQ(messages().shown().first().text,
        QStringLiteral("Zephal13 caused the following error :\n\nError Number = 13\nError Description = ")
            + description);
    EXPECT_EQ(messages().shown().first().style, platform::MsgOk | platform::MsgExclamation);
    messages().clear();

    // A file's failure names the file.
    testing_support::TempFolder folder;
    const QString empty = folder.file(QStringLiteral("tmpprice.dat"));
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_FALSE(UncompressFile(empty, folder.file(QStringLiteral("tmpPrice.mdb")), code, true));
    EXPECT_EQ(messages().shownTexts(),
        QStringList { QStringLiteral("Zephal13 caused the following error :\n\nError Number = 9\nError "
                                     "Description = The compressed file %1 is empty.")
                          .arg(QDir::toNativeSeparators(empty)) });
    messages().clear();
}

TEST(CompressedFile, EmptySourceBufferIsLeftAlone)
{
    QByteArray source;
    QByteArray destination("kept");
    int32_t code = 77;
    EXPECT_TRUE(UncompressBytes(source, destination, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(destination, QByteArray("kept"));
}

TEST(CompressedFile, GivenSizeTakesTheWholeBufferAsTheStream)
{
    const struct {
        const char* name;
        int32_t size;
        Outcome expected;
    } cases[] = {
        { "exact", kPayloadSize, { true, 0, false } },
        { "below", kPayloadSize - 1, { false, Z_BUF_ERROR, false } },
        { "above", kPayloadSize + 1, { false, Z_DATA_ERROR, false } },
        { "negative", -2, { false, 9, true } },
    };
    const QByteArray stream = Stream(Payload());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray source = stream;
        QByteArray destination("untouched");
        int32_t code = 0;
        EXPECT_EQ(UncompressBytes(source, destination, code, c.size), c.expected.ok);
        EXPECT_EQ(code, c.expected.code);
        EXPECT_EQ(messages().shown().size(), c.expected.box ? 1 : 0);
        EXPECT_EQ(source, stream) << "no trailer was stripped";
        EXPECT_EQ(destination, c.expected.ok ? Payload() : QByteArray("untouched"));
        messages().clear();
    }
}

// ---- The file rules ------------------------------------------------------------------------

QString WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(CompressedFile, FileRules)
{
    TempFolder folder;
    const QString source = WriteBytes(folder.file(QStringLiteral("tmpprice.dat")), ValidFile());
    const QString target = folder.file(QStringLiteral("tmpPrice.mdb"));
    int32_t code = 99;

    SCOPED_TRACE("empty paths and a missing source: false, silent");
    EXPECT_FALSE(UncompressFile(QString(), target, code, true));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(UncompressFile(source, QString(), code, true));
    EXPECT_FALSE(UncompressFile(folder.file(QStringLiteral("missing.dat")), target, code, true));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFile::exists(target));

    SCOPED_TRACE("an existing target without overwrite stays");
    WriteBytes(target, "old prices");
    code = 99;
    EXPECT_FALSE(UncompressFile(source, target, code, false));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(target), QByteArray("old prices"));

    SCOPED_TRACE("with overwrite it is replaced, found in another letter case");
    const QString upper = folder.file(QStringLiteral("TMPPRICE.MDB"));
    QFile::rename(target, upper);
    EXPECT_TRUE(UncompressFile(folder.file(QStringLiteral("TmpPrice.dat")), target, code, true));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(target), Payload());
    EXPECT_FALSE(QFile::exists(upper));

    SCOPED_TRACE("a damaged source with overwrite leaves no target at all");
    WriteBytes(source, Stream(Payload()) + Trailer("4097"));
    EXPECT_FALSE(UncompressFile(source, target, code, true));
    EXPECT_EQ(code, Z_DATA_ERROR);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST(CompressedFile, FileFailuresShowOneBox)
{
    const struct {
        const char* name;
        QByteArray source;
        const char* target;
        int32_t code;
    } cases[] = {
        { "empty source file", QByteArray(), "tmpPrice.mdb", 9 },
        { "target folder missing", ValidFile(), "missing/tmpPrice.mdb", 76 },
        { "target is a folder", ValidFile(), "folder", 75 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        QDir(folder.path()).mkdir(QStringLiteral("folder"));
        const QString source = WriteBytes(folder.file(QStringLiteral("tmpprice.dat")), c.source);
        int32_t code = 0;
        EXPECT_FALSE(UncompressFile(source, folder.file(QString::fromLatin1(c.target)), code, true));
        EXPECT_EQ(code, c.code);
        ExpectBoxFor(c.code);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("tmpprice.dat") });
        messages().clear();
    }
}

} // namespace
