/*
 * Loads the contact list kept in a program folder, adds two sample people and saves it, turning a
 * failure at any step into a std::runtime_error with the list's own message.
 */
#include "demodata/mail_contacts.h"

#include "platform/mail.h"

#include <QDir>
#include <stdexcept>

namespace demodata {

void WriteMailContacts(const QString& programFolder)
{
    // A consulting engineer and a mechanical contractor, the two people a rep mails quotations to.
    struct Contact {
        const char* name;
        const char* address;
    };
    const Contact contacts[] = {
        { "Dana Whitfield (Whitfield Engineering)", "dana.whitfield@example.com" },
        { "Marcus Ortega (Ortega Mechanical)", "marcus.ortega@example.com" },
    };
    platform::ContactList list;
    QString error;
    const QString path = QDir(programFolder).filePath(QLatin1String(platform::kContactsFileName));
    // The path is handed over only here: save takes none, so load has to run first, also when the
    // folder is newly made.
    if (!list.load(path, &error))
        throw std::runtime_error(error.toStdString());
    for (const Contact& c : contacts) {
        if (!list.add(QString::fromUtf8(c.name), QString::fromUtf8(c.address), &error))
            throw std::runtime_error(error.toStdString());
    }
    if (!list.save(&error))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
}

} // namespace demodata
