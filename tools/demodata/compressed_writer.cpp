/*
 * Turns one file into the download format in memory: the content as a zlib stream, then a 17-byte
 * trailer that carries the uncompressed size. Failures go through one helper that fills the
 * optional reason, and the target is written only once all bytes are ready.
 */
#include "demodata/compressed_writer.h"

#include "platform/files.h"

#include <QFile>
#include <limits>
#include <zlib.h>

namespace {

bool Fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool CompressFileForDownload(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("%1 cannot be read: %2").arg(source, in.errorString()));
    const QByteArray content = in.readAll();
    // The reader takes the size as a signed 32-bit number.
    if (content.size() > std::numeric_limits<int32_t>::max())
        return Fail(error, QStringLiteral("%1 is too large for the download format").arg(source));

    // compressBound gives the worst-case size for the buffer. compress2 then overwrites length
    // with the bytes really used, so the buffer is cut down to it afterwards.
    uLongf length = compressBound(uLong(content.size()));
    QByteArray bytes(qsizetype(length), '\0');
    const int result = compress2(reinterpret_cast<Bytef*>(bytes.data()), &length,
        reinterpret_cast<const Bytef*>(content.constData()), uLong(content.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK)
        return Fail(error, QStringLiteral("%1 could not be compressed (zlib %2)").arg(source).arg(result));
    bytes.truncate(qsizetype(length));

    // The trailer: five 0x00 bytes, then the size in decimal digits ended by 0x00 in 12 bytes.
    QByteArray sizeField = QByteArray::number(content.size());
    // The size check above leaves at most 10 digits, so at least two 0x00 bytes follow: 1234 gives
    // 4 digits and 8 zeros.
    sizeField.append(QByteArray(12 - sizeField.size(), '\0'));
    bytes.append(QByteArray(5, '\0'));
    bytes.append(sizeField);
    return platform::writeFileAtomic(target, bytes, error);
}
