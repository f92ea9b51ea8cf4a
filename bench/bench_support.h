#pragma once
// Set-up shared by the fan benches: the demo program folder written into a temporary folder and
// opened as the program opens its own (catalogue and price/order database in the globals).
//
// Every bench runs at the demo's size, and with --large at the size of a larger maker
// (demodata::LargeDemoOptions: 5,474 models with curves, more than 50 series in one tree group,
// projects of 48, 498 and 4,998 lines).

#include "demodata/demo_folder.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>

// The demo options of the size asked for on the command line: base, or with --large (taken out
// of the arguments, before benchmark::Initialize sees them) the large catalogue and base's
// projects beside the large size's.
inline demodata::DemoOptions DemoOptionsOfArguments(int& argc, char** argv, demodata::DemoOptions base = {})
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--large") != 0)
            continue;
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        argv[--argc] = nullptr;
        const demodata::DemoOptions large = demodata::LargeDemoOptions();
        base.catalogue = large.catalogue;
        for (int lines : large.projectLines)
            if (!base.projectLines.contains(lines))
                base.projectLines.append(lines);
        break;
    }
    return base;
}

// Writes and opens the demo folder in folder; false, with the reason on stderr under the
// bench's name, when it cannot be made. The price/order database is opened read-only unless
// writable.
inline bool OpenDemoFolder(const QString& folder, const char* benchName,
    const demodata::DemoOptions& options = {}, bool writable = false)
{
    try {
        demodata::DemoSummary summary;
        demodata::WriteDemoFolder(folder, options, &summary);
        if (!(options.catalogue == demodata::CatalogueScale()))
            std::fprintf(stderr, "%s bench: %d series, %d models with curves\n", benchName, summary.series,
                summary.curveModels);
        gAppPath = folder;
        gDataPath = platform::resolvePath(gAppPath, QStringLiteral("zephal.dta"));
        gDbfDb
            = platform::CatalogueDb::openFolder(platform::resolvePath(gDataPath, QStringLiteral("Database")));
        gPriceDb = platform::SqlDatabase::openFile(
            platform::resolvePath(gDataPath, QStringLiteral("Database/zepprice.mdb")), !writable);
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s bench: the demo folder could not be made: %s\n", benchName, error.what());
        return false;
    }
}

// Counts the boxes a bench raises instead of showing them, answering each with one answer: a
// timed path that works raises none.
class CountingMessages : public platform::MessageService {
public:
    explicit CountingMessages(int answer = platform::ResultOk)
        : mAnswer(answer)
    {
    }
    int show(const platform::MessageRequest& request) override
    {
        ++shown;
        last = request.text;
        return mAnswer;
    }
    int shown = 0;
    QString last;

private:
    int mAnswer;
};

// Resident memory of the bench process, MB (0 where /proc cannot be read).
inline double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The peak of resident memory starts again from what is resident now (Linux: clear_refs 5), so
// that a benchmark's peak is its own and not the demo folder's making.
inline void resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The peak of resident memory since the last reset (or the start), MB (0 where /proc cannot be
// read).
inline double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// What a bench over the demo folder adds to the common main.
struct DemoBenchOptions {
    // The folder's options (projects it needs); --large on the command line scales them.
    demodata::DemoOptions demo;
    // The benchmarks write into the price/order database.
    bool writablePriceDatabase = false;
    // Runs once the folder is open and the messages counted; false ends the bench with 1 (it
    // says why on stderr itself).
    std::function<bool()> prepare;
    // Runs after the benchmarks, before the databases close (windows the bench loaded).
    std::function<void()> finish;
    // With a memory target, the resident memory at the end is printed beside it.
    double targetMegabytes = 0;
};

// The main of a bench over the demo folder: the offscreen platform, an application of type App
// (QGuiApplication: the demo folder's pictures need fonts; QApplication for benches that load
// windows), the demo folder opened and `messages` counting the boxes; after the benchmarks the
// boxes raised (and the memory) on stderr, then the databases closed.
template <typename App = QGuiApplication>
int RunDemoBench(int argc, char** argv, const char* benchName,
    const std::shared_ptr<CountingMessages>& messages, const DemoBenchOptions& options = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    const demodata::DemoOptions demo = DemoOptionsOfArguments(argc, argv, options.demo);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    if (!OpenDemoFolder(folder.path(), benchName, demo, options.writablePriceDatabase))
        return 1;
    platform::setMessageService(messages);
    if (options.prepare && !options.prepare())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (options.targetMegabytes > 0)
        std::fprintf(stderr, "%s bench: %.1f MB resident at the end (target < %.0f MB)\n", benchName,
            residentMegabytes(), options.targetMegabytes);
    if (messages->shown > 0)
        std::fprintf(stderr, "%s bench: %d message boxes, the last: %s\n", benchName, messages->shown,
            qPrintable(messages->last));
    if (options.finish)
        options.finish();
    gDbfDb.reset();
    gPriceDb.reset();
    return 0;
}
