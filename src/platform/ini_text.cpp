#include "platform/ini_text.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace platform {

// A name as the store keeps it: "\" and "/" both separate its parts, and empty parts go.
QString normalSettingKey(const QString& key)
{
    QString text = key;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

namespace {

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QByteArray hexOf(uint value)
{
    return QByteArray::number(value, 16);
}

// A section or value name: letters, digits, "_", "-" and "." as they are, "/" as "\", every other
// character as "%XX" or "%UXXXX".
QByteArray escapedKey(const QString& key)
{
    QByteArray result;
    for (QChar c : key) {
        const char16_t ch = c.unicode();
        if (ch == u'/')
            result += '\\';
        else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9')
            || ch == u'_' || ch == u'-' || ch == u'.')
            result += char(ch);
        else if (ch <= 0xFF)
            result += '%' + hexOf(ch).toUpper().rightJustified(2, '0');
        else
            result += "%U" + hexOf(ch).toUpper().rightJustified(4, '0');
    }
    return result;
}

// A text value: control characters, quotes and backslashes escaped, the rest in UTF-8; in quotes
// when it holds a character that would end or split it, or begins or ends with a blank. A text
// that begins with "@" gets a second one, so that it is never taken for a value of another type.
QByteArray escapedText(const QString& value)
{
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QByteArray result;
    bool quoted = false;
    bool escapeHexDigit = false; // a hexadecimal digit right after "\x.." would join its number
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            quoted = true;
        if (escapeHexDigit && isHexDigit(ch)) {
            result += "\\x" + hexOf(ch);
            continue;
        }
        escapeHexDigit = false;
        switch (ch) {
        case u'\a':
            result += "\\a";
            break;
        case u'\b':
            result += "\\b";
            break;
        case u'\f':
            result += "\\f";
            break;
        case u'\n':
            result += "\\n";
            break;
        case u'\r':
            result += "\\r";
            break;
        case u'\t':
            result += "\\t";
            break;
        case u'\v':
            result += "\\v";
            break;
        case u'"':
            result += "\\\"";
            break;
        case u'\\':
            result += "\\\\";
            break;
        default:
            if (ch < 0x20 || ch == 0x7F) {
                result += "\\x" + hexOf(ch);
                escapeHexDigit = true;
            } else if (text.at(i).isHighSurrogate() && i + 1 < text.size()
                && text.at(i + 1).isLowSurrogate()) {
                result += text.mid(i, 2).toUtf8();
                ++i;
            } else {
                result += QString(text.at(i)).toUtf8();
            }
        }
    }
    if (quoted || result.startsWith(' ') || result.endsWith(' '))
        result = '"' + result + '"';
    return result;
}

// A section or value name as QSettings reads it: "%XX" and "%UXXXX" as their characters, "\" as
// "/", other bytes as UTF-8.
QString unescapedKey(QByteArrayView key)
{
    QString result;
    QByteArray plain; // bytes taken as they are, decoded together
    auto takePlain = [&] {
        result += QString::fromUtf8(plain);
        plain.clear();
    };
    for (qsizetype i = 0; i < key.size();) {
        const char ch = key[i];
        if (ch == '\\') {
            takePlain();
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch == '%' && i + 1 < key.size()) {
            const bool wide = key[i + 1] == 'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            const QByteArrayView code
                = first + digits <= key.size() ? key.sliced(first, digits) : QByteArrayView();
            if (!code.isEmpty()
                && std::all_of(code.begin(), code.end(), [](char c) { return isHexDigit(char16_t(c)); })) {
                takePlain();
                result += QChar(char16_t(code.toByteArray().toUInt(nullptr, 16)));
                i = first + digits;
                continue;
            }
        }
        plain += ch;
        ++i;
    }
    takePlain();
    return result;
}

// [General] holds the values without a section; a section of that name is written [%General].
QByteArray sectionLine(const QString& section)
{
    if (section.isEmpty())
        return "[General]";
    if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return "[%" + section.toUtf8() + ']';
    return '[' + escapedKey(section) + ']';
}

QString sectionOfLine(const QByteArray& name)
{
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(name.mid(1));
    return normalSettingKey(unescapedKey(name));
}

