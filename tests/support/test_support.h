#pragma once
// What every test program shares: the recorders installed for each test, a temporary program
// folder, and the path of the fixtures.

#include "platform/dialog_service.h"
#include "platform/gui/print_service.h"
#include "platform/scripted_messages.h"
#include "platform/shell_service.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class QWidget;

namespace testing_support {

// The recorders of the running test; fresh for each test.
platform::ScriptedMessageService& messages();
platform::RecordingShellService& shell();
platform::RecordingDialogService& dialogs();
// Print jobs of the running test: dialog answers and the PDF file of each job.
platform::RecordingPrintService& printer();

// The given message service answers the program's boxes while this lives; the one in use before
// comes back after, however the test leaves the scope.
class MessageServiceInUse {
public:
    explicit MessageServiceInUse(std::shared_ptr<platform::MessageService> service);
    ~MessageServiceInUse();
    MessageServiceInUse(const MessageServiceInUse&) = delete;
    MessageServiceInUse& operator=(const MessageServiceInUse&) = delete;

    const std::shared_ptr<platform::MessageService>& previous() const { return mPrevious; }

private:
    std::shared_ptr<platform::MessageService> mPrevious;
};

// A temporary folder for the test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    QString path() const { return mDir.path(); }
    QString file(const QString& relative) const;

private:
    QTemporaryDir mDir;
};

// A folder for what outlives a single test and is kept for all alike: files a test program makes
// once for its tests to copy (they take long to write), the mailbox of a test server that a whole
// suite shares. It lasts as long as the program; the check for files a test leaves behind does
// not look into it.
QString sharedFolder();

// Copies a folder recursively (fixtures into a temporary program folder).
bool copyFolder(const QString& from, const QString& to);

// Runs work while this process may write files no larger than `bytes` (a write past that is cut
// short and the next fails with "File too large"), as a nearly full disk takes only the first
// part of a large write: a full disk without a file system to fill.
void withFileSizeLimit(long long bytes, const std::function<void()>& work);

// The number of a process that has ended: a child made for it and gone, which no process has now
// (the system gives a number again only after all the others).
qint64 endedProcessId();

// The fixtures folder of the source tree.
QString fixturePath(const QString& relative);

// Where a test keeps a picture or page for a person to look at: a file of that name in the folder
// that ZEPHAL_TEST_PICTURES names, or empty (keep nothing) when it names none, so that an ordinary
// run leaves no file behind.
QString pictureFile(const QString& name);

// The buttons shown in a window whose caption (each line of it, without its access-key marks)
// leaves less than `room` pixels beside it within the button: a caption that touches the
// button's edges. Each as "objectName: caption width in button width".
QStringList CrampedButtons(const QWidget* window, int room = 16);

// Runs `show` with the program's real message boxes in place of the recorder: `read` is given the
// box as soon as it is up, and the box is then closed.
void ReadDesktopBox(const std::function<void()>& show, const std::function<void(QWidget*)>& read);

} // namespace testing_support
