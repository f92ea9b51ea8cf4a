#pragma once
// E-mail: one message (To, Cc and Bcc recipients with display names, subject, body, one attached
// file) built as MIME and sent over SMTP. The server settings live in the settings section
// "Mail"; the password is never stored, only kept for the run. The address book is our own
// contact list, a small text file. Windows reach mail through the service below; tests install
// the recorder or the SMTP service with scripted prompts.

#include "platform/app_settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

namespace platform {

// Where a recipient goes: the To, Cc or Bcc line of the message.
enum class RecipientType : int { To = 1, Cc = 2, Bcc = 3 };

struct MailRecipient {
    QString address;
    QString displayName;
    RecipientType type = RecipientType::To;

    bool operator==(const MailRecipient&) const = default;
};

struct MailMessage {
    QList<MailRecipient> recipients;
    QString subject;
    QString body;
    QString attachmentPath; // one file, or empty for none
};

// How the connection to the SMTP server is protected.
enum class MailSecurity : int { None = 0, StartTls = 1, Tls = 2 };

// Settings of section "Mail", declared once. Security is stored as "None", "STARTTLS" or "TLS".
inline constexpr SettingKey kMailServer { "Mail", "Server", "" };
inline constexpr SettingKey kMailPort { "Mail", "Port", "587" };
inline constexpr SettingKey kMailSecurity { "Mail", "Security", "STARTTLS" };
inline constexpr SettingKey kMailUser { "Mail", "User", "" };
inline constexpr SettingKey kMailSender { "Mail", "Sender", "" };

// The typed view of the "Mail" settings. No password: it is asked at sign-on and kept in memory.
struct MailAccount {
    QString server;
    int port = 587;
    MailSecurity security = MailSecurity::StartTls;
    QString user; // empty: the server takes mail without a login
    QString sender; // the From address

    static MailAccount load();
    void save() const;
    // Server and sender set, port in range.
    bool isComplete() const;
    // Why the account cannot be used; empty when it can.
    QString problem() const;
};

QString mailSecurityName(MailSecurity security);
MailSecurity mailSecurityFromName(const QString& name);

// A plain mailbox address: local part "@" domain, printable ASCII without blanks, quotes,
// brackets, commas or semicolons (nothing that could leave a header or an SMTP command).
bool isMailAddress(const QString& address);

// The message as MIME (multipart/mixed: the body as UTF-8 text, the file base64-encoded under its
// own name), CRLF line ends. Non-ASCII names and subject are RFC 2047 encoded words; a line break
// in the subject, a name or an address is refused, never copied into a header. Bcc recipients do
// not appear in the headers. Returns an empty array with the reason in `error` on failure (also
// when the attachment cannot be read).
QByteArray buildMimeMessage(const MailMessage& message, const QString& sender, QString& error,
    const QDateTime& date = QDateTime::currentDateTime());

// One entry of the address book.
struct MailContact {
    QString name;
    QString address;
};

// The address book's file in the program folder.
inline constexpr const char* kContactsFileName = "Contacts.txt";

// The address book: a UTF-8 text file, one contact per line as name, tab, address. Lines that do
// not hold a name and a valid address are skipped on reading.
class ContactList {
public:
    // A missing file is an empty list; false with the reason when it cannot be read.
    bool load(const QString& path, QString* error = nullptr);
    // Written through the atomic writer to the path it was loaded from.
    bool save(QString* error = nullptr) const;
    QString path() const { return mPath; }

    const QList<MailContact>& contacts() const { return mContacts; }
    // Adds a contact or, for a name already present (any case), replaces its address; false with
    // the reason for an empty name, a name with a tab or line break, or an invalid address.
    bool add(const QString& name, const QString& address, QString* error = nullptr);
    void remove(int index);

    // Resolves a typed name: a name equal to one contact's name (any case), else the only contact
    // whose name contains it or whose address equals it. False with the reason when none or
    // several match.
    bool resolve(const QString& name, MailRecipient& recipient, QString& error) const;

private:
    QString mPath;
    QList<MailContact> mContacts;
};

// The mail system the windows use.
class MailService {
public:
    virtual ~MailService() = default;
    // Opens a session: asks for the server settings when they are incomplete and for the
    // password once per run. False with the reason when refused or cancelled.
    virtual bool signOn(QString& error) = 0;
    virtual void signOff() = 0;
    // The address book over the contact list; the user picks recipients with their type (and may
    // add or remove contacts, saved to the list's file). False when cancelled.
    virtual bool showAddressBook(ContactList& contacts, QList<MailRecipient>& picked) = 0;
    // Sends the message from the signed-on account; false with the reason.
    virtual bool send(const MailMessage& message, QString& error) = 0;
};

// The service in use. Until one is installed, every sign-on is refused with a reason.
MailService& mailService();
void setMailService(std::shared_ptr<MailService> service);

// A mail service for tests of windows: records calls and sent messages, answers from a script.
class RecordingMailService : public MailService {
public:
    bool signOn(QString& error) override;
    void signOff() override;
    bool showAddressBook(ContactList& contacts, QList<MailRecipient>& picked) override;
    bool send(const MailMessage& message, QString& error) override;

    bool signOnResult = true;
    bool sendResult = true;
    QString errorText = QStringLiteral("The mail server refused the message.");
    std::deque<QList<MailRecipient>> nextPicks; // answers of the address book; none left = cancel
    QStringList calls; // "signon", "signoff", "book", "send"
    QList<MailMessage> sent;
    QList<QByteArray> sentAttachments; // the attached file's bytes at the time of sending
};

} // namespace platform
