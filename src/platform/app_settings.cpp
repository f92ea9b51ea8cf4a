#include "platform/app_settings.h"

#include "platform/files.h"
#include "platform/message_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include <optional>

namespace platform {
namespace {

// The settings file keeps the layout of an .ini file of QSettings, which reads it: values written
// by earlier versions of the program come back as they were. It is written here, whole, through
// the atomic writer, because QSettings writes its file in place of the old one also when the disk
// took only part of it, and says nothing.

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

QByteArray escapedValue(const QVariant& value)
{
    // The program stores texts only. A list (a value with unquoted commas, typed into the file by
    // hand) goes back as a list; another type keeps its text.
    if (value.typeId() == QMetaType::QStringList) {
        QList<QByteArray> items;
        for (const QString& item : value.toStringList())
            items << escapedText(item);
        return items.join(", ");
    }
    return escapedText(value.toString());
}

using Values = QMap<QString, QVariant>;

// The whole file: a section for each first part of the names, in name order, the values without
// one under [General].
QByteArray iniText(const Values& values)
{
    QMap<QString, QList<QPair<QString, QVariant>>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        sections[section] << qMakePair(it.key().mid(slash + 1), it.value());
    }
    QByteArray text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!text.isEmpty())
            text += '\n';
        if (it.key().isEmpty())
            text += "[General]\n";
        else if (it.key().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            text += "[%General]\n";
        else
            text += '[' + escapedKey(it.key()) + "]\n";
        for (const auto& [name, value] : it.value())
            text += escapedKey(name) + '=' + escapedValue(value) + '\n';
    }
    return text;
}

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

// A name as the store keeps it: "\" and "/" both separate its parts, and empty parts go.
QString normalKey(const QString& key)
{
    QString text = key;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// One change since the file was last written: a value set (a text) or removed (none), or, with
// `group`, every value under the name removed.
struct Change {
    QString key;
    std::optional<QString> value;
    bool group = false;

    void applyTo(Values& values) const
    {
        if (!group) {
            if (value)
                values.insert(key, *value);
            else
                values.remove(key);
            return;
        }
        if (key.isEmpty()) {
            values.clear();
            return;
        }
        values.remove(key);
        const QString prefix = key + QLatin1Char('/');
        for (auto it = values.begin(); it != values.end();)
            it = it.key().startsWith(prefix) ? values.erase(it) : std::next(it);
    }
};

QString cannotKeepMessage(const QString& reason)
{
    return QStringLiteral("The settings could not be saved.  %1.\n\n"
                          "The settings file keeps what it held before. The changes are saved as soon "
                          "as the file can be written; if the program ends before, they are lost.")
        .arg(reason);
}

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

    ~Store()
    {
        // Nobody can be told any more; the program's end has written what it could.
        write(false);
    }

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
    // values since it was read). A failure leaves the file as it was and the changes waiting; the
    // first failure after a success is said, with its reason.
    bool write(bool say)
    {
        if (!open || pending.isEmpty())
            return true;
        Values merged = readFile(path);
        for (const Change& c : pending)
            c.applyTo(merged);
        QString error;
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            error = QStringLiteral("Cannot write %1: its folder %2 cannot be made")
                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder));
        else if (writeFileAtomic(path, iniText(merged), &error)) {
            values = merged;
            pending.clear();
            failureSaid = false;
            return true;
        }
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

} // namespace platform
