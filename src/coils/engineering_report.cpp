#include "coils/engineering_report.h"

#include "coils/engine/coil_state.h"
#include "coils/fitted_text.h"
#include "coils/form1.h"
#include "coils/form_prepared_for.h"
#include "platform/db_error.h"
#include "platform/vb_numbers.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <variant>

using platform::PrintSurface;

namespace coils {

namespace {

// The maker's word in capitals, then the rest of its company name, whatever the brand setting:
// the report is always the maker's.
const QString kMakerWord = QStringLiteral("TARNO ");
const QString kMakerCompanyRest = QStringLiteral("Industries ");

// Columns, mm from the page's x = 0.
constexpr double kHeaderX = 1.75;
constexpr double kPreparedByX = 7;
constexpr double kLeftValueX = 65;
constexpr double kPreparedForHeadingX = 100;
constexpr double kPreparedForX = 108;
constexpr double kFluidHeadingX = 94;
constexpr double kRightLabelX = 101;
constexpr double kRightValueX = 159;
constexpr double kCoilsWordX = 138;
constexpr double kRuleEnd = 170;
// The Prepared By block ends short of the Prepared For heading, the Prepared For block at the
// rule's end.
constexpr double kPreparedByEnd = kPreparedForHeadingX - 2;
// The smallest type a typed text (the caption, a contact line) is set in before it wraps, points.
constexpr double kSmallestTypedSize = 8;
// The smallest type a long value of the right column is set in, points.
constexpr double kSmallestValueSize = 6;
constexpr double kTableColumns[8] = { 2, 21, 38, 62, 80, 98, 118, 139 };
// A row starts a new page when the print position is below this (250 itself still fits).
constexpr double kPageBreakY = 250;

// Rule widths, printer pixels.
constexpr int kHeaderRuleWidth = 8;
constexpr int kFirstRowRuleWidth = 4;
constexpr int kRowRuleWidth = 1;

// A heading line from its runs: a number is that many blanks, a text is a word.
using Run = std::variant<int, const char*>;
QString Line(std::initializer_list<Run> runs)
{
    QString line;
    for (const Run& run : runs) {
        if (const int* blanks = std::get_if<int>(&run))
            line += QString(*blanks, QLatin1Char(' '));
        else
            line += QLatin1String(std::get<const char*>(run));
    }
    return line;
}

// Thrown by a cell that cannot be printed; the copy stops there.
struct Unprintable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QString Cell(const std::optional<double>& value, const char* pattern)
{
    if (!value)
        return QString();
    if (!std::isfinite(*value))
        throw Unprintable(QStringLiteral("a result (%1) cannot be printed").arg(*value).toStdString());
    return vb::Format(*value, QLatin1String(pattern));
}

// The unit goes back to twips however the copy ends.
class TwipsOnExit {
public:
    explicit TwipsOnExit(PrintSurface& surface)
        : mSurface(surface)
    {
    }
    ~TwipsOnExit() { mSurface.setUnit(PrintSurface::Unit::Twips); }
    TwipsOnExit(const TwipsOnExit&) = delete;
    TwipsOnExit& operator=(const TwipsOnExit&) = delete;

private:
    PrintSurface& mSurface;
};

class ReportPrinter {
public:
    ReportPrinter(PrintSurface& surface, const EngineeringReportInputs& in)
        : p(surface)
        , in(in)
    {
    }

    void Print(const QDateTime& printedAt)
    {
        SetUpPage();
        Header();
        // The caption holds the job file's name, which may be long.
        SideBySide({ { 0.0, Fit(in.caption, kRuleEnd) } });
        p.currentX = 0;
        p.print(vb::Format(printedAt, QStringLiteral("dddd mmmm  dd, yyyy  h:mmam/pm")), true);
        ContactBlocks();
        p.currentX = 0;
        p.currentY += 3;
        Rule();
        Properties();
        Table();
    }

private:
    void SetUpPage()
    {
        p.setUnit(PrintSurface::Unit::Millimetres, -21, -7);
        p.setLineWidth(kHeaderRuleWidth);
        p.setFontName(QStringLiteral("Arial"));
        p.setBold(false);
        p.setItalic(false);
        p.setUnderline(false);
        p.setDrawColor(Qt::black);
        p.setFillStyle(PrintSurface::Fill::Transparent);
        p.currentX = 0;
        p.currentY = 0;
    }

    // Rule across the page at the print position's y; the position ends at its right end.
    void Rule() { p.line(0, p.currentY, kRuleEnd, p.currentY); }

