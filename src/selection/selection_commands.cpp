#include "selection/selection_commands.h"

#include "selection/blowersl.h"
#include "selection/frm_amca_rating_info.h"
#include "selection/frm_cross_reference.h"
#include "selection/frm_dd_blowers.h"
#include "selection/frm_fan_curve_insert.h"
#include "selection/frm_fan_curves.h"
#include "shell/gui/menu_form.h"

#include <QAction>

namespace {

// The series items of the "AMCA &Dir" menu; the three headings between them do nothing.
const QList<int> kAmcaSeriesCommands { 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 50, 52, 53, 55, 56, 57, 58,
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 473, 477 };

} // namespace

void RegisterSelectionCommands(MenuForm* form)
{
    // Continue on single-speed direct-drive families opens their own selection window.
    Blowersl::directDriveWindow() = [] { frmDDBlowers::showWindow(); };
    // Blower Selection, from the menu and the toolbar's Start button.
    form->setCommandHandler({ 14, 1033 }, [] {
        Blowersl::showSelection();
        return true;
    });
    form->setCommandHandler({ 26, 1043 }, [] {
        frmCrossReference::showModal(nullptr);
        return true;
    });
    // The documentation commands: drawing files, fan curves (the option as it stands) and
    // catalogues in the online documentation; the help texts on inserting curves and on the
    // series' written descriptions.
    const struct {
        int id;
        DocumentOption option;
    } documentation[] = { { 23, DocumentOption::Cad }, { 25, DocumentOption::Unchanged },
        { 30, DocumentOption::Catalogue } };
    for (const auto& command : documentation) {
        form->setCommandHandler({ command.id }, [form, option = command.option] {
            ShowFanCurves(option, form);
            return true;
        });
    }
    form->setCommandHandler({ 28 }, [form] {
        ShowFanCurveInsert(form, FanCurveTopic::InsertingCurves);
        return true;
    });
    form->setCommandHandler({ 29 }, [form] {
        ShowFanCurveInsert(form, FanCurveTopic::SeriesSpecs);
        return true;
    });
    for (int id : kAmcaSeriesCommands) {
        form->setCommandHandler({ id }, [form, id] {
            // The menu item carries its series code; the main window passes no model.
            const QAction* item = form->action(id);
            ShowAmcaRatingInfo(item ? item->property("series").toString() : QString(), QString());
            return true;
        });
    }
}
