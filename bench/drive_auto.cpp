// One automatic drive selection as the cart and the blower selection run it: the drive window
// loaded unseen, positioned on the fan, Calculate at 1750 and, when nothing fits, at 3450, the
// first drive stored and the window closed. Target: under 50 ms.
//
//   build/bench/drive_auto

#include "bench_support.h"
#include "drives/drive_commands.h"
#include "drives/drive_sl2.h"
#include "engine/engine_globals.h"
#include "selection/drive_seam.h"
#include "shell/globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void Run(benchmark::State& state, const char* series, const char* model, float rpm, float hp)
{
    gSelSeries = QString::fromLatin1(series);
    gSelModel = QString::fromLatin1(model);
    gSelRpm = rpm;
    for (auto _ : state) {
        const bool stored = RunHiddenDriveSelection(hp);
        // The unloaded window goes as the event loop would delete it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!stored) {
            state.SkipWithError("no drive was stored");
            return;
        }
    }
    state.SetLabel(gDrive.MotorRpm.toStdString() + " RPM motor");
}

// A drive at the first motor speed.
void BM_FoundAt1750(benchmark::State& state)
{
    Run(state, "GKDI", "GKDI-20", 800, 2);
}

// Nothing fits a 1750 motor: the second Calculate at 3450 finds it.
void BM_FoundAt3450(benchmark::State& state)
{
    Run(state, "RBI", "RBI-12", 3600, 2);
}

BENCHMARK(BM_FoundAt1750)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoundAt3450)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the drive window is a widget, if an unseen one
    const demodata::DemoOptions demo = DemoOptionsOfArguments(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    if (!OpenDemoFolder(folder.path(), "drive_auto", demo))
        return 1;
    InstallDriveWindowSeam();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDbfDb.reset();
    gPriceDb.reset();
    return 0;
}
