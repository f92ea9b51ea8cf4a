#pragma once
// frmEmail ("e-Mail Pricing Report"): sends one file by e-mail. EmailReport opens it on the report
// in gEmailReportObject, which Send exports into Reports/Email as "Zephal Report" in the chosen
// format; the cart's e-mailed order ticks chkEmailOrder and names a ready PDF in lblAttachment.
// Recipients are typed (names or addresses) or picked from our own contact list with their type.
//
// A caller loads the dialog with instance(), may preset its controls, and shows it with
// showModal(); the dialog unloads itself after a successful send or on Cancel.

#include "platform/mail.h"

#include "shell/gui/single_window.h"

#include <QList>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmEmail : public UnloadableDialog, public SingleWindow<frmEmail, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; a send or Cancel ends it.
    friend SingleWindow;
    // Centres the loaded dialog on the owner (none: the window in front) and shows it modally.
    static int showModal(QWidget* owner = nullptr);
    ~frmEmail() override;

    // The most recipients one address-book pick keeps.
    static constexpr int kMaxPicked = 1000;

    // The contact list behind the address book and name resolution: Contacts.txt in the program
    // folder.
    static QString contactsPath();
    // The attachment path of a report export, without extension: Reports/Email/Zephal Report in
    // the data folder.
    static QString reportAttachmentBase();

    // Event handlers, by their names.
    void Form_Load();
    void cmdTo_Click();
    void cmdSend_Click();
    void cmdCancel_Click();

    // Told once the message has gone out, before the dialog unloads (a caller that must remember
    // what it sent sets it after loading).
    std::function<void()> onSent;

    // The recipients of the last address-book pick (at most kMaxPicked); empty after loading.
    int pickedCount() const { return int(mPicked.size()); }
    const QList<platform::MailRecipient>& picked() const { return mPicked; }

    // Controls of the window; optFormat(0..2) are PDF, Excel and our own page file.
    QPushButton* cmdTo = nullptr;
    QLineEdit* txtDisplayName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSubject = nullptr;
    QLabel* Label4 = nullptr;
    QRadioButton* optFormat[3] = {};
    QLabel* lblAttachment = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtBody = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdSend = nullptr;
    QCheckBox* chkEmailOrder = nullptr;
    QLineEdit* txtAddresses = nullptr;

private:
    explicit frmEmail(QWidget* parent = nullptr);
    void createControls();
    void connectHandlers();
    // The send's recipients, by the first rule that applies; false with the reason
    // when a name cannot be resolved.
    bool collectRecipients(QList<platform::MailRecipient>& recipients, QString& error);
    // The attachment: the report exported by the chosen format, or the order's ready file.
    bool prepareAttachment(QString& path, bool& shown, QString& error);

    QList<platform::MailRecipient> mPicked;
};
