/*
 * Generates the contents of the help folder: three PDF documents, four rich text topics and the
 * animated clips. HelpWriter is a small top-to-bottom layout engine over QPdfWriter; callers add
 * headings, paragraphs and tables in reading order and end with finish(). The topics are assembled
 * as RTF strings by RtfDocument and saved by WriteRtf. WriteHelpDocuments creates the folder and
 * runs all the writers in turn, and a failure surfaces as std::runtime_error. The series list and
 * the blower table are built from the demo catalogue, while the rest is text and figures kept
 * here.
 */
#include "demodata/help_documents.h"

#include "demodata/dd_models.h"
#include "demodata/demo_catalogue.h"
#include "demodata/help_animations.h"
#include "shell/help_files.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <stdexcept>

namespace demodata {
namespace {

constexpr int kResolution = 300; // dots per inch of the PDF's page coordinates

// A document of Letter pages written top to bottom: headings, paragraphs and tables, a new page
// when the next block does not fit.
class HelpWriter {
public:
    // Resolution and page layout are set before the painter begins, so the first page already has
    // them. Letter less the 0.75 inch margins is 7 by 9.5 inches, or 2100 by 2850 units at 300 per
    // inch, with the origin at the corner of the margins.
    HelpWriter(const QString& path, const QString& title)
        : mWriter(path)
        , mTitle(title)
    {
        mWriter.setTitle(title);
        mWriter.setCreator(QStringLiteral("Tarno Industries"));
        mWriter.setResolution(kResolution);
        mWriter.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
            QMarginsF(0.75, 0.75, 0.75, 0.75), QPageLayout::Inch));
        // begin() is where an unwritable path shows up. startPage() has to wait for it, as it
        // paints the page head.
        if (!mPainter.begin(&mWriter))
            throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
        startPage();
    }
    // Must be the last call on a document. A footer is painted when its page is left, so without
    // this the last page would have none, and an error on closing the PDF would go unnoticed.
    void finish()
    {
        footer();
        if (!mPainter.end())
            throw std::runtime_error(QStringLiteral("Cannot write %1").arg(mTitle).toStdString());
    }

