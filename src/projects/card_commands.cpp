#include "projects/card_commands.h"

#include "cart/cart_window_seam.h"
#include "cart/frm_cart.h"
#include "projects/customer_banner.h"
#include "projects/frm_contact_info.h"
#include "submittals/frm_quick_submittal.h"
#include "shell/gui/menu_form.h"

void RegisterCardCommands(MenuForm* form)
{
    // The "Project Name" of the cart and of the quick submittal: the cards over that window,
    // whose Select fills its boxes.
    ProjectServices().showCustomerCards = [] {
        QWidget* owner = frmCart::isLoaded() ? static_cast<QWidget*>(frmCart::instance())
            : frmQuickSubmittal::isLoaded()  ? static_cast<QWidget*>(frmQuickSubmittal::instance())
                                             : UnloadableDialog::currentOwnerWindow();
        CustomerBanner::showForProject(owner);
    };
    if (!form)
        return;
    form->setCommandHandler({ 2 }, [form] {
        CustomerBanner::showFromMainWindow(form);
        return true;
    });
    form->setCommandHandler({ 76 }, [form] {
        frmContactInfo::showModal(form);
        return true;
    });
}
