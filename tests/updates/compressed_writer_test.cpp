// The demo's writer of the compressed download format, read back by the program's reader.

#include "demodata/compressed_writer.h"
#include "support/test_support.h"
#include "updates/compressed_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using testing_support::messages;
using testing_support::TempFolder;

namespace {

// Packs files with CompressFileForDownload, expands the result with UncompressFile and compares
// the bytes with what went in, so writer and reader must agree on the format. Between the two
// steps the trailer is checked by itself. ReadAll gives empty bytes for a file that cannot be
// opened.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CompressedWriter, RoundTripsThroughTheReader)
{
    QByteArray noise(70000, '\0');
    // The fixed seed gives the same 70000 bytes on each run, so a failure can be repeated.
    QRandomGenerator random(30);
    for (char& c : noise)
        c = char(random.bounded(256));
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        { "empty file", QByteArray() },
        { "one byte", QByteArray("\0", 1) },
        { "price lines", QByteArray("FC-120,Forward curved,1450.00\r\n").repeated(300) },
        { "incompressible bytes", noise },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString plain = folder.file(QStringLiteral("zepprice.mdb"));
        const QString packed = folder.file(QStringLiteral("tmpprice.dat"));
        const QString expanded = folder.file(QStringLiteral("tmpPrice.mdb"));
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closing flushes the content to disk before the writer opens the file by its path.
        file.close();

        QString error;
        ASSERT_TRUE(CompressFileForDownload(plain, packed, &error)) << error.toStdString();
        const QByteArray bytes = ReadAll(packed);
        // The trailer: five 0x00 bytes, the size in digits, 0x00 to the end of its 12 bytes.
        const QByteArray digits = QByteArray::number(c.content.size());
        // For the 70000 noise bytes, 5 pad bytes, 5 digits and 7 bytes of 0x00 make 17.
        const QByteArray trailer = QByteArray(5, '\0') + digits + QByteArray(12 - digits.size(), '\0');
        EXPECT_EQ(bytes.right(17), trailer);

        // Starting at 99 shows that the reader sets the code to 0 itself.
        int32_t code = 99;
        EXPECT_TRUE(UncompressFile(packed, expanded, code, true));
        EXPECT_EQ(code, 0);
        EXPECT_EQ(ReadAll(expanded), c.content);
    }
    // No case clears the messages, so this covers every round trip.
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST(CompressedWriter, MissingSourceWritesNothing)
{
    TempFolder folder;
    QString error;
    EXPECT_FALSE(CompressFileForDownload(
        folder.file(QStringLiteral("none.mdb")), folder.file(QStringLiteral("tmpprice.dat")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.mdb"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("tmpprice.dat"))));
}

} // namespace
