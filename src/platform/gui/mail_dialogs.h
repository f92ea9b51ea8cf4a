#pragma once
// The desktop's side of the mail service: the sign-on dialog (server settings and the password
// for this run) and the address book, a picker over our own contact list that gives each pick its
// recipient type. installDesktopMailService() puts the SMTP service with these dialogs in place.

#include "platform/mail_smtp.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace platform {

class MailSignOnDialog : public QDialog {
    Q_OBJECT
public:
    // Preset with the account; `problem` (when not empty) says what is missing.
    MailSignOnDialog(const MailAccount& account, const QString& problem, QWidget* parent = nullptr);
    MailAccount account() const;
    QString password() const;

    QLabel* lblProblem = nullptr;
    QLineEdit* txtServer = nullptr;
    QSpinBox* txtPort = nullptr;
    QComboBox* cboSecurity = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtSender = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

class MailAddressBookDialog : public QDialog {
    Q_OBJECT
public:
    // Edits to the contact list are saved to its file at once.
    explicit MailAddressBookDialog(ContactList& contacts, QWidget* parent = nullptr);
    // The recipients picked so far, in the order picked.
    QList<MailRecipient> picked() const { return mPicked; }

    // Handlers, public so that tests drive the dialog without showing it.
    // Adds the selected contacts with the type.
    void pickSelected(RecipientType type);
    void cmdRemove_Click();
    void cmdAddContact_Click();
    void cmdDeleteContact_Click();

    QTreeWidget* lstContacts = nullptr;
    QPushButton* cmdTo = nullptr;
    QPushButton* cmdCc = nullptr;
    QPushButton* cmdBcc = nullptr;
    QTreeWidget* lstPicked = nullptr;
    QPushButton* cmdRemove = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAddress = nullptr;
    QPushButton* cmdAddContact = nullptr;
    QPushButton* cmdDeleteContact = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void fillContacts();
    void fillPicked();

    ContactList& mContacts;
    QList<MailRecipient> mPicked;
};

// The prompts of the SMTP service as modal dialogs over the active window.
class DesktopMailPrompts : public MailPrompts {
public:
    bool signOn(MailAccount& account, QString& password, const QString& problem) override;
    bool addressBook(ContactList& contacts, QList<MailRecipient>& picked) override;
};

void installDesktopMailService();

} // namespace platform
