/*
 * Builds the priced lines of the bench's fan and keeps them as the project's rows in [Group
 * Cursor]. StoreBenchLines collects the lines in memory (fan, motor, drives, mounting, then the
 * tree's ticked lines) and hands them to ReplaceBenchLines, which swaps the project's rows inside
 * one write transaction. PriceKeptBenchDrivesLine goes through the same swap when the drives of
 * stored rows price differently. Line order matters throughout, since the rows are read back by
 * [Order]. After a store the totals are read from the table again, not from the lines in memory.
 * StoreBenchLines returns failures as text in its result, while PriceKeptBenchDrivesLine lets them
 * reach its caller.
 */
#include "cart/core/bench_store.h"

#include "cart/core/bench_kept.h"
#include "cart/core/bench_place.h"

#include "cart/model_list.h"
#include "platform/db_error.h"
#include "platform/db_write_refusal.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/text_width.h"
#include "platform/vb_numbers.h"

#include <QSqlRecord>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

using platform::textOf;

// A catalogue number as the bench reads it: the field's text by the leading-number rule, Null
// and empty as 0.
double NumberOf(const QSqlRecord& row, const QString& column)
{
    return vb::Val(textOf(row.value(column)));
}

// An empty condition means there is nothing to look up and gives no rows without asking the
// database, so callers handle it just like a look-up that found nothing.
QList<QSqlRecord> Rows(platform::SqlDatabase& db, const SqlCondition& query)
{
    if (query.isEmpty())
        return {};
    return db.rows(query.text, query.values);
}

// The quantity of a part or option line: the fan quantity times the index row's multiplier
// when that is above 1. A line that kept its cart quantity keeps it per fan: whatever the user
// set there is not put back to the rule by taking the fan onto the bench.
double ScaledQuantity(int16_t quantity, const QSqlRecord& index, const TreeItem& item)
{
    // Scales the kept quantity by the change in fans: 6 kept for 2 fans becomes 6 * 3 / 2 = 9 for
    // 3 fans. Both values must be above 0, which also keeps the division from a zero fan count;
    // otherwise the index row's rule below applies.
    if (item.KeptQuantity > 0 && item.KeptFans > 0)
        return item.KeptQuantity * quantity / item.KeptFans;
    const double multiplier = NumberOf(index, QStringLiteral("Multiplier"));
    // With 3 fans a multiplier of 2 gives 6, while a multiplier that is missing, 0, 1 or a
    // fraction such as 0.5 leaves the plain 3.
    return multiplier > 1 ? quantity * multiplier : double(quantity);
}

// What a checked line's look-up needs of the bench.
struct BenchContext {
    int16_t quantity = 0;
    BenchBasis basis;
    // The name of the price column to read, not a price; the blower, motor, part and option rows
    // are all read through it.
    QString priceField;
    QString blowerSeries;
    QString listText; // the model as the part index names it
    QString modelKey; // the model as the option index names it
    QString rotationText; // the discharge line's arrangement
};

// The catalogue's [Net Weight] becomes the line's [Unit Weight]; the shipping weight keeps its
// name. The row passed must be the one that carries the weights, which for an option is its index
// row.
void SetWeights(BenchLine& line, const QSqlRecord& row)
{
    line.set(QStringLiteral("Unit Weight"), NumberOf(row, QStringLiteral("Net Weight")));
    line.set(QStringLiteral("Ship Weight"), NumberOf(row, QStringLiteral("Ship Weight")));
}

// The line of a checked part: none when [PARTS] does not hold it or [Part Index] does not list
// it for the blower's series or the model.
std::optional<BenchLine> PartLine(platform::SqlDatabase& db, const TreeItem& item, const BenchContext& bench)
{
    // Should a part number occur more than once, the order by rowid makes the first row taken
    // below the same one on each store.
    const QList<QSqlRecord> parts = db.rows(
        QStringLiteral("Select * from [PARTS] where [Part Number]=? order by rowid"), { item.PartNumber });
    if (parts.isEmpty())
        return std::nullopt;
    // This row decides whether the part goes with the fan and supplies the quantity multiplier;
    // price, description and weights come from the [PARTS] row.
    const QList<QSqlRecord> index = db.rows(
        QStringLiteral("Select * from [Part Index] where [Part Number]=? and ([Series]=? or [Model]=?) "
                       "order by rowid"),
        { item.PartNumber, bench.blowerSeries, bench.listText });
    if (index.isEmpty())
        return std::nullopt;
    const QSqlRecord& part = parts.first();
    BenchLine line = MakeBenchLine(QStringLiteral("PART"), textOf(part.value(QStringLiteral("Part Number"))),
        textOf(part.value(QStringLiteral("Description"))),
        Currency::fromVariant(part.value(bench.priceField)),
        ScaledQuantity(bench.quantity, index.first(), item), true, bench.basis);
    SetWeights(line, part);
    return line;
}

