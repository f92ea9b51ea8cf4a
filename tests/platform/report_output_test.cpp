// Where pages go besides the page file: a PDF that a reader opens with its pages, sizes, texts
// and vector drawings, a spreadsheet read back with python3's zipfile with the texts in the cells
// of their places, and the preview window's own tools.

#include "platform/gui/print_surface.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_file.h"
#include "platform/gui/report_output.h"
#include "platform/gui/report_preview.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

using namespace platform;

namespace {

PageItem text(const QString& value, double x, double y)
{
    PageItem item;
    item.kind = PageItem::Text;
    item.rect = QRectF(x, y, 2400, 250);
    item.text = value;
    return item;
}

QList<Page> schedulePages()
{
    Page first;
    first.items << text("Fan Schedule", 1440, 1440) << text("Model", 1440, 2000) << text("CFM", 4000, 2000)
                << text("BI-24", 1440, 2300) << text("12,500", 4000, 2320);
    PageItem picture;
    picture.kind = PageItem::Picture;
    picture.rect = QRectF(1440, 2600, 1440, 1440);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0, 90, 160));
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    first.items << picture;
    Page second;
    second.paperSize = QSizeF(15840, 12240);
    second.items << text("Performance at 0.075 lb/ft3", 4000, 1440);
    PageItem chart;
    chart.kind = PageItem::Vector;
    chart.rect = QRectF(1440, 2000, 9000, 6000);
    chart.data
        = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 60\"><polyline points=\"0,10 50,20 "
          "100,55\" fill=\"none\" stroke=\"blue\"/></svg>";
    second.items << chart;
    return { first, second };
}

// Cells of the first sheet by reference, read with python3's zipfile; "IMAGES" counts xl/media.
QHash<QString, QString> readWorkbook(const QString& path)
{
    static const char* const script = R"(
import sys, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).iter(m + 'si'):
        shared.append(''.join(t.text or '' for t in si.iter(m + 't')))
for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(m + 'c'):
    v = c.find(m + 'v')
    if c.get('t') == 's':
        value = shared[int(v.text)]
    elif c.get('t') == 'inlineStr':
        value = ''.join(t.text or '' for t in c.iter(m + 't'))
    else:
        value = v.text if v is not None else ''
    print(c.get('r') + '\t' + value)
print('IMAGES\t' + str(len([n for n in z.namelist() if n.startswith('xl/media/')])))
)";
    QProcess python;
    python.start(QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3",
        { "-c", QString::fromUtf8(script), path });
    QHash<QString, QString> cells;
    if (!python.waitForFinished(20000) || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return cells;
    }
    for (const QString& line :
        QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const int tab = line.indexOf('\t');
        cells.insert(line.left(tab), line.mid(tab + 1));
    }
    return cells;
}

} // namespace

TEST(ReportOutput, PdfKeepsPagesSizesTextAndVectorDrawings)
{
    testing_support::TempFolder folder;
    const QString path = folder.file("Schedule.pdf");
    QString error;
    ASSERT_TRUE(WritePdf(schedulePages(), path, "Fan Schedule", &error)) << error.toStdString();
    EXPECT_EQ(testing_support::pdfPageCount(path), 2);
    EXPECT_EQ(testing_support::pdfPageSizes(path), QList<QSizeF>({ QSizeF(612, 792), QSizeF(792, 612) }));
    const QString first = testing_support::pdfPageText(path, 1);
    for (const char* expected : { "Fan Schedule", "BI-24", "12,500" })
        EXPECT_TRUE(first.contains(expected)) << expected;
    const QString second = testing_support::pdfPageText(path, 2);
    EXPECT_TRUE(second.contains("Performance at 0.075")) << second.toStdString();
    // The picture is the document's only image: the chart went in as lines, not pixels.
    const QString images = testing_support::runTool("pdfimages", { "-list", path });
    const QStringList rows = images.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 1) << images.toStdString();
    EXPECT_TRUE(rows[0].trimmed().startsWith("1 ")) << rows[0].toStdString();

    // A folder that does not exist: refused, naming the file.
    EXPECT_FALSE(WritePdf(schedulePages(), folder.file("none/Schedule.pdf"), "x", &error));
    EXPECT_TRUE(error.contains("Schedule.pdf")) << error.toStdString();
}

