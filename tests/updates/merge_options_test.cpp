// The steps for options, parts, part index and series on small database pairs: the local rows
// after each step and its log entries, word for word.
#include "merge_fixture.h"

#include <gtest/gtest.h>

using merge_fixture::MergePair;

namespace {

const QString kOptionIndex
    = "CREATE TABLE [Option Index] ([Option Index ID] INTEGER PRIMARY KEY, [Series] TEXT(50) "
      "COLLATE NOCASE, [Model] TEXT(50) COLLATE NOCASE, [Part Number] TEXT(50) COLLATE NOCASE, "
      "[Reference] TEXT(50) COLLATE NOCASE)";
const QString kPartIndex
    = "CREATE TABLE [Part Index] ([Series] TEXT(50) COLLATE NOCASE, [Model] TEXT(50) COLLATE NOCASE, "
      "[Part Number] TEXT(50) COLLATE NOCASE, [Multiplier] DOUBLE, [Exclusive] TEXT(50) COLLATE NOCASE, "
      "[Obsolete] YESNO DEFAULT 0)";

QStringList run(MergePair& pair, void (*step)(PriceMergeRun&))
{
    pair.attach();
    PriceMergeRun merge { *pair.local };
    step(merge);
    return merge.entries;
}

} // namespace

// An obsolete option takes its links to every series and model with it; a crafted part number
// is only a value and deletes nothing else. Added and changed options are logged; a local
// option that the update lacks stays.
TEST(MergeOptions, ObsoleteAddedChangedAndKept)
{
    MergePair pair;
    pair.onLocal({
        "CREATE TABLE [Options] ([Part Number] TEXT(50) COLLATE NOCASE, [Description] TEXT(255) COLLATE "
        "NOCASE, "
        "[List Order] SHORT, [US] YESNO DEFAULT 0, [Obsolete] YESNO DEFAULT 0)",
        kOptionIndex,
        "INSERT INTO [Options] VALUES ('DP', 'Discharge position', 1, -1, 0), ('BDD-54', 'Backdraft damper', "
        "3, -1, 0), "
        "('LOCAL', 'Kept', 9, 0, 0)",
        "INSERT INTO [Option Index] ([Series], [Model], [Part Number], [Reference]) VALUES ('785', '', "
        "'BDD-54', 'BDD'), "
        "('MXB', 'MXB-2', 'bdd-54', 'BDD'), ('785', '', 'DP', 'DP')",
    });
    pair.onUpdate({
        "CREATE TABLE [Options] ([Part Number] TEXT, [Description] TEXT, [List Order] SHORT, [US] YESNO, "
        "[Obsolete] YESNO)",
        "INSERT INTO [Options] VALUES ('DP', 'Discharge Position', 1, 0, 0), ('BDD-54', 'Backdraft damper', "
        "3, -1, -1), "
        "('x'' OR ''1''=''1', 'Crafted', 1, 0, -1), ('PC-6''', 'Power cord, 6'' long', 40, -1, NULL)",
    });

    EXPECT_EQ(run(pair, MergeOptions),
        (QStringList {
            "Option: Updated DP Description: Discharge Position",
            "Option: Updated DP US: False",
            "Option: Added New PC-6'",
        }));
    EXPECT_EQ(pair.dump("SELECT * FROM [Options] ORDER BY rowid"),
        (QStringList {
            "DP|Discharge Position|1|0|0",
            "LOCAL|Kept|9|0|0",
            "PC-6'|Power cord, 6' long|40|-1|0",
        }));
    EXPECT_EQ(pair.dump("SELECT [Series], [Part Number] FROM [Option Index] ORDER BY rowid"),
        QStringList { "785|DP" });
}

