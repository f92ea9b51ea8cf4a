#pragma once
// A real SMTP server on 127.0.0.1 for the mail tests: python3-aiosmtpd running
// support/smtp_sink.py, started on a free port and stopped when the object goes. Each received
// message is read back as Python's MIME parser sees it (envelope, decoded headers, body text,
// attachment names and bytes), an outside check of the MIME we write.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace testing_support {

class LocalSmtpServer {
public:
    LocalSmtpServer() = default;
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    ~LocalSmtpServer() { stop(); }

    // Starts the server and waits (at most 15 s) until it listens; false with the reason.
    // `arguments` go to smtp_sink.py (e.g. "--starttls", certificate, key).
    bool start(QString* error, const QStringList& arguments = {})
    {
        const QString script = QStringLiteral(ZEPHAL_FIXTURES "/../support/smtp_sink.py");
        mProcess.setProcessChannelMode(QProcess::SeparateChannels);
        // Debian's python3 carries python3-aiosmtpd; another python3 earlier on PATH may not.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        mProcess.start(python, QStringList { script, mFolder.path(), QStringLiteral("--lifetime"),
                                             QStringLiteral("300") } + arguments);
        if (!mProcess.waitForStarted(5000)) {
            *error = QStringLiteral("python3 did not start: ") + mProcess.errorString();
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        QByteArray out;
        while (timer.elapsed() < 15000 && mProcess.state() == QProcess::Running) {
            mProcess.waitForReadyRead(200);
            out += mProcess.readAllStandardOutput();
            const int at = out.indexOf("PORT ");
            const int end = out.indexOf('\n', at);
            if (at >= 0 && end > at) {
                mPort = out.mid(at + 5, end - at - 5).trimmed().toInt();
                return mPort > 0;
            }
        }
        *error = QStringLiteral("the SMTP server did not come up: ")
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

    // The number of messages received so far.
    int count() const
    {
        return int(QDir(mFolder.path()).entryList({ QStringLiteral("*.json") }, QDir::Files).size());
    }

    // Waits (at most timeoutMs) until n messages have arrived in all.
    bool waitForCount(int n, int timeoutMs = 10000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (count() < n) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // Message number n (1 = the first received).
    QJsonObject message(int n) const
    {
        QFile file(QDir(mFolder.path()).filePath(QString::number(n) + QStringLiteral(".json")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Message number n as the server received it.
    QByteArray rawMessage(int n) const
    {
        QFile file(QDir(mFolder.path()).filePath(QString::number(n) + QStringLiteral(".eml")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The bytes of an attachment as the server decoded them.
    static QByteArray attachmentBytes(const QJsonObject& message, int index = 0)
    {
        QFile file(message.value(QStringLiteral("attachments")).toArray().at(index).toObject().value(QStringLiteral("file")).toString());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir mFolder;
    QProcess mProcess;
    int mPort = 0;
};

}  // namespace testing_support
