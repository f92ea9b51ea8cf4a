// Project files of 48, 498 and 4,998 lines (generated projects: the clinic's fan groups over and
// over), each written by the cart's Export Project and read back by Import Project as a new
// project, the file dialog answered with a file of a temporary folder. Targets: a 4,998-line
// project exported under 1 s and imported under 1 s, memory flat: peak_MB is the resident peak
// during the runs, base_MB what was resident before them; the peak of the 4,998-line runs stays
// within a few MB of the base, as the 48-line runs' does.
//
//   build/bench/project_file [--benchmark_filter=...]

#include "bench_support.h"
#include "demodata/price_projects.h"
#include "platform/dialog_service.h"
#include "projects/project_file_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QList<int> kProjectLines { 48, 498, 4998 };

QTemporaryDir* gFiles = nullptr;

// The file dialog of the commands: always the file the bench names.
class FixedFileDialogs : public platform::RecordingDialogService {
public:
    QString getOpenFileName(const QString&, const QString&, const QString&) override { return file; }
    QString getSaveFileName(const QString&, const QString&, const QString&, platform::ReplaceAsked) override
    {
        return file;
    }
    QString file;
};
std::shared_ptr<FixedFileDialogs> gDialogs;

int32_t ProjectOf(int lines)
{
    return gPriceDb
        ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
            { demodata::GeneratedProjectName(lines) })
        .toInt();
}

QString FileOf(int lines)
{
    return QDir(gFiles->path()).filePath(QStringLiteral("project %1.zpf").arg(lines));
}

void DeleteProject(int32_t id)
{
    for (const char* table : { "Order Details", "Orders - Non Tarno Items", "Orders" })
        gPriceDb->execute(
            QStringLiteral("delete from [%1] where [Order ID]=?").arg(QLatin1String(table)), { id });
}

void BM_ExportProject(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const int32_t id = ProjectOf(lines);
    gDialogs->file = QDir(gFiles->path()).filePath(QStringLiteral("export.zpf"));
    const double base = residentMegabytes();
    resetPeakResident();
    for (auto _ : state)
        ExportProject(id);
    state.counters["peak_MB"] = peakResidentMegabytes();
    state.counters["base_MB"] = base;
    state.counters["file_MB"] = double(QFileInfo(gDialogs->file).size()) / (1024.0 * 1024.0);
}

void BM_ImportProject(benchmark::State& state)
{
    const int lines = int(state.range(0));
    gDialogs->file = FileOf(lines);
    const double base = residentMegabytes();
    resetPeakResident();
    int32_t imported = 0;
    for (auto _ : state) {
        imported = ImportProject();
        state.PauseTiming();
        if (imported <= 0) {
            state.SkipWithError("the project was not imported");
            break;
        }
        DeleteProject(imported);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakResidentMegabytes();
    state.counters["base_MB"] = base;
}

void ProjectSizes(benchmark::internal::Benchmark* bench)
{
    for (int lines : kProjectLines)
        bench->Arg(lines);
    bench->ArgName("lines")->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ExportProject)->Apply(ProjectSizes);
BENCHMARK(BM_ImportProject)->Apply(ProjectSizes);

// The files the import reads: each project exported once.
bool ExportEveryProject()
{
    for (int lines : kProjectLines) {
        if (ProjectOf(lines) <= 0) {
            std::fprintf(stderr, "project_file bench: the demo folder has no project of %d lines\n", lines);
            return false;
        }
        gDialogs->file = FileOf(lines);
        ExportProject(ProjectOf(lines));
        if (!QFileInfo::exists(gDialogs->file)) {
            std::fprintf(stderr, "project_file bench: the project of %d lines was not exported\n", lines);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir files;
    gFiles = &files;
    gDialogs = std::make_shared<FixedFileDialogs>();
    platform::setDialogService(gDialogs);
    DemoBenchOptions options;
    options.demo.projectLines = kProjectLines;
    options.writablePriceDatabase = true;
    options.prepare = ExportEveryProject;
    // Each export asks to overwrite the file of the run before, and ends with its own message.
    return RunDemoBench(
        argc, argv, "project_file", std::make_shared<CountingMessages>(platform::ResultYes), options);
}