    void NewPage()
    {
        if (!p.newPage())
            throw Unprintable("the printer could not start a new page");
    }

    // A typed text in the current face, fitted into the given width from 12 points down.
    FittedText Fit(const QString& text, double width)
    {
        return FitText(p, text, width, p.fontSize(), kSmallestTypedSize);
    }

    // Typed texts side by side, each in its own block from its x: line k of every text on one
    // line of the page, as deep as the largest type on it. The last text of the list ends the
    // line (a text without lines leaves that to an empty line end); a line that would start
    // below the page-break limit starts a new page, so that a text of any length prints whole.
    void SideBySide(const std::vector<std::pair<double, FittedText>>& texts)
    {
        const double size = p.fontSize();
        qsizetype lines = 0;
        for (const auto& text : texts)
            lines = std::max(lines, text.second.lines.size());
        for (qsizetype k = 0; k < lines; ++k) {
            if (p.currentY > kPageBreakY)
                NewPage();
            const double top = p.currentY;
            double depth = 0;
            bool ended = false;
            for (std::size_t n = 0; n < texts.size(); ++n) {
                const auto& [x, text] = texts[n];
                if (k >= text.lines.size())
                    continue;
                p.setFontSize(text.size);
                depth = std::max(depth, p.lineHeight());
                ended = n + 1 == texts.size();
                At(x, text.lines[k], ended);
            }
            if (!ended)
                p.endLine();
            p.currentX = 0;
            p.currentY = top + depth;
        }
        p.setFontSize(size);
    }

    void At(double x, const QString& text, bool endLine)
    {
        p.currentX = x;
        p.print(text, endLine);
    }

    void Header()
    {
        p.currentX = kHeaderX;
        p.currentY = 0;
        p.setFontSize(36);
        p.setBold(true);
        p.print(kMakerWord);
        // The company name goes on where the maker's word ended, 6 mm lower.
        p.currentY = 6;
        p.setFontSize(18);
        p.print(kMakerCompanyRest);
        p.setItalic(true);
        p.setFontSize(36);
        p.currentY = 0;
        At(kCoilsWordX, QStringLiteral("Coils"), true);
        p.setItalic(false);
        const double ruleY = p.currentY - 1;
        p.currentY = ruleY;
        Rule();
        p.setFontSize(12);
        p.setBold(false);
        p.currentX = 0;
        p.currentY = ruleY + 1;
    }

    void ContactBlocks()
    {
        const PreparedByInfo& by = in.preparedBy;
        const PreparedForInfo& to = in.preparedFor;
        p.setBold(true);
        p.print(QStringLiteral("Prepared By:"));
        if (!to.TXTForsFirstName.isEmpty())
            At(kPreparedForHeadingX, QStringLiteral("Prepared For:"), false);
        p.endLine();
        p.setBold(false);
        // Each part stays within its block, set smaller or wrapped when it is long: the Prepared
        // By part short of the Prepared For block, the Prepared For part short of the rule's end.
        auto row = [this](const QString& left, const QString& right) {
            SideBySide({ { kPreparedByX, Fit(left, kPreparedByEnd - kPreparedByX) },
                { kPreparedForX, Fit(right, kRuleEnd - kPreparedForX) } });
        };
        auto optional = [this](const QString& left, const QString& prefix, const QString& right) {
            SideBySide({ { kPreparedByX, Fit(left, kPreparedByEnd - kPreparedByX) },
                { kPreparedForX,
                    right.isEmpty() ? FittedText() : Fit(prefix + right, kRuleEnd - kPreparedForX) } });
        };
        const QString blank = QStringLiteral(" ");
        row(by.TXTUsersFirstName + blank + by.TXTUsersLastName,
            to.TXTForsFirstName + blank + to.TXTForsLastName);
        row(by.TXTUsersCompany, to.TXTForsCompany);
        row(by.TXTUsersStreet, to.TXTForsStreet);
        row(by.TXTUsersCityStateZip, to.TXTForsCityStateZip);
        optional(QStringLiteral("Ph ") + by.TXTUsersPhone, QStringLiteral("Ph "), to.TXTForsPhone);
        optional(QStringLiteral("Fx ") + by.TXTUsersFax, QStringLiteral("Fx "), to.TXTForsFax);
    }

