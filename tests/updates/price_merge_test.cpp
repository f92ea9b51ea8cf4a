// The keyed-row pattern shared by the table steps, and the merge frame around them.
#include "merge_fixture.h"
#include "price_update_fixture.h"

#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using merge_fixture::MergePair;
using price_update_fixture::PriceUpdateTest;
using testing_support::messages;

namespace {

KeyedTableRule optionRule(QStringList* deleted)
{
    KeyedTableRule rule;
    rule.table = QStringLiteral("Options");
    rule.keyColumns = { QStringLiteral("Part Number") };
    rule.deleteObsolete = [deleted](PriceMergeRun& run, const QSqlRecord& row) {
        const QString part = row.value(QStringLiteral("Part Number")).toString();
        *deleted << part;
        run.db.execute(QStringLiteral("DELETE FROM [Options] WHERE [Part Number] = ?"), { part });
    };
    rule.addedEntry = [](const QSqlRecord& row) {
        return QStringLiteral("Option: Added New ") + EntryValue(row.value(QStringLiteral("Part Number")));
    };
    rule.updatedEntry = [](const QSqlRecord& row, const QString& field, const QVariant& value) {
        return QStringLiteral("Option: Updated ") + EntryValue(row.value(QStringLiteral("Part Number"))) + " "
            + field + ": " + EntryValue(value);
    };
    return rule;
}

} // namespace

// One table holding every case of the row pattern: a case-blind key match rewriting fields
// (text compared exactly, numbers by value, Booleans as True/False), fields that misfit the local
// type or size keeping their value, Null on either side writing no entry, an apostrophe key added,
// an obsolete row handed to the rule, and a column only the update has left alone.
TEST(MergeKeyedTable, RewritesAddsAndSkipsFieldByField)
{
    MergePair pair;
    pair.onLocal({
        "CREATE TABLE [Options] ([Part Number] TEXT(20) COLLATE NOCASE, [Description] TEXT(12) COLLATE "
        "NOCASE,"
        " [Price] CURRENCY, [Qty] SHORT, [Stock] YESNO, [Notes] LONGTEXT COLLATE NOCASE)",
        "INSERT INTO [Options] VALUES ('OPT-1', 'Guard', 10, 1, 0, 'old')",
        "INSERT INTO [Options] VALUES ('OPT-2', 'Damper', 20, 2, -1, NULL)",
        "INSERT INTO [Options] VALUES ('OPT-3', 'Drain', 30, 3, 0, 'x')",
        "INSERT INTO [Options] VALUES ('OLD-1', 'Gone', 1, 1, 0, '')",
    });
    pair.onUpdate({
        "CREATE TABLE [Options] ([Part Number] TEXT, [Description] TEXT, [Price] TEXT, [Qty] TEXT,"
        " [Stock] TEXT, [Notes] TEXT, [Obsolete] INTEGER, [Only Here] TEXT)",
        // Case-blind key; description changes only in case; 10 and "10.0" are the same price.
        "INSERT INTO [Options] VALUES ('opt-1', 'GUARD', '10.0', '1', 'True', 'new', 0, 'z')",
        // A description too long, a Qty past SHORT, a price that is no number: all keep theirs.
        "INSERT INTO [Options] VALUES ('OPT-2', 'Damper with blades', 'n/a', '40000', '0', 'note', NULL, "
        "'z')",
        // Null in the update clears the field without an entry.
        "INSERT INTO [Options] VALUES ('OPT-3', NULL, '31.5', '3', '0', 'x', 0, 'z')",
        "INSERT INTO [Options] VALUES ('O''Brien 5', 'Louvre', '7.25', '4', '-1', NULL, 0, 'z')",
        "INSERT INTO [Options] VALUES ('OLD-1', 'Gone', '1', '1', '0', '', -1, 'z')",
    });
    pair.attach();

    QStringList deleted;
    PriceMergeRun run { *pair.local };
    MergeKeyedTable(run, optionRule(&deleted));

    EXPECT_EQ(deleted, QStringList { "OLD-1" });
    EXPECT_EQ(run.entries,
        (QStringList {
            "Option: Updated opt-1 Description: GUARD",
            "Option: Updated opt-1 Stock: True",
            "Option: Updated opt-1 Notes: new",
            "Option: Updated OPT-2 Stock: False",
            "Option: Updated OPT-3 Price: 31.5",
            "Option: Added New O'Brien 5",
        }));
    EXPECT_EQ(pair.dump("SELECT * FROM [Options] ORDER BY rowid"),
        (QStringList {
            "OPT-1|GUARD|10|1|-1|new",
            "OPT-2|Damper|20|2|0|note",
            "OPT-3|<null>|31.5|3|0|x",
            "O'Brien 5|Louvre|7.25|4|-1|<null>",
        }));
}

// The rule's own look-up and walk order decide; a refused write (a constraint of the local
// table) keeps that field and its entry out while the other fields of the row are stored.
TEST(MergeKeyedTable, FollowsOrderLookupAndKeepsRefusedFields)
{
    MergePair pair;
    pair.onLocal({
        "CREATE TABLE [VFDs] ([Part Number] TEXT COLLATE NOCASE, [Phase In] LONG, [Code] TEXT UNIQUE, "
        "[Price] DOUBLE)",
        "INSERT INTO [VFDs] VALUES ('D1', 1, 'A', 100)",
        "INSERT INTO [VFDs] VALUES ('D1', 3, 'B', 200)",
    });
    pair.onUpdate({
        "CREATE TABLE [VFDs] ([Part Number] TEXT, [Phase In] LONG, [Code] TEXT, [Price] DOUBLE)",
        "INSERT INTO [VFDs] VALUES ('D1', 3, 'A', 250)",
        "INSERT INTO [VFDs] VALUES ('D0', 1, 'C', 50)",
    });
    pair.attach();

    KeyedTableRule rule;
    rule.table = QStringLiteral("VFDs");
    rule.updateOrder = QStringLiteral("[Part Number]");
    rule.keyColumns = { QStringLiteral("Part Number") };
    rule.findLocal = [](PriceMergeRun& run, const QSqlRecord& row) -> QList<qint64> {
        const QVariant id = run.db.scalar(
            QStringLiteral("SELECT rowid FROM [VFDs] WHERE [Part Number] = ? AND [Phase In] = ?"),
            { row.value(0), row.value(1) });
        return id.isValid() ? QList<qint64> { id.toLongLong() } : QList<qint64> {};
    };
    rule.addedEntry
        = [](const QSqlRecord& row) { return QStringLiteral("VFD: Added") + row.value(0).toString(); };
    rule.updatedEntry = [](const QSqlRecord& row, const QString& field, const QVariant& value) {
        return QStringLiteral("VFD: Updated ") + row.value(0).toString() + " " + field + ": "
            + EntryValue(value);
    };
    PriceMergeRun run { *pair.local };
    MergeKeyedTable(run, rule);

    EXPECT_EQ(run.entries, (QStringList { "VFD: AddedD0", "VFD: Updated D1 Price: 250" }));
    EXPECT_EQ(pair.dump("SELECT * FROM [VFDs] ORDER BY rowid"),
        (QStringList { "D1|1|A|100", "D1|3|B|250", "D0|1|C|50" }));
}

