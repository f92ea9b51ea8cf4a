// The engine's program-wide state goes back to its start values with every other module's: a
// second run in one sitting (or the next test) sees nothing of the first.

#include "support/test_support.h"

#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/series_file.h"
#include "engine/sound.h"
#include "platform/module_state.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::messages;

// One piece of state: how a run leaves it, and whether it holds its start value.
struct StatePiece {
    const char* name;
    std::function<void()> leaveUsed;
    std::function<bool()> atStart;
};

const dd::PointArrayRef kDdCfm(dd::PointArray::Cfm);

const StatePiece kPieces[] = {
    { "gSelCfm", [] { gSelCfm = 5000; }, [] { return gSelCfm == 0; } },
    { "gSelModel", [] { gSelModel = "GK-12"; }, [] { return gSelModel.isEmpty(); } },
    { "gArrangementIndex", [] { gArrangementIndex = 3; }, [] { return gArrangementIndex == 0; } },
    // The wall factors start at 1 (no correction), not at 0.
    { "gPlenumRpmFactor", [] { gPlenumRpmFactor[12] = 1.07; }, [] { return gPlenumRpmFactor[12] == 1; } },
    { "gPlenumBhpFactor", [] { gPlenumBhpFactor[36] = 0; }, [] { return gPlenumBhpFactor[36] == 1; } },
    { "gSound.LwA", [] { gSound.LwA = 88; }, [] { return gSound.LwA == 0; } },
    { "gSound.TestCount", [] { gSound.TestCount = 5; }, [] { return gSound.TestCount == 0; } },
    { "gSound.TestBands", [] { gSound.TestBands[2][4] = 91; }, [] { return gSound.TestBands[2][4] == 0; } },
    { "gSound.FileLoaded", [] { gSound.FileLoaded = true; }, [] { return !gSound.FileLoaded; } },
    { "gSound.FileText", [] { gSound.FileText = "\"ZT\",\"ZT-20\""; },
        [] { return gSound.FileText.isEmpty(); } },
    { "gModel.PointCount", [] { gModel.PointCount = 7; }, [] { return gModel.PointCount == 0; } },
    { "gModel.Curve", [] { gModel.Curve[2][3] = 1.5f; }, [] { return gModel.Curve[2][3] == 0; } },
    { "gModel.Texts", [] { gModel.Texts[12] = "P-100"; }, [] { return gModel.Texts[12].isEmpty(); } },
    { "gSeries.HelpContext", [] { gSeries.HelpContext = 2080; }, [] { return gSeries.HelpContext == 0; } },
    { "gSeries.Text", [] { gSeries.Text = "Direct Drive"; }, [] { return gSeries.Text.isEmpty(); } },
    { "direct-drive curve table", [] { kDdCfm.set(5, 1, 3, 420); },
        [] { return kDdCfm(5, 1, 3) == 0 && dd::allocatedPointBytes() == 0; } },
};

TEST(EngineState, ResetAllModulesPutsEveryPieceBackToItsStartValue)
{
    for (const StatePiece& piece : kPieces) {
        piece.leaveUsed();
        EXPECT_FALSE(piece.atStart()) << piece.name;
    }
    platform::ResetAllModules();
    for (const StatePiece& piece : kPieces)
        EXPECT_TRUE(piece.atStart()) << piece.name;
}

TEST(EngineState, EveryStateFileOfTheEngineIsRegistered)
{
    const QStringList registered = platform::RegisteredModules();
    for (const char* name : { "engine/engine_globals", "engine/sound", "engine/model_curve",
             "engine/series_file", "engine/direct_drive" })
        EXPECT_EQ(registered.count(QLatin1String(name)), 1) << name;
}

// A sound failure is shown once per loaded record; a fresh run shows it again.
TEST(EngineState, AMessageShownOnceIsShownAgainAfterTheReset)
{
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(Log10(0), 0);
    EXPECT_EQ(Log10(0), 0);
    EXPECT_EQ(messages().shownTexts().size(), 1);

    platform::ResetAllModules();
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(Log10(0), 0);
    EXPECT_EQ(messages().shownTexts().size(), 2);
}

} // namespace
