#pragma once
// The number rules of the original run time, in one place, so that every figure the program
// shows or stores matches to the digit: Val's leading-number rule, CInt's halves to even,
// Int's floor, Str's leading blank, single precision where a value was declared single,
// Format with the patterns the program uses, and the Input # list reader.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vb {

// Val: the longest leading part of the text that reads as a number ("." as decimal point
// whatever the locale; blanks, tabs and line feeds inside are skipped as Val does; &H and &O
// prefixes; an exponent with E or D). Text that does not begin with a number gives 0.
double Val(const QString& text);

// CInt/CLng: round to the nearest whole number, halves to even. Out of range throws
// std::overflow_error (the original's "Overflow").
int16_t CInt(double value);
int32_t CLng(double value);
// CByte: as CInt, 0..255.
uint8_t CByte(double value);
// Int: the largest whole number not above the value. Fix: the whole part toward zero.
double Int(double value);
double Fix(double value);
// Round as the original's Round(x, digits): halves to even on the stored binary value.
double Round(double value, int digits = 0);

// CStr of a Single: shortest text with at most 7 significant digits; of a Double: at most 15.
// "." as decimal point, no leading blank, "E+nn" form for large and small values as the
// original wrote them.
QString CStrSingle(float value);
QString CStr(double value);
// Str: as CStr, with a leading blank for a value that is not negative.
QString StrSingle(float value);
QString Str(double value);

// Format(value, pattern) for the patterns the program uses: "0", "0.0", "0.00", "0.000",
// "0.0000", "#,##0", "#,##0.00", "#,###", "$#,##0.00", "Currency", "Fixed", "Standard",
// "Percent", "00", "000", "#.##", "##0.0" and the like, plus the date patterns "mm/dd/yyyy",
// "mmm dd, yyyy", "Short Date", "Long Time", "hh:mm:ss AM/PM". Digits as the original: halves
// away from zero on the decimal text of the value.
QString Format(double value, const QString& pattern);
// A text that reads as a number is formatted as the number; any other text comes back as it is.
QString Format(const QString& text, const QString& pattern);

// Single precision: the value as a Single holds it.
inline float Sng(double value) { return static_cast<float>(value); }

// Input # list reading: fields separated by commas (or the end of the line), optionally in
// double quotes, blanks before a field skipped; a quoted field ends at its closing quote.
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

private:
    QString mText;
    int mPos = 0;
};

}  // namespace vb
