/*
 * Shows a modal notice ahead of on-line work and remembers in one stored setting whether the user
 * still wants it. ShowFirewallWarningIfDue tests the setting and opens the window; closing it with
 * the box ticked stores "1", and RearmFirewallWarning stores "0" to bring the notice back. While
 * the window is open, an application-wide busy pointer is covered by an arrow. That push in
 * Form_Load must be matched by exactly one pop, in Form_Unload or else in the destructor.
 */
#include "updates/frm_firewall_warning.h"

#include "platform/dialog_service.h"
#include "platform/event_points.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/vb_numbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace platform;

namespace {

// Client area, twips.
constexpr int kWidth = 9600;
constexpr int kHeight = 3060;

} // namespace

QString FirewallProgramFileName()
{
    return QStringLiteral("Zephal") + QString::number(ZEPHAL_VERSION_MAJOR);
}

bool FirewallWarningDue()
{
    return vb::Val(kNoFirewallWarning.read()) == 0;
}

void ShowFirewallWarningIfDue(QWidget* owner)
{
    if (FirewallWarningDue())
        frmFirewallWarning::showModal(owner ? owner : UnloadableDialog::currentOwnerWindow());
}

void RearmFirewallWarning()
{
    kNoFirewallWarning.write(QStringLiteral("0"));
}

int frmFirewallWarning::showModal(QWidget* owner)
{
    frmFirewallWarning* form = instance();
    // The window is run inside a callback handed to the dialog service under the window's name,
    // and the result is kept before the window is unloaded below.
    const int result = dialogService().showModal(
        form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    // A scripted step may leave the window standing; it is loaded afresh every time.
    if (sInstance)
        sInstance->unload();
    return result;
}

frmFirewallWarning::frmFirewallWarning(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmFirewallWarning"));
    setWindowTitle(QStringLiteral("FireWall Settings"));
    setModal(true);
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());

    Frame1 = named(new QGroupBox(this), "Frame1", TwipsRect(120, 60, 9360, 2880));
    lblWarning = named(new QLabel(Frame1), "lblWarning", TwipsRect(120, 180, 9120, 900));
    lblWarning2 = named(new QLabel(Frame1), "lblWarning2", TwipsRect(120, 1140, 9120, 600));
    // Both texts are longer than one line of the fixed-size frame, so they wrap; plain text keeps
    // Qt from guessing at markup.
    for (QLabel* label : { lblWarning, lblWarning2 }) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    chkDontBother = named(new QCheckBox(Frame1), "chkDontBother", TwipsRect(120, 1800, 9120, 360));
    chkDontBother->setText(QStringLiteral(
        "Do not bother me again with this message unless I encounter connection/update errors"));
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), Frame1), "cmdOK", TwipsRect(4080, 2310, 1215, 405));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    Form_Load();
}

frmFirewallWarning::~frmFirewallWarning()
{
    // Gone without unloading (the program ending): the pointer still goes back.
    if (mPointerSaved && mHadOverride)
        QApplication::restoreOverrideCursor();
}

void frmFirewallWarning::Form_Load()
{
    const QString program = FirewallProgramFileName();
    lblWarning->setText(QStringLiteral("Depending on your firewall and Internet Security Settings - you may "
                                       "be asked whether to allow ")
        + program
        + QStringLiteral(" to access the internet.  You must allow this program to access the internet "
                         "in order to check for and download a new version of Zephal."));
    lblWarning2->setText(QStringLiteral("You must also allow ") + program
        + QStringLiteral(
            " to access the internet if you want to use the Online Availability Featues from the "
            "Selection Screen."));
    // The flag keeps a repeated Form_Load from pushing a second arrow that nothing would pop.
    if (!mPointerSaved) {
        mPointerSaved = true;
        // overrideCursor() returns null when no override is in force. Then nothing is pushed,
        // mHadOverride stays false and nothing is popped later.
        if (const QCursor* pointer = QApplication::overrideCursor()) {
            mHadOverride = true;
            mSavedPointer = *pointer;
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
}

void frmFirewallWarning::cmdOK_Click()
{
    // The tick box is not read here but in Form_Unload, together with the pointer's return.
    unload();
}

void frmFirewallWarning::Form_Unload()
{
    // An unticked box writes nothing, so the stored value stays as it was.
    if (chkDontBother->isChecked())
        kNoFirewallWarning.write(QStringLiteral("1"));
    // Pops the arrow, which uncovers the earlier pointer, for example an hourglass. The flags are
    // cleared right after so that the destructor does not pop that one too.
    if (mPointerSaved && mHadOverride)
        QApplication::restoreOverrideCursor();
    mPointerSaved = false;
    mHadOverride = false;
    platform::letEventsRun();
}
