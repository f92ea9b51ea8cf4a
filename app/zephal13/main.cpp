// The fan program: main() starts the shell and plugs the windows of the other parts of the
// program into its command table.
#include "cart/bench_left.h"
#include "cart/cart_commands.h"
#include "drives/drive_commands.h"
#include "platform/gui/mail_dialogs.h"
#include "projects/card_commands.h"
#include "projects/project_commands.h"
#include "projects/register_project_files.h"
#include "selection/selection_commands.h"
#include "shell/gui/config_form.h"
#include "shell/gui/frm_about.h"
#include "shell/gui/frm_initial_welcome.h"
#include "shell/gui/frm_web_freight.h"
#include "shell/gui/menu_commands.h"
#include "shell/gui/menu_form.h"
#include "shell/gui/startup.h"
#include "shell/series_access.h"
#include "shell/startup_core.h"
#include "submittals/submittal_commands.h"
#include "updates/frm_pricing_update.h"
#include "updates/update_commands.h"

int main(int argc, char** argv)
{
    // The first-run welcome runs before the main window exists.
    startupHooks().firstRunWelcome = [](int preselect) { frmInitialWelcome::showFirstRun(preselect); };
    // A waiting price update is merged in its progress window at start and before a cart transfer.
    InstallPriceUpdateWindow();
    // The workbench fans an end left without placing them go into their projects at the start.
    InstallWorkbenchRecovery();
    // E-mail goes over SMTP; sign-on and the address book are dialogs.
    platform::installDesktopMailService();

    return RunZephal(argc, argv, [](MenuForm* form) {
        form->setCommandHandler({ ID_PREFERENCES }, [form] {
            ConfigForm::showModal(form);
            return true;
        });
        form->setCommandHandler({ ID_WEBFREIGHT }, [] {
            ShowWebFreight();
            return true;
        });
        form->setCommandHandler({ ID_ABOUT }, [form] {
            frmAbout::showModal(form);
            return true;
        });
        form->keyDownHook = ToggleSeriesAccess;
        // The other parts reach the main window only through its seam.
        const MainWindowSeam main = form->seam();
        RegisterSelectionCommands(main);
        RegisterDriveCommands(main);
        RegisterSubmittalCommands(main);
        RegisterCartCommands(main);
        RegisterProjectCommands();
        RegisterCardCommands(main);
        RegisterUpdateCommands(main);
        RegisterProjectFileServices();
    });
}