// The line of a checked option: none when [Options] does not hold it or [Option Index] has no
// row for it. Switches and carbon filters are priced whatever the fan; other options only for
// the blower's series or the model. The line is named by the option's description, as the
// tree's option lines are.
std::optional<BenchLine> OptionLine(
    platform::SqlDatabase& db, const TreeItem& item, const BenchContext& bench)
{
    const QList<QSqlRecord> options = db.rows(
        QStringLiteral("Select * from [Options] where [Part Number]=? order by rowid"), { item.PartNumber });
    if (options.isEmpty())
        return std::nullopt;
    const QSqlRecord& option = options.first();
    const auto flag
        = [&option](const char* column) { return platform::boolOf(option.value(QLatin1String(column))); };
    // One of these flags is enough to drop the series and model test from the index query below,
    // so such an option needs just an index row with its part number.
    const bool anyFan
        = flag("Disconnect Switch") || flag("DS Box") || flag("DS Cover") || flag("Carbon Filter");
    const QList<QSqlRecord> index = anyFan
        ? db.rows(QStringLiteral("Select * from [Option Index] where [Part Number]=? order by rowid"),
            { item.PartNumber })
        : db.rows(
            QStringLiteral("Select * from [Option Index] where [Part Number]=? and ([Series]=? or [Model]=?) "
                           "order by rowid"),
            { item.PartNumber, bench.blowerSeries, bench.modelKey });
    if (index.isEmpty())
        return std::nullopt;
    // Unlike a part, an option takes its code, price, multiplier and weights from the index row,
    // because these can differ by series or model; [Options] supplies the description and the
    // flags.
    const QSqlRecord& row = index.first();
    const QString description = textOf(option.value(QStringLiteral("Description")));
    BenchLine line = MakeBenchLine(QStringLiteral("OPTION"), textOf(row.value(QStringLiteral("Reference"))),
        description, Currency::fromVariant(row.value(bench.priceField)),
        ScaledQuantity(bench.quantity, row, item), true, bench.basis);
    // The discharge line is recognised by its description alone, so rewording that text in the
    // catalogue would leave the line without its arrangement in [Frame].
    if (description.contains(QLatin1String("Discharge Position")))
        line.set(QStringLiteral("Frame"), bench.rotationText);
    SetWeights(line, row);
    return line;
}

// Replaces the project's bench lines with these, and the kept placing input with this one when
// there is one, whole or not at all.
void ReplaceBenchLines(platform::SqlDatabase& db, int32_t orderId, const QList<BenchLine>& lines,
    const std::optional<QString>& placeInputText)
{
    // The project is checked before anything is deleted, and deletion, inserts and the kept input
    // share the transaction, so a failing insert does not cost the project its earlier lines. Rows
    // are inserted in list order, which the callers have already arranged. Without a
    // placeInputText the input kept earlier is left alone.
    db.inWriteTransaction([&db, orderId, &lines, &placeInputText] {
        RequireStoredProject(db, orderId);
        db.execute(QStringLiteral("Delete from [Group Cursor] where [Order Id]=?"), { orderId });
        for (const BenchLine& line : lines)
            db.insertRow(QStringLiteral("Group Cursor"), line.fields);
        if (placeInputText)
            KeepBenchPlaceInput(db, orderId, *placeInputText);
    });
}

} // namespace

// A blower whose [Maximum HP] is Null or empty gives 0.
double BlowerMaxHp(platform::SqlDatabase& db, const QVariant& blowerId)
{
    return vb::Val(textOf(
        db.scalar(QStringLiteral("select [Maximum HP] from [Blowers] where [Blower ID]=?"), { blowerId })));
}

