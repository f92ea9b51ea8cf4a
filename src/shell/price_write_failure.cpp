/*
 * Words a failed price-database change, trying the machine-refusal text first and falling back to
 * the error's own when that is empty.
 */
#include "shell/price_write_failure.h"

#include "platform/db_error.h"
#include "platform/db_write_refusal.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

QString PriceWriteRefusalText(const std::exception& error, const QString& outcome, const QString& then)
{
    // With no database open there is no path to name, so even a refusal yields empty text.
    if (!gPriceDb)
        return {};
    return platform::DatabaseWriteRefusalText(
        error, outcome, QStringLiteral("the price database"), gPriceDb->path(), then);
}

QString PriceWriteFailureText(const std::exception& error, const QString& outcome, const QString& then)
{
    const QString text = PriceWriteRefusalText(error, outcome, then);
    return text.isEmpty() ? platform::ErrorText(error) : text;
}
