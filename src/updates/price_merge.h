#pragma once
// The merge of a downloaded price database (tmpPrice.mdb) into the local price/order database:
// the run that the table steps share, the common keyed-row pattern and the table steps in the
// order the merge calls them.

#include <QByteArrayView>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class SqlDatabase;
struct StoredValue;
} // namespace platform

// The schema name under which the update database is attached to the local connection; update
// tables are read as [upd].[Table].
inline constexpr const char* kUpdateSchema = "upd";

class MergeStatements;

// One merge run. The steps read the update through the attached schema and write the local
// tables of db; the frame holds the whole run in one transaction and writes the log entries to
// the change log only after the commit.
struct PriceMergeRun {
    explicit PriceMergeRun(platform::SqlDatabase& database, QStringList logged = {});
    ~PriceMergeRun();
    PriceMergeRun(const PriceMergeRun&) = delete;
    PriceMergeRun& operator=(const PriceMergeRun&) = delete;

    platform::SqlDatabase& db;
    // Change-log entries in the order written, each the bare entry text (the file adds the quotes
    // and CR LF).
    QStringList entries;

    void log(const QString& entry) { entries << entry; }

    // Statements a step runs once per row, prepared once per run and kept by their text (the
    // run ends before the update is detached). Values are bound; failures throw DbError.
    // The first column of the first row, or an invalid value when there is none.
    QVariant first(const QString& sql, const QVariantList& values);
    // Runs a statement; the number of rows it changed.
    int execute(const QString& sql, const QVariantList& values);
    // Every row of a statement, each as its columns' values.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values);

private:
    std::unique_ptr<MergeStatements> mStatements;
};

// Finds in memory the local row that a step's look-up statement finds for an update row, so that
// a step over a large table reads each side once instead of searching the local indexes for
// every update row. It is given every local row's look-up values (the rule's lookupColumns, in
// that order) in stored order, then asked for each update row's. A value it cannot compare as
// the statement does (a number, a blob, a text holding a zero byte) makes it answer "cannot
// tell": the statement then finds every row of the step.
class LocalRowFinder {
public:
    virtual ~LocalRowFinder() = default;
    // False: cannot tell.
    virtual bool addLocal(qint64 rowid, const QList<platform::StoredValue>& values) = 0;
    // The local rowid, or -1 when the look-up finds none; nothing: cannot tell.
    virtual std::optional<qint64> find(const QList<platform::StoredValue>& values) const = 0;
};

// Keys of the in-memory look-ups, built as SQLite's NOCASE compares text (ASCII letters folded,
// nothing else) and trim() trims it (blanks only).
namespace mergekeys {
// A value that compares in memory as SQLite compares it: Null, or text without a zero byte.
bool Plain(const platform::StoredValue& value);
// A value that the program reads as the text it is stored as: Null, or text that is ASCII or
// UTF-8 that SQLite reads whole.
bool ReadAsStored(const platform::StoredValue& value);
// The text without the blanks at either end; Null as empty.
QByteArrayView Trimmed(const platform::StoredValue& value);
// Adds one text to a key, its ASCII letters folded, ended by a zero byte (which no part holds).
void Append(std::string& key, QByteArrayView text);

// Keys (made by Append) held in one block, each with the least value it was added with; looked up
// once every key is in. Tens of thousands of keys take a few sorted arrays instead of a node each.
class KeyTable {
public:
    void add(const std::string& key, qint64 value);
    // The least value added with the key, or nothing.
    std::optional<qint64> find(const std::string& key) const;

private:
    struct Entry {
        quint64 hash;
        qint64 value;
        std::size_t offset;
        std::size_t size;
    };
    std::string mKeys;
    mutable std::vector<Entry> mEntries;
    mutable bool mSorted = false;
};
} // namespace mergekeys

