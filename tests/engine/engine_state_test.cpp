// The engine's program-wide state goes back to its start values with every other module's: a
// second run in one sitting (or the next test) sees nothing of the first.

#include "support/module_state_check.h"
#include "support/test_support.h"

#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/series_file.h"
#include "engine/sound.h"
#include "platform/module_state.h"

#include <gtest/gtest.h>

namespace {

using testing_support::messages;

// Used by the last row of the reset table both to store a point and to read it back. That row
// reads the point first and checks the allocated bytes second, so a read after the reset must give
// 0 without allocating the table again.
const dd::PointArrayRef kDdCfm(dd::PointArray::Cfm);

// Each row pairs a lambda that changes one piece of state with one that tests for its start value.
// The names at the front say which module and which piece a failure belongs to.
TEST(EngineState, ResetAllModulesPutsEveryPieceBackToItsStartValue)
{
    const char* const globals = "engine/engine_globals";
    const char* const sound = "engine/sound";
    const char* const model = "engine/model_curve";
    const char* const series = "engine/series_file";
    // The values written must differ from the start values, or a reset that did nothing would
    // pass. That is why gPlenumBhpFactor[36] is set to 0 here: its start value is 1.
    testing_support::ExpectResetBringsBackStartValues({
        { globals, "gSelCfm", [] { gSelCfm = 5000; }, [] { return gSelCfm == 0; } },
        { globals, "gSelModel", [] { gSelModel = "GK-12"; }, [] { return gSelModel.isEmpty(); } },
        { globals, "gArrangementIndex", [] { gArrangementIndex = 3; },
            [] { return gArrangementIndex == 0; } },
        // The wall factors start at 1 (no correction), not at 0.
        { globals, "gPlenumRpmFactor", [] { gPlenumRpmFactor[12] = 1.07; },
            [] { return gPlenumRpmFactor[12] == 1; } },
        { globals, "gPlenumBhpFactor", [] { gPlenumBhpFactor[36] = 0; },
            [] { return gPlenumBhpFactor[36] == 1; } },
        { sound, "gSound.LwA", [] { gSound.LwA = 88; }, [] { return gSound.LwA == 0; } },
        { sound, "gSound.TestCount", [] { gSound.TestCount = 5; }, [] { return gSound.TestCount == 0; } },
        { sound, "gSound.TestBands", [] { gSound.TestBands[2][4] = 91; },
            [] { return gSound.TestBands[2][4] == 0; } },
        { sound, "gSound.FileLoaded", [] { gSound.FileLoaded = true; }, [] { return !gSound.FileLoaded; } },
        { sound, "gSound.FileText", [] { gSound.FileText = "\"ZT\",\"ZT-20\""; },
            [] { return gSound.FileText.isEmpty(); } },
        { model, "gModel.PointCount", [] { gModel.PointCount = 7; }, [] { return gModel.PointCount == 0; } },
        { model, "gModel.Curve", [] { gModel.Curve[2][3] = 1.5f; }, [] { return gModel.Curve[2][3] == 0; } },
        { model, "gModel.Texts", [] { gModel.Texts[12] = "P-100"; },
            [] { return gModel.Texts[12].isEmpty(); } },
        { series, "gSeries.HelpContext", [] { gSeries.HelpContext = 2080; },
            [] { return gSeries.HelpContext == 0; } },
        { series, "gSeries.Text", [] { gSeries.Text = "Direct Drive"; },
            [] { return gSeries.Text.isEmpty(); } },
        { "engine/direct_drive", "direct-drive curve table", [] { kDdCfm.set(5, 1, 3, 420); },
            [] { return kDdCfm(5, 1, 3) == 0 && dd::allocatedPointBytes() == 0; } },
    });
}

// A sound failure is shown once per loaded record; a fresh run shows it again.
TEST(EngineState, AMessageShownOnceIsShownAgainAfterTheReset)
{
    // The answer has to be in place before the call that shows the message.
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(Log10(0), 0);
    EXPECT_EQ(Log10(0), 0);
    // Both calls fail and return 0, but the second one stays silent, so one text is recorded.
    EXPECT_EQ(messages().shownTexts().size(), 1);

    // Clears the mark that kept the second call silent.
    platform::ResetAllModules();
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(Log10(0), 0);
    // The recorded texts are not cleared by the reset, so the count runs on: one from before plus
    // one after. It would stay at 1 if the mark had survived.
    EXPECT_EQ(messages().shownTexts().size(), 2);
}

} // namespace