// Prices the drives through the callback and gives no line when the fan takes none or they price
// at zero. motorHp is both input and output: with a motor selected it is the power priced for and
// stays unchanged. With drivesWithoutMotor, which wins if both flags are set, a fan with a maximum
// of 10 HP is priced for 10 and motorHp comes back as 0.
std::optional<BenchLine> BenchDrivesLine(
    const BenchDrivesLineInput& input, const std::function<Currency(float)>& priceDrives, float& motorHp)
{
    if (!input.motorSelected && !input.drivesWithoutMotor)
        return std::nullopt;
    // For the fan's largest motor when the model takes drives but offers no motor; the bench has
    // no motor again afterwards, whatever the pricing did.
    Currency drives;
    if (input.drivesWithoutMotor) {
        motorHp = float(input.blowerMaxHp);
        try {
            drives = priceDrives(motorHp);
        } catch (...) {
            // The reset must happen on this path too, or a failed pricing would leave the caller
            // with the fan's maximum as if it were a chosen motor.
            motorHp = 0;
            throw;
        }
        motorHp = 0;
    } else {
        drives = priceDrives(motorHp);
    }
    if (drives == Currency())
        return std::nullopt;
    BenchLine line = MakeBenchLine(QStringLiteral("DRIVES"), QStringLiteral("DRIVES"),
        QStringLiteral("Drives"), drives, input.quantity, true, input.basis);
    // The line sets its project itself because both callers add it to their list just as it is
    // returned.
    line.set(QStringLiteral("Order Id"), input.orderId);
    return line;
}

// Prices the drives again from the kept placing input and rewrites the project's rows when the
// outcome differs from what is stored. Returns the motor power as the pricing leaves it: the kept
// one, or 0 after drives were priced without a motor. With neither drive flag kept it returns at
// once, without reading or writing.
float PriceKeptBenchDrivesLine(platform::SqlDatabase& db, const BenchPlaceInput& input,
    const std::function<Currency(float)>& priceDrives)
{
    float motorHp = input.motorHp;
    const BenchDriveBasis& kept = input.driveBasis;
    if (!kept.motorSelected && !kept.drivesWithoutMotor)
        return motorHp;
    const int32_t orderId = input.orderId;
    const std::optional<BenchLine> drives
        = BenchDrivesLine({ orderId, kept.motorSelected, kept.drivesWithoutMotor, kept.blowerMaxHp,
                              BenchQuantity(input.quantityText), StoredProjectBasis(db, orderId) },
            priceDrives, motorHp);

    const QString query = QStringLiteral("select * from [Group Cursor] where [Order Id]=? order by [Order]");
    const QList<QSqlRecord> rows = db.rows(query, { orderId });
    const auto isDrives = [](const QSqlRecord& row) {
        return textOf(row.value(QStringLiteral("Type"))) == QLatin1String("DRIVES");
    };
    // Three outcomes lead to a rewrite: drives now priced but none stored, drives stored but none
    // priced any more, and both present at different prices. No drives on either side counts as
    // unchanged.
    const auto stored = std::find_if(rows.begin(), rows.end(), isDrives);
    // Lines whose drives price as they were stored stay as they are.
    if (drives ? stored != rows.end()
                && Currency::fromVariant(stored->value(QStringLiteral("Price")))
                    == Currency::fromVariant(drives->value(QStringLiteral("Price")))
               : stored == rows.end())
        return motorHp;

    // The lines as the store writes them: the fan and its motor, then the drives, then the rest.
    QList<BenchLine> lines;
    // Set at the first row that is neither fan nor motor, even when there are no drives to insert,
    // so the place is considered once. Stored rows BLOWERS, MOTORS, MOUNTING, PART become BLOWERS,
    // MOTORS, DRIVES, MOUNTING, PART; an old DRIVES row is skipped, so it is replaced rather than
    // doubled.
    bool drivesPlaced = false;
    for (const QSqlRecord& row : rows) {
        if (isDrives(row))
            continue;
        const QString type = textOf(row.value(QStringLiteral("Type")));
        if (!drivesPlaced && type != QLatin1String("BLOWERS") && type != QLatin1String("MOTORS")) {
            if (drives)
                lines << *drives;
            drivesPlaced = true;
        }
        BenchLine line;
        // Copies whatever columns the row has, so tag, notes and group survive the rewrite.
        // [Order] is left out because the old numbers have no room for a drives row inserted
        // between them.
        for (int column = 0; column < row.count(); ++column)
            if (row.fieldName(column).compare(QLatin1String("Order"), Qt::CaseInsensitive) != 0)
                line.set(row.fieldName(column), row.value(column));
        lines << line;
    }
    // Reached with the drives still in hand when the project has just fan and motor rows, or no
    // other rows at all; they then go last.
    if (!drivesPlaced && drives)
        lines << *drives;
    ReplaceBenchLines(db, orderId, lines, std::nullopt);
    return motorHp;
}

