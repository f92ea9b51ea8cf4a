// The bench fan placed in the cart as a priced group of lines: the bench is stored first, then
// its controls are read for the placing (cart/core/bench_place.h), which prices and writes the
// group in one transaction; the window shows what it reports and moves the grid to the group.

#include "cart/bench_duty_boxes.h"
#include "cart/cart_globals.h"
#include "cart/cart_services.h"
#include "cart/core/bench_place.h"
#include "cart/core/bench_store.h"
#include "cart/frm_adjust_quantity.h"
#include "cart/frm_cart.h"
#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void frmCart::TellNoFanToPlace()
{
    platform::MsgBox(QStringLiteral("No fan was placed in the cart: the workbench shows no model.  "
                                    "Choose the fan's model first."),
        platform::MsgOk | platform::MsgInformation);
}

bool frmCart::ProjectTakesWrites()
{
    // The box is the writers' own (RequireStoredProject's): a store refused inside its
    // transaction, after a dialog let events run, says the same. A database another program
    // holds is said in the program's words, as the writes say it.
    try {
        RequireStoredProject(*gPriceDb, gOrderId);
        return true;
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
        return false;
    }
}

BenchPlaceInput frmCart::BenchPlacingInput(int32_t groupId)
{
    BenchPlaceInput input;
    input.orderId = gOrderId;
    input.groupId = groupId;
    input.canadaPricing = gCanadaPricing;
    input.description = txtBlowerDescription->text().trimmed();
    input.seriesText = cboSeries->currentText();
    input.modelText = cboList->currentText();
    input.quantityText = cboQuantity->currentText();
    input.drives = chkDrives->isChecked();
    input.directDrive = chkDirectDriveOnWorkBench->isChecked();
    input.shaftText = txtShaftDiameter->text();
    // The line keeps the duty in CFM, in. wg, BHP, degrees F and feet, whatever the units on screen.
    input.cfmText = BenchFigureText(txtWorkBenchCFM, DutyFigure::Airflow);
    input.spText = BenchFigureText(txtWorkBenchSP, DutyFigure::Pressure);
    input.rpmText = txtWorkBenchRPM->text();
    input.seText = txtWorkBenchSE->text();
    input.hpText = BenchFigureText(txtWorkBenchHP, DutyFigure::Power);
    input.altitudeText = BenchFigureText(txtWorkBenchAltitude, DutyFigure::Elevation);
    input.temperatureText = BenchFigureText(txtWorkBenchTemperature, DutyFigure::Temperature);
    input.motorHp = mMotorHp;
    input.motorRpm = mMotorRpm;
    input.editedFanRpm = mEditedFanRpm;
    input.drive = BenchDrive();
    BenchDriveBasis& basis = input.driveBasis;
    basis.driveModel = txtModel->text();
    basis.motorSelected = mMotorSelected;
    basis.motorFrame = mMotorFrame;
    basis.directDriveSeries = mDirectDriveSeries;
    basis.drivesWithoutMotor = mDrivesWithoutMotor;
    if (mDrivesWithoutMotor)
        basis.blowerMaxHp = BlowerMaxHp(*gPriceDb, cboList->currentData());
    basis.result = gDrive;
    input.insulatedCabinet = mInsulatedCabinet;
    input.insulationAdder = mInsulationAdder;
    input.plenum = mBenchPlenum;
    input.entries = mBenchLineEntries;
    return input;
}

