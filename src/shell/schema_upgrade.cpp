#include "shell/schema_upgrade.h"

#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/sqlite_check.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_schema.h"
#include "shell/startup_core.h"

using platform::DbError;
using platform::FieldType;
using platform::SqlDatabase;

namespace {

// Older catalogue data filed the JL series as "BJL" and its codes with a leading B. Stored
// data is compared without regard to case, also in left() and instr() results, hence the NOCASE
// and upper(). Each statement drops the first character of the column it sets; the columns that
// the where-clauses test are rewritten last, so every row is corrected once.
const char* const kBjlStatements[] = {
    "UPDATE [Blowers] SET [Description]=substr([Description],2) "
    "WHERE substr([Model],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Blowers] SET [Series]=substr([Series],2) "
    "WHERE substr([Series],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Blowers] SET [Model]=substr([Model],2) "
    "WHERE substr([Model],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Blowers] SET [Part Number]=substr([Part Number],2) "
    "WHERE substr([Part Number],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Option Index] SET [Series]=substr([Series],2) "
    "WHERE substr([Series],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Option Index] SET [Model]=substr([Model],2) "
    "WHERE substr([Model],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Order Details] SET [Notes]=substr([Notes],2) "
    "WHERE substr([Series],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Order Details] SET [Group Name]=substr([Group Name],2) "
    "WHERE substr([Series],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Order Details] SET [Item Name]=substr([Item Name],2) "
    "WHERE substr([Series],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Order Details] SET [Code]=substr([Code],2) "
    "WHERE substr([Series],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Order Details] SET [Series]=substr([Series],2) "
    "WHERE substr([Series],1,2)='BJ' COLLATE NOCASE",
    "UPDATE [Series] SET [Series]=substr([Series],2) "
    "WHERE substr([Series],1,2)='BJ' COLLATE NOCASE",
};

// RNG blowers whose part number holds BGMD (or RJMD) carried an extra eighth character in
// description, model and part number. Only the BGMD test decides whether the step runs; the
// part number goes last in each group, so a corrected row no longer matches.
const char* const kRngStatements[] = {
    "UPDATE [Blowers] SET [Description]=substr([Description],1,7) || substr([Description],9) "
    "WHERE [Series]='RNG' AND instr(upper([Part Number]),'BGMD')>0",
    "UPDATE [Blowers] SET [Model]=substr([Model],1,7) || substr([Model],9) "
    "WHERE [Series]='RNG' AND instr(upper([Part Number]),'BGMD')>0",
    "UPDATE [Blowers] SET [Part Number]=substr([Part Number],1,7) || substr([Part Number],9) "
    "WHERE [Series]='RNG' AND instr(upper([Part Number]),'BGMD')>0",
    "UPDATE [Blowers] SET [Description]=substr([Description],1,7) || substr([Description],9) "
    "WHERE [Series]='RNG' AND instr(upper([Part Number]),'RJMD')>0",
    "UPDATE [Blowers] SET [Model]=substr([Model],1,7) || substr([Model],9) "
    "WHERE [Series]='RNG' AND instr(upper([Part Number]),'RJMD')>0",
    "UPDATE [Blowers] SET [Part Number]=substr([Part Number],1,7) || substr([Part Number],9) "
    "WHERE [Series]='RNG' AND instr(upper([Part Number]),'RJMD')>0",
};

struct AddedColumn {
    const char* table;
    const char* column;
    FieldType type;
    int size;
};

// Columns of later releases, in the order they came. The test column of a group stands for the
// whole group: a database that has it is taken to have the others.
struct ColumnGroup {
    const char* testTable;
    const char* testColumn;
    QList<AddedColumn> columns;
};

const QList<ColumnGroup>& columnGroups()
{
    static const QList<ColumnGroup> groups = {
        { "Options", "Carbon Filter",
            { { "Options", "Carbon Filter", FieldType::YesNo, 0 },
                { "Series", "Carbon Filters", FieldType::YesNo, 0 } } },
        { "Motors", "Exclude",
            { { "Motors", "Include", FieldType::Text, 50 }, { "Motors", "Exclude", FieldType::Text, 50 },
                { "Series", "Include", FieldType::Text, 50 }, { "Series", "Exclude", FieldType::Text, 50 },
                { "Motors", "1200 RPM", FieldType::YesNo, 0 } } },
        { "Blowers", "Wheel Size",
            { { "Blowers", "Wheel Size", FieldType::Currency, 0 },
                { "Options", "By Wheel Size", FieldType::YesNo, 0 },
                { "Options", "Min Wheel Size", FieldType::Currency, 0 },
                { "Options", "Max Wheel Size", FieldType::Currency, 0 },
                { "Options", "DS Enclosure", FieldType::YesNo, 0 },
                { "Series", "No DS Enclosure", FieldType::YesNo, 0 } } },
        { "Group Cursor", "Group ID", { { "Group Cursor", "Group ID", FieldType::Long, 0 } } },
        { "Options", "Multiple Quantity", { { "Options", "Multiple Quantity", FieldType::Long, 0 } } },
        { "Series", "No DS Box",
            { { "Series", "No DS Box", FieldType::YesNo, 0 },
                { "Series", "No DS Cover", FieldType::YesNo, 0 } } },
        { "Options", "DS Box",
            { { "Options", "DS Box", FieldType::YesNo, 0 },
                { "Options", "DS Cover", FieldType::YesNo, 0 } } },
        { "Series", "No Disconnect Switch", { { "Series", "No Disconnect Switch", FieldType::YesNo, 0 } } },
        { "Options", "Disconnect Switch", { { "Options", "Disconnect Switch", FieldType::YesNo, 0 } } },
        { "Blowers", "Submittal Motor Watts",
            { { "Blowers", "Submittal Motor Watts", FieldType::Text, 50 } } },
        { "Motors", "3450 RPM", { { "Motors", "3450 RPM", FieldType::YesNo, 0 } } },
        { "Blowers", "Insulated Part Number",
            { { "Blowers", "Insulated Part Number", FieldType::Text, 50 } } },
        { "Series", "SeriesURL", { { "Series", "SeriesURL", FieldType::Text, 254 } } },
        { "Blowers", "CW Part Number", { { "Blowers", "CW Part Number", FieldType::Text, 50 } } },
        { "Options", "List Order", { { "Options", "List Order", FieldType::Integer, 0 } } },
        { "Orders", "Emailed Order", { { "Orders", "Emailed Order", FieldType::Text, 255 } } },
        { "Order Details", "Plenum Outlet Loss",
            { { "Order Details", "Plenum Outlet Loss", FieldType::Double, 0 },
                { "Order Details", "Plenum RPM Factor", FieldType::Double, 0 },
                { "Order Details", "Plenum BHP Factor", FieldType::Double, 0 } } },
    };
    return groups;
}

// Product tables that older databases lack, copied from a waiting price update. [BSZ Fans] and
// [Korvim Fans] are left to the price update itself.
const char* const kCopiedProductTables[]
    = { "Bathroom Fans", "Bucket Fans", "BLQ Fans", "HVLS Fans", "Industrial Ceiling Fans", "Inline Fans" };

const QString kUpdateAlias = QStringLiteral("tmpPrice");

bool hasRow(SqlDatabase& db, const char* sql)
{
    QSqlQuery snapshot = db.select(QLatin1String(sql));
    return snapshot.next();
}

void correctBjlCodes(SqlDatabase& db)
{
    if (!hasRow(db, "SELECT * FROM [Series] WHERE [Series]='BJL'"))
        return;
    for (const char* statement : kBjlStatements)
        db.execute(QLatin1String(statement));
}

void correctRngCodes(SqlDatabase& db)
{
    if (!hasRow(db, "SELECT * FROM [Blowers] WHERE [Series]='RNG' AND instr(upper([Part Number]),'BGMD')>0"))
        return;
    for (const char* statement : kRngStatements)
        db.execute(QLatin1String(statement));
}

// Project tables of later releases, made empty.
const char* const kAddedProjectTables[] = { "Bench Placing", "Cart Project" };

void addMissingProjectTables(SqlDatabase& db)
{
    for (const char* name : kAddedProjectTables) {
        const QString table = QLatin1String(name);
        if (!db.hasTable(table))
            db.execute(PriceTableStatement(*PriceDatabaseTable(table)));
    }
}

void addMissingColumns(SqlDatabase& db)
{
    for (const ColumnGroup& group : columnGroups()) {
        if (db.hasColumn(QLatin1String(group.testTable), QLatin1String(group.testColumn)))
            continue;
        for (const AddedColumn& column : group.columns)
            db.addColumn(QLatin1String(column.table), QLatin1String(column.column), column.type, column.size);
    }
}

// The waiting update database, attached for one table copy; detached however the copy ends.
class AttachedUpdate {
public:
    AttachedUpdate(SqlDatabase& db, const QString& path)
        : mDb(db)
    {
        platform::AttachDistrusted(mDb, path, kUpdateAlias);
    }
    ~AttachedUpdate()
    {
        try {
            mDb.detach(kUpdateAlias);
        } catch (const std::exception&) {
            // A failed detach leaves the alias until the connection closes; nothing else depends on it.
        }
    }
    AttachedUpdate(const AttachedUpdate&) = delete;
    AttachedUpdate& operator=(const AttachedUpdate&) = delete;

private:
    SqlDatabase& mDb;
};

// The update's own CREATE statement keeps the declared types and the NOCASE collation of every
// column. The text comes from a downloaded file, so only a single CREATE TABLE is accepted.
QString updateTableStatement(SqlDatabase& db, const QString& table)
{
    const QVariant sql = db.scalar(
        QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type='table' AND name=? COLLATE NOCASE")
            .arg(kUpdateAlias),
        { table });
    if (!sql.isValid() || sql.isNull())
        throw DbError(QStringLiteral("no such table: %1").arg(table));
    const QString statement = sql.toString().trimmed();
    if (!statement.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive)
        || statement.contains(QLatin1Char(';')))
        throw DbError(QStringLiteral("unexpected definition of table %1 in tmpPrice.mdb").arg(table));
    return statement;
}

