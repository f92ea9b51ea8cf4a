// The submittal sheet: one portrait page per copy with the brand header, the project, tag and
// date, the module drawing with its model block, the conditions, the performance and the
// features. It prints what the quick selector's boxes hold at the moment of printing.

#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"
#include "coils/fitted_text.h"
#include "coils/form1.h"
#include "coils/form3.h"
#include "coils/form5.h"
#include "coils/form_sub_header.h"
#include "coils/packaged_modules.h"
#include "platform/clock.h"
#include "platform/gui/print_service.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <QLineEdit>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <limits>

using platform::PrintSurface;

namespace coils {

namespace {

// The maker's company name after its brand word, and the second firm's.
const QString kMakerCompanyRest = QStringLiteral("Industries Ltd.");
const QString kSecondFirmCompany = QStringLiteral("ORLA AIR SYSTEMS");
constexpr double kScale = 30; // twips per drawing unit
// The sheet's millimetre origin, measured from the printable area's top left corner.
constexpr double kSheetLeft = -21;
constexpr double kSheetTop = -7;
// The project and the tag, mm: the date's column, which the project ends short of, the rule's
// end, and the smallest type (points) a long entry is set in before it wraps.
constexpr double kDateX = 90;
constexpr double kRuleEnd = 170;
constexpr double kSmallestEntrySize = 8;
// The smallest type both are set in when they need more room than lies above the drawing.
constexpr double kSmallestSqueezedSize = 5;

// A result box read strictly and rounded down to whole degrees.
bool WholeDegrees(const QString& text, const char* what, double& value, QString* failure)
{
    const std::optional<double> number = strictNumber(text);
    if (!number) {
        if (failure)
            *failure = QStringLiteral("the %1 \"%2\" is not a number").arg(QLatin1String(what), text);
        return false;
    }
    value = std::floor(*number);
    return true;
}

// The top of what was drawn from item `from` on, in twips from the printable area's corner, as
// millimetres of the sheet.
double DrawingTop(const PrintSurface& p, std::size_t from)
{
    double top = std::numeric_limits<double>::max();
    const auto& items = p.items();
    for (std::size_t n = from; n < items.size(); ++n) {
        const platform::PrintItem& i = items[n];
        switch (i.kind) {
        case platform::PrintItem::Line:
        case platform::PrintItem::Box:
            top = std::min({ top, i.from.y(), i.to.y() });
            break;
        case platform::PrintItem::Text:
            top = std::min(top, i.from.y());
            break;
        case platform::PrintItem::Circle:
        case platform::PrintItem::Arc:
            top = std::min(top, i.from.y() - std::max(i.radius, i.verticalRadius));
            break;
        default:
            break;
        }
    }
    return top / 1440 * 25.4 + kSheetTop;
}

} // namespace

SubmittalInputs ReadSubmittalInputs()
{
    SubmittalInputs in;
    const CoilEngineState& st = coilState();
    if (Form3* q = form3()) {
        in.model = std::max(0, q->SelectedModule());
        in.gpm = vb::Val(q->ComboGPM->text());
        in.enteringDryBulb = vb::Val(q->ComboAirDryBulb->text());
        in.enteringWetBulb = vb::Val(q->ComboAirWetBulb->text());
        in.glycol = vb::Val(q->ComboGlycol->text());
        in.leavingWaterText = q->TxtleavingWaterTemp->text();
        in.leavingDryBulbText = q->TxtLeavingDryBulb->text();
        in.leavingWetBulbText = q->TxtleavingWetBulb->text();
        in.faceVelocity = vb::Val(q->txtFaceVelocity->text());
        in.cfm = vb::Val(q->TxtCFM->text());
        in.totalCapacity = vb::Val(q->TXTTotalCapacity->text());
        in.sensibleCapacity = vb::Val(q->TxtSensibleCooling->text());
        in.airDrop = vb::Val(q->TxtAirPressureDrop->text());
        in.liquidDrop = vb::Val(q->txtLiqPressureDrop->text());
    }
    if (Form1* d = form1())
        in.enteringWater = vb::Val(d->ComboTempOfFluidInCoil->text());
    in.cooling = st.gHeatCoolMode == ModeCooling;
    in.faceArea = st.gFaceArea;
    in.rows = st.gNumRows;
    in.brand = st.gBrand;
    FormSubHeader* header = createFormSubHeader();
    in.project = header->TXTProject->text();
    in.tag = header->TXTTag->text();
    return in;
}

bool PrintSubmittalPage(PrintSurface& p, const SubmittalInputs& in, QString* failure)
{
    const bool maker = in.brand == makerBrandWord();
    const bool second = in.brand == QLatin1String("ORLA");

    // Sheet section 1: the drawing and the model block, twips from the printable area's corner.
    p.setUnit(PrintSurface::Unit::Twips);
    p.setFontName(QStringLiteral("arial"));
    p.setFontSize(9);
    const std::size_t drawingFrom = p.items().size();
    DrawModulePortion(p, DrawingTarget::Page, 1, in.model, kScale);
    p.setFontSize(12);
    auto at = [&](double a, double b) {
        p.currentX = 1800 + kScale * a;
        p.currentY = 1700 + kScale * b;
    };
    at(180, 150);
    p.print(connectionNote(in.model), true);
    at(180, 160);
    p.print(sheetDrainNote(in.model), true);
    at(180, 70);
    p.print(QStringLiteral(" Model ") + sheetModelCode(in.model), true);
    at(180, 80);
    p.print(QStringLiteral(" Face Area = "));
    p.printNumber(in.faceArea);
    p.print(QStringLiteral(" Sq. Ft."), true);
    at(180, 90);
    p.print(QStringLiteral(" Coil Weight = ") + QLatin1String(moduleDrawingTexts(in.model).weight), true);
    DrawModulePortion(p, DrawingTarget::Page, 3, in.model, kScale);
    const double drawingTop = DrawingTop(p, drawingFrom);

    // Sheet section 2: the header, millimetres with x = 0 21 mm and y = 0 7 mm into the printable area.
    p.setUnit(PrintSurface::Unit::Millimetres, kSheetLeft, kSheetTop);
    p.setLineWidth(8);
    p.setFontName(QStringLiteral("Arial"));
    p.currentX = 1.75;
    p.currentY = 0;
    p.setFontSize(36);
    p.setBold(true);
    if (second) {
        p.setFillStyle(PrintSurface::Fill::Solid);
        p.box(0, 0, 10.9368, 10.9368, true);
        p.setDrawColor(Qt::white);
        p.setFillColor(Qt::white);
        p.circle(5.4684, 5.4684, 4.8608);
        p.currentX = 1.1284;
        p.currentY = 3.7324;
        p.setDrawColor(Qt::black);
        p.setBold(true);
        p.setFontName(QStringLiteral("Arial Narrow"));
        p.setFontSize(10);
        p.print(QStringLiteral("ORLA"), true);
        p.setFontName(QStringLiteral("Arial"));
    }
    if (maker)
        p.print(QStringLiteral("TARNO "));
    if (second) {
        p.setFontSize(10);
        p.currentX = 13;
        p.setFontName(QStringLiteral("Arial Narrow"));
        p.print(kSecondFirmCompany);
        p.setFontName(QStringLiteral("Arial"));
    }
    p.currentY = 6;
    p.setFontSize(18);
    if (maker)
        p.print(kMakerCompanyRest, true);
    p.setItalic(true);
    p.setFontSize(22);
    p.currentX = 115;
    p.currentY = 4.5;
    p.print(QStringLiteral("Water Coils"), true);
    p.setItalic(false);
    p.currentY = 14;
    p.line(0, p.currentY + 1, 170, p.currentY + 1);

    // Sheet section 3: project, tag and date.
    p.setBold(true);
    p.setFontSize(12);
    p.currentX = 0;
    p.currentY = 16;
    p.print(QStringLiteral("Project: "));
    const double labelLine = p.lineHeight();
    p.setBold(false);
    // A long entry is set smaller, or wrapped under its first line, so that the project ends
    // short of the date and the tag short of the rule's end; when the two need more room than
    // lies above the drawing, both are set smaller still.
    const double projectX = p.currentX;
    const double projectTop = p.currentY;
    p.setBold(true);
    const double tagLabelWidth = p.textWidth(QStringLiteral("Tag: "));
    p.setBold(false);
    FittedText project, tag;
    auto depth = [&p](const FittedText& text) {
        const double size = p.fontSize();
        p.setFontSize(text.size);
        const double lines = double(text.lines.size()) * p.lineHeight();
        p.setFontSize(size);
        return lines;
    };
    auto fit = [&](double largest, double smallest) {
        project = FitText(p, in.project, kDateX - 2 - projectX, largest, smallest);
        tag = FitText(p, in.tag, kRuleEnd - tagLabelWidth, largest, smallest);
        const double projectBottom = projectTop + std::max(labelLine, depth(project));
        return projectBottom + std::max(labelLine, depth(tag));
    };
    double bottom = fit(12, kSmallestEntrySize);
    for (double size = kSmallestEntrySize - 0.5; bottom > drawingTop && size >= kSmallestSqueezedSize;
         size -= 0.5)
        bottom = fit(size, size);
    p.setFontSize(project.size);
    const double projectLine = p.lineHeight();
    p.print(project.lines.front());
    p.setFontSize(12);
    p.setBold(true);
    p.currentX = kDateX;
    // The longest dates ("Wednesday September  30, ... 12:59pm") pass the rule's end in 12 points.
    const QString date = vb::Format(platform::now(), QStringLiteral("dddd mmmm  dd, yyyy  h:mmam/pm"));
    p.setFontSize(FitText(p, date, kRuleEnd - kDateX, 12, kSmallestEntrySize).size);
    p.print(date, true);
    p.setFontSize(12);
    const double dateEnd = projectTop + labelLine;
    p.setBold(false);
    p.setFontSize(project.size);
    for (qsizetype k = 1; k < project.lines.size(); ++k) {
        p.currentX = projectX;
        p.currentY = projectTop + double(k) * projectLine;
        p.print(project.lines[k], true);
    }
    p.setFontSize(12);
    p.currentY = std::max(dateEnd, projectTop + double(project.lines.size()) * projectLine);
    p.currentX = 0;
    p.setBold(true);
    p.print(QStringLiteral("Tag: "));
    p.setBold(false);
    const double tagX = p.currentX;
    p.setFontSize(tag.size);
    for (const QString& line : tag.lines) {
        p.currentX = tagX;
        p.print(line, true);
    }
    p.setFontSize(12);

    // Sheet sections 4 and 5: two columns of captions with their values, captions at x 7 and 101,
    // values at character columns 37 and 90 of the 12-point font. A caption wider than its
    // column allows moves the values of its whole column right, so that every caption shares its
    // line with its value and the values of a column stay aligned.
    const QString totalCaption = in.cooling ? QStringLiteral("Total Cooling Cap., BTU/Hr")
                                            : QStringLiteral("Total Heating Cap., BTU/Hr");
    auto valueColumn = [&](int column, double captionX, const QStringList& captions) {
        double x = kSheetLeft + (column - 1) * p.averageCharWidth();
        for (const QString& caption : captions)
            x = std::max(x, captionX + p.textWidth(caption) + p.averageCharWidth());
        return x;
    };
    p.setFontSize(12);
    p.setBold(false);
    const double leftValueX = valueColumn(37, 7,
        { QStringLiteral("Entering Water Temp., F"), QStringLiteral("(U.S.) Gal per Minute"),
            QStringLiteral("Entering Air Dry Bulb, F"), QStringLiteral("Entering Air Wet Bulb, F"),
            QStringLiteral("Glycol %"), totalCaption, QStringLiteral("Sensible Cap., BTU/Hr") });
    const double rightValueX = valueColumn(90, 101,
        { QStringLiteral("Leaving Water Temp., F"), QStringLiteral("Leaving Air Dry Bulb, F"),
            QStringLiteral("Leaving Air Wet Bulb, F"), QStringLiteral("Face Velocity, fpm"),
            QStringLiteral("Volume Flow Rate, cfm"), QStringLiteral("Air Pressure Drop, In. H2O"),
            QStringLiteral("Water Press. Drop, Ft H2O") });
    auto row
        = [&](const QString& leftLabel, std::optional<double> left, const QString& rightLabel, double right) {
              if (!leftLabel.isEmpty()) {
                  p.currentX = 7;
                  p.print(leftLabel);
                  p.currentX = leftValueX;
                  if (left)
                      p.printNumber(*left);
              }
              p.currentX = 101;
              p.print(rightLabel);
              p.currentX = rightValueX;
              p.printNumber(right, true);
          };
    double leavingWater = 0, leavingDryBulb = 0, leavingWetBulb = 0;
    p.currentY = 135;
    p.currentX = 0;
    p.setFontSize(14);
    p.setBold(true);
    p.print(QStringLiteral("Entering Fluid Properties"));
    p.currentX = 94;
    p.print(QStringLiteral("Leaving Fluid Properties"), true);
    p.setFontSize(12);
    p.setBold(false);
    if (!WholeDegrees(in.leavingWaterText, "leaving water temperature", leavingWater, failure))
        return false;
    row(QStringLiteral("Entering Water Temp., F"), in.enteringWater, QStringLiteral("Leaving Water Temp., F"),
        leavingWater);
    if (!WholeDegrees(in.leavingDryBulbText, "leaving air dry bulb", leavingDryBulb, failure))
        return false;
    row(QStringLiteral("(U.S.) Gal per Minute"), in.gpm, QStringLiteral("Leaving Air Dry Bulb, F"),
        leavingDryBulb);
    if (in.cooling) {
        if (!WholeDegrees(in.leavingWetBulbText, "leaving air wet bulb", leavingWetBulb, failure))
            return false;
        row(QStringLiteral("Entering Air Dry Bulb, F"), in.enteringDryBulb,
            QStringLiteral("Leaving Air Wet Bulb, F"), leavingWetBulb);
        row(QStringLiteral("Entering Air Wet Bulb, F"), in.enteringWetBulb,
            QStringLiteral("Face Velocity, fpm"), in.faceVelocity);
    } else {
        row(QStringLiteral("Entering Air Dry Bulb, F"), in.enteringDryBulb,
            QStringLiteral("Face Velocity, fpm"), in.faceVelocity);
    }
    row(QStringLiteral("Glycol %"), in.glycol, QStringLiteral("Volume Flow Rate, cfm"), in.cfm);
    p.endLine();

    // Sheet section 5: performance.
    p.currentX = 0;
    p.setFontSize(14);
    p.setBold(true);
    p.print(QStringLiteral("Heat Transfer Performance"));
    p.currentX = 94;
    p.print(QStringLiteral("Pressure Drop(s)"), true);
    p.setFontSize(12);
    p.setBold(false);
    row(totalCaption, in.totalCapacity, QStringLiteral("Air Pressure Drop, In. H2O"), in.airDrop);
    if (in.cooling)
        row(QStringLiteral("Sensible Cap., BTU/Hr"), in.sensibleCapacity,
            QStringLiteral("Water Press. Drop, Ft H2O"), in.liquidDrop);
    else
        row(QString(), std::nullopt, QStringLiteral("Water Press. Drop, Ft H2O"), in.liquidDrop);
    p.endLine();

    // Sheet section 6: features. Bullets advance one text line, feature lines one line and 2.5 mm, so
    // the two columns drift apart down the list as they always have.
    p.currentX = 0;
    p.setFontSize(14);
    p.setBold(true);
    p.print(QStringLiteral("Coil Features "));
    p.setFontSize(12);
    p.setBold(false);
    p.setFillStyle(PrintSurface::Fill::Solid);
    p.currentY += 6;
    const double top = p.currentY;
    p.currentX = 0;
    for (int i = 0; i < 8; ++i) {
        const double y = p.currentY;
        p.circle(0, y + 2.5, 0.5);
        p.currentX = 0;
        p.currentY = y;
        p.endLine();
    }
    p.currentY = top;
    QString first;
    if (maker)
        first = QStringLiteral("May be used with matching Tarno 785 or 5785 Series Duct Blowers and Filters");
    else if (second)
        first = QStringLiteral("May be used with matching ORLA QJ or QJK Series Duct Blowers and Filters");
    const QStringList features
        = { first, QStringLiteral("Lead free - Safe for use with potable water systems"),
              QStringLiteral("Suitable for remote installation in duct"),
              QStringLiteral("All coils are factory leak tested"),
              QStringLiteral("Steel Casing finished with attractive green enamel"),
              QStringLiteral("Aluminum fins, 12 fins per inch, on 3/8\" copper tubing"),
              in.cooling ? QStringLiteral("Sloped drain pan for positive condensate removal")
                         : QStringLiteral("Horizontal or Vertical installation"),
              vb::CStr(in.rows) + QStringLiteral(" Rows") };
    for (const QString& feature : features) {
        if (!feature.isEmpty()) {
            p.currentX = 7;
            p.print(feature, true);
        }
        p.currentY += 2.5;
    }
    return true;
}

} // namespace coils

