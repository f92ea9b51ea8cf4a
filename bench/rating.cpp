// Rating the whole curve catalogue at one duty, as the blower selection search does: MODELS.DTA
// is read from top to bottom, every belt-drive model's record is read into ModelCurve and rated
// with RateBeltDriveFan. Target: under 50 ms per duty on one core.
//
// Duties: 5,000 CFM at 1.5 in. wg and 2,000 CFM at 0.3 in. wg in standard air (the second walks
// the curve 1 CFM at a time), and 5,000 CFM at 1.5 in. wg at 150 deg F and 5,000 ft (two curve
// searches per model). The demo program folder is generated into a temporary folder first.
//
//   build-rating/bench/rating [--benchmark_filter=...]

#include "bench_support.h"
#include "demodata/demo_folder.h"
#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "engine/series_rules.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

struct Duty {
    float cfm; // CFM
    float sp; // in. wg
    float temperature; // deg F
    float altitude; // ft
};

constexpr Duty kDuties[] = {
    { 5000, 1.5f, 70, 0 },
    { 2000, 0.3f, 70, 0 },
    { 5000, 1.5f, 150, 5000 },
};

std::shared_ptr<CountingMessages> gMessages;

struct Tally {
    int models = 0;
    int valid = 0;
};

// One search: the walk of the selection window over MODELS.DTA.
Tally RateCatalogue(const Duty& duty, bool loadModel)
{
    Tally tally;
    vb::InputReader file = OpenModelsFile();
    FanPoint point;
    while (!file.atEnd()) {
        const QString series = file.readText();
        const QString model = file.readText();
        QString family = series;
        QString code;
        if (IsFixedPerformanceSeries(family, code)) {
            file.readLine();
            continue;
        }
        if (loadModel)
            file.readLine();
        else
            ReadModelRecord(file);
        point.Series = series;
        point.Model = model;
        point.CFM = duty.cfm;
        point.SP = duty.sp;
        point.Temperature = duty.temperature;
        point.Altitude = duty.altitude;
        point.LoadModel = loadModel;
        point.StaticEfficiency = 0;
        point.ScanShape = false;
        if (!loadModel) {
            point.RefRPM = gModel.RefRpm;
            point.MaxHP = float(vb::Val(gModel.Texts[2]));
            point.MaxRPM = float(vb::Val(gModel.Texts[1]));
            point.MaxCFM = model == QLatin1String("RBF-KXG10") ? 1000
                : model == QLatin1String("RBF-KXG12")          ? 2000
                                                               : 0;
        }
        RateBeltDriveFan(point);
        ++tally.models;
        if (point.Valid)
            ++tally.valid;
    }
    return tally;
}

void ReportCounters(benchmark::State& state, const Tally& tally)
{
    state.counters["models"] = tally.models;
    state.counters["valid"] = tally.valid;
    state.counters["models_per_s"]
        = benchmark::Counter(double(tally.models), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["boxes"] = gMessages->shown;
}

// The search as the selection window runs it: the catalogue tables read once per search.
void BM_SearchCatalogue(benchmark::State& state)
{
    const Duty& duty = kDuties[state.range(0)];
    Tally tally;
    for (auto _ : state) {
        RatingTablesSnapshot tables;
        tally = RateCatalogue(duty, false);
        benchmark::DoNotOptimize(tally);
    }
    ReportCounters(state, tally);
}

// The same without the snapshot: three seeks per model, as a lone rating makes them.
void BM_SearchCatalogueSeeking(benchmark::State& state)
{
    const Duty& duty = kDuties[state.range(0)];
    Tally tally;
    for (auto _ : state) {
        tally = RateCatalogue(duty, false);
        benchmark::DoNotOptimize(tally);
    }
    ReportCounters(state, tally);
}

// Every model looked up by name (LoadModel true), as the cart and the curve window rate one.
void BM_LoadAndRateEveryModel(benchmark::State& state)
{
    const Duty& duty = kDuties[state.range(0)];
    Tally tally;
    for (auto _ : state) {
        RatingTablesSnapshot tables;
        tally = RateCatalogue(duty, true);
        benchmark::DoNotOptimize(tally);
    }
    ReportCounters(state, tally);
}

void DutyArguments(benchmark::internal::Benchmark* b)
{
    b->ArgName("duty");
    for (int i = 0; i < int(std::size(kDuties)); ++i)
        b->Arg(i);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SearchCatalogue)->Apply(DutyArguments);
BENCHMARK(BM_SearchCatalogueSeeking)->Apply(DutyArguments);
BENCHMARK(BM_LoadAndRateEveryModel)->Apply(DutyArguments);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the demo folder's pictures need fonts
    const demodata::DemoOptions demo = DemoOptionsOfArguments(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    if (!OpenDemoFolder(folder.path(), "rating", demo))
        return 1;
    gMessages = std::make_shared<CountingMessages>();
    platform::setMessageService(gMessages);
    gPlenumApplyOutletLoss = false;
    gPlenumApplyWallFactors = false;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gMessages->shown > 0)
        std::fprintf(stderr, "rating bench: %d message boxes, the last: %s\n", gMessages->shown,
            qPrintable(gMessages->last));
    gDbfDb.reset();
    gPriceDb.reset();
    return 0;
}
