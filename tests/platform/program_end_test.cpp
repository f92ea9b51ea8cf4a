// A program ended by the system (SIGTERM at a logout or shutdown, SIGHUP, SIGINT) does what its
// Exit does before it goes: its end writes its file and releases its lock, says nothing in a box,
// and the process ends with code 0, also when a modal dialog was open.

#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

using testing_support::TempFolder;

namespace {

struct EndCase {
    const char* what;
    int signal;
    const char* where; // "" at the program's event loop, "dialog" inside a modal dialog
};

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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(SYSTEM_END_CHILD), { ended, QLatin1String(c.where) });
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray out;
        while (!out.contains("ready\n") && child.waitForReadyRead(20000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready\n")) << child.readAllStandardError().toStdString();
        ASSERT_TRUE(QFileInfo::exists(ended + ".lock"));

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
        EXPECT_TRUE(err.contains("said at the end")) << err.toStdString();
        // Nothing of the program runs after its end: not the code behind the dialog, not main's.
        EXPECT_EQ(out, "ready\n");
    }
}

} // namespace
