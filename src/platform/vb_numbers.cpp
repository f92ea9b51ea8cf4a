/*
 * Converts between texts, numbers and dates by the rules of Visual Basic's Val, CInt, Str, Format
 * and Input #, whatever the process locale. Reading strips blanks and parses the leading number;
 * plain writing uses 7 significant digits for a Single and 15 for a Double. Formatting picks a
 * named form, a date pattern or a section of a number pattern, rounds a decimal text of the value
 * and lays its digits into the pattern's tokens. Dates and numbers meet as serials, days counted
 * from 30 December 1899. The input reader keeps one position in its text, which each read moves
 * past the delimiter.
 */
#include "platform/vb_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace vb {

namespace {

// ---------------------------------------------------------------------------------------------
// Reading numbers

// Val drops these wherever they stand ("1 000" reads 1000); a carriage return is not among them.
bool isValBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Compares the range directly: std::isdigit depends on the C locale and is undefined for a
// negative char, which the bytes of a non-ASCII text can be.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// &H and &O literals have fixed integer widths: up to four hex digits make an Integer,
// so "&HFFFF" is -1; up to eight make a Long.
double radixValue(const std::string& s, size_t i)
{
    // Octal holds when no letter follows the ampersand, so "&17" reads 15 just as "&O17" does.
    int base = 8;
    if (i < s.size() && (s[i] == 'H' || s[i] == 'h')) {
        base = 16;
        ++i;
    } else if (i < s.size() && (s[i] == 'O' || s[i] == 'o')) {
        ++i;
    }
    // 64 bits wide, so that one more digit on a value that still fits 32 bits cannot wrap before
    // the limit is tested.
    uint64_t value = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        int digit = -1;
        char c = s[i];
        if (isDigit(c))
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // The first character that is no digit of the base ends the literal: "&O18" reads 1.
        if (digit < 0 || digit >= base)
            break;
        value = value * uint64_t(base) + uint64_t(digit);
        any = true;
        if (value > 0xFFFFFFFFull)
            return 0.0; // beyond a Long: an overflow, no figure comes of it
    }
    if (!any)
        return 0.0;
    // The width follows from the value and not from the count of digits written: "&H0000FFFF" is
    // -1 as well, and "&H8000" is -32768.
    if (value <= 0xFFFFull)
        return double(int16_t(uint16_t(value)));
    // From 0x10000 up the 32 bits are taken as signed: "&H10000" is 65536 and "&HFFFFFFFF" is -1.
    return double(int32_t(uint32_t(value)));
}

// The leading number of an ASCII text without blanks, as Val reads it.
double leadingNumber(const std::string& s)
{
    size_t i = 0;
    // Tested before the sign, so a radix literal cannot carry one: "-&H10" finds no digit after
    // the minus and reads 0.
    if (i < s.size() && s[i] == '&')
        return radixValue(s, i + 1);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // The number is rebuilt in the form from_chars accepts. That takes no leading plus and no D
    // exponent, so the sign is kept apart and "1D3" becomes "1e3".
    std::string number;
    size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits)
        number.push_back(s[i]);
    if (i < s.size() && s[i] == '.') {
        number.push_back('.');
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++digits)
            number.push_back(s[i]);
    }
    // Digits on both sides of the point are counted together: ".5" and "5." are numbers, while "."
    // or a lone sign reads 0.
    if (digits == 0)
        return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // Looks ahead with its own index, and the exponent joins the number only once a digit is
        // found: "5E+" reads 5.
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent.push_back(s[j++]);
        if (j < s.size() && isDigit(s[j])) {
            for (; j < s.size() && isDigit(s[j]); ++j)
                exponent.push_back(s[j]);
            number += exponent;
        }
    }
    double value = 0.0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc())
        return 0.0; // beyond the range of a Double, or too small to hold
    return negative ? -value : value;
}

// ---------------------------------------------------------------------------------------------
// Writing numbers

// printf would follow the process locale's decimal point; to_chars never does.
std::string toChars(double value, std::chars_format format, int precision)
{
    // Callers ask for at most 15 significant digits in general or scientific form, so the text is
    // far shorter than the buffer and to_chars cannot run out of room.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    std::string text(buffer, result.ptr);
    // Besides being the form shown to the user, the capital E is what fixedDigits searches for to
    // find the exponent.
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    return text;
}

QString generalText(double value, int significant)
{
    if (value == 0.0)
        return QStringLiteral("0"); // no "-0"
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // The general form drops trailing zeros and turns to an exponent below 1E-04 or when the whole
    // part needs more than the significant digits. With 15 digits, 0.1 + 0.2 gives "0.3" and 1e15
    // gives "1E+15".
    return QString::fromStdString(toChars(value, std::chars_format::general, significant));
}

// Str: a blank in the sign's place and no zero before the point.
QString signPositionText(QString text)
{
    // The sign comes off first so that the "0." test sees the start of the digits: "-0.5" becomes
    // "-.5" and "0.5" becomes " .5".
    bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return (negative ? QLatin1String("-") : QLatin1String(" ")) + text;
}

// The digits of |value| in fixed notation, from its decimal text of `significant` digits,
// rounded half away from zero to `decimals` places. intPart has no leading zeros ("" for 0).
struct FixedDigits {
    std::string intPart;
    std::string fracPart;
    // Asked after rounding, so a value that rounds away counts as zero and gets no minus: -0.001
    // under "0.00" shows "0.00".
    bool isZero() const { return intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos; }
};

