/*
 * Keeps each seam in a function's local static, built empty on the first call, so registration
 * does not depend on the order of static initialisation.
 */
#include "cart/cart_window_seam.h"

CartWindowSeam& CartWindow()
{
    static CartWindowSeam seam;
    return seam;
}

ProjectFinderSeam& ProjectFinder()
{
    static ProjectFinderSeam seam;
    return seam;
}

ProjectServicesSeam& ProjectServices()
{
    static ProjectServicesSeam seam;
    return seam;
}

CartSubmittalSeam& CartSubmittals()
{
    static CartSubmittalSeam seam;
    return seam;
}

CartReportSeam& CartReports()
{
    static CartReportSeam seam;
    return seam;
}
