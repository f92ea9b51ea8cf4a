#pragma once
// rptDrawing ("Zephal Drawing"): the one portrait page of the drawing window - its caption, the
// drawing it shows, the units line and the two rich-text dimension lines. The drawing window's
// Print runs it and sends it to the program's printer at once; it computes nothing itself.

#include <memory>

class frmDrawing;

namespace platform {
class Report;
}

// A fresh report over the window; its report-start handler copies the window's caption,
// picture and dimension lines when the report runs (a window closed by then leaves them empty).
std::unique_ptr<platform::Report> CreateDrawingReport(frmDrawing* form);
