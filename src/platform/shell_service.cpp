/*
 * Routes requests to open pages, documents and programs to one replaceable process-wide service,
 * and filters the addresses that may reach it. The free functions ending in OrSay call whichever
 * service is installed and turn a failure into a message box. Until setShellService() installs
 * another, a fallback refuses to open or print but can still start programs. The recording service
 * carries nothing out: it logs the call and answers with its preset result.
 */
#include "platform/shell_service.h"

#include "platform/mail.h"
#include "platform/message_service.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

// QDesktopServices lives in QtGui; the core library must not need it, so the desktop service
// is installed by the program (platform_gui). Without it nothing is opened.
class NullShellService : public ShellService {
public:
    bool openUrl(const QString&) override { return false; }
    bool openDocument(const QString&) override { return false; }
    bool printFile(const QString&) override { return false; }
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory,
        const QProcessEnvironment& extraEnvironment) override
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Inserted after the system's entries, so an extra entry replaces an inherited one of the
        // same name.
        env.insert(extraEnvironment);
        process.setProcessEnvironment(env);
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(workingDirectory);
        // A detached process outlives the local QProcess; the result tells only whether it
        // started, not how it ended.
        return process.startDetached();
    }
};

// The function-local static is built at first use, so callers during static initialisation also
// find a service.
std::shared_ptr<ShellService>& current()
{
    static std::shared_ptr<ShellService> service = std::make_shared<NullShellService>();
    return service;
}

} // namespace

ShellService& shellService()
{
    return *current();
}

// A null pointer brings back the fallback, so shellService() can dereference without a check.
// References taken from it earlier do not keep the replaced service alive.
void setShellService(std::shared_ptr<ShellService> service)
{
    current() = service ? std::move(service) : std::make_shared<NullShellService>();
}

bool isWebAddress(const QString& url)
{
    QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isMailtoAddress(const QString& address)
{
    // "?" starts the headers of a mailto, "&" and "=" build them, "%" escapes any of them, and
    // a domain needs a dot, so that "sales@tarno" of a half-typed setting is no address.
    static const QString forbidden = QStringLiteral("?&=%#/");
    // The dot is searched from the "@" onwards, so "first.last@tarno" fails although it has a dot
    // before it.
    const int at = address.indexOf(QLatin1Char('@'));
    if (!isMailAddress(address) || address.indexOf(QLatin1Char('.'), at) < 0)
        return false;
    for (QChar c : address)
        if (forbidden.contains(c))
            return false;
    return true;
}

QString noProgramMessage(const QString& target)
{
    return QStringLiteral("No program on this computer could open ") + target + QLatin1Char('.');
}

bool openDocumentOrSay(const QString& path)
{
    if (shellService().openDocument(path))
        return true;
    const QString shown = QDir::toNativeSeparators(path);
    // Existence is checked only after the open failed, to choose between the two messages.
    MsgBox(QFileInfo::exists(path) ? noProgramMessage(shown) : shown + QStringLiteral(" was not found."));
    return false;
}

bool openUrlOrSay(const QString& url)
{
    // Checked before the service is called, so a refused address shows no box whatever service is
    // installed.
    if (!isWebAddress(url))
        return false;
    if (shellService().openUrl(url))
        return true;
    MsgBox(noProgramMessage(url.trimmed()));
    return false;
}

bool RecordingShellService::openUrl(const QString& url)
{
    // Recorded before the address is judged, so a refused "file:" address still appears in calls
    // while the answer is false.
    calls.append({ QStringLiteral("url"), url, {}, {}, {} });
    return result && isWebAddress(url);
}

bool RecordingShellService::newMail(const QString& address)
{
    calls.append({ QStringLiteral("mail"), address, {}, {}, {} });
    return result && isMailtoAddress(address);
}

bool RecordingShellService::openDocument(const QString& path)
{
    calls.append({ QStringLiteral("open"), path, {}, {}, {} });
    return result;
}

bool RecordingShellService::printFile(const QString& path)
{
    calls.append({ QStringLiteral("print"), path, {}, {}, {} });
    return result;
}

bool RecordingShellService::startProgram(const QString& program, const QStringList& arguments,
    const QString& workingDirectory, const QProcessEnvironment& extraEnvironment)
{
    calls.append({ QStringLiteral("start"), program, arguments, workingDirectory, extraEnvironment });
    return result;
}

} // namespace platform
