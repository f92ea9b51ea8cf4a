#pragma once
// The one door from the rest of the program into pricing: the selection windows, the product
// list and the main window's pricing commands hand the current selection to the cart here.

#include <QString>

// Warns once per run when the price data is out of date, sends a user who never entered a
// multiplier to the pricing preferences, empties [Zephal Transfer] and (unless transferNothing)
// writes the current selection and drive result into it as its one row, keeping its key in
// gTransfer.Id. Emptying and writing are one transaction: a failure shows its text, leaves the
// table as it was and does not open the cart. With show, the cart window then opens modally
// (gBenchGroupId -1, gFromSelectionScreen set); openProject goes to gOpenProjectOnActivate.
//
// Read: gSelSeries, gSelModel, gSelCfm, gSelSp, gSelRpm, gSelBhp, gSelStaticEfficiency,
// gRotationText, the drive result (gDrive.MotorHp ... gDrive.MotorFrame), gOrderId, gDataVersion,
// gLatestDataVersion, gDefaultMultiplier; and the shaft diameter in inches of the blower
// selection window when the drive result has none. Series "E" becomes "EBD" with the bearing
// suffix on the model (the bearing dialog asked up to 1000 RPM and 0.75 BHP).
void TransferSelectionToCart(bool show, bool transferNothing, bool openProject);
