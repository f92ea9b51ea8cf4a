// Merge rules of blowers, option index and platforms.
//
// Every value reaches SQLite as a bound parameter: a part number holding an apostrophe merges
// like any other, and no value can widen a delete. Look-ups compare text without regard to case
// (COLLATE NOCASE, as every look-up of the price database does); the duplicate scans compare exactly. "Stored
// order" is rowid order, and rowid breaks ties of every sorted walk so that "the first row"
// is always the same one.
#include "updates/price_merge.h"

#include "platform/sql_database.h"
#include "platform/vb_numbers.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

using platform::DbError;
using platform::textOf;

namespace {

// The rows that one statement found to go, in its order, each with the texts of its log entry:
// the statement's first column is the rowid, the others its values as text (Null as empty).
QList<QStringList> rowsToDelete(
    PriceMergeRun& run, const QString& sql, QList<qint64>& rowids, const QVariantList& values = {})
{
    QList<QStringList> rows;
    for (const QVariantList& row : run.db.rowValues(sql, values)) {
        rowids << row.at(0).toLongLong();
        QStringList texts;
        for (int i = 1; i < row.size(); ++i)
            texts << textOf(row.at(i));
        rows << texts;
    }
    return rows;
}

// Whether an option index row holds Null in one of the four columns that the scans for repeated
// rows compare: a Null reads as an empty text there but sorts apart from one, and the scans then
// read every row. Each look-up goes through an index.
bool optionIndexHasNulls(PriceMergeRun& run)
{
    QStringList tests;
    for (const char* column : { "Model", "Series", "Part Number", "Reference" })
        tests << QStringLiteral("exists (select 1 from main.[Option Index] where [%1] is null)")
                     .arg(QLatin1String(column));
    return run.db.scalar(QStringLiteral("select ") + tests.join(QLatin1String(" or "))).toBool();
}

// The option index rows that share their model and part number (case-blind) with another row, or
// (bySeriesToo) rows without a model that share their series and part number with another such
// row, in the order given: only such a row can repeat another. The groups are found through the
// indexes of model and part number and of series and part number.
// The same rows found in memory: the rows of one model and part number stand together in the
// index of both, and the few rows without a model are sorted by series and part number here;
// texts compared as the statement's groups compare them. Nothing when a value is not plain text
// (the statement then finds them).
std::optional<QList<qint64>> sharingRowids(PriceMergeRun& run, bool bySeriesToo)
{
    std::vector<qint64> shared;
    // Reads (rowid, owner, part number) rows, each keyed by its two texts folded; false when a
    // value is not plain text.
    auto read = [&run](const QString& sql, const std::function<void(std::string&, qint64)>& take) {
        platform::SqlStatement select(run.db, sql);
        std::string key;
        for (bool more = select.run(); more; more = select.next()) {
            const platform::StoredValue owner = select.stored(1);
            const platform::StoredValue part = select.stored(2);
            if (!mergekeys::Plain(owner) || !mergekeys::Plain(part))
                return false;
            key.clear();
            mergekeys::Append(key, owner.bytes);
            mergekeys::Append(key, part.bytes);
            take(key, select.stored(0).integer);
        }
        select.finish();
        return true;
    };
    // Rows given in key order: every row of a run of equal keys longer than one is taken.
    std::string previous;
    qint64 previousRowid = -1;
    bool previousTaken = false;
    auto takeRuns = [&](std::string& key, qint64 rowid) {
        if (previousRowid >= 0 && key == previous) {
            if (!previousTaken)
                shared.push_back(previousRowid);
            shared.push_back(rowid);
            previousTaken = true;
        } else {
            previous.swap(key);
            previousTaken = false;
        }
        previousRowid = rowid;
    };
    if (!read(QStringLiteral("select rowid, [Model], [Part Number] from main.[Option Index] order by "
                             "[Model], [Part Number]"),
            takeRuns))
        return std::nullopt;
    if (bySeriesToo) {
        // Models that sort before "!" case-blind: empty, or starting with a blank or a control character.
        std::vector<std::pair<std::string, qint64>> bySeries;
        if (!read(QStringLiteral(
                      "select rowid, [Series], [Part Number] from main.[Option Index] where [Model] < '!'"),
                [&bySeries](std::string& key, qint64 rowid) { bySeries.emplace_back(key, rowid); }))
            return std::nullopt;
        std::sort(bySeries.begin(), bySeries.end());
        previousRowid = -1;
        for (auto& [key, rowid] : bySeries)
            takeRuns(key, rowid);
    }
    std::sort(shared.begin(), shared.end());
    shared.erase(std::unique(shared.begin(), shared.end()), shared.end());
    return QList<qint64>(shared.cbegin(), shared.cend());
}

QList<QVariantList> sharingRows(PriceMergeRun& run, bool bySeriesToo, const QString& order)
{
    const QString selected = QStringLiteral("select rowid, [Model], [Series], [Part Number], [Reference] "
                                            "from main.[Option Index] where rowid in (%1) "
                                            "order by %2, rowid");
    if (const std::optional<QList<qint64>> rowids = sharingRowids(run, bySeriesToo))
        return run.db.rowValues(
            selected.arg(QStringLiteral("select value from json_each(?)"), order), { RowidArray(*rowids) });

    // The few groups are found first; their rows are then read through the same indexes, instead
    // of testing every row of the table against the groups.
    QString sharing = QStringLiteral(
        "select o.rowid from (select [Model], [Part Number] from main.[Option Index] group by [Model], "
        "[Part Number] having count(*) > 1) as g join main.[Option Index] as o on o.[Model] = g.[Model] and "
        "o.[Part Number] = g.[Part Number]");
    // A row without a model repeats one before it in model order: that one's model is blank too,
    // or sorts before blanks (a text of control characters). Both sort before "!".
    if (bySeriesToo)
        sharing += QStringLiteral(
            " union all select o.rowid from (select [Series], [Part Number] from main.[Option Index] where "
            "[Model] < '!' group by [Series], [Part Number] having count(*) > 1) as g join main.[Option "
            "Index] "
            "as o on o.[Model] < '!' and o.[Series] = g.[Series] and o.[Part Number] = g.[Part Number]");
    return run.db.rowValues(selected.arg(sharing, order));
}

// Reference, part number, series and model of an option index row, read from four columns from
// the first on; nothing when one is not plain text, or (readAsStored) when the program reads one as
// another text.
using KeyValues = std::array<platform::StoredValue, 4>;
std::optional<KeyValues> plainKeyValues(const platform::SqlStatement& select, int first, bool readAsStored)
{
    KeyValues values;
    for (int i = 0; i < 4; ++i) {
        values[std::size_t(i)] = select.stored(first + i);
        if (!mergekeys::Plain(values[std::size_t(i)])
            || (readAsStored && !mergekeys::ReadAsStored(values[std::size_t(i)])))
            return std::nullopt;
    }
    return values;
}

// The option index rows that no update row keeps (the rule of DeleteOptionIndexMissingFromUpdate)
// found in one pass over each table, the update's keys held in memory; nothing when a value is
// not plain text (the statement then finds them).
std::optional<QList<qint64>> missingRowids(PriceMergeRun& run)
{
    std::string scratch;
    auto key = [&scratch](char owner, QByteArrayView reference, QByteArrayView name,
                   QByteArrayView part) -> const std::string& {
        scratch.assign(1, owner);
        mergekeys::Append(scratch, reference);
        mergekeys::Append(scratch, name);
        mergekeys::Append(scratch, part);
        return scratch;
    };
    mergekeys::KeyTable kept;
    {
        platform::SqlStatement select(run.db,
            QStringLiteral("select [Reference], [Part Number], [Series], [Model] from %1")
                .arg(UpdateTable(QStringLiteral("Option Index"))));
        for (bool more = select.run(); more; more = select.next()) {
            const std::optional<KeyValues> values = plainKeyValues(select, 0, true);
            if (!values)
                return std::nullopt;
            // A Null reference or part number reads as an empty one, as the merge's look-up reads it.
            const auto& [reference, part, series, model] = *values;
            const QByteArrayView trimmedPart = mergekeys::Trimmed(part);
            // A local row is looked for by series or model only when that is not empty.
            if (!series.bytes.isEmpty())
                kept.add(key('S', reference.bytes, series.bytes, trimmedPart), 0);
            if (!model.bytes.isEmpty())
                kept.add(key('M', reference.bytes, model.bytes, trimmedPart), 0);
            if (series.bytes.isEmpty() && model.bytes.isEmpty())
                kept.add(key('N', reference.bytes, {}, trimmedPart), 0);
        }
        select.finish();
    }
    QList<qint64> rowids;
    platform::SqlStatement select(run.db,
        QStringLiteral("select rowid, [Reference], [Part Number], [Series], [Model] from main.[Option Index] "
                       "order by rowid"));
    for (bool more = select.run(); more; more = select.next()) {
        const std::optional<KeyValues> values = plainKeyValues(select, 1, false);
        if (!values)
            return std::nullopt;
        const auto& [reference, part, series, model] = *values;
        const QByteArrayView trimmedPart = mergekeys::Trimmed(part);
        const std::string& found = !series.bytes.isEmpty()
            ? key('S', reference.bytes, series.bytes, trimmedPart)
            : !model.bytes.isEmpty() ? key('M', reference.bytes, model.bytes, trimmedPart)
                                     : key('N', reference.bytes, {}, trimmedPart);
        if (!kept.find(found))
            rowids << select.stored(0).integer;
    }
    select.finish();
    return rowids;
}

// The option index merge's look-up in memory (the same as its statement): by model whenever the
// update row has one that is not blank, else by a series that is not blank (the first of the
// series' rows without a model, else its first row), else among the rows of no model and no
// series; reference and part number trimmed on both sides; every text compared case-blind; the
// first local row in stored order.
class OptionIndexFinder : public LocalRowFinder {
public:
    // Values in the order Series, Model, Reference, Part Number.
    bool addLocal(qint64 rowid, const QList<platform::StoredValue>& values) override
    {
        if (!std::all_of(values.cbegin(), values.cend(), mergekeys::Plain))
            return false;
        const platform::StoredValue& series = values.at(0);
        const platform::StoredValue& model = values.at(1);
        // A Null reference or part number reads as an empty one, as the scans for repeated rows and
        // for rows the update lacks read it.
        const bool noModel = mergekeys::Trimmed(model).isEmpty();
        if (model.kind != platform::StoredValue::Kind::Null)
            mByModel.add(key(model.bytes, values), rowid);
        if (series.kind != platform::StoredValue::Kind::Null) {
            mBySeries.add(key(series.bytes, values), rowid);
            if (noModel)
                mBySeriesWithoutModel.add(key(series.bytes, values), rowid);
        }
        if (noModel && mergekeys::Trimmed(series).isEmpty())
            mByNeither.add(key({}, values), rowid);
        return true;
    }
    std::optional<qint64> find(const QList<platform::StoredValue>& values) const override
    {
        if (!std::all_of(values.cbegin(), values.cend(), mergekeys::Plain))
            return std::nullopt;
        const platform::StoredValue& model = values.at(1);
        const bool byModel = !mergekeys::Trimmed(model).isEmpty();
        if (!byModel && mergekeys::Trimmed(values.at(0)).isEmpty())
            return mByNeither.find(key({}, values)).value_or(-1);
        if (byModel)
            return mByModel.find(key(model.bytes, values)).value_or(-1);
        const std::string& bySeries = key(values.at(0).bytes, values);
        if (const std::optional<qint64> found = mBySeriesWithoutModel.find(bySeries))
            return *found;
        return mBySeries.find(bySeries).value_or(-1);
    }

private:
    // The key in a text kept for the next one, so that looking a row up allocates nothing.
    const std::string& key(QByteArrayView owner, const QList<platform::StoredValue>& values) const
    {
        mKey.clear();
        mergekeys::Append(mKey, owner);
        mergekeys::Append(mKey, mergekeys::Trimmed(values.at(2)));
        mergekeys::Append(mKey, mergekeys::Trimmed(values.at(3)));
        return mKey;
    }
    mutable std::string mKey;
    mergekeys::KeyTable mByModel;
    mergekeys::KeyTable mBySeries;
    mergekeys::KeyTable mBySeriesWithoutModel;
    mergekeys::KeyTable mByNeither;
};

// The condition of DeleteOptionIndexMissingFromUpdate's statement over the rows of updateTable, for
// an update whose rows do not all compare in memory.
QString missingCondition(PriceMergeRun& run, const QString& updateTable)
{
    // Where every local row has a reference, each update row finds its local rows through the
    // local indexes of series (or model) and reference, and the rows no update row found go: no
    // text is built or sorted for either side.
    const bool referenceMissing
        = run.db
              .scalar(QStringLiteral(
                  "select exists (select 1 from main.[Option Index] where [Reference] is null)"))
              .toBool();
    if (!referenceMissing) {
        auto found = [&](const QString& owner, const QString& conditions) {
            return QStringLiteral(
                "select l.rowid from %1 as u cross join main.[Option Index] as l on %2l.[Reference] = "
                "ifnull(u.[Reference], '') collate nocase and trim(ifnull(l.[Part Number], '')) = "
                "trim(ifnull(u.[Part Number], '')) collate nocase where %3")
                .arg(updateTable, owner, conditions);
        };
        return QStringLiteral("rowid not in (%1 union all %2 union all %3)")
            .arg(found(QStringLiteral("l.[Series] = u.[Series] collate nocase and "),
                     QStringLiteral("u.[Series] <> ''")),
                found(QStringLiteral("l.[Model] = u.[Model] collate nocase and "),
                    QStringLiteral("u.[Model] <> '' and ifnull(l.[Series], '') = ''")),
                found(QString(),
                    QStringLiteral("ifnull(u.[Series], '') = '' and ifnull(u.[Model], '') = '' and "
                                   "ifnull(l.[Series], '') = '' and ifnull(l.[Model], '') = ''")));
    }
    // The values are compared as one text each, joined by a character no value holds and with
    // ASCII letters folded as SQLite's NOCASE folds them, so that the update's texts are read
    // once into a set compared byte for byte.
    auto key = [](const QStringList& values) {
        return QStringLiteral("lower(%1)").arg(values.join(QLatin1String(" || char(0) || ")));
    };
    const QString localPart = QStringLiteral("trim(ifnull([Part Number], ''))");
    const QString localReference = QStringLiteral("ifnull([Reference], '')");
    const QString updatePart = QStringLiteral("trim(ifnull([Part Number], ''))");
    const QString updateReference = QStringLiteral("ifnull([Reference], '')");
    const QString updateRows = QStringLiteral("from %1 where 1").arg(updateTable);
    return QStringLiteral(
        "not case when ifnull([Series], '') <> '' then %1 in (select %2 %3 and [Series] is not null) "
        "when ifnull([Model], '') <> '' then %4 in (select %5 %3 and [Model] is not null) "
        "else %6 in (select %7 %3 and ifnull([Model], '') = '' and ifnull([Series], '') = '') end")
        .arg(key({ localReference, QStringLiteral("[Series]"), localPart }),
            key({ updateReference, QStringLiteral("[Series]"), updatePart }), updateRows,
            key({ localReference, QStringLiteral("[Model]"), localPart }),
            key({ updateReference, QStringLiteral("[Model]"), updatePart }),
            key({ localReference, localPart }), key({ updateReference, updatePart }));
}

// An option index row without a model and without a series (both blank) belongs to no fan: it is
// looked up among the rows of no model and no series alone, never taking over a row of a model
// whose series is blank.
bool ofNoModelNorSeries(const QSqlRecord& row)
{
    return IsBlank(UpdateField(row, QStringLiteral("Model")))
        && IsBlank(UpdateField(row, QStringLiteral("Series")));
}

// A local option index row of no model and no series, blank or Null (written so that the index of
// models finds the few rows without one).
const QString kOfNoModelNorSeries = QStringLiteral(
    "([Model] is null or ([Model] < '!' and trim([Model]) = '')) and ([Series] is null or ([Series] < "
    "'!' and trim([Series]) = ''))");

// The option index merge's look-up of one update row: by model whenever there is one; the series
// takes no part then. The first row in stored order is the least rowid: no sorting of the model's
// rows for each of tens of thousands of update rows. By series, a row without a model comes first:
// the series' row of the update is that one, and taking a model's row instead would take it from
// that model at every merge, the model's own update row then adding it again. Reference and part
// number are compared trimmed, a Null on either side as an empty text.
QList<qint64> findOptionIndexRow(PriceMergeRun& run, const QSqlRecord& row)
{
    const QVariant model = UpdateField(row, QStringLiteral("Model"));
    const QVariant series = UpdateField(row, QStringLiteral("Series"));
    const QVariantList rest { TrimmedKey(UpdateField(row, QStringLiteral("Reference"))),
        TrimmedKey(UpdateField(row, QStringLiteral("Part Number"))) };
    const QString matches = QStringLiteral("trim(ifnull([Reference], ''))=? collate nocase and "
                                           "trim(ifnull([Part Number], ''))=? collate nocase");
    if (!IsBlank(model))
        return FindByKeyTexts(run,
            QStringLiteral("select min(rowid) from main.[Option Index] where [Model]=? collate nocase and ")
                + matches,
            QVariantList { model } + rest);
    if (!IsBlank(series))
        return FindByKeyTexts(run,
            QStringLiteral("select rowid from main.[Option Index] where [Series]=? collate nocase and %1 "
                           "order by trim(ifnull([Model], '')) <> '', rowid limit 1")
                .arg(matches),
            QVariantList { series } + rest);
    return FindByKeyTexts(run,
        QStringLiteral("select min(rowid) from main.[Option Index] where %1 and %2")
            .arg(kOfNoModelNorSeries, matches),
        rest);
}

} // namespace

