#include "drives/drive_commands.h"

#include "drives/amphp.h"
#include "drives/calcform.h"
#include "drives/drive_sl2.h"
#include "drives/fanlaw.h"
#include "drives/shaft43.h"
#include "shell/gui/menu_form.h"

void RegisterDriveCommands(MenuForm* form)
{
    InstallDriveWindowSeam();
    form->setCommandHandler({ 15, 1039 }, [] {
        ShowDriveSl2();
        return true;
    });
    form->setCommandHandler({ 32 }, [] {
        ShowAmphp();
        return true;
    });
    form->setCommandHandler({ 33 }, [] {
        ShowFanlaw();
        return true;
    });
    form->setCommandHandler({ 34 }, [] {
        ShowCalcform();
        return true;
    });
    form->setCommandHandler({ 35 }, [] {
        ShowShaft43();
        return true;
    });
}
