#include "updates/compressed_file.h"

#include "platform/files.h"
#include "platform/message_service.h"
#include "shell/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <new>
#include <zlib.h>

namespace {

constexpr int kTrailerLength = 17;
constexpr int kPadLength = 5;
constexpr int kSizeFieldLength = 12;

// Deflate codes at best 258 bytes in two bits (the longest match with one-bit length and distance
// codes), so a stream of n bytes never inflates to more than 1032 * n bytes.
constexpr qint64 kDeflateMostPerByte = 1032;

// The error numbers these procedures leave in errorCode for a reported failure; the box says in
// the program's own words what failed.
constexpr int32_t kInvalidArgument = 5;
constexpr int32_t kOverflow = 6;
constexpr int32_t kOutOfMemory = 7;
constexpr int32_t kSubscriptOutOfRange = 9;
constexpr int32_t kTypeMismatch = 13;
constexpr int32_t kPathFileAccess = 75;
constexpr int32_t kPathNotFound = 76;

// Shows the box the error handler of both procedures raises and leaves the number in errorCode.
bool Report(int32_t number, const QString& description, int32_t& errorCode)
{
    platform::MsgBox(ProgramFileName() + QStringLiteral(" caused the following error :\n\nError Number = ")
            + QString::number(number) + QStringLiteral("\nError Description = ") + description,
        platform::MsgOk | platform::MsgExclamation, QStringLiteral("  Error  -  ") + description);
    errorCode = number;
    return false;
}

// A file as the boxes name it.
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The size field's text as a 32-bit integer, the way the program converted it: blanks around
// it and a sign allowed, digits only; 0 when it converts, else the error number (not a number,
// or out of range).
int32_t ParseSize(const QByteArray& field, qint64& size)
{
    const QByteArray text = field.trimmed();
    int at = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        ++at;
    }
    if (at == text.size())
        return kTypeMismatch;
    qint64 value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return kTypeMismatch;
        value = value * 10 + (c - '0');
        // At most 11 digits stand in front of the 0x00, so this never wraps.
        if (value > qint64(std::numeric_limits<int32_t>::max()) + 1)
            return kOverflow;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return kOverflow;
    size = value;
    return 0;
}

// UncompressBytes for data that the boxes call what ("the compressed data", "the compressed
// file C:\...\tmpprice.dat").
bool Uncompress(QByteArray& source, QByteArray& destination, int32_t& errorCode, int32_t uncompressedSize,
    const QString& what)
{
    errorCode = 0;
    qint64 n = source.size();
    if (n == 0)
        return true;

    qint64 size = uncompressedSize;
    if (uncompressedSize == -1) {
        if (n < kTrailerLength)
            return Report(kSubscriptOutOfRange,
                QStringLiteral("%1 is too short (%2 bytes) to end in its %3-byte size trailer.")
                    .arg(what)
                    .arg(n)
                    .arg(kTrailerLength),
                errorCode);
        const char* trailer = source.constData() + (n - kTrailerLength);
        for (int i = 0; i < kPadLength; ++i) {
            if (trailer[i] != '\0') {
                errorCode = -1;
                return false;
            }
        }
        const QByteArray field(trailer + kPadLength, kSizeFieldLength);
        const qsizetype end = field.indexOf('\0');
        if (end < 0)
            return Report(kInvalidArgument,
                QStringLiteral("The size field at the end of %1 has no end mark.").arg(what), errorCode);
        if (const int32_t error = ParseSize(field.left(end), size)) {
            const QString digits = QString::fromLatin1(field.left(end));
            return Report(error,
                error == kTypeMismatch
                    ? QStringLiteral("The size field at the end of %1 holds no whole number (\"%2\").")
                          .arg(what, digits)
                    : QStringLiteral("The size at the end of %1 is out of range (%2).").arg(what, digits),
                errorCode);
        }
        source.truncate(n - kTrailerLength);
        n = source.size();
    }

    // The size is checked against the stream before a buffer is made for it: a damaged trailer
    // must neither allocate gigabytes nor pass off a zero-filled tail as the file.
    if (size < 0)
        return Report(kSubscriptOutOfRange,
            QStringLiteral("The size of %1 once expanded is negative (%2).").arg(what).arg(size), errorCode);
    if (size > n * kDeflateMostPerByte) {
        errorCode = Z_DATA_ERROR;
        return false;
    }
    const QString tooLarge = QStringLiteral("%1 would expand to %2 bytes, more than the %3 bytes this "
                                            "program expands.")
                                 .arg(what)
                                 .arg(size)
                                 .arg(kMaxUncompressedSize);
    if (size > kMaxUncompressedSize)
        return Report(kOutOfMemory, tooLarge, errorCode);

    QByteArray inflated;
    try {
        inflated = QByteArray(qsizetype(size), '\0');
    } catch (const std::bad_alloc&) {
        return Report(kOutOfMemory,
            QStringLiteral("There is not enough memory to expand %1 (%2 bytes).").arg(what).arg(size),
            errorCode);
    }
    uLongf length = uLongf(size);
    errorCode = uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length,
        reinterpret_cast<const Bytef*>(source.constData()), uLong(n));
    if (errorCode == Z_OK && qint64(length) != size)
        errorCode = Z_DATA_ERROR;
    if (errorCode != Z_OK)
        return false;
    destination = std::move(inflated);
    return true;
}

} // namespace

