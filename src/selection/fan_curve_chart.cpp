#include "selection/fan_curve_chart.h"

#include "engine/curve_math.h"
#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/frm_graph.h"
#include "shell/globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <exception>
#include <functional>
#include <stdexcept>

using platform::FanChart;

namespace {

// The overlay canvas: the overlay offsets of the drawing (50 units for an arrow, 25 for a line
// of text, 135 for a speed label's box) read as the intended sizes on a canvas this high.
constexpr double kOverlayHeight = 1000;
// Looks of the overlays on that canvas: text heights (units) and the symbol's diameter for the
// engine's symbol size 30.
constexpr double kLabelTextHeight = 18;
constexpr double kHorsepowerTextHeight = 16;
constexpr double kNoteTextHeight = 12;
constexpr double kSymbolPerSize = 0.55;
const QColor kHorsepowerColour(150, 60, 0);
const QColor kNoteColour(128, 0, 0);

[[noreturn]] void Fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// Deletes every spelling of a file name in the folder (Reports may hold zepgraph.svg and
// ZEPGRAPH.SVG on a case-sensitive disk); a file that stays is a failure.
void DeleteEverySpelling(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(dir.filePath(entry));
        if (!file.remove())
            Fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    }
}

FanChart::SetStyle StyleOf(ChartSetStyle style)
{
    switch (style) {
    case ChartSetStyle::SystemCurve:
        return FanChart::SetStyle::Light;
    case ChartSetStyle::HorsepowerLine:
        return FanChart::SetStyle::Dashed;
    case ChartSetStyle::FanCurve:
    default:
        return FanChart::SetStyle::Heavy;
    }
}

void PlaceOverlays(FanChart& chart, const OverlayPlan& overlays)
{
    for (const OverlayPlan::Symbol& symbol : overlays.symbols)
        chart.addOverlaySymbol(symbol.at, symbol.size * kSymbolPerSize);
    for (const OverlayPlan::Arrow& arrow : overlays.arrows)
        chart.addOverlayArrow(arrow.from, arrow.to);
    for (const OverlayPlan::Text& text : overlays.texts) {
        switch (text.kind) {
        case 1:
            chart.addOverlayBoxedText(QRectF(text.at, QSizeF(text.width, text.height)), text.text,
                kHorsepowerTextHeight, Qt::AlignLeft | Qt::AlignVCenter, kHorsepowerColour, true);
            break;
        case 2:
            chart.addOverlayBoxedText(
                QRectF(text.at - QPointF(text.width / 2, 0), QSizeF(text.width, text.height)), text.text,
                kNoteTextHeight, Qt::AlignCenter, kNoteColour);
            break;
        default:
            chart.addOverlayBoxedText(
                QRectF(text.at, QSizeF(text.width, text.height)), text.text, kLabelTextHeight);
            break;
        }
    }
}

// A mark the user places: a red dot a fiftieth of the canvas high, so that it scales with the
// drawing.
double MarkSize(const FanChart& chart)
{
    return std::max(chart.canvasSize().height() / 50, 1.0);
}

// The busy cursor for the length of a drawing. It is put back however the drawing ends: a cursor
// left on the application's stack would stay busy for the rest of the run.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

void DeleteGraphFile()
{
    const QString reports = platform::resolvePath(gDataPath, QStringLiteral("REPORTS"));
    DeleteEverySpelling(reports, QStringLiteral("ZEPGRAPH.SVG"));
    // The names earlier versions gave the same drawing: a document must never pick up a stale one.
    DeleteEverySpelling(reports, QStringLiteral("ZEPGRAPH.EMF"));
    DeleteEverySpelling(reports, QStringLiteral("ZEPGRAPH.WMF"));
}

void WriteGraphFile(const FanChart& chart, bool printToFile)
{
    const QString reports = platform::resolvePath(gDataPath, QStringLiteral("REPORTS"));
    if (!QDir().mkpath(reports))
        Fail(QStringLiteral("%1: the folder cannot be made.").arg(QDir::toNativeSeparators(reports)));
    DeleteGraphFile();
    const QString svg = QDir(reports).filePath(QStringLiteral("ZEPGRAPH.SVG"));
    QString error;
    // Saved whole or not at all, so that a document never reads half a drawing.
    if (!chart.writeSvg(svg, &error))
        Fail(error);
    if (printToFile)
        return;
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    // A cancelled print dialog is no failure: it comes back without a reason.
    if (!FanChart::printPictureLandscape(file.readAll(), QStringLiteral("Fan Curve"), &error)
        && !error.isEmpty())
        Fail(error);
}