// Creates the table with the update's columns and rows in one transaction, so that a failed
// copy leaves no empty table behind that would stop the next start from trying again.
void copyTableFromUpdate(SqlDatabase& db, const QString& updatePath, const QString& table)
{
    AttachedUpdate update(db, updatePath);
    const QString create = updateTableStatement(db, table);
    db.inTransaction([&] {
        db.execute(create);
        if (!db.hasTable(table))
            throw DbError(QStringLiteral("tmpPrice.mdb did not define table %1").arg(table));
        db.execute(QStringLiteral("INSERT INTO main.[%1] SELECT * FROM %2.[%1]").arg(table, kUpdateAlias));
    });
}

void copyMissingProductTables(SqlDatabase& db, const QString& appPath)
{
    const QString updatePath = platform::resolvePath(appPath, QStringLiteral("tmpPrice.mdb"));
    if (!platform::fileExists(updatePath))
        return;
    // Nothing is read from a file that the price update would refuse.
    const QString problem = CheckPriceUpdateFile(updatePath);
    if (!problem.isEmpty())
        throw DbError(QStringLiteral("tmpPrice.mdb was refused: %1").arg(problem));
    for (const char* name : kCopiedProductTables) {
        const QString table = QLatin1String(name);
        if (!db.hasTable(table))
            copyTableFromUpdate(db, updatePath, table);
    }
}

} // namespace

