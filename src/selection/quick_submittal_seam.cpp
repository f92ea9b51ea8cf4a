/*
 * Keeps the one shared seam, built empty on first use.
 */
#include "selection/quick_submittal_seam.h"

QuickSubmittalSeam& QuickSubmittal()
{
    static QuickSubmittalSeam seam;
    return seam;
}
