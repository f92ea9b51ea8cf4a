#pragma once
// Repricing a project: every [Order Details] line's cost and quote from its stored list price
// and a new basis, and the basis itself on the project row, in one transaction.

#include "cart/cart_totals.h"

#include <cstdint>

namespace platform {
class SqlDatabase;
}

// The outcome of a repricing.
struct RepriceResult {
    int linesRepriced = 0;
    // Lines whose Method B mark-up was refused (a mark-up of 1 or more): their quote is their cost.
    int markUpRefused = 0;
    // The project's totals, stored with the new prices.
    CartTotals totals;
};

// Reprices every line of the project: [Cost] := RoundToCents([Price] x multiplier), [Quote] :=
// ApplyMarkUp([Cost], markUp, method). multiplier and markUp are fractions (0.55, 0.3). The
// project row takes the new basis in the same transaction: [Multiplier] and [Mark Up] as the
// percentages BasisPercent gives (55, 30), [MarkUp Method] the method, and its stored totals
// those of the new prices.
// All or nothing: a failure throws (platform::DbError, std::overflow_error) and leaves every
// line and the project row as they were; a project without its row throws the DbError of
// RequireStoredProject. Other makers' items are not repriced.
RepriceResult RepriceProjectLines(
    platform::SqlDatabase& db, int32_t orderId, float multiplier, float markUp, int32_t method);

// The percentage stored for a fraction of the basis (0.55 -> 55): the product computed in single
// precision, as the number its plain text names (0.3 gives 30, where the Single product holds
// 30.0000019073486), so the project row, the cart's boxes and every document show it as typed.
double BasisPercent(float fraction);
