#include "platform/secret_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

bool writeSecretFile(const QString& path, const QByteArray& secret, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("No file was named for the secret."));
    if (secret.size() > kMaxSecretBytes)
        return fail(QStringLiteral("The secret is too long to be kept."));

    const QByteArray target = QFile::encodeName(path);
    // A name of our own beside the target; O_EXCL refuses anything already standing there
    // (a link planted under that name included).
    const QByteArray temporary = target + ".new";
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(QStringLiteral("The file %1 could not be created: %2")
                        .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(errno))));
    // The creation mask may only take rights away; make sure nothing but the owner's remains.
    bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, secret) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        const int why = written ? errno : writeErrno;
        ::unlink(temporary.constData());
        return fail(QStringLiteral("The file %1 could not be written: %2")
                        .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(why))));
    }
    return true;
}

std::optional<QByteArray> readSecretFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info { };
    std::optional<QByteArray> result;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxSecretBytes) {
        QByteArray bytes(qsizetype(info.st_size), '\0');
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        if (done == bytes.size())
            result = bytes;
    }
    ::close(fd);
    return result;
}

bool isOwnerOnlyFile(const QString& path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace platform
