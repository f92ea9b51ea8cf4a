#include "cart/bench_left.h"

#include "cart/bench_drive.h"
#include "cart/cart_services.h"
#include "cart/cart_totals.h"
#include "cart/core/bench_kept.h"
#include "cart/core/bench_place.h"
#include "cart/core/bench_store.h"
#include "cart/frm_adjust_quantity.h"
#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QSqlRecord>

#include <exception>
#include <optional>
#include <sqlite3.h>

namespace {

using platform::textOf;

// The input of bench lines that were written without one (a hand-over from a selection ended
// before its first store, or lines an earlier release left): the blower line's model, quantity and
// duty, the catalogue's series, description and shaft.
BenchPlaceInput InputOfBenchLines(platform::SqlDatabase& db, int32_t orderId)
{
    BenchPlaceInput input;
    input.orderId = orderId;
    input.quantityText = QStringLiteral("1");
    const QList<QSqlRecord> blower = db.rows(
        QStringLiteral(
            "select * from [Group Cursor] where [Order Id]=? and [Type]='BLOWERS' order by [Order]"),
        { orderId });
    if (blower.isEmpty())
        return input;
    const QSqlRecord& line = blower.first();
    input.modelText = textOf(line.value(QStringLiteral("Item Name"))).trimmed();
    const double quantity = vb::Val(textOf(line.value(QStringLiteral("Quantity"))));
    if (quantity >= 1)
        input.quantityText = vb::CStr(quantity);
    // A hand-over writes its duty on the blower line.
    const auto number = [&line](const char* column) {
        return vb::CStr(vb::Val(textOf(line.value(QLatin1String(column)))));
    };
    input.cfmText = number("CFM");
    input.spText = number("SP");
    input.rpmText = number("RPM");
    input.seText = number("SE");
    input.hpText = number("HP");
    const QString code = textOf(line.value(QStringLiteral("Code")));
    const QList<QSqlRecord> catalogue = db.rows(
        QStringLiteral("select * from [Blowers] where [Part Number]=? or [CW Part Number]=? order by rowid"),
        { code, code });
    if (catalogue.isEmpty())
        return input;
    TakeCatalogueModel(db, catalogue.first(), input);
    return input;
}

// The bench's drive as a placing nobody watches prices it: as the cart window's bench prices it,
// from the bench's kept input, and with the drive result the bench left; both are this fan's
// alone, the drive result of the run put back once the fan is placed.
class UnattendedDrive {
public:
    UnattendedDrive(platform::SqlDatabase& db, const BenchPlaceInput& input)
        : mDb(db)
        , mInput(input)
        , mRunDrive(gDrive)
    {
        gDrive = input.driveBasis.result;
    }
    ~UnattendedDrive() { gDrive = mRunDrive; }
    UnattendedDrive(const UnattendedDrive&) = delete;
    UnattendedDrive& operator=(const UnattendedDrive&) = delete;

