/*
 * Runs the cart's modal warning and passes its data through gCartDialog. The caller fills in the
 * caption, text, key and OK-only flag before ShowWarning; Form_Load copies them into the controls,
 * and either button closes the form through unload. The tick is stored as the form unloads, and
 * ShowWarning takes the answer from gCartDialog, so it needs no living form for it.
 */
#include "cart/frm_warning.h"

#include "cart/cart_globals.h"
#include "platform/app_settings.h"
#include "platform/dialog_service.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace platform;

bool WarningSilenced(const QString& key)
{
    return !GetSetting(QLatin1String(kDontShowWarningsSection), key).isEmpty();
}

bool ShowWarning(QWidget* owner)
{
    frmWarning* form = frmWarning::instance();
    // The form may be destroyed while the modal call runs; the QPointer is then null and the
    // unload below is skipped.
    QPointer<frmWarning> self(form);
    dialogService().showModal(form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    if (self)
        self->unload();
    return gCartDialog.WarningAnswer != 0;
}

frmWarning::frmWarning(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedDialogFlags)
{
    createControls();
}

frmWarning::~frmWarning() = default;

void frmWarning::createControls()
{
    setObjectName(QStringLiteral("frmWarning"));
    setWindowTitle(QStringLiteral("Warning"));
    setModal(true);
    lblWarning = named(new QLabel(this), "lblWarning", TwipsRect(240, 180, 6660, 990));
    lblWarning->setWordWrap(true);
    lblWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chkDontShowAgain = named(new QCheckBox(QStringLiteral("Do not show this warning again"), this),
        "chkDontShowAgain", TwipsRect(240, 1320, 3600, 300));
    cmdNo = named(new QPushButton(QStringLiteral("No"), this), "cmdNo", TwipsRect(4260, 1290, 1215, 375));
    cmdYes = named(new QPushButton(QStringLiteral("Yes"), this), "cmdYes", TwipsRect(5685, 1290, 1215, 375));
    cmdYes->setDefault(true);
    connect(cmdYes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { cmdNo_Click(); });
    setFixedSize(TwipsToPixelsX(7140), TwipsToPixelsY(1860));
}

void frmWarning::Form_Load()
{
    setWindowTitle(gCartDialog.WarningCaption);
    chkDontShowAgain->setChecked(false);
    lblWarning->setText(gCartDialog.WarningText);
    // Of this form's handlers only cmdYes_Click changes this 0, so No and the close box both read
    // as a refusal and an earlier Yes does not carry over.
    gCartDialog.WarningAnswer = 0;
    if (gCartDialog.WarningOkOnly) {
        cmdNo->hide();
        cmdYes->setText(QStringLiteral("&OK"));
    }
}

void frmWarning::cmdYes_Click()
{
    gCartDialog.WarningAnswer = -1;
    unload();
}

void frmWarning::cmdNo_Click()
{
    unload();
}

void frmWarning::Form_Unload()
{
    // With an empty key there is no name to store the choice under, so the tick is dropped.
    if (chkDontShowAgain->isChecked() && !gCartDialog.WarningKey.isEmpty())
        SaveSetting(QLatin1String(kDontShowWarningsSection), gCartDialog.WarningKey, QStringLiteral("Yes"));
}
