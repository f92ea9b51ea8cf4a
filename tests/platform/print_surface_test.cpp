// The printed page's model: print position, line height, units with a moved origin, numbers in
// the general numeric form, tab columns, pen widths, circles, text by its top, copies as separate
// documents, and one real PDF through the print seam.

#include "platform/gui/print_surface.h"
#include "support/test_support.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Resolution of the recording surface in dots per inch. The expected device positions below are
// worked out from it: 21 mm is 21 / 25.4 * 600, about 496.06 dots.
constexpr double kDpi = 600;

// A surface that paints nothing and keeps its items: the recording back end.
std::unique_ptr<PrintSurface> Recorder()
{
    // The page is given in inches. Its 8 inch width is 203.2 mm, which is the printable width the
    // tab test measures its last column against.
    return std::make_unique<PrintSurface>(QSizeF(8, 10.5), kDpi);
}

// Reads the text back out of a finished PDF by running pdftotext, which has to be on the PATH. If
// the tool does not start or prints nothing the result is an empty string, so the caller's checks
// for expected text fail instead of passing unnoticed.
QString PdfText(const QString& file)
{
    QProcess tool;
    // The closing "-" sends the text to standard output, where it is read below, instead of to a
    // file beside the PDF.
    tool.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

TEST(PrintSurface, LayoutFacesResolveToTheMetricCompatibleFaces)
{
    // The substitutes have to be in place before the fonts are looked up. QFontInfo reports the
    // face that was really resolved, not the name asked for, so this also needs the Liberation
    // fonts on the machine. The lower-case name shows that the match ignores case.
    installFontSubstitutes();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("arial"))).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(
        QFontInfo(QFont(QStringLiteral("Arial Narrow"))).family(), QStringLiteral("Liberation Sans Narrow"));
}

TEST(PrintSurface, NumbersPrintInTheGeneralNumericForm)
{
    struct Case {
        double value;
        const char* printed;
    };
    // A number that is not negative gets a space where the minus would stand, and each number ends
    // in a space. The zero before the decimal point is dropped, and at most 15 significant digits
    // are kept: 64123.456789012345 has 5 digits before the point, so 10 remain after it.
    const Case cases[] = {
        { 5, " 5 " },
        { -2.5, "-2.5 " },
        { 0.25, " .25 " },
        { -0.75, "-.75 " },
        { 0, " 0 " },
        { 1.0 / 3, " .333333333333333 " },
        { 64123.456789012345, " 64123.4567890123 " },
    };
    for (const Case& c : cases) {
        auto s = Recorder();
        s->printNumber(c.value);
        ASSERT_EQ(s->items().size(), 1u);
        EXPECT_EQ(s->items()[0].text, QString::fromLatin1(c.printed)) << c.value;
    }
}

