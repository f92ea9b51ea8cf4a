/*
 * Writes three finished orders into a filled price database, each with its shipping details and
 * two fans. WriteOrderOutputProjects picks the blowers once, then opens one Project per order: the
 * constructor inserts the [Orders] row and passes its key on to the line writer, fan() adds a
 * blower with its motor and drives as one group, and storeTotals() closes the order. Drives are
 * not sized here but copied from fans already quoted in [Order Details], so such fans must be in
 * the database before this runs.
 */
#include "demodata/order_output_projects.h"

#include "demodata/catalogue_tables.h"
#include "demodata/demo_catalogue.h"
#include "demodata/demo_project_rows.h"
#include "demodata/fan_curves.h"
#include "demodata/price_rows.h"
#include "demodata/rotation_option.h"

#include "platform/sql_database.h"
#include "shell/money.h"

#include <QDateTime>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace demodata {
namespace {

const QString kProjects = QStringLiteral("Order demo projects");

// Fixes the first argument of the shared lookup for this file. The values fill the question marks
// of the SQL in order.
QSqlRecord First(
    platform::SqlDatabase& db, const QString& sql, const QVariantList& values, const QString& what)
{
    return FirstCatalogueRow(kProjects, db, sql, values, what);
}

Duty OnCurve(const QString& modelName, double x, double rpm)
{
    // The qualified name is needed: a bare OnCurve would find only this three-argument wrapper and
    // not the shared function.
    return demodata::OnCurve(kProjects, modelName, x, rpm);
}

QSqlRecord BlowerOf(platform::SqlDatabase& db, const QString& series, double wheel)
{
    // Takes the nearest wheel, not an exact one: asked for 15 with 13 and 16 on file it returns
    // 16. Equal distances go to the shortest model name, then to the alphabet, so the choice is
    // repeatable. Only a series without rows finds nothing.
    return First(db,
        QStringLiteral(
            "Select * from [Blowers] where [Series]=? order by abs([Wheel Size]-?), length([Model]), "
            "[Model] limit 1"),
        { series, wheel }, QStringLiteral("blower of series %1").arg(series));
}

// A three-phase 460 V four-pole TEFC motor covering hp.
QSqlRecord MotorOf(platform::SqlDatabase& db, double hp)
{
    // The 0.001 lets a rating stored slightly low still match: a request for 1/3 HP accepts 0.333.
    // Four poles are found by ruling out the 3450 and 1200 RPM flags. The smallest sufficient
    // rating wins, and the cheapest motor within it.
    return First(db,
        QStringLiteral(
            "Select * from [Motors] where [HP]>=? and [TEFC] and [3 Phase] and [460] and not "
            "[Trivoltage] and not [3450 RPM] and not [1200 RPM] order by [HP], [US Price] limit 1"),
        { hp - 0.001 }, QStringLiteral("%1 HP four-pole motor").arg(hp));
}

// Copied unchanged into four [Orders] columns; the lines of the address are separated by CR LF.
struct ShipTo {
    QString shipTo, shipVia, purchaseOrder, instructions;
};

// Lines of one project on the basis of multiplier 50 and mark-up 25 by Method A, priced as
// Recalculate prices them, with the totals stored as the cart stores them.
class Project {
public:
    Project(platform::SqlDatabase& db, const QString& reference, const QDateTime& created, bool motor1725,
        bool motor60Cycle, const ShipTo& ship)
        : mDb(db)
        , mLines(db, 0.5f, 0.25f, 0)
    {
        // The 0.5, 0.25 and 0 given to mLines above are the multiplier 50, mark-up 25 and method 0
        // stored in the row below. Change both places together, or the lines will be priced on
        // another basis than the order states.
        const CompanyCard& own = DemoCompany();
        PriceRowWriter orders(db, QStringLiteral("Orders"));
        // The shipping window follows from the creation date: an order of 30 November 2026 may
        // ship after 21 December and by 4 January 2027.
        orders.insert({ { "Reference", reference }, { "Date", created }, { "Order Created", created },
            { "Ship By Date", created.date().addDays(35) }, { "Ship After Date", created.date().addDays(21) },
            { "Active", YesNo(true) }, { "System", YesNo(false) }, { "Multiplier", 50 }, { "Mark Up", 25 },
            { "MarkUp Method", 0 }, { "Valid Days", 30 }, { "Terms", QStringLiteral("Net 30 days") },
            { "Freight Notes", QStringLiteral("Plus Freight") }, { "Freight", 0 },
            { "Motor 1725", YesNo(motor1725) }, { "Motor 60 Cycle", YesNo(motor60Cycle) },
            { "Order From",
                own.contact + QStringLiteral("\r\n") + own.name + QStringLiteral("\r\n") + own.street
                    + QStringLiteral("\r\n") + own.city + QLatin1Char(' ') + own.prov + QStringLiteral("  ")
                    + own.postal + QStringLiteral("  ") + own.country },
            { "Ship To", ship.shipTo }, { "Ship Via", ship.shipVia },
            { "Purchase Order", ship.purchaseOrder }, { "Other Instructions", ship.instructions } });
        // Read directly after the insert, before another insert can replace the last key, and
        // handed on before the first line is added.
        mOrderId = db.lastInsertId();
        mLines.setOrder(mOrderId);
    }

