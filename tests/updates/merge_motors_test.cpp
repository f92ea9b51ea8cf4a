// The merge steps of motors, drives, mounting and the tables replaced whole on small database
// pairs: the local rows after each step and its log entries, word for word.

#include "rules_fixture.h"

#include "platform/db_error.h"

#include <functional>
#include <gtest/gtest.h>

using rules_fixture::RulesPair;

namespace {

const QVariant kNull;

const QStringList kProductTables = { "Bathroom Fans", "Bucket Fans", "BLQ Fans", "Korvim Fans", "BSZ Fans",
    "HVLS Fans", "Industrial Ceiling Fans", "Inline Fans" };

// One row in every product table of the update, its model named after the table.
void fillUpdateProducts(RulesPair& pair)
{
    for (const QString& table : kProductTables)
        pair.toUpdate(
            table, { "Series", "Model", "Order" }, { { "PRD", table.left(3).toUpper() + "-1", 1 } });
}

} // namespace

TEST(MergeMotors, DuplicatesGoThenRowsMergeAndVanishedMotorsGo)
{
    RulesPair pair;
    const QStringList columns = { "Part Number", "Description", "HP", "TEFC", "US Price" };
    pair.toLocal("Motors", columns,
        { { "M-1", "Motor one", 1, 0, 200 }, { "M-1", "Motor one copy", 1, 0, 200 },
            { kNull, "No code", 1, 0, 10 }, { "M-3", "Retired", 2, 0, 300 }, { "M-4", "Gone", 3, 0, 400 },
            { "", "Empty code", 1, 0, 10 } });
    pair.toUpdate("Motors", columns + QStringList { "Obsolete" },
        { { "M-1", "Motor one", 1, -1, 250, 0 }, { "M-3", "Retired", 2, 0, 300, -1 },
            { "M-2", "Motor two", 2, 0, 220, kNull } });

    const QStringList entries
        = pair.run({ DeleteLocalDuplicateMotors, MergeMotors, DeleteMotorsMissingFromUpdate });

    // Motors without a part number go with the duplicates, silently; so does an obsolete motor.
    EXPECT_EQ(entries,
        QStringList({ "Motor: Updated M-1 TEFC: True", "Motor: Updated M-1 US Price: 250", "Motor: AddedM-2",
            "Motor: DeletedM-4" }));
    EXPECT_EQ(pair.dump("select [Part Number], Description, TEFC, [US Price] from Motors order by rowid"),
        QStringList({ "M-1|Motor one|-1|250", "M-2|Motor two|0|220" }));
}

