// The SMTP service against a real server: python3-aiosmtpd on 127.0.0.1, whose own MIME parser
// reads back what we sent. Also the sign-on: settings asked for when missing, the password asked
// once per run and never written to the settings.

#include "platform/app_settings.h"
#include "platform/mail_smtp.h"
#include "support/local_smtp_server.h"
#include "support/test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::LocalSmtpServer;
using testing_support::TempFolder;

namespace {

// Points the settings at a file of the test's own folder for as long as it lives, and closes the
// store before the folder goes: a store still open would write the file anew once the folder is
// gone.
class SettingsFileIn {
public:
    explicit SettingsFileIn(const TempFolder& folder)
    {
        setSettingsFile(folder.file(QStringLiteral("settings.ini")));
    }
    ~SettingsFileIn() { setSettingsFile(QString()); }
    SettingsFileIn(const SettingsFileIn&) = delete;
    SettingsFileIn& operator=(const SettingsFileIn&) = delete;
};

// Answers the sign-on from a script and counts the questions.
class ScriptedPrompts : public MailPrompts {
public:
    bool signOn(MailAccount& account, QString& password, const QString& problem) override
    {
        ++asked;
        problems << problem;
        shown << account;
        if (!answer)
            return false;
        account = *answer;
        password = answerPassword;
        return true;
    }
    bool addressBook(ContactList&, QList<MailRecipient>&) override { return false; }

    std::optional<MailAccount> answer;
    QString answerPassword;
    int asked = 0;
    QStringList problems;
    QList<MailAccount> shown; // the settings each sign-on showed
};

MailAccount localAccount(int port, MailSecurity security = MailSecurity::None)
{
    MailAccount a;
    a.server = QStringLiteral("127.0.0.1");
    a.port = port;
    a.security = security;
    a.sender = QStringLiteral("rep@example.com");
    return a;
}

class SmtpServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sServer = new LocalSmtpServer;
        QString error;
        if (!sServer->start(&error)) {
            sError = error;
            delete sServer;
            sServer = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete sServer;
        sServer = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(sServer) << sError.toStdString(); }

    static LocalSmtpServer* sServer;
    static QString sError;
    TempFolder mFolder;
};

LocalSmtpServer* SmtpServiceTest::sServer = nullptr;
QString SmtpServiceTest::sError;

TEST_F(SmtpServiceTest, SendsRecipientsSubjectBodyAndAttachmentAsTheServerReadsThem)
{
    localAccount(sServer->port()).save();
    SmtpMailService service(std::make_shared<ScriptedPrompts>());
    QString error;
    ASSERT_TRUE(service.signOn(error)) << error.toStdString();

    // Every byte value, and more than one base64 line.
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += char(QRandomGenerator::global()->bounded(256));
    bytes += QByteArray("\r\n.\r\n", 5);
    const QString attachment = mFolder.file(QStringLiteral("Zephal Report.pdf"));
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    MailMessage m;
    m.recipients = { { QStringLiteral("ann@example.com"), QStringLiteral("Ann Dürr"), RecipientType::To },
        { QStringLiteral("bo@example.com"), QStringLiteral("Bo \"The\" Smith"), RecipientType::Cc },
        { QStringLiteral("hidden@example.com"), QStringLiteral("Hidden"), RecipientType::Bcc } };
    m.subject = QStringLiteral("Quotation – Lüfter 2026, page count ") + QString(60, QLatin1Char('x'));
    m.body = QStringLiteral("Line one\n.\nLast line") + QStringLiteral("     ");
    m.attachmentPath = attachment;
    const int before = sServer->count();
    ASSERT_TRUE(service.send(m, error)) << error.toStdString();
    ASSERT_TRUE(sServer->waitForCount(before + 1));

    const QJsonObject got = sServer->message(before + 1);
    EXPECT_EQ(got.value("mail_from").toString(), QStringLiteral("rep@example.com"));
    QStringList rcpt;
    for (const QJsonValue v : got.value("rcpt_tos").toArray())
        rcpt << v.toString();
    EXPECT_EQ(rcpt, (QStringList { "ann@example.com", "bo@example.com", "hidden@example.com" }));
    EXPECT_EQ(got.value("to").toString(), QStringLiteral("Ann Dürr <ann@example.com>"));
    EXPECT_EQ(got.value("cc").toString(), QStringLiteral("\"Bo \\\"The\\\" Smith\" <bo@example.com>"));
    EXPECT_EQ(got.value("bcc").toString(), QString());
    EXPECT_EQ(got.value("subject").toString(), m.subject);
    EXPECT_EQ(got.value("body").toString(), QStringLiteral("Line one\r\n.\r\nLast line     "));
    EXPECT_TRUE(got.value("defects").toArray().isEmpty());
    const QJsonArray attachments = got.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments.at(0).toObject().value("filename").toString(), QStringLiteral("Zephal Report.pdf"));
    EXPECT_EQ(
        attachments.at(0).toObject().value("content_type").toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(LocalSmtpServer::attachmentBytes(got), bytes);

    // The Bcc address is nowhere in what the other recipients receive.
    EXPECT_FALSE(sServer->rawMessage(before + 1).contains("hidden@example.com"));
    // Header lines stay within the 78 characters mail readers expect.
    const QByteArray raw = sServer->rawMessage(before + 1);
    for (const QByteArray& line : raw.left(raw.indexOf("\r\n\r\n")).split('\n'))
        EXPECT_LE(line.size(), 79) << line.toStdString();
}

