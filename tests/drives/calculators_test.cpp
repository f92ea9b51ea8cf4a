// The fan-law calculator, the motor amps table and the unit converter as tables of the exact
// texts their boxes show.

#include "drives/fan_laws.h"
#include "drives/motor_amps.h"
#include "drives/unit_conversions.h"

#include <gtest/gtest.h>

namespace {

// Feeds typed box texts to the drive calculators and compares the texts that come back, so
// rounding, digit grouping and a dropped leading zero all count. Each table test walks an array of
// cases and traces which one failed. The fan-law tests take two steps: CheckFanLawInputs validates
// the grid and finds the column entered in the New row, then ComputeFanLaws fills the grid in
// place from that column. These captions fix the column order of every grid row: airflow, speed,
// static, power. Motor amps are looked up by three texts, and a unit conversion returns its text,
// its direction and any error together.
const std::array<QString, 4> kCaptions { QStringLiteral("CFM"), QStringLiteral("RPM"),
    QStringLiteral("STATIC"), QStringLiteral("BHP") };

// Arguments follow the caption order, and "" stands for an empty box.
std::array<QString, 4> Row(const char* a, const char* b, const char* c, const char* d)
{
    return { QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c), QString::fromLatin1(d) };
}

// The entered column gives the speed ratio the others follow from. In speed_entered it is
// 1200/1000 = 1.2, so static is 1 x 1.44 and power .5 x 1.728 = .864. A static entry takes the
// square root first (3/2 gives 1.22), a power entry the cube root (16/2 gives 2).
TEST(FanLaws, NewOperatingPoints)
{
    struct Case {
        const char* name;
        std::array<QString, 4> oldRow, newRow, expectNew, expectRatio;
        // The limit is applied box by box, in the ratio row too: at a ratio of 200 the static 2 x
        // 40000 = 80000.000 still shows, while airflow, speed, power and the power ratio of
        // 8000000 are emptied.
        bool tooLarge;
    } cases[] = {
        // Airflow and speed in proportion, static with the square, power with the cube.
        { "speed_entered", Row("1000", "1000", "1", ".5"), Row("", "1200", "", ""),
            Row("1200", "1200", "1.440", ".864"), Row("1.20", "1.20", "1.44", "1.73"), false },
        { "static_entered", Row("2000", "900", "2", "1"), Row("", "", "3", ""),
            Row("2449", "1102", "3.000", "1.837"), Row("1.22", "1.22", "1.50", "1.84"), false },
        { "power_entered", Row("4000", "800", "1.5", "2"), Row("", "", "", "16"),
            Row("8000", "1600", "6.000", "16.000"), Row("2.00", "2.00", "4.00", "8.00"), false },
        // A whole New of 0 shows as an empty box; the fractions keep their point.
        { "new_value_0", Row("1000", "1000", "1", ".5"), Row("", "0", "", ""), Row("", "", ".000", ".000"),
            Row(".00", ".00", ".00", ".00"), false },
        // Other Old boxes may be empty: they read as 0.
        { "other_old_empty", Row("1000", "", "", ""), Row("1500", "", "", ""),
            Row("1500", "", ".000", ".000"), Row("1.50", "1.50", "2.25", "3.38"), false },
        // Above 99999 the boxes are emptied; 99999 itself passes.
        { "too_large", Row("1000", "1000", "2", "5"), Row("200000", "", "", ""), Row("", "", "80000.000", ""),
            Row("200.00", "200.00", "40000.00", ""), true },
        { "limit_passes", Row("1", "1", "1", "1"), Row("99999", "", "", ""), Row("99999", "99999", "", ""),
            Row("99999.00", "99999.00", "", ""), true },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid holds copies of the case's rows, so writing the results into it leaves c.oldRow
        // intact for the comparison at the end.
        FanLawGrid grid { c.oldRow, c.newRow, {} };
        const FanLawCheck check = CheckFanLawInputs(grid, kCaptions);
        // Fatal, because the column is usable only when there is no message; a failure here also
        // ends the remaining cases.
        ASSERT_TRUE(check.message.isEmpty()) << check.message.toStdString();
        const FanLawLimits limits = ComputeFanLaws(grid, check.column);
        // Reports whether the limit emptied a box, not which one; the comparisons below cover
        // that.
        EXPECT_EQ(limits.any(), c.tooLarge);
        for (int i = 0; i < 4; ++i) {
            // A second trace inside the case's own, so a failure also names the column index, 0
            // for airflow to 3 for power.
            SCOPED_TRACE(i);
            EXPECT_EQ(grid.newRow[i], c.expectNew[i]);
            EXPECT_EQ(grid.ratioRow[i], c.expectRatio[i]);
            EXPECT_EQ(grid.oldRow[i], c.oldRow[i]); // the Old row stays as typed
        }
    }
}

