// frmEmail through its controls and handlers: sends go through the real SMTP service to
// python3-aiosmtpd on 127.0.0.1 (recipient rules, body, attachment), or to the recording mail
// service where only the calls matter (Cancel, no recipient, failures, the pick bound).

#include "shell/gui/frm_email.h"

#include "demodata/mail_contacts.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/twips.h"
#include "platform/mail_smtp.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "support/local_smtp_server.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::LocalSmtpServer;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// The address book answers from a script; the settings are complete, so sign-on asks nothing.
class PickPrompts : public MailPrompts {
public:
    // Being asked at all fails the test, and the problem text in the failure says which setting
    // was found wanting.
    bool signOn(MailAccount&, QString&, const QString& problem) override
    {
        ADD_FAILURE() << "sign-on asked: " << problem.toStdString();
        return false;
    }
    // Each opening of the book uses up one scripted pick, in the order they were queued. With none
    // left it returns false and leaves picked alone, as a cancelled book does.
    bool addressBook(ContactList&, QList<MailRecipient>& picked) override
    {
        if (nextPicks.empty())
            return false;
        picked = nextPicks.front();
        nextPicks.pop_front();
        return true;
    }
    std::deque<QList<MailRecipient>> nextPicks;
};

// A value that is not an array gives an empty list, so an absent field shows up as a failed
// comparison and not as a crash.
QStringList strings(const QJsonValue& array)
{
    QStringList out;
    for (const QJsonValue v : array.toArray())
        out << v.toString();
    return out;
}

// ASSERT_TRUE returns from the function it stands in, which is why this helper must return void.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty bytes.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lets the dialog that unloaded itself be deleted.
void flushDeletes()
{
    // A deferred delete normally waits for the event loop, which these tests do not run
    // themselves. The null receiver delivers the pending deletes of every object in this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FrmEmailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Program and data folders are separate places under one temporary folder, so tests can
        // check the data folder for reports without meeting the contacts or the order file.
        gAppPath = mApp.path();
        gDataPath = mApp.file("zephal.dta");
        QDir().mkpath(gDataPath);
        // One line per contact, name and address parted by a tab. Carol is unique and resolves
        // from her first name; the two Bobs make that name ambiguous.
        writeFile(mApp.file("Contacts.txt"),
            "Carol Jones\tcarol@example.com\n"
            "Bob Smith\tbob.smith@example.com\n"
            "Bob Brown\tbbrown@example.com\n");
        mOrderPdf = mApp.file("ZephalOrder_1213_36000.pdf");
        // The length is given because the literal holds a zero byte, at which a plain conversion
        // would stop after 14 of the 16 bytes. The last two bytes show whether an attachment
        // survives as binary data.
        writeFile(mOrderPdf, QByteArray("%PDF-1.4 order\x00\xff", 16));
        mRecorder = std::make_shared<RecordingMailService>();
        // The recorder is the default; a test that needs real SMTP replaces it through useServer.
        setMailService(mRecorder);
    }
    void TearDown() override
    {
        // A form left open by a test is removed here, so the next test does not inherit its text
        // or picks. Forms that unloaded themselves go with the flush, and the mail service is
        // dropped after both.
        if (frmEmail::isLoaded())
            delete frmEmail::instance();
        flushDeletes();
        setMailService(nullptr);
    }

    // Routes mail to the local server.
    void useServer()
    {
        // One server serves the whole suite and starts at first use. Its messages pile up across
        // tests, so callers note the count before they send. A failed start resets the pointer, so
        // the next test tries again.
        if (!sServer) {
            sServer = new LocalSmtpServer;
            QString error;
            if (!sServer->start(&error)) {
                delete sServer;
                sServer = nullptr;
                FAIL() << error.toStdString();
            }
        }
        MailAccount account;
        account.server = QStringLiteral("127.0.0.1");
        account.port = sServer->port();
        account.security = MailSecurity::None;
        account.sender = QStringLiteral("rep@example.com");
        // The service below is handed the prompts but no account, so the settings have to reach it
        // through this save.
        account.save();
        // The test keeps its own share of the prompts, so it can queue picks after the service has
        // taken them.
        mPrompts = std::make_shared<PickPrompts>();
        setMailService(std::make_shared<SmtpMailService>(mPrompts));
    }

    // The dialog as the cart's e-mailed order loads it.
    frmEmail* orderDialog()
    {
        frmEmail* form = frmEmail::instance();
        form->lblAttachment->setText(mOrderPdf);
        // This check box marks the mail as an order: the file named in lblAttachment is sent as it
        // is, and no report is exported.
        form->chkEmailOrder->setChecked(true);
        form->txtSubject->setText(QStringLiteral("Order 1042"));
        return form;
    }

    // Runs once after the last test of the suite. Deleting null is harmless if no test started the
    // server, and the reset lets a repeated run start a new one.
    static void TearDownTestSuite()
    {
        delete sServer;
        sServer = nullptr;
    }

    TempFolder mApp;
    QString mOrderPdf;
    std::shared_ptr<RecordingMailService> mRecorder;
    std::shared_ptr<PickPrompts> mPrompts;
    static LocalSmtpServer* sServer;
};

