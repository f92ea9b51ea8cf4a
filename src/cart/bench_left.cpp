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
        const BenchDriveBasis& basis = mInput.driveBasis;
        BenchDriveRequest request;
        request.listText = mInput.modelText;
        request.seriesText = mInput.seriesText;
        request.driveModel = basis.driveModel;
        request.shaftText = mInput.shaftText;
        request.fanRpmText = mInput.rpmText;
        request.motorHp = motorHp;
        request.motorSelected = basis.motorSelected;
        request.motorFrame = basis.motorFrame;
        request.directDriveSeries = basis.directDriveSeries;
        request.usPrice = !mInput.canadaPricing;
        return PriceBenchDrive(mDb, request, mInput.drive, mPlatformNotAssembled).total;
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

LeftBenchFan PlaceLeftFan(platform::SqlDatabase& db, int32_t orderId)
{
    LeftBenchFan fan;
    fan.orderId = orderId;
    fan.project = textOf(
        db.scalar(QStringLiteral("select [Reference] from [Orders] where [Order ID]=?"), { orderId }));
    // A change of the lines the window had not completed is undone first.
    db.inTransaction([&db, orderId] { PutBackBenchLinesBeforeChange(db, orderId); });
    BenchPlaceInput input;
    if (!ReadKeptBenchPlaceInput(db, orderId, input))
        input = InputOfBenchLines(db, orderId);
    const QSqlRecord blower = db.rows(QStringLiteral("select [Item Name], [Tag] from [Group Cursor] where "
                                                     "[Order Id]=? and [Type]='BLOWERS' order by [Order]"),
                                    { orderId })
                                  .value(0);
    fan.fan = textOf(blower.value(0));
    if (fan.fan.isEmpty())
        fan.fan = input.modelText;
    // A project holds several fans of one model: the tag tells the user which came back.
    fan.tag = textOf(blower.value(1)).trimmed();
    // A cart fan whose move onto the bench the window had not completed goes back as it stood.
    std::optional<int32_t> movedBack;
    db.inTransaction([&db, orderId, &movedBack] { movedBack = PutBackCartRowsBeforeMove(db, orderId); });
    if (movedBack) {
        fan.placed = true;
        fan.groupId = *movedBack;
        return fan;
    }
    input.groupId = NextGroupId(db, orderId);
    // The closing stores the bench before placing it: the drives are priced for the duty typed
    // since the last store, and the placing reads the drive that pricing leaves.
    UnattendedDrive drive(db, input);
    try {
        input.motorHp
            = PriceKeptBenchDrivesLine(db, input, [&drive](float motorHp) { return drive.price(motorHp); });
    } catch (const std::exception& error) {
        // As a store that fails before the placing: nothing of the fan is placed.
        fan.error = BenchWriteFailureText(db, error, BenchWrite::Place);
        return fan;
    }
    input.drive = drive.drive();
    const BenchPlaceResult placed = PlaceBenchLines(db, input, UnattendedSeams(drive), BenchLeft::Empty);
    fan.placed = placed.placed;
    fan.groupId = placed.groupId;
    fan.error = placed.error;
    return fan;
}

} // namespace

QList<LeftBenchFan> PlaceFansLeftOnWorkbench(platform::SqlDatabase& db)
{
    // Rows of a project that is gone are no fan's to place.
    db.inTransaction([&db] {
        for (const char* table : { "Group Cursor", "Bench Placing" })
            db.execute(
                QStringLiteral("Delete from [%1] where [Order Id] not in (select [Order ID] from [Orders])")
                    .arg(QLatin1String(table)));
        // An input without lines holds no fan.
        db.execute(QStringLiteral("Delete from [Bench Placing] where [Order Id] not in "
                                  "(select [Order Id] from [Group Cursor])"));
    });
    QList<LeftBenchFan> fans;
    for (const QSqlRecord& row :
        db.rows(QStringLiteral("select distinct [Order Id] from [Group Cursor] order by [Order Id]")))
        fans << PlaceLeftFan(db, row.value(0).toInt());
    return fans;
}

QString LeftBenchFansMessage(const QList<LeftBenchFan>& fans)
{
    if (fans.isEmpty())
        return {};
    QStringList lines;
    for (const LeftBenchFan& fan : fans) {
        const QString project = fan.project.isEmpty() ? QStringLiteral("No Name") : fan.project;
        const QString named
            = fan.tag.isEmpty() ? fan.fan : QStringLiteral("%1 (tag %2)").arg(fan.fan, fan.tag);
        lines << (fan.placed ? QStringLiteral("%1 placed in the cart of \"%2\" (fan group %3)")
                                   .arg(named, project)
                                   .arg(fan.groupId)
                             : QStringLiteral("%1 of \"%2\" could not be placed in the cart: %3")
                                   .arg(named, project, fan.error));
    }
    return QStringLiteral("Zephal13 last ended without placing the workbench fans in the cart; they have "
                          "been placed now:\r\n\r\n")
        + lines.join(QStringLiteral("\r\n"));
}

void InstallWorkbenchRecovery()
{
    startupHooks().workbenchLeftAtEnd = [] {
        if (!gPriceDb)
            return;
        QString text;
        try {
            text = LeftBenchFansMessage(PlaceFansLeftOnWorkbench(*gPriceDb));
        } catch (const std::exception& error) {
            text
                = QStringLiteral("The workbench fans Zephal13 left when it last ended could not be placed in "
                                 "the cart: %1")
                      .arg(platform::ErrorText(error));
        }
        if (!text.isEmpty())
            platform::MsgBox(text, platform::MsgOk | platform::MsgInformation);
    };
}