    void heading(const QString& text)
    {
        const QFont font = makeFont(14, true);
        // The heading itself uses two line heights (0.6 before it and 1.4 from there on); asking
        // for three keeps it from standing at the very bottom of a page.
        need(lineHeight(font) * 3);
        mY += lineHeight(font) * 0.6;
        // The font is selected after need(), because a page break leaves the 8 point font of the
        // page head in the painter.
        mPainter.setFont(font);
        // drawText with a point places the baseline there, so the ascent is added to make mY the
        // top of the line.
        mPainter.drawText(QPointF(0, mY + QFontMetricsF(font, &mWriter).ascent()), text);
        mY += lineHeight(font) * 1.4;
    }
    void paragraph(const QString& text)
    {
        const QFont font = makeFont(10.5, false);
        mPainter.setFont(font);
        // The text is measured in a practically endless rectangle to find its wrapped height. The
        // block is then placed whole: a paragraph is moved to the next page, never split across
        // two.
        const QRectF room(0, 0, width(), 1e6);
        const QRectF used = mPainter.boundingRect(room, Qt::TextWordWrap, text);
        need(used.height());
        mPainter.drawText(QRectF(0, mY, width(), used.height()), Qt::TextWordWrap, text);
        mY += used.height() + lineHeight(font) * 0.5;
    }
    // Columns share the width in the given proportions; the first row is the header.
    void table(const QList<QStringList>& rows, const QList<double>& shares)
    {
        const QFont body = makeFont(9.5, false);
        const QFont bold = makeFont(9.5, true);
        const double row = lineHeight(body) * 1.3;
        // Shares are relative and need not add up to 1: { 1, 2 } on 2100 units gives columns of
        // 700 and 1400.
        double total = 0;
        for (double s : shares)
            total += s;
        for (int r = 0; r < rows.size(); ++r) {
            // need() stands first in the condition so that it also runs for the header row; with
            // the tests swapped, row 0 would skip its page check. When row 0 itself moves to a new
            // page, it is not drawn twice.
            if (need(row) && r > 0)
                drawRow(rows.first(), shares, total, bold, row); // the header again on a new page
            drawRow(rows[r], shares, total, r == 0 ? bold : body, row);
        }
        mY += row * 0.5;
    }

private:
    QFont makeFont(double points, bool bold) const
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }
    // Metrics are taken against the PDF device, so heights come out in its 300 per inch units and
    // not in those of the screen. A 10.5 point font, for example, has an em of 10.5 / 72 * 300 =
    // 43.75 units.
    double lineHeight(const QFont& font) { return QFontMetricsF(font, &mWriter).height(); }
    double width() const { return mWriter.width(); }
    double height() const { return mWriter.height() - kResolution * 0.4; } // room for the footer

    void drawRow(
        const QStringList& cells, const QList<double>& shares, double total, const QFont& font, double row)
    {
        mPainter.setFont(font);
        double x = 0;
        // Stops at the shorter of the two lists, so a cell without a share is not drawn and a
        // short row leaves its last columns blank. Cells are not word-wrapped, so their text has
        // to fit one line of the column.
        for (int c = 0; c < cells.size() && c < shares.size(); ++c) {
            const double w = width() * shares[c] / total;
            mPainter.drawText(QRectF(x + 6, mY, w - 12, row), Qt::AlignLeft | Qt::AlignVCenter, cells[c]);
            x += w;
        }
        // Grey is only for the rule under the row; the pen goes back to black because the
        // following text relies on it.
        mPainter.setPen(QPen(Qt::gray, 1));
        mPainter.drawLine(QPointF(0, mY + row), QPointF(width(), mY + row));
        mPainter.setPen(Qt::black);
        mY += row;
    }
    // Starts a new page when `space` does not fit on this one; true when it did.
    bool need(double space)
    {
        // The limit is 2850 - 120 = 2730 units. With mY at 2700, a block of 60 would end at 2760
        // and so opens a new page. A block taller than a whole page is still drawn, on a fresh
        // page.
        if (mY + space <= height())
            return false;
        // The order matters: the footer has to go onto the old page with its number, before
        // newPage() switches the output and startPage() raises mPage.
        footer();
        mWriter.newPage();
        startPage();
        return true;
    }
    // Runs once per page, so mPage counts from 1. The content starts two head lines down, which
    // leaves one blank line under the title.
    void startPage()
    {
        ++mPage;
        mY = 0;
        const QFont font = makeFont(8, false);
        mPainter.setFont(font);
        mPainter.setPen(Qt::darkGray);
        mPainter.drawText(QRectF(0, 0, width(), lineHeight(font)), Qt::AlignRight, mTitle);
        mPainter.setPen(Qt::black);
        mY = lineHeight(font) * 2;
    }
    // Measured from the full height of the writer, not from height(), so it falls in the strip of
    // 0.4 inch that need() keeps free. mY is left alone.
    void footer()
    {
        const QFont font = makeFont(8, false);
        mPainter.setFont(font);
        mPainter.setPen(Qt::darkGray);
        mPainter.drawText(QRectF(0, mWriter.height() - lineHeight(font), width(), lineHeight(font)),
            Qt::AlignLeft, QStringLiteral("Tarno Industries Ltd. - Zephal 13"));
        mPainter.drawText(QRectF(0, mWriter.height() - lineHeight(font), width(), lineHeight(font)),
            Qt::AlignRight, QStringLiteral("Page %1").arg(mPage));
        mPainter.setPen(Qt::black);
    }

    // The writer is declared before the painter, so the painter is destroyed first, also when an
    // exception ends the document early. A QPainter must not outlive its device.
    QPdfWriter mWriter;
    QPainter mPainter;
    QString mTitle;
    double mY = 0;
    int mPage = 0;
};

