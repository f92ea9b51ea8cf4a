// The maker-use number of a drive component, from the texts the fan line stores.

#include "projects/part_number_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

TEST(PartNumberText, GivesTheNumberAfterTheLastBackslash)
{
    const struct {
        const char* stored;
        const char* printed;
    } cases[] = {
        { "", "n/a" }, { "     ", "n/a" }, { "NOT USED", "n/a" }, { "Belt not used", "n/a" },
        { "  Not Used\\BX-44  ", "n/a" }, { "2B5V80 Motor Pulley \\  MP-2B58 ", "MP-2B58" },
        { "A\\B\\C", "C" }, { "Bushing SK 1-3/8\\", "" }, { "BX46 Belt", "" }, { "\\ 8842-17", "8842-17" },
        { "Sheave\\ 2B5V\t", "2B5V\t" }, // only blanks are trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(PartNumberText(QString::fromLatin1(c.stored)), QString::fromLatin1(c.printed));
    }
}
