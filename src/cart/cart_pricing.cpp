#include "cart/cart_pricing.h"

RepriceResult RepriceProjectLines(platform::SqlDatabase& db, int32_t orderId, float multiplier, float markUp,
    int32_t method)
{
    (void)db;
    (void)orderId;
    (void)multiplier;
    (void)markUp;
    (void)method;
    return {};
}
