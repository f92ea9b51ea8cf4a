#pragma once
// rptFanPricing: the list prices of the fan on the cart's workbench, "Fan Pricing". One line per
// bench line of the open project (gOrderId's [Group Cursor] rows) with quantity, description,
// unit and extended list price and shipping weight; then the total, the freight line naming the
// plant the price list ships from and the currency line. It reads its own rows at the report
// start; a bench without lines gives no report. The caller writes the workbench tag into lblTag.
//
// The total is the bench lines' own: the other vendors' items belong to the project, not to the
// fan on the bench, and the running other-items total of the last quotation may be of another
// project altogether.

#include "platform/currency.h"
#include "platform/gui/report_engine.h"
#include "projects/report_errors.h"

#include <memory>

class frmCart;

class rptFanPricing : public platform::Report {
public:
    rptFanPricing();

    // The sum of the printed lines' [Extended]; zero for a fresh object.
    Currency mRunningTotal;

    // ---- Handlers -----------------------------------------------------------------------------
    void ActiveReport_ReportStart();
    void Detail_Format();
    void ReportFooter_Format();

    // The freight and currency lines of the price list in use.
    static QString FreightText(bool canadaPricing);
    static QString CurrencyText(bool canadaPricing);

private:
    void buildPageHeader();
    void buildDetail();
    void buildReportFooter();
    void guarded(void (rptFanPricing::*handler)());
    ReportErrors mErrors;
};

// The fan pricing sheet for the open project (what CartReports().fanPricing returns); the caller
// sets lblTag.
std::unique_ptr<platform::Report> MakeFanPricingReport(frmCart& cart);
