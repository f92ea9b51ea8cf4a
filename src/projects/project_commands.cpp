/*
 * Fills the function slots that ProjectFinder() and CartReports() hold, so that their callers can
 * open the finder and make reports without including the headers of this folder. It has to run
 * before one of these slots is called.
 */
#include "projects/project_commands.h"

#include "cart/cart_window_seam.h"
#include "projects/frm_find_order.h"
#include "projects/rpt_fan_pricing.h"
#include "projects/rpt_group_quote.h"
#include "projects/rpt_new_quote_page2.h"
#include "projects/rpt_order.h"
#include "projects/rpt_rep_report.h"
#include "projects/rpt_summary_quotation.h"

void RegisterProjectCommands()
{
    // The finder belongs to whichever window opens it (the cart, modal over the main window).
    ProjectFinder().showModal = [] { ShowFindOrder(UnloadableDialog::currentOwnerWindow()); };
    // The cart is handed over at each call, so registering ties no report to a particular cart
    // window.
    CartReports().order = [](frmCart& cart) { return MakeOrderReport(cart); };
    CartReports().repReport = [](frmCart& cart) { return MakeRepReport(cart); };
    CartReports().fanPricing = [](frmCart& cart) { return MakeFanPricingReport(cart); };
    CartReports().newQuotePage2 = [](frmCart& cart) { return MakeNewQuotePage2(cart); };
    CartReports().groupQuote = [](frmCart& cart) { return MakeGroupQuote(cart); };
    CartReports().newSummaryQuotation = [](frmCart& cart) { return MakeNewSummaryQuotation(cart); };
    CartReports().summaryQuotation = [](frmCart& cart) { return MakeSummaryQuotation(cart); };
}
