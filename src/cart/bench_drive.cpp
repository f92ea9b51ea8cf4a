#include "cart/bench_drive.h"

#include "cart/bench_lines.h"
#include "cart/core/bench_place.h"
#include "cart/core/drive_price.h"
#include "cart/motor_query.h"
#include "drives/drive_sl2.h"
#include "platform/vb_numbers.h"
#include "shell/duty_text.h"
#include "shell/globals.h"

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

UnseenDrive SelectBenchDriveUnseen(const QString& series, const QString& model, const QString& rpmText,
    float hp, int16_t frame, const QString& shaftText)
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

    // The fan's own shaft, never the one the blower selection shows for another fan.
    w->startFromFanShaft(ShaftInchesOf(shaftText));

    {
        const QSignalBlocker quiet(w->lblAutoCalc);
        w->lblAutoCalc->setText(QStringLiteral("StartAutoCalc"));
    }
    const bool stored = window && w->AutoSelectDrive();
    UnloadDriveWindow();
    return stored ? UnseenDrive::Stored : UnseenDrive::NotFound;
}

BenchDriveRequest BenchDriveRequestOf(const BenchPlaceInput& input, float motorHp)
{
    const BenchDriveBasis& basis = input.driveBasis;
    BenchDriveRequest request;
    request.listText = input.modelText;
    request.seriesText = input.seriesText;
    request.driveModel = basis.driveModel;
    request.shaftText = input.shaftText;
    request.fanRpmText = input.rpmText;
    request.motorHp = motorHp;
    request.motorSelected = basis.motorSelected;
    request.motorFrame = basis.motorFrame;
    request.directDriveSeries = basis.directDriveSeries;
    request.usPrice = !input.canadaPricing;
    return request;
}

bool DriveFitsMotor(float motorHp, int16_t motorFrame)
{
    return vb::Sng(vb::Val(gDrive.MotorHp)) == motorHp
        && FrameOfPair(gDrive.MotorFrame) == FrameOfPair(motorFrame);
}

BenchDrivePrice PriceBenchDrive(platform::SqlDatabase& db, const BenchDriveRequest& request,
    BenchDriveTexts& drive, bool& platformNotAssembled)
{
    BenchDrivePrice result;
    if (request.motorHp == 0 || request.directDriveSeries)
        return result;
    const double fanRpm = vb::Val(request.fanRpmText);
    if (fanRpm == 0) {
        result.outcome = BenchDriveOutcome::NoFanRpm;
        return result;
    }

    // A drive the user chose, or one restored from the cart, for this model and the bench's
    // motor is kept; any other is searched again for this fan. A motor whose horsepower or frame
    // was changed on the bench gets its drive now, as placing the fan would choose it, so that
    // the bench shows the price the cart keeps. A run that stores nothing prices nothing: the
    // drive left in the drive result belongs to another fan.
    const QString model = DriveModelOfListText(request.listText);
    if (model != gDrive.FormModel || !gDrive.FormActive
        || (request.motorSelected && !DriveFitsMotor(request.motorHp, request.motorFrame))) {
        // The frame of the bench's motor, once the motor is chosen.
        const UnseenDrive found
            = SelectBenchDriveUnseen(request.seriesText, request.driveModel, vb::CStr(fanRpm),
                request.motorHp, request.motorSelected ? request.motorFrame : int16_t(0), request.shaftText);
        if (found != UnseenDrive::Stored) {
            drive = {};
            platformNotAssembled = false;
            result.outcome = found == UnseenDrive::MotorAboveEveryHp ? BenchDriveOutcome::MotorAboveEveryHp
                                                                     : BenchDriveOutcome::NotFound;
            return result;
        }
    }

    drive = { gDrive.Belt, gDrive.MotorPulley, gDrive.BlowerPulley, QString::number(gDrive.MotorFrame),
        gDrive.Bushing, gDrive.Platform, gDrive.MotorPosition, gDrive.TurnsOpen, gDrive.MotorRpm };
    const DrivePrice price = PriceDriveAndPlatform(db,
        { drive, model, request.seriesText, request.motorHp,
            request.usPrice ? QStringLiteral("US Price") : QStringLiteral("Canada Price") });
    // No platform: nothing of an earlier one (its part or its loose shipping) stays.
    drive.platform = price.platform;
    platformNotAssembled = price.platformNotAssembled;
    result.outcome = BenchDriveOutcome::Priced;
    result.total = price.total;
    return result;
}