bool frmCart::PlaceBenchInCart(BenchAfterPlacing after)
{
    if (gBenchGroupId > -1)
        return true;
    // The bench lines of a model no longer shown (a series chosen since) are not the bench's fan.
    if (!BenchHasFan()) {
        TellNoFanToPlace();
        return false;
    }

    // At the system's end nobody can place the fan again: a refusal says what the end does with it.
    const BenchWrite write = platform::systemEnding() ? BenchWrite::PlaceAtEnd : BenchWrite::Place;
    const QString model = cboList->currentText();

    // A project removed behind the window takes nothing: one box says so, not the store's and
    // the placing's alike. The writes check again, in their own transactions.
    if (write == BenchWrite::PlaceAtEnd) {
        try {
            RequireStoredProject(*gPriceDb, gOrderId);
        } catch (const std::exception& error) {
            ShowError(BenchWriteFailureText(*gPriceDb, error, write, model));
            return false;
        }
    } else if (!ProjectTakesWrites()) {
        return false;
    }

    const int32_t enteringGroupId = gBenchGroupId;
    // A fan without a chosen motor is placed with the motor its duty needs; that motor is the
    // placed line's, not a choice of the bench, which keeps none (a copy left on the bench, or a
    // fan left there by a failure, is placed again as this one is).
    const float benchMotorHp = mMotorHp;
    BenchPlaceResult placed;
    try {
        // The group is held here as well: the grid sets gBenchGroupId to any row it moves to.
        const int32_t groupId = NextGroupId(*gPriceDb, gOrderId);
        gBenchGroupId = groupId;
        // Lines that could not be stored would be placed as the bench held them before: the
        // store's box has said why, and the fan stays on the bench.
        if (!StoreBenchToGroupCursor(true)) {
            gBenchGroupId = enteringGroupId;
            mMotorHp = benchMotorHp;
            return false;
        }

        // The bench as the store left it (its drive chosen again, its motor).
        const BenchPlaceInput input = BenchPlacingInput(groupId);

        BenchPlaceSeams seams;
        seams.priceDrives = [this](float motorHp) {
            mMotorHp = motorHp;
            gDrive.FormActive = false;
            PriceDrivesAndPlatform(!gCanadaPricing);
            return PricedBenchDrive { gDrive.MotorHp, BenchDrive() };
        };
        seams.askOptionQuantity
            = [this](const QString& itemName, const QString& model, int32_t fans, int32_t multiple) {
                  return AskOptionQuantity(this, itemName, model, fans, multiple);
              };
        placed = PlaceBenchLines(
            *gPriceDb, input, seams, after == BenchAfterPlacing::Empty ? BenchLeft::Empty : BenchLeft::Copy);
        // The bench state the placing changed, kept after a failure as far as it got.
        mInsulatedCabinet = placed.insulatedCabinet;
        mInsulationAdder = placed.insulationAdder;
    } catch (const std::exception& error) {
        placed.error = BenchWriteFailureText(*gPriceDb, error, write, model);
    }
    mMotorHp = benchMotorHp;
    if (!placed.placed) {
        // Nothing of the group was stored: the fan stays on the bench as it was.
        gBenchGroupId = enteringGroupId;
        if (write == BenchWrite::PlaceAtEnd && placed.failure) {
            try {
                std::rethrow_exception(placed.failure);
            } catch (const std::exception& error) {
                placed.error = BenchWriteFailureText(*gPriceDb, error, write, model);
            }
        }
        ShowError(placed.error);
        return false;
    }
    const int32_t groupId = placed.groupId;
    // The fan is in the cart: a bench to be emptied holds it no longer before the notices' boxes
    // let events run, so that a closing from them (the system's end) never places it again.
    if (after == BenchAfterPlacing::Empty)
        LeaveBenchEmpty();
    gBenchGroupId = groupId;
    for (const BenchNotice& notice : placed.notices)
        platform::MsgBox(notice.text, notice.style);

    txtWorkBenchRPM->clear();
    txtWorkBenchHP->clear();
    txtWorkBenchSE->clear();
    mCursorGroupId = 0;
    gDialogResult = -1;
    // The grid shows the new group's row, and moving there leaves gBenchGroupId at the group
    // (the grid's row sets it); an empty cart leaves it at -1.
    try {
        datOrderDetails->refresh();
        if (!datOrderDetails->findFirst(QStringLiteral("[Group ID]"), groupId))
            datOrderDetails->refresh();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
    // The Cart tab's caption, fan count and totals show the fan at once: questions asked after
    // the placing (the closing's among them) come up over a cart that shows what it holds. They
    // are the totals the placing stored with the group.
    ShowTotals(placed.totals);
    return true;
}
