#pragma once
// DDModels.dbf: the fixed-performance direct-drive models, one row each with the motor, the
// weights, the phases, the sound level and, for each of up to three motor speed taps (high,
// medium, low), a quadratic pressure curve SP = A + B c + C c^2 (c in CFM, SP in in. wg) over
// the tap's catalogue airflow range.

#include "demodata/demo_catalogue.h"

#include "platform/dbf_file.h"

#include <QStringList>
#include <array>

namespace demodata {

// The catalogue data of one speed tap: the wheel's curve at the tap speed from 40 % of free
// delivery (MinCFM) to 95 % (MaxCFM), fitted by least squares over 40 .. 100 %. As SP goes
// with N^2 and CFM with N, A goes with N^2, B with N and C is the same for every tap.
struct TapCurve {
    double minCfm = 0;
    double maxCfm = 0;
    double a = 0;
    double b = 0;
    double c = 0;
    double maxSp = 0; // in. wg, the highest pressure of the catalogue range
    double minSp = 0; // in. wg, at MaxCFM
    double maxBhp = 0; // over 40 .. 100 % of free delivery
};
TapCurve FitTapCurve(const DemoModel& model, int rpm);

// Sound pressure level of a direct-drive model at 5 ft on its high tap, dBA.
int DirectDriveDba(const DemoModel& model);

// The wall fans (VDD, DDQ), whose product-tree nodes carry the accessory members: their
// DDModels.dbf rows are SubModels rows whose names carry one "T" where the sold names have the
// plain-variant letter "F" ("VDD16T1" for "VDD16F1"), and the direct-drive selection puts the
// accessory code chosen on the tree (BGS, RJS, RJB, BGX, RJX) in its place.
bool HasAccessoryVariants(const SeriesInfo& series);
// The accessory codes in the order of the tree's members (flags 1 to 5).
const QStringList& WallFanAccessoryCodes();
// The name a model has in DDModels.dbf (Model, or Model3 with its "*").
QString DirectDriveCatalogueName(const DemoModel& model);
QString DirectDriveCatalogueName3(const DemoModel& model);

// The speeds of the taps a model has in DDModels.dbf (high, medium, low; 0 = none): the demo
// catalogue's taps, and the second winding of the single-speed 1725 and 1140 RPM motors
// (two-speed 4/6 and 6/8 pole motors), always without gaps.
std::array<int, 3> DirectDriveTapRpms(const DemoModel& model);

// The direct-drive models that have sound records, under the names the direct-drive selection
// lists (single-phase name and three-phase names; the wall fans with their "T" and with each
// accessory code in its place): every family but the fixed-speed utility blower, which
// publishes no sound data.
QList<DemoModel> DirectDriveSoundModels();

// The table of the fixed-performance models (DirectDriveModels()), in [Order] order.
platform::DbfTable DirectDriveTable(const QList<DemoModel>& models);

} // namespace demodata
