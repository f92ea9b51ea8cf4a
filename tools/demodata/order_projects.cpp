/*
 * Writes a single order with four fan groups, some of them with options and user notes.
 * WriteOrderProjects looks up three blowers, and OrderWriter then inserts the [Orders] row on
 * construction, adds each fan with its motor and drives, attaches options under the fan's group
 * number and stores the totals at the end. The drives are taken from fans already quoted in [Order
 * Details], so the catalogue and such quotes must be there first.
 */
#include "demodata/order_projects.h"

#include "demodata/catalogue_tables.h"
#include "demodata/demo_catalogue.h"
#include "demodata/demo_project_rows.h"
#include "demodata/price_rows.h"
#include "demodata/rotation_option.h"

#include "platform/sql_database.h"
#include "shell/money.h"

#include <QDateTime>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace demodata {
namespace {

const QString kProjects = QStringLiteral("Order forms demo project");

// Saves the queries below from repeating kProjects; values are bound to the question marks in
// order.
QSqlRecord First(
    platform::SqlDatabase& db, const QString& sql, const QVariantList& values, const QString& what)
{
    return FirstCatalogueRow(kProjects, db, sql, values, what);
}

QSqlRecord BlowerOf(platform::SqlDatabase& db, const QString& series, double wheel)
{
    // Sorting by distance means the wheel need not exist exactly; ties go to the shorter model
    // name and then alphabetically. The lookup comes back empty only when the series has no blower
    // at all.
    return First(db,
        QStringLiteral(
            "Select * from [Blowers] where [Series]=? order by abs([Wheel Size]-?), length([Model]), "
            "[Model] limit 1"),
        { series, wheel }, QStringLiteral("blower of series %1").arg(series));
}

// Lines on the basis of multiplier 48 and mark-up 25 by Method A, each as placing its fan from
// the workbench writes it, with the totals stored as the cart stores them.
class OrderWriter {
public:
    explicit OrderWriter(platform::SqlDatabase& db)
        : mDb(db)
        , mLines(db, 0.48f, 0.25f, 0)
    {
        // The pricing basis stands twice: as 0.48, 0.25 and 0 in mLines above and as 48, 25 and 0
        // in the row below. The two have to agree.
        const CompanyCard& own = DemoCompany();
        const QDateTime created(QDate(2026, 11, 18), QTime(10, 20));
        PriceRowWriter orders(db, QStringLiteral("Orders"));
        // The shipping dates are written out, 40 and 54 days after the creation date, and do not
        // move when that date is changed.
        orders.insert({ { "Reference", QString::fromLatin1(kOrderFormsProject) }, { "Date", created },
            { "Order Created", created }, { "Ship By Date", QDate(2027, 1, 11) },
            { "Ship After Date", QDate(2026, 12, 28) }, { "Active", YesNo(true) }, { "System", YesNo(false) },
            { "Multiplier", 48 }, { "Mark Up", 25 }, { "MarkUp Method", 0 }, { "Valid Days", 30 },
            { "Terms", QStringLiteral("Net 30 days") }, { "Freight Notes", QStringLiteral("Plus Freight") },
            { "Freight", 0 }, { "Motor 1725", YesNo(true) }, { "Motor 60 Cycle", YesNo(true) },
            { "Order From",
                own.contact + QStringLiteral("\r\n") + own.name + QStringLiteral("\r\n") + own.street
                    + QStringLiteral("\r\n") + own.city + QLatin1Char(' ') + own.prov + QStringLiteral("  ")
                    + own.postal },
            { "Ship To",
                QStringLiteral(
                    "Harbourfront Condominiums\r\nc/o Lakehead Mechanical Ltd.\r\n600 Water Street\r\n"
                    "Thunder Bay, ON  P7B 6R8") },
            { "Ship Via", QStringLiteral("Day & Ross, prepaid and add") },
            { "Purchase Order", QStringLiteral("LM-26-0412") },
            { "Other Instructions",
                QStringLiteral(
                    "Tag every crate with the fan tag. Site has no forklift: tailgate delivery.") } });
        // The key has to be fetched before another insert, and the line writer needs it before its
        // first line.
        mOrderId = db.lastInsertId();
        mLines.setOrder(mOrderId);
    }

