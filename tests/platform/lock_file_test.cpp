// Lock files: one that names no program and that no running program holds is taken over at once;
// one a running program holds is not, whatever its file says.

#include "platform/lock_file.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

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
