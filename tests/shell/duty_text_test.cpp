// A fan line's duty written back in the units of the page: the line keeps CFM, in. wg and BHP at
// single precision, so a duty typed in SI comes back as typed only with the right rounding.

#include "shell/duty_text.h"

#include <gtest/gtest.h>

namespace {

// A pressure typed in pascals, as the selection windows keep it: in inches, single precision.
double typedPascals(double pascals)
{
    return double(float(pascals / 249.08));
}

TEST(DutyText, StaticPressureInThePagesUnits)
{
    const struct {
        const char* name;
        double inches;
        bool metric;
        const char* text;
    } cases[] = {
        // Typed in SI: the pascals as typed, never a pascal less (truncated) or the inches.
        { "typed_500_pa", typedPascals(500), true, "500" },
        { "typed_500_pa_seven_digits", 2.007387, true, "500" },
        { "typed_374_pa", typedPascals(374), true, "374" },
        { "typed_374_5_pa", typedPascals(374.5), true, "374.5" },
        // Typed in inches, shown in SI: to the hundredth, as the fan curve's title gives it.
        { "inches_in_pa", 2.5, true, "622.7" },
        { "one_and_a_half_inches_in_pa", 1.5, true, "373.62" },
        // Inch-pound pages: the digits the selection window keeps, without a binary tail.
        { "typed_500_pa_in_inches", 2.007387, false, "2.007" },
        { "typed_inches", 1.5, false, "1.5" },
        { "three_decimals", double(0.375f), false, "0.375" },
        { "single_tenth", double(0.1f), false, "0.1" },
        { "zero_si", 0, true, "0" },
        { "zero_inches", 0, false, "0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StaticPressureText(c.inches, c.metric), QString::fromLatin1(c.text));
        EXPECT_EQ(c.metric ? PascalsText(c.inches) : InchesWgText(c.inches), QString::fromLatin1(c.text));
    }
}

TEST(DutyText, AirflowAndPowerRoundedToWholeUnits)
{
    const struct {
        const char* name;
        QString (*text)(double);
        double value;
        const char* expected;
    } cases[] = {
        // 2500 CFM is 1179.87 l/s; 1180 l/s typed comes back as 1180.
        { "cfm_2500", &LitresPerSecondText, 2500, "1180" },
        { "typed_1180_l_s", &LitresPerSecondText, double(float(1180 / 0.4719474439326437)), "1180" },
        { "no_airflow", &LitresPerSecondText, 0, "0" },
        // 1.15 BHP is 857.56 W: rounded, as the curve's title gives it, not cut to 857.
        { "bhp_1_15", &WattsText, double(1.15f), "858" },
        { "bhp_3_2", &WattsText, 3.2, "2386" },
        { "half_hp", &WattsText, 0.5, "373" },
        { "no_power", &WattsText, 0, "0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text(c.value), QString::fromLatin1(c.expected));
    }
}

} // namespace