    // A belt-drive fan with its four-pole 460 V TEFC motor, its drives and the rotation option;
    // quantity fans of the tag. The drives are those a fan of the same series (or the nearest
    // kind) already quoted was sized with.
    QSqlRecord fan(int group, const QSqlRecord& blower, const QString& tag, int quantity, const Duty& duty,
        const QString& userNotes = {})
    {
        const QString model = Text(blower, "Model");
        // Shaft power plus 15 percent, so 2 BHP asks for a motor covering 2.3 HP, then held to the
        // blower's motor range. Taking the larger of minimum and maximum as the upper bound keeps
        // std::clamp valid when the stored maximum is below the minimum.
        const double hp = std::clamp(MotorHpCovering(duty.bhp * 1.15), Number(blower, "Minimum HP"),
            std::max(Number(blower, "Minimum HP"), Number(blower, "Maximum HP")));
        // Slightly less than hp is accepted, so that a rating rounded down in the table is not
        // passed over for the next size. With 3450 and 1200 RPM motors ruled out, the lowest
        // rating and then the lowest price decide.
        const QSqlRecord motor = First(mDb,
            QStringLiteral(
                "Select * from [Motors] where [HP]>=? and [TEFC] and [3 Phase] and [460] and not "
                "[Trivoltage] and not [3450 RPM] and not [1200 RPM] order by [HP], [US Price] limit 1"),
            { hp - 0.001 }, QStringLiteral("%1 HP four-pole motor").arg(hp));
        // The join takes a belt-driven fan together with the DRIVES line of its group, for the
        // parts and their price. Series comes before speed: for a GK fan at 1200 RPM a quoted GK
        // at 900 beats an RG at 1190, and between GK fans 1150 beats 1300. Another series serves
        // only when its own has none.
        const QSqlRecord drive = First(mDb,
            QStringLiteral(
                "Select f.*, d.[Price] as [Drive Price] from [Order Details] f join [Order Details] d on "
                "d.[Order ID]=f.[Order ID] and d.[Group ID]=f.[Group ID] and d.[Type]='DRIVES' where "
                "f.[Type]='BLOWERS' and f.[Belt]<>'' order by (f.[Series]=?) desc, abs(f.[RPM]-?) limit 1"),
            { Text(blower, "Series"), duty.rpm }, QStringLiteral("sized drive"));
        // Fan data comes from the blower, the frame from the motor and the belt, pulleys and
        // bushing from the quoted drive. A single fan stores [Tag Quantity] 0.
        mLines.add(group, QStringLiteral("BLOWERS"), Text(blower, "Part Number"), model,
            Number(blower, "US Price"), quantity,
            { { "Group Name", model }, { "Series", Text(blower, "Series") },
                { "Notes", Text(blower, "Description").trimmed() }, { "User Notes", userNotes },
                { "Tag", tag }, { "Tag Quantity", quantity > 1 ? quantity : 0 }, { "CFM", duty.cfm },
                { "SP", duty.sp }, { "RPM", duty.rpm }, { "SE", duty.se }, { "HP", duty.bhp },
                { "BHP", duty.bhp }, { "Altitude", 0 }, { "Temperature", 70 }, { "Motor RPM", 1750 },
                { "Frame", Text(motor, "Frame") }, { "Motor Position", 1 },
                { "Shaft Diameter", DecimalText(Number(blower, "Shaft Diameter")) },
                { "Direct Drive", YesNo(false) }, { "Hide Drives", YesNo(false) },
                { "Hide Motor", YesNo(false) }, { "Unit Weight", Number(blower, "Net Weight") },
                { "Ship Weight", Number(blower, "Ship Weight") }, { "Belt", Text(drive, "Belt") },
                { "Blower Pulley", Text(drive, "Blower Pulley") },
                { "Motor Pulley", Text(drive, "Motor Pulley") }, { "Bushing", Text(drive, "Bushing") },
                { "Platform", Text(drive, "Platform") }, { "Turns Open", Text(drive, "Turns Open") } });
        // Uses the same group number and quantity as the blower line, which ties the parts to
        // their fan.
        mLines.addMotorAndDrives(
            group, motor, Number(drive, "Drive Price"), RotationOption(mDb, blower), quantity);
        // Hands back the record it was given; the calls below do not use it.
        return blower;
    }

    // An option offered to the fan (sized by its wheel) as placing the fan stores it: [Code]
    // holds the index reference, the line its weights and no series.
    void option(int group, const QSqlRecord& blower, const QString& basePart, double quantity)
    {
        // The blower must be the one placed under this group, because the option is chosen to fit
        // it. Only the two weights are passed as extra columns.
        const QSqlRecord o = FanOption(kProjects, mDb, blower, basePart);
        mLines.add(group, QStringLiteral("OPTION"), Text(o, "Reference"), Text(o, "Description"),
            Number(o, "US Price"), quantity,
            { { "Unit Weight", Number(o, "Net Weight") }, { "Ship Weight", Number(o, "Ship Weight") } });
    }

    // Belongs after the last fan and option, so that every line is in place.
    void storeTotals() { mLines.storeTotals(); }

private:
    // A reference only; the database has to outlive the writer.
    platform::SqlDatabase& mDb;
    ProjectLines mLines;
    qint64 mOrderId = 0;
};

} // namespace

QStringList OrderProjectNames()
{
    return { QString::fromLatin1(kOrderFormsProject) };
}

void WriteOrderProjects(platform::SqlDatabase& db)
{
    // All three lookups come before the order is opened, so a missing series leaves no partial
    // order behind.
    const QSqlRecord small = BlowerOf(db, QStringLiteral("GK"), 15);
    const QSqlRecord large = BlowerOf(db, QStringLiteral("GK"), 20);
    const QSqlRecord roof = BlowerOf(db, QStringLiteral("RG"), 18);
    // Takes the model from the blower record itself, so that a duty is read from the curve of the
    // fan it is meant for.
    const auto onCurve = [](const QSqlRecord& blower, double x, double rpm) {
        return OnCurve(kProjects, Text(blower, "Model"), x, rpm);
    };

    OrderWriter order(db);
    // Two tags and quantity 2; the options of this group repeat the 2 by hand, one for each fan,
    // and must follow when the quantity changes.
    order.fan(1, small, QStringLiteral("SF-1, SF-2"), 2, onCurve(small, 0.5, 1200),
        QStringLiteral("Supply fans for the parkade make-up air; spring isolators by others."));
    order.option(1, small, QStringLiteral("WC"), 2);
    order.option(1, small, QStringLiteral("DRN"), 2);
    order.fan(2, roof, QStringLiteral("EF-3"), 1, onCurve(roof, 0.5, 750));
    order.fan(3, large, QStringLiteral("RF-1"), 1, onCurve(large, 0.55, 1000));
    // Group 3 has one fan, hence one option.
    order.option(3, large, QStringLiteral("WC"), 1);
    // The same blower as group 1 at another duty. Its own group number keeps its motor, drives and
    // options apart from those of the first.
    order.fan(4, small, QStringLiteral("GEF-1"), 1, onCurve(small, 0.6, 1300),
        QStringLiteral("Garage exhaust, spark-resistant construction."));
    order.storeTotals();
}

} // namespace demodata
