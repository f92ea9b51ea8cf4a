#pragma once
// The catalogue's pictures of the demo folder: a series picture and its thumbnail in icons/ for
// every series, a dimension drawing per series in drawing/ (under the metafile names the program
// looks up: some genuine metafiles, placeable and plain WMF and EMF, the others SVG), and photos
// in photo/ where the series pictures do not serve (the "R" photo name of the RV series, the
// model photos of the RV and 985 sizes).
//
// The names follow the program's picture look-up: a model without a drawing of its own shows
// drawing/<series name>.wmf, where the series name is the family's ("KXG" and "785INS" show the
// 785 drawing, "EF" the E drawing, the GK restaurant sets one drawing per rotation); a photo is
// icons/<series name>.JPG. Drawings carry the dimension letters of the family's SIZES.DTA
// records (A, B, C, ..., K the shaft, M the motor overhang).

#include "demodata/demo_catalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace demodata {

// The outline drawings; each labels the dimensions its family's SIZES.DTA records hold.
enum class DrawingFamily { HousedBlower, PlenumFan, InlineCabinet, MixedFlowInline, RoofUnit, WallFan };

DrawingFamily DrawingFamilyOf(const SeriesInfo& series);
// The drawing of a series as an SVG document (960 x 600 px); the note goes into the title block.
QByteArray SeriesDrawingSvg(const SeriesInfo& series, const QString& note = QString());
// The file names (without folder, with ".wmf") under which the series' drawing is looked up.
QStringList SeriesDrawingNames(const SeriesInfo& series);
// The name of the series picture in icons/ (the look-up's normalised series name).
QString SeriesPictureName(const QString& seriesCode);
// The wall fans' pictures are named by the accessory in the model name (the look-up's sub-model
// code): the drawing of a direct-drive wall fan is drawing/<code>_DD.wmf ("VDD.wmf" without
// one) in the direct-drive selection and drawing/<code>.wmf ("F.wmf") elsewhere, its photo
// photo/<code>Q.JPG ("F" without one; the motorized shutters show the photo of the gravity
// shutter). The drawings' names, with ".wmf", and the photos' names.
QStringList WallFanDrawingNames();
QStringList WallFanPhotoNames();

// Writes the pictures, thumbnails, photos and drawings into the data folder's icons, photo and
// drawing folders (made when missing). Throws std::runtime_error when a file cannot be written.
// Text needs fonts, so a QGuiApplication must exist.
void WriteModelPictures(const QString& dataFolder);

} // namespace demodata
