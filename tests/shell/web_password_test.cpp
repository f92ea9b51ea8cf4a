// The online password leaves the [Settings] row for an owner-only file beside the price/order
// database: moved on loading, read back after a restart, the "None" marker kept, the row left as
// it was when the file cannot be written, and the first-run migration writing there too.

#include "support/test_support.h"

#include "demodata/first_run_data.h"
#include "platform/files.h"
#include "platform/secret_file.h"
#include "platform/sql_database.h"
#include "shell/company_record.h"
#include "shell/globals.h"
#include "shell/price_schema.h"
#include "shell/pricing_settings.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// Every log line written while the object lives.
class LogCapture {
public:
    LogCapture()
    {
        sLines.clear();
        mPrevious = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { sLines << text; });
    }
    ~LogCapture() { qInstallMessageHandler(mPrevious); }
    static QStringList lines() { return sLines; }

private:
    static inline QStringList sLines;
    QtMessageHandler mPrevious;
};

class WebPasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(mFolder.path()).mkpath(QStringLiteral("Database"));
        gPriceDbPath = mFolder.file(QStringLiteral("Database/zepprice.mdb"));
        gPriceDb = SqlDatabase::createFile(gPriceDbPath);
        CreatePriceDatabaseSchema(*gPriceDb);
        gPriceDb->execute(QStringLiteral("Insert into [Settings] ([Web User Name]) values ('rep17')"));
    }
    void TearDown() override
    {
        QFile::setPermissions(
            mFolder.file(QStringLiteral("Database")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void setRowPassword(const QVariant& password)
    {
        gPriceDb->execute(QStringLiteral("Update [Settings] set [Web Password] = ?"), { password });
    }
    QVariant rowPassword()
    {
        return gPriceDb->scalar(QStringLiteral("Select [Web Password] from [Settings]"));
    }
    QString keyFile() const { return mFolder.file(QStringLiteral("Database/WebPassword.key")); }

    // What a new start sees: the database opened afresh and the settings loaded.
    void restart()
    {
        gPriceDb.reset();
        gWebPassword.clear();
        gPriceDb = SqlDatabase::openFile(gPriceDbPath);
        LoadSettings();
    }

    TempFolder mFolder;
};

} // namespace

TEST_F(WebPasswordTest, MovedIntoAnOwnerOnlyFileAndReadBackAfterARestart)
{
    LogCapture log;
    const QString secret = QStringLiteral("p@ss w;rd\u00e9");
    setRowPassword(secret);
    LoadSettings();
    EXPECT_EQ(gWebPassword, secret);
    EXPECT_EQ(rowPassword().toString(), QString());
    EXPECT_TRUE(isOwnerOnlyFile(keyFile()));
    EXPECT_EQ(QFile::permissions(keyFile()) & ~(QFile::ReadUser | QFile::WriteUser),
        QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFile::exists(keyFile() + QStringLiteral(".new")));

    restart();
    EXPECT_EQ(gWebPassword, secret);
    EXPECT_EQ(gWebUserName, QStringLiteral("rep17"));
    EXPECT_FALSE(gNoWebCredentials);

    // A new password in the row replaces the kept one; a file that others were let read (by
    // hand, or by an older program) is the owner's alone again.
    ASSERT_TRUE(QFile::setPermissions(
        keyFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    setRowPassword(QStringLiteral("second"));
    restart();
    EXPECT_EQ(gWebPassword, QStringLiteral("second"));
    EXPECT_EQ(readSecretFile(keyFile()), QByteArray("second"));
    EXPECT_EQ(rowPassword().toString(), QString());
    EXPECT_TRUE(isOwnerOnlyFile(keyFile()));

    EXPECT_TRUE(messages().shown().isEmpty());
    for (const QString& line : LogCapture::lines())
        EXPECT_FALSE(line.contains(secret) || line.contains(QStringLiteral("second"))) << line.toStdString();
}

// "None" retires the file, and with it what killed saves of it left beside it, which may hold an
// older password; files of other names stay.
TEST_F(WebPasswordTest, TheNoneMarkerStaysInTheRowAndRetiresTheFile)
{
    setRowPassword(QStringLiteral("kept"));
    LoadSettings();
    ASSERT_TRUE(QFile::exists(keyFile()));
    const QString leftover = keyFile() + QStringLiteral(".~saving-Qx7mNo");
    const QString usersCopy = keyFile() + QStringLiteral(".BACKUP");
    for (const QString& path : { leftover, usersCopy }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older");
    }
    for (const char* marker : { "None", "NONE", "none" }) {
        SCOPED_TRACE(marker);
        setRowPassword(QLatin1String(marker));
        restart();
        EXPECT_EQ(rowPassword().toString(), QLatin1String(marker));
        EXPECT_EQ(gWebPassword, QLatin1String(marker));
        EXPECT_TRUE(gNoWebCredentials);
        EXPECT_FALSE(QFile::exists(keyFile()));
        EXPECT_FALSE(QFile::exists(leftover));
        EXPECT_TRUE(QFile::exists(usersCopy));
    }
    // Empty in the row and no file: no password.
    setRowPassword(QVariant());
    restart();
    EXPECT_EQ(gWebPassword, QString());
    EXPECT_FALSE(gNoWebCredentials);
}

TEST_F(WebPasswordTest, AFileThatCannotBeWrittenLeavesThePasswordInTheRow)
{
    const struct {
        const char* what;
        std::function<bool()> block; // false: cannot be set up here
    } cases[] = {
        { "folder without write permission",
            [this] {
                // The superuser writes anywhere; the case needs an ordinary user.
                return ::geteuid() != 0
                    && QFile::setPermissions(
                        mFolder.file(QStringLiteral("Database")), QFile::ReadOwner | QFile::ExeOwner);
            } },
        { "a folder in the file's place", [this] { return QDir().mkpath(keyFile()); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRowPassword(QStringLiteral("stays"));
        if (!c.block())
            continue;
        LoadSettings();
        EXPECT_EQ(gWebPassword, QStringLiteral("stays"));
        EXPECT_EQ(rowPassword().toString(), QStringLiteral("stays"));
        EXPECT_FALSE(QFile::exists(keyFile() + QStringLiteral(".new")));
        EXPECT_TRUE(messages().shown().isEmpty());
        QFile::setPermissions(
            mFolder.file(QStringLiteral("Database")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST_F(WebPasswordTest, TheFirstRunMigrationWritesThePasswordToTheFile)
{
    TempFolder earlier;
    demodata::WriteEarlierInstallation(earlier.path());
    const QString earlierDatabase
        = resolvePath(earlier.path(), QStringLiteral("zephal.dta/Database/ZepPrice.mdb"));
    const QString earlierPassword
        = textOf(SqlDatabase::openFile(earlierDatabase, true)
                     ->scalar(QStringLiteral("Select [Web Password] from [Settings]")));
    ASSERT_FALSE(earlierPassword.isEmpty());

    CopyEarlierPricingSettings(earlierDatabase);
    EXPECT_EQ(textOf(rowPassword()), QString());
    EXPECT_TRUE(isOwnerOnlyFile(keyFile()));
    LoadSettings();
    EXPECT_EQ(gWebPassword, earlierPassword);

    // Where the file cannot be written the row takes it, as before.
    QFile::remove(keyFile());
    ASSERT_TRUE(QDir().mkpath(keyFile()));
    CopyEarlierPricingSettings(earlierDatabase);
    EXPECT_EQ(textOf(rowPassword()), earlierPassword);
}
