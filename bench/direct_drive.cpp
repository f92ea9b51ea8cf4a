// Rating every direct-drive model of the demo catalogue with its curves, each in its own row of
// the direct-drive curve table, as the direct-drive selection lists them. Target: the program
// stays under 150 MB resident afterwards (counter "rss_mb"); the table is sized to what it holds.
//
//   build/bench/direct_drive

#include "bench_support.h"
#include "demodata/demo_folder.h"
#include "engine/direct_drive.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

class QuietMessages : public platform::MessageService {
public:
    int show(const platform::MessageRequest&) override
    {
        ++shown;
        return platform::ResultOk;
    }
    int shown = 0;
};

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QStringList directDriveModels()
{
    QStringList models;
    for (const QSqlRecord& row : gDbfDb->rows(QStringLiteral("select [MODEL] from [DDModels] order by [ORDER]")))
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the demo folder's pictures need fonts
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    if (!OpenDemoFolder(folder.path(), "direct_drive"))
        return 1;
    auto messages = std::make_shared<QuietMessages>();
    platform::setMessageService(messages);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "direct_drive bench: %.1f MB resident at the end (target < 150 MB), %d message boxes\n",
        residentMegabytes(), messages->shown);
    gDbfDb.reset();
    gPriceDb.reset();
    return 0;
}
