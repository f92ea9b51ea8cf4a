// The bench fan's belt drive and motor platform, selected unseen and priced.

#include "cart/bench_lines.h"
#include "cart/core/drive_price.h"
#include "cart/frm_cart.h"
#include "cart/motor_query.h"
#include "drives/drive_sl2.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "selection/drive_seam.h"
#include "shell/duty_text.h"
#include "shell/globals.h"
#include "shell/horsepower_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>

namespace {

void UnloadDriveWindow()
{
    if (DriveSl2::isLoaded())
        DriveSl2::instance()->unload();
}

} // namespace

QString frmCart::PartNumberAfterBackslash(const QString& text)
{
    return PartNumberAfterBackslashText(text);
}

void frmCart::ClearBenchDrive()
{
    for (QString* text : { &mDriveBelt, &mDriveBlowerPulley, &mDriveMotorPulley, &mDriveBushing, &mDriveFrame,
             &mDriveMotorPosition, &mDriveMotorRpm, &mDriveTurnsOpen, &mDrivePlatform })
        text->clear();
    mPlatformNotAssembled = false;
}

frmCart::UnseenDrive frmCart::SelectBenchDriveUnseen(
    const QString& series, const QString& model, const QString& rpmText, float hp, int16_t frame)
{
    // The run needs a window fresh from its load, and of its own: a drive window the user has open
    // behind the cart stays as it was.
    const DriveSl2::SetAside aside;
    // Nothing of the fan before stays in the drive result when this run finds no drive.
    ResetDriveResult();
    DriveSl2* w = DriveSl2::instance();
    QPointer<DriveSl2> window(w);
    {
        const QSignalBlocker quiet(w->chkOnWayToPricer);
        w->chkOnWayToPricer->setChecked(true);
    }

    // The series entry is the code followed by " - ": a bench series whose code begins a longer
    // one ("GK" and "GKDI") must not take the longer series' entry.
    int seriesRow = -1;
    const QString seriesEntry = series + QStringLiteral(" - ");
    for (int i = 0; i < w->seriesselect->count() && seriesRow < 0; ++i)
        if (!series.isEmpty() && w->seriesselect->item(i)->text().startsWith(seriesEntry))
            seriesRow = i;
    if (seriesRow < 0) {
        UnloadDriveWindow();
        return UnseenDrive::NotFound;
    }
    {
        const QSignalBlocker quiet(w->seriesselect);
        w->seriesselect->setCurrentRow(seriesRow);
    }
    w->seriesselect_Click();

    // The model exactly: "RBI-12" must not take "RBI-120".
    int modelRow = -1;
    for (int i = 0; i < w->modelselect->count() && modelRow < 0; ++i)
        if (w->modelselect->item(i)->text() == model)
            modelRow = i;
    if (modelRow < 0) {
        UnloadDriveWindow();
        return UnseenDrive::NotFound;
    }
    {
        const QSignalBlocker quiet(w->modelselect);
        w->modelselect->setCurrentRow(modelRow);
    }
    w->modelselect_Click();

    {
        const QSignalBlocker quiet(w->RpmSelect);
        w->RpmSelect->setText(rpmText);
    }
    w->RpmSelect_Change();

    // The first horsepower not below the motor's; a motor above every entry gets no drive,
    // not one sized for whatever horsepower the window chose by itself.
    const double needed = MotorHpParameter(hp);
    int hpRow = -1;
    for (int k = 0; k < w->bhpSelect->count() && hpRow < 0; ++k)
        if (vb::Val(w->bhpSelect->itemText(k)) >= needed)
            hpRow = k;
    if (hpRow < 0) {
        UnloadDriveWindow();
        return UnseenDrive::MotorAboveEveryHp;
    }
    {
        const QSignalBlocker quiet(w->bhpSelect);
        w->bhpSelect->setCurrentIndex(hpRow);
    }
    w->bhpSelect_Click();

    // The HP chose its usual frame; the bench's motor may have another, whose shaft the motor
    // pulley must fit. A frame the model's list lacks leaves the usual one.
    if (frame > 0) {
        int frameRow = -1;
        for (int i = 0; i < w->mtrFrSelect->count() && frameRow < 0; ++i)
            if (FrameOfPair(int16_t(vb::Val(w->mtrFrSelect->itemText(i)))) == FrameOfPair(frame))
                frameRow = i;
        if (frameRow >= 0 && frameRow != w->mtrFrSelect->currentIndex()) {
            {
                const QSignalBlocker quiet(w->mtrFrSelect);
                w->mtrFrSelect->setCurrentIndex(frameRow);
            }
            w->mtrFrSelect_Click();
        }
    }

    // The bench fan's own shaft, never the one the blower selection shows for another fan.
    w->startFromFanShaft(ShaftInchesOf(txtShaftDiameter->text()));

    {
        const QSignalBlocker quiet(w->lblAutoCalc);
        w->lblAutoCalc->setText(QStringLiteral("StartAutoCalc"));
    }
    const bool stored = window && w->AutoSelectDrive();
    UnloadDriveWindow();
    return stored ? UnseenDrive::Stored : UnseenDrive::NotFound;
}

