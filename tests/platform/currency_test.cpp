/*
 * Pins down the arithmetic of Currency, an amount held as a 64-bit count of ten-thousandths, so
 * that 12.5 has the raw value 125000. Amounts are built from doubles, database values or raw
 * counts and mostly compared by raw count, which keeps binary fractions out of the comparison. A
 * result outside the 64-bit range must throw std::overflow_error instead of wrapping.
 */
#include "platform/currency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

TEST(Currency, FromDoubleRoundsToTenThousandthsHalvesToEven)
{
    // Rounding halves up would turn 2.5 into 3 and 4.5 into 5; to even they give 2 and 4, while
    // 3.5 gives 4 either way.
    struct Case {
        const char* name;
        double value;
        int64_t raw;
    } cases[] = {
        { "plain", 12.5, 125000 },
        { "rounds_up", 1.23456, 12346 },
        { "rounds_down", 1.23454, 12345 },
        // these products are exact halves in binary: 2.5, 3.5, 4.5 and 20000.5 ten-thousandths
        { "half_to_even_down", 0.00025, 2 },
        { "half_to_even_up", 0.00035, 4 },
        { "half_to_even_stays", 0.00045, 4 },
        { "half_to_even_large", 2.00005, 20000 },
        { "negative", -3.25, -32500 },
        { "near_the_limit", 900000000000000.0, 9000000000000000000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw);
    }
}

TEST(Currency, BeyondTheRangeIsOverflow)
{
    // 1e15 needs a raw value of 1e19, past the limit of about 9.22e18. NaN compares false with
    // every bound, so a plain "greater than the limit" test would let it through.
    for (double v : { 1e15, -1e15, 1e300, std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity() }) {
        SCOPED_TRACE(v);
        EXPECT_THROW(Currency::fromDouble(v), std::overflow_error);
    }
    // 1e14 itself fits, with raw value 1e18; the product does not.
    EXPECT_THROW(Currency::fromDouble(1e14) * 100.0, std::overflow_error);
    EXPECT_THROW(Currency::fromVariant(QVariant(qlonglong(1e15))), std::overflow_error);
    const Currency highest = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    const Currency lowest = Currency::fromRaw(std::numeric_limits<int64_t>::min());
    EXPECT_THROW(highest + Currency::fromRaw(1), std::overflow_error);
    EXPECT_THROW(lowest - Currency::fromRaw(1), std::overflow_error);
    // EXPECT_THROW checks the type alone, so the message is caught by hand.
    try {
        (void)(highest + Currency::fromRaw(1));
        ADD_FAILURE() << "no failure";
    } catch (const std::overflow_error& error) {
        EXPECT_STREQ(
            error.what(), "The amount is too large: an amount holds at most 922,337,203,685,477.5807.");
    }
    // The negative range reaches one step further than the positive, so the lowest amount has no
    // positive counterpart.
    EXPECT_THROW(-lowest, std::overflow_error);
    Currency total = highest;
    EXPECT_THROW(total += Currency::fromRaw(1), std::overflow_error);
    EXPECT_EQ(total, highest); // a failed sum leaves the total as it was
}

TEST(Currency, DatabaseValues)
{
    // Text counts up to where its leading number ends, and text without one is 0. The float 0.33f
    // widens to slightly more than 0.33, which rounding to ten-thousandths removes.
    struct Case {
        const char* name;
        QVariant value;
        int64_t raw;
    } cases[] = {
        { "null", QVariant(), 0 },
        { "null_text", QVariant(QMetaType(QMetaType::QString)), 0 },
        { "empty_text", QVariant(QString()), 0 },
        { "text", QVariant(QStringLiteral("12.50")), 125000 },
        { "text_with_unit", QVariant(QStringLiteral(" 7.25 USD")), 72500 },
        { "not_a_number", QVariant(QStringLiteral("n/a")), 0 },
        { "true_is_minus_one", QVariant(true), -10000 },
        { "whole", QVariant(qlonglong(5)), 50000 },
        { "int", QVariant(-3), -30000 },
        { "double", QVariant(1.23456), 12346 },
        { "single", QVariant(0.33f), 3300 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Currency::fromVariant(c.value).raw(), c.raw);
    }
}

TEST(Currency, TextAndExactArithmetic)
{
    // A raw value of -1 has a whole part of 0, which cannot carry the sign, so the sign must be
    // written separately. The lowest value cannot be negated in 64 bits on its way to text.
    struct Case {
        const char* name;
        int64_t raw;
        const char* text;
    } cases[] = {
        { "tenths", 125000, "12.5" },
        { "whole_negative", -30000, "-3" },
        { "smallest", 1, "0.0001" },
        { "smallest_negative", -1, "-0.0001" },
        { "zero", 0, "0" },
        { "lowest", std::numeric_limits<int64_t>::min(), "-922337203685477.5808" },
        { "highest", std::numeric_limits<int64_t>::max(), "922337203685477.5807" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Currency::fromRaw(c.raw).toString(), QString::fromLatin1(c.text));
    }
    // Sums of cents stay exact where doubles drift.
    Currency sum;
    // Ten times 1000 ten-thousandths is exactly 10000; ten additions of the double 0.1 give
    // slightly less than 1.
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromDouble(1.0));
    EXPECT_EQ((Currency::fromDouble(100) * 0.3).raw(), 300000);
    // 1000000 / 3 is 333333.33, rounded to a whole ten-thousandth.
    EXPECT_EQ((Currency::fromDouble(100) / 3.0).raw(), 333333);
    EXPECT_EQ(Currency::fromDouble(0.1).toDouble(), 0.1);
}