// The contents table is typed by hand, without page numbers or links; a heading that is added,
// dropped or renamed below has to be changed there as well.
void WriteProgramHelp(const QString& path)
{
    HelpWriter doc(path, QStringLiteral("Zephal 13 Help"));
    doc.heading(QStringLiteral("Contents"));
    doc.table({ { QStringLiteral("Topic"), QStringLiteral("What it covers") },
                  { QStringLiteral("1. Getting started"),
                      QStringLiteral("The program folder, the data folder, price regions") },
                  { QStringLiteral("2. Selecting a blower"),
                      QStringLiteral("Air volume, static pressure, the result grid and curves") },
                  { QStringLiteral("3. Pricing and the cart"),
                      QStringLiteral("Multiplier, mark-up, freight and payment terms") },
                  { QStringLiteral("4. Series information"),
                      QStringLiteral("The series of the catalogue and what each is for") },
                  { QStringLiteral("5. Reports and drawings"),
                      QStringLiteral("Submittals, quotations, reports on file") },
                  { QStringLiteral("6. Coil selection"), QStringLiteral("The Kelvane coil program") } },
        { 1, 2 });

    doc.heading(QStringLiteral("1. Getting started"));
    doc.paragraph(QStringLiteral(
        "Zephal 13 keeps its catalogue, prices and your projects in its program folder. The data folder "
        "zephal.dta holds the catalogue files (models, sound, sizes and centre lines), the price and order "
        "database in its Database folder, the pictures in icons and the saved reports in Reports. The first "
        "start asks for your company and your price region (United States, Canada or other countries); the "
        "region decides the price list of every quotation."));
    doc.paragraph(QStringLiteral("Options of the File menu set the units (imperial or metric), the distance "
                                 "of the sound level and the "
                                 "number of models a selection lists. Printer Setup chooses the printer and "
                                 "paper for every printout of "
                                 "the program."));

    doc.heading(QStringLiteral("2. Selecting a blower"));
    doc.paragraph(QStringLiteral(
        "Enter the air volume (CFM) and the static pressure (in. wg) the system needs, choose the series to "
        "search and press Search. Each model that can deliver the duty is listed with its speed, brake "
        "horsepower, outlet velocity, sound level and motor. Double-click a row to see the fan curve with "
        "the "
        "system curve through the duty point; the curve window prints, saves and copies the chart."));
    doc.paragraph(QStringLiteral(
        "Altitude and air temperature correct the density: a fan at 5,000 ft moves the same volume at a "
        "lower "
        "pressure and power. The drive window sizes the belts and sheaves for the selected speed, and the "
        "shaft window checks the critical speed of the shaft."));

    doc.heading(QStringLiteral("3. Pricing and the cart"));
    doc.paragraph(QStringLiteral(
        "Transfer a selection to the cart to price it with its motor, options and accessories. The pricing "
        "preferences hold your multiplier on list price, your mark-up, and the freight and payment terms "
        "that "
        "new quotations start from (None, I will set them for each quote; Plus Freight; Freight Allowed; Net "
        "30 "
        "days from invoice date, and the others of the list). The freight window opens the carrier's rate "
        "calculator for an estimate."));

    doc.heading(QStringLiteral("4. Series information"));
    doc.paragraph(QStringLiteral(
        "The series of the catalogue, by the code that starts each model name. The web page of each series "
        "holds its full catalogue section; without a connection this document is the series help."));
    // table() treats the first row as the header, so the column names go in before the series. The
    // rows follow the order of DemoSeries().
    QList<QStringList> series { { QStringLiteral("Series"), QStringLiteral("Description") } };
    for (const SeriesInfo& s : DemoSeries())
        series.append({ s.code, s.title });
    doc.table(series, { 1, 4 });

    doc.heading(QStringLiteral("5. Reports and drawings"));
    doc.paragraph(QStringLiteral(
        "Submittals give the performance, sound, dimensions and drawing of a selected model; quotations list "
        "the priced cart. Every report can be previewed, printed, saved as PDF or mailed. Reports on File "
        "lists "
        "the reports saved in the Reports folder of the data folder."));

    doc.heading(QStringLiteral("6. Coil selection"));
    doc.paragraph(QStringLiteral(
        "The Kelvane coil program rates hot water, chilled water, steam, evaporator and condenser coils. "
        "Enter "
        "the air and fluid conditions and the coil geometry; Calculate lists capacity, pressure drops and "
        "leaving conditions over a range of face velocities. Tubes of 1/4 inch are rated as condensers "
        "only."));
    doc.finish();
}