// Rounds the decimal text and not the binary value. For 2.675 with 15 digits and 2 places the text
// is 2.67500000000000E+00, the split gives "2" and "67500000000000", the digit after the second
// place is 5, and the result is 2.68. Round gives 2.67 for the same value. The magnitude must be
// finite and not negative.
FixedDigits fixedDigits(double magnitude, int significant, int decimals)
{
    std::string text = toChars(magnitude, std::chars_format::scientific, significant - 1);
    size_t e = text.find('E');
    std::string mantissa;
    for (size_t i = 0; i < e; ++i)
        if (isDigit(text[i]))
            mantissa.push_back(text[i]);
    int exponent = std::atoi(text.c_str() + e + 1);

    FixedDigits d;
    // Zero leaves early with an empty intPart and exactly as many zeros as places, the same shape
    // the normal path returns.
    if (mantissa.find_first_not_of('0') == std::string::npos) {
        d.fracPart.assign(size_t(decimals), '0');
        return d;
    }
    // In scientific form exponent + 1 digits stand before the point: 1234.5 has exponent 3, so
    // four digits are whole. A number longer than its significant digits is filled with zeros, as
    // 1E+20 grows from 15 digits to 21.
    if (exponent >= 0) {
        size_t whole = size_t(exponent) + 1;
        if (mantissa.size() < whole)
            mantissa.append(whole - mantissa.size(), '0');
        d.intPart = mantissa.substr(0, whole);
        d.fracPart = mantissa.substr(whole);
    } else {
        // A negative exponent puts -exponent - 1 zeros before the mantissa: 0.05 has exponent -2
        // and gives the fraction "05000...".
        d.fracPart = std::string(size_t(-exponent - 1), '0') + mantissa;
    }
    // One digit more than the places asked for must exist, because the rounding below reads it.
    if (d.fracPart.size() < size_t(decimals) + 1)
        d.fracPart.append(size_t(decimals) + 1 - d.fracPart.size(), '0');
    bool roundUp = d.fracPart[size_t(decimals)] >= '5';
    d.fracPart.resize(size_t(decimals));
    if (roundUp) {
        // Both parts are joined so that a carry can cross the point. 9.995 at two places gives
        // "999", which turns to "000" and then "1000", that is 10.00. With no places, 0.5 leaves
        // an empty text here, and the inserted 1 becomes the whole result.
        std::string all = d.intPart + d.fracPart;
        int i = int(all.size()) - 1;
        while (i >= 0 && all[size_t(i)] == '9')
            all[size_t(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[size_t(i)];
        // Split again counting from the right, since the carry may have made the text one digit
        // longer.
        d.intPart = all.substr(0, all.size() - size_t(decimals));
        d.fracPart = all.substr(all.size() - size_t(decimals));
    }
    size_t firstNonZero = d.intPart.find_first_not_of('0');
    d.intPart = firstNonZero == std::string::npos ? std::string() : d.intPart.substr(firstNonZero);
    return d;
}

// ---------------------------------------------------------------------------------------------
// Number patterns

struct PatternToken {
    // Zero and Hash each stand for one digit and carry no text; a Literal is shown as it is.
    enum Kind { Literal, Zero, Hash } kind;
    QString text;
};

// One section of a number pattern, split at its point. grouping records that a comma stood
// somewhere before the point, not where. percent counts the signs outside quotes and escapes, and
// each of them multiplies the value by 100.
struct NumberSection {
    std::vector<PatternToken> intTokens;
    std::vector<PatternToken> fracTokens;
    bool point = false;
    bool grouping = false;
    int percent = 0;
};

// Cuts the pattern at semicolons that are neither quoted nor escaped. Quotes and backslashes stay
// in the pieces, because parseNumberSection resolves them.
QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        // An escaped pair is copied whole, so "\;" does not cut the pattern; the loop also steps
        // past an escaped quote before it could switch the quoting.
        if (!quoted && c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last piece has no semicolon behind it. Adding it even when empty means the list has at
    // least one section, which formatNumber relies on when it takes sections[0].
    sections << current;
    return sections;
}

NumberSection parseNumberSection(const QString& text)
{
    NumberSection section;
    // Tokens go to the side of the point being read at that moment, so in "0.0 kg" the text " kg"
    // belongs to the fraction and follows its digits.
    auto literal = [&section](const QString& s) {
        auto& tokens = section.point ? section.fracTokens : section.intTokens;
        tokens.push_back({ PatternToken::Literal, s });
    };
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('"')) {
            int end = text.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote takes the rest of the section as its text.
            if (end < 0)
                end = text.size();
            literal(text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < text.size())
                literal(QString(text[++i]));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            auto& tokens = section.point ? section.fracTokens : section.intTokens;
            tokens.push_back({ c == QLatin1Char('0') ? PatternToken::Zero : PatternToken::Hash, QString() });
        } else if (c == QLatin1Char('.') && !section.point) {
            // The first point splits the section; a later one falls through to the last branch and
            // is shown as a literal.
            section.point = true;
        } else if (c == QLatin1Char(',') && !section.point) {
            section.grouping = true;
        } else if (c == QLatin1Char(',')) {
            // a comma among the decimals means nothing
        } else {
            // A percent sign does two things: it scales the value and it is shown.
            if (c == QLatin1Char('%'))
                ++section.percent;
            literal(QString(c));
        }
    }
    return section;
}

bool isPlaceholder(const PatternToken& t)
{
    return t.kind != PatternToken::Literal;
}

QString groupThousands(const QString& digits)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in "1234567"
        // before the 2 (six left) and before the 5 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

