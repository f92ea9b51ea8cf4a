#pragma once
// DDModels.dbf: the fixed-performance direct-drive models, one row each with the motor, the
// weights, the phases, the sound level and, for each of up to three motor speed taps (high,
// medium, low), a quadratic pressure curve SP = A + B c + C c^2 (c in CFM, SP in in. wg) over
// the tap's catalogue airflow range.

#include "demodata/demo_catalogue.h"

#include "platform/dbf_file.h"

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

// The table of the fixed-performance models (DirectDriveModels()), in [Order] order.
platform::DbfTable DirectDriveTable(const QList<DemoModel>& models);

} // namespace demodata
