#pragma once
// The drive search behind the drive window's Calculate: every variable-pitch motor sheave of
// vpdrive.dta paired with every fixed-pitch blower sheave of fpdrive.dta that fits the blower
// shaft, kept when its speed range holds the required fan RPM and the pulley-size rules pass,
// with its setting (turns open), belt and belt reference; at most 101 drives, the most central
// first. Widget-free: the window copies its controls into DriveSearchInputs and reads the
// table back.

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace drives {

// The result table: rows 0..100, columns 0..11, all text, column 0 unused.
constexpr int kDriveRows = 101;
constexpr int kDriveColumns = 12;
using DriveRow = std::array<QString, kDriveColumns>;
using DriveTable = std::array<DriveRow, kDriveRows>;

// Columns of a drive row.
enum DriveColumn : int {
    ColMotorSheave = 1, // motor sheave name
    ColMotorBore = 2, // motor bore entry that matched the motor shaft
    ColMotorPart = 3, // motor sheave part number for that bore
    ColTurnsOpen = 4, // turns open, plain number ("3", "2.5")
    ColBelt = 5, // "B45 \ <reference>" or "B45 \ none"
    ColBlowerSheave = 6, // blower sheave name
    ColBlowerBore = 7, // blower bore as written on the bushing line
    ColBushing = 8, // bushing (metric shaft: replacement from bushingx.dta when listed)
    ColBlowerPart = 9, // blower sheave part number with that bushing
    ColMinRpm = 10, // minimum fan RPM, whole number
    ColMaxRpm = 11, // maximum fan RPM, whole number
};

// What the search reads of the drive window and of the blower selection window, as the
// controls hold it.
struct DriveSearchInputs {
    int motorRpmOption = 1; // op1mtrrpm: 1 "1750", 2 "3450", 3 "Other:", 0 none set
    QString rpmOtherText; // txtRPMOther
    QString hpText; // bhpSelect (motor HP)
    QString rpmText; // RpmSelect (required fan RPM)
    QString shaftText; // ShaftDia (decimal inches, millimetres when above 5)
    QString centreDistanceText; // txtcldist (inches)
    QString model; // DriveSl2.mModel
    QString motorShaft; // DriveSl2.mMotorBore, the motor bore ("7/8", "1-1/8" ...)
    QString selectionShaftCaption; // Blowersl.lblShaft (decimal inches, may be empty)
    QString dataPath; // folder of the catalogue files; empty = gDataPath
};

// The window state the search writes.
struct DriveSearchState {
    DriveTable mDrives; // emptied at the start of every search
    int16_t mDriveCount = 0;
    int16_t mDriveIndex = 0; // 0 after ordering; untouched when the search failed
    int16_t mMotorRpm = 0;
    bool rpmOtherRefused = false; // txtRPMOther must show "1725"
    bool tableFull = false; // more than 101 drives qualified: the first 101 are kept
    QString failure; // empty when the search ran to its end
};

// One COMPON.DBF row as the search reads it; a row set is one model's rows in index order.
struct ComponentRow {
    QString model;
    QString shaftDia; // inch fraction and inch mark: 1-3/16"
    double bearingHp = 0; // empty field reads 0
    double pulleyPd = 0;
    double pulleyMax = 0; // 0 when empty
};
// Returns the rows whose Model equals the trimmed model, in index order.
using ComponentSource = std::function<std::vector<ComponentRow>(const QString& model)>;
// Rows of [COMPON] in gDbfDb; none when the catalogue is not open.
std::vector<ComponentRow> CatalogueComponents(const QString& model);

// Program-wide state written only by the search: the minimum blower pulley of the blower's
// shaft, when the component table has a row for it.
struct MinPulleyRule {
    bool Applies = false;
    std::array<float, 2> Limits { 0, 0 }; // (0) BearingHP, (1) PulleyPD
};
extern MinPulleyRule gMinPulley;
// Forgets it, as at program start.
void ResetDriveSearch();

// The search itself, without any message box: fills state and returns false with
// state.failure set when a catalogue file is missing or broken, a number is missing where one
// is expected, a sheave would divide by zero or a 102nd drive does not fit. The rows found
// before a failure stay in scan order and are not ordered.
bool RunDriveSearch(const DriveSearchInputs& in, DriveSearchState& state,
    const ComponentSource& components = CatalogueComponents);
// DriveSl2.SearchDrives: RunDriveSearch, then the failure's description in a message box (OK
// only) through the message service.
bool SearchDrives(const DriveSearchInputs& in, DriveSearchState& state,
    const ComponentSource& components = CatalogueComponents);

// Helpers the window and the printout share.
// Decimal value of a blower bore fraction ("1-3/16" -> 1.1875); -1 for a text not in the table.
double BoreFractionValue(const QString& bore);
// Largest 4L blower pitch diameter of the built-in table for a model; 0 = no limit.
float LargestBlowerPd(const QString& model);
// Groove threshold in HP for a model and blower shaft (inches).
float GrooveThreshold(const QString& model, double shaftInches);
// The belts a sheave runs: the groove count its name begins with ("2BK65" two, "3B110" three),
// one for a name without a leading count ("BK55", "MFAL40").
int SheaveBelts(const QString& sheave);
// The mark a belt text carries for a sheave of several grooves: " (n)" for n belts ("3B110"
// gives " (3)"), nothing for one.
QString BeltCountMark(const QString& sheave);

} // namespace drives
