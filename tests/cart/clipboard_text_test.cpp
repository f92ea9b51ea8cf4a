// The clipboard text of a project's fans, built from hand-written lines over a small catalogue.
#include "cart/clipboard_text.h"
#include "platform/db_error.h"
#include "shell/price_schema.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The project whose fans are described. Rows under the second number sit in the same tables, so a
// query that forgot to filter by project would change the expected text, prices or fan count.
constexpr int32_t kOrder = 7;
constexpr int32_t kOtherOrder = 8;

// One cart or bench line. The catalogue key depends on the type: a blower is looked up by its item
// name against [Model], a motor by its code against [Part Number], which is why the other lines
// leave the code empty.
struct Row {
    int group;
    // Decides where the line shows: BLOWERS gives the quantity and the fan's description, MOTORS
    // the motor line, OPTION and PART the accessories list. DRIVES adds to the price without being
    // listed.
    const char* type;
    double quantity;
    const char* itemName;
    const char* code;
    // Price of one unit. The list price of a fan sums quantity times price over its lines.
    double price;
};

class ClipboardTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test gets its own database, so one test can drop a table without harming the next.
        // The schema has to exist before the first insert.
        mDb = platform::SqlDatabase::openMemory();
        CreatePriceDatabaseSchema(*mDb);
        blower("RBI-14", "Belt drive blower");
        blower("DD-9", "Direct drive blower");
        blower("O'Neil-12", "Inline blower of a quoted model");
        // Flags: TEFC, ODP, 1 Phase, 3 Phase, then the voltages.
        motor("M-HALF-1PH", 0.5, { "TEFC", "1 Phase", "115", "230" });
        motor("M-HALF-NOPH", 0.5, { "TEFC", "115", "230" });
        motor("M-5-3PH", 5, { "ODP", "3 Phase", "208", "230" });
        // The flags are given out of order on purpose: the expected text puts ODP Two Speed before
        // Explosion Proof and reads 200/460/575, so the order cannot come from this list. The
        // apostrophe in the part number would break a lookup that pasted it into the SQL
        // unescaped.
        motor("M'7-XP", 7.5, { "Explosion Proof", "ODP Two Speed", "3 Phase", "460", "575", "200" });
        // Another project's line, and an item of another maker, never counted.
        line("Order Details", kOtherOrder, { 1, "BLOWERS", 9, "RBI-14", "", 5000 });
        mDb->insertRow(QStringLiteral("Orders - Non Tarno Items"),
            { { "Order ID", kOrder }, { "Quantity", 4 }, { "Price", 250 }, { "Notes", "Louvre" } });
    }

    void blower(const char* model, const char* description)
    {
        mDb->insertRow(QStringLiteral("Blowers"), { { "Model", model }, { "Description", description } });
    }
    void motor(const char* partNumber, double hp, const QStringList& flags)
    {
        // Each flag is itself a column name of [Motors] and is stored as -1, a set Yes/No value;
        // columns not named here are left out of the insert.
        QList<std::pair<QString, QVariant>> fields { { "Part Number", partNumber }, { "HP", hp } };
        for (const QString& flag : flags)
            fields.append({ flag, -1 });
        mDb->insertRow(QStringLiteral("Motors"), fields);
    }
    // Stores a row in either the cart table or the bench table. They share these columns, apart
    // from the spelling of the project column. No sequence number is written, so the order of the
    // calls is what the tests rely on for the order within a fan.
    void line(const QString& table, int32_t order, const Row& row)
    {
        mDb->insertRow(table,
            { { table == QLatin1String("Group Cursor") ? "Order Id" : "Order ID", order },
                { "Group ID", row.group }, { "Type", row.type }, { "Quantity", row.quantity },
                { "Item Name", row.itemName }, { "Code", row.code }, { "Price", row.price } });
    }

    std::unique_ptr<platform::SqlDatabase> mDb;
};