void DeleteOptionIndexWithoutModelAndSeries(PriceMergeRun& run)
{
    // Written so that the index of models finds the few rows without one. A row that an update row
    // of no model and no series finds stays: it is there after every merge.
    DeleteRowsNoUpdateRowHolds(run, QStringLiteral("Option Index"),
        QStringLiteral("([Model] is null or [Model] = '') and ([Series] is null or [Series] = '')"),
        QStringLiteral("trim(ifnull([Model], '')) = '' and trim(ifnull([Series], '')) = ''"), true,
        findOptionIndexRow);
}

void DeleteLocalDuplicateBlowers(PriceMergeRun& run)
{
    // A row repeats the part number of the row before it in part number order (exactly, case
    // counting); the first row is compared with a text no part number holds.
    QList<qint64> rowids;
    const QList<QStringList> rows = rowsToDelete(run,
        QStringLiteral(
            "select id, part from (select rowid as id, [Part Number] as part, "
            "ifnull([Part Number], '') as this, lag(ifnull([Part Number], ''), 1, 'NotGonnaFindThis') "
            "over (order by [Part Number], rowid) as previous, row_number() over (order by "
            "[Part Number], rowid) as position from main.[Blowers]) where this = previous collate binary "
            "order by position"),
        rowids);
    for (const QStringList& row : rows)
        run.log(QStringLiteral("Duplicate Blower Deleted: ") + row.at(0));
    DeleteLocalRows(run, QStringLiteral("Blowers"), rowids);
}

