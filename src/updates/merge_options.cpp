// Merge rules of options, parts, part index and series.
#include "updates/price_merge.h"

#include "platform/db_error.h"
#include "platform/sql_database.h"

using platform::SqlDatabase;

namespace {

const QString kPartNumber = QStringLiteral("Part Number");
const QString kSeries = QStringLiteral("Series");
const QString kModel = QStringLiteral("Model");

void deleteWhere(PriceMergeRun& run, const QString& table, const QString& column, const QVariant& value)
{
    DeleteByKeyTexts(run,
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(LocalTable(table), QuotedName(column)), { value });
}

KeyedTableRule rowRule(const QString& table, const QString& key, const QString& updatedWord)
{
    KeyedTableRule rule;
    rule.table = table;
    rule.keyColumns = { key };
    rule.skippedColumns = { key };
    rule.updatedEntry
        = [key, updatedWord](const QSqlRecord& row, const QString& name, const QVariant& value) {
              return updatedWord + UpdateText(row, key) + QLatin1Char(' ') + name + QStringLiteral(": ")
                  + EntryValue(value);
          };
    return rule;
}

bool updateHasColumn(SqlDatabase& db, const QString& table, const QString& column)
{
    for (const QSqlRecord& info :
        db.rows(QStringLiteral("PRAGMA %1.table_info(%2)")
                    .arg(QuotedName(QLatin1String(kUpdateSchema)), QuotedName(table)))) {
        if (info.value(QStringLiteral("name")).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void MergeOptions(PriceMergeRun& run)
{
    KeyedTableRule rule = rowRule(QStringLiteral("Options"), kPartNumber, QStringLiteral("Option: Updated "));
    rule.deleteObsolete = [](PriceMergeRun& run, const QSqlRecord& row) {
        // The option goes with every link to a series or model.
        deleteWhere(run, QStringLiteral("Option Index"), kPartNumber, UpdateField(row, kPartNumber));
        deleteWhere(run, QStringLiteral("Options"), kPartNumber, UpdateField(row, kPartNumber));
    };
    rule.addedEntry = [](const QSqlRecord& row) {
        return QStringLiteral("Option: Added New ") + UpdateText(row, kPartNumber);
    };
    MergeKeyedTable(run, rule);
}

void MergeParts(PriceMergeRun& run)
{
    // Older updates have no [Obsolete] in [Parts]: their parts are all current.
    if (!updateHasColumn(run.db, QStringLiteral("Parts"), QStringLiteral("Obsolete")))
        run.db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN [Obsolete] %2")
                           .arg(UpdateTable(QStringLiteral("Parts")),
                               platform::declaredType(platform::FieldType::YesNo)));
    KeyedTableRule rule = rowRule(QStringLiteral("Parts"), kPartNumber, QStringLiteral("Part: Updated "));
    rule.deleteObsolete = [](PriceMergeRun& run, const QSqlRecord& row) {
        deleteWhere(run, QStringLiteral("Part Index"), kPartNumber, UpdateField(row, kPartNumber));
        deleteWhere(run, QStringLiteral("Parts"), kPartNumber, UpdateField(row, kPartNumber));
    };
    MergeKeyedTable(run, rule);
}

void MergeSeries(PriceMergeRun& run)
{
    KeyedTableRule rule = rowRule(QStringLiteral("Series"), kSeries, QStringLiteral("Series: Updated "));
    rule.deleteObsolete = [](PriceMergeRun& run, const QSqlRecord& row) {
        // Whatever of the series the update still lists as current comes back in later steps.
        const QVariant series = UpdateField(row, kSeries);
        for (const char* table : { "Option Index", "Part Index", "Platforms", "Blowers", "Models", "Series" })
            deleteWhere(run, QLatin1String(table), kSeries, series);
    };
    MergeKeyedTable(run, rule);
}

namespace {

// A part index row of a model has its part number read trimmed on both sides, wherever it is
// looked up, so that the row it adds with the update's own text is the row the next merge finds.
// A row without a model belongs to its whole series (a blank one too), the part number as it
// stands: it finds the series' own row, never that of one of its models, which the model's own
// update row sets (the two would overwrite each other at every merge); an obsolete one takes the
// part from the whole series, or, of no series, from the rows of no model and no series alone.
enum class PartIndexOwner { Model, SeriesOwnRow, WholeSeries };

// Whose rows an update row of the part index stands for: found is its look-up, else its obsolete
// deletion.
PartIndexOwner partIndexOwner(const QSqlRecord& row, bool found)
{
    if (!IsBlank(UpdateField(row, kModel)))
        return PartIndexOwner::Model;
    if (found || IsBlank(UpdateField(row, kSeries)))
        return PartIndexOwner::SeriesOwnRow;
    return PartIndexOwner::WholeSeries;
}

// The statement's condition over the owner and part number, in the order of partIndexKeys.
const QString& partIndexWhere(PartIndexOwner owner)
{
    static const QString byModel = QStringLiteral("[Model] = ? AND trim([Part Number]) = ? COLLATE NOCASE");
    static const QString bySeries = QStringLiteral("[Series] = ? AND [Part Number] = ?");
    static const QString ownRow = bySeries + QStringLiteral(" AND trim(ifnull([Model], '')) = ''");
    switch (owner) {
    case PartIndexOwner::Model:
        return byModel;
    case PartIndexOwner::SeriesOwnRow:
        return ownRow;
    case PartIndexOwner::WholeSeries:
        break;
    }
    return bySeries;
}

QVariantList partIndexKeys(const QSqlRecord& row, PartIndexOwner owner)
{
    if (owner == PartIndexOwner::Model)
        return { UpdateField(row, kModel), TrimmedKey(UpdateField(row, kPartNumber)) };
    return { UpdateField(row, kSeries), UpdateField(row, kPartNumber) };
}

QList<qint64> findPartIndexRow(PriceMergeRun& run, const QSqlRecord& row)
{
    static const QString byModel
        = QStringLiteral("SELECT rowid FROM main.[Part Index] WHERE %1 ORDER BY rowid LIMIT 1")
              .arg(partIndexWhere(PartIndexOwner::Model));
    static const QString ownRow
        = QStringLiteral("SELECT rowid FROM main.[Part Index] WHERE %1 ORDER BY rowid LIMIT 1")
              .arg(partIndexWhere(PartIndexOwner::SeriesOwnRow));
    const PartIndexOwner owner = partIndexOwner(row, true);
    return FindByKeyTexts(run, owner == PartIndexOwner::Model ? byModel : ownRow, partIndexKeys(row, owner));
}

} // namespace

void MergePartIndex(PriceMergeRun& run)
{
    SqlDatabase& db = run.db;
    const QString local = LocalTable(QStringLiteral("Part Index"));

    // A part stands in the part index of many models and series: while the rows are looked up by
    // model or series and part number, indexes of exactly those terms find them (the rollback of a
    // failed merge removes them with everything else).
    const QStringList lookups { QStringLiteral("merge key of Part Index by model"),
        QStringLiteral("merge key of Part Index by series") };
    db.execute(
        QStringLiteral("CREATE INDEX IF NOT EXISTS main.%1 ON %2 ([Model], trim([Part Number]) COLLATE "
                       "NOCASE)")
            .arg(QuotedName(lookups.at(0)), QuotedName(QStringLiteral("Part Index"))));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS main.%1 ON %2 ([Series], [Part Number])")
                   .arg(QuotedName(lookups.at(1)), QuotedName(QStringLiteral("Part Index"))));

    // The local rows without a part number go first, but for those that an update row finds: a
    // model's only row of a part without a number is there after every merge, and found again.
    const QString withoutPart = QStringLiteral("trim(ifnull([Part Number], '')) = ''");
    DeleteRowsNoUpdateRowHolds(
        run, QStringLiteral("Part Index"), withoutPart, withoutPart, true, findPartIndexRow);

    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(UpdateTable(QStringLiteral("Part Index"))));
    for (const QSqlRecord& row : rows) {
        if (IsObsoleteRow(row)) {
            const PartIndexOwner owner = partIndexOwner(row, false);
            DeleteByKeyTexts(run, QStringLiteral("DELETE FROM %1 WHERE %2").arg(local, partIndexWhere(owner)),
                partIndexKeys(row, owner));
            continue;
        }
        const double multiplier = MergeFigure(UpdateField(row, QStringLiteral("Multiplier")));
        const QList<qint64> rowids = findPartIndexRow(run, row);
        // A multiplier that a row holds already is not written again.
        for (const qint64 rowid : rowids)
            run.execute(
                QStringLiteral("UPDATE %1 SET [Multiplier] = ?1 WHERE rowid = ?2 AND [Multiplier] IS NOT ?1")
                    .arg(local),
                { multiplier, rowid });
        if (rowids.isEmpty()) {
            run.execute(
                QStringLiteral(
                    "INSERT INTO %1 ([Model], [Series], [Part Number], [Multiplier]) VALUES (?, ?, ?, ?)")
                    .arg(local),
                { UpdateText(row, kModel), UpdateText(row, kSeries), UpdateText(row, kPartNumber),
                    multiplier });
        }
    }
    for (const QString& name : lookups)
        db.execute(QStringLiteral("DROP INDEX IF EXISTS main.%1").arg(QuotedName(name)));
}

void DeletePartsMissingFromUpdate(PriceMergeRun& run)
{
    // Part numbers compare as the parts' look-up compares them.
    DeleteKeyedRowsMissingFromUpdate(run, QStringLiteral("Parts"), kPartNumber, { kPartNumber },
        [](const QStringList& values) { return QStringLiteral("Part Deleted ") + values.at(0); });
}