    // The store's pricing of the drives for a motor of this HP.
    Currency price(float motorHp)
    {
        return PriceBenchDrive(mDb, BenchDriveRequestOf(mInput, motorHp), mInput.drive, mPlatformNotAssembled)
            .total;
    }
    // The bench's drive as the pricing left it.
    const BenchDriveTexts& drive() const { return mInput.drive; }

private:
    platform::SqlDatabase& mDb;
    BenchPlaceInput mInput;
    DriveResult mRunDrive;
    bool mPlatformNotAssembled = false;
};

// The seams of a placing nobody watches, answered as the system's end answers the window's: the
// option quantity dialog closed as Esc closes it (its suggestion), and the drives of a fan
// without a chosen motor chosen afresh, as the window's placing chooses them.
BenchPlaceSeams UnattendedSeams(UnattendedDrive& drive)
{
    BenchPlaceSeams seams;
    seams.priceDrives = [&drive](float motorHp) {
        gDrive.FormActive = false;
        drive.price(motorHp);
        return PricedBenchDrive { gDrive.MotorHp, drive.drive() };
    };
    seams.askOptionQuantity = [](const QString&, const QString&, int32_t fans, int32_t multiple) {
        return SuggestedOptionQuantity(fans, multiple);
    };
    return seams;
}

// The machine refusing a write (a full disk, a database that may not be written, one another
// program holds past the busy wait): no fan can be placed until the user frees room, makes the
// database writable or closes that program. Going on, the start would say the fan stays on the
// workbench, and the next Exit would delete it.
bool RefusesWrites(const std::exception& error)
{
    const auto* refusal = dynamic_cast<const platform::DbError*>(&error);
    if (!refusal)
        return false;
    const int code = refusal->engineCode() & 0xff;
    return code == SQLITE_FULL || code == SQLITE_READONLY || platform::IsHeldByAnotherProgram(*refusal);
}

// The project and the fan line's model and tag, as far as they can be read.
LeftBenchFan NamedLeftFan(platform::SqlDatabase& db, int32_t orderId)
{
    LeftBenchFan fan;
    fan.orderId = orderId;
    fan.project = textOf(
        db.scalar(QStringLiteral("select [Reference] from [Orders] where [Order ID]=?"), { orderId }));
    const QSqlRecord blower = db.rows(QStringLiteral("select [Item Name], [Tag] from [Group Cursor] where "
                                                     "[Order Id]=? and [Type]='BLOWERS' order by [Order]"),
                                    { orderId })
                                  .value(0);
    fan.fan = textOf(blower.value(0));
    // A project holds several fans of one model: the tag tells the user which came back.
    fan.tag = textOf(blower.value(1)).trimmed();
    return fan;
}

// Whether the input holds no duty: neither a fan speed nor both the CFM and the SP, which the
// order's print asks of a fan line.
bool LacksDuty(const BenchPlaceInput& input)
{
    return vb::Val(input.rpmText) == 0 && (vb::Val(input.cfmText) == 0 || vb::Val(input.spText) == 0);
}

// Whether the project holds a line or another maker's item besides its workbench.
bool ProjectHoldsLines(platform::SqlDatabase& db, int32_t orderId)
{
    return db
        .scalar(QStringLiteral("select exists (select 1 from [Order Details] where [Order ID]=?) or exists "
                               "(select 1 from [Orders - Non Tarno Items] where [Order ID]=?)"),
            { orderId, orderId })
        .toBool();
}

// The machine's refusal to write stops the start; any other failure is this fan's.
void RethrowRefusal(const std::exception& error)
{
    if (RefusesWrites(error))
        throw;
}

QString QuotedName(const QString& name);

int64_t BenchLineCount(platform::SqlDatabase& db, int32_t orderId, const QString& where = QString())
{
    return db
        .scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?") + where, { orderId })
        .toLongLong();
}

// The figures typed on the bench for a fan, as its boxes are labelled, for the user to enter the
// fan again.
QString TypedFigures(const BenchPlaceInput& input)
{
    const auto figure = [](const QString& text) { return vb::CStr(vb::Val(text)); };
    QStringList figures;
    figures << QStringLiteral("Qty %1").arg(
        vb::Val(input.quantityText) >= 1 ? figure(input.quantityText) : QStringLiteral("1"));
    if (vb::Val(input.cfmText) != 0)
        figures << QStringLiteral("CFM %1").arg(figure(input.cfmText));
    if (vb::Val(input.spText) != 0)
        figures << QStringLiteral("SP %1 in. wg").arg(figure(input.spText));
    if (vb::Val(input.rpmText) != 0)
        figures << QStringLiteral("RPM %1").arg(figure(input.rpmText));
    if (input.motorHp > 0)
        figures << QStringLiteral("a %1 HP motor").arg(vb::CStr(double(input.motorHp)));
    return figures.join(QStringLiteral(", "));
}

// A fan whose bench lines are gone (an earlier release's end deleted them and kept the input):
// the cart rows kept to undo its move still make it whole, and it goes back as it stood; what
// else was kept (the boxes typed, rows that do not fit) makes no fan's lines, so nothing is placed
// and nothing is deleted: the box says what was kept.
LeftBenchFan PlaceFanWithoutLines(platform::SqlDatabase& db, int32_t orderId)
{
    LeftBenchFan fan = NamedLeftFan(db, orderId);
    KeptRows cartRows = KeptRows::None;
    int32_t movedBack = 0;
    db.inWriteTransaction([&db, orderId, &cartRows, &movedBack] {
        cartRows = PutBackCartRowsBeforeMove(db, orderId, movedBack);
    });
    if (cartRows == KeptRows::PutBack) {
        const QSqlRecord line
            = db.rows(QStringLiteral("select [Item Name], [Tag] from [Order Details] where [Order ID]=? and "
                                     "[Group ID]=? and [Type]='BLOWERS' order by [Order Detail ID]"),
                    { orderId, movedBack })
                  .value(0);
        fan.fan = textOf(line.value(0)).trimmed();
        fan.tag = textOf(line.value(1)).trimmed();
        fan.placed = true;
        fan.putBack = true;
        fan.groupId = movedBack;
        return fan;
    }
    BenchPlaceInput input;
    KeptInputRead read;
    const bool kept = ReadKeptBenchPlaceInput(db, orderId, input, &read);
    if (kept)
        fan.fan = input.modelText.section(QLatin1Char(':'), 0, 0).trimmed();
    fan.linesGone = true;
    fan.error = kept ? QStringLiteral("Its workbench lines were lost when Zephal13 last ended, and only what "
                                      "was typed for it on the workbench was kept (%1).")
                           .arg(TypedFigures(input))
                     : QStringLiteral("Its workbench lines were lost when Zephal13 last ended, and what was "
                                      "kept beside them could not be used (damaged, or another fan's).");
    return fan;
}

std::optional<LeftBenchFan> PlaceLeftFan(platform::SqlDatabase& db, int32_t orderId)
{
    // A change of the lines the window had not completed is undone first.
    KeptRows linesBefore = KeptRows::None;
    db.inWriteTransaction(
        [&db, orderId, &linesBefore] { linesBefore = PutBackBenchLinesBeforeChange(db, orderId); });
    if (BenchLineCount(db, orderId) == 0) {
        // Lines put back as the bench stood before the change may be none (options copied onto an
        // empty bench, where no input was kept): there is no fan to place, nor to name.
        if (db.scalar(QStringLiteral("select count(*) from [Bench Placing] where [Order Id]=?"), { orderId })
                .toLongLong()
            == 0)
            return std::nullopt;
        return PlaceFanWithoutLines(db, orderId);
    }
    BenchPlaceInput input;
    KeptInputRead read;
    const bool kept = ReadKeptBenchPlaceInput(db, orderId, input, &read);
    if (!kept)
        input = InputOfBenchLines(db, orderId);
    LeftBenchFan fan = NamedLeftFan(db, orderId);
    if (fan.fan.isEmpty())
        fan.fan = input.modelText;
    // A cart fan whose move onto the bench the window had not completed goes back as it stood.
    KeptRows cartRows = KeptRows::None;
    int32_t movedBack = 0;
    db.inWriteTransaction([&db, orderId, &cartRows, &movedBack] {
        cartRows = PutBackCartRowsBeforeMove(db, orderId, movedBack);
    });
    if (cartRows == KeptRows::PutBack) {
        fan.placed = true;
        fan.putBack = true;
        fan.groupId = movedBack;
        return fan;
    }
    // One group holds one fan: lines of several would be placed as one fan group with each, and
    // lines of none (a damaged fan line: its project or its kind lost, or lines kept from before a
    // change without it) as a fan group of a motor, drives and options without their fan, which
    // cart rows kept without their fan line are refused for too.
    const int64_t fans = BenchLineCount(db, orderId, QStringLiteral(" and [Type]='BLOWERS'"));
    if (fans == 0) {
        QStringList named;
        for (const QSqlRecord& line : db.rows(
                 QStringLiteral("select [Item Name] from [Group Cursor] where [Order Id]=? order by [Order]"),
                 { orderId }))
            if (const QString name = textOf(line.value(0)).trimmed(); !name.isEmpty())
                named << QuotedName(name);
        // The fan the boxes were typed for, by its model: the model list adds the shaft size.
        fan.fan = input.modelText.section(QLatin1Char(':'), 0, 0).trimmed();
        // A motor's name holds commas of its own: the names are kept apart by semicolons.
        fan.error = QStringLiteral("Its workbench lines hold no fan line%1, and a fan has one: none of them "
                                   "was placed.")
                        .arg(named.isEmpty() ? QString()
                                             : QStringLiteral(" (%1)").arg(named.join(QStringLiteral("; "))));
        return fan;
    }
    if (fans > 1) {
        QStringList models;
        for (const QSqlRecord& line :
            db.rows(QStringLiteral("select [Item Name] from [Group Cursor] where "
                                   "[Order Id]=? and [Type]='BLOWERS' order by [Order]"),
                { orderId }))
            models << QuotedName(textOf(line.value(0)).trimmed());
        fan.error
            = QStringLiteral("Its workbench lines hold %1 fan lines (%2), and a fan has one: none of them "
                             "was placed.")
                  .arg(fans)
                  .arg(models.join(QStringLiteral(", ")));
        return fan;
    }
    fan.keptInputUnfit = read.unfit;
    fan.keptRowsUnfit = linesBefore == KeptRows::Unfit || cartRows == KeptRows::Unfit;
    fan.driveUnknown = read.driveBasisUnknown && input.drives && !input.directDrive;
    input.groupId = NextGroupId(db, orderId);
    // The closing stores the bench before placing it: the drives are priced for the duty typed
    // since the last store, and the placing reads the drive that pricing leaves.
    UnattendedDrive drive(db, input);
    try {
        input.motorHp
            = PriceKeptBenchDrivesLine(db, input, [&drive](float motorHp) { return drive.price(motorHp); });
    } catch (const std::exception& error) {
        RethrowRefusal(error);
        // As a store that fails before the placing: nothing of the fan is placed.
        fan.error = BenchWriteFailureText(db, error, BenchWrite::Place);
        return fan;
    }
    input.drive = drive.drive();
    const BenchPlaceResult placed = PlaceBenchLines(db, input, UnattendedSeams(drive), BenchLeft::Empty);
    if (placed.failure) {
        try {
            std::rethrow_exception(placed.failure);
        } catch (const std::exception& error) {
            RethrowRefusal(error);
        }
    }
    fan.placed = placed.placed;
    fan.groupId = placed.groupId;
    fan.repeatsGroup = placed.repeatsGroup;
    fan.error = placed.error;
    // Lines without an input of their own that lack the duty are an earlier release's: it kept no
    // duty, drive or cart entries on the bench.
    if (fan.placed && !kept && LacksDuty(input)) {
        fan.withoutDuty = true;
        fan.withoutDrive = input.drives && !input.directDrive;
        fan.wasCartFan = placed.repeatsGroup > 0 || placed.groupId != input.groupId;
    }
    return fan;
}

} // namespace

