#pragma once
// The check every module's state test makes: each piece of state a run leaves behind goes back to
// its value at program start when the registered resets run, so a second run in one sitting (or
// the next test) sees nothing of the first.

#include <functional>
#include <vector>

namespace testing_support {

// One piece of a module's state: how a run leaves it, and whether it holds its start value.
struct StatePiece {
    const char* module; // as it registers its reset
    const char* name; // what the piece is, for a failure
    std::function<void()> leaveUsed; // leaves values a later window or test could see
    std::function<bool()> atStart; // every value leaveUsed changes is back at its start value
};

// Expects every module of `pieces` registered exactly once; every piece at its start value as the
// test begins; every piece changed once all of them have been left used (so a later change that
// undoes an earlier one shows); and every piece back at its start value after one
// platform::ResetAllModules(). Failures name the piece and its module.
void ExpectResetBringsBackStartValues(const std::vector<StatePiece>& pieces);

} // namespace testing_support
