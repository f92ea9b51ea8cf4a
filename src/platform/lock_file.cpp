#include "platform/lock_file.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace platform {
namespace {

// A program that makes a lock file writes its name into it at once; a file left empty longer
// than this was left by a program that is gone.
constexpr qint64 kNamingMs = 1000;
constexpr int kRetryMs = 20;

bool namesNoProgram(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    const QDateTime made = QFileInfo(lock.fileName()).lastModified();
    return made.isValid() && qAbs(made.msecsTo(QDateTime::currentDateTime())) >= kNamingMs;
}

} // namespace

bool takeLockFile(QLockFile& lock, int waitMs)
{
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError)
            return false;
        // Removed only when no running program holds the file (the holder keeps a lock on it
        // while it runs); otherwise it stays, and the wait goes on.
        if (namesNoProgram(lock) && lock.removeStaleLockFile())
            continue;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(ulong(std::min<qint64>(kRetryMs, std::max<qint64>(deadline.remainingTime(), 1))));
    }
}

} // namespace platform