// Without its table on either side the step cannot go on: the frame's failure path takes over.
TEST(MergeKeyedTable, MissingTableOrObsoleteColumnThrows)
{
    MergePair pair;
    pair.onLocal({ "CREATE TABLE [Series] ([Series] TEXT COLLATE NOCASE, [Name] TEXT)" });
    pair.onUpdate(
        { "CREATE TABLE [Series] ([Series] TEXT, [Name] TEXT)", "INSERT INTO [Series] VALUES ('A', 'x')" });
    pair.attach();
    PriceMergeRun run { *pair.local };

    KeyedTableRule missing;
    missing.table = QStringLiteral("Models");
    missing.keyColumns = { QStringLiteral("Series") };
    EXPECT_THROW(MergeKeyedTable(run, missing), platform::DbError);

    KeyedTableRule obsolete;
    obsolete.table = QStringLiteral("Series");
    obsolete.keyColumns = { QStringLiteral("Series") };
    obsolete.deleteObsolete = [](PriceMergeRun&, const QSqlRecord&) {};
    EXPECT_THROW(MergeKeyedTable(run, obsolete), platform::DbError);
    EXPECT_TRUE(pair.dump("SELECT * FROM [Series]").isEmpty());
}

// A write that fails for the machine (here the database has no room for the longer row) ends the
// step with SQLite's own code, and nothing runs after it outside the transaction that SQLite has
// rolled back: only a value the row itself refuses lets the step go on with the rest of the row.
TEST(MergeKeyedTable, AFullDatabaseEndsTheStep)
{
    MergePair pair;
    pair.onLocal({
        "CREATE TABLE [Options] ([Part Number] TEXT COLLATE NOCASE, [Notes] LONGTEXT COLLATE NOCASE)",
        "INSERT INTO [Options] VALUES ('OPT-1', 'short')",
        "VACUUM",
    });
    pair.onUpdate({
        "CREATE TABLE [Options] ([Part Number] TEXT, [Notes] TEXT)",
        "INSERT INTO [Options] VALUES ('OPT-1', printf('%.40000c', 'x'))",
    });
    pair.attach();
    const int pages = pair.local->scalar(QStringLiteral("PRAGMA page_count")).toInt();
    // Room for the step's look-up index, none for the long row.
    pair.local->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 1));

    PriceMergeRun run { *pair.local };
    KeyedTableRule rule;
    rule.table = QStringLiteral("Options");
    rule.keyColumns = { QStringLiteral("Part Number") };
    rule.updatedEntry = [](const QSqlRecord&, const QString& field, const QVariant&) { return field; };
    pair.local->beginTransaction();
    try {
        MergeKeyedTable(run, rule);
        ADD_FAILURE() << "the step went on without its transaction";
    } catch (const platform::DbError& error) {
        EXPECT_EQ(error.engineCode(), SQLITE_FULL) << error.description().toStdString();
    }
    EXPECT_TRUE(run.entries.isEmpty());
    if (pair.local->transactionOpen())
        pair.local->rollback();
    EXPECT_EQ(pair.dump("SELECT * FROM [Options]"), QStringList { "OPT-1|short" });
    EXPECT_EQ(pair.dump("SELECT count(*) FROM sqlite_master WHERE type = 'index'"), QStringList { "0" });
}

// ---- The frame ----------------------------------------------------------------------------

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int localVersion()
{
    return gPriceDb->scalar(QStringLiteral("SELECT [MDB Data Version] FROM [Settings]")).toInt();
}

// The box of an update the machine kept from merging: the update by its file and version, why,
// that the prices stand and that it is tried again.
QString notMergedBox(const QString& updatePath, int version, const QString& because)
{
    return QStringLiteral("The downloaded price update ") + QDir::toNativeSeparators(updatePath)
        + QStringLiteral(", data version ") + QString::number(version)
        + QStringLiteral(", was not merged, because ") + because
        + QStringLiteral(". Your prices have not been changed. It will be tried again at the next start.");
}

} // namespace

using PriceMergeFrame = PriceUpdateTest;

TEST_F(PriceMergeFrame, NothingWaitingDoesNothing)
{
    const QStringList before = dumpLocal();
    EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::NoUpdate);
    EXPECT_EQ(dumpLocal(), before);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// The version gate: whether a merge runs, what becomes of upprice.dat, the stamp, the log file