namespace {

// The graph of a plan on a chart, from an empty chart to its overlays.
void DrawPlan(FanChart& chart, const FanCurveInputs& inputs, const FanCurvePlan& plan)
{
    chart.clear();
    chart.setOverlayHeight(kOverlayHeight);
    chart.setSetCount(int(plan.sets.size()));
    for (int i = 0; i < int(plan.sets.size()); ++i) {
        const ChartSet& set = plan.sets[size_t(i)];
        chart.setSetStyle(i + 1, StyleOf(set.style));
        chart.setPoints(i + 1, std::vector<std::optional<QPointF>>(set.points.begin(), set.points.end()));
    }
    chart.setYAxisMaximum(plan.yMaximum);
    chart.setYDivisions(plan.yDivisions);
    chart.setTitleFont(QStringLiteral("Arial"), 10);
    chart.setTitle(plan.title);
    chart.setAxisTitleFont(QStringLiteral("Arial"), 9);
    chart.setXAxisTitle(plan.xAxisTitle);
    chart.setYAxisTitle(plan.yAxisTitle);
    chart.draw();

    std::array<double, 9> extents {};
    for (int i = 1; i <= 8; ++i)
        extents[size_t(i)] = chart.overlayExtent(i);
    PlaceOverlays(chart, ComputeOverlays(inputs, plan, extents, chart.shownTextHeight(kLabelTextHeight)));
}

// A place on the overlay canvas as the values of the axes there, and back.
QPointF OverlayToValue(const FanChart& chart, const QPointF& at)
{
    const double width = chart.overlayExtent(5), height = chart.overlayExtent(6);
    if (width <= 0 || height <= 0)
        return {};
    return { chart.overlayExtent(2)
            + (at.x() - chart.overlayExtent(7)) / width * (chart.overlayExtent(1) - chart.overlayExtent(2)),
        chart.overlayExtent(4)
            + (at.y() - chart.overlayExtent(8)) / height
                * (chart.overlayExtent(3) - chart.overlayExtent(4)) };
}

QPointF ValueToOverlay(const FanChart& chart, const QPointF& value)
{
    const double xRange = chart.overlayExtent(1) - chart.overlayExtent(2);
    const double yRange = chart.overlayExtent(3) - chart.overlayExtent(4);
    if (xRange == 0 || yRange == 0)
        return {};
    return { chart.overlayExtent(7) + (value.x() - chart.overlayExtent(2)) / xRange * chart.overlayExtent(5),
        chart.overlayExtent(8) + (value.y() - chart.overlayExtent(4)) / yRange * chart.overlayExtent(6) };
}

// The window's chart drawn afresh from the inputs made by the call (the model names a failure).
void drawFanCurve(const QString& model, const std::function<FanCurveInputs()>& makeInputs)
{
    frmGraph* form = frmGraph::instance();
    FanChart& chart = *form->GraphLarge;
    form->drawnCurve.reset();
    form->placedMarks.clear();
    bool drawn = false;
    try {
        // Everything is worked out before the chart is touched: a curve that cannot be drawn
        // leaves an empty chart, never part of a graph.
        const FanCurveInputs inputs = makeInputs();
        const FanCurvePlan plan = ComputeFanCurve(inputs);
        chart.setVisible(false);
        form->txtCFMScale->setText(plan.cfmScale);
        DrawPlan(chart, inputs, plan);
        chart.setVisible(true);
        drawn = true;
        form->drawnCurve = inputs;

        const bool printToFile = form->chkPrintToFile->isChecked();
        if (gGraphPrintRequest || printToFile)
            WriteGraphFile(chart, printToFile);
    } catch (const std::exception& failure) {
        if (!drawn) {
            chart.clear();
            chart.setVisible(true);
        }
        platform::MsgBox(curve::CurveFailureText(model, failure), platform::MsgOk);
    }
}

} // namespace

void DrawFanCurve(FanPoint& point)
{
    BusyCursor busy;
    gSelCfm = point.CFM;
    gSelSp = point.SP;
    drawFanCurve(point.Model, [&point] { return FanCurveInputsFromGlobals(point); });
}

void DrawFanCurveAgain()
{
    const frmGraph* form = frmGraph::instance();
    if (!form->drawnCurve)
        return;
    BusyCursor busy;
    FanCurveInputs inputs = *form->drawnCurve;
    inputs.metric = gMetricUnits;
    inputs.imperial = gImperialUnits;
    drawFanCurve(inputs.model, [&inputs] { return inputs; });
}

void WriteFanCurveGraphFile(FanPoint& point, const CurveRpmOption& option)
{
    BusyCursor busy;
    gSelCfm = point.CFM;
    gSelSp = point.SP;
    try {
        FanCurveInputs inputs = FanCurveInputsFromGlobals(point);
        SetRpmOption(inputs, option);
        inputs.rpmOption = RpmOptionForModel(option, inputs.selRpm, vb::Val(gModel.Texts[1]));
        const FanCurvePlan plan = ComputeFanCurve(inputs);
        FanChart chart;
        chart.resize(platform::TwipsRect(0, 0, kGraphLargeDesignWidth, kGraphLargeDesignHeight).size());
        DrawPlan(chart, inputs, plan);
        WriteGraphFile(chart, true);
    } catch (const std::exception& failure) {
        platform::MsgBox(curve::CurveFailureText(point.Model, failure), platform::MsgOk);
    }
}

void MarkFanCurve(frmGraph& form, const QPointF& widgetPosition)
{
    FanChart& chart = *form.GraphLarge;
    const QPointF at = chart.overlayFromWidget(widgetPosition);
    chart.addOverlaySymbol(at, MarkSize(chart));
    form.placedMarks << OverlayToValue(chart, at);
}

void WriteFanCurvePicture(const frmGraph& form, const QSize& shape, const QString& path)
{
    if (!form.GraphLarge)
        Fail(QStringLiteral("The fan curve has not been drawn."));
    QString error;
    if (!form.drawnCurve) {
        // Nothing drawn to draw again: the chart as the window shows it.
        if (!form.GraphLarge->writeSvg(path, &error))
            Fail(error);
        return;
    }
    FanChart page;
    page.resize(shape);
    DrawPlan(page, *form.drawnCurve, ComputeFanCurve(*form.drawnCurve));
    for (const QPointF& mark : form.placedMarks)
        page.addOverlaySymbol(ValueToOverlay(page, mark), MarkSize(page));
    if (!page.writeSvg(path, &error))
        Fail(error);
}
