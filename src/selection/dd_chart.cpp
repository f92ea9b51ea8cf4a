#include "selection/dd_chart.h"

#include "platform/gui/fan_chart.h"
#include "platform/gui/twips.h"
#include "platform/vb_numbers.h"
#include "selection/fan_curve_chart.h"
#include "selection/fan_curve_math.h"
#include "selection/frm_edd_graph.h"
#include "shell/duty_text.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QWidget>
#include <cmath>
#include <stdexcept>

using platform::FanChart;

namespace {

// l/s per CFM, and Pa per in. wg as the program held it (single precision).
constexpr double kLitresPerCfm = 0.4719474439326437;
const double kPascalPerInch = double(vb::Sng(249.08));

// What the two charts do differently.
struct DdChartLook {
    int fontPercent; // the text groups' size setting
    double symbolSize;
    bool arrowAndCaption; // "Desired Point" with its arrow
    double labelDx; // the tap name's place from its curve's end
    double labelDy;
    double labelGap; // the least drop from one name to the next
    double labelCharWidth; // box width per character of the name
    double labelHeight;
    double textHeight; // letters, overlay units
};

const DdChartLook& LookOf(DdChartKind kind)
{
    // The small chart is shown at about half the large one's size: its texts take more of
    // the canvas to stay readable.
    static const DdChartLook large { 120, 15, true, 0, 20, 25, 9, 25, 22 };
    static const DdChartLook small { 170, 40, false, 25, 25, 50, 32, 50, 40 };
    return kind == DdChartKind::Large ? large : small;
}

// The charting engine's symbol size as a diameter on the overlay canvas.
constexpr double kSymbolDiameterPerSize = 0.9;
// A tap name's letters keep this far (overlay units) above the plot's bottom edge, clear of the
// airflow axis's numbers; a letter is about this share of its height wide.
constexpr double kNameClearance = 4;
constexpr double kLetterWidth = 0.6;

// Int(v * 100 + 0.5) / 100 in its shortest form.
QString Hundredths(double value)
{
    return vb::CStr(vb::Int(value * 100 + 0.5) / 100);
}

// The airflow step of the system curve. The large chart steps 1 (CFM or l/s), more when the
// High curve reaches past 8000; the small chart steps a hundredth of the range in SI units, and
// more when the range from the start is 8000 or larger.
double SystemStep(DdChartKind kind, bool metric, double start, double amax)
{
    if (kind == DdChartKind::Large)
        return amax > 8000 ? vb::Int(amax / 8000) + 1 : 1.0;
    if (amax - start >= 8000)
        return vb::Int((amax - start) / 8000) + 1;
    return metric ? amax / 100 : 1.0;
}

} // namespace

std::vector<int32_t> DdChartTaps(int32_t row)
{
    std::vector<int32_t> taps;
    for (int32_t tap = 1; tap <= dd::kLastTap; ++tap)
        if (gDdMaxCfm(row, tap) > 0 && gDdPointCount(row, tap) > 1)
            taps.push_back(tap);
    return taps;
}