// and the two globals. The demo update is version 1203.
TEST_F(PriceMergeFrame, GateDecidesByVersionAndMarker)
{
    struct Case {
        const char* name;
        QVariant local; // local [MDB Data Version]
        int update;
        bool marker;
        PriceMergeResult result;
        bool markerAfter;
        int stampAfter;
    };
    const Case cases[] = {
        { "equal, no marker", 1203, 1203, false, PriceMergeResult::NotDue, false, 1203 },
        { "older update, no marker", 1210, 1203, false, PriceMergeResult::NotDue, false, 1210 },
        { "equal, marker", 1203, 1203, true, PriceMergeResult::Merged, false, 1203 },
        { "older update, marker", 1210, 1203, true, PriceMergeResult::Merged, false, 1203 },
        { "newer update, marker", 1202, 1203, true, PriceMergeResult::Merged, true, 1203 },
        { "newer update", 1202, 1203, false, PriceMergeResult::Merged, false, 1203 },
        { "local version unusable", QStringLiteral("n/a"), 1203, false, PriceMergeResult::Merged, false,
            1203 },
        { "local version Null", QVariant(), 1, false, PriceMergeResult::Merged, false, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setLocalVersion(c.local);
        const int update = c.update;
        placeUpdate([update](platform::SqlDatabase& db) {
            db.execute(QStringLiteral("UPDATE [Settings] SET [MDB Data Version] = ?"), { update });
        });
        if (c.marker)
            QFile(file("upprice.dat")).open(QIODevice::WriteOnly);
        gDataVersion = 77;
        const QStringList before = dumpLocal();

        EXPECT_EQ(MergePriceUpdate(), c.result);
        const bool merged = c.result == PriceMergeResult::Merged;
        EXPECT_FALSE(QFile::exists(updatePath()));
        EXPECT_EQ(QFile::exists(file("upprice.dat")), c.markerAfter);
        EXPECT_EQ(localVersion(), c.stampAfter);
        EXPECT_EQ(gLatestDataVersion, c.update);
        EXPECT_EQ(gDataVersion, merged ? c.update : 77);
        EXPECT_EQ(QFile::exists(file(QStringLiteral("zxwebprice.%1").arg(c.update))), merged);
        if (!merged)
            EXPECT_EQ(dumpLocal(), before);
        EXPECT_TRUE(messages().shown().isEmpty());
        TearDown();
    }
}

// Each merge appends its own block of quoted CR LF lines in Windows-1252, the first line
// stamped with the short date and long time; the steps' entries follow.
TEST_F(PriceMergeFrame, LogAppendsOneBlockPerMerge)
{
    for (int run = 0; run < 2; ++run) {
        setLocalVersion(1202);
        placeUpdate();
        ASSERT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    }
    const QByteArray bytes = readBytes(file("zxwebprice.1203"));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_TRUE(bytes.endsWith("\"\r\n"));
    const QByteArray first = "\"UpdateMDB - Database Routine Started: 3/9/2026 2:05:07 PM\"\r";
    EXPECT_EQ(lines.first(), first);
    EXPECT_EQ(lines.count(first), 2);
    for (const QByteArray& line : lines.mid(0, lines.size() - 1))
        EXPECT_TRUE(line.startsWith('"') && line.endsWith("\"\r")) << line.constData();
    EXPECT_TRUE(lines.contains("\"Option: Added New PC-6'\"\r"));
    EXPECT_EQ(localVersion(), 1203);
}

// A failure after any table step leaves the database exactly as it was, no log block and the
// old data version. A failure of the machine (here a full disk) names the update, the full disk
// with the error's own text, the prices unchanged and the next try, and keeps the update for it; one that the
// update's data causes refuses the update and sets it aside, so that it is not tried again at every start.
TEST_F(PriceMergeFrame, FailureInAnyStepChangesNothing)
{
    struct Kind {
        const char* name;
        int engineCode;
        PriceMergeResult result;
    };
    const Kind kinds[] = {
        { "disk full", SQLITE_FULL, PriceMergeResult::Failed },
        { "the update's data", 0, PriceMergeResult::Refused },
    };
    for (const Kind& kind : kinds) {
        for (const PriceMergeStep& failing : PriceMergeSteps()) {
            SCOPED_TRACE(std::string(kind.name) + " in " + failing.name);
            SetUp();
            placeUpdate();
            const QStringList before = dumpLocal();
            messages().setNextAnswer(platform::ResultOk);
            PriceMergeHooks hooks;
            int stages = 0;
            hooks.stepProgress = [&] { ++stages; };
            const QString error = QStringLiteral("Cannot write %1").arg(failing.name);
            hooks.afterStep = [&](const PriceMergeStep& step) {
                if (QLatin1String(step.name) == QLatin1String(failing.name))
                    throw platform::DbError(error, kind.engineCode);
            };

            EXPECT_EQ(MergePriceUpdate(hooks), kind.result);
            const bool kept = kind.result == PriceMergeResult::Failed;
            EXPECT_EQ(messages().shownTexts(),
                QStringList { kept
                        ? notMergedBox(updatePath(), 1203,
                            QStringLiteral("the disk of the price database is full (%1)").arg(error))
                        : UpdateRefusedMessage(QStringLiteral("its data could not be merged (%1)").arg(error),
                            QStringLiteral("The update file was set aside as %1.")
                                .arg(QDir::toNativeSeparators(file(kRefusedUpdateName)))) });
            EXPECT_EQ(dumpLocal(), before);
            EXPECT_EQ(QFile::exists(updatePath()), kept);
            EXPECT_EQ(QFile::exists(file(kRefusedUpdateName)), !kept);
            EXPECT_FALSE(QFile::exists(file("zxwebprice.1203")));
            EXPECT_EQ(gDataVersion, 1202);
            EXPECT_EQ(gLatestDataVersion, 1203);
            int stagesBefore = 0;
            for (const PriceMergeStep& step : PriceMergeSteps()) {
                if (QLatin1String(step.name) == QLatin1String(failing.name))
                    break;
                stagesBefore += step.endsStage ? 1 : 0;
            }
            EXPECT_EQ(stages, stagesBefore);
            messages().clear();
            TearDown();
        }
    }
}

// A complete merge ends the bar at 18 of 18 and the retry after a failure starts afresh.
TEST_F(PriceMergeFrame, RetryAfterFailureMergesWhole)
{
    placeUpdate();
    messages().setNextAnswer(platform::ResultOk);
    PriceMergeHooks failing;
    failing.afterStep = [](const PriceMergeStep& step) {
        if (QLatin1String(step.name) == QLatin1String("mounting"))
            throw platform::DbError(QStringLiteral("database is locked"), SQLITE_BUSY);
    };
    ASSERT_EQ(MergePriceUpdate(failing), PriceMergeResult::Failed);

    int maximum = 0;
    int stages = 0;
    PriceMergeHooks hooks;
    hooks.start = [&](int max) { maximum = max; };
    hooks.stepProgress = [&] { ++stages; };
    EXPECT_EQ(MergePriceUpdate(hooks), PriceMergeResult::Merged);
    EXPECT_EQ(maximum, 18);
    EXPECT_EQ(stages, 18);
    EXPECT_EQ(localVersion(), 1203);
    EXPECT_EQ(readBytes(file("zxwebprice.1203")).count("UpdateMDB - Database Routine Started"), 1);
}

namespace {

// The merge of the waiting update run in a process of its own that the system kills once the
// merge's step `step` is done, as kill -9 or a power cut would stop it; the test's own connection
// to the database is closed first. After the steps, "commit" is the merge's commit, "block" the
// change log's waiting block naming the copy and "copy" the copy of the database kept.
void KillMergeAfterStep(const PriceUpdateTest& test, const char* step)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    gPriceDb.reset();
    EXPECT_EXIT(
        {
            gPriceDb = platform::SqlDatabase::openFile(test.file(QStringLiteral("zepprice.mdb")));
            PriceMergeHooks hooks;
            hooks.afterStep = [step](const PriceMergeStep& done) {
                if (QLatin1String(done.name) == QLatin1String(step))
                    std::raise(SIGKILL);
            };
            hooks.afterCommit = [step](const char* done) {
                if (QLatin1String(done) == QLatin1String(step))
                    std::raise(SIGKILL);
            };
            MergePriceUpdate(hooks);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
}

} // namespace

// A merging process killed part-way: the next start finds the old database whole (SQLite rolls
// the interrupted transaction back) and the update still waiting.
TEST_F(PriceMergeFrame, KilledMergeLeavesDatabaseWhole)
{
    placeUpdate();
    const QStringList before = dumpLocal();
    KillMergeAfterStep(*this, "drives");
    reopenLocal();
    EXPECT_EQ(dumpLocal(), before);
    EXPECT_TRUE(QFile::exists(updatePath()));
    EXPECT_FALSE(QFile::exists(file("zxwebprice.1203")));
}

namespace {

// The prices a copy of the price database holds, read as the fixture reads the database.
QStringList dumpOf(PriceUpdateTest& test, const QString& path)
{
    auto database = std::move(gPriceDb);
    gPriceDb = platform::SqlDatabase::openFile(path, true);
    const QStringList rows = test.dumpLocal();
    gPriceDb = std::move(database);
    return rows;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

} // namespace

// A merge killed inside its transaction leaves its copy of the database ("...mdb.pending", as
// large as the database) beside the copy kept before the last sound merge. The next start
// deletes it, as the database is what it was; the copy kept before stays, and the waiting update
// then merges with a copy of its own.
TEST_F(PriceMergeFrame, TheStartDeletesTheCopyOfAMergeKilledBeforeItsCommit)
{
    const QString kept = file(QLatin1String(kPriceCopyName));
    const QString pending = kept + QStringLiteral(".pending");
    const QByteArray earlierCopy("the prices before the last sound update");
    writeFile(kept, earlierCopy);
    placeUpdate();
    const QStringList before = dumpLocal();
    KillMergeAfterStep(*this, "motors");
    reopenLocal();
    ASSERT_TRUE(QFile::exists(pending));
    // What a merge killed just before its commit leaves as well: its change log's block.
    const QString pendingLog = file("zxwebprice.1203.pending");
    writeFile(pendingLog, "\"UpdateMDB - Database Routine Started: 3/9/2026 2:05:07 PM\"\r\n");

    EXPECT_EQ(SettleInterruptedMerge(), (QStringList { pending, pendingLog }));
    EXPECT_FALSE(QFile::exists(pending));
    EXPECT_FALSE(QFile::exists(pendingLog));
    EXPECT_FALSE(QFile::exists(file("zxwebprice.1203")));
    EXPECT_EQ(readBytes(kept), earlierCopy);
    EXPECT_EQ(dumpLocal(), before);
    EXPECT_TRUE(QFile::exists(updatePath()));

    EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    EXPECT_EQ(dumpOf(*this, kept), before);
    EXPECT_FALSE(QFile::exists(pending));
}

// A merge killed after its commit, before its copy took the kept copy's place: the database holds
// the update (its data version is no longer the copy's), so the copy is the database before the
// last merge that went through and becomes the kept copy; the update, already merged, is not
// merged again.
TEST_F(PriceMergeFrame, TheStartKeepsTheCopyOfAMergeKilledAfterItsCommit)
{
    const QString kept = file(QLatin1String(kPriceCopyName));
    const QString pending = kept + QStringLiteral(".pending");
    placeUpdate();
    const QStringList before = dumpLocal();
    ASSERT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    const QStringList merged = dumpLocal();
    // What the kill leaves: the copy still under its pending name, the kept copy of the merge
    // before, the update file and no change log.
    ASSERT_TRUE(QFile::rename(kept, pending));
    writeFile(kept, "the prices before the merge before");
    placeUpdate();
    ASSERT_TRUE(QFile::remove(file("zxwebprice.1203")));

    EXPECT_TRUE(SettleInterruptedMerge().isEmpty());
    EXPECT_FALSE(QFile::exists(pending));
    EXPECT_EQ(dumpOf(*this, kept), before);
    EXPECT_EQ(dumpLocal(), merged);

    EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::NotDue);
    EXPECT_EQ(dumpOf(*this, kept), before);
    EXPECT_EQ(dumpLocal(), merged);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A merge killed after its commit and before its change log: the next start writes the change log
// the merge would have written, with the line naming its copy, whether the kill came before the
// waiting block named the copy, before the copy took the kept copy's place or right after; the
// update is not merged again, and nothing of the merge is left waiting.
TEST_F(PriceMergeFrame, TheStartWritesTheChangeLogOfAMergeKilledAfterItsCommit)
{
    const QString database = file("zepprice.mdb");
    const QString kept = file(QLatin1String(kPriceCopyName));
    const QString log = file("zxwebprice.1203");
    placeUpdate();
    ASSERT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    const QByteArray wholeLog = readBytes(log);
    const QStringList merged = dumpLocal();
    ASSERT_TRUE(wholeLog.contains(QByteArray(kPriceCopyEntry)));
    // A merge that ends leaves no block waiting beside its log.
    ASSERT_TRUE(QDir(folder.path()).entryList({ QStringLiteral("*.pending*") }).isEmpty());
    gPriceDb.reset();
    const QByteArray databaseBefore = readBytes(kept);

    for (const char* stage : { "commit", "block", "copy" }) {
        SCOPED_TRACE(stage);
        writeFile(database, databaseBefore);
        writeFile(kept, "the prices before the merge before");
        ASSERT_TRUE(QFile::remove(log));
        reopenLocal();
        placeUpdate();
        KillMergeAfterStep(*this, stage);
        reopenLocal();
        ASSERT_EQ(dumpLocal(), merged);
        ASSERT_FALSE(QFile::exists(log));

        EXPECT_TRUE(SettleInterruptedMerge().isEmpty());
        EXPECT_EQ(readBytes(log), wholeLog);
        EXPECT_EQ(readBytes(kept), databaseBefore);
        EXPECT_TRUE(QDir(folder.path()).entryList({ QStringLiteral("*.pending*") }).isEmpty());
        EXPECT_TRUE(SettleInterruptedMerge().isEmpty());
        EXPECT_EQ(readBytes(log), wholeLog);
        EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::NotDue);
        EXPECT_EQ(dumpLocal(), merged);
        EXPECT_EQ(readBytes(log), wholeLog);
        EXPECT_TRUE(messages().shown().isEmpty());
        gPriceDb.reset();
    }
    reopenLocal();
}

// A merge killed once its waiting block names its copy, before the copy took the kept copy's place,
// where the next start cannot put the copy there either (a folder stands under the kept copy's
// name): the change log gets the block without the line, as the copy it names is gone.
TEST_F(PriceMergeFrame, TheStartLeavesOutTheLineOfACopyItCannotKeep)
{
    const QString kept = file(QLatin1String(kPriceCopyName));
    const QString pending = kept + QStringLiteral(".pending");
    const QString log = file("zxwebprice.1203");
    placeUpdate();
    ASSERT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    const QByteArray block = readBytes(log);
    const qsizetype copyLine = block.indexOf(QByteArray(kPriceCopyEntry));
    ASSERT_GT(copyLine, 0);
    QByteArray withoutCopy = block;
    withoutCopy.remove(copyLine - 1, block.indexOf("\r\n", copyLine) + 2 - (copyLine - 1));
    // What the kill leaves, with the folder in the way.
    ASSERT_TRUE(QFile::rename(kept, pending));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QLatin1String(kPriceCopyName) + QStringLiteral("/inside")));
    ASSERT_TRUE(QFile::rename(log, log + QStringLiteral(".pending")));

    EXPECT_EQ(SettleInterruptedMerge(), QStringList { pending });
    EXPECT_EQ(readBytes(log), withoutCopy);
    EXPECT_TRUE(QFileInfo(kept).isDir());
    EXPECT_TRUE(QDir(folder.path()).entryList({ QStringLiteral("*.pending*") }).isEmpty());
}

