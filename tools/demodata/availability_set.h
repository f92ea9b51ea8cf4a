#pragma once
// The demo's availability download: ZXTrans.Zip in the update set, the maker's stock figures
// (a small SQLite database, compressed in the download format). Its [Settings] row carries the
// inventory date and the data version of the update set's price data, so that the first stock
// query of a demo run also fetches the price update.

#include <QDate>
#include <QString>

namespace demodata {

// The inventory date of the demo stock: the Monday of the week the demo folder is written.
QDate DemoInventoryDate();

// Writes the availability database (uncompressed) at path. Throws std::runtime_error naming
// what failed.
void WriteAvailabilityDatabase(const QString& path, int dataVersion, const QDate& inventoryDate);

// Writes ZXTrans.Zip into the remote folder of the update set. Throws std::runtime_error.
void WriteAvailabilityArchive(const QString& remoteFolder, int dataVersion);

} // namespace demodata