QString CheckPriceUpdateFile(const QString& path)
{
    return platform::CheckDownloadedDatabase(path, QStringLiteral("Settings"),
        { QStringLiteral("Blowers"), QStringLiteral("Motors"), QStringLiteral("Options"),
            QStringLiteral("Parts") });
}

void UpgradePriceDatabaseSteps(SqlDatabase& db, const QString& appPath)
{
    correctBjlCodes(db);
    correctRngCodes(db);
    addMissingColumns(db);
    addMissingProjectTables(db);
    // Databases of releases before an index was added get it (the option index's look-ups by
    // series, model and reference among them).
    CreatePriceDatabaseIndexes(db);
    // Databases made before deleting a project removed its lines get the triggers that do it.
    CreateOrderDeleteTriggers(db);
    copyMissingProductTables(db, appPath);
    // SQLite reads table definitions afresh for every statement: nothing to refresh.
}

void UpgradePriceDatabase()
{
    const QString prefix = QStringLiteral("UpdateDATAErr:  ");
    if (!gPriceDb) {
        ShowError(prefix + QStringLiteral("The price/order database is not open."));
        return;
    }
    try {
        UpgradePriceDatabaseSteps(*gPriceDb, gAppPath);
    } catch (const DbError& error) {
        // A full disk, or a database that may not be written, stopped a step with the engine's bare
        // words: the box keeps them and names the file and what to do. The steps are guarded, so
        // the next start makes what this one could not.
        QString text = error.description();
        if (error.engineCode() != 0) {
            const QString named = CannotWriteAtStart(error,
                QStringLiteral("Zephal13 could not finish bringing its data up to date"),
                QStringLiteral("the price database"), gPriceDb->path())
                                      .description();
            if (named != text)
                text = named.contains(text) ? named : text + QStringLiteral(". ") + named;
        }
        ShowError(prefix + text);
    } catch (const std::exception& error) {
        ShowError(prefix + platform::ErrorText(error));
    }
}