TEST_F(SmtpServiceTest, NonAsciiFileNameArrivesWhole)
{
    localAccount(sServer->port()).save();
    SmtpMailService service(std::make_shared<ScriptedPrompts>());
    QString error;
    ASSERT_TRUE(service.signOn(error));
    const QString attachment = mFolder.file(QStringLiteral("Angebot Müller \"A\".xlsx"));
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK\x03\x04 sheet");
    file.close();
    const int before = sServer->count();
    ASSERT_TRUE(
        service.send({ { { "ann@example.com", "", RecipientType::To } }, "s", "", attachment }, error))
        << error.toStdString();
    ASSERT_TRUE(sServer->waitForCount(before + 1));
    const QJsonObject got = sServer->message(before + 1);
    EXPECT_EQ(got.value("attachments").toArray().at(0).toObject().value("filename").toString(),
        QStringLiteral("Angebot Müller \"A\".xlsx"));
    EXPECT_EQ(LocalSmtpServer::attachmentBytes(got), QByteArray("PK\x03\x04 sheet"));
}

TEST_F(SmtpServiceTest, FailuresSendNothing)
{
    SmtpMailService service(std::make_shared<ScriptedPrompts>());
    QString error;
    const MailMessage ok { { { "ann@example.com", "Ann", RecipientType::To } }, "s", "b", QString() };

    // Not signed on.
    EXPECT_FALSE(service.send(ok, error));
    EXPECT_FALSE(error.isEmpty());

    localAccount(sServer->port()).save();
    ASSERT_TRUE(service.signOn(error));
    const int before = sServer->count();
    struct Case {
        const char* name;
        MailMessage message;
    } cases[] = {
        { "missing_attachment", { ok.recipients, "s", "b", mFolder.file("gone.pdf") } },
        { "line_break_in_subject", { ok.recipients, "Hi\r\nBcc: evil@example.net", "b", QString() } },
        { "line_break_in_name",
            { { { "ann@example.com", "Ann\nBcc: evil@example.net", RecipientType::To } }, "s", "b",
                QString() } },
        { "line_break_in_address",
            { { { "ann@example.com\r\nRCPT TO:<evil@example.net>", "Ann", RecipientType::To } }, "s", "b",
                QString() } },
        { "no_recipient", { {}, "s", "b", QString() } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        error.clear();
        EXPECT_FALSE(service.send(c.message, error));
        EXPECT_FALSE(error.isEmpty());
    }
    // STARTTLS demanded from a server that does not offer it: refused, never sent in the clear.
    localAccount(sServer->port(), MailSecurity::StartTls).save();
    service.signOff();
    ASSERT_TRUE(service.signOn(error));
    error.clear();
    EXPECT_FALSE(service.send(ok, error));
    EXPECT_FALSE(error.isEmpty());
    // Nothing closed at this port: a refused connection is reported, not hung on.
    MailAccount closed = localAccount(1);
    closed.save();
    service.signOff();
    ASSERT_TRUE(service.signOn(error));
    EXPECT_FALSE(service.send(ok, error));
    EXPECT_TRUE(error.startsWith("The mail could not be sent")) << error.toStdString();

    // The server records a message before it answers, so whatever a send delivered is counted by
    // the time the send is back.
    EXPECT_EQ(sServer->count(), before);
}

// A server whose certificate no authority signed: the message must not go, neither over the
// protected connection nor in the clear instead.
TEST(SmtpTls, UntrustedCertificateIsRefusedAndNothingIsSent)
{
    TempFolder folder;
    const QString key = folder.file(QStringLiteral("key.pem"));
    const QString cert = folder.file(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-days", "2", "-keyout",
            key, "-out", cert });
    ASSERT_TRUE(openssl.waitForFinished(30000)) << "openssl did not finish";
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();

    LocalSmtpServer server;
    QString error;
    ASSERT_TRUE(server.start(&error, { QStringLiteral("--starttls"), cert, key })) << error.toStdString();
    SmtpMailService service(std::make_shared<ScriptedPrompts>());
    const MailMessage ok { { { "ann@example.com", "Ann", RecipientType::To } }, "s", "b", QString() };

    // The server itself takes mail: without TLS the same message arrives.
    localAccount(server.port(), MailSecurity::None).save();
    ASSERT_TRUE(service.signOn(error));
    ASSERT_TRUE(service.send(ok, error)) << error.toStdString();
    ASSERT_TRUE(server.waitForCount(1));
    service.signOff();

    localAccount(server.port(), MailSecurity::StartTls).save();
    ASSERT_TRUE(service.signOn(error));
    error.clear();
    EXPECT_FALSE(service.send(ok, error));
    EXPECT_TRUE(error.contains(QLatin1String("certificate"), Qt::CaseInsensitive)) << error.toStdString();
    // Counted by the time the send is back (the server records a message before it answers).
    EXPECT_EQ(server.count(), 1);
}