// Another program holding the database (here in the middle of its own commit) hides whether a
// killed merge had committed, and the start read that as "not committed": it deleted the copy of a
// merge that had gone through, and its change log's block. The start stops in its words, leaving
// everything as it was, and once that program lets go the next start settles the merge as it
// would have.
TEST_F(PriceMergeFrame, TheStartStopsWhileAnotherProgramHoldsTheDatabaseAndSettlesTheMergeOnceItLetsGo)
{
    const struct {
        const char* name;
        const char* killedAfter;
        bool committed;
    } cases[]
        = { { "killed before its commit", "motors", false }, { "killed after its commit", "commit", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QString kept = file(QLatin1String(kPriceCopyName));
        const QString pending = kept + QStringLiteral(".pending");
        const QString log = file("zxwebprice.1203");
        const QString pendingLog = log + QStringLiteral(".pending");
        writeFile(kept, "the prices before the last sound update");
        placeUpdate();
        KillMergeAfterStep(*this, c.killedAfter);
        reopenLocal();
        if (!c.committed)
            writeFile(pendingLog, "\"UpdateMDB - Database Routine Started: 3/9/2026 2:05:07 PM\"\r\n");
        ASSERT_TRUE(QFile::exists(pending));
        ASSERT_TRUE(QFile::exists(pendingLog));
        const QByteArray copy = readBytes(pending);
        const QByteArray block = readBytes(pendingLog);
        const QByteArray earlierCopy = readBytes(kept);

        gPriceDb->execute(QStringLiteral("PRAGMA busy_timeout = 0"));
        auto other = platform::SqlDatabase::openFile(file("zepprice.mdb"));
        other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            SettleInterruptedMerge();
            ADD_FAILURE() << "the start went on";
        } catch (const platform::DbError& error) {
            EXPECT_EQ(error.description(),
                QStringLiteral(
                    "Zephal13 cannot start, because another program is using the price database %1 "
                    "(database is locked). Close that program, then start Zephal13 again.")
                    .arg(QDir::toNativeSeparators(file("zepprice.mdb"))));
        }
        EXPECT_EQ(readBytes(pending), copy);
        EXPECT_EQ(readBytes(pendingLog), block);
        EXPECT_EQ(readBytes(kept), earlierCopy);
        EXPECT_FALSE(QFile::exists(log));

        other.reset();
        SettleInterruptedMerge();
        EXPECT_TRUE(QDir(folder.path()).entryList({ QStringLiteral("*.pending*") }).isEmpty());
        // A merge that went through keeps its copy and writes its log; one that did not leaves
        // the copy kept before it.
        EXPECT_EQ(readBytes(kept), c.committed ? copy : earlierCopy);
        EXPECT_EQ(QFile::exists(log), c.committed);
        TearDown();
    }
}