LocalSmtpServer* FrmEmailTest::sServer = nullptr;

TEST_F(FrmEmailTest, ControlsByNameAndPlace)
{
    frmEmail* form = frmEmail::instance();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("e-Mail Pricing Report"));
    EXPECT_EQ(form->size(), TwipsRect(0, 0, 7530, 5055).size());
    // One row per control: the member pointer, the object name it must carry and its exact Qt
    // class.
    const struct {
        QWidget* control;
        const char* name;
        const char* className;
    } controls[] = {
        { form->cmdTo, "cmdTo", "QPushButton" },
        { form->txtDisplayName, "txtDisplayName", "QLineEdit" },
        { form->Label2, "Label2", "QLabel" },
        { form->txtSubject, "txtSubject", "QLineEdit" },
        { form->Label4, "Label4", "QLabel" },
        { form->optFormat[0], "optFormat_0", "QRadioButton" },
        { form->optFormat[1], "optFormat_1", "QRadioButton" },
        { form->optFormat[2], "optFormat_2", "QRadioButton" },
        { form->lblAttachment, "lblAttachment", "QLabel" },
        { form->Label1, "Label1", "QLabel" },
        { form->txtBody, "txtBody", "QPlainTextEdit" },
        { form->cmdCancel, "cmdCancel", "QPushButton" },
        { form->cmdSend, "cmdSend", "QPushButton" },
        { form->chkEmailOrder, "chkEmailOrder", "QCheckBox" },
        { form->txtAddresses, "txtAddresses", "QLineEdit" },
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        // The pointer has to be checked first, since the lines after it dereference it and a fatal
        // failure leaves the test.
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->objectName(), QLatin1String(c.name));
        EXPECT_STREQ(c.control->metaObject()->className(), c.className);
        // Looking the control up by name must lead back to the same pointer, which also shows that
        // it is a child of the form.
        EXPECT_EQ(form->findChild<QWidget*>(QLatin1String(c.name)), c.control);
    }
    EXPECT_EQ(form->cmdSend->geometry(), TwipsRect(6192, 4632, 1200, 350));
    EXPECT_EQ(form->txtBody->geometry(), TwipsRect(1296, 1440, 6108, 3060));
    EXPECT_EQ(form->cmdTo->text(), QStringLiteral("To:"));
    EXPECT_EQ(form->optFormat[2]->text(), QStringLiteral("zepPrice Format"));
    EXPECT_TRUE(form->optFormat[0]->isChecked());
    // isHidden tells whether the control itself was hidden. The form is not shown in this test, so
    // isVisible would be false for every control and prove nothing.
    EXPECT_TRUE(form->chkEmailOrder->isHidden());
    EXPECT_TRUE(form->txtAddresses->isHidden());
    EXPECT_EQ(form->pickedCount(), 0);
}

