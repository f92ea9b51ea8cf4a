// The cart's commands: the menu, Place on Workbench, Delete Fan, other items, the motor boxes,
// the mark-up help and the close button.
#include "cart/frm_cart.h"

#include "cart/bench_lines.h"
#include "cart/cart_globals.h"
#include "cart/cart_services.h"
#include "cart/cart_totals.h"
#include "cart/cart_window_seam.h"
#include "cart/save_cart.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/frm_fan_curve_insert.h"
#include "shell/globals.h"
#include "shell/gui/frm_markup_help.h"
#include "shell/gui/frm_settings.h"
#include "shell/gui/frm_web_freight.h"
#include "shell/gui/window_helpers.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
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
    switch (id) {
    case kCmdOpenProject:
        OpenProject();
        break;
    case kCmdSaveNewProject:
        SaveProjectUnderName();
        break;
    case kCmdClosePricingFile:
        ClosePricingFile();
        break;
    case kCmdPricingPreferences:
        ApplyPricingPreferences();
        break;
    case kCmdGeneralPricingTips: {
        // The text window shows the pricing tips while its hidden box is ticked.
        frmFanCurveInsert* tips = LoadFanCurveInsert(this, FanCurveTopic::PricingTips);
        dialogService().showModal(QStringLiteral("frmFanCurveInsert"), [this, tips] {
            tips->execOwnedBy(this, false);
            return 0;
        });
        break;
    }
    case kCmdSaveOpenTips:
        MsgBox(QStringLiteral(
                   "Pricing files are saved and retrieved using the Save/Open Pricing Files menu item.  They "
                   "can only be viewed and managed in this way as they are all actually contained within "
                   "one database file."),
            MsgInformation);
        break;
    case kCmdEmailTips:
        MsgBox(
            QStringLiteral(
                "Note that Quotations and Orders may be e-mailed directly from any of the Preview screens."),
            MsgInformation);
        break;
    case kCmdClipboardTips:
        MsgBox(QStringLiteral(
                   "Fans on the workbench or in the cart may be placed on the clipboard with the \"To "
                   "Clipboard\" Button. The details can then be pasted into other programs such as Word and "
                   "Excel. This is intended to save typing time for those who do their quotations in other "
                   "programs."),
            MsgInformation);
        break;
    case kCmdWebFreight:
        dialogService().showModal(QStringLiteral("frmWebFreight"), [] {
            ShowWebFreight();
            return 0;
        });
        break;
    case kCmdFanToClipboard:
        CopyFansToClipboard();
        break;
    case kCmdExportProject:
        ExportOpenProject();
        break;
    case kCmdImportProject:
        ImportProjectFile();
        break;
    default:
        break;
    }
}

