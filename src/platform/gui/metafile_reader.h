#pragma once
// Windows metafiles as the maker's catalogue ships its dimension drawings: WMF (with or without
// the placeable header that gives its size in inches) and EMF. Both are turned into an SVG
// document, so that a drawing stays vector on screen, on paper and in a PDF.
//
// A metafile comes from outside and the old libraries that play them trust it; every record is
// checked against the file's length before anything reads it, the counts are bounded, and
// records we do not draw are left out. A damaged file gives an empty result, never a crash.

#include <QByteArray>
#include <QString>

namespace platform {

enum class MetafileKind { None, Wmf, PlaceableWmf, Emf };

// The metafile kind of a file's first bytes (its header); None when it is no metafile.
MetafileKind SniffMetafile(const QByteArray& head);

// The metafile as an SVG document sized in pixels at 96 per inch; empty with the reason in *why
// when the file is damaged or draws nothing.
QByteArray MetafileToSvg(const QByteArray& bytes, QString* why = nullptr);

} // namespace platform
