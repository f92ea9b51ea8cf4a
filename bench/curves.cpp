// The fan-curve chart: one DrawFanCurve on the curve window's chart, as the RPM options, Apply and
// Clear Marks redraw it - the curve at the operating speed and at the seven speeds of the
// variable-frequency option, the system curve, four brake-horsepower lines (400 cubic fits), the
// chart laid out and the overlays placed. No graph file is written.
//
// BM_DrawFanCurve: one drawing of a demo model at a duty in the middle of its curve. Target: under
// 20 ms on one core.
//
//   build-curvechart/bench/curves [--benchmark_filter=...]

#include "bench_support.h"
#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "platform/gui/fan_chart.h"
#include "platform/message_service.h"
#include "selection/blowersl_ranking.h"
#include "selection/fan_curve_chart.h"
#include "selection/frm_graph.h"
#include "shell/globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

std::shared_ptr<CountingMessages> gMessages;
FanPoint gPoint;

// A GK model of the demo catalogue rated in the middle of its curve, as the window rates it.
bool RateDrawingModel()
{
    for (const char* model : { "GK-20", "GK-24", "GK-27", "GK-30", "GK-33" }) {
        FanPoint point;
        point.Series = QStringLiteral("GK");
        point.Model = QLatin1String(model);
        point.CFM = 1000;
        point.SP = 1;
        point.Temperature = 70;
        point.LoadModel = true;
        RateBeltDriveFan(point);
        if (gModel.PointCount < 4 || gModel.PointCount > 20)
            continue;
        const int mid = (gModel.PointCount + 1) / 2;
        point.CFM = gModel.Curve[1][size_t(mid)];
        point.SP = gModel.Curve[2][size_t(mid)];
        RateBeltDriveFan(point);
        gSelSeries = point.Series;
        gSelModel = point.Model;
        gSelRpm = point.RPM;
        gSelBhp = point.BHP;
        gSelDensityFactor = point.DensityFactor;
        gPoint = point;
        return point.RPM > 0;
    }
    return false;
}

void BM_DrawFanCurve(benchmark::State& state)
{
    frmGraph* form = frmGraph::instance();
    form->chkPrintToFile->setChecked(false);
    form->GraphLarge->resize(900, 520);
    gRpmOption = 3;
    for (auto _ : state) {
        DrawFanCurve(gPoint);
        benchmark::DoNotOptimize(form->GraphLarge->overlayCount());
    }
    state.counters["sets"] = form->GraphLarge->setCount();
    state.counters["overlays"] = form->GraphLarge->overlayCount();
}

BENCHMARK(BM_DrawFanCurve)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    gMessages = std::make_shared<CountingMessages>();
    DemoBenchOptions options;
    options.prepare = [] {
        if (RateDrawingModel())
            return true;
        std::fprintf(stderr, "curves bench: no demo model of 4 to 20 curve points rated\n");
        return false;
    };
    options.finish = [] {
        if (frmGraph::isLoaded())
            frmGraph::instance()->unload();
    };
    return RunDemoBench<QApplication>(argc, argv, "curves", gMessages, options);
}
