// The merge steps of blowers, the option index and platforms on small database pairs: the local
// rows after each step and its log entries, word for word.

#include "rules_fixture.h"
#include "shell/motor_platform.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using rules_fixture::RulesPair;

namespace {

const QVariant kNull;

const QStringList kBlowerColumns = { "Series", "Model", "Description", "Part Number", "US Price" };
const QStringList kIndexColumns = { "Series", "Model", "Part Number", "Reference" };

QString indexRows()
{
    return QStringLiteral("select [Option Index ID], Series, Model, [Part Number], Reference, "
                          "[US Price] from [Option Index] order by rowid");
}

} // namespace

TEST(MergeBlowers, DuplicatesGoThenRowsMergeAndVanishedBlowersGo)
{
    RulesPair pair;
    pair.toLocal("Blowers", kBlowerColumns,
        { { "BRK", "BRK-1", "First", "B-100", 100 }, { "BRK", "BRK-1", "Second", "B-100", 100 },
            { "BRK", "BRK-2", "Old", "B-200", 200 }, { "BRK", "BRK-1", "Third", "B-100", 100 },
            { "BRK", "BRK-3", "Gone", "B-300", 300 }, { "BRK", "BRK-4", "Retired", "B-400", 400 },
            { "BRK", "BRK-9", "No code", "", 900 } });
    pair.toUpdate("Blowers", kBlowerColumns + QStringList { "Obsolete" },
        { { "BRK", "BRK-1", "First", "B-100", 100, 0 }, { "BRK", "BRK-4", "Retired", "B-400", 400, -1 },
            { "BRK", "BRK-2", "New", "B-200", 210, 0 }, { "RNG", "RNG-12", "Ring", "B-500", 500, kNull },
            { "RNG", "RNG-7", "Apostrophe", "O'Brien-7", 70, 0 } });

    const QStringList entries
        = pair.run({ DeleteLocalDuplicateBlowers, MergeBlowers, DeleteBlowersMissingFromUpdate });

    EXPECT_EQ(entries,
        QStringList({ "Duplicate Blower Deleted: B-100", "Duplicate Blower Deleted: B-100",
            "Blower: Updated B-200 Description: New", "Blower: Updated B-200 US Price: 210",
            "Blower: Added RNG RNG-12 B-500", "Blower: Added RNG RNG-7 O'Brien-7",
            "Blower: DeletedBRK/BRK-3 B-300", "Blower: DeletedBRK/BRK-9 " }));
    // The first row of a part number stays with its counter; the blower without a part number
    // outlives the duplicate scan and goes only because the update lacks it.
    EXPECT_EQ(pair.dump("select [Blower ID], Series, Model, Description, [Part Number], [US Price] "
                        "from Blowers order by rowid"),
        QStringList({ "1|BRK|BRK-1|First|B-100|100", "3|BRK|BRK-2|New|B-200|210",
            "8|RNG|RNG-12|Ring|B-500|500", "9|RNG|RNG-7|Apostrophe|O'Brien-7|70" }));
}

