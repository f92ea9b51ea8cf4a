#include "shell/gui/single_instance.h"

#include "platform/lock_file.h"
#include "platform/module_state.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <memory>

namespace {

std::unique_ptr<QLockFile> gLock;
std::unique_ptr<QLocalServer> gServer;
std::function<void()> gRaise;

QString serverName(const QString& folder)
{
    QByteArray hash
        = QCryptographicHash::hash(QDir(folder).canonicalPath().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("zephal13-") + QString::fromLatin1(hash.toHex().left(16));
}

} // namespace

bool AcquireSingleInstance(const QString& programFolder)
{
    auto lock = std::make_unique<QLockFile>(QDir(programFolder).filePath(QStringLiteral("Zephal13.lock")));
    lock->setStaleLockTime(0); // a lock of a crashed copy is stale only when its process is gone
    if (!platform::takeLockFile(*lock, 0)) {
        // A read-only folder cannot hold a lock; the program then runs without the guard.
        return lock->error() != QLockFile::LockFailedError;
    }
    gLock = std::move(lock);
    gServer = std::make_unique<QLocalServer>();
    QString name = serverName(programFolder);
    QLocalServer::removeServer(name);
    gServer->listen(name);
    QObject::connect(gServer.get(), &QLocalServer::newConnection, [] {
        while (QLocalSocket* socket = gServer->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (gRaise)
                gRaise();
        }
    });
    return true;
}

void RaiseFirstInstance(const QString& programFolder)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(programFolder));
    if (socket.waitForConnected(1000)) {
        socket.write("raise\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
}

void SetRaiseHandler(std::function<void()> handler)
{
    gRaise = std::move(handler);
}

void ReleaseSingleInstance()
{
    gServer.reset();
    if (gLock)
        gLock->unlock();
    gLock.reset();
}

void ResetSingleInstance()
{
    ReleaseSingleInstance();
    gRaise = nullptr;
}

namespace {
const platform::ModuleReset kReset("shell/gui/single_instance", &ResetSingleInstance);
} // namespace
