#include "shell/flush_database.h"

#include "shell/globals.h"

#include <exception>

void FlushDatabase()
{
    if (!gPriceDb)
        return;
    try {
        gPriceDb->flush();
    } catch (const std::exception&) {
        // A flush is a courtesy to the readers that follow; the writes themselves are committed.
    }
}
