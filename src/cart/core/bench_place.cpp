/*
 * Turns the bench lines stored for a project into cart rows, and moves them into [Order Details].
 * The stored lines are read first, then each one becomes a PlacedRow whose columns are set, and
 * sometimes set again, as the model, drive, direct-drive rating and price become known. The
 * caller's seams are called during that building, to price drives and to ask for option
 * quantities. Only when every row is complete does one write transaction insert them, clear the
 * bench or keep it as a copy, and store the project's totals. Exceptions derived from
 * std::exception end up in the returned result instead of reaching the caller.
 */
#include "cart/core/bench_place.h"

#include "cart/cart_totals.h"
#include "cart/core/bench_kept.h"
#include "cart/core/bench_store.h"
#include "cart/place_bench.h"
#include "engine/direct_drive.h"
#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/money.h"

#include <QSqlRecord>

#include <exception>

// Overwrites the column in place when the row already has it, so a column appears once in the
// insert and the last value set wins. The placing relies on this: it sets general values first and
// lets later steps replace them.
void PlacedRow::set(const QString& column, const QVariant& value)
{
    for (auto& [name, old] : fields)
        if (name == column) {
            old = value;
            return;
        }
    fields.append({ column, value });
}

// A column that was never set gives an invalid QVariant, the same as one set to an invalid value.
QVariant PlacedRow::value(const QString& column) const
{
    for (const auto& [name, v] : fields)
        if (name == column)
            return v;
    return {};
}

QString PlacedRow::text(const QString& column) const
{
    return platform::textOf(value(column));
}

namespace {

using platform::textOf;

// The number a text starts with ("." as the decimal separator, 0 without one).
double NumberIn(const QString& text)
{
    return vb::Val(text);
}

double NumberIn(const QVariant& value)
{
    return vb::Val(textOf(value));
}

// Presence of the code is all that counts: one line or several with it give the same answer.
bool BenchLineExists(platform::SqlDatabase& db, int32_t orderId, const char* code)
{
    return db.scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=? and [Code]=?"),
                 { orderId, QString::fromLatin1(code) })
               .toLongLong()
        > 0;
}

// Rowid order makes the first row a stable choice when a model is listed more than once; callers
// use only that one and must check for an empty list.
QList<QSqlRecord> BlowerRows(platform::SqlDatabase& db, const QString& model)
{
    return db.rows(QStringLiteral("Select * from [Blowers] where [Model]=? order by rowid"), { model });
}

} // namespace