    // How deep the property block runs from the rule above it down to the rule below it, mm.
    double PropertyBlockDepth(const std::vector<FittedText>& leftValues)
    {
        p.setFontSize(18);
        p.setBold(true);
        const double heading = p.lineHeight();
        p.setFontSize(12);
        p.setBold(false);
        const double line = p.lineHeight();
        p.setItalic(true);
        const double italic = p.lineHeight();
        p.setItalic(false);
        double left = 5 + heading + 2 * italic + 8;
        for (const FittedText& value : leftValues) {
            p.setFontSize(value.size);
            left += line + double(value.lines.size() - 1) * p.lineHeight();
        }
        p.setFontSize(12);
        const double right = 5 + 3 * line + 3 + heading + double(FluidLines().size()) * line;
        return std::max(left, right);
    }

    void Properties()
    {
        p.setFontSize(12);
        p.setBold(false);
        const std::pair<const char*, const QString*> left[] = { { "Tube Pattern", &in.tubeSpacing },
            { "Tube Size", &in.tubeSize }, { "Coil Surface", &in.coilSurface }, { "Coil Type", &in.dutyType },
            { "Fins Per Inch", &in.finDensity }, { "Finned Height", &in.finHeight },
            { "Finned Length", &in.finLength }, { "Number Of Rows", &in.numberOfRows },
            { "Wet Or Dry", &in.wetOrDry } };
        // A typed value of the left column ("24.000000000000000000000000000" passes as 24) stays
        // short of the right column's labels, set smaller or wrapped as a contact line is.
        std::vector<FittedText> leftValues;
        for (const auto& line : left)
            leftValues.push_back(Fit(*line.second, kRightLabelX - 2 - kLeftValueX));
        // The block does not break: it starts on a new page when long contact blocks have left
        // too little of this one (its last line no lower than the table's last row).
        if (p.currentY + PropertyBlockDepth(leftValues) > kPageBreakY + p.lineHeight())
            NewPage();
        p.setFontSize(18);
        p.setBold(true);
        p.currentX = 0;
        p.currentY += 5;
        const double top = p.currentY;
        p.print(QStringLiteral("Coil Properties"), true);
        p.setFontSize(12);
        p.setBold(false);
        for (std::size_t n = 0; n < std::size(left); ++n)
            SideBySide({ { kPreparedByX, FittedText { 12, { QLatin1String(left[n].first) } } },
                { kLeftValueX, leftValues[n] } });
        p.setItalic(true);
        At(kPreparedByX, QStringLiteral("Technical information is made available"), true);
        At(kPreparedByX, QStringLiteral("as a Guide for Design Engineers"), true);
        p.setItalic(false);
        const double bottom = p.currentY;

        p.currentY = top;
        const std::vector<std::pair<QString, QString>> coilLines = {
            { QStringLiteral("Tubes Pulled"), in.tubesPulled },
            { QStringLiteral("# Of Circuits in Parallel in Coil"), in.circuitsInParallel },
            { QStringLiteral("# Of Tubes per Circuit"), in.tubesInSeries },
        };
        const std::vector<std::pair<QString, QString>> fluidLines = FluidLines();
        // The values of the right column stand clear of its longest label, one character after it.
        double valueX = kRightValueX;
        for (const auto* lines : { &coilLines, &fluidLines })
            for (const auto& line : *lines)
                valueX = std::max(valueX, kRightLabelX + p.textWidth(line.first) + p.averageCharWidth());
        for (const auto& [label, value] : coilLines)
            RightLine(label, value, valueX);
        p.currentY += 3;
        p.setFontSize(18);
        p.setBold(true);
        At(kFluidHeadingX, QStringLiteral("Fluid Properties"), true);
        p.setFontSize(12);
        p.setBold(false);
        for (const auto& [label, value] : fluidLines)
            RightLine(label, value, valueX);

        p.currentX = 0;
        p.currentY = bottom + 8;
        Rule();
    }

    // A line of the right column. A value too long to end before the right rule from its column
    // ends at the rule instead ("0.9683240095", a glycol mixture's specific heat), and one too
    // long for the room between its label and the rule is set smaller, so that it neither passes
    // the rule nor touches its label.
    void RightLine(const QString& label, const QString& value, double valueX)
    {
        At(kRightLabelX, label, false);
        const double clear = p.currentX + p.averageCharWidth();
        const double size = p.fontSize();
        while (p.fontSize() > kSmallestValueSize && p.textWidth(value) > kRuleEnd - clear)
            p.setFontSize(p.fontSize() - 0.5);
        // Even the smallest type may not fit a value of no sensible length: it runs on past the
        // rule rather than over its label.
        At(std::max(clear, std::min(valueX, kRuleEnd - p.textWidth(value))), value, true);
        p.setFontSize(size);
    }