QString formatIntegerPart(std::vector<PatternToken> tokens, const std::string& digitsIn, bool grouping)
{
    int placeholders = 0;
    for (const auto& t : tokens)
        placeholders += isPlaceholder(t) ? 1 : 0;
    // tokens is a copy, so the place added here does not reach the caller's section. With it ".00"
    // shows 12.5 as "12.50" instead of losing the 12.
    if (placeholders == 0) {
        // integer digits beyond the pattern are all shown, just before the point
        tokens.push_back({ PatternToken::Hash, QString() });
        placeholders = 1;
    }
    // '0' placeholders show a zero where the number has no digit
    int firstZero = -1, index = 0;
    // index counts places and skips literals, so firstZero is the rank of the first '0' among the
    // places and not its position in tokens.
    for (const auto& t : tokens) {
        if (t.kind == PatternToken::Zero && firstZero < 0)
            firstZero = index;
        index += isPlaceholder(t) ? 1 : 0;
    }
    QString digits = QString::fromLatin1(digitsIn.c_str());
    // From the first '0' on, '#' places are filled as well: "#0##" has four places with the '0' at
    // rank 1, so at least three digits are shown and 5 becomes "005".
    if (firstZero >= 0 && digits.size() < placeholders - firstZero)
        digits = QString(placeholders - firstZero - digits.size(), QLatin1Char('0')) + digits;

    QString out;
    if (grouping) {
        // literals before the first placeholder, the grouped digits, then the other literals
        bool placed = false;
        for (const auto& t : tokens) {
            if (!isPlaceholder(t)) {
                out += t.text;
            } else if (!placed) {
                out += groupThousands(digits);
                placed = true;
            }
        }
        return out;
    }
    // without grouping, digits fill the placeholders from the right and the leftmost takes the rest
    int remaining = digits.size();
    int seen = 0;
    for (int i = int(tokens.size()) - 1; i >= 0; --i) {
        const auto& t = tokens[size_t(i)];
        if (!isPlaceholder(t)) {
            out.prepend(t.text);
            continue;
        }
        ++seen;
        if (seen == placeholders) {
            out.prepend(digits.left(remaining));
            remaining = 0;
        } else if (remaining > 0) {
            // A place with no digit left adds nothing, which is how an unused '#' disappears.
            out.prepend(digits[remaining - 1]);
            --remaining;
        }
    }
    return out;
}

// frac must hold one digit for each place in tokens, since both loops index it by place.
// formatSection counts the places the same way before it calls fixedDigits.
QString formatFractionPart(const std::vector<PatternToken>& tokens, const std::string& frac)
{
    std::vector<int> placeholderAt;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (isPlaceholder(tokens[i]))
            placeholderAt.push_back(int(i));
    // trailing '#' places drop their zeros
    size_t shown = placeholderAt.size();
    // Stops at the first '0' place or at a digit other than zero: "0.0##" shows 1.5 as "1.5" and 2
    // as "2.0".
    while (shown > 0 && tokens[size_t(placeholderAt[shown - 1])].kind == PatternToken::Hash
        && frac[shown - 1] == '0')
        --shown;
    QString out;
    size_t digit = 0;
    for (const auto& t : tokens) {
        if (!isPlaceholder(t)) {
            out += t.text;
            continue;
        }
        if (digit < shown)
            out += QLatin1Char(frac[digit]);
        // Counted for dropped places too, so digits and places stay in step; literals are shown
        // even among dropped places.
        ++digit;
    }
    return out;
}

// Expects a magnitude without its sign. The sign comes from withMinus or from the section's own
// literals, such as the parentheses of the Currency form.
QString formatSection(const NumberSection& section, double magnitude, int significant, bool withMinus)
{
    // The scaling comes before the rounding, so the places apply to the percentage: 0.256 under
    // "0%" becomes 25.6 and shows "26%".
    for (int i = 0; i < section.percent; ++i)
        magnitude *= 100.0;
    // A value that the percent scaling carries past the double range has no digits to show
    // (an overflow): the text is empty.
    if (!std::isfinite(magnitude))
        return QString();
    int decimals = 0;
    for (const auto& t : section.fracTokens)
        decimals += isPlaceholder(t) ? 1 : 0;
    FixedDigits d = fixedDigits(magnitude, significant, decimals);
    QString text = formatIntegerPart(section.intTokens, d.intPart, section.grouping);
    // The point belongs to the pattern and stays when all places after it are dropped: "0.##"
    // shows 5 as "5.".
    if (section.point)
        text += QLatin1Char('.');
    text += formatFractionPart(section.fracTokens, d.fracPart);
    // The minus stands before the whole section, literals included: -5 under "$0.00" shows
    // "-$5.00".
    if (withMinus && !d.isZero())
        text.prepend(QLatin1Char('-'));
    return text;
}

// ---------------------------------------------------------------------------------------------
// Named formats and dates

bool sameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The United States forms of the named number formats.
QString namedNumberPattern(const QString& name)
{
    // The second section shows the sign as parentheses: -1234.5 gives "($1,234.50)".
    if (sameText(name, "Currency"))
        return QStringLiteral("$#,##0.00;($#,##0.00)");
    if (sameText(name, "Fixed"))
        return QStringLiteral("0.00");
    if (sameText(name, "Standard"))
        return QStringLiteral("#,##0.00");
    if (sameText(name, "Percent"))
        return QStringLiteral("0.00%");
    // An empty text means the name is none of these, and callers use that as their test;
    // namedDatePattern answers the same way.
    return QString();
}

