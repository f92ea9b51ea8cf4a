#include "support/full_disk.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace {

std::atomic<bool> gFull { false };
// The full part of the disk as the system names an open file: links resolved.
QByteArray gFullPrefix;

bool isFull(int fd)
{
    char proc[40];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(proc, target, sizeof target);
    return length > 0 && QByteArray::fromRawData(target, length).startsWith(gFullPrefix);
}

} // namespace

// Every write of this process comes through here, the program's and its libraries' alike; only
// those into the full part of the disk are refused.
extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write systemWrite = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    if (gFull.load() && size > 0 && isFull(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return systemWrite(fd, data, size);
}

namespace testing_support {

FullDiskForFiles::FullDiskForFiles(const QString& folder, const QString& name)
{
    gFullPrefix = QFile::encodeName(QFileInfo(folder).canonicalFilePath() + QLatin1Char('/') + name);
    gFull = true;
}

FullDiskForFiles::~FullDiskForFiles()
{
    gFull = false;
}

} // namespace testing_support