// In SI units the airflow is in cubic metres per second: a whole-number picture would show 2.63
// as 3 and a flow under half a cubic metre per second as an empty box.
TEST(FanLaws, AirflowInCubicMetresPerSecondKeepsItsDecimals)
{
    // In speed_entered the ratio is 1.503: 1.75 x 1.503 = 2.630, 400 x 1.503 squared = 903.604. In
    // airflow_entered 2.63/2 = 1.315 turns 1200 into 1578; speed stays a whole number in these
    // cases as well.
    struct Case {
        const char* name;
        std::array<QString, 4> oldRow, newRow, expectNew;
    } cases[] = {
        { "speed_entered", Row("1.75", "1000", "400", "2000"), Row("", "1503", "", ""),
            Row("2.630", "1503", "903.604", "6790.581") },
        { "small_flow", Row("0.4", "1000", "250", "200"), Row("", "1100", "", ""),
            Row("0.440", "1100", "302.500", "266.200") },
        { "airflow_entered", Row("2", "1200", "400", "1500"), Row("2.63", "", "", ""),
            Row("2.630", "1578", "691.690", "3410.896") },
    };
    // These only go to the input check; the form of the airflow does not depend on them.
    const std::array<QString, 4> captions { QStringLiteral("M\u00B3/Sec"), QStringLiteral("RPM"),
        QStringLiteral("Pascals"), QStringLiteral("W") };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        FanLawGrid grid { c.oldRow, c.newRow, {} };
        const FanLawCheck check = CheckFanLawInputs(grid, captions);
        ASSERT_TRUE(check.message.isEmpty()) << check.message.toStdString();
        // The third argument asks for the decimals of the airflow; the calls without it expect
        // whole numbers such as 2449.
        EXPECT_FALSE(ComputeFanLaws(grid, check.column, true).any());
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(grid.newRow[i], c.expectNew[i]);
        }
    }
}

