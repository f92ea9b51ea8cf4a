#pragma once
// Small text, number and file helpers shared by the windows of the fan program. None holds state.
//
// Numbers become text with "." as the decimal point whatever the locale: the catalogue's texts,
// the queries and the stored files all use ".", and the helpers below exist so that a number put
// into one of them never carries the locale's comma.

#include <QString>

// True when the path names an existing ordinary file (found without regard to letter case, "\"
// or "/" between the parts); a folder, a hidden file, a name with characters that file names
// cannot hold, and every failure of the look-up give False.
bool FileExists(const QString& path);

// The characters of the text that occur in `allowed` (letter case counts), in their order:
// ("R-12a", "0123456789") gives "12". A text of more than 32,766 characters is refused with the
// box "The text has 32767 characters: at most 32766 can be filtered." (OK, no icon, the program's
// title) and the empty text.
QString FilterCharacters(const QString& text, const QString& allowed);

// Replaces every occurrence of `search` by `replacement`, the search starting again at the front
// after each replacement, so that an occurrence made by a join is replaced too ("abb", "ab", "a"
// gives "a"). The caller's text is changed as well as returned. An empty search text, or a
// replacement that holds the search text, would never end: such a call is refused and leaves the
// text unchanged.
QString ReplaceAll(QString& text, const QString& search, const QString& replacement);

// Inches as the catalogue writes them: a whole number, "-" and a sixteenth ("2-1/2", "1-5/16",
// "3/4", "3", "" for 0); a remainder that is no sixteenth is written as a decimal ("1-0.3"), and
// exactly 0.33 below 1 is "1/3" (one-third horsepower motors). A single-precision value counts
// by its 7-digit text (0.33 stays 0.33); a text is read by the leading-number rule.
QString InchesToFraction(double value);
QString InchesToFraction(float value);
QString InchesToFraction(int value);
QString InchesToFraction(const QString& text);

// A number, or a number's text, as it goes into a query or a stored text: with a locale whose
// decimal point is a comma, the first comma becomes "." and the blanks around are removed;
// otherwise the text comes back untouched.
QString NormalizeDecimalText(double value);
QString NormalizeDecimalText(float value);
QString NormalizeDecimalText(int value);
QString NormalizeDecimalText(const QString& text);

// The number read from the value (by the leading-number rule for a text), written in its
// shortest form with "." as decimal point: "1.50" gives "1.5", "abc" gives "0".
QString FormatWithDecimalPoint(double value);
QString FormatWithDecimalPoint(float value);
QString FormatWithDecimalPoint(int value);
QString FormatWithDecimalPoint(const QString& text);

namespace text_helpers_detail {
// The two conversions for a given locale. `platformText` is the value as the platform's
// number-to-text conversion wrote it (with the locale's decimal point), or the caller's text.
QString NormalizeDecimalText(const QString& platformText, bool localeUsesComma);
QString FormatWithDecimalPoint(const QString& text, bool localeUsesComma);
// The platform's number-to-text conversion in a locale: CStr with a comma when the locale uses one.
QString PlatformNumberText(double value, bool localeUsesComma);
bool SystemLocaleUsesComma();
} // namespace text_helpers_detail