// Ends the last line with a break too, and an empty entry becomes the blank line between fans. An
// empty list would still give one line break, so it cannot stand for an empty text.
QString Lines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TEST_F(ClipboardTextTest, DescribesEachFanOnceInGroupOrder)
{
    struct Case {
        const char* name;
        ClipboardSource source;
        std::vector<Row> rows; // in the order they are stored
        QString text;
        // Counts the fans described, not the BLOWERS lines: a group holding only options counts as
        // one, while a cart whose first group is 0 counts as one despite its two blowers.
        int fans;
    };
    // The first case adds up as 2 x 400 + 2 x 100 + 2 x 50 + 2 x 50.25 + 34 = 1,234.50, drives
    // included. A total follows only when it differs from the last fan's price: 1,000 + 600 gets
    // one, 0 + 80 does not. In the cart starting with group 0, the first blower supplies quantity
    // and description, yet the second still counts: 10 + 200 + 50 + 5 = 265.
    const Case cases[] = {
        { "one fan, drives only in the price", ClipboardSource::Cart,
            { { 1, "BLOWERS", 2, "RBI-14", "", 400 }, { 1, "MOTORS", 2, "1/2 HP motor", "M-HALF-1PH", 100 },
                { 1, "DRIVES", 2, "Drive set", "", 50 }, { 1, "OPTION", 2, "Inlet Screen", "", 50.25 },
                { 1, "OPTION", 1, "Outlet Damper", "", 34 } },
            Lines({ "Quantity: 2", "Belt drive blower", "1/2 HP TEFC 1 Phase 115/230 Volts",
                "Options/Accessories", "\tInlet Screen", "\tOutlet Damper", "List Price: $1,234.50" }),
            1 },
        { "two fans and their total", ClipboardSource::Cart,
            { { 1, "BLOWERS", 1, "RBI-14", "", 1000 }, { 2, "BLOWERS", 3, "DD-9", "", 150 },
                { 2, "MOTORS", 3, "5 HP motor", "M-5-3PH", 50 } },
            Lines({ "Quantity: 1", "Belt drive blower", "List Price: $1,000.00", "", "Quantity: 3",
                "Direct drive blower", "5 HP ODP 3 Phase 208/230 Volts", "List Price: $600.00", "",
                "Total List Price: $1,600.00" }),
            2 },
        { "motor without phase runs its volts on", ClipboardSource::Cart,
            { { 1, "BLOWERS", 1, "RBI-14", "", 10 }, { 1, "MOTORS", 1, "1/2 HP motor", "M-HALF-NOPH", 5 } },
            Lines({ "Quantity: 1", "Belt drive blower", "1/2 HP TEFC115/230 Volts", "List Price: $15.00" }),
            1 },
        { "every motor flag and volts in catalogue order", ClipboardSource::Cart,
            { { 1, "MOTORS", 1, "7 1/2 HP motor", "M'7-XP", 5 } },
            Lines(
                { "7 1/2 HP ODP Two Speed Explosion Proof 3 Phase 200/460/575 Volts", "List Price: $5.00" }),
            1 },
        { "motor and model missing from the catalogue", ClipboardSource::Cart,
            { { 1, "BLOWERS", 1.5, "XYZ-99", "", 10 },
                { 1, "MOTORS", 1, "2 HP special motor", "NO-SUCH", 5 } },
            Lines({ "Quantity: 1.5", "XYZ-99", "2 HP special motor", "List Price: $20.00" }), 1 },
        { "quoted model", ClipboardSource::Cart, { { 1, "BLOWERS", 1, "O'Neil-12", "", 10 } },
            Lines({ "Quantity: 1", "Inline blower of a quoted model", "List Price: $10.00" }), 1 },
        { "group without fan line", ClipboardSource::Cart,
            { { 1, "OPTION", 2, "Spare Belt", "", 12.5 }, { 1, "PART", 1, "Gasket", "", 3 },
                { 2, "BLOWERS", 1, "RBI-14", "", 100 } },
            Lines({ "Options/Accessories", "\tSpare Belt", "\tGasket", "List Price: $28.00", "",
                "Quantity: 1", "Belt drive blower", "List Price: $100.00", "", "Total List Price: $128.00" }),
            2 },
        // An accessory part is listed with the options, in the order of the lines.
        { "accessory parts with the options", ClipboardSource::Cart,
            { { 1, "BLOWERS", 1, "RBI-14", "", 100 },
                { 1, "PART", 1, "Spring Isolator Hanger Kit (set of 4)", "", 70 },
                { 1, "DRIVES", 1, "Drives", "", 30 } },
            Lines({ "Quantity: 1", "Belt drive blower", "Options/Accessories",
                "\tSpring Isolator Hanger Kit (set of 4)", "List Price: $200.00" }),
            1 },
        { "groups stored out of order", ClipboardSource::Cart,
            { { 2, "BLOWERS", 1, "DD-9", "", 200 }, { 1, "BLOWERS", 1, "RBI-14", "", 100 },
                { 2, "OPTION", 1, "Guard", "", 20 }, { 1, "OPTION", 1, "Screen", "", 10 },
                { 2, "OPTION", 1, "Damper", "", 30 } },
            Lines({ "Quantity: 1", "Belt drive blower", "Options/Accessories", "\tScreen",
                "List Price: $110.00", "", "Quantity: 1", "Direct drive blower", "Options/Accessories",
                "\tGuard", "\tDamper", "List Price: $250.00", "", "Total List Price: $360.00" }),
            2 },
        { "no total when the last fan holds it all", ClipboardSource::Cart,
            { { 1, "BLOWERS", 1, "RBI-14", "", 0 }, { 2, "BLOWERS", 1, "DD-9", "", 80 } },
            Lines({ "Quantity: 1", "Belt drive blower", "List Price: $0.00", "", "Quantity: 1",
                "Direct drive blower", "List Price: $80.00" }),
            2 },
        { "a first group of 0 makes the cart one fan", ClipboardSource::Cart,
            { { 0, "OPTION", 1, "Screen", "", 10 }, { 3, "BLOWERS", 2, "DD-9", "", 100 },
                { 4, "BLOWERS", 1, "RBI-14", "", 50 }, { 4, "OPTION", 1, "Guard", "", 5 } },
            Lines({ "Quantity: 2", "Direct drive blower", "Options/Accessories", "\tScreen", "\tGuard",
                "List Price: $265.00" }),
            1 },
        { "workbench is one fan whatever its groups", ClipboardSource::Workbench,
            { { 5, "BLOWERS", 2, "DD-9", "", 100 }, { 6, "MOTORS", 2, "1/2 HP motor", "M-HALF-1PH", 40 },
                { 0, "OPTION", 1, "Guard", "", 5 } },
            Lines({ "Quantity: 2", "Direct drive blower", "1/2 HP TEFC 1 Phase 115/230 Volts",
                "Options/Accessories", "\tGuard", "List Price: $285.00" }),
            1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source picks the table to fill, so a build that read the wrong one would miss the
        // case's rows.
        const QString table = c.source == ClipboardSource::Cart ? "Order Details" : "Group Cursor";
        // Only this project's lines go, which keeps the other project's cart line from the setup
        // in place for each case.
        mDb->execute(QStringLiteral("delete from [Order Details] where [Order ID]=?"), { kOrder });
        // The bench is emptied for both projects, so the other project's line has to be put back
        // in each round.
        mDb->execute(QStringLiteral("delete from [Group Cursor]"));
        for (const Row& row : c.rows)
            line(table, kOrder, row);
        // The bench of another project is never described.
        line("Group Cursor", kOtherOrder, { 1, "BLOWERS", 4, "RBI-14", "", 999 });
        const ClipboardFans fans = BuildClipboardFans(*mDb, kOrder, c.source);
        // The whole text is compared, so line breaks, tabs, prices and the order of fans are
        // checked together.
        EXPECT_EQ(fans.text, c.text);
        EXPECT_EQ(fans.fans, c.fans);
    }
}

TEST_F(ClipboardTextTest, TotalIsTheSumOfTheFansListPrices)
{
    // Two groups are needed, since a single fan would get no total line.
    line("Order Details", kOrder, { 1, "BLOWERS", 3, "RBI-14", "", 0.1 });
    line("Order Details", kOrder, { 2, "BLOWERS", 3, "RBI-14", "", 0.2 });
    const ClipboardFans fans = BuildClipboardFans(*mDb, kOrder, ClipboardSource::Cart);
    // Fixed point: 0.3 + 0.6 exactly, where doubles would not make 0.9.
    EXPECT_EQ(fans.total, Currency::fromRaw(9000));
    // Currency keeps four decimals, so raw 9000 is 0.90, and the text shows two of them.
    EXPECT_TRUE(fans.text.endsWith("\r\nTotal List Price: $0.90\r\n"));
}

// The setup's item of another maker belongs to this very project, at 4 x 250, and still yields
// neither text nor a fan.
TEST_F(ClipboardTextTest, NoRowsGiveNoText)
{
    for (ClipboardSource source : { ClipboardSource::Cart, ClipboardSource::Workbench }) {
        const ClipboardFans fans = BuildClipboardFans(*mDb, kOrder, source);
        EXPECT_TRUE(fans.text.isEmpty());
        EXPECT_EQ(fans.fans, 0);
    }
}

TEST_F(ClipboardTextTest, ADatabaseFailureThrows)
{
    // The line must be a motor with a code, so that the build has to read [Motors].
    line("Order Details", kOrder, { 1, "MOTORS", 1, "1/2 HP motor", "M-HALF-1PH", 10 });
    mDb->execute(QStringLiteral("drop table [Motors]"));
    // A motor absent from the catalogue falls back to its item name, but a failed query must not
    // be taken for that: it has to reach the caller.
    EXPECT_THROW(BuildClipboardFans(*mDb, kOrder, ClipboardSource::Cart), platform::DbError);
}

} // namespace
