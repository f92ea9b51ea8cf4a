// Merge rules of options, parts, part index and series.
#include "updates/price_merge.h"

#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"

using platform::SqlDatabase;

namespace {

const QString kPartNumber = QStringLiteral("Part Number");
const QString kSeries = QStringLiteral("Series");
const QString kModel = QStringLiteral("Model");

void deleteWhere(PriceMergeRun& run, const QString& table, const QString& column, const QString& value)
{
    run.execute(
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
        deleteWhere(run, QStringLiteral("Option Index"), kPartNumber, UpdateText(row, kPartNumber));
        deleteWhere(run, QStringLiteral("Options"), kPartNumber, UpdateText(row, kPartNumber));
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
        deleteWhere(run, QStringLiteral("Part Index"), kPartNumber, UpdateText(row, kPartNumber));
        deleteWhere(run, QStringLiteral("Parts"), kPartNumber, UpdateText(row, kPartNumber));
    };
    MergeKeyedTable(run, rule);
}

void MergeSeries(PriceMergeRun& run)
{
    KeyedTableRule rule = rowRule(QStringLiteral("Series"), kSeries, QStringLiteral("Series: Updated "));
    rule.deleteObsolete = [](PriceMergeRun& run, const QSqlRecord& row) {
        // Whatever of the series the update still lists as current comes back in later steps.
        const QString series = UpdateText(row, kSeries);
        for (const char* table : { "Option Index", "Part Index", "Platforms", "Blowers", "Models", "Series" })
            deleteWhere(run, QLatin1String(table), kSeries, series);
    };
    MergeKeyedTable(run, rule);
}

void MergePartIndex(PriceMergeRun& run)
{
    SqlDatabase& db = run.db;
    const QString local = LocalTable(QStringLiteral("Part Index"));
    db.execute(QStringLiteral("DELETE FROM %1 WHERE trim(ifnull([Part Number], '')) = ''").arg(local));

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
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(UpdateTable(QStringLiteral("Part Index"))));
    for (const QSqlRecord& row : rows) {
        const QString model = UpdateText(row, kModel);
        const QString series = UpdateText(row, kSeries);
        const QString part = UpdateText(row, kPartNumber);
        // A row of a model has its part number read trimmed, the local one as well, wherever it is
        // looked up, so that the row it adds with the update's own text is the row the next merge
        // finds. A row without a model belongs to its whole series, the part number as it stands:
        // it sets the multiplier of the series' own row, never that of one of its models, which
        // the model's own update row sets (the two would overwrite each other at every merge); an
        // obsolete one takes the part from the whole series. A row of no model and no series
        // belongs to no fan (looked up by its blank series it would set the multiplier of whatever
        // model has none), and a row without a part number would be deleted at the start of the
        // next merge: neither adds, finds or deletes anything.
        const bool byModel = !IsBlank(model);
        if ((!byModel && IsBlank(series)) || IsBlank(part))
            continue;
        const QString where = byModel
            ? QStringLiteral("[Model] = ? AND trim([Part Number]) = ? COLLATE NOCASE")
            : QStringLiteral("[Series] = ? AND [Part Number] = ?");
        const QVariantList keys
            = byModel ? QVariantList { model, vb::Trim(part) } : QVariantList { series, part };
        if (IsObsoleteRow(row)) {
            run.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(local, where), keys);
            continue;
        }
        const double multiplier = MergeFigure(UpdateField(row, QStringLiteral("Multiplier")));
        const QString own = byModel ? where : where + QStringLiteral(" AND trim(ifnull([Model], '')) = ''");
        const QVariant rowid = run.first(
            QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1").arg(local, own), keys);
        if (rowid.isValid()) {
            // A multiplier that the row holds already is not written again.
            run.execute(
                QStringLiteral("UPDATE %1 SET [Multiplier] = ?1 WHERE rowid = ?2 AND [Multiplier] IS NOT ?1")
                    .arg(local),
                { multiplier, rowid });
        } else {
            run.execute(
                QStringLiteral(
                    "INSERT INTO %1 ([Model], [Series], [Part Number], [Multiplier]) VALUES (?, ?, ?, ?)")
                    .arg(local),
                { model, series, part, multiplier });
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