// Only what the merge's own writing leaves goes: the copy of a killed merge (here one that cannot
// even be read, as a half-written one could not), and the writer's temporaries of the update, the
// copies and the change logs. A user's files under like names stay.
TEST_F(PriceMergeFrame, TheStartClearsOnlyTheMergesOwnLeftovers)
{
    const QString kept = file(QLatin1String(kPriceCopyName));
    writeFile(kept, "kept");
    const char* const leftovers[] = { "zepprice-before-update.mdb.pending",
        "zepprice-before-update.mdb.pending.~saving-Ab12Cd", "zepprice-before-update.mdb.~saving-x9Y8z7",
        "tmpPrice.mdb.~saving-QQ11ww", "zxwebprice.1203.~saving-k3L4m5", "zxwebprice.1203.pending",
        "zxwebprice.1203.pending.~saving-Ab12Cd" };
    const char* const users[] = { "zepprice-before-update.mdb.bak", "zepprice-before-update.mdb.pending.old",
        "tmpPrice.mdb.~saving-QQ11w", "zxwebprice.1203", "zxwebprice.new.~saving-k3L4m5",
        "zxwebprice.1203.pending.old", "prices.xlsx.~saving-Ab12Cd", "zepprice.mdb.~saving-Ab12Cd",
        "tmpPrice-refused.mdb" };
    for (const char* name : leftovers)
        writeFile(file(QLatin1String(name)), "not a database");
    for (const char* name : users)
        writeFile(file(QLatin1String(name)), "the user's");

    QStringList expected;
    for (const char* name : leftovers)
        expected << file(QLatin1String(name));
    QStringList removed = SettleInterruptedMerge();
    removed.sort();
    expected.sort();
    EXPECT_EQ(removed, expected);
    for (const char* name : leftovers)
        EXPECT_FALSE(QFile::exists(file(QLatin1String(name)))) << name;
    for (const char* name : users)
        EXPECT_EQ(readBytes(file(QLatin1String(name))), QByteArray("the user's")) << name;
    EXPECT_EQ(readBytes(kept), QByteArray("kept"));
}

namespace {

QString setAsideSentence(const PriceUpdateTest& test)
{
    return QStringLiteral("The update file was set aside as %1.")
        .arg(QDir::toNativeSeparators(test.file(kRefusedUpdateName)));
}

QByteArray fileBytes(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

// Damaged or foreign files are refused before anything reads them: one box, the database
// untouched, the file set aside under a name the program does not read (it would fail at every
// start), replacing one set aside before.
TEST_F(PriceMergeFrame, DamagedUpdatesAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(PriceMergeFrame&)> make;
    };
    auto edited = [](std::function<void(platform::SqlDatabase&)> edit) {
        return [edit](PriceMergeFrame& test) { test.placeUpdate(edit); };
    };
    const Case cases[] = {
        { "not a database",
            [](PriceMergeFrame& test) {
                QFile out(test.updatePath());
                out.open(QIODevice::WriteOnly);
                out.write("PK\x03\x04 this is an archive, not a database");
            } },
        { "truncated",
            [](PriceMergeFrame& test) {
                test.placeUpdate();
                QFile(test.updatePath()).resize(QFile(test.updatePath()).size() / 3);
            } },
        { "a view named Options", edited([](platform::SqlDatabase& db) {
             db.execute(QStringLiteral("DROP TABLE [Options]"));
             db.execute(QStringLiteral("CREATE VIEW [Options] AS SELECT * FROM [Parts]"));
         }) },
        { "no Settings row",
            edited([](platform::SqlDatabase& db) { db.execute(QStringLiteral("DELETE FROM [Settings]")); }) },
        { "blank", edited([](platform::SqlDatabase& db) {
             for (const char* table : { "Blowers", "Motors", "Options", "Parts" })
                 db.execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)));
         }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        {
            QFile earlier(file(kRefusedUpdateName));
            earlier.open(QIODevice::WriteOnly);
            earlier.write("refused before");
        }
        c.make(*this);
        const QByteArray update = fileBytes(updatePath());
        const QStringList before = dumpLocal();
        messages().setNextAnswer(platform::ResultOk);
        EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Refused);
        EXPECT_EQ(messages().shownTexts(),
            QStringList { UpdateRefusedMessage(
                QStringLiteral("it is damaged or not a Zephal price database"), setAsideSentence(*this)) });
        EXPECT_EQ(dumpLocal(), before);
        EXPECT_FALSE(QFile::exists(updatePath()));
        EXPECT_EQ(fileBytes(file(kRefusedUpdateName)), update);
        EXPECT_FALSE(QFile::exists(file("zxwebprice.1203")));
        EXPECT_EQ(gDataVersion, 1202);
        messages().clear();
        TearDown();
    }
}