void DeleteLocalDuplicateOptionIndex(PriceMergeRun& run)
{
    // The four values are compared each by itself: joined into one text, two different rows
    // that split the same letters differently between part number and reference ("AB"+"CD",
    // "ABC"+"D") would count as one and the second be deleted. The log entry keeps the four
    // values joined, as the change log has always written them.
    //
    // Two rows of the same four values share their model and part number, and no row of other
    // values sorts between them: the rows that share them with another row, in this order, hold
    // every repeated row right behind the one it repeats. With a Null among the values (read as
    // an empty text, sorted apart) every row is read.
    const QString order = QStringLiteral("[Part Number], [Reference], [Series], [Model]");
    const QList<QVariantList> rows = optionIndexHasNulls(run)
        ? run.db.rowValues(QStringLiteral("select rowid, [Model], [Series], [Part Number], [Reference] from "
                                          "main.[Option Index] order by %1, rowid")
                               .arg(order))
        : sharingRows(run, false, order);
    std::optional<QStringList> previous;
    QList<qint64> rowids;
    for (const QVariantList& row : rows) {
        const QStringList key { textOf(row.at(3)), textOf(row.at(4)), textOf(row.at(2)), textOf(row.at(1)) };
        if (key == previous) {
            run.log(QStringLiteral("Duplicate Option Index Deleted: ") + key.join(QString()));
            rowids << row.at(0).toLongLong();
        } else {
            previous = key;
        }
    }
    DeleteLocalRows(run, QStringLiteral("Option Index"), rowids);
}

