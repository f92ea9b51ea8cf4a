#pragma once
// A real SMTP server on 127.0.0.1 for the mail tests: python3-aiosmtpd running
// support/smtp_sink.py, started on a free port and stopped when the object goes. Each received
// message is read back as Python's MIME parser sees it (envelope, decoded headers, body text,
// attachment names and bytes), an outside check of the MIME we write.

#include "support/local_python_server.h"
#include "support/test_support.h"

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

    // Starts the server and waits until it listens; false with the reason. `arguments` go to
    // smtp_sink.py (e.g. "--starttls", certificate, key).
    bool start(QString* error, const QStringList& arguments = {})
    {
        return mServer.start(QStringLiteral(ZEPHAL_FIXTURES "/../support/smtp_sink.py"),
            QStringList { mFolder.path() } + arguments, QStringLiteral("SMTP"), error);
    }

    void stop() { mServer.stop(); }

    int port() const { return mServer.port(); }

    // The number of messages received so far.
    int count() const
    {
        return int(QDir(mFolder.path()).entryList({ QStringLiteral("*.json") }, QDir::Files).size());
    }

    // Waits (at most timeoutMs, ample on a loaded machine) until n messages have arrived in all.
    bool waitForCount(int n, int timeoutMs = 60000) const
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
        QFile file(message.value(QStringLiteral("attachments"))
                       .toArray()
                       .at(index)
                       .toObject()
                       .value(QStringLiteral("file"))
                       .toString());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // A suite may share one server: its mailbox outlives each test.
    QTemporaryDir mFolder { QDir(sharedFolder()).filePath(QStringLiteral("smtp-XXXXXX")) };
    // Stopped before the folder it writes into goes.
    LocalPythonServer mServer;
};

} // namespace testing_support
