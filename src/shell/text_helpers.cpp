/*
 * Turns numbers into text with "." as decimal point, writes inches as fractions, and filters or
 * replaces characters. The numeric overloads convert their value to text first and then call the
 * text overload, so each conversion rule stands in one place. The public decimal helpers ask the
 * system locale and hand the answer to their namesakes in text_helpers_detail, which take it as a
 * parameter and so give the same result on any machine.
 */
#include "shell/text_helpers.h"

#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <QLocale>

#include <cmath>

namespace {

// The longest text the filter takes; a longer one is refused with a box (text_helpers.h).
constexpr int kLongestFilteredText = 32766;

struct Sixteenth {
    double remainder;
    const char* text;
};

// Exact comparisons: the sixteenths are exact in binary whatever the whole part; 0.33 matches
// only below 1, since 1.33 - 1 is not exactly 0.33.
const Sixteenth kFractions[] = {
    { 0.0625, "1/16" },
    { 0.125, "1/8" },
    { 0.1875, "3/16" },
    { 0.25, "1/4" },
    { 0.3125, "5/16" },
    { 0.33, "1/3" },
    { 0.375, "3/8" },
    { 0.4375, "7/16" },
    { 0.5, "1/2" },
    { 0.5625, "9/16" },
    { 0.625, "5/8" },
    { 0.6875, "11/16" },
    { 0.75, "3/4" },
    { 0.8125, "13/16" },
    { 0.875, "7/8" },
    { 0.9375, "15/16" },
};

// Empty for a remainder of 0, which the caller takes as the sign to write no hyphen. A remainder
// that equals no table entry falls through to its decimal text.
QString fractionText(double remainder)
{
    if (remainder == 0.0)
        return QString();
    for (const Sixteenth& f : kFractions)
        if (f.remainder == remainder)
            return QString::fromLatin1(f.text);
    return vb::CStr(remainder);
}

} // namespace

bool FileExists(const QString& path)
{
    return platform::fileExists(path);
}

QString FilterCharacters(const QString& text, const QString& allowed)
{
    if (text.size() > kLongestFilteredText) {
        platform::MsgBox(QStringLiteral("The text has %1 characters: at most %2 can be filtered.")
                             .arg(text.size())
                             .arg(kLongestFilteredText),
            platform::MsgOk);
        // The same empty text comes back when no character is allowed, so only the box tells a
        // refusal from an empty result.
        return QString();
    }
    QString kept;
    for (QChar c : text)
        if (allowed.contains(c, Qt::CaseSensitive))
            kept += c;
    return kept;
}

QString ReplaceAll(QString& text, const QString& search, const QString& replacement)
{
    if (search.isEmpty() || replacement.contains(search, Qt::CaseSensitive))
        return text;
    // Searching from 0 again also finds a match that begins before the replaced place: removing
    // "ab" from "aabb" leaves "ab", which the next pass removes.
    int at = text.indexOf(search, 0, Qt::CaseSensitive);
    while (at >= 0) {
        text.replace(at, search.size(), replacement);
        at = text.indexOf(search, 0, Qt::CaseSensitive);
    }
    return text;
}

QString InchesToFraction(const QString& text)
{
    double value = vb::Val(text);
    double whole = std::floor(value);
    double remainder = value - whole;
    QString wholeText = vb::CStr(whole);
    QString fraction = fractionText(remainder);
    // Tested before the empty fraction, so 0.75 gives "3/4" without "0-", and 0 gives an empty
    // text, not "0".
    if (whole == 0.0)
        return fraction;
    if (fraction.isEmpty())
        return wholeText;
    return wholeText + QLatin1Char('-') + fraction;
}

QString InchesToFraction(double value)
{
    return InchesToFraction(vb::CStr(value));
}
QString InchesToFraction(float value)
{
    // The short text matters for the exact match: 0.33 held as a float widens to about 0.330000013
    // and would miss the 1/3 entry, while its text "0.33" reads back as the table's double.
    return InchesToFraction(vb::CStrSingle(value));
}
QString InchesToFraction(int value)
{
    return InchesToFraction(vb::CStr(value));
}

QString NormalizeDecimalText(const QString& text)
{
    return text_helpers_detail::NormalizeDecimalText(text, text_helpers_detail::SystemLocaleUsesComma());
}

// The program's own number-to-text conversion always writes ".", so a number's text needs no
// change; it still goes the same way as a text.
QString NormalizeDecimalText(double value)
{
    return NormalizeDecimalText(vb::CStr(value));
}
QString NormalizeDecimalText(float value)
{
    return NormalizeDecimalText(vb::CStrSingle(value));
}
QString NormalizeDecimalText(int value)
{
    return NormalizeDecimalText(vb::CStr(value));
}

QString FormatWithDecimalPoint(const QString& text)
{
    return text_helpers_detail::FormatWithDecimalPoint(text, text_helpers_detail::SystemLocaleUsesComma());
}

QString FormatWithDecimalPoint(double value)
{
    return FormatWithDecimalPoint(vb::CStr(value));
}
QString FormatWithDecimalPoint(float value)
{
    return FormatWithDecimalPoint(vb::CStrSingle(value));
}
QString FormatWithDecimalPoint(int value)
{
    return FormatWithDecimalPoint(vb::CStr(value));
}

namespace text_helpers_detail {

QString NormalizeDecimalText(const QString& platformText, bool localeUsesComma)
{
    if (!localeUsesComma)
        return platformText;
    QString text = platformText;
    // Only the first comma changes: "1,5" becomes "1.5", but "1,234,5" becomes "1.234,5".
    int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return vb::Trim(text); // blanks only, not tabs or line ends
}

QString FormatWithDecimalPoint(const QString& text, bool localeUsesComma)
{
    // With a comma locale "1.50" is read as 1.5, written "1,5" and turned back into "1.5", so both
    // locales end with the same text.
    QString written = PlatformNumberText(vb::Val(text), localeUsesComma);
    if (localeUsesComma)
        written.replace(QLatin1Char(','), QLatin1Char('.'));
    return written;
}

QString PlatformNumberText(double value, bool localeUsesComma)
{
    QString text = vb::CStr(value);
    if (localeUsesComma)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

bool SystemLocaleUsesComma()
{
    return QLocale::system().decimalPoint() == QLatin1String(",");
}

} // namespace text_helpers_detail
