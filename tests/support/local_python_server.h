#pragma once
// A test server written in Python (tests/support/smtp_sink.py, tests/updates/ftp_server.py)
// running on a free port of 127.0.0.1: started, waited for until it prints "PORT n", and stopped
// when the object goes. It lives on its lifeline, the pipe of its standard input, rather than for
// a number of seconds: it stops when this process goes, however it ends, and never before, however
// slowly a loaded machine runs the tests that use it.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

class LocalPythonServer {
public:
    LocalPythonServer() = default;
    LocalPythonServer(const LocalPythonServer&) = delete;
    ~LocalPythonServer() { stop(); }

    // Starts the script with its arguments and waits until it listens; false with the reason,
    // naming the server as `what`. The waits are long enough for a loaded machine and end as soon
    // as the server is up.
    bool start(const QString& script, const QStringList& arguments, const QString& what, QString* error)
    {
        mProcess.setProcessChannelMode(QProcess::SeparateChannels);
        // Debian's python3 carries the server modules; another python3 earlier on PATH may not.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
            ? QStringLiteral("/usr/bin/python3")
            : QStringLiteral("python3");
        mProcess.start(
            python, QStringList { script } + arguments + QStringList { QStringLiteral("--lifeline") });
        if (!mProcess.waitForStarted(kStartMs)) {
            *error = QStringLiteral("python3 did not start: ") + mProcess.errorString();
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        QByteArray out;
        while (timer.elapsed() < kStartMs && mProcess.state() == QProcess::Running) {
            mProcess.waitForReadyRead(100);
            out += mProcess.readAllStandardOutput();
            const qsizetype at = out.indexOf("PORT ");
            const qsizetype end = out.indexOf('\n', at);
            if (at >= 0 && end > at) {
                mPort = out.mid(at + 5, end - at - 5).trimmed().toInt();
                return mPort > 0;
            }
        }
        *error = QStringLiteral("the %1 server did not come up: ").arg(what)
            + QString::fromUtf8(out + mProcess.readAllStandardError());
        stop();
        return false;
    }

    void stop()
    {
        if (mProcess.state() == QProcess::NotRunning)
            return;
        mProcess.terminate();
        if (!mProcess.waitForFinished(5000)) {
            mProcess.kill();
            mProcess.waitForFinished(2000);
        }
    }

    int port() const { return mPort; }

private:
    static constexpr int kStartMs = 60000;
    QProcess mProcess;
    int mPort = 0;
};

} // namespace testing_support
