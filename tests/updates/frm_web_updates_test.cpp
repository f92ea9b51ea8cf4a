// The web update window: the version file, the size and reminder rules, and the window's check,
// installation and manual links against a real FTP server (python3-pyftpdlib on 127.0.0.1,
// started and stopped by each test) serving a small update set.

#include "updates/frm_web_updates.h"

#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/frm_save_cart.h"
#include "demodata/web_update_files.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/ftp_client.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/maker_contact.h"
#include "shell/price_schema.h"
#include "shell/shutdown.h"
#include "support/demo_template.h"
#include "support/local_python_server.h"
#include "support/test_support.h"
#include "updates/frm_firewall_warning.h"
#include "updates/update_server.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <cstdlib>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::dialogs;
using testing_support::messages;
using testing_support::shell;
using testing_support::TempFolder;

namespace {

// The fixture sets the program's clock to this day at 9:30, so dates the window derives from today
// can be compared with exact values such as todayNumber() + 30 whenever the tests run.
const QDate kToday(2024, 3, 5);

int todayNumber()
{
    return dayNumber(kToday);
}

// Truncating lets the cases of one test reuse a single path, each replacing the bytes of the case
// before. The local QFile closes when the function returns, so the bytes are flushed before the
// caller opens the path for reading.
QString writeTemp(const TempFolder& folder, const QByteArray& bytes)
{
    const QString path = folder.file(QStringLiteral("_web.dat"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

} // namespace

TEST(WebVersionFile, RecordsAndFaults)
{
    TempFolder folder;
    struct Case {
        const char* what;
        QByteArray bytes;
        bool fault;
        int32_t number;
        const char* text;
        const char* notes;
    };
    // A good file holds six items in two records of three, and only the first record's number,
    // text and notes are compared. Line breaks separate items just as commas do, and blanks before
    // an item are skipped. In the fault rows the number and both texts are fillers, since the loop
    // moves on before reading them.
    const Case cases[] = {
        { "newer", "130100,\"13.1.0\",\"Faster curves, new KTZ-D series\"\r\n1311,\"Data\",\"April\"\r\n",
            false, 130100, "13.1.0", "Faster curves, new KTZ-D series" },
        { "items on their own lines, blanks before them",
            "  130067\r\n \"13.0.67\"\r\n\"Same\"\r\n1,\"x\",\"y\"", false, 130067, "13.0.67", "Same" },
        { "notes holding markup",
            "140000,\"14.0.0\",\"<a href='http://x'>Click</a> <b>now</b>\"\r\n0,\"\",\"\"\r\n", false, 140000,
            "14.0.0", "<a href='http://x'>Click</a> <b>now</b>" },
        { "cut short in record 2", "130100,\"13.1.0\",\"Notes\"\r\n1311,\"Data\"\r\n", true, 0, "", "" },
        { "cut short in record 1", "130100,\"13.1.0\"", true, 0, "", "" },
        { "empty", "", true, 0, "", "" },
        { "first item a word", "new,\"13.1.0\",\"Notes\"\r\n1,\"x\",\"y\"\r\n", true, 0, "", "" },
        { "first item a decimal", "13.1,\"13.1.0\",\"Notes\"\r\n1,\"x\",\"y\"\r\n", true, 0, "", "" },
        { "first item past 32 bits", "9999999999,\"v\",\"n\"\r\n1,\"x\",\"y\"\r\n", true, 0, "", "" },
        { "larger than the cap",
            "130100,\"13.1.0\",\"" + QByteArray(kMaxVersionFileBytes, 'n') + "\"\r\n1,\"x\",\"y\"\r\n", true,
            0, "", "" },
    };
    // A fault has to surface as std::runtime_error: neither a partly filled record nor a number
    // cut to fit is accepted. For instance, 9999999999 is above 2147483647, the largest int32_t,
    // and is refused, as is 13.1, which is not truncated to 13.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeTemp(folder, c.bytes);
        if (c.fault) {
            EXPECT_THROW(ReadWebVersionFile(path), std::runtime_error);
            continue;
        }
        const WebVersionRecord record = ReadWebVersionFile(path);
        EXPECT_EQ(record.number, c.number);
        EXPECT_EQ(record.text, QString::fromLatin1(c.text));
        EXPECT_EQ(record.notes, QString::fromLatin1(c.notes));
    }
}

// A faulty file is refused naming the file and what is wrong with it, in the program's words.
TEST(WebVersionFile, FaultsSayWhatIsWrongWithTheFile)
{
    TempFolder folder;
    // The first row holds two items, 130100 and "13.1.0", which is where "2 of its 6" comes from.
    // The %1 in each expected text is filled with the path in the platform's own separators, so
    // the message must show it in that form.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* says; // %1: the file
    } cases[] = {
        { "cut short", "130100,\"13.1.0\"", "The update information %1 ends after 2 of its 6 items." },
        { "a word first", "new,\"13.1.0\",\"Notes\"\r\n1,\"x\",\"y\"\r\n",
            "The update information %1 does not begin with a version number: \"new\"." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeTemp(folder, c.bytes);
        // A plain try block replaces EXPECT_THROW here because the text of the exception is
        // compared too. ADD_FAILURE records a return without an exception, which would otherwise
        // pass unnoticed.
        try {
            ReadWebVersionFile(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                QString::fromLatin1(c.says).arg(QDir::toNativeSeparators(path)));
        }
    }
}

// Ties the demo data to the reader: the demo file must parse, its number must match the one the
// demo code announces, and it must be above the running version, or a check against the demo set
// would have nothing to offer.
TEST(WebVersionFile, TheDemoFileOffersTheNextMinorVersion)
{
    TempFolder folder;
    const WebVersionRecord record = ReadWebVersionFile(writeTemp(folder, demodata::DemoVersionFile()));
    EXPECT_EQ(record.number, demodata::DemoOfferedVersionNumber());
    EXPECT_GT(record.number, RunningVersionNumber());
    EXPECT_FALSE(record.notes.isEmpty());
}

TEST(WebUpdateRules, VersionNumberSizeTextAndNextCheckDate)
{
    // The parts pack into one comparable integer: 2*10000 + 5*100 + 7 = 20507, and 13*10000 +
    // 0*100 + 67 = 130067. The order of versions holds as long as minor and patch stay below 100,
    // since a patch of 100 would equal the next minor version.
    EXPECT_EQ(RunningVersionNumber(2, 5, 7), 20507);
    EXPECT_EQ(RunningVersionNumber(13, 0, 67), 130067);

    const struct {
        std::optional<uint32_t> bytes;
        const char* text;
    } sizes[] = {
        { std::nullopt, "110+" },
        { 0u, "110+" },
        { 52428800u, "110+" },
        { 115343359u, "110." }, // 109.99... MB rounds to 110 before the test reads it
        { 115343360u, "110." }, // 110 MB exactly: the pattern's point stays
        { 125000000u, "119.2" },
        // A thousand megabytes and more: the reading stops at the thousands comma.
        { 1500000000u, "110+" },
        { 4294967295u, "110+" },
    };
    for (const auto& s : sizes)
        EXPECT_EQ(UpdateSizeText(s.bytes), QString::fromLatin1(s.text)) << (s.bytes ? *s.bytes : 0u);

    const struct {
        int checkDays;
        int next;
    } dates[] = { { 30, 45387 }, { 15, 45372 }, { 90, 45447 }, { 0, 1 }, { -5, 1 } };
    for (const auto& d : dates)
        EXPECT_EQ(NextCheckDateAfterCheck(d.checkDays, 45357), d.next) << d.checkDays;
}

namespace {

// pyftpdlib on a free port of 127.0.0.1 serving a folder with one account; the program's
// UpdateServer.ini names it for all four sets.
class WebUpdatesTest : public ::testing::Test {
protected:
    // Builds a fresh program folder, served folder, server and price database for each test. The
    // files are in place before the server starts, and the window is left to the tests, because
    // its load already depends on the application path, the clock and the socket override.
    void SetUp() override
    {
        gAppPath = mProgram.path();
        setClockOverride(QDateTime(kToday, QTime(9, 30)));
        // Drops any socket override, so the window loads with the platform's real socket start
        // unless a test sets its own.
        setSocketStartOverride(std::nullopt);
        QDir(mServed.path()).mkpath(QStringLiteral("zephal7"));
        serve(QStringLiteral("zxdata.dat"), newerVersionFile());
        serve(QStringLiteral("zxweb.exe"), kUpdater);
        // The server is given the path of this file on its command line, before its port is known,
        // so the file is written once with a provisional port. It is rewritten with the real port
        // after the start.
        writeIni(21);
        QString error;
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown. TearDown therefore has to cope with a server that never started and a database
        // that was never created.
        ASSERT_TRUE(mServer.start(QStringLiteral(ZEPHAL_FIXTURES "/../updates/ftp_server.py"),
            { mServed.path(), QStringLiteral("--ini"), iniPath(), QStringLiteral("--accounts"),
                QStringLiteral("1"), QStringLiteral("--quiet") },
            QStringLiteral("FTP"), &error))
            << error.toStdString();
        // From here on the program's settings point at the running server. Without this second
        // write the window would try port 21 and no check could find the update set.
        writeIni(mServer.port());

        gPriceDbPath = mProgram.file(QStringLiteral("zepprice.mdb"));
        gPriceDb = SqlDatabase::createFile(gPriceDbPath);
        CreatePriceDatabaseSchema(*gPriceDb);
    }

    // The window goes first, while the server, the database and the overrides it was loaded with
    // still exist. The temporary folders are members and are removed only after this method, so
    // the server has stopped and the database is closed by the time their files disappear.
    void TearDown() override
    {
        if (frmWebUpdates::isLoaded())
            frmWebUpdates::instance()->unload();
        // No event loop runs between tests, so widgets waiting for deferred deletion would outlive
        // the test. Sending the posted events deletes them now, before the state they may refer to
        // is taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Override cursors form a stack and each restore pops one entry, so the loop runs until
        // none is left. A test that stopped halfway could otherwise pass a busy cursor on to the
        // next one.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        mServer.stop();
        gPriceDb.reset();
        setClockOverride(QDateTime());
        setSocketStartOverride(std::nullopt);
    }

    // Adding 100 raises the minor part by one in the packed number, so this file stays newer than
    // whatever version is being built. The "13.1.0" beside it is only display text and plays no
    // part in the comparison.
    static QByteArray newerVersionFile()
    {
        return QByteArray::number(RunningVersionNumber() + 100)
            + ",\"13.1.0\",\"<b>Faster</b> curves\"\r\n1311,\"Data\",\"April\"\r\n";
    }

    QString iniPath() const { return mProgram.file(QStringLiteral("UpdateServer.ini")); }

    // Returns void because the ASSERT macros need it. A failed assertion leaves only this helper,
    // not the test that called it.
    void writeIni(int port)
    {
        QByteArray text = "[Servers]\nPrimary=127.0.0.1\nFallBack=127.0.0.1\nSecond=127.0.0.1\nPort="
            + QByteArray::number(port) + "\nTLS=None\n";
        for (int k = 1; k <= 4; ++k)
            text += "[Account" + QByteArray::number(k) + "]\nUser=webtest\nPassword=w3b;t#st\n";
        // The program's own time-outs: a port where nothing listens answers at once, and a
        // loaded machine gets the time the program gives any slow server.
        text += "[Limits]\nMaxDownloadBytes=1048576\n";
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        // The file holds the account passwords, so it is readable and writable by its owner only.
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }

    // Replaces a file of the set while the server may be running, which lets a test change what
    // the next request gets. The name is taken relative to the zephal7 folder made in SetUp.
    void serve(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(mServed.path()).filePath(QStringLiteral("zephal7/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void unserve(const QString& name)
    {
        QFile::remove(QDir(mServed.path()).filePath(QStringLiteral("zephal7/") + name));
    }

    QString program(const QString& name) const { return mProgram.file(name); }
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Yes/No columns follow the Access convention of -1 for true, so a temporary project has
    // [System] = -1 and a lasting one 0. withLine adds one blower line, which gives the project a
    // cart with something in it.
    qint64 addOrder(const QString& reference, bool system, bool withLine)
    {
        gPriceDb->execute(
            QStringLiteral("Insert into [Orders] ([Reference], [Active], [System]) values (?, -1, ?)"),
            { reference, system ? -1 : 0 });
        // The id must be read before the detail row goes in, because that second insert would
        // replace the last insert id with its own.
        const qint64 id = gPriceDb->lastInsertId();
        if (withLine)
            gPriceDb->execute(
                QStringLiteral("Insert into [Order Details] ([Order ID], [Group ID], [Type], [Code]) "
                               "values (?, 1, 'BLOWERS', 'GK-20')"),
                { id });
        return id;
    }
    QStringList orders()
    {
        // Temporary projects carry a suffix, so one list comparison shows which projects remain,
        // what they are called and whether they became permanent.
        QStringList out;
        for (const QSqlRecord& row :
            gPriceDb->rows(QStringLiteral("Select [Reference], [System] from [Orders] order by [Order ID]")))
            out << row.value(0).toString()
                    + (row.value(1).toInt() != 0 ? QStringLiteral(" (temporary)") : QString());
        return out;
    }

    // The save dialog answered with `name`; the `others` dialogs that come before it (the placing's
    // warnings) closed as they come.
    static void nameInTheSaveDialog(const QString& name, int others = 0)
    {
        for (int step = 0; step <= others; ++step)
            dialogs().nextModalSteps.push_back([name] {
                if (!frmSaveCart::isLoaded())
                    return 0;
                frmSaveCart* save = frmSaveCart::instance();
                save->txtName->setText(name);
                save->cmdSave_Click();
                return 1;
            });
    }

    int firewallNotices() const
    {
        // Counts over all the dialog calls recorded so far, so a test that triggers several online
        // actions has to compare running totals, not the number for the last click.
        return int(dialogs().calls.count(QStringLiteral("modal:frmFirewallWarning")));
    }

    // 21 bytes repeated 40 times make 840 bytes. That is far below the download limit written into
    // the settings, and small enough that the size text falls back to "110+".
    static inline const QByteArray kUpdater = QByteArray("ZXWEB TEST STAND-IN\r\n").repeated(40);

    TempFolder mProgram;
    TempFolder mServed;
    testing_support::LocalPythonServer mServer;
};

} // namespace

TEST_F(WebUpdatesTest, LoadShowsTheRunningVersionAndStartsClean)
{
    // Leaves a version file from an earlier session in the program folder. Loading the window must
    // remove it, so that old data cannot be taken for the result of a new check.
    QFile stale(program(QStringLiteral("_web.dat")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    QPointer<frmWebUpdates> form = frmWebUpdates::instance();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zephal Web Update Status"));
    EXPECT_EQ(form->lblSoftwareVersion->text(),
        QStringLiteral("Current Version:  %1.%2.%3")
            .arg(ZEPHAL_VERSION_MAJOR)
            .arg(ZEPHAL_VERSION_MINOR)
            .arg(ZEPHAL_VERSION_PATCH));
    EXPECT_FALSE(QFile::exists(program(QStringLiteral("_web.dat"))));
    EXPECT_TRUE(form->cmdCheck->isEnabled());
    EXPECT_FALSE(form->cmdInstall->isEnabled());
    EXPECT_EQ(
        form->lblStatus->text(), QStringLiteral("Click on \"Check for Update\" to find update information"));
    EXPECT_EQ(form->lblDownloadUpdate[0]->toolTip(), kInstallerPrimaryUrl.read());
    EXPECT_EQ(form->lblDownloadUpdate[1]->toolTip(), kInstallerMirrorUrl.read());
    EXPECT_TRUE(form->lblManualDownloadNotes->text().startsWith(QStringLiteral("Firewall, Virus Software")));
    // The labels say what the program does here: the update software is saved, then run by the
    // user; nothing asks for administrator rights or names a file type of another system.
    EXPECT_EQ(form->Label5->text(),
        QStringLiteral("Install Updates downloads the update software into the Zephal folder; run it after "
                       "Zephal has closed."));
    for (const QString& text : { form->Label5->text(), form->lblManualDownloadNotes->text() }) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains(QStringLiteral("Administrator"), Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains(QStringLiteral("exe"), Qt::CaseInsensitive));
    }
}

TEST_F(WebUpdatesTest, CheckFindsTheNewerVersionWithItsNotesAndSize)
{
    // A sparse file: the server reports its size without the test writing 125 MB.
    QFile big(QDir(mServed.path()).filePath(QStringLiteral("zephal7/zxweb.exe")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The size is above the MaxDownloadBytes of 1048576 in the settings, and the check still
    // succeeds, because it only asks for the updater's size and does not fetch it.
    ASSERT_TRUE(big.resize(125000000));
    big.close();

    QPointer<frmWebUpdates> form = frmWebUpdates::instance();
    form->cmdCheck_Click();
    // The notice appears once for the whole check, although the check both fetches the version
    // file and asks for the size of the updater.
    EXPECT_EQ(firewallNotices(), 1);
    EXPECT_EQ(form->lblServer->text(), QStringLiteral("Primary Server [437-1]"));
    EXPECT_EQ(form->lblSoftwareVersion->text(), QStringLiteral("An Update is available (v13.1.0)"));
    // The notes are shown as the server wrote them, never as markup.
    EXPECT_EQ(form->lblSoftwareVersionNotes->text(), QStringLiteral("<b>Faster</b> curves"));
    EXPECT_EQ(form->lblSoftwareVersionNotes->textFormat(), Qt::PlainText);
    EXPECT_EQ(form->lblSoftwareVersion->textFormat(), Qt::PlainText);
    EXPECT_TRUE(form->cmdInstall->isEnabled());
    EXPECT_FALSE(form->cmdCheck->isEnabled());
    EXPECT_EQ(form->lblStatus->text(),
        QStringLiteral("Click on Install Updates to install the new version (119.2 Mb download)"));
    // The connection does not stay open between the check and the installation. The installation
    // has to connect again, which is why later tests can stop the server between the two clicks.
    EXPECT_FALSE(form->hasConnection());
    EXPECT_EQ(GetSetting(QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate")),
        QString::number(todayNumber() + 30));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A readable file that offers nothing newer counts as a completed check and moves the next date
// on. A faulty one shows a critical message, re-arms the firewall notice and leaves the date
// alone. Both outcomes disable the Check button and never enable Install.
TEST_F(WebUpdatesTest, CheckOutcomesByVersionFile)
{
    const QByteArray running = QByteArray::number(RunningVersionNumber());
    const struct {
        const char* what;
        QByteArray file;
        const char* status;
        bool fault;
    } cases[] = {
        { "equal", running + ",\"same\",\"n\"\r\n1,\"d\",\"t\"\r\n", "Your version of Zephal is up to date",
            false },
        { "older", QByteArray::number(RunningVersionNumber() - 1) + ",\"old\",\"n\"\r\n1,\"d\",\"t\"\r\n",
            "Your version of Zephal is up to date", false },
        { "cut short", running + ",\"13.1\",\"n\"\r\n", "An error occurred connecting to Server.", true },
        { "first item not a number", "v13,\"13.1\",\"n\"\r\n1,\"d\",\"t\"\r\n",
            "An error occurred connecting to Server.", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning"), QStringLiteral("1"));
        // 777 is a marker no date calculation here would produce. If it is still stored after a
        // fault, the check did not write the date; after a good file it must have become today +
        // 30.
        SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate"), QStringLiteral("777"));
        serve(QStringLiteral("zxdata.dat"), c.file);
        // Only the faulty files raise a message box, so an answer is queued for them alone. An
        // answer left over from a good file would be taken by a later message.
        if (c.fault)
            messages().setNextAnswer(ResultOk);
        QPointer<frmWebUpdates> form = frmWebUpdates::instance();
        form->cmdCheck_Click();
        EXPECT_EQ(form->lblStatus->text(), QString::fromLatin1(c.status));
        EXPECT_FALSE(form->cmdInstall->isEnabled());
        EXPECT_FALSE(form->cmdCheck->isEnabled());
        EXPECT_FALSE(form->hasConnection());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(firewallNotices(), 0);
        if (c.fault) {
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].icon(), MsgCritical);
            EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("0"));
            EXPECT_EQ(GetSetting(QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate")),
                QStringLiteral("777"));
        } else {
            EXPECT_TRUE(messages().shown().isEmpty());
            EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("1"));
            EXPECT_EQ(GetSetting(QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate")),
                QString::number(todayNumber() + 30));
        }
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Unlike a faulty version file, a missing file or an unreachable server shows no message box, only
// a status text. The Check button stays enabled so the user can try again, and the next check date
// is written as well.
TEST_F(WebUpdatesTest, CheckFailuresRearmTheNoticeAndStillSetTheNextDate)
{
    const struct {
        const char* what;
        bool serverUp;
        const char* status;
    } cases[] = {
        { "version file missing", true,
            "Server Found but Update information was not Found - Try again later" },
        { "server gone", false, "Unable to Locate Update Server - Try again later" },
    };
    unserve(QStringLiteral("zxdata.dat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.serverUp)
            mServer.stop();
        SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning"), QStringLiteral("1"));
        // An interval of 0 makes the date rule return 1 instead of today + 0, so the stored value
        // shows that the check went through that rule.
        SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("CheckDays"), QStringLiteral("0"));
        QPointer<frmWebUpdates> form = frmWebUpdates::instance();
        form->cmdCheck_Click();
        EXPECT_EQ(form->lblStatus->text(), QString::fromLatin1(c.status));
        EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("0"));
        EXPECT_TRUE(form->cmdCheck->isEnabled());
        EXPECT_FALSE(form->cmdInstall->isEnabled());
        EXPECT_FALSE(QFile::exists(program(QStringLiteral("_web.dat"))));
        // Reminders are off: the check writes "never".
        EXPECT_EQ(
            GetSetting(QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate")), QStringLiteral("1"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(WebUpdatesTest, InstallFetchesTheUpdaterSavesTheCartAndEndsWithoutRunningIt)
{
    // Three projects cover the three fates: the open temporary cart gets a name and stays, the
    // other temporary project is deleted, and the ordinary project is left as it is.
    const qint64 cart = addOrder(QStringLiteral("Temp cart"), true, true);
    addOrder(QStringLiteral("Old temporary"), true, false);
    addOrder(QStringLiteral("Clinic AHU-1"), false, true);
    gOrderId = int32_t(cart);
    gProjectNotSaved = true;

    QPointer<frmWebUpdates> form = frmWebUpdates::instance();
    form->cmdCheck_Click();
    ASSERT_TRUE(form->cmdInstall->isEnabled());
    EXPECT_EQ(form->sizeText(), QStringLiteral("110+"));

    messages().setNextAnswer(ResultOk); // the open-cart notice
    messages().setNextAnswer(ResultOk); // where the updater lies
    nameInTheSaveDialog(QStringLiteral("Library AHU-2"));
    // With the notice switched off, the save dialog is the first modal dialog of the installation.
    // Otherwise the firewall notice would come before it and use up the single step queued for
    // naming the project.
    SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning"), QStringLiteral("1"));
    form->cmdInstall_Click();

    EXPECT_EQ(bytesOf(program(QStringLiteral("zxweb.exe"))), kUpdater);
    EXPECT_FALSE(QFile::exists(program(QStringLiteral("_zxweb.exe"))));
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[0].text,
        QStringLiteral("You have an open cart and must save or discard it before the update is performed."));
    // Where the file lies and what it is, not a bare "Run .../zxweb.exe".
    EXPECT_EQ(messages().shown()[1].text,
        QStringLiteral(
            "The update program zxweb.exe was downloaded into the program folder %1. It is the maker's "
            "Windows installer for Zephal, which this computer does not run by itself: after Zephal has "
            "closed, run it with a Windows compatibility layer, or hand it to whoever installs Zephal "
            "here.")
            .arg(QDir::toNativeSeparators(QFileInfo(program(QStringLiteral("zxweb.exe"))).absolutePath())));
    EXPECT_EQ(messages().shown()[1].icon(), MsgInformation);
    // "Library AHU-2" is the first row under its new name and without the temporary mark, so the
    // cart was renamed in place and not copied. "Old temporary" is gone.
    EXPECT_EQ(orders(), (QStringList { QStringLiteral("Library AHU-2"), QStringLiteral("Clinic AHU-1") }));
    EXPECT_FALSE(gProjectNotSaved);
    // This flag is set once the updater has been fetched, even though nothing is run. The exit
    // test relies on it to reach the shutdown path that follows an installation.
    EXPECT_TRUE(gUpdateLaunched);
    EXPECT_FALSE(frmWebUpdates::isLoaded());
    // Nothing downloaded is started.
    EXPECT_TRUE(shell().calls.isEmpty());
}

// The cart open on a project never named whose only fan is on its workbench: before the temporary
// projects go, the cart's closing places the fan and asks for a name, as at Exit, so that the fan
// is not deleted with the project without a word.
TEST_F(WebUpdatesTest, InstallClosesTheOpenCartAsExitDoesBeforeTheTemporaryProjectsGo)
{
    // The demo program folder, with this server's settings.
    TempFolder demo;
    // The fixture's own database is closed first, because the demo copy puts another one in
    // gPriceDb and changes the application path. That is also why the server settings are copied
    // into the new folder below.
    gPriceDb.reset();
    ASSERT_FALSE(testing_support::OpenDemoCopy(demo).isEmpty());
    ASSERT_TRUE(QFile::copy(iniPath(), QDir(gAppPath).filePath(QStringLiteral("UpdateServer.ini"))));
    gPriceField = QStringLiteral("US Price");
    gSoundLevel = 3;
    gOrderId = 0;
    frmCart* cart = frmCart::instance();
    cart->Form_Load();
    // Read only after Form_Load, which replaces the 0 set above with the project it opened. The id
    // is kept because the later queries must find this same project once the cart has closed.
    const int32_t project = gOrderId;
    ASSERT_TRUE(gProjectNotSaved);
    cart->cmdAddNew_Click();
    // Series and model are looked up by text and by database id, not by position, so the order of
    // the lists does not matter. A missing entry gives index -1 and no selection, which the
    // BenchHasFan assertion then catches.
    cart->cboSeries->setCurrentIndex(cart->cboSeries->findText(QStringLiteral("385")));
    cart->cboList->setCurrentIndex(cart->cboList->findData(
        gPriceDb->scalar(QStringLiteral("select [Blower ID] from [Blowers] where [Model]='385-12'"))));
    ASSERT_TRUE(cart->BenchHasFan());
    // Confirms the starting point: the fan is on the workbench but has no detail row yet. The
    // count of 1 at the end can then only come from the cart's closing.
    ASSERT_EQ(
        gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { project })
            .toInt(),
        0);

    QPointer<frmWebUpdates> form = frmWebUpdates::instance();
    form->cmdCheck_Click();
    ASSERT_TRUE(form->cmdInstall->isEnabled());
    messages().setNextAnswer(ResultOk); // the open-cart notice
    messages().setNextAnswer(ResultYes); // the fan on the workbench placed
    messages().setNextAnswer(ResultOk); // where the updater lies
    // Allows for up to three dialogs before the save dialog, so four steps are queued. Fewer
    // dialogs may come, which is why the remaining steps are cleared after the click; they would
    // otherwise answer dialogs opened later.
    nameInTheSaveDialog(QStringLiteral("Library AHU-2"), 3);
    SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning"), QStringLiteral("1"));
    form->cmdInstall_Click();
    dialogs().nextModalSteps.clear();

    EXPECT_FALSE(frmCart::isLoaded());
    EXPECT_TRUE(dialogs().calls.contains(QStringLiteral("modal:frmSaveCart")));
    EXPECT_TRUE(gUpdateLaunched);
    const QStringList said = messages().shownTexts();
    ASSERT_EQ(said.size(), 3) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(said[0],
        QStringLiteral("You have an open cart and must save or discard it before the update is performed."));
    EXPECT_TRUE(said[1].startsWith(QStringLiteral("You left a fan on the workbench.")))
        << said[1].toStdString();
    // The project named, with the fan in its cart.
    EXPECT_EQ(
        gPriceDb
            ->scalar(QStringLiteral("select [Reference] from [Orders] where [Order ID]=? and [System]=0"),
                { project })
            .toString(),
        QStringLiteral("Library AHU-2"));
    EXPECT_EQ(gPriceDb
                  ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=? and "
                                          "[Type]='BLOWERS' and [Item Name]='385-12'"),
                      { project })
                  .toInt(),
        1);
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from [Orders] where [System]<>0")).toInt(), 0);
}

// The program's exit after "Install Updates": the shutdown keeps Setup.Dta and the downloads
// for the updater but still closes the price database, so that the process ends without a
// database outliving QtSql at exit (which crashed it with a segmentation fault).
TEST_F(WebUpdatesTest, ExitAfterInstallEndsCleanly)
{
    QPointer<frmWebUpdates> form = frmWebUpdates::instance();
    form->cmdCheck_Click();
    ASSERT_TRUE(form->cmdInstall->isEnabled());
    messages().setNextAnswer(ResultOk); // where the updater lies
    SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning"), QStringLiteral("1"));
    form->cmdInstall_Click();
    ASSERT_TRUE(gUpdateLaunched);
    // The database has to be open at this point, or the shutdown would have nothing to close and
    // the test would pass without covering the case it is about.
    ASSERT_TRUE(gPriceDb);

    // The "fast" style forks the process as it stands, so the child inherits the open database and
    // the launched flag. The "threadsafe" style would start the program anew and run the test
    // again from its beginning.
    GTEST_FLAG_SET(death_test_style, "fast");
    // std::exit runs the static destructors and exit handlers, the stage at which a database still
    // open would do harm. A crash there ends the child by a signal, which ExitedWithCode(0) does
    // not accept.
    EXPECT_EXIT(
        {
            FinishShutdown();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The child's changes to memory are lost with it, but its changes to files are not. The
    // updater still being here shows that the shutdown did not remove it.
    EXPECT_TRUE(QFile::exists(program(QStringLiteral("zxweb.exe"))));
}

TEST_F(WebUpdatesTest, InstallThatGetsNoUpdaterLeavesCartProjectsAndShutdownAlone)
{
    const qint64 cart = addOrder(QStringLiteral("Temp cart"), true, true);
    gOrderId = int32_t(cart);
    gProjectNotSaved = true;
    // An updater left by an earlier run.
    QFile old(program(QStringLiteral("zxweb.exe")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old updater");
    old.close();

    const struct {
        const char* what;
        std::function<void()> breakIt;
        const char* message;
        const char* status;
        const char* firewall;
    } cases[] = {
        { "updater missing", [this] { unserve(QStringLiteral("zxweb.exe")); },
            "The web update could not download the update software from the server.  The server is probably "
            "being "
            "updated.  Please try again later.  If the problem persists, please contact Tarno Industries.",
            "Server Found - Getting Install Software...", "1" },
        { "server gone", [this] { mServer.stop(); },
            "The web installer software did not load correctly - please try again later",
            "Unable to Locate Update Server - Try again later", "0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        QPointer<frmWebUpdates> form = frmWebUpdates::instance();
        SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning"), QStringLiteral("1"));
        form->cmdCheck_Click();
        // In the second round the updater has already been removed from the server, and the check
        // still enables Install. A newer version number is enough for that; the missing file only
        // shows when it is fetched.
        ASSERT_TRUE(form->cmdInstall->isEnabled());
        // Breaks the server between the two clicks, so the check succeeds and the installation is
        // the step that fails.
        c.breakIt();
        messages().setNextAnswer(ResultOk);
        form->cmdInstall_Click();
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(messages().shown()[0].icon(), MsgCritical);
        EXPECT_EQ(form->lblStatus->text(), QString::fromLatin1(c.status));
        EXPECT_EQ(kNoFirewallWarning.read(), QString::fromLatin1(c.firewall));
        EXPECT_TRUE(frmWebUpdates::isLoaded());
        EXPECT_FALSE(gUpdateLaunched);
        EXPECT_TRUE(gProjectNotSaved);
        // The cart is neither named nor deleted, and it keeps its temporary mark. Saving the cart
        // and clearing temporary projects must therefore wait until the updater has arrived.
        EXPECT_EQ(orders(), QStringList { QStringLiteral("Temp cart (temporary)") });
        EXPECT_EQ(bytesOf(program(QStringLiteral("zxweb.exe"))), QByteArray("old updater"));
        EXPECT_FALSE(QFile::exists(program(QStringLiteral("_zxweb.exe"))));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(shell().calls.isEmpty());
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WebUpdatesTest, EachOnlineActionShowsTheNoticeUntilItIsSwitchedOff)
{
    QPointer<frmWebUpdates> form = frmWebUpdates::instance();
    // Ticked: the notice writes "1" and is not shown again.
    dialogs().nextModalSteps.push_back([] {
        frmFirewallWarning* notice = frmFirewallWarning::instance();
        notice->chkDontBother->setChecked(true);
        notice->cmdOK_Click();
        return 1;
    });
    form->cmdCheck_Click();
    EXPECT_EQ(firewallNotices(), 1);
    EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("1"));
    mServer.stop();
    messages().setNextAnswer(ResultOk);
    form->cmdInstall_Click();
    // The count is still 1 because the ticked box suppressed the notice for this click. The
    // installation then failed on the stopped server, so the next click shows it again and the
    // total becomes 2.
    EXPECT_EQ(firewallNotices(), 1);
    // The failed installation re-armed it.
    EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("0"));
    messages().setNextAnswer(ResultOk);
    form->cmdInstall_Click();
    EXPECT_EQ(firewallNotices(), 2);
}

TEST_F(WebUpdatesTest, ManualDownloadLinks)
{
    const struct {
        const char* what;
        int index;
        int answer;
        bool opens;
        bool exitAfter;
        bool windowStays;
    } cases[] = {
        { "Yes, primary opens", 0, ResultYes, true, true, false },
        { "No, mirror opens", 1, ResultNo, true, false, true },
        { "Yes, no browser", 0, ResultYes, false, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        shell().calls.clear();
        shell().result = c.opens;
        gExitForManualUpdate = false;
        QPointer<frmWebUpdates> form = frmWebUpdates::instance();
        messages().setNextAnswer(c.answer);
        if (!c.opens)
            messages().setNextAnswer(ResultOk);
        form->lblDownloadUpdate_Click(c.index);
        EXPECT_EQ(messages().shown()[0].buttons(), MsgYesNo);
        ASSERT_EQ(shell().calls.size(), 1);
        EXPECT_EQ(shell().calls[0].verb, QStringLiteral("url"));
        EXPECT_EQ(
            shell().calls[0].target, (c.index == 0 ? kInstallerPrimaryUrl : kInstallerMirrorUrl).read());
        EXPECT_EQ(gExitForManualUpdate, c.exitAfter);
        EXPECT_EQ(frmWebUpdates::isLoaded(), c.windowStays);
        if (!c.opens) {
            ASSERT_EQ(messages().shown().size(), 2);
            EXPECT_EQ(
                messages().shown()[1].text, QStringLiteral("Could not open a browser to download the file,"));
            EXPECT_EQ(messages().shown()[1].icon(), MsgInformation);
        }
        // A QPointer becomes null when its window is destroyed, so the guard keeps unload from
        // being called through a dangling pointer after a case in which the window closed itself.
        if (form)
            form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    shell().result = true;
}

TEST_F(WebUpdatesTest, RemindBoxOnlyWhileRemindersAreOff)
{
    const struct {
        const char* checkDays;
        bool shown;
        bool tick;
        const char* daysAfter;
        QString nextAfter;
    } cases[] = {
        { "30", false, false, "30", QStringLiteral("500") },
        { "0", true, false, "0", QStringLiteral("500") },
        { "0", true, true, "30", QString::number(todayNumber() + 30) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.checkDays) + (c.tick ? " ticked" : ""));
        SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("CheckDays"), QLatin1String(c.checkDays));
        SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate"), QStringLiteral("500"));
        QPointer<frmWebUpdates> form = frmWebUpdates::instance();
        // isVisibleTo tells whether the box would show if the window did, so the check does not
        // depend on the window being on screen.
        EXPECT_EQ(form->chkRemind->isVisibleTo(form), c.shown);
        form->chkRemind->setChecked(c.tick);
        form->cmdClose_Click();
        EXPECT_FALSE(frmWebUpdates::isLoaded());
        EXPECT_EQ(
            GetSetting(QStringLiteral("WebUpdate"), QStringLiteral("CheckDays")), QLatin1String(c.daysAfter));
        EXPECT_EQ(GetSetting(QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate")), c.nextAfter);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WebUpdatesTest, SocketFailuresCloseTheWindowOrRearmTheNotice)
{
    SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning"), QStringLiteral("1"));
    SocketStartData tooFew;
    // Zero supported sockets is below the required minimum of 1, so loading fails. instance() then
    // returns null and leaves no half-loaded window behind.
    tooFew.maxSockets = 0;
    setSocketStartOverride(tooFew);
    messages().setNextAnswer(ResultOk);
    EXPECT_EQ(frmWebUpdates::instance(), nullptr);
    EXPECT_FALSE(frmWebUpdates::isLoaded());
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text,
        QStringLiteral("This application requires a minimum of 1 supported sockets."));
    EXPECT_EQ(messages().shown()[0].icon(), 0);
    EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("0"));

    SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning"), QStringLiteral("1"));
    // Here the start data is acceptable and the -1 is the result of the cleanup, so the window
    // loads normally and the error appears only when it closes.
    setSocketStartOverride(SocketStartData {}, -1);
    QPointer<frmWebUpdates> form = frmWebUpdates::instance();
    ASSERT_TRUE(form);
    messages().setNextAnswer(ResultOk);
    form->cmdClose_Click();
    // The messages are not cleared between the two halves, so the cleanup error is the second
    // entry, at index 1.
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].text, QStringLiteral("Socket error -1 occurred in Cleanup "));
    EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("0"));
}
