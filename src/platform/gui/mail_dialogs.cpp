/*
 * Shows the modal windows in which a user signs on to a mail server and picks recipients from a
 * contact list, and installs a mail service that uses them. The service's prompt object opens a
 * dialog over the current window, runs it, and copies the entries to the caller's variables when
 * it was accepted. In the address book the lists are views: edits go to the contact list or the
 * picked recipients first, and the rows are then rebuilt from them, so that a row number doubles
 * as an index. Contact changes are saved as they are made, so Cancel does not undo them.
 */
#include "platform/gui/mail_dialogs.h"

#include "platform/gui/modal_runs.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>

namespace platform {

namespace {

// The caption is right-aligned so that it ends beside its field whatever its length. The parent
// owns the label.
QLabel* addLabel(QWidget* parent, const QString& text, QRect box)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// To leaves the switch and shares the final return, so a value outside the enumeration also reads
// "To".
QString typeName(RecipientType type)
{
    switch (type) {
    case RecipientType::Cc:
        return QStringLiteral("Cc");
    case RecipientType::Bcc:
        return QStringLiteral("Bcc");
    case RecipientType::To:
        break;
    }
    return QStringLiteral("To");
}

// Extended selection lets the buttons beside a list act on several rows at once, so their handlers
// must loop over the rows instead of taking a current one.
QTreeWidget* addList(QWidget* parent, const char* name, QRect box, const QStringList& headers)
{
    auto* list = named(new QTreeWidget(parent), name, box);
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->header()->setStretchLastSection(true);
    return list;
}

} // namespace

// ---- sign-on -------------------------------------------------------------------------------------

MailSignOnDialog::MailSignOnDialog(const MailAccount& account, const QString& problem, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MailSignOnDialog"));
    setWindowTitle(QStringLiteral("Mail Sign-On"));
    constexpr int fieldLeft = 1800, fieldWidth = 3480, labelWidth = 1560, rowStep = 420;
    lblProblem = named(new QLabel(this), "lblProblem", TwipsRect(120, 120, 5160, 600));
    lblProblem->setWordWrap(true);
    // An empty problem means a plain request for the password, and the focus then starts there;
    // otherwise the problem leads the text and the focus starts at the server field.
    lblProblem->setText(problem.isEmpty()
            ? QStringLiteral("Enter the password of your mail account for this session. "
                             "It is not stored.")
            : problem + QStringLiteral(" Enter the settings of your mail server."));
    int top = 840;
    // Places a caption, returns the box for its field and moves top down one step, so the order of
    // the calls below is the order on screen. Six rows take top from 840 to 840 + 6 * 420 = 3360.
    auto row = [&](const QString& caption) {
        addLabel(this, caption, TwipsRect(120, top, labelWidth, 300));
        const QRect box = TwipsRect(fieldLeft, top, fieldWidth, 300);
        top += rowStep;
        return box;
    };
    txtServer = named(new QLineEdit(account.server, this), "txtServer", row(QStringLiteral("Mail server:")));
    txtPort = named(new QSpinBox(this), "txtPort", row(QStringLiteral("Port:")));
    // The range has to come before the value: a spin box stops at 99 by default and would cut 587
    // down to that.
    txtPort->setRange(1, 65535);
    // A port outside 1 to 65535, such as 0 in an account not yet filled in, is shown as 587, the
    // usual mail submission port.
    txtPort->setValue(account.port >= 1 && account.port <= 65535 ? account.port : 587);
    cboSecurity = named(new QComboBox(this), "cboSecurity", row(QStringLiteral("Security:")));
    cboSecurity->addItem(QStringLiteral("None"), int(MailSecurity::None));
    cboSecurity->addItem(QStringLiteral("STARTTLS"), int(MailSecurity::StartTls));
    cboSecurity->addItem(QStringLiteral("TLS"), int(MailSecurity::Tls));
    // The entry is found by its stored enumeration value, so the entries can be reordered without
    // changing which one is selected.
    cboSecurity->setCurrentIndex(cboSecurity->findData(int(account.security)));
    txtUser = named(new QLineEdit(account.user, this), "txtUser", row(QStringLiteral("User name:")));
    txtPassword = named(new QLineEdit(this), "txtPassword", row(QStringLiteral("Password:")));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtSender = named(new QLineEdit(account.sender, this), "txtSender", row(QStringLiteral("Your address:")));
    top += 120;
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK", TwipsRect(2760, top, 1200, 360));
    cmdCancel = named(
        new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", TwipsRect(4080, top, 1200, 360));
    cmdOK->setDefault(true);
    // The height follows the rows: top is 3480 here, the buttons end at 3840 and the window at
    // 3960, which leaves 120 below them.
    setFixedSize(TwipsRect(0, 0, 5400, top + 480).size());
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    (problem.isEmpty() ? txtPassword : txtServer)->setFocus();
}

// Starts from a default MailAccount, so nothing but the five values set here comes from the
// dialog. Blanks around the texts are dropped; the password is fetched separately.
MailAccount MailSignOnDialog::account() const
{
    MailAccount a;
    a.server = txtServer->text().trimmed();
    a.port = txtPort->value();
    a.security = MailSecurity(cboSecurity->currentData().toInt());
    a.user = txtUser->text().trimmed();
    a.sender = txtSender->text().trimmed();
    return a;
}

// Not trimmed, unlike the other texts, since a blank can be part of a password.
QString MailSignOnDialog::password() const
{
    return txtPassword->text();
}

// ---- address book --------------------------------------------------------------------------------

MailAddressBookDialog::MailAddressBookDialog(ContactList& contacts, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , mContacts(contacts)
{
    setObjectName(QStringLiteral("MailAddressBookDialog"));
    setWindowTitle(QStringLiteral("Address Book"));
    lstContacts = addList(this, "lstContacts", TwipsRect(120, 120, 4800, 3600),
        { QStringLiteral("Name"), QStringLiteral("Address") });
    cmdTo = named(new QPushButton(QStringLiteral("To ->"), this), "cmdTo", TwipsRect(5040, 600, 840, 360));
    cmdCc = named(new QPushButton(QStringLiteral("Cc ->"), this), "cmdCc", TwipsRect(5040, 1080, 840, 360));
    cmdBcc
        = named(new QPushButton(QStringLiteral("Bcc ->"), this), "cmdBcc", TwipsRect(5040, 1560, 840, 360));
    lstPicked = addList(this, "lstPicked", TwipsRect(6000, 120, 4680, 3600),
        { QStringLiteral("Type"), QStringLiteral("Name"), QStringLiteral("Address") });
    lstPicked->setColumnWidth(0, TwipsRect(0, 0, 600, 0).width());
    lstPicked->setColumnWidth(1, TwipsRect(0, 0, 2040, 0).width());
    cmdRemove = named(
        new QPushButton(QStringLiteral("&Remove"), this), "cmdRemove", TwipsRect(9480, 3840, 1200, 360));

    addLabel(this, QStringLiteral("Name:"), TwipsRect(120, 3840, 900, 300));
    txtName = named(new QLineEdit(this), "txtName", TwipsRect(1080, 3840, 3840, 300));
    addLabel(this, QStringLiteral("Address:"), TwipsRect(120, 4260, 900, 300));
    txtAddress = named(new QLineEdit(this), "txtAddress", TwipsRect(1080, 4260, 3840, 300));
    cmdAddContact = named(new QPushButton(QStringLiteral("&Add Contact"), this), "cmdAddContact",
        TwipsRect(5040, 3840, 1560, 360));
    cmdDeleteContact = named(new QPushButton(QStringLiteral("&Delete Contact"), this), "cmdDeleteContact",
        TwipsRect(5040, 4260, 1560, 360));
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK", TwipsRect(8160, 4860, 1200, 360));
    cmdCancel = named(
        new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", TwipsRect(9480, 4860, 1200, 360));
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over Enter
    // when focused. With this off, OK stays the default button wherever the focus is.
    for (QPushButton* b : { cmdTo, cmdCc, cmdBcc, cmdRemove, cmdAddContact, cmdDeleteContact, cmdCancel })
        b->setAutoDefault(false);
    cmdOK->setDefault(true);
    setFixedSize(TwipsRect(0, 0, 10800, 5340).size());

    connect(cmdTo, &QPushButton::clicked, this, [this] { pickSelected(RecipientType::To); });
    connect(cmdCc, &QPushButton::clicked, this, [this] { pickSelected(RecipientType::Cc); });
    connect(cmdBcc, &QPushButton::clicked, this, [this] { pickSelected(RecipientType::Bcc); });
    // Goes through the selection like the To button, so it adds whatever rows are selected at that
    // moment.
    connect(lstContacts, &QTreeWidget::itemDoubleClicked, this, [this] { pickSelected(RecipientType::To); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdAddContact, &QPushButton::clicked, this, [this] { cmdAddContact_Click(); });
    connect(cmdDeleteContact, &QPushButton::clicked, this, [this] { cmdDeleteContact_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    fillContacts();
}

// Adds the rows in the order of mContacts, so row i is contact i. pickSelected() and
// cmdDeleteContact_Click() depend on this; sorting the widget would make them act on the wrong
// contact.
void MailAddressBookDialog::fillContacts()
{
    lstContacts->clear();
    for (const MailContact& c : mContacts.contacts())
        lstContacts->addTopLevelItem(new QTreeWidgetItem({ c.name, c.address }));
    // Both columns in view: the name takes what it needs up to three fifths of the list.
    lstContacts->resizeColumnToContents(0);
    // In a list 300 pixels wide, a name column needing 250 is cut to 180, while one needing 90
    // keeps 90.
    lstContacts->setColumnWidth(0, std::min(lstContacts->columnWidth(0), lstContacts->width() * 3 / 5));
}

// Rebuilds the rows in the order of mPicked, which cmdRemove_Click() relies on to match rows with
// entries.
void MailAddressBookDialog::fillPicked()
{
    lstPicked->clear();
    for (const MailRecipient& r : mPicked)
        lstPicked->addTopLevelItem(new QTreeWidgetItem({ typeName(r.type), r.displayName, r.address }));
}

// Appends the selected contacts to mPicked with the given type. Duplicates are not filtered: a
// contact picked twice, or as To and as Cc, gets two entries.
void MailAddressBookDialog::pickSelected(RecipientType type)
{
    for (int i = 0; i < lstContacts->topLevelItemCount(); ++i) {
        // The second test keeps at() within the contacts should the widget hold more rows than the
        // list.
        if (!lstContacts->topLevelItem(i)->isSelected() || i >= mContacts.contacts().size())
            continue;
        const MailContact& c = mContacts.contacts().at(i);
        mPicked.append({ c.address, c.name, type });
    }
    fillPicked();
}

void MailAddressBookDialog::cmdRemove_Click()
{
    // Runs from the end because mPicked shrinks while the widget's rows stay put until
    // fillPicked(). With rows 1 and 3 selected, removing 1 first would move entry 3 to index 2,
    // and the wrong one would go.
    for (int i = lstPicked->topLevelItemCount() - 1; i >= 0; --i) {
        if (lstPicked->topLevelItem(i)->isSelected() && i < mPicked.size())
            mPicked.removeAt(i);
    }
    fillPicked();
}

void MailAddressBookDialog::cmdAddContact_Click()
{
    QString error;
    // save() runs only after add() has succeeded, and whichever fails supplies the message. The
    // typed text then stays in the fields for correction.
    if (!mContacts.add(txtName->text(), txtAddress->text(), &error) || !mContacts.save(&error)) {
        MsgBox(error, MsgOk | MsgExclamation);
        return;
    }
    txtName->clear();
    txtAddress->clear();
    fillContacts();
}

void MailAddressBookDialog::cmdDeleteContact_Click()
{
    bool changed = false;
    // Backwards for the same reason as in cmdRemove_Click(): removing a contact shifts those after
    // it, but not the ones still to be visited.
    for (int i = lstContacts->topLevelItemCount() - 1; i >= 0; --i) {
        if (lstContacts->topLevelItem(i)->isSelected()) {
            mContacts.remove(i);
            changed = true;
        }
    }
    QString error;
    // Several deletions are written with one save, and none is made when no row was selected.
    if (changed && !mContacts.save(&error))
        MsgBox(error, MsgOk | MsgExclamation);
    // Runs after a failed save too, so the rows match the contacts in memory again.
    fillContacts();
}

// ---- the desktop prompts -------------------------------------------------------------------------

namespace {

// An open modal dialog comes first, so that a prompt raised from it opens above it and not behind.
// The result is null when the application has no active window, and the prompt then has no parent.
QWidget* ownerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

// The account is both input and output: it fills the fields, and is overwritten on OK. On cancel
// the result is false, and account and password keep their values.
bool DesktopMailPrompts::signOn(MailAccount& account, QString& password, const QString& problem)
{
    MailSignOnDialog dialog(account, problem, ownerWindow());
    if (runModal(dialog) != QDialog::Accepted)
        return false;
    account = dialog.account();
    password = dialog.password();
    return true;
}

// On OK the caller's list is replaced, not extended, and what it held before is not shown in the
// dialog. On cancel it is left as it was.
bool DesktopMailPrompts::addressBook(ContactList& contacts, QList<MailRecipient>& picked)
{
    MailAddressBookDialog dialog(contacts, ownerWindow());
    if (runModal(dialog) != QDialog::Accepted)
        return false;
    picked = dialog.picked();
    return true;
}

// The service shares ownership of the prompts, so they live at least as long as it holds them.
void installDesktopMailService()
{
    setMailService(std::make_shared<SmtpMailService>(std::make_shared<DesktopMailPrompts>()));
}

} // namespace platform
