// The horsepower text of captions and reports.

#include "shell/horsepower_text.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(HorsepowerText, FractionsAndPlainNumbers)
{
    const struct {
        float hp;
        const char* text;
    } cases[] = {
        { 0.167f, "1/6" },
        { 0.25f, "1/4" },
        { 0.333f, "1/3" },
        { 0.5f, "1/2" },
        { 0.75f, "3/4" },
        { 1.5f, "1 1/2" },
        { 7.5f, "7 1/2" },
        // The workbench keeps 1/3 HP as 0.33: no fraction for it.
        { 0.33f, "0.33" },
        // Near a fraction is not the fraction.
        { 0.1667f, "0.1667" },
        { 1.0f, "1" },
        { 2.0f, "2" },
        { 10.0f, "10" },
        { 0.1f, "0.1" },
        { 0.0f, "0" },
        { 12.5f, "12.5" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HorsepowerText(c.hp), QString::fromLatin1(c.text)) << c.hp;
}

TEST(HorsepowerText, DecimalPointWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(HorsepowerText(0.33f), QStringLiteral("0.33"));
    EXPECT_EQ(HorsepowerText(1.5f), QStringLiteral("1 1/2"));
    QLocale::setDefault(saved);
}

} // namespace