// Parts: an update without [Obsolete] merges as current (the column is added to the update); an
// obsolete part goes with its part index rows; an added part writes no entry.
TEST(MergeParts, ObsoleteColumnMissingObsoleteAndAdded)
{
    for (const bool withObsolete : { false, true }) {
        SCOPED_TRACE(withObsolete ? "with Obsolete" : "without Obsolete");
        MergePair pair;
        pair.onLocal({
            "CREATE TABLE [Parts] ([Part Number] TEXT(50) COLLATE NOCASE, [US Price] CURRENCY, [Obsolete] "
            "YESNO DEFAULT 0)",
            kPartIndex,
            "INSERT INTO [Parts] VALUES ('4L200', 10, 0), ('4L210', 10, 0)",
            "INSERT INTO [Part Index] VALUES ('785', '', '4L200', 1, '', 0), ('785', '', '4L210', 1, '', 0)",
        });
        pair.onUpdate({ withObsolete
                ? "CREATE TABLE [Parts] ([Part Number] TEXT, [US Price] CURRENCY, [Obsolete] YESNO)"
                : "CREATE TABLE [Parts] ([Part Number] TEXT, [US Price] CURRENCY)" });
        pair.onUpdate({ withObsolete
                ? "INSERT INTO [Parts] VALUES ('4L200', 10, -1), ('4L210', 12, 0), ('4L230', 14, NULL)"
                : "INSERT INTO [Parts] VALUES ('4L200', 10), ('4L210', 12), ('4L230', 14)" });

        EXPECT_EQ(run(pair, MergeParts), QStringList { "Part: Updated 4L210 US Price: 12" });
        EXPECT_EQ(pair.dump("SELECT * FROM [Parts] ORDER BY rowid"),
            (withObsolete ? QStringList { "4L210|12|0", "4L230|14|0" }
                          : QStringList { "4L200|10|0", "4L210|12|0", "4L230|14|0" }));
        EXPECT_EQ(pair.dump("SELECT [Part Number] FROM [Part Index] ORDER BY rowid"),
            (withObsolete ? QStringList { "4L210" } : QStringList { "4L200", "4L210" }));
        EXPECT_TRUE(
            pair.local
                ->scalar("SELECT count(*) FROM pragma_table_info('Parts', 'upd') WHERE name = 'Obsolete'")
                .toInt()
            == 1);
    }
}

// An obsolete series removes its option index, part index, platform, blower and model rows and
// itself, nothing of the other series; current series are rewritten, a local one kept.
TEST(MergeSeries, ObsoleteSeriesCascades)
{
    MergePair pair;
    pair.onLocal({
        "CREATE TABLE [Series] ([Series] TEXT(50) COLLATE NOCASE, [Notes] TEXT(255) COLLATE NOCASE, "
        "[Obsolete] YESNO DEFAULT 0)",
        kOptionIndex,
        kPartIndex,
        "CREATE TABLE [Platforms] ([Series] TEXT(50) COLLATE NOCASE, [Platform Part Number] TEXT(50) COLLATE "
        "NOCASE)",
        "CREATE TABLE [Blowers] ([Blower ID] INTEGER PRIMARY KEY, [Series] TEXT(50) COLLATE NOCASE, [Part "
        "Number] TEXT(50) COLLATE NOCASE)",
        "CREATE TABLE [Models] ([Series] TEXT(50) COLLATE NOCASE, [Model] TEXT(50) COLLATE NOCASE)",
        "INSERT INTO [Series] VALUES ('785', 'Inline', 0), ('VJNUDV', 'Old', 0), ('MINE', 'Local', 0)",
    });
    for (const char* series : { "785", "vjnudv" }) {
        pair.onLocal({
            QStringLiteral("INSERT INTO [Option Index] ([Series], [Model], [Part Number], [Reference]) "
                           "VALUES ('%1', '', 'DP', 'DP')")
                .arg(series),
            QStringLiteral("INSERT INTO [Part Index] VALUES ('%1', '', 'HK', 1, '', 0)").arg(series),
            QStringLiteral("INSERT INTO [Platforms] VALUES ('%1', 'PLT')").arg(series),
            QStringLiteral("INSERT INTO [Blowers] ([Series], [Part Number]) VALUES ('%1', 'B1')").arg(series),
            QStringLiteral("INSERT INTO [Models] VALUES ('%1', 'M1')").arg(series),
        });
    }
    pair.onUpdate({
        "CREATE TABLE [Series] ([Series] TEXT, [Notes] TEXT, [Obsolete] YESNO)",
        "INSERT INTO [Series] VALUES ('785', 'Inline cabinet', 0), ('VJNUDV', 'Old', -1), ('NEW', 'New "
        "series', 0)",
    });

    EXPECT_EQ(run(pair, MergeSeries), QStringList { "Series: Updated 785 Notes: Inline cabinet" });
    EXPECT_EQ(pair.dump("SELECT * FROM [Series] ORDER BY rowid"),
        (QStringList { "785|Inline cabinet|0", "MINE|Local|0", "NEW|New series|0" }));
    for (const char* table : { "Option Index", "Part Index", "Platforms", "Blowers", "Models" })
        EXPECT_EQ(pair.dump(QStringLiteral("SELECT [Series] FROM [%1]").arg(table)), QStringList { "785" })
            << table;
}

