// A program ended by the system (SIGTERM at a logout or shutdown, SIGHUP, SIGINT) does what its
// Exit does before it goes: its end writes its file, releases its lock and removes what only
// destructors would have removed, says nothing in a box, and the process ends with code 0, also
// when a modal dialog was open.

#include "platform/dialog_service.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <vector>

using testing_support::TempFolder;

namespace {

struct EndCase {
    const char* what;
    int signal;
    const char* where; // "" at the program's event loop, "dialog" inside a modal dialog
};

// The child's program, started on the offscreen platform with the given end signals ignored (as
// nohup and a shell's background job start it) and the others at their default, whatever this
// test program was started with; what it wrote on its standard output up to its "ready" goes to
// out.
void startChild(QProcess& child, const QString& ended, const char* where, QByteArray& out,
    const std::vector<int>& ignored = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([ignored] {
        for (const int signal : { SIGTERM, SIGHUP, SIGINT }) {
            const bool ignore = std::find(ignored.begin(), ignored.end(), signal) != ignored.end();
            ::signal(signal, ignore ? SIG_IGN : SIG_DFL);
        }
    });
    child.start(QStringLiteral(SYSTEM_END_CHILD), { ended, QLatin1String(where) });
    ASSERT_TRUE(child.waitForStarted(10000));
    while (!out.contains("ready\n") && child.waitForReadyRead(20000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready\n")) << child.readAllStandardError().toStdString();
}

// The signals a process ignores and those it catches, from the kernel's view of it.
struct SignalMasks {
    quint64 ignored = 0;
    quint64 caught = 0;
};
SignalMasks signalMasks(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    SignalMasks masks;
    if (!status.open(QIODevice::ReadOnly))
        return masks;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:"))
            masks.ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
        else if (line.startsWith("SigCgt:"))
            masks.caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return masks;
}
bool inMask(quint64 mask, int signal)
{
    return (mask >> (signal - 1)) & 1u;
}

TEST(ProgramEndTest, TheSystemsEndWritesWhatExitWritesAndReleasesTheLock)
{
    const EndCase cases[] = {
        { "SIGTERM", SIGTERM, "" },
        { "SIGHUP", SIGHUP, "" },
        { "SIGINT", SIGINT, "" },
        { "SIGTERM in a dialog", SIGTERM, "dialog" },
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString ended = folder.file("ended.txt");
        QProcess child;
        QByteArray out;
        ASSERT_NO_FATAL_FAILURE(startChild(child, ended, c.where, out));
        ASSERT_TRUE(QFileInfo::exists(ended + ".lock"));
        ASSERT_TRUE(QFileInfo::exists(ended + ".made"));

        ASSERT_EQ(::kill(pid_t(child.processId()), c.signal), 0);
        ASSERT_TRUE(child.waitForFinished(20000));
        out += child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << err.toStdString();
        QFile written(ended);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), "written at the end\n");
        EXPECT_FALSE(QFileInfo::exists(ended + ".lock"));
        // What only a destructor removes goes too.
        EXPECT_FALSE(QFileInfo::exists(ended + ".made"));
        EXPECT_TRUE(err.contains("said at the end")) << err.toStdString();
        // Nothing of the program runs after its end: not the code behind the dialog, not main's.
        EXPECT_EQ(out, "ready\n");
    }
}

// Started with HUP and INT ignored (nohup, a shell's background job), the program leaves them
// ignored: its terminal going does not end it. TERM still ends it as Exit does.
TEST(ProgramEndTest, SignalsIgnoredAtTheStartStayIgnored)
{
    TempFolder folder;
    const QString ended = folder.file("ended.txt");
    QProcess child;
    QByteArray out;
    ASSERT_NO_FATAL_FAILURE(startChild(child, ended, "", out, { SIGHUP, SIGINT }));
    const SignalMasks masks = signalMasks(child.processId());
    EXPECT_TRUE(inMask(masks.ignored, SIGHUP));
    EXPECT_TRUE(inMask(masks.ignored, SIGINT));
    EXPECT_FALSE(inMask(masks.caught, SIGHUP));
    EXPECT_TRUE(inMask(masks.caught, SIGTERM));

    ASSERT_EQ(::kill(pid_t(child.processId()), SIGHUP), 0);
    ASSERT_EQ(::kill(pid_t(child.processId()), SIGTERM), 0);
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(ended));
}

// From the system's end on, nobody answers: a box goes to the standard error stream answered with
// its first button (the work kept), and a window that would be shown modally is not shown.
TEST(ProgramEndTest, AtTheSystemsEndNothingWaitsForAnAnswer)
{
    EXPECT_FALSE(platform::systemEnding());
    platform::beginSystemEnd();
    EXPECT_TRUE(platform::systemEnding());
    testing::internal::CaptureStderr();
    const int answer = platform::MsgBox(QStringLiteral("Keep this?"), platform::MsgYesNoCancel);
    bool shown = false;
    const int result = platform::dialogService().showModal(QStringLiteral("frmSaveCart"), [&] {
        shown = true;
        return 1;
    });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, platform::ResultYes);
    EXPECT_NE(said.find("Keep this?"), std::string::npos) << said;
    EXPECT_FALSE(shown);
    EXPECT_EQ(result, 0);
}

} // namespace
