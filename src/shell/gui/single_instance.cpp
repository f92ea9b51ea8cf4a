#include "shell/gui/single_instance.h"

#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/program_end.h"
#include "platform/lock_file.h"
#include "platform/module_state.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileDevice>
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

// Why the folder cannot take the lock, in the words of the start's other refusals: the folder may
// not be written, or its disk is full. The lock's own failure does not say which, so a write of the
// program's own writer is tried there and abandoned before it saves anything: what the system
// answers is the reason. Empty when neither holds.
QString lockRefusal(const QString& programFolder, const QString& lockPath)
{
    const QString outcome = QStringLiteral("Zephal13 cannot start");
    const QString folder = QStringLiteral("the program folder");
    const QString then = QStringLiteral("start Zephal13 again");
    QString reason;
    if (!platform::canSave(lockPath, &reason))
        return platform::cannotWriteText(outcome, folder, programFolder, true, reason, then);
    QString failure;
    platform::writeFileAtomic(
        lockPath,
        [](QFileDevice& out, QString*) {
            out.write("0\n");
            return false;
        },
        &failure);
    reason = platform::diskFullReason(failure);
    return reason.isEmpty() ? QString()
                            : platform::cannotWriteText(outcome, folder, programFolder, false, reason, then);
}

} // namespace

bool AcquireSingleInstance(const QString& programFolder)
{
    auto lock = std::make_unique<QLockFile>(QDir(programFolder).filePath(QStringLiteral("Zephal13.lock")));
    lock->setStaleLockTime(0); // a lock of a crashed copy is stale only when its process is gone
    bool noGuard = false;
    if (!platform::takeLockFile(*lock, 0, &noGuard)) {
        switch (lock->error()) {
        case QLockFile::LockFailedError:
            // The lock of a copy that has ended (a kill, a power cut) is no running copy, but the
            // folder kept it: it is read-only, or its disk took no guard to take it over. The start
            // goes no further while it stays, and says why. Where neither explains it, another
            // copy starting now is taking it over, or something holds the file that its content
            // does not tell of (a copy seen under another system's process numbers, say): a copy
            // that runs.
            if (noGuard || platform::namesAnEndedProgram(*lock))
                if (const QString refusal = lockRefusal(programFolder, lock->fileName()); !refusal.isEmpty())
                    throw platform::DbError(refusal);
            return false;
        case QLockFile::PermissionError:
            // A read-only folder without a lock cannot hold one; the program then runs without
            // the guard.
            return true;
        default: {
            // The lock could not be written (no lock is left): a full disk ends the start here, with
            // what to do, before anything else finds the disk full; another failure leaves the
            // program running without the guard.
            if (const QString refusal = lockRefusal(programFolder, lock->fileName()); !refusal.isEmpty())
                throw platform::DbError(refusal);
            return true;
        }
        }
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
