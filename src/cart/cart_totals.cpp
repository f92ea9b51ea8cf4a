#include "cart/cart_totals.h"

CartTotals ReadCartTotals(platform::SqlDatabase& db, int32_t orderId)
{
    (void)db;
    (void)orderId;
    return {};
}
