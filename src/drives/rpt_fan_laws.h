#pragma once
// rptFanLaws ("Fan Laws Calculations"): the printable page of the fan-law calculator. It copies
// the calculator's captions and twelve boxes as they stand, prints the New value the user entered
// in bold and adds the date; it computes nothing. Preview with the program's report toolbar.

#include <memory>

class Fanlaw;

namespace platform {
class Report;
}

// A fresh report over the calculator; its report-start handler copies the calculator's boxes
// when the report runs.
std::unique_ptr<platform::Report> CreateFanLawReport(Fanlaw* calculator);

// The calculator's Print: a fresh report, its preview shown modally, the report ended when the
// preview closes.
void ShowFanLawReport(Fanlaw* calculator);
