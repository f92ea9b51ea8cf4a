#pragma once
// Set-up shared by the fan benches: the demo program folder written into a temporary folder and
// opened as the program opens its own (catalogue and price/order database in the globals).

#include "demodata/demo_folder.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

#include <QString>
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
