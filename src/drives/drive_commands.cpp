#include "drives/drive_commands.h"

#include "drives/amphp.h"
#include "drives/calcform.h"
#include "drives/fanlaw.h"
#include "drives/shaft43.h"
#include "shell/gui/menu_form.h"

void RegisterDriveCommands(MenuForm* form)
{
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
