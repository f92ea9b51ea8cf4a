/*
 * Checks number parsing, rounding conversions, number-to-text, pattern formatting of numbers,
 * texts and dates, and a reader that takes comma-separated fields one after another. Most tests
 * loop over a local table, and SCOPED_TRACE names the row, so a failed expectation tells its input
 * while the later rows still run. The tests share no state; order matters only with an
 * InputReader, where each read starts where the previous one stopped. Two rounding rules must be
 * kept apart: the conversions and Round take halves to the even neighbour on the stored binary
 * value, while Format takes halves away from zero on the decimal text.
 */
#include "platform/vb_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace vb;

namespace {

// Decodes the bytes as UTF-8, so the pair \xC2\xA0 in a table becomes one character, the no-break
// space.
QString q(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Blanks, tabs and line feeds are skipped even between digits, so "1 000" is 1000 and "\t7\n8" is
// 78. Another character that cannot continue the number ends it: "12\r\n5" stops at the carriage
// return and gives 12. Where no number was begun the result is 0, not a failure.
TEST(VbVal, ReadsTheLeadingNumber)
{
    // The count of hex digits decides the width. &hFFFF has four and is read as a signed 16-bit
    // number, 65535 - 65536 = -1; &H10000 has five and stays 65536; eight F digits fill a signed
    // 32-bit number and give -1 again. Octal 17 is 1 x 8 + 7 = 15. An exponent without digits is
    // dropped, so "1E+" is 1, and an exponent too large for a double gives 0 instead of infinity.
    struct Case {
        const char* name;
        const char* text;
        double expected;
    } cases[] = {
        { "empty", "", 0 },
        { "not_a_number", "abc", 0 },
        { "number_then_letters", "12abc", 12 },
        { "blanks_around", "  12.5  ", 12.5 },
        { "comma_stops", "1,000", 1 },
        { "blanks_inside_skipped", "1 000", 1000 },
        { "tab_and_line_feed_skipped", "\t7\n8", 78 },
        { "carriage_return_stops", "12\r\n5", 12 },
        { "negative", "-3.5", -3.5 },
        { "plus_sign", "+4", 4 },
        { "sign_apart_from_digits", "- 4", -4 },
        { "two_signs", "--5", 0 },
        { "point_first", ".5", 0.5 },
        { "negative_point_first", "-.25", -0.25 },
        { "lone_point", ".", 0 },
        { "second_point_stops", "1.2.3", 1.2 },
        { "exponent", "1.5E3", 1500 },
        { "exponent_with_d", "2D2", 200 },
        { "negative_exponent", "1e-2", 0.01 },
        { "exponent_without_digits", "1E+", 1 },
        { "word_after_number", "12 dollars", 12 },
        { "dollar_sign", "$5", 0 },
        { "hex", "&HFF", 255 },
        { "hex_four_digits_is_an_integer", "&hFFFF", -1 },
        { "hex_beyond_integer", "&H10000", 65536 },
        { "hex_eight_digits_is_a_long", "&HFFFFFFFF", -1 },
        { "octal", "&O17", 15 },
        { "bare_ampersand_octal", "&17", 15 },
        { "hex_without_digits", "&H", 0 },
        { "beyond_double_range", "1e400", 0 },
        { "too_small", "1e-400", 0 },
        { "non_ascii_stops", "12\u00bd", 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared without tolerance: "1e-2" must give the very double that the literal 0.01
        // names.
        EXPECT_EQ(Val(q(c.text)), c.expected);
    }
}

// Halves go to the even neighbour, 2.5 to 2 but 3.5 to 4, and the range applies to the rounded
// number. So 32767.4 is accepted as 32767, and -32768.5 as -32768, although both lie outside the
// limits before rounding.
TEST(VbConversions, CIntAndCLngRoundHalvesToEven)
{
    struct Case {
        const char* name;
        double value;
        int32_t expected;
    } cases[] = {
        { "two_and_a_half", 2.5, 2 },
        { "three_and_a_half", 3.5, 4 },
        { "half", 0.5, 0 },
        { "one_and_a_half", 1.5, 2 },
        { "negative_half", -2.5, -2 },
        { "negative_3_5", -3.5, -4 },
        { "below_half", 2.4999, 2 },
        { "above_half", 2.5001, 3 },
        { "top_of_range", 32767.4, 32767 },
        { "bottom_half_to_even", -32768.5, -32768 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CInt(c.value), c.expected);
        // One table serves both conversions because each expected value fits 16 bits; the wider
        // limits of CLng are tested after the loop.
        EXPECT_EQ(CLng(c.value), c.expected);
    }
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<int32_t>::min());
    // The half below zero goes to the even 0 and so is still a byte; 254.5 likewise goes down to
    // 254, where rounding halves up would give 255.
    EXPECT_EQ(CByte(-0.5), 0);
    EXPECT_EQ(CByte(254.5), 254);
}

TEST(VbConversions, OutOfRangeIsOverflow)
{
    // NaN compares false with every bound, so a range test that only asks "too low or too high"
    // would let it through to an undefined integer conversion.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 32767.5 is a half whose even neighbour is 32768, one past the top, so it fails where 32767.4
    // passes.
    for (double v : { 32767.5, -32769.0, 1e10, nan }) {
        SCOPED_TRACE(v);
        EXPECT_THROW(CInt(v), std::overflow_error);
    }
    for (double v : { 2147483647.5, -2147483649.0, nan }) {
        SCOPED_TRACE(v);
        EXPECT_THROW(CLng(v), std::overflow_error);
    }
    // 255.5 rounds to the even 256 and fails, while 254.5 in the test above still fits.
    for (double v : { 255.5, -1.0, 256.0 }) {
        SCOPED_TRACE(v);
        EXPECT_THROW(CByte(v), std::overflow_error);
    }
    // The box names the number and the range it missed.
    try {
        // EXPECT_THROW checks only the type of the exception; the message needs a catch block. The
        // line after this call is reached only if nothing was thrown, and it has to report that,
        // or the test would pass silently.
        CInt(40000);
        ADD_FAILURE() << "no failure";
    } catch (const std::overflow_error& error) {
        EXPECT_STREQ(
            error.what(), "The number 40000 is outside the whole numbers its field holds (-32768 to 32767).");
    }
}

// Int goes to the next lower whole number and Fix cuts towards zero, so they differ only below
// zero: -2.5 gives -3 and -2.
TEST(VbConversions, IntFloorsFixTruncatesRoundHalvesToEvenOnTheStoredValue)
{
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Fix(2.7), 2);
    // 0.125 and 0.375 are exact in binary, hence true halves at two digits: 12.5 hundredths go to
    // the even 12, 37.5 to 38. 2.675 is stored slightly below its half and therefore gives 2.67. A
    // negative digit count works as 0, so 7.5 with -1 becomes 8, not 10.
    struct Case {
        const char* name;
        double value;
        int digits;
        double expected;
    } cases[] = {
        { "two_and_a_half", 2.5, 0, 2 },
        { "three_and_a_half", 3.5, 0, 4 },
        { "negative_half", -2.5, 0, -2 },
        { "exact_eighth_to_even", 0.125, 2, 0.12 },
        { "exact_three_eighths_to_even", 0.375, 2, 0.38 },
        { "stored_below_the_half", 2.675, 2, 2.67 },
        { "plain", 1.23456, 3, 1.235 },
        { "half_to_zero", 0.5, 0, 0 },
        { "negative_digits_as_zero", 7.5, -1, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Round(c.value, c.digits), c.expected);
    }
}

// A Double is written with at most 15 significant digits, which hides the binary tail of 0.1 +
// 0.2. Whole numbers of 15 digits stay plain; 1e15 has 16 and takes an exponent. On the small side
// 0.0001 is still plain and 0.00001 becomes 1E-05, with at least two exponent digits. Negative
// zero loses its sign.
TEST(VbText, CStrWritesFifteenDigitsAndSingleSeven)
{
    struct Case {
        const char* name;
        double value;
        const char* expected;
    } cases[] = {
        { "sum_of_tenths", 0.1 + 0.2, "0.3" },
        { "whole", 100, "100" },
        { "negative_half", -0.5, "-0.5" },
        { "zero", 0, "0" },
        { "negative_zero", -0.0, "0" },
        { "third", 1.0 / 3, "0.333333333333333" },
        { "two_thirds", 2.0 / 3, "0.666666666666667" },
        { "fifteen_digits_whole", 123456789012345, "123456789012345" },
        { "ten_to_the_15", 1e15, "1E+15" },
        { "ten_to_the_16", 1e16, "1E+16" },
        { "long_whole", 123456789012345678.0, "1.23456789012346E+17" },
        { "small", 1.5e-5, "1.5E-05" },
        { "ten_thousandth", 0.0001, "0.0001" },
        { "hundred_thousandth", 0.00001, "1E-05" },
        { "hundred_digit_exponent", 1e100, "1E+100" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CStr(c.value), q(c.expected));
    }
    // A Single has 7 digits, so plain writing ends sooner: 1234567 is written out, while 12345678
    // is rounded to 1.234568E+07.
    struct SingleCase {
        const char* name;
        float value;
        const char* expected;
    } singles[] = {
        { "a_third_of_a_horsepower", 0.33f, "0.33" },
        { "one_point_one", 1.1f, "1.1" },
        { "third", 1.0f / 3, "0.3333333" },
        { "sum_of_tenths", 0.1f + 0.2f, "0.3" },
        { "seven_digits", 1234567.0f, "1234567" },
        { "eight_digits", 12345678.0f, "1.234568E+07" },
        { "ten_million", 1e7f, "1E+07" },
    };
    for (const SingleCase& c : singles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CStrSingle(c.value), q(c.expected));
    }
}

