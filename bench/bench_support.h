#pragma once
// Set-up shared by the fan benches: the demo program folder written into a temporary folder and
// opened as the program opens its own (catalogue and price/order database in the globals).

#include "demodata/demo_folder.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

#include <QGuiApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

// Writes and opens the demo folder in folder; false, with the reason on stderr under the
// bench's name, when it cannot be made.
inline bool OpenDemoFolder(const QString& folder, const char* benchName)
{
    try {
        demodata::WriteDemoFolder(folder, demodata::DemoOptions());
        gAppPath = folder;
        gDataPath = platform::resolvePath(gAppPath, QStringLiteral("zephal.dta"));
        gDbfDb
            = platform::CatalogueDb::openFolder(platform::resolvePath(gDataPath, QStringLiteral("Database")));
        gPriceDb = platform::SqlDatabase::openFile(
            platform::resolvePath(gDataPath, QStringLiteral("Database/zepprice.mdb")), true);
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

// What a bench over the demo folder adds to the common main.
struct DemoBenchOptions {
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
int RunDemoBench(int argc, char** argv, const char* benchName, const std::shared_ptr<CountingMessages>& messages,
    const DemoBenchOptions& options = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    if (!OpenDemoFolder(folder.path(), benchName))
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