void frmCart::ExportOpenProject()
{
    if (!ProjectServices().exportProject)
        return;
    // A project removed behind the window has nothing to write into the file; asking for the
    // file first would end in a box about data not found.
    if (!ProjectStillThereForOutput())
        return;
    try {
        // What was typed into the project's boxes goes into the file as well.
        datOrders->updateRecord();
        datOrdersNonTarno->updateRecord();
        ProjectServices().exportProject(gOrderId);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::ImportProjectFile()
{
    if (!ProjectServices().importProject)
        return;
    try {
        if (!OfferToSaveProjectBeforeLeaving())
            return;
        const int32_t imported = ProjectServices().importProject();
        if (imported < 1)
            return;
        gOrderId = imported;
        ShowChosenProject();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::cmdProjectLookUp_Click()
{
    if (!ProjectServices().showCustomerCards)
        return;
    try {
        ProjectServices().showCustomerCards();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmCart::cmdSubmittal_Click()
{
    if (!CartSubmittals().submittal)
        return;
    // The grid still lists the lines of a project removed behind the window: they are gone.
    if (!ProjectStillThereForOutput())
        return;
    CartSubmittals().submittal(*this);
}

void frmCart::cmdCombinedSubmittal_Click()
{
    if (!CartSubmittals().combined)
        return;
    if (!ProjectStillThereForOutput())
        return;
    CartSubmittals().combined(*this);
}

void frmCart::ClosePricingFile()
{
    bool named = false;
    try {
        // An empty cart is not worth a name, as the window's own closing does not ask for one.
        if (UnsavedProjectHasLines()) {
            SaveProjectUnderName();
            named = true;
        }
        ssTab->setCurrentIndex(kCartTab);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
        return;
    }
    // The project stays current until the window is sure to close: a bench fan placed on the
    // way out goes into it, and a cancelled close leaves the cart as it was. A name asked for
    // already is not asked again; a cart that had no lines is asked for one by the closing when
    // the bench fan placed on the way out gives it some.
    mClosingPricingFile = named;
    if (unload()) {
        gOrderId = 0;
        return;
    }
    mClosingPricingFile = false;
}

void frmCart::SaveProjectUnderName()
{
    // A project removed behind the window has no row to take the name.
    if (!ProjectTakesWrites())
        return;
    // The dialog offers the name the Project ID box shows, typed or not yet stored.
    if (datOrders->hasCurrent())
        datOrders->updateRecord();
    SaveCartAsProject(this);
    EnableCommand(false);
    // The name is stored beside the window's copy of the row: read again, the boxes show it and
    // the caption drops "[NOT Saved]".
    if (!gProjectNotSaved && datOrders->hasCurrent())
        datOrders->refresh();
}

bool frmCart::UnsavedProjectHasLines() const
{
    return gProjectNotSaved && ProjectHasCartLines(*gPriceDb, gOrderId);
}

bool frmCart::OfferToSaveProjectBeforeLeaving()
{
    // A project never named is deleted with the other temporary ones: its lines are not left
    // behind without a word, as closing the window does not leave them.
    if (!UnsavedProjectHasLines())
        return true;
    const int16_t answer = AskYesNoCancel(QStringLiteral(
        "This pricing file has not been saved.  Choose 'Yes' to save it, 'No' to discard it or "
        "'Cancel' to return to the cart."));
    if (answer == 2)
        return false;
    if (answer == 6) {
        SaveProjectUnderName();
    }
    return true;
}

void frmCart::ApplyPricingPreferences()
{
    try {
        dialogService().showModal(
            QStringLiteral("frmSettings"), [this] { return frmSettings::showModal(this); });
        const float multiplier = vb::Sng(double(gDefaultMultiplier) / 100);
        const float markUp = vb::Sng(double(gDefaultMarkUp) / 100);
        const auto differs
            = [](const QLineEdit* box, float wanted) { return wanted != vb::Sng(vb::Val(box->text())); };
        const bool newMultiplier = differs(txtNewMultiplier, multiplier);
        const bool newMarkUp = differs(txtNewMarkUp, markUp);
        // The mark-up method is a preference too: the message below says the settings were
        // applied, so the cart takes the default method as it takes the two figures.
        const bool newMethod = gDefaultMarkUpMethod >= 0 && gDefaultMarkUpMethod < cboMarkUpMethod->count()
            && cboMarkUpMethod->currentIndex() != gDefaultMarkUpMethod;
        if (!newMultiplier && !newMarkUp && !newMethod)
            return;
        // A project removed behind the window takes no basis: refused before the boxes change,
        // so that they keep what the user typed.
        if (!ProjectTakesWrites())
            return;
        if (newMultiplier)
            txtNewMultiplier->setText(vb::CStrSingle(multiplier));
        if (newMarkUp)
            txtNewMarkUp->setText(vb::CStrSingle(markUp));
        if (newMethod)
            cboMarkUpMethod->setCurrentIndex(gDefaultMarkUpMethod);
        // A Recalculate refused (a project removed behind the window) applied nothing.
        if (!ApplyTypedBasis())
            return;
        MsgBox(QStringLiteral(
                   "The new settings have been applied to your cart.  The cart has also been re-calculated."),
            MsgInformation);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::cmdEdit_Click()
{
    try {
        // An edit still open in a cell is not overtaken by the command.
        if (tgrdOrderDetails->isEditing())
            return;
        if (!datOrderDetails->hasCurrent())
            return;
        // The grid still lists the fans of a project removed behind the window: none can leave it.
        if (!ProjectTakesWrites())
            return;
        datOrderDetails->updateRecord();
        datOrders->updateRecord();
        // Whole numbers; Null and empty read as 0.
        const int32_t groupId = vb::CLng(datOrderDetails->recordset().number(QStringLiteral("[Group ID]")));
        const int32_t rpm = vb::CLng(datOrderDetails->recordset().number(QStringLiteral("[RPM]")));

        if (BenchHasFan()
            && !OfferToPlaceBenchFan(QStringLiteral("There already is a fan on the workbench.  Only one fan "
                                                    "can be on the workbench.  Do you want to "
                                                    "place the workbench fan in the cart?")))
            return;
        if (gSoundLevel != 3)
            PlayClip(QStringLiteral("Cart to BenchQ.avi"));
        gBenchGroupId = groupId;
        mCursorGroupId = groupId;
        mBenchFromCart = true;
        mEditedFanRpm = rpm;
        // The move shows the totals it stored with it.
        LoadWorkbench(true);
        // A fan whose model could not be chosen stayed in the cart, which stays in view.
        if (BenchHasFan())
            ssTab->setCurrentIndex(kWorkbenchTab);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error, QStringLiteral("The fan could not be placed on the workbench"),
            QStringLiteral("place it on the workbench again")));
    }
}

void frmCart::cmdDelete_Click()
{
    try {
        if (!datOrderDetails->hasCurrent())
            return;
        if (!ProjectTakesWrites())
            return;
        datOrderDetails->updateRecord();
        if (AskYesNo(QStringLiteral("Are you sure you want to delete this Fan from the Cart?")) != 6)
            return;
        const QVariant groupId = datOrderDetails->recordset().value(QStringLiteral("[Group ID]"));
        // A line without a group would match nothing; say so rather than report a deletion.
        if (groupId.isNull()) {
            ShowError(QStringLiteral("The selected line belongs to no fan; nothing was deleted."));
            return;
        }
        // Every line of the fan goes, or none does. It goes before its clip plays: the user's Yes
        // holds even when the program ends while the clip's events run.
        // The question let events run: the project may have gone meanwhile. The project's stored
        // totals go with the lines.
        CartTotals totals;
        gPriceDb->inTransaction([&] {
            RequireStoredProject(*gPriceDb, gOrderId);
            gPriceDb->execute(
                QStringLiteral("Delete from [Order Details] where [Group Id]=? and [Order ID]=?"),
                { groupId, QVariant(gOrderId) });
            totals = StoreProjectTotals(*gPriceDb, gOrderId);
        });
        datOrderDetails->refresh();
        ShowTotals(totals);
        if (gSoundLevel != 3)
            PlayClip(QStringLiteral("Delete from cartQ.avi"));
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error, QStringLiteral("The fan could not be deleted from the cart"),
            QStringLiteral("delete it again")));
    }
}

void frmCart::cmdAdd_Click()
{
    // A row under a project removed behind the window would belong to nothing.
    if (!ProjectTakesWrites())
        return;
    try {
        datOrdersNonTarno->addNew(
            { { QStringLiteral("Order ID"), datOrders->recordset().value(QStringLiteral("[Order ID]")) },
                { QStringLiteral("Quantity"), 1 } });
        tgrdOrdersNonTarno->setFocus();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::cmdDeleteNonTarno_Click()
{
    try {
        if (!datOrdersNonTarno->hasCurrent())
            return;
        if (!ProjectTakesWrites())
            return;
        if (AskYesNo(QStringLiteral("Are you sure you want to delete this item?")) != 6)
            return;
        // The question let events run: the project may have gone meanwhile.
        if (!ProjectTakesWrites())
            return;
        datOrdersNonTarno->deleteCurrent();
        datOrdersNonTarno->refresh();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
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
    MsgBox(QStringLiteral("Motors other than 60 cycle invalidates pricing.  Call Plant ")
            + kMakerPlantTelephone.read(),
        MsgOk);
}

void frmCart::cmdMarkUpHelp_Click()
{
    dialogService().showModal(
        QStringLiteral("frmMarkupHelp"), [this] { return frmMarkupHelp::showModal(this); });
    cboMarkUpMethod->setFocus();
}

void frmCart::cmdClose_Click()
{
    unload();
}

void frmCart::createOutputShortcuts()
{
    // The window's own keys: no control of the cart takes Ctrl+P or Ctrl+Shift+P.
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    print->setObjectName(QStringLiteral("shortcutPrint"));
    connect(print, &QShortcut::activated, this, [this] { OutputShortcut(kOutputPrint); });
    auto* preview = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this);
    preview->setObjectName(QStringLiteral("shortcutPreview"));
    connect(preview, &QShortcut::activated, this, [this] { OutputShortcut(kOutputPreview); });
}

void frmCart::OutputShortcut(int16_t mode)
{
    const bool previewing = mode == kOutputPreview;
    QPushButton* button = nullptr;
    switch (ssTab->currentIndex()) {
    case kOrderTab:
        button = previewing ? cmdPreviewOrder : cmdPrintOrder;
        break;
    case kQuotationTab:
        button = previewing ? cmdPreviewQuotation : cmdPrintQuotation;
        break;
    case kWorkbenchTab:
        if (!CartReports().fanPricing)
            return;
        break;
    default:
        break;
    }
    // A greyed button's output is not reachable by its key either.
    if (button && !button->isEnabled())
        return;
    PrintQuotationOrOrder(mode);
}
