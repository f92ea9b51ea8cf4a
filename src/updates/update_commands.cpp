#include "updates/update_commands.h"

#include "shell/gui/menu_form.h"
#include "updates/frm_stock.h"
#include "shell/startup_core.h"
#include "updates/frm_web_update_reminder.h"
#include "updates/frm_web_updates.h"

void RegisterUpdateCommands(MenuForm* form)
{
    // The web update; the menu state is not refreshed afterwards, the program may be ending.
    form->setCommandHandler({ 84 }, [form] {
        ShowWebUpdates(form);
        return false;
    });
    startupHooks().webUpdateReminder = [] { ShowWebUpdateReminder(); };
    form->setCommandHandler({ 1044 }, [] {
        ShowStockWindow();
        return true;
    });
}