void MergeBlowers(PriceMergeRun& run)
{
    KeyedTableRule rule;
    rule.table = QStringLiteral("Blowers");
    rule.keyColumns = { QStringLiteral("Part Number") };
    rule.skippedColumns = { QStringLiteral("Part Number"), QStringLiteral("Blower Id") };
    rule.deleteObsolete = [](PriceMergeRun& r, const QSqlRecord& row) {
        DeleteByKeyTexts(r, QStringLiteral("delete from main.[Blowers] where [Part Number]=? collate nocase"),
            { UpdateField(row, QStringLiteral("Part Number")) });
    };
    rule.addedEntry = [](const QSqlRecord& row) {
        return QStringLiteral("Blower: Added ") + UpdateText(row, QStringLiteral("Series")) + QLatin1Char(' ')
            + UpdateText(row, QStringLiteral("Model")) + QLatin1Char(' ')
            + UpdateText(row, QStringLiteral("Part Number"));
    };
    rule.updatedEntry = [](const QSqlRecord& row, const QString& field, const QVariant& value) {
        return QStringLiteral("Blower: Updated ") + UpdateText(row, QStringLiteral("Part Number"))
            + QLatin1Char(' ') + field + QStringLiteral(": ") + EntryValue(value);
    };
    MergeKeyedTable(run, rule);
}

