// One Calculate of the drive window on the demo drive catalogue: the search of every motor and
// blower sheave pair for the required fan speed and the ordering of what it found. Target: under
// 20 ms for a usual duty and for a broad one that fills the table.
//
//   build/bench/drive_search

#include "drives/drive_search.h"
#include "bench_support.h"
#include "shell/globals.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

drives::DriveSearchInputs Duty(const char* model, const char* hp, const char* bore, const char* shaft,
    const char* centre, const char* rpm)
{
    drives::DriveSearchInputs in;
    in.model = QString::fromLatin1(model);
    in.hpText = QString::fromLatin1(hp);
    in.motorShaft = QString::fromLatin1(bore);
    in.shaftText = QString::fromLatin1(shaft);
    in.centreDistanceText = QString::fromLatin1(centre);
    in.rpmText = QString::fromLatin1(rpm);
    in.motorRpmOption = 1;
    return in;
}

void Search(benchmark::State& state, const drives::DriveSearchInputs& in)
{
    drives::DriveSearchState result;
    for (auto _ : state) {
        if (!drives::RunDriveSearch(in, result)) {
            state.SkipWithError(result.failure.toUtf8().constData());
            return;
        }
        benchmark::DoNotOptimize(result.mDriveCount);
    }
    state.counters["drives"] = result.mDriveCount;
}

void BM_UsualDuty(benchmark::State& state)
{
    Search(state, Duty("GKDI-20", "2", "5/8", "1.4375", "20", "800"));
}

void BM_BroadDuty(benchmark::State& state)
{
    Search(state, Duty("785-12", "1", "5/8", "1", "12.5", "1100"));
}

BENCHMARK(BM_UsualDuty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BroadDuty)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the demo folder's pictures need fonts
    const demodata::DemoOptions demo = DemoOptionsOfArguments(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    if (!OpenDemoFolder(folder.path(), "drive_search", demo))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDbfDb.reset();
    gPriceDb.reset();
    return 0;
}
