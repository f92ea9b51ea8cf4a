#pragma once
// The saved pricing projects of the demo's price/order database: four quotations of the demo
// representative to the contractors of the customer cards, each on its own pricing basis and
// terms, with cart lines that name real rows of the price catalogue and are priced as the cart
// prices them (list price, the project's multiplier through RoundToCents, the mark-up through
// ApplyMarkUp) and totals stored as the cart's totals would store them.
//
// What each project shows (the cart window, its tests and screenshots rely on these):
// - kProjectClinic: multiplier 52, mark-up 30 by Method A, net 30 days, plus freight $425.
//   Fan groups 1, 2 and 4 (group 3 was deleted: a gap). Group 1, two plenum supply fans with
//   motor, drives, mounting, a VFD each, two sets of spring isolators per fan (an option in
//   another quantity than its fans) and a user line; group 2, a utility exhaust set turning
//   clockwise (rotation text in [Notes], the clockwise part number, the discharge-position
//   option carrying the arrangement in [Frame]); group 4, three inline return fans with
//   hanger kits (parts). Every line kind of the cart is in this project.
// - kProjectSchool: multiplier 48, mark-up 25 by Method B, "2% 10th, net 30", freight allowed.
//   Group 1, a DWDI blower priced with motor and drives but no duty (no CFM, SP or RPM);
//   group 2, six direct-drive roof exhausters whose unit cost the rep typed over (the quote
//   still follows the computed cost).
// - kProjectKitchen: inactive; multiplier 55, mark-up 22 by Method A, upon delivery, plus
//   freight $180. A restaurant upblast exhauster and its roof curb.
// - kProjectOffices: only other vendors' items, no fan; list prices (multiplier 100), mark-up
//   15 by Method B, cash in advance, freight allowed.
// Tags and weights are on every fan; [Tag Quantity] on the fans that have several.
//
// Beside them, the projects that fill the project finder's list (DemoListedProjectNames): a
// dozen active early quotations from June to December with items by others only, among them
// references that share a word ("Lakeshore"), the companies of the cards again, one reference
// (kProjectNoRoomForCopy) too long for " [Copy]" to fit the 50-character column, one with a
// quote (kProjectWithQuote); an inactive lost budget (kProjectLost); and a temporary project
// ([System] true) of a cart never saved, which the start-up clears and the finder never lists.

#include "demodata/demo_folder.h"

#include <QStringList>

namespace platform {
class SqlDatabase;
}

namespace demodata {

inline constexpr const char* kProjectClinic = "Riverside Medical Clinic - AHU and exhaust";
inline constexpr const char* kProjectSchool = "Westgate Middle School - Phase 2";
inline constexpr const char* kProjectKitchen = "Lakewalk Hotel Kitchen Exhaust";
inline constexpr const char* kProjectOffices = "Capitol Square Offices - by others";

inline constexpr const char* kProjectNoRoomForCopy = "Red Wing Riverfront Senior Living - Building C";
inline constexpr const char* kProjectWithQuote = "O'Hara Veterinary Clinic - Kennel Exhaust";
inline constexpr const char* kProjectLost = "Winona Warehouse - Budget (lost to competitor)";
inline constexpr const char* kProjectUnsaved = "Dec 11, 2026 4:18:52 PM";

// The four [Reference] names, in the order written.
QStringList DemoProjectNames();
// The projects of the finder's list, the inactive and the temporary one, in the order written
// after the four.
QStringList DemoListedProjectNames();

// Writes the projects into a database whose price catalogue is filled; a new installation
// (options.firstRun) has none. Returns the number of projects written. Throws
// platform::DbError, or std::runtime_error when a catalogue row the projects name is missing.
int WritePriceProjects(platform::SqlDatabase& db, const DemoOptions& options);

// Adds a project of exactly `lines` [Order Details] lines (1 or more) to a database that holds
// the clinic project, for benchmarks of large projects: the clinic's [Orders] row under the
// reference "Generated project of N lines", its fan groups copied over and over in their order
// and numbered 1, 2, 3 ... (the last copy cut where the count is reached), and its other-maker
// items, with the totals of those lines stored in its row. Returns the new [Order ID]. Throws
// platform::DbError, or std::runtime_error when the clinic project is missing.
qint64 AddGeneratedProject(platform::SqlDatabase& db, int lines);
// The reference of that project.
QString GeneratedProjectName(int lines);

} // namespace demodata
