#pragma once
// Genuine Windows metafiles of the demo drawings, as the maker's catalogue ships them: an SVG
// drawing is played through Qt's SVG renderer into metafile records written with libuemf, so the
// lines, fills and texts stay vector records (polylines, polygons, text with its font).

#include <QByteArray>

namespace demodata {

enum class MetafileKind { PlaceableWmf, PlainWmf, Emf };

// The SVG document (its own width and height, in pixels at 96 per inch) as a metafile of that
// kind. A placeable WMF and an EMF give their size in their header; a plain WMF sets its window
// in twips, as programs wrote one for pasting. Throws std::runtime_error when the SVG cannot be
// read or the metafile not built.
QByteArray SvgToMetafile(const QByteArray& svg, MetafileKind kind);

} // namespace demodata
