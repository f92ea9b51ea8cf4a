/*
 * Prices a belt drive with its motor platform from list prices, and carries such a price into a
 * stored order group. The pricing half only reads: it sums the drive's parts, then adds the
 * platform row it finds. The storing half loads the fan's order line, feeds that line's drive
 * texts through the same pricing, writes the resulting platform back, then inserts, reprices or
 * deletes the group's DRIVES rows and ends with the project totals. The steps share no state
 * beyond the database, so the fan line must already hold its new drive when the storing starts.
 */
#include "cart/core/drive_price.h"

#include "cart/bench_lines.h"
#include "cart/cart_totals.h"
#include "cart/motor_query.h"
#include "cart/place_bench.h"
#include "platform/sql_database.h"
#include "shell/money.h"
#include "shell/motor_platform.h"

#include <QSqlRecord>

using platform::textOf;

DrivePrice PriceDriveAndPlatform(platform::SqlDatabase& db, const DrivePriceInput& input)
{
    DrivePrice price;
    const BenchDriveTexts& drive = input.drive;
    const DriveBelt belt = BeltOfDriveText(drive.belt);
    // Only the belt carries a count of its own: two belts listed at 12.50 add 25.00, while each
    // pulley and the bushing add their price once.
    const QList<QPair<QString, int>> parts { { belt.code, belt.count },
        { PartNumberAfterBackslashText(drive.blowerPulley), 1 },
        { PartNumberAfterBackslashText(drive.motorPulley), 1 },
        { PartNumberAfterBackslashText(drive.bushing), 1 } };
    for (const auto& [number, count] : parts) {
        if (number.isEmpty())
            continue;
        // Should [Parts] list a number more than once, the lowest rowid sets the price, so
        // repeated pricing gives the same figure.
        const QList<QSqlRecord> rows = db.rows(
            QStringLiteral("Select * from [Parts] where [Part Number]=? order by rowid"), { number });
        if (!rows.isEmpty())
            price.total += Currency::fromVariant(rows.first().value(input.priceColumn)) * count;
    }

    const double hp = MotorHpParameter(input.motorHp);
    const std::optional<QSqlRecord> row = drive.platform.isEmpty()
        ? MotorPlatformOfFan(db, input.model, input.series, hp)
        : MotorPlatformOfPart(db, drive.platform, input.model, input.series, hp);
    // Without a row the platform text stays empty and the total holds the parts alone.
    if (row) {
        price.total += Currency::fromVariant(row->value(input.priceColumn));
        price.platformNotAssembled = platform::boolOf(row->value(QStringLiteral("Not Assembled")));
        price.platform = textOf(row->value(QStringLiteral("Platform Part Number")));
    }
    return price;
}

namespace {

// The group's drives line at the drive's list price and the project's basis: written when the
// group has none, else each one repriced.
void WriteDrivesLine(
    platform::SqlDatabase& db, const QSqlRecord& line, const QList<QSqlRecord>& drives, Currency total)
{
    const QVariant orderId = line.value(QStringLiteral("Order ID"));
    const QVariant groupId = line.value(QStringLiteral("Group ID"));
    // The project's basis, as the bench prices a fan at it.
    const BenchBasis basis = StoredProjectBasis(db, orderId.toInt());
    const Currency cost = PlacedCost(total, basis.multiplier);
    // The mark-up is applied to the cost, after the multiplier, and not to the list price.
    const Currency quote = ApplyMarkUp(cost, basis.markUp, basis.method);

    // A new drives line takes the fan line's quantity; existing ones keep their own. A total of
    // 150.00 for two fans is stored as Price 150.00 and Extended 300.00.
    if (drives.isEmpty()) {
        const QVariant quantity = line.value(QStringLiteral("Quantity"));
        db.insertRow(QStringLiteral("Order Details"),
            { { QStringLiteral("Order ID"), orderId }, { QStringLiteral("Group ID"), groupId },
                { QStringLiteral("Code"), QStringLiteral("DRIVES") },
                { QStringLiteral("Type"), QStringLiteral("DRIVES") }, { QStringLiteral("Volts"), 0.0 },
                { QStringLiteral("Item Name"), QStringLiteral("Drives") },
                { QStringLiteral("Frame"), QString() }, { QStringLiteral("Tag"), QString() },
                { QStringLiteral("Price"), total.toDouble() }, { QStringLiteral("Cost"), cost.toDouble() },
                { QStringLiteral("Quote"), quote.toDouble() }, { QStringLiteral("Quantity"), quantity },
                { QStringLiteral("Extended"), (total * platform::numberOf(quantity)).toDouble() } });
        return;
    }
    for (const QSqlRecord& row : drives) {
        // Columns are read by position: 0 is [Order Detail ID] and 1 is [Quantity], in the order
        // of the caller's select, which must change together with this loop.
        const double quantity = platform::numberOf(row.value(1));
        db.execute(QStringLiteral("Update [Order Details] set [Price]=?, [Cost]=?, [Quote]=?, [Extended]=? "
                                  "where [Order Detail ID]=?"),
            { total.toDouble(), cost.toDouble(), quote.toDouble(), (total * quantity).toDouble(),
                row.value(0) });
    }
}

} // namespace

void PriceKeptLineDrive(platform::SqlDatabase& db, int32_t detailId, const QString& platformPart,
    float motorHp, bool canadaPricing)
{
    const QList<QSqlRecord> lines
        = db.rows(QStringLiteral("Select * from [Order Details] where [Order Detail ID]=?"), { detailId });
    // An unknown detail line ends the work before anything is written.
    if (lines.isEmpty())
        return;
    const QSqlRecord& line = lines.first();
    const auto text = [&line](const char* column) { return textOf(line.value(QLatin1String(column))); };
    const QVariant orderId = line.value(QStringLiteral("Order ID"));
    const QVariant groupId = line.value(QStringLiteral("Group ID"));

    DrivePriceInput input;
    input.drive.belt = text("Belt");
    input.drive.blowerPulley = text("Blower Pulley");
    input.drive.motorPulley = text("Motor Pulley");
    input.drive.bushing = text("Bushing");
    // The platform comes from the caller, not from the line's own [Platform], which is overwritten
    // below with the part actually priced, or with empty text when none was found.
    input.drive.platform = platformPart;
    input.model = text("Item Name");
    input.series = text("Series");
    input.motorHp = motorHp;
    input.priceColumn = canadaPricing ? QStringLiteral("Canada Price") : QStringLiteral("US Price");
    const DrivePrice price = PriceDriveAndPlatform(db, input);

    db.execute(QStringLiteral("Update [Order Details] set [Platform]=? where [Order Detail ID]=?"),
        { price.platform, detailId });

    const QList<QSqlRecord> drives
        = db.rows(QStringLiteral("Select [Order Detail ID], [Quantity] from "
                                 "[Order Details] where [Order ID]=? and [Group "
                                 "ID]=? and [Type]='DRIVES' order by [Order Detail ID]"),
            { orderId, groupId });
    // A zero total removes every DRIVES row of the group, so no earlier price remains in it.
    if (price.total == Currency()) {
        db.execute(QStringLiteral("Delete from [Order Details] where [Order ID]=? and [Group ID]=? and "
                                  "[Type]='DRIVES'"),
            { orderId, groupId });
    } else {
        WriteDrivesLine(db, line, drives, price.total);
    }
    // Runs last, once the group's drives rows are in their final state.
    StoreProjectTotals(db, orderId.toInt());
}
