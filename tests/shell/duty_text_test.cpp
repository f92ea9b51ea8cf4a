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
        { "typed_375_pa", typedPascals(375), true, "375" },
        // Typed in inches, shown in SI: the whole pascal, rounded (2.5 in. wg is 622.7 Pa, 1.5 in.
        // wg 373.62 Pa, 1 in. wg 249.08 Pa).
        { "inches_in_pa", 2.5, true, "623" },
        { "one_and_a_half_inches_in_pa", 1.5, true, "374" },
        { "one_inch_in_pa", 1, true, "249" },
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

// The figures a window shows in the units on screen and a line keeps in one unit: shown with one
// rounding, and a figure typed in SI kept so that it reads back as typed.
TEST(DutyText, FiguresShownAndKept)
{
    const struct {
        const char* name;
        DutyFigure figure;
        double kept;
        bool metric;
        const char* text;
    } shown[] = {
        // 70 degrees F is 21.11 degrees C; 1000 ft is 304.8 m.
        { "standard_air_si", DutyFigure::Temperature, 70, true, "21.1" },
        { "standard_air_ip", DutyFigure::Temperature, 70, false, "70" },
        { "warm_air_si", DutyFigure::Temperature, 104, true, "40" },
        { "elevation_si", DutyFigure::Elevation, 1000, true, "305" },
        { "elevation_ip", DutyFigure::Elevation, 1000, false, "1000" },
        // A direct-drive airflow converted from l/s keeps a tail: shown whole.
        { "airflow_tail_ip", DutyFigure::Airflow, 995.8736, false, "996" },
        { "airflow_tail_si", DutyFigure::Airflow, 995.8736, true, "470" },
        { "pressure_si", DutyFigure::Pressure, 2.007387, true, "500" },
        { "pressure_ip", DutyFigure::Pressure, 2.007387, false, "2.007" },
        // 1.41 BHP is 1051.44 W.
        { "power_si", DutyFigure::Power, double(1.41f), true, "1051" },
        { "power_ip", DutyFigure::Power, double(1.41f), false, "1.41" },
        { "sixth_of_a_horsepower_ip", DutyFigure::Power, double(0.167f), false, "0.167" },
    };
    for (const auto& c : shown) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DutyFigureText(c.figure, c.kept, c.metric), QString::fromUtf8(c.text));
    }

    const struct {
        const char* name;
        DutyFigure figure;
        double typed;
        bool metric;
        double kept;
    } kept[] = {
        { "celsius", DutyFigure::Temperature, 21.1, true, 69.98 },
        { "fahrenheit", DutyFigure::Temperature, 70, false, 70 },
        // 300 m is 984.25 ft, kept whole.
        { "metres", DutyFigure::Elevation, 300, true, 984 },
        { "feet", DutyFigure::Elevation, 300, false, 300 },
        // 1180 l/s is 2500.28 CFM: kept whole, as the selection window keeps it.
        { "litres_per_second", DutyFigure::Airflow, 1180, true, 2500 },
        { "pascals", DutyFigure::Pressure, 125, true, double(float(125 / 249.08)) },
        { "inches", DutyFigure::Pressure, 125, false, 125 },
        // The selection windows' factor of 745.701 W per HP is a single.
        { "watts", DutyFigure::Power, 1051, true, double(float(1051 / double(745.701f))) },
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(KeptDutyFigure(c.figure, c.typed, c.metric), c.kept, 1e-9);
    }
    // Typed in SI, kept, and shown again in SI: as typed.
    EXPECT_EQ(
        DutyFigureText(DutyFigure::Temperature, KeptDutyFigure(DutyFigure::Temperature, 21.1, true), true),
        QStringLiteral("21.1"));
    EXPECT_EQ(DutyFigureText(DutyFigure::Elevation, KeptDutyFigure(DutyFigure::Elevation, 300, true), true),
        QStringLiteral("300"));
    EXPECT_EQ(DutyFigureText(DutyFigure::Pressure, KeptDutyFigure(DutyFigure::Pressure, 125, true), true),
        QStringLiteral("125"));
}

// The fan's sizes in SI as the selection window gives them: the shaft to the hundredth of a
// centimetre, the wheel in whole centimetres.
TEST(DutyText, ShaftAndWheelInCentimetres)
{
    EXPECT_EQ(ShaftCentimetresText(1), QStringLiteral("2.54 cm"));
    EXPECT_EQ(ShaftCentimetresText(1.4375), QStringLiteral("3.65 cm"));
    // 10.59 in. is 26.9 cm; 20 in. is 50.8 cm.
    EXPECT_EQ(WheelCentimetresText(10.59), QStringLiteral("27 cm"));
    EXPECT_EQ(WheelCentimetresText(20), QStringLiteral("51 cm"));
}

// The selection window's shaft from the catalogue's or the drive window's text, in either units:
// the drive window's metric shaft is millimetres (25 mm is 2.5 cm, not 25 in.), the catalogue's
// pairs read in millimetres in SI, and nothing stays nothing.
TEST(DutyText, ShaftDiameterInTheUnitsOnScreen)
{
    struct Case {
        const char* text;
        double inches;
        const char* inchPound;
        const char* si;
    };
    const Case cases[] = {
        { "1", 1, "1", "2.54 cm" },
        { "1.1875", 1.1875, "1.1875", "3.02 cm" },
        { "25 mm", 25 / 25.4, "25 mm", "2.5 cm" },
        { ".75 or 1", 0.75, ".75 or 1", "19.1 or 25.4 mm" },
        { "1 or 1.1875", 1, "1 or 1.1875", "25.4 or 30.2 mm" },
        { "See Notes", 0, "See Notes", "See Notes" },
        { "", 0, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ShaftInchesOf(QLatin1String(c.text)), c.inches);
        EXPECT_EQ(ShaftDiameterText(QLatin1String(c.text), false), QLatin1String(c.inchPound));
        EXPECT_EQ(ShaftDiameterText(QLatin1String(c.text), true), QLatin1String(c.si));
    }
    // The length: as given, or whole centimetres without unit (30 in. is 76.2 cm), none for 0.
    EXPECT_EQ(ShaftLengthText(QStringLiteral("30"), false), QStringLiteral("30"));
    EXPECT_EQ(ShaftLengthText(QStringLiteral("30"), true), QStringLiteral("76"));
    EXPECT_EQ(ShaftLengthText(QString(), true), QString());
}

// Pounds to kilograms to the tenth with the pound's exact 0.45359237 kg: 264 lb is 119.748 kg,
// which reads 119.7 (0.4536 kg a pound would have made it 119.75 and 119.8).
TEST(DutyText, KilogramsToTheTenth)
{
    const struct {
        double pounds;
        double kilograms;
    } cases[] = { { 264, 119.7 }, { 245, 111.1 }, { 0, 0 }, { 1, 0.5 }, { 100, 45.4 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(KilogramsOf(c.pounds), c.kilograms) << c.pounds;
}

} // namespace
