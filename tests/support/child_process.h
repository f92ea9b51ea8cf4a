#pragma once
// Tests of this test program run in another process: a second program working on the same files.

#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QString>

#include <utility>

namespace testing_support {

// Starts the tests that `gtestFilter` names in a new process of this program, with the values
// added to its environment.
inline void startTestsInAnotherProcess(
    QProcess& child, const QString& gtestFilter, const QList<std::pair<QString, QString>>& environment)
{
    QProcessEnvironment values = QProcessEnvironment::systemEnvironment();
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

} // namespace testing_support
