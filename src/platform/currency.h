#pragma once
// The Currency type: a 64-bit fixed-point amount with four decimals. Arithmetic between
// Currency values is exact; conversion from a double rounds to the nearest ten-thousandth,
// halves to even, as the original did.

#include <QString>
#include <QVariant>
#include <cstdint>

class Currency {
public:
    constexpr Currency() = default;
    static Currency fromDouble(double value);
    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.mRaw = tenThousandths; return c; }
    // A database value: Null or empty text reads as 0.
    static Currency fromVariant(const QVariant& value);

    int64_t raw() const { return mRaw; }
    double toDouble() const { return double(mRaw) / 10000.0; }
    // Shortest decimal text, "." as decimal point ("12.5", "-3", "0.0001").
    QString toString() const;

    Currency operator+(Currency o) const { return fromRaw(mRaw + o.mRaw); }
    Currency operator-(Currency o) const { return fromRaw(mRaw - o.mRaw); }
    Currency operator-() const { return fromRaw(-mRaw); }
    Currency& operator+=(Currency o) { mRaw += o.mRaw; return *this; }
    Currency& operator-=(Currency o) { mRaw -= o.mRaw; return *this; }
    // Multiplying or dividing by a number goes through double and rounds back.
    Currency operator*(double factor) const { return fromDouble(toDouble() * factor); }
    Currency operator/(double divisor) const { return fromDouble(toDouble() / divisor); }
    auto operator<=>(const Currency&) const = default;

private:
    int64_t mRaw = 0;
};
