#include "platform/lock_file.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <unistd.h>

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

// The file name of the program a process runs, as the library reads it ("/ERROR/" where it cannot
// be read, which names no program; empty without /proc, where only the number counts).
QString programOfProcess(qint64 pid)
{
    if (!QFileInfo::exists(QStringLiteral("/proc/self/exe")))
        return {};
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0)
        return QStringLiteral("/ERROR/");
    QByteArray path(target, length);
    // The program's file replaced while it runs (an update) is still the program.
    static const QByteArray kDeleted(" (deleted)");
    if (path.endsWith(kDeleted))
        path.chop(kDeleted.size());
    return QFileInfo(QFile::decodeName(path)).fileName();
}

// Whether the process runs the program the lock file names: a number the system gives again once
// its process has ended may belong to another program by now.
bool programRuns(qint64 pid, const QString& application)
{
    if (pid > INT_MAX || (::kill(pid_t(pid), 0) == -1 && errno == ESRCH))
        return false;
    const QString running = programOfProcess(pid);
    if (running.isEmpty())
        return true;
    QFileInfo named(application);
    if (named.isSymLink())
        named.setFile(named.symLinkTarget());
    return running == named.fileName();
}

} // namespace

bool namesAnEndedProgram(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return false;
    // The library writes the machine's id and the id of its start after the name and the host.
    QFile file(lock.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    const QByteArray machine = lines.value(3);
    const QByteArray start = lines.value(4);
    const bool thisMachine = machine.isEmpty() ? host.isEmpty() || host == QSysInfo::machineHostName()
                                               : machine == QSysInfo::machineUniqueId();
    if (!thisMachine)
        return false;
    if (!start.isEmpty() && start != QSysInfo::bootUniqueId())
        return true;
    return !programRuns(pid, application);
}

bool takeLockFile(QLockFile& lock, int waitMs, bool* noGuard)
{
    if (noGuard)
        *noGuard = false;
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError)
            return false;
        // Removed only under the library's guard beside it, as the library removes a stale lock:
        // without it, a program starting at the same time could find the file stale, and then
        // remove the lock that another has just made in its place. Whoever holds the guard is
        // taking the lock over (the wait goes on); where no guard can be made, the lock stays.
        if (namesNoProgram(lock) || namesAnEndedProgram(lock)) {
            QLockFile guard(lock.fileName() + QStringLiteral(".rmlock"));
            bool noGuardForTheGuard = false;
            if (takeLockFile(guard, 0, &noGuardForTheGuard)) {
                // Judged again under the guard: another program may have taken the lock over since.
                // Removed only when no running program holds the file (the holder keeps a lock on
                // it while it runs).
                const bool removed
                    = (namesNoProgram(lock) || namesAnEndedProgram(lock)) && lock.removeStaleLockFile();
                guard.unlock();
                if (removed)
                    continue;
            } else if (noGuardForTheGuard || guard.error() != QLockFile::LockFailedError) {
                if (noGuard)
                    *noGuard = true;
                return false;
            }
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(ulong(std::min<qint64>(kRetryMs, std::max<qint64>(deadline.remainingTime(), 1))));
    }
}

} // namespace platform
