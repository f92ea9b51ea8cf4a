// Merge rules of motors, drives, mounting and the tables replaced whole.
//
// Every value reaches SQLite as a bound parameter and every column name from the update is a
// quoted identifier. Look-ups compare text without regard to case, as the price database does;
// "stored order" is rowid order.
#include "updates/price_merge.h"

#include "platform/sql_database.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

using platform::DbError;
using platform::textOf;

namespace {

// A value copied unchanged: a Null stays Null (the driver hands it over as a null text, which
// would be bound as an empty one).
QVariant unchanged(const QVariant& value)
{
    return value.isNull() ? QVariant() : value;
}

// The two figures that tell drives of one part number apart, read alike on both sides and in the
// field copy (MergeFigure): "1 ph" is 1, "460 V" 460, and an empty value 0, so that such a drive is
// found again instead of ending the merge, and a drive the update holds is the one it writes.
struct DriveKey {
    double phaseIn = 0;
    double voltageOut = 0;
    bool operator==(const DriveKey&) const = default;
};

const QString kPhaseIn = QStringLiteral("Phase In");
const QString kVoltageOut = QStringLiteral("Voltage Out");

DriveKey driveKeyOf(const QVariant& phaseIn, const QVariant& voltageOut)
{
    return { MergeFigure(phaseIn), MergeFigure(voltageOut) };
}

// The first local drive (by rowid) with this part number (a Null read as an empty text, as the
// drives the update holds read it) and key, for each form of a number (FindByEveryKeyForm).
QList<qint64> findDrives(PriceMergeRun& run, const QVariant& partNumber, const DriveKey& key)
{
    return FindByEveryKeyForm(run, { partNumber }, [&](const QVariantList& texts) -> qint64 {
        const QList<QVariantList> candidates = run.rows(
            QStringLiteral(
                "select rowid, [Phase In], [Voltage Out] from main.[VFDs] where ifnull([Part Number], '')=? "
                "collate nocase order by rowid"),
            texts);
        for (const QVariantList& candidate : candidates) {
            if (driveKeyOf(candidate.at(1), candidate.at(2)) == key)
                return candidate.at(0).toLongLong();
        }
        return -1;
    });
}

struct UpdateColumn {
    QString name;
    QString declaration;
};

// The update's declared type, kept when it is a plain type name (with an optional size) and
// replaced by its affinity's name otherwise, since the text comes from a downloaded file. Text
// columns compare without regard to case, as every text column of the local database does.
QString columnDeclaration(const QString& declaredType)
{
    static const QRegularExpression plainType(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_ ]*(\\(\\s*[0-9]+\\s*(,\\s*[0-9]+\\s*)?\\))?$"));
    const QString upper = declaredType.toUpper();
    const bool textAffinity = !upper.contains(QLatin1String("INT"))
        && (upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("CLOB"))
            || upper.contains(QLatin1String("TEXT")));
    QString declaration;
    if (declaredType.trimmed().isEmpty() || plainType.match(declaredType.trimmed()).hasMatch())
        declaration = declaredType.trimmed();
    else if (upper.contains(QLatin1String("INT")))
        declaration = QStringLiteral("INTEGER");
    else if (textAffinity)
        declaration = QStringLiteral("TEXT");
    else if (upper.contains(QLatin1String("BLOB")))
        declaration = QStringLiteral("BLOB");
    else if (upper.contains(QLatin1String("REAL")) || upper.contains(QLatin1String("FLOA"))
        || upper.contains(QLatin1String("DOUB")))
        declaration = QStringLiteral("REAL");
    else
        declaration = QStringLiteral("NUMERIC");
    if (textAffinity)
        declaration += QStringLiteral(" COLLATE NOCASE");
    return declaration.trimmed();
}

QList<UpdateColumn> updateColumns(PriceMergeRun& run, const QString& table)
{
    QList<UpdateColumn> columns;
    const QList<QSqlRecord> rows
        = run.db.rows(QStringLiteral("select name, type from pragma_table_info(?, ?) order by cid"),
            { table, QLatin1String(kUpdateSchema) });
    for (const QSqlRecord& row : rows)
        columns.append({ row.value(0).toString(), columnDeclaration(row.value(1).toString()) });
    if (columns.isEmpty())
        throw DbError(QStringLiteral("no such table: %1").arg(table));
    return columns;
}

// The local table's own name (found without regard to case), or empty when it has none.
QString localTableName(PriceMergeRun& run, const QString& table)
{
    return run.db
        .scalar(QStringLiteral(
                    "select name from main.sqlite_master where type='table' and name=? collate nocase"),
            { table })
        .toString();
}

bool localHasColumn(PriceMergeRun& run, const QString& table, const QString& column)
{
    return run.db
               .scalar(QStringLiteral(
                           "select count(*) from pragma_table_info(?, 'main') where name=? collate nocase"),
                   { table, column })
               .toInt()
        > 0;
}

