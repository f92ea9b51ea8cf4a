// The update-server connection against a real FTP server: python3-pyftpdlib on 127.0.0.1
// (tests/updates/ftp_server.py), started and stopped by each test on a free port, taking only
// the account sets a test names. Hosts and accounts come from an UpdateServer.ini written by the
// test, with the program's own time-outs unless a test is about a time-out. Every label, box, log
// line and error text is checked for credentials.

#include "updates/update_server.h"

#include "demodata/update_server_files.h"
#include "platform/ftp_client.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "support/local_python_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using testing_support::LocalPythonServer;
using testing_support::TempFolder;

namespace {

// Account sets of the test: every user and password distinct, and passwords with the characters
// an ini or a URL treats specially.
const char* const kUsers[4] = { "set1user", "set2user", "set3user", "set4user" };
const char* const kPasswords[4] = { "p1;=,%20x", "p2#q@r", "p3:s/t", "p4 u\"v" };
// Hosts that all reach 127.0.0.1 but sum to different label numbers (437, 969, 249).
const char* const kPrimary = "127.0.0.1";
const char* const kFallBack = "localhost";
const char* const kSecond = "127.1";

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

// Fails the test when any secret of the sets shows in the texts given.
void ExpectNoCredential(const QStringList& texts)
{
    for (const QString& text : texts)
        for (int k = 0; k < 4; ++k) {
            EXPECT_FALSE(text.contains(QLatin1String(kPasswords[k]))) << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1String(kUsers[k]))) << text.toStdString();
        }
}

struct IniOptions {
    int port = 21;
    QString tls = QStringLiteral("None");
    QString caFile;
    qint64 maxDownload = 1 << 20;
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    // Seconds to reach a server and log on; empty: the program's own, which a loaded machine
    // needs where the test is not about a server that keeps silent.
    QByteArray connectTimeout;
};

void WriteIni(const QString& path, const IniOptions& o)
{
    QByteArray text = "; test server\n[Servers]\n";
    text += QByteArray("Primary=") + kPrimary + "\nFallBack=" + kFallBack + "\nSecond=" + kSecond + '\n';
    text += "Port=" + QByteArray::number(o.port) + "\nTLS=" + o.tls.toUtf8() + '\n';
    if (!o.caFile.isEmpty())
        text += "CaFile=" + o.caFile.toUtf8() + '\n';
    for (int k = 0; k < 4; ++k)
        text += "[Account" + QByteArray::number(k + 1) + "]\nUser=" + kUsers[k]
            + "\nPassword=" + kPasswords[k] + '\n';
    text += "[Limits]\nMaxDownloadBytes=" + QByteArray::number(o.maxDownload) + '\n';
    if (!o.connectTimeout.isEmpty())
        text += "ConnectTimeout=" + o.connectTimeout + '\n';
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    ASSERT_TRUE(file.setPermissions(o.permissions));
}

// pyftpdlib on a free port of 127.0.0.1, serving a folder read-only with the sets named.
class LocalFtpServer {
public:
    bool start(const QString& root, const QString& ini, const QString& accounts, QString* error,
        const QStringList& extra = {})
    {
        return mServer.start(QStringLiteral(ZEPHAL_FIXTURES "/../updates/ftp_server.py"),
            QStringList { root, QStringLiteral("--ini"), ini, QStringLiteral("--accounts"), accounts,
                QStringLiteral("--quiet") }
                + extra,
            QStringLiteral("FTP"), error);
    }

    void stop() { mServer.stop(); }

    int port() const { return mServer.port(); }

private:
    LocalPythonServer mServer;
};

// A socket that listens but never answers: the connection is taken by the kernel, the FTP
// greeting never comes.
class MuteListener {
public:
    MuteListener()
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(mSocket, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(mSocket, 16) == 0
            && ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            mPort = ntohs(address.sin_port);
    }
    ~MuteListener() { close(); }
    void close()
    {
        if (mSocket >= 0)
            ::close(mSocket);
        mSocket = -1;
    }
    int port() const { return mPort; }

private:
    int mSocket = -1;
    int mPort = 0;
};

class UpdateServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAppPath = mProgram.path();
        QDir(mServed.path()).mkpath(QStringLiteral("zephal7"));
        writeServed(QStringLiteral("tmpprice.dat"), QByteArray("new price data\r\n").repeated(64));
        writeServed(QStringLiteral("big.dat"), QByteArray((1 << 20) + 1, 'x'));
    }

    void writeServed(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(mServed.path()).filePath(QStringLiteral("zephal7/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString iniPath() const { return QDir(mProgram.path()).filePath(QStringLiteral("UpdateServer.ini")); }

    // Starts the server with the sets named and writes the program's ini for its port.
    void startServer(const QString& accounts, IniOptions options = {}, const QStringList& extra = {})
    {
        WriteIni(iniPath(), options); // the server reads its accounts from the same file
        QString error;
        ASSERT_TRUE(mServer.start(mServed.path(), iniPath(), accounts, &error, extra)) << error.toStdString();
        options.port = mServer.port();
        WriteIni(iniPath(), options);
    }

    QStringList recorded() const
    {
        QStringList all = LogCapture::lines();
        all << gServerLabel << testing_support::messages().shownTexts();
        return all;
    }

    TempFolder mProgram;
    TempFolder mServed;
    LocalFtpServer mServer;
    platform::InternetSession mRoot { QString::fromLatin1(kUpdateAgent) };
};

TEST_F(UpdateServerTest, EachSetAloneIsFoundInTurnAndLabelledByItsHost)
{
    const struct {
        const char* accounts;
        const char* label;
    } cases[] = {
        { "1", "Primary Server [437-1]" },
        { "2", "RolledDownServer [969-2]" },
        { "3", "RolledDownServer [437-3]" },
        { "4", "RolledDownServer [249-4]" },
        { "2,4", "RolledDownServer [969-2]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accounts);
        LogCapture log;
        gRemoteFolder.clear();
        startServer(QString::fromLatin1(c.accounts));
        const auto connection = ConnectUpdateServer(mRoot);
        ASSERT_TRUE(connection);
        EXPECT_EQ(gServerLabel, QString::fromLatin1(c.label));
        EXPECT_EQ(gRemoteFolder, QStringLiteral("/zephal7/"));
        EXPECT_EQ(FtpCurrentDirectory(*connection), QStringLiteral("/\\"));
        ExpectNoCredential(recorded());
        mServer.stop();
    }
}

TEST_F(UpdateServerTest, NoAnsweringSetFailsEveryAttemptAndKeepsTheRemoteFolder)
{
    MuteListener mute;
    const int closedPort = [] {
        MuteListener probe;
        const int port = probe.port();
        probe.close();
        return port;
    }();
    // A server that refuses, and a port that is closed, answer at once: they get the program's own
    // time-out. The listener that never answers is what the time-out is for.
    const struct {
        const char* what;
        std::function<int()> port;
        const char* connectTimeout;
    } cases[] = {
        { "server taking no set",
            [&] {
                startServer(QString());
                return mServer.port();
            },
            "" },
        { "closed port", [&] { return closedPort; }, "" },
        { "mute listener", [&] { return mute.port(); }, "0.3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        gRemoteFolder = QStringLiteral("/kept/");
        IniOptions options;
        options.port = c.port();
        options.connectTimeout = c.connectTimeout;
        WriteIni(iniPath(), options);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(ConnectUpdateServer(mRoot));
        // Each fails well within 30 s: the refusing server and the closed port answer at once, so
        // their four attempts end however long the program's own time-out is; the mute listener's
        // four are ended by the 0.3 s the ini gives, where the program's own 15 s would take a
        // minute and libcurl's own wait for a greeting minutes. The bound is far from all of them,
        // so a loaded machine does not reach it, and a failure path that waits out a time-out does.
        EXPECT_LT(timer.elapsed(), 30000);
        EXPECT_EQ(gServerLabel, QStringLiteral("Could not connect to any Zephal Servers [4]"));
        EXPECT_EQ(gRemoteFolder, QStringLiteral("/kept/"));
        EXPECT_EQ(LogCapture::lines().filter(QStringLiteral("failed")).size(), 4)
            << LogCapture::lines().join('\n').toStdString();
        ExpectNoCredential(recorded());
        mServer.stop();
    }
}

TEST_F(UpdateServerTest, IniThatOthersMayReadIsNotUsed)
{
    LogCapture log;
    IniOptions options;
    options.permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    startServer(QStringLiteral("1"), options);
    EXPECT_FALSE(ConnectUpdateServer(mRoot));
    EXPECT_EQ(gServerLabel, QStringLiteral("Could not connect to any Zephal Servers [0]"));
    EXPECT_EQ(LogCapture::lines().filter(QStringLiteral("chmod 600")).size(), 1);
    // The program only reads the file: its permissions stay the user's business.
    EXPECT_TRUE(QFile::permissions(iniPath()) & QFile::ReadOther);
    ExpectNoCredential(recorded());
}

TEST_F(UpdateServerTest, FetchReplacesTheLocalFileOnlyWhenTheWholeFileArrived)
{
    startServer(QStringLiteral("1"));
    LogCapture log;
    const auto connection = ConnectUpdateServer(mRoot);
    ASSERT_TRUE(connection);
    const QByteArray oldBytes("old price data");
    const struct {
        const char* remote;
        bool fetched;
        platform::FtpFailure failure;
    } cases[] = {
        { "tmpprice.dat", true, platform::FtpFailure::None },
        { "missing.dat", false, platform::FtpFailure::NotFound },
        { "big.dat", false, platform::FtpFailure::TooLarge }, // one byte past the cap
        { "../zephal7/tmpprice.dat", false, platform::FtpFailure::None }, // refused before asking
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        TempFolder local;
        const QString target = local.file(QStringLiteral("tmpPrice.dat"));
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(oldBytes);
        old.close();

        QString error;
        EXPECT_EQ(FetchUpdateFile(*connection, QString::fromLatin1(c.remote), target, &error), c.fetched);
        QFile result(target);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        EXPECT_EQ(result.readAll(), c.fetched ? QByteArray("new price data\r\n").repeated(64) : oldBytes);
        EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("tmpPrice.dat") });
        if (!c.fetched) {
            EXPECT_FALSE(error.isEmpty());
            if (c.failure != platform::FtpFailure::None)
                EXPECT_EQ(connection->lastFailure(), c.failure) << error.toStdString();
        }
        ExpectNoCredential(QStringList { error });
    }
    // The connection stays usable after a refused download.
    EXPECT_EQ(UpdateFileSize(*connection, QStringLiteral("tmpprice.dat")), std::optional<uint32_t>(16 * 64));
    EXPECT_EQ(UpdateFileSize(*connection, QStringLiteral("missing.dat")), std::nullopt);
    ExpectNoCredential(recorded());
}

// A server certificate that no trusted authority signed: the connect fails, and so every
// attempt; the same server with its certificate named as trusted is reached over TLS.
TEST_F(UpdateServerTest, TlsRefusesAnUntrustedCertificateAndTakesATrustedOne)
{
    TempFolder keys;
    const QString key = keys.file(QStringLiteral("key.pem"));
    const QString cert = keys.file(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
            "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", key, "-out", cert });
    ASSERT_TRUE(openssl.waitForFinished(30000)) << "openssl did not finish";
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();

    IniOptions options;
    options.tls = QStringLiteral("Explicit");
    startServer(QStringLiteral("1"), options, { QStringLiteral("--tls"), cert, key });
    options.port = mServer.port();
    {
        LogCapture log;
        EXPECT_FALSE(ConnectUpdateServer(mRoot));
        EXPECT_EQ(gServerLabel, QStringLiteral("Could not connect to any Zephal Servers [4]"));
        ExpectNoCredential(recorded());

        platform::FtpAccount account { QString::fromLatin1(kPrimary), mServer.port(),
            QString::fromLatin1(kUsers[0]), QString::fromLatin1(kPasswords[0]),
            platform::FtpSecurity::Explicit, {} };
        platform::FtpFailure failure = platform::FtpFailure::None;
        QString error;
        EXPECT_FALSE(platform::FtpConnection::open(mRoot, account, {}, &error, &failure));
        EXPECT_EQ(failure, platform::FtpFailure::Tls) << error.toStdString();
    }
    options.caFile = cert;
    WriteIni(iniPath(), options);
    LogCapture log;
    const auto connection = ConnectUpdateServer(mRoot);
    ASSERT_TRUE(connection);
    EXPECT_EQ(gServerLabel, QStringLiteral("Primary Server [437-1]"));
    // Calls on the protected control connection. (pyftpdlib 1.5.7 drops its TLS data connections
    // with this libcurl, so a download over TLS is not tried here.)
    EXPECT_EQ(FtpCurrentDirectory(*connection), QStringLiteral("/\\"));
    EXPECT_EQ(UpdateFileSize(*connection, QStringLiteral("tmpprice.dat")), std::optional<uint32_t>(16 * 64));
    ExpectNoCredential(recorded());
}

// The demo generator's ini and update set, served as scripts/update-server serves them.
TEST_F(UpdateServerTest, DemoAccountsReachTheDemoUpdateSet)
{
    TempFolder parent;
    const QString demo = parent.file(QStringLiteral("demo"));
    ASSERT_TRUE(QDir().mkpath(demo));
    demodata::WriteUpdateServerFiles(demo);
    const QString demoIni = QDir(demo).filePath(QStringLiteral("UpdateServer.ini"));
    EXPECT_EQ(QFile::permissions(demoIni),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    UpdateServerSettings settings;
    QString error;
    ASSERT_TRUE(LoadUpdateServerSettings(demoIni, &settings, &error)) << error.toStdString();
    EXPECT_EQ(settings.attemptHost(1), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings.port, demodata::kDemoUpdateServerPort);
    EXPECT_EQ(settings.limits.connectTimeoutMs, 15000);
    QStringList passwords;
    for (const auto& account : settings.accounts) {
        EXPECT_FALSE(account.user.isEmpty());
        EXPECT_GE(account.password.size(), 16);
        passwords << account.password;
    }
    passwords.removeDuplicates();
    EXPECT_EQ(passwords.size(), 4);

    // The program side of the same accounts, on the port the test's server got.
    const QString served = demodata::UpdateSetFolderBeside(demo);
    EXPECT_EQ(served, parent.file(QStringLiteral("update-server")));
    QString startError;
    ASSERT_TRUE(mServer.start(served, demoIni, QStringLiteral("1,2,3,4"), &startError))
        << startError.toStdString();
    QFile in(demoIni);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    text.replace("Port=" + QByteArray::number(demodata::kDemoUpdateServerPort),
        "Port=" + QByteArray::number(mServer.port()));
    QFile out(iniPath());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner));
    out.write(text);
    out.close();

    LogCapture log;
    const auto connection = ConnectUpdateServer(mRoot);
    ASSERT_TRUE(connection);
    EXPECT_EQ(gServerLabel, QStringLiteral("Primary Server [437-1]"));
    const QString fetched = mProgram.file(QStringLiteral("tmpprice.dat"));
    ASSERT_TRUE(FetchUpdateFile(*connection, QStringLiteral("tmpprice.dat"), fetched, &error))
        << error.toStdString();
    QFile original(QDir(served).filePath(QStringLiteral("zephal7/tmpprice.dat")));
    QFile copy(fetched);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());
    for (const QString& password : passwords)
        for (const QString& line : recorded())
            EXPECT_FALSE(line.contains(password));

    // A folder of someone else's is never emptied for the update set.
    TempFolder foreign;
    QFile mine(foreign.file(QStringLiteral("notes.txt")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    EXPECT_THROW(demodata::WriteUpdateSet(foreign.path()), std::runtime_error);
    EXPECT_TRUE(QFile::exists(foreign.file(QStringLiteral("notes.txt"))));
}

TEST(UpdateServerSettingsTest, ReadsEveryValueAndRefusesWhatCannotBeUsed)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("UpdateServer.ini"));
    const auto write
        = [&](const QByteArray& text, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
              QFile file(path);
              ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
              file.write(text);
              file.close();
              ASSERT_TRUE(file.setPermissions(permissions));
          };
    write("\xEF\xBB\xBF[servers]\r\nprimary = "
          "files.example.com\r\nFallBack=dyn.example.net\r\nSecond=10.0.0.2\r\nPort=2121\r\n"
          "TLS=explicit\r\n; a comment\r\n[Account2]\r\nUser=u2\r\nPassword= a;b=c,d \r\n"
          "[Limits]\r\nConnectTimeout=0.25\r\nTransferTimeout=90\r\nMaxDownloadBytes="
          "1000\r\nMaxExpandedBytes=5000\r\n");
    UpdateServerSettings s;
    QString error;
    ASSERT_TRUE(LoadUpdateServerSettings(path, &s, &error)) << error.toStdString();
    EXPECT_EQ(s.attemptHost(1), QStringLiteral("files.example.com"));
    EXPECT_EQ(s.attemptHost(2), QStringLiteral("dyn.example.net"));
    EXPECT_EQ(s.attemptHost(3), QStringLiteral("files.example.com"));
    EXPECT_EQ(s.attemptHost(4), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(s.port, 2121);
    EXPECT_EQ(s.security, platform::FtpSecurity::Explicit);
    EXPECT_EQ(s.accounts[1].user, QStringLiteral("u2"));
    EXPECT_EQ(s.accounts[1].password, QStringLiteral("a;b=c,d"));
    EXPECT_TRUE(s.accounts[0].user.isEmpty());
    EXPECT_EQ(s.limits.connectTimeoutMs, 250);
    EXPECT_EQ(s.limits.transferTimeoutMs, 90000);
    EXPECT_EQ(s.limits.maxFileBytes, 1000);
    EXPECT_EQ(s.maxExpandedBytes, 5000);

    // Without [Limits]: 15 s to connect.
    write("[Servers]\nPrimary=a.example\n");
    ASSERT_TRUE(LoadUpdateServerSettings(path, &s, &error));
    EXPECT_EQ(s.limits.connectTimeoutMs, 15000);
    EXPECT_EQ(s.port, 21);

    const struct {
        const char* text;
        QFile::Permissions permissions;
        const char* reason;
    } refused[] = {
        { "[Servers]\nPort=0\n", QFile::ReadOwner, "Port" },
        { "[Servers]\nPort=21x\n", QFile::ReadOwner, "Port" },
        { "[Servers]\nTLS=maybe\n", QFile::ReadOwner, "TLS" },
        { "[Limits]\nConnectTimeout=-1\n", QFile::ReadOwner, "ConnectTimeout" },
        { "[Limits]\nTransferTimeout=soon\n", QFile::ReadOwner, "TransferTimeout" },
        { "[Limits]\nMaxDownloadBytes=0\n", QFile::ReadOwner, "MaxDownloadBytes" },
        { "[Account1]\nPassword=secret7\n", QFile::ReadOwner | QFile::ReadGroup, "chmod 600" },
        { "[Account1]\nPassword=secret7\n", QFile::ReadOwner | QFile::WriteOther, "chmod 600" },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        write(c.text, c.permissions);
        error.clear();
        EXPECT_FALSE(LoadUpdateServerSettings(path, &s, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("secret7")));
    }
    QFile::remove(path);
    EXPECT_FALSE(LoadUpdateServerSettings(path, &s, &error));
    EXPECT_TRUE(error.contains(QLatin1String("missing")));
}

