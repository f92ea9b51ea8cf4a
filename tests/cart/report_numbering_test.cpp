// Numbering a project's fans by their accessory sets, as the grouped quotation's option boxes
// take them: written to [Report Order] of each fan line.

#include "cart_window_fixture.h"

#include "cart/report_numbering.h"

#include <QSqlRecord>
#include <algorithm>

namespace {

using testing_support::CartWindowTest;

class ReportNumbering : public CartWindowTest {
protected:
    // A fan group: its fan line and lines of "TYPE:code" ("TYPE" alone: no code, Null).
    void addGroup(int32_t order, int32_t group, const QStringList& lines,
        const QString& model = QStringLiteral("BC-240"))
    {
        addLine(order, group, QStringLiteral("BLOWERS"), 1, 4000, 2200, 2860, { { "Item Name", model } });
        for (const QString& line : lines) {
            const QString type = line.section(QLatin1Char(':'), 0, 0);
            const QString code = line.section(QLatin1Char(':'), 1);
            QVariantMap fields;
            if (line.contains(QLatin1Char(':')))
                fields.insert(QStringLiteral("Code"), code);
            addLine(order, group, type, 1, 100, 55, 72, fields);
        }
    }

    QList<int> numbers(int32_t order)
    {
        QList<int> result;
        for (const QSqlRecord& row :
            gPriceDb->rows(QStringLiteral("select [Report Order] from [Order Details] where "
                                          "[Order ID]=? and [Type]='BLOWERS' order by [Group ID]"),
                { order }))
            result << row.value(0).toInt();
        return result;
    }
};

TEST_F(ReportNumbering, FansAreNumberedBySet)
{
    const QString longCode = QStringLiteral("CUSTOM WEATHER HOOD WITH BIRD SCREEN");
    struct Case {
        const char* name;
        // Per group (groups 1, 2, ... in this order): its lines.
        QList<QStringList> groups;
        QList<int> expected;
    };
    const Case cases[] = {
        { "shared_set_motors_apart",
            { { "MOTORS:M5T", "DRIVES:B54", "OPTION:ISO-4" },
                { "MOTORS:M10T", "DRIVES:B54", "OPTION:ISO-4" } },
            { 1, 1 } },
        { "mountings_apart", { { "MOUNTING:VIB-1", "OPTION:ISO-4" }, { "MOUNTING:VIB-9", "OPTION:ISO-4" } },
            { 1, 1 } },
        // A mounting is one word: an option of that code is another line.
        { "mounting_is_not_an_option_of_its_code", { { "MOUNTING:VIB-1" }, { "OPTION:VIB-1" } }, { 1, 2 } },
        { "none", { {}, { "MOTORS:M5T" }, { "OPTION:ISO-4" }, {} }, { 1, 1, 2, 1 } },
        { "order_of_first_meeting",
            { { "OPTION:A" }, { "OPTION:B" }, { "OPTION:A" }, { "OPTION:C" }, { "OPTION:B" } },
            { 1, 2, 1, 3, 2 } },
        { "line_order_does_not_matter",
            { { "PART:P1", "OPTION:Z", "DRIVES:D" }, { "DRIVES:D", "OPTION:Z", "PART:P1" } }, { 1, 1 } },
        // Compared as a list: joining the codes would make these one set.
        { "codes_are_not_joined", { { "OPTION:AB", "OPTION:C" }, { "OPTION:A", "OPTION:BC" } }, { 1, 2 } },
        { "exact_letter_case", { { "OPTION:iso-4" }, { "OPTION:ISO-4" } }, { 1, 2 } },
        { "a_missing_code_is_empty", { { "PART" }, { "PART:" }, { "PART:X" } }, { 1, 1, 2 } },
        // Longer than 25 characters: whole codes compared, nothing stops.
        { "long_codes",
            { { "USER:" + longCode }, { "USER:" + longCode + " AND GUARD" }, { "USER:" + longCode } },
            { 1, 2, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t order = addProject();
        for (int group = 0; group < c.groups.size(); ++group)
            addGroup(order, group + 1, c.groups[group]);
        const int sets = NumberFansByAccessorySet(*gPriceDb, order);
        EXPECT_EQ(numbers(order), c.expected);
        EXPECT_EQ(sets, *std::max_element(c.expected.begin(), c.expected.end()));
    }
}

// Numbers follow [Group ID], not the order the lines were written in, and another project's
// lines never enter a key.
TEST_F(ReportNumbering, NumbersFollowTheGroupsAndTheProject)
{
    const int32_t other = addProject();
    const int32_t order = addProject();
    addGroup(order, 7, { "OPTION:B" });
    addGroup(order, 2, { "OPTION:A" });
    addGroup(order, 5, { "OPTION:B" });
    addGroup(other, 2, { "OPTION:C" });
    addGroup(other, 5, { "OPTION:A" });
    gPriceDb->execute(
        QStringLiteral("update [Order Details] set [Report Order]=9 where [Order ID]=?"), { other });
    NumberFansByAccessorySet(*gPriceDb, order);
    EXPECT_EQ(numbers(order), (QList<int> { 1, 2, 2 }));
    EXPECT_EQ(numbers(other), (QList<int> { 9, 9 }));
    // Again: the same numbers.
    NumberFansByAccessorySet(*gPriceDb, order);
    EXPECT_EQ(numbers(order), (QList<int> { 1, 2, 2 }));
}

// No table of a fixed size: more sets than the old table held all get their own numbers.
TEST(AccessorySetNumbers, NoLimitOnTheSets)
{
    AccessorySetNumbers numbers;
    for (int set = 1; set <= 600; ++set)
        ASSERT_EQ(numbers.numberOf({ QStringLiteral("OPT-%1").arg(set) }), set);
    EXPECT_EQ(numbers.numberOf({ QStringLiteral("OPT-1") }), 1);
    EXPECT_EQ(numbers.numberOf({}), 601);
    EXPECT_EQ(numbers.numberOf({ QString() }), 602);
    EXPECT_EQ(numbers.count(), 602);
}

} // namespace