const char* const kMonths[] = { "January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December" };
// Begins with Sunday because Qt numbers the days 1 for Monday to 7 for Sunday: the number modulo 7
// is then the index here.
const char* const kDays[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };

QString namedDatePattern(const QString& name)
{
    if (sameText(name, "Long Date"))
        return QStringLiteral("dddd, mmmm dd, yyyy");
    if (sameText(name, "Medium Date"))
        return QStringLiteral("dd-mmm-yy");
    if (sameText(name, "Short Date"))
        return QStringLiteral("m/d/yyyy");
    // The "mm" in the time forms comes right after an hour, so parseDatePattern reads it as
    // minutes and not as a month.
    if (sameText(name, "Long Time"))
        return QStringLiteral("h:mm:ss AM/PM");
    if (sameText(name, "Medium Time"))
        return QStringLiteral("hh:mm AM/PM");
    if (sameText(name, "Short Time"))
        return QStringLiteral("hh:mm");
    return QString();
}

bool isGeneralDate(const QString& pattern)
{
    return sameText(pattern, "General Date") || sameText(pattern, "c");
}

// A pattern without digit placeholders that holds date letters is a date pattern.
bool isDatePattern(const QString& pattern)
{
    if (isGeneralDate(pattern) || !namedDatePattern(pattern).isEmpty())
        return true;
    // Names must be ruled out before the letters are looked at: "Fixed" holds a d and "Yes/No" a
    // y, and either would pass for a date pattern.
    if (!namedNumberPattern(pattern).isEmpty())
        return false;
    for (const char* name : { "General Number", "Scientific", "Yes/No", "True/False", "On/Off" })
        if (sameText(pattern, name))
            return false;
    bool quoted = false, dateLetter = false;
    for (int i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        // One digit place outside quotes and escapes settles it for a number, whatever letters
        // stand beside it: "0 days" is a number pattern.
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return false;
        if (QStringLiteral("dmyhnswqDMYHNSWQ").contains(c))
            dateLetter = true;
    }
    return dateLetter;
}

// count is the length of the letter run, 3 for "ddd", and selects the form shown. Literal and AmPm
// tokens leave it 0 and use text instead.
struct DateToken {
    enum Kind { Literal, Day, Month, Year, Hour, Minute, Second, Weekday, Quarter, AmPm, LongTime } kind;
    int count = 0;
    QString text; // literal text, or the AM/PM form as the pattern spells it
};

// Reads the pattern run by run: "dd-mmm-yy" becomes Day 2, "-", Month 3, "-", Year 2. A run of m
// is first taken as a month, and the last loop turns some into minutes, as that choice needs the
// tokens on both sides.
std::vector<DateToken> parseDatePattern(const QString& p)
{
    std::vector<DateToken> tokens;
    auto literal = [&tokens](const QString& s) { tokens.push_back({ DateToken::Literal, 0, s }); };
    for (int i = 0; i < p.size();) {
        QChar c = p[i];
        QChar lower = c.toLower();
        if (c == QLatin1Char('"')) {
            int end = p.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                end = p.size();
            literal(p.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < p.size())
                literal(QString(p[i + 1]));
            i += 2;
            continue;
        }
        // The AM/PM forms are tried before the letter runs, as their m would otherwise be read as
        // a month. The text is kept as spelled, so that "am/pm" shows small letters.
        if (p.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({ DateToken::AmPm, 0, p.mid(i, 5) });
            i += 5;
            continue;
        }
        if (p.mid(i, 4).compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0) {
            // Stored in the form with the slash because amPmText cuts the halves out by position.
            tokens.push_back({ DateToken::AmPm, 0, QStringLiteral("AM/PM") });
            i += 4;
            continue;
        }
        if (p.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({ DateToken::AmPm, 0, p.mid(i, 3) });
            i += 3;
            continue;
        }
        int run = 1;
        // Case does not break a run: "Mm" counts as two.
        while (i + run < p.size() && p[i + run].toLower() == lower)
            ++run;
        // A run that matches no case below stays a literal and is shown whole, as the "/" in "m/d"
        // is.
        DateToken::Kind kind = DateToken::Literal;
        switch (lower.unicode()) {
        case 'd':
            kind = DateToken::Day;
            break;
        case 'm':
            kind = DateToken::Month;
            break;
        case 'y':
            kind = DateToken::Year;
            break;
        case 'h':
            kind = DateToken::Hour;
            break;
        case 'n':
            kind = DateToken::Minute;
            break;
        case 's':
            kind = DateToken::Second;
            break;
        case 'w':
            kind = DateToken::Weekday;
            break;
        case 'q':
            kind = DateToken::Quarter;
            break;
        case 't':
            // Five of them stand for the long time; a run of another length stays literal.
            if (run == 5)
                kind = DateToken::LongTime;
            break;
        default:
            break;
        }
        if (kind == DateToken::Literal) {
            literal(p.mid(i, run));
        } else {
            tokens.push_back({ kind, run, QString() });
        }
        i += run;
    }
    // "m" and "mm" are minutes right after an hour or right before seconds
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Three or more letters ask for a month's name and are left alone.
        if (tokens[i].kind != DateToken::Month || tokens[i].count > 2)
            continue;
        // Literals are skipped on both sides, so the colon in "h:mm" does not hide the hour. In
        // "m/d/yyyy h:mm:ss" the first m has a day after it and stays a month, while the second
        // follows the hour and becomes minutes.
        auto previous = DateToken::Literal, next = DateToken::Literal;
        for (size_t j = i; j-- > 0;)
            if (tokens[j].kind != DateToken::Literal) {
                previous = tokens[j].kind;
                break;
            }
        for (size_t j = i + 1; j < tokens.size(); ++j)
            if (tokens[j].kind != DateToken::Literal) {
                next = tokens[j].kind;
                break;
            }
        if (previous == DateToken::Hour || next == DateToken::Second)
            tokens[i].kind = DateToken::Minute;
    }
    return tokens;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Declared ahead for generalDate, which stands before the definition.
