#include "shell/gui/frm_email.h"

#include "platform/files.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/messages.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

using namespace platform;

namespace {

// Client area of the window, twips.
constexpr int kWidth = 7530;
constexpr int kHeight = 5055;

// The five blanks that end the body of every message sent.
const QString kBodyTail = QStringLiteral("     ");

const QString kNoRecipient = QStringLiteral("No valid Recipient has been entered or selected.");

// Export command and file extension of each format button.
struct Format {
    const char* command;
    const char* extension;
};
const Format kFormats[3] = {
    { kSaveAsPdfCaption, ".pdf" },
    { kSaveAsExcelCaption, ".xlsx" },
    { kSaveAsZephalCaption, ".RDF" },
};

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect box, Qt::Alignment align)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setGeometry(box);
    label->setAlignment(align | Qt::AlignTop);
    return label;
}

// The attachment's path: a long path shows its start and its file name with "..." between them
// instead of running out of the window; the whole path is its text (the e-mail reads it back) and
// its tool tip.
class PathLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.drawText(
            area, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip && !text().isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
            return true;
        }
        return QLabel::event(e);
    }
};

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QRect box)
{
    auto* button = named(new QPushButton(caption, parent), name);
    button->setGeometry(box);
    // Enter in a text box must not press a button by itself.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* addTextBox(QWidget* parent, const char* name, QRect box)
{
    auto* text = named(new QLineEdit(parent), name);
    text->setGeometry(box);
    return text;
}

} // namespace

int frmEmail::showModal(QWidget* owner)
{
    return instance()->execOwnedBy(owner ? owner : currentOwnerWindow(), true);
}

frmEmail::frmEmail(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmEmail"));
    setWindowTitle(QStringLiteral("e-Mail Pricing Report"));
    setModal(true);
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connectHandlers();
    Form_Load();
}

frmEmail::~frmEmail() = default;

QString frmEmail::contactsPath()
{
    return resolvePath(gAppPath, QLatin1String(kContactsFileName));
}

QString frmEmail::reportAttachmentBase()
{
    return resolvePath(gDataPath, QStringLiteral("Reports/Email/Zephal Report"));
}

void frmEmail::createControls()
{
    cmdTo = addButton(this, "cmdTo", QStringLiteral("To:"), TwipsRect(840, 144, 444, 300));
    cmdTo->setToolTip(QStringLiteral("Pick recipients from the address book"));
    txtDisplayName = addTextBox(this, "txtDisplayName", TwipsRect(1320, 144, 6060, 300));
    Label2 = addLabel(
        this, "Label2", QStringLiteral("Subject:"), TwipsRect(144, 528, 1116, 300), Qt::AlignRight);
    txtSubject = addTextBox(this, "txtSubject", TwipsRect(1320, 480, 6060, 300));
    Label4 = addLabel(
        this, "Label4", QStringLiteral("Attachment:"), TwipsRect(96, 864, 1164, 252), Qt::AlignRight);

    const char* formatNames[3] = { "optFormat_0", "optFormat_1", "optFormat_2" };
    const QString captions[3]
        = { QStringLiteral("PDF Format"), QStringLiteral("Excel Format"), QStringLiteral("zepPrice Format") };
    const QRect boxes[3] = { TwipsRect(1320, 864, 1548, 276), TwipsRect(2928, 864, 1548, 276),
        TwipsRect(4536, 864, 2268, 276) };
    for (int i = 0; i < 3; ++i) {
        optFormat[i] = named(new QRadioButton(captions[i], this), formatNames[i]);
        optFormat[i]->setGeometry(boxes[i]);
    }
    optFormat[0]->setChecked(true);

    lblAttachment = named(new PathLabel(this), "lblAttachment");
    lblAttachment->setGeometry(TwipsRect(1320, 1128, 6060, 276));
    lblAttachment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1
        = addLabel(this, "Label1", QStringLiteral("Body:"), TwipsRect(72, 1488, 1164, 252), Qt::AlignRight);
    txtBody = tabMovesOn(named(new QPlainTextEdit(this), "txtBody"));
    txtBody->setGeometry(TwipsRect(1296, 1440, 6108, 3060));
    txtBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cmdCancel = addButton(this, "cmdCancel", QStringLiteral("&Cancel"), TwipsRect(4920, 4632, 1200, 350));
    cmdSend = addButton(this, "cmdSend", QStringLiteral("&Send"), TwipsRect(6192, 4632, 1200, 350));

    chkEmailOrder = named(new QCheckBox(this), "chkEmailOrder");
    chkEmailOrder->hide();
    txtAddresses = named(new QLineEdit(this), "txtAddresses");
    txtAddresses->hide();
}

