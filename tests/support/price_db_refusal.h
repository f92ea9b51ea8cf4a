#pragma once
// The open price database refusing every write for a cause of the machine, while it lives: its
// disk full, another program holding it, or its folder read-only (no journal can be made there).

#include "platform/sql_database.h"
#include "shell/globals.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <optional>
#include <unistd.h>

namespace testing_support {

enum class MachineRefusal { FullDisk, HeldByAnotherProgram, ReadOnlyFolder };

class PriceDatabaseRefusing {
public:
    // Refusing from now on, or (`now` false) from refuse() on.
    explicit PriceDatabaseRefusing(MachineRefusal cause, bool now = true)
        : mCause(cause)
        , mPath(gPriceDb->path())
        , mFolder(QFileInfo(mPath).absolutePath())
    {
        if (cause == MachineRefusal::FullDisk) {
            // The connection is opened again on the disk, which fills at refuse().
            gPriceDb.reset();
            mDisk.emplace(mFolder, false);
            gPriceDb = platform::SqlDatabase::openFile(mPath);
        } else if (cause == MachineRefusal::HeldByAnotherProgram) {
            gPriceDb->execute(QStringLiteral("PRAGMA busy_timeout = 0"));
            mHolder = platform::SqlDatabase::openFile(mPath);
        }
        if (now)
            refuse();
    }

    // May run between two rows of a transaction: the other program then only reads, which lets the
    // rows be written and stops their commit.
    void refuse()
    {
        switch (mCause) {
        case MachineRefusal::FullDisk:
            FullDiskForSqlite::setFull(true);
            break;
        case MachineRefusal::HeldByAnotherProgram:
            mHolder->execute(QStringLiteral("BEGIN"));
            mHolder->scalar(QStringLiteral("Select count(*) from [Orders]"));
            break;
        case MachineRefusal::ReadOnlyFolder:
            QFile::setPermissions(mFolder, QFile::ReadOwner | QFile::ExeOwner);
            // The administrator writes into any folder whose rights forbid it, not into an
            // immutable one.
            if (geteuid() == 0)
                mImmutable
                    = QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), mFolder }) == 0;
            mReadOnlyFolder = true;
            break;
        }
    }

    ~PriceDatabaseRefusing()
    {
        if (mDisk) {
            FullDiskForSqlite::setFull(false);
            gPriceDb.reset();
            mDisk.reset();
            gPriceDb = platform::SqlDatabase::openFile(mPath);
        }
        // Its going ends what it holds.
        mHolder.reset();
        if (mImmutable)
            QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), mFolder });
        if (mReadOnlyFolder)
            QFile::setPermissions(mFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    PriceDatabaseRefusing(const PriceDatabaseRefusing&) = delete;
    PriceDatabaseRefusing& operator=(const PriceDatabaseRefusing&) = delete;

    // False where this machine lets the test write into the read-only folder all the same.
    bool refuses() const
    {
        if (!mReadOnlyFolder)
            return true;
        QFile probe(QDir(mFolder).filePath(QStringLiteral("probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    MachineRefusal mCause;
    QString mPath;
    QString mFolder;
    std::optional<FullDiskForSqlite> mDisk;
    std::unique_ptr<platform::SqlDatabase> mHolder;
    bool mReadOnlyFolder = false;
    bool mImmutable = false;
};

} // namespace testing_support
