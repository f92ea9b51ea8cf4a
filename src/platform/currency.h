#pragma once
// The Currency type: a 64-bit fixed-point amount with four decimals. Arithmetic between
// Currency values is exact; conversion from a double rounds to the nearest ten-thousandth,
// halves to even. A value beyond the range (about +-9.2 x 10^14), or not a number, throws
// std::overflow_error with kAmountTooLarge, the text the error boxes show.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <stdexcept>

// What a box says of an amount beyond the range.
inline constexpr const char* kAmountTooLarge
    = "The amount is too large: an amount holds at most 922,337,203,685,477.5807.";

class Currency {
public:
    constexpr Currency() = default;
    static Currency fromDouble(double value);
    static constexpr Currency fromRaw(int64_t tenThousandths)
    {
        Currency c;
        c.mRaw = tenThousandths;
        return c;
    }
    // A database value: Null or empty text reads as 0; other text by the leading-number rule
    // (vb::Val); True is -1.
    static Currency fromVariant(const QVariant& value);

    int64_t raw() const { return mRaw; }
    double toDouble() const { return double(mRaw) / 10000.0; }
    // Shortest decimal text, "." as decimal point ("12.5", "-3", "0.0001").
    QString toString() const;

    // Sums and differences beyond the range throw std::overflow_error(kAmountTooLarge).
    Currency operator+(Currency o) const
    {
        int64_t sum = 0;
        if (__builtin_add_overflow(mRaw, o.mRaw, &sum))
            throw std::overflow_error(kAmountTooLarge);
        return fromRaw(sum);
    }
    Currency operator-(Currency o) const
    {
        int64_t difference = 0;
        if (__builtin_sub_overflow(mRaw, o.mRaw, &difference))
            throw std::overflow_error(kAmountTooLarge);
        return fromRaw(difference);
    }
    Currency operator-() const { return Currency() - *this; }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // Multiplying or dividing by a number goes through double and rounds back.
    Currency operator*(double factor) const { return fromDouble(toDouble() * factor); }
    Currency operator/(double divisor) const { return fromDouble(toDouble() / divisor); }
    auto operator<=>(const Currency&) const = default;

private:
    int64_t mRaw = 0;
};
