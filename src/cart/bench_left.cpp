#include "cart/bench_left.h"

#include "cart/cart_services.h"
#include "cart/cart_totals.h"
#include "cart/core/bench_kept.h"
#include "cart/core/bench_place.h"
#include "cart/frm_adjust_quantity.h"
#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QSqlRecord>

#include <exception>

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

// The seams of a placing nobody watches, answered as the system's end answers the window's: the
// option quantity dialog closed as Esc closes it (its suggestion), and the drive the bench chose
// last kept (the drive window is not run without the cart window).
BenchPlaceSeams UnattendedSeams(const BenchPlaceInput& input)
{
    BenchPlaceSeams seams;
    seams.priceDrives = [drive = input.drive](float motorHp) {
        return PricedBenchDrive { vb::CStrSingle(motorHp), drive };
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
    input.groupId = NextGroupId(db, orderId);
    const BenchPlaceResult placed = PlaceBenchLines(db, input, UnattendedSeams(input), BenchLeft::Empty);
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
