// The direct-drive tap search over every single-speed family of the demo catalogue with the
// phase "All", for a duty most families can meet (1,000 CFM at 0.5 in. wg): the catalogue read
// and every model's taps built into the curve table. Targets: under 100 ms per search on one
// core; the program stays under 150 MB resident afterwards (counter "rss_mb").
//
//   build/bench/ddsearch

#include "bench_support.h"
#include "engine/direct_drive.h"
#include "selection/dd_search.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Every family of DDModels.dbf, as the picker hands them over.
QStringList singleSpeedFamilies()
{
    QStringList texts;
    for (const QSqlRecord& row : gDbfDb->rows(QStringLiteral("select distinct [Series] from [DDModels]")))
        texts << row.value(0).toString();
    return dd::DirectDriveSeriesCodes(texts);
}

void BM_SearchEverySingleSpeedFamily(benchmark::State& state)
{
    dd::SearchRequest request;
    request.cfm = 1000;
    request.sp = 0.5;
    request.phaseIndex = 0;
    request.seriesCodes = singleSpeedFamilies();
    request.accessoryFlag = [](const QString&) { return 0; };
    int rows = 0;
    int candidates = 0;
    for (auto _ : state) {
        const QList<QSqlRecord> records = dd::ReadSearchCandidates(request);
        const dd::SearchResult result = dd::RunSearch(request, records);
        candidates = int(records.size());
        rows = int(result.rows.size());
        benchmark::DoNotOptimize(result.rows.data());
    }
    state.counters["families"] = double(request.seriesCodes.size());
    state.counters["models"] = candidates;
    state.counters["rows"] = rows;
    state.counters["rss_mb"] = residentMegabytes();
}

BENCHMARK(BM_SearchEverySingleSpeedFamily)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    DemoBenchOptions options;
    options.targetMegabytes = 150;
    return RunDemoBench(argc, argv, "ddsearch", std::make_shared<CountingMessages>(), options);
}
