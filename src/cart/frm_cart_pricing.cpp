// The pricing basis of the project (multiplier, mark-up and method), Recalculate, the current
// cart line, the freight terms' colour and the active flag.
#include "cart/frm_cart.h"

#include "cart/cart_window_seam.h"

#include "cart/cart_globals.h"
#include "cart/cart_pricing.h"
#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/vb_colors.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"
#include "shell/pricing_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>
#include <utility>

namespace {

// Said once after a Recalculate whose Method B mark-up was refused.
constexpr const char* kMarkUpRefusedText
    = "Method B cannot mark up by 100% or more: the mark-up must be a fraction below 1 (0.3 for 30%).  "
      "The quote of every line has been set to its cost; please enter the mark-up again and recalculate.";

} // namespace

void frmCart::datOrders_Reposition()
{
    if (!datOrders->hasCurrent())
        return;
    try {
        const platform::RecordSource& row = datOrders->recordset();
        chkActive->setChecked(platform::boolOf(row.value(QStringLiteral("[Active]"))));
        mMarkUpFraction = vb::Sng(vb::Val(row.text(QStringLiteral("[Mark Up]"))) / 100);
        mCartMultiplier = vb::Sng(vb::Val(row.text(QStringLiteral("[Multiplier]"))) / 100);
        txtNewMultiplier->setText(vb::CStrSingle(mCartMultiplier));
        txtNewMarkUp->setText(vb::CStrSingle(mMarkUpFraction));
        const int32_t method = vb::CLng(vb::Val(row.text(QStringLiteral("[MarkUp Method]"))));
        // -1 leaves the list without a choice; any other position the list lacks is refused.
        if (method < -1 || method >= cboMarkUpMethod->count())
            throw std::runtime_error("Invalid property value");
        cboMarkUpMethod->setCurrentIndex(method);
        mMarkUpMethod = method;
        datOrdersNonTarno->setRecordSource(
            QStringLiteral("Select * from [Orders - Non Tarno Items] where [Order Id]=?"), { gOrderId });
        datOrdersNonTarno->refresh();
        chkBlowerSummary_Click();
        UpdateCaption();
        RecalculateTotals();
        // Required entries show whether they are filled from the moment the row is shown; a box
        // that the row leaves empty raised no change of its own.
        txtCompany_Change();
        txtPerson_Change();
        cboFreight_Change();
        ShowFreightRequired();
        // Whatever the boxes' own handlers decided while they were filled.
        cmdApply->setEnabled(false);
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmCart::datOrderDetails_Reposition()
{
    if (!datOrderDetails->hasCurrent()) {
        frameNonTarno->setTitle(QString());
        gBenchGroupId = -1;
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        cmdSubmittal->setEnabled(false);
        return;
    }
    gBenchGroupId = vb::CLng(datOrderDetails->recordset().number(QStringLiteral("[Group Id]")));
    cmdEdit->setEnabled(true);
    cmdDelete->setEnabled(true);
    cmdSubmittal->setEnabled(bool(CartSubmittals().submittal));
}

void frmCart::cmdApply_Click()
{
    ApplyTypedBasis();
}

bool frmCart::ApplyTypedBasis()
{
    // A project removed behind the window has no lines or row to take the basis: the boxes keep
    // what was typed, the basis stays the one shown, and the button stays for another try.
    if (!ProjectTakesWrites())
        return false;
    // A figure the project row cannot hold is refused in the box's own terms before any line is
    // repriced; the boxes keep what was typed, and the button stays.
    for (const auto& [box, what] :
        { std::pair { txtNewMultiplier, "multiplier" }, std::pair { txtNewMarkUp, "mark-up" } }) {
        const QString refused = FractionBoxRefusal(QLatin1String(what), box->text());
        if (!refused.isEmpty()) {
            platform::MsgBox(refused, platform::MsgOk | platform::MsgExclamation);
            box->setFocus();
            box->selectAll();
            return false;
        }
    }
    const float multiplier = vb::Sng(vb::Val(txtNewMultiplier->text()));
    const float markUp = vb::Sng(vb::Val(txtNewMarkUp->text()));
    const int32_t method = cboMarkUpMethod->currentIndex();
    RepriceResult result;
    try {
        if (!datOrders->hasCurrent())
            throw platform::DbError(QStringLiteral("No current record."));
        if (datOrderDetails->hasCurrent()) {
            tgrdOrderDetails->commitPendingEdit();
            datOrderDetails->updateRecord();
        }
        // Lines and basis change together or not at all: a failure leaves the project as it was
        // and the button enabled, so the user can try again.
        const int32_t orderId = vb::CLng(datOrders->recordset().number(QStringLiteral("[Order Id]")));
        result = RepriceProjectLines(*gPriceDb, orderId, multiplier, markUp, method);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error, QStringLiteral("The cart could not be recalculated"),
            QStringLiteral("recalculate it again")));
        return false;
    }

    try {
        datOrderDetails->refresh();
        ShowTotals(result.totals);
        const double multiplierPercent = BasisPercent(multiplier);
        const double markUpPercent = BasisPercent(markUp);
        txtMultiplier->setText(vb::SingleText(multiplierPercent));
        txtMarkUp->setText(vb::SingleText(markUpPercent));
        mCartMultiplier = multiplier;
        mMarkUpFraction = markUp;
        mMarkUpMethod = method;
        txtMarkUpMethod->setText(QString::number(method));
        // The row takes the basis as the boxes show it whether or not their text changed, so a
        // percentage equal to the one already stored cannot keep a tail there.
        QVariantMap values = datOrders->pendingValues();
        values.insert(QStringLiteral("[Multiplier]"), multiplierPercent);
        values.insert(QStringLiteral("[Mark Up]"), markUpPercent);
        datOrders->updateFields(values);
        cmdApply->setEnabled(false);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error, QStringLiteral("The cart could not be recalculated"),
            QStringLiteral("recalculate it again")));
        return false;
    }
    if (result.markUpRefused > 0)
        platform::MsgBox(QString::fromLatin1(kMarkUpRefusedText), platform::MsgOk | platform::MsgInformation);
    return true;
}

void frmCart::cboMarkUpMethod_Click()
{
    UpdateApplyEnabled();
}

void frmCart::chkActive_Click()
{
    txtActive->setText(chkActive->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmCart::cboFreight_Change()
{
    platform::SetBackColor(
        cboFreight, cboFreight->currentText().isEmpty() ? gRequiredFieldColor : mFieldBackColor);
}

void frmCart::cboFreight_Click()
{
    platform::SetBackColor(
        cboFreight, cboFreight->currentIndex() < 0 ? gRequiredFieldColor : mFieldBackColor);
}

void frmCart::UpdateApplyEnabled()
{
    const bool differs = cboMarkUpMethod->currentIndex() != mMarkUpMethod
        || vb::Sng(vb::Val(txtNewMultiplier->text())) != mCartMultiplier
        || vb::Sng(vb::Val(txtNewMarkUp->text())) != mMarkUpFraction;
    cmdApply->setEnabled(differs);
}
