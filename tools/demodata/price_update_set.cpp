#include "demodata/price_update_set.h"

#include "demodata/price_database.h"
#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "shell/price_schema.h"

#include <QFile>
#include <tuple>

using platform::SqlDatabase;

namespace {

// The demo update's data version: the demo price data's, one higher.
const int kUpdateDataVersion = demodata::SettingsRow().dataVersion + 1;

// A copy of one row with some fields set anew, as the maker adds an item like an existing one.
// Values are bound; the counter of a table that has one numbers the copy.
void copyRow(SqlDatabase& db, const QString& table, const QString& keyColumn, const QString& key,
    const QList<std::pair<QString, QVariant>>& fields, const QString& counter = QString())
{
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.[Copied Row]"));
    db.execute(QStringLiteral("CREATE TEMP TABLE [Copied Row] AS SELECT * FROM main.[%1] WHERE [%2] = ?")
                   .arg(table, keyColumn),
        { key });
    if (db.scalar(QStringLiteral("SELECT count(*) FROM temp.[Copied Row]")).toInt() != 1)
        throw platform::DbError(QStringLiteral("The demo row %1 of [%2] is missing.").arg(key, table));
    for (const auto& [column, value] : fields)
        db.execute(QStringLiteral("UPDATE temp.[Copied Row] SET [%1] = ?").arg(column), { value });
    if (!counter.isEmpty())
        db.execute(QStringLiteral("UPDATE temp.[Copied Row] SET [%1] = NULL").arg(counter));
    db.execute(QStringLiteral("INSERT INTO main.[%1] SELECT * FROM temp.[Copied Row]").arg(table));
    db.execute(QStringLiteral("DROP TABLE temp.[Copied Row]"));
}

void applyChanges(SqlDatabase& db)
{
    db.execute(QStringLiteral("UPDATE [Settings] SET [MDB Data Version] = ?"), { kUpdateDataVersion });
    // The maker's copy holds no user's quotes.
    for (const char* table : { "Order Details", "Orders - Non Tarno Items", "Orders" })
        db.execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)));

    // New prices: the 785 blowers up 3 %, a few motors, drives and belts dearer.
    db.execute(
        QStringLiteral("UPDATE [Blowers] SET [US Price] = round([US Price] * 1.03 / 5) * 5, "
                       "[Canada Price] = round([US Price] * 1.03 * 1.33 / 5) * 5 WHERE [Series] = '785'"));
    db.execute(QStringLiteral(
        "UPDATE [Motors] SET [US Price] = [US Price] + 15, [Canada Price] = [Canada Price] + 20 "
        "WHERE [Part Number] LIKE 'MT318T-%'"));
    db.execute(
        QStringLiteral("UPDATE [VFDs] SET [US Price] = [US Price] + 25, [Canada Price] = [Canada Price] + 35 "
                       "WHERE [Part Number] = 'VFD-N005-460-3'"));
    db.execute(QStringLiteral(
        "UPDATE [Parts] SET [US Price] = 12, [Canada Price] = 16 WHERE [Part Number] IN ('4L210', '4L220')"));
    db.execute(QStringLiteral("UPDATE [Platforms] SET [US Price] = 195, [Canada Price] = 260 WHERE [Platform "
                              "Part Number] = 'PLT-785-A'"));
    db.execute(QStringLiteral(
        "UPDATE [Option Index] SET [US Price] = 1010, [Canada Price] = 1345 WHERE [Part Number] = 'CF-30'"));
    db.execute(QStringLiteral("UPDATE [Series] SET [Notes] = [Notes] || ' Now with a removable access "
                              "panel.' WHERE [Series] = '785'"));
    db.execute(QStringLiteral(
        "UPDATE [Part Index] SET [Multiplier] = 1.1 WHERE [Series] = '785' AND [Part Number] = 'HK-4R'"));

    // A new motor, and a new option whose part number holds an apostrophe (a 6' power cord).
    copyRow(db, QStringLiteral("Motors"), QStringLiteral("Part Number"), QStringLiteral("MX318T-0150"),
        { { "Part Number", "MX318T-0300" },
            { "Description", "3 HP Explosion Proof, 1750 RPM, 3 Phase, 208-230/460 V, 182T Frame" },
            { "HP", 3.0 }, { "Frame", "182T" }, { "Net Weight", 88.0 }, { "Ship Weight", 104.0 },
            { "US Price", 1980 }, { "Canada Price", 2635 } });
    copyRow(db, QStringLiteral("Options"), QStringLiteral("Part Number"), QStringLiteral("DP"),
        { { "Part Number", "PC-6'" }, { "Description", "Power cord, 6' with grounded plug" },
            { "List Order", 40 } });
    db.execute(QStringLiteral(
                   "INSERT INTO [Option Index] ([Series], [Model], [Part Number], [Reference], [US Price], "
                   "[Canada Price], [Multiplier], [Net Weight], [Ship Weight], [Exclusive], [Obsolete]) "
                   "VALUES ('785', '', ?, 'PC', 45, 60, 1, 1.2, 1.6, '', 0)"),
        { QStringLiteral("PC-6'") });
    db.execute(QStringLiteral(
        "INSERT INTO [Part Index] ([Series], [Model], [Part Number], [Multiplier], [Exclusive], [Obsolete]) "
        "VALUES ('785INS', '', 'HK-4R', 1.0, 'HANGER', 0)"));

    // Obsolete: an option (its links go with it), a belt, and the VJNUDV series with its blower.
    db.execute(QStringLiteral("UPDATE [Options] SET [Obsolete] = -1 WHERE [Part Number] = 'BDD-54'"));
    db.execute(QStringLiteral("DELETE FROM [Option Index] WHERE [Part Number] = 'BDD-54'"));
    db.execute(QStringLiteral("UPDATE [Parts] SET [Obsolete] = -1 WHERE [Part Number] = '4L200'"));
    db.execute(QStringLiteral("UPDATE [Series] SET [Obsolete] = -1 WHERE [Series] = 'VJNUDV'"));
    for (const char* table : { "Blowers", "Platforms", "Option Index", "Models" })
        db.execute(QStringLiteral("DELETE FROM [%1] WHERE [Series] = 'VJNUDV'").arg(QLatin1String(table)));

    // Discontinued without notice: the update simply lacks a blower and a motor.
    db.execute(QStringLiteral("DELETE FROM [Blowers] WHERE [Part Number] = 'B78522'"));
    db.execute(QStringLiteral("DELETE FROM [Motors] WHERE [Part Number] = 'MX318T-0200'"));

    // A drive sold for two output voltages under one part number.
    for (double voltage : { 230.0, 460.0 })
        db.execute(
            QStringLiteral(
                "INSERT INTO [VFDs] ([Part Number], [Make], [HP], [Voltage Out], [Phase In], [Phase Out], "
                "[US Price], [Canada Price]) VALUES ('VFD-N030-DV', 'Norvane', 3, ?, 3, 3, 1240, 1650)"),
            { voltage });

    // Mounting: a new price and a new size.
    db.execute(QStringLiteral(
        "UPDATE [Mounting] SET [US Price] = 195, [Canada Price] = 260 WHERE [Part Number] = 'MTG-10'"));
    db.execute(QStringLiteral(
        "INSERT INTO [Mounting] ([Part Number], [Minimum HP], [Maximum HP], [US Price], [Canada Price], "
        "[Obsolete]) VALUES ('MTG-100', 100, 100, 1090, 1450, 0)"));

    // Volume pricing and cross reference, replaced whole by the merge.
    db.execute(
        QStringLiteral("UPDATE [Volume Pricing] SET [Price] = [Price] * 0.98 WHERE [Part Number] = 'HK-4S'"));
    for (const auto& [low, high, price] :
        { std::tuple { 1.0, 9.0, 45.0 }, std::tuple { 10.0, 99999.0, 41.0 } })
        db.execute(QStringLiteral(
                       "INSERT INTO [Volume Pricing] ([Part Number], [Canada Pricing], [Minimum Quantity], "
                       "[Maximum Quantity], [Price]) VALUES (?, 0, ?, ?, ?)"),
            { QStringLiteral("PC-6'"), low, high, price });
    db.execute(QStringLiteral(
        "INSERT INTO [Cross Reference] ([Number], [Tarno Series], [Manufacturer], [Manufacturer Series], "
        "[Notes]) VALUES ((SELECT max([Number]) + 1 FROM [Cross Reference]), '785', 'Lakeshore Air', "
        "'LIB', 'Belt drive inline cabinet')"));

    // Product tables: a shaded row.
    db.execute(QStringLiteral("UPDATE [Inline Fans] SET [Shade] = -1 WHERE [Model] = 'MXI-4'"));
}

// The maker's update carries no indexes of the option index's look-ups by series, model and
// reference: the merge makes them on the local database itself, and they would double the update
// set's size. The index by part number alone stays, as the update sets have always had it.
void dropOptionIndexLookups(SqlDatabase& db)
{
    for (const PriceIndex& index : PriceDatabaseIndexes()) {
        if (index.table == QLatin1String("Option Index") && index.columns != QStringList { "Part Number" })
            db.execute(QStringLiteral("DROP INDEX IF EXISTS main.[%1]").arg(index.name));
    }
}

} // namespace

bool WriteUpdatePriceDatabase(const QString& path, QString* error, const demodata::DemoOptions& options)
{
    try {
        demodata::DemoOptions prices;
        prices.catalogue = options.catalogue;
        demodata::WritePriceDatabase(path, prices);
        auto db = SqlDatabase::openFile(path);
        db->inTransaction([&] {
            applyChanges(*db);
            dropOptionIndexLookups(*db);
        });
        db->execute(QStringLiteral("VACUUM"));
        return true;
    } catch (const std::exception& failure) {
        QFile::remove(path);
        if (error)
            *error = platform::ErrorText(failure);
        return false;
    }
}
