#include "shell/price_write_failure.h"

#include "platform/db_error.h"
#include "platform/db_write_refusal.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

QString PriceWriteFailureText(const std::exception& error, const QString& outcome, const QString& then)
{
    if (gPriceDb) {
        const QString text = platform::DatabaseWriteRefusalText(
            error, outcome, QStringLiteral("the price database"), gPriceDb->path(), then);
        if (!text.isEmpty())
            return text;
    }
    return platform::ErrorText(error);
}
