#pragma once
// The real mail service: messages go to the SMTP server of the "Mail" settings through libcurl,
// with the server's certificate checked whenever TLS is used. Sign-on asks through the prompts for
// the settings while they are incomplete and for the password once per run; the password lives
// only in this object, never in the settings.

#include "platform/mail.h"

#include <memory>

namespace platform {

// What the mail service asks the user; the desktop shows dialogs, tests answer from a script.
class MailPrompts {
public:
    virtual ~MailPrompts() = default;
    // The sign-on dialog, preset with the account; `problem` says what is missing (empty when
    // only the password is asked). False when cancelled.
    virtual bool signOn(MailAccount& account, QString& password, const QString& problem) = 0;
    // The address book: the user picks recipients with their type. False when cancelled.
    virtual bool addressBook(ContactList& contacts, QList<MailRecipient>& picked) = 0;
};

class SmtpMailService : public MailService {
public:
    explicit SmtpMailService(std::shared_ptr<MailPrompts> prompts);

    bool signOn(QString& error) override;
    void signOff() override;
    bool showAddressBook(ContactList& contacts, QList<MailRecipient>& picked) override;
    bool send(const MailMessage& message, QString& error) override;

    // Hands one MIME message to the server of the account; false with the reason, and
    // *loginDenied set when the server refused the user name or password.
    static bool transmit(const MailAccount& account, const QString& password,
        const QList<MailRecipient>& recipients, const QByteArray& mime, QString& error,
        bool* loginDenied = nullptr);

private:
    std::shared_ptr<MailPrompts> mPrompts;
    MailAccount mAccount;
    QString mPassword;
    bool mPasswordKnown = false;
    bool mSignedOn = false;
};

} // namespace platform