// An update in which a table is empty or missing that a step deletes the local rows by (rows
// the update lacks) or replaces the local table with would empty that local table: it is
// refused whole, naming the table, before anything changes, and is not stamped as merged.
TEST_F(PriceMergeFrame, UpdateWithoutRowsInAWholeTableIsRefused)
{
    struct Case {
        const char* name;
        QStringList emptied; // deleted from in the update
        QStringList dropped; // dropped from the update
        const char* reason;
    };
    const QStringList allButOptions { "Blowers", "Motors", "VFDs", "Parts", "Option Index", "Part Index",
        "Series", "Platforms", "Mounting", "Volume Pricing", "Cross Reference", "Bathroom Fans",
        "Bucket Fans", "BLQ Fans", "Korvim Fans", "BSZ Fans", "HVLS Fans", "Industrial Ceiling Fans",
        "Inline Fans" };
    const QList<Case> cases = {
        { "blowers", { "Blowers" }, {}, "its [Blowers] table is empty" },
        { "motors", { "Motors" }, {}, "its [Motors] table is empty" },
        { "drives", { "VFDs" }, {}, "its [VFDs] table is empty" },
        { "parts", { "Parts" }, {}, "its [Parts] table is empty" },
        { "option index", { "Option Index" }, {}, "its [Option Index] table is empty" },
        { "volume pricing", { "Volume Pricing" }, {}, "its [Volume Pricing] table is empty" },
        { "cross reference", { "Cross Reference" }, {}, "its [Cross Reference] table is empty" },
        { "a product table", { "HVLS Fans" }, {}, "its [HVLS Fans] table is empty" },
        { "the last product table", { "Inline Fans" }, {}, "its [Inline Fans] table is empty" },
        { "no drives table", {}, { "VFDs" }, "it has no [VFDs] table" },
        { "only settings and options", allButOptions, {}, "its [Option Index] table is empty" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        placeUpdate([&c](platform::SqlDatabase& db) {
            for (const QString& table : c.emptied)
                db.execute(QStringLiteral("DELETE FROM [%1]").arg(table));
            for (const QString& table : c.dropped)
                db.execute(QStringLiteral("DROP TABLE [%1]").arg(table));
        });
        const QByteArray update = fileBytes(updatePath());
        const QStringList before = dumpLocal();
        messages().setNextAnswer(platform::ResultOk);

        EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Refused);
        EXPECT_EQ(messages().shownTexts(),
            QStringList { UpdateRefusedMessage(QLatin1String(c.reason), setAsideSentence(*this)) });
        EXPECT_EQ(dumpLocal(), before);
        EXPECT_EQ(localVersion(), 1202);
        EXPECT_EQ(gDataVersion, 1202);
        EXPECT_EQ(gLatestDataVersion, 1203);
        EXPECT_FALSE(QFile::exists(updatePath()));
        EXPECT_EQ(fileBytes(file(kRefusedUpdateName)), update);
        EXPECT_FALSE(QFile::exists(file("zxwebprice.1203")));
        messages().clear();
        TearDown();
    }
}

namespace {

qint64 rowCount(platform::SqlDatabase& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toLongLong();
}

} // namespace

// A short update (ten blowers where the local catalogue holds hundreds) would remove most of the
// local rows of a table the maker ships whole, without a word: an update that would remove more
// than half of the rows of [Blowers], [Motors], [Parts], [Option Index] or [VFDs] is refused
// whole, naming the table and the count before it, and set aside; nothing changes.
TEST_F(PriceMergeFrame, ShortUpdateIsRefused)
{
    for (const QString& table : PriceUpdateGuardedTables()) {
        SCOPED_TRACE(table.toStdString());
        SetUp();
        const qint64 localRows = rowCount(*gPriceDb, table);
        ASSERT_GE(localRows, 3);
        // The update keeps one row of the table.
        placeUpdate([&table](platform::SqlDatabase& db) {
            db.execute(
                QStringLiteral("DELETE FROM [%1] WHERE rowid <> (SELECT min(rowid) FROM [%1])").arg(table));
        });
        const QByteArray update = fileBytes(updatePath());
        const QStringList before = dumpLocal();
        messages().setNextAnswer(platform::ResultOk);

        EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Refused);
        ASSERT_EQ(messages().shownTexts().size(), 1);
        const QString shown = messages().shownTexts().first();
        const QString counted = QStringLiteral(" of the %1 rows of [%2]")
                                    .arg(vb::Format(double(localRows), QStringLiteral("#,##0")), table);
        EXPECT_TRUE(shown.startsWith(
            QStringLiteral("The downloaded price update was refused because it would remove ")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(counted + QStringLiteral(". Your prices have not been changed.")))
            << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(setAsideSentence(*this))) << shown.toStdString();
        EXPECT_EQ(dumpLocal(), before);
        EXPECT_EQ(localVersion(), 1202);
        EXPECT_EQ(gDataVersion, 1202);
        EXPECT_FALSE(QFile::exists(updatePath()));
        EXPECT_EQ(fileBytes(file(kRefusedUpdateName)), update);
        EXPECT_FALSE(QFile::exists(file("zxwebprice.1203")));
        messages().clear();
        TearDown();
    }
}

// Half of a table is not more than half: an update that lacks exactly half of the local blowers
// merges, and the blowers it lacks are gone.
TEST_F(PriceMergeFrame, AnUpdateThatRemovesHalfMerges)
{
    gPriceDb->execute(
        QStringLiteral("DELETE FROM [Blowers] WHERE rowid > (SELECT min(rowid) + 3 FROM [Blowers])"));
    QStringList kept;
    for (const QSqlRecord& row :
        gPriceDb->rows(QStringLiteral("SELECT [Part Number] FROM [Blowers] ORDER BY rowid LIMIT 2")))
        kept << row.value(0).toString();
    ASSERT_EQ(rowCount(*gPriceDb, QStringLiteral("Blowers")), 4);
    placeUpdate([&kept](platform::SqlDatabase& db) {
        db.execute(
            QStringLiteral("DELETE FROM [Blowers] WHERE [Part Number] NOT IN (?, ?)"), { kept[0], kept[1] });
        db.execute(QStringLiteral("UPDATE [Blowers] SET [Obsolete] = 0"));
    });
    EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    QStringList left;
    for (const QSqlRecord& row :
        gPriceDb->rows(QStringLiteral("SELECT [Part Number] FROM [Blowers] ORDER BY rowid")))
        left << row.value(0).toString();
    EXPECT_EQ(left, kept);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// Before every merge the price database is copied into the program folder, replacing the copy
// of the merge before, and the change log names the copy in the line after the first: the prices
// before an update can always be had back.
TEST_F(PriceMergeFrame, EachMergeKeepsACopyOfThePricesBeforeIt)
{
    const QString copy = file(QLatin1String(kPriceCopyName));
    const QStringList beforeFirst = dumpLocal();
    placeUpdate();
    ASSERT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    const QList<QByteArray> lines = readBytes(file("zxwebprice.1203")).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(1),
        QByteArray("\"") + kPriceCopyEntry + QDir::toNativeSeparators(copy).toLocal8Bit() + "\"\r");

    // The copy is the database as it was before the merge.
    const QStringList afterFirst = dumpLocal();
    auto merged = std::move(gPriceDb);
    gPriceDb = platform::SqlDatabase::openFile(copy, true);
    EXPECT_EQ(dumpLocal(), beforeFirst);
    gPriceDb = std::move(merged);

    // The next merge replaces it with the database as the first one left it; one copy stays.
    placeUpdate([](platform::SqlDatabase& db) {
        db.execute(QStringLiteral("UPDATE [Settings] SET [MDB Data Version] = 1204"));
    });
    ASSERT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    merged = std::move(gPriceDb);
    gPriceDb = platform::SqlDatabase::openFile(copy, true);
    EXPECT_EQ(dumpLocal(), afterFirst);
    gPriceDb = std::move(merged);
    EXPECT_EQ(QDir(folder.path())
                  .entryList({ QStringLiteral("zepprice-before-update*") }, QDir::Files | QDir::Hidden),
        QStringList { QLatin1String(kPriceCopyName) });
    EXPECT_TRUE(messages().shown().isEmpty());
}