TEST(UpdateServerHelpersTest, ByteHalvesOfSixteenBitValues)
{
    const struct {
        int16_t value;
        int32_t high, low;
    } cases[] = { { 257, 1, 1 }, { 513, 2, 1 }, { 0x0101, 1, 1 }, { 255, 0, 255 }, { -1, 0, 255 },
        { -256, 255, 0 }, { -32768, 128, 0 }, { 32767, 127, 255 } };
    for (const auto& c : cases) {
        EXPECT_EQ(HighByte(c.value), c.high) << c.value;
        EXPECT_EQ(LowByte(c.value), c.low) << c.value;
    }
}

TEST(UpdateServerHelpersTest, CurrentFolderTextEndsInABackslash)
{
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("/zephal7")), QStringLiteral("/zephal7\\"));
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("/zephal7\\")), QStringLiteral("/zephal7\\"));
}

TEST(UpdateServerHelpersTest, SocketStartTestsInOrderAndTheirBoxes)
{
    const struct {
        platform::SocketStartData data;
        const char* message;
        bool third;
    } cases[] = {
        { { 0, 0x0101, 32767 }, "", false },
        { { 0, 0x0202, 1 }, "", false },
        { { 10091, 0x0101, 32767 }, "The network library is not responding.", false },
        { { 0, 0x0001, 32767 }, "Sockets version 1.0 is not supported by the network library ", false },
        { { 0, 0x0100, 0 }, "Sockets version 0.1 is not supported by the network library ", false },
        { { 0, 0x0101, 0 }, "This application requires a minimum of 1 supported sockets.", true },
    };
    for (const auto& c : cases) {
        bool third = false;
        EXPECT_EQ(SocketStartProblem(c.data, &third), QString::fromLatin1(c.message));
        EXPECT_EQ(third, c.third) << c.message;
    }

    // The module's pair: an error box for a failed start, a plain box for a failed clean-up.
    auto& boxes = testing_support::messages();
    platform::setSocketStartOverride(platform::SocketStartData { 0, 0x0001, 32767 }, -1);
    boxes.setNextAnswer(platform::ResultOk);
    StartSockets();
    boxes.setNextAnswer(platform::ResultOk);
    StopSockets();
    platform::setSocketStartOverride(std::nullopt);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text,
        QStringLiteral("Sockets version 1.0 is not supported by the network library "));
    EXPECT_EQ(boxes.shown()[0].icon(), platform::MsgCritical);
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("Socket error -1 occurred in Cleanup "));
    EXPECT_EQ(boxes.shown()[1].style, platform::MsgOk);

    // Without a scripted fault the pair shows nothing.
    StartSockets();
    StopSockets();
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST(FtpClientTest, RemotePathsAndHostsThatCannotChangeTheRequest)
{
    const struct {
        const char* path;
        const char* url;
    } paths[] = {
        { "/zephal7/tmpprice.dat", "%2Fzephal7/tmpprice.dat" },
        { "/zephal7/a b#c?.dat", "%2Fzephal7/a%20b%23c%3F.dat" },
        { "zxdata.dat", "zxdata.dat" },
        { "/zephal7/../etc/passwd", "" },
        { "/zephal7//x", "" },
        { "/zephal7/\r\nDELE x", "" },
        { "", "" },
    };
    for (const auto& c : paths)
        EXPECT_EQ(platform::ftpUrlPath(QString::fromLatin1(c.path)), QByteArray(c.url)) << c.path;

    const struct {
        const char* host;
        bool safe;
    } hosts[]
        = { { "files.example.com", true }, { "127.0.0.1", true }, { "::1", true }, { "[fe80::1]", true },
              { "user@evil.example", false }, { "a.example/b", false }, { "a.example:21", false },
              { "a b", false }, { "ab.cd:21", false }, { "", false }, { "[::1", false } };
    for (const auto& c : hosts)
        EXPECT_EQ(platform::isSafeFtpHost(QString::fromLatin1(c.host)), c.safe) << c.host;

    EXPECT_EQ(platform::withoutSecrets(QStringLiteral("login u1 with a%20b%2Fc failed: a b/c"),
                  { QStringLiteral("u1"), QStringLiteral("a b/c"), QString() }),
        QStringLiteral("login *** with *** failed: ***"));
}

} // namespace
