// Lock files: one that names no program, or a program that has ended, and that no running program
// holds is taken over at once; one a running program holds is not, whatever its file says.

#include "platform/lock_file.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <optional>

using namespace platform;
using testing_support::TempFolder;

namespace {

// Makes the lock file with the given content and age in seconds.
void makeLockFile(const QString& path, const QByteArray& content, int ageSeconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(
        QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

// Whether the lock file is still there as it was made.
bool stillThere(const QString& path, const QByteArray& content)
{
    const QFileInfo file(path);
    return file.exists() && file.size() == content.size();
}

// The lock file of a program of this machine that has ended.
QByteArray lockOfAnEndedProgram()
{
    return QByteArray::number(testing_support::endedProcessId()) + '\n'
        + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n';
}

} // namespace

TEST(LockFileTest, ALockFileNamingNoProgramIsTakenOnlyWhenNobodyHoldsIt)
{
    struct Case {
        const char* what;
        QByteArray content;
        int ageSeconds;
        bool heldByARunningProgram;
        bool taken;
    } cases[] = {
        { "empty, left by a killed program", "", 5, false, true },
        { "unreadable, left by a killed program", "\x01\x02garbage", 5, false, true },
        { "empty, held by a running program", "", 5, true, false },
        // The program that made it is still writing its name into it.
        { "empty, just made", "", 0, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("Zephal13.ini.lock"));
        // A running program holds its lock file open and locked; its content is then replaced.
        QLockFile holder(path);
        if (c.heldByARunningProgram)
            ASSERT_TRUE(holder.tryLock(0));
        makeLockFile(path, c.content, c.ageSeconds);

        QLockFile lock(path);
        EXPECT_EQ(takeLockFile(lock, 0), c.taken);
        EXPECT_EQ(lock.isLocked(), c.taken);
        if (!c.taken)
            EXPECT_EQ(lock.error(), QLockFile::LockFailedError);
        lock.unlock();
        holder.unlock();
    }
}

// A lock a running program holds with its name in it is left to it until the wait ends.
TEST(LockFileTest, ALockARunningProgramHoldsIsWaitedFor)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("Zephal13.ini.lock"));
    QLockFile holder(path);
    ASSERT_TRUE(holder.tryLock(0));
    QLockFile lock(path);
    lock.setStaleLockTime(0);
    EXPECT_FALSE(takeLockFile(lock, 50));
    EXPECT_EQ(lock.error(), QLockFile::LockFailedError);
    holder.unlock();
    EXPECT_TRUE(takeLockFile(lock, 0));
}

// A lock file names a program that has ended as the library judges it: one of this machine (its
// machine id, or without one its host name) from before the machine last started (a power cut),
// or whose process is gone or is now another program's. A lock of another machine may be a
// running program's; a file that names no program is another matter.
TEST(LockFileTest, ALockFileNamesAProgramThatHasEndedAsTheLibraryJudgesIt)
{
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray start = QSysInfo::bootUniqueId();
    const QByteArray ended = QByteArray::number(testing_support::endedProcessId());
    const QByteArray running = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const struct {
        const char* what;
        QByteArray content;
        bool ended;
    } cases[] = {
        { "a process of this machine that has ended",
            ended + '\n' + program + '\n' + host + '\n' + machine + '\n' + start + '\n', true },
        { "one that runs", running + '\n' + program + '\n' + host + '\n' + machine + '\n' + start + '\n',
            false },
        { "its number now another program's",
            running + "\nanother-program\n" + host + '\n' + machine + '\n' + start + '\n', true },
        { "before this machine last started",
            running + '\n' + program + '\n' + host + '\n' + machine + "\nan-earlier-start\n", true },
        { "this machine under another host name",
            ended + '\n' + program + "\nrenamed\n" + machine + '\n' + start + '\n', true },
        { "an earlier library's, without the machine's id", ended + '\n' + program + '\n' + host + '\n',
            true },
        { "another machine", ended + '\n' + program + "\nanother-host\nanother-machine\n" + start + '\n',
            false },
        { "another machine of this host name",
            ended + '\n' + program + '\n' + host + "\nanother-machine\n" + start + '\n', false },
        { "no program named", "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("Zephal13.lock"));
        makeLockFile(path, c.content, 5);
        EXPECT_EQ(namesAnEndedProgram(QLockFile(path)), c.ended);
        // The library, where it may make its files, takes over the same locks.
        QLockFile library(path);
        library.setStaleLockTime(0);
        EXPECT_EQ(library.tryLock(0), c.ended);
        library.unlock();
    }
}

// The other program of the test below.
TEST(LockFileTest, HoldsALockForAnotherTest)
{
    EXPECT_TRUE(testing_support::holdTheLockAsked());
}

// A lock left by a program that has ended (or naming none) is taken over under the library's guard
// beside it. While another program holds that guard it is taking the lock over: two programs that
// both removed it could each remove the lock the other has just made, and both run. The lock is
// left to it, waiting or not, as the library leaves it; once the guard is let go it is taken over.
// Where no guard can be made (a full disk) the lock stays and says so, the guard leaving nothing.
TEST(LockFileTest, ALockIsTakenOverOnlyUnderTheLibrarysGuard)
{
    const struct {
        const char* what;
        QByteArray content;
        int waitMs;
        bool fullDisk; // else another program holds the guard
    } cases[] = {
        { "an ended program's, another taking it over", lockOfAnEndedProgram(), 0, false },
        { "an ended program's, another taking it over, waited for", lockOfAnEndedProgram(), 50, false },
        { "naming no program, another taking it over", "", 0, false },
        { "an ended program's on a full disk", lockOfAnEndedProgram(), 50, true },
        { "naming no program on a full disk", "", 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("Zephal13.lock"));
        const QString guardPath = path + QStringLiteral(".rmlock");
        makeLockFile(path, c.content, 5);
        QProcess other;
        if (!c.fullDisk)
            ASSERT_TRUE(testing_support::holdLockInAnotherProcess(
                other, QStringLiteral("LockFileTest.HoldsALockForAnotherTest"), guardPath));

        QLockFile lock(path);
        lock.setStaleLockTime(0);
        bool noGuard = !c.fullDisk;
        {
            std::optional<testing_support::FullDiskForFiles> full;
            if (c.fullDisk)
                full.emplace(folder.path());
            EXPECT_FALSE(takeLockFile(lock, c.waitMs, &noGuard));
            EXPECT_EQ(lock.error(), QLockFile::LockFailedError);
            EXPECT_EQ(noGuard, c.fullDisk);
            EXPECT_TRUE(stillThere(path, c.content));
            QLockFile library(path);
            library.setStaleLockTime(0);
            EXPECT_FALSE(library.tryLock(0));
            EXPECT_TRUE(stillThere(path, c.content));
        }

        if (!c.fullDisk) {
            other.closeWriteChannel();
            QString output;
            EXPECT_TRUE(testing_support::endedWell(other, &output)) << output.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(guardPath));
        EXPECT_TRUE(takeLockFile(lock, 0));
        lock.unlock();
    }
}
