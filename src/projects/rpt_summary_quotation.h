#pragma once
// The quotation summary cover: one portrait page addressed to the contractor (From, To, project,
// the quote sentence naming the pages and the sum, freight wording, terms, the creation sentence,
// the notes) with the other vendors' items block under it. Items that do not fit go on over a
// further cover page under the repeated page header.
//
// Two layouts share the design:
//  - rptNewSummaryQuotation heads the maker's quotation pages: it quotes [Tarno Cost] and names
//    the detail pages plus one (the cover itself);
//  - rptSummaryQuotation heads the grouped quotation: it quotes [Total Quote] and names the
//    detail pages alone.
// Neither counts a continuation page of its own. The cart's output operation sets
// gReportPageCount to the detail's page count, runs the cover on the project rows and appends the
// detail pages behind it.

#include "platform/gui/report_engine.h"
#include "projects/report_errors.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>

class frmCart;

class rptSummaryQuotation : public platform::Report {
public:
    enum class Kind { NewSummary, Summary };

    // `freightText` is the cart's freight box; `repCost` the cart's "Rep Cost" price style, which
    // the items block follows.
    rptSummaryQuotation(Kind kind, const QString& freightText, bool repCost);
    ~rptSummaryQuotation() override;

    void ActiveReport_ReportStart();
    void PageHeader_Format();
    void ActiveReport_ReportEnd();

    // "For the pages(s) 1 through n, we are pleased to quote the sum of $x"; an empty amount
    // ends the sentence after "sum of ".
    static QString QuoteSentence(int lastPage, const QVariant& amount);
    // The moment of the run and how long the quotation is valid.
    static QString CreatedSentence(const QDateTime& moment, const QVariant& validDays);
    // "Plus Freight" when the freight box reads as 0, else "Freight Allowed".
    static QString FreightWording(const QString& freightText);

    Kind kind() const { return mKind; }

private:
    void guarded(void (rptSummaryQuotation::*handler)());

    Kind mKind;
    QString mFreightText;
    bool mRepCost;
    ReportErrors mErrors;
};

// The covers for the project open in the cart (CartReports().newSummaryQuotation and
// CartReports().summaryQuotation).
std::unique_ptr<platform::Report> MakeNewSummaryQuotation(frmCart& cart);
std::unique_ptr<platform::Report> MakeSummaryQuotation(frmCart& cart);