// One table step's rule for the common pattern of merging a keyed table row by row.
struct KeyedTableRule {
    // Table name, the same in both databases.
    QString table;
    // "order by" text of the walk over the update rows; empty walks them in stored (rowid) order.
    QString updateOrder;
    // Key columns: a local row matches when every key equals the update row's (case-blind, as
    // every look-up of the price database compares text); a new row gets them as text (Null as empty text).
    QStringList keyColumns;
    // Fields never copied (compared case-blind); the key columns need not be listed.
    QStringList skippedColumns;
    // Columns that the step's look-up reads as figures (MergeFigure): the field copy writes them as
    // the look-up reads them, so that the row it writes is the row the next merge finds.
    QStringList figureColumns;
    // When set, an update row whose [Obsolete] is true runs this instead of being merged.
    std::function<void(PriceMergeRun&, const QSqlRecord& updateRow)> deleteObsolete;
    // Finds the local rows for an update row when the key columns are not enough: the rowids of
    // the rows that each form of its keys finds (FindByEveryKeyForm), none when no row matches.
    // Empty: the key columns decide.
    std::function<QList<qint64>(PriceMergeRun&, const QSqlRecord& updateRow)> findLocal;
    // The same look-up as findLocal, as an SQL expression over the update row [u] (its columns
    // read as u.[Name]) giving the local rowid or Null, so that one statement finds the local rows
    // of all the update's rows; made when a statement needs it, before the step writes anything.
    // Empty: findLocal runs row by row. A step with key columns has its expression made from them.
    std::function<QString(PriceMergeRun&)> lookupExpression;
    // The columns that lookupExpression reads, the same on both sides: an update row whose value
    // of one of them is neither Null nor text, and every row after a write changed one of them
    // in a local row, are looked up row by row, as the expression reads values as text.
    QStringList lookupColumns;
    // Terms of an index that serves findLocal's look-up (SQL over the local table's columns), made
    // for the step and dropped after it; empty: none.
    QStringList lookupIndex;
    // The same look-up in memory, when the step has one: tried first.
    std::function<std::unique_ptr<LocalRowFinder>()> finder;
    // Extra fields a new local row gets besides its keys.
    std::function<void(const QSqlRecord& updateRow, QVariantMap& newRow)> newRowFields;
    // Entry for an added row; empty function or empty text writes none.
    std::function<QString(const QSqlRecord& updateRow)> addedEntry;
    // Entry for a changed field of an existing row (field name and new value given); empty
    // function writes none.
    std::function<QString(const QSqlRecord& updateRow, const QString& field, const QVariant& newValue)>
        updatedEntry;
};

// A name quoted as an SQL identifier ("Part Number"), safe for any name an update may hold.
QString QuotedName(const QString& name);
// A table of the update database: "upd"."Name".
QString UpdateTable(const QString& table);
// A table of the local database: "main"."Name" (never the update's table of the same name).
QString LocalTable(const QString& table);
// A blank value: Null, empty or only blanks.
bool IsBlank(const QVariant& value);
// The update row's field that a step reads; an update table without it ends the merge, as a
// missing field did.
QVariant UpdateField(const QSqlRecord& updateRow, const QString& name);
// The same as text, Null as empty.
QString UpdateText(const QSqlRecord& updateRow, const QString& name);
// A figure (a drive's input phase or output voltage, a platform's horsepower limit, a multiplier, a
// price) as the merge reads it wherever it compares or stores one, on either side: a number as it
// is; a text by its leading number once the blanks at either end (a no-break space among them) are
// left out, so that "1/2" reads 1, "460 V" 460 and a text without a number 0; Null as 0.
double MergeFigure(const QVariant& value);
// The texts by which the key values of an update row find a local row, each set tried in turn: a
// number (as an update table of no declared kinds holds one) first as SQLite writes it into a text
// field, which is what a local row that took it holds (1234.0 as "1234.0"), then as the program reads
// it ("1234"); any other value only as the program reads it (a Null as an empty text). Every
// combination of the forms, each key in either of its own (a row an earlier release wrote may hold
// one key as SQLite writes it and another as the program reads it): every number as SQLite writes
// it first, every value as the program reads it last.
QList<QVariantList> KeyTextSets(PriceMergeRun& run, const QVariantList& values);
// A key value with the blanks at either end of its text left out (a number as it is: its texts
// have none).
QVariant TrimmedKey(const QVariant& value);
// The local rows that an update row's keys find: find is run with every text set of KeyTextSets and
// gives the rowid it finds or -1. A local row that holds any combination of the forms is the update
// row's (the last release wrote both), so no set is left untried once another has found a row; each
// rowid comes once, in the order found. Every keyed look-up of the merge goes through here.
QList<qint64> FindByEveryKeyForm(PriceMergeRun& run, const QVariantList& keys,
    const std::function<qint64(const QVariantList& texts)>& find);
// The same with a look-up statement, the rowid its first row's first column holds (none: Null or no
// row).
QList<qint64> FindByKeyTexts(PriceMergeRun& run, const QString& sql, const QVariantList& keys);
// Runs a keyed delete once with every text set of the keys, so that an obsolete update row takes
// every local row holding a form of its key; the rows deleted.
int DeleteByKeyTexts(PriceMergeRun& run, const QString& sql, const QVariantList& keys);
// The clean-up of the local rows without a key (those that localWhere selects) that keeps every
// row that a current update row (those that updateWhere selects; testsObsolete: not obsolete)
// finds by the step's own look-up: a row the update holds is there after every merge, and a
// second merge of the same update deletes and adds nothing.
void DeleteRowsNoUpdateRowHolds(PriceMergeRun& run, const QString& table, const QString& localWhere,
    const QString& updateWhere, bool testsObsolete,
    const std::function<QList<qint64>(PriceMergeRun&, const QSqlRecord& updateRow)>& find);
