#include "shell/gui/single_instance.h"

#include "platform/gui/program_end.h"
#include "platform/lock_file.h"
#include "platform/module_state.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<QLockFile> gLock;
std::unique_ptr<QLocalServer> gServer;
// The lock file and the server's socket, for the end that the watchdog cuts.
std::vector<std::unique_ptr<platform::HeldForTheRun>> gHeld;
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
    gHeld.push_back(std::make_unique<platform::HeldForTheRun>(lock->fileName()));
    gLock = std::move(lock);
    gServer = std::make_unique<QLocalServer>();
    QString name = serverName(programFolder);
    QLocalServer::removeServer(name);
    if (gServer->listen(name))
        gHeld.push_back(std::make_unique<platform::HeldForTheRun>(gServer->fullServerName()));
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
    // Forgotten before they go: a copy started meanwhile may hold files of the same names.
    gHeld.clear();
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
