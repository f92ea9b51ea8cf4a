// The submittals' program-wide state goes back to its start values with every other module's: a
// second run in one sitting (or the next test) sees nothing of the first.

#include "support/module_state_check.h"

#include "submittals/frm_quick_submittal.h"
#include "submittals/submittal_preparation.h"

#include <gtest/gtest.h>

namespace {

TEST(SubmittalsState, ResetAllModulesPutsEveryPieceBackToItsStartValue)
{
    const char* const preparation = "submittals/submittal_preparation";
    const char* const quick = "submittals/frm_quick_submittal";
    testing_support::ExpectResetBringsBackStartValues({
        { preparation, "gSubmittal.DetailId", [] { gSubmittal.DetailId = 17; },
            [] { return gSubmittal.DetailId == 0; } },
        { preparation, "gSubmittal.ExtraPages", [] { gSubmittal.ExtraPages = true; },
            [] { return !gSubmittal.ExtraPages; } },
        // A save request left behind would save the next report the user only wants to see.
        { preparation, "gSubmittal.FileName", [] { gSubmittal.FileName = "Job 12.pdf"; },
            [] { return gSubmittal.FileName.isEmpty(); } },
        { preparation, "gSubmittal.AsPdf", [] { gSubmittal.AsPdf = true; },
            [] { return !gSubmittal.AsPdf; } },
        { quick, "gQuickMotor.Phase", [] { gQuickMotor.Phase = "3 Phase"; },
            [] { return gQuickMotor.Phase.isEmpty(); } },
        { quick, "gQuickMotor.Type", [] { gQuickMotor.Type = "TEFC"; },
            [] { return gQuickMotor.Type.isEmpty(); } },
    });
}

} // namespace
