// The drive windows' program-wide state goes back to its start values with every other module's:
// a second run in one sitting (or the next test) sees nothing of the first.

#include "support/module_state_check.h"

#include "drives/contract_card.h"
#include "drives/drive_search.h"
#include "drives/shaft_print.h"

#include <gtest/gtest.h>

namespace {

TEST(DrivesState, ResetAllModulesPutsEveryPieceBackToItsStartValue)
{
    testing_support::ExpectResetBringsBackStartValues({
        { "drives/contract_card", "gContractCode", [] { gContractCode = 4; },
            [] { return gContractCode == 0; } },
        { "drives/drive_search", "gMinPulley.Applies", [] { drives::gMinPulley.Applies = true; },
            [] { return !drives::gMinPulley.Applies; } },
        { "drives/drive_search", "gMinPulley.Limits",
            [] {
                drives::gMinPulley.Limits = { 5, 4.4f };
            },
            [] {
                return drives::gMinPulley.Limits == std::array<float, 2> { 0, 0 };
            } },
        { "drives/shaft_print", "gPrintLeft", [] { gPrintLeft = 500; }, [] { return gPrintLeft == 0; } },
        { "drives/shaft_print", "gPrintRuleTop", [] { gPrintRuleTop = 2160; },
            [] { return gPrintRuleTop == 0; } },
    });
}

} // namespace