    // A belt-drive fan with its four-pole motor and drives; quantity fans of the tag.
    void fan(int group, const QSqlRecord& blower, const QString& tag, int quantity, const Duty& duty)
    {
        const QString model = Text(blower, "Model");
        // The motor must cover the shaft power plus 15 percent, and at least 0.25 x 1.15 = 0.2875
        // HP when the duty has little or none. The result is held within the blower's own motor
        // range. The inner max keeps the upper bound from falling below the lower, which
        // std::clamp does not allow: a minimum of 0.5 with a maximum of 0 gives 0.5.
        const double hp
            = std::clamp(MotorHpCovering(std::max(duty.bhp, 0.25) * 1.15), Number(blower, "Minimum HP"),
                std::max(Number(blower, "Minimum HP"), Number(blower, "Maximum HP")));
        // The query may return a larger motor than hp when that rating is not listed.
        const QSqlRecord motor = MotorOf(mDb, hp);
        // The drive of a quoted fan of the same series (or the nearest kind) as the catalogue sized
        // it: the parts on the fan line and their sum on the drives line.
        const QSqlRecord drive = First(mDb,
            QStringLiteral(
                "Select f.*, d.[Price] as [Drive Price] from [Order Details] f join [Order Details] d on "
                "d.[Order ID]=f.[Order ID] and d.[Group ID]=f.[Group ID] and d.[Type]='DRIVES' where "
                "f.[Type]='BLOWERS' and f.[Belt]<>'' order by (f.[Series]=?) desc, abs(f.[RPM]-?) limit 1"),
            { Text(blower, "Series"), duty.rpm }, QStringLiteral("sized drive"));
        // [HP] and [BHP] both take the power of the duty, not the motor's rating. [Tag Quantity]
        // stays 0 for a single fan and holds the count from two upwards.
        PriceRow fanRow { { "Group Name", model }, { "Series", Text(blower, "Series") },
            { "Notes", Text(blower, "Description").trimmed() }, { "Tag", tag },
            { "Tag Quantity", quantity > 1 ? quantity : 0 }, { "CFM", duty.cfm }, { "SP", duty.sp },
            { "RPM", duty.rpm }, { "SE", duty.se }, { "HP", duty.bhp }, { "BHP", duty.bhp },
            { "Altitude", 0 }, { "Temperature", 70 }, { "Motor RPM", 1750 },
            { "Frame", Text(motor, "Frame") }, { "Motor Position", 1 },
            { "Shaft Diameter", DecimalText(Number(blower, "Shaft Diameter")) },
            { "Direct Drive", YesNo(false) }, { "Hide Drives", YesNo(false) }, { "Hide Motor", YesNo(false) },
            { "Unit Weight", Number(blower, "Net Weight") }, { "Ship Weight", Number(blower, "Ship Weight") },
            { "Belt", Text(drive, "Belt") }, { "Blower Pulley", Text(drive, "Blower Pulley") },
            { "Motor Pulley", Text(drive, "Motor Pulley") }, { "Bushing", Text(drive, "Bushing") },
            { "Platform", Text(drive, "Platform") }, { "Turns Open", Text(drive, "Turns Open") } };
        // Placing a fan stores the motor it chose only for a fan priced without a duty.
        if (duty.cfm <= 0)
            fanRow.append({ "Calculated Motor HP", hp });
        // The blower line goes in first, and motor, drives and rotation option follow under the
        // same group number and quantity. The drives are charged at the price of the quoted fan
        // they were copied from.
        mLines.add(group, QStringLiteral("BLOWERS"), Text(blower, "Part Number"), model,
            Number(blower, "US Price"), quantity, fanRow);
        mLines.addMotorAndDrives(
            group, motor, Number(drive, "Drive Price"), RotationOption(mDb, blower), quantity);
    }

