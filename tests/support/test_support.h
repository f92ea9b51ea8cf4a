#pragma once
// What every test program shares: the recorders installed for each test, a temporary program
// folder, and the path of the fixtures.

#include "platform/dialog_service.h"
#include "platform/gui/print_service.h"
#include "platform/scripted_messages.h"
#include "platform/shell_service.h"

#include <QString>
#include <QTemporaryDir>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace testing_support {

// The recorders of the running test; fresh for each test.
platform::ScriptedMessageService& messages();
platform::RecordingShellService& shell();
platform::RecordingDialogService& dialogs();
// Print jobs of the running test: dialog answers and the PDF file of each job.
platform::RecordingPrintService& printer();

// A temporary folder for the test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    QString path() const { return mDir.path(); }
    QString file(const QString& relative) const;

private:
    QTemporaryDir mDir;
};

// Copies a folder recursively (fixtures into a temporary program folder).
bool copyFolder(const QString& from, const QString& to);

// The fixtures folder of the source tree.
QString fixturePath(const QString& relative);

} // namespace testing_support
