/*
 * Ties six command ids to five windows: the seam for the blower selection is installed first, then
 * each handler opens its window and returns true.
 */
#include "drives/drive_commands.h"

#include "drives/amphp.h"
#include "drives/calcform.h"
#include "drives/drive_sl2.h"
#include "drives/fanlaw.h"
#include "drives/shaft43.h"
#include "shell/gui/menu_commands.h"
#include "shell/main_window_seam.h"

void RegisterDriveCommands(const MainWindowSeam& main)
{
    InstallDriveWindowSeam();
    // Two ids share this handler, so both commands lead to the same drive window.
    main.setCommandHandler({ ID_DRIVESELECTION, ID_DRIVES }, [] {
        ShowDriveSl2();
        return true;
    });
    main.setCommandHandler({ ID_AMPVSHP }, [] {
        ShowAmphp();
        return true;
    });
    main.setCommandHandler({ ID_FANLAWS }, [] {
        ShowFanlaw();
        return true;
    });
    main.setCommandHandler({ ID_UNITSCONVERSION }, [] {
        ShowCalcform();
        return true;
    });
    main.setCommandHandler({ ID_SHAFTSIZE }, [] {
        ShowShaft43();
        return true;
    });
}
