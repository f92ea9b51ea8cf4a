#pragma once
// The shaft and bearing table of the shaft calculator (Database/sftbrgdt.dbf) and the photos of
// the bearing arrangements it shows (photo/singleP.bmp, 2brtwinP.bmp, 3brtwinP.bmp,
// XQJ-SBP.bmp): one row per series, arrangement, wheel size and offered shaft diameter.

#include "platform/dbf_file.h"

#include <QString>

namespace demodata {

platform::DbfTable ShaftBearingTable();
// Writes the table into the database folder and the four photos into the data folder's photo
// folder.
void WriteShaftBearingData(const QString& databaseFolder, const QString& dataFolder);

} // namespace demodata