// A Single kept in a Double reads as the Single it is: its 7-digit text, and the number that
// text names. The tails are those of single-precision percentages (0.3 x 100, 0.15 x 100).
TEST(VbText, ASingleKeptInADoubleReadsAsTheSingle)
{
    // The value column is the number read back from the text, not the stored one. 16777216 fits a
    // Single exactly, yet its 7-digit text is 1.677722E+07 and the value becomes 16777220.
    struct Case {
        const char* name;
        double stored;
        const char* text;
        double value;
    } cases[] = {
        { "thirty_with_its_tail", double(0.3f * 100.0f), "30", 30 },
        { "fifteen_with_its_tail", double(0.15f * 100.0f), "15", 15 },
        { "thirty_five_whole", double(0.35f * 100.0f), "35", 35 },
        { "fifty_two_whole", double(0.52f * 100.0f), "52", 52 },
        { "a_fraction", double(0.3f), "0.3", 0.3 },
        { "more_digits_than_a_single", 1.0 / 3, "0.3333333", 0.3333333 },
        { "negative", -12.5, "-12.5", -12.5 },
        { "large", 1e20, "1E+20", 1e20 },
        { "zero", 0, "0", 0 },
        { "whole_seven_digits", 9999999, "9999999", 9999999 },
        { "whole_eight_digits", 16777216, "1.677722E+07", 16777220 },
        { "whole_negative", -1234567, "-1234567", -1234567 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SingleText(c.stored), q(c.text));
        EXPECT_EQ(SingleValue(c.stored), c.value);
    }
    // NaN equals nothing, not even itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(SingleValue(std::nan(""))));
    // The largest Single is about 3.4e38; a larger number comes back unchanged instead of turning
    // into infinity.
    EXPECT_EQ(SingleValue(1e300), 1e300); // beyond a Single
    // EXPECT_EQ would accept -0.0 as equal to 0, so the sign bit is examined directly.
    EXPECT_FALSE(std::signbit(SingleValue(-0.0))); // "0", as a Single's text gives it
}

