#include "submittals/submittal_commands.h"

#include "selection/quick_submittal_seam.h"
#include "shell/gui/menu_commands.h"
#include "shell/gui/window_helpers.h"
#include "shell/main_window_seam.h"
#include "shell/startup_core.h"
#include "submittals/cart_submittals.h"
#include "submittals/frm_no_selection_products.h"
#include "submittals/frm_quick_submittal.h"
#include "submittals/frm_saved_submittals.h"
#include "submittals/rpt_load_report.h"

void RegisterSubmittalCommands(const MainWindowSeam& main)
{
    // The reports on file, modeless over the main window.
    main.setCommandHandler({ ID_SAVEDSUBMITTALS }, [] {
        ShowToolWindow(QStringLiteral("frmSavedSubmittals"), [] { return frmSavedSubmittals::instance(); });
        return true;
    });
    // The main window comes up before the viewer, so that it stands behind the modal viewer.
    startupHooks().openSavedReport = [window = main.widget()](const QString& path) {
        window->show();
        ShowSavedReport(path, window);
    };
    // The cart's Submittal and Combined Submittal buttons.
    InstallCartSubmittals();
    // The selection windows' Quick Submittal.
    QuickSubmittal().show = [](QWidget* owner) { ShowQuickSubmittal(owner); };
    // The product tree's products sold without a selection.
    InstallNoSelectionProducts();
}
