// The report engine over small record sets: pages read back as items (texts and places), page
// headers and footers on every page, a group pair with sums, handlers hiding a section and a
// record, overflow to the next page, no data, sub-reports, growing fields, inserted pages and the
// printed range.

#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// Letter paper, one-inch margins: the body runs from 1800 (under the page header) to 14040
// (above the page footer).
constexpr double kBodyTop = 1440 + 360;
constexpr double kBodyBottom = 15840 - 1440 - 360;

ReportRecords fans(int perRegion)
{
    ReportRecords records;
    records.columns = { "Region", "Name", "Amount" };
    int amount = 0;
    for (const char* region : { "A", "B", "C" }) {
        for (int i = 1; i <= perRegion; ++i) {
            ++amount;
            records.rows << QVariantList { region, QStringLiteral("%1%2").arg(region).arg(i), amount };
        }
    }
    return records;
}

class FanSchedule : public Report {
public:
    FanSchedule()
        : Report(QStringLiteral("rptFanSchedule"))
    {
        pageHeader().height = 360;
        pageHeader().addLabel("lblTitle", QRectF(0, 0, 4000, 300), "Fan Schedule");
        pageFooter().height = 360;
        ReportControl& page = pageFooter().addLabel("lblPage", QRectF(0, 0, 3000, 300), {});
        pageFooter().onFormat = [this, &page] { page.text = QStringLiteral("Page %1").arg(pageNumber()); };
        ReportSection& header = addGroup("ghRegion", "gfRegion", "region", 500, 500);
        header.addField("txtRegion", QRectF(0, 0, 3000, 300), "REGION");
        ReportControl& groupSum
            = groupFooter("gfRegion")->addField("txtRegionTotal", QRectF(3000, 0, 2000, 300), "Amount");
        groupSum.summary = ReportControl::GroupSum;
        detail().height = 1000;
        detail().addField("txtName", QRectF(0, 0, 3000, 300), "Name");
        detail().addField("txtAmount", QRectF(3000, 0, 2000, 300), "Amount").outputFormat = "0.00";
        reportFooter().height = 400;
        reportFooter().addField("txtGrandTotal", QRectF(3000, 0, 2000, 300), "Amount").summary
            = ReportControl::ReportSum;
    }
};

double topOf(const Page& page, const QString& text)
{
    const PageItem* item = page.findText(text);
    return item ? item->rect.top() : -1;
}

} // namespace

TEST(ReportEngine, PagesCarryHeadersFootersGroupsAndSumsAndOverflowInsideAGroup)
{
    FanSchedule report;
    report.setRecords(fans(6));
    ASSERT_TRUE(report.run());
    ASSERT_EQ(report.pageCount(), 2);

    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const Page& page = report.pages()[p];
        EXPECT_EQ(topOf(page, "Fan Schedule"), 1440);
        EXPECT_EQ(topOf(page, QStringLiteral("Page %1").arg(p + 1)), kBodyBottom);
        for (const PageItem& item : page.items) {
            if (item.name != "lblPage")
                EXPECT_LE(item.rect.bottom(), kBodyBottom) << item.text.toStdString();
        }
    }
    const Page& first = report.pages()[0];
    // Group header, then the details one below the other with their formatted amounts.
    EXPECT_EQ(topOf(first, "A"), kBodyTop);
    EXPECT_EQ(topOf(first, "A1"), kBodyTop + 500);
    EXPECT_EQ(topOf(first, "A2"), kBodyTop + 1500);
    EXPECT_EQ(first.findText("2.00")->rect.left(), 1440 + 3000);
    EXPECT_EQ(topOf(first, "21"), kBodyTop + 500 + 6000);
    // B's fifth record does not fit above the footer and opens page 2.
    EXPECT_GE(topOf(first, "B4"), 0);
    EXPECT_LT(topOf(first, "B5"), 0);
    const Page& second = report.pages()[1];
    EXPECT_EQ(topOf(second, "B5"), kBodyTop);
    EXPECT_EQ(second.texts().mid(0, 3), QStringList({ "Fan Schedule", "B5", "11.00" }));
    EXPECT_GE(topOf(second, "57"), 0); // 7 + ... + 12
    EXPECT_GE(topOf(second, "93"), 0); // 13 + ... + 18
    EXPECT_GE(topOf(second, "171"), 0);
}