namespace {

// The price and quantity of each bench line of the project, in their order, and the fan quantity
// its fan line was stored with (0 without one).
struct StoredAmounts {
    QList<QPair<Currency, double>> amounts;
    int16_t fanQuantity = 0;
};

// Reads the columns by position, so the select list and the indexes below must change together.
// The fan quantity comes from the first BLOWERS row whose quantity is not 0.
StoredAmounts StoredBenchAmounts(platform::SqlDatabase& db, int32_t orderId)
{
    StoredAmounts stored;
    for (const QSqlRecord& row :
        db.rows(QStringLiteral("Select [Price], [Quantity], [Type] from [Group Cursor] "
                               "where [Order Id]=? order by [Order]"),
            { orderId })) {
        stored.amounts.append({ Currency::fromVariant(row.value(0)), platform::numberOf(row.value(1)) });
        if (stored.fanQuantity == 0
            && row.value(2).toString().compare(QLatin1String("BLOWERS"), Qt::CaseInsensitive) == 0)
            stored.fanQuantity = BenchQuantity(platform::textOf(row.value(1)));
    }
    return stored;
}

} // namespace

// Everything before ReplaceBenchLines gathers lines, so an exception there leaves the stored rows
// as they were and returns with the error's text. Notices, unchecked lines and the tag refusal
// found up to that point are still in the result, whether the store succeeds, fails or is
// withheld.
BenchStoreResult StoreBenchLines(
    platform::SqlDatabase& db, const BenchStoreInput& input, const BenchStoreSeams& seams)
{
    BenchStoreResult result;
    result.motorHp = input.motor.hp;
    std::array<TreeItem, kMaxTreeLines + 1>& items = *input.tree.items;
    // Changes the caller's tree at once, and that change is not undone if the store fails later;
    // uncheckedLines tells the caller which nodes to bring into line with it.
    const auto uncheck = [&result, &items](int line) {
        items[size_t(line)].Selected = false;
        result.uncheckedLines << line;
    };

    QList<BenchLine> lines;
    int16_t quantity = 0;
    try {
        const QString& listText = input.listText;
        const QString& seriesText = input.seriesText;
        const QString modelKey = BenchModelKey(listText, seriesText, input.directDriveChecked);
        // The quantity is read before anything changes: a quantity out of range stores nothing.
        quantity = BenchQuantity(input.quantityText);
        const BenchBasis basis = StoredProjectBasis(db, input.orderId);
        const QString& priceField = input.priceField;
        // Stamps a line with the project and the cursor group. It takes the line by value, so a
        // freshly made line can be passed straight in.
        const auto owned = [&input](BenchLine line) {
            line.set(QStringLiteral("Order Id"), input.orderId);
            line.set(QStringLiteral("Group ID"), input.cursorGroupId);
            return line;
        };

        // The blower.
        QString blowerSeries;
        // Without a blower row this stays 0 and the series stays unset; the store still goes on
        // with the other lines, and drives without a motor are then priced for 0 HP.
        double blowerMaxHp = 0;
        const QList<QSqlRecord> blowers
            = db.rows(QStringLiteral("select * from [Blowers] where [Blower ID]=?"), { input.blowerId });
        if (!blowers.isEmpty()) {
            const QSqlRecord& blower = blowers.first();
            const QString rotation = items[1].RotationText;
            BenchLine line = owned(MakeBenchLine(QStringLiteral("BLOWERS"),
                BlowerLineCode(rotation, textOf(blower.value(QStringLiteral("Part Number"))),
                    textOf(blower.value(QStringLiteral("CW Part Number")))),
                textOf(blower.value(QStringLiteral("Model"))),
                Currency::fromVariant(blower.value(priceField)), quantity, true, basis));
            line.set(QStringLiteral("Notes"), rotation);
            SetWeights(line, blower);
            // A tag its field refuses costs the store nothing else: the line keeps the tag last
            // stored, unless the user's own placing asks for the tag to be shortened first.
            const BenchTag tag = BenchTagToStore(db, input.orderId, input.tag);
            // Recorded before the throw below, so the caller can tell a refused tag from another
            // failure even when nothing is stored.
            result.tagRefusal = tag.refusal;
            if (!tag.refusal.isEmpty() && input.refuseTagPastWidth)
                throw platform::DbError(tag.refusal);
            line.set(QStringLiteral("Tag"), tag.tag);
            line.set(QStringLiteral("User Notes"), input.userNotes);
            lines << line;
            blowerSeries = textOf(blower.value(QStringLiteral("Series")));
            blowerMaxHp = NumberOf(blower, QStringLiteral("Maximum HP"));
        }

        // The motor.
        if (input.motorSelected && !input.motor.phase.isEmpty() && input.motor.volts != 0
            && !input.motor.type.isEmpty()) {
            // Looked up only once phase, volts and type are all known. A motor the catalogue does
            // not have leaves no motor line, yet the drives below are still priced for the
            // selected power.
            const QList<QSqlRecord> motors = Rows(db, BenchMotorQuery(input.motor, priceField));
            if (!motors.isEmpty()) {
                const QSqlRecord& motor = motors.first();
                BenchLine line = owned(MakeBenchLine(QStringLiteral("MOTORS"),
                    textOf(motor.value(QStringLiteral("Part Number"))),
                    textOf(motor.value(QStringLiteral("Description"))),
                    Currency::fromVariant(motor.value(priceField)), quantity, true, basis));
                SetWeights(line, motor);
                // Volts and speed are those chosen on the bench, not values read from the
                // catalogue row.
                line.set(QStringLiteral("Volts"), input.motor.volts);
                line.set(QStringLiteral("RPM"), input.motor.rpm);
                lines << line;
            }
        }

        if (input.motorSelected || input.drivesWithoutMotor) {
            // result.motorHp is passed by reference, so after drives without a motor it is 0 for
            // the VFD look-up and the placing input further down.
            if (const std::optional<BenchLine> drives
                = BenchDrivesLine({ input.orderId, input.motorSelected, input.drivesWithoutMotor, blowerMaxHp,
                                      quantity, basis },
                    seams.priceDrives, result.motorHp))
                lines << *drives;
            const int16_t mountingLine = input.tree.mountingLine;
            // An index outside 0 to the tree's count means there is no mounting line. The mounting
            // is priced from the tree item itself, without a catalogue look-up.
            if (mountingLine >= 0 && mountingLine <= input.tree.count
                && items[size_t(mountingLine)].Selected) {
                const TreeItem& mounting = items[size_t(mountingLine)];
                lines << owned(MakeBenchLine(QStringLiteral("MOUNTING"), mounting.PartNumber,
                    QStringLiteral("Motor & Drives Mounting"), mounting.ListPrice, quantity, true, basis));
            }
        }

        // Filled by position, so the values must follow the order of the fields in BenchContext.
        const BenchContext bench { quantity, basis, priceField, blowerSeries, listText, modelKey,
            input.rotationText };
        // Tree lines count from 1, and the array has one entry more than kMaxTreeLines, so that
        // last index is still valid.
        for (int i = 1; i <= input.tree.count && i <= kMaxTreeLines; ++i) {
            TreeItem& item = items[size_t(i)];
            if (item.UserOptionLine && item.Selected) {
                // The user's quantity is per fan: 2 on a bench of 3 fans is stored as 6.
                const double userQuantity = double(float(quantity) * item.UserQty);
                lines << owned(MakeBenchLine(QStringLiteral("USER"), item.UserCode, item.UserName,
                    item.UserPrice, userQuantity, false, basis));
            }
            const bool vfd = item.Category == QLatin1String("VFD") && item.Selected;
            if (vfd && input.motor.type == QLatin1String("Explosion Proof")) {
                result.notices.append({ QStringLiteral("Cannot select a VFD with an Explosions Proof Motor"),
                    platform::MsgInformation });
                uncheck(i);
            } else if (vfd) {
                BenchVfd query;
                query.make = item.VfdMake;
                ModelMotorCode code;
                code.Series = seriesText;
                code.Model = listText;
                // When the model's code names its own motor, the VFD is matched to that motor
                // instead of the bench's. A multi-voltage motor takes the VFD's output voltage if
                // that is 230 or 460; with another output, or a single-voltage motor, the code's
                // own volts are used.
                if (DecodeModelMotorCode(code)) {
                    query.hp = code.MotorHp;
                    query.volts = code.MultiVoltage && (item.VfdVoltsOut == 230 || item.VfdVoltsOut == 460)
                        ? item.VfdVoltsOut
                        : code.Volts;
                    query.phase = code.Phase;
                } else {
                    query.hp = result.motorHp;
                    // A bench motor of 208 or 230 volts accepts a VFD for either voltage. The
                    // phase below is the leading number of its text, so a text starting with 3
                    // gives 3.
                    query.anyOf208Or230 = input.motor.volts == 230 || input.motor.volts == 208;
                    query.volts = input.motor.volts;
                    query.phase = int(vb::Val(input.motor.phase));
                }
                const QList<QSqlRecord> drives = Rows(db, BenchVfdQuery(query, priceField));
                if (drives.isEmpty()) {
                    result.notices.append(
                        { QStringLiteral("A VFD that matches the specific Make, HP, Volts and "
                                         "Phase was not found.  A VFD was not added to this fan."),
                            platform::MsgInformation });
                    // Unticked so that the tree does not show a VFD that has no line in the store.
                    uncheck(i);
                } else {
                    const QSqlRecord& drive = drives.first();
                    const Currency price = Currency::fromVariant(drive.value(
                        input.canadaPricing ? QStringLiteral("Canada Price") : QStringLiteral("US Price")));
                    lines << owned(MakeBenchLine(QStringLiteral("VFD"),
                        textOf(drive.value(QStringLiteral("Part Number"))), item.VfdMake, price, quantity,
                        true, basis));
                    // Handed back for the caller to show on the node, in the form make, output
                    // volts, horsepower and price, such as "230 Volts - 5HP: " after the make and
                    // before the price.
                    result.lineTexts.append({ i,
                        textOf(drive.value(QStringLiteral("Make"))) + QLatin1Char(' ')
                            + vb::CStr(NumberOf(drive, QStringLiteral("Voltage Out")))
                            + QStringLiteral(" Volts - ") + vb::CStr(NumberOf(drive, QStringLiteral("HP")))
                            + QStringLiteral("HP: ")
                            + vb::Format(Currency::fromVariant(drive.value(priceField)).toDouble(),
                                QStringLiteral("Currency")) });
                }
            }
            if (item.Category == QLatin1String("PART") && item.Selected)
                if (const std::optional<BenchLine> part = PartLine(db, item, bench))
                    lines << owned(*part);
            // The rotation line is written from the tree's own caption and price, without a
            // catalogue look-up and whether or not it is ticked.
            if (i == input.tree.rotationLine)
                lines << owned(MakeBenchLine(QStringLiteral("OPTION"), item.PartNumber, item.Caption,
                    item.ListPrice, quantity, true, basis));
            if (item.Category == QLatin1String("OPTION") && item.Selected)
                if (const std::optional<BenchLine> option = OptionLine(db, item, bench))
                    lines << owned(*option);
        }

        // Asked after all look-ups and pricing, right before the write, so the answer is as fresh
        // as possible. Without the callback the store writes; a withheld store reports neither
        // success nor an error.
        if (seams.stillWrites && !seams.stillWrites()) {
            result.withheld = true;
            return result;
        }
        // The input text is asked for this late because it takes the motor power, which is settled
        // only once the drives have been priced.
        std::optional<QString> placeInputText;
        if (input.placeInputText)
            placeInputText = input.placeInputText(result.motorHp);
        ReplaceBenchLines(db, input.orderId, lines, placeInputText);
    } catch (const std::exception& error) {
        result.error = BenchWriteFailureText(db, error, input.write, input.listText);
        return result;
    }
    result.stored = true;
    result.lines = lines;

    // The lines are already stored here, so a failure while reading the totals goes into
    // totalsError and leaves stored set.
    try {
        const StoredAmounts stored = StoredBenchAmounts(db, input.orderId);
        const auto [extended, unit]
            = BenchPriceTexts(!stored.amounts.isEmpty(), BenchTotal(stored.amounts), quantity);
        result.extendedPrice = extended;
        result.unitPrice = unit;
        result.totalsRead = true;
    } catch (const std::exception& error) {
        result.totalsError = platform::ErrorText(error);
    }
    return result;
}