// A value's text as QSettings reads it: blanks around it dropped, quotes taken off (the text in
// them kept as it is), escapes turned into their characters, and a text with a comma outside
// quotes taken as a list.
QVariant unescapedValue(QByteArrayView text, bool* isList)
{
    static const char kEscapes[][2]
        = { { 'a', '\a' }, { 'b', '\b' }, { 'f', '\f' }, { 'n', '\n' }, { 'r', '\r' }, { 't', '\t' },
              { 'v', '\v' }, { '"', '"' }, { '?', '?' }, { '\'', '\'' }, { '\\', '\\' } };
    QString result;
    QStringList list;
    *isList = false;
    bool inQuotes = false;
    bool quoted = false; // the current item had quotes: its blanks are its own
    qsizetype keep = 0; // blanks before this (from escapes) are no trailing blanks
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        keep = result.size();
    };
    auto chopBlanks = [&] {
        while (result.size() > keep && (result.back() == u' ' || result.back() == u'\t'))
            result.chop(1);
    };
    auto number = [&](int base) {
        uint value = 0;
        while (i < text.size()) {
            const char c = text[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0 || digit >= base)
                break;
            value = value * base + uint(digit);
            ++i;
        }
        // Beyond 16 bits QSettings keeps the low ones, as here.
        result += QChar(char16_t(value));
        keep = result.size();
    };
    bool ended = false; // a "\" as the last character: the blanks before it stay
    skipBlanks();
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '\\') {
            if (++i >= text.size()) {
                ended = true;
                break;
            }
            const char code = text[i++];
            const char* escape = nullptr;
            for (const auto& e : kEscapes)
                if (e[0] == code)
                    escape = e;
            if (escape) {
                result += QLatin1Char(escape[1]);
                keep = result.size();
            } else if (code == 'x' && i < text.size() && isHexDigit(char16_t(text[i]))) {
                number(16);
            } else if (code >= '0' && code <= '7') {
                --i;
                number(8);
            } else {
                if (code == 'x' && i >= text.size()) {
                    ended = true;
                    break;
                }
                // A line end continues the value (its pair of \r and \n counts once); any other
                // character after "\" goes.
                if ((code == '\n' || code == '\r') && i < text.size() && (text[i] == '\n' || text[i] == '\r')
                    && text[i] != code)
                    ++i;
                keep = result.size();
            }
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (ch == ',' && !inQuotes) {
            if (!quoted)
                chopBlanks();
            *isList = true;
            list << result;
            result.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype end = i + 1;
            while (end < text.size() && text[end] != '\\' && text[end] != '"' && text[end] != ',')
                ++end;
            result += QString::fromUtf8(text.sliced(i, end - i));
            i = end;
        }
    }
    if (!quoted && !ended)
        chopBlanks();
    if (*isList) {
        list << result;
        return list;
    }
    return result;
}

// The number of arguments of "@Size(1 2)" and its like, counted as QSettings counts them.
qsizetype argumentCount(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    qsizetype count = 0;
    for (qsizetype i = open + 1; i < text.size(); ++i)
        count += text[i] == u' ' || text[i] == u')';
    return count;
}

