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

// The main of a bench with a memory target: the offscreen platform, a GUI application (the demo
// folder's pictures need fonts), the demo folder opened and a counting message service; after
// the benchmarks, the resident memory and the boxes raised on stderr, then the databases closed.
inline int RunMemoryBench(int argc, char** argv, const char* benchName, double targetMegabytes)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    if (!OpenDemoFolder(folder.path(), benchName))
        return 1;
    auto messages = std::make_shared<CountingMessages>();
    platform::setMessageService(messages);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "%s bench: %.1f MB resident at the end (target < %.0f MB), %d message boxes\n", benchName,
        residentMegabytes(), targetMegabytes, messages->shown);
    gDbfDb.reset();
    gPriceDb.reset();
    return 0;
}