// Both kinds of sheave share one table and one run of part numbers, the fixed ones first.
void WritePulleyCrossReference(const QString& path)
{
    HelpWriter doc(path, QStringLiteral("Pulley Cross Reference"));
    doc.heading(QStringLiteral("Pulley Cross Reference"));
    doc.paragraph(QStringLiteral(
        "Tarno part numbers of the fixed and adjustable sheaves fitted to belt-drive blowers, with the "
        "industry designation of each. Pitch diameters are for A (4L) belts; adjustable sheaves give the "
        "range "
        "from fully closed to five turns open."));
    QList<QStringList> rows { { QStringLiteral("Tarno part"), QStringLiteral("Type"),
        QStringLiteral("Designation"), QStringLiteral("Pitch dia., in"), QStringLiteral("Bore, in") } };
    // Fixed single-groove sheaves: the designation gives the outside diameter in tenths of an inch.
    const double fixedOd[] = { 2.5, 2.8, 3.0, 3.2, 3.4, 3.6, 3.8, 4.0, 4.4, 4.8, 5.2, 5.6, 6.0, 6.5, 7.0, 8.0,
        9.0, 10.0, 11.0, 12.0 };
    // Raised by 5 before each use: the 20 fixed sheaves get PUL-4105 to PUL-4200 and the 6
    // adjustable ones PUL-4205 to PUL-4230. Inserting a sheave therefore renumbers all that come
    // after it.
    int part = 4100;
    for (double od : fixedOd) {
        // The limits are exclusive: 3.0 still has a bore of 0.5, while 3.2 has 0.625. For 3.2 the
        // row reads AK32, pitch diameter 2.9 (0.3 less than outside) and bore 0.625.
        const double bore = od < 3.2 ? 0.5 : od < 5.0 ? 0.625 : od < 8.0 ? 0.75 : 1.0;
        rows.append({ QStringLiteral("PUL-%1").arg(part += 5), QStringLiteral("Fixed"),
            QStringLiteral("AK%1").arg(int(std::lround(od * 10))), QString::number(od - 0.3, 'f', 1),
            QString::number(bore, 'f', 3) });
    }
    // Describes an adjustable sheave, whose pitch diameter is a range. The first entry prints as
    // PUL-4205, 1VL34, 1.9 - 2.9 and 0.500.
    struct Variable {
        const char* designation;
        double min, max, bore;
    };
    const Variable variable[]
        = { { "1VL34", 1.9, 2.9, 0.5 }, { "1VL40", 2.4, 3.4, 0.625 }, { "1VL44", 2.8, 3.8, 0.625 },
              { "1VP50", 3.4, 4.6, 0.75 }, { "1VP56", 3.9, 5.1, 0.875 }, { "1VP65", 4.8, 6.0, 1.0 } };
    for (const Variable& v : variable)
        rows.append({ QStringLiteral("PUL-%1").arg(part += 5), QStringLiteral("Adjustable"),
            QString::fromLatin1(v.designation),
            QStringLiteral("%1 - %2").arg(QString::number(v.min, 'f', 1), QString::number(v.max, 'f', 1)),
            QString::number(v.bore, 'f', 3) });
    doc.table(rows, { 1.2, 1.1, 1.2, 1.3, 1 });
    doc.finish();
}

// The airflow of a tap curve SP = a + b c + C c^2 at a pressure, within the catalogue range;
// NaN outside it.
double CfmAt(const TapCurve& curve, double sp)
{
    // The names change places here: the curve's c is the factor of the square and becomes the
    // local a. Taking sp off the constant term turns the search for a flow at that pressure into
    // finding the zeros of a quadratic.
    const double a = curve.c;
    const double b = curve.b;
    const double c = curve.a - sp;
    // Without a square term the division by 2a below would be by zero, so the straight line is
    // solved directly.
    if (a == 0)
        return b == 0 ? NAN : -c / b;
    // A negative discriminant means that the curve does not reach this pressure at any flow.
    const double disc = b * b - 4 * a * c;
    if (disc < 0)
        return NAN;
    // With a negative a, this root is the larger flow and is tried first. For SP = 1 - 0.000001
    // c^2 at 0.75, the discriminant is 0.000001, its root 0.001, and the two flows are 500 and
    // -500.
    const double root = (-b - std::sqrt(disc)) / (2 * a);
    const double other = (-b + std::sqrt(disc)) / (2 * a);
    // The half CFM of tolerance keeps a flow at the very end of the range from being lost to
    // rounding: with a minimum of 300, 299.6 still counts. When neither root lies in the range,
    // the result is NaN.
    for (double cfm : { root, other })
        if (cfm >= curve.minCfm - 0.5 && cfm <= curve.maxCfm + 0.5)
            return cfm;
    return NAN;
}