// The part index: blank local part numbers go; a row with a model matches by model and trimmed
// part number, one without by series and the part number as it stands; only the multiplier is
// set (an empty one reads 0) and nothing is logged.
TEST(MergePartIndex, MatchesByModelOrSeriesAndSetsMultiplier)
{
    MergePair pair;
    pair.onLocal({
        kPartIndex,
        "INSERT INTO [Part Index] VALUES "
        "('785', 'M1', 'HK', 1, 'x', 0), ('785', '', 'RC ', 1, 'y', 0), ('785', '', 'RC', 1, 'z', 0), "
        "('785', 'M2', 'OLD', 1, '', 0), ('785', '', 'GONE', 1, '', 0), ('785', 'M3', '  ', 1, '', 0), "
        "('785', 'M3', NULL, 1, '', 0)",
    });
    pair.onUpdate({
        "CREATE TABLE [Part Index] ([Series] TEXT, [Model] TEXT, [Part Number] TEXT, [Multiplier] TEXT, "
        "[Exclusive] TEXT, [Obsolete] YESNO)",
        "INSERT INTO [Part Index] VALUES "
        "('OTHER', 'm1', ' HK ', '1.5', 'new', 0), ('785', '   ', 'RC ', '', '', 0), ('785', 'M2', ' OLD', "
        "'1', '', -1), "
        "('785', NULL, 'GONE', '1', '', -1), ('786', 'M9', ' PAD ', '2.25x', 'e', NULL)",
    });

    EXPECT_TRUE(run(pair, MergePartIndex).isEmpty());
    EXPECT_EQ(pair.dump("SELECT * FROM [Part Index] ORDER BY rowid"),
        (QStringList {
            "785|M1|HK|1.5|x|0",
            "785||RC |0|y|0",
            "785||RC|1|z|0",
            "786|M9| PAD |2.25|<null>|0",
        }));
}

// A local part the update lacks (compared without regard to case) is deleted and logged; its
// part index rows stay.
TEST(DeletePartsMissingFromUpdate, LogsAndKeepsPartIndex)
{
    MergePair pair;
    pair.onLocal({
        "CREATE TABLE [Parts] ([Part Number] TEXT(50) COLLATE NOCASE, [US Price] CURRENCY)",
        kPartIndex,
        "INSERT INTO [Parts] VALUES ('4L200', 10), ('hk-4s', 20), ('GONE''S', 30)",
        "INSERT INTO [Part Index] VALUES ('785', '', 'GONE''S', 1, '', 0)",
    });
    pair.onUpdate({ "CREATE TABLE [Parts] ([Part Number] TEXT, [US Price] CURRENCY)",
        "INSERT INTO [Parts] VALUES ('4L200', 10), ('HK-4S', 20)" });

    EXPECT_EQ(run(pair, DeletePartsMissingFromUpdate), QStringList { "Part Deleted GONE'S" });
    EXPECT_EQ(
        pair.dump("SELECT [Part Number] FROM [Parts] ORDER BY rowid"), (QStringList { "4L200", "hk-4s" }));
    EXPECT_EQ(pair.dump("SELECT [Part Number] FROM [Part Index]"), QStringList { "GONE'S" });
}
