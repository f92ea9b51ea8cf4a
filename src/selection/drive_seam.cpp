#include "selection/drive_seam.h"

#include "engine/engine_globals.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "shell/globals.h"

DriveWindowSeam& DriveWindow()
{
    static DriveWindowSeam seam;
    return seam;
}

bool DriveBelongsToModel(const QString& model)
{
    return gDrive.Model == model || gDrive.Model == model + QStringLiteral("VIB")
        || gDrive.Model == model.left(4) + QStringLiteral("VIB2");
}

bool RunHiddenDriveSelection(float neededHp, const std::function<void()>& startFromFan)
{
    ResetDriveResult();
    DriveWindowSeam& drive = DriveWindow();
    if (!drive.installed())
        return false;
    bool stored = false;
    drive.withOwnWindow([&] {
        drive.load();
        drive.setOnWayToPricer(); // no vibration-isolation question while it runs unseen
        // A series or model that is not listed leaves its list without a current entry; the
        // selection then finds nothing and says nothing.
        drive.selectSeries(gSelSeries);
        drive.selectModel(gSelModel);
        drive.setRequiredRpm(vb::CStrSingle(gSelRpm));
        drive.selectMotorHp(neededHp, false);
        if (startFromFan)
            startFromFan();
        stored = drive.autoSelect();
    });
    if (stored)
        gDrive.Model = gSelModel;
    return stored;
}
