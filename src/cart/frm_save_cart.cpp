#include "cart/frm_save_cart.h"

#include "cart/cart_globals.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/text_width.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

using namespace platform;

void ShowSaveCart(QWidget* owner)
{
    frmSaveCart* form = frmSaveCart::instance();
    QPointer<frmSaveCart> self(form);
    dialogService().showModal(form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    if (self)
        self->unload();
}

frmSaveCart::frmSaveCart(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedDialogFlags)
{
    createControls();
}

frmSaveCart::~frmSaveCart() = default;

void frmSaveCart::createControls()
{
    setObjectName(QStringLiteral("frmSaveCart"));
    setWindowTitle(QStringLiteral("Save Cart"));
    setModal(true);
    Label2 = named(
        new QLabel(QStringLiteral("Project Name/Reference:"), this), "Label2", TwipsRect(60, 180, 2280, 285));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtName = named(new QLineEdit(this), "txtName", TwipsRect(2400, 150, 4410, 315));
    txtName->setMaxLength(kProjectNameLength);
    // The box is spoken of by its label (a name too long for its field).
    Label2->setBuddy(txtName);
    cmdSave
        = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave", TwipsRect(4170, 570, 1215, 375));
    cmdSave->setDefault(true);
    cmdDiscard = named(
        new QPushButton(QStringLiteral("&Discard"), this), "cmdDiscard", TwipsRect(5595, 570, 1215, 375));
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDiscard, &QPushButton::clicked, this, [this] { cmdDiscard_Click(); });
    setFixedSize(TwipsToPixelsX(6930), TwipsToPixelsY(1095));
}

void frmSaveCart::Form_Load()
{
    // A name an earlier release stored longer than the box takes is shown whole, not cut without
    // a word; Save then asks for it shorter.
    txtName->setMaxLength(std::max(kProjectNameLength, int(gCartDialog.SaveCartName.size())));
    txtName->setText(gCartDialog.SaveCartName);
}

void frmSaveCart::cmdSave_Click()
{
    try {
        RequireTextFits(BoxCaption(txtName), txtName->text(), kProjectNameLength);
    } catch (const DbError& refused) {
        // The name stays in its box to be shortened.
        MsgBox(refused.description(), MsgOk | MsgExclamation);
        return;
    }
    gCartDialog.SaveCartName = txtName->text();
    unload();
}

void frmSaveCart::cmdDiscard_Click()
{
    gCartDialog.SaveCartName.clear();
    unload();
}
