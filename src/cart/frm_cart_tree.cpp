// The workbench tree build of the cart window: its frame, and the sections it runs in order.

#include "cart/frm_cart.h"
#include "cart/workbench_tree.h"
#include "platform/gui/product_tree.h"


void frmCart::PVLoadProducts2(ProductTree* tv, bool /*bolDefaults*/)
{
    if (!tv)
        return;
    // The form's own line markers go back with the lines when the build fails.
    const std::array<int16_t, 6> lines { mRestaurantModelLine, mRestaurantIncludedLine1,
        mRestaurantIncludedLine2, mRestaurantIncludedLine3, mDsBoxLine, mDsCoverLine };
    const bool drivesWithoutMotor = mDrivesWithoutMotor;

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
    sections.motorStatus = [this] { UpdateMotorStatus(); };
    sections.undo = [this, lines, drivesWithoutMotor] {
        mRestaurantModelLine = lines[0];
        mRestaurantIncludedLine1 = lines[1];
        mRestaurantIncludedLine2 = lines[2];
        mRestaurantIncludedLine3 = lines[3];
        mDsBoxLine = lines[4];
        mDsCoverLine = lines[5];
        mDrivesWithoutMotor = drivesWithoutMotor;
    };
    BuildWorkbenchTree(*tv, sections);
}
