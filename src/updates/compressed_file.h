#pragma once
// The maker's compressed download format (tmpprice.dat, ZXTrans.Zip): one zlib stream followed by
// a 17-byte trailer, five 0x00 bytes and a 12-byte size field (the uncompressed length in decimal
// ASCII digits, ended by 0x00; what follows that 0x00 is ignored).

#include <QByteArray>
#include <QString>
#include <cstdint>

// The largest uncompressed file the reader allocates, in bytes. The download holds a price or
// availability database of a few megabytes; a trailer claiming more is refused before a buffer is
// made for it.
inline constexpr int32_t kMaxUncompressedSize = 512 * 1024 * 1024;

// Restores compressed bytes. With uncompressedSize -1 the size comes from the trailer and source
// is shortened by the 17 trailer bytes in place; any other value takes the whole of source as the
// stream and that value as the size. An empty source returns true at once.
// errorCode: 0 on success; -1 when the trailer's five 0x00 bytes are missing; zlib's code when
// inflating fails (-5 for a stream holding more bytes than the size, -3 for a damaged stream or
// one yielding fewer bytes than the size, the size being more than deflate can yield from the
// stream refused as such before allocating). These are silent. Every other failure (source of 1
// to 16 bytes, a size field without digits or without its 0x00, a negative size or one past
// 32 bits or past kMaxUncompressedSize, no memory) shows the run-time error box and leaves its
// error number in errorCode. destination is replaced only on success.
bool UncompressBytes(
    QByteArray& source, QByteArray& destination, int32_t& errorCode, int32_t uncompressedSize = -1);

// Expands the compressed file sourcePath into targetPath (found and replaced without regard to
// letter case). False, silently, for an empty path, a missing source, or an existing target
// without overwrite (the target then stays as it was). An existing target is deleted before the
// source is read, so that a failed expansion leaves none; the new target is written through a
// temporary file renamed when whole. An empty or unreadable source and a target that cannot be
// written show the run-time error box; a failure of UncompressBytes is reported by it alone.
bool UncompressFile(const QString& sourcePath, const QString& targetPath, int32_t& errorCode, bool overwrite);
