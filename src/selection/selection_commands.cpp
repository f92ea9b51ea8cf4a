#include "selection/selection_commands.h"

#include "selection/blowersl.h"
#include "selection/frm_amca_rating_info.h"
#include "selection/frm_cross_reference.h"
#include "selection/frm_dd_blowers.h"
#include "selection/frm_fan_curve_insert.h"
#include "selection/frm_fan_curves.h"
#include "shell/gui/menu_commands.h"
#include "shell/main_window_seam.h"

#include <QAction>

namespace {

// The series items of the "AMCA &Dir" menu; the three headings between them do nothing.
const QList<int> kAmcaSeriesCommands { ID_AMCA_785, ID_AMCA_785_2, ID_AMCA_5785, ID_AMCA_5785_2, ID_AMCA_485,
    ID_AMCA_285, ID_AMCA_XQJ_BI, ID_AMCA_XQJ_AF, ID_AMCA_XRH_B, ID_AMCA_XRH_D, ID_AMCA_RKR, ID_AMCA_885,
    ID_AMCA_GK, ID_AMCA_GKDI, ID_AMCA_385, ID_AMCA_985, ID_AMCA_685, ID_AMCA_685_2, ID_AMCA_585,
    ID_AMCA_585_2, ID_AMCA_GXBP, ID_AMCA_GXC, ID_AMCA_XP, ID_AMCA_XC, ID_AMCA_E, ID_AMCA_E_2, ID_AMCA_EDD,
    ID_AMCA_EF, ID_AMCA_MPL, ID_AMCA_KXG, ID_AMCA_RKE };

} // namespace

void RegisterSelectionCommands(const MainWindowSeam& main)
{
    QWidget* const window = main.widget();
    // Continue on single-speed direct-drive families opens their own selection window.
    Blowersl::directDriveWindow() = [] { frmDDBlowers::showWindow(); };
    // Blower Selection, from the menu and the toolbar's Start button.
    main.setCommandHandler({ ID_BLOWERSELECTION, ID_SELECTION }, [] {
        Blowersl::showSelection();
        return true;
    });
    main.setCommandHandler({ ID_BLOWERCROSSREFERENCE, ID_CROSSREFERENCE }, [] {
        frmCrossReference::showModal(nullptr);
        return true;
    });
    // The documentation commands: drawing files, fan curves (the option as it stands) and
    // catalogues in the online documentation; the help texts on inserting curves and on the
    // series' written descriptions.
    const struct {
        int id;
        DocumentOption option;
    } documentation[] = { { ID_ZEPCADDRAWINGS, DocumentOption::Cad },
        { ID_FANCURVES, DocumentOption::Unchanged }, { ID_FANCATALOGUES, DocumentOption::Catalogue } };
    for (const auto& command : documentation) {
        main.setCommandHandler({ command.id }, [window, option = command.option] {
            ShowFanCurves(option, window);
            return true;
        });
    }
    main.setCommandHandler({ ID_INSERTINGCURVES }, [window] {
        ShowFanCurveInsert(window, FanCurveTopic::InsertingCurves);
        return true;
    });
    main.setCommandHandler({ ID_INSERTINGSERIESSPECS }, [window] {
        ShowFanCurveInsert(window, FanCurveTopic::SeriesSpecs);
        return true;
    });
    for (int id : kAmcaSeriesCommands) {
        main.setCommandHandler({ id }, [action = main.action, id] {
            // The menu item carries its series code; the main window passes no model.
            const QAction* item = action(id);
            ShowAmcaRatingInfo(item ? item->property("series").toString() : QString(), QString());
            return true;
        });
    }
}