LeftBenchFansStopped::LeftBenchFansStopped(const platform::DbError& cannotStart, QList<LeftBenchFan> placed)
    : platform::DbError(cannotStart.description(), cannotStart.engineCode())
    , placedBefore(std::move(placed))
{
}

QList<LeftBenchFan> PlaceFansLeftOnWorkbench(platform::SqlDatabase& db)
{
    QList<LeftBenchFan> fans;
    try {
        // Rows of a project that is gone, or of none (a damaged database), are no fan's to place.
        db.inWriteTransaction([&db] {
            for (const char* table : { "Group Cursor", "Bench Placing" })
                db.execute(QStringLiteral("Delete from [%1] where [Order Id] is null or [Order Id] not in "
                                          "(select [Order ID] from [Orders])")
                               .arg(QLatin1String(table)));
        });
        // Each project on its own: one whose rows cannot be read or put back keeps no other's fan
        // from its cart. An input kept without lines is a fan's too, whose lines an earlier end lost.
        for (const QSqlRecord& row :
            db.rows(QStringLiteral("select [Order Id] from [Group Cursor] union "
                                   "select [Order Id] from [Bench Placing] order by 1"))) {
            const int32_t orderId = row.value(0).toInt();
            try {
                if (std::optional<LeftBenchFan> fan = PlaceLeftFan(db, orderId)) {
                    if (!fan->placed)
                        fan->onlyFanOfProject = !ProjectHoldsLines(db, orderId);
                    fans << *fan;
                }
            } catch (const std::exception& error) {
                if (RefusesWrites(error))
                    throw;
                LeftBenchFan fan;
                try {
                    fan = NamedLeftFan(db, orderId);
                } catch (const std::exception&) {
                    // The failure said below is the project's own; its name is said as far as read.
                    fan.orderId = orderId;
                }
                fan.error = platform::ErrorText(error);
                fans << fan;
            }
        }
    } catch (const std::exception& error) {
        if (!RefusesWrites(error))
            throw;
        // A start that cannot write what it must place stops before anything else opens, as it
        // stops when it cannot write the price database, and leaves the rows for the next start:
        // going on, the next Exit would delete the fans it could not place.
        throw LeftBenchFansStopped(
            CannotWriteAtStart(static_cast<const platform::DbError&>(error),
                QStringLiteral("Zephal13 cannot start"), QStringLiteral("the price database"), db.path()),
            fans);
    }
    return fans;
}

