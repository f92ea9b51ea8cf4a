#pragma once
// Discharge and rotation arrangements of the utility blowers that are sold by arrangement (the
// 885 series, the GK utility sets and the GK restaurant sets): the look-up table of their
// drawings (Database/Rotation.Dbf), one drawing per arrangement in the data folder's drawing
// folder, and the small pictures the arrangement pickers show in the icons folder.
//
// Rotation.Dbf keys: the arrangement caption, a blank and the model ("DB CW 810"); the GK sizes
// 30, 33 and 36 are built with the larger base and are keyed with a further " AW"
// ("BHD CCW GK-30 AW"). The restaurant sets have the two arrangements "RM CCW" and "RM CW".

#include "platform/dbf_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace demodata {

// The eight discharge and rotation captions of the 885 and GK pickers, in picker order.
const QStringList& UtilityArrangements();
// The two captions of the restaurant picker.
const QStringList& RestaurantArrangements();

// Drawing file (drawing folder) of an arrangement: family "885" or "GK"; `largeBase` for the
// GK sizes 30 to 36 ("GK_BHD_CCW_AW.wmf"). The restaurant sets use the series drawings
// GKRMCCW.wmf and GKRMCW.wmf.
QString ArrangementDrawingName(const QString& family, const QString& caption, bool largeBase = false);
// Picture of an arrangement in the icons folder, as a picker shows it: "arr_" + family ("885",
// "GK" or "GKRM") + "_" + the caption with "_" for the blank + ".jpg" ("arr_GK_THD_CCW.jpg",
// "arr_GKRM_RM_CW.jpg").
QString ArrangementPictureName(const QString& family, const QString& caption);

// The drawing of an arrangement as an SVG document (960 x 600 px).
QByteArray ArrangementDrawingSvg(const QString& family, const QString& caption, bool largeBase = false);

// Rotation.Dbf: MODEL (the key) and DRAWING, for every model of the 885, GK, GKAW, GKRM and
// GKRMAW series.
platform::DbfTable RotationTable();

// Writes the drawings into drawing/ and the pictures into icons/ of the data folder (both made
// when missing). Throws std::runtime_error when a file cannot be written. Needs a
// QGuiApplication (the pictures are rendered).
void WriteArrangementPictures(const QString& dataFolder);

} // namespace demodata
