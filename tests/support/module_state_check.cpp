/*
 * Takes the whole list of pieces through start, used, reset and start again, one pass per stage,
 * with EXPECT checks so that one bad piece does not hide the others.
 */
#include "support/module_state_check.h"

#include "platform/module_state.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

namespace {

std::string describe(const StatePiece& piece)
{
    // The std::string comes first: + cannot join two plain C strings.
    return std::string(piece.name) + " (" + piece.module + ")";
}

} // namespace

void ExpectResetBringsBackStartValues(const std::vector<StatePiece>& pieces)
{
    const QStringList registered = platform::RegisteredModules();
    QStringList modules;
    for (const StatePiece& piece : pieces)
        modules.append(QString::fromLatin1(piece.module));
    // Pieces may share a module, whose bad registration would otherwise be reported once per
    // piece.
    modules.removeDuplicates();
    // A count of 0 (not registered) fails just as 2 does.
    for (const QString& module : modules)
        EXPECT_EQ(registered.count(module), 1) << module.toStdString() << " must register its reset once";

    // Every test starts from the resets: a piece must hold its start value before it is used.
    for (const StatePiece& piece : pieces)
        EXPECT_TRUE(piece.atStart()) << describe(piece) << " does not start from its start value";

    for (const StatePiece& piece : pieces)
        piece.leaveUsed();
    // If leaveUsed changed nothing, the check after the reset would pass without proving anything.
    for (const StatePiece& piece : pieces)
        EXPECT_FALSE(piece.atStart()) << describe(piece) << " was not changed by leaveUsed";

    platform::ResetAllModules();

    for (const StatePiece& piece : pieces)
        EXPECT_TRUE(piece.atStart()) << describe(piece) << " kept the last run's value after the reset";
}

} // namespace testing_support
