#pragma once
// Small layouts for the cart's output tests, so that they do not depend on the real ones.
// The order: a page per fan group (its item name and line types), the project's instructions in
// the page header, and "Page: n of total" in the page footer from gReportPageCount. It counts the
// layouts made and lets a test act at the end of each run. The quotation's layouts: see
// FakeQuotationLayouts below.

#include "cart/cart_window_seam.h"
#include "platform/gui/report_engine.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"

#include "platform/sql_database.h"

#include <QSqlQuery>
#include <functional>
#include <map>
#include <memory>

namespace testing_support {

struct FakeOrderLayouts {
    int made = 0;
    // Runs at the end of the run of the n-th layout made (1-based); null: nothing.
    std::function<void(int layout, platform::Report& report)> atReportEnd;

    std::unique_ptr<platform::Report> make()
    {
        const int number = ++made;
        auto report = std::make_unique<platform::Report>(QStringLiteral("rptOrderTest"));
        platform::Report& r = *report;
        r.leftMargin = r.rightMargin = r.topMargin = r.bottomMargin = 720;
        r.pageHeader().height = 600;
        r.pageHeader().addLabel(
            QStringLiteral("lblTitle"), { 0, 0, 4000, 300 }, QStringLiteral("Test Order"));
        r.pageHeader().addField(
            QStringLiteral("txtInstructions"), { 0, 300, 8000, 280 }, QStringLiteral("Other Instructions"));
        r.addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Group ID"),
             300, 300)
            .addField(QStringLiteral("txtFan"), { 0, 0, 5000, 280 }, QStringLiteral("Item Name"));
        r.groupFooter(QStringLiteral("GroupFooter1"))->newPage = platform::ReportSection::NewPageAfter;
        r.detail().height = 280;
        r.detail().addField(QStringLiteral("txtType"), { 300, 0, 3000, 280 }, QStringLiteral("Type"));
        r.pageFooter().height = 300;
        r.pageFooter().addLabel(QStringLiteral("lblPage"), { 0, 0, 4000, 280 }, QString());
        r.pageFooter().onFormat = [&r] {
            r.pageFooter().control(QStringLiteral("lblPage"))->text
                = QStringLiteral("Page: %1 of %2").arg(r.pageNumber()).arg(gReportPageCount);
        };
        PrepareReportHandlers(r);
        r.onReportEnd = [this, number, &r] {
            if (atReportEnd)
                atReportEnd(number, r);
        };
        return report;
    }

    void install()
    {
        CartReports().order = [this](frmCart&) { return make(); };
    }
};

// The quotation's layouts, each named "<real name>Test":
// - details: "DETAIL <name> <Item Name>" and "SET <Report Order>" on a page per fan.
//   rptNewQuotePage2 (portrait) runs on the records it is given; rptGroupQuote (landscape) reads
//   the project's fans itself, in [Report Order] order.
// - covers (portrait): "COVER <name>", "Pages: <gReportPageCount as the run starts>" and
//   coverPages pages; like a layout that prints only its own pages, each sets its print range to
//   them. rptRepReport carries the ten price fields.
// - rptFanPricing: one page, "FAN PRICING" and its lblTag.
// Every page is stamped as the real layouts stamp theirs. What each run saw is kept per name.
struct FakeQuotationLayouts {
    struct Seen {
        int made = 0;
        int rows = -1; // the records it was given (-1: none)
        int pageCount = -1; // gReportPageCount as it started
        bool showPrices = false; // gShowPricesOnReports as it started
        QString tag;
        std::map<QString, QString> fields; // rptRepReport: its price fields as it ran
    };
    std::map<QString, Seen> seen;
    int coverPages = 1;
    static inline const QStringList kRepFields { "txtListPrice", "txtMultiplier", "txtTarnoCost",
        "txtNonTarnoCost", "txtTotalCost", "txtMarkUp", "txtFreight", "txtTarnoPrice", "txtNonTarnoPrice",
        "txtTotalPrice" };

    int made(const QString& name) const
    {
        const auto it = seen.find(name);
        return it == seen.end() ? 0 : it->second.made;
    }
    int madeInAll() const
    {
        int all = 0;
        for (const auto& entry : seen)
            all += entry.second.made;
        return all;
    }

    std::unique_ptr<platform::Report> layout(const QString& name)
    {
        ++seen[name].made;
        auto report = std::make_unique<platform::Report>(name + QStringLiteral("Test"));
        platform::Report& r = *report;
        r.leftMargin = r.rightMargin = r.topMargin = r.bottomMargin = 720;
        r.onReportStart = [this, name, &r] {
            Seen& s = seen[name];
            s.rows = r.hasDataSource() ? int(r.records().rows.size()) : -1;
            s.pageCount = gReportPageCount;
            s.showPrices = gShowPricesOnReports;
            s.tag = r.tag;
        };
        PrepareReportHandlers(r);
        r.onPageStart = [&r] { StampDoNotSend(r); };
        return report;
    }