// A number that is not negative gets a blank where the minus would stand. The zero before the
// point is dropped, so 0.5 is " .5" and -0.25 is "-.25", but a lone zero stays " 0".
TEST(VbText, StrKeepsTheSignPlaceAndDropsTheZeroBeforeThePoint)
{
    struct Case {
        const char* name;
        double value;
        const char* expected;
    } cases[] = {
        { "positive", 5, " 5" },
        { "negative", -5, "-5" },
        { "zero", 0, " 0" },
        { "fraction", 0.5, " .5" },
        { "negative_fraction", -0.25, "-.25" },
        { "mixed", 1.5, " 1.5" },
        { "exponent", 1e16, " 1E+16" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(c.value), q(c.expected));
    }
    // The digits are those of the Single; written as a Double, 0.33f would show its tail,
    // 0.33000001 and so on.
    EXPECT_EQ(StrSingle(0.33f), q(" .33"));
    EXPECT_EQ(StrSingle(10.0f), q(" 10"));
}

// A # prints a digit only where the number has one, a 0 always prints one, and the point is
// printed even with nothing behind it: 12 with ####.## is "12.". Halves go away from zero on the
// decimal text, so 2.675 gives 2.68 where Round gives 2.67.
TEST(VbFormat, NumberPatterns)
{
    // Sections split by semicolons serve positive, negative and zero values. A negative section
    // supplies its own sign, so (#,##0.00) shows no minus; zero falls back to the first section
    // when there is no third. Digits fill the placeholders from the right, which leaves "()" empty
    // for a 7-digit phone number, and surplus digits are never cut: 12345 with ## is 12345.
    // Rounding comes before grouping and sign, so 999.996 gains a comma as 1,000.00 and -0.001
    // prints without a minus.
    struct Case {
        const char* name;
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        { "hash_zero_is_empty", 0, "#", "" },
        { "hash_whole", 42.4, "#", "42" },
        { "point_always_printed", 12, "####.##", "12." },
        { "zero_is_a_point", 0, "####.##", "." },
        { "half_away_on_decimal_text", 12.345, "####.##", "12.35" },
        { "decimal_text_not_binary", 2.675, "0.00", "2.68" },
        { "carry_into_new_digit", 9.995, "0.00", "10.00" },
        { "zero_digit_half_up", 0.5, "0", "1" },
        { "two_and_a_half_up", 2.5, "0", "3" },
        { "negative_half_away", -2.5, "0", "-3" },
        { "grouping", 1234.5, "#,###.00", "1,234.50" },
        { "grouping_zero", 0, "#,###.00", ".00" },
        { "below_one_no_integer_digit", 0.45, "#,###.00", ".45" },
        { "grouping_millions", 1234567.891, "#,##0.00", "1,234,567.89" },
        { "grouping_carry", 999.996, "#,##0.00", "1,000.00" },
        { "negative_single_section", -1234.5, "#,##0.00", "-1,234.50" },
        { "negative_section", -1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)" },
        { "zero_with_negative_section", 0, "#,##0.00;(#,##0.00)", "0.00" },
        { "zero_section", 0, "0.0;-0.0;\"none\"", "none" },
        { "long_grouping_pattern", 1234567, "#,###,###,###", "1,234,567" },
        { "grouped_whole_with_zero", 0, "#,##0", "0" },
        { "weight", 2150, "#,##0", "2,150" },
        { "dollar_whole", 1250, "$#,##0", "$1,250" },
        { "dollar_cents", 1250.5, "$#,##0.00", "$1,250.50" },
        { "percent_whole", 0.45, "#%", "45%" },
        { "percent_decimal_trailing_blank", 0.653, "#.0% ", "65.3% " },
        { "percent_above_100", 1.25, "###%", "125%" },
        { "leading_blanks_kept", 5, "  ###", "  5" },
        { "leading_blanks_zero", 0, "  ###", "  " },
        { "sign_literal", 1.5, " +0.##", " +1.5" },
        { "sign_literal_whole", 2, " +0.##", " +2." },
        { "phone", 6135551234.0, "(###) ###-####", "(613) 555-1234" },
        { "short_phone", 5551234, "(###) ###-####", "() 555-1234" },
        { "digits_beyond_pattern", 12345, "##", "12345" },
        { "only_decimals_in_pattern", 12.5, ".00", "12.50" },
        { "tenth_half_up", 0.05, "#.0", ".1" },
        { "fixed_decimals", 1.23, "0.000", "1.230" },
        { "four_decimals", 1234.5678, "####.0000", "1234.5678" },
        { "leading_zeros", 7, "000", "007" },
        { "negative_rounding_to_zero", -0.001, "0.00", "0.00" },
        { "empty_pattern_is_cstr", 1.5, "", "1.5" },
        { "fixed", 1.5, "Fixed", "1.50" },
        { "standard", 1234.5, "Standard", "1,234.50" },
        { "percent", 0.1234, "Percent", "12.34%" },
        { "currency", 1285.5, "Currency", "$1,285.50" },
        { "currency_negative", -12.5, "Currency", "($12.50)" },
        { "currency_zero", 0, "currency", "$0.00" },
        { "yes_no", -1, "Yes/No", "Yes" },
        { "quoted_literal", 3, "0\" lbs\"", "3 lbs" },
        { "escaped_literal", 3, "0\\#", "3#" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Named formats go through the same call as patterns, and "currency" in small letters
        // works like "Currency".
        EXPECT_EQ(Format(c.value, q(c.pattern)), q(c.expected));
    }
}

TEST(VbFormat, SinglesTextsAndDatabaseValues)
{
    // A Single goes by its own 7 digits; widened to Double it is 2.67499995...
    EXPECT_EQ(FormatSingle(2.675f, q("0.00")), q("2.68"));
    // The type is lost by widening, so the tail below the half now counts and the result goes
    // down.
    EXPECT_EQ(Format(double(2.675f), q("0.00")), q("2.67"));
    EXPECT_EQ(FormatSingle(0.33f, q("")), q("0.33"));

    // A text is formatted as a number only if all of it is one, blanks around it allowed.
    // Otherwise it comes back unchanged: "12 ft" is not cut to 12 as Val would do, and an empty
    // text stays empty instead of counting as 0.
    struct Case {
        const char* name;
        const char* text;
        const char* pattern;
        const char* expected;
    } texts[] = {
        { "numeric_text", "1.50", "#.##", "1.5" },
        { "blanks_around_number", " 42 ", "000", "042" },
        { "phone_digits", "6135551234", "(###) ###-####", "(613) 555-1234" },
        { "empty_phone", "", "(###) ###-####", "" },
        { "not_a_number", "abc", "0.00", "abc" },
        { "number_then_text", "12 ft", "0.00", "12 ft" },
    };
    for (const Case& c : texts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(q(c.text), q(c.pattern)), q(c.expected));
    }

    // A Null gives empty text, not $0.00. The comparison treats a null and an empty QString as
    // equal, so either would pass here.
    EXPECT_EQ(FormatVariant(QVariant(), q("Currency")), QString());
    EXPECT_EQ(FormatVariant(QVariant(1234.5), q("#,##0.00")), q("1,234.50"));
    // The type held in the variant picks the route: this text is formatted as the number it
    // spells, and the date below takes a date pattern.
    EXPECT_EQ(FormatVariant(QVariant(q("12")), q("000")), q("012"));
    EXPECT_EQ(FormatVariant(QVariant(qlonglong(1500)), q("Currency")), q("$1,500.00"));
    EXPECT_EQ(FormatVariant(QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7))), q("MMM dd, yyyy")),
        q("Mar 05, 2024"));
}

