#pragma once
// A full disk, as SQLite meets it (FullDiskForSqlite) and as the program's own file writes meet it
// (FullDiskForFiles).

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace testing_support {

// A full disk under one folder for SQLite: every write of a database or journal file there fails
// as on a disk without room (SQLITE_FULL), while reading goes on. Connections opened while it
// lives use it; close them before it goes. Made with full false, the disk has room until
// setFull(true): a connection opened early (a program folder's at its start) meets it later.
class FullDiskForSqlite {
public:
    explicit FullDiskForSqlite(const QString& folder, bool full = true)
    {
        sFull = full;
        sFolder = folder.toUtf8() + '/';
        sOriginal = sqlite3_vfs_find(nullptr);
        sVfs = *sOriginal;
        sVfs.zName = "full-disk";
        sVfs.szOsFile = int(sizeof(File)) + sOriginal->szOsFile;
        sVfs.xOpen = open;
        sVfs.xGetLastError = lastError;
        sQuota = false;
        sqlite3_vfs_register(&sVfs, 1);
    }
    ~FullDiskForSqlite()
    {
        sqlite3_vfs_unregister(&sVfs);
        sqlite3_vfs_register(sOriginal, 1);
    }
    FullDiskForSqlite(const FullDiskForSqlite&) = delete;
    FullDiskForSqlite& operator=(const FullDiskForSqlite&) = delete;

    static void setFull(bool full) { sFull = full; }
    // The user's disk quota reached rather than the disk without room: the system says EDQUOT,
    // which SQLite meets as an I/O error (SQLITE_IOERR_WRITE) with the system's number beside it.
    static void setQuotaReached(bool quota) { sQuota = quota; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* inner;
        bool full;
    };

    static sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->inner; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        File* own = reinterpret_cast<File*>(file);
        own->inner = reinterpret_cast<sqlite3_file*>(own + 1);
        own->full = name && std::strncmp(name, sFolder.constData(), size_t(sFolder.size())) == 0;
        const int result = sOriginal->xOpen(sOriginal, name, own->inner, flags, outFlags);
        own->base.pMethods = own->inner->pMethods ? &kMethods : nullptr;
        return result;
    }

    static int close(sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); }
    static int read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
    {
        return inner(f)->pMethods->xRead(inner(f), data, amount, offset);
    }
    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
    {
        if (reinterpret_cast<File*>(f)->full && sFull)
            return sQuota ? SQLITE_IOERR_WRITE : SQLITE_FULL;
        return inner(f)->pMethods->xWrite(inner(f), data, amount, offset);
    }
    static int lastError(sqlite3_vfs* vfs, int size, char* text)
    {
        return sQuota && sFull ? EDQUOT : sOriginal->xGetLastError(vfs, size, text);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size)
    {
        return inner(f)->pMethods->xTruncate(inner(f), size);
    }
    static int sync(sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size)
    {
        return inner(f)->pMethods->xFileSize(inner(f), size);
    }
    static int lock(sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); }
    static int unlock(sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out)
    {
        return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg)
    {
        return inner(f)->pMethods->xFileControl(inner(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
    static int deviceCharacteristics(sqlite3_file* f)
    {
        return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
    }

    // Version 1 of the file methods: no shared memory (the price database keeps a rollback journal)
    // and no memory mapping.
    static constexpr sqlite3_io_methods kMethods
        = { 1, close, read, write, truncate, sync, fileSize, lock, unlock, checkReservedLock, fileControl,
              sectorSize, deviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };

    static inline QByteArray sFolder;
    static inline bool sFull = true;
    static inline bool sQuota = false;
    static inline sqlite3_vfs* sOriginal = nullptr;
    static inline sqlite3_vfs sVfs {};
};

// A full disk for the files the program writes itself (its saves, its tables): while it lives, every
// write into a file of `folder` whose name begins with `name` (empty: every file there and in its
// folders) fails as on a disk without room (ENOSPC), while reading goes on. A file's name covers
// the temporaries its saves write beside it. One at a time.
class FullDiskForFiles {
public:
    explicit FullDiskForFiles(const QString& folder, const QString& name = {});
    ~FullDiskForFiles();
    FullDiskForFiles(const FullDiskForFiles&) = delete;
    FullDiskForFiles& operator=(const FullDiskForFiles&) = delete;
};

} // namespace testing_support