TEST(PrintSurface, PrintPositionFollowsTheItems)
{
    struct Case {
        const char* name;
        std::function<void(PrintSurface&)> run;
        // A function and not a fixed point, because text widths and line heights depend on the
        // font and unit the case leaves behind.
        std::function<QPointF(const PrintSurface&)> expected;
    };
    const Case cases[] = {
        { "text moves x to its end",
            [](PrintSurface& s) {
                s.currentX = 10;
                s.currentY = 20;
                s.print(QStringLiteral("Tag: "));
            },
            [](const PrintSurface& s) { return QPointF(10 + s.textWidth(QStringLiteral("Tag: ")), 20); } },
        { "a line end goes down one line of the current font and back to 0",
            [](PrintSurface& s) {
                s.setFontSize(12);
                s.currentX = 10;
                s.currentY = 20;
                s.print(QStringLiteral("x"), true);
            },
            [](const PrintSurface& s) { return QPointF(0, 20 + s.lineHeight()); } },
        { "an empty line end after a 14 point heading uses 14 point",
            [](PrintSurface& s) {
                s.setFontSize(14);
                s.endLine();
            },
            [](const PrintSurface& s) { return QPointF(0, s.lineHeight()); } },
        { "a line leaves the position at its end", [](PrintSurface& s) { s.line(1, 2, 30, 40); },
            [](const PrintSurface&) { return QPointF(30, 40); } },
        { "a circle leaves the position at its centre", [](PrintSurface& s) { s.circle(5, 6, 2); },
            [](const PrintSurface&) { return QPointF(5, 6); } },
        { "a new page goes back to the top left",
            [](PrintSurface& s) {
                s.currentX = 50;
                s.currentY = 60;
                s.newPage();
            },
            [](const PrintSurface&) { return QPointF(0, 0); } },
    };
    for (const Case& c : cases) {
        auto s = Recorder();
        // With this origin the corner of the printable area is (-21, -7). The zeros expected after
        // a line end or a new page are therefore the unit's own zero, 21 mm in and 7 mm down from
        // that corner.
        s->setUnit(PrintSurface::Unit::Millimetres, -21, -7);
        c.run(*s);
        // Asked only after the case has run, so that the 14 point heading, for example, is
        // measured with the 14 point line height.
        const QPointF expected = c.expected(*s);
        EXPECT_NEAR(s->currentX, expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(s->currentY, expected.y(), 1e-9) << c.name;
    }
}

TEST(PrintSurface, LineHeightIsTheFontsAndScalesWithTheUnit)
{
    auto s = Recorder();
    s->setFontName(QStringLiteral("Arial"));
    s->setFontSize(12);
    s->setUnit(PrintSurface::Unit::Millimetres);
    const double mm = s->lineHeight();
    // Liberation Sans at 12 point spaces its lines about 13.8 point apart.
    EXPECT_NEAR(mm, 13.8 * 25.4 / 72, 0.3);
    s->setUnit(PrintSurface::Unit::Twips);
    // There are 1440 twips to the inch, so about 4.87 mm becomes about 276 twips. The height must
    // follow the unit without the font being set again.
    EXPECT_NEAR(s->lineHeight(), mm * 1440 / 25.4, 1e-6);
    s->setFontSize(24);
    // Twice the size gives about twice the height. The tolerance of 20 twips is one point, because
    // font metrics need not scale exactly.
    EXPECT_NEAR(s->lineHeight(), 2 * mm * 1440 / 25.4, 20);
}

TEST(PrintSurface, MovedOriginPlacesUnitsOnTheDevice)
{
    auto s = Recorder();
    s->setUnit(PrintSurface::Unit::Millimetres, -21, -7);
    // The device's own resolution (whole dots per metre) decides, within a hundredth of a dot.
    const QPointF origin = s->toDevice(0, 0);
    // An image device stores whole dots per metre: 600 dpi is 23622.05 and becomes 23622, or
    // 599.9988 dpi. That is why the surface's own dpiX must match almost exactly, while the
    // nominal 600 gets a hundredth of a dot.
    EXPECT_NEAR(origin.x(), 21 / 25.4 * s->dpiX(), 1e-9);
    EXPECT_NEAR(origin.x(), 21 / 25.4 * kDpi, 0.01);
    EXPECT_NEAR(origin.y(), 7 / 25.4 * kDpi, 0.01);
    EXPECT_NEAR(s->toDevice(-21, -7).x(), 0, 1e-9);
    EXPECT_NEAR(s->toDevice(-21, -7).y(), 0, 1e-9);
    // Setting a unit without an origin puts zero back at the printable corner. 1440 by 720 twips
    // is then 1 by half an inch, or 600 by 300 dots, with nothing left of the earlier shift.
    s->setUnit(PrintSurface::Unit::Twips);
    EXPECT_NEAR(s->toDevice(1440, 720).x(), kDpi, 0.01);
    EXPECT_NEAR(s->toDevice(1440, 720).y(), kDpi / 2, 0.01);
}

TEST(PrintSurface, TabCountsAverageCharactersFromThePrintableEdge)
{
    auto s = Recorder();
    s->setFontName(QStringLiteral("Arial"));
    s->setFontSize(12);
    s->setUnit(PrintSurface::Unit::Millimetres, -21, -7);
    const double average = s->averageCharWidth();
    // The sheet's columns: the values at 37 and 90 clear their labels at 7 and 101 mm, and an
    // air volume at 90 still ends on US Letter's printable width (about 203 mm from x = -21).
    EXPECT_GT(-21 + 36 * average, 7 + s->textWidth(QStringLiteral("Entering Water Temp., F")));
    // Column n starts n - 1 average characters from the printable edge, hence 36 for column 37 and
    // 89 for column 90. The edge is at -21 here, not at 0.
    EXPECT_GT(-21 + 89 * average, 101 + s->textWidth(QStringLiteral("Air Pressure Drop, In. H2O")));
    EXPECT_LT(-21 + 89 * average + s->textWidth(QStringLiteral(" 2100 ")), 203 - 21);
    s->currentX = 7;
    s->currentY = 135;
    s->tab(37);
    EXPECT_NEAR(s->currentX, -21 + 36 * average, 1e-6);
    EXPECT_EQ(s->currentY, 135);
    // A position already past the column goes to the next line first.
    s->currentX = 150;
    // From x = 150 column 37 lies behind, so the tab lands on the same x as before but one line
    // lower.
    s->tab(37);
    EXPECT_NEAR(s->currentX, -21 + 36 * average, 1e-6);
    EXPECT_NEAR(s->currentY, 135 + s->lineHeight(), 1e-9);
}

TEST(PrintSurface, DrawingStateIsRecordedWithEachItem)
{
    auto s = Recorder();
    s->setUnit(PrintSurface::Unit::Millimetres);
    s->setLineWidth(8);
    s->line(0, 15, 170, 15);
    s->setUnit(PrintSurface::Unit::Twips);
    s->setLineWidth(0); // no pen is thinner than one device pixel
    s->box(0, 0, 100, 100);
    s->setFillStyle(PrintSurface::Fill::Solid);
    s->setFillColor(Qt::white);
    // The fourth argument is the height of the ellipse over its width, and the given radius goes
    // to the longer axis: 0.5 gives 10 across and 5 down, 2 gives 5 across and 10 down.
    s->circle(50, 50, 10, 0.5);
    s->circle(50, 50, 10, 2);
    s->box(0, 0, 10, 10, true);

    const auto& items = s->items();
    // Five drawing calls make five items; the setters add none. Each item keeps the state of its
    // moment, so the first line still has width 8 after the width was changed.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].kind, PrintItem::Line);
    EXPECT_EQ(items[0].lineWidth, 8);
    EXPECT_EQ(items[1].lineWidth, 1);
    EXPECT_FALSE(items[1].filled);
    EXPECT_EQ(items[2].radius, 10);
    EXPECT_EQ(items[2].verticalRadius, 5);
    EXPECT_TRUE(items[2].filled);
    EXPECT_EQ(items[2].fillColor, QColor(Qt::white));
    EXPECT_EQ(items[3].radius, 5);
    EXPECT_EQ(items[3].verticalRadius, 10);
    EXPECT_TRUE(items[4].filled);
}

TEST(PrintSurface, TextIsPlacedByItsTopAndPenWidthsAreDevicePixels)
{
    QImage image(600, 400, QImage::Format_RGB32);
    // 96 dots per inch makes one pixel 15 twips, so the positions below can be checked as whole
    // pixels: 1500 / 15 is 100 and 3000 / 15 is 200.
    image.setDotsPerMeterX(int(std::lround(96 / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(96 / 0.0254)));
    image.fill(Qt::white);
    {
        PrintSurface s(image);
        ASSERT_TRUE(s.begin());
        s.setUnit(PrintSurface::Unit::Twips);
        s.setFontSize(36);
        s.currentX = 0;
        s.currentY = 1500; // 100 pixels
        s.print(QStringLiteral("H"));
        s.setLineWidth(9);
        s.line(3000, 300, 6000, 300); // x 200..400 at y 20
        ASSERT_TRUE(s.end());
    }
    int top = -1, bottom = -1;
    // The scan stays left of x = 100, so the line drawn from x 200 is not taken for the letter. If
    // nothing dark is found, top stays -1 and the first check fails.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 100; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    // The letter hangs below its top: nothing above y 100, its cap within the first line.
    EXPECT_GE(top, 100);
    EXPECT_LT(top, 100 + 20);
    EXPECT_GT(bottom, 100 + 20);
    int thickness = 0;
    // Counts the dark pixels down the middle of the line. A width of 9 means 9 pixels whatever the
    // unit; read as twips it would be less than one pixel.
    for (int y = 0; y < 60; ++y)
        thickness += qGray(image.pixel(300, y)) < 128 ? 1 : 0;
    EXPECT_NEAR(thickness, 9, 1);
}

TEST(PrintSurface, CopiesAreSeparateDocumentsOfOnePrintedCopyEach)
{
    RecordingPrintService& service = testing_support::printer();
    QPrinter& printer = service.printer();
    // The printer asks for three copies itself. Each job must see a count of 1, as checked inside
    // the drawing, or three documents of three copies would give nine sheets.
    printer.setCopyCount(3);
    int afterCopies = 0;
    const CopiesResult result = printCopies(
        service, printer, QStringLiteral("Sheet"), 3,
        [&printer](PrintSurface& s, QString*) {
            EXPECT_EQ(printer.copyCount(), 1);
            s.setUnit(PrintSurface::Unit::Millimetres, -21, -7);
            s.setFontName(QStringLiteral("Arial"));
            s.setFontSize(12);
            s.print(QStringLiteral("Project: Hall B"), true);
            s.printNumber(0.42);
            return true;
        },
        [&] { ++afterCopies; });
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.sent, 3);
    EXPECT_EQ(afterCopies, 3);
    ASSERT_EQ(service.jobFiles.size(), 3);
    EXPECT_EQ(service.calls, QStringList({ "job:Sheet", "job:Sheet", "job:Sheet" }));
    for (const QString& file : service.jobFiles) {
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
        const QString text = PdfText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("Project: Hall B"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(".42"))) << text.toStdString();
    }
}