TEST(MergeBlowers, ObsoleteRowWithCraftedValueDeletesOnlyItsOwnRows)
{
    struct Case {
        const char* name;
        QString table;
        QStringList columns;
        QList<QVariantList> local;
        QList<QVariantList> update; // each with [Obsolete] last
        rules_fixture::Step step;
        int remaining;
    };
    const QList<Case> cases = {
        { "blower part number", "Blowers", { "Series", "Model", "Part Number" },
            { { "BRK", "BRK-1", "B-1" }, { "BRK", "BRK-2", "B-2" } },
            { { "BRK", "BRK-1", "B-1' or '1'='1", -1 } }, MergeBlowers, 2 },
        { "option index model", "Option Index", kIndexColumns,
            { { "S1", "M1", "P1", "R1" }, { "S1", "M2", "P2", "R1" } },
            { { "S1", "M1' or '1'='1", "P1", "R1", -1 } }, MergeOptionIndex, 2 },
        { "option index series", "Option Index", kIndexColumns,
            { { "S1", "", "P1", "R1" }, { "S2", "", "P2", "R1" } }, { { "S1' or ''='", "", "P1", "R1", -1 } },
            MergeOptionIndex, 2 },
        { "option index reference", "Option Index", kIndexColumns,
            { { "S1", "M1", "P1", "R1" }, { "S1", "M1", "P2", "R2" } },
            { { "S1", "M1", "P1", "R1' or '1'='1", -1 } }, MergeOptionIndex, 2 },
        { "the apostrophe is a character like any other", "Blowers", { "Series", "Model", "Part Number" },
            { { "BRK", "BRK-1", "O'Brien" }, { "BRK", "BRK-2", "B-2" } },
            { { "BRK", "BRK-1", "O'Brien", -1 } }, MergeBlowers, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesPair pair;
        pair.toLocal(c.table, c.columns, c.local);
        pair.toUpdate(c.table, c.columns + QStringList { "Obsolete" }, c.update);
        EXPECT_EQ(pair.run({ c.step }), QStringList());
        EXPECT_EQ(pair.local->scalar(QStringLiteral("select count(*) from [%1]").arg(c.table)).toInt(),
            c.remaining);
    }
}

TEST(MergeOptionIndex, CleanUpsDropKeylessRowsAndDuplicateKeys)
{
    RulesPair pair;
    pair.toLocal("Option Index", kIndexColumns,
        { { kNull, kNull, "P0", "R0" }, { "", kNull, "P0", "R0" }, { kNull, "  ", "P1", "R1" },
            { "S1", "M1", "AB", "CD" }, { "S1", "M1", "ABC", "D" }, { "S1", "M1AB", "P5", "R5" },
            { "S1M1", "AB", "P5", "R5" }, { "S1", "M1", "P9", "R9" }, { "S1", "M1", "P9", "R9" },
            { "S1", "M1", "p9", "R9" } });

    const QStringList entries
        = pair.run({ DeleteOptionIndexWithoutModelAndSeries, DeleteLocalDuplicateOptionIndex });

    // Only a row equal to the one before in all four values goes: "AB"+"CD" and "ABC"+"D", or
    // "S1"+"M1AB" and "S1M1"+"AB", are different rows whose letters merely join alike. The scan
    // compares with case, so "p9" is a row of its own; the entry joins the four values.
    EXPECT_EQ(entries, QStringList({ "Duplicate Option Index Deleted: P9R9S1M1" }));
    EXPECT_EQ(pair.dump("select Series, Model, [Part Number], Reference from [Option Index] order by rowid"),
        QStringList({ "<null>|  |P1|R1", "S1|M1|AB|CD", "S1|M1|ABC|D", "S1|M1AB|P5|R5", "S1M1|AB|P5|R5",
            "S1|M1|P9|R9", "S1|M1|p9|R9" }));
}

TEST(MergeOptionIndex, MatchesTrimmedKeysByModelOrSeriesAndObsoleteRowsClearAReference)
{
    RulesPair pair;
    const QStringList columns = kIndexColumns + QStringList { "US Price" };
    pair.toLocal("Option Index", columns,
        { { "S1", "M1", "P1", "R1", 10 }, { "S1", "M2", "P5", "R3", 11 }, { "S1", "M2", "P6", "R3", 12 },
            { "S1", "M3", "P7", "R3", 13 }, { "S2", "", "P8", "R4", 14 }, { "S1", "M1", "P9", "  ", 15 },
            { "", "M4", "P4", "R3", 16 } });
    // An obsolete row of no model and no series clears no reference of a model without a series.
    pair.toUpdate("Option Index", columns + QStringList { "Obsolete" },
        { { "S3", "M9", "P10", "R5", 30, 0 }, { "S2", kNull, "P8", "R4", 20, 0 },
            { "S1", "M2", "P5", "R3 ", 11, -1 }, { "s1", "m1", " P1", "R1  ", 12, 0 },
            { "", kNull, "P4", "R3", 40, -1 } });
    const QString indexes = QStringLiteral(
        "select name, sql from sqlite_master where type='index' and tbl_name='Option Index' order by name");
    const QStringList layout = pair.dump(indexes);
    ASSERT_FALSE(layout.isEmpty());

    const QStringList entries = pair.run({ MergeOptionIndex });

    // Walked by series, model and reference; the trailing blanks of the update's reference
    // replace the local one's; a Null model writes no entry.
    EXPECT_EQ(entries,
        QStringList({ "Option Index: Updated  P1/R1   Series: s1", "Option Index: Updated  P1/R1   Model: m1",
            "Option Index: Updated  P1/R1   Part Number:  P1",
            "Option Index: Updated  P1/R1   Reference: R1  ", "Option Index: Updated  P1/R1   US Price: 12",
            "Option Index: Updated P8/R4 US Price: 20", "Option Index: Added: P10/R5 S3/M9" }));
    EXPECT_EQ(pair.dump(indexRows()),
        QStringList({ "1|s1|m1| P1|R1  |12", "4|S1|M3|P7|R3|13", "5|S2|<null>|P8|R4|20", "7||M4|P4|R3|16",
            "8|S3|M9|P10|R5|30" }));
    // The step leaves the local layout as it found it.
    EXPECT_EQ(pair.dump(indexes), layout);
}

TEST(MergeOptionIndex, RepeatedRowsPerModelOrSeriesGo)
{
    RulesPair pair;
    pair.toLocal("Option Index", kIndexColumns,
        { { "S1", "M1", "P1", "R1" }, { "S2", "M1", "P1", "R1" }, { "S3", kNull, "P2", "R2" },
            { "S3", "", "P2", "R2" }, { "S4", "M5", "P3", "R3" }, { "S4", "M5", "P3", "R4" },
            { "S5", " ", "P2", "R2" } });

    const QStringList entries = pair.run({ DeleteRepeatedOptionIndex });

    // A model keeps an option under a reference once whatever the series; without a model the
    // series counts.
    EXPECT_EQ(entries,
        QStringList(
            { "Option Index: Deleted by Series P2/R2 S3", "Option Index: Deleted by ModelP1/R1 M1" }));
    EXPECT_EQ(pair.dump("select Series, Model, [Part Number], Reference from [Option Index] order by rowid"),
        QStringList({ "S1|M1|P1|R1", "S3|<null>|P2|R2", "S4|M5|P3|R3", "S4|M5|P3|R4", "S5| |P2|R2" }));
}

TEST(MergeOptionIndex, RowsTheUpdateLacksGoMatchedBySeriesWheneverThereIsOne)
{
    RulesPair pair;
    pair.toUpdate("Option Index", kIndexColumns,
        { { "S1", "M1", "P1", "R1" }, { "S1", "M2", "P2", "R2" }, { kNull, "", "P4", "R4" } });
    pair.toLocal("Option Index", kIndexColumns,
        { { "s1", "m1", "p1", "r1" }, { "S9", "M1", "P1", "R1" }, { kNull, "M2", " P2 ", "R2" },
            { "", "M3", "P3", "R3" }, { kNull, kNull, "P4", "R4" } });

    const QStringList entries = pair.run({ DeleteOptionIndexMissingFromUpdate });

    EXPECT_EQ(
        entries, QStringList({ "Option Index: Deleted P1/R1 M1/S9", "Option Index: Deleted P3/R3 M3/" }));
    EXPECT_EQ(pair.dump("select Series, Model, [Part Number], Reference from [Option Index] order by rowid"),
        QStringList({ "s1|m1|p1|r1", "<null>|M2| P2 |R2", "<null>|<null>|P4|R4" }));
}

// A local row without a reference matches an update row whose reference is empty: such a row
// cannot be found through the index of model and reference, and is not deleted for it.
TEST(MergeOptionIndex, ARowWithoutAReferenceMatchesAnEmptyReferenceInTheUpdate)
{
    RulesPair pair;
    pair.toUpdate("Option Index", kIndexColumns, { { "", "M2", "P2", "" }, { "S1", "M1", "P1", "R1" } });
    pair.toLocal("Option Index", kIndexColumns,
        { { kNull, "m2", " p2", kNull }, { kNull, "M3", "P2", kNull }, { "s1", "M9", "P1 ", "r1" },
            { "S1", "M1", "P1", "R2" } });

    const QStringList entries = pair.run({ DeleteOptionIndexMissingFromUpdate });

    EXPECT_EQ(entries, QStringList({ "Option Index: Deleted P2/ M3/", "Option Index: Deleted P1/R2 M1/S1" }));
    EXPECT_EQ(pair.dump("select Series, Model, [Part Number], Reference from [Option Index] order by rowid"),
        QStringList({ "<null>|m2| p2|<null>", "s1|M9|P1 |r1" }));
}

TEST(MergePlatforms, MatchesAllFiveKeysAndKeepsWhatTheUpdateLacks)
{
    RulesPair pair;
    const QStringList columns = { "Series", "Model", "Platform Part Number", "Min HP", "Max HP", "US Price" };
    pair.toLocal("Platforms", columns,
        { { kNull, "BRK-1", "PL-1", 1, 5, 100 }, { "BRK", "BRK-2", "  ", 1, 2, 50 },
            { "BRK", "BRK-3", "PL-3", 1, 5, 70 } });
    pair.toUpdate("Platforms", columns,
        { { "", "brk-1", "PL-1", "1", 5, 120 }, { "BRK", "BRK-4", "PL-4", kNull, kNull, 80 },
            { "BRK", "BRK-1", "PL-1", 5, 10, 90 } });

    // Run twice: a platform without horsepower limits is found again rather than added anew.
    EXPECT_EQ(pair.run({ MergePlatforms, MergePlatforms }), QStringList());

    // Null and empty text keys match; the keys keep their local form; no entry for platforms.
    EXPECT_EQ(pair.dump("select rowid, Series, Model, [Platform Part Number], [Min HP], [Max HP], [US Price] "
                        "from Platforms order by rowid"),
        QStringList({ "1|<null>|BRK-1|PL-1|1|5|120", "3|BRK|BRK-3|PL-3|1|5|70",
            "4|BRK|BRK-4|PL-4|<null>|<null>|80", "5|BRK|BRK-1|PL-1|5|10|90" }));
}

// A model whose only platform for a motor's horsepower has no platform part number keeps it after
// every merge, at the update's price: the drives line finds it and prices it.
TEST(MergePlatforms, APlatformWithoutAPartNumberIsPricedAfterEveryMerge)
{
    RulesPair pair;
    const QStringList columns
        = { "Series", "Model", "Platform Part Number", "Min HP", "Max HP", "US Price", "Canada Price" };
    pair.toLocal("Platforms", columns, { { "785", "785-9", "", 1, 5, 40, 50 } });
    pair.toUpdate("Platforms", columns, { { "785", "785-9", kNull, 1, 5, 45, 55 } });

    for (const char* merge : { "first merge", "second merge" }) {
        SCOPED_TRACE(merge);
        pair.run({ MergePlatforms });
        const std::optional<QSqlRecord> platform = MotorPlatformOfFan(*pair.local, "785-9", "785", 3);
        ASSERT_TRUE(platform.has_value());
        EXPECT_EQ(platform->value("US Price").toDouble(), 45);
        EXPECT_EQ(platform->value("Canada Price").toDouble(), 55);
    }
}

// Without a Null among the compared values the scans read only the rows that share their model
// and part number (or, without a model, their series and part number) with another row: a row
// that repeats the one read before it must still be compared with the row right before it, which
// may share nothing with either (here P5/R9 of M1 sorts between the two P1/R1 rows of M1), and
// texts that differ only in case share a group but are not repeats.
TEST(MergeOptionIndex, RowsWithoutNullsRepeatOnlyTheRowRightBeforeThem)
{
    RulesPair pair;
    pair.toLocal("Option Index", kIndexColumns,
        { { "S1", "M1", "P1", "R1" }, { "S2", "M1", "P1", "R1" }, { "S1", "M1", "P5", "R9" },
            { "S4", "M5", "P3", "R3" }, { "S4", "M5", "p3", "R3" }, { "S3", "", "P2", "R2" },
            { "S3", " ", "P2", "R2" }, { "S6", "M7", "P8", "R8" }, { "S6", "M7", "P8", "R8" },
            { "S1", "M1", "AB", "CD" }, { "S1", "M1", "ABC", "D" }, { "S1", "M9", "P9", "R9" },
            { "S1", "M9", "P9", "R9" }, { "S1", "M9", "p9", "R9" }, { "S1", "M9", "P9", "R9" } });

    const QStringList entries = pair.run({ DeleteLocalDuplicateOptionIndex, DeleteRepeatedOptionIndex });

    EXPECT_EQ(entries,
        QStringList({ "Duplicate Option Index Deleted: P8R8S6M7", "Duplicate Option Index Deleted: P9R9S1M9",
            "Option Index: Deleted by Series P2/R2 S3" }));
    EXPECT_EQ(pair.dump("select Series, Model, [Part Number], Reference from [Option Index] order by rowid"),
        QStringList({ "S1|M1|P1|R1", "S2|M1|P1|R1", "S1|M1|P5|R9", "S4|M5|P3|R3", "S4|M5|p3|R3", "S3||P2|R2",
            "S6|M7|P8|R8", "S1|M1|AB|CD", "S1|M1|ABC|D", "S1|M9|P9|R9", "S1|M9|p9|R9", "S1|M9|P9|R9" }));
}

// The merge reads at once what each update row finds; a row that finds the local row an earlier
// row has just written compares with what that row wrote, even when it matched the row as it was,
// and rows that change nothing write nothing.
TEST(MergeOptionIndex, ARowFindingALocalRowWrittenBeforeItComparesWithWhatWasWritten)
{
    RulesPair pair;
    const QStringList columns = kIndexColumns + QStringList { "US Price" };
    pair.toLocal("Option Index", columns, { { "S1", "M1", "P1", "R1", 10 }, { "S1", "M2", "P2", "R2", 20 } });
    pair.toUpdate("Option Index", columns + QStringList { "Obsolete" },
        { { "S1", "M1", "P1", "R1", 12, 0 }, { "S1", "M1", "P1", "R1", 10, 0 },
            { "S1", "M2", "P2", "R2", 20, 0 } });

    const QStringList entries = pair.run({ MergeOptionIndex });

    EXPECT_EQ(entries,
        QStringList(
            { "Option Index: Updated P1/R1 US Price: 12", "Option Index: Updated P1/R1 US Price: 10" }));
    EXPECT_EQ(pair.dump(indexRows()), QStringList({ "1|S1|M1|P1|R1|10", "2|S1|M2|P2|R2|20" }));
}

// The option index steps find their rows in memory, and through their statements where a value
// is not plain text (here a part number holding a zero byte, which SQLite's case-blind compare
// reads only up to that byte). Both ways decide every other row alike. Each case holds one way a
// row is found or not, so that no other row's write sends the whole step to its statement.
TEST(MergeOptionIndex, RowsReadInMemoryMergeAsTheStatementsMergeThem)
{
    struct Case {
        const char* name;
        QList<QVariantList> local;
        QList<QVariantList> update;
        int entries; // of the merge read in memory
    };
    const QList<Case> cases = {
        { "blanks at either end", { { "S1", "M2", " P2", "R2", 20 } }, { { "S1", "M2", "P2 ", "R2 ", 20 } },
            2 },
        { "another case", { { "s1", "m2", "P2", "R2", 20 } }, { { "S1", "M2", "p2", "r2", 21 } }, 5 },
        // The series' own row, not the model's row before it.
        { "by series when the model is blank",
            { { "S2", "M9", "P3", "R3", 31 }, { "S2", "", "P3", "R3", 30 } },
            { { "S2", "", "P3", "R3", 35 }, { "S2", "M9", "P3", "R3", 31 } }, 1 },
        { "by series when the series has no row without a model", { { "S2", "M9", "P3", "R3", 31 } },
            { { "S2", "", "P3", "R3", 35 } }, 2 },
        { "under another rowid", { { "S1", "M1", "P1", "R1", 10 }, { "S1", "M2", "P2", "R2", 20 } },
            { { "S1", "M2", "P2", "R2", 21 }, { "S1", "M1", "P1", "R1", 10 } }, 1 },
        { "the same as its rowid's row but finding an earlier one",
            { { "S1", "M1", "P1", "R1", 10 }, { "S9", "M1", "P1", "R1", 11 } },
            { { "S5", "M5", "P5", "R5", 50 }, { "S9", "M1", "P1", "R1", 11 } }, 4 },
        { "the first of one model's rows", { { "S9", "M1", "P1", "R1", 11 }, { "S1", "M1", "P1", "R1", 10 } },
            { { "S1", "M1", "P1", "R1", 12 } }, 3 },
        { "duplicated and repeated rows",
            { { "S1", "M1", "P1", "R1", 10 }, { "S1", "M1", "P1", "R1", 10 }, { "S3", "", "P2", "R2", 5 },
                { "S3", " ", "P2", "R2", 6 } },
            { { "S1", "M1", "P1", "R1", 10 }, { "S3", "", "P2", "R2", 5 } }, 2 },
        { "missing by series, by model and by neither",
            { { "S9", "M1", "P1", "R1", 10 }, { "", "M2", "P2", "R2", 20 }, { "", "M3", "P3", "R3", 30 } },
            { { "S1", "M1", "P1", "R1", 10 }, { "", "M2", "p2 ", "R2", 20 } }, 3 },
        { "added", { { "S1", "M1", "P1", "R1", 10 } },
            { { "S1", "M1", "P1", "R1", 10 }, { "S7", "M7", "P7", "R7", 70 } }, 1 },
    };
    const QStringList columns = kIndexColumns + QStringList { "US Price" };
    const QString unreadable = QStringLiteral("P%1Z").arg(QChar(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto merged = [&](const QString& lastPart) {
            const QVariantList last { "SZ", "MZ", lastPart, "RZ", 90 };
            RulesPair pair;
            pair.toLocal("Option Index", columns, c.local + QList<QVariantList> { last });
            pair.toUpdate("Option Index", columns, c.update + QList<QVariantList> { last });
            QStringList result
                = pair.run({ DeleteOptionIndexWithoutModelAndSeries, DeleteLocalDuplicateOptionIndex,
                    MergeOptionIndex, DeleteRepeatedOptionIndex, DeleteOptionIndexMissingFromUpdate });
            const qsizetype entries = result.size();
            result << pair.dump(indexRows());
            return std::make_pair(entries, result);
        };
        const auto [entries, inMemory] = merged(QStringLiteral("PZ"));
        EXPECT_EQ(entries, c.entries) << inMemory.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(merged(unreadable).second.replaceInStrings(unreadable, QStringLiteral("PZ")), inMemory);
    }
}

// A row the update holds stays whatever its keys hold: bytes that are not UTF-8 (a Windows-1252
// "É" or "°"), numbers in an update table declared without column kinds (a number finds the row
// holding the text SQLite gives it, 1234.0 the row '1234.0'), figures written with a unit, a
// fraction or a no-break space, part numbers with blanks at either end, no key at all (a blank
// part number or reference, no model and no series). It comes to rest at the first merge and takes
// over no other row. A row the maker dropped still goes. Each case is merged twice with every
// table step, the second time changing nothing, once with every value compared in memory and once
// with a row that sends every step to its statements.
TEST(MergeMissingRows, ARowTheUpdateHoldsStaysWhateverItsKeysHold)
{
    // Each table's columns in the order of a case's values, the rows compared afterwards (all but
    // the marker row) and the marker row with %1 for its key.
    struct Table {
        const char* name;
        QString columns;
        QString rows;
        QString marker;
    };
    const QList<Table> tables = {
        { "Blowers", "[Series], [Model], [Description], [Part Number], [US Price]",
            "select Series, Model, Description, [Part Number], [US Price] from Blowers where Series <> 'Z' "
            "order by rowid",
            "'Z', 'Z', 'Z', %1, 1" },
        { "Option Index", "[Series], [Model], [Part Number], [Reference], [US Price]",
            "select Series, Model, [Part Number], Reference, [US Price] from [Option Index] where "
            "ifnull(Series, '') <> 'Z' order by rowid",
            "'Z', 'Z', %1, 'Z', 1" },
        { "Motors", "[Part Number], [Description], [US Price]",
            "select [Part Number], Description, [US Price] from Motors where Description <> 'Z' order by "
            "rowid",
            "%1, 'Z', 1" },
        { "VFDs", "[Part Number], [Make], [Phase In], [Voltage Out], [US Price]",
            "select [Part Number], Make, [Phase In], [Voltage Out], [US Price] from VFDs where Make <> 'Z' "
            "order by rowid",
            "%1, 'Z', 3, 460, 1" },
        { "Parts", "[Part Number], [Description], [US Price]",
            "select [Part Number], Description, [US Price] from Parts where Description <> 'Z' order by "
            "rowid",
            "%1, 'Z', 1" },
        { "Platforms", "[Series], [Model], [Platform Part Number], [Min HP], [Max HP], [US Price]",
            "select Series, Model, [Platform Part Number], [Min HP], [Max HP], [US Price] from Platforms "
            "where Series <> 'Z' order by rowid",
            "'Z', 'Z', %1, 1, 2, 1" },
        // The marker's own value in a column that the step does not read.
        { "Part Index", "[Series], [Model], [Part Number], [Multiplier], [Obsolete], [Exclusive]",
            "select Series, Model, [Part Number], Multiplier from [Part Index] where Series <> 'Z' order by "
            "rowid",
            "'Z', 'Z', 'Z', 1, 0, %1" },
        { "Options", "[Part Number], [Description], [Notes]",
            "select [Part Number], Description, Notes from Options where Description <> 'Z' order by rowid",
            "%1, 'Z', 'Z'" },
        { "Series", "[Series], [Notes]", "select Series, Notes from Series where Notes <> 'Z' order by rowid",
            "%1, 'Z'" },
        { "Mounting", "[Part Number], [Minimum HP], [Maximum HP], [US Price], [Canada Price]",
            "select [Part Number], [Minimum HP], [Maximum HP], [US Price] from Mounting where [Part Number] "
            "<> 'Z' order by rowid",
            "'Z', 1, 2, 1, %1" },
    };
    struct Case {
        const char* name;
        const char* table;
        QStringList local; // rows of SQL values in the order of the table's columns above
        QStringList update;
        bool untyped; // the update's table declared without column kinds
        QStringList entries;
        QStringList rows;
        QStringList obsolete = {}; // update rows after those above, marked obsolete
    };
    const QString bdd = QStringLiteral("BDD") + QChar(0xFFFD);
    const QString motor = QStringLiteral("MT318T-0025") + QChar(0xB0); // as the dump reads the byte
    const QList<Case> cases = {
        { "a reference that is not UTF-8", "Option Index", {},
            { "'', 'RX16EF3M', '20', cast(x'424444C9' as text), 5" }, false,
            { "Option Index: Added: 20/" + bdd + " /RX16EF3M" }, { "|RX16EF3M|20|" + bdd + "|5" } },
        // The local row as an earlier merge wrote it: the bytes as the program read them.
        { "a part number that is not UTF-8", "Blowers",
            { "'785', '785-9', 'Fan', cast(x'EFBFBD74EFBFBD' as text), 7" },
            { "'785', '785-9', 'Fan', cast(x'C974E9' as text), 7" }, true, {},
            { "785|785-9|Fan|" + QString(QChar(0xFFFD)) + "t" + QChar(0xFFFD) + "|7" } },
        { "a part number as a whole number", "Blowers", { "'785', '785-9', 'Fan', '1234', 7" },
            { "'785', '785-9', 'Fan', 1234, 8" }, true, { "Blower: Updated 1234 US Price: 8" },
            { "785|785-9|Fan|1234|8" } },
        { "a part number as a real", "Blowers", { "'785', '785-9', 'Fan', '1234', 7" },
            { "'785', '785-9', 'Fan', 1234.0, 7" }, true, {}, { "785|785-9|Fan|1234|7" } },
        { "a part number as a blob", "Blowers", { "'785', '785-9', 'Fan', '1234', 7" },
            { "'785', '785-9', 'Fan', x'31323334', 7" }, true, {}, { "785|785-9|Fan|1234|7" } },
        { "a model as a number", "Option Index", { "'', '12', 'P1', 'R1', 5" }, { "'', 12, 'P1', 'R1', 5" },
            true, {}, { "|12|P1|R1|5" } },
        { "a series as a number", "Option Index", { "'785', 'M1', 'P1', 'R1', 5" },
            { "785, 'M1', 'P1', 'R1', 6" }, true, { "Option Index: Updated P1/R1 US Price: 6" },
            { "785|M1|P1|R1|6" } },
        { "a part number and a reference as numbers", "Option Index", { "'S1', 'M1', '20', '7', 5" },
            { "'S1', 'M1', 20, 7, 5" }, true, {}, { "S1|M1|20|7|5" } },
        { "a motor part number as a whole number", "Motors", { "'1234', 'Motor', 7" }, { "1234, 'Motor', 8" },
            true, { "Motor: Updated 1234 US Price: 8" }, { "1234|Motor|8" } },
        { "a motor part number as a real", "Motors", { "'1234', 'Motor', 7" }, { "1234.0, 'Motor', 7" }, true,
            {}, { "1234|Motor|7" } },
        // The same bytes on both sides, the tables of the program's own kinds.
        { "a motor part number ending in a Windows-1252 byte", "Motors",
            { "cast(x'4D54333138542D30303235B0' as text), 'Motor', 7" },
            { "cast(x'4D54333138542D30303235B0' as text), 'Motor', 7" }, false, {}, { motor + "|Motor|7" } },
        { "a drive part number as a whole number", "VFDs", { "'1234', 'Drivex', 3, 460, 7" },
            { "1234, 'Drivex', 3, 460, 8" }, true, { "VFD: Updated 1234 US Price: 8" },
            { "1234|Drivex|3|460|8" } },
        // A number finds the row holding the text SQLite gives it in every keyed table, before the
        // one holding the text the program reads it as (above): found once and written once.
        { "a part held as a real", "Parts", { "'1234.0', 'Part', 7" }, { "1234.0, 'Part', 8" }, true,
            { "Part: Updated 1234 US Price: 8" }, { "1234.0|Part|8" } },
        { "a blower part number held as a real", "Blowers", { "'785', '785-9', 'Fan', '1234.0', 7" },
            { "'785', '785-9', 'Fan', 1234.0, 8" }, true, { "Blower: Updated 1234 US Price: 8" },
            { "785|785-9|Fan|1234.0|8" } },
        { "an option held as a real", "Options", { "'1234.0', 'Option', 'Old'" },
            { "1234.0, 'Option', 'New'" }, true, { "Option: Updated 1234 Notes: New" },
            { "1234.0|Option|New" } },
        { "a series held as a real", "Series", { "'1234.0', 'Old'" }, { "1234.0, 'New'" }, true,
            { "Series: Updated 1234 Notes: New" }, { "1234.0|New" } },
        { "a motor part number held as a real", "Motors", { "'1234.0', 'Motor', 7" },
            { "1234.0, 'Motor', 8" }, true, { "Motor: Updated 1234 US Price: 8" }, { "1234.0|Motor|8" } },
        { "a drive part number held as a real", "VFDs", { "'1234.0', 'Drivex', 3, 460, 7" },
            { "1234.0, 'Drivex', 3, 460, 8" }, true, { "VFD: Updated 1234 US Price: 8" },
            { "1234.0|Drivex|3|460|8" } },
        // The field copy writes the part number as the program reads it.
        { "an option index part number held as a real", "Option Index", { "'S1', 'M1', '1234.0', 'R1', 5" },
            { "'S1', 'M1', 1234.0, 'R1', 6" }, true,
            { "Option Index: Updated 1234/R1 Part Number: 1234",
                "Option Index: Updated 1234/R1 US Price: 6" },
            { "S1|M1|1234|R1|6" } },
        { "a platform part number held as a real", "Platforms", { "'785', '785-9', '1234.0', 1, 2, 40" },
            { "'785', '785-9', 1234.0, 1, 2, 45" }, true, {}, { "785|785-9|1234.0|1|2|45" } },
        { "a part index part number held as a real", "Part Index", { "'785', 'M1', '1234.0', 1, 0, ''" },
            { "'785', 'M1', 1234.0, 1.5, 0, ''", "'785', '', 1234.0, 2, 0, ''" }, true, {},
            { "785|M1|1234.0|1.5", "785||1234|2" } },
        { "a mounting part number held as a real", "Mounting", { "'1234.0', 1, 5, 100, 110" },
            { "1234.0, 1, 5, 120, 130" }, true, {}, { "1234.0|1|5|120" } },
        // An obsolete number takes the local rows holding either form of it, a current one gives its
        // values to both (the last release wrote both forms), in one merge.
        { "an obsolete blower part number held as a real", "Blowers",
            { "'785', '785-9', 'Fan', '1234.0', 7" }, {}, true, {}, {},
            { "'785', '785-9', 'Fan', 1234.0, 7" } },
        { "blower part numbers in both forms", "Blowers",
            { "'785', '785-9', 'Fan', '1234.0', 10", "'785', '785-9', 'Fan', '1234', 10",
                "'785', '785-8', 'Fan', '5678.0', 10", "'785', '785-8', 'Fan', '5678', 10" },
            { "'785', '785-8', 'Fan', 5678.0, 4321" }, true,
            { "Blower: Updated 5678 US Price: 4321", "Blower: Updated 5678 US Price: 4321" },
            { "785|785-8|Fan|5678.0|4321", "785|785-8|Fan|5678|4321" },
            { "'785', '785-9', 'Fan', 1234.0, 10" } },
        // The two rows of one part number that the field copy makes one go as repeated.
        { "option index keys in both forms", "Option Index",
            { "'S1', 'M1', 'P1', '7.0', 5", "'S1', 'M1', 'P1', '7', 5", "'S1', 'M1', '1234.0', 'R1', 5",
                "'S1', 'M1', '1234', 'R1', 5" },
            { "'S1', 'M1', 1234.0, 'R1', 6" }, true,
            { "Option Index: Updated 1234/R1 Part Number: 1234", "Option Index: Updated 1234/R1 US Price: 6",
                "Option Index: Updated 1234/R1 US Price: 6", "Option Index: Deleted by Model1234/R1 M1" },
            { "S1|M1|1234|R1|6" }, { "'S1', 'M1', 'P1', 7.0, 5" } },
        { "motor part numbers in both forms", "Motors",
            { "'1234.0', 'Motor', 10", "'1234', 'Motor', 10", "'5678.0', 'Motor', 10",
                "'5678', 'Motor', 10" },
            { "5678.0, 'Motor', 8" }, true,
            { "Motor: Updated 5678 US Price: 8", "Motor: Updated 5678 US Price: 8" },
            { "5678.0|Motor|8", "5678|Motor|8" }, { "1234.0, 'Motor', 10" } },
        { "drive part numbers in both forms", "VFDs",
            { "'5678.0', 'Drivex', 3, 460, 7", "'5678', 'Drivex', 3, 460, 7" },
            { "5678.0, 'Drivex', 3, 460, 8" }, true,
            { "VFD: Updated 5678 US Price: 8", "VFD: Updated 5678 US Price: 8" },
            { "5678.0|Drivex|3|460|8", "5678|Drivex|3|460|8" } },
        { "part numbers in both forms", "Parts",
            { "'1234.0', 'Part', 10", "'1234', 'Part', 10", "'5678.0', 'Part', 10", "'5678', 'Part', 10" },
            { "5678.0, 'Part', 8" }, true,
            { "Part: Updated 5678 US Price: 8", "Part: Updated 5678 US Price: 8" },
            { "5678.0|Part|8", "5678|Part|8" }, { "1234.0, 'Part', 10" } },
        { "platform part numbers in both forms", "Platforms",
            { "'785', '785-9', '5678.0', 1, 2, 40", "'785', '785-9', '5678', 1, 2, 40" },
            { "'785', '785-9', 5678.0, 1, 2, 45" }, true, {},
            { "785|785-9|5678.0|1|2|45", "785|785-9|5678|1|2|45" } },
        // The part index holds [Obsolete] among the columns of the case.
        { "part index part numbers in both forms", "Part Index",
            { "'785', 'M1', '1234.0', 1, 0, ''", "'785', 'M1', '1234', 1, 0, ''",
                "'785', 'M1', '5678.0', 1, 0, ''", "'785', 'M1', '5678', 1, 0, ''" },
            { "'785', 'M1', 5678.0, 1.5, 0, ''", "'785', 'M1', 1234.0, 1, -1, ''" }, true, {},
            { "785|M1|5678.0|1.5", "785|M1|5678|1.5" } },
        { "option part numbers in both forms", "Options",
            { "'1234.0', 'Option', 'Old'", "'1234', 'Option', 'Old'", "'5678.0', 'Option', 'Old'",
                "'5678', 'Option', 'Old'" },
            { "5678.0, 'Option', 'New'" }, true,
            { "Option: Updated 5678 Notes: New", "Option: Updated 5678 Notes: New" },
            { "5678.0|Option|New", "5678|Option|New" }, { "1234.0, 'Option', 'Old'" } },
        { "series in both forms", "Series",
            { "'1234.0', 'Old'", "'1234', 'Old'", "'5678.0', 'Old'", "'5678', 'Old'" }, { "5678.0, 'New'" },
            true, { "Series: Updated 5678 Notes: New", "Series: Updated 5678 Notes: New" },
            { "5678.0|New", "5678|New" }, { "1234.0, 'Old'" } },
        { "mounting part numbers in both forms", "Mounting",
            { "'1234.0', 1, 5, 100, 110", "'1234', 1, 5, 100, 110", "'5678.0', 1, 5, 100, 110",
                "'5678', 1, 5, 100, 110" },
            { "5678.0, 1, 5, 120, 130" }, true, {}, { "5678.0|1|5|120", "5678|1|5|120" },
            { "1234.0, 1, 5, 100, 110" } },
        // An earlier release may have written each key of one row in another form: every
        // combination of the forms finds its row, which takes the update's values, is kept, and is
        // neither added again nor deleted as one the update lacks.
        { "platform keys in mixed forms", "Platforms",
            { "'785', '1234.0', '5678', 1, 2, 40", "'785', '1234', '5678.0', 1, 2, 40" },
            { "'785', 1234.0, 5678.0, 1, 2, 45" }, true, {},
            { "785|1234.0|5678|1|2|45", "785|1234|5678.0|1|2|45" } },
        { "a platform without a part number, its series and model in mixed forms", "Platforms",
            { "'785.0', '12', '', 1, 2, 40" }, { "785.0, 12.0, '', 1, 2, 45" }, true, {},
            { "785.0|12||1|2|45" } },
        { "part index keys in mixed forms", "Part Index",
            { "'785', '1234.0', '5678', 1, 0, ''", "'785.0', '', '8765', 1, 0, ''",
                "'785', '4321', '9999.0', 1, 0, ''" },
            { "'785', 1234.0, 5678.0, 1.5, 0, ''", "785.0, '', 8765.0, 2, 0, ''",
                "'785', 4321.0, 9999.0, 1, -1, ''" },
            true, {}, { "785|1234.0|5678|1.5", "785.0||8765|2" } },
        { "option index keys in mixed forms", "Option Index",
            { "'S1', '1234.0', '5678', 'R1', 5", "'S1', '1234', '5678.0', 'R1', 5" },
            { "'S1', 1234.0, 5678.0, 'R1', 6" }, true,
            { "Option Index: Updated 5678/R1 Model: 1234", "Option Index: Updated 5678/R1 US Price: 6",
                "Option Index: Updated 5678/R1 Part Number: 5678",
                "Option Index: Updated 5678/R1 US Price: 6", "Option Index: Deleted by Model5678/R1 1234" },
            { "S1|1234|5678|R1|6" } },
        // Matched by series, as the pass over the rows the update lacks matches them.
        { "option index series and part number in mixed forms under another model", "Option Index",
            { "'785.0', 'M9', '5678', 'R1', 5" }, { "785.0, 'M1', 5678.0, 'R1', 6" }, true,
            { "Option Index: Added: 5678/R1 785/M1" }, { "785.0|M9|5678|R1|5", "785|M1|5678|R1|6" } },
        // The look-up reads a Null as an empty text: the blower it adds is the update's.
        { "a blower without a part number", "Blowers", {}, { "'785', '785-9', 'Fan', null, 7" }, false,
            { "Blower: Added 785 785-9 " }, { "785|785-9|Fan||7" } },
        // A row without a reference or part number is added once and found again: the clean-ups of
        // local rows without one keep the rows the update holds, and a Null reads as an empty text.
        // A local row without one that the update lacks still goes.
        { "an option without a reference", "Option Index", { "'S1', 'M3', 'P3', '', 5" },
            { "'S1', 'M1', 'P1', null, 5", "'S1', 'M2', 'P2', '  ', 5" }, false,
            { "Option Index: Added: P1/ S1/M1", "Option Index: Added: P2/   S1/M2" },
            { "S1|M1|P1|<null>|5", "S1|M2|P2|  |5" } },
        { "an option without a part number", "Option Index", {}, { "'S1', 'M1', null, 'R1', 5" }, false,
            { "Option Index: Added: /R1 S1/M1" }, { "S1|M1|<null>|R1|5" } },
        // The duplicate scan before the motors keeps one local motor without a part number when the
        // update holds one.
        { "a motor without a part number", "Motors", { "null, 'Old', 6", "'', 'Older', 5" },
            { "'', 'Motor', 7" }, false,
            { "Motor: Updated  Description: Motor", "Motor: Updated  US Price: 7" }, { "<null>|Motor|7" } },
        { "a platform whose horsepower limits are not numbers", "Platforms", {},
            { "'785', '785-9', 'PL-1', '2.5 HP', '5 HP', 40" }, false, {}, { "785|785-9|PL-1|2.5|5|40" } },
        // Figures read by their leading number wherever the merge compares or writes them: the drive
        // the update holds is added once and kept, the one the maker dropped goes.
        { "a drive's input phase written with its unit", "VFDs",
            { "'VFD-N005-230-3', 'Drivex', 3, 230, 700", "'VFD-GONE', 'Drivex', 3, 460, 500" },
            { "'VFD-N005-230-3', 'Drivex', '1 ph', 230, 720" }, false,
            { "VFD: AddedVFD-N005-230-3", "VFD: DeletedVFD-N005-230-3", "VFD: DeletedVFD-GONE" },
            { "VFD-N005-230-3|Drivex|1|230|720" } },
        { "a drive's figures as a fraction and with a unit", "VFDs",
            { "'VFD-N005-460-1', 'Drivex', 1, 460, 700" },
            { "'VFD-N005-460-1', 'Drivex', '1/2', '460 V', 720" }, false,
            { "VFD: Updated VFD-N005-460-1 US Price: 720" }, { "VFD-N005-460-1|Drivex|1|460|720" } },
        { "a drive's input phase after a no-break space on both sides", "VFDs",
            { "'VFD-N005-230-3', 'Drivex', char(160) || '3', 230, 700" },
            { "'VFD-N005-230-3', 'Drivex', char(160) || '3', 230, 720" }, false,
            { "VFD: Updated VFD-N005-230-3 Phase In: 3", "VFD: Updated VFD-N005-230-3 US Price: 720" },
            { "VFD-N005-230-3|Drivex|3|230|720" } },
        { "a platform's horsepower limit after a no-break space", "Platforms",
            { "'785', '785-9', 'PL-1', 5, 10, 40" }, { "'785', '785-9', 'PL-1', 5, char(160) || '10', 45" },
            false, {}, { "785|785-9|PL-1|5|10|45" } },
        // A part number of a model is read trimmed on both sides: found again as the update writes
        // it, and an obsolete one deletes the local row with or without the blanks. A multiplier is
        // read as every figure is.
        { "a part number with blanks at either end", "Part Index",
            { "'785', 'M1', 'BELT-9 ', 1, 0, ''", "'785', 'M1', 'BELT-7', 1, 0, ''" },
            { "'785', 'M1', 'BELT-9 ', 1.25, 0, ''", "'785', 'M1', 'BELT-7 ', 1, -1, ''",
                "'785', 'M2', ' BELT-9', char(160) || '1.5', 0, ''" },
            false, {}, { "785|M1|BELT-9 |1.25", "785|M2| BELT-9|1.5" } },
        // No model and no series: the row sets no other model's multiplier but its own. A row without
        // a part number is kept by the clean-up of local rows without one, which the update lacks
        // goes.
        { "a part of no model and no series", "Part Index",
            { "'', 'M1', 'BELT-9', 1, 0, ''", "'785', 'M4', '', 4, 0, ''" },
            { "'', '', 'BELT-9', 2, 0, ''", "'', 'M1', 'BELT-9', 1.5, 0, ''", "'785', 'M3', '  ', 3, 0, ''" },
            false, {}, { "|M1|BELT-9|1.5", "||BELT-9|2", "785|M3|  |3" } },
        // Without a model the series' own row is found: a model's row is not taken from it at every
        // merge, nor a model's multiplier set by the series' row.
        { "an option for a whole series and for one of its models", "Option Index",
            { "'S1', 'M1', 'P1', 'R1', 5", "'S1', '', 'P1', 'R1', 5" },
            { "'S1', '', 'P1', 'R1', 6", "'S1', 'M1', 'P1', 'R1', 7" }, false,
            { "Option Index: Updated P1/R1 US Price: 6", "Option Index: Updated P1/R1 US Price: 7" },
            { "S1|M1|P1|R1|7", "S1||P1|R1|6" } },
        { "a part for a whole series and for one of its models", "Part Index",
            { "'S1', 'M1', 'BELT-9', 1, 0, ''" },
            { "'S1', '', 'BELT-9', 2, 0, ''", "'S1', 'M1', 'BELT-9', 1.5, 0, ''" }, false, {},
            { "S1|M1|BELT-9|1.5", "S1||BELT-9|2" } },
        // A Null part number reads as an empty one in the look-up as in the scans for duplicates and
        // for rows the update lacks: found, not added beside it and deleted as its duplicate.
        { "a blower whose part number is Null on one side and empty on the other", "Blowers",
            { "'785', '785-9', 'Fan', null, 7" }, { "'785', '785-9', 'Fan', '', 8" }, false,
            { "Blower: Updated  US Price: 8" }, { "785|785-9|Fan|<null>|8" } },
        { "an option whose part number is Null on one side and empty on the other", "Option Index",
            { "'S2', 'M1', null, 'R1', 5" }, { "'S2', 'M1', '', 'R1', 6" }, false,
            { "Option Index: Updated /R1 US Price: 6" }, { "S2|M1||R1|6" } },
        // A model whose only platform for a horsepower has no platform part number keeps it; the
        // local one the update lacks goes.
        { "a platform without a platform part number", "Platforms",
            { "'785', '785-9', '', 1, 2, 40", "'785', '785-8', '  ', 1, 2, 30" },
            { "'785', '785-9', null, 1, 2, 45", "'785', '785-7', '  ', 1, 2, 50" }, false, {},
            { "785|785-9||1|2|45", "785|785-7|  |1|2|50" } },
        // Looked up among the rows of no model and no series alone: it takes no row of a model whose
        // series is blank.
        { "an option of no model and no series", "Option Index",
            { "'', 'M1', 'P1', 'R1', 5", "'', 'M2', 'P1', 'R1', 5", "'S1', 'M3', 'P2', 'R2', 5" },
            { "null, '  ', 'P1', 'R1', 9", "'', 'M1', 'P1', 'R1', 6", "'', 'M2', 'P1', 'R1', 6" }, false,
            { "Option Index: Added: P1/R1 /  ", "Option Index: Updated P1/R1 US Price: 6",
                "Option Index: Updated P1/R1 US Price: 6", "Option Index: Deleted P2/R2 M3/S1" },
            { "|M1|P1|R1|6", "|M2|P1|R1|6", "<null>|  |P1|R1|9" } },
        { "an option of nothing at all", "Option Index", { "'', '', '', '', 5", "null, null, 'P1', 'R1', 5" },
            { "'', '', '', '', 6" }, false, { "Option Index: Updated / US Price: 6" }, { "||||6" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = std::find_if(tables.cbegin(), tables.cend(),
            [&](const Table& t) { return QLatin1String(t.name) == QLatin1String(c.table); });
        ASSERT_NE(table, tables.cend());
        for (const bool statements : { false, true }) {
            SCOPED_TRACE(statements ? "by statements" : "in memory");
            RulesPair pair;
            const QString name = QuotedName(QLatin1String(c.table));
            if (c.untyped) {
                QStringList names;
                for (const QSqlRecord& row : pair.local->rows(
                         QStringLiteral("select name from pragma_table_info(?, 'upd')"), { c.table }))
                    names << QuotedName(row.value(0).toString());
                pair.local->execute(QStringLiteral("drop table upd.%1").arg(name));
                pair.local->execute(
                    QStringLiteral("create table upd.%1 (%2)").arg(name, names.join(QLatin1String(", "))));
            }
            auto add = [&](const QString& schema, const QStringList& rows) {
                for (const QString& values : rows)
                    pair.local->execute(QStringLiteral("insert into %1.%2 (%3) values (%4)")
                                            .arg(schema, name, table->columns, values));
            };
            // Every table gets one more row, alike on both sides: a zero byte in it cannot be
            // compared in memory.
            const QString marker
                = statements ? QStringLiteral("cast(x'5A005A' as text)") : QStringLiteral("'ZZ'");
            for (const QString& schema : { QStringLiteral("main"), QStringLiteral("upd") })
                add(schema, { table->marker.arg(marker) });
            add(QStringLiteral("main"), c.local);
            add(QStringLiteral("upd"), c.update);
            if (!c.obsolete.isEmpty()) {
                const QVariant last
                    = pair.local->scalar(QStringLiteral("select max(rowid) from upd.%1").arg(name));
                add(QStringLiteral("upd"), c.obsolete);
                pair.local->execute(
                    QStringLiteral("update upd.%1 set [Obsolete] = -1 where rowid > ?").arg(name), { last });
            }
            const auto merge = [&pair] {
                PriceMergeRun run(*pair.local);
                for (const PriceMergeStep& step : PriceMergeSteps())
                    step.run(run);
                return run.entries;
            };
            EXPECT_EQ(merge(), c.entries);
            EXPECT_EQ(pair.dump(table->rows), c.rows);
            // The second merge writes nothing to the table, logged or not.
            pair.local->execute(QStringLiteral("create temp table writes (kind)"));
            for (const char* kind : { "insert", "update", "delete" })
                pair.local->execute(QStringLiteral("create temp trigger %1_written after %1 on main.%2 begin "
                                                   "insert into writes values ('%1'); end")
                                        .arg(QLatin1String(kind), name));
            EXPECT_EQ(merge(), QStringList()) << "merged again";
            EXPECT_EQ(pair.dump(QStringLiteral("select kind from writes")), QStringList()) << "merged again";
            EXPECT_EQ(pair.dump(table->rows), c.rows) << "merged again";
        }
    }
}