void MergeOptionIndex(PriceMergeRun& run)
{
    // A reference of blanks sorts before "!" (as an empty one does): the index of references finds
    // them. A row that an update row without a reference finds stays: it is there after every merge.
    DeleteRowsNoUpdateRowHolds(run, QStringLiteral("Option Index"),
        QStringLiteral("[Reference] is null or ([Reference] < '!' and trim([Reference]) = '')"),
        QStringLiteral("trim(ifnull([Reference], '')) = ''"), true, findOptionIndexRow);

    KeyedTableRule rule;
    rule.table = QStringLiteral("Option Index");
    rule.updateOrder = QStringLiteral("[Series], [Model], [Reference], rowid");
    // No key columns: a matched row takes the update's series, model, reference and part
    // number untrimmed through the field copy.
    rule.skippedColumns = { QStringLiteral("Option Index ID") };
    rule.deleteObsolete = [](PriceMergeRun& r, const QSqlRecord& row) {
        // Every option under that reference goes, whatever its part number.
        // A row of no model and no series takes the option from the rows of no model and no series.
        const QVariant model = UpdateField(row, QStringLiteral("Model"));
        const QVariant reference = UpdateField(row, QStringLiteral("Reference"));
        if (ofNoModelNorSeries(row))
            DeleteByKeyTexts(r,
                QStringLiteral(
                    "delete from main.[Option Index] where %1 and [Reference]=trim(?) collate nocase")
                    .arg(kOfNoModelNorSeries),
                { reference });
        else if (!IsBlank(model))
            DeleteByKeyTexts(r,
                QStringLiteral("delete from main.[Option Index] "
                               "where [Model]=? collate nocase and [Reference]=trim(?) collate nocase"),
                { model, reference });
        else
            DeleteByKeyTexts(r,
                QStringLiteral("delete from main.[Option Index] "
                               "where [Series]=? collate nocase and [Reference]=? collate nocase"),
                { UpdateField(row, QStringLiteral("Series")), reference });
    };
    rule.findLocal = findOptionIndexRow;
    // The same look-up for every update row at once (the first of the few rows the index finds,
    // without an aggregate's set-up for each update row), made only when the statement runs.
    // Where no local reference or part number has blanks at either end and none is Null
    // (as the maker's data has none), trimming the local side changes nothing, and the index of
    // model (or series) and part number finds the row at once.
    rule.lookupExpression = [](PriceMergeRun& r) {
        const bool outerBlanks
            = r.db.scalar(QStringLiteral(
                              "select exists (select 1 from main.[Option Index] where [Reference] <> "
                              "trim([Reference]) or [Part Number] <> trim([Part Number]) or [Part Number] "
                              "is null or [Reference] is null)"))
                  .toBool();
        const QString reference = outerBlanks ? QStringLiteral("trim(ifnull(l.[Reference], ''))")
                                              : QStringLiteral("l.[Reference]");
        const QString part = outerBlanks ? QStringLiteral("trim(ifnull(l.[Part Number], ''))")
                                         : QStringLiteral("l.[Part Number]");
        auto firstBy = [&](const QString& owner, const QString& value, const QString& order) {
            return QStringLiteral(
                "(SELECT l.rowid FROM main.[Option Index] AS l WHERE l.[%1] = %2 COLLATE NOCASE "
                "AND %3 = trim(ifnull(u.[Reference], '')) COLLATE NOCASE AND %4 = "
                "trim(ifnull(u.[Part Number], '')) COLLATE NOCASE ORDER BY %5l.rowid LIMIT 1)")
                .arg(owner, value, reference, part, order);
        };
        const QString neither = QString(kOfNoModelNorSeries)
                                    .replace(QLatin1String("[Model]"), QLatin1String("l.[Model]"))
                                    .replace(QLatin1String("[Series]"), QLatin1String("l.[Series]"));
        const QString ofNeither = QStringLiteral(
            "(SELECT l.rowid FROM main.[Option Index] AS l WHERE %1 AND %2 = trim(ifnull(u.[Reference], "
            "'')) COLLATE NOCASE AND %3 = trim(ifnull(u.[Part Number], '')) COLLATE NOCASE ORDER BY "
            "l.rowid LIMIT 1)")
                                      .arg(neither, reference, part);
        return QStringLiteral(
            "CASE WHEN trim(ifnull(u.[Model], '')) <> '' THEN %1 WHEN trim(ifnull(u.[Series], "
            "'')) <> '' THEN %2 ELSE %3 END")
            .arg(firstBy(QStringLiteral("Model"), QStringLiteral("u.[Model]"), QString()),
                firstBy(QStringLiteral("Series"), QStringLiteral("ifnull(u.[Series], '')"),
                    QStringLiteral("trim(ifnull(l.[Model], '')) <> '', ")),
                ofNeither);
    };
    rule.lookupColumns = { QStringLiteral("Series"), QStringLiteral("Model"), QStringLiteral("Reference"),
        QStringLiteral("Part Number") };
    rule.finder = [] { return std::make_unique<OptionIndexFinder>(); };
    rule.newRowFields = [](const QSqlRecord& row, QVariantMap& fields) {
        for (const char* name : { "Series", "Model", "Reference", "Part Number" })
            fields.insert(QLatin1String(name), UpdateText(row, QLatin1String(name)));
    };
    rule.addedEntry = [](const QSqlRecord& row) {
        return QStringLiteral("Option Index: Added: ") + UpdateText(row, QStringLiteral("Part Number"))
            + QLatin1Char('/') + UpdateText(row, QStringLiteral("Reference")) + QLatin1Char(' ')
            + UpdateText(row, QStringLiteral("Series")) + QLatin1Char('/')
            + UpdateText(row, QStringLiteral("Model"));
    };
    rule.updatedEntry = [](const QSqlRecord& row, const QString& field, const QVariant& value) {
        return QStringLiteral("Option Index: Updated ") + UpdateText(row, QStringLiteral("Part Number"))
            + QLatin1Char('/') + UpdateText(row, QStringLiteral("Reference")) + QLatin1Char(' ') + field
            + QStringLiteral(": ") + EntryValue(value);
    };
    // The look-up finds the few rows of the model or series through the database's own indexes
    // of the option index (a part number stands in many rows: one option for many models).
    MergeKeyedTable(run, rule);
}

