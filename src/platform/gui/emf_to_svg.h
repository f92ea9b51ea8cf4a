#pragma once
// Enhanced metafiles (EMF) drawn as SVG by walking their records: the header's frame gives the
// size, and the drawing records a CAD program writes (lines, polylines, polygons, rectangles,
// ellipses, arcs, Béziers, paths, text) are drawn with their pens, brushes and fonts under the
// window/viewport mapping and the world transform. Bitmaps, regions, clipping and EMF+ comments
// are skipped, as is every record we do not know.

#include <QByteArray>
#include <QString>

namespace platform {

// The SVG document of an EMF file; empty with the reason in *why when the file is damaged.
QByteArray EmfToSvg(const QByteArray& bytes, QString* why = nullptr);

} // namespace platform
