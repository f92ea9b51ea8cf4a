#pragma once
// The series file SERIES.DTA of the demo data folder: one record per series of the demo
// catalogue and one per product line that the product tree shows without a performance
// selection. Fields: code, name, certification flag (0 AMCA sound and air, 1 air only, 2 none),
// hidden flag, description, help topic and group.
//
// Groups follow the catalogue: duct and inline series under "Indoor - Ducted", roof-mounted ones
// under "Rooftop", the housed, plenum and utility blowers under "Inside HVAC Equipment". The
// duct blower, roof exhauster and fresh-air supply families carry the special group values that
// make their fixed families in the tree (785, 5785, 485, 385 for RKR, 985 for RKE, 285); 785INS
// has group 0, since the 785 family lists it. The wall fans (VDD, DDQ, MW, NG: groups 44 to 77)
// and the products sold without a selection (ceiling, bathroom, inline, HVLS and circulator fans
// in groups 8 to 13) complete the tree.

#include <QString>

namespace demodata {

// Writes dataFolder/SERIES.DTA. Throws std::runtime_error when it cannot be written.
void WriteSeriesFile(const QString& dataFolder);

} // namespace demodata