TEST(MergeMotors, ObsoleteRowWithCraftedValueDeletesOnlyItsOwnRows)
{
    struct Case {
        const char* name;
        QString table;
        QList<QVariantList> local; // part numbers
        QList<QVariantList> update; // part number, obsolete
        rules_fixture::Step step;
        int remaining;
    };
    const QList<Case> cases = {
        { "motor", "Motors", { { "M-1" }, { "M-2" } }, { { "M-1' or '1'='1", -1 } }, MergeMotors, 2 },
        { "mounting", "Mounting", { { "100" }, { "200" } }, { { "100' or '1'='1", -1 } }, MergeMounting, 2 },
        { "apostrophe in a motor", "Motors", { { "O'Neil" }, { "M-2" } }, { { "O'Neil", -1 } }, MergeMotors,
            1 },
        { "apostrophe in a mounting", "Mounting", { { "MT'1" }, { "200" } }, { { "MT'1", -1 } },
            MergeMounting, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesPair pair;
        pair.toLocal(c.table, { "Part Number" }, c.local);
        pair.toUpdate(c.table, { "Part Number", "Obsolete" }, c.update);
        EXPECT_EQ(pair.run({ c.step }), QStringList());
        EXPECT_EQ(pair.local->scalar(QStringLiteral("select count(*) from [%1]").arg(c.table)).toInt(),
            c.remaining);
    }
}

TEST(MergeVfds, DrivesOfOnePartNumberAreKeptOrDeletedEachByItself)
{
    RulesPair pair;
    const QStringList columns = { "Part Number", "Make", "HP", "Voltage Out", "Phase In", "US Price" };
    pair.toLocal("VFDs", columns,
        { { "VFD-1", "Drivex", 1, 230, 3, 800 }, { "VFD-1", "Drivex", 1, 208, 3, 780 },
            { "VFD-2", "Drivex", 2, 230, kNull, 900 }, { "VFD-3", "Drivex", 3, kNull, 1, 990 } });
    pair.toUpdate("VFDs", columns,
        { { "VFD-1", "Drivex", 1, 230, 3, 850 }, { "vfd-1", "Drivex", 1, 460, 3, 870 },
            { "VFD-2", "Drivex", 2, 230, kNull, 950 }, { "VFD-3", "Drivex", 3, "", 1, 995 } });

    const QStringList entries = pair.run({ MergeVfds, DeleteVfdsMissingFromUpdate });

    // An empty phase or voltage reads 0 on both sides, so those drives are found again.
    EXPECT_EQ(entries,
        QStringList({ "VFD: Updated VFD-1 US Price: 850", "VFD: Addedvfd-1",
            "VFD: Updated VFD-2 US Price: 950", "VFD: Updated VFD-3 US Price: 995", "VFD: DeletedVFD-1" }));
    EXPECT_EQ(
        pair.dump("select [Part Number], [Voltage Out], [Phase In], [US Price] from VFDs order by rowid"),
        QStringList({ "VFD-1|230|3|850", "VFD-2|230|<null>|950", "VFD-3|<null>|1|995", "vfd-1|460|3|870" }));
}

TEST(MergeMounting, ComparesFourNumbersAndKeepsTheUpdatesPartNumberText)
{
    RulesPair pair;
    const QStringList columns = { "Part Number", "Minimum HP", "Maximum HP", "US Price", "Canada Price" };
    pair.toLocal("Mounting", columns,
        { { "100", 1, 5, 50, 60 }, { "200", 1, 5, 70, 80 }, { "300", 1, 5, 30, 40 },
            { "400", 2, 3, 10, 12 } });
    pair.toUpdate("Mounting", columns + QStringList { "Obsolete" },
        { { "100", "1", 5, 50, 60, 0 }, { "200", 1, 5, 75, 80, 0 }, { "300", 0, 0, 0, 0, -1 },
            { "00123", 2, 10, 90, 99, kNull }, { "MT-7'A", "2.5 HP", 10, 95, 105, 0 } });
    pair.local->execute("create temp table writes ([Part Number] TEXT)");
    pair.local->execute("create temp trigger mounting_written after update on main.Mounting "
                        "begin insert into writes values (new.[Part Number]); end");

    // Twice: the added rows are found again by their part number text, not added anew.
    EXPECT_EQ(pair.run({ MergeMounting, MergeMounting }), QStringList());

    // Only the row whose numbers changed was rewritten; a row the update lacks stays.
    EXPECT_EQ(pair.dump("select [Part Number] from temp.writes"), QStringList({ "200" }));
    EXPECT_EQ(pair.dump("select [Part Number], [Minimum HP], [Maximum HP], [US Price], [Canada Price] "
                        "from Mounting order by rowid"),
        QStringList({ "100|1|5|50|60", "200|1|5|75|80", "400|2|3|10|12", "00123|2|10|90|99",
            "MT-7'A|2.5|10|95|105" }));
}

TEST(ReplaceTables, VolumePricingAndCrossReferenceHoldExactlyTheUpdatesRows)
{
    RulesPair pair;
    const QStringList volume
        = { "Part Number", "Canada Pricing", "Minimum Quantity", "Maximum Quantity", "Price" };
    const QStringList cross = { "Number", "Tarno Series", "Manufacturer", "Manufacturer Series", "Notes" };
    pair.toLocal("Volume Pricing", volume, { { "OLD-1", 0, 1, 5, 99 }, { "OLD-2", -1, 1, 5, 98 } });
    pair.toLocal("Cross Reference", cross, { { 7, "OLD", "Other", "X", "gone" } });
    pair.toUpdate("Volume Pricing", volume,
        { { kNull, -1, "5 units", 10, 9.5 }, { "VP-1", 0, 1, 9, 12.5 }, { "VP-1", kNull, 10, 99, 11 } });
    pair.toUpdate("Cross Reference", cross,
        { { 3, "BRK", "Airco", "AX", kNull }, { 1, "RNG", kNull, "R-200", "Same wheel" },
            { 2, "BRK", "Fanco", "F'9", "" } });

    EXPECT_EQ(pair.run({ ReplaceVolumePricing, ReplaceCrossReference }), QStringList());

    // Texts joined with nothing (Null becomes empty), numbers by their leading digits, the
    // Canada flag and the notes as they stand; the cross reference in number order.
    EXPECT_EQ(pair.dump("select * from [Volume Pricing] order by rowid"),
        QStringList({ "|-1|5|10|9.5", "VP-1|0|1|9|12.5", "VP-1|<null>|10|99|11" }));
    EXPECT_EQ(pair.dump("select * from [Cross Reference] order by rowid"),
        QStringList({ "1|RNG||R-200|Same wheel", "2|BRK|Fanco|F'9|", "3|BRK|Airco|AX|<null>" }));
}

TEST(ReplaceTables, ProductTablesAreReplacedOrCreatedAndInlineFansGetShade)
{
    RulesPair pair;
    pair.local->execute("drop table main.[Korvim Fans]");
    // A downloaded table definition may hold anything: a declared type that is no plain type
    // name must not reach the local CREATE statement as written.
    pair.local->execute("drop table upd.[Korvim Fans]");
    pair.local->execute("create table upd.[Korvim Fans] ([Series] TEXT(50) COLLATE NOCASE, "
                        "[Model] \"TEXT) , [Evil] TEXT\", [Order] LONG, [RPM] DOUBLE)");
    pair.local->execute("alter table main.[Inline Fans] drop column Shade");
    pair.toLocal("Bathroom Fans", { "Series", "Model", "CFM_0", "Watts" }, { { "OLD", "OLD-1", 1, 1 } });
    // The update's [Bathroom Fans] lists its columns in another order: they pair by name.
    pair.local->execute("drop table upd.[Bathroom Fans]");
    pair.local->execute("create table upd.[Bathroom Fans] ([Watts] DOUBLE, [Model] TEXT(50) COLLATE NOCASE, "
                        "[CFM_0] DOUBLE, [Series] TEXT(50) COLLATE NOCASE, [Order] LONG)");
    fillUpdateProducts(pair);
    pair.local->execute("update upd.[Bathroom Fans] set Watts=18, CFM_0=80");
    pair.local->execute("update upd.[Inline Fans] set Shade=-1");

    EXPECT_EQ(pair.run({ ReplaceProductTables }), QStringList());

    for (const QString& table : kProductTables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(
            pair.dump(
                QStringLiteral("select Series, Model from main.%1 order by rowid").arg(QuotedName(table))),
            QStringList({ "PRD|" + table.left(3).toUpper() + "-1" }));
    }
    EXPECT_EQ(pair.dump("select Series, Model, CFM_0, Watts from main.[Bathroom Fans]"),
        QStringList({ "PRD|BAT-1|80|18" }));
    EXPECT_EQ(pair.dump("select Model, Shade from main.[Inline Fans]"), QStringList({ "INL-1|-1" }));
    // The created table has the update's columns, its texts compared without regard to case.
    EXPECT_EQ(pair.local->columnNames("Korvim Fans"),
        pair.dump("select name from pragma_table_info('Korvim Fans', 'upd') order by cid"));
    EXPECT_EQ(pair.local->columnDeclaredType("Korvim Fans", "Model"), QStringLiteral("TEXT"));
    EXPECT_EQ(
        pair.dump("select Model from main.[Korvim Fans] where Model='kor-1'"), QStringList({ "KOR-1" }));
}

TEST(ReplaceTables, ProductTableMismatchEndsTheStep)
{
    const QList<std::pair<const char*, std::function<void(RulesPair&)>>> cases = {
        { "a product table missing from the update",
            [](RulesPair& p) { p.local->execute("drop table upd.[HVLS Fans]"); } },
        { "an update column the local table lacks",
            [](RulesPair& p) {
                p.local->execute("alter table upd.[Bucket Fans] add column [Colour Code] TEXT(50)");
            } },
        { "a local database without [Inline Fans]",
            [](RulesPair& p) { p.local->execute("drop table main.[Inline Fans]"); } },
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        RulesPair pair;
        fillUpdateProducts(pair);
        damage(pair);
        EXPECT_THROW(pair.run({ ReplaceProductTables }), platform::DbError);
    }
}
