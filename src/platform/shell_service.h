#pragma once
// Opening web pages, documents and folders, printing a file and starting another program all go
// through this service; tests replace it with the recorder below.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens an http or https address in the browser. Anything else is refused (false): an
    // address from a data file must never start a program.
    virtual bool openUrl(const QString& url) = 0;
    // Opens a new message to a plain e-mail address in the desktop's mail program. Anything but
    // a plain address (a mailto: with a subject or a body, several addresses) is refused (false).
    virtual bool newMail(const QString& address)
    {
        (void)address;
        return false;
    }
    // Opens a local document or folder with the desktop's program for it.
    virtual bool openDocument(const QString& path) = 0;
    virtual bool printFile(const QString& path) = 0;
    // Starts a program without waiting for it. Extra environment entries are added to ours.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
        const QString& workingDirectory, const QProcessEnvironment& extraEnvironment)
        = 0;
};

ShellService& shellService();
void setShellService(std::shared_ptr<ShellService> service);

// True for the addresses the shell may open as web pages.
bool isWebAddress(const QString& url);
// True for one e-mail address (isMailAddress of platform/mail.h) that a "mailto:" takes as it
// stands: nothing in it can add a header, a body or another recipient.
bool isMailtoAddress(const QString& address);

// What the user is told when the desktop has no program for a page, a document or a folder:
// "No program on this computer could open <target>."
QString noProgramMessage(const QString& target);
// Opens a document or folder, or a web page, through the shell service. When nothing opens it
// the user is told why (the file is missing, or the desktop has no program for it) and the
// answer is false. An address that is no web address is refused without a word: it came from a
// setting or a data file, never from the user.
bool openDocumentOrSay(const QString& path);
bool openUrlOrSay(const QString& url);

struct ShellCall {
    QString verb; // "url", "mail", "open", "print", "start"
    QString target;
    QStringList arguments;
    QString workingDirectory;
    QProcessEnvironment environment;
};

class RecordingShellService : public ShellService {
public:
    bool openUrl(const QString& url) override;
    bool newMail(const QString& address) override;
    bool openDocument(const QString& path) override;
    bool printFile(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory,
        const QProcessEnvironment& extraEnvironment) override;

    QList<ShellCall> calls;
    bool result = true; // what the recorded calls answer
};

} // namespace platform
