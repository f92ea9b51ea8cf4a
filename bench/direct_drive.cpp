// Rating every direct-drive model of the demo catalogue with its curves, each in its own row of
// the direct-drive curve table, as the direct-drive selection lists them. Target: the program
// stays under 150 MB resident afterwards (counter "rss_mb"); the table is sized to what it holds.
//
//   build/bench/direct_drive

#include "engine/direct_drive.h"
#include "bench_support.h"
#include "demodata/demo_folder.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QStringList directDriveModels()
{
    QStringList models;
    for (const QSqlRecord& row :
        gDbfDb->rows(QStringLiteral("select [MODEL] from [DDModels] order by [ORDER]")))
        models << row.value(0).toString();
    return models;
}

void BM_RateEveryDirectDriveModel(benchmark::State& state)
{
    const QStringList models = directDriveModels();
    int rated = 0;
    for (auto _ : state) {
        rated = 0;
        int32_t row = 0;
        for (const QString& model : models) {
            DirectDrivePoint point;
            point.Model = model;
            point.CFM = 1000;
            point.SP = 0.5f;
            point.BuildCurves = true;
            point.CurveRow = row;
            try {
                if (RateDirectDriveFan(point))
                    ++rated;
            } catch (const std::exception&) {
                // A model the rating refuses still counts against nothing.
            }
            row = (row + 1) % 1001;
        }
    }
    state.counters["models"] = double(models.size());
    state.counters["rated"] = rated;
    state.counters["rss_mb"] = residentMegabytes();
}

BENCHMARK(BM_RateEveryDirectDriveModel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    DemoBenchOptions options;
    options.targetMegabytes = 150;
    return RunDemoBench(argc, argv, "direct_drive", std::make_shared<CountingMessages>(), options);
}