QStringList DdTapNames(int count)
{
    switch (count) {
    case 1:
        return { QStringLiteral(" ") };
    case 2:
        return { QStringLiteral("High"), QStringLiteral("Low") };
    case 3:
        return { QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low") };
    default:
        return {};
    }
}

DdChartPlan PlanDdChart(const DdChartInputs& in)
{
    // The system curve divides by the desired airflow: refuse it before anything is drawn.
    if (in.desiredAirflow == 0)
        throw std::domain_error("The duty airflow is 0: enter an airflow above 0.");
    if (in.row < 0 || in.row > dd::kLastRow)
        throw dd::SubscriptError(
            QStringLiteral("The chart was asked for curve row %1: the direct-drive curve "
                           "table holds rows 0 to %2.")
                .arg(in.row)
                .arg(dd::kLastRow)
                .toStdString());

    const bool large = in.kind == DdChartKind::Large;
    const double xDivisor = in.metric ? 1.0 : 100.0;
    // The table's curves in CFM and in. wg, in the units of the chart: a table filled while the
    // other units were shown draws right after a switch.
    const dd::DisplayFactors factors = dd::displayFactors(in.metric);
    const auto airflowAt = [&](int32_t tap, int32_t p) { return factors.cfm * gDdCfm(in.row, tap, p); };
    const auto pressureAt = [&](int32_t tap, int32_t p) { return factors.sp * gDdSp(in.row, tap, p); };
    DdChartPlan plan;
    plan.xAxisTitle = in.metric ? (large ? QStringLiteral("Volume (l/s)") : QStringLiteral("l/s"))
                                : QStringLiteral("CFM / 100");
    if (large)
        plan.yAxisTitle
            = in.metric ? QStringLiteral("Static Pressure (Pa)") : QStringLiteral("Static Pressure (In.wg)");

    plan.taps = DdChartTaps(in.row);
    plan.tapNames = DdTapNames(int(plan.taps.size()));

    // The tap curves from table point 3; the small chart also ends a curve at the tap's
    // maximum airflow. A curve ends where it reaches zero pressure: the table holds 0 for every
    // point past that, which drew a line flat along the airflow axis.
    double amax = 0;
    double pmax = 0;
    for (size_t i = 0; i < plan.taps.size(); ++i) {
        const int32_t tap = plan.taps[i];
        const int32_t last = gDdPointCount(in.row, tap);
        const double maxAirflow = factors.cfm * gDdMaxCfm(in.row, tap);
        std::vector<std::optional<QPointF>> set(2);
        int32_t p = 3;
        for (; p <= last && p <= kDdChartPointsPerSet; ++p) {
            const double airflow = airflowAt(tap, p);
            if (!large && airflow > maxAirflow)
                break;
            const double pressure = pressureAt(tap, p);
            set.emplace_back(QPointF(airflow / xDivisor, pressure));
            if (i == 0) {
                amax = std::max(amax, airflow);
                pmax = std::max(pmax, pressure);
            }
            if (pressure <= 0)
                break;
        }
        // The name goes at the end of the curve as drawn: where it reaches zero pressure, else the
        // tap's last table point on the large chart and its maximum airflow on the small one.
        plan.tapEnds.push_back(
            set.size() > 2 ? *set.back() : QPointF(airflowAt(tap, last) / xDivisor, pressureAt(tap, last)));
        set.emplace_back(std::nullopt);
        plan.sets.push_back(std::move(set));
    }

    // The system curve through the desired duty, up to the High curve's largest airflow or to
    // the first point whose pressure, times 0.85, passes the High curve's highest.
    const double k = in.desiredPressure / (in.desiredAirflow * in.desiredAirflow);
    const double start = in.metric ? 0.01 : 2.0;
    plan.systemStep = SystemStep(in.kind, in.metric, start, amax);
    std::vector<std::optional<QPointF>> system;
    if (plan.systemStep > 0) {
        for (int64_t i = 0; int(system.size()) < kDdChartPointsPerSet; ++i) {
            const double q = start + double(i) * plan.systemStep;
            if (q > amax)
                break;
            const double y = k * q * q;
            system.emplace_back(QPointF(q / xDivisor, y));
            if (0.85 * y > pmax)
                break;
        }
    }
    if (int(system.size()) < kDdChartPointsPerSet)
        system.emplace_back(std::nullopt);
    plan.sets.push_back(std::move(system));

    plan.desired = QPointF(in.desiredAirflow / xDivisor, in.desiredPressure);
    return plan;
}

QString DdChartTitle(const QString& series, const QString& model, float cfm, float sp, bool metric)
{
    const QString first = GraphTitlePrefix(series) + QStringLiteral("Model ") + model.trimmed();
    const QString second = metric
        ? QStringLiteral("l/s=") + Hundredths(double(cfm) * kLitresPerCfm) + QStringLiteral("  Pa=")
            + CurvePascalsText(double(sp))
        : QStringLiteral("CFM=") + vb::CStrSingle(cfm) + QStringLiteral("  SP=") + Hundredths(double(sp));
    return first + QLatin1Char('\n') + second;
}

DdOverlayPlan PlanDdOverlays(const DdChartPlan& plan, DdChartKind kind, const std::array<double, 9>& e,
    double letterHeight, double canvasWidth)
{
    const DdChartLook& look = LookOf(kind);
    const double letters = std::max(look.textHeight, letterHeight);
    // The axes start at 0, so a value sits its scaled size from the plot's left and bottom.
    const double sx = e[1] != e[2] ? e[5] / (e[1] - e[2]) : 0;
    const double sy = e[3] != e[4] ? e[6] / (e[3] - e[4]) : 0;
    const auto place = [&](const QPointF& value) {
        return QPointF(float(e[7] + sx * value.x()), float(e[8] + sy * value.y()));
    };

    DdOverlayPlan overlays;
    overlays.symbolAt = place(plan.desired);
    overlays.symbolSize = look.symbolSize;
    if (look.arrowAndCaption) {
        const QPointF at = overlays.symbolAt;
        overlays.arrow = QLineF(at - QPointF(150, 20), at);
        overlays.texts.push_back({ at - QPointF(275, 30), QSizeF(120, 25), QStringLiteral("Desired Point") });
    }

    // Each name below its curve's end and at least a gap below the name before, but never down
    // among the airflow axis's numbers: a curve that ends on the axis has its name just above it.
    // The letters are centred in the name's box; a name that would cover one placed before goes
    // up above it.
    const double lowest = e[8] + 0.5 * letters + kNameClearance - 0.5 * look.labelHeight;
    const size_t firstName = overlays.texts.size();
    double bound = 99999;
    for (size_t i = 0; i < plan.tapEnds.size() && i < size_t(plan.tapNames.size()); ++i) {
        const QString& name = plan.tapNames[qsizetype(i)];
        const QPointF end = place(plan.tapEnds[i]);
        double y = end.y() - look.labelDy;
        if (bound - y < look.labelGap)
            y = bound - look.labelGap;
        bound = vb::Round(y);
        const QString text = QLatin1Char(' ') + name;
        const double width = std::max(
            look.labelCharWidth * double(name.size()), kLetterWidth * letters * double(text.size()));
        // A curve that ends near the chart's right edge would have its name cut there ("Hi" for
        // "High"): the name moves left to end inside the canvas and drops below the curve's end,
        // which it would otherwise cover.
        double x = end.x() + look.labelDx;
        if (canvasWidth > 0 && x + width > canvasWidth - kNameClearance) {
            x = std::max(e[7], canvasWidth - kNameClearance - width);
            y = std::min(y, end.y() - 0.5 * look.labelHeight - 0.5 * letters - kNameClearance);
        }
        y = std::max(y, lowest);
        for (size_t t = firstName; t < overlays.texts.size(); ++t) {
            const DdOverlayPlan::Text& before = overlays.texts[t];
            const double beforeWidth
                = std::max(before.box.width(), kLetterWidth * letters * double(before.text.size()));
            const bool acrossX = x < before.at.x() + beforeWidth && before.at.x() < x + width;
            if (acrossX && std::abs(y - before.at.y()) < letters)
                y = before.at.y() + letters;
        }
        overlays.texts.push_back(
            { QPointF(x, y), QSizeF(look.labelCharWidth * double(name.size()), look.labelHeight), text });
    }
    return overlays;
}

void DrawDdChart(FanChart& chart, const DdChartPlan& plan, DdChartKind kind, const QString& title)
{
    const DdChartLook& look = LookOf(kind);
    chart.clear();
    chart.setOverlayHeight(kDdOverlayHeight);
    chart.setPointsPerSet(kDdChartPointsPerSet);
    chart.setYAxisAutomatic(true);
    chart.setTextFont(QStringLiteral("Arial"), look.fontPercent);
    if (kind == DdChartKind::Large) {
        chart.setTitleFont(QStringLiteral("Arial"), 11);
        chart.setTitle(title);
    } else {
        chart.setTitle(QString());
    }
    chart.setXAxisTitle(plan.xAxisTitle);
    chart.setYAxisTitle(plan.yAxisTitle);
    chart.setSetCount(int(plan.sets.size()));
    for (size_t i = 0; i < plan.sets.size(); ++i) {
        const bool system = i + 1 == plan.sets.size();
        chart.setSetStyle(int(i) + 1, system ? FanChart::SetStyle::Light : FanChart::SetStyle::Heavy);
        chart.setPoints(int(i) + 1, plan.sets[i]);
    }
    chart.setVisible(true);
    chart.draw();

    std::array<double, 9> extents {};
    for (int i = 1; i <= 8; ++i)
        extents[size_t(i)] = chart.overlayExtent(i);
    const DdOverlayPlan overlays = PlanDdOverlays(
        plan, kind, extents, chart.shownTextHeight(look.textHeight), chart.canvasSize().width());
    chart.addOverlaySymbol(overlays.symbolAt, overlays.symbolSize * kSymbolDiameterPerSize);
    if (overlays.arrow)
        chart.addOverlayArrow(overlays.arrow->p1(), overlays.arrow->p2());
    for (const DdOverlayPlan::Text& text : overlays.texts)
        chart.addOverlayBoxedText(QRectF(text.at, text.box), text.text, look.textHeight);
}

DdChartInputs DdLargeChartInputs(const DirectDrivePoint& point, bool metric)
{
    DdChartInputs in;
    in.kind = DdChartKind::Large;
    in.row = point.CurveRow;
    in.metric = metric;
    in.desiredAirflow = double(point.CFM) * (metric ? kLitresPerCfm : 1.0);
    in.desiredPressure = double(point.SP) * (metric ? kPascalPerInch : 1.0);
    return in;
}

namespace {

// The large chart of the model point, its duty in CFM and in. wg.
void DrawLargeDdChart(FanChart& chart, const DirectDrivePoint& point)
{
    const DdChartInputs in = DdLargeChartInputs(point, gMetricUnits);
    const DdChartPlan plan = PlanDdChart(in);
    DrawDdChart(chart, plan, DdChartKind::Large,
        DdChartTitle(point.Series, point.Model, point.CFM, point.SP, in.metric));
}

} // namespace

void DrawDirectDriveCurve(const DirectDrivePoint& point)
{
    frmEDDGraph* form = frmEDDGraph::instance();
    DrawLargeDdChart(*form->GraphLarge, point);

    const bool printToFile = form->chkPrintToFile->isChecked();
    if (gGraphPrintRequest || printToFile)
        WriteGraphFile(*form->GraphLarge, printToFile);
}

void WriteDirectDriveGraphFile(const DirectDrivePoint& point)
{
    // The drawing shows the chart it draws on: inside a page that is never shown it stays unseen.
    QWidget page;
    FanChart chart(&page);
    chart.resize(platform::TwipsRect(0, 0, kEddGraphLargeDesignWidth, kEddGraphLargeDesignHeight).size());
    DrawLargeDdChart(chart, point);
    WriteGraphFile(chart, true);
}