// The update row's [Obsolete] read as a Boolean (Null is false); a row without the field throws,
// as a step that tests obsolescence cannot go on without it.
bool IsObsoleteRow(const QSqlRecord& updateRow);
// The text form a log entry gives a value (Null as nothing, Booleans as True/False, numbers
// without grouping); the new value handed to updatedEntry is already of the local field's kind.
QString EntryValue(const QVariant& value);

// Merges every row of the update table by the rule: obsolete rows deleted, missing rows added,
// existing rows rewritten field by field (a field whose value the local row refuses keeps its
// local value and writes no entry; any other failure of a write throws and ends the merge).
void MergeKeyedTable(PriceMergeRun& run, const KeyedTableRule& rule);

// ---- Local rows that the update lacks --------------------------------------------------------

// Rowids as the JSON array that a statement reads through json_each.
QString RowidArray(const QList<qint64>& rowids);
// Deletes the local rows of the table in one statement.
void DeleteLocalRows(PriceMergeRun& run, const QString& table, const QList<qint64>& rowids);
// The rows of an update table whose values of the columns given a statement compares otherwise than
// the merge's look-ups find them (a number, a blob, a text that is not UTF-8), in a temporary table
// of those columns, so that a statement over it compares as the look-ups do (KeyTextSets): each
// such row in every combination of its columns as the program reads and binds them
// (platform::textOf) and as SQLite compares them, and a row holding a number also with the number
// as SQLite writes it into a text field (12.0 as "12.0"), as the merge wrote it where it copied it.
// Its name, or an empty text when every row reads as stored (nothing is made); dropped by the
// caller with DropTempTable.
QString UpdateTextsAsRead(PriceMergeRun& run, const QString& table, const QStringList& columns);
void DropTempTable(PriceMergeRun& run, const QString& name);
// Deletes the local rows of a table keyed by one text column whose key no update row holds, each
// logged in stored order with entry(the logged columns' values as text). An update row holds a key
// that equals, case-blind, its value as stored, as the step's look-up reads it (Null as an empty
// text, a number or bytes that are not UTF-8 as the program reads them) or a number as SQLite
// writes it into a text field; a local Null reads as an empty text, as the step's own statement in
// the update was written. A row that the look-up finds is never deleted, whatever its bytes.
void DeleteKeyedRowsMissingFromUpdate(PriceMergeRun& run, const QString& table, const QString& key,
    const QStringList& logged, const std::function<QString(const QStringList& values)>& entry);

// ---- Options, parts, part index and series (merge_options.cpp) ---------------------------
void MergeOptions(PriceMergeRun& run);
void MergeParts(PriceMergeRun& run);
void MergeSeries(PriceMergeRun& run);
void MergePartIndex(PriceMergeRun& run);
void DeletePartsMissingFromUpdate(PriceMergeRun& run);

// ---- Blowers, option index and platforms (merge_blowers.cpp) -----------------------------
void DeleteOptionIndexWithoutModelAndSeries(PriceMergeRun& run);
void DeleteLocalDuplicateBlowers(PriceMergeRun& run);
void DeleteLocalDuplicateOptionIndex(PriceMergeRun& run);
void MergeBlowers(PriceMergeRun& run);
void MergeOptionIndex(PriceMergeRun& run);
void DeleteRepeatedOptionIndex(PriceMergeRun& run);
void DeleteOptionIndexMissingFromUpdate(PriceMergeRun& run);
void MergePlatforms(PriceMergeRun& run);
void DeleteBlowersMissingFromUpdate(PriceMergeRun& run);

// ---- Motors, drives, mounting and the replaced tables (merge_motors.cpp) -------------------
void DeleteLocalDuplicateMotors(PriceMergeRun& run);
void MergeMotors(PriceMergeRun& run);
void DeleteMotorsMissingFromUpdate(PriceMergeRun& run);
void MergeVfds(PriceMergeRun& run);
void DeleteVfdsMissingFromUpdate(PriceMergeRun& run);
void MergeMounting(PriceMergeRun& run);
void ReplaceVolumePricing(PriceMergeRun& run);
void ReplaceCrossReference(PriceMergeRun& run);
void ReplaceProductTables(PriceMergeRun& run);
// The tables of products sold without a performance selection, replaced whole by the last step
// in this order.
const QStringList& ProductTables();

