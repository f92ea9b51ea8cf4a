#pragma once
// rptOrder: the order the rep sends to the maker. One page (or run of pages) per fan group under
// the letterhead: the fan's page head (fan_page_head.h), its option lines, the maker-use part
// numbers and the fan's list price; after the last fan the order total, the net cost at the
// project's multiplier and the pricing warnings. It always prints list prices.
//
// The cart's output operation runs it twice on two fresh objects: the first run only counts the
// pages into gReportPageCount, the second prints "Page: n of total" from it. The portrait
// orientation belongs to the layout, so a run never touches the printer's settings.

#include "platform/currency.h"
#include "platform/gui/report_engine.h"
#include "projects/fan_page_head.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>

class frmCart;

class rptOrder : public FanPagesReport {
public:
    explicit rptOrder(const QString& shipWeightText = QString());
    ~rptOrder() override;

    // ---- Run state besides the shared one; a fresh object starts from zero --------------------
    // List price of one fan of the current group, in ten-thousandths (currency, four decimals).
    int64_t mFanTotal = 0;

    // ---- Handlers -----------------------------------------------------------------------------
    void ActiveReport_ReportStart();
    void PageHeader_Format();
    void GroupHeader1_Format();
    void Detail_Format();
    void GroupFooter1_Format();
    void PageFooter_Format();
    void ReportFooter_Format();
    void ActiveReport_ReportEnd();

    // The pricing warning for the report's flags (empty when none applies).
    static QString MotorNotesText(bool motorFound, bool unchecked1725, bool unchecked60Cycle);
    // The caption over the net cost: the multiplier in percent and the cart's ship weight text.
    static QString NetCostHeading(double multiplierPercent, const QString& shipWeightText);
    // The net cost of the order's own lines: each line's [Cost] times its [Quantity], summed.
    static Currency NetCostOfLines(const platform::ReportRecords& rows);

private:
    void buildPageHeader();
    void buildDetail();
    void buildGroupFooter();
    void buildPageFooter();
    void buildReportFooter();
};

// The order layout for the project open in the cart (what CartReports().order returns).
std::unique_ptr<platform::Report> MakeOrderReport(frmCart& cart);