bool frmCart::DriveFitsBenchMotor() const
{
    // The two frames of a NEMA pair take the same shaft: a drive chosen for a 145 frame fits the
    // 143/145 line.
    return vb::Sng(vb::Val(gDrive.MotorHp)) == mMotorHp
        && FrameOfPair(gDrive.MotorFrame) == FrameOfPair(mMotorFrame);
}

Currency frmCart::PriceDrivesAndPlatform(bool usPrice)
{
    const QString model = DriveModelOfListText(cboList->currentText());
    const QString series = cboSeries->currentText();
    Currency total;

    if (mMotorHp == 0 || mDirectDriveSeries)
        return total;

    const double fanRpm = vb::Val(txtWorkBenchRPM->text());
    if (fanRpm == 0) {
        if (!mNoRpmNoticeShown) {
            platform::MsgBox(QStringLiteral("You must enter a CFM/SP for correct Drive configuration"),
                platform::MsgInformation);
            txtWorkBenchRPM->setFocus();
            mNoRpmNoticeShown = true;
        }
        return total;
    }

    // A drive the user chose, or one restored from the cart, for this model and the bench's
    // motor is kept; any other is searched again for this fan. A motor whose horsepower or frame
    // was changed on the bench gets its drive now, as placing the fan would choose it, so that
    // the bench shows the price the cart keeps. A run that stores nothing prices nothing: the
    // drive left in the drive result belongs to another fan.
    if (model != gDrive.FormModel || !gDrive.FormActive || (mMotorSelected && !DriveFitsBenchMotor())) {
        // The frame of the bench's motor, once the motor is chosen.
        const UnseenDrive found = SelectBenchDriveUnseen(
            series, txtModel->text(), vb::CStr(fanRpm), mMotorHp, mMotorSelected ? mMotorFrame : int16_t(0));
        if (found != UnseenDrive::Stored) {
            ClearBenchDrive();
            // A motor larger than any the drive catalogue lists for the model leaves the fan
            // without drives: the user is told once for the model and motor, not at every tick.
            const QString noticeFor = model + QLatin1Char('|') + vb::CStrSingle(mMotorHp);
            if (found == UnseenDrive::MotorAboveEveryHp && noticeFor != mNoDriveNoticeFor) {
                mNoDriveNoticeFor = noticeFor;
                platform::MsgBox(QStringLiteral("No drive is listed for a ") + HorsepowerText(mMotorHp)
                        + QStringLiteral(" HP motor on the ") + model
                        + QStringLiteral(
                            ": the drives of this fan are not priced.  Choose a smaller motor or call for a "
                            "drive quote."),
                    platform::MsgInformation);
            }
            return total;
        }
    }

    mDriveBelt = gDrive.Belt;
    mDriveBlowerPulley = gDrive.BlowerPulley;
    mDriveMotorPulley = gDrive.MotorPulley;
    mDriveBushing = gDrive.Bushing;
    mDriveFrame = QString::number(gDrive.MotorFrame);
    mDriveMotorPosition = gDrive.MotorPosition;
    mDriveMotorRpm = gDrive.MotorRpm;
    mDriveTurnsOpen = gDrive.TurnsOpen;
    mDrivePlatform = gDrive.Platform;

    const DrivePrice price = PriceDriveAndPlatform(*gPriceDb,
        { { mDriveBelt, mDriveMotorPulley, mDriveBlowerPulley, mDriveFrame, mDriveBushing, mDrivePlatform,
              mDriveMotorPosition, mDriveTurnsOpen, mDriveMotorRpm },
            model, series, mMotorHp, usPrice ? QStringLiteral("US Price") : QStringLiteral("Canada Price") });
    total = price.total;
    // No platform: nothing of an earlier one (its part or its loose shipping) stays.
    mDrivePlatform = price.platform;
    mPlatformNotAssembled = price.platformNotAssembled;
    return total;
}