// A text of the file's notation for values of other types: "@Size(1 2)", "@ByteArray(...)" ...
QVariant typedValue(const QString& text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.endsWith(QLatin1Char(')'))) {
        auto inner = [&text](qsizetype from) { return text.mid(from, text.size() - from - 1); };
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return inner(11).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return inner(8);
        if (text.startsWith(QLatin1String("@Variant(")) || text.startsWith(QLatin1String("@DateTime("))) {
            const bool dateTime = text.at(1) == u'D';
            QByteArray bytes = inner(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            if (dateTime) {
                QDateTime value;
                stream >> value;
                return value;
            }
            QVariant value;
            stream >> value;
            return value;
        }
        // Rectangles, sizes and points read as no text.
        const struct {
            const char* prefix;
            qsizetype arguments;
        } shapes[] = { { "@Rect(", 4 }, { "@Size(", 2 }, { "@Point(", 2 } };
        for (const auto& shape : shapes)
            if (text.startsWith(QLatin1String(shape.prefix)) && argumentCount(text) == shape.arguments)
                return QVariant(QSize());
        if (text == QLatin1String("@Invalid()"))
            return QVariant();
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return text;
}

QString valueText(QByteArrayView text)
{
    bool isList = false;
    const QVariant value = unescapedValue(text, &isList);
    if (!isList)
        return typedValue(value.toString()).toString();
    QStringList items = value.toStringList();
    QVariantList typed;
    bool plain = true;
    for (QString& item : items) {
        typed << typedValue(item);
        if (item.startsWith(QLatin1String("@@")))
            item.remove(0, 1);
        else if (item.startsWith(QLatin1Char('@')))
            plain = false;
    }
    return plain ? QVariant(items).toString() : QVariant(typed).toString();
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Past the line end at `at` (\r\n counts as one).
qsizetype pastLineEnd(const QByteArray& text, qsizetype at)
{
    if (at >= text.size())
        return at;
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
        return at + 2;
    return at + 1;
}

bool isBlank(const IniLine& line)
{
    return line.bytes.trimmed().isEmpty();
}

// Whether the line, ended, takes the next line in as its continuation: a hand-typed value that ends
// in "\" as the last line of the file, which read it up to the file's end.
bool joinsNextLine(const IniLine& line)
{
    return line.bytes.endsWith('\n') && iniLines(line.bytes + "x=").size() == 1;
}

} // namespace

QList<IniLine> iniLines(const QByteArray& text)
{
    QList<IniLine> lines;
    QString section;
    int number = 1;
    qsizetype start = 0;
    while (start < text.size()) {
        IniLine line;
        line.number = number;
        line.section = section;
        qsizetype i = start;
        // A byte-order mark that an editor put first is no part of the first line's text.
        if (start == 0 && text.startsWith("\xEF\xBB\xBF"))
            i = 3;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\f'))
            ++i;
        const qsizetype first = i;
        qsizetype contentEnd = -1;
        qsizetype equals = -1;
        bool inQuotes = false;
        const bool sectionOrComment = i < text.size() && (text[i] == '[' || text[i] == ';');
        while (i < text.size() && !isLineEnd(text[i])) {
            const char ch = text[i];
            if (sectionOrComment) {
                ++i;
            } else if (ch == '\\') {
                // The character after it is taken as it is: a line end there continues the line.
                const bool continued = ++i < text.size() && isLineEnd(text[i]);
                if (continued) {
                    ++number;
                    i = pastLineEnd(text, i);
                } else if (i < text.size()) {
                    ++i;
                }
            } else if (ch == '"') {
                inQuotes = !inQuotes;
                ++i;
            } else if (ch == '=' && !inQuotes && equals < 0) {
                equals = i++;
            } else if (ch == ';' && !inQuotes && contentEnd < 0) {
                // The rest of the line is a comment.
                contentEnd = i;
                while (i < text.size() && !isLineEnd(text[i]))
                    ++i;
            } else {
                ++i;
            }
        }
        if (contentEnd < 0)
            contentEnd = i;
        const qsizetype end = pastLineEnd(text, i);
        line.bytes = text.mid(start, end - start);
        start = end;
        ++number;

        const QByteArrayView content = QByteArrayView(text).sliced(first, contentEnd - first).trimmed();
        if (content.startsWith('[')) {
            const qsizetype close = content.indexOf(']');
            section = sectionOfLine(
                content.sliced(1, close < 0 ? content.size() - 1 : close - 1).trimmed().toByteArray());
            line.kind = IniLine::Section;
            line.section = section;
        } else if (content.isEmpty() || content.startsWith(';')) {
            // A blank line or a comment.
        } else if (equals < 0) {
            line.problem
                = inQuotes ? QStringLiteral("a quote is not closed") : QStringLiteral("it has no \"=\"");
        } else {
            const QByteArrayView name = QByteArrayView(text).sliced(first, equals - first).trimmed();
            line.key = normalSettingKey(section + QLatin1Char('/') + unescapedKey(name));
            line.kind = IniLine::Value;
            if (name.isEmpty())
                line.problem = QStringLiteral("it has no name before \"=\"");
            else if (inQuotes)
                line.problem = QStringLiteral("a quote is not closed");
            else
                line.value = valueText(QByteArrayView(text).sliced(equals + 1, contentEnd - equals - 1));
        }
        lines << line;
    }
    return lines;
}

QMap<QString, QString> iniValues(const QList<IniLine>& lines)
{
    QMap<QString, QString> values;
    for (const IniLine& line : lines)
        if (line.kind == IniLine::Value && line.problem.isEmpty())
            values.insert(line.key, line.value);
    return values;
}

IniEditor::IniEditor(const QByteArray& text)
    : mLines(iniLines(text))
    , mLineEnd(text.contains("\r\n") ? "\r\n" : "\n")
{
}

QByteArray IniEditor::text() const
{
    QByteArray result;
    for (const IniLine& line : mLines)
        result += line.bytes;
    return result;
}

void IniEditor::set(const QString& key, const QString& value)
{
    const QMap<QString, QString> values = iniValues(mLines);
    const auto found = values.constFind(key);
    if (found != values.cend() && *found == value)
        return;
    const QByteArray text = escapedText(value);
    bool done = false;
    for (qsizetype i = 0; i < mLines.size();) {
        IniLine& line = mLines[i];
        if (line.kind != IniLine::Value || line.key != key) {
            ++i;
            continue;
        }
        // A name given twice counts once.
        if (done) {
            mLines.removeAt(i);
            continue;
        }
        const QString name = line.section.isEmpty() ? key : key.mid(line.section.size() + 1);
        line.bytes = escapedKey(name) + '=' + text + mLineEnd;
        line.value = value;
        line.problem.clear();
        done = true;
        ++i;
    }
    if (done)
        return;
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    IniLine added;
    added.bytes = escapedKey(key.mid(slash + 1)) + '=' + text + mLineEnd;
    added.kind = IniLine::Value;
    added.section = slash < 0 ? QString() : key.left(slash);
    added.key = key;
    added.value = value;
    qsizetype at = -1;
    for (qsizetype i = 0; i < mLines.size(); ++i) {
        const IniLine& line = mLines[i];
        if (line.section == added.section && line.kind != IniLine::Other)
            at = i + 1;
    }
    if (!mLines.isEmpty() && !mLines.last().bytes.endsWith('\n'))
        mLines.last().bytes += mLineEnd;
    if (at > 0 && joinsNextLine(mLines[at - 1])) {
        // The program's line never becomes part of a line before it: an empty line ends that
        // line's continuation, and the value read from it stays as it was.
        IniLine blank;
        blank.bytes = mLineEnd;
        blank.section = mLines[at - 1].section;
        mLines.insert(at++, blank);
    }
    if (at < 0) {
        // A new section at the end, after a blank line.
        if (!mLines.isEmpty() && !isBlank(mLines.last())) {
            IniLine blank;
            blank.bytes = mLineEnd;
            blank.section = mLines.last().section;
            mLines << blank;
        }
        IniLine heading;
        heading.bytes = sectionLine(added.section) + mLineEnd;
        heading.kind = IniLine::Section;
        heading.section = added.section;
        mLines << heading;
        at = mLines.size();
    }
    mLines.insert(at, added);
}

void IniEditor::remove(const std::function<bool(const QString&)>& removes)
{
    QSet<QString> emptied;
    for (qsizetype i = 0; i < mLines.size();) {
        const IniLine& line = mLines[i];
        if (line.kind == IniLine::Value && removes(line.key)) {
            emptied.insert(line.section);
            mLines.removeAt(i);
        } else {
            ++i;
        }
    }
    for (qsizetype i = 0; i < mLines.size();) {
        if (mLines[i].kind != IniLine::Section || !emptied.contains(mLines[i].section)) {
            ++i;
            continue;
        }
        qsizetype next = i + 1;
        while (next < mLines.size() && mLines[next].kind != IniLine::Section && isBlank(mLines[next]))
            ++next;
        if (next < mLines.size() && mLines[next].kind != IniLine::Section)
            i = next;
        else
            mLines.remove(i, next - i);
    }
}

} // namespace platform
