/*
 * Lists the names held in [persons] and deletes the one the user picks. The constructor builds the
 * controls and ends with Form_Load, so the list is filled before the window is first shown.
 * Loading and deleting both reach the database through contactsDb(), and what they throw ends in a
 * message box in the handler that started the work. After a successful delete the list is read
 * again from the table.
 */
#include "projects/frm_contacts.h"

#include "cart/cart_services.h"
#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "projects/customer_banner.h"
#include "shell/globals.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>

using namespace platform;

namespace {

platform::CatalogueDb& contactsDb()
{
    // Throwing here spares the callers a null check: their catch blocks show the text to the user.
    if (!gDbfDb)
        throw DbError(QStringLiteral("The catalogue database is not open."));
    return *gDbfDb;
}

} // namespace

int frmContacts::showModal(QWidget* owner)
{
    frmContacts* form = instance();
    const int result = dialogService().showModal(
        form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    // The Close button has already called unload() by now, so the form is compared by address
    // before it is touched again.
    if (sInstance == form)
        form->unload();
    return result;
}

frmContacts::frmContacts(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmContacts"));
    setWindowTitle(QStringLiteral("Contacts on File"));
    setModal(true);
    lblPersons = named(new QLabel(QStringLiteral("Select a 'Contact' on File:"), this), "lblPersons",
        TwipsRect(240, 240, 3600, 285));
    comboPersons = named(new QComboBox(this), "comboPersons", TwipsRect(240, 540, 3600, 315));
    comboPersons->setEditable(false);
    cmdDelete = named(
        new QPushButton(QStringLiteral("&Delete"), this), "cmdDelete", TwipsRect(240, 1080, 1200, 350));
    cmdClose = named(
        new QPushButton(QStringLiteral("&Close"), this), "cmdClose", TwipsRect(2640, 1080, 1200, 350));
    // Qt makes a dialog's push buttons auto-default, so without this Enter could press Delete.
    cmdDelete->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    setFixedSize(TwipsRect(0, 0, 4080, 1680).size());
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    Form_Load();
}

frmContacts::~frmContacts() = default;

void frmContacts::fillPreparers()
{
    QSqlQuery names = contactsDb().select(QStringLiteral("select * from [persons] order by [name]"));
    FillContactList(names, comboPersons);
    // No name is selected after a fill, so Delete does nothing until the user picks one.
    comboPersons->setCurrentIndex(-1);
}

void frmContacts::Form_Load()
{
    try {
        fillPreparers();
    } catch (const std::exception& error) {
        MsgBox(ErrorText(error), MsgOk);
    }
}

void frmContacts::cmdDelete_Click()
{
    if (comboPersons->currentIndex() < 0)
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to delete all references to this contact in Zephal?"),
            MsgYesNo)
        != ResultYes)
        return;
    try {
        // False means that no such person was found; the list then stays as it was.
        if (!cards::DeletePreparer(contactsDb(), comboPersons->currentText())) {
            MsgBox(QStringLiteral("Could not find that person on file.  Record was not deleted."), MsgOk);
            return;
        }
        fillPreparers();
    } catch (const std::exception& error) {
        MsgBox(ErrorText(error), MsgOk);
    }
}

void frmContacts::cmdClose_Click()
{
    unload();
}
