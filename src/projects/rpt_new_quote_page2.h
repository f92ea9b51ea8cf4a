#pragma once
// rptNewQuotePage2: the fan pages of the maker's quotation, at net cost. Each fan of the project
// gets a page (or run of pages) under the letterhead: the fan's page head with its net prices
// (fan_page_head.h), the option and part lines, the net price of one fan and of the fan quantity
// and the maker-use part numbers; after the last fan the project's net cost, the pricing
// warnings and the currency line.
//
// The cart's quotation output runs it unseen on a fresh object, keeps its page count in
// gReportPageCount for the summary cover and moves its pages behind that cover. The portrait
// orientation belongs to the layout, so a run never touches the printer's settings. Its page
// number label is laid out hidden: the cover's numbering is the one the customer reads.

#include "platform/currency.h"
#include "platform/gui/report_engine.h"
#include "projects/fan_page_head.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>

class frmCart;

class rptNewQuotePage2 : public FanPagesReport {
public:
    explicit rptNewQuotePage2(const QString& shipWeightText = QString());
    ~rptNewQuotePage2() override;

    // ---- Run state besides the shared one; a fresh object starts from zero --------------------
    // Net price of one fan of the current group, in ten-thousandths (currency, four decimals).
    int64_t mGroupTotal = 0;
    // Net price of the current group's fans: each line's cost times its quantity, summed.
    Currency mGroupExtended;

    // ---- Handlers -----------------------------------------------------------------------------
    void ActiveReport_ReportStart();
    void PageHeader_Format();
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();
    void PageFooter_Format();
    void ReportFooter_Format();
    void ActiveReport_ReportEnd();

private:
    void buildPageFooter();
    void buildReportFooter();
};

// The quotation's fan pages for the project open in the cart (what CartReports().newQuotePage2
// returns); the caller gives it the cart's report records.
std::unique_ptr<platform::Report> MakeNewQuotePage2(frmCart& cart);
