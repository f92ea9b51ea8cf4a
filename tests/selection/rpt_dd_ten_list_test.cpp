// The direct-drive list report over the selection list table: which records print by the print
// dialog's count and the selected model, the speeds Low, Medium and High from left to right with
// the grid's texts as written, the search conditions in inch-pound units, the rank-order note
// only under two lines or more, and the zoom kept under the report's name.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "platform/app_settings.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/gui/report_page.h"
#include "platform/gui/report_preview.h"
#include "selection/rpt_dd_ten_list.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// TenList as the demo ships it: all text; the blower list's columns hold an older list.
const DbfField kFields[] = { { "NAME", 'C', 25, 0 }, { "RPM", 'C', 10, 0 }, { "S_CFM", 'C', 12, 0 },
    { "S_SP", 'C', 10, 0 }, { "S_TEMP", 'C', 8, 0 }, { "S_ELEVATE", 'C', 10, 0 }, { "CFM_LOW", 'C', 10, 0 },
    { "SP_LOW", 'C', 10, 0 }, { "CFM_MEDIUM", 'C', 10, 0 }, { "SP_MEDIUM", 'C', 10, 0 },
    { "CFM_HIGH", 'C', 10, 0 }, { "SP_HIGH", 'C', 10, 0 } };

class DdTenListReport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty()); }

    // `count` list lines DD-1.. (three speeds, SI figures as the grid shows them), then `older`
    // records of an earlier, longer list.
    void writeList(int count, int older = 0)
    {
        DbfTable table;
        for (const DbfField& field : kFields)
            table.fields << field;
        for (int r = 1; r <= count + older; ++r) {
            const bool current = r <= count;
            table.rows << QVariantList { current ? QStringLiteral("DD-%1").arg(r)
                                                 : QStringLiteral("OLD-%1").arg(r),
                QStringLiteral("1075"), QStringLiteral("1059.44"), QStringLiteral("1.003694"),
                QStringLiteral("21.1"), QStringLiteral("305"), QStringLiteral("%1").arg(380 + r),
                QStringLiteral("104"), QStringLiteral("%1").arg(470 + r), QStringLiteral("163"),
                QStringLiteral("%1").arg(590 + r), QStringLiteral("249") };
        }
        writeDbf(gDbfDb->tablePath(QStringLiteral("TenList")), table);
        gDbfDb->reloadTable(QStringLiteral("TenList"));
    }
    void writeRows(const QList<QVariantList>& rows)
    {
        DbfTable table;
        for (const DbfField& field : kFields)
            table.fields << field;
        table.rows = rows;
        writeDbf(gDbfDb->tablePath(QStringLiteral("TenList")), table);
        gDbfDb->reloadTable(QStringLiteral("TenList"));
    }
    rptDDTenList& run(const TenListChoices& choices)
    {
        QSqlQuery query = gDbfDb->select(QStringLiteral("select * from [TenList]"));
        mReport = std::make_unique<rptDDTenList>(ReportRecords::fromQuery(query), choices);
        EXPECT_TRUE(mReport->run());
        return *mReport;
    }
    static QStringList printed(const Report& report, const QString& control)
    {
        QStringList texts;
        for (const Page& page : report.pages())
            for (const PageItem& item : page.items)
                if (item.name == control)
                    texts << item.text;
        return texts;
    }
    static const PageItem* item(const Report& report, const QString& control)
    {
        if (report.pages().isEmpty())
            return nullptr;
        for (const PageItem& item : report.pages().first().items)
            if (item.name == control)
                return &item;
        return nullptr;
    }
    static QStringList models(int first, int last)
    {
        QStringList names;
        for (int r = first; r <= last; ++r)
            names << QStringLiteral("DD-%1").arg(r);
        return names;
    }

    testing_support::TempFolder mTemp;
    std::unique_ptr<rptDDTenList> mReport;
};

