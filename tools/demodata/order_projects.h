#pragma once
// The demo project that shows the printed order (kOrderFormsProject), its shipping fields filled
// and both motor boxes ticked: four belt-drive fans, each held as placing it from the workbench
// writes it (fan, four-pole TEFC 460 V motor within the blower's range, drives, rotation option):
// - fan 1: two fans of one tag with the user's notes and two options of the series;
// - fan 2: a roof exhauster with fan, motor, drives and rotation only;
// - fan 3: a larger utility set with one option;
// - fan 4: the smaller utility set again at another duty, with the user's notes.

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
