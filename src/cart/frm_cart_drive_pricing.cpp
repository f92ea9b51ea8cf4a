// The bench fan's belt drive and motor platform, selected unseen and priced.

#include "cart/bench_drive.h"
#include "cart/bench_lines.h"
#include "cart/core/bench_place.h"
#include "cart/frm_cart.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/horsepower_text.h"

#include <QComboBox>
#include <QLineEdit>

QString frmCart::PartNumberAfterBackslash(const QString& text)
{
    return PartNumberAfterBackslashText(text);
}

bool frmCart::DriveFitsBenchMotor() const
{
    return DriveFitsMotor(mMotorHp, mMotorFrame);
}

BenchDriveTexts frmCart::BenchDrive() const
{
    return { mDriveBelt, mDriveMotorPulley, mDriveBlowerPulley, mDriveFrame, mDriveBushing, mDrivePlatform,
        mDriveMotorPosition, mDriveTurnsOpen, mDriveMotorRpm };
}

Currency frmCart::PriceDrivesAndPlatform(bool usPrice)
{
    // The bench's boxes read as a placing reads them: the start prices a kept fan's drives alike.
    BenchDriveRequest request = BenchDriveRequestOf(BenchPlacingInput(0), mMotorHp);
    request.usPrice = usPrice;
    BenchDriveTexts drive = BenchDrive();
    const BenchDrivePrice price = PriceBenchDrive(*gPriceDb, request, drive, mPlatformNotAssembled);
    mDriveBelt = drive.belt;
    mDriveMotorPulley = drive.motorPulley;
    mDriveBlowerPulley = drive.blowerPulley;
    mDriveFrame = drive.frame;
    mDriveBushing = drive.bushing;
    mDrivePlatform = drive.platform;
    mDriveMotorPosition = drive.motorPosition;
    mDriveTurnsOpen = drive.turnsOpen;
    mDriveMotorRpm = drive.motorRpm;

    if (price.outcome == BenchDriveOutcome::NoFanRpm && !mNoRpmNoticeShown) {
        platform::MsgBox(QStringLiteral("You must enter a CFM/SP for correct Drive configuration"),
            platform::MsgInformation);
        txtWorkBenchRPM->setFocus();
        mNoRpmNoticeShown = true;
    }
    // A motor larger than any the drive catalogue lists for the model leaves the fan without
    // drives: the user is told once for the model and motor, not at every tick.
    const QString model = DriveModelOfListText(request.listText);
    const QString noticeFor = model + QLatin1Char('|') + vb::CStrSingle(mMotorHp);
    if (price.outcome == BenchDriveOutcome::MotorAboveEveryHp && noticeFor != mNoDriveNoticeFor) {
        mNoDriveNoticeFor = noticeFor;
        platform::MsgBox(QStringLiteral("No drive is listed for a ") + HorsepowerText(mMotorHp)
                + QStringLiteral(" HP motor on the ") + model
                + QStringLiteral(
                    ": the drives of this fan are not priced.  Choose a smaller motor or call for a "
                    "drive quote."),
            platform::MsgInformation);
    }
    return price.total;
}