// Each row holds the model and one flow per pressure, read back from the fitted curve by CfmAt.
void WriteDirectDriveSection(const QString& path)
{
    HelpWriter doc(path, QStringLiteral("Direct Drive Blowers - OEM Catalogue"));
    doc.heading(QStringLiteral("Direct Drive Blowers at 1050 RPM"));
    doc.paragraph(QStringLiteral(
        "Quick selection of the fixed-performance direct drive blowers on the high speed tap of a 1050 rpm "
        "motor. Read across from the model to the static pressure of the system: the figure is the air "
        "volume in CFM at standard air (0.075 lb/cu ft). A dash marks a pressure outside the catalogue range "
        "of the model; choose the next larger size."));
    // Must stay in step with the header texts and the shares of the table: five pressures and the
    // model name make six columns.
    const double pressures[] = { 0.1, 0.25, 0.5, 0.75, 1.0 };
    QList<QStringList> rows { { QStringLiteral("Model"), QStringLiteral("0.10\" SP"),
        QStringLiteral("0.25\" SP"), QStringLiteral("0.50\" SP"), QStringLiteral("0.75\" SP"),
        QStringLiteral("1.00\" SP") } };
    for (const DemoModel& model : DirectDriveModels()) {
        if (model.series->type == FanType::Propeller)
            continue; // the wall fans are no blowers
        const TapCurve curve = FitTapCurve(model, 1050);
        QStringList row { model.model };
        for (double sp : pressures) {
            const double cfm = CfmAt(curve, sp);
            // NaN is tested first because std::lround has no defined result for it. Flows are
            // rounded to the nearest 5: 1013 / 5 = 202.6 becomes 203 and prints as 1015.
            row << (std::isnan(cfm) ? QStringLiteral("-") : QString::number(std::lround(cfm / 5.0) * 5));
        }
        rows.append(row);
    }
    doc.table(rows, { 1.6, 1, 1, 1, 1, 1 });
    doc.finish();
}

// ---- the help viewer's topics (rich text) ----

QString RtfDocument(const QString& title, const QStringList& paragraphs)
{
    // Colour 1 is black and colour 2 dark blue; entry 0 is the automatic colour. RTF counts font
    // sizes in half points, so fs28 is a 14 point title and fs20 10 point text, and sa120 is in
    // twips, 6 points after each paragraph.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                                 "{\\colortbl;\\red0\\green0\\blue0;\\red19\\green48\\blue77;}\r\n"
                                 "\\viewkind4\\uc1\\pard\\sa120\\cf2\\b\\fs28 ");
    rtf += title + QStringLiteral("\\cf1\\b0\\fs20\\par\r\n");
    // Paragraphs are inserted as they are, so they may carry RTF commands such as \b, but a
    // literal backslash or brace has to be escaped in the text. The line break after \par ends the
    // control word, so the letters that follow are not read as part of it.
    for (const QString& paragraph : paragraphs)
        rtf += paragraph + QStringLiteral("\\par\r\n");
    rtf += QStringLiteral("}\r\n");
    return rtf;
}

// toLatin1() replaces characters outside Latin-1 with a question mark, so topic texts have to keep
// to that set or use RTF escapes. An existing file is overwritten.
void WriteRtf(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toLatin1()) < 0)
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
}

