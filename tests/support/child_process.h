#pragma once
// Tests of this test program run in another process: a second program working on the same files.

#include <QCoreApplication>
#include <QList>
#include <QLockFile>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <utility>

namespace testing_support {

// Starts the tests that `gtestFilter` names in a new process of this program, with the values
// added to its environment.
inline void startTestsInAnotherProcess(
    QProcess& child, const QString& gtestFilter, const QList<std::pair<QString, QString>>& environment)
{
    QProcessEnvironment values = QProcessEnvironment::systemEnvironment();
    // A run in shares would leave the named tests to whichever share holds them, maybe none here.
    values.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    values.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    for (const auto& [name, value] : environment)
        values.insert(name, value);
    child.setProcessEnvironment(values);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + gtestFilter });
}

// Waits for it to end; true when it ended by itself with exit code 0. *output gets what it printed.
inline bool endedWell(QProcess& child, QString* output, int waitMs = 60000)
{
    const bool ended = child.waitForFinished(waitMs);
    *output = QString::fromLocal8Bit(child.readAll());
    return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

// The lock file that a test started by holdLockInAnotherProcess holds.
constexpr char kLockToHold[] = "ZEPHAL_LOCK_TO_HOLD";

// The other process of holdLockInAnotherProcess, the whole of a test of its own in each test
// program that starts one: holds the lock file kLockToHold names, as another program holds it,
// until its standard input ends. Run alone (no such file named), nothing.
inline bool holdTheLockAsked()
{
    const QString path = qEnvironmentVariable(kLockToHold);
    if (path.isEmpty())
        return true;
    QLockFile held(path);
    if (!held.tryLock(0))
        return false;
    while (std::fgetc(stdin) != EOF) { }
    held.unlock();
    return true;
}

// Starts the test `holderTest` of this program (one that runs holdTheLockAsked) in another process
// holding the lock file at `path`; returns once it holds it (false: it ended first). It lets go
// when its standard input is closed (child.closeWriteChannel()).
inline bool holdLockInAnotherProcess(QProcess& child, const QString& holderTest, const QString& path)
{
    startTestsInAnotherProcess(child, holderTest, { { QLatin1String(kLockToHold), path } });
    if (!child.waitForStarted())
        return false;
    for (;;) {
        qint64 pid = 0;
        QString host;
        QString application;
        if (QLockFile(path).getLockInfo(&pid, &host, &application) && pid == child.processId())
            return true;
        if (child.waitForFinished(10) || child.state() == QProcess::NotRunning)
            return false;
    }
}

} // namespace testing_support