// Only a merge that goes ahead replaces the copy: after a sound update A, an update B that the
// guard refuses (it would empty most of [Blowers]) or whose data fails leaves the copy of the
// prices before A, and no copy of its own anywhere.
TEST_F(PriceMergeFrame, ARefusedUpdateKeepsTheCopyOfTheLastSoundOne)
{
    const QString copy = file(QLatin1String(kPriceCopyName));
    const QStringList beforeA = dumpLocal();
    placeUpdate();
    ASSERT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    const QByteArray copyOfA = readBytes(copy);
    ASSERT_FALSE(copyOfA.isEmpty());

    struct Case {
        const char* name;
        std::function<void(platform::SqlDatabase&)> change;
    };
    const Case cases[] = {
        { "short",
            [](platform::SqlDatabase& db) {
                db.execute(QStringLiteral(
                    "DELETE FROM [Blowers] WHERE rowid <> (SELECT min(rowid) FROM [Blowers])"));
            } },
        { "data that fails",
            [](platform::SqlDatabase& db) {
                db.execute(QStringLiteral("ALTER TABLE [Blowers] DROP COLUMN [Obsolete]"));
            } },
    };
    int version = 1204;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeUpdate([&](platform::SqlDatabase& db) {
            db.execute(QStringLiteral("UPDATE [Settings] SET [MDB Data Version] = ?"), { version });
            c.change(db);
        });
        ++version;
        messages().setNextAnswer(platform::ResultOk);
        EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Refused);
        EXPECT_EQ(messages().shownTexts().size(), 1);
        messages().clear();
        EXPECT_EQ(readBytes(copy), copyOfA);
        EXPECT_EQ(QDir(folder.path())
                      .entryList({ QStringLiteral("zepprice-before-update*") }, QDir::Files | QDir::Hidden),
            QStringList { QLatin1String(kPriceCopyName) });
    }
    auto merged = std::move(gPriceDb);
    gPriceDb = platform::SqlDatabase::openFile(copy, true);
    EXPECT_EQ(dumpLocal(), beforeA);
    gPriceDb = std::move(merged);
}

// A machine that cannot keep the copy (here a folder stands in its place) merges nothing: the
// reason is shown, the prices stay and the update waits for the next try.
TEST_F(PriceMergeFrame, NoCopyNoMerge)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QLatin1String(kPriceCopyName)));
    placeUpdate();
    const QStringList before = dumpLocal();
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Failed);
    ASSERT_EQ(messages().shownTexts().size(), 1);
    const QString shown = messages().shownTexts().first();
    // The reason in brackets is the writer's, naming the copy.
    const QString box = notMergedBox(
        updatePath(), 1203, QStringLiteral("a copy of the price database could not be kept first (@)"));
    EXPECT_TRUE(shown.startsWith(box.section(QLatin1Char('@'), 0, 0))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(box.section(QLatin1Char('@'), 1))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(file(QLatin1String(kPriceCopyName)))))
        << shown.toStdString();
    EXPECT_EQ(dumpLocal(), before);
    EXPECT_TRUE(QFile::exists(updatePath()));
    EXPECT_EQ(gDataVersion, 1202);
    EXPECT_FALSE(QFile::exists(file("zxwebprice.1203")));
    QDir(folder.path()).rmdir(QLatin1String(kPriceCopyName));
}

// A change log that cannot be written (here a folder stands in its place) loses only the record
// of the changes: the box says that the update is merged, which one, and why its log is not.
TEST_F(PriceMergeFrame, AChangeLogThatCannotBeWrittenIsSaidOnce)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("zxwebprice.1203")));
    placeUpdate();
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    ASSERT_EQ(messages().shownTexts().size(), 1);
    const QString shown = messages().shownTexts().first();
    EXPECT_TRUE(shown.startsWith(QStringLiteral(
        "The price update, data version 1203, was merged, but its change log could not be written (")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(file(QStringLiteral("zxwebprice.1203")))))
        << shown.toStdString();
    EXPECT_EQ(localVersion(), 1203);
    EXPECT_FALSE(QFile::exists(updatePath()));
    QDir(folder.path()).rmdir(QStringLiteral("zxwebprice.1203"));
}

// A merge that fails on the update's own data (a version past the 32-bit range, a [Blowers]
// table without a field the merge reads) is refused with the reason and the file set aside:
// the next start, or the next transfer to the cart, finds nothing to merge instead of the same
// failure again.
TEST_F(PriceMergeFrame, UpdateWhoseDataFailsIsSetAside)
{
    struct Case {
        const char* name;
        const char* edit;
        const char* reason;
        int latestAfter;
    };
    const Case cases[] = {
        { "version overflows", "UPDATE [Settings] SET [MDB Data Version] = '99999999999'",
            "its data could not be merged (the [MDB Data Version] of [Settings], 99999999999, is too large a "
            "number)",
            1202 },
        { "blowers without Obsolete", "ALTER TABLE [Blowers] DROP COLUMN [Obsolete]",
            "its data could not be merged (The price update has no field [Obsolete].)", 1203 },
        { "blowers without Part Number", "ALTER TABLE [Blowers] DROP COLUMN [Part Number]",
            "its data could not be merged (The price update has no field [Part Number].)", 1203 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        placeUpdate([&c](platform::SqlDatabase& db) { db.execute(QLatin1String(c.edit)); });
        const QByteArray update = fileBytes(updatePath());
        const QStringList before = dumpLocal();
        messages().setNextAnswer(platform::ResultOk);

        EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Refused);
        EXPECT_EQ(messages().shownTexts(),
            QStringList { UpdateRefusedMessage(QLatin1String(c.reason), setAsideSentence(*this)) });
        EXPECT_EQ(dumpLocal(), before);
        EXPECT_EQ(gDataVersion, 1202);
        EXPECT_EQ(gLatestDataVersion, c.latestAfter);
        EXPECT_FALSE(QFile::exists(updatePath()));
        EXPECT_EQ(fileBytes(file(kRefusedUpdateName)), update);

        messages().clear();
        EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::NoUpdate);
        EXPECT_TRUE(messages().shown().isEmpty());
        TearDown();
    }
}