void frmEmail::connectHandlers()
{
    connect(cmdTo, &QPushButton::clicked, this, [this] { cmdTo_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmEmail::Form_Load()
{
    mPicked.clear();
}

void frmEmail::cmdTo_Click()
{
    QString error;
    if (!mailService().signOn(error)) {
        ShowError(error);
        return;
    }
    ContactList contacts;
    if (!contacts.load(contactsPath(), &error)) {
        mailService().signOff();
        ShowError(error);
        return;
    }
    QList<MailRecipient> picked;
    // Cancelling the address book leaves the boxes and the picked list as they were.
    if (!mailService().showAddressBook(contacts, picked)) {
        mailService().signOff();
        return;
    }
    // Only the first kMaxPicked are taken, and they are the ones the send uses.
    if (picked.size() > kMaxPicked)
        picked.resize(kMaxPicked);
    QStringList names, addresses;
    for (const MailRecipient& r : picked) {
        names << r.displayName;
        addresses << r.address;
    }
    txtDisplayName->setText(names.join(QLatin1String("; ")));
    txtAddresses->setText(addresses.join(QLatin1String("; ")));
    // The first names in view, not the end of a long list.
    txtDisplayName->setCursorPosition(0);
    mPicked = picked;
    mailService().signOff();
}

bool frmEmail::collectRecipients(QList<MailRecipient>& recipients, QString& error)
{
    recipients.clear();
    const QString typed = txtDisplayName->text();
    bool oneName = false;
    if (!mPicked.isEmpty()) {
        // Picked recipients win over whatever the box holds now.
        recipients = mPicked;
    } else if (!typed.contains(QLatin1Char('@'))) {
        recipients.append({ QString(), typed, RecipientType::To });
        oneName = true;
    } else {
        // With one "@" anywhere every entry counts as an address; empty entries are skipped.
        QString rest = typed.trimmed();
        while (rest.contains(QLatin1Char(';'))) {
            const int semi = rest.indexOf(QLatin1Char(';'));
            const QString entry = rest.left(semi).trimmed();
            if (!entry.isEmpty())
                recipients.append({ entry, entry, RecipientType::To });
            rest = rest.mid(semi + 1).trimmed();
        }
        if (!rest.isEmpty())
            recipients.append({ rest, rest, RecipientType::To });
    }

    // Name resolution: an entry that is not an address is looked up in the contact list.
    ContactList contacts;
    bool loaded = false;
    for (MailRecipient& r : recipients) {
        if (isMailAddress(r.address))
            continue;
        if (!loaded) {
            if (!contacts.load(contactsPath(), &error))
                return false;
            loaded = true;
        }
        const QString name = r.address.isEmpty() ? r.displayName : r.address;
        if (!contacts.resolve(name, r, error))
            return false;
    }
    if (recipients.isEmpty()) {
        error = kNoRecipient;
        return false;
    }
    if (oneName)
        txtDisplayName->setText(recipients.front().displayName);
    return true;
}

bool frmEmail::prepareAttachment(QString& path, bool& shown, QString& error)
{
    shown = false;
    if (chkEmailOrder->isChecked()) {
        // The order's PDF is ready; the format buttons do not apply and nothing is exported.
        path = lblAttachment->text();
        return true;
    }
    if (!gEmailReportObject) {
        error = QStringLiteral("There is no report to send.");
        return false;
    }
    int format = 0;
    for (int i = 0; i < 3; ++i) {
        if (optFormat[i]->isChecked())
            format = i;
    }
    // The folder is made here: on a fresh data folder the export had nowhere to go.
    const QString folder = resolvePath(gDataPath, QStringLiteral("Reports/Email"));
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("The folder '%1' cannot be created.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    path = reportAttachmentBase();
    // An earlier file of this format must never go out in place of a failed export.
    deleteFileQuietly(path + QLatin1String(kFormats[format].extension));
    // ExportReport shows its own message when it fails; the send stops there.
    if (!ExportReport(gEmailReportObject, QString(), QLatin1String(kFormats[format].command), path)) {
        shown = true;
        return false;
    }
    return true;
}

void frmEmail::cmdSend_Click()
{
    if (txtDisplayName->text().isEmpty() && mPicked.isEmpty()) {
        MsgBox(kNoRecipient, MsgOk);
        return;
    }
    QString error;
    if (!mailService().signOn(error)) {
        ShowError(error);
        return;
    }
    // Every failure from here shows its text and keeps the dialog with what was entered.
    auto fail = [&](bool shown) {
        mailService().signOff();
        if (!shown)
            ShowError(error);
    };
    MailMessage message;
    bool shown = false;
    if (!prepareAttachment(message.attachmentPath, shown, error))
        return fail(shown);
    if (!collectRecipients(message.recipients, error))
        return fail(false);
    message.subject = txtSubject->text();
    message.body = txtBody->toPlainText() + kBodyTail;
    if (!mailService().send(message, error))
        return fail(false);
    mailService().signOff();
    if (onSent)
        onSent();
    unload();
}

void frmEmail::cmdCancel_Click()
{
    unload();
}