// Replaces every local row of the product table by the update's, creating the table with the
// update's columns when the local database lacks it. Columns are named on both sides: SQLite's
// INSERT ... SELECT would pair them by position.
void replaceProductTable(PriceMergeRun& run, const QString& table)
{
    const QList<UpdateColumn> columns = updateColumns(run, table);
    QString localName = localTableName(run, table);
    if (localName.isEmpty()) {
        QStringList declarations;
        for (const UpdateColumn& column : columns)
            declarations << (QuotedName(column.name) + QLatin1Char(' ') + column.declaration).trimmed();
        run.db.execute(QStringLiteral("create table main.%1 (%2)")
                           .arg(QuotedName(table), declarations.join(QLatin1String(", "))));
        localName = table;
    } else {
        run.db.execute(QStringLiteral("delete from main.%1").arg(QuotedName(localName)));
    }
    QStringList names;
    for (const UpdateColumn& column : columns)
        names << QuotedName(column.name);
    const QString list = names.join(QLatin1String(", "));
    run.db.execute(QStringLiteral("insert into main.%1 (%2) select %2 from %3.%4 order by rowid")
                       .arg(QuotedName(localName), list, QLatin1String(kUpdateSchema), QuotedName(table)));
}

} // namespace

void DeleteLocalDuplicateMotors(PriceMergeRun& run)
{
    // Starting from the empty text, every motor without a part number goes too, but for the first
    // when a current motor of the update has none: the motors' look-up finds it, and it is there
    // after every merge.
    bool heldWithoutPart = false;
    const bool localWithoutPart
        = run.db
              .scalar(QStringLiteral("select exists (select 1 from main.[Motors] where [Part Number] is null "
                                     "or [Part Number] = '')"))
              .toBool();
    if (localWithoutPart) {
        for (const QSqlRecord& row :
            run.db.rows(QStringLiteral("select * from %1 where ifnull([Part Number], '') = ''")
                            .arg(UpdateTable(QStringLiteral("Motors"))))) {
            heldWithoutPart = heldWithoutPart || !IsObsoleteRow(row);
        }
    }
    std::optional<QString> previous;
    if (!heldWithoutPart)
        previous = QString();
    const QList<QSqlRecord> rows = run.db.rows(
        QStringLiteral("select rowid, [Part Number] from main.[Motors] order by [Part Number], rowid"));
    for (const QSqlRecord& row : rows) {
        const QString partNumber = textOf(row.value(1));
        if (partNumber == previous)
            run.execute(QStringLiteral("delete from main.[Motors] where rowid=?"), { row.value(0) });
        else
            previous = partNumber;
    }
}

void MergeMotors(PriceMergeRun& run)
{
    KeyedTableRule rule;
    rule.table = QStringLiteral("Motors");
    rule.keyColumns = { QStringLiteral("Part Number") };
    rule.skippedColumns = { QStringLiteral("Part Number"), QStringLiteral("Blower Id") };
    rule.deleteObsolete = [](PriceMergeRun& r, const QSqlRecord& row) {
        DeleteByKeyTexts(r, QStringLiteral("delete from main.[Motors] where [Part Number]=? collate nocase"),
            { UpdateField(row, QStringLiteral("Part Number")) });
    };
    rule.addedEntry = [](const QSqlRecord& row) {
        return QStringLiteral("Motor: Added") + UpdateText(row, QStringLiteral("Part Number"));
    };
    rule.updatedEntry = [](const QSqlRecord& row, const QString& field, const QVariant& value) {
        return QStringLiteral("Motor: Updated ") + UpdateText(row, QStringLiteral("Part Number"))
            + QLatin1Char(' ') + field + QStringLiteral(": ") + EntryValue(value);
    };
    MergeKeyedTable(run, rule);
}

void DeleteMotorsMissingFromUpdate(PriceMergeRun& run)
{
    // Part numbers compare as the motors' look-up compares them.
    DeleteKeyedRowsMissingFromUpdate(run, QStringLiteral("Motors"), QStringLiteral("Part Number"),
        { QStringLiteral("Part Number") },
        [](const QStringList& values) { return QStringLiteral("Motor: Deleted") + values.at(0); });
}