TEST(FanLaws, ChecksBeforeTheCalculation)
{
    struct Case {
        const char* name;
        std::array<QString, 4> oldRow, newRow;
        // An empty message means the input passes. The texts are compared whole, including the \r
        // that breaks the line.
        const char* message;
        // Set only where two New boxes were filled; in the other refusals the typed values may
        // stay.
        bool clearNew;
    } cases[] = {
        { "no_old_values", Row("", "", "", ""), Row("", "1200", "", ""),
            "You must fill in a value for a least one of the boxes in the OLD row.", false },
        { "two_new_values", Row("1", "", "", ""), Row("1", "2", "", ""),
            "Only one box in the NEW row may be filled in prior to calculating.", true },
        { "no_new_value", Row("1", "", "", ""), Row("", "", "", ""),
            "One (and only one) box in the new row must be filled in.", false },
        { "old_of_the_column_empty", Row("1000", "", "", ""), Row("", "1200", "", ""),
            "A Value must be entered for the OLD RPM\rin order for a NEW RPM to be calculated.", false },
        // A blank fills a box (and reads as 0).
        { "blank_counts_as_filled", Row(" ", "", "", ""), Row(" ", "", "", ""), "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check accepts a temporary grid, so it cannot empty the row for its caller; it
        // reports that wish through clearNewRow instead.
        const FanLawCheck check = CheckFanLawInputs(FanLawGrid { c.oldRow, c.newRow, {} }, kCaptions);
        EXPECT_EQ(check.message, QString::fromLatin1(c.message));
        EXPECT_EQ(check.clearNewRow, c.clearNew);
        // Column and message exclude each other: a refused input has a negative column, even where
        // the New box itself was found, as in old_of_the_column_empty.
        EXPECT_EQ(check.column >= 0, QString::fromLatin1(c.message).isEmpty());
    }
}

TEST(MotorAmps, TableTexts)
{
    // A full cell is the typical current, a run of blanks and the range. The number of blanks
    // differs from cell to cell (22, 19, 21, 18), so it is spelled out and compared exactly. Some
    // cells hold a single value, and combinations without one give NO VALUE.
    struct Case {
        const char* hp;
        const char* phase;
        const char* voltage;
        QString text;
    } cases[] = {
        { "1/6", "1 PHASE", "115 V",
            QStringLiteral("3.5") + QString(22, QLatin1Char(' ')) + QStringLiteral("3.0 - 3.9") },
        { "1", "1 PHASE", "208 V",
            QStringLiteral("8.0") + QString(19, QLatin1Char(' ')) + QStringLiteral("7.2 -  8.8") },
        { "3", "3 PHASE", "208 V",
            QStringLiteral("9.9") + QString(19, QLatin1Char(' ')) + QStringLiteral("9.2 -10.6") },
        // The two cells whose range leaves out the typical value stay as the table has them.
        { "2", "1 PHASE", "208 V",
            QStringLiteral("13.7") + QString(21, QLatin1Char(' ')) + QStringLiteral("21 - 24") },
        { "5", "3 PHASE", "460 V",
            QStringLiteral("7.3") + QString(18, QLatin1Char(' ')) + QStringLiteral("7.0 -  2.4") },
        { "7-1/2", "1 PHASE", "230 V", QStringLiteral("40") },
        { "1/6", "3 PHASE", "575 V", QStringLiteral(".32") },
        { "50", "3 PHASE", "208 V", QStringLiteral("143") },
        { "15", "1 PHASE", "115 V", QStringLiteral("NO VALUE") },
        { "15", "1 PHASE", "230 V", QStringLiteral("NO VALUE") },
        { "1", "3 PHASE", "115 V", QStringLiteral("NO VALUE") },
        { "1", "1 PHASE", "460 V", QStringLiteral("NO VALUE") },
        { "1", "1 PHASE", "575 V", QStringLiteral("NO VALUE") },
    };
    for (const Case& c : cases) {
        // Starting from a std::string makes the + signs join text; two char pointers cannot be
        // added.
        SCOPED_TRACE(std::string(c.hp) + " " + c.phase + " " + c.voltage);
        EXPECT_EQ(MotorAmpsText(QString::fromLatin1(c.hp), QString::fromLatin1(c.phase),
                      QString::fromLatin1(c.voltage)),
            c.text);
    }
}

TEST(MotorAmps, EveryCombinationHasAText)
{
    for (const QString& hp : MotorHpEntries())
        for (const QString& phase : MotorPhaseEntries())
            for (const QString& voltage : MotorVoltageEntries())
                EXPECT_FALSE(MotorAmpsText(hp, phase, voltage).isEmpty()) << hp.toStdString();
    // 18 horsepower ratings x 2 phases x 5 voltages. Without this, an empty list would let the
    // loops above pass with nothing checked.
    EXPECT_EQ(MotorHpEntries().size() * MotorPhaseEntries().size() * MotorVoltageEntries().size(), 180);
}

TEST(MotorAmps, ServiceFactorAndHorsepowerAvailable)
{
    // Both texts start with these 14 blanks, so they are part of the expected result.
    const QString blanks(14, QLatin1Char(' '));
    // The factor drops with size: 1.35 up to 1/3 HP, 1.25 for 1/2 and 3/4, 1.15 from 1 HP on.
    // Available power is factor times rating, with fewer decimals as it grows: 7.5 x 1.15 = 8.625
    // shows as 8.63, 15 x 1.15 = 17.25 as 17.3 and 25 x 1.15 = 28.75 as 29.
    struct Case {
        const char* hp;
        const char* factor;
        const char* available;
    } cases[] = {
        { "1/6", "1.35", ".22" },
        { "1/4", "1.35", ".34" },
        { "1/3", "1.35", ".45" },
        { "1/2", "1.25", ".63" },
        { "3/4", "1.25", ".94" },
        { "1", "1.15", "1.15" },
        { "1-1/2", "1.15", "1.73" },
        { "2", "1.15", "2.30" },
        { "3", "1.15", "3.45" },
        { "5", "1.15", "5.75" },
        { "7-1/2", "1.15", "8.63" },
        { "10", "1.15", "11.5" },
        { "15", "1.15", "17.3" },
        { "20", "1.15", "23" },
        { "25", "1.15", "29" },
        { "30", "1.15", "35" },
        { "40", "1.15", "46" },
        { "50", "1.15", "58" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        const QString hp = QString::fromLatin1(c.hp);
        // The factor is looked up once and passed to both text functions, so the power shown
        // belongs to the factor shown.
        const double factor = NemaServiceFactor(hp);
        EXPECT_EQ(ServiceFactorText(factor), blanks + QString::fromLatin1(c.factor));
        EXPECT_EQ(ServiceHpText(factor, hp), blanks + QString::fromLatin1(c.available));
    }
}

TEST(UnitConverter, Conversions)
{
    // Each conversion has its own number of decimals: seven for cubic metres per second, three for
    // watts, one for temperatures. Numbers below 1 drop the leading zero, and thousands are
    // grouped.
    struct Case {
        const char* name;
        Conversion conversion;
        const char* inchPound;
        const char* metric;
        // A filled inch-pound box wins, even with a metric value present, as in grouped_read_back,
        // where 2 x .00047195 gives .0009439. Otherwise the metric box is converted. An airflow of
        // 0 counts as no entry, so zero_cfm goes the other way; 0 Fahrenheit is a real value and
        // gives -17.8.
        bool toInchPound;
        const char* result;
    } cases[] = {
        { "cfm_to_m3s", Conversion::CfmCubicMetres, "1000", "", false, ".4719500" },
        { "one_cfm", Conversion::CfmCubicMetres, "1", "", false, ".0004720" },
        { "m3s_to_cfm", Conversion::CfmCubicMetres, "", "1", true, "2,118.87" },
        { "single_keeps_7_digits", Conversion::CfmCubicMetres, "", "5000", true, "10,594,340.00" },
        // A grouped number reads back as its leading number: 2,118.87 is 2.
        { "grouped_read_back", Conversion::CfmCubicMetres, "2,118.87", ".4719500", false, ".0009439" },
        { "cfm_to_litres", Conversion::CfmLitres, "2000", "", false, "943.8000" },
        { "litres_to_cfm", Conversion::CfmLitres, "", "100", true, "211.9093" },
        { "in_wg_to_pa", Conversion::Pressure, "1", "", false, "249.0800" },
        { "pa_to_in_wg", Conversion::Pressure, "", "500", true, "2.0074" },
        { "hp_to_w", Conversion::Power, "1", "", false, "745.701" },
        { "hp_to_w_grouped", Conversion::Power, "10000", "", false, "7,457,010.000" },
        { "w_to_hp", Conversion::Power, "", "1000", true, "1.341" },
        { "f_to_c", Conversion::Temperature, "212", "", false, "100.0" },
        { "zero_f", Conversion::Temperature, "0", "", false, "-17.8" },
        { "c_to_f", Conversion::Temperature, "", "20", true, "68.0" },
        { "both_empty_temperature", Conversion::Temperature, "", "", true, "32.0" },
        // A Fahrenheit box of blanks only is empty: the Celsius value is converted.
        { "blanks_in_fahrenheit", Conversion::Temperature, "  ", "20", true, "68.0" },
        { "signed_fahrenheit", Conversion::Temperature, "-40", "", false, "-40.0" },
        { "fraction_without_zero", Conversion::Temperature, ".5", "", false, "-17.5" },
        { "lbm_to_kg", Conversion::Density, ".075", "", false, "1.2000" },
        { "kg_to_lbm", Conversion::Density, "", "1.2", true, ".0750" },
        { "zero_cfm", Conversion::CfmCubicMetres, "0", "", true, ".00" },
        { "both_empty_litres", Conversion::CfmLitres, "", "", true, ".0000" },
        { "both_empty_power", Conversion::Power, "", "", true, ".000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both boxes are always handed over; the function itself picks which one to convert and
        // reports the direction.
        const ConversionResult r
            = ConvertUnits(c.conversion, QString::fromLatin1(c.inchPound), QString::fromLatin1(c.metric));
        EXPECT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.toInchPound, c.toInchPound);
        EXPECT_EQ(r.text, QString::fromLatin1(c.result));
    }
}

// Letters are no value: the converter says so and writes nothing, rather than converting 0 (a
// temperature box of letters came out as -17.8 C without a word).
TEST(UnitConverter, TextThatIsNoNumberIsRefused)
{
    struct Case {
        const char* name;
        Conversion conversion;
        const char* inchPound;
        const char* metric;
        // The text quoted in the message, without its outer blanks: " Pa " is shown as Pa. In the
        // first case the letters are refused although the metric box holds a valid 20.
        const char* shown;
    } cases[] = {
        { "letters_in_fahrenheit", Conversion::Temperature, "abc", "20", "abc" },
        { "letters_in_celsius", Conversion::Temperature, "", "warm", "warm" },
        { "letters_in_cfm", Conversion::CfmCubicMetres, "x100", "", "x100" },
        { "letters_in_pascals", Conversion::Pressure, "", " Pa ", "Pa" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConversionResult r
            = ConvertUnits(c.conversion, QString::fromLatin1(c.inchPound), QString::fromLatin1(c.metric));
        EXPECT_EQ(r.error,
            QStringLiteral("\"%1\" is not a number. Please enter a number to convert.")
                .arg(QLatin1String(c.shown)));
        // With no result text there is nothing to put in the other box.
        EXPECT_TRUE(r.text.isEmpty());
    }
}

TEST(UnitConverter, OverflowBeyondSingleRange)
{
    // The input still fits a single, whose largest value is about 3.4e38, but 1e37 x 249.08 is
    // about 2.5e39 and does not. The error has to come from the result, not from reading the
    // number.
    const ConversionResult r = ConvertUnits(Conversion::Pressure, QStringLiteral("1e37"), QString());
    EXPECT_EQ(r.error, QStringLiteral("The converted value is too large to hold: enter a smaller value."));
    EXPECT_TRUE(r.text.isEmpty());
}

// Labels are matched to the letter, so a change to a unit's text has to be made here too.
TEST(UnitConverter, UnitLabels)
{
    EXPECT_EQ(UnitsOf(Conversion::CfmCubicMetres).metric, QStringLiteral("M³/Sec"));
    EXPECT_EQ(UnitsOf(Conversion::Density).inchPound, QStringLiteral("lbm/ft³"));
    EXPECT_EQ(UnitsOf(Conversion::Temperature).metric, QStringLiteral("Celcius"));
}

} // namespace
