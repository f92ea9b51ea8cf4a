#include "platform/journal_copy.h"

#include "platform/db_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// The bytes SQLite locks on a database file to share it between programs (its unix locking): a
// reader holds a read lock on the shared range, which a writer locks whole before it writes the
// file or rolls a journal back into it; a writer about to do so holds the pending byte, which
// keeps new readers out.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A reader's lock on a database file, taken as SQLite takes one, for as long as this lives. It
// belongs to its own open file rather than to the program, so that a connection of the program
// that closes the same file does not let it go.
class ReaderLock {
public:
    explicit ReaderLock(const QString& path)
        : mFile(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        if (mFile < 0) {
            const QString text = systemText(errno);
            throw DbError(
                QStringLiteral("Could not read file '%1': %2").arg(path, text), SQLITE_CANTOPEN, text);
        }
        int refused = lock(F_RDLCK, kPendingByte, 1);
        if (refused == 0) {
            refused = lock(F_RDLCK, kSharedFirst, kSharedSize);
            lock(F_UNLCK, kPendingByte, 1);
        }
        // A file system that keeps no locks (some network shares) leaves the copy as unguarded as
        // SQLite's own readers are there.
        if (refused == EAGAIN || refused == EACCES) {
            ::close(mFile);
            throw DbError(QStringLiteral("database is locked"), SQLITE_BUSY);
        }
    }
    ~ReaderLock() { ::close(mFile); }
    ReaderLock(const ReaderLock&) = delete;
    ReaderLock& operator=(const ReaderLock&) = delete;

private:
    // 0, or the system's error number.
    int lock(short type, off_t start, off_t length)
    {
        struct flock range { };
        range.l_type = type;
        range.l_whence = SEEK_SET;
        range.l_start = start;
        range.l_len = length;
        return ::fcntl(mFile, F_OFD_SETLK, &range) == 0 ? 0 : errno;
    }

    int mFile;
};

DbError copyRefused(const QString& path, const QString& folder, const QString& reason)
{
    return DbError(QStringLiteral("Could not read file '%1': its program left a change unfinished, which is "
                                  "undone on a copy of it, and the temporary folder %2 could not take "
                                  "that copy (%3).")
                       .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder), reason));
}

} // namespace

DatabaseCopy CopyWithJournal(const QString& path)
{
    // SQLite names the journal after the file that links lead to.
    const QString database = QFileInfo(path).canonicalFilePath();
    if (database.isEmpty())
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(path));
    const QString journal = database + QStringLiteral("-journal");

    DatabaseCopy copy;
    copy.folder = std::make_unique<QTemporaryDir>();
    if (!copy.folder->isValid())
        throw copyRefused(path, QDir::tempPath(), copy.folder->errorString());
    copy.file = copy.folder->filePath(QFileInfo(database).fileName());

    const ReaderLock lock(database);
    for (const auto& [from, to] :
        { std::pair(database, copy.file), std::pair(journal, copy.file + QStringLiteral("-journal")) }) {
        // A program that took the file over before the lock rolled its journal back already.
        if (from == journal && !QFileInfo::exists(journal))
            continue;
        QFile file(from);
        if (!file.copy(to))
            throw copyRefused(path, copy.folder->path(), file.errorString());
        // The copy keeps the source's rights, which may forbid the rollback's writes.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    return copy;
}

} // namespace platform
