// The workbench tree build of the cart window: its frame, and the sections it runs in order.

#include "cart/frm_cart.h"
#include "cart/workbench_tree.h"
#include "platform/gui/product_tree.h"

#include <array>

namespace {

// An opened node shows: the branch down to it opens as well, as the workbench's original tree
// control did, so that a tree whose option nodes were opened does not show as one closed line.
void ShowOpenedNodes(ProductTree& tv)
{
    for (int n = 1; n <= gTreeItemCount; ++n) {
        const int node = tv.findKey(TreeNodeKey(n));
        if (node < 0 || !tv.isNodeExpanded(node))
            continue;
        for (int parent = tv.parentNode(node); parent >= 0; parent = tv.parentNode(parent))
            tv.expandNode(parent, 1);
    }
}

} // namespace

void frmCart::PVLoadProducts2(ProductTree* tv, bool /*bolDefaults*/)
{
    if (!tv)
        return;
    // The form's own line markers go back with the lines when the build fails.
    const std::array<int16_t, 6> lines { mRestaurantModelLine, mRestaurantIncludedLine1,
        mRestaurantIncludedLine2, mRestaurantIncludedLine3, mDsBoxLine, mDsCoverLine };
    const bool drivesWithoutMotor = mDrivesWithoutMotor;
    const TreeModelRow modelRow = mTreeModelRow;

    WorkbenchTreeSections sections;
    sections.start = [this] {
        mRestaurantModelLine = 0;
        mRestaurantIncludedLine1 = 0;
        mRestaurantIncludedLine2 = 0;
        mRestaurantIncludedLine3 = 0;
    };
    sections.blowerAndMotor = [this](int16_t& line) { return PVLoadBlowerAndMotorLines(line); };
    sections.optionsAndParts = [this](int16_t& line) { PVLoadOptionAndPartLines(line); };
    sections.accessories = [this](int16_t& line) { PVLoadAccessoryLines(line); };
    sections.motorStatus = [this] {
        UpdateMotorStatus();
        // A loaded bench greys the motor lines the catalogue cannot supply, as a tick does.
        if (mBenchLoaded)
            FollowTickedMotorChoices();
    };
    sections.undo = [this, lines, drivesWithoutMotor, modelRow] {
        mRestaurantModelLine = lines[0];
        mRestaurantIncludedLine1 = lines[1];
        mRestaurantIncludedLine2 = lines[2];
        mRestaurantIncludedLine3 = lines[3];
        mDsBoxLine = lines[4];
        mDsCoverLine = lines[5];
        mDrivesWithoutMotor = drivesWithoutMotor;
        mTreeModelRow = modelRow;
    };
    if (BuildWorkbenchTree(*tv, sections) == TreeBuildResult::Built)
        ShowOpenedNodes(*tv);
}