TEST_F(FrmEmailTest, RecipientRules)
{
    useServer();
    const MailRecipient ann { "ann@example.com", "Ann Lee", RecipientType::To };
    const MailRecipient bo { "bo@example.com", "Bo Diaz", RecipientType::Cc };
    // Picks beat whatever is typed, even an emptied box. Without picks, one @ anywhere makes the
    // text a list split at semicolons, where blanks and an empty last entry are dropped and names
    // are still looked up. Text with no @ is resolved as a name, and in that case the box is
    // rewritten: carol becomes Carol Jones.
    const struct Case {
        const char* name;
        QList<MailRecipient> picks; // an address-book pick before typing, when not empty
        const char* typed;
        QStringList rcpt;
        const char* toHeader;
        const char* boxAfter; // txtDisplayName once sent
    } cases[] = {
        { "picked_win_over_typed", { ann, bo }, "zed@example.com", { "ann@example.com", "bo@example.com" },
            "Ann Lee <ann@example.com>", "zed@example.com" },
        { "picked_win_over_emptied_box", { ann, bo }, "", { "ann@example.com", "bo@example.com" },
            "Ann Lee <ann@example.com>", "" },
        { "two_addresses_trailing_semicolon", {}, "a@example.com; b@example.org;",
            { "a@example.com", "b@example.org" }, "a@example.com, b@example.org",
            "a@example.com; b@example.org;" },
        { "one_at_makes_every_entry_an_address", {}, "a@example.com ;Carol Jones",
            { "a@example.com", "carol@example.com" }, "a@example.com, Carol Jones <carol@example.com>",
            "a@example.com ;Carol Jones" },
        { "a_name_resolved_and_written_back", {}, "carol", { "carol@example.com" },
            "Carol Jones <carol@example.com>", "Carol Jones" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmEmail* form = orderDialog();
        if (!c.picks.isEmpty()) {
            // The pick must be queued before the click, because the address book is opened and
            // answered inside it.
            mPrompts->nextPicks.push_back(c.picks);
            form->cmdTo_Click();
            EXPECT_EQ(form->txtDisplayName->text(), QStringLiteral("Ann Lee; Bo Diaz"));
            EXPECT_EQ(form->txtAddresses->text(), QStringLiteral("ann@example.com; bo@example.com"));
        }
        // Typing comes after the pick on purpose: it replaces the names on show but must not
        // replace the picked recipients.
        form->txtDisplayName->setText(QString::fromUtf8(c.typed));
        // Messages are numbered from 1 over the life of the server, so with 3 already received the
        // one sent here is number 4.
        const int before = sServer->count();
        form->cmdSend_Click();
        // After a successful send the form counts as unloaded at once, but the object lives until
        // the deferred delete is delivered. That is why its box can still be read below, and why
        // the pointer must not be used after flushDeletes.
        EXPECT_FALSE(frmEmail::isLoaded());
        EXPECT_EQ(form->txtDisplayName->text(), QString::fromUtf8(c.boxAfter));
        flushDeletes();
        ASSERT_TRUE(sServer->waitForCount(before + 1));
        const QJsonObject got = sServer->message(before + 1);
        // The envelope lists To and Cc recipients together, while the To header names the To
        // recipient alone.
        EXPECT_EQ(strings(got.value("rcpt_tos")), c.rcpt);
        EXPECT_EQ(got.value("to").toString(), QString::fromUtf8(c.toHeader));
        if (!c.picks.isEmpty())
            EXPECT_EQ(got.value("cc").toString(), QStringLiteral("Bo Diaz <bo@example.com>"));
    }
}

TEST_F(FrmEmailTest, OrderGoesWithBodyPlusFiveBlanksAndItsFileWithoutExporting)
{
    useServer();
    // The second pass has an empty body, which must still arrive as the five blanks.
    for (const char* body : { "Please confirm.\nThanks", "" }) {
        SCOPED_TRACE(body);
        frmEmail* form = orderDialog();
        form->txtDisplayName->setText(QStringLiteral("sales@example.com"));
        form->txtBody->setPlainText(QString::fromUtf8(body));
        form->optFormat[2]->setChecked(true); // no effect on an order
        const int before = sServer->count();
        form->cmdSend_Click();
        flushDeletes();
        ASSERT_TRUE(sServer->waitForCount(before + 1));
        const QJsonObject got = sServer->message(before + 1);
        QString expected = QString::fromUtf8(body);
        // Mail lines end in CR LF, so the expected text is converted before the blanks are added:
        // the first body arrives as Please confirm., CR LF, Thanks and five blanks.
        expected.replace("\n", "\r\n");
        EXPECT_EQ(got.value("body").toString(), expected + QStringLiteral("     "));
        EXPECT_EQ(got.value("subject").toString(), QStringLiteral("Order 1042"));
        const QJsonArray attachments = got.value("attachments").toArray();
        ASSERT_EQ(attachments.size(), 1);
        EXPECT_EQ(attachments.at(0).toObject().value("filename").toString(),
            QStringLiteral("ZephalOrder_1213_36000.pdf"));
        EXPECT_EQ(LocalSmtpServer::attachmentBytes(got), readFile(mOrderPdf));
    }
    // No export folder may appear, which shows that the order file was attached without a report
    // being written.
    EXPECT_FALSE(QFileInfo::exists(gDataPath + "/Reports/Email"));
}

TEST_F(FrmEmailTest, ReportIsExportedIntoAMissingEmailFolderAndAttached)
{
    useServer();
    Report report(QStringLiteral("rptMailTest"));
    report.detail().addLabel(
        QStringLiteral("lblHello"), QRectF(0, 0, 4000, 300), QStringLiteral("Fan quotation"));
    // The global holds a plain pointer to this local report, so the report has to outlive every
    // send in the loop.
    gEmailReportObject = &report;
    // Guards the premise of the test: the first send has to create both Reports and the Email
    // folder below it.
    ASSERT_FALSE(QFileInfo::exists(gDataPath + "/Reports"));

    // The first format comes again at the end, when the folder and a file of that name already
    // exist, so exporting over an earlier report is covered too.
    struct Case {
        int format;
        const char* file;
    } cases[] = { { 0, "Zephal Report.pdf" }, { 1, "Zephal Report.xlsx" }, { 2, "Zephal Report.RDF" },
        { 0, "Zephal Report.pdf" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        frmEmail* form = frmEmail::instance();
        form->txtDisplayName->setText(QStringLiteral("ann@example.com"));
        form->optFormat[c.format]->setChecked(true);
        const int before = sServer->count();
        form->cmdSend_Click();
        EXPECT_FALSE(frmEmail::isLoaded());
        flushDeletes();
        const QString written = gDataPath + "/Reports/Email/" + c.file;
        // The exported file stays on disk after the mail has gone, and the received bytes are
        // compared with it below.
        ASSERT_TRUE(QFileInfo::exists(written));
        ASSERT_TRUE(sServer->waitForCount(before + 1));
        const QJsonObject got = sServer->message(before + 1);
        EXPECT_EQ(got.value("attachments").toArray().at(0).toObject().value("filename").toString(),
            QString::fromUtf8(c.file));
        EXPECT_EQ(LocalSmtpServer::attachmentBytes(got), readFile(written));
    }
}

TEST_F(FrmEmailTest, ReportsFolderSpelledInAnotherCaseIsTheOneUsed)
{
    Report report(QStringLiteral("rptMailTest"));
    report.detail().addLabel(
        QStringLiteral("lblHello"), QRectF(0, 0, 4000, 300), QStringLiteral("Fan quotation"));
    gEmailReportObject = &report;
    // Only the upper-case spelling exists. Where file names are case-sensitive, a plain lookup of
    // Reports would miss it and create a second folder.
    ASSERT_TRUE(QDir().mkpath(gDataPath + "/REPORTS"));
    frmEmail* form = frmEmail::instance();
    form->txtDisplayName->setText(QStringLiteral("ann@example.com"));
    form->cmdSend_Click();
    ASSERT_EQ(mRecorder->sent.size(), 1);
    const QString written = gDataPath + "/REPORTS/Email/Zephal Report.pdf";
    EXPECT_EQ(mRecorder->sent.front().attachmentPath, written);
    // The recorder keeps the attachment's bytes as they were at the send, so this shows the export
    // was finished before the mail was handed over.
    EXPECT_EQ(mRecorder->sentAttachments.front(), readFile(written));
    EXPECT_TRUE(readFile(written).startsWith("%PDF"));
    // The folder list must hold the one existing name; a Reports folder beside it would fail here.
    EXPECT_EQ(QDir(gDataPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList { "REPORTS" });
}

TEST_F(FrmEmailTest, ExportFailureStopsTheSendAndNoOlderFileGoes)
{
    Report report(QStringLiteral("rptMailTest"));
    // One column and no rows make the report raise onNoData, whose handler cancels it, so the
    // export has no pages to write.
    report.setRecords(ReportRecords { { QStringLiteral("Model") }, {} });
    report.onNoData = [&report] { report.cancel(); };
    gEmailReportObject = &report;
    // The old file lies exactly where the export would write, so it would be attached if the send
    // went on after the failure.
    const QString stale = gDataPath + "/Reports/Email/Zephal Report.pdf";
    QDir().mkpath(gDataPath + "/Reports/Email");
    writeFile(stale, "an older report");

    frmEmail* form = frmEmail::instance();
    form->txtDisplayName->setText(QStringLiteral("ann@example.com"));
    form->txtSubject->setText(QStringLiteral("Quote"));
    messages().setNextAnswer(ResultOk);
    form->cmdSend_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { "The report has no pages to save." });
    // The export runs between sign-on and sign-off: its failure skips the send, yet the session is
    // still closed.
    EXPECT_EQ(mRecorder->calls, (QStringList { "signon", "signoff" }));
    EXPECT_FALSE(QFileInfo::exists(stale));
    ASSERT_TRUE(frmEmail::isLoaded());
    EXPECT_EQ(form->txtDisplayName->text(), QStringLiteral("ann@example.com"));
    EXPECT_EQ(form->txtSubject->text(), QStringLiteral("Quote"));
}

TEST_F(FrmEmailTest, NoRecipientIsRefusedWithThePlainMessage)
{
    // The order has an attachment and a subject, so the empty recipient box is the one thing that
    // stops it.
    frmEmail* form = orderDialog();
    messages().setNextAnswer(ResultOk);
    form->cmdSend_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& box = messages().shown().front();
    EXPECT_EQ(box.text, QStringLiteral("No valid Recipient has been entered or selected."));
    // The whole style is compared, so an added icon would fail. Failures of the mail itself use
    // the critical icon instead.
    EXPECT_EQ(box.style, int(MsgOk));
    // The refusal comes before any sign-on, so the mail service has seen no call.
    EXPECT_TRUE(mRecorder->calls.isEmpty());
    EXPECT_TRUE(frmEmail::isLoaded());
}

TEST_F(FrmEmailTest, CancelSendsAndWritesNothing)
{
    Report report(QStringLiteral("rptMailTest"));
    gEmailReportObject = &report;
    frmEmail* form = frmEmail::instance();
    form->txtDisplayName->setText(QStringLiteral("ann@example.com"));
    form->cmdCancel_Click();
    EXPECT_FALSE(frmEmail::isLoaded());
    EXPECT_TRUE(mRecorder->calls.isEmpty());
    // Even the folder must not appear, which shows that nothing is exported before Send is
    // clicked.
    EXPECT_FALSE(QFileInfo::exists(gDataPath + "/Reports"));
}

TEST_F(FrmEmailTest, UnknownNameOrRefusedSendShowsWhyAndKeepsEverything)
{
    struct Case {
        const char* name;
        const char* typed;
        bool serverRefuses;
        const char* shown;
    } cases[] = {
        { "unknown_name", "Nobody", false, "The name 'Nobody' matches no entry of the address book." },
        { "ambiguous_name", "Bob", false,
            "The name 'Bob' matches several entries of the address book: Bob Smith, Bob Brown." },
        { "server_refuses", "ann@example.com", true, "The mail server refused the message." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused send leaves the form loaded, and the recorder serves all passes, so messages
        // and calls are cleared to keep each case's counts its own.
        messages().clear();
        mRecorder->calls.clear();
        // For the two name cases the send itself would succeed, so their failure can come from the
        // address book lookup alone.
        mRecorder->sendResult = !c.serverRefuses;
        frmEmail* form = orderDialog();
        form->txtDisplayName->setText(QString::fromUtf8(c.typed));
        form->txtBody->setPlainText(QStringLiteral("Body text"));
        messages().setNextAnswer(ResultOk);
        form->cmdSend_Click();
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown().front().text, QString::fromUtf8(c.shown));
        EXPECT_EQ(messages().shown().front().icon(), int(MsgCritical));
        // The sign-off must follow even when the name lookup or the send has failed.
        EXPECT_EQ(mRecorder->calls.last(), QStringLiteral("signoff"));
        EXPECT_TRUE(mRecorder->sent.isEmpty());
        ASSERT_TRUE(frmEmail::isLoaded());
        EXPECT_EQ(form->txtDisplayName->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(form->txtSubject->text(), QStringLiteral("Order 1042"));
        EXPECT_EQ(form->txtBody->toPlainText(), QStringLiteral("Body text"));
    }
}

TEST_F(FrmEmailTest, PickKeepsTheFirstThousandAndCancelKeepsThePick)
{
    QList<MailRecipient> many;
    // Five more recipients than the form keeps: r1 to r1000 stay and r1001 to r1005 are dropped.
    // Numbered addresses show that the cut is at the end.
    for (int i = 1; i <= 1005; ++i)
        many.append(
            { QStringLiteral("r%1@example.com").arg(i), QStringLiteral("R %1").arg(i), RecipientType::Bcc });
    mRecorder->nextPicks.push_back(many);
    frmEmail* form = orderDialog();
    form->cmdTo_Click();
    EXPECT_EQ(form->pickedCount(), 1000);
    EXPECT_EQ(form->txtDisplayName->text().split("; ").size(), 1000);
    EXPECT_EQ(form->txtAddresses->text().split("; ").last(), QStringLiteral("r1000@example.com"));

    // A cancelled address book leaves boxes and pick as they were.
    const QString shown = form->txtDisplayName->text();
    // The one scripted pick is used up, so this second opening is answered as a cancel.
    form->cmdTo_Click();
    EXPECT_EQ(form->pickedCount(), 1000);
    EXPECT_EQ(form->txtDisplayName->text(), shown);

    form->cmdSend_Click();
    ASSERT_EQ(mRecorder->sent.size(), 1);
    EXPECT_EQ(mRecorder->sent.front().recipients.size(), 1000);
    // The Bcc type has to survive from the pick to the message; turned into To, it would reveal
    // the recipients to each other.
    EXPECT_EQ(mRecorder->sent.front().recipients.front().type, RecipientType::Bcc);
    // Each click is a session of its own with sign-on and sign-off, the cancelled address book
    // included.
    EXPECT_EQ(mRecorder->calls,
        (QStringList {
            "signon", "book", "signoff", "signon", "book", "signoff", "signon", "send", "signoff" }));
}

// The demo folder's address book: both contacts at example.com, each found by a typed first name.
TEST_F(FrmEmailTest, DemoContactsResolveFromTypedNames)
{
    TempFolder demo;
    demodata::WriteMailContacts(demo.path());
    // The contacts path follows gAppPath, so from here on names resolve against the demo folder
    // and not the fixture's Contacts.txt.
    gAppPath = demo.path();
    ContactList contacts;
    ASSERT_TRUE(contacts.load(frmEmail::contactsPath()));
    ASSERT_EQ(contacts.contacts().size(), 2);
    // The lower-case dana shows that the lookup ignores case.
    for (const char* typed : { "dana", "Marcus" }) {
        SCOPED_TRACE(typed);
        mRecorder->sent.clear();
        frmEmail* form = orderDialog();
        form->txtDisplayName->setText(QString::fromUtf8(typed));
        form->cmdSend_Click();
        ASSERT_EQ(mRecorder->sent.size(), 1);
        EXPECT_TRUE(
            mRecorder->sent.front().recipients.front().address.endsWith(QStringLiteral("@example.com")));
        // Delivers the pending delete of the sent form before the next pass asks for a new one.
        flushDeletes();
    }
}

TEST_F(FrmEmailTest, SignOnRefusedIsShown)
{
    mRecorder->signOnResult = false;
    mRecorder->errorText = QStringLiteral("The sign-on to the mail server was cancelled.");
    frmEmail* form = orderDialog();
    form->txtDisplayName->setText(QStringLiteral("ann@example.com"));
    // Two answers, one for the box of each click below, since both To and Send have to sign on
    // first.
    messages().setNextAnswer(ResultOk);
    messages().setNextAnswer(ResultOk);
    form->cmdTo_Click();
    form->cmdSend_Click();
    EXPECT_EQ(messages().shownTexts(), (QStringList { mRecorder->errorText, mRecorder->errorText }));
    // The refusal leaves the form open, so the user can try again without retyping.
    EXPECT_TRUE(frmEmail::isLoaded());
}

} // namespace
