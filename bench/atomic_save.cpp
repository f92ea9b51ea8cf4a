// A small file (a Setup.Dta of a few hundred bytes) saved through the atomic writer, in an empty
// folder and in one that holds 20,000 other files (a user's Database or project folder grown over
// the years). Target: a save in the crowded folder costs about what it costs in the empty one,
// since a save looks only for the leftovers of that one file.
//
//   build/bench/atomic_save [--benchmark_filter=...]

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_AtomicSave(benchmark::State& state)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const int others = int(state.range(0));
    for (int i = 0; i < others; ++i) {
        QFile file(folder.filePath(QStringLiteral("drawing %1.dat").arg(i, 5, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot fill the folder");
            return;
        }
    }
    const QString target = folder.filePath(QStringLiteral("Setup.Dta"));
    const QByteArray bytes(400, 'x');
    for (auto _ : state) {
        if (!platform::writeFileAtomic(target, bytes)) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(BM_AtomicSave)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