    std::unique_ptr<platform::Report> detail(const QString& name, bool landscape)
    {
        auto report = layout(name);
        platform::Report& r = *report;
        r.setLandscape(landscape);
        if (landscape) {
            // Reads its own fans, as the grouped quotation does.
            platform::ReportRecords fans;
            QSqlQuery query
                = gPriceDb->select(QStringLiteral("select [Report Order], [Item Name] from [Order Details] "
                                                  "where [Order ID]=? and [Type]='BLOWERS' order by "
                                                  "[Report Order], [Item Name]"),
                    { gOrderId });
            fans = platform::ReportRecords::fromQuery(query);
            r.setRecords(fans);
        }
        r.detail().height = 600;
        r.detail().newPage = platform::ReportSection::NewPageBefore;
        r.detail().addLabel(QStringLiteral("lblFan"), { 0, 0, 8000, 280 }, QString());
        r.detail().addLabel(QStringLiteral("lblSet"), { 0, 300, 8000, 280 }, QString());
        r.detail().onFormat = [&r, name] {
            const bool fan = r.value(QStringLiteral("Type")).isNull()
                || r.value(QStringLiteral("Type")).toString() == QLatin1String("BLOWERS");
            r.detail().visible = fan;
            r.detail().control(QStringLiteral("lblFan"))->text
                = QStringLiteral("DETAIL %1 %2").arg(name, r.value(QStringLiteral("Item Name")).toString());
            r.detail().control(QStringLiteral("lblSet"))->text
                = QStringLiteral("SET %1").arg(r.value(QStringLiteral("Report Order")).toInt());
        };
        return report;
    }

    std::unique_ptr<platform::Report> cover(const QString& name)
    {
        auto report = layout(name);
        platform::Report& r = *report;
        r.reportHeader().height = 600;
        r.reportHeader().addLabel(
            QStringLiteral("lblCover"), { 0, 0, 6000, 280 }, QStringLiteral("COVER ") + name);
        r.reportHeader().addLabel(QStringLiteral("lblPages"), { 0, 300, 6000, 280 }, QString());
        if (name == QLatin1String("rptRepReport")) {
            for (int i = 0; i < kRepFields.size(); ++i)
                r.reportHeader().addField(kRepFields[i], { 0, 600.0 + 300 * i, 6000, 280 }, QString());
            r.reportHeader().height = 600 + 300 * kRepFields.size();
        }
        r.reportHeader().onFormat = [&r, this, name] {
            r.control(QStringLiteral("lblPages"))->text = QStringLiteral("Pages: %1").arg(gReportPageCount);
            r.reportHeader().newPage
                = coverPages > 1 ? platform::ReportSection::NewPageAfter : platform::ReportSection::NoNewPage;
            for (const QString& field : kRepFields)
                if (platform::ReportControl* control = r.control(field))
                    seen[name].fields[field] = control->text;
        };
        r.detail().visible = false;
        r.detail().height = 0;
        r.detail().onFormat = [&r] { r.detail().visible = false; };
        r.reportFooter().height = 300;
        r.reportFooter().addLabel(
            QStringLiteral("lblCoverEnd"), { 0, 0, 6000, 280 }, QStringLiteral("COVER END"));
        r.reportFooter().onFormat = [&r, this] { r.reportFooter().visible = coverPages > 1; };
        r.onReportEnd = [&r] { r.setPrintRange(1, r.pageCount()); };
        return report;
    }

    std::unique_ptr<platform::Report> fanPricing()
    {
        auto report = layout(QStringLiteral("rptFanPricing"));
        platform::Report& r = *report;
        r.pageHeader().height = 600;
        r.pageHeader().addLabel(
            QStringLiteral("lblTitle"), { 0, 0, 4000, 280 }, QStringLiteral("FAN PRICING"));
        r.pageHeader().addLabel(QStringLiteral("lblTag"), { 0, 300, 4000, 280 }, QString());
        r.detail().height = 300;
        return report;
    }

    // Installs every layout, or only those named.
    void install(const QStringList& only = {})
    {
        CartReportSeam& seam = CartReports();
        auto wanted
            = [&only](const char* name) { return only.isEmpty() || only.contains(QLatin1String(name)); };
        if (wanted("rptNewQuotePage2"))
            seam.newQuotePage2
                = [this](frmCart&) { return detail(QStringLiteral("rptNewQuotePage2"), false); };
        if (wanted("rptGroupQuote"))
            seam.groupQuote = [this](frmCart&) { return detail(QStringLiteral("rptGroupQuote"), true); };
        if (wanted("rptNewSummaryQuotation"))
            seam.newSummaryQuotation
                = [this](frmCart&) { return cover(QStringLiteral("rptNewSummaryQuotation")); };
        if (wanted("rptSummaryQuotation"))
            seam.summaryQuotation = [this](frmCart&) { return cover(QStringLiteral("rptSummaryQuotation")); };
        if (wanted("rptRepReport"))
            seam.repReport = [this](frmCart&) { return cover(QStringLiteral("rptRepReport")); };
        if (wanted("rptFanPricing"))
            seam.fanPricing = [this](frmCart&) { return fanPricing(); };
    }

    static void uninstall()
    {
        CartReportSeam& seam = CartReports();
        seam.newQuotePage2 = seam.groupQuote = seam.newSummaryQuotation = seam.summaryQuotation
            = seam.repReport = seam.fanPricing = nullptr;
    }
};

} // namespace testing_support