// Chooses the tag for the fan's line: the typed one if it fits the column, else the stored one
// together with the refusal's text. It has to run before the project's rows are replaced, since it
// reads the stored tag from them.
BenchTag BenchTagToStore(platform::SqlDatabase& db, int32_t orderId, const QString& typed)
{
    const QString stored
        = textOf(db.scalar(QStringLiteral("select [Tag] from [Group Cursor] where [Order Id]=? "
                                          "and [Type]='BLOWERS' order by [Order]"),
            { orderId }));
    // An unchanged tag skips the width check, so a tag already in the table is not refused on a
    // later store.
    if (typed == stored)
        return { typed, {} };
    try {
        platform::RequireTextFits(QStringLiteral("Tag"), typed,
            platform::TextColumnWidth(db, QStringLiteral("Group Cursor"), QStringLiteral("Tag")));
    } catch (const platform::DbError& refusal) {
        return { stored, refusal.description() };
    }
    return { typed, {} };
}

// Gives the price texts of the lines as stored, without writing. Both texts are empty when there
// are no lines, when no fan line gives a quantity to work the unit price from, or when the read
// fails; the failure itself is not reported.
QPair<QString, QString> StoredBenchPriceTexts(platform::SqlDatabase& db, int32_t orderId)
{
    try {
        const StoredAmounts stored = StoredBenchAmounts(db, orderId);
        if (stored.amounts.isEmpty() || stored.fanQuantity <= 0)
            return {};
        return BenchPriceTexts(true, BenchTotal(stored.amounts), stored.fanQuantity);
    } catch (const std::exception&) {
        return {};
    }
}

