/*
 * Hooks the customer cards and the contact box into the program through callbacks that open the
 * windows later. The cart's callback is set before the check for a main window, so it works
 * without one.
 */
#include "projects/card_commands.h"

#include "cart/cart_window_seam.h"
#include "cart/frm_cart.h"
#include "projects/customer_banner.h"
#include "projects/frm_contact_info.h"
#include "shell/gui/menu_commands.h"
#include "shell/main_window_seam.h"
#include "submittals/frm_quick_submittal.h"

void RegisterCardCommands(const MainWindowSeam& main)
{
    // The "Project Name" of the cart and of the quick submittal: the cards over that window,
    // whose Select fills its boxes.
    ProjectServices().showCustomerCards = [] {
        // With both windows loaded the cart wins; with neither, the current owner window is used.
        QWidget* owner = frmCart::isLoaded() ? static_cast<QWidget*>(frmCart::instance())
            : frmQuickSubmittal::isLoaded()  ? static_cast<QWidget*>(frmQuickSubmittal::instance())
                                             : UnloadableDialog::currentOwnerWindow();
        CustomerBanner::showForProject(owner);
    };
    if (!main.installed())
        return;
    // The handlers capture this pointer by value, because they run after this function has
    // returned.
    QWidget* const window = main.widget();
    main.setCommandHandler({ ID_PROJECTNAME }, [window] {
        CustomerBanner::showFromMainWindow(window);
        return true;
    });
    main.setCommandHandler({ ID_CONTACT }, [window] {
        frmContactInfo::showModal(window);
        return true;
    });
}