TEST(ReportEngine, HandlersHideASectionOrARecordForOneFormat)
{
    struct Case {
        const char* name;
        std::function<void(FanSchedule&)> install;
        QStringList absent;
        QStringList present;
    };
    const Case cases[] = {
        { "record",
            [](FanSchedule& r) {
                r.detail().onFormat = [&r] { r.detail().visible = r.value("name") != "B2"; };
            },
            { "B2" }, { "B1", "B3" } },
        { "group_header",
            [](FanSchedule& r) {
                ReportSection& header = *r.section("ghRegion");
                header.onFormat = [&r, &header] { header.visible = r.value("Region") != "C"; };
            },
            { "C" }, { "A", "B", "C1" } },
        { "control",
            [](FanSchedule& r) {
                r.detail().onFormat
                    = [&r] { r.control("TXTAMOUNT")->visible = r.value("Amount").toInt() % 2 == 1; };
            },
            { "2.00", "4.00" }, { "1.00", "3.00", "A2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FanSchedule report;
        report.setRecords(fans(3));
        c.install(report);
        ASSERT_TRUE(report.run());
        QStringList texts;
        for (const Page& page : report.pages())
            texts << page.texts();
        for (const QString& text : c.absent)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        for (const QString& text : c.present)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    }
    // A hidden record leaves no gap: B3 takes B2's place.
    FanSchedule report;
    report.setRecords(fans(3));
    report.detail().onFormat = [&report] { report.detail().visible = report.value("Name") != "B2"; };
    ASSERT_TRUE(report.run());
    EXPECT_EQ(topOf(report.pages()[0], "B3") - topOf(report.pages()[0], "B1"), 1000);
}

TEST(ReportEngine, SumsCountHiddenRecordsToo)
{
    // A layout that prints some records elsewhere (or not at all) still totals every one.
    FanSchedule report;
    report.setRecords(fans(3));
    report.detail().onFormat = [&report] { report.detail().visible = report.value("Region") != "B"; };
    ASSERT_TRUE(report.run());
    const QStringList texts = report.pages()[0].texts();
    EXPECT_FALSE(texts.contains(QStringLiteral("B1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("15"))); // 4 + 5 + 6, none of them shown
    EXPECT_TRUE(texts.contains(QStringLiteral("45")));
}

TEST(ReportEngine, NoDataCancelsOrPrintsOnceWithoutADataSource)
{
    FanSchedule empty;
    ReportRecords none;
    none.columns = { "Region", "Name", "Amount" };
    empty.setRecords(none);
    bool noData = false;
    empty.onNoData = [&] {
        noData = true;
        empty.cancel();
    };
    EXPECT_FALSE(empty.run());
    EXPECT_TRUE(noData);
    EXPECT_EQ(empty.pageCount(), 0);

    // No data source: the detail prints once, fields empty, labels as designed.
    Report cover("rptCover");
    cover.detail().height = 800;
    cover.detail().addLabel("lblCaption", QRectF(0, 0, 3000, 300), "Submittal Data");
    cover.detail().addField("txtMissing", QRectF(0, 400, 3000, 300), "Model");
    int details = 0;
    cover.detail().onFormat = [&] { ++details; };
    ASSERT_TRUE(cover.run());
    EXPECT_EQ(details, 1);
    ASSERT_EQ(cover.pageCount(), 1);
    EXPECT_EQ(cover.pages()[0].texts(), QStringList({ "Submittal Data", "" }));
}

TEST(ReportEngine, SubReportGrowingFieldAndABreakSetWhileRunning)
{
    FanSchedule report;
    report.setRecords(fans(2));
    // The first region's footer asks for a new page after it, the others do not.
    ReportSection& footer = *report.groupFooter("gfRegion");
    footer.onFormat = [&] {
        footer.newPage
            = report.value("Region") == "A" ? ReportSection::NewPageAfter : ReportSection::NoNewPage;
    };
    // A note that grows to its wrapped text, and the section's final height seen afterwards.
    ReportControl& note = report.reportFooter().addLabel("lblNote", QRectF(0, 400, 1500, 250),
        "Sound power levels are in decibels referred to one picowatt, rated in accordance with the test "
        "code.");
    note.canGrow = true;
    double finalHeight = 0;
    report.reportFooter().afterLayout = [&](double height) { finalHeight = height; };
    // A sub-report with its own two rows inside the report header.
    auto options = std::make_unique<Report>("srptOptions");
    ReportRecords rows;
    rows.columns = { "Option" };
    rows.rows = { { "Inlet guard" }, { "Outlet damper" } };
    options->setRecords(rows);
    options->detail().height = 300;
    options->detail().addField("txtOption", QRectF(0, 0, 3000, 250), "option");
    report.reportHeader().height = 200;
    report.reportHeader().addSubReport("subOptions", QRectF(500, 0, 4000, 200), std::move(options));

    ASSERT_TRUE(report.run());
    ASSERT_EQ(report.pageCount(), 2);
    const Page& first = report.pages()[0];
    EXPECT_EQ(topOf(first, "Inlet guard"), kBodyTop);
    EXPECT_EQ(first.findText("Outlet damper")->rect.topLeft(), QPointF(1440 + 500, kBodyTop + 300));
    // The header grew to the sub-report's 600 twips, and region A follows under it.
    EXPECT_EQ(topOf(first, "A"), kBodyTop + 600);
    EXPECT_LT(topOf(first, "B"), 0);
    EXPECT_EQ(topOf(report.pages()[1], "B"), kBodyTop);
    const PageItem* grown = report.pages()[1].findText(note.text);
    ASSERT_NE(grown, nullptr);
    EXPECT_GT(grown->rect.height(), 250);
    EXPECT_EQ(finalHeight, 400 + grown->rect.height());
}

TEST(ReportEngine, InsertedPagesKeepTheirOrientationAndThePrintRangeIsPrinted)
{
    FanSchedule body;
    body.setRecords(fans(6));
    ASSERT_TRUE(body.run());
    Report curve("rptCurve");
    curve.setLandscape(true);
    curve.detail().height = 500;
    curve.detail().addLabel("lblCurve", QRectF(0, 0, 4000, 300), "Fan Curve");
    ASSERT_TRUE(curve.run());

    body.insertPages(1, curve.pages());
    body.insertPages(99, curve.pages()); // past the end: appended
    ASSERT_EQ(body.pageCount(), 4);
    EXPECT_TRUE(body.pages()[1].landscape());
    EXPECT_EQ(body.pages()[1].texts(), QStringList({ "Fan Curve" }));
    EXPECT_FALSE(body.pages()[2].landscape());
    EXPECT_TRUE(body.pages()[2].texts().contains("B5"));
    EXPECT_TRUE(body.pages()[3].landscape());

    body.setPrintRange(2, 3);
    QString error;
    ASSERT_TRUE(PrintReport(body, false, &error)) << error.toStdString();
    auto& printer = testing_support::printer();
    ASSERT_EQ(printer.jobFiles.size(), 1);
    EXPECT_EQ(printer.calls, QStringList({ "job:rptFanSchedule" }));
    const QList<QSizeF> sizes = testing_support::pdfPageSizes(printer.jobFiles[0]);
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_EQ(sizes[0], QSizeF(792, 612));
    EXPECT_EQ(sizes[1], QSizeF(612, 792));
    EXPECT_TRUE(testing_support::pdfPageText(printer.jobFiles[0], 1).contains("Fan Curve"));
    EXPECT_TRUE(testing_support::pdfPageText(printer.jobFiles[0], 2).contains("B5"));

    // With the dialog: its own range wins; cancelling prints nothing and is no error.
    printer.nextDialogAnswers = { false };
    EXPECT_FALSE(PrintReport(body, true, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(printer.jobFiles.size(), 1);
}

TEST(ReportEngine, SubReportGoesOnOverTheNextPagesUnderThePageHeader)
{
    // A short page: the body runs from 2440 (under a 1000-twip page header) to 4560, room for
    // 2120 twips. The sub-report's ten 500-twip rows start 300 down its section; rows are never
    // cut, the page header repeats, and a section after it goes on where the rows end.
    auto rowsReport = [] {
        auto rows = std::make_unique<Report>("srptRows");
        ReportRecords records;
        records.columns = { "Row" };
        for (int i = 0; i < 10; ++i)
            records.rows << QVariantList { QStringLiteral("Row %1").arg(i) };
        rows->setRecords(records);
        rows->detail().height = 500;
        rows->detail().addField("txtRow", QRectF(0, 0, 3000, 450), "Row");
        return rows;
    };
    struct Case {
        const char* name;
        double before; // height of a report header printed ahead of the sub-report's section
        bool nested; // the rows sit in a sub-report inside the sub-report
        QList<QList<int>> rowsPerPage;
    };
    const QList<Case> cases {
        { "room for three rows on the first page", 0, false, { { 0, 1, 2 }, { 3, 4, 5, 6 }, { 7, 8, 9 } } },
        { "rows of a nested sub-report", 0, true, { { 0, 1, 2 }, { 3, 4, 5, 6 }, { 7, 8, 9 } } },
        { "no room for the first row", 1900, false, { {}, { 0, 1, 2 }, { 3, 4, 5, 6 }, { 7, 8, 9 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report report("rptCover");
        report.setPaperSize({ 12240, 6000 });
        report.pageHeader().height = 1000;
        report.pageHeader().addLabel("lblHead", QRectF(0, 0, 4000, 300), "Cover Head");
        report.reportHeader().height = c.before;
        report.detail().height = 300;
        report.detail().addLabel("lblBefore", QRectF(0, 0, 3000, 250), "Items:");
        std::unique_ptr<Report> sub = rowsReport();
        if (c.nested) {
            auto outer = std::make_unique<Report>("srptOuter");
            outer->detail().addSubReport("subInner", QRectF(0, 0, 3000, 100), std::move(sub));
            sub = std::move(outer);
        }
        report.detail().addSubReport("subRows", QRectF(0, 300, 3000, 100), std::move(sub));
        report.reportFooter().height = 300;
        report.reportFooter().addLabel("lblEnd", QRectF(0, 0, 3000, 250), "End");

        ASSERT_TRUE(report.run());
        ASSERT_EQ(report.pageCount(), c.rowsPerPage.size());
        for (int p = 0; p < report.pageCount(); ++p) {
            const Page& page = report.pages()[p];
            EXPECT_EQ(topOf(page, "Cover Head"), 1440) << p;
            QList<int> rows;
            for (int i = 0; i < 10; ++i) {
                if (const PageItem* row = page.findText(QStringLiteral("Row %1").arg(i))) {
                    rows << i;
                    EXPECT_GE(row->rect.top(), 2440) << i;
                    EXPECT_LE(row->rect.bottom(), 4560) << i;
                }
            }
            EXPECT_EQ(rows, c.rowsPerPage[p]) << p;
        }
        const int firstRowsPage = c.rowsPerPage[0].isEmpty() ? 1 : 0;
        EXPECT_EQ(topOf(report.pages()[firstRowsPage], "Row 0"), 2440 + (firstRowsPage ? 0 : c.before) + 300);
        EXPECT_EQ(topOf(report.pages()[firstRowsPage + 1], "Row 3"), 2440);
        // The items' label stays above its rows; the footer follows the last row.
        EXPECT_GE(topOf(report.pages()[firstRowsPage], "Items:"), 0);
        EXPECT_EQ(topOf(report.pages().last(), "End"), 2440 + 1500);
    }
}

TEST(ReportEngine, RulesStretchedAfterLayoutFollowTheirRowOnly)
{
    // A schedule whose divider runs the full height of each row, a row growing to a long note;
    // the format handler puts the divider back to the design height for every row.
    Report report(QStringLiteral("rptNotes"));
    ReportRecords rows;
    rows.columns = { "Note" };
    rows.rows = { { "Short" },
        { "Inlet guard and outlet damper, both galvanised, shipped loose for mounting on site by others." },
        { "Short again" } };
    report.setRecords(rows);
    report.detail().height = 300;
    report.detail().addField("txtNote", QRectF(0, 0, 1500, 250), "Note").canGrow = true;
    ReportControl& divider = report.detail().addLine("linDivider", QPointF(1600, 0), QPointF(1600, 300));
    report.detail().onFormat = [&] { divider.rect.setBottom(300); };
    report.detail().afterLayout = [&](double height) { divider.rect.setBottom(height); };

    ASSERT_TRUE(report.run());
    QList<const PageItem*> dividers;
    for (const PageItem& item : report.pages()[0].items) {
        if (item.name == QLatin1String("linDivider"))
            dividers << &item;
    }
    ASSERT_EQ(dividers.size(), 3);
    EXPECT_EQ(dividers[0]->rect.height(), 300);
    EXPECT_GT(dividers[1]->rect.height(), 300);
    // The tall row before it does not make the third row tall.
    EXPECT_EQ(dividers[2]->rect.height(), 300);
    EXPECT_EQ(dividers[2]->rect.top(), dividers[1]->rect.bottom());
}

// A heading kept with what follows never ends a page alone: a group header whose first row does
// not fit beneath it starts the next page, on the report's own pages and inside a sub-report that
// goes on over pages. Without the keep, the same heading stays at the foot of the page.
TEST(ReportEngine, AHeadingKeptWithItsFirstRowNeverEndsAPageAlone)
{
    // A short page: the body runs from 1440 to 4560 (3120 twips). Two groups of two 1000-twip
    // rows under 500-twip headings: the second heading ends at 1440 + 500 + 2000 + 500 = 4440,
    // where its first row no longer fits.
    auto groups = [](Report& report, bool keep) {
        ReportRecords records;
        records.columns = { "Item", "Row" };
        for (const char* item : { "1", "2" })
            for (int r = 1; r <= 2; ++r)
                records.rows << QVariantList { item, QStringLiteral("Row %1.%2").arg(item).arg(r) };
        report.setRecords(records);
        ReportSection& header = report.addGroup("ghItem", "gfItem", "Item", 500, 0);
        header.addField("txtItem", QRectF(0, 0, 3000, 300), "Item");
        header.keepWithNext = keep ? 1000 : 0;
        report.detail().height = 1000;
        report.detail().addField("txtRow", QRectF(0, 0, 3000, 300), "Row");
    };
    for (bool keep : { false, true }) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        Report report("rptItems");
        report.setPaperSize({ 12240, 6000 });
        groups(report, keep);
        ASSERT_TRUE(report.run());
        ASSERT_EQ(report.pageCount(), 2);
        EXPECT_EQ(report.pages()[0].findText("2") != nullptr, !keep);
        EXPECT_EQ(topOf(report.pages()[1], "2"), keep ? 1440 : -1);
        EXPECT_EQ(topOf(report.pages()[1], "Row 2.1"), keep ? 1940 : 1440);
    }
    for (bool keep : { false, true }) {
        SCOPED_TRACE(keep ? "kept, in a sub-report" : "not kept, in a sub-report");
        Report report("rptCover");
        report.setPaperSize({ 12240, 6000 });
        auto sub = std::make_unique<Report>("srptItems");
        groups(*sub, keep);
        report.detail().addSubReport("subItems", QRectF(0, 0, 3000, 100), std::move(sub));
        ASSERT_TRUE(report.run());
        ASSERT_EQ(report.pageCount(), 2);
        EXPECT_EQ(report.pages()[0].findText("2") != nullptr, !keep);
        EXPECT_EQ(topOf(report.pages()[1], "2"), keep ? 1440 : -1);
    }
}

// Weights stored as Singles (with the tail a widened Single keeps, as an earlier release stored
// them) print as the catalogue gives them, one by one and added up; a Double prints its digits.
TEST(ReportEngine, ASingleColumnPrintsTheFigureItsSingleNames)
{
    std::unique_ptr<SqlDatabase> db = SqlDatabase::openMemory();
    db->execute(QStringLiteral("CREATE TABLE [Lines] ([Weight] %1, [Exact] %2)")
                    .arg(declaredType(FieldType::Single), declaredType(FieldType::Double)));
    for (const float weight : { 41.3f, 60.3f, 60.7f })
        db->execute(QStringLiteral("INSERT INTO [Lines] VALUES (?, ?)"), { double(weight), double(weight) });
    QSqlQuery query = db->select(QStringLiteral("select [Weight], [Exact] from [Lines] order by rowid"));
    Report report(QStringLiteral("rptWeights"));
    report.detail().height = 400;
    report.detail().addField("txtWeight", QRectF(0, 0, 2000, 300), "Weight");
    report.detail().addField("txtExact", QRectF(3000, 0, 3000, 300), "Exact");
    report.reportFooter().height = 400;
    report.reportFooter().addField("txtTotal", QRectF(0, 0, 2000, 300), "Weight").summary
        = ReportControl::ReportSum;
    report.setRecords(ReportRecords::fromQuery(query));
    ASSERT_TRUE(report.run());
    const QStringList texts = report.pages()[0].texts();
    for (const char* shown : { "41.3", "60.3", "60.7", "162.3", "41.29999923706055" })
        EXPECT_TRUE(texts.contains(QLatin1String(shown))) << shown << ": " << texts.join(" | ").toStdString();
}

namespace {

// The page of one text item, at 1440 dots per inch (a dot a twip) unless given.
QImage imageOf(const PageItem& item, const QSizeF& paper, double dpi = 1440)
{
    Page page;
    page.paperSize = paper;
    page.items << item;
    return renderPageImage(page, dpi);
}

// Whether a text item draws all it would draw unbounded: painted in its cell and in a cell
// widened away from its alignment (a wrapping one in its height only, lest it wrap elsewhere; one
// line of its own in its width only), the two pages look alike, so that nothing of it is cut.
bool drawsWhole(const PageItem& item)
{
    const bool lines = item.wordWrap || item.text.contains(QLatin1Char('\n'));
    const double across = item.wordWrap ? 0 : 2000, down = lines ? 300 : 0; // twips
    PageItem placed = item;
    placed.rect.moveTo(100 + across, 100 + down);
    PageItem wide = placed;
    if (!(item.alignment & Qt::AlignRight))
        wide.rect.setRight(wide.rect.right() + across);
    if (!(item.alignment & Qt::AlignLeft) || item.alignment & Qt::AlignHCenter)
        wide.rect.setLeft(wide.rect.left() - across);
    if (item.alignment & Qt::AlignHCenter)
        wide.rect.setRight(placed.rect.right() + across);
    if (lines && !(item.alignment & Qt::AlignBottom))
        wide.rect.setBottom(wide.rect.bottom() + down);
    if (lines && !(item.alignment & Qt::AlignTop))
        wide.rect.setTop(wide.rect.top() - down);
    if (lines && item.alignment & Qt::AlignVCenter)
        wide.rect.setBottom(placed.rect.bottom() + down);
    const QSizeF paper(placed.rect.right() + across + 100, placed.rect.bottom() + down + 100);
    // A line cut in its height shows at a third of the dots; a glyph cut at the side needs them all.
    const double dpi = lines ? 480 : 1440;
    return imageOf(placed, paper, dpi) == imageOf(wide, paper, dpi);
}

// Whether what a text item shows of a text its cell cannot hold is the text's start: inside the
// cell it draws what the text draws set from the item's left edge with room beyond the right one
// (a wrapping text: from its top with room below), as a text cut from its end reads.
bool showsItsStart(const PageItem& item, const QRectF& cell)
{
    PageItem placed = item;
    placed.rect.translate(100 - cell.left(), 100 - cell.top());
    PageItem start = placed;
    if (item.wordWrap) {
        start.alignment = (item.alignment & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
        start.rect.setBottom(start.rect.bottom() + 100);
    } else {
        start.alignment = (item.alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        start.rect.setRight(start.rect.right() + 100);
    }
    const QSizeF paper(start.rect.right() + 100, start.rect.bottom() + 100);
    // The dots wholly inside the cell: its edges may fall between two.
    const QRect inside = QRectF(QPointF(100, 100), cell.size()).adjusted(1, 1, -1, -1).toRect();
    return imageOf(placed, paper).copy(inside) == imageOf(start, paper).copy(inside);
}

// Whether the blanks that end a text item's line move nothing: it draws as its words alone.
bool blanksAfterMoveNothing(const PageItem& item)
{
    static const QRegularExpression blanksAtEnd(QStringLiteral("\\s+$"));
    PageItem placed = item;
    placed.rect.moveTo(100, 100);
    PageItem words = placed;
    words.text.remove(blanksAtEnd);
    if (words.text == item.text)
        return true;
    const QSizeF paper(placed.rect.right() + 100, placed.rect.bottom() + 100);
    return imageOf(placed, paper) == imageOf(words, paper);
}

// Whether a text item prints every character of its text inside its box, as a reader of the
// printed page finds it: the words poppler reads from the page's PDF within the box (a point's
// room for rounding) join to the text, however its lines broke. Texts cut at the box's edge
// reach beyond it.
bool printsWholeInItsBox(const PageItem& item)
{
    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("item.pdf"));
    Page page;
    page.items << item;
    if (!WritePdf({ page }, path, QStringLiteral("item"))) {
        ADD_FAILURE() << "no PDF";
        return false;
    }
    const QRectF box = QRectF(item.rect.topLeft() / 20, item.rect.size() / 20).adjusted(-1, -1, 1, 1);
    QString inside;
    for (const testing_support::PdfWord& word : testing_support::pdfPageWords(path, 1)) {
        if (box.contains(word.box))
            inside += word.text;
    }
    return inside == QString(item.text).remove(QLatin1Char(' '));
}

// The bottom of the ink drawn in the columns [left, right) of twips of the page, at 1440 dots per
// inch: the baseline of a text whose glyphs there stand on it.
int inkBottom(const QImage& image, int left, int right)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = std::max(0, left); x < std::min(right, image.width()); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return y;
        }
    }
    return -1;
}

} // namespace

// A cell the layout marks as a figure prints it whole as formatted, its glyphs inside the cell:
// as it is where it fits, else in a smaller type down to 6 points; figures of one length in cells
// of one width at one size, whichever their digits; in a cell that grows, on one line. Only a
// figure 6 points cannot hold prints with as many significant digits as fit, in the exponent form
// the program writes, and "#" across a cell too narrow for one digit. A text cell prints as given,
// digits or not: in a cell that grows, a word longer than the line broken onto the next at the
// layout's type; in one that cannot, untouched where its glyphs fit (blanks after its words draw
// nothing and move nothing; blanks before them print), else set smaller down to 6 points, in
// width and in height, and clipped at 6 points, from its end, only where not even they hold it.
TEST(ReportEngine, AFigureItsCellCannotHoldPrintsWholeInASmallerType)
{
    const char* const statement = "AMCA Licensed for Sound and Air Performance\nTarno Industries certifies "
                                  "that the GK Series is licensed to bear the AMCA Seal.\nThe ratings shown "
                                  "are based on tests to AMCA Publications 211 and 311 and comply with the "
                                  "AMCA Certified Ratings Program.";
    const char* const fiveNotes = "Note 1\nNote 2\nNote 3\nNote 4\nNote 5";
    const char* const twelveNotes
        = "Note 1\nNote 2\nNote 3\nNote 4\nNote 5\nNote 6\nNote 7\nNote 8\nNote 9\nNote 10\nNote 11\nNote 12";
    const int middle = Qt::AlignLeft | Qt::AlignVCenter;
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const struct {
        const char* what;
        const char* text;
        double width; // twips
        bool figure;
        const char* printed;
        bool smaller; // than the layout's type
        double points = 10;
        int alignment = Qt::AlignLeft | Qt::AlignTop;
        bool wraps = true;
        bool grows = false;
        bool whole = true;
        double height = 300; // twips
        int lines = 2; // at most, in a cell that grows
    } cases[] = {
        { "pascals of 1e39 in. wg", "2.49080001831055E+41", 1000, true, "2.491E+41", false },
        { "negative, with a leading blank", " -2.49080001831055E+41", 1000, true, "-2.49E+41", false },
        { "money with thousands", "$1,234,567,890,123.45", 1000, true, "$1.23E+12", false },
        { "decimals kept in a smaller type", "12345.6789", 700, true, "12345.6789", true },
        { "not one digit fits", "2.49080001831055E+41", 300, true, "##", false },
        { "a figure that fits", "500", 1000, true, "500", false },
        { "digits in a text cell 6 points cannot hold", "2024001234567", 700, false, "2024001234567", true,
            10, Qt::AlignLeft | Qt::AlignTop, true, false, false },
        { "a word in a text cell 6 points cannot hold", "Fan 12345678901234567890", 1000, false,
            "Fan 12345678901234567890", true, 10, Qt::AlignLeft | Qt::AlignTop, true, false, false },
        // The grouped quotation's Tag cell (990 twips, 8 points) grows to its text.
        { "a 13-digit tag in a cell that grows", "2024001234567", 990, false, "2024001234567", false, 8,
            Qt::AlignLeft | Qt::AlignVCenter, true, true },
        { "an 18-digit tag in a cell that grows", "000000123456789012", 990, false, "000000123456789012",
            false, 8, Qt::AlignLeft | Qt::AlignVCenter, true, true },
        // The ten-list's model cell (2,500 twips, 10 points, one line) cannot grow.
        { "a long model in a cell that cannot grow", "GKDM-44-WWMM x 2-15/16", 2500, false,
            "GKDM-44-WWMM x 2-15/16", true, 10, Qt::AlignLeft | Qt::AlignTop, false },
        { "a model that fits", "GK-20", 2500, false, "GK-20", false, 10, Qt::AlignLeft | Qt::AlignTop,
            false },
        // The order's Extended cell (894 twips, 9 points, flush right): ten characters fit, whether
        // a 3 or a 6 leads them.
        { "360,000.00 in the order's Extended cell", "360,000.00", 894, true, "360,000.00", false, 9,
            Qt::AlignRight | Qt::AlignVCenter },
        { "420,000.00 in the order's Extended cell", "420,000.00", 894, true, "420,000.00", false, 9,
            Qt::AlignRight | Qt::AlignVCenter },
        { "680,000.00 in the order's Extended cell", "680,000.00", 894, true, "680,000.00", false, 9,
            Qt::AlignRight | Qt::AlignVCenter },
        // The grouped quotation's Unit Price (1,170 by 240 twips, 8 points) grows to the group's
        // price under one fan's; a figure too wide for it is set smaller on one line, its row as it was.
        { "a figure too wide for a cell that grows", "$124,448,496.38", 1170, true, "$124,448,496.38", true,
            8, right, true, true, true, 240, 1 },
        // The certification statement at the foot of a submittal's first page (7,890 by 2,160 twips,
        // 8 points, from the bottom): four lines with room above them, a "g" on the last ending at
        // the foot of its line.
        { "the certification statement", statement, 7890, false, statement, false, 8,
            Qt::AlignLeft | Qt::AlignBottom, true, false, true, 2160 },
        // A name in a 10-point cell 20 twips wider than its words: the blanks typed after them
        // neither shrink nor move it; blanks before them print and take room.
        { "blanks after the words, flush left", "Maple Ridge Arena      ", 1721, false,
            "Maple Ridge Arena      ", false, 10, middle, false },
        { "blanks after the words, centred", "Maple Ridge Arena      ", 1721, false,
            "Maple Ridge Arena      ", false, 10, centred, false },
        { "blanks after the words, flush right", "Maple Ridge Arena      ", 1721, false,
            "Maple Ridge Arena      ", false, 10, right, false },
        { "blanks before the words, flush left", "      Maple Ridge Arena", 1721, false,
            "      Maple Ridge Arena", true, 10, middle, false },
        { "blanks before the words, centred", "      Maple Ridge Arena", 1721, false,
            "      Maple Ridge Arena", true, 10, centred, false },
        { "blanks before the words, flush right", "      Maple Ridge Arena", 1721, false,
            "      Maple Ridge Arena", true, 10, right, false },
        // The order's Special Notes (5,180 by 720 twips, 11 points): short lines too many for the
        // box are set smaller, whole where 6 points hold them, else cut from their end.
        { "five lines of Special Notes", fiveNotes, 5180, false, fiveNotes, true, 11,
            Qt::AlignLeft | Qt::AlignTop, true, false, true, 720 },
        { "twelve lines of Special Notes", twelveNotes, 5180, false, twelveNotes, true, 11,
            Qt::AlignLeft | Qt::AlignTop, true, false, false, 720 },
        // The order's centred Fan/Blower (2,430 by 360 twips, 9 points) and Tag (1,710 by 360): a
        // name or tag 6 points cannot hold keeps its start.
        { "a centred name 6 points cannot hold",
            "RG-18 [RG-18 Spun Aluminum Belt Drive Downblast Exhauster, Heavy Duty, 18-1/4 in. BI wheel]",
            2430, false,
            "RG-18 [RG-18 Spun Aluminum Belt Drive Downblast Exhauster, Heavy Duty, 18-1/4 in. BI wheel]",
            true, 9, centred, true, false, false, 360 },
        { "a centred tag 6 points cannot hold", "ZONE-4-NORTH-MECHANICAL-PENTHOUSE-EXHAUST", 1710, false,
            "ZONE-4-NORTH-MECHANICAL-PENTHOUSE-EXHAUST", true, 9, centred, false, false, false, 360 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Report report(QStringLiteral("rptFigures"));
        report.detail().height = 400;
        ReportControl& cell = report.detail().addLabel(
            "lblFigure", QRectF(0, 0, c.width, c.height), QString::fromLatin1(c.text));
        cell.figure = c.figure;
        cell.fontSize = c.points;
        cell.alignment = c.alignment;
        cell.wordWrap = c.wraps;
        cell.canGrow = c.grows;
        // The cell's place on the page, whatever the fitting makes of the text's box.
        report.detail().addBox("shpCell", cell.rect);
        ASSERT_TRUE(report.run());
        const QStringList texts = report.pages()[0].texts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0], QLatin1String(c.printed));
        const PageItem& item = report.pages()[0].items[0];
        EXPECT_EQ(item.fontSize < c.points, c.smaller);
        EXPECT_GE(item.fontSize, 6);
        EXPECT_TRUE(blanksAfterMoveNothing(item));
        if (c.grows) {
            // On as many lines as it prints in, and the cell no taller.
            EXPECT_LE(item.rect.height(),
                std::max(c.height, c.lines * QFontMetricsF(item.twipsFont()).lineSpacing()));
            EXPECT_TRUE(printsWholeInItsBox(item));
        } else if (c.whole) {
            EXPECT_TRUE(drawsWhole(item));
        } else {
            EXPECT_EQ(item.fontSize, 6);
            EXPECT_TRUE(showsItsStart(item, report.pages()[0].items[1].rect));
        }
    }
}

// Amounts in the order's total cell (894 twips, 9-point bold, flush right) print as formatted,
// at their value and whole: the last that the cell holds at 9 points as it always did, the
// larger ones in a smaller type, never rounded, reformatted or cut.
TEST(ReportEngine, AnAmountPrintsWholeAsFormattedInTheOrdersTotalCell)
{
    const struct {
        double amount;
        const char* format;
        bool smaller;
    } cases[] = {
        { 99999.99, "#,##0.00", false },
        { 100000, "#,##0.00", false },
        { 123456.78, "#,##0.00", false },
        { -100000, "#,##0.00", true },
        { 100000, "$#,##0.00", true },
        { 1486250, "#,##0.00", true },
        { 12345678.90, "#,##0.00", true },
        { -12345678.90, "$#,##0.00", true },
        { 24448496.38, "#,##0.00", true },
        { 25440797.52, "Currency", true },
    };
    for (const auto& c : cases) {
        const QString formatted = vb::Format(c.amount, QString::fromLatin1(c.format));
        SCOPED_TRACE(formatted.toStdString());
        Report report(QStringLiteral("rptTotal"));
        report.detail().height = 400;
        ReportControl& total = report.detail().addField("txtTotal", QRectF(0, 0, 894, 270), "Extended");
        total.outputFormat = QString::fromLatin1(c.format);
        total.fontSize = 9;
        total.bold = true;
        total.alignment = Qt::AlignRight | Qt::AlignVCenter;
        report.setRecords({ { "Extended" }, { { c.amount } } });
        ASSERT_TRUE(report.run());
        const PageItem& item = report.pages()[0].items[0];
        EXPECT_EQ(item.text, formatted);
        EXPECT_EQ(item.fontSize < 9, c.smaller);
        EXPECT_GE(item.fontSize, 6);
        EXPECT_TRUE(drawsWhole(item));
    }
}

// A figure set smaller stands on its caption's baseline, as the Rep Cost cover sets them side by
// side (10 points, bold caption, flush right and top): the ink of the figure's last digit ends
// where that of the caption's last letter does, a point's overshoot apart at most.
TEST(ReportEngine, AFigureSetSmallerKeepsItsCaptionsBaseline)
{
    for (const char* amount : { "$1,999,999.98", "$24,448,496.38", "$999.98" }) {
        SCOPED_TRACE(amount);
        Report report(QStringLiteral("rptCover"));
        report.detail().height = 400;
        ReportControl& caption = report.detail().addLabel(
            "lblCaption", QRectF(120, 60, 4080, 300), QStringLiteral("Tarno Items Cost"));
        caption.bold = true;
        caption.alignment = Qt::AlignRight | Qt::AlignTop;
        ReportControl& figure = report.detail().addField("txtFigure", QRectF(4200, 60, 1200, 300), QString());
        figure.text = QString::fromLatin1(amount);
        figure.bold = true;
        figure.alignment = Qt::AlignRight | Qt::AlignTop;
        figure.figure = true;
        ASSERT_TRUE(report.run());
        Page strip;
        strip.paperSize = QSizeF(7000, 800);
        for (PageItem item : report.pages()[0].items) {
            item.rect.translate(-1000, 200 - report.pages()[0].items[0].rect.top());
            strip.items << item;
        }
        const PageItem* printed = strip.findText(QString::fromLatin1(amount));
        ASSERT_NE(printed, nullptr);
        EXPECT_TRUE(drawsWhole(*printed));
        const QImage image = renderPageImage(strip, 1440);
        const int captionRight = int(strip.findText("Tarno Items Cost")->rect.right());
        const int figureRight = int(printed->rect.right());
        const int captionBase = inkBottom(image, captionRight - 40, captionRight);
        const int figureBase = inkBottom(image, figureRight - 60, figureRight);
        ASSERT_GT(captionBase, 0);
        EXPECT_NEAR(figureBase, captionBase, 8);
    }
}