    // Call once, after the last fan of the order.
    void storeTotals() { mLines.storeTotals(); }

private:
    // Held by reference, so the database must outlive the project.
    platform::SqlDatabase& mDb;
    ProjectLines mLines;
    // Key of the [Orders] row; 0 until the constructor has inserted it.
    qint64 mOrderId = 0;
};

} // namespace

QStringList OrderOutputProjectNames()
{
    // Keep in step with the order of the blocks in WriteOrderOutputProjects.
    return { QString::fromLatin1(kOrderExportProject), QString::fromLatin1(kOrderGarageProject),
        QString::fromLatin1(kOrderQuoteProject) };
}

void WriteOrderOutputProjects(platform::SqlDatabase& db)
{
    // Looked up before the first order is written, so a missing series stops the work with no
    // order half done.
    const QSqlRecord utility = BlowerOf(db, QStringLiteral("GK"), 15);
    const QSqlRecord largeUtility = BlowerOf(db, QStringLiteral("GK"), 20);
    const QSqlRecord roof = BlowerOf(db, QStringLiteral("RG"), 18);

    {
        // The two flags are the 1725 and the 60 Cycle tick, in that order.
        Project p(db, QString::fromLatin1(kOrderExportProject), QDateTime(QDate(2026, 11, 30), QTime(9, 15)),
            true, false,
            { QStringLiteral(
                  "Maple Ridge Arena\r\nc/o Fraser Valley Mechanical\r\n22710 Dewdney Trunk Road\r\n"
                  "Maple Ridge, BC  V2X 3K3  Canada"),
                QStringLiteral("Best way, prepaid and add"), QStringLiteral("FVM-40218"),
                QStringLiteral("Motors for 380 V 50 Hz supply. Call site 48 hours before delivery.") });
        // The quantity is given by hand and has to match the number of tags in the text, here two.
        p.fan(1, utility, QStringLiteral("DH-1, DH-2"), 2, OnCurve(Text(utility, "Model"), 0.55, 1200));
        p.fan(2, largeUtility, QStringLiteral("EF-5"), 1, OnCurve(Text(largeUtility, "Model"), 0.5, 1000));
        p.storeTotals();
    }
    {
        Project p(db, QString::fromLatin1(kOrderGarageProject), QDateTime(QDate(2026, 12, 3), QTime(15, 40)),
            false, true,
            { QStringLiteral("Pinecrest Mall - Loading Dock B\r\n4100 Pinecrest Road\r\nDuluth, MN  55811"),
                QStringLiteral("Dedicated truck, tailgate delivery"), QStringLiteral("PC-2026-117"),
                QStringLiteral("Deliver Monday to Thursday, 7 am to 2 pm only.") });
        p.fan(1, roof, QStringLiteral("GEF-1"), 1, OnCurve(Text(roof, "Model"), 0.5, 750));
        // The contractor gave the pressure only: no airflow, so no fan speed either.
        Duty pressureOnly = OnCurve(Text(utility, "Model"), 0.55, 1200);
        // Pressure and shaft power stay, so the motor is still sized from the power. Zero airflow
        // makes fan() store [Calculated Motor HP], and zero speed turns the distance in the drive
        // query into the speed itself, so the slowest quoted fan of the series supplies the parts.
        pressureOnly.cfm = 0;
        pressureOnly.rpm = 0;
        pressureOnly.se = 0;
        p.fan(2, utility, QStringLiteral("GEF-2"), 1, pressureOnly);
        p.storeTotals();
    }
    {
        Project p(db, QString::fromLatin1(kOrderQuoteProject), QDateTime(QDate(2026, 12, 7), QTime(11, 5)),
            true, true,
            { QStringLiteral("St. Mary's Hospital - Receiving\r\n1216 2nd Street SW\r\nRochester, MN  55902"),
                QStringLiteral("UPS Freight"), QStringLiteral("SMH 88-4410"),
                QStringLiteral("Mark cartons \"Lab Exhaust - Level 4\".") });
        // Three tags, so quantity and [Tag Quantity] are both 3.
        p.fan(1, roof, QStringLiteral("LEF-1, LEF-2, LEF-3"), 3, OnCurve(Text(roof, "Model"), 0.45, 750));
        p.fan(2, utility, QStringLiteral("LEF-4"), 1, OnCurve(Text(utility, "Model"), 0.6, 1300));
        p.storeTotals();
    }
}

} // namespace demodata
