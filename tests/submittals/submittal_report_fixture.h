#pragma once
// A copy of the demo program folder with one project of our own, a fan line made per test, the
// curve picture the preparation would have drawn, and the clock pinned; pages are read back by
// the names of the controls that made their items.

#include "engine/engine_globals.h"
#include "engine/sound.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gui/report_page.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "submittals/rpt_submittal.h"
#include "submittals/submittal_preparation.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace testing_support {

class SubmittalReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        platform::setClockOverride(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        QDir().mkpath(reportsFolder());
        ASSERT_TRUE(platform::writeFileAtomic(graphPath(),
            "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='400'>"
            "<polyline points='0,50 400,80 800,390' fill='none' stroke='black'/></svg>"));
        gSubmittal.FileName.clear();
        gSubmittal.AsPdf = false;
        gSubmittal.ExtraPages = false;
        gSubmittalPicture.clear();
        gPriceDb->insertRow(QStringLiteral("Orders"),
            { { "Project Name", "Riverside Library" }, { "Project Number", "P-2417" },
                { "Location", "Duluth, MN" }, { "Engineer", "Hale Engineering" },
                { "Architect", "Brandt & Moe" }, { "Reference", "Addendum 2" },
                { "Submitted By", "Northstar Air Systems" }, { "Contractor", "Lakehead Mechanical" },
                { "Active", -1 } });
        mOrderId = int32_t(gPriceDb->lastInsertId());
    }
    void TearDown() override
    {
        platform::setClockOverride(QDateTime());
        EXPECT_TRUE(messages().unexpected().isEmpty()) << messages().unexpected().join('|').toStdString();
    }

    QString reportsFolder() const { return platform::resolvePath(gDataPath, QStringLiteral("REPORTS")); }
    QString graphPath() const { return QDir(reportsFolder()).filePath(QStringLiteral("ZEPGRAPH.SVG")); }

    // A BLOWERS line of the project, the fan the report is run for: a belt-drive GK-20 at a
    // plain duty unless the fields say otherwise.
    void addFanLine(const QList<std::pair<QString, QVariant>>& fields = {})
    {
        QList<std::pair<QString, QVariant>> row { { "Order ID", mOrderId }, { "Group ID", 1 },
            { "Type", "BLOWERS" }, { "Code", "BGK20" }, { "Item Name", "GK-20" }, { "Series", "GK" },
            { "Notes", "GK Forward Curved Blower" }, { "Tag", "SF-1" }, { "Quantity", 1 }, { "CFM", 5000 },
            { "SP", 2.5 }, { "RPM", 1000 }, { "SE", 61.5 }, { "BHP", 3.2 }, { "HP", 5 },
            { "Temperature", 70 }, { "Altitude", 1000 }, { "Motor RPM", 1725 },
            { "Shaft Diameter", "1.4375" }, { "Unit Weight", 240 }, { "Ship Weight", 276 },
            { "Direct Drive", 0 }, { "Hide Drives", 0 }, { "Hide Motor", 0 } };
        for (const auto& field : fields) {
            bool replaced = false;
            for (auto& existing : row) {
                if (existing.first == field.first) {
                    existing.second = field.second;
                    replaced = true;
                }
            }
            if (!replaced)
                row.append(field);
        }
        gPriceDb->insertRow(QStringLiteral("Order Details"), row);
        gSubmittal.DetailId = int32_t(gPriceDb->lastInsertId());
        gSelSeries = row[5].second.toString();
        gSelModel = row[4].second.toString();
    }

    static const platform::PageItem* item(const platform::Page& page, const QString& name)
    {
        for (const platform::PageItem& i : page.items) {
            if (i.name == name)
                return &i;
        }
        return nullptr;
    }
    // The text of the named item; "<none>" when the page has no such item (a hidden control).
    static QString text(const platform::Page& page, const QString& name)
    {
        const platform::PageItem* found = item(page, name);
        if (!found)
            return QStringLiteral("<none>");
        if (found->kind == platform::PageItem::RichText) {
            QTextDocument document;
            document.setHtml(found->text);
            return document.toPlainText();
        }
        return found->text;
    }

    TempFolder mTemp;
    QString mHome;
    int32_t mOrderId = 0;
};

} // namespace testing_support