QString formatDateTokens(const QDateTime& moment, const QString& pattern);

QString generalDate(const QDateTime& moment)
{
    // Day 0 of the serials is what a bare time carries as its date, so serial 0.5 shows "12:00:00
    // PM" alone. Serial 0 has neither part and shows as the date 12/30/1899.
    bool noDate = moment.date() == QDate(1899, 12, 30);
    bool noTime = moment.time() == QTime(0, 0);
    if (noDate && !noTime)
        return formatDateTokens(moment, QStringLiteral("h:mm:ss AM/PM"));
    if (noTime)
        return formatDateTokens(moment, QStringLiteral("m/d/yyyy"));
    return formatDateTokens(moment, QStringLiteral("m/d/yyyy h:mm:ss AM/PM"));
}

QString amPmText(const QString& form, bool afternoon)
{
    // Told apart by length: "A/P" has its letters at 0 and 2, "AM/PM" its pairs at 0 and 3.
    if (form.size() == 3) // A/P
        return QString(afternoon ? form[2] : form[0]);
    QString word = afternoon ? form.mid(3, 2) : form.left(2);
    return word;
}

QString formatDateTokens(const QDateTime& moment, const QString& pattern)
{
    std::vector<DateToken> tokens = parseDatePattern(pattern);
    // Settled before anything is written, because the AM/PM mark usually stands after the hour it
    // affects.
    bool twelveHour = false;
    for (const auto& t : tokens)
        twelveHour = twelveHour || t.kind == DateToken::AmPm;
    QDate date = moment.date();
    QTime time = moment.time();
    QString out;
    for (const auto& t : tokens) {
        switch (t.kind) {
        case DateToken::Literal:
            out += t.text;
            break;
        case DateToken::Day:
            // Five letters, or six and more, format the moment again with the short or long date.
            // That ends after one step, since neither of those patterns holds a run of five d.
            if (t.count == 1)
                out += QString::number(date.day());
            else if (t.count == 2)
                out += twoDigits(date.day());
            else if (t.count == 3)
                out += QString::fromLatin1(kDays[date.dayOfWeek() % 7]).left(3);
            else if (t.count == 4)
                out += QString::fromLatin1(kDays[date.dayOfWeek() % 7]);
            else if (t.count == 5)
                out += formatDateTokens(moment, namedDatePattern(QStringLiteral("Short Date")));
            else
                out += formatDateTokens(moment, namedDatePattern(QStringLiteral("Long Date")));
            break;
        case DateToken::Month:
            if (t.count == 1)
                out += QString::number(date.month());
            else if (t.count == 2)
                out += twoDigits(date.month());
            else if (t.count == 3)
                out += QString::fromLatin1(kMonths[date.month() - 1]).left(3);
            else
                out += QString::fromLatin1(kMonths[date.month() - 1]);
            break;
        case DateToken::Year:
            // Three letters give four digits as four do, and a single y gives the day of the year:
            // 1 February is 32.
            if (t.count >= 3)
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            else if (t.count == 2)
                out += twoDigits(date.year() % 100);
            else
                out += QString::number(date.dayOfYear());
            break;
        case DateToken::Hour: {
            int hour = time.hour();
            if (twelveHour) {
                // Midnight and noon both leave 0 here and show as 12; 13 shows as 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += t.count == 1 ? QString::number(hour) : twoDigits(hour);
            break;
        }
        case DateToken::Minute:
            out += t.count == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case DateToken::Second:
            out += t.count == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case DateToken::Weekday:
            if (t.count == 1) {
                out += QString::number(date.dayOfWeek() % 7 + 1); // 1 is Sunday
            } else {
                // weeks begin on Sunday; the week of 1 January is week 1
                int firstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7;
                // firstWeekday is the number of days of the first week that lie before 1 January.
                // If that day is a Wednesday (3), Saturday the 4th gives (3 + 3) / 7 + 1 = 1 and
                // Sunday the 5th gives (4 + 3) / 7 + 1 = 2.
                out += QString::number((date.dayOfYear() - 1 + firstWeekday) / 7 + 1);
            }
            break;
        case DateToken::Quarter:
            // Integer division: March gives 2 / 3 + 1 = 1 and April 3 / 3 + 1 = 2.
            out += QString::number((date.month() - 1) / 3 + 1);
            break;
        case DateToken::AmPm:
            out += amPmText(t.text, time.hour() >= 12);
            break;
        case DateToken::LongTime:
            out += formatDateTokens(moment, namedDatePattern(QStringLiteral("Long Time")));
            break;
        }
    }
    return out;
}

// significant also tells where the value came from: 7 marks a Single and selects CStrSingle for
// plain text, 15 a Double and CStr.
QString formatNumber(double value, const QString& patternIn, int significant)
{
    QString pattern = patternIn;
    // Under these patterns, as under digit patterns, an infinite value or a NaN shows as its word.
    // Under a date pattern it runs on to DateFromSerial, which returns an invalid moment and so an
    // empty text.
    const bool special = pattern.isEmpty() || sameText(pattern, "General Number")
        || sameText(pattern, "Scientific") || sameText(pattern, "Yes/No") || sameText(pattern, "True/False")
        || sameText(pattern, "On/Off") || !namedNumberPattern(pattern).isEmpty();
    // A date pattern never shows "INF" or "NAN": there is no date to show.
    if ((std::isnan(value) || std::isinf(value)) && !(!special && isDatePattern(pattern)))
        return significant == 7 ? CStrSingle(float(value)) : CStr(value);
    if (pattern.isEmpty() || sameText(pattern, "General Number"))
        return significant == 7 ? CStrSingle(float(value)) : CStr(value);
    // Two decimals, whatever the type of the value: 1234.5 shows "1.23E+03".
    if (sameText(pattern, "Scientific"))
        return QString::fromStdString(toChars(value, std::chars_format::scientific, 2));
    if (sameText(pattern, "Yes/No"))
        return value != 0.0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (sameText(pattern, "True/False"))
        return value != 0.0 ? QStringLiteral("True") : QStringLiteral("False");
    if (sameText(pattern, "On/Off"))
        return value != 0.0 ? QStringLiteral("On") : QStringLiteral("Off");
    // A number under a date pattern is read as a serial: 0.5 with "hh:mm" shows "12:00".
    QString named = namedNumberPattern(pattern);
    if (!named.isEmpty())
        pattern = named;
    else if (isDatePattern(pattern))
        // A serial outside the date range (1 Jan 100 to 31 Dec 9999) is an overflow: no date
        // text comes of it.
        return Format(DateFromSerial(value), pattern);

    QStringList sections = splitSections(pattern);
    NumberSection positive = parseNumberSection(sections[0]);
    // A filled second section is used as written, with no minus added. When it is missing or empty
    // the first section serves with a minus: -5 under "0.00;;none" shows "-5.00".
    if (value < 0.0) {
        if (sections.size() >= 2 && !sections[1].isEmpty())
            return formatSection(parseNumberSection(sections[1]), -value, significant, false);
        return formatSection(positive, -value, significant, true);
    }
    // Chosen by the value itself and not by its rounded text: under "0.00;;none" a 0 shows "none"
    // but 0.001 shows "0.00".
    if (value == 0.0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(parseNumberSection(sections[2]), 0.0, significant, false);
    return formatSection(positive, value, significant, false);
}

// A text is a number when the whole of it, blanks aside, is one decimal number.
bool readsAsNumber(const QString& text, double* value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    std::string s = t.toStdString();
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-')
        ++i;
    size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i)
            ++expDigits;
        // Stricter than Val: "5E" is a text here, although Val reads 5 from it.
        if (expDigits == 0)
            return false;
    }
    // Anything left over, an inner blank included, makes it a text: "12 kg" and "1 000" are
    // refused, where Val reads 12 and 1000.
    if (i != s.size())
        return false;
    *value = Val(t);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------

namespace {
// Takes a view so that readNumber can hand over a stretch of its text without copying it first.
double valOf(QStringView text)
{
    std::string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (isValBlank(u))
            continue;
        s.push_back(u < 128 ? char(u) : '\x7f'); // anything else ends the number
    }
    return leadingNumber(s);
}
} // namespace