// Letter case does not tell months from minutes; position does. An m is the minute after an hour
// or before seconds, so "h:mm" and "mm:ss" both print 07, while "mmdd" gives 0305. An n is the
// minute.
TEST(VbFormat, DatePatterns)
{
    // Month, day, hour, minute and second all differ, so a mixed-up field shows in the text, and
    // hour 14 tells the 12-hour clock from the 24-hour one.
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    // An am/pm or a/p mark switches to the 12-hour clock and is printed in the pattern's own
    // letter case; 0:05 becomes 12:05 AM. Weekdays count from Sunday as 1, so Tuesday is 3. The
    // day of the year is 31 + 29 + 5 = 65, 2024 being a leap year. The general form leaves out a
    // midnight time.
    struct Case {
        const char* name;
        QDateTime moment;
        const char* pattern;
        const char* expected;
    } cases[] = {
        { "quotation_created", afternoon, "mm/dd/yyyy h:Nn am/pm", "03/05/2024 2:07 pm" },
        { "coil_printout", afternoon, "dddd mmmm  dd, yyyy  h:mmam/pm", "Tuesday March  05, 2024  2:07pm" },
        { "curve_label", afternoon, "dddd MMMM dd,yyyy H:mm AM/PM", "Tuesday March 05,2024 2:07 PM" },
        { "order_created", afternoon, "MMM dd, yyyy h:mm AM/PM", "Mar 05, 2024 2:07 PM" },
        { "reference", afternoon, "mmm dd, yyyy", "Mar 05, 2024" },
        { "full_month", afternoon, "mmmm dd, yyyy", "March 05, 2024" },
        { "month_and_day", afternoon, "mmdd", "0305" },
        { "minutes_before_seconds", afternoon, "mm:ss", "07:09" },
        { "twenty_four_hours", afternoon, "hh:nn:ss", "14:07:09" },
        { "long_date", afternoon, "Long Date", "Tuesday, March 05, 2024" },
        { "short_date", afternoon, "Short Date", "3/5/2024" },
        { "long_time", afternoon, "Long Time", "2:07:09 PM" },
        { "general_date", afternoon, "General Date", "3/5/2024 2:07:09 PM" },
        { "general_date_without_time", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "", "3/5/2024" },
        { "after_midnight", QDateTime(QDate(2024, 3, 5), QTime(0, 5)), "h:mm AM/PM", "12:05 AM" },
        { "noon", QDateTime(QDate(2024, 3, 5), QTime(12, 0)), "h:mm a/p", "12:00 p" },
        { "two_digit_year_and_quarter", afternoon, "yy \"Q\"q", "24 Q1" },
        { "weekday_number", afternoon, "w", "3" },
        { "day_of_year", afternoon, "y", "65" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(c.moment, q(c.pattern)), q(c.expected));
    }
    EXPECT_EQ(Format(QDate(2024, 3, 5), q("Short Date")), q("3/5/2024"));
}