// Each way pages are saved, on a disk that takes only the first half of the file, fails with the
// system's reason (never "Unknown error") and keeps the older file of the name whole.
TEST(ReportOutput, EveryWriterOfPagesSaysWhyTheDiskRefusedThePart)
{
    using Writer = std::function<bool(const QString& path, QString* error)>;
    const struct {
        const char* name;
        Writer write;
    } writers[] = {
        { "Schedule.pdf",
            [](const QString& path, QString* error) {
                return WritePdf(schedulePages(), path, "Schedule", error);
            } },
        { "Schedule.RDF",
            [](const QString& path, QString* error) { return SavePageFile(path, schedulePages(), error); } },
        { "Schedule.xlsx",
            [](const QString& path, QString* error) {
                return WriteSpreadsheetPages(schedulePages(), path, error);
            } },
    };
    testing_support::TempFolder folder;
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QString path = folder.file(writer.name);
        QString error;
        ASSERT_TRUE(writer.write(path, &error)) << error.toStdString();
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray whole = written.readAll();
        written.close();
        ASSERT_GT(whole.size(), 256);

        bool saved = true;
        testing_support::withFileSizeLimit(whole.size() / 2, [&] { saved = writer.write(path, &error); });
        EXPECT_FALSE(saved);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write %1: ").arg(QDir::toNativeSeparators(path))))
            << error.toStdString();
        EXPECT_TRUE(error.contains(reason)) << error.toStdString();
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), whole);
    }
    // Nothing beside the three files: no temporary was left.
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList { "Schedule.RDF", "Schedule.pdf", "Schedule.xlsx" }));
}

TEST(ReportOutput, SpreadsheetPutsTextsInTheCellsOfTheirPlaces)
{
    testing_support::TempFolder folder;
    const QString path = folder.file("Schedule.xlsx");
    QString error;
    ASSERT_TRUE(WriteSpreadsheetPages(schedulePages(), path, &error)) << error.toStdString();
    const QHash<QString, QString> cells = readWorkbook(path);
    // Rows by top (2300 and 2320 share one), columns by left edge; page 2 continues below page 1.
    EXPECT_EQ(cells.value("A1"), "Fan Schedule");
    EXPECT_EQ(cells.value("A2"), "Model");
    EXPECT_EQ(cells.value("B2"), "CFM");
    EXPECT_EQ(cells.value("A3"), "BI-24");
    EXPECT_EQ(cells.value("B3"), "12,500");
    EXPECT_EQ(cells.value("B5"), "Performance at 0.075 lb/ft3");
    EXPECT_EQ(cells.value("IMAGES"), "2"); // the picture and the chart
    EXPECT_EQ(cells.size(), 7);
}

TEST(ReportOutput, PreviewPagesZoomsAndFinds)
{
    Report report("rptPreviewFixture");
    report.tag = "Fan Schedule";
    report.pages() = schedulePages();
    ReportPreview preview(report);
    EXPECT_EQ(preview.windowTitle(), "Fan Schedule");
    EXPECT_EQ(preview.currentPage(), 0);
    ASSERT_TRUE(preview.clickTool("&Next Page"));
    EXPECT_EQ(preview.currentPage(), 1);
    ASSERT_TRUE(preview.clickTool("&Next Page")); // no page after the last
    EXPECT_EQ(preview.currentPage(), 1);
    ASSERT_TRUE(preview.clickTool("&First Page"));
    EXPECT_EQ(preview.currentPage(), 0);
    ASSERT_TRUE(preview.clickTool("&Last Page"));
    EXPECT_EQ(preview.currentPage(), 1);

    EXPECT_EQ(preview.zoom(), -1);
    preview.setZoom(100);
    ASSERT_TRUE(preview.clickTool("Zoom &In"));
    EXPECT_EQ(report.zoom, 125);
    ASSERT_TRUE(preview.clickTool("Zoom &Out"));
    ASSERT_TRUE(preview.clickTool("Zoom &Out"));
    EXPECT_EQ(report.zoom, 75);
    ASSERT_TRUE(preview.clickTool("Whole P&age"));
    EXPECT_EQ(report.zoom, -1);

    preview.setCurrentPage(0);
    EXPECT_TRUE(preview.findNext("performance"));
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.highlight(), QRectF(4000, 1440, 2400, 250));
    EXPECT_TRUE(preview.findNext("performance")); // round again to the only match
    EXPECT_EQ(preview.currentPage(), 1);
    testing_support::dialogs().nextInputs = { "BI-24" }; // before the current page: found round
    ASSERT_TRUE(preview.clickTool("&Find"));
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_EQ(preview.highlight(), QRectF(1440, 2300, 2400, 250));
    testing_support::dialogs().nextInputs = { "Airfoil" };
    testing_support::messages().setNextAnswer(ResultOk);
    ASSERT_TRUE(preview.clickTool("&Find"));
    EXPECT_EQ(testing_support::messages().shownTexts(),
        QStringList({ "\"Airfoil\" was not found in the report." }));

    // A command the program added goes to the report's handler by its caption.
    QString clicked;
    report.onToolbarClick = [&](const QString& caption) { clicked = caption; };
    report.tools << ReportTool { 21, "Save as &PDF", "tip", ReportTool::Command, true, false };
    ReportPreview second(report);
    ASSERT_TRUE(second.clickTool("Save as &PDF"));
    EXPECT_EQ(clicked, "Save as &PDF");
}

