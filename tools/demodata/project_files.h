#pragma once
// Project files in the Reports folder: one of the demo's own projects exported by the program's
// writer, and one as another installation would have sent it (its fan groups not starting at 1,
// a multi-line text holding quotes and commas, a reference that fills its column).

#include <QString>

namespace demodata {

// Writes both files into reportsFolder from the price/order database at priceDbPath; a
// database without the demo's projects (a first-run folder) gets none.
void WriteProjectFiles(const QString& reportsFolder, const QString& priceDbPath);

} // namespace demodata