namespace {

// A name the user typed (a tag, a project), as the box quotes it: whole when short, else by its
// first characters. A whole tag of an earlier release, hundreds of characters on one line, ran past
// the box's edge, and one of thousands made a box taller than the screen.
QString QuotedName(const QString& name)
{
    constexpr qsizetype kQuoted = 50;
    if (name.size() <= kQuoted)
        return name;
    const qsizetype cut = name.at(kQuoted - 1).isHighSurrogate() ? kQuoted - 1 : kQuoted;
    return name.left(cut) + QStringLiteral("...");
}

// What the box adds to a placed fan's line: what the user should check or enter again.
QStringList PlacedFanNotes(const LeftBenchFan& fan)
{
    QStringList notes;
    if (fan.repeatsGroup > 0)
        notes << QStringLiteral(
            "It may repeat fan group %1 (a copy Place & Copy left, or a Place in Cart cut "
            "short): if so, delete one of the two.")
                     .arg(fan.repeatsGroup);
    // What the lines did not hold, and what to enter again.
    const QString lost = fan.withoutDrive ? QStringLiteral("without its duty and drive")
                                          : QStringLiteral("without its duty");
    QString enter = QStringLiteral("take it onto the workbench and enter its CFM and SP again");
    if (fan.withoutDrive)
        enter += QStringLiteral(", then choose its motor and drive");
    if (fan.wasCartFan)
        enter += QStringLiteral("; enter its Tag Qty in the cart again");
    if (fan.keptRowsUnfit)
        notes << QStringLiteral(
            "What was kept to put it back as it stood could not be used (damaged, or another "
            "fan's): it was placed as its workbench lines give it.");
    if (fan.driveUnknown)
        notes << QStringLiteral(
            "Its drive could not be worked out from what the earlier release kept: take it "
            "onto the workbench and choose its motor and drive again.");
    if (fan.keptInputUnfit)
        notes << QStringLiteral("Its kept workbench input could not be used (damaged, or another fan's): it "
                                "was placed as its lines and the catalogue give it%1.")
                     .arg(fan.withoutDuty ? QStringLiteral(", %1: %2").arg(lost, enter) : QString());
    else if (fan.withoutDuty)
        notes << QStringLiteral("It came back %1, which the earlier release that left it did not keep: %2.")
                     .arg(lost, enter);
    return notes;
}

} // namespace

