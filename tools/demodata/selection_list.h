#pragma once
// The selection list table (Database/TenList.DBF) as an installation ships it after some use:
// the text columns of both writers (the blower selection's list and the direct-drive list's
// speed-tap columns), holding 30 rows of an earlier blower list, the first twelve of which still
// carry the speed-tap figures of an earlier direct-drive list (each writer leaves the other's
// columns as they were).

#include "demodata/demo_catalogue.h"

#include "platform/dbf_file.h"

namespace demodata {

constexpr int kSelectionListRows = 30;
constexpr int kSelectionListTapRows = 12;

// The duty of the earlier blower list: CFM, in. wg, deg F, ft.
constexpr double kSelectionListCfm = 3000;
constexpr double kSelectionListSp = 1.25;

// A model rated at a duty from its catalogue curve by the fan laws.
struct DutyRating {
    bool valid = false; // on the curve right of its peak, within the speed and motor limits
    double rpm = 0;
    double bhp = 0;
    double x = 0; // fraction of free delivery at the reference speed
    int lwa = 0; // sound power, dB(A)
    double sones = 0;
};
DutyRating RateAtDuty(const DemoModel& model, double cfm, double sp);

platform::DbfTable SelectionListTable();

} // namespace demodata
