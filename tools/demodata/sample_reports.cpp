/*
 * Builds two reports in memory and saves them to a folder: a fan submittal as a page file and a
 * quotation as a PDF. For both, sections, controls and records are set up first, run() then lays
 * the pages out, and pages() is handed to a writer. The submittal's data page and its drawn curve
 * draw on the same fan formula and duty constants, so printed figures and plotted point agree. A
 * folder that cannot be made, a layout that fails or a write that fails ends in
 * std::runtime_error.
 */
#include "demodata/sample_reports.h"

#include "demodata/catalogue_tables.h"
#include "demodata/demo_catalogue.h"

#include "platform/gui/report_engine.h"
#include "platform/gui/report_file.h"
#include "platform/gui/report_output.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <stdexcept>

namespace demodata {
namespace {

using platform::Report;
using platform::ReportControl;
using platform::ReportRecords;

// Turns a writer's false result into an exception carrying its message. The text is taken by
// reference, so a call that fills the same string while its other argument is evaluated still has
// the new message read here.
void check(bool written, const QString& error)
{
    if (!written)
        throw std::runtime_error(error.toStdString());
}

// Height follows the font size, 24 units a point, so 10 point text gets 240. The returned
// reference lets callers set alignment or keep the control for an onFormat callback, which relies
// on controls keeping their address while more are added to the section.
ReportControl& label(platform::ReportSection& section, const char* name, double left, double top,
    double width, const QString& text, double size = 10, bool bold = false)
{
    ReportControl& control = section.addLabel(QLatin1String(name), QRectF(left, top, width, size * 24), text);
    control.fontSize = size;
    control.bold = bold;
    return control;
}

// The sample fan's curve page: a pressure axis at the left, a power axis of its own at the
// right, flow along the bottom; static pressure falling from shut-off to free delivery, the brake
// horsepower rising towards it, the system curve through the operating point of page 1.
void drawCurve(QPainter& painter, const QRectF& box)
{
    // The margins hold the axis texts: 900 at each side for the scale numbers, 300 above for the
    // axis captions, 700 below for the flow numbers and their caption. A box of 9360 by 7000
    // leaves a plot of 7560 by 6000.
    const QRectF plot = box.adjusted(900, 300, -900, -700);
    painter.setPen(QPen(QColor(200, 200, 200), 8));
    for (int i = 0; i <= 10; ++i) {
        const double x = plot.left() + plot.width() * i / 10, y = plot.top() + plot.height() * i / 10;
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(QPen(Qt::black, 15));
    painter.drawRect(plot);
    // Flow 0..10,000 CFM; pressure 0..3 in. wg on the left axis, power 0..5 BHP on the right.
    constexpr double kTopCfm = 10000, kTopSp = 3, kTopBhp = 5;
    // Maps a flow and a value to a point in the plot, where `top` is the full scale of the axis
    // meant. Painter y grows downwards, hence the subtraction from the bottom. The duty of 6000
    // CFM at 1.5 on the 0 to 3 scale lands 60% across and halfway up.
    auto at = [&](double cfm, double value, double top) {
        return QPointF(
            plot.left() + plot.width() * cfm / kTopCfm, plot.bottom() - plot.height() * value / top);
    };
    QPainterPath pressure, power, system;
    // Samples 51 points, 180 CFM apart, from 0 to free delivery at 9000.
    for (int i = 0; i <= 50; ++i) {
        const double q = kSampleFreeDeliveryCfm * i / 50;
        const SampleFanPoint fan = SampleFanAt(q);
        const QPointF p = at(q, fan.sp, kTopSp);
        const QPointF b = at(q, fan.bhp, kTopBhp);
        // The system curve is a parabola through the origin and the duty: pressure goes with the
        // square of flow, so half the duty flow needs a quarter of its pressure, 0.375.
        const QPointF s = at(q, kSampleDutySp * std::pow(q / kSampleDutyCfm, 2), kTopSp);
        // The first point has to be a moveTo; a path begun with lineTo would start with a stroke
        // from the painter's origin.
        if (i == 0) {
            pressure.moveTo(p);
            power.moveTo(b);
            system.moveTo(s);
        } else {
            pressure.lineTo(p);
            power.lineTo(b);
            // Ends the system curve inside the plot. The last sample taken, 8460 CFM, needs about
            // 2.98 in. wg; the next, 8640, would need 3.11 and run over the top of the 3 in.
            // scale.
            if (q <= 8500)
                system.lineTo(s);
        }
    }
    const QColor pressureColour(0, 0, 160), powerColour(160, 0, 0);
    // drawPath also fills with the current brush, closing an open path to do so; without NoBrush
    // the areas under the curves could be painted. The black brush is set later for the duty dot.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(pressureColour, 30));
    painter.drawPath(pressure);
    painter.setPen(QPen(powerColour, 30, Qt::DashLine));
    painter.drawPath(power);
    painter.setPen(QPen(QColor(0, 120, 0), 20));
    painter.drawPath(system);
    painter.setBrush(Qt::black);
    // The dot uses the system curve's pressure of 1.5, while the fan curve gives 1.499 at that
    // flow, so the two curves cross under it.
    painter.drawEllipse(at(kSampleDutyCfm, kSampleDutySp, kTopSp), 70, 70);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(180);
    painter.setFont(font);
    // Numbers every second grid line. The factors 1000, 0.3 and 0.5 are a tenth of the three full
    // scales above and must change with them: i = 4 prints 4000 CFM, 1.2 in. wg and 2.0 BHP.
    for (int i = 0; i <= 10; i += 2) {
        painter.setPen(Qt::black);
        painter.drawText(QRectF(at(i * 1000, 0, kTopSp) + QPointF(-500, 60), QSizeF(1000, 250)),
            Qt::AlignHCenter, QString::number(i * 1000));
        painter.setPen(pressureColour);
        // The text box ends 100 units left of the axis and is right-aligned, so numbers keep that
        // gap; the shift of -120 brings the text roughly level with its grid line.
        painter.drawText(QRectF(at(0, i * 0.3, kTopSp) + QPointF(-800, -120), QSizeF(700, 250)),
            Qt::AlignRight, QString::number(i * 0.3, 'f', 1));
        painter.setPen(powerColour);
        painter.drawText(QRectF(at(kTopCfm, i * 0.5, kTopBhp) + QPointF(100, -120), QSizeF(700, 250)),
            Qt::AlignLeft, QString::number(i * 0.5, 'f', 1));
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 350, plot.width(), 250), Qt::AlignHCenter,
        QStringLiteral("Volume, CFM"));
    painter.setPen(pressureColour);
    painter.drawText(
        QRectF(plot.left() - 900, plot.top() - 300, 1800, 250), Qt::AlignHCenter, QStringLiteral("in. wg"));
    painter.setPen(powerColour);
    painter.drawText(
        QRectF(plot.right() - 900, plot.top() - 300, 1800, 250), Qt::AlignHCenter, QStringLiteral("BHP"));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plot.left() + 200, plot.top() + 100, 6000, 250), Qt::AlignLeft,
        QStringLiteral("Static pressure, in. wg (blue, left axis)   BHP (red, right axis)"));
}

} // namespace

