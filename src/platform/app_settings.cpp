#include "platform/app_settings.h"

#include "platform/files.h"
#include "platform/message_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

namespace platform {
namespace {

// The settings file keeps the layout of an .ini file of QSettings, which reads it: values written
// by earlier versions of the program come back as they were. It is written here through the
// atomic writer, because QSettings writes its file in place of the old one also when the disk
// took only part of it, and says nothing; and line by line, because QSettings writes back every
// value in its own notation (a value typed by hand in another goes empty) and drops comments.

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

using Values = QMap<QString, QVariant>;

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

// A name as the store keeps it: "\" and "/" both separate its parts, and empty parts go.
QString normalKey(const QString& key)
{
    QString text = key;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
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
    return normalKey(unescapedKey(name));
}

// The file is changed line by line: a line the program does not change keeps its bytes (comments,
// values typed by hand in notations the program does not write, such as @Size(1 2), the order and
// the blank lines), so that what the user or another program put there stays as it was.
struct IniLine {
    enum Kind { Other, Section, Value };
    QByteArray bytes; // the whole line, its end included (a value continued by "\" spans lines)
    Kind kind = Other;
    QString section; // the section the line lies in, or opens
    QString key; // a value's whole name, as the store keeps it
};

bool continuesOnNextLine(const QByteArray& line)
{
    QByteArrayView text(line);
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    qsizetype backslashes = 0;
    while (backslashes < text.size() && text[text.size() - 1 - backslashes] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

QList<IniLine> iniLines(const QByteArray& text)
{
    QList<IniLine> lines;
    QString section;
    qsizetype start = 0;
    while (start < text.size()) {
        IniLine line;
        do {
            const qsizetype newline = text.indexOf('\n', start);
            const qsizetype end = newline < 0 ? text.size() : newline + 1;
            line.bytes += text.mid(start, end - start);
            start = end;
        } while (start < text.size() && continuesOnNextLine(line.bytes));
        QByteArray content = line.bytes.trimmed();
        // A byte-order mark that an editor put first is no part of the first line's text.
        if (lines.isEmpty() && content.startsWith("\xEF\xBB\xBF"))
            content = content.mid(3).trimmed();
        line.section = section;
        if (content.startsWith('[')) {
            const qsizetype close = content.indexOf(']');
            section = sectionOfLine(content.mid(1, close < 0 ? -1 : close - 1).trimmed());
            line.kind = IniLine::Section;
            line.section = section;
        } else if (!content.startsWith(';')) {
            const qsizetype equals = content.indexOf('=');
            if (equals > 0) {
                line.kind = IniLine::Value;
                line.key
                    = normalKey(section + QLatin1Char('/') + unescapedKey(content.left(equals).trimmed()));
            }
        }
        lines << line;
    }
    return lines;
}

bool isBlank(const IniLine& line)
{
    return line.bytes.trimmed().isEmpty();
}

// The lines of the file with the program's changes.
class IniEditor {
public:
    explicit IniEditor(const QByteArray& text)
        : mLines(iniLines(text))
        , mLineEnd(text.contains("\r\n") ? "\r\n" : "\n")
    {
    }

    QByteArray text() const
    {
        QByteArray result;
        for (const IniLine& line : mLines)
            result += line.bytes;
        return result;
    }

    // The value's line gets the new text; a value not in the file goes last into its section.
    void set(const QString& key, const QString& value)
    {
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
            done = true;
            ++i;
        }
        if (done)
            return;
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        IniLine added { escapedKey(key.mid(slash + 1)) + '=' + text + mLineEnd, IniLine::Value,
            slash < 0 ? QString() : key.left(slash), key };
        qsizetype at = -1;
        for (qsizetype i = 0; i < mLines.size(); ++i) {
            const IniLine& line = mLines[i];
            if (line.section == added.section && line.kind != IniLine::Other)
                at = i + 1;
        }
        if (!mLines.isEmpty() && !mLines.last().bytes.endsWith('\n'))
            mLines.last().bytes += mLineEnd;
        if (at < 0) {
            // A new section at the end, after a blank line.
            if (!mLines.isEmpty() && !isBlank(mLines.last()))
                mLines << IniLine { mLineEnd, IniLine::Other, mLines.last().section, QString() };
            mLines << IniLine { sectionLine(added.section) + mLineEnd, IniLine::Section, added.section,
                QString() };
            at = mLines.size();
        }
        mLines.insert(at, added);
    }

    // Removes the values whose names `removes` takes; a section left without a line goes too.
    void remove(const std::function<bool(const QString&)>& removes)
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

private:
    QList<IniLine> mLines;
    QByteArray mLineEnd;
};

Values readFile(const QString& path)
{
    Values values;
    if (!QFileInfo(path).isFile())
        return values;
    const QSettings file(path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        values.insert(key, file.value(key));
    return values;
}

// One change since the file was last written: a value set (a text) or removed (none), or, with
// `group`, every value under the name removed.
struct Change {
    QString key;
    std::optional<QString> value;
    bool group = false;

    // Whether a removal takes the value of this name: the name itself, or with `group` every value
    // under it (every value for no name).
    bool removes(const QString& name) const
    {
        return name == key || (group && (key.isEmpty() || name.startsWith(key + QLatin1Char('/'))));
    }

    // Whether the change changes anything: a value set to the text it has, or removed when it is
    // not there, is no change (a value of another type typed by hand keeps its notation while the
    // program sets the text it reads of it).
    bool changes(const Values& values) const
    {
        if (group)
            return std::any_of(
                values.keyBegin(), values.keyEnd(), [this](const QString& name) { return removes(name); });
        const auto found = values.constFind(key);
        if (!value)
            return found != values.cend();
        return found == values.cend() || found->toString() != *value;
    }

    void applyTo(Values& values) const
    {
        if (value)
            values.insert(key, *value);
        else
            values.removeIf([this](Values::iterator it) { return removes(it.key()); });
    }

    void applyTo(IniEditor& file) const
    {
        if (value)
            file.set(key, *value);
        else
            file.remove([this](const QString& name) { return removes(name); });
    }
};

QString cannotKeepMessage(const QString& reason)
{
    return QStringLiteral("The settings could not be saved.  %1.\n\n"
                          "The settings file keeps what it held before. The changes are saved as soon "
                          "as the file can be written; if the program ends before, they are lost.")
        .arg(reason);
}

QString lostAtEndMessage(const QString& reason)
{
    return QStringLiteral("The settings could not be saved.  %1.\n\n"
                          "The settings file keeps what it held before; the changes made since it was "
                          "last written are lost.")
        .arg(reason);
}

// Another copy of the program (on another program folder, say) writes the same file: each holds
// the lock file beside it, as QSettings does, while it reads the file, merges its changes and
// puts the new file in place, so that neither writes over what the other has just written.
constexpr int kLockWaitMs = 5000;

struct Store {
    QString organisation = QStringLiteral("Zephal13");
    QString application = QStringLiteral("Zephal13");
    QString iniPath;

    bool open = false;
    QString path;
    Values values;
    QList<Change> pending;
    bool writeQueued = false;
    // A failure to write has been said, and no write has succeeded since: the next failures are
    // not said again.
    bool failureSaid = false;

    // No destructor writes: at the end of the process the application and QSettings are gone, and
    // nobody could be told of a failure. The program's end writes (finishSettings).

    Values& get()
    {
        if (!open) {
            path = iniPath.isEmpty()
                ? QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, application).fileName()
                : iniPath;
            values = readFile(path);
            open = true;
        }
        return values;
    }

    void change(Change c)
    {
        get();
        // Only what changes goes to the file: a window that stores its unchanged place at every
        // close does not make the file be written again.
        if (!c.changes(values))
            return;
        c.applyTo(values);
        pending << std::move(c);
        queueWrite();
    }

    // As the settings were written before: once the program is idle again, so that a burst of
    // changes goes to the file once.
    void queueWrite()
    {
        if (writeQueued || !QCoreApplication::instance())
            return;
        writeQueued = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            store().writeQueued = false;
            store().write(true);
        });
    }

