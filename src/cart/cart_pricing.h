#pragma once
// Repricing a project: every [Order Details] line's cost and quote from its stored list price
// and a new basis, and the basis itself on the project row, in one transaction.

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
// ApplyMarkUp([Cost], markUp, method). multiplier and markUp are fractions (0.55, 0.3). The
// project row takes the new basis in the same transaction: [Multiplier] and [Mark Up] as
// percentages computed in single precision (55, 30), [MarkUp Method] the method.
// All or nothing: a failure throws (platform::DbError, std::overflow_error) and leaves every
// line and the project row as they were. Other makers' items are not repriced.
RepriceResult RepriceProjectLines(
    platform::SqlDatabase& db, int32_t orderId, float multiplier, float markUp, int32_t method);

// The percentage stored for a fraction of the basis (0.55 -> 55), in single precision.
float BasisPercent(float fraction);