// A database locked by another program or a full disk is the machine's failure, not the
// update's: the box names the update, says why in the user's words and the engine's, that the
// prices stand and that the update is tried again at the next start; nothing changes and the
// update waits for that try, which merges it once the machine lets it.
TEST_F(PriceMergeFrame, LockedOrFullDatabaseKeepsTheUpdate)
{
    struct Case {
        const char* name;
        // Puts the machine in the way; returns the other program's connection, if any.
        std::function<std::unique_ptr<platform::SqlDatabase>(PriceMergeFrame&)> obstruct;
        const char* because;
    };
    const Case cases[] = {
        { "another program writing",
            [](PriceMergeFrame& test) {
                gPriceDb->execute(QStringLiteral("PRAGMA busy_timeout = 0"));
                auto other = platform::SqlDatabase::openFile(test.file(QStringLiteral("zepprice.mdb")));
                other->execute(QStringLiteral("BEGIN IMMEDIATE"));
                return other;
            },
            "another program is using the price database (database is locked)" },
        { "no room for another page",
            [](PriceMergeFrame&) {
                const int pages = gPriceDb->scalar(QStringLiteral("PRAGMA page_count")).toInt();
                gPriceDb->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
                return std::unique_ptr<platform::SqlDatabase>();
            },
            "the disk of the price database is full (database or disk is full)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        placeUpdate();
        const QStringList before = dumpLocal();
        std::unique_ptr<platform::SqlDatabase> other = c.obstruct(*this);
        messages().setNextAnswer(platform::ResultOk);

        EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Failed);
        EXPECT_EQ(messages().shownTexts(),
            QStringList { notMergedBox(updatePath(), 1203, QLatin1String(c.because)) });
        EXPECT_TRUE(QFile::exists(updatePath()));
        EXPECT_FALSE(QFile::exists(file(kRefusedUpdateName)));
        EXPECT_EQ(gDataVersion, 1202);

        other.reset(); // the other program ends, its transaction with it
        EXPECT_EQ(dumpLocal(), before);
        reopenLocal();
        messages().clear();
        EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
        EXPECT_EQ(localVersion(), 1203);
        EXPECT_FALSE(QFile::exists(updatePath()));
        TearDown();
    }
}

// Another program reading the database holds the COMMIT back: SQLite's busy code reaches the
// frame, so the update is kept for the next try instead of being set aside, and the copy of the
// prices before the last sound update stays, as does the database.
TEST_F(PriceMergeFrame, ACommitHeldBackByAReaderKeepsTheUpdateAndTheCopy)
{
    const QString copy = file(QLatin1String(kPriceCopyName));
    placeUpdate();
    ASSERT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    const QByteArray copyBeforeA = readBytes(copy);
    ASSERT_FALSE(copyBeforeA.isEmpty());
    placeUpdate([](platform::SqlDatabase& db) {
        db.execute(QStringLiteral("UPDATE [Settings] SET [MDB Data Version] = 1204"));
    });
    const QStringList before = dumpLocal();
    gPriceDb->execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    auto reader = platform::SqlDatabase::openFile(file(QStringLiteral("zepprice.mdb")), true);
    reader->beginTransaction();
    reader->scalar(QStringLiteral("SELECT count(*) FROM [Settings]"));
    messages().setNextAnswer(platform::ResultOk);

    EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Failed);
    EXPECT_EQ(messages().shownTexts(),
        QStringList { notMergedBox(updatePath(), 1204,
            QStringLiteral("another program is using the price database (database is locked)")) });
    EXPECT_TRUE(QFile::exists(updatePath()));
    EXPECT_FALSE(QFile::exists(file(kRefusedUpdateName)));
    EXPECT_EQ(readBytes(copy), copyBeforeA);
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".pending")));
    EXPECT_FALSE(QFile::exists(file("zxwebprice.1204")));
    EXPECT_EQ(gDataVersion, 1203);

    reader->rollback();
    reader.reset();
    EXPECT_EQ(dumpLocal(), before);
    messages().clear();
    EXPECT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    EXPECT_EQ(localVersion(), 1204);
    EXPECT_NE(readBytes(copy), copyBeforeA);
}

// A database that fills up anywhere in the merge (the room left stepped from none to what the
// whole merge needs) never half-merges: each try merges the update whole, or leaves the database
// exactly as it was with the update kept for the next try and the copy of the prices before the
// last sound update in its place. Never is the sound update set aside.
TEST_F(PriceMergeFrame, AFullDatabaseNeverHalfMerges)
{
    auto pageCount = [] { return gPriceDb->scalar(QStringLiteral("PRAGMA page_count")).toInt(); };
    placeUpdate();
    const int pagesBefore = pageCount();
    ASSERT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
    const QStringList merged = dumpLocal();
    const int needed = pageCount() - pagesBefore;
    ASSERT_GT(needed, 0);
    TearDown();

    const QByteArray earlierCopy("the prices before the last sound update");
    int failed = 0;
    for (int room = 0; room <= needed; ++room) {
        SCOPED_TRACE(room);
        SetUp();
        placeUpdate();
        QFile kept(file(QLatin1String(kPriceCopyName)));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write(earlierCopy);
        kept.close();
        const QStringList before = dumpLocal();
        gPriceDb->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pageCount() + room));
        messages().setNextAnswer(platform::ResultOk);

        const PriceMergeResult result = MergePriceUpdate();
        if (result == PriceMergeResult::Failed) {
            ++failed;
            // Wherever the disk fills, the box says which update and that the prices stand.
            const QString box = notMergedBox(updatePath(), 1203, QStringLiteral("@"));
            ASSERT_EQ(messages().shownTexts().size(), 1);
            const QString shown = messages().shownTexts().first();
            EXPECT_TRUE(shown.startsWith(box.section(QLatin1Char('@'), 0, 0))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(box.section(QLatin1Char('@'), 1))) << shown.toStdString();
            EXPECT_EQ(dumpLocal(), before);
            EXPECT_EQ(readBytes(file(QLatin1String(kPriceCopyName))), earlierCopy);
            EXPECT_TRUE(QFile::exists(updatePath()));
            EXPECT_EQ(gDataVersion, 1202);
        } else {
            EXPECT_EQ(result, PriceMergeResult::Merged);
            EXPECT_EQ(dumpLocal(), merged);
            EXPECT_NE(readBytes(file(QLatin1String(kPriceCopyName))), earlierCopy);
            EXPECT_TRUE(messages().shownTexts().isEmpty());
        }
        EXPECT_FALSE(QFile::exists(file(kRefusedUpdateName)));
        EXPECT_FALSE(QFile::exists(file(QLatin1String(kPriceCopyName) + QStringLiteral(".pending"))));
        messages().clear();
        TearDown();
    }
    EXPECT_GT(failed, 0);
    SetUp();
}

// The copy holds the projects, orders and settings as well as the prices: it has the database's
// rights, so that a database only its owner may read is not copied for everyone to read.
TEST_F(PriceMergeFrame, TheCopyHasTheDatabasesRights)
{
    for (const unsigned rights : { 0600u, 0640u, 0664u }) {
        SCOPED_TRACE(rights);
        SetUp();
        ASSERT_EQ(::chmod(QFile::encodeName(file(QStringLiteral("zepprice.mdb"))).constData(), rights), 0);
        placeUpdate();
        ASSERT_EQ(MergePriceUpdate(), PriceMergeResult::Merged);
        EXPECT_EQ(platform::fileRights(file(QLatin1String(kPriceCopyName))), rights);
        TearDown();
    }
}
