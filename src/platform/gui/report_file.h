#pragma once
// The page file (".RDF"): a report's pages as our own versioned, zlib-compressed list of page
// items, which the preview and the command line open again.
//
//   header (24 bytes, little-endian): magic "ZRDF", format version (u16), reserved (u16),
//   size of the page list unpacked (u32), size packed (u32), CRC-32 of the packed bytes (u32),
//   reserved (u32); then the packed page list (zlib). The page list: page count (u32); per page
//   paper width and height in twips (f64), item count (u32); per item its kind (u8), box (4 x f64),
//   texts and data as length (u32) + bytes, colours as ARGB (u32), flags.
//
// The reader believes nothing it has not checked against the file: magic, version, the packed
// size against the file's length, the checksum, the unpacked size, and every count and length
// against the bytes that remain. A truncated, damaged or foreign file is refused with the reason.
// The items are data only (texts, boxes, pictures, SVG); nothing in a page file is ever run.

#include "platform/gui/report_page.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

inline constexpr quint16 kPageFileVersion = 1;

QByteArray EncodePageFile(const QList<Page>& pages);
// False with the reason in *error when the bytes are not a page file this program can read.
bool DecodePageFile(const QByteArray& bytes, QList<Page>* pages, QString* error);

// Writes through a temporary file renamed over the target when complete.
bool SavePageFile(const QString& path, const QList<Page>& pages, QString* error = nullptr);
// The reason names the file.
bool LoadPageFile(const QString& path, QList<Page>* pages, QString* error = nullptr);

} // namespace platform
