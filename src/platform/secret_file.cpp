#include "platform/secret_file.h"

#include "platform/files.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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

    // Through the program's one atomic writer, whose temporary file is born the owner's alone, so
    // that nobody else can open it before the secret goes in; the saved file stays so, whatever
    // rights an older file had.
    QString reason;
    const bool written = writeFileAtomic(path, secret, &reason, kOwnerOnly);
    if (!written)
        return fail(reason);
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

void deleteSecretFile(const QString& path)
{
    // Killed saves may have left the old secret in their temporaries beside it.
    removeSaveLeftovers(path);
    deleteFileQuietly(path);
}

bool isOwnerOnlyFile(const QString& path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace platform
