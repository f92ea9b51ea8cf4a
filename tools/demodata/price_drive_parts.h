#pragma once
// The belt-drive parts of the price list, numbered as the drive window's Use Drive texts carry
// them after their backslash, so that the workbench prices the drive it selected: the belt
// references of beltref.dta (and the matched pairs, "<reference> (2)", that a two-groove blower
// sheave takes), the sheaves as the pulley cross-reference shows them with the Maska numbers
// chosen ("1VP40 x 7/8", "BK60 (SDS)"; the light-duty sheaves, which Maska does not make, by
// their catalogue part "MVL30X12"), and the QD bushings by their catalogue numbers (inch and
// metric bores). Finished-bore sheaves need no bushing: their bushing numbers have no row.

#include <QString>

namespace platform {
class SqlDatabase;
}

namespace demodata {

// The one drive part the price list does not carry (quoted on request), so that the workbench
// shows how a drive prices without it.
constexpr const char* kDrivePartWithoutRow = "5VX2000 / 5V2000";

// Writes the drive parts into [Parts]; returns the number of rows.
int WriteDriveParts(platform::SqlDatabase& db);

} // namespace demodata
