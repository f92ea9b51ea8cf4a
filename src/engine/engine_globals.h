#pragma once
// Module-wide state of the catalogue and rating engine that several windows read or write: the
// current selection's duty and operating point, and the plenum-fan wizard's answers that the
// rating of plenum models applies. The shell's globals (folders, preferences, databases, the
// wizard's two switches) are in shell/globals.h.

#include <QString>
#include <array>
#include <cstdint>

// The current selection: duty and operating point (CFM, in. wg, rpm), single precision as the
// windows hold them.
extern float gSelCfm;
extern float gSelSp;
extern float gSelRpm;

// The current selection's series and model (the fan whose drawing, dimensions and sound the
// windows ask for).
extern QString gSelSeries;
extern QString gSelModel;

// The discharge/rotation arrangement chosen last in a picker of the blower selection (the cart
// uses the pickers too): its drawing file name with extension ("" when none), its key (shown as
// the model in the drawing window's caption) and its rotation and discharge text ("CCW" in it
// marks counter-clockwise rotation).
extern QString gArrangementDrawing;
extern QString gArrangementKey;
extern QString gRotationText;
// The memory of the last arrangement stored: its family ("GK" or "885"; "" before the first),
// its index + 1 (0 before the first) and the model it was chosen for. It preselects the next
// pick of the same family and lives for the run of the program.
extern QString gArrangementFamily;
extern int16_t gArrangementIndex;
extern QString gArrangementModel;

// The drawing file that a remember-only call of ShowModelPicture found for the submittal; the
// submittal preparation empties it before the call.
extern QString gSubmittalPicture;
// The text of the last "not available" message of the picture look-up.
extern QString gMessageText;

// The plenum-fan wizard's answers (the switches gPlenumApplyOutletLoss and
// gPlenumApplyWallFactors are in shell/globals.h).
// Outlet duct loss at the design airflow gSelCfm, in. wg; grows with the square of the airflow.
extern double gPlenumOutletLoss;
// Wall-proximity factors on speed and brake horsepower, indexed by the wheel size number that
// follows "XQJ-" in the model name (0..36); 1 = no correction, which is what they hold until the
// wizard's wall step has filled them.
inline constexpr int kLastPlenumSize = 36;
extern std::array<double, kLastPlenumSize + 1> gPlenumRpmFactor;
extern std::array<double, kLastPlenumSize + 1> gPlenumBhpFactor;

// Puts the engine's globals back to their values at program start (tests start afresh).
void ResetEngineGlobals();