// Words a failed write by what was being done, naming the model only for a placing at the end. If
// DatabaseWriteRefusalText has no text for the error, the plain error text is used instead.
QString BenchWriteFailureText(
    const platform::SqlDatabase& db, const std::exception& error, BenchWrite write, const QString& model)
{
    if (write == BenchWrite::PlaceAtEnd) {
        const QString outcome = model.isEmpty()
            ? QStringLiteral("The workbench fan could not be placed in the cart")
            : QStringLiteral("The workbench fan %1 could not be placed in the cart").arg(model);
        QString text = platform::DatabaseWriteRefusalText(
            error, outcome, QStringLiteral("the price database"), db.path(), {});
        // Here the error goes in brackets after the outcome, so the message still says which fan
        // was not placed before the closing words are added.
        if (text.isEmpty())
            text = QStringLiteral("%1 (%2)").arg(outcome, platform::ErrorText(error));
        // A project never named stays with it too, marked as the cart's: the next start keeps it
        // under its name, as the end keeps one whose fan it placed.
        return text + QStringLiteral("; it stays on the workbench, and the next start places it.");
    }
    const bool placing = write == BenchWrite::Place;
    const QString text = platform::DatabaseWriteRefusalText(error,
        placing
            ? QStringLiteral("The fan could not be placed in the cart and stays on the workbench")
            : QStringLiteral("The workbench fan could not be stored and stays on the workbench as it was"),
        QStringLiteral("the price database"), db.path(),
        placing ? QStringLiteral("place it again") : QStringLiteral("change or place it again"));
    return text.isEmpty() ? platform::ErrorText(error) : text;
}