double Val(const QString& text)
{
    return valOf(text);
}

namespace {
template <typename T> T roundToInteger(double value)
{
    // Must come first: a NaN compares false with both limits and would pass the range test to a
    // cast with undefined behaviour.
    if (std::isnan(value))
        throw std::overflow_error("A figure that should be a whole number could not be worked out.");
    double r = std::nearbyint(value); // the default rounding mode: halves to even
    // Tested after the rounding and before the cast: for int16_t, 32767.4 rounds to 32767 and
    // passes, while 32767.5 rounds to 32768 and throws. An infinite value fails here too.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw std::overflow_error(QStringLiteral("The number %1 is outside the whole numbers its field holds "
                                                 "(%2 to %3).")
                                      .arg(value, 0, 'g', 15)
                                      .arg(qint64(std::numeric_limits<T>::min()))
                                      .arg(qint64(std::numeric_limits<T>::max()))
                                      .toStdString());
    return T(r);
}
} // namespace

int16_t CInt(double value)
{
    return roundToInteger<int16_t>(value);
}
int32_t CLng(double value)
{
    return roundToInteger<int32_t>(value);
}
uint8_t CByte(double value)
{
    return roundToInteger<uint8_t>(value);
}

double Int(double value)
{
    // Goes down for negative values, where Fix cuts towards zero: Int(-2.5) is -3 and Fix(-2.5) is
    // -2.
    return std::floor(value);
}
double Fix(double value)
{
    return std::trunc(value);
}

double Round(double value, int digits)
{
    if (std::isnan(value) || std::isinf(value))
        return value;
    if (digits < 0)
        digits = 0;
    // to_chars rounds the exact binary value, ties to even: 2.5 -> 2, 0.125 -> 0.12, 2.675 -> 2.67
    // (2.675 is stored as 2.67499999...).
    std::vector<char> buffer(size_t(digits) + 400);
    // A double has at most 309 digits before its point, so 400 characters beyond the decimals
    // leave room for them, the sign and the point.
    auto written = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, digits);
    double result = 0.0;
    std::from_chars(buffer.data(), written.ptr, result);
    // Turns a negative zero into a plain one: -0.4 rounded to no places is written "-0" and would
    // be read back with its sign.
    return result == 0.0 ? 0.0 : result;
}

