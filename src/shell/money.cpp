/*
 * Rounds Currency amounts to cents and turns a cost into a quote price by either mark-up method.
 * The ApplyMarkUp overloads each bring their cost to text, read it back with vb::Val and hand the
 * number to markUpNumber, which ends in the same rounding that RoundToCents uses.
 */
#include "shell/money.h"

#include "platform/vb_numbers.h"

#include <QMetaType>

namespace {

// Ten-thousandths per cent.
constexpr int64_t kRawPerCent = 100;

// Floor division for a negative numerator as well.
__int128 floorDivide(__int128 numerator, __int128 denominator)
{
    // Integer division cuts toward zero, so a negative quotient with a remainder is lowered by
    // one. For -12.346 the caller passes -12341000 / 10000: cut to -1234, lowered to -1235, hence
    // -12.35.
    __int128 q = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0)))
        --q;
    return q;
}

// Int(100 x + 0.50) / 100 on the fixed-point count, wide enough never to overflow.
Currency roundRawToCents(Currency amount)
{
    // 100 x + 0.50 in ten-thousandths is raw * 100 + 5000; its whole part is a count of cents.
    __int128 scaled = __int128(amount.raw()) * 100 + 5000;
    __int128 cents = floorDivide(scaled, 10000);
    return Currency::fromRaw(int64_t(cents * kRawPerCent));
}

QString costText(const QVariant& cost)
{
    if (!cost.isValid() || cost.isNull())
        return QString();
    // A Float takes its single-precision text, because widening it to a double first would bring
    // in extra digits.
    switch (cost.typeId()) {
    case QMetaType::Double:
        return vb::CStr(cost.toDouble());
    case QMetaType::Float:
        return vb::CStrSingle(cost.toFloat());
    default:
        return cost.toString();
    }
}

Currency markUpNumber(double cost, float markUp, int32_t method, bool* refused)
{
    if (refused)
        *refused = false;
    double quote = 0.0;
    if (method == kMarkUpMethodB) {
        if (markUp >= 1.0f) {
            if (refused)
                *refused = true;
            // The refused mark-up still yields a price, the bare cost, so a caller must look at
            // the flag to tell the difference.
            quote = cost;
        } else {
            float divisor = 1.0f - markUp;
            quote = cost / double(divisor);
        }
    } else {
        float factor = 1.0f + markUp;
        quote = cost * double(factor);
    }
    // The double first becomes a four-decimal Currency and is then rounded to cents: a cost of 100
    // at 0.30 by Method B is about 142.857, which gives 142.86.
    return roundRawToCents(Currency::fromDouble(quote));
}

} // namespace

Currency RoundToCents(Currency amount)
{
    if (amount.raw() == 0)
        return Currency();
    return roundRawToCents(amount);
}

Currency ApplyMarkUp(const QVariant& cost, float markUp, int32_t method, bool* refused)
{
    return markUpNumber(vb::Val(costText(cost)), markUp, method, refused);
}

Currency ApplyMarkUp(Currency cost, float markUp, int32_t method, bool* refused)
{
    return markUpNumber(vb::Val(cost.toString()), markUp, method, refused);
}

Currency ApplyMarkUp(double cost, float markUp, int32_t method, bool* refused)
{
    return markUpNumber(vb::Val(vb::CStr(cost)), markUp, method, refused);
}
