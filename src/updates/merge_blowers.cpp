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

#include <QSet>
#include <initializer_list>
#include <optional>

using platform::DbError;
using platform::textOf;

namespace {

void deleteRow(PriceMergeRun& run, const QString& table, const QVariant& rowid)
{
    run.execute(QStringLiteral("delete from main.[%1] where rowid=?").arg(table), { rowid });
}

// The passes over rows that the update lacks read the update's keys once instead of querying it
// for every local row (thousands of full scans: none of the columns compared is indexed). The key
// compares as SQLite's NOCASE does: ASCII letters folded, nothing else.
QString lookupKey(std::initializer_list<QString> values)
{
    QString key;
    for (const QString& value : values) {
        for (QChar c : value)
            key += (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
        key += QChar(0);
    }
    return key;
}

} // namespace

void DeleteOptionIndexWithoutModelAndSeries(PriceMergeRun& run)
{
    run.db.execute(QStringLiteral(
        "delete from main.[Option Index] where ifnull([Model],'')='' and ifnull([Series],'')=''"));
}

void DeleteLocalDuplicateBlowers(PriceMergeRun& run)
{
    QString previous = QStringLiteral("NotGonnaFindThis");
    const QList<QVariantList> rows = run.db.rowValues(
        QStringLiteral("select rowid, [Part Number] from main.[Blowers] order by [Part Number], rowid"));
    for (const QVariantList& row : rows) {
        const QString partNumber = textOf(row.at(1));
        if (partNumber == previous) {
            run.log(QStringLiteral("Duplicate Blower Deleted: ") + partNumber);
            deleteRow(run, QStringLiteral("Blowers"), row.at(0));
        } else {
            previous = partNumber;
        }
    }
}

void DeleteLocalDuplicateOptionIndex(PriceMergeRun& run)
{
    // The four values are compared each by itself: joined into one text, two different rows
    // that split the same letters differently between part number and reference ("AB"+"CD",
    // "ABC"+"D") would count as one and the second be deleted. The log entry keeps the four
    // values joined, as the change log has always written them.
    std::optional<QStringList> previous;
    const QList<QVariantList> rows = run.db.rowValues(
        QStringLiteral("select rowid, [Part Number], [Reference], [Series], [Model] from main.[Option Index] "
                       "order by [Part Number], [Reference], [Series], [Model], rowid"));
    for (const QVariantList& row : rows) {
        const QStringList key { textOf(row.at(1)), textOf(row.at(2)), textOf(row.at(3)), textOf(row.at(4)) };
        if (key == previous) {
            run.log(QStringLiteral("Duplicate Option Index Deleted: ") + key.join(QString()));
            deleteRow(run, QStringLiteral("Option Index"), row.at(0));
        } else {
            previous = key;
        }
    }
}

void MergeBlowers(PriceMergeRun& run)
{
    KeyedTableRule rule;
    rule.table = QStringLiteral("Blowers");
    rule.keyColumns = { QStringLiteral("Part Number") };
    rule.skippedColumns = { QStringLiteral("Part Number"), QStringLiteral("Blower Id") };
    rule.deleteObsolete = [](PriceMergeRun& r, const QSqlRecord& row) {
        r.db.execute(QStringLiteral("delete from main.[Blowers] where [Part Number]=? collate nocase"),
            { UpdateText(row, QStringLiteral("Part Number")) });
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
    run.db.execute(QStringLiteral("delete from main.[Option Index] where trim(ifnull([Reference],''))=''"));

    KeyedTableRule rule;
    rule.table = QStringLiteral("Option Index");
    rule.updateOrder = QStringLiteral("[Series], [Model], [Reference], rowid");
    // No key columns: a matched row takes the update's series, model, reference and part
    // number untrimmed through the field copy.
    rule.skippedColumns = { QStringLiteral("Option Index ID") };
    rule.deleteObsolete = [](PriceMergeRun& r, const QSqlRecord& row) {
        // Every option under that reference goes, whatever its part number.
        const QString model = UpdateText(row, QStringLiteral("Model"));
        const QString reference = UpdateText(row, QStringLiteral("Reference"));
        if (!IsBlank(model))
            r.db.execute(QStringLiteral("delete from main.[Option Index] "
                                        "where [Model]=? collate nocase and [Reference]=? collate nocase"),
                { model, vb::Trim(reference) });
        else
            r.db.execute(QStringLiteral("delete from main.[Option Index] "
                                        "where [Series]=? collate nocase and [Reference]=? collate nocase"),
                { UpdateText(row, QStringLiteral("Series")), reference });
    };
    rule.findLocal = [](PriceMergeRun& r, const QSqlRecord& row) -> qint64 {
        // By model whenever there is one; the series takes no part then. The first row in stored
        // order is the least rowid: no sorting of the model's rows for each of tens of thousands
        // of update rows.
        const QString model = UpdateText(row, QStringLiteral("Model"));
        const bool byModel = !IsBlank(model);
        const QVariant found = r.first(
            QStringLiteral("select min(rowid) from main.[Option Index] where [%1]=? collate nocase "
                           "and trim([Reference])=? collate nocase and trim([Part Number])=? collate nocase")
                .arg(byModel ? QStringLiteral("Model") : QStringLiteral("Series")),
            { byModel ? model : UpdateText(row, QStringLiteral("Series")),
                vb::Trim(UpdateText(row, QStringLiteral("Reference"))),
                vb::Trim(UpdateText(row, QStringLiteral("Part Number"))) });
        return found.isValid() && !found.isNull() ? found.toLongLong() : -1;
    };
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
    QString previousModel;
    QString previousSeries;
    QString previousReference;
    QString previousPart;
    const QList<QVariantList> rows = run.db.rowValues(
        QStringLiteral("select rowid, [Model], [Series], [Part Number], [Reference] from main.[Option Index] "
                       "order by [Model], [Series], [Part Number], [Reference], rowid"));
    for (const QVariantList& row : rows) {
        const QString model = textOf(row.at(1));
        const QString series = textOf(row.at(2));
        const QString part = textOf(row.at(3));
        const QString reference = textOf(row.at(4));
        bool repeated = false;
        if (!IsBlank(model)) {
            // The series is not compared: one model keeps an option under a reference once.
            repeated = model == previousModel && reference == previousReference && part == previousPart;
            if (repeated)
                run.log(QStringLiteral("Option Index: Deleted by Model") + part + QLatin1Char('/') + reference
                    + QLatin1Char(' ') + model);
        } else {
            repeated = series == previousSeries && reference == previousReference && part == previousPart;
            if (repeated)
                run.log(QStringLiteral("Option Index: Deleted by Series ") + part + QLatin1Char('/')
                    + reference + QLatin1Char(' ') + series);
        }
        previousModel = model;
        previousSeries = series;
        previousReference = reference;
        previousPart = part;
        if (repeated)
            deleteRow(run, QStringLiteral("Option Index"), row.at(0));
    }
}

void DeleteOptionIndexMissingFromUpdate(PriceMergeRun& run)
{
    // Matches by series whenever there is one, unlike the merge above, which matches by model:
    // reference and series (or model, or neither) as they stand, the part number trimmed.
    QSet<QString> bySeries;
    QSet<QString> byModel;
    QSet<QString> byNeither;
    const QList<QVariantList> updateRows = run.db.rowValues(
        QStringLiteral("select [Model], [Series], [Reference], trim([Part Number]) from "
                       "%1.[Option Index] where [Reference] is not null and [Part Number] is not null")
            .arg(QLatin1String(kUpdateSchema)));
    for (const QVariantList& row : updateRows) {
        const QString reference = row.at(2).toString();
        const QString part = row.at(3).toString();
        if (!row.at(1).isNull())
            bySeries.insert(lookupKey({ reference, row.at(1).toString(), part }));
        if (!row.at(0).isNull())
            byModel.insert(lookupKey({ reference, row.at(0).toString(), part }));
        if (textOf(row.at(0)).isEmpty() && textOf(row.at(1)).isEmpty())
            byNeither.insert(lookupKey({ reference, part }));
    }

    const QList<QVariantList> rows
        = run.db.rowValues(QStringLiteral("select rowid, [Model], [Series], [Reference], [Part Number] from "
                                          "main.[Option Index] order by rowid"));
    for (const QVariantList& row : rows) {
        const QString model = textOf(row.at(1));
        const QString series = textOf(row.at(2));
        const QString reference = textOf(row.at(3));
        const QString part = textOf(row.at(4));
        bool found = false;
        if (!series.isEmpty())
            found = bySeries.contains(lookupKey({ reference, series, vb::Trim(part) }));
        else if (!model.isEmpty())
            found = byModel.contains(lookupKey({ reference, model, vb::Trim(part) }));
        else
            found = byNeither.contains(lookupKey({ reference, vb::Trim(part) }));
        if (!found) {
            run.log(QStringLiteral("Option Index: Deleted ") + part + QLatin1Char('/') + reference
                + QLatin1Char(' ') + model + QLatin1Char('/') + series);
            deleteRow(run, QStringLiteral("Option Index"), row.at(0));
        }
    }
}

void MergePlatforms(PriceMergeRun& run)
{
    // SQLite keeps zero-length texts in any text column: nothing to allow beforehand.
    run.db.execute(
        QStringLiteral("delete from main.[Platforms] where trim(ifnull([Platform Part Number],''))=''"));

    KeyedTableRule rule;
    rule.table = QStringLiteral("Platforms");
    rule.keyColumns
        = { QStringLiteral("Series"), QStringLiteral("Model"), QStringLiteral("Platform Part Number") };
    rule.skippedColumns = rule.keyColumns;
    rule.findLocal = [](PriceMergeRun& r, const QSqlRecord& row) -> qint64 {
        // Text keys Null on one side and empty on the other match. An empty horsepower limit
        // reads 0 on both sides: compared as Null, a platform without limits would be added
        // again at every merge.
        const QVariant found = r.first(
            QStringLiteral("select rowid from main.[Platforms] where ifnull([Series],'')=? collate nocase "
                           "and ifnull([Model],'')=? collate nocase "
                           "and ifnull([Platform Part Number],'')=? collate nocase "
                           "and ifnull([Min HP],0)=? and ifnull([Max HP],0)=? order by rowid limit 1"),
            { UpdateText(row, QStringLiteral("Series")), UpdateText(row, QStringLiteral("Model")),
                UpdateText(row, QStringLiteral("Platform Part Number")),
                platform::numberOf(UpdateField(row, QStringLiteral("Min HP"))),
                platform::numberOf(UpdateField(row, QStringLiteral("Max HP"))) });
        return found.isValid() ? found.toLongLong() : -1;
    };
    MergeKeyedTable(run, rule);
}

void DeleteBlowersMissingFromUpdate(PriceMergeRun& run)
{
    QSet<QString> updateParts;
    for (const QVariantList& row : run.db.rowValues(
             QStringLiteral("select [Part Number] from %1.[Blowers] where [Part Number] is not null")
                 .arg(QLatin1String(kUpdateSchema))))
        updateParts.insert(lookupKey({ row.at(0).toString() }));

    const QList<QVariantList> rows = run.db.rowValues(
        QStringLiteral("select rowid, [Series], [Model], [Part Number] from main.[Blowers] order by rowid"));
    for (const QVariantList& row : rows) {
        const QString part = textOf(row.at(3));
        if (updateParts.contains(lookupKey({ part })))
            continue;
        run.log(QStringLiteral("Blower: Deleted") + textOf(row.at(1)) + QLatin1Char('/') + textOf(row.at(2))
            + QLatin1Char(' ') + part);
        deleteRow(run, QStringLiteral("Blowers"), row.at(0));
    }
}
