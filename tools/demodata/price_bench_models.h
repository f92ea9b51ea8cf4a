#pragma once
// The price-list-only fans of the cart workbench: the direct-drive series whose model codes
// carry their motor, sizes of the spun-aluminium roof exhausters the curves do not cover, a
// belt-drive line and the square inline fans sold without their [Series] settings, and the odd
// rows the catalogue has always had (a model sold without its motor, one that cannot be mounted
// at the factory, missing descriptions and ranges). None of them has a performance curve: they
// are chosen on the workbench only.

#include <QStringList>

namespace platform {
class SqlDatabase;
}

namespace demodata {

// The series whose model codes carry the motor (horsepower, voltage, multi-voltage suffix).
const QStringList& MotorisedBenchSeries();

// Series sold from the price list whose [Blowers] rows have no [Series] row.
const QStringList& SeriesWithoutSeriesRow();

// Rows the workbench's rules single out.
constexpr const char* kWallSeries = "MW"; // phase and configuration filters
constexpr const char* kUsOnlyModel = "MW16-0150M"; // sold under the US price list only
constexpr const char* kCanadaOnlyModel = "MW16-0075P"; // 575 V: the Canadian list only
constexpr const char* kModelWithoutMotor = "VJN100-UB"; // drives priced, motor by others
constexpr const char* kModelWithoutMounting = "VJN090-UB";
constexpr const char* kModelWithoutDescription = "VJN100-DB";
constexpr const char* kModelWithoutMinimumHp = "VJN420-DB"; // and a largest motor of 25 HP
constexpr const char* kModelWithNullVfd = "Q16-2";
// The models of the motorised series written here (the catalogue's own KTZ-D plenum fans are
// named by wheel size, without a motor code).
QStringList MotorCodedModels();
// A belt-drive model listed in two shaft diameters (its series shows shaft sizes).
QString TwoShaftModel();

// The options of the bench series: the direct-drive accessories by wheel size, the damper
// actuator of the shuttered wall fans (reference "MDX"), the speed control of the "V" square
// fans and the radiation damper of two cabinet-fan sizes. After the catalogue's options.
void WriteBenchOptions(platform::SqlDatabase& db);
// Files of the data folder the workbench reads: the pictures of options, roof curbs and wall
// fans in icons/ and the UserAddedItems.dat marker that switches on user-added options.
void WriteWorkbenchFiles(const QString& dataFolder);

// The [Series] rows of the bench series (after the catalogue's own); their count.
int WriteBenchSeries(platform::SqlDatabase& db);
// Their [Blowers] rows, and the second shaft row of TwoShaftModel(); their count.
int WriteBenchBlowers(platform::SqlDatabase& db);

} // namespace demodata