// A serial counts days from 30 December 1899, with the time of day as its fraction. Below zero the
// fraction still counts forward within its day: -1.25 is day -1, 29 December, plus a quarter day,
// 6:00, and not 18:00 on the 28th.
TEST(VbFormat, DateSerials)
{
    struct Case {
        const char* name;
        double serial;
        QDateTime moment;
    } cases[] = {
        { "base", 0, QDateTime(QDate(1899, 12, 30), QTime(0, 0)) },
        { "a_tuesday_noon", 45356.5, QDateTime(QDate(2024, 3, 5), QTime(12, 0)) },
        { "before_the_base_time_counts_forward", -1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateFromSerial(c.serial), c.moment);
        // Both directions are checked on each row; the way back tolerates the last bits, since the
        // fraction is recomputed from the time.
        EXPECT_DOUBLE_EQ(DateToSerial(c.moment), c.serial);
    }
    // The pattern decides how a value is read: a number under a date pattern is taken as a serial,
    // and a date under a number pattern is turned into its serial, noon being the .50.
    EXPECT_EQ(Format(45356.0, q("mm/dd/yyyy")), q("03/05/2024"));
    EXPECT_EQ(Format(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), q("0.00")), q("45356.50"));
    // named number formats hold date letters but are no date patterns
    EXPECT_EQ(Format(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), q("Currency")), q("$45,356.50"));
    EXPECT_EQ(Format(QDate(2024, 3, 5), q("Standard")), q("45,356.00"));
}

