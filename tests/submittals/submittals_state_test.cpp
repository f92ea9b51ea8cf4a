// The submittals' program-wide state goes back to its start values with every other module's: a
// second run in one sitting (or the next test) sees nothing of the first.

#include "platform/module_state.h"
#include "submittals/frm_quick_submittal.h"
#include "submittals/submittal_preparation.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One piece of state: how a run leaves it, and whether it holds its start value.
struct StatePiece {
    const char* name;
    std::function<void()> leaveUsed;
    std::function<bool()> atStart;
};

const StatePiece kPieces[] = {
    { "gSubmittal.DetailId", [] { gSubmittal.DetailId = 17; }, [] { return gSubmittal.DetailId == 0; } },
    { "gSubmittal.ExtraPages", [] { gSubmittal.ExtraPages = true; }, [] { return !gSubmittal.ExtraPages; } },
    // A save request left behind would save the next report the user only wants to see.
    { "gSubmittal.FileName", [] { gSubmittal.FileName = "Job 12.pdf"; },
        [] { return gSubmittal.FileName.isEmpty(); } },
    { "gSubmittal.AsPdf", [] { gSubmittal.AsPdf = true; }, [] { return !gSubmittal.AsPdf; } },
    { "gQuickMotor.Phase", [] { gQuickMotor.Phase = "3 Phase"; },
        [] { return gQuickMotor.Phase.isEmpty(); } },
    { "gQuickMotor.Type", [] { gQuickMotor.Type = "TEFC"; }, [] { return gQuickMotor.Type.isEmpty(); } },
};

TEST(SubmittalsState, ResetAllModulesPutsEveryPieceBackToItsStartValue)
{
    for (const StatePiece& piece : kPieces) {
        piece.leaveUsed();
        EXPECT_FALSE(piece.atStart()) << piece.name;
    }
    platform::ResetAllModules();
    for (const StatePiece& piece : kPieces)
        EXPECT_TRUE(piece.atStart()) << piece.name;
}

TEST(SubmittalsState, EveryStateFileOfTheSubmittalsIsRegistered)
{
    const QStringList registered = platform::RegisteredModules();
    for (const char* name : { "submittals/submittal_preparation", "submittals/frm_quick_submittal" })
        EXPECT_EQ(registered.count(QLatin1String(name)), 1) << name;
}

} // namespace