void MergeVfds(PriceMergeRun& run)
{
    // One part number stands for several drives that differ in input phase or output voltage;
    // those two come with the field copy.
    KeyedTableRule rule;
    rule.table = QStringLiteral("VFDs");
    rule.keyColumns = { QStringLiteral("Part Number") };
    rule.skippedColumns = { QStringLiteral("Part Number"), QStringLiteral("Blower Id") };
    rule.figureColumns = { kPhaseIn, kVoltageOut };
    rule.findLocal = [](PriceMergeRun& r, const QSqlRecord& row) {
        return findDrives(r, UpdateField(row, QStringLiteral("Part Number")),
            driveKeyOf(UpdateField(row, kPhaseIn), UpdateField(row, kVoltageOut)));
    };
    rule.addedEntry = [](const QSqlRecord& row) {
        return QStringLiteral("VFD: Added") + UpdateText(row, QStringLiteral("Part Number"));
    };
    rule.updatedEntry = [](const QSqlRecord& row, const QString& field, const QVariant& value) {
        return QStringLiteral("VFD: Updated ") + UpdateText(row, QStringLiteral("Part Number"))
            + QLatin1Char(' ') + field + QStringLiteral(": ") + EntryValue(value);
    };
    MergeKeyedTable(run, rule);
}

void DeleteVfdsMissingFromUpdate(PriceMergeRun& run)
{
    // A local drive stays when an update row holds its part number, compared as the drives'
    // look-up compares it (case-blind; the update's value as stored, and as the program reads it:
    // a Null as an empty text, a number or bytes that are not UTF-8 as the text it binds, a number
    // also as SQLite writes it into a text field), with the same input phase and output voltage read
    // as the look-up reads them on both sides. The update's drives are read once into a temporary
    // table.
    const QString held = QStringLiteral("temp.") + QuotedName(QStringLiteral("VFDs held by the update"));
    run.db.execute(QStringLiteral("drop table if exists %1").arg(held));
    run.db.execute(QStringLiteral("create table %1 ([Part Number], [Phase In], [Voltage Out])").arg(held));
    const QString update = UpdateTable(QStringLiteral("VFDs"));
    const QString asStored
        = QStringLiteral("insert into %1 select ifnull([Part Number], ''), ?, ? from %2 where rowid = ?")
              .arg(held, update);
    const QString asNumberText = QStringLiteral(
        "insert into %1 select cast([Part Number] as text), ?, ? from %2 where rowid = ? and "
        "typeof([Part Number]) in ('integer', 'real')")
                                     .arg(held, update);
    const QString asRead = QStringLiteral("insert into %1 values (?, ?, ?)").arg(held);
    const QList<QVariantList> drives = run.db.rowValues(
        QStringLiteral("select rowid, [Part Number], [Phase In], [Voltage Out] from %1").arg(update));
    for (const QVariantList& drive : drives) {
        const QVariant phaseIn = MergeFigure(drive.at(2));
        const QVariant voltageOut = MergeFigure(drive.at(3));
        run.execute(asStored, { phaseIn, voltageOut, drive.at(0) });
        run.execute(asNumberText, { phaseIn, voltageOut, drive.at(0) });
        if (!drive.at(1).isNull())
            run.execute(asRead, { textOf(drive.at(1)), phaseIn, voltageOut });
    }
    run.db.execute(QStringLiteral("create index temp.%1 on %2 ([Part Number] collate nocase)")
                       .arg(QuotedName(QStringLiteral("VFDs held by the update by part number")),
                           QuotedName(QStringLiteral("VFDs held by the update"))));

    const QString heldLookup
        = QStringLiteral("select exists (select 1 from %1 where [Part Number] = (select ifnull([Part "
                         "Number], '') from main.[VFDs] where rowid = ?) collate nocase and [Phase In] = ? "
                         "and [Voltage Out] = ?)")
              .arg(held);
    QList<qint64> rowids;
    for (const QVariantList& drive : run.db.rowValues(QStringLiteral(
             "select rowid, [Part Number], [Phase In], [Voltage Out] from main.[VFDs] order by rowid"))) {
        if (run.first(heldLookup, { drive.at(0), MergeFigure(drive.at(2)), MergeFigure(drive.at(3)) })
                .toBool())
            continue;
        run.log(QStringLiteral("VFD: Deleted") + textOf(drive.at(1)));
        rowids << drive.at(0).toLongLong();
    }
    run.db.execute(QStringLiteral("drop table %1").arg(held));
    DeleteLocalRows(run, QStringLiteral("VFDs"), rowids);
}