TEST(MailSignOn, AsksForMissingSettingsAndThePasswordOnceAndNeverStoresIt)
{
    TempFolder folder;
    const QString ini = folder.file(QStringLiteral("settings.ini"));
    const SettingsFileIn settings(folder);
    auto prompts = std::make_shared<ScriptedPrompts>();
    SmtpMailService service(prompts);
    QString error;

    // Cancelled: refused with a reason, nothing stored.
    EXPECT_FALSE(service.signOn(error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(prompts->asked, 1);
    EXPECT_EQ(prompts->problems.value(0), QStringLiteral("No mail server has been set."));
    EXPECT_FALSE(HasSetting("Mail", "Server"));

    MailAccount answer = localAccount(2525, MailSecurity::Tls);
    answer.user = QStringLiteral("rep");
    prompts->answer = answer;
    prompts->answerPassword = QStringLiteral("s3cret-Pa55");
    ASSERT_TRUE(service.signOn(error)) << error.toStdString();
    EXPECT_EQ(prompts->asked, 2);
    service.signOff();
    // The same run: neither settings nor password are asked again.
    ASSERT_TRUE(service.signOn(error));
    EXPECT_EQ(prompts->asked, 2);

    const MailAccount stored = MailAccount::load();
    EXPECT_EQ(stored.server, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(stored.port, 2525);
    EXPECT_EQ(stored.security, MailSecurity::Tls);
    EXPECT_EQ(stored.user, QStringLiteral("rep"));
    EXPECT_EQ(stored.sender, QStringLiteral("rep@example.com"));
    // Nothing in the settings file holds the password.
    syncSettings();
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored_bytes = file.readAll();
    EXPECT_TRUE(stored_bytes.contains("rep@example.com"));
    EXPECT_FALSE(stored_bytes.contains("s3cret"));

    // A new run (a new service) asks for the password only; the settings are complete.
    SmtpMailService nextRun(prompts);
    ASSERT_TRUE(nextRun.signOn(error));
    EXPECT_EQ(prompts->asked, 3);
    EXPECT_EQ(prompts->problems.value(2), QString());
}

// An answer that is still wrong is refused, but what was typed is kept: the next sign-on shows it
// with what to correct.
TEST(MailSignOn, AnswerThatStillLacksASenderIsRefusedAndKept)
{
    TempFolder folder;
    const SettingsFileIn settings(folder);
    auto prompts = std::make_shared<ScriptedPrompts>();
    MailAccount answer = localAccount(2526);
    answer.sender = QStringLiteral("not an address");
    prompts->answer = answer;
    SmtpMailService service(prompts);
    QString error;
    EXPECT_FALSE(service.signOn(error));
    EXPECT_TRUE(error.contains("not a valid e-mail address")) << error.toStdString();

    answer.sender = QStringLiteral("rep@example.com");
    prompts->answer = answer;
    ASSERT_TRUE(service.signOn(error)) << error.toStdString();
    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_EQ(prompts->shown[1].server, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(prompts->shown[1].port, 2526);
    EXPECT_EQ(prompts->shown[1].sender, QStringLiteral("not an address"));
    EXPECT_TRUE(prompts->problems.value(1).contains("not a valid e-mail address"));
}

} // namespace