// A stored date column may hold any number: a serial past the 64-bit range or the date range
// gives the pattern's failure form (empty), never an undefined conversion or a month 0.
TEST(VbFormat, DateSerialsOutOfRangeGiveNoText)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 2958466 and -657435 lie one day outside the accepted range, whose two ends are formatted
    // after the loop. 2958465.99999999 has a valid whole part but is less than a millisecond short
    // of the next midnight, and it must be refused too. -9.3e18 is just past the 64-bit minimum of
    // about -9.22e18, so the range has to be tested before any conversion to an integer.
    for (double serial : { 1e300, -1e300, 1e19, -9.3e18, 2958466.0, -657435.0, 4e6, 2958465.99999999, inf,
             -inf, std::numeric_limits<double>::quiet_NaN() }) {
        SCOPED_TRACE(serial);
        EXPECT_FALSE(DateFromSerial(serial).isValid());
        for (const char* pattern : { "mmm", "mmmm", "mmm dd, yyyy", "mm/dd/yyyy", "dddd" })
            EXPECT_EQ(Format(serial, q(pattern)), QString()) << pattern;
    }
    EXPECT_EQ(Format(2958465.0, q("mmm dd, yyyy")), q("Dec 31, 9999"));
    EXPECT_EQ(Format(-657434.0, q("mmmm d")), q("January 1"));
    // An invalid date behaves like a serial out of range and gives empty text.
    EXPECT_EQ(Format(QDateTime(), q("mmmm")), QString());
    // Number patterns keep their own form of a value that is no number.
    EXPECT_EQ(Format(inf, q("0.00")), q("INF"));
    EXPECT_EQ(Format(inf, q("Yes/No")), q("INF"));
}