QString CStrSingle(float value)
{
    // Seven digits hide what widening to double brings out: the Single nearest to 0.1 is
    // 0.100000001490116 as a double and still shows "0.1".
    return generalText(double(value), 7);
}
QString CStr(double value)
{
    return generalText(value, 15);
}
QString SingleText(double value)
{
    return CStrSingle(Sng(value));
}
double SingleValue(double value)
{
    // A whole number of up to seven digits is its own Single text: most weights are, and a
    // project's lines read through here by the thousand.
    if (std::fabs(value) < 1e7 && value == std::trunc(value))
        return value == 0 ? 0.0 : value;
    const float single = Sng(value);
    // When the Single is not finite there are no digits to read back, so the value is returned as
    // it came.
    if (!std::isfinite(single))
        return value;
    // Goes through the text so that the result is the double nearest to the seven digits shown:
    // 0.1 comes back as 0.1 and not as 0.100000001490116.
    return Val(CStrSingle(single));
}
QString StrSingle(float value)
{
    return signPositionText(CStrSingle(value));
}
QString Str(double value)
{
    return signPositionText(CStr(value));
}

QString Format(double value, const QString& pattern)
{
    return formatNumber(value, pattern, 15);
}

QString FormatSingle(float value, const QString& pattern)
{
    // The 7 limits the digits taken from the value, and places beyond them are filled with zeros:
    // a Single of 0.1 shows ten places as 0.1000000000.
    return formatNumber(double(value), pattern, 7);
}

QString Format(const QString& text, const QString& pattern)
{
    double value = 0.0;
    // A text that is not a number is returned unchanged and the pattern is ignored: "n/a" stays
    // "n/a".
    if (!readsAsNumber(text, &value))
        return text;
    return Format(value, pattern);
}

QString Format(const QDateTime& moment, const QString& pattern)
{
    // No date (a serial out of range): the failure form, as for a number without digits.
    if (!moment.isValid())
        return QString();
    if (pattern.isEmpty() || isGeneralDate(pattern))
        return generalDate(moment);
    QString named = namedDatePattern(pattern);
    if (!named.isEmpty())
        return formatDateTokens(moment, named);
    // A number pattern shows the moment's serial: noon on 31 December 1899 under "0.00" gives
    // "1.50". The two Format functions cannot call each other endlessly, since the number side
    // turns to dates only for a pattern that isDatePattern accepts.
    if (!isDatePattern(pattern))
        return Format(DateToSerial(moment), pattern);
    return formatDateTokens(moment, pattern);
}

QString Format(const QDate& date, const QString& pattern)
{
    // Midnight makes the general form leave out the time. An invalid date makes an invalid moment
    // and ends as an empty text.
    return Format(QDateTime(date, QTime(0, 0)), pattern);
}

QString FormatVariant(const QVariant& value, const QString& pattern)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return Format(value.toDateTime(), pattern);
    case QMetaType::QDate:
        return Format(value.toDate(), pattern);
    case QMetaType::QString:
        return Format(value.toString(), pattern);
    // Kept apart from the default branch, which would widen the value and show 15 digits of it.
    case QMetaType::Float:
        return FormatSingle(value.toFloat(), pattern);
    case QMetaType::Bool:
        // True counts as -1, as in Visual Basic, so "0" shows it as "-1".
        return Format(value.toBool() ? -1.0 : 0.0, pattern);
    default:
        break;
    }
    // Other types are tried as a number first, and one that does not convert is formatted as its
    // text.
    bool ok = false;
    double number = value.toDouble(&ok);
    return ok ? Format(number, pattern) : Format(value.toString(), pattern);
}

namespace {
// Day 0 of the serials: 1 is 31 December 1899 and 2 is 1 January 1900.
const QDate kSerialBase(1899, 12, 30);
// The time of day adds to the size of a negative serial, so this day runs from -657434 down to
// just above -657435. The lower bound in DateFromSerial is one less for that reason.
constexpr double kFirstDateSerial = -657434.0; // 1 Jan 100
constexpr double kLastDateSerial = 2958465.0; // 31 Dec 9999
} // namespace

QDateTime DateFromSerial(double serial)
{
    // The date range of a serial: 1 Jan 100 (-657434) to the last second of 31 Dec 9999.
    if (std::isnan(serial) || std::isinf(serial) || serial <= kFirstDateSerial - 1.0
        || serial >= kLastDateSerial + 1.0)
        return QDateTime();
    // The whole part picks the day and the size of the fraction the time, forward from midnight
    // even for negative serials: -1.25 is 29 December 1899 at 06:00.
    double whole = std::trunc(serial);
    double fraction = std::fabs(serial - whole);
    qint64 ms = qint64(std::llround(fraction * 86400000.0));
    // time shown to the second, rounded to the nearest
    qint64 seconds = (ms + 500) / 1000;
    QDate date = kSerialBase.addDays(qint64(whole));
    // Rounding can reach a full day: a fraction of 0.999999 is 86399.914 seconds, becomes 86400,
    // and must move to midnight of the next day, since addSecs would wrap within the same one.
    if (seconds >= 86400) {
        seconds -= 86400;
        date = date.addDays(1);
    }
    // The last second of 31 Dec 9999 rounded up is no date either.
    if (date.year() > 9999)
        return QDateTime();
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}

