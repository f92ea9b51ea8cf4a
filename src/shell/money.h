#pragma once
// How the cart turns list prices into money: rounding to cents and the two mark-up methods.
// Amounts are Currency (four decimals); a mark-up is a fraction in single precision (0.30 for
// 30 percent), never a percentage.

#include "platform/currency.h"

#include <QVariant>
#include <cstdint>

// The mark-up method value that selects Method B; every other value is Method A.
inline constexpr int32_t kMarkUpMethodB = 1;

// Rounds to whole cents, half a cent always up (toward positive infinity): 12.345 gives 12.35,
// -12.345 gives -12.34. Exact in fixed point for every Currency value.
Currency RoundToCents(Currency amount);

// The quote price of a cost, rounded to cents as RoundToCents does.
//   Method A (any method but 1): cost x (1 + markUp), the factor held in single precision.
//   Method B (method 1): cost / (1 - markUp), the divisor held in single precision.
// The factor is held in single precision, so that prices match the quotes already stored: a 30 %
// Method A mark-up on 1,000,000.00 gives 1,299,999.95.
// Method B has no meaning for a mark-up of 1 or more (a division by zero, or a negative price):
// such a mark-up is refused, the cost itself (rounded to cents) is the quote, and *refused is set
// so that the caller can say why. *refused is cleared otherwise.
// A quote beyond the Currency range (Method B with a mark-up a hair below 1 on a large cost)
// throws std::overflow_error(kAmountTooLarge) to the caller's handler.
// A cost given as text is read by the leading-number rule (vb::Val); a Null or empty value
// reads as 0.
Currency ApplyMarkUp(const QVariant& cost, float markUp, int32_t method, bool* refused = nullptr);
Currency ApplyMarkUp(Currency cost, float markUp, int32_t method, bool* refused = nullptr);
Currency ApplyMarkUp(double cost, float markUp, int32_t method, bool* refused = nullptr);