// Each field read also consumes the comma or line end behind it, so the next read starts at the
// following field.
TEST(VbInput, ReadsFieldsAsInputDoes)
{
    // The comma inside the quotes belongs to the text. Each \r\n must count as one line end; taken
    // as two, it would put an empty field before "x".
    InputReader in(q("\"Smith, John\",  42 , 3.5\r\n\"x\" junk,7\r\nrest, of line\r\n"));
    EXPECT_EQ(in.readText(), q("Smith, John"));
    EXPECT_EQ(in.readNumber(), 42);
    EXPECT_EQ(in.readNumber(), 3.5);
    EXPECT_EQ(in.readText(), q("x")); // what follows the closing quote is passed over
    EXPECT_EQ(in.readNumber(), 7);
    EXPECT_FALSE(in.atEnd());
    // Reading the 7 has already passed its line end, so this call returns the whole third line,
    // comma included, and not an empty rest.
    EXPECT_EQ(in.readLine(), q("rest, of line"));
    EXPECT_TRUE(in.atEnd());
}

TEST(VbInput, DelimitersAndEmptyFields)
{
    {
        SCOPED_TRACE("a blank ends a number but not a text");
        // The blank makes 1 and 2 separate numbers, whereas Val would join them to 12. In a text
        // the inner blanks stay and those before the comma are dropped.
        InputReader in(q("1 2,3\nabc  def  ,x\n"));
        EXPECT_EQ(in.readNumber(), 1);
        EXPECT_EQ(in.readNumber(), 2);
        EXPECT_EQ(in.readNumber(), 3);
        EXPECT_EQ(in.readText(), q("abc  def"));
        EXPECT_EQ(in.readText(), q("x"));
        EXPECT_TRUE(in.atEnd());
    }
    {
        SCOPED_TRACE("empty fields read as empty text and 0");
        // Each comma closes an empty field. The lone carriage return counts as a line end, so
        // nothing is left after the 5.
        InputReader in(q(",,5\r"));
        EXPECT_EQ(in.readText(), QString());
        EXPECT_EQ(in.readNumber(), 0);
        EXPECT_EQ(in.readNumber(), 5);
        EXPECT_TRUE(in.atEnd());
    }
    {
        SCOPED_TRACE("a quoted number and a last line without its end");
        // The quotes are taken off before the number is read, and the final 9 is ended by the end
        // of the input.
        InputReader in(q("\"12.5\",\"a\"\r\n9"));
        EXPECT_EQ(in.readNumber(), 12.5);
        EXPECT_EQ(in.readText(), q("a"));
        EXPECT_EQ(in.readNumber(), 9);
        EXPECT_TRUE(in.atEnd());
    }
    {
        SCOPED_TRACE("line input keeps blanks and quotes");
        // Unlike readText, this takes the line as it stands, with leading blanks, quotes and
        // commas. The empty line between the two line ends is a line of its own and must not be
        // skipped.
        InputReader in(q("  \"a\", b\r\n\r\nc"));
        EXPECT_EQ(in.readLine(), q("  \"a\", b"));
        EXPECT_EQ(in.readLine(), QString());
        EXPECT_EQ(in.readLine(), q("c"));
        EXPECT_TRUE(in.atEnd());
    }
}