// The word Find found is marked, not covered: every pixel of its letters stays as dark as it was
// before the find, at the whole page and zoomed in, while the mark shows round it.
TEST(ReportOutput, PreviewFindLeavesTheFoundWordReadable)
{
    for (int zoom : { -1, 100, 200 }) {
        SCOPED_TRACE(zoom);
        Report report("rptPreviewFixture");
        report.pages() = schedulePages();
        ReportPreview preview(report);
        preview.resize(1000, 1100);
        preview.show();
        preview.setZoom(zoom);
        QWidget* view = preview.scrollArea->widget();
        const QImage before = view->grab().toImage();
        ASSERT_TRUE(preview.findNext("BI-24"));
        const QImage after = view->grab().toImage();
        ASSERT_EQ(before.size(), after.size());
        if (const QString kept
            = testing_support::pictureFile(QStringLiteral("preview-find-%1.png").arg(zoom));
            !kept.isEmpty())
            after.save(kept);
        int letterPixels = 0, marked = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                const QColor was = before.pixelColor(x, y), now = after.pixelColor(x, y);
                if (was != now)
                    ++marked;
                if (was.red() < 90 && was.green() < 90 && was.blue() < 90) {
                    ++letterPixels;
                    EXPECT_TRUE(now.red() < 90 && now.green() < 90 && now.blue() < 90)
                        << x << "," << y << " " << now.name().toStdString();
                    if (HasFailure())
                        return;
                }
            }
        }
        EXPECT_GT(letterPixels, 0);
        EXPECT_GT(marked, 0);
    }
}

// A page smaller than the window leaves grey below it down to the window's bottom edge, not the
// window's own background half-way down.
TEST(ReportOutput, PreviewGreyFillsTheViewBelowASmallPage)
{
    Report report("rptPreviewFixture");
    report.pages() = schedulePages();
    ReportPreview preview(report);
    preview.resize(1000, 1400);
    preview.show();
    preview.setZoom(50);
    QWidget* viewport = preview.scrollArea->viewport();
    QWidget* view = preview.scrollArea->widget();
    ASSERT_LT(view->sizeHint().height(), viewport->height());
    EXPECT_GE(view->height(), viewport->height());
    EXPECT_GE(view->width(), viewport->width());
    const QImage shown = viewport->grab().toImage();
    if (const QString kept = testing_support::pictureFile(QStringLiteral("preview-zoom-50.png"));
        !kept.isEmpty())
        shown.save(kept);
    for (const QPoint corner : { QPoint(2, shown.height() - 3), QPoint(shown.width() - 3, shown.height() - 3),
             QPoint(shown.width() / 2, shown.height() - 3) })
        EXPECT_EQ(shown.pixelColor(corner), QColor(128, 128, 128)) << corner.x() << "," << corner.y();
    // Back to the whole page and zoomed again: the grey follows.
    preview.setZoom(-1);
    preview.setZoom(25);
    EXPECT_GE(view->height(), viewport->height());
}

