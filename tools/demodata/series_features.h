#pragma once
// SerFeatr.Dbf, the series features table of the catalogue folder: one row per series of the
// demo catalogue and of the main window's AMCA menu, read by the series picker (features and
// common text, rich text), the results grid (AMCA_PRI), the AMCA rating window and the
// submittal (certification flags, statements, catalogue, heading, sub-heading, notes, ETL).
//
// Every field is a character field of at most 254 characters: the table layer reads no memo
// files, so the rich texts are kept short enough to fit (the writer refuses one that does not).
// The certification statements are plain text whose first line is their heading.

#include "platform/dbf_file.h"

#include <QString>

namespace demodata {

// The series whose AMCA_AIR is empty (Null): a series without certification whose row was
// added before the flag was kept; readers take it as not certified.
constexpr const char* kSeriesWithoutAirFlag = "585C";

// The rows as they are written, in catalogue order, the AMCA menu's series that the demo
// catalogue does not sell ("685-2", "585-2") last.
platform::DbfTable SeriesFeaturesTable();

// Writes SerFeatr.Dbf into the catalogue folder. Throws platform::DbError.
void WriteSeriesFeatures(const QString& databaseFolder);

} // namespace demodata