// Works in three stages: read the lines and settle the group, build the rows in memory, then
// write. The flags and motor HP in the result change as the rows are built, so the caller gets the
// state the placing ended with.
BenchPlaceResult PlaceBenchLines(
    platform::SqlDatabase& db, const BenchPlaceInput& input, const BenchPlaceSeams& seams, BenchLeft left)
{
    BenchPlaceResult result;
    // Filled before anything can throw, so a failure on the first read still hands back the
    // caller's own group, flags and motor HP.
    result.groupId = input.groupId;
    result.insulatedCabinet = input.insulatedCabinet;
    result.insulationAdder = input.insulationAdder;
    result.motorHp = input.motorHp;
    try {
        const int32_t orderId = input.orderId;
        // The lines are priced at the basis the project stores when they are placed; a project
        // that is gone takes no line.
        const BenchBasis basis = StoredProjectBasis(db, orderId);
        // From here the stored lines decide the flags, replacing what the input claimed.
        result.insulatedCabinet = BenchLineExists(db, orderId, kInsulatedCabinetCode);
        result.insulationAdder = BenchLineExists(db, orderId, kInsulationAdderCode);
        const bool motorizedDamper = BenchLineExists(db, orderId, kMotorizedDamperCode);

        // A line without a code is sold like any other: only the two marker lines stay behind.
        const QList<QSqlRecord> lines
            = db.rows(QStringLiteral("select * from [Group Cursor] where [Order Id]=? and ([Code] is null or "
                                     "([Code]<>? and [Code]<>?)) order by [Order]"),
                { orderId, QString::fromLatin1(kInsulatedCabinetCode),
                    QString::fromLatin1(kMotorizedDamperCode) });

        // A cart fan taken onto the bench goes back under its own group: taking it removed the
        // group from the cart. Lines that carry a group the cart holds go as a new group, never
        // into another fan's: an earlier release's end could leave them so (the copy after Place &
        // Copy kept its group, or Place in Cart was cut between its two writes).
        const int32_t ownGroup
            = lines.isEmpty() ? 0 : vb::CLng(NumberIn(lines.first().value(QStringLiteral("Group ID"))));
        // For example, lines under group 3 go back as group 3 when the cart holds no row of it. If
        // it does, repeatsGroup becomes 3 and the group given by the input stays. Group 0 takes
        // neither path.
        if (ownGroup > 0) {
            if (db.scalar(QStringLiteral(
                              "select count(*) from [Order Details] where [Order ID]=? and [Group ID]=?"),
                      { orderId, ownGroup })
                    .toLongLong()
                > 0)
                result.repeatsGroup = ownGroup;
            else
                result.groupId = ownGroup;
        }
        const int32_t groupId = result.groupId;

        // The description and the drive below are copies because the loop may replace them; the
        // input itself stays as the caller gave it.
        QString description = input.description;
        bool pricingIncomplete = false;
        DirectDrivePoint rating;
        const QString& seriesText = input.seriesText;
        const bool drives = input.drives;
        BenchDriveTexts drive = input.drive;
        const QString priceColumn
            = input.canadaPricing ? QStringLiteral("Canada Price") : QStringLiteral("US Price");

        // Rows are gathered here and not inserted one by one, so the questions and pricing calls
        // in the loop run before the write transaction opens.
        QList<PlacedRow> rows;
        for (const QSqlRecord& line : lines) {
            const auto lineText
                = [&line](const char* column) { return textOf(line.value(QLatin1String(column))); };
            const QString type = lineText("Type");
            PlacedRow row;
            row.set(QStringLiteral("Order ID"), orderId);
            row.set(QStringLiteral("Group ID"), groupId);
            row.set(QStringLiteral("Code"), lineText("Code"));
            row.set(QStringLiteral("Type"), type);
            row.set(QStringLiteral("Unit Weight"), line.value(QStringLiteral("Unit Weight")));
            row.set(QStringLiteral("Ship Weight"), line.value(QStringLiteral("Ship Weight")));
            row.set(QStringLiteral("Volts"), NumberIn(lineText("Volts")));
            row.set(QStringLiteral("Item Name"), lineText("Item Name"));
            // The starting price is the one on the bench line; a blower renamed for a cabinet or
            // damper may get the catalogue's price instead.
            Currency price = Currency::fromDouble(NumberIn(lineText("Price")));

            if (type == QLatin1String("BLOWERS")) {
                if (!result.insulatedCabinet && !motorizedDamper) {
                    row.set(QStringLiteral("Series"), seriesText);
                    // The adder changes only the code, to the model's insulated part number; the
                    // fan keeps its name and the price of its line. A model that is not in
                    // [Blowers] keeps its code too.
                    if (result.insulationAdder) {
                        const QList<QSqlRecord> model = BlowerRows(db, row.text(QStringLiteral("Item Name")));
                        if (!model.isEmpty())
                            row.set(QStringLiteral("Code"),
                                textOf(model.first().value(QStringLiteral("Insulated Part Number"))));
                        result.insulationAdder = false;
                    }
                } else {
                    if (result.insulatedCabinet) {
                        const PlacedModel insulated
                            = InsulatedCabinetModel(seriesText, lineText("Item Name"));
                        row.set(QStringLiteral("Series"), insulated.series);
                        row.set(QStringLiteral("Item Name"), insulated.itemName);
                    }
                    if (motorizedDamper) {
                        row.set(QStringLiteral("Series"), seriesText);
                        row.set(QStringLiteral("Item Name"), MotorizedDamperModel(lineText("Item Name")));
                    }
                    // Looked up by the name just set, since the renamed model has its own price
                    // and part number. When the catalogue lacks it, the line's own price, code and
                    // the input's description stand.
                    const QList<QSqlRecord> model = BlowerRows(db, row.text(QStringLiteral("Item Name")));
                    if (!model.isEmpty()) {
                        const QSqlRecord& found = model.first();
                        price = Currency::fromVariant(found.value(priceColumn));
                        row.set(QStringLiteral("Code"), textOf(found.value(QStringLiteral("Part Number"))));
                        // The part number takes the description's place in the notes written
                        // further down.
                        description = textOf(found.value(QStringLiteral("Part Number")));
                    }
                    result.insulatedCabinet = false;
                }
                // Must follow the renaming above, so that the group carries the name the fan is
                // sold under.
                row.set(QStringLiteral("Group Name"), row.value(QStringLiteral("Item Name")));

                // A fan without a chosen motor is sold with the motor its duty needs, and with
                // drives chosen afresh for that motor when its speed changed or it has none.
                if (result.motorHp <= 0
                    && (NumberIn(input.rpmText) != input.editedFanRpm || drive.blowerPulley.isEmpty())) {
                    result.motorHp = float(NumberIn(input.hpText));
                    if (drives) {
                        const PricedBenchDrive priced = seams.priceDrives(result.motorHp);
                        // Replaces the local drive before its columns are written below, and the
                        // same value later goes into the kept copy.
                        drive = priced.drive;
                        row.set(QStringLiteral("Calculated Motor HP"), NumberIn(priced.motorHp));
                    } else {
                        row.set(QStringLiteral("Calculated Motor HP"), vb::SingleValue(result.motorHp));
                    }
                }

                // For a series without drives these columns are never set, so the insert does not
                // name them.
                if (drives) {
                    row.set(QStringLiteral("Belt"), drive.belt);
                    row.set(QStringLiteral("Blower Pulley"), drive.blowerPulley);
                    row.set(QStringLiteral("Platform"), drive.platform);
                    row.set(QStringLiteral("Motor Pulley"), drive.motorPulley);
                    row.set(QStringLiteral("Frame"), drive.frame);
                    row.set(QStringLiteral("Bushing"), drive.bushing);
                    row.set(QStringLiteral("Turns Open"), NumberIn(drive.turnsOpen));
                }
                row.set(QStringLiteral("Motor Position"), NumberIn(drive.motorPosition));
                // The cast drops any fraction; a direct-drive fan has this value replaced by its
                // rated top speed below.
                row.set(QStringLiteral("Motor RPM"), int(input.motorRpm));

                row.set(QStringLiteral("Shaft Diameter"), input.shaftText);
                row.set(QStringLiteral("CFM"), NumberIn(input.cfmText));
                row.set(QStringLiteral("SP"), NumberIn(input.spText));
                row.set(QStringLiteral("RPM"), NumberIn(input.rpmText));
                row.set(QStringLiteral("SE"), NumberIn(input.seText));
                // HP and BHP start from the same text. The direct-drive branch below may part
                // them, putting the motor's rated HP in one and a scaled figure in the other.
                row.set(QStringLiteral("HP"), NumberIn(input.hpText));
                row.set(QStringLiteral("BHP"), NumberIn(input.hpText));
                row.set(QStringLiteral("Altitude"), NumberIn(input.altitudeText));
                row.set(QStringLiteral("Temperature"), NumberIn(input.temperatureText));
                // The answers depend on the item name, so this has to come after a cabinet or
                // damper has changed it.
                for (const auto& [column, value] : PlenumAnswerColumns(
                         input.plenum, row.text(QStringLiteral("Item Name")), NumberIn(input.cfmText)))
                    row.set(column, value);

                row.set(QStringLiteral("Notes"), PlacedBlowerNotes(description, lineText("Notes")));
                row.set(QStringLiteral("User Notes"), lineText("User Notes"));
                // Set in the cart grid or the submittal dialog, not on the bench: a fan placed
                // back keeps them.
                const std::pair<const char*, const QVariant&> kept[] = {
                    { "Tag Quantity", input.entries.tagQuantity },
                    { "Hide Drives", input.entries.hideDrives },
                    { "Hide Motor", input.entries.hideMotor },
                };
                // An entry that is null leaves its column out of the insert instead of writing a
                // null over the table's default.
                for (const auto& [column, value] : kept)
                    if (!value.isNull())
                        row.set(QString::fromLatin1(column), value);

                if (input.directDrive) {
                    row.set(QStringLiteral("Direct Drive"), true);
                    // The rating is looked up by the series and name the row ended with, not by
                    // those on the bench line.
                    rating.Series = row.text(QStringLiteral("Series"));
                    rating.Model = row.text(QStringLiteral("Item Name"));
                    rating.BuildCurves = false;
                    RateDirectDriveFan(rating);
                    // A weight already on the line is kept; the rating fills in only one that is
                    // zero.
                    if (NumberIn(row.value(QStringLiteral("Unit Weight"))) == 0)
                        row.set(QStringLiteral("Unit Weight"), double(rating.UnitWeight));
                    if (NumberIn(row.value(QStringLiteral("Ship Weight"))) == 0)
                        row.set(QStringLiteral("Ship Weight"), double(rating.ShipWeight));
                    row.set(QStringLiteral("Motor RPM"), double(rating.HiRPM));
                    row.set(QStringLiteral("DD Sound"), DirectDriveSoundText(rating.DbaFeet, rating.Dba));
                    row.set(QStringLiteral("DD Motor Phase"), rating.PhaseText);
                    // The model's motor HP is a Single: stored as the table gives it (0.33, not
                    // 0.330000013113022), as the weights are by the Single columns they go to.
                    row.set(QStringLiteral("HP"), vb::SingleValue(rating.MotorHP));
                    // BHP is scaled from the input's HP text, not from the motor HP just stored in
                    // the row: a text of 0.5 with a factor of 0.8 gives 0.4.
                    if (TakesTopSpeed(NumberIn(row.value(QStringLiteral("RPM"))), rating.HiRPM)) {
                        row.set(QStringLiteral("RPM"), double(rating.HiRPM));
                        row.set(QStringLiteral("BHP"),
                            NumberIn(input.hpText) * vb::SingleValue(rating.BhpFactor));
                    }
                } else {
                    row.set(QStringLiteral("Direct Drive"), false);
                }
            } else {
                row.set(QStringLiteral("Frame"), lineText("Frame"));
            }
            if (type == QLatin1String("MOTORS"))
                row.set(QStringLiteral("RPM"), NumberIn(lineText("RPM")));

            row.set(QStringLiteral("Price"), price.toDouble());
            // Only a line that lacks its price asks for the factory, not one listed at 0.
            if (price == Currency()
                && PlacedLineLacksPrice(db, type, row.text(QStringLiteral("Code")), priceColumn))
                pricingIncomplete = true;
            // Follows every change of price above. The quote is marked up from the cost, so the
            // order price, cost, quote has to hold.
            const Currency cost = PlacedCost(price, basis.multiplier);
            row.set(QStringLiteral("Cost"), cost.toDouble());
            row.set(QStringLiteral("Quote"), ApplyMarkUp(cost, basis.markUp, basis.method).toDouble());
            // The number serves the extended price, while the column takes the stored value
            // untouched unless the user is asked below.
            double quantity = platform::numberOf(line.value(QStringLiteral("Quantity")));
            row.set(QStringLiteral("Quantity"), line.value(QStringLiteral("Quantity")));

            // An option sold in multiples serves several fans: the user confirms how many to order.
            const double fans = NumberIn(input.quantityText);
            if (type == QLatin1String("OPTION") && fans > 1) {
                const QList<QSqlRecord> option
                    = db.rows(QStringLiteral("Select * from [Options] where [Part Number]=? order by rowid"),
                        { row.text(QStringLiteral("Code")) });
                if (!option.isEmpty()) {
                    const double multiple
                        = NumberIn(option.first().value(QStringLiteral("Multiple Quantity")));
                    // With 3 fans and an option sold in fours, the user is asked with 3 and 4, and
                    // the answer replaces the line's quantity. A multiple of 0 or 1 asks nothing.
                    if (multiple > 1) {
                        quantity = seams.askOptionQuantity(row.text(QStringLiteral("Item Name")),
                            input.modelText, vb::CLng(fans), vb::CLng(multiple));
                        row.set(QStringLiteral("Quantity"), quantity);
                    }
                }
            }

            // Extends the price, not the cost or the quote: 12.50 at a quantity of 4 gives 50.00.
            row.set(QStringLiteral("Extended"), (price * quantity).toDouble());
            // The tag is moved as it was stored, whole: an earlier release stored one of any length,
            // and only a change typed now is held to the field's width.
            row.set(QStringLiteral("Tag"), lineText("Tag"));
            rows << row;
        }

        // The copy is placed again as this fan was, as a new fan, with the drive the placing left
        // to the bench and in the drive result.
        BenchPlaceInput copy = input;
        copy.groupId = 0;
        copy.drive = drive;
        // Read after the loop, because pricing the drives there can change the drive result this
        // takes from shared state.
        copy.driveBasis.result = gDrive;
        const QString copyText = left == BenchLeft::Copy ? BenchPlaceInputText(copy) : QString();
        db.inWriteTransaction([&db, &rows, orderId, left, &copyText, &result] {
            // The project is checked again inside the transaction, since the basis was read
            // earlier and the user may have been answering questions in between.
            RequireStoredProject(db, orderId);
            for (const PlacedRow& row : rows)
                db.insertRow(QStringLiteral("Order Details"), row.fields);
            if (left == BenchLeft::Copy) {
                // Group 0 makes the next placing treat these lines as a new fan and not as the
                // group just inserted. Only the blower line loses its tag; the other lines keep
                // theirs.
                db.execute(QStringLiteral("update [Group Cursor] set [Group ID]=0, [Tag]=case when "
                                          "[Type]='BLOWERS' then '' else [Tag] end where [Order Id]=?"),
                    { orderId });
                KeepBenchPlaceInput(db, orderId, copyText);
            } else {
                // Rows enter the cart and leave the bench in the same transaction, so a fan is
                // never found in both or in neither.
                DeleteBenchRows(db, orderId);
            }
            // Comes after the inserts so that the totals can take in the new rows, and shares
            // their transaction so that the two cannot disagree.
            result.totals = StoreProjectTotals(db, orderId);
        });
        // Reached only once the transaction has returned without throwing, so placed means the
        // rows are stored.
        result.rows = rows;
        result.placed = true;

        if (pricingIncomplete)
            result.notices.append({ QStringLiteral("Fan pricing incomplete call factory for pricing."),
                platform::MsgInformation });
    } catch (const std::exception& error) {
        // Nothing of the group was stored.
        result.rows.clear();
        // The text is for showing to the user; the exception itself is kept beside it, so a caller
        // can still rethrow or inspect it after this handler ends.
        result.error = BenchWriteFailureText(db, error, BenchWrite::Place);
        result.failure = std::current_exception();
    }
    return result;
}