QString LeftBenchFansMessage(const QList<LeftBenchFan>& fans)
{
    if (fans.isEmpty())
        return {};
    QStringList lines;
    bool everyPlaced = true;
    for (const LeftBenchFan& fan : fans) {
        // A fan put back as it stood was not placed from the workbench: the heading says only what
        // each line says.
        everyPlaced = everyPlaced && fan.placed && !fan.putBack;
        const QString project = fan.project.isEmpty() ? QStringLiteral("No Name") : QuotedName(fan.project);
        const QString model = fan.fan.isEmpty() ? QStringLiteral("A workbench fan") : fan.fan;
        const QString named
            = fan.tag.isEmpty() ? model : QStringLiteral("%1 (tag %2)").arg(model, QuotedName(fan.tag));
        if (!fan.placed) {
            // What becomes of it. Nothing of a fan whose lines are gone is deleted: it goes when
            // its project's workbench loads. The end keeps a project while something of its fan is
            // kept for the user: deleting the lines of its only fan would leave a project of
            // nothing, which the end deletes. Otherwise its project's workbench is emptied once the
            // project is opened in Pricing (the workbench loads for it), and Exit empties the
            // workbench of every project that holds lines.
            const QString fate = fan.linesGone
                ? QStringLiteral("what was kept of it stays until the project is opened in Pricing")
                : fan.onlyFanOfProject
                ? QStringLiteral("its workbench lines stay with the project, which holds nothing else, until "
                                 "the project is opened in Pricing, which deletes them")
                : QStringLiteral("its workbench lines are deleted as soon as the project is opened in "
                                 "Pricing, or else when Zephal13 ends");
            lines << QStringLiteral(
                "%1 of \"%2\" could not be placed in the cart: %3  It is not in the cart, and %4: enter the "
                "fan again.")
                         .arg(named, project, fan.error, fate);
            continue;
        }
        if (fan.putBack) {
            lines << QStringLiteral("%1 is back in the cart of \"%2\" as it stood before it was taken onto "
                                    "the workbench (fan group %3)")
                         .arg(named, project)
                         .arg(fan.groupId);
            continue;
        }
        const QStringList notes = PlacedFanNotes(fan);
        QString line = QStringLiteral("%1 placed in the cart of \"%2\" (fan group %3)")
                           .arg(named, project)
                           .arg(fan.groupId);
        if (!notes.isEmpty())
            line += QStringLiteral(". ") + notes.join(QLatin1Char(' '));
        lines << line;
    }
    // Each line says whether its fan was placed: the heading says it of them all only when so.
    return (everyPlaced ? QStringLiteral(
                "Zephal13 last ended without placing the workbench fans in the cart; they "
                "have been placed now:\r\n\r\n")
                        : QStringLiteral(
                            "Zephal13 last ended without placing the workbench fans in the cart:\r\n\r\n"))
        + lines.join(QStringLiteral("\r\n"));
}

