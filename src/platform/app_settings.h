#pragma once
// Per-user settings: the registry key "Zephal13" with one group per section. Values are text;
// callers convert them. The store is an .ini file that is written whole or not at all: a change is
// seen at once and goes to the file when the program is idle again (or at syncSettings); only the
// lines of the values that differ from what the file then holds are written, and the file is
// locked while it is, so that two programs sharing it keep each other's values. The program reads
// the values as the file held them at its first reading, with its own changes. A file that cannot
// be written keeps its old content, the changes wait for the next write, and the first such
// failure (after a success) is said in a message box that names the reason; lines of the file that
// cannot be read are said at the first reading.

#include <QString>
#include <QVariant>

namespace platform {

// GetSetting/SaveSetting: section, value name, text.
QString GetSetting(const QString& section, const QString& name, const QString& defaultValue = QString());
void SaveSetting(const QString& section, const QString& name, const QString& value);
void DeleteSetting(const QString& section, const QString& name = QString());
bool HasSetting(const QString& section, const QString& name);

// Which application key is used ("Zephal13" unless changed); the coil program keeps its own
// settings file and does not use this store.
void setSettingsApplication(const QString& organisation, const QString& application);

// Tests point the store at a file of their own; an empty path returns to the user's store.
void setSettingsFile(const QString& iniPath);

// The file the store reads and writes.
QString settingsFilePath();

// Writes pending changes to disk now; false when they could not be written (said as above).
bool syncSettings();

// The end of the program's run, while it can still show a message: the pending changes are
// written once more, and a failure is said, the changes then given up (they are lost). Nothing is
// written when the process ends; a change made after this waits for the next write.
bool finishSettings();

// A value declared once, beside the window that owns it: section, name and default together.
struct SettingKey {
    const char* section;
    const char* name;
    const char* defaultValue;

    QString read() const
    {
        return GetSetting(QLatin1String(section), QLatin1String(name), QLatin1String(defaultValue));
    }
    void write(const QString& value) const
    {
        SaveSetting(QLatin1String(section), QLatin1String(name), value);
    }
};

} // namespace platform
