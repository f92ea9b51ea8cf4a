#pragma once
// The price/order database zepprice.mdb of the demo: the schema of the program, then the maker's
// price catalogue (series, blowers, motors, mounting, platforms, parts, options, drives, volume
// prices, cross reference, products sold without a selection) and the one [Settings] row.
// Four saved projects (price_projects.h). Canadian list prices are the US list times 1.33, rounded to $5.

#include "demodata/demo_folder.h"

#include <QString>
#include <QStringList>

namespace platform {
class SqlDatabase;
}

namespace demodata {

struct PriceDatabaseCounts {
    int series = 0;
    int blowers = 0;
    int motors = 0;
    int options = 0;
    int parts = 0;
};

// The pricing preferences of the [Settings] row. A new installation keeps the schema's
// defaults (multiplier 100 = list prices, no mark-up); the demo user is a representative who
// buys at 0.52 of list and marks up 30 % by Method A, net 30 days, plus freight.
struct SettingsRow {
    double multiplier = 52; // hundredfold
    double markUp = 30; // hundredfold
    int markUpMethod = 0; // 0 = Method A
    QString terms = QStringLiteral("Net 30 days from invoice date");
    QString freightTerms = QStringLiteral("Plus Freight");
    int validDays = 30;
    int sound = 2; // animations without sound
    bool motor = true; // carry the selected fan's motor to the workbench
    int dataVersion = 1202;
};

// [Series] rows that give only the printed catalogue's address (no series page, curves,
// drawings or installation guide).
const QStringList& CatalogueOnlySeries();
// The series whose drawings address ([CADURL]) stands without "https://", as "www.tarno...".
constexpr const char* kSeriesWithBareCadAddress = "E-2";
// The [Blowers] row whose "Drives" is Null.
constexpr const char* kModelWithoutDrivesFlag = "385-22";

// Creates the file (it must not exist yet) and fills it. Throws platform::DbError.
PriceDatabaseCounts WritePriceDatabase(const QString& path, const DemoOptions& options);
// Fills an empty database that has the schema; the same rows as above. The catalogue is that of
// options.catalogue, and options.projectLines adds its generated projects after all others.
PriceDatabaseCounts FillPriceDatabase(platform::SqlDatabase& db, const DemoOptions& options);

} // namespace demodata
