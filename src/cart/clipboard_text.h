#pragma once
// The plain-text description of a project's fans that users paste into quotations written in
// other programs: quantity, description, motor, options and list price of each fan, an empty
// line between fans, and the total list price when there is more than one amount to add.
// Every line ends with CR LF on every platform, as the programs pasted into expect.

#include "platform/currency.h"

#include <QString>
#include <cstdint>

namespace platform {
class SqlDatabase;
}

enum class ClipboardSource {
    Cart, // the project's [Order Details]: one fan per [Group ID]
    Workbench, // the project's [Group Cursor]: always one fan
};

struct ClipboardFans {
    QString text; // empty when the project has no row
    int fans = 0;
    Currency total; // the sum of the fans' list prices
};

// Builds the text from the rows of the project orderId, looking models up in [Blowers] and motor
// part numbers in [Motors] of the same database. The cart's groups are listed once each, in
// [Group ID] order, whatever order the rows were stored in. Throws platform::DbError, and
// std::overflow_error for an amount beyond the Currency range.
ClipboardFans BuildClipboardFans(platform::SqlDatabase& db, int32_t orderId, ClipboardSource source);
