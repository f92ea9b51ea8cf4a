#pragma once
// Writes a complete demo program folder for the fan program: Setup.Dta and the markers of the
// program folder, zephal.dta with the catalogue tables, the curve, sound, dimension, altitude
// and centre-line files, the price/order database, the pictures, the sample reports and the help
// documents, the coil program's folder, and an earlier version's program folder (Zephal12) to
// migrate from and import projects from.

#include "demodata/demo_catalogue.h"

#include <QList>
#include <QString>

namespace demodata {

struct DemoOptions {
    // As a new installation: no Configed.Cfg and no price-region marker, an empty company
    // record, no customers, favourites or pricing preferences; the first-run dialog then runs.
    bool firstRun = false;
    // Scheme and host of the maker's web site, for the series pages of the price database.
    QString webHost = QStringLiteral("https://www.tarno.example");
    // A larger maker's catalogue, for benchmarks; the demo's own by default (demo_catalogue.h).
    CatalogueScale catalogue;
    // Projects of these many [Order Details] lines, added to the price/order database after the
    // demo's own (AddGeneratedProject); none by default.
    QList<int> projectLines;
};

// The options of the large size the benchmarks measure beside the demo's: a maker of 5,474
// models with curves (each size of a series in two models, each belt-driven series four times,
// more than 50 series in one tree group) and projects of 48, 498 and 4,998 lines.
DemoOptions LargeDemoOptions();

struct DemoSummary {
    int series = 0;
    int blowers = 0;
    int curveModels = 0;
    int directDriveModels = 0; // rows of DDModels.dbf
    int motors = 0;
    int options = 0;
    int parts = 0;
};

// The file that marks a folder as written by this generator (in the program folder).
QString DemoMarkerFileName();
// True when the folder holds that marker.
bool IsDemoFolder(const QString& folder);

// Writes the demo folder. The folder may be missing or empty; a folder this generator wrote
// before is emptied and written anew; any other folder with content is refused. Throws
// std::exception (std::runtime_error, platform::DbError) with a message naming what failed.
void WriteDemoFolder(const QString& folder, const DemoOptions& options, DemoSummary* summary = nullptr);

// One line that says what was written.
QString SummaryLine(const QString& folder, const DemoOptions& options, const DemoSummary& summary);

} // namespace demodata
