#pragma once
// The open price database refusing every write for a cause of the machine, while it lives: its
// disk full, another program holding it, or its folder read-only (no journal can be made there).

#include "platform/sql_database.h"
#include "shell/globals.h"
#include "support/full_disk.h"
#include "support/read_only_folder.h"

#include <QFileInfo>
#include <memory>
#include <optional>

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
            mReadOnlyFolder.emplace(mFolder);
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
        mReadOnlyFolder.reset();
    }

    PriceDatabaseRefusing(const PriceDatabaseRefusing&) = delete;
    PriceDatabaseRefusing& operator=(const PriceDatabaseRefusing&) = delete;

    // False where this machine lets the test write into the read-only folder all the same.
    bool refuses() const { return !mReadOnlyFolder || mReadOnlyFolder->refuses(); }

private:
    MachineRefusal mCause;
    QString mPath;
    QString mFolder;
    std::optional<FullDiskForSqlite> mDisk;
    std::unique_ptr<platform::SqlDatabase> mHolder;
    std::optional<ReadOnlyFolder> mReadOnlyFolder;
};

} // namespace testing_support
