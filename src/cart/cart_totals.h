#pragma once
// The money, count and weight totals of a project, read from its stored rows and added in fixed
// point: each row's quantity times its unit amount is rounded to four decimals once, then the
// rows are summed exactly.

#include "platform/currency.h"

#include <QString>
#include <cstdint>

namespace platform {
class SqlDatabase;
}

struct CartTotals {
    Currency list; // sum of [Price] x [Quantity] over [Order Details]
    Currency cost; // sum of [Cost] x [Quantity]
    Currency quote; // sum of [Quote] x [Quantity]
    Currency otherCost; // [Orders - Non Tarno Items]: sum of [Quantity] x [Cost]
    Currency otherQuote; // sum of [Quantity] x [Quote]
    // The sums of fan quantity and weights as text, empty when no row counts.
    QString fanCountText; // sum of [Quantity] over the BLOWERS rows
    QString unitWeightText; // sum of [Unit Weight] x [Quantity]
    QString shipWeightText; // sum of [Ship Weight] x [Quantity]
    double fanCount = 0;
    double shipWeight = 0;
};

// Throws platform::DbError.
CartTotals ReadCartTotals(platform::SqlDatabase& db, int32_t orderId);