// Where \b0 is followed by two spaces, the first only ends the control word and the second is the
// one that shows; with a single space the words would run together.
QString FanCurveTopic()
{
    return RtfDocument(QStringLiteral("Inserting Fan Curves into other Documents"),
        { QStringLiteral(
              "Each time a fan curve is drawn for a submittal or a printed curve, Zephal keeps a copy of "
              "it as a scalable drawing (SVG) in the REPORTS folder:"),
            QStringLiteral("\\b <Zephal Installation Folder>/REPORTS/ZEPGRAPH.SVG\\b0"),
            QStringLiteral(
                "The drawing keeps its lines sharp at any size. To put the curve into a word-processor "
                "document or a spreadsheet:"),
            QStringLiteral("1.  Draw the curve: select a fan, then Curve Zoom or Quick Submittal."),
            QStringLiteral(
                "2.  Click \\b Last Submittal Curve to Clipboard\\b0  below, or in the other program "
                "choose Insert, Picture, From File and open ZEPGRAPH.SVG in "
                "<Zephal Installation Folder>/REPORTS."),
            QStringLiteral(
                "3.  Paste it (Ctrl+V) where the curve belongs and size it by a corner handle; keep the "
                "proportions so that the scales stay readable."),
            QStringLiteral(
                "The next curve drawn replaces the file, so insert each curve before you draw the next "
                "one. The selected model's small curve goes to the clipboard with the \\b Curve to "
                "Clipboard\\b0  button of the blower selection."),
            QStringLiteral(
                "More about curves and submittals: https://www.tarno.example/HVAC/Support/Fan_Curves "
                "or the training videos at <www.tarno.example/zephal/training>.") });
}

// The rates are plain text and not taken from any calculation, so a change of the price rules has
// to be repeated here by hand. By the Canadian rule, for example, a US list price of 100 gives
// 133, rounded to 135.
QString PriceTipsTopic()
{
    return RtfDocument(QStringLiteral("Pricing Tips"),
        { QStringLiteral(
              "\\b List and net prices.\\b0  Prices are list prices in US or Canadian dollars (Canadian "
              "list = US list x 1.33, rounded to $5). Your multiplier turns them into your cost; the "
              "mark-up of the quotation gives the selling price."),
            QStringLiteral("\\b Construction adders.\\b0  Class II +18 %, Class III +35 %; spark-resistant "
                           "construction AMCA C +8 %, B +15 %, A +40 %; epoxy coating +12 % (at least $120); "
                           "high-temperature construction with heat slinger +15 % plus $150."),
            QStringLiteral(
                "\\b Quantity.\\b0  Volume pricing applies per line: 5 to 9 units 3 %, 10 to 24 units 5 %, "
                "25 units and more 8 %."),
            QStringLiteral(
                "\\b Drives and motors.\\b0  Price the fan with its drive package: select the drive on "
                "the Drives window first so that the motor, sheaves, bushings and belts carry over to "
                "the workbench. A fixed-pitch drive costs about 20 % less than a variable-pitch one."),
            QStringLiteral(
                "\\b Freight.\\b0  Quotations are Plus Freight unless your terms say otherwise; the "
                "shipping weight of each fan is on its details tab."),
            QStringLiteral("Current multipliers and price bulletins: http://www.tarno.example/HVAC/Pricing "
                           "(representatives' log-in required).") });
}

// \line breaks the line within a paragraph, so each series name stays with its description and
// gets no paragraph gap below it. The series are written out here and do not follow DemoSeries().
QString SeriesTextsTopic()
{
    return RtfDocument(QStringLiteral("Series Specifi"
                                      "cations"),
        { QStringLiteral(
              "Select the text of a series and use \\b Copy Selected Text to Clipboard\\b0  to paste it "
              "into a project's written requirements (Section 23 34 00, HVAC Fans)."),
            QStringLiteral(
                "\\b 785 Series - Belt Drive Forward Curved Inline Duct Blower\\b0\\line "
                "Furnish and install belt-driven inline duct blowers of the size and capacity "
                "scheduled. Cabinet of galvanized steel with bolted access panels; forward-curved "
                "double-width double-inlet wheel, statically and dynamically balanced; permanently "
                "lubricated ball bearings; motor and variable-pitch drive mounted inside the cabinet "
                "on an adjustable base. Performance shall bear the AMCA Seal for Sound and Air."),
            QStringLiteral(
                "\\b GK Series - Belt Drive Backward Inclined Utility Blower\\b0\\line "
                "Utility blower with non-overloading backward-inclined wheel, rotatable housing with "
                "eight discharge positions, heavy-duty pillow-block bearings rated L10 80,000 hours, "
                "motor on an adjustable base with belt guard. Air performance shall bear the AMCA Seal."),
            QStringLiteral(
                "\\b XQJ Series - SWSI Plenum Fan\\b0\\line "
                "Unhoused single-width airfoil wheel with spun inlet cone, arrangement 3 or 4, on a "
                "structural steel base for mounting in an air-handling unit. Ratings include the inlet "
                "cone; outlet and wall effects are applied by the plenum wizard."),
            QStringLiteral(
                "\\b MXB Series - Belt Drive Mixed Flow Inline Fan\\b0\\line "
                "Round duct housing with mixed-flow wheel and straightening vanes; motor out of the "
                "airstream; performance shall bear the AMCA Seal for Sound and Air."),
            QStringLiteral("Complete texts in Word format: <https://www.tarno.example/HVAC/SeriesTexts> "
                           "and www.tarno.example/HVAC/SeriesTexts/Archive for earlier editions.") });
}

