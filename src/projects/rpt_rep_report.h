#pragma once
// rptRepReport: the cover page, "REP USE ONLY", that heads the grouped quotation in the cart's
// "Rep Cost" and "Tarno/Brulex Use Only" price styles: the project's addresses and quote
// information and the breakdown of list price, rep multiplier and costs, mark-up, freight and the
// quote to the contractor.
//
// The ten figures of the breakdown are not worked out here: the cart's output operation writes
// the texts its price boxes show into the fields txtListPrice, txtMultiplier, txtTarnoCost,
// txtNonTarnoCost, txtTotalCost, txtMarkUp, txtFreight, txtTarnoPrice, txtNonTarnoPrice and
// txtTotalPrice before the run. The report start words the freight from the cart's freight box
// and names the shipping weight in the freight caption.
//
// The report has no tag: its save dialog has no title and its e-mail window reads "E-Mail: ".
// Before e-mailing it asks whether a report with costs is really to be sent.

#include "platform/gui/report_engine.h"
#include "projects/report_errors.h"

#include <QString>
#include <QStringList>
#include <memory>

class frmCart;

class rptRepReport : public platform::Report {
public:
    // `priceStyle` is the cart's chosen price style (1 "Rep Cost", 3 "Tarno/Brulex Use Only");
    // `freightText` and `shipWeightText` are the texts of its freight and shipping weight boxes.
    rptRepReport(int priceStyle, const QString& freightText, const QString& shipWeightText);

    // The ten figures, in the order of the breakdown's rows (left half, then right half).
    static const QStringList& figureFields();

    // ---- Handlers -----------------------------------------------------------------------------
    void ActiveReport_ReportStart();
    void ActiveReport_PageStart();
    void PageHeader_Format();
    void ActiveReport_ToolbarClick(const QString& caption);

    // The question asked before a report with costs is e-mailed.
    static QString CostsQuestion();

private:
    void buildPageHeader();
    void buildBreakdown();
    void guarded(void (rptRepReport::*handler)());
    ReportErrors mErrors;

    int mPriceStyle;
    QString mFreightText;
    QString mShipWeightText;
};

// The rep report cover for the project open in the cart (what CartReports().repReport returns);
// the caller writes the ten figures and gives it the project's rows.
std::unique_ptr<platform::Report> MakeRepReport(frmCart& cart);