TEST(PrintSurface, AFailedCopyIsAbortedAndEndsTheCopies)
{
    RecordingPrintService& service = testing_support::printer();
    int copy = 0;
    const CopiesResult result = printCopies(
        service, service.printer(), QStringLiteral("Sheet"), 3, [&copy](PrintSurface& s, QString* failure) {
            s.print(QStringLiteral("half a page"));
            if (++copy == 2) {
                *failure = QStringLiteral("the leaving water temperature is not a number");
                return false;
            }
            return true;
        });
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.sent, 1);
    EXPECT_EQ(result.failure, QStringLiteral("the leaving water temperature is not a number"));
    // Two jobs were begun: the third copy is never started. The aborted job keeps its entry in the
    // list, but its file must be gone.
    ASSERT_EQ(service.jobFiles.size(), 2);
    EXPECT_TRUE(QFile::exists(service.jobFiles[0]));
    EXPECT_FALSE(QFile::exists(service.jobFiles[1])) << "no half page goes out";
}

TEST(PrintSurface, ZeroCopiesSendNothing)
{
    RecordingPrintService& service = testing_support::printer();
    bool drawn = false;
    // The lambda notes that it ran and reports success in one expression, so a drawing call would
    // show in drawn even if nothing were sent.
    const CopiesResult result = printCopies(service, service.printer(), QStringLiteral("Sheet"), 0,
        [&drawn](PrintSurface&, QString*) { return drawn = true; });
    EXPECT_EQ(result.sent, 0);
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(service.jobFiles.isEmpty());
}
