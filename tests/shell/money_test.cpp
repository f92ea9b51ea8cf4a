/*
 * Checks how amounts are rounded to cents and how a cost becomes a price under the two mark-up
 * methods. Expected values are built by the same conversion from double and compared exactly, so a
 * result one cent off fails. Prices come out already rounded, which ties the mark-up cases to the
 * rounding rule.
 */
#include "shell/money.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
Currency money(double amount)
{
    return Currency::fromDouble(amount);
}
constexpr int32_t kMethodA = 0;
} // namespace

// Only ties go toward plus infinity: -12.345 gives -12.34, while -12.346 is past the half and goes
// to the nearer -12.35.
TEST(RoundToCents, HalfACentAlwaysUp)
{
    struct Case {
        const char* name;
        double amount;
        double expected;
    } cases[] = {
        { "zero", 0, 0 },
        { "down", 12.344, 12.34 },
        { "half_up", 12.345, 12.35 },
        { "negative_half_toward_plus", -12.345, -12.34 },
        { "negative_past_half", -12.346, -12.35 },
        { "just_below_half", 12.3449, 12.34 },
        { "half_cent", 0.005, 0.01 },
        { "negative_half_cent", -0.005, 0 },
        { "whole", 130, 130 },
        { "large", 900000000000000.0049, 900000000000000.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundToCents(money(c.amount)), money(c.expected));
    }
    // the widest amounts round without overflow
    EXPECT_EQ(RoundToCents(Currency::fromRaw(INT64_MAX)).raw(), 9223372036854775800);
    // A cent is 100 raw units, so the last digits 5808 go to 5800. At the other end, adding 50
    // before dividing would overflow.
    EXPECT_EQ(RoundToCents(Currency::fromRaw(INT64_MIN)).raw(), -9223372036854775800);
}

// Method A multiplies by 1 + mark-up, 100 * 1.30 = 130; B divides by 1 - mark-up, 100 / 0.70 =
// 142.86. Any method number other than B's counts as A, and a cost that is null, empty or not a
// number prices at 0.
TEST(ApplyMarkUp, MethodsAAndB)
{
    struct Case {
        const char* name;
        QVariant cost;
        float markUp;
        int32_t method;
        double expected;
    } cases[] = {
        { "a_30", 100.0, 0.30f, kMethodA, 130.00 },
        { "b_30", 100.0, 0.30f, kMarkUpMethodB, 142.86 },
        { "a_25", 100.0, 0.25f, kMethodA, 125.00 },
        { "b_25", 100.0, 0.25f, kMarkUpMethodB, 133.33 },
        { "method_2_is_a", 100.0, 0.30f, 2, 130.00 },
        { "method_minus_1_is_a", 100.0, 0.30f, -1, 130.00 },
        { "no_mark_up", 99.999, 0.0f, kMarkUpMethodB, 100.00 },
        { "null_cost_a", QVariant(), 0.30f, kMethodA, 0 },
        { "empty_cost_b", QString(), 0.30f, kMarkUpMethodB, 0 },
        { "text_cost", QStringLiteral(" 100.00"), 0.30f, kMarkUpMethodB, 142.86 },
        { "text_cost_not_a_number", QStringLiteral("call"), 0.30f, kMethodA, 0 },
        { "single_cost", QVariant(12.5f), 0.10f, kMethodA, 13.75 },
        // the factor is held in single precision: 1.2999999523...
        { "single_precision_factor", 1000000.0, 0.30f, kMethodA, 1299999.95 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true to show that a successful call clears the flag.
        bool refused = true;
        EXPECT_EQ(ApplyMarkUp(c.cost, c.markUp, c.method, &refused), money(c.expected));
        EXPECT_FALSE(refused);
    }
    EXPECT_EQ(ApplyMarkUp(money(100), 0.30f, kMarkUpMethodB), money(142.86));
    EXPECT_EQ(ApplyMarkUp(100, 0.30f, kMarkUpMethodB), money(142.86));
    EXPECT_EQ(ApplyMarkUp(0.1 + 0.2, 1.0f, kMethodA), money(0.6));
}

// At 1.0 the divisor of method B would be 0, at 1.5 it would be -0.5. Method A has no such limit:
// 100 * 2.5 = 250.
TEST(ApplyMarkUp, MethodBRefusesAMarkUpOfOneOrMore)
{
    struct Case {
        const char* name;
        float markUp;
    } cases[] = { { "exactly_one", 1.0f }, { "above_one", 1.5f }, { "far_above", 30.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool refused = false;
        // the cost itself, rounded to cents: never a division by zero nor a negative price
        EXPECT_EQ(ApplyMarkUp(123.456, c.markUp, kMarkUpMethodB, &refused), money(123.46));
        EXPECT_TRUE(refused);
    }
    bool refused = false;
    EXPECT_EQ(ApplyMarkUp(100.0, 1.5f, kMethodA, &refused), money(250));
    EXPECT_FALSE(refused);
}

TEST(ApplyMarkUp, QuoteBeyondTheCurrencyRangeIsOverflow)
{
    // The mark-up is just below one, so it is not refused, but the divisor of about 1.2e-7 takes
    // the price to about 8.4e15, past the currency's top of about 9.22e14.
    EXPECT_THROW(ApplyMarkUp(1e9, 0.9999999f, kMarkUpMethodB), std::overflow_error);
    EXPECT_THROW(ApplyMarkUp(9e14, 0.5f, kMethodA), std::overflow_error);
}
