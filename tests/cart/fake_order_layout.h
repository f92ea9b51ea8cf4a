#pragma once
// A small order layout for the cart's output tests, so that they do not depend on the real one:
// a page per fan group (its item name and line types), the project's instructions in the page
// header, and "Page: n of total" in the page footer from gReportPageCount. It counts the layouts
// made and lets a test act at the end of each run.

#include "cart/cart_window_seam.h"
#include "platform/gui/report_engine.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"

#include <functional>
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
        r.pageHeader().addLabel(QStringLiteral("lblTitle"), { 0, 0, 4000, 300 }, QStringLiteral("Test Order"));
        r.pageHeader().addField(QStringLiteral("txtInstructions"), { 0, 300, 8000, 280 },
            QStringLiteral("Other Instructions"));
        r.addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Group ID"), 300, 300)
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

} // namespace testing_support