void MergeMounting(PriceMergeRun& run)
{
    const QList<QSqlRecord> rows = run.db.rows(QStringLiteral(
        "select [Part Number], [Canada Price], [US Price], [Minimum HP], [Maximum HP], [Obsolete] "
        "from %1 order by rowid")
                                                   .arg(UpdateTable(QStringLiteral("Mounting"))));
    for (const QSqlRecord& row : rows) {
        const QString partNumber = textOf(row.value(0));
        if (platform::boolOf(row.value(5))) {
            DeleteByKeyTexts(run,
                QStringLiteral("delete from main.[Mounting] where [Part Number]=? collate nocase"),
                { row.value(0) });
            continue;
        }
        const QVariantList numbers = { MergeFigure(row.value(1)), MergeFigure(row.value(2)),
            MergeFigure(row.value(3)), MergeFigure(row.value(4)) };
        // Each local row holding a form of the part number, with its four figures.
        QList<QVariantList> local;
        FindByEveryKeyForm(run, { row.value(0) }, [&](const QVariantList& texts) -> qint64 {
            const QList<QVariantList> found
                = run.rows(QStringLiteral("select rowid, [Canada Price], [US Price], [Minimum HP], "
                                          "[Maximum HP] from main.[Mounting] where [Part Number]=? "
                                          "collate nocase order by rowid limit 1"),
                    texts);
            if (found.isEmpty())
                return -1;
            const qint64 rowid = found.first().at(0).toLongLong();
            if (std::none_of(local.cbegin(), local.cend(),
                    [rowid](const QVariantList& held) { return held.at(0).toLongLong() == rowid; }))
                local << found.first();
            return rowid;
        });
        if (local.isEmpty()) {
            // The part number keeps the update's text: stored as its numeric value it would
            // never be found again and the row would be added anew at every merge.
            run.db.execute(
                QStringLiteral("insert into main.[Mounting] ([Part Number], [Canada Price], [US Price], "
                               "[Minimum HP], [Maximum HP]) values (?, ?, ?, ?, ?)"),
                QVariantList { partNumber } + numbers);
            continue;
        }
        for (const QVariantList& current : local) {
            bool changed = false;
            for (int i = 0; i < 4; ++i)
                changed = changed || MergeFigure(current.at(i + 1)) != numbers.at(i).toDouble();
            if (!changed)
                continue;
            run.execute(
                QStringLiteral("update main.[Mounting] set [Canada Price]=?, [US Price]=?, [Minimum HP]=?, "
                               "[Maximum HP]=? where rowid=?"),
                numbers + QVariantList { current.at(0) });
        }
    }
}

void ReplaceVolumePricing(PriceMergeRun& run)
{
    run.db.execute(QStringLiteral("delete from main.[Volume Pricing]"));
    const QList<QSqlRecord> rows = run.db.rows(QStringLiteral(
        "select [Part Number], [Canada Pricing], [Minimum Quantity], [Maximum Quantity], [Price] "
        "from %1 order by rowid")
                                                   .arg(UpdateTable(QStringLiteral("Volume Pricing"))));
    for (const QSqlRecord& row : rows) {
        run.db.execute(
            QStringLiteral("insert into main.[Volume Pricing] ([Part Number], [Canada Pricing], "
                           "[Minimum Quantity], [Maximum Quantity], [Price]) values (?, ?, ?, ?, ?)"),
            { textOf(row.value(0)), unchanged(row.value(1)), MergeFigure(row.value(2)),
                MergeFigure(row.value(3)), MergeFigure(row.value(4)) });
    }
}

void ReplaceCrossReference(PriceMergeRun& run)
{
    run.db.execute(QStringLiteral("delete from main.[Cross Reference]"));
    const QList<QSqlRecord> rows = run.db.rows(
        QStringLiteral("select [Number], [Tarno Series], [Manufacturer], [Manufacturer Series], [Notes] "
                       "from %1 order by [Number], rowid")
            .arg(UpdateTable(QStringLiteral("Cross Reference"))));
    for (const QSqlRecord& row : rows) {
        run.db.execute(
            QStringLiteral("insert into main.[Cross Reference] ([Number], [Tarno Series], "
                           "[Manufacturer], [Manufacturer Series], [Notes]) values (?, ?, ?, ?, ?)"),
            { MergeFigure(row.value(0)), textOf(row.value(1)), textOf(row.value(2)), textOf(row.value(3)),
                unchanged(row.value(4)) });
    }
}

void ReplaceProductTables(PriceMergeRun& run)
{
    // [Inline Fans] gets [Shade] first, so that an update whose table has it copies.
    if (!localHasColumn(run, QStringLiteral("Inline Fans"), QStringLiteral("Shade")))
        run.db.execute(QStringLiteral("alter table main.[Inline Fans] add column [Shade] %1 default 0")
                           .arg(platform::declaredType(platform::FieldType::YesNo)));
    for (const QString& table : ProductTables())
        replaceProductTable(run, table);
}

const QStringList& ProductTables()
{
    static const QStringList tables { QStringLiteral("Bathroom Fans"), QStringLiteral("Bucket Fans"),
        QStringLiteral("BLQ Fans"), QStringLiteral("Korvim Fans"), QStringLiteral("BSZ Fans"),
        QStringLiteral("HVLS Fans"), QStringLiteral("Industrial Ceiling Fans"),
        QStringLiteral("Inline Fans") };
    return tables;
}
