#pragma once
// The number rules of the program, in one place, so that every figure it shows, stores or prints
// comes out the same to the digit wherever it is made: Val's leading-number rule, CInt's halves to even,
// Int's floor, Str's leading blank, single precision where a value was declared single,
// Format with the patterns the program uses, and the Input # list reader.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace vb {

// Val: the longest leading part of the text that reads as a number ("." as decimal point
// whatever the locale; blanks, tabs and line feeds inside are skipped as Val does; &H and &O
// prefixes; an exponent with E or D). Text that does not begin with a number gives 0. A number
// beyond the range of a Double also gives 0, so that no infinity reaches a result; one too small
// to hold gives 0 too.
double Val(const QString& text);

// CInt/CLng: round to the nearest whole number, halves to even. Out of range throws
// std::overflow_error naming the number and the range ("The number 40000 is outside the whole
// numbers its field holds (-32768 to 32767).").
int16_t CInt(double value);
int32_t CLng(double value);
// CByte: as CInt, 0..255.
uint8_t CByte(double value);
// Int: the largest whole number not above the value. Fix: the whole part toward zero.
double Int(double value);
double Fix(double value);
// Round(x, digits): halves to even on the stored binary value.
double Round(double value, int digits = 0);

// CStr of a Single: shortest text with at most 7 significant digits; of a Double: at most 15.
// "." as decimal point, no leading blank, "E+nn" form for large and small values. Not a number
// and infinity come out as "NAN" and "INF": no file or document may hold them, and callers
// check for them before converting.
QString CStrSingle(float value);
QString CStr(double value);
// A Single kept in a Double (SQLite holds every Single column as a Double, and a Single product
// widened to a Double keeps its binary tail: 0.3 x 100 in single precision is
// 30.0000019073486). SingleText is the Single's own text (CStrSingle: "30"); SingleValue is the
// number that text names (30), the value to store where the Single is to read back as it shows.
// SingleValue gives back a value a Single cannot hold (not a number, infinity, beyond 3.4E+38).
QString SingleText(double value);
double SingleValue(double value);
// Str: as CStr, with a leading blank for a value that is not negative and no zero before the
// point of a value below 1 (" .5", "-.25").
QString StrSingle(float value);
QString Str(double value);

// Format(value, pattern) for the patterns the program uses: "0", "0.0", "0.00", "0.000",
// "0.0000", "#,##0", "#,##0.00", "#,###", "$#,##0.00", "Currency", "Fixed", "Standard",
// "Percent", "00", "000", "#.##", "##0.0" and the like, plus the date patterns "mm/dd/yyyy",
// "mmm dd, yyyy", "Short Date", "Long Time", "hh:mm:ss AM/PM". Digits round halves
// away from zero on the decimal text of the value.
// Sections after ";" serve negative values and zero; "," groups thousands; "%" multiplies by
// 100; other characters (and "quoted" or \-escaped ones) are copied. An empty pattern gives
// CStr. A value that would show only zeros shows without its minus sign. The named format
// "Currency" is the United States form ("$1,234.50", "($1,234.50)"): the program's figures are
// never written in the locale's form. A date pattern formats the value as a date serial (days
// since 30 Dec 1899, the time as the fraction).
QString Format(double value, const QString& pattern);
// A Single is formatted from its 7-digit decimal text (Format of a Single 2.675 with "0.00" is
// "2.68", where the Double it widens to would give "2.67").
QString FormatSingle(float value, const QString& pattern);
// A text that reads as a number is formatted as the number; any other text comes back as it is.
QString Format(const QString& text, const QString& pattern);
// Dates and times: "d", "dd", "ddd", "dddd", "m", "mm" (minutes after an hour or before
// seconds), "mmm", "mmmm", "yy", "yyyy", "h", "hh", "n", "nn", "s", "ss", "q", "w", "AM/PM",
// "am/pm", "A/P", "AMPM", "/" and ":", in any letter case (so "MMM dd, yyyy h:Nn am/pm"); the
// named formats "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
// "Medium Time" and "Short Time" in the United States forms ("Tuesday, March 05, 2024",
// "3/5/2024", "2:07:09 PM"). A number pattern gives the date's serial number formatted.
QString Format(const QDateTime& moment, const QString& pattern);
QString Format(const QDate& date, const QString& pattern);
// A database value: Null gives the empty text; a date, number or text as above.
QString FormatVariant(const QVariant& value, const QString& pattern);

// Date serials as stored data holds dates: whole days since 30 Dec 1899, the time of day as the
// fraction (for a date before 1899 the fraction still counts forward from midnight).
QDateTime DateFromSerial(double serial);
double DateToSerial(const QDateTime& moment);

// Single precision: the value as a Single holds it.
inline float Sng(double value)
{
    return static_cast<float>(value);
}

// Trim, LTrim, RTrim: the blanks (spaces) at both ends, at the start or at the end removed.
// Tabs, line ends and other white space are part of the text: stored texts were padded with
// blanks only, and names and codes are compared as these trims leave them.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// Input # list reading: fields separated by commas (or the end of the line), optionally in
// double quotes, blanks before a field skipped; a quoted field ends at its closing quote and
// what follows it up to the delimiter is passed over. An unquoted text field loses its trailing
// blanks; a number also ends at a blank ("1 2" holds two numbers). Line ends are CRLF, LF or CR.
class InputReader {
public:
    explicit InputReader(QString text);
    bool atEnd() const;
    // The next field as text (quotes removed), as Input # reads into a String variable.
    QString readText();
    // The next field read by the leading-number rule, as Input # reads into a numeric variable.
    double readNumber();
    // Line Input #: the rest of the current line.
    QString readLine();
    // The line (from 1) the reader stands on, for messages that name where a file failed;
    // counts the text up to here, so it is for failures, not for every field.
    int lineNumber() const;

private:
    QString mText;
    int mPos = 0;
};

} // namespace vb
