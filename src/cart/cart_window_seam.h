#pragma once
// The cart window as the hand-over reaches it. The window installs this call when it registers;
// until then the commands that open the cart stay greyed.

#include <cstdint>
#include <functional>
#include <memory>

struct CartWindowSeam {
    // Shows frmCart modally; returns when it closes.
    std::function<void()> showModal;

    bool installed() const { return bool(showModal); }
};

// The one seam of the program; empty until the cart window registers.
CartWindowSeam& CartWindow();

// The project finder as the cart's open command reaches it; empty until the finder registers,
// and the open command then chooses nothing. It answers in gDialogResult and gOrderId.
struct ProjectFinderSeam {
    std::function<void()> showModal;

    bool installed() const { return bool(showModal); }
};

ProjectFinderSeam& ProjectFinder();

// The project files and the customer cards as the cart reaches them; empty until the projects
// part registers, and the cart's entries then stay greyed.
struct ProjectServicesSeam {
    // Writes project orderId to a project file the user names.
    std::function<void(int32_t orderId)> exportProject;
    // Reads a project file the user names into a new project; its [Order ID], or 0 or less when
    // nothing was imported.
    std::function<int32_t()> importProject;
    // Shows the customer and project cards for the open cart; their Select fills the cart's
    // project boxes.
    std::function<void()> showCustomerCards;
};

ProjectServicesSeam& ProjectServices();

class frmCart;

// The submittals of the cart's fans; empty until the submittals part registers, and the two
// buttons then stay greyed.
struct CartSubmittalSeam {
    // The submittal of the fan of the grid's current line.
    std::function<void(frmCart&)> submittal;
    // One combined submittal of every fan of the cart.
    std::function<void(frmCart&)> combined;
};

CartSubmittalSeam& CartSubmittals();

namespace platform {
class Report;
}

// The report layouts the cart's output operation runs; each builds a fresh layout over the open
// project (the caller loads it, gives it its records, runs it and unloads it). Empty until the
// reports' part registers; the buttons that need a missing layout stay greyed.
struct CartReportSeam {
    using Layout = std::function<std::unique_ptr<platform::Report>(frmCart&)>;
    // The order the rep sends to the maker, a page per fan.
    Layout order;
    // The maker's quotation: its fan pages at net cost (rptNewQuotePage2) behind its summary
    // cover (rptNewSummaryQuotation).
    Layout newQuotePage2;
    Layout newSummaryQuotation;
    // The grouped quotation (rptGroupQuote), behind the summary cover (rptSummaryQuotation) or
    // the rep report cover (rptRepReport, whose ten price fields the output operation fills).
    Layout groupQuote;
    Layout summaryQuotation;
    Layout repReport;
    // The workbench fan's list-price sheet (rptFanPricing; the output operation fills lblTag).
    Layout fanPricing;
};

CartReportSeam& CartReports();