TEST(ReportOutput, LandscapePagesBehindAPortraitCoverKeepTheirShapeInPrintAndPreview)
{
    // A portrait cover run by one layout, the landscape pages of another appended behind it.
    Report body("rptLandscapeFixture");
    body.setLandscape(true);
    body.detail().height = 4000; // two lines to a landscape page
    body.detail().addLabel("lblLine", { 0, 0, 9000, 300 }, "Grouped line");
    ReportRecords rows;
    rows.columns << "Model";
    rows.rows << QVariantList { "A" } << QVariantList { "B" } << QVariantList { "C" };
    body.setRecords(rows);
    ASSERT_TRUE(body.run());
    ASSERT_EQ(body.pageCount(), 2);
    Report cover("rptCoverFixture");
    cover.detail().height = 600;
    cover.detail().addLabel("lblCover", { 0, 0, 6000, 400 }, "Summary Quotation");
    ASSERT_TRUE(cover.run());
    cover.insertPages(cover.pageCount(), body.pages());
    ASSERT_EQ(cover.pageCount(), 3);

    QPrinter& printer = testing_support::printer().printer();
    const QPageLayout before = printer.pageLayout();
    QString error;
    ASSERT_TRUE(PrintReport(cover, false, &error)) << error.toStdString();
    ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
    const QString job = testing_support::printer().jobFiles.last();
    EXPECT_EQ(testing_support::pdfPageSizes(job),
        QList<QSizeF>({ QSizeF(612, 792), QSizeF(792, 612), QSizeF(792, 612) }));
    EXPECT_TRUE(testing_support::pdfPageText(job, 2).contains("Grouped line"));
    // The program's printer keeps the user's paper and orientation for the next report.
    EXPECT_EQ(printer.pageLayout().orientation(), before.orientation());
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(before.pageSize()));

    // A print range starting on a landscape page starts the job in landscape.
    cover.setPrintRange(2, 3);
    ASSERT_TRUE(PrintReport(cover, false, &error)) << error.toStdString();
    EXPECT_EQ(testing_support::pdfPageSizes(testing_support::printer().jobFiles.last()),
        QList<QSizeF>({ QSizeF(792, 612), QSizeF(792, 612) }));
    cover.setPrintRange(1, 2);
    ASSERT_TRUE(PrintReport(cover, false, &error)) << error.toStdString();
    EXPECT_EQ(testing_support::pdfPageSizes(testing_support::printer().jobFiles.last()),
        QList<QSizeF>({ QSizeF(612, 792), QSizeF(792, 612) }));

    // The preview draws each page in its own shape.
    ReportPreview preview(cover);
    preview.setZoom(50);
    const QSize portrait = preview.scrollArea->widget()->sizeHint();
    preview.setCurrentPage(1);
    const QSize landscape = preview.scrollArea->widget()->sizeHint();
    EXPECT_LT(portrait.width(), portrait.height());
    EXPECT_GT(landscape.width(), landscape.height());
    EXPECT_EQ(landscape.width(), portrait.height());
}

// A printout drawn on a print surface becomes report pages: each item at its place on the paper
// (the surface's corner at the origin given), texts as texts, a new page at each NewPage.
TEST(ReportOutput, PrintoutPagesKeepEveryItemAtItsPlace)
{
    platform::PrintSurface surface(QSizeF(8, 10.5), 600);
    ASSERT_TRUE(surface.begin());
    surface.setUnit(platform::PrintSurface::Unit::Twips);
    surface.setBold(true);
    surface.currentX = 500;
    surface.print(QStringLiteral("Drive Information"), true);
    surface.line(500, 400, 11000, 400);
    surface.setFillColor(Qt::red);
    surface.box(1000, 1000, 2000, 1500, true);
    surface.circle(3000, 3000, 200);
    surface.arc(4000, 4000, 300, 0, 1.5);
    surface.newPage();
    surface.print(QStringLiteral("Second page"));
    surface.end();

    const QPointF origin(360, 360);
    const QList<platform::Page> pages
        = platform::PagesFromPrintout(surface.items(), QSizeF(12240, 15840), origin);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].paperSize, QSizeF(12240, 15840));
    const platform::PageItem* title = pages[0].findText(QStringLiteral("Drive Information"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect.topLeft(), QPointF(860, 360));
    EXPECT_TRUE(title->bold);
    EXPECT_GT(title->rect.width(), 0);
    QList<platform::PageItem::Kind> kinds;
    for (const platform::PageItem& item : pages[0].items)
        kinds << item.kind;
    EXPECT_EQ(kinds,
        (QList<platform::PageItem::Kind> { platform::PageItem::Text, platform::PageItem::Line,
            platform::PageItem::Box, platform::PageItem::Vector, platform::PageItem::Vector }));
    EXPECT_EQ(pages[0].items[1].rect, QRectF(QPointF(860, 760), QPointF(11360, 760)));
    EXPECT_EQ(pages[0].items[2].rect, QRectF(QPointF(1360, 1360), QPointF(2360, 1860)));
    EXPECT_EQ(pages[0].items[2].backColor, QColor(Qt::red));
    EXPECT_TRUE(pages[0].items[3].rect.contains(QPointF(3360, 3360)));
    EXPECT_FALSE(pages[0].items[3].data.isEmpty());
    EXPECT_EQ(pages[1].texts(), QStringList { QStringLiteral("Second page") });
    EXPECT_EQ(pages[1].findText(QStringLiteral("Second page"))->rect.topLeft(), origin);
}
