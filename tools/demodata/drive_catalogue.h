#pragma once
// The belt-drive catalogue of the demo folder: variable-pitch motor sheaves (vpdrive.dta),
// fixed-pitch blower sheaves with their QD bushings (fpdrive.dta), belt references
// (beltref.dta), metric bushing replacements (bushingx.dta), bushing names (BUSHING.DTA), the
// pulley makers' cross-reference table (PulleyX.DBF) and the motor-position photos of the
// drive window. Standard 4L, B and 5VX sheave, bushing and belt sizes.

#include <QString>
#include <QStringList>

namespace demodata {

QStringList MotorSheaveLines(); // vpdrive.dta
QStringList BlowerSheaveLines(); // fpdrive.dta
QStringList BeltReferenceLines(); // beltref.dta
QStringList MetricBushingLines(); // bushingx.dta
QStringList BushingNameLines(); // BUSHING.DTA

// The five text files into the data folder.
void WriteDriveCatalogue(const QString& dataFolder);
// PulleyX.DBF into the catalogue database folder.
void WritePulleyXTable(const QString& databaseFolder);
// The motor-position photos that View Positions shows (photo/EDRVQ.JPG, photo/365GKDIQ.JPG).
void WriteMotorPositionPictures(const QString& dataFolder);

} // namespace demodata