void Form5::Command3_Click()
{
    platform::PrintService& service = platform::printService();
    QPrinter& printer = service.printer();
    // Cancel ends the printout silently.
    if (!service.printDialog(printer, QStringLiteral("Print"), 0, 0))
        return;
    printer.setPageOrientation(QPageLayout::Portrait);
    const platform::CopiesResult result = platform::printCopies(
        service, printer, QStringLiteral("Submittal Sheet"), printer.copyCount(),
        [this](platform::PrintSurface& surface, QString* failure) {
            // Every copy reads the windows again and clears the drawing window's own surface.
            const coils::SubmittalInputs inputs = coils::ReadSubmittalInputs();
            mImage.fill(Qt::white);
            update();
            return coils::PrintSubmittalPage(surface, inputs, failure);
        },
        [] {
            if (FormSubHeader* header = formSubHeader())
                header->TxtPrinting->hide();
            if (Form3* quick = form3()) {
                quick->show();
                quick->raise();
            }
        });
    // A failed copy was aborted, so no half page went out; the unit went back to twips with its
    // surface. Said once, whatever the number of copies asked for.
    if (result.failed)
        platform::MsgBox(
            QStringLiteral("The submittal sheet was not printed: ") + result.failure + QLatin1Char('.'),
            platform::MsgExclamation, coils::coilProgramTitle());
}