    // The fluid lines of the duty type: none for a text that names no duty type.
    std::vector<std::pair<QString, QString>> FluidLines() const
    {
        const QString& duty = in.dutyType;
        if (duty == QLatin1String("Hot Water") || duty == QLatin1String("Chilled Water"))
            return { { QStringLiteral("Specific Gravity"), in.specificGravity },
                { QStringLiteral("Specific Heat"), in.specificHeat },
                { QStringLiteral("(U.S.) Gal per Minute"), in.galPerMin },
                { QStringLiteral("Entering Water Temp., F"), in.tempOfFluid },
                { QStringLiteral("Entering Air Dry Bulb, F"), in.airDryBulb },
                { QStringLiteral("Entering Air Wet Bulb, F"), in.airWetBulb },
                { QStringLiteral("Liquid Press. Drop, Ft. H2O"), Cell(in.liquidPressDrop, "###.00") } };
        if (duty == QLatin1String("Evaporator"))
            return { { QStringLiteral("RefrigerantType"), in.refrigerantType },
                { QStringLiteral("Condenser Temp"), in.condenserTemp },
                { QStringLiteral("Evaporator Temp, F"), in.tempOfFluid },
                { QStringLiteral("Entering Air Dry Bulb, F"), in.airDryBulb },
                { QStringLiteral("Entering Air Wet Bulb, F"), in.airWetBulb } };
        if (duty == QLatin1String("Condenser"))
            return { { QStringLiteral("RefrigerantType"), in.refrigerantType },
                { QStringLiteral("Condenser Temp"), in.condenserTemp },
                { QStringLiteral("Entering Air Dry Bulb, F"), in.airDryBulb } };
        if (duty == QLatin1String("Steam"))
            return { { QStringLiteral("Steam Pressure, psig"), in.tempOfFluid },
                { QStringLiteral("Steam Temp, F"), Cell(in.fluidTemp, "####") },
                { QStringLiteral("Entering Air Dry Bulb, F"), in.airDryBulb } };
        return {};
    }

    void Headings()
    {
        p.endLine();
        p.currentX = 0;
        for (const QString& line : EngineeringReportHeadings(in.refrigerantCoil))
            p.print(line, true);
        p.setLineWidth(kRowRuleWidth);
    }

    void Table()
    {
        // The headings stand over a row: when the first row would start below the limit under
        // them, the table starts on a new page.
        if (p.currentY + 5 * p.lineHeight() > kPageBreakY)
            NewPage();
        Headings();
        for (std::size_t i = 0; i < in.rows.size(); ++i) {
            if (p.currentY > kPageBreakY) {
                NewPage();
                Headings();
            }
            const EngineeringReportRow& r = in.rows[i];
            const QString cells[8] = { Cell(r.cfm, "######"), Cell(r.faceVelocity, "####"),
                Cell(r.capacity, "######"), Cell(r.airPressDrop, "##.00"),
                Cell(r.fifth, in.refrigerantCoil ? "###.00" : "###.0"), Cell(r.leavingDryBulb, "###.0"),
                Cell(r.leavingWetBulb, "###.0"), Cell(r.sensibleCapacity, "######") };
            const double rowY = p.currentY;
            for (int c = 0; c < 8; ++c)
                At(kTableColumns[c], cells[c], false);
            p.setLineWidth(i == 0 ? kFirstRowRuleWidth : kRowRuleWidth);
            p.currentY = rowY;
            Rule();
            p.endLine();
        }
        Rule();
    }