SampleFanPoint SampleFanAt(double cfm)
{
    const double r = cfm / kSampleFreeDeliveryCfm;
    return { 2.42 * (1 - 0.25 * r - 0.75 * std::pow(r, 3)) + 0.02, 1.0 + 2.85 * r - 1.1 * r * r };
}

QString SampleSubmittalFileName()
{
    return QStringLiteral("Sample Submittal.RDF");
}
QString SampleQuotationFileName()
{
    return QStringLiteral("Sample Quotation 1042.pdf");
}

// The submittal is written before the quotation is built, so an exception from the quotation
// leaves the submittal file in the folder.
void WriteSampleReports(const QString& reportsFolder)
{
    // mkpath makes missing parent folders too and succeeds when the folder already exists, so a
    // repeated run passes.
    if (!QDir().mkpath(reportsFolder))
        throw std::runtime_error(QStringLiteral("Cannot create %1").arg(reportsFolder).toStdString());
    const QList<DemoModel> models = CurveRatedModels();
    // Takes the model a third of the way down the list; the integer division stays below the size
    // for any non-empty list. The fixed name serves only an empty list.
    const QString model = models.isEmpty() ? QStringLiteral("BI-24") : models.value(models.size() / 3).model;
    const CompanyCard& company = DemoCompany();
    // Page 1 states the duty as the curve page draws it.
    const SampleFanPoint duty = SampleFanAt(kSampleDutyCfm);

    // The submittal: a data page and a fan-curve page, one section each, with the page frame.
    Report submittal(QStringLiteral("rptSubmittal"));
    submittal.tag = QStringLiteral("Submittal Report");
    submittal.pageHeader().height = 900;
    label(submittal.pageHeader(), "lblCompany", 0, 0, 6000, company.name, 14, true);
    label(submittal.pageHeader(), "lblTitle", 6000, 0, 3360, QStringLiteral("SUBMITTAL"), 14, true).alignment
        = Qt::AlignRight | Qt::AlignTop;
    submittal.pageHeader().addLine(QStringLiteral("linHeader"), QPointF(0, 600), QPointF(9360, 600)).lineWidth
        = 30;
    submittal.pageFooter().height = 400;
    ReportControl& page = label(submittal.pageFooter(), "lblPage", 0, 100, 9360, QString(), 8);
    page.alignment = Qt::AlignHCenter | Qt::AlignTop;
    // The page number is known only during layout, so the text is filled in as the footer is
    // formatted. The callback captures locals by reference and so depends on run() being called
    // within this function. The fixed "of 2" is backed by the page count check after run().
    submittal.pageFooter().onFormat
        = [&] { page.text = QStringLiteral("Page %1 of 2").arg(submittal.pageNumber()); };

    // The detail section is laid out once per record, so these two rows make the two pages; the
    // "Sheet" value tells the detail's callback which one it is formatting.
    ReportRecords sheets;
    sheets.columns = { QStringLiteral("Sheet") };
    sheets.rows = { { QStringLiteral("Data") }, { QStringLiteral("Curve") } };
    submittal.setRecords(sheets);
    submittal.detail().height = 11500;
    submittal.detail().newPage = platform::ReportSection::NewPageAfter;
    platform::ReportSection& detail = submittal.detail();
    ReportControl& heading = label(detail, "lblHeading", 0, 0, 9360, QString(), 12, true);
    const QStringList captions = { "Project", "Engineer", "Location", "Equipment tag", "Model", "Arrangement",
        "Volume", "Static pressure", "Fan speed", "Brake horsepower", "Motor", "Outlet velocity",
        "Sound power (LwA)" };
    // Paired with the captions by index, so both lists must keep the same length and order.
    // Pressure and horsepower come from the duty point (1.50 and 2.41), but the volume and the
    // other figures are fixed text to be changed by hand along with kSampleDutyCfm.
    const QStringList values = { "Riverside Medical Office Building", "Hartley & Moss Consulting Engineers",
        "Rochester, Minnesota", "SF-2", model, "Arrangement 1, clockwise, top horizontal discharge",
        "6,000 CFM", QStringLiteral("%1 in. wg at 70 F, sea level").arg(duty.sp, 0, 'f', 2), "1,012 RPM",
        QStringLiteral("%1 BHP").arg(duty.bhp, 0, 'f', 2), "3 HP, 1,800 RPM, ODP, 208-230/460 V, 3 phase",
        "1,745 FPM", "78 dB" };
    // Collects what belongs to the data page alone, so that the callback can show or hide it
    // together.
    QList<ReportControl*> rows;
    for (int i = 0; i < captions.size(); ++i) {
        ReportControl& caption = detail.addLabel(
            QStringLiteral("lblCaption%1").arg(i), QRectF(0, 600 + i * 330, 2600, 300), captions[i]);
        caption.bold = true;
        rows << &caption
             << &detail.addLabel(
                    QStringLiteral("lblValue%1").arg(i), QRectF(2700, 600 + i * 330, 6660, 300), values[i]);
    }
    // Placed at row 14 of the 330-unit grid: the thirteen captions fill rows 0 to 12, which leaves
    // one row blank above the note.
    ReportControl& note = detail.addLabel(QStringLiteral("lblNote"), QRectF(0, 600 + 14 * 330, 9360, 600),
        QStringLiteral(
            "Performance shown is for installation type B, free inlet, ducted outlet. Power rating does not "
            "include transmission losses. Sound power levels are in decibels referred to one picowatt."));
    note.fontSize = 8;
    rows << &note;
    // Covers the same area as the caption rows, so one of the two must be hidden on each page.
    ReportControl& curve
        = detail.addVector(QStringLiteral("vecCurve"), QRectF(0, 600, 9360, 7000), drawCurve);
    // Runs for each record on the same controls, so both branches of visibility are set every
    // time; otherwise the data page's state would carry over to the curve page.
    detail.onFormat = [&] {
        const bool data = submittal.value(QStringLiteral("Sheet")).toString() == QLatin1String("Data");
        heading.text = data ? QStringLiteral("Submittal Data - %1").arg(model)
                            : QStringLiteral("Fan Curve - %1").arg(model);
        for (ReportControl* row : rows)
            row->visible = data;
        curve.visible = !data;
    };
    // The page count is looked at only after a successful run. It guards the page break setting
    // and section heights: a detail that overflowed or an extra blank page would contradict the
    // footer.
    if (!submittal.run() || submittal.pageCount() != 2)
        throw std::runtime_error("The sample submittal did not lay out on two pages");
    QString error;
    check(platform::SavePageFile(
              QDir(reportsFolder).filePath(SampleSubmittalFileName()), submittal.pages(), &error),
        error);

    // The quotation: one page of lines with a total.
    Report quote(QStringLiteral("rptGroupQuote"));
    quote.tag = QStringLiteral("Quotation");
    quote.pageHeader().height = 1500;
    label(quote.pageHeader(), "lblCompany", 0, 0, 6000, company.name, 14, true);
    label(quote.pageHeader(), "lblAddress", 0, 360, 6000,
        QStringLiteral("%1, %2, %3 %4").arg(company.street, company.city, company.prov, company.postal), 9);
    label(quote.pageHeader(), "lblQuote", 6000, 0, 3360, QStringLiteral("QUOTATION 1042"), 14, true).alignment
        = Qt::AlignRight | Qt::AlignTop;
    label(quote.pageHeader(), "lblProject", 0, 800, 9360,
        QStringLiteral("Project: Riverside Medical Office Building, Rochester, Minnesota"), 10);
    quote.pageHeader().addLine(QStringLiteral("linHeader"), QPointF(0, 1300), QPointF(9360, 1300));
    // Cells match the columns by position, and the detail fields below pick them by column name.
    // Amount is the whole line's price, not a unit price: the two EF-1 fans together are 2460.
    ReportRecords lines;
    lines.columns = { QStringLiteral("Tag"), QStringLiteral("Description"), QStringLiteral("Qty"),
        QStringLiteral("Amount") };
    lines.rows = {
        { "SF-2", QStringLiteral("%1 belt-drive fan, arrangement 1, 3 HP ODP motor").arg(model), 1, 6840.0 },
        { "SF-2", QStringLiteral("Inlet and outlet flanges, belt guard, weather cover"), 1, 915.0 },
        { "SF-2", QStringLiteral("Spring isolators, 1 in. deflection (set of 4)"), 1, 388.0 },
        { "EF-1", QStringLiteral("Direct-drive exhaust fan, 1/2 HP, speed controller"), 2, 2460.0 },
    };
    quote.setRecords(lines);
    quote.detail().height = 330;
    quote.detail().addField(QStringLiteral("txtTag"), QRectF(0, 0, 900, 300), QStringLiteral("Tag"));
    quote.detail().addField(
        QStringLiteral("txtDescription"), QRectF(1000, 0, 5800, 300), QStringLiteral("Description"));
    quote.detail().addField(QStringLiteral("txtQty"), QRectF(6900, 0, 600, 300), QStringLiteral("Qty"));
    ReportControl& amount = quote.detail().addField(
        QStringLiteral("txtAmount"), QRectF(7600, 0, 1760, 300), QStringLiteral("Amount"));
    amount.outputFormat = QStringLiteral("$#,##0.00");
    amount.alignment = Qt::AlignRight | Qt::AlignTop;
    quote.reportFooter().height = 800;
    quote.reportFooter().addLine(QStringLiteral("linTotal"), QPointF(7600, 100), QPointF(9360, 100));
    label(quote.reportFooter(), "lblTotal", 5000, 200, 2500, QStringLiteral("Total (taxes extra)"), 10, true);
    ReportControl& total = quote.reportFooter().addField(
        QStringLiteral("txtTotal"), QRectF(7600, 200, 1760, 300), QStringLiteral("Amount"));
    // Sums the Amount column over the report without regard to Qty: 6840 + 915 + 388 + 2460 =
    // 10,603, printed as $10,603.00.
    total.summary = ReportControl::ReportSum;
    total.outputFormat = QStringLiteral("$#,##0.00");
    total.bold = true;
    total.alignment = Qt::AlignRight | Qt::AlignTop;
    if (!quote.run())
        throw std::runtime_error("The sample quotation did not lay out");
    check(platform::WritePdf(
              quote.pages(), QDir(reportsFolder).filePath(SampleQuotationFileName()), quote.tag, &error),
        error);
}

} // namespace demodata
