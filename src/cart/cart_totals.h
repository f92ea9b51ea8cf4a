#pragma once
// The money, count and weight totals of a project, read from its stored rows and added in fixed
// point: each row's quantity times its unit amount is rounded to four decimals once, then the
// rows are summed exactly. A floating sum of many cent amounts drifts by a cent now and then;
// a quotation whose total differs from the sum of its printed lines is not acceptable.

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

// One fan group summed for the one-row-per-fan view of the cart grid.
struct GroupSummary {
    Currency unitList; // each line's [Price] x [Quantity] / fans, summed: the list price of one fan
    Currency extended; // the stored [Extended] values summed
    Currency cost; // the per-unit [Cost] values summed, each line once whatever its quantity
    Currency quote; // the per-unit [Quote] values summed likewise
};

// The group's lines; fans is the fan row's quantity, 1 when it is not above 0. Throws DbError.
GroupSummary ReadGroupSummary(platform::SqlDatabase& db, int32_t orderId, const QVariant& groupId, double fans);