void InstallWorkbenchRecovery()
{
    startupHooks().workbenchLeftAtEnd = [] {
        if (!gPriceDb)
            return;
        // The cart's project the start kept is named first: its fan may be among those placed.
        const QString kept = TakeCartProjectKeptAtStart();
        const auto withKept = [&kept](const QString& text) -> QString {
            if (kept.isEmpty() || text.isEmpty())
                return kept.isEmpty() ? text : kept;
            return kept + QStringLiteral("\r\n\r\n") + text;
        };
        QString text;
        try {
            text = LeftBenchFansMessage(PlaceFansLeftOnWorkbench(*gPriceDb));
        } catch (const LeftBenchFansStopped& stopped) {
            // The fans placed before the refusal are in their carts: the box says so before the
            // start's own.
            const QString placed = withKept(LeftBenchFansMessage(stopped.placedBefore));
            if (!placed.isEmpty())
                platform::MsgBox(placed, platform::MsgOk | platform::MsgInformation);
            throw;
        } catch (const std::exception& error) {
            text
                = QStringLiteral("The workbench fans Zephal13 left when it last ended could not be placed in "
                                 "the cart: %1")
                      .arg(platform::ErrorText(error));
        }
        text = withKept(text);
        if (!text.isEmpty())
            platform::MsgBox(text, platform::MsgOk | platform::MsgInformation);
    };
}
