#include "updates/compressed_file.h"

#include "platform/files.h"
#include "platform/message_service.h"
#include "shell/globals.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

// The run-time errors these procedures report, with the numbers and texts the program has always
// shown for them.
struct RuntimeError {
    int32_t number;
    const char* description;
};
constexpr RuntimeError kInvalidArgument { 5, "Invalid procedure call or argument" };
constexpr RuntimeError kOverflow { 6, "Overflow" };
constexpr RuntimeError kOutOfMemory { 7, "Out of memory" };
constexpr RuntimeError kSubscriptOutOfRange { 9, "Subscript out of range" };
constexpr RuntimeError kTypeMismatch { 13, "Type mismatch" };
constexpr RuntimeError kPathFileAccess { 75, "Path/File access error" };
constexpr RuntimeError kPathNotFound { 76, "Path not found" };

// Shows the box the error handler of both procedures raises and leaves the number in errorCode.
bool Report(const RuntimeError& error, int32_t& errorCode)
{
    const QString description = QString::fromLatin1(error.description);
    platform::MsgBox(ProgramFileName() + QStringLiteral(" caused the following error :\n\nError Number = ")
            + QString::number(error.number) + QStringLiteral("\nError Description = ") + description,
        platform::MsgOk | platform::MsgExclamation, QStringLiteral("  Error  -  ") + description);
    errorCode = error.number;
    return false;
}

// The size field's text as a 32-bit integer, the way the program converted it: blanks around
// it and a sign allowed, digits only; nullptr when it converts.
const RuntimeError* ParseSize(const QByteArray& field, qint64& size)
{
    const QByteArray text = field.trimmed();
    int at = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        ++at;
    }
    if (at == text.size())
        return &kTypeMismatch;
    qint64 value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return &kTypeMismatch;
        value = value * 10 + (c - '0');
        // At most 11 digits stand in front of the 0x00, so this never wraps.
        if (value > qint64(std::numeric_limits<int32_t>::max()) + 1)
            return &kOverflow;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return &kOverflow;
    size = value;
    return nullptr;
}

} // namespace

bool UncompressBytes(
    QByteArray& source, QByteArray& destination, int32_t& errorCode, int32_t uncompressedSize)
{
    errorCode = 0;
    qint64 n = source.size();
    if (n == 0)
        return true;

    qint64 size = uncompressedSize;
    if (uncompressedSize == -1) {
        if (n < kTrailerLength)
            return Report(kSubscriptOutOfRange, errorCode);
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
            return Report(kInvalidArgument, errorCode);
        if (const RuntimeError* error = ParseSize(field.left(end), size))
            return Report(*error, errorCode);
        source.truncate(n - kTrailerLength);
        n = source.size();
    }

    // The size is checked against the stream before a buffer is made for it: a damaged trailer
    // must neither allocate gigabytes nor pass off a zero-filled tail as the file.
    if (size < 0)
        return Report(kSubscriptOutOfRange, errorCode);
    if (size > n * kDeflateMostPerByte) {
        errorCode = Z_DATA_ERROR;
        return false;
    }
    if (size > kMaxUncompressedSize)
        return Report(kOutOfMemory, errorCode);

    QByteArray inflated;
    try {
        inflated = QByteArray(qsizetype(size), '\0');
    } catch (const std::bad_alloc&) {
        return Report(kOutOfMemory, errorCode);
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

    QByteArray compressed;
    {
        QFile file(platform::resolveExisting(sourcePath));
        if (!file.open(QIODevice::ReadOnly))
            return Report(kPathFileAccess, errorCode);
        const qint64 length = file.size();
        // An empty file has no last byte to size the buffer by.
        if (length == 0)
            return Report(kSubscriptOutOfRange, errorCode);
        if (length > qint64(compressBound(uLong(kMaxUncompressedSize))) + kTrailerLength)
            return Report(kOutOfMemory, errorCode);
        try {
            compressed = file.readAll();
        } catch (const std::bad_alloc&) {
            return Report(kOutOfMemory, errorCode);
        }
        if (compressed.size() != length)
            return Report(kPathFileAccess, errorCode);
    }

    QByteArray expanded;
    if (!UncompressBytes(compressed, expanded, errorCode, -1))
        return false;
    compressed = QByteArray();

    const QString target = platform::resolveExisting(targetPath);
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return Report(kPathNotFound, errorCode);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(expanded) != expanded.size() || !file.commit())
        return Report(kPathFileAccess, errorCode);
    return true;
}
