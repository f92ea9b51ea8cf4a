#pragma once
// The demo projects that show the cart's order output: each has its shipping fields filled (ship
// to, ship via, purchase order, instructions, dates) and belt-drive fans priced with motor and
// drives.
// - kOrderExportProject: "60 Cycle" unticked (an export job on 50 Hz power); two fans with duty.
// - kOrderGarageProject: "1725" unticked; a roof exhauster with its duty and a utility set whose
//   airflow was never entered (pressure only, no fan speed): the incomplete fan, which stops
//   Print and the e-mailed order and leaves the preview without printing.
// - kOrderQuoteProject: a reference holding a quote (an apostrophe); two fans with duty.

#include <QStringList>

namespace platform {
class SqlDatabase;
}

namespace demodata {

inline constexpr const char* kOrderExportProject = "Maple Ridge Arena - Dehumidifier Fans (50 Hz)";
inline constexpr const char* kOrderGarageProject = "Pinecrest Mall - Garage Exhaust Order";
inline constexpr const char* kOrderQuoteProject = "St. Mary's Hospital - Lab Exhaust Order";

// The three [Reference] names, in the order written.
QStringList OrderOutputProjectNames();

// Writes the projects into a database whose price catalogue is filled; throws std::runtime_error
// when a catalogue row they name is missing.
void WriteOrderOutputProjects(platform::SqlDatabase& db);

} // namespace demodata
