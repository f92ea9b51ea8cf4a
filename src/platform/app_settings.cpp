#include "platform/app_settings.h"

#include "platform/files.h"
#include "platform/ini_text.h"
#include "platform/lock_file.h"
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

using Values = QMap<QString, QString>;

// The file's text; empty when there is none. The file is read here rather than through
// QSettings, whose reading hides the lines after a quote left open, and whose cache gives a
// rewrite of the same size within one tick of the file clock as the text it read before.
bool readFile(const QString& path, QByteArray* text, QString* error)
{
    text->clear();
    if (!QFileInfo(path).isFile())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    *text = file.readAll();
    return true;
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

QString unreadableFileMessage(const QString& reason)
{
    return QStringLiteral("The settings could not be read.  %1.\n\n"
                          "The program goes on with its default settings.")
        .arg(reason);
}

// Lines of a file typed by hand that cannot be read are said at the first reading, so that the
// settings they were to hold are not missed silently.
void sayUnreadableLines(const QString& path, const QList<IniLine>& lines)
{
    constexpr int kLinesNamed = 5;
    QStringList named;
    int unreadable = 0;
    for (const IniLine& line : lines) {
        if (line.problem.isEmpty())
            continue;
        if (++unreadable > kLinesNamed)
            continue;
        QString text = QString::fromUtf8(line.bytes).simplified();
        if (text.size() > 60)
            text = text.left(57) + QStringLiteral("...");
        named << QStringLiteral("Line %1: %2  (%3)").arg(line.number).arg(text, line.problem);
    }
    if (unreadable == 0)
        return;
    if (unreadable > kLinesNamed)
        named << QStringLiteral("and %1 more").arg(unreadable - kLinesNamed);
    MsgBox(QStringLiteral("Some lines of the settings file %1 cannot be read; the program goes on without "
                          "them:\n\n%2\n\nCorrect or remove these lines in the file.")
               .arg(QDir::toNativeSeparators(path), named.join(QLatin1Char('\n'))),
        MsgOk | MsgExclamation);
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

    // The program reads the values of the file as it found them at its first reading, with its
    // own changes: another program's changes made since show at its next start, and a window does
    // not see a value change under it while it is open.
    Values& get()
    {
        if (!open) {
            path = filePath();
            open = true;
            QByteArray text;
            QString error;
            if (!readFile(path, &text, &error)) {
                MsgBox(unreadableFileMessage(error), MsgOk | MsgExclamation);
                return values;
            }
            const QList<IniLine> lines = iniLines(text);
            values = iniValues(lines);
            sayUnreadableLines(path, lines);
        }
        return values;
    }

    QString filePath() const
    {
        return iniPath.isEmpty()
            ? QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, application).fileName()
            : iniPath;
    }

    // Every change waits for the write, also one to the value the program read: another program
    // may have written the file since. The write compares it with what the file holds then, so a
    // window that stores its unchanged place at every close does not make the file be written.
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
    // values since it was read), line by line. A failure leaves the file as it was and the changes
    // waiting, its reason in *error.
    bool writePending(QString* error)
    {
        if (!open || pending.isEmpty())
            return true;
        // Changes the file already holds (a window storing its unchanged place at every close) ask
        // for no write, and so for no lock either.
        QByteArray before;
        if (readFile(path, &before, error) && withPending(before) == before) {
            pending.clear();
            return true;
        }
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("Cannot write %1: its folder %2 cannot be made")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder));
            return false;
        }
        QLockFile lock(path + QStringLiteral(".lock"));
        bool noGuard = false;
        if (!takeLockFile(lock, kLockWaitMs, &noGuard) && lock.error() == QLockFile::LockFailedError
            && !noGuard) {
            *error = QStringLiteral("Cannot write %1: another program has been writing it for %2 seconds "
                                    "(it holds %3)")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(kLockWaitMs / 1000)
                         .arg(QDir::toNativeSeparators(lock.fileName()));
            return false;
        }
        // A folder that cannot take the lock file (a full disk, a read-only one), nor the guard
        // to take over one a program left, cannot take the settings either: the write below says
        // why.
        if (!readFile(path, &before, error))
            return false;
        const QByteArray after = withPending(before);
        if (after != before && !writeFileAtomic(path, after, error))
            return false;
        pending.clear();
        failureSaid = false;
        return true;
    }

    // The file's text with the waiting changes: a change reaches the file when it differs from
    // what the file holds now, whatever the program read before.
    QByteArray withPending(const QByteArray& text) const
    {
        IniEditor file(text);
        for (const Change& c : pending)
            c.applyTo(file);
        return file.text();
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
    return normalSettingKey(section + QLatin1Char('/') + name);
}

} // namespace

QString GetSetting(const QString& section, const QString& name, const QString& defaultValue)
{
    const Values& values = store().get();
    const auto found = values.constFind(key(section, name));
    return found == values.cend() ? defaultValue : *found;
}

void SaveSetting(const QString& section, const QString& name, const QString& value)
{
    store().change({ key(section, name), value });
}

void DeleteSetting(const QString& section, const QString& name)
{
    if (name.isEmpty())
        store().change({ normalSettingKey(section), std::nullopt, true });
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

QString settingsFilePath()
{
    return store().filePath();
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
