// The interactive fan curve's read-out at the cursor, which runs on every mouse-move over the
// chart: one rating on the loaded curve with the sound calculation, the row's texts and the
// status, with no file read (the rating tables held in memory as the window holds them).
//
// BM_CursorReadout: one read-out at a cursor position that moves along the curve. Target: under
// 0.2 ms on one core.
//
//   build-graphwin/bench/curves_readout [--benchmark_filter=...]

#include "bench_support.h"
#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/sound.h"
#include "platform/message_service.h"
#include "selection/graph_readout.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

std::shared_ptr<CountingMessages> gMessages;
ReadoutContext gContext;
float gCurveCfm[kMaxCurvePoints + 1];
float gCurveSp[kMaxCurvePoints + 1];
int gPoints = 0;

// A GK model of the demo catalogue with its sound record, loaded as the window's Load leaves it.
bool LoadReadoutModel()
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
        if (gModel.PointCount > 2 && LoadSoundData(point.Series, point.Model)) {
            gContext.series = point.Series;
            gContext.model = point.Model;
            gContext.refRpm = gModel.RefRpm;
            gContext.limits.maxRpm = float(vb::Val(gModel.Texts[1]));
            gContext.limits.maxHp = float(vb::Val(gModel.Texts[2]));
            gContext.limits.componentMaxHp = 10;
            gContext.limits.componentMinHp = 2;
            gContext.limits.manufacturerMode = true;
            gContext.outletWidth = 12;
            gContext.outletHeight = 14;
            gContext.soundAvailable = true;
            gPoints = gModel.PointCount;
            for (int i = 1; i <= gPoints; ++i) {
                gCurveCfm[i] = gModel.Curve[1][size_t(i)];
                gCurveSp[i] = gModel.Curve[2][size_t(i)];
            }
            return true;
        }
    }
    return false;
}

void BM_CursorReadout(benchmark::State& state)
{
    RatingTablesSnapshot tables;
    int i = 1;
    int rated = 0;
    for (auto _ : state) {
        // Below the curve between two catalogue points, as a cursor sweeping the plot would be.
        const int j = i % gPoints + 1;
        const double cfm = (gCurveCfm[i] + gCurveCfm[j]) / 2;
        const double sp = (gCurveSp[i] + gCurveSp[j]) / 2 * 0.8;
        const ReadoutRow row = RateAtCursor(cfm, sp, gContext);
        rated += row.rated ? 1 : 0;
        benchmark::DoNotOptimize(row);
        i = j;
    }
    state.counters["rated"] = double(rated);
}

BENCHMARK(BM_CursorReadout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    gMessages = std::make_shared<CountingMessages>();
    DemoBenchOptions options;
    options.prepare = [] {
        if (LoadReadoutModel())
            return true;
        std::fprintf(stderr, "curves_readout bench: no GK model with a sound record in the demo catalogue\n");
        return false;
    };
    return RunDemoBench<QApplication>(argc, argv, "curves_readout", gMessages, options);
}