    PrintSurface& p;
    const EngineeringReportInputs& in;
};

std::optional<double> Marked(const StepMarks& marks, const StepArray& values, int step)
{
    return marks[step] ? std::optional<double>(values[step]) : std::nullopt;
}

} // namespace

QStringList EngineeringReportHeadings(bool refrigerantCoil)
{
    if (refrigerantCoil)
        return {
            Line({ 33, "Coil", 13, "Air", 9, "Refrig.", 3, "Leaving", 4, "Leaving", 6, "Sensible", 3 }),
            Line({ 17, "Face", 8, "Total", 9, "Press.", 6, "Press.", 7, "Air", 12, "Air", 11, "Cooling" }),
            Line({ "Volume", 2, "Velocity", 4, "Capacity", 6, "Drop", 8, "Drop", 5, "Dry Bulb", 2, "Wet Bulb",
                5, "Capacity" }),
            Line({ 2, "CFM", 7, "FPM", 7, "BTU/Hr", 5, "In. H2O", 8, "PSI", 10, "F", 15, "F", 13, "BTU/Hr" })
        };
    return { Line({ 33, "Coil", 13, "Air", 9, "Leaving", 2, "Leaving", 4, "Leaving", 6, "Sensible", 3 }),
        Line({ 17, "Face", 8, "Total", 9, "Press.", 6, "Water", 8, "Air", 12, "Air", 11, "Cooling" }),
        Line({ "Volume", 2, "Velocity", 4, "Capacity", 6, "Drop", 8, "Temp.", 4, "Dry Bulb", 2, "Wet Bulb", 5,
            "Capacity" }),
        Line({ 2, "CFM", 7, "FPM", 7, "BTU/Hr", 5, "In. H2O", 9, "F", 12, "F", 15, "F", 14, "BTU/Hr" }) };
}

EngineeringReportInputs ReadEngineeringReportInputs()
{
    EngineeringReportInputs in;
    const CoilEngineState& st = coilState();
    in.preparedBy = preparedByInfo();
    if (FormPreparedFor* form = formPreparedFor())
        in.preparedFor = form->Info();
    if (Form1* d = form1()) {
        in.caption = d->windowTitle();
        in.coilSurface = d->ComboCoilSurface->text();
        in.dutyType = d->ComboCoilDutyType->text();
        in.finDensity = d->ComboFinDensity->text();
        in.finHeight = d->ComboFinHeight->text();
        in.finLength = d->ComboFinLength->text();
        in.numberOfRows = d->ComboNumberOfRows->text();
        in.wetOrDry = d->ComboWetOrDry->text();
        in.tubesPulled = d->ComboTubesPulled->text();
        in.circuitsInParallel = d->ComboNumberofCircuitsinParallel->text();
        in.tubesInSeries = d->ComboNumberOfTubesInSeries->text();
        in.specificGravity = d->ComboSpecificGravity->text();
        in.specificHeat = d->ComboSpecificHeat->text();
        in.galPerMin = d->ComboGalPerMin->text();
        in.tempOfFluid = d->ComboTempOfFluidInCoil->text();
        in.airDryBulb = d->ComboAirDryBulb->text();
        in.airWetBulb = d->ComboAirWetBulb->text();
        in.refrigerantType = d->ComboRefrigerantType->text();
        in.condenserTemp = d->ComboCondenserTemp->text();
    }
    in.tubeSpacing = st.gTubeSpacing;
    in.tubeSize = st.gTubeSize;
    in.fluidTemp = st.gFluidTemp;
    in.liquidPressDrop = Marked(st.gHasLiquidPressDrop, st.gLiquidPressDrop, 1);
    in.refrigerantCoil = st.gIsRefrigerantCoil;

    // Steps 1 .. gNumSteps + 1, as far as the arrays reach.
    const int last = std::clamp(st.gNumSteps + 1, 1, kMaxSteps);
    in.rows.reserve(std::size_t(last));
    for (int s = 1; s <= last; ++s) {
        EngineeringReportRow r;
        r.cfm = st.gCfm[s];
        r.faceVelocity = st.gFaceVelocity[s];
        r.airPressDrop = st.gAirPressDrop[s];
        // A result this step does not have prints blank, never the figure an earlier coil left
        // (a steam coil has no leaving water temperature, a water coil no refrigerant drop).
        if (in.refrigerantCoil) {
            r.capacity = st.gCapacity[s];
            r.fifth = Marked(st.gHasLiquidPressDrop, st.gLiquidPressDrop, s);
        } else {
            r.capacity = st.gHasCorrectedCapacity[s] ? st.gCorrectedCapacity[s] : 0;
            r.fifth = Marked(st.gHasLeavingWaterTemp, st.gLeavingWaterTemp, s);
        }
        r.leavingDryBulb = Marked(st.gHasLeavingDryBulb, st.gLeavingDryBulb, s);
        r.leavingWetBulb = Marked(st.gHasLeavingWetBulb, st.gLeavingWetBulb, s);
        r.sensibleCapacity = Marked(st.gHasSensibleCapacity, st.gSensibleCapacity, s);
        in.rows.push_back(r);
    }
    return in;
}

bool PrintEngineeringReport(
    PrintSurface& surface, const EngineeringReportInputs& in, const QDateTime& printedAt, QString* failure)
{
    TwipsOnExit twips(surface);
    try {
        ReportPrinter(surface, in).Print(printedAt);
        return true;
    } catch (const std::exception& e) {
        if (failure)
            *failure = platform::ErrorText(e);
        return false;
    }
}

} // namespace coils
