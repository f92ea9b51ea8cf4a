/*
 * Checks the text helpers by comparing returned strings and flags with fixed expectations: file
 * existence, character filtering, replacement, inch fractions and decimal text. Most tests walk a
 * table of named rows, and the row name goes into a scoped trace so that a failure tells which row
 * broke. The file test builds a real folder first, and the filter tests also read the log of
 * message boxes kept by the test support. The decimal tests pass the comma setting as an argument
 * where they need both kinds of locale.
 */
#include "shell/text_helpers.h"

#include "support/test_support.h"

#include "platform/message_service.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using testing_support::messages;

namespace {
QString q(const char* text)
{
    return QString::fromUtf8(text);
}
} // namespace

TEST(FileExists, OrdinaryFilesOnlyAndEveryFailureIsFalse)
{
    testing_support::TempFolder folder;
    // The folders must exist before the loop below, because opening a QFile for writing creates
    // the file but not its parent directories.
    QDir(folder.path()).mkpath(QStringLiteral("zephal.dta/drawing"));
    for (const char* name : { "zephal.dta/drawing/BIDI.wmf", "zephal.dta/.Configed.Cfg" }) {
        QFile f(folder.file(q(name)));
        // Stops the test if a file can't be made; otherwise the hidden_file row would pass merely
        // because nothing was there.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The folder and hidden_file rows name things that do exist, so their false comes from what
    // they are, not from absence. The first row differs from the created path in both separators
    // and letter case, yet must be found.
    struct Case {
        const char* name;
        QString path;
        bool exists;
    } cases[] = {
        { "file_with_backslashes_in_other_case", folder.path() + q("\\ZEPHAL.DTA\\drawing\\bidi.WMF"), true },
        { "folder", folder.file(q("zephal.dta/drawing")), false },
        { "hidden_file", folder.file(q("zephal.dta/.Configed.Cfg")), false },
        { "missing", folder.file(q("zephal.dta/drawing/none.wmf")), false },
        { "characters_names_cannot_hold", folder.file(q("zephal.dta/drawing/BI?DI.wmf")), false },
        { "empty", QString(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileExists(c.path), c.exists);
    }
}

TEST(FilterCharacters, KeepsTheAllowedCharactersInOrder)
{
    // The result follows the order of the text, not of the allowed set: "3x2y1" filtered by "123"
    // loses x and y and gives "321".
    struct Case {
        const char* name;
        const char* text;
        const char* allowed;
        const char* expected;
    } cases[] = {
        { "digits_of_a_model", "R-12a", "0123456789", "12" },
        { "empty_text", "", "0123456789", "" },
        { "letter_case_counts", "AbCa", "a", "a" },
        { "nothing_allowed", "abc", "", "" },
        { "order_of_the_text", "3x2y1", "123", "321" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilterCharacters(q(c.text), q(c.allowed)), q(c.expected));
    }
    // None of the rows above, not even those with empty input, may raise a message box.
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST(FilterCharacters, TextsPastTheOriginalCounterAreRefusedWithABox)
{
    // 32766 characters is the longest text accepted, and it comes back whole.
    QString longest(32766, QLatin1Char('7'));
    EXPECT_EQ(FilterCharacters(longest, q("7")), longest);

    // The answer is queued before the call that shows the box. One more character makes 32767,
    // which yields an empty result instead of a shortened text.
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(FilterCharacters(longest + QLatin1Char('7'), q("7")), QString());
    // Exactly one box also proves that the call at the limit showed none. This has to be an
    // assertion that stops the test, since the lines below index the first entry.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text, q("The text has 32767 characters: at most 32766 can be filtered."));
    EXPECT_EQ(messages().shown()[0].caption, platform::applicationTitle());
    EXPECT_EQ(messages().shown()[0].buttons(), platform::MsgOk);
    EXPECT_EQ(messages().shown()[0].icon(), 0);
}

TEST(ReplaceAll, ReplacesUntilNoneIsLeftAndChangesTheCallersText)
{
    // Replacing goes on over text already changed: "abb" becomes "ab", which holds "ab" again and
    // becomes "a". A refused call leaves the text as it was.
    struct Case {
        const char* name;
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    } cases[] = {
        { "join_makes_a_new_occurrence", "abb", "ab", "a", "a" },
        { "every_asterisk", "XQ*D*-***", "*", "J", "XQJDJ-JJJ" },
        { "letter_to_code", "BxC", "x", "FAN", "BFANC" },
        { "none_present", "VJNDB", "*", "J", "VJNDB" },
        { "letter_case_counts", "aA", "a", "b", "bA" },
        { "to_nothing", "a-b-c", "-", "", "abc" },
        // refused: these would never end
        { "empty_search", "abc", "", "x", "abc" },
        { "replacement_holds_search", "a*b", "*", "**", "a*b" },
        { "replacement_equals_search", "a*b", "*", "*", "a*b" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh variable for each row, because ReplaceAll changes its argument; both the
        // returned text and the variable must hold the result.
        QString text = q(c.text);
        EXPECT_EQ(ReplaceAll(text, q(c.search), q(c.replacement)), q(c.expected));
        EXPECT_EQ(text, q(c.expected));
    }
}

TEST(InchesToFraction, WholeHyphenSixteenth)
{
    // The whole part and the rest are joined by a hyphen, and sixteenths are reduced: 2.5 has the
    // rest 8/16, written "2-1/2". A rest that is no sixteenth stays decimal, as in "1-0.3". 0.33
    // alone counts as a third, but in doubles 1.33 - 1 is not exactly 0.33, and that row expects
    // "1-0.33".
    struct Case {
        const char* name;
        double value;
        const char* expected;
    } cases[] = {
        { "two_and_a_half", 2.5, "2-1/2" },
        { "five_sixteenths", 1.3125, "1-5/16" },
        { "three_quarters", 0.75, "3/4" },
        { "whole", 3, "3" },
        { "zero", 0, "" },
        { "third_below_one", 0.33, "1/3" },
        { "third_above_one_is_decimal", 1.33, "1-0.33" },
        { "not_a_sixteenth", 1.3, "1-0.3" },
        { "fifteen_sixteenths", 2.9375, "2-15/16" },
        { "bearing_shaft", 2.6875, "2-11/16" },
        { "decimal_below_one", 0.3, "0.3" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InchesToFraction(c.value), q(c.expected));
    }
    // Text and whole numbers are accepted too. Text that is no number gives an empty string, the
    // same as zero does.
    EXPECT_EQ(InchesToFraction(q("1.4375")), q("1-7/16"));
    EXPECT_EQ(InchesToFraction(q("abc")), QString());
    EXPECT_EQ(InchesToFraction(4), q("4"));
    // a Single counts by its own digits: 0.33f is not the double 0.33 until written and read back
    EXPECT_EQ(InchesToFraction(0.33f), q("1/3"));
    // 1.0625 is exact in binary, so here the float and the double are the same value.
    EXPECT_EQ(InchesToFraction(1.0625f), q("1-1/16"));
}

TEST(DecimalText, CommaLocale)
{
    using namespace text_helpers_detail;
    // With the comma setting on, blanks go and just the first comma turns into a point, so
    // "1,234,5" keeps its second comma. With it off, the text passes through unchanged, blanks
    // included.
    struct Case {
        const char* name;
        const char* text;
        bool comma;
        const char* expected;
    } normalize[] = {
        { "comma_to_point", "1,5", true, "1.5" },
        { "blanks_removed", " 2,25 ", true, "2.25" },
        { "only_the_first_comma", "1,234,5", true, "1.234,5" },
        { "no_comma_blanks_removed", " 7 ", true, "7" },
        { "point_locale_untouched", " 2,25 ", false, " 2,25 " },
    };
    for (const Case& c : normalize) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormalizeDecimalText(q(c.text), c.comma), q(c.expected));
    }
    // Round trip: 0.75 is written as "0,75" and normalized back to "0.75".
    EXPECT_EQ(NormalizeDecimalText(PlatformNumberText(0.75, true), true), q("0.75"));

    // The number at the start of the text is read and written anew, which drops trailing zeros and
    // the " hp"; text without a number gives "0".
    struct FormatCase {
        const char* name;
        const char* text;
        const char* expected;
    } formats[] = {
        { "trailing_zero_dropped", "1.50", "1.5" },
        { "not_a_number", "abc", "0" },
        { "leading_number", "3.25 hp", "3.25" },
        { "negative", "-0.5", "-0.5" },
    };
    // Input with a point must give the same result under both settings, so each row runs twice and
    // the trace names the setting.
    for (bool comma : { false, true }) {
        for (const FormatCase& c : formats) {
            SCOPED_TRACE(std::string(c.name) + (comma ? " comma" : " point"));
            EXPECT_EQ(FormatWithDecimalPoint(q(c.text), comma), q(c.expected));
        }
    }
    EXPECT_EQ(PlatformNumberText(0.75, true), q("0,75"));
}

TEST(DecimalText, PublicFormsWritePointsForNumbersAndSingles)
{
    EXPECT_EQ(FormatWithDecimalPoint(0.75), q("0.75"));
    EXPECT_EQ(FormatWithDecimalPoint(q("1.50")), q("1.5"));
    // Widened to double, 0.33f would show extra digits (0.3300000131...), so a float has to be
    // written with its own precision.
    EXPECT_EQ(FormatWithDecimalPoint(0.33f), q("0.33"));
    EXPECT_EQ(FormatWithDecimalPoint(2), q("2"));
    EXPECT_EQ(NormalizeDecimalText(7.5f), q("7.5"));
    // The sum is 0.30000000000000004 as a double; the text must be rounded to fewer digits than
    // the full 17 to give "0.3".
    EXPECT_EQ(NormalizeDecimalText(0.1 + 0.2), q("0.3"));
    EXPECT_EQ(NormalizeDecimalText(10), q("10"));
}
