// The reset registry every test starts from.

#include "platform/module_state.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// A module of this test program: its start-up state is 0 and "", but it holds other values
// before main runs, as a module's state would after an earlier test.
int gDial = 7;
QString gLabel = QStringLiteral("left over");
int gResetsRun = 0;

void ResetDialModule()
{
    gDial = 0;
    gLabel.clear();
    ++gResetsRun;
}

const platform::ModuleReset kDialReset("tests/dial", &ResetDialModule);

TEST(ModuleStateTest, EveryTestStartsFromTheRegisteredResets)
{
    // The test program ran the reset before this test, without the test asking.
    EXPECT_EQ(gDial, 0);
    EXPECT_TRUE(gLabel.isEmpty());
    EXPECT_GE(gResetsRun, 1);
    EXPECT_TRUE(platform::RegisteredModules().contains(QStringLiteral("tests/dial")));
}

TEST(ModuleStateTest, ResetAllModulesRunsEachRegisteredResetOnce)
{
    gDial = 12;
    gLabel = QStringLiteral("RBI-12");
    const int before = gResetsRun;
    platform::ResetAllModules();
    EXPECT_EQ(gDial, 0);
    EXPECT_TRUE(gLabel.isEmpty());
    EXPECT_EQ(gResetsRun, before + 1);
    EXPECT_EQ(platform::RegisteredModules().count(QStringLiteral("tests/dial")), 1);
}

} // namespace
