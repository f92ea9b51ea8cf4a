#pragma once
// The demo project for the submittals: one pricing project whose fans, in their groups, show
// every way a submittal page comes out.
//   1  a belt-drive utility set (GK) on a two-pole (3450 RPM) motor, two units (tag quantity),
//      with more options that have option pages than a submittal prints, one of them with a name
//      too long for the block's 9-point type, and a user line
//   2  a fixed-drive roof exhauster (PG), sold with its motor, drive data hidden, with user notes
//   3  a plenum fan of an "XQJ-" size on a six-pole (1200 RPM) motor, motor data hidden
//   4  a direct-drive EC plenum fan (XQJDP) turned below its motor's speed
//   5  a direct-drive EC metric plenum fan (KTZ-D), likewise
//   6  the model whose [Blowers] row names no drives, on a four-pole (1725 RPM) motor
//   7  a belt-drive fan priced without a duty (no submittal until it has one)
//   8  a ceiling exhaust product sold without a selection: one page graphic
//   9  a destratification fan sold without a selection: numbered page graphics, page 3 missing
// The page graphics of groups 8 and 9 are written into the icons folder.

#include <QString>

namespace platform {
class SqlDatabase;
}

namespace demodata {

inline constexpr const char* kProjectSubmittals = "Westbrook Research Labs - Submittal Set";
// The products of groups 8 and 9.
inline constexpr const char* kSubmittalSingleGraphicSeries = "GQF";
inline constexpr const char* kSubmittalSingleGraphicModel = "CE-80";
inline constexpr const char* kSubmittalNumberedSeries = "6J";

// Writes the project into a database whose price catalogue is filled; returns its [Order ID].
// Throws std::runtime_error when a catalogue row it names is missing.
qint64 WriteSubmittalProject(platform::SqlDatabase& db);

// Writes the page graphics of its products into the icons folder; throws std::runtime_error when
// a file cannot be written.
void WriteSubmittalProductPages(const QString& iconsFolder);

} // namespace demodata
