#pragma once
// Repricing a project: every [Order Details] line's cost and quote from its stored list price
// and a new basis, in one transaction.

#include <cstdint>

namespace platform {
class SqlDatabase;
}

// The outcome of a repricing.
struct RepriceResult {
    int linesRepriced = 0;
    // Lines whose Method B mark-up was refused (a mark-up of 1 or more): their quote is their cost.
    int markUpRefused = 0;
};

// Reprices every line of the project: [Cost] := RoundToCents([Price] x multiplier), [Quote] :=
// ApplyMarkUp([Cost], markUp, method). multiplier and markUp are fractions (0.55, 0.3). All lines
// or none: a failure throws (platform::DbError, std::overflow_error) and leaves every line as it
// was.
RepriceResult RepriceProjectLines(platform::SqlDatabase& db, int32_t orderId, float multiplier, float markUp,
    int32_t method);