void DeleteRepeatedOptionIndex(PriceMergeRun& run)
{
    // Each row is compared with the row before it in this order (the first with none),
    // exactly, case counting: with a model that is not blank, by model, reference and part number
    // (one model keeps an option under a reference once, whatever the series); else by series,
    // reference and part number.
    //
    // A repeated row shares its model and part number, or its series and part number, with the
    // row before it: only the rows that share them with another row are read, in this order, and
    // a row that repeats the one read before it repeats the row right before it when no row sorts
    // between the two (a look-up through the index of models). With a Null among the values
    // (read as an empty text, sorted apart) every row is read.
    const QString order = QStringLiteral("[Model], [Series], [Part Number], [Reference]");
    // The first row repeats none: a row of no model, series, part number or reference that an update
    // row holds is kept by the clean-ups before, and stays.
    const bool everyRow = optionIndexHasNulls(run);
    const QList<QVariantList> rows = everyRow
        ? run.db.rowValues(QStringLiteral("select rowid, [Model], [Series], [Part Number], [Reference] from "
                                          "main.[Option Index] order by %1, rowid")
                               .arg(order))
        : sharingRows(run, true, order);
    const QString between = QStringLiteral("select exists (select 1 from main.[Option Index] where ([Model], "
                                           "[Series], [Part Number], [Reference], "
                                           "rowid) > (?, ?, ?, ?, ?) and ([Model], [Series], [Part Number], "
                                           "[Reference], rowid) < (?, ?, ?, ?, ?))");
    QVariantList previousRow;
    QString previousModel;
    QString previousSeries;
    QString previousReference;
    QString previousPart;
    QList<qint64> rowids;
    for (const QVariantList& row : rows) {
        const QString model = textOf(row.at(1));
        const QString series = textOf(row.at(2));
        const QString part = textOf(row.at(3));
        const QString reference = textOf(row.at(4));
        bool repeated = false;
        if (!IsBlank(model))
            repeated = model == previousModel && reference == previousReference && part == previousPart;
        else
            repeated = series == previousSeries && reference == previousReference && part == previousPart;
        if (previousRow.isEmpty()) {
            repeated = false;
        } else if (repeated && !everyRow) {
            // The row read before is the row right before only when none sorts between them.
            const QVariantList here { row.at(1), row.at(2), row.at(3), row.at(4), row.at(0) };
            repeated = !run.first(between, previousRow + here).toBool();
        }
        if (repeated) {
            if (!IsBlank(model))
                run.log(QStringLiteral("Option Index: Deleted by Model") + part + QLatin1Char('/') + reference
                    + QLatin1Char(' ') + model);
            else
                run.log(QStringLiteral("Option Index: Deleted by Series ") + part + QLatin1Char('/')
                    + reference + QLatin1Char(' ') + series);
            rowids << row.at(0).toLongLong();
        }
        previousModel = model;
        previousSeries = series;
        previousReference = reference;
        previousPart = part;
        previousRow = { row.at(1), row.at(2), row.at(3), row.at(4), row.at(0) };
    }
    DeleteLocalRows(run, QStringLiteral("Option Index"), rowids);
}

