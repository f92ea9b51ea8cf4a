#pragma once
// First phase of the coil performance engine (Form1.CmdCalculate_Click): the opening checks,
// reading the design window's entries into the engine state, the driving temperature
// difference, the finned-height and tubes-pulled checks, and the choice of the heat-transfer
// and pressure-drop test records with the factors taken from them.
//
// The window hides grid1, copies its entries into a CoilDesignInputs and calls
// ReadCalculationInputs; when it answers Continue the later phases run with the same
// CalcWorkingValues. Messages go to platform::MsgBox under the coil program's title.

#include "coils/engine/coil_state.h"

#include <QString>
#include <optional>

namespace coils {

// Why a configuration has, or has not, test records of its own.
enum class RecordChoiceOutcome {
    Chosen, // both records lie within the pattern's records for the duty
    SpacingNotFound, // the tube spacing is not one of the six spacings
    SizeNotListed, // the spacing has no pattern with this tube size
    SurfaceUnknown, // the surface text is none of "Flat", "Corrug.", "Wave", "HCorrug."
    RowsInvalid, // the rows entry is not a whole number from 1 to 6
    OutsidePattern, // the record would be another pattern's, or another duty's
};

// The record choice of one calculation, kept so that it can be shown and checked.
struct RecordChoice {
    RecordChoiceOutcome outcome = RecordChoiceOutcome::SpacingNotFound;
    int HtFirstRecord = 0; // first heat-transfer record of the pattern's half for the duty
    int HtLastRecord = 0; // last heat-transfer record of the pattern
    int PdFirstRecord = 0; // first pressure-drop record of the pattern
    int halfFirst = 0; // heat-transfer records of the half for the duty: halfFirst..halfLast
    int halfLast = 0;
    int SurfaceCode = 0; // 1 "Flat", 2 "Corrug.", 3 "Wave"/"HCorrug.", 0 unknown
    int rows = 0; // rows of tubes as the record choice read them
    int htRecordNo = 0; // chosen records; 0 when the configuration is refused
    int pdRecordNo = 0;

    bool chosen() const { return outcome == RecordChoiceOutcome::Chosen; }
};

// Working values of one calculation, handed from phase to phase and gone when it returns.
// Empty (0) at the start of every call.
struct CalcWorkingValues {
    double FinHeight = 0; // finned height, inches
    double TubesPulled = 0; // tubes left out of the coil
    double FinDensity = 0; // fins per inch
    double EnteredWetBulb = 0; // entering air wet bulb, F
    double VerticalTubeSpacing = 0; // inches between tubes in a row
    int SurfaceCode = 0; // index into gPdSurfaceFactor
    double PdFinFactor = 0; // fin factor of the air pressure drop (dry or wet)
    double WetBulbFactor = 0; // capacity factor of a cooling coil for its wet bulb
    RecordChoice choice; // which test records were picked, and why
    // Later phases
    double StepVelocity = 0; // face velocity of the current step, FPM
    double PulledTubeFactor = 0; // capacity factor of the pulled tubes
    double WaterPressureDrop = 0;
};

enum class PhaseResult { Continue, Ended };

// Message texts of this phase, exactly as the coil program shows them.
QString chilledWaterMessage(); // "Entering water temp must be less than entering wet bulb"
QString wetBulbAboveDryBulbMessage(); // a cooling coil's entering wet bulb above its dry bulb
QString tubesPulledMessage(); // "More tubes pulled than possible."
QString patternNotFoundMessage(); // "Tube size with tube spacing, case not found"
QString noTestRecordMessage(); // a configuration without test records of its own
QString finHeightMessage(double lower, double upper);
QString steamPressureMessage(); // "Steam pressure must be from 0 to 200 psig."

// Steam pressures, psig, for which the saturation-temperature fit follows the steam tables
// (within 1 F; at 250 psig it is 55 F too high, below 0 psig it drifts high as well).
constexpr double kMinSteamPressure = 0;
constexpr double kMaxSteamPressure = 200;

// A number typed into an entry, read as the whole program reads typed numbers: the whole text
// (blanks around it aside) is the number, with "." as the decimal point whatever the user's
// locale and no thousands separator ("7,500" is no number, as "7,5" is not); nullopt for
// anything else. A text it accepts has the same value in the leading-number reading (vb::Val).
std::optional<double> strictNumber(const QString& text);

// The box for a typed entry that strictNumber refuses, naming the entry as its label does:
// "GPM (U.S.) is not a number: 7,500".
QString notANumberMessage(const QString& entryName, const QString& text);

// The lowest number an entry can mean: nothing flows, measures or counts below 0, and no
// temperature lies below absolute zero (F).
constexpr double kLowestQuantity = 0;
constexpr double kAbsoluteZeroF = -459.67;

// The box for a typed number below the lowest its entry can mean, naming the entry as its label
// does: "Gal/Min cannot be below 0: -5".
QString belowMeaningMessage(const QString& entryName, const QString& text, double lowest);

// The box of a printout or export whose results the entries on screen did not produce (an entry
// changed, or the last run was refused, since the results were calculated), `action` saying what
// was asked: "printing the submittal", "exporting the results".
QString resultsNotCurrentMessage(const QString& action);
// The box of such a printout asked for before any calculation has given results.
QString nothingCalculatedMessage(const QString& action);

// The box for a range whose minimum lies above its maximum (a range of no step), naming the
// range and giving both ends as typed: "The fin density range is empty: its Min (14) is above its
// Max (10)."
QString fallingRangeMessage(const QString& rangeName, const QString& minimum, const QString& maximum);

// Surface code of a surface text: "Flat" 1, "Corrug." 2, "Wave" 3, "HCorrug." 3, else 0.
int SurfaceCodeOf(const QString& surface);

// Saturation temperature of steam, F, at a gauge pressure in psig (the fit the program uses,
// rounded to 0.1 F with halves up). Valid from kMinSteamPressure to kMaxSteamPressure; the
// calculation refuses other pressures with steamPressureMessage.
double SteamSaturationTemp(double psig);

// Capacity factor of a cooling coil for the entering wet bulb W (F) and the fluid entry T (F).
double WetBulbCapacityFactor(double wetBulb, double fluidTempEntry);

// The record choice for a configuration: the tube-pattern table, the half of the duty
// (heatCoolMode 2 is cooling), the surface and the rows text (converted strictly: a text that
// is not a number is refused). Pure: reads no state.
RecordChoice ChooseTestRecords(const QString& tubeSpacing, const QString& tubeSize, int heatCoolMode,
    const QString& surface, const QString& rowsText);

// Runs the input phase on the state. Ends (with the message, if any) on a validation failure;
// a configuration without test records of its own is refused and leaves every per-step result
// empty and both record numbers 0 (silently during a match search, which shows it as "No Data").
PhaseResult ReadCalculationInputs(const CoilDesignInputs& inputs, CalcWorkingValues& work,
    const CoilEngineHooks& hooks, CoilEngineState& state = coilState());

} // namespace coils
