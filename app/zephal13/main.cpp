// The fan program: main() starts the shell and plugs the windows of the other parts of the
// program into its command table.
#include "selection/selection_commands.h"
#include "shell/gui/config_form.h"
#include "shell/gui/frm_about.h"
#include "shell/gui/frm_initial_welcome.h"
#include "shell/gui/frm_web_freight.h"
#include "shell/gui/menu_form.h"
#include "shell/gui/startup.h"
#include "shell/series_access.h"
#include "shell/startup_core.h"

int main(int argc, char** argv)
{
    // The first-run welcome runs before the main window exists.
    startupHooks().firstRunWelcome = [](int preselect) { frmInitialWelcome::showFirstRun(preselect); };

    return RunZephal(argc, argv, [](MenuForm* form) {
        form->setCommandHandler({ 9 }, [form] {
            ConfigForm::showModal(form);
            return true;
        });
        form->setCommandHandler({ 71 }, [] {
            ShowWebFreight();
            return true;
        });
        form->setCommandHandler({ 82 }, [form] {
            frmAbout::showModal(form);
            return true;
        });
        form->keyDownHook = ToggleSeriesAccess;
        RegisterSelectionCommands(form);
    });
}
