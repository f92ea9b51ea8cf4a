#pragma once
// The demo project that shows the printed order in all its forms (kOrderFormsProject), its
// shipping fields filled and both motor boxes ticked:
// - fan 1: two fans, notes equal to the model, three drive lines (the third prints only in the
//   totals), maker-use texts with a backslash, one without and one "not used", an option whose
//   frame text prints after its description;
// - fan 2: notes other than the model, "Drives" at price 0 (mounted with the motor, call for
//   quote), a motor priced 0, options indexed for the series only;
// - fan 3: 3 turns open, motor position 2, every drive component "not used";
// - fan 4: so many parts that its page runs over.
// Every motor is one the workbench restores (four-pole TEFC 460 V in the blower's range).

#include <QStringList>

namespace platform {
class SqlDatabase;
}

namespace demodata {

inline constexpr const char* kOrderFormsProject = "Harbourfront Condominiums - Mechanical Order";

// The [Reference] names written, in order.
QStringList OrderProjectNames();

// Writes the project into a database whose price catalogue is filled; throws std::runtime_error
// when a catalogue row it names is missing.
void WriteOrderProjects(platform::SqlDatabase& db);

} // namespace demodata