void DeleteOptionIndexMissingFromUpdate(PriceMergeRun& run)
{
    // Matches by series whenever there is one, unlike the merge above, which matches by model:
    // reference and series (or model, or neither) as they stand, the part number trimmed, each
    // compared without regard to case.
    const QString selected = QStringLiteral(
        "select rowid, [Part Number], [Reference], [Model], [Series] from main.[Option Index] where ");
    QString sql;
    QVariantList values;
    QString readTexts;
    if (const std::optional<QList<qint64>> missing = missingRowids(run)) {
        sql = selected + QStringLiteral("rowid in (select value from json_each(?))");
        values = { RowidArray(*missing) };
    } else {
        // An update row is found by the texts the statement compares and by those the program
        // reads it as, as the merge's look-up finds its rows: a local row that either finds stays.
        sql = selected + QLatin1Char('(') + missingCondition(run, UpdateTable(QStringLiteral("Option Index")))
            + QLatin1Char(')');
        readTexts = UpdateTextsAsRead(run, QStringLiteral("Option Index"),
            { QStringLiteral("Reference"), QStringLiteral("Part Number"), QStringLiteral("Series"),
                QStringLiteral("Model") });
        if (!readTexts.isEmpty())
            sql += QStringLiteral(" and (%1)").arg(missingCondition(run, readTexts));
    }
    QList<qint64> rowids;
    for (const QStringList& row : rowsToDelete(run, sql + QStringLiteral(" order by rowid"), rowids, values))
        run.log(QStringLiteral("Option Index: Deleted ") + row.at(0) + QLatin1Char('/') + row.at(1)
            + QLatin1Char(' ') + row.at(2) + QLatin1Char('/') + row.at(3));
    DropTempTable(run, readTexts);
    DeleteLocalRows(run, QStringLiteral("Option Index"), rowids);
}

