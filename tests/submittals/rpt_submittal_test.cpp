// The submittal report's frame and saving: page 1 and the page-2 heading on letter portrait with
// their dates, page labels, version and project, a failing report-start step reported once while
// the rest is filled, and the save at the end of a run as PDF or as a page file in Reports.

#include "submittal_report_fixture.h"

#include "platform/app_settings.h"
#include "platform/gui/report_file.h"
#include "platform/gui/report_page.h"
#include "shell/gui/report_services.h"
#include "support/pdf_pages.h"

#include <QFile>

using namespace platform;
using testing_support::messages;

namespace {

class SubmittalFrame : public testing_support::SubmittalReportTest { };

TEST_F(SubmittalFrame, PageOneAndThePageTwoHeading)
{
    addFanLine();
    rptSubmittal report;
    ASSERT_TRUE(report.run());
    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_EQ(report.tag, "Submittal Report");
    const Page& one = report.pages()[0];
    const Page& two = report.pages()[1];
    EXPECT_EQ(one.paperSize, QSizeF(12240, 15840));
    EXPECT_FALSE(one.landscape());

    for (const auto& [name, expected] :
        std::initializer_list<std::pair<const char*, const char*>> { { "Label2", "SUBMITTAL" },
            { "lblDate", "March 05, 2025" }, { "lblPage1", "Page 1 of 2" }, { "txtProjectNumber", "P-2417" },
            { "txtProjectName", "Riverside Library" }, { "txtLocation", "Duluth, MN" },
            { "txtEngineer", "Hale Engineering" }, { "txtArchitect", "Brandt & Moe" },
            { "txtReference", "Addendum 2" }, { "txtSubmittedBy", "Northstar Air Systems" },
            { "txtContractor", "Lakehead Mechanical" }, { "txtEquipmentTag", "SF-1" },
            { "txtSeriesDescription", "GK Forward Curved Blower" }, { "txtBlowerPartNumber", "BGK20" },
            { "Field28", "240" }, { "Field29", "276" }, { "txtSE", "61.5" } })
        EXPECT_EQ(text(one, name), expected) << name;
    EXPECT_EQ(text(one, "lblVersion"), "v:" + VersionText());
    EXPECT_TRUE(text(one, "lblVersion").startsWith("v: "));

    // Margins: 720 twips at the sides, 360 at the top and bottom; the print width is 10815.
    const PageItem* heading = item(one, "Label2");
    ASSERT_NE(heading, nullptr);
    for (const PageItem& i : one.items) {
        EXPECT_GE(i.rect.left(), 720 - 1) << i.name.toStdString();
        EXPECT_LE(i.rect.right(), 720 + 10815 + 1) << i.name.toStdString();
        EXPECT_GE(i.rect.top(), 360 - 1) << i.name.toStdString();
        EXPECT_LE(i.rect.bottom(), 15840 - 360 + 1) << i.name.toStdString();
    }
    // The curve picture as the preparation left it, in its place under its title.
    const PageItem* graph = item(one, "imgGraph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->kind, PageItem::Picture);
    EXPECT_NEAR(graph->rect.top(), 360 + 7815, 1200); // fitted with its aspect kept inside the box
    EXPECT_TRUE(QRectF(720, 360 + 7815, 10800, 4935).adjusted(-1, -1, 1, 1).contains(graph->rect));

    // Page 2 begins with its heading.
    EXPECT_EQ(text(two, "lblDate1"), "March 05, 2025");
    EXPECT_EQ(text(two, "lblPage2"), "Page 2 of 2");
    const PageItem* heading2 = item(two, "lblSubmittal2");
    ASSERT_NE(heading2, nullptr);
    EXPECT_NEAR(heading2->rect.top(), 360 + 60, 1);
    EXPECT_EQ(text(two, "lblEquipmentTagSecondPage"), "");
}

// The line keeps its air in degrees F and feet; each page gives them in its own units, named:
// 95 degrees F is 35 degrees C, 350 ft is 106.68 m.
TEST_F(SubmittalFrame, TagQuantityAndTheLinesAirInThePagesUnits)
{
    const struct {
        const char* name;
        QVariant quantity;
        bool metric;
        const char* expected;
        const char* temperature;
        const char* altitude;
    } cases[] = {
        { "empty", QVariant(), false, "", "95 °F", "350 ft" },
        { "zero", 0, true, "", "35 °C", "107 m" },
        { "three", 3, false, "Quantity: 3", "95 °F", "350 ft" },
        { "three_si", 3, true, "Quantity: 3", "35 °C", "107 m" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        addFanLine({ { "Tag Quantity", c.quantity }, { "Temperature", 95 }, { "Altitude", 350 } });
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        const Page& one = report.pages()[0];
        EXPECT_EQ(text(one, "lblTagQty"), c.expected);
        EXPECT_EQ(text(one, "txtTemperature"), QString::fromUtf8(c.temperature));
        EXPECT_EQ(text(one, "txtAltitude"), QString::fromUtf8(c.altitude));
    }
}

// A customer card's block has up to six lines (name, street, city, a blank line, the contact, the
// telephone): "Submitted by:" and "Contractor:" print each whole, and the contractor's block ends
// above the model information that follows it.
TEST_F(SubmittalFrame, ACardsSixLinesPrintWholeAboveWhatFollows)
{
    const QString contractor = QStringLiteral(
        "Great Lakes Mechanical\r\n1850 Industrial Parkway\r\nSt. Paul, MN 55108  USA\r\n\r\nMike "
        "Kowalski\r\nPhone: (651) 555-0187  Fax: (651) 555-0188");
    const QString submitter = QStringLiteral(
        "Northstar Air Systems\r\n2400 Lakeshore Drive, Suite 210\r\nMinneapolis, MN 55416\r\n\r\nDana "
        "Whitfield\r\nPhone: (612) 555-0142  Fax: (612) 555-0143");
    gPriceDb->execute(
        QStringLiteral("Update [Orders] set [Contractor]=?, [Submitted By]=? where [Order ID]=?"),
        { contractor, submitter, mOrderId });
    addFanLine();
    rptSubmittal report;
    ASSERT_TRUE(report.run());
    const Page& one = report.pages()[0];
    const PageItem* following = item(one, "lblModelInformationTitleBox");
    ASSERT_NE(following, nullptr);
    for (const auto& [name, expected] :
        { std::pair { "txtContractor", contractor }, { "txtSubmittedBy", submitter } }) {
        SCOPED_TRACE(name);
        const PageItem* block = item(one, name);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->text, expected);
        const QSizeF needed = MeasureTwipsText(TwipsFont(QStringLiteral("Arial"), 9, false, false),
            QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), block->rect.width());
        EXPECT_LE(needed.height(), block->rect.height());
        EXPECT_LT(block->rect.bottom(), following->rect.top());
    }
    // The page's foot stands above the page number the combined submittal stamps on each page.
    for (const char* foot : { "lblVersion", "txtACMAStatement" }) {
        const PageItem* found = item(one, foot);
        ASSERT_NE(found, nullptr) << foot;
        EXPECT_LT(found->rect.bottom(), 15840 - 1008) << foot;
    }
}

TEST_F(SubmittalFrame, MissingLineLeavesTheLineBlocksEmpty)
{
    addFanLine();
    gSubmittal.DetailId = 987654;
    rptSubmittal report;
    ASSERT_TRUE(report.run());
    ASSERT_GE(report.pageCount(), 1);
    const Page& one = report.pages()[0];
    EXPECT_EQ(text(one, "txtCFM"), "");
    EXPECT_EQ(text(one, "lblTagQty"), "");
    EXPECT_EQ(text(one, "txtProjectName"), "");
    EXPECT_EQ(text(one, "lblDate"), "March 05, 2025");
    EXPECT_EQ(text(one, "lblVersion"), "v:" + VersionText());
}

TEST_F(SubmittalFrame, FailingPictureStepIsReportedOnceAndTheLaterStepsRun)
{
    const struct {
        const char* name;
        QByteArray graph; // empty: no curve file at all
        const char* drawing; // gSubmittalPicture within the test folder; empty: none
        const char* named; // the file the one message names
        const char* missing; // the picture item left empty
        int page;
    } cases[] = {
        { "curve_missing", QByteArray(), "", "ZEPGRAPH.SVG", "imgGraph", 0 },
        { "curve_unreadable", QByteArray("this is no picture at all"), "", "ZEPGRAPH.SVG", "imgGraph", 0 },
        { "drawing_missing", QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'/>"),
            "GK-20 drawing.wmf", "GK-20 drawing.wmf", "imgDrawing", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        QFile::remove(graphPath());
        if (!c.graph.isEmpty())
            ASSERT_TRUE(writeFileAtomic(graphPath(), c.graph));
        gSubmittalPicture = *c.drawing ? mTemp.file(QString::fromUtf8(c.drawing)) : QString();
        addFanLine();
        messages().setNextAnswer(ResultOk);
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_TRUE(messages().shownTexts().first().contains(c.named))
            << messages().shownTexts().first().toStdString();
        EXPECT_TRUE(report.mStartError);
        ASSERT_EQ(report.pageCount(), 2);
        EXPECT_EQ(item(report.pages()[c.page], c.missing), nullptr);
        const Page& one = report.pages()[0];
        EXPECT_EQ(item(one, "imgGraph") != nullptr, !c.graph.isEmpty() && c.graph.startsWith("<svg"));
        EXPECT_EQ(text(one, "lblDate"), "March 05, 2025");
        EXPECT_EQ(text(one, "txtCFM"), "5000");
        EXPECT_EQ(text(one, "txtTipSpeed"), "5236 FPM");
        EXPECT_EQ(text(one, "txtSoundTitle1"), "63");
        EXPECT_EQ(text(one, "lblVersion"), "v:" + VersionText());
        EXPECT_FALSE(report.tools.isEmpty()); // the toolbar set-up of the last step ran
    }
}

TEST_F(SubmittalFrame, ReportErrorShowsNumberAndDescription)
{
    rptSubmittal report;
    messages().setNextAnswer(ResultOk);
    report.ActiveReport_Error(3021, "No current record.");
    EXPECT_EQ(messages().shownTexts(), QStringList { "3021     No current record." });
    EXPECT_EQ(messages().shown().first().buttons(), MsgOk);
}

// ---- Saving ------------------------------------------------------------------------------------

class SubmittalSave : public testing_support::SubmittalReportTest { };

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SubmittalSave, WritesTheRequestedFileOrKeepsTheOlderOne)
{
    const QByteArray older("an older submittal");
    const struct {
        const char* name;
        bool pdf;
        QString request; // gSubmittal.FileName; a PDF's folder is the test's own
        QString target; // where the file lands (relative to the folder of its kind)
        bool olderFile;
        bool saved;
        bool diskFull = false; // the disk takes no more than the older file's few bytes
    } cases[] = {
        { "pdf", true, "Fan SF-1.pdf", "Fan SF-1.pdf", false, true },
        { "pdf_replaces", true, "Fan SF-1.pdf", "Fan SF-1.pdf", true, true },
        { "page_file", false, "MyFan.RDF", "MyFan.RDF", false, true },
        { "page_file_replaces", false, "MyFan.RDF", "MyFan.RDF", true, true },
        // A name as long as the folder takes still saves.
        { "pdf_long_name", true, QString(251, QLatin1Char('S')) + ".pdf",
            QString(251, QLatin1Char('S')) + ".pdf", true, true },
        // The write fails part way: the older file stays whole.
        { "pdf_write_fails", true, "Fan SF-2.pdf", "Fan SF-2.pdf", true, false, true },
        { "page_file_write_fails", false, "MyFan2.RDF", "MyFan2.RDF", true, false, true },
        // Only a bare name reaches Reports.
        { "page_file_outside_reports", false, "../Escaped.RDF", "../Escaped.RDF", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        addFanLine();
        const QString folder = c.pdf ? mTemp.path() : reportsFolder();
        const QString target = QDir(folder).filePath(c.target);
        QFile::remove(target);
        if (c.olderFile) {
            // Written plainly: the older file the save must replace or keep whole.
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
        }
        gSubmittal.AsPdf = c.pdf;
        gSubmittal.FileName = c.pdf ? QDir(folder).filePath(c.request) : c.request;
        if (!c.saved)
            messages().setNextAnswer(ResultOk);
        rptSubmittal report;
        bool ran = false;
        if (c.diskFull)
            testing_support::withFileSizeLimit(1024, [&] { ran = report.run(); });
        else
            ran = report.run();
        ASSERT_TRUE(ran);
        if (c.saved) {
            EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
            EXPECT_TRUE(report.mSaveError.isEmpty());
            if (c.pdf) {
                EXPECT_EQ(testing_support::pdfPageCount(target), 2);
            } else {
                QList<Page> saved;
                QString error;
                ASSERT_TRUE(LoadPageFile(target, &saved, &error)) << error.toStdString();
                ASSERT_EQ(saved.size(), 2);
                EXPECT_TRUE(saved[0].texts().contains("P-2417"));
                EXPECT_TRUE(saved[1].texts().contains("Page 2 of 2"));
            }
        } else {
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_TRUE(messages().shownTexts().first().startsWith("The submittal was not saved.\n"));
            EXPECT_FALSE(report.mSaveError.isEmpty());
            if (c.olderFile)
                EXPECT_EQ(contentOf(target), older);
            else
                EXPECT_FALSE(QFile::exists(target));
        }
        QFile::remove(target);
    }
}

TEST_F(SubmittalSave, NoNameOrAnIncompleteRunWritesNothing)
{
    const struct {
        const char* name;
        bool nameGiven;
        bool curveMissing;
    } cases[] = {
        { "no_name", false, false },
        { "curve_missing", true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        const QString target = QDir(reportsFolder()).filePath("Kept.RDF");
        ASSERT_TRUE(writeFileAtomic(target, "older"));
        if (c.curveMissing) {
            QFile::remove(graphPath());
            messages().setNextAnswer(ResultOk);
        }
        const QStringList before = QDir(reportsFolder()).entryList(QDir::Files);
        addFanLine();
        gSubmittal.AsPdf = false;
        gSubmittal.FileName = c.nameGiven ? QStringLiteral("Kept.RDF") : QString();
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        EXPECT_EQ(messages().shown().size(), c.curveMissing ? 1 : 0); // the step's one message only
        EXPECT_EQ(QDir(reportsFolder()).entryList(QDir::Files), before);
        EXPECT_EQ(contentOf(target), "older");
    }
}

TEST_F(SubmittalSave, ToolbarCommandsAndTheZoomKeptOnClosing)
{
    addFanLine();
    rptSubmittal report;
    ASSERT_TRUE(report.run());
    QStringList captions;
    for (const ReportTool& tool : report.tools) {
        if (tool.visible)
            captions << tool.caption;
    }
    for (const char* caption :
        { kSaveAsExcelCaption, kSaveAsPdfCaption, kSaveAsZephalCaption, kEmailCaption, kCloseCaption })
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    report.zoom = 150;
    ASSERT_TRUE(report.onTerminate);
    report.onTerminate();
    EXPECT_EQ(GetSetting("rptSubmittal", "Zoom"), "150");
}

} // namespace
