#pragma once
// Brings a price/order database of an older release up to the layout the program reads. Runs at
// every start, right after the database is opened and before the [Settings] row is loaded;
// every step first tests whether it is still needed, so an upgraded database is left as it is.

#include "platform/sql_database.h"

#include <QString>

// Works on gPriceDb (and gPriceDbPath, gAppPath for the waiting price update tmpPrice.mdb).
// The first failing step ends the run with the error box "UpdateDATAErr:  " and the database
// engine's description; what earlier steps changed stays, so the next start repeats only what
// is still missing.
void UpgradePriceDatabase();

// The steps themselves, in their order, on any open database; the first failure throws
// platform::DbError. appPath is the program folder in which tmpPrice.mdb may wait.
void UpgradePriceDatabaseSteps(platform::SqlDatabase& db, const QString& appPath);

// Why the waiting tmpPrice.mdb at path is not taken as a price update (damaged, not a database,
// holding a view, without a [Settings] row, or blank: no row in any of [Blowers],
// [Motors], [Options] and [Parts]); an empty text when it is sound. Both the copy above and the
// merge read the file only after this check.
QString CheckPriceUpdateFile(const QString& path);