// These values are finite themselves; only the multiplication by 100 overflows. The result is
// empty text, unlike the INF that an infinite value gives under a number pattern.
TEST(VbFormat, ValuesBeyondTheDoubleRangeGiveNoDigits)
{
    // The percent scaling of the largest double leaves the range: no digits, and no crash.
    EXPECT_EQ(vb::Format(1.7976931348623157e308, QStringLiteral("###%")), QString());
    EXPECT_EQ(vb::Format(-1.7976931348623157e308, QStringLiteral("0.0%")), QString());
    // An ordinary value under the same pattern shows that the empty results come from the overflow
    // and not from the pattern.
    EXPECT_EQ(vb::Format(0.125, QStringLiteral("0.0%")), QStringLiteral("12.5%"));
}

// Only the plain blank is removed. QString::trimmed() could not stand in, since it also takes
// tabs, line ends and no-break spaces. Trimming stops at the first other character, so "  \tx  "
// keeps its tab.
TEST(VbText, TrimsRemoveBlanksOnlyAtTheirEnds)
{
    struct Case {
        const char* name;
        const char* text;
        const char* trim;
        const char* ltrim;
        const char* rtrim;
    };
    const Case cases[] = {
        { "padding both sides", "  RX 12   ", "RX 12", "RX 12   ", "  RX 12" },
        { "inner blanks stay", "a  b", "a  b", "a  b", "a  b" },
        { "tabs stay", "\t x \t", "\t x \t", "\t x \t", "\t x \t" },
        { "tab behind the blanks", "  \tx  ", "\tx", "\tx  ", "  \tx" },
        { "line ends stay", " x\r\n ", "x\r\n", "x\r\n ", " x\r\n" },
        { "no-break space stays", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0",
            "\xC2\xA0x\xC2\xA0" },
        { "blanks only", "    ", "", "", "" },
        { "nothing to trim", "785-10", "785-10", "785-10", "785-10" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Trim(q(c.text)), q(c.trim));
        EXPECT_EQ(LTrim(q(c.text)), q(c.ltrim));
        EXPECT_EQ(RTrim(q(c.text)), q(c.rtrim));
    }
    // A text of blanks trims to an empty text, not to a Null, which a bound parameter would
    // store as Null; a Null stays Null.
    for (const auto& trim : { Trim, LTrim, RTrim }) {
        // The table above cannot catch this, because == holds between a null and an empty QString;
        // only isNull() tells them apart.
        EXPECT_FALSE(trim(q("   ")).isNull());
        EXPECT_TRUE(trim(QString()).isNull());
    }
}