    // Writes the changes over what the file holds now (another program may have written other
    // values since it was read), line by line. A failure leaves the file as it was and the changes
    // waiting, its reason in *error.
    bool writePending(QString* error)
    {
        if (!open || pending.isEmpty())
            return true;
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("Cannot write %1: its folder %2 cannot be made")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder));
            return false;
        }
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!lock.tryLock(kLockWaitMs) && lock.error() == QLockFile::LockFailedError) {
            *error = QStringLiteral("Cannot write %1: another program has been writing it for %2 seconds "
                                    "(it holds %3)")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(kLockWaitMs / 1000)
                         .arg(QDir::toNativeSeparators(lock.fileName()));
            return false;
        }
        // A folder that cannot take the lock file (a full disk, a read-only one) cannot take the
        // settings either: the write below says why.
        QByteArray before;
        if (QFileInfo(path).isFile()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("Cannot read %1: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString());
                return false;
            }
            before = file.readAll();
        }
        // The values the program reads already hold its changes. The file is not read again
        // through QSettings, which would give a rewrite of the same size within one tick of the
        // file clock as the text it read before.
        IniEditor text(before);
        for (const Change& c : pending)
            c.applyTo(text);
        const QByteArray after = text.text();
        if (after != before && !writeFileAtomic(path, after, error))
            return false;
        pending.clear();
        failureSaid = false;
        return true;
    }

    // The first failure after a success is said, with its reason.
    bool write(bool say)
    {
        QString error;
        if (writePending(&error))
            return true;
        if (say && !failureSaid) {
            failureSaid = true;
            MsgBox(cannotKeepMessage(error), MsgOk | MsgExclamation);
        }
        return false;
    }

    void close()
    {
        write(true);
        open = false;
        values.clear();
        pending.clear();
        failureSaid = false;
    }

    static Store& store()
    {
        static Store instance;
        return instance;
    }
};

Store& store()
{
    return Store::store();
}

QString key(const QString& section, const QString& name)
{
    return normalKey(section + QLatin1Char('/') + name);
}

} // namespace

QString GetSetting(const QString& section, const QString& name, const QString& defaultValue)
{
    const Values& values = store().get();
    const auto found = values.constFind(key(section, name));
    return found == values.cend() ? defaultValue : found->toString();
}

void SaveSetting(const QString& section, const QString& name, const QString& value)
{
    store().change({ key(section, name), value });
}

void DeleteSetting(const QString& section, const QString& name)
{
    if (name.isEmpty())
        store().change({ normalKey(section), std::nullopt, true });
    else
        store().change({ key(section, name), std::nullopt });
}

bool HasSetting(const QString& section, const QString& name)
{
    return store().get().contains(key(section, name));
}

void setSettingsApplication(const QString& organisation, const QString& application)
{
    store().close();
    store().organisation = organisation;
    store().application = application;
}

void setSettingsFile(const QString& iniPath)
{
    store().close();
    store().iniPath = iniPath;
}

bool syncSettings()
{
    return store().write(true);
}

bool finishSettings()
{
    QString error;
    if (store().writePending(&error))
        return true;
    MsgBox(lostAtEndMessage(error), MsgOk | MsgExclamation);
    store().pending.clear();
    return false;
}

} // namespace platform
