#include "cart/transfer_to_cart.h"

#include "cart/cart_globals.h"
#include "cart/cart_window_seam.h"
#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/frm_ebd_bearings.h"
#include "shell/globals.h"
#include "shell/gui/frm_settings.h"
#include "shell/gui/unloadable_dialog.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"
#include "shell/startup_core.h"

#include <QPointer>

namespace {

void WarnOutOfDatePrices()
{
    if (gDataVersion >= gLatestDataVersion || gPriceWarningShown)
        return;
    platform::MsgBox(
        QStringLiteral("Warning:  You current pricing information is out of date.  Please download the "
                       "latest pricing using the Web Update feature.  If you set up the Online "
                       "Availability Features and any price changes will be updated automtically."),
        platform::MsgOk | platform::MsgCritical, QString::fromLatin1(kAppTitle));
    gPriceWarningShown = true;
}

void AskForMultiplier()
{
    if (gDefaultMultiplier != 100.0f)
        return;
    platform::MsgBox(
        QStringLiteral("List Prices will be shown, until a multiplier is entered. Hit 'OK' to enter your "
                       "pricing preferences. If you do not have your multiplier available, contact "
                       "Brulex at ")
            + kMakerTelephone.read() + QLatin1Char('.'),
        platform::MsgOk | platform::MsgInformation, QString::fromLatin1(kAppTitle));
    QWidget* owner = UnloadableDialog::currentOwnerWindow();
    platform::dialogService().showModal(
        QStringLiteral("frmSettings"), [owner] { return frmSettings::showModal(owner); });
    // Closing the preferences saves them and reloads the pricing globals; a close that the
    // modal loop did not run is finished here.
    if (frmSettings::isLoaded())
        frmSettings::instance()->unload();
}

// Series E is priced as EBD, ball or sleeve bearings named in the model; the light duties
// may run on sleeve bearings, so the user is asked there.
void ChooseEbdBearings()
{
    if (gSelSeries != QLatin1String("E"))
        return;
    gSelSeries = QStringLiteral("EBD");
    gBallBearingChosen = true;
    if (gSelRpm <= 1000.0f && gSelBhp <= 0.75f)
        ShowEbdBearings(UnloadableDialog::currentOwnerWindow());
    gSelModel += gBallBearingChosen ? QStringLiteral(" BB") : QStringLiteral(" SB");
}

double SelectionWindowShaftInches()
{
    // The window's caption shows centimetres in SI units; the inches are kept beside it.
    return Blowersl::isLoaded() ? Blowersl::instance()->mShaftInches : 0.0;
}

void WriteTransferRow(platform::SqlDatabase& db)
{
    MotorTypeText(gTransfer.Motor, gSelSeries, gSelBhp);
    QList<std::pair<QString, QVariant>> fields;
    auto put = [&](const char* column, const QVariant& value) {
        fields.append({ QLatin1String(column), value });
    };
    put("Order Id", gOrderId);
    put("Series", gSelSeries);
    put("Model", gSelModel);
    put("CFM", double(gSelCfm));
    put("SP", double(gSelSp));
    put("RPM", double(gSelRpm));
    put("HP", double(gSelBhp));
    put("SE", double(gSelStaticEfficiency));
    put("Motor HP", gDrive.MotorHp);
    put("Platform", gDrive.Platform);
    put("Motor Type", gTransfer.Motor.MotorType);
    put("Motor Volts", gTransfer.Motor.Volts);
    put("Motor Phase", gTransfer.Motor.Phase);
    put("Blower Pulley", gDrive.BlowerPulley);
    put("Motor Pulley", gDrive.MotorPulley);
    put("Position", vb::Val(gDrive.MotorPosition));
    put("Turns Open", vb::Val(gDrive.TurnsOpen));
    // Without a drive the default motor's speed stands and the frame stays empty.
    if (!gDrive.BlowerPulley.isEmpty()) {
        put("Motor RPM", gDrive.MotorRpm);
        put("Frame", gDrive.MotorFrame);
    } else {
        put("Motor RPM", QString::number(gTransfer.Motor.Rpm));
    }
    double shaft = vb::Val(gDrive.ShaftDiameter);
    if (shaft == 0)
        shaft = SelectionWindowShaftInches();
    put("Shaft Diameter", shaft);
    put("Motor Position", gDrive.MotorPosition);
    put("Bushing", gDrive.Bushing);
    put("Belt", gDrive.Belt);
    if (!gRotationText.isEmpty()) {
        put("Rotation", gRotationText.right(3).trimmed());
        put("Discharge", gRotationText.left(3).trimmed());
    }
    db.insertRow(QStringLiteral("Zephal Transfer"), fields);
    gTransfer.Id = int32_t(db.lastInsertId());
}

// Empties the transfer table and writes the row as one transaction, so that a failure leaves
// the table as it was. Throws what failed.
void ReplaceTransferRow(bool transferNothing)
{
    if (!gPriceDb)
        throw platform::DbError(QStringLiteral("The price database is not open."));
    platform::SqlDatabase& db = *gPriceDb;
    db.inTransaction([&] {
        db.execute(QStringLiteral("delete from [Zephal Transfer]"));
        if (!transferNothing)
            WriteTransferRow(db);
    });
}

} // namespace

void TransferSelectionToCart(bool show, bool transferNothing, bool openProject)
{
    try {
        CheckPendingPriceUpdate();
        WarnOutOfDatePrices();
        AskForMultiplier();
        gOpenProjectOnActivate = openProject;
        // The bearing question comes before the write, so no dialog waits inside the transaction.
        if (!transferNothing)
            ChooseEbdBearings();
        ReplaceTransferRow(transferNothing);
    } catch (const platform::DbError& error) {
        ShowError(PriceWriteFailureText(error));
        return;
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
        return;
    }
    if (!show)
        return;
    gBenchGroupId = -1;
    gFromSelectionScreen = true;
    if (CartWindow().installed())
        CartWindow().showModal();
}
