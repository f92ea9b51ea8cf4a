// A handed-over selection taken onto the workbench with its model, duty, drive, rotation and
// motor: the take-over's data work (cart/core/bench_take_over.h) writes the bench lines and uses
// up the transfer row; the window then chooses the model and series and builds the tree.

#include "cart/bench_duty_boxes.h"
#include "cart/cart_globals.h"
#include "cart/core/bench_take_over.h"
#include "cart/frm_cart.h"
#include "engine/engine_globals.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "shell/globals.h"

#include <QComboBox>
#include <QLineEdit>
#include <exception>

namespace {

const char* const kNoPricing
    = "Pricing is not available in Zephal for this Series.  Please Consult Factory for "
      "pricing and availability.";

} // namespace

bool frmCart::LoadTransferOntoBench()
{
    TakeOverInput input;
    input.transferId = gTransfer.Id;
    input.orderId = gOrderId;
    input.priceField = gPriceField;
    input.carryMotor = gCarryMotor;
    input.selectionBhp = gSelBhp;
    input.defaultMotorType = gTransfer.Motor.MotorType;
    input.suggestedMotorHp = mSuggestedMotorHp;
    input.motor = { mTransferMotorHp, mTransferMotorType, mTransferMotorPhase, mTransferMotorFrame,
        mTransferMotorRpm, mTransferMotorVolts };
    input.drive = { mDriveBelt, mDriveMotorPulley, mDriveBlowerPulley, mDriveFrame, mDriveBushing,
        mDrivePlatform, mDriveMotorPosition, mDriveTurnsOpen, mDriveMotorRpm };
    input.shaftDiameter = mShaftDiameter;
    const TakeOverResult taken = TakeOverTransfer(*gPriceDb, input);

    // The bench state as far as the take-over got, then its failure reported by the load.
    if (taken.transferRead && !taken.hasTransfer)
        gBenchGroupId = -1;
    mSuggestedMotorHp = taken.suggestedMotorHp;
    mTransferMotorHp = taken.motor.hp;
    mTransferMotorType = taken.motor.type;
    mTransferMotorPhase = taken.motor.phase;
    mTransferMotorVolts = taken.motor.volts;
    mTransferMotorRpm = taken.motor.rpm;
    mTransferMotorFrame = taken.motor.frame;
    mDriveBelt = taken.drive.belt;
    mDriveMotorPulley = taken.drive.motorPulley;
    mDrivePlatform = taken.drive.platform;
    mDriveBlowerPulley = taken.drive.blowerPulley;
    mDriveFrame = taken.drive.frame;
    mDriveBushing = taken.drive.bushing;
    mDriveMotorPosition = taken.drive.motorPosition;
    mDriveTurnsOpen = taken.drive.turnsOpen;
    mDriveMotorRpm = taken.drive.motorRpm;
    mShaftDiameter = taken.shaftDiameter;
    if (taken.dutySet) {
        // The transfer row's duty, kept in CFM, in. wg and BHP, in the units on screen.
        ShowBenchFigure(txtWorkBenchCFM, DutyFigure::Airflow, taken.duty.cfm);
        txtWorkBenchRPM->setText(taken.duty.rpm);
        ShowBenchFigure(txtWorkBenchSP, DutyFigure::Pressure, taken.duty.sp);
        ShowBenchFigure(txtWorkBenchHP, DutyFigure::Power, taken.duty.hp);
        txtWorkBenchSE->setText(taken.duty.se);
    }
    if (taken.failure)
        std::rethrow_exception(taken.failure);
    const QString& model = taken.model;
    const int32_t blowerId = taken.blowerId;
    // The fan comes from the search on screen: its plenum answers are the search's.
    mBenchPlenum = SessionPlenumAnswers(model, gSelCfm);

    // The model and its series chosen without their handlers rebuilding the bench.
    int modelEntry = -1;
    if (!model.isEmpty()) {
        for (int i = 0; i < cboList->count(); ++i) {
            if (cboList->itemData(i).toInt() == blowerId && !cboList->itemData(i).isNull()) {
                modelEntry = i;
                break;
            }
        }
    }
    if (modelEntry >= 0) {
        mSkipModelClick = true;
        mLoadingBench = true;
        if (vb::Val(cboQuantity->currentText()) == 0)
            cboQuantity->setCurrentIndex(0);
        mLoadingBench = false;
        if (cboList->currentIndex() == modelEntry)
            mSkipModelClick = false; // no change, no click to clear it
        else
            cboList->setCurrentIndex(modelEntry);

        const TakeOverSeries chosen = SeriesOfBlower(*gPriceDb, blowerId);
        if (chosen.found) {
            const QString& series = chosen.series;
            int seriesEntry = -1;
            for (int i = 0; i < cboSeries->count(); ++i) {
                if (cboSeries->itemText(i) == series) {
                    seriesEntry = i;
                    break;
                }
            }
            if (seriesEntry >= 0) {
                // The series' reset clears the duty and the suggested HP: they come back after.
                const double suggestedHp = mSuggestedMotorHp;
                const double hp = BenchFigure(txtWorkBenchHP, DutyFigure::Power);
                const double rpm = vb::Val(txtWorkBenchRPM->text());
                const double sp = BenchFigure(txtWorkBenchSP, DutyFigure::Pressure);
                const double cfm = BenchFigure(txtWorkBenchCFM, DutyFigure::Airflow);
                mSkipModelClick = true;
                cboSeries->setCurrentIndex(seriesEntry);
                // A series that does not list the model again leaves no click to clear the flag.
                mSkipModelClick = false;
                mSuggestedMotorHp = suggestedHp;
                txtWorkBenchRPM->setText(TransferNumberText(rpm));
                ShowBenchFigure(txtWorkBenchSP, DutyFigure::Pressure, TransferNumberText(sp));
                ShowBenchFigure(txtWorkBenchCFM, DutyFigure::Airflow, TransferNumberText(cfm));
                ShowBenchFigure(txtWorkBenchHP, DutyFigure::Power, TransferNumberText(hp));
            }
        }
    }

    // The tree built and ticked from the bench lines, then the bench lines rewritten from it.
    mLoadingBench = false;
    if (cboList->currentIndex() >= 0) {
        PVLoadProducts2(pvTree, true);
        RestoreBenchFromGroupCursor(taken.motorLineWritten);
        StoreBenchToGroupCursor();
        return true;
    }
    if (!model.isEmpty()) {
        // The lines the take-over wrote are no fan's: they go before the box lets events run.
        DropBenchLines();
        platform::MsgBox(QString::fromLatin1(kNoPricing), platform::MsgOk | platform::MsgInformation);
        mAbortLoad = true;
        return false;
    }
    return true;
}
