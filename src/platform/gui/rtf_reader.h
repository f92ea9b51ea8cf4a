#pragma once
// Rich text of the catalogue (series features, help texts, dimension lines) is RTF. This reader
// takes the part of RTF those texts use and builds a QTextDocument from it: groups, \par and
// \line, \tab, \b, \i, \ul and \ulnone, \fsN (half points), \cfN with the colour table, \plain,
// \pard with \ql \qc \qr \qj, the escapes \\ \{ \} \~ \- \_, the symbols \bullet \endash
// \emdash \lquote \rquote \ldblquote \rdblquote, \'hh (a Windows-1252 byte) and \uN with its
// \ucN fallback characters. Destinations that hold no text (font table, style sheet,
// document information, pictures, fields' instructions and every "\*" group) are skipped; any
// other control word is passed over, so an unknown word never shows as text.

#include <QString>
#include <cstdint>

class QTextDocument;

namespace platform {

// True when the text is an RTF document ("{\rtf" after any leading blanks).
bool isRtf(const QString& text);

// Replaces the document's content with the text: read as RTF when it is RTF, as plain text
// otherwise (an empty field gives an empty document). Broken RTF (a missing closing brace, a
// stray one) shows what could be read; it never fails.
void setRtfText(QTextDocument& document, const QString& text);

// The text without its formatting; paragraphs are separated by "\n".
QString rtfToPlainText(const QString& text);

// Text made safe to stand inside an RTF group: "\", "{" and "}" escaped, a line end written as
// \par, characters beyond ASCII as \'hh (Windows-1252) or \uN? beyond that. Inline and free of
// Qt Gui, so that widget-free writers of RTF (dimension lines, demo data) can use it.
inline QString RtfEscape(const QString& text)
{
    // Windows-1252 bytes 0x80..0x9F; the rest of 0xA0..0xFF is Latin-1.
    static const char16_t kCp1252High[32] = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };
    auto hexByte = [](int byte) { return QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0')); };
    QString out;
    out.reserve(text.size() + 8);
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += QLatin1Char('\\');
            out += QChar(c);
        } else if (c == u'\r') {
            out += QStringLiteral("\\par ");
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\\par ");
        } else if (c == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (c < 0x80) {
            out += QChar(c);
        } else if (c >= 0xA0 && c <= 0xFF) {
            out += hexByte(c);
        } else {
            int byte = -1;
            for (int b = 0; b < 32; ++b) {
                if (kCp1252High[b] == c)
                    byte = 0x80 + b;
            }
            // \uN takes a signed 16-bit number; "?" is what a reader without Unicode shows.
            out += byte >= 0 ? hexByte(byte) : QStringLiteral("\\u%1?").arg(int(int16_t(c)));
        }
    }
    return out;
}

} // namespace platform
