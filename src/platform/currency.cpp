/*
 * Converts doubles and database values to a whole count of ten-thousandths, and that count to
 * text. Each way in checks the range before the count is made.
 */
#include "platform/currency.h"

#include "platform/vb_numbers.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
// 2^63 as a double: the first value past the range of the raw count.
constexpr double kRawLimit = 9223372036854775808.0;
} // namespace

Currency Currency::fromDouble(double value)
{
    // 12.5 becomes the count 125000.
    double scaled = std::nearbyint(value * 10000.0); // halves to even in the default rounding mode
    // The lower limit itself fits in 64 bits, the upper one does not; casting a double outside the
    // range would be undefined.
    if (!(scaled >= -kRawLimit && scaled < kRawLimit)) // also catches NaN
        throw std::overflow_error(kAmountTooLarge);
    return fromRaw(int64_t(scaled));
}

Currency Currency::fromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return Currency();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return fromRaw(value.toBool() ? -10000 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        qlonglong whole = value.toLongLong();
        // Tested by division beforehand, because a signed product that overflows is undefined.
        if (whole > std::numeric_limits<int64_t>::max() / 10000
            || whole < std::numeric_limits<int64_t>::min() / 10000)
            throw std::overflow_error(kAmountTooLarge);
        return fromRaw(whole * 10000);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        break;
    }
    return fromDouble(vb::Val(value.toString()));
}

QString Currency::toString() const
{
    // Negating as unsigned also works for the lowest count, which has no positive counterpart in
    // int64_t.
    uint64_t magnitude = mRaw < 0 ? uint64_t(0) - uint64_t(mRaw) : uint64_t(mRaw);
    QString text = QString::number(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        // The padding keeps the zeros after the point: a count of 10500 leaves 500, padded to
        // "0500" and cut to "05", giving "1.05".
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return mRaw < 0 ? QLatin1Char('-') + text : text;
}