TEST_F(DdTenListReport, RecordsPrintByTheCountAndTheSelectedModel)
{
    // 12 lines written over a table that held 20.
    writeList(12, 8);
    struct Case {
        const char* what;
        bool selectedOnly;
        int total;
        const char* model;
        QStringList expected;
        bool rankNote;
    };
    const Case cases[] = {
        { "10 of 12", false, 10, "", models(1, 10), true },
        { "all 12, none of the older records", false, 12, "", models(1, 12), true },
        { "one line has no order", false, 1, "", models(1, 1), false },
        { "no count chosen", false, 0, "", {}, false },
        { "the selected model", true, 12, "DD-7", { QStringLiteral("DD-7") }, false },
        { "the selected model beyond the count", true, 5, "DD-7", {}, false },
        { "the stored text, letter case and all", true, 12, "dd-7", {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TenListChoices choices;
        choices.selectedModelOnly = c.selectedOnly;
        choices.total = c.total;
        choices.selectedModel = QLatin1String(c.model);
        choices.rankOrder = QStringLiteral("Closest to desired CFM");
        rptDDTenList& report = run(choices);
        EXPECT_EQ(printed(report, QStringLiteral("Field5")), c.expected);
        EXPECT_EQ(report.recordCounter(), 20);
        EXPECT_EQ(report.printedCounter(), int(c.expected.size()));
        EXPECT_EQ(printed(report, QStringLiteral("lblRankNotes")),
            c.rankNote ? QStringList { QStringLiteral("Ordered by Closest to desired CFM") } : QStringList());
        // The search conditions head every page whatever prints.
        ASSERT_GE(report.pageCount(), 1);
        EXPECT_TRUE(report.pages()[0].findText(QStringLiteral("Search Results")));
    }
}

TEST_F(DdTenListReport, SpeedsRunLowMediumHighWithTheGridTexts)
{
    // A three-speed, a two-speed (its second speed is the grid's Medium) and a one-speed model,
    // with the SI figures the grid showed; the conditions in inch-pound units.
    writeRows({
        { "X985-10AF1", "", "1059.44", "1.003694", "21.1", "305", "387", "104", "472", "163", "590", "249" },
        { "RX12GF1", "", "1059.44", "1.003694", "21.1", "305", "n/a", "n/a", "455", "201", "575", "249" },
        { "PG20LF1", "", "1059.44", "1.003694", "21.1", "305", "n/a", "n/a", "n/a", "n/a", "520", "249" },
    });
    TenListChoices choices;
    choices.total = 3;
    choices.rankOrder = QStringLiteral("Smallest to largest Model Size");
    rptDDTenList& report = run(choices);
    EXPECT_EQ(report.caption, QStringLiteral("Top Ten Drive List"));
    EXPECT_FALSE(report.landscape());
    ASSERT_EQ(report.pageCount(), 1);

    EXPECT_EQ(printed(report, QStringLiteral("Field6")), (QStringList { "387", "n/a", "n/a" })); // CFM_Low
    EXPECT_EQ(printed(report, QStringLiteral("Field7")), (QStringList { "104", "n/a", "n/a" })); // SP_Low
    EXPECT_EQ(printed(report, QStringLiteral("Field8")), (QStringList { "472", "455", "n/a" })); // CFM_Medium
    EXPECT_EQ(printed(report, QStringLiteral("Field9")), (QStringList { "163", "201", "n/a" })); // SP_Medium
    EXPECT_EQ(printed(report, QStringLiteral("Field10")), (QStringList { "590", "575", "520" })); // CFM_High
    EXPECT_EQ(printed(report, QStringLiteral("txtsphigh")), (QStringList { "249", "249", "249" })); // SP_High
    // Left to right: Low, Medium, High, each speed's heading over its figures.
    const char* const order[][3] = { { "Label21", "Field6", "Field7" }, { "Label24", "Field8", "Field9" },
        { "Label27", "Field10", "txtsphigh" } };
    double right = 0;
    for (const auto& speed : order) {
        const PageItem* heading = item(report, QLatin1String(speed[0]));
        const PageItem* cfm = item(report, QLatin1String(speed[1]));
        const PageItem* sp = item(report, QLatin1String(speed[2]));
        ASSERT_TRUE(heading && cfm && sp) << speed[0];
        EXPECT_GT(heading->rect.left(), right);
        EXPECT_LT(cfm->rect.left(), sp->rect.left());
        EXPECT_LE(heading->rect.left(), cfm->rect.center().x());
        EXPECT_GE(heading->rect.right(), sp->rect.center().x());
        right = sp->rect.right();
    }
    EXPECT_EQ(item(report, QStringLiteral("Label21"))->text, QStringLiteral("Low Speed"));
    EXPECT_EQ(item(report, QStringLiteral("Label24"))->text, QStringLiteral("Medium Speed"));
    EXPECT_EQ(item(report, QStringLiteral("Label27"))->text, QStringLiteral("High Speed"));

    // The conditions print as handed over (CFM, in. wg) under the same labels in SI.
    const QStringList texts = report.pages()[0].texts();
    for (const char* text : { "Tarno Fan Company Ltd.", "Search Parameters", "CFM",
             "SP:", "Temperature:", "Elevation:", "1059.44", "1.003694", "21.1", "305", "Search Results",
             "Model", "SP", "Ordered by Smallest to largest Model Size" })
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_NE(item(report, QStringLiteral("lblDate")), nullptr);
    // The maker's name whole, on one line in one size.
    const PageItem* name = report.pages()[0].findText(QStringLiteral("Tarno Fan Company Ltd."));
    ASSERT_NE(name, nullptr);
    const QSizeF needed = MeasureTwipsText(name->twipsFont(), name->text, 0);
    EXPECT_LE(needed.width(), name->rect.width());
    EXPECT_LE(needed.height(), name->rect.height());
}

TEST_F(DdTenListReport, APreviewOpensAtTheZoomItWasClosedAt)
{
    writeList(3);
    TenListChoices choices;
    choices.total = 3;
    for (int zoom : { 80, 125 }) {
        SCOPED_TRACE(zoom);
        QSqlQuery query = gDbfDb->select(QStringLiteral("select * from [TenList]"));
        rptDDTenList report(ReportRecords::fromQuery(query), choices);
        int opened = 0;
        auto placement = report.onPreviewOpen;
        report.onPreviewOpen = [&](ReportPreview& preview) {
            placement(preview);
            QTimer::singleShot(0, &preview, [&preview, &opened, zoom] {
                opened = preview.zoom();
                preview.setZoom(zoom);
                preview.clickTool(QStringLiteral("&Close"));
            });
        };
        report.show(nullptr, true);
        // The first preview fits the page; the next opens where the last one was closed.
        EXPECT_EQ(opened, zoom == 80 ? -1 : 80);
        EXPECT_EQ(GetSetting(QStringLiteral("rptDDTenList"), QStringLiteral("Zoom"), QString()),
            QString::number(zoom));
    }
}

} // namespace
