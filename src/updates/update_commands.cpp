#include "updates/update_commands.h"

#include "shell/gui/menu_commands.h"
#include "shell/main_window_seam.h"
#include "shell/startup_core.h"
#include "updates/frm_stock.h"
#include "updates/frm_web_update_reminder.h"
#include "updates/frm_web_updates.h"

void RegisterUpdateCommands(const MainWindowSeam& main)
{
    // The web update; the menu state is not refreshed afterwards, the program may be ending.
    main.setCommandHandler({ ID_WEBUPDATES }, [window = main.widget()] {
        ShowWebUpdates(window);
        return false;
    });
    startupHooks().webUpdateReminder = [] { ShowWebUpdateReminder(); };
    main.setCommandHandler({ ID_STOCK }, [] {
        ShowStockWindow();
        return true;
    });
}
