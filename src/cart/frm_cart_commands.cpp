// The cart's commands: the menu, Place on Workbench, Delete Fan, other items, the motor boxes,
// the mark-up help and the close button.
#include "cart/frm_cart.h"

#include "cart/cart_globals.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/frm_markup_help.h"
#include "shell/gui/window_helpers.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <exception>

using namespace platform;

namespace {

// One of the help folder's clips in the animation window, through the dialog seam.
void PlayClip(const QString& clip)
{
    const QString path = gDataPath + QStringLiteral("/help/") + clip;
    dialogService().showModal(QStringLiteral("frmAVI"), [path] {
        PlayAnimation(path);
        return 0;
    });
}

} // namespace

void frmCart::CommandBarsFrame1_Execute(int id)
{
    // Every entry of the command bar is greyed until the cart's menu is built, so no id
    // reaches here yet.
    (void)id;
}

void frmCart::cmdEdit_Click()
{
    try {
        // An edit still open in a cell is not overtaken by the command.
        if (tgrdOrderDetails->isEditing())
            return;
        if (!datOrderDetails->hasCurrent())
            return;
        datOrderDetails->updateRecord();
        datOrders->updateRecord();
        // Whole numbers; Null and empty read as 0.
        const int32_t groupId = vb::CLng(datOrderDetails->recordset().number(QStringLiteral("[Group ID]")));
        const int32_t rpm = vb::CLng(datOrderDetails->recordset().number(QStringLiteral("[RPM]")));

        if (BenchHasFan()
            && !OfferToPlaceBenchFan(QStringLiteral(
                "There already is a fan on the workbench.  Only one fan can be on the workbench.  Do you want to "
                "place the workbench fan in the cart?")))
            return;
        if (gSoundLevel != 3)
            PlayClip(QStringLiteral("Cart to BenchQ.avi"));
        gBenchGroupId = groupId;
        mCursorGroupId = groupId;
        mBenchFromCart = true;
        mEditedFanRpm = rpm;
        LoadWorkbench(true);
        // A fan whose model could not be chosen stayed in the cart, which stays in view.
        if (BenchHasFan())
            ssTab->setCurrentIndex(kWorkbenchTab);
        RecalculateTotals();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmCart::cmdDelete_Click()
{
    try {
        if (!datOrderDetails->hasCurrent())
            return;
        datOrderDetails->updateRecord();
        if (AskYesNo(QStringLiteral("Are you sure you want to delete this Fan from the Cart?")) != 6)
            return;
        if (gSoundLevel != 3)
            PlayClip(QStringLiteral("Delete from cartQ.avi"));
        const QVariant groupId = datOrderDetails->recordset().value(QStringLiteral("[Group ID]"));
        // A line without a group would match nothing; say so rather than report a deletion.
        if (groupId.isNull()) {
            ShowError(QStringLiteral("The selected line belongs to no fan; nothing was deleted."));
            return;
        }
        // Every line of the fan goes, or none does.
        gPriceDb->inTransaction([&] {
            gPriceDb->execute(QStringLiteral("Delete from [Order Details] where [Group Id]=? and [Order ID]=?"),
                { groupId, QVariant(gOrderId) });
        });
        datOrderDetails->refresh();
        RecalculateTotals();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmCart::cmdAdd_Click()
{
    try {
        datOrdersNonTarno->addNew({ { QStringLiteral("Order ID"), datOrders->recordset().value(QStringLiteral("[Order ID]")) },
            { QStringLiteral("Quantity"), 1 } });
        tgrdOrdersNonTarno->setFocus();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmCart::cmdDeleteNonTarno_Click()
{
    try {
        if (!datOrdersNonTarno->hasCurrent())
            return;
        if (AskYesNo(QStringLiteral("Are you sure you want to delete this item?")) != 6)
            return;
        datOrdersNonTarno->deleteCurrent();
        datOrdersNonTarno->refresh();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmCart::chkMotor1725_Click()
{
    if (chkMotor1725->isChecked())
        return;
    MsgBox(QStringLiteral("Manually write in motor rpm on order.  Pricing may be invalid.  Call Plant ")
            + kMakerPlantTelephone.read(),
        MsgOk);
}

void frmCart::chkMotor60Cycle_Click()
{
    if (chkMotor60Cycle->isChecked())
        return;
    MsgBox(QStringLiteral("Motors other than 60 cycle invalidates pricing.  Call Plant ") + kMakerPlantTelephone.read(),
        MsgOk);
}

void frmCart::cmdMarkUpHelp_Click()
{
    dialogService().showModal(QStringLiteral("frmMarkupHelp"), [this] { return frmMarkupHelp::showModal(this); });
    cboMarkUpMethod->setFocus();
}

void frmCart::cmdClose_Click()
{
    unload();
}
