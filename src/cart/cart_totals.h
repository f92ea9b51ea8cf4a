#pragma once
// The money, count and weight totals of a project, read from its stored rows and added in fixed
// point: each row's quantity times its unit amount is rounded to four decimals once, then the
// rows are summed exactly. A floating sum of many cent amounts drifts by a cent now and then;
// a quotation whose total differs from the sum of its printed lines is not acceptable.

#include "platform/currency.h"

#include <QHash>
#include <QString>
#include <QVariant>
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

// Writes the project's stored totals ([Tarno List], [Tarno Cost], ... [Total Quote]) from its
// lines, its other makers' items and its stored freight, the figures the cart window shows.
// Whatever changes a project's lines or other items calls it in the transaction of that change,
// so that the disk never holds the totals of before (the project list and the quotations read
// them). Returns the sums it stored, for the window to show without reading the lines again.
// Throws platform::DbError.
CartTotals StoreProjectTotals(platform::SqlDatabase& db, int32_t orderId);

// One line's amount as the totals count it: quantity times unit amount, rounded to four decimals
// once; nothing when either is Null.
Currency LineAmount(const QVariant& quantity, const QVariant& amount);

// One fan group's lines summed, every line counted with its own quantity.
struct GroupTotals {
    Currency list; // sum of [Price] x [Quantity]
    Currency extended; // the stored [Extended] values summed
    Currency cost; // sum of [Cost] x [Quantity]
    Currency quote; // sum of [Quote] x [Quantity]
};

// One fan group for the one-row-per-fan view of the cart grid: the group's amounts for one fan,
// each line's unit amount times its quantity, summed, divided by the fans. So a row's unit
// figure times its fans gives the group's share of the cart totals, whatever quantity an option
// or part has.
struct GroupSummary {
    Currency unitList; // list price of one fan with everything in its group
    Currency extended; // the stored [Extended] values summed
    Currency cost; // cost of one fan with everything in its group
    Currency quote; // marked-up quote of one fan likewise
};

// The group's totals shared by its fans; fans is the fan row's quantity, 1 when not above 0.
GroupSummary SummaryPerFan(const GroupTotals& totals, double fans);

// Whether a group's amount is one fan's figure, to the cent, times its fans. It is not when a
// line's quantity is not the fan count and the sum does not share out in whole cents (an option
// serving two fans on a group of three): one fan's figure times the fans then misses the sum
// by a cent or so, and a document prints the group's amount itself as its extended figure, so
// that the figures it prints add up to the total it prints.
bool SharedEvenly(Currency amount, double fans);

// Every group of the project from one query over its lines, by the [Group ID] value (lines
// without a group are left out). Throws DbError.
QHash<qint64, GroupTotals> ReadGroupTotals(platform::SqlDatabase& db, int32_t orderId);

// The group's lines per fan (one group of ReadGroupTotals). Throws DbError.
GroupSummary ReadGroupSummary(
    platform::SqlDatabase& db, int32_t orderId, const QVariant& groupId, double fans);