void MergePlatforms(PriceMergeRun& run)
{
    KeyedTableRule rule;
    rule.table = QStringLiteral("Platforms");
    rule.keyColumns
        = { QStringLiteral("Series"), QStringLiteral("Model"), QStringLiteral("Platform Part Number") };
    rule.skippedColumns = rule.keyColumns;
    // The horsepower limits are read as figures on both sides and written as read: a limit of
    // "2.5 HP" or " 10" (a no-break space before it) is the 2.5 or 10 that the next merge looks for.
    const QStringList limits { QStringLiteral("Min HP"), QStringLiteral("Max HP") };
    rule.figureColumns = limits;
    rule.findLocal = [limits](PriceMergeRun& r, const QSqlRecord& row) {
        // Text keys Null on one side and empty on the other match. An empty horsepower limit
        // reads 0 on both sides: compared as Null, a platform without limits would be added
        // again at every merge.
        const double minimum = MergeFigure(UpdateField(row, limits.at(0)));
        const double maximum = MergeFigure(UpdateField(row, limits.at(1)));
        return FindByEveryKeyForm(r,
            { UpdateField(row, QStringLiteral("Series")), UpdateField(row, QStringLiteral("Model")),
                UpdateField(row, QStringLiteral("Platform Part Number")) },
            [&](const QVariantList& keys) -> qint64 {
                const QList<QVariantList> candidates = r.rows(
                    QStringLiteral(
                        "select rowid, [Min HP], [Max HP] from main.[Platforms] where "
                        "ifnull([Series],'')=? collate nocase and ifnull([Model],'')=? collate "
                        "nocase and ifnull([Platform Part Number],'')=? collate nocase order by rowid"),
                    keys);
                for (const QVariantList& candidate : candidates) {
                    if (MergeFigure(candidate.at(1)) == minimum && MergeFigure(candidate.at(2)) == maximum)
                        return candidate.at(0).toLongLong();
                }
                return -1;
            });
    };
    // The look-up compares each column with its Null read as empty text: an index of that text
    // finds the platform's rows, instead of a walk over the table for each update row.
    rule.lookupIndex = { QStringLiteral("ifnull([Platform Part Number], '') COLLATE NOCASE") };
    // A new platform holds its horsepower limits as the look-up reads them even where the field
    // copy leaves a limit empty (a Null limit reads 0 there too).
    rule.newRowFields = [limits](const QSqlRecord& row, QVariantMap& fields) {
        for (const QString& name : limits)
            fields.insert(name, MergeFigure(UpdateField(row, name)));
    };
    // The local platforms without a platform part number go first, but for those that an update
    // row finds: a model whose only platform for a horsepower has none keeps its platform price
    // after every merge. (SQLite keeps zero-length texts in any text column: nothing to allow.)
    const QString withoutPart = QStringLiteral("trim(ifnull([Platform Part Number], '')) = ''");
    DeleteRowsNoUpdateRowHolds(run, rule.table, withoutPart, withoutPart, false, rule.findLocal);
    MergeKeyedTable(run, rule);
}

void DeleteBlowersMissingFromUpdate(PriceMergeRun& run)
{
    // Part numbers compare as the blowers' look-up compares them; an update row without one finds
    // the blower without one, as the look-up finds it.
    DeleteKeyedRowsMissingFromUpdate(run, QStringLiteral("Blowers"), QStringLiteral("Part Number"),
        { QStringLiteral("Series"), QStringLiteral("Model"), QStringLiteral("Part Number") },
        [](const QStringList& values) {
            return QStringLiteral("Blower: Deleted") + values.at(0) + QLatin1Char('/') + values.at(1)
                + QLatin1Char(' ') + values.at(2);
        });
}
