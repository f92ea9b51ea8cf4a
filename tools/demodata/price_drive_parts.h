#pragma once
// The sheaves and bushings of the price list, numbered as the drive window's Use Drive texts
// carry them after their backslash, so that the workbench prices the drive it selected: the
// sheaves as the pulley cross-reference shows them with the Maska numbers chosen ("1VP40 x 7/8",
// "BK60 (SDS)"; the light-duty sheaves, which Maska does not make, by their catalogue part
// "MVL30X12"), and the QD bushings by their catalogue numbers (inch and metric bores).
// Finished-bore sheaves need no bushing: their bushing numbers have no row. The belts are listed
// with the other parts, by the codes the drive search builds (the text before the backslash).

#include <QString>

namespace platform {
class SqlDatabase;
}

namespace demodata {

// Writes the drive parts into [Parts]; returns the number of rows.
int WriteDriveParts(platform::SqlDatabase& db);

} // namespace demodata