// ---- The frame ----------------------------------------------------------------------------

// One table step of the merge in the order run; a step that ends a stage advances the bar.
struct PriceMergeStep {
    const char* name;
    void (*run)(PriceMergeRun&);
    bool endsStage;
    // Update tables the step takes for the whole truth: it deletes every local row that they
    // lack, or replaces the local table by them. Empty, one of them would empty the local table.
    QStringList wholeTables;
};
// The table steps in their order (18 of them end a stage).
const QList<PriceMergeStep>& PriceMergeSteps();
// The update tables that must hold rows before anything is merged: [Settings] (the update's
// version) and every step's whole tables, in step order.
QStringList PriceUpdateFilledTables();
// Stages of a complete merge: the bar's maximum.
inline constexpr int kPriceMergeStages = 18;

// What the merge tells its window, and a test's view of each step.
struct PriceMergeHooks {
    // A merge starts: bar at 0 of maximum, made visible.
    std::function<void(int maximum)> start;
    // A stage has ended.
    std::function<void()> stepProgress;
    // Called after each table step has run, inside the transaction (tests fail a step here).
    std::function<void(const PriceMergeStep& step)> afterStep;
    // Called once the merge has committed ("commit"), once the change log's waiting block names the
    // copy ("block") and once the copy has taken the kept copy's place ("copy"), before the change
    // log is written (tests stop the program here).
    std::function<void(const char* done)> afterCommit;
};

enum class PriceMergeResult {
    NoUpdate, // no tmpPrice.mdb
    NotDue, // not newer and no upprice.dat: the file is deleted
    Merged,
    // The file's content cannot be merged (damaged, a table that must hold rows is empty, it
    // would remove more than half of a guarded table, or the merge failed on its data): one box,
    // nothing changed, the file set aside.
    Refused,
    // The machine failed (a locked database, a full disk, a read or write error, too little
    // memory, a transaction SQLite ended by itself, no room for the copy of the price database),
    // also at the COMMIT: the error shown, nothing changed, the file kept for the next try.
    Failed,
};

// Where a refused update is set aside in the program folder: a name the program never reads,
// so that it is not tried again at every start, while the maker's support can still look at it.
inline constexpr const char* kRefusedUpdateName = "tmpPrice-refused.mdb";

// The copy of the price/order database kept in the program folder before every merge, so that
// the prices before an update can be had back; only the next merge that commits replaces it
// (a refused or failed one, a failed COMMIT included, leaves it as it was). It has the price
// database's rights. The change log names
// it in the line after a merge's first line.
inline constexpr const char* kPriceCopyName = "zepprice-before-update.mdb";
// The change log's line that names the copy (its path follows).
inline constexpr const char* kPriceCopyEntry = "Copy of the price database before this update: ";

// The tables that an update may not mostly empty: an update that would remove more than half of
// the rows of one of them is short rather than sound, and is refused whole, as an update with an
// empty table is.
const QStringList& PriceUpdateGuardedTables();

// The box shown for a refused update: why it was refused (a clause such as "its [Blowers]
// table is empty") and what became of the file (a sentence).
QString UpdateRefusedMessage(const QString& reason, const QString& fileFate);

// What a merge killed part way (the program ended, the machine stopped) left in the program folder,
// settled at start-up once the price database is open and before a waiting update is merged. The
// copy taken before that merge (kPriceCopyName + ".pending") becomes the kept copy when the merge
// had committed (the database's data version is no longer the copy's), and is deleted otherwise:
// the database is then as it was before, and the next merge takes a copy of its own. The block of
// the change log that the merge kept beside it until it was written (zxwebprice.<version>.pending)
// is added to the change log when the merge had committed, and deleted otherwise. The temporaries
// the program's writer leaves of the update, the copies and the change logs go as well. Nothing
// else in the folder is touched. Returns the paths removed unused. Where another program holds
// the database, so that whether the merge committed cannot be read, throws platform::DbError with
// the start's words and leaves everything for the next start.
QStringList SettleInterruptedMerge();

// Merges tmpPrice.mdb of the program folder into gPriceDb: the version gate, a copy of the
// price database (kPriceCopyName), every table step, the check that no guarded table lost more
// than half of its rows and the version stamp in one transaction; the change log, the removal of
// upprice.dat and gDataVersion follow the commit. Reports its own failures.
PriceMergeResult MergePriceUpdate(const PriceMergeHooks& hooks = {});