bool UncompressBytes(
    QByteArray& source, QByteArray& destination, int32_t& errorCode, int32_t uncompressedSize)
{
    return Uncompress(
        source, destination, errorCode, uncompressedSize, QStringLiteral("the compressed data"));
}

bool UncompressFile(const QString& sourcePath, const QString& targetPath, int32_t& errorCode, bool overwrite)
{
    errorCode = 0;
    if (sourcePath.isEmpty() || targetPath.isEmpty())
        return false;
    if (!platform::fileExists(sourcePath))
        return false;
    const bool targetExists = platform::fileExists(targetPath);
    if (targetExists && !overwrite)
        return false;
    // A failed expansion must leave no target: the download looks for the file to know whether
    // it worked. A delete that fails shows up when the target is written.
    if (targetExists)
        QFile::remove(platform::resolveExisting(targetPath));

    const QString source = platform::resolveExisting(sourcePath);
    const QString what = QStringLiteral("the compressed file ") + Shown(source);
    QByteArray compressed;
    {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return Report(kPathFileAccess,
                QStringLiteral("The compressed file %1 could not be read: %2")
                    .arg(Shown(source), file.errorString()),
                errorCode);
        const qint64 length = file.size();
        // An empty file has no last byte to size the buffer by.
        if (length == 0)
            return Report(kSubscriptOutOfRange,
                QStringLiteral("The compressed file %1 is empty.").arg(Shown(source)), errorCode);
        const QString tooLarge = QStringLiteral(
            "The compressed file %1 is larger (%2 bytes) than any file this program expands.")
                                     .arg(Shown(source))
                                     .arg(length);
        if (length > qint64(compressBound(uLong(kMaxUncompressedSize))) + kTrailerLength)
            return Report(kOutOfMemory, tooLarge, errorCode);
        try {
            compressed = file.readAll();
        } catch (const std::bad_alloc&) {
            return Report(kOutOfMemory,
                QStringLiteral("There is not enough memory to read the compressed file %1.")
                    .arg(Shown(source)),
                errorCode);
        }
        if (compressed.size() != length)
            return Report(kPathFileAccess,
                QStringLiteral("The compressed file %1 could not be read whole: %2")
                    .arg(Shown(source), file.errorString()),
                errorCode);
    }

    QByteArray expanded;
    if (!Uncompress(compressed, expanded, errorCode, -1, what))
        return false;
    compressed = QByteArray();

    const QString target = platform::resolveExisting(targetPath);
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return Report(kPathNotFound,
            QStringLiteral("The folder %1 for the expanded file does not exist.")
                .arg(Shown(QFileInfo(target).absolutePath())),
            errorCode);
    QString error;
    if (!platform::writeFileAtomic(target, expanded, &error))
        return Report(kPathFileAccess, error, errorCode);
    return true;
}
