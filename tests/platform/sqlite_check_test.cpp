// Whether a failure while a downloaded database is merged lies with the machine (worth another
// try with the same file) or with the file: told from the real failures of SQLite files on disk.
#include "support/test_support.h"

#include "platform/sql_database.h"
#include "platform/sqlite_check.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

using namespace platform;

namespace {

// The DbError a statement on the database throws; none when it succeeds.
std::optional<DbError> failureOf(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const DbError& error) {
        return error;
    }
    return std::nullopt;
}

class MachineFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mDb = SqlDatabase::createFile(mFolder.file(QStringLiteral("zepprice.mdb")));
        mDb->execute(QStringLiteral("CREATE TABLE [Blowers] ([Part Number] TEXT, [Notes] TEXT)"));
        mDb->execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    }

    testing_support::TempFolder mFolder;
    std::unique_ptr<SqlDatabase> mDb;
};

} // namespace

TEST_F(MachineFailureTest, LockedOrFullDatabaseIsTheMachines)
{
    // Another program holds the write lock.
    auto other = SqlDatabase::openFile(mFolder.file(QStringLiteral("zepprice.mdb")));
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    const auto locked
        = failureOf([&] { mDb->execute(QStringLiteral("INSERT INTO [Blowers] VALUES ('B-1', '')")); });
    other->execute(QStringLiteral("ROLLBACK"));
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->description(), QStringLiteral("database is locked"));
    EXPECT_TRUE(IsMachineFailure(*locked));

    // No room for another page of the file.
    const int pages = mDb->scalar(QStringLiteral("PRAGMA page_count")).toInt();
    mDb->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    const auto full = failureOf([&] {
        mDb->inTransaction([&] {
            for (int i = 0; i < 200; ++i)
                mDb->execute(QStringLiteral("INSERT INTO [Blowers] VALUES (?, ?)"),
                    { i, QString(500, QLatin1Char('x')) });
        });
    });
    ASSERT_TRUE(full);
    EXPECT_EQ(full->description(), QStringLiteral("database or disk is full"));
    EXPECT_TRUE(IsMachineFailure(*full));
    EXPECT_TRUE(IsMachineFailure(std::bad_alloc()));
}

TEST_F(MachineFailureTest, FailuresOfTheDataAreNot)
{
    const auto noTable = failureOf([&] { mDb->rows(QStringLiteral("SELECT * FROM [Motors]")); });
    const auto noColumn = failureOf([&] { mDb->scalar(QStringLiteral("SELECT [Obsolete] FROM [Blowers]")); });
    ASSERT_TRUE(noTable && noColumn);
    EXPECT_FALSE(IsMachineFailure(*noTable));
    EXPECT_FALSE(IsMachineFailure(*noColumn));
    // Found by the program itself, not by the engine: a version past the 32-bit range.
    EXPECT_FALSE(IsMachineFailure(DbError(QStringLiteral("Overflow"))));
    EXPECT_FALSE(IsMachineFailure(std::runtime_error("Type mismatch")));
}