double DateToSerial(const QDateTime& moment)
{
    double days = double(kSerialBase.daysTo(moment.date()));
    double fraction = double(QTime(0, 0).msecsTo(moment.time())) / 86400000.0;
    // Mirrors DateFromSerial: before day 0 the time is subtracted, so 29 December 1899 at 06:00
    // gives -1 - 0.25 = -1.25.
    return days < 0 ? days - fraction : days + fraction;
}

// ---------------------------------------------------------------------------------------------
// Input #

namespace {
bool isInputBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}
} // namespace

InputReader::InputReader(QString text)
    : mText(std::move(text))
{
}

bool InputReader::atEnd() const
{
    // Not a test for equality, because readText can leave the position one past the end after an
    // unclosed quote.
    return mPos >= mText.size();
}

int InputReader::lineNumber() const
{
    // Counts from the start of the text at each call, so the cost grows with the position.
    int line = 1;
    // Held to the text's size, as the position can lie beyond it after an unclosed quote.
    const int end = std::min<int>(mPos, int(mText.size()));
    for (int i = 0; i < end; ++i) {
        const QChar c = mText.at(i);
        // CRLF, LF and CR each end one line.
        if (c == QLatin1Char('\n')
            || (c == QLatin1Char('\r') && (i + 1 >= end || mText.at(i + 1) != QLatin1Char('\n'))))
            ++line;
    }
    return line;
}

namespace {
// Steps over one line end (CRLF, LF or CR) at pos.
int skipLineEnd(const QString& text, int pos)
{
    // In this order CRLF is taken as one end, while "\n\n" is passed one at a time, so an empty
    // line still counts as a field. A position past the end comes back unchanged.
    if (pos < text.size() && text[pos] == QLatin1Char('\r'))
        ++pos;
    if (pos < text.size() && text[pos] == QLatin1Char('\n'))
        ++pos;
    return pos;
}
} // namespace

QString InputReader::readText()
{
    while (mPos < mText.size() && isInputBlank(mText.at(mPos)))
        ++mPos;
    QString field;
    if (mPos < mText.size() && mText.at(mPos) == QLatin1Char('"')) {
        // Commas and line ends inside the quotes belong to the field: "a,b" in quotes is one
        // field. There is no escape for a quote; the next one closes the field.
        int end = mText.indexOf(QLatin1Char('"'), mPos + 1);
        if (end < 0)
            end = mText.size();
        field = mText.mid(mPos + 1, end - mPos - 1);
        mPos = end + 1;
        // what stands between the closing quote and the delimiter is passed over
        while (mPos < mText.size() && mText.at(mPos) != QLatin1Char(',') && !isLineEnd(mText.at(mPos)))
            ++mPos;
    } else {
        int start = mPos;
        while (mPos < mText.size() && mText.at(mPos) != QLatin1Char(',') && !isLineEnd(mText.at(mPos)))
            ++mPos;
        field = mText.mid(start, mPos - start);
        // Leading blanks were skipped above, and those before the delimiter go here; blanks inside
        // quotes are kept by the other branch.
        while (!field.isEmpty() && isInputBlank(field.back()))
            field.chop(1);
    }
    // Takes exactly one delimiter, so "1,,2" gives an empty field in the middle, and a comma at
    // the end of a line leaves an empty field to read before the next line.
    if (mPos < mText.size() && mText.at(mPos) == QLatin1Char(','))
        ++mPos;
    else
        mPos = skipLineEnd(mText, mPos);
    return field;
}

double InputReader::readNumber()
{
    while (mPos < mText.size() && isInputBlank(mText.at(mPos)))
        ++mPos;
    // readText also moves past the delimiter, so nothing is left to skip here.
    if (mPos < mText.size() && mText.at(mPos) == QLatin1Char('"'))
        return Val(readText());
    // a number ends at a blank as well as at a comma or the line's end
    int start = mPos;
    while (mPos < mText.size() && mText.at(mPos) != QLatin1Char(',') && !isLineEnd(mText.at(mPos))
        && !isInputBlank(mText.at(mPos)))
        ++mPos;
    // Read where it stands: a curve file holds hundreds of thousands of numbers.
    const QStringView field = QStringView(mText).mid(start, mPos - start);
    // Blanks behind the number are passed before the comma is looked for, so "1 , 2" is two
    // numbers and not three. In "1 2" the blank alone separates them.
    while (mPos < mText.size() && isInputBlank(mText.at(mPos)))
        ++mPos;
    if (mPos < mText.size() && mText.at(mPos) == QLatin1Char(','))
        ++mPos;
    else
        mPos = skipLineEnd(mText, mPos);
    // The view is still valid although the position has moved on, because mText itself is not
    // changed. An empty field reads as 0.
    return valOf(field);
}

QString InputReader::readLine()
{
    // Starts at the current position and keeps commas, quotes and leading blanks. After a field
    // that ended its line, this is the whole next line.
    int start = mPos;
    while (mPos < mText.size() && !isLineEnd(mText.at(mPos)))
        ++mPos;
    QString line = mText.mid(start, mPos - start);
    mPos = skipLineEnd(mText, mPos);
    return line;
}

// ---------------------------------------------------------------------------------------------
// Trimming blanks

QString LTrim(const QString& text)
{
    // Takes off the blank character alone; QString::trimmed would remove tabs and line ends as
    // well.
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == QLatin1Char(' '))
        ++first;
    return text.mid(first);
}

QString RTrim(const QString& text)
{
    qsizetype last = text.size();
    while (last > 0 && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.left(last);
}

QString Trim(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    // Bounded by first, so a text of blanks alone ends with both at the same place and gives an
    // empty text.
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace vb
