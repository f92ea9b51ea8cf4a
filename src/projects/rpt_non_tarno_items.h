#pragma once
// rptNonTarnoItems: the other vendors' items of the open project (gOrderId) as a block inside the
// quotation covers and the grouped quotation: quantity, notes and a unit price in the quotation's
// price style, with the block's total and currency line. It runs only as a sub-report; each host
// run attaches a fresh instance, which reads the price/order database (gPriceDb) itself.
//
// While it runs it sums the items' list value (quantity times [Price]) into gOtherItemsTotal.

#include "platform/gui/report_engine.h"

#include <memory>

// A fresh instance for a host. `repCost`: the host's price style prints costs ("Rep Cost" and
// the maker's "Use Only"), so the items show their unit costs under "Unit Rep Cost" and their
// total is a cost; gShowPricesOnReports false hides the price column and the footer.
std::unique_ptr<platform::Report> MakeNonTarnoItems(bool repCost);

// The block's width in twips, for the host's sub-report control (the covers' boxes).
constexpr double kNonTarnoItemsWidth = 10500;
