// The blower selection's search and the plenum-fan corrections over the demo catalogue.
//
// BM_SearchEveryBeltDriveSeries: every belt-drive and variable-speed node of the product tree
// ticked, one search at a broad duty - MODELS.DTA read once, every record matched against the
// ticked entries, every matching model rated and the fitting ones ranked (more than 500 qualify,
// so the full list's replacement rule is exercised). Target: under 100 ms on one core.
//
// BM_PlenumCorrections: one calculation of the plenum-fan wizard - the outlet duct loss and the
// wall-proximity factors of every plenum size, with two close walls. Target: under 50 ms.
//
// With --large the catalogue is a larger maker's (bench_support.h): every belt-drive series of
// more than 50 in a tree group ticked.
//
//   build/bench/selection [--large] [--benchmark_filter=...]

#include "bench_support.h"
#include "engine/engine_globals.h"
#include "engine/series_file.h"
#include "engine/series_rules.h"
#include "platform/message_service.h"
#include "selection/blowersl_plenum.h"
#include "selection/blowersl_ranking.h"
#include "shell/globals.h"
#include "shell/series_access.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

std::shared_ptr<CountingMessages> gMessages;

// The texts of every tickable tree node the direct-drive window does not take: what the picker
// hands on in List2 with every belt-drive series ticked.
QStringList BeltDriveEntries()
{
    QStringList entries;
    for (const ProductTreeNode& node : ProductTreeNodes(ReadSeriesGroups())) {
        if (node.Parent < 0 || node.Button != TreeButton::CheckBox)
            continue;
        QString text = node.Text;
        QString code;
        if (!IsFixedPerformanceSeries(text, code))
            entries << node.Text;
    }
    entries.sort();
    return entries;
}

void BM_SearchEveryBeltDriveSeries(benchmark::State& state)
{
    RatingInputs inputs;
    inputs.list2 = BeltDriveEntries();
    gSelCfm = 4000;
    gSelSp = 1;
    auto list = std::make_unique<RankedList>();
    for (auto _ : state) {
        ClearRankedPositions(*list, kRankPositions);
        const bool done = RateCheckedSeries(inputs, *list);
        benchmark::DoNotOptimize(done);
    }
    state.counters["entries"] = double(inputs.list2.size());
    state.counters["ranked"] = list->mRankCount;
    state.counters["best_se"] = list->mRankEfficiency[1];
}

void BM_PlenumCorrections(benchmark::State& state)
{
    PlenumInputs inputs;
    inputs.normalPlenum = true;
    inputs.flushOutlet = true;
    inputs.radialOutlet = true;
    inputs.shape = DuctShape::Rectangular;
    inputs.ductWidth = QStringLiteral("24");
    inputs.ductHeight = QStringLiteral("20");
    inputs.cfm = QStringLiteral("8000");
    inputs.sp = QStringLiteral("1.50");
    inputs.applyLoss = true;
    inputs.wallA = QStringLiteral("30");
    inputs.wallB = QStringLiteral("36");
    inputs.wallH = QStringLiteral("60");
    gSelCfm = 8000;
    gSelSp = 1.5f;
    PlenumResult result;
    for (auto _ : state) {
        result = ComputePlenumCorrections(inputs);
        benchmark::DoNotOptimize(result);
    }
    state.counters["sizes"] = double(result.columns.size());
    state.counters["loss"] = result.loss;
}

BENCHMARK(BM_SearchEveryBeltDriveSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlenumCorrections)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the demo folder's pictures need fonts
    const demodata::DemoOptions demo = DemoOptionsOfArguments(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    if (!OpenDemoFolder(folder.path(), "selection", demo))
        return 1;
    gMessages = std::make_shared<CountingMessages>(platform::ResultYes);
    platform::setMessageService(gMessages);
    ReadSeriesAccess();
    gPlenumApplyOutletLoss = false;
    gPlenumApplyWallFactors = false;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gMessages->shown > 1)
        std::fprintf(stderr, "selection bench: %d message boxes, the last: %s\n", gMessages->shown,
            qPrintable(gMessages->last));
    gDbfDb.reset();
    gPriceDb.reset();
    return 0;
}
