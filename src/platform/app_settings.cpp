#include "platform/app_settings.h"

#include <QSettings>
#include <memory>

namespace platform {
namespace {

struct Store {
    QString organisation = QStringLiteral("Zephal13");
    QString application = QStringLiteral("Zephal13");
    QString iniPath;
    std::unique_ptr<QSettings> settings;

    QSettings& get()
    {
        if (!settings) {
            if (iniPath.isEmpty())
                settings = std::make_unique<QSettings>(
                    QSettings::IniFormat, QSettings::UserScope, organisation, application);
            else
                settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
        }
        return *settings;
    }
};

Store& store()
{
    static Store instance;
    return instance;
}

QString key(const QString& section, const QString& name)
{
    return section + QLatin1Char('/') + name;
}

} // namespace

QString GetSetting(const QString& section, const QString& name, const QString& defaultValue)
{
    QVariant value = store().get().value(key(section, name));
    return value.isValid() ? value.toString() : defaultValue;
}

void SaveSetting(const QString& section, const QString& name, const QString& value)
{
    store().get().setValue(key(section, name), value);
}

void DeleteSetting(const QString& section, const QString& name)
{
    if (name.isEmpty())
        store().get().remove(section);
    else
        store().get().remove(key(section, name));
}

bool HasSetting(const QString& section, const QString& name)
{
    return store().get().contains(key(section, name));
}

void setSettingsApplication(const QString& organisation, const QString& application)
{
    store().settings.reset();
    store().organisation = organisation;
    store().application = application;
}

void setSettingsFile(const QString& iniPath)
{
    if (store().settings)
        store().settings->sync();
    store().settings.reset();
    store().iniPath = iniPath;
}

void syncSettings()
{
    if (store().settings)
        store().settings->sync();
}

} // namespace platform
