#pragma once
// The altitude list altfile.dta of the data folder: pairs of place name (quoted; may be empty)
// and elevation in feet, comma separated, one pair a line. The selection windows list them
// after their own sea-level entry.

#include <QString>
#include <QStringList>

namespace demodata {

QStringList AltitudeFileLines();
// Throws std::runtime_error when the file cannot be written.
void WriteAltitudeFile(const QString& path);

} // namespace demodata
