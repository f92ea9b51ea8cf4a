#pragma once
// rptDDTenList ("Top Ten Drive List", portrait): the direct-drive window's printed list, one line
// per record of the selection list table [TenList] under the search conditions: the model and its
// airflow and static pressure at each speed, Low, Medium and High from left to right (the grid
// runs High first). The speed figures print as the grid showed them (l/s and Pa in SI units)
// while the search conditions print the inch-pound values handed over, all under "CFM" and "SP".
// Which lines print is the print dialog's choice, as for the blower list; the rank order of the
// list is noted at its end when at least two lines print.

#include "selection/rpt_ten_list.h"

class rptDDTenList : public TenListReport {
public:
    rptDDTenList(const platform::ReportRecords& records, const TenListChoices& choices);

    // Detail records printed so far in this run.
    int printedCounter() const { return mPrinted; }

private:
    void buildLayout();
    void ReportStart();
    void Detail_Format();
    void GroupFooter1_Format();

    int mPrinted = 0;
};