// The formulas are wording for the reader; nothing is computed here. By them, an LwA of 80 gives
// 68.5 dBA at 5 ft, and 12 blades at 600 RPM a blade-pass tone of 120 Hz.
QString SoundInfoTopic()
{
    return RtfDocument(QStringLiteral("Sound Information"),
        { QStringLiteral(
              "\\b Sound power.\\b0  The octave-band sound power levels Lw (63 to 8000 Hz, dB re 1 pW) "
              "are calculated from the model's tested levels for the selected speed and pressure, by "
              "the methods of AMCA Publication 311 and Standard 300. LwA is the A-weighted total."),
            QStringLiteral(
                "\\b Sones and dBA.\\b0  Loudness in sones and the dBA level are free-field values at "
                "5 ft (1.5 m) from the fan, derived from the sound power: dBA = LwA - 11.5 at 5 ft. "
                "Room effect, duct end reflection and attenuation are not included."),
            QStringLiteral(
                "\\b Inlet, outlet and ducted sound.\\b0  Housed fans are rated with ducted inlet or "
                "outlet as their test figure shows; for a free inlet or outlet add about 3 dB in the "
                "63 and 125 Hz bands. A model shown with \" ----\" has no sound test yet."),
            QStringLiteral(
                "\\b Blade-pass tone.\\b0  The band that holds the blade-pass frequency (blades x RPM / 60) "
                "is raised by the wheel's tone allowance."),
            QStringLiteral(
                "Sound test reports and the AMCA listing: https://www.tarno.example/HVAC/Sound and "
                "<http://www.tarno.example/HVAC/AMCA_Listings>.") });
}

} // namespace

// WriteHelpDocuments asks the same functions for its paths, so the list and the files written
// cannot drift apart in name.
QStringList HelpTopicFileNames()
{
    return { HelpFanCurveFile(), HelpPricingTipsFile(), HelpSeriesTextsFile(), HelpSoundInfoFile() };
}

// These names are repeated as literals in WriteHelpDocuments; change both together. The clips are
// listed separately by HelpAnimationFileNames().
QStringList HelpDocumentFileNames()
{
    return { QStringLiteral("Zephal13Help.pdf"), QStringLiteral("pulleyx.pdf"), QStringLiteral("EDD.pdf") };
}

// Creates the folder with any parents it lacks, then writes every file. The first failure throws
// and ends the run, leaving the files already written in place. Laying out and painting the text
// needs a QGuiApplication.
void WriteHelpDocuments(const QString& helpFolder)
{
    if (!QDir().mkpath(helpFolder))
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1").arg(helpFolder).toStdString());
    const QDir dir(helpFolder);
    WriteProgramHelp(dir.filePath(QStringLiteral("Zephal13Help.pdf")));
    WritePulleyCrossReference(dir.filePath(QStringLiteral("pulleyx.pdf")));
    WriteDirectDriveSection(dir.filePath(QStringLiteral("EDD.pdf")));
    WriteRtf(dir.filePath(HelpFanCurveFile()), FanCurveTopic());
    WriteRtf(dir.filePath(HelpPricingTipsFile()), PriceTipsTopic());
    WriteRtf(dir.filePath(HelpSeriesTextsFile()), SeriesTextsTopic());
    WriteRtf(dir.filePath(HelpSoundInfoFile()), SoundInfoTopic());
    // Takes the folder and not a path, as it chooses its file names itself; its own mkpath then
    // finds the folder in place.
    WriteHelpAnimations(helpFolder);
}

} // namespace demodata
