/*
 * Writes four quotation projects into the order tables. Each project function fills a Project and
 * hands it to a QuoteWriter, whose constructor inserts the order row at once; it then selects a
 * group, adds fans, options and items by others, and stores the totals last. Fans and options take
 * prices, texts and weights from catalogue rows, and duties come from the fan curves. Belt-drive
 * fans borrow their drives from fans already in the order details, so the catalogue and some
 * earlier quoted orders must be in the database first.
 */
#include "demodata/quotation_projects.h"

#include "demodata/catalogue_tables.h"
#include "demodata/demo_catalogue.h"
#include "demodata/demo_project_rows.h"
#include "demodata/fan_curves.h"
#include "demodata/price_rows.h"
#include "demodata/rotation_option.h"

#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/money.h"

#include <QDateTime>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace demodata {
namespace {

// Handed to the shared helpers FirstCatalogueRow, OnCurve and FanOption as the name of the caller.
const QString kProjects = QStringLiteral("Quotation demo projects");

// Adds the caller's name to the shared lookup. The last argument describes the wanted row in
// words, such as "blower GK-20", and is not part of the query.
QSqlRecord First(
    platform::SqlDatabase& db, const QString& sql, const QVariantList& values, const QString& what)
{
    return FirstCatalogueRow(kProjects, db, sql, values, what);
}

Duty OnCurve(const QString& modelName, double x, double rpm)
{
    // The qualification is needed: unqualified, the name would be found as the three-argument
    // wrapper in this unnamed namespace, and the shared four-argument function would stay hidden.
    return demodata::OnCurve(kProjects, modelName, x, rpm);
}

QSqlRecord BlowerNamed(platform::SqlDatabase& db, const QString& model)
{
    // A model can have several rows; ordering by price makes the pick the cheapest of them.
    return First(db, QStringLiteral("Select * from [Blowers] where [Model]=? order by [US Price] limit 1"),
        { model }, QStringLiteral("blower %1").arg(model));
}

// A four-pole three-phase 460 V motor of exactly hp, as the workbench offers it (a tri-voltage
// motor is not among its choices for these fans). `flags` are catalogue flag columns that must
// be set.
QSqlRecord MotorOf(platform::SqlDatabase& db, double hp, const QStringList& flags)
{
    // HP is compared within 0.001 because fractional sizes need not be equal as floating-point
    // numbers. The flag columns are tested by their truth value, so -1 counts as set. Four poles
    // are reached by exclusion: neither the 3450 nor the 1200 RPM flag, and not two-speed.
    QString sql
        = QStringLiteral("Select * from [Motors] where abs([HP]-?)<0.001 and [3 Phase] and not [3450 RPM] "
                         "and not [1200 RPM] and not [ODP Two Speed] and not [Explosion Proof] and [460] "
                         "and not [Trivoltage]");
    // A placeholder can bind a value but not a column name, so the flags are pasted into the text.
    // They must therefore be real [Motors] columns written in the code, never input. TEFC and
    // Premium Efficiency append "and [TEFC] and [Premium Efficiency]".
    for (const QString& flag : flags)
        sql += QStringLiteral(" and [%1]").arg(flag);
    // The part number breaks ties between equally priced motors, so the choice does not depend on
    // row order.
    sql += QStringLiteral(" order by [US Price], [Part Number] limit 1");
    return First(db, sql, { hp }, QStringLiteral("%1 HP %2 motor").arg(hp).arg(flags.join(QLatin1Char(' '))));
}

// Filled by position in the functions below, and since each field is a QString, two swapped values
// would still compile. Keep the order here and in those lists the same.
struct Customer {
    // Phone and fax are bare ten-digit strings, formatted only when the order is written. An empty
    // fax means there is none.
    QString company, street, city, prov, postal, contact, phone, fax, email;
    // preparedBy is the contact in the Submitted By block, beside our own company's address, and
    // not someone at the customer.
    QString projectNumber, projectName, location, engineer, architect, preparedBy;
};

QString PhoneText(const QString& digits)
{
    // Splits ten digits as 3, 3 and the rest: 1234567890 becomes (123) 456-7890. The length is not
    // checked, and an empty string would give "() -", which is why the customer's fax is tested
    // for emptiness before it comes here.
    return QStringLiteral("(%1) %2-%3").arg(digits.left(3), digits.mid(3, 3), digits.mid(6));
}

// A card's block as the project card writes it into the contractor and submitted-by fields;
// the numbers as they are to print.
QString CardBlock(const QString& name, const QString& street, const QString& cityLine, const QString& contact,
    const QString& phone, const QString& fax)
{
    // Phone and fax share one line, so a card without a fax has as many lines as one with it.
    QString numbers = QStringLiteral("Phone: ") + phone;
    if (!fax.isEmpty())
        numbers += QStringLiteral("  Fax: ") + fax;
    // The empty string in the middle gives the blank line between the address and the contact,
    // making six lines in all.
    return QStringList { name, street, cityLine, QString(), contact, numbers }.join(QStringLiteral("\r\n"));
}

// Initialised by position in the project functions, so a new field belongs at the end unless the
// four lists are changed with it. The defaults apply only to fields left out there.
struct Project {
    QString reference;
    Customer customer;
    // A percentage, as is markUp: QuoteWriter divides both by 100 before pricing, so 52 prices at
    // 0.52 of list.
    float multiplier = 52;
    float markUp = 30;
    // 0 or kMarkUpMethodB; passed on to ApplyMarkUp and to the line pricing.
    int method = 0;
    QString terms;
    QString freightTerms;
    double freight = 0;
    int validDays = 30;
    // Both ship dates are counted from this day, so moving it moves them too.
    QDateTime created;
    QString shipTo, shipVia, purchaseOrder, instructions;
    QStringList notes; // the quotation notes, one line each
};

// One project's rows: lines priced as Recalculate prices them on the project's basis and the
// totals stored as the cart's totals store them.
class QuoteWriter {
public:
    // Inserts the [Orders] row straight away, so that the lines added later have an order id to
    // refer to. The pricing factors are set in the initialiser list because the line writer needs
    // them when it is built.
    QuoteWriter(platform::SqlDatabase& db, const Project& p)
        : mDb(db)
        , mMultiplier(p.multiplier / 100.0f)
        , mMarkUp(p.markUp / 100.0f)
        , mMethod(p.method)
        , mFreight(Currency::fromDouble(p.freight))
        , mLines(db, mMultiplier, mMarkUp, mMethod)
        , mOthers(db, QStringLiteral("Orders - Non Tarno Items"))
    {
        // Two parties are written below: our own card fills Order From and Submitted By, while the
        // customer fills Company, Contact and Contractor.
        const CompanyCard& own = DemoCompany();
        const Customer& c = p.customer;
        // Our city line has no comma and two spaces before the postal code; the contractor's,
        // built below, reads "City, ST code".
        const QString ownCity = own.city + QLatin1Char(' ') + own.prov + QStringLiteral("  ") + own.postal;
        PriceRowWriter orders(db, QStringLiteral("Orders"));
        // The ship window is derived from the creation date: an order of 2 December 2026 ships
        // after 6 January 2027 (35 days) and by 20 January (49 days). The customer's fax is passed
        // on empty when there is none, so that CardBlock drops the fax text.
        orders.insert({ { "Reference", p.reference }, { "Date", p.created }, { "Order Created", p.created },
            { "Ship By Date", p.created.date().addDays(49) },
            { "Ship After Date", p.created.date().addDays(35) }, { "Active", YesNo(true) },
            { "System", YesNo(false) }, { "Multiplier", p.multiplier }, { "Mark Up", p.markUp },
            { "MarkUp Method", p.method }, { "Valid Days", p.validDays }, { "Terms", p.terms },
            { "Freight Notes", p.freightTerms }, { "Freight", Money(mFreight) },
            { "Motor 1725", YesNo(true) }, { "Motor 60 Cycle", YesNo(true) },
            { "Order From",
                own.contact + QStringLiteral("\r\n") + own.name + QStringLiteral("\r\n") + own.street
                    + QStringLiteral("\r\n") + ownCity + QStringLiteral("  ") + own.country
                    + QStringLiteral("\r\n\r\nPhone: ") + PhoneText(own.phone) },
            { "Ship To", p.shipTo }, { "Ship Via", p.shipVia }, { "Purchase Order", p.purchaseOrder },
            { "Other Instructions", p.instructions }, { "Company", c.company },
            { "Contact", QStringLiteral("%1, %2").arg(c.contact, c.email) },
            { "Project Name", c.projectName }, { "Project Number", c.projectNumber },
            { "Location", c.location }, { "Engineer", c.engineer }, { "Architect", c.architect },
            { "Contractor",
                CardBlock(c.company, c.street, QStringLiteral("%1, %2 %3").arg(c.city, c.prov, c.postal),
                    c.contact, PhoneText(c.phone), c.fax.isEmpty() ? QString() : PhoneText(c.fax)) },
            { "Submitted By",
                CardBlock(
                    own.name, own.street, ownCity, c.preparedBy, PhoneText(own.phone), PhoneText(own.fax)) },
            { "Quotation Notes", p.notes.join(QStringLiteral("\r\n")) } });
        // Must be read right after the order insert, because another insert on this connection
        // would replace the value.
        mOrderId = db.lastInsertId();
        // The line writer was built before the order existed, so it learns the id here, before a
        // line can be added.
        mLines.setOrder(mOrderId);
    }

    platform::SqlDatabase& db() { return mDb; }
    // Applies to the lines added from here on, until the next call. A fan, its motor, drives and
    // options belong together only by sharing this number, so call it before each new fan.
    void group(int id) { mGroup = id; }

    // Takes the list price; the multiplier and mark-up are applied by the line writer, which got
    // them in the constructor. The last argument holds further columns for this line.
    void line(const QString& type, const QString& code, const QString& name, double price, double quantity,
        const PriceRow& more = {})
    {
        mLines.add(mGroup, type, code, name, price, quantity, more);
    }

    // An item by another vendor: the rep's cost, marked up on the project's basis.
    void other(double quantity, const QString& notes, double listPrice, double unitCost)
    {
        // The multiplier is not used here, as the amount given is already a cost and not a list
        // price.
        const Currency cost = Currency::fromDouble(unitCost);
        const Currency quote = ApplyMarkUp(cost, mMarkUp, mMethod);
        // The row holds the cost, quote and price of one piece beside the quantity, and no group,
        // since such items belong to the project as a whole.
        mOthers.insert(
            { { "Order ID", mOrderId }, { "Quantity", quantity }, { "Notes", notes }, { "Cost", Money(cost) },
                { "Quote", Money(quote) }, { "Price", Money(Currency::fromDouble(listPrice)) } });
        // The running sums hold extended amounts: 12 dampers at 512.50 add 6150 to the cost. The
        // quote is extended from its value as Currency, so the total agrees with the unit quote in
        // the row.
        mOtherCost += Currency::fromDouble(quantity * cost.toDouble());
        mOtherQuote += Currency::fromDouble(quantity * quote.toDouble());
    }

    // Call it after the last line and the last item by others; the sums passed are those gathered
    // so far, and later items would be missing from the stored totals.
    void storeTotals() { mLines.storeTotals(mOtherCost, mOtherQuote, mFreight); }

private:
    // Borrowed, not owned: the database must outlive the writer.
    platform::SqlDatabase& mDb;
    // Fractions from here on (0.52, 0.30), where Project holds percentages.
    float mMultiplier;
    float mMarkUp;
    int mMethod;
    Currency mFreight;
    // Members are initialised in the order they are declared, and this one is built from the
    // database, multiplier, mark-up and method. It must stay below them.
    ProjectLines mLines;
    PriceRowWriter mOthers;
    // Zero only until the constructor has inserted the order.
    qint64 mOrderId = 0;
    int mGroup = 0;
    // Extended cost and quote of the items by others; the fans' lines are not in them.
    Currency mOtherCost, mOtherQuote;
};

// Filled by position, so a caller that wants user notes must also spell out the mounting and the
// rotation before them. Fields left off the end keep their defaults.
struct BeltFan {
    QString model;
    // Used for each line the fan brings: motor, drives, mounting and rotation option. Accessories
    // get their own quantity from the caller.
    int quantity = 1;
    QString tag;
    // Its speed also decides which quoted drive is borrowed.
    Duty duty;
    double motorHp = 0; // 0: covering the duty's power with 15 % margin
    QStringList motorFlags { QStringLiteral("TEFC") };
    // False leaves out the factory mounting line; motor and drives are still written.
    bool mounting = true;
    QString rotation {}; // arrangement caption, "THD CCW"; empty for none
    QString userNotes {};
};

// A belt-drive fan line with its motor and drives (and factory mounting). The drives are those a
// fan of the same model already quoted was sized with, at that fan's speed, as that fan holds them
// (its belt a catalogue belt's code and reference).
QSqlRecord WriteBeltFan(QuoteWriter& w, const BeltFan& f)
{
    platform::SqlDatabase& db = w.db();
    const QSqlRecord blower = BlowerNamed(db, f.model);
    // Joins each quoted fan to the DRIVES line of its own order and group, and takes the one whose
    // speed is nearest the duty's. The exists test keeps only fans whose belt text starts with a
    // catalogue part number followed by space, backslash, space. The drive's price needs its own
    // alias because f.* already has a [Price]. Fans written earlier by this code qualify as well,
    // with the belt they copied.
    const QSqlRecord drive = First(db,
        QStringLiteral(
            "Select f.*, d.[Price] as [Drive Price] from [Order Details] f join [Order Details] d on "
            "d.[Order ID]=f.[Order ID] and d.[Group ID]=f.[Group ID] and d.[Type]='DRIVES' where "
            "f.[Type]='BLOWERS' and f.[Item Name]=? and exists (select 1 from [Parts] p where "
            "f.[Belt] like p.[Part Number] || ' \\ %') order by abs(f.[RPM]-?) limit 1"),
        { f.model, f.duty.rpm }, QStringLiteral("drive quoted for %1").arg(f.model));
    // A given size is used as it stands. Otherwise the motor must cover 115 % of the duty's power,
    // so 2 BHP asks for 2.3 HP, and the size found is held within the blower's own limits.
    // std::clamp needs the minimum not to exceed the maximum.
    const double hp = f.motorHp > 0 ? f.motorHp
                                    : std::clamp(MotorHpCovering(f.duty.bhp * 1.15),
                                        Number(blower, "Minimum HP"), Number(blower, "Maximum HP"));
    // The motor is matched on exactly this size, so the catalogue must sell it with the flags
    // asked for.
    const QSqlRecord motor = MotorOf(db, hp, f.motorFlags);
    // The rotation is appended in brackets, as in "[THD CCW]".
    QString notes = Text(blower, "Description").trimmed();
    if (!f.rotation.isEmpty())
        notes += QStringLiteral(" [") + f.rotation + QLatin1Char(']');
    // HP and BHP both hold the duty's power and not the motor's rating, which comes only with the
    // motor line. Tag Quantity is 0 for a single fan and the quantity for several. The belt,
    // pulleys, bushing, platform and turns are copied from the borrowed fan; the frame comes from
    // the motor.
    w.line(QStringLiteral("BLOWERS"), Text(blower, "Part Number"), f.model, Number(blower, "US Price"),
        f.quantity,
        { { "Group Name", f.model }, { "Series", Text(blower, "Series") }, { "Notes", notes },
            { "User Notes", f.userNotes }, { "Tag", f.tag },
            { "Tag Quantity", f.quantity > 1 ? f.quantity : 0 }, { "CFM", f.duty.cfm }, { "SP", f.duty.sp },
            { "RPM", f.duty.rpm }, { "SE", f.duty.se }, { "HP", f.duty.bhp }, { "BHP", f.duty.bhp },
            { "Altitude", 0 }, { "Temperature", 70 }, { "Belt", Text(drive, "Belt") },
            { "Blower Pulley", Text(drive, "Blower Pulley") },
            { "Motor Pulley", Text(drive, "Motor Pulley") }, { "Bushing", Text(drive, "Bushing") },
            { "Platform", Text(drive, "Platform") }, { "Turns Open", Number(drive, "Turns Open") },
            { "Frame", Text(motor, "Frame") }, { "Motor Position", 1 }, { "Motor RPM", 1750 },
            { "Shaft Diameter", DecimalText(Number(blower, "Shaft Diameter")) },
            { "Direct Drive", YesNo(false) }, { "Hide Drives", YesNo(false) }, { "Hide Motor", YesNo(false) },
            { "Unit Weight", Number(blower, "Net Weight") },
            { "Ship Weight", Number(blower, "Ship Weight") } });
    w.line(QStringLiteral("MOTORS"), Text(motor, "Part Number"), Text(motor, "Description"),
        Number(motor, "US Price"), f.quantity,
        { { "Volts", 460 }, { "RPM", 1750 }, { "Unit Weight", Number(motor, "Net Weight") },
            { "Ship Weight", Number(motor, "Ship Weight") } });
    // The drive lookup above joins on this type, so without this line the fan could not lend its
    // drives to a later one. Its price is that of the borrowed drives.
    w.line(QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"),
        Number(drive, "Drive Price"), f.quantity);
    if (f.mounting) {
        // Chosen by the motor's size, not the duty's power; between includes both ends of the
        // range.
        const QSqlRecord m = First(db,
            QStringLiteral("Select * from [Mounting] where ? between [Minimum HP] and [Maximum HP] limit 1"),
            { hp }, QStringLiteral("mounting for %1 HP").arg(hp));
        w.line(QStringLiteral("MOUNTING"), Text(m, "Part Number"), QStringLiteral("Motor & Drives Mounting"),
            Number(m, "US Price"), f.quantity);
    }
    // The workbench stores the rotation option with every fan whose series offers it.
    if (const std::optional<QSqlRecord> rotation = RotationOption(db, blower))
        w.line(QStringLiteral("OPTION"), Text(*rotation, "Part Number"), Text(*rotation, "Description"),
            Number(*rotation, "US Price"), f.quantity);
    // Handed back so that the caller can look up options for the same blower row.
    return blower;
}

// A direct-drive EC fan: its motor is part of the fan, so no motor or drives line follows. The
// workbench rates it on its curve as it does a belt-drive fan and places it with no motor chosen
// (motor speed 0, not flagged direct drive), its power the duty's, kept as the motor the drives
// were sized for in single precision.
void WriteDirectFan(QuoteWriter& w, const QString& model, int quantity, const QString& tag, const Duty& duty,
    const QString& userNotes)
{
    // The row is found by model as for a belt-drive fan, but no drive or motor is looked up, so
    // the belt, pulley and frame columns are left out.
    const QSqlRecord b = BlowerNamed(w.db(), model);
    w.line(QStringLiteral("BLOWERS"), Text(b, "Part Number"), model, Number(b, "US Price"), quantity,
        { { "Group Name", model }, { "Series", Text(b, "Series") },
            { "Notes", Text(b, "Description").trimmed() }, { "User Notes", userNotes }, { "Tag", tag },
            { "Tag Quantity", quantity > 1 ? quantity : 0 }, { "CFM", duty.cfm }, { "SP", duty.sp },
            { "RPM", duty.rpm }, { "SE", duty.se }, { "HP", duty.bhp }, { "BHP", duty.bhp },
            { "Calculated Motor HP", vb::SingleValue(float(duty.bhp)) }, { "Altitude", 0 },
            { "Temperature", 70 }, { "Motor RPM", 0 }, { "Motor Position", 0 },
            { "Shaft Diameter", DecimalText(Number(b, "Shaft Diameter")) }, { "Direct Drive", YesNo(false) },
            { "Hide Drives", YesNo(true) }, { "Hide Motor", YesNo(false) },
            { "Unit Weight", Number(b, "Net Weight") }, { "Ship Weight", Number(b, "Ship Weight") } });
}

// An option offered to the fan (sized by its wheel), stored as the cart stores it: [Code]
// holds the index reference.
void WriteOption(QuoteWriter& w, const QSqlRecord& blower, const QString& basePart, double quantity,
    const QString& frame = {})
{
    // The option is looked up for this blower, so one base part can give different rows for
    // different fans.
    const QSqlRecord o = FanOption(kProjects, w.db(), blower, basePart);
    // As placing the fan stores an option line: its weights, no series.
    PriceRow more { { "Unit Weight", Number(o, "Net Weight") }, { "Ship Weight", Number(o, "Ship Weight") } };
    // Used for the discharge position, whose [Frame] holds a rotation such as "THD CCW". Other
    // options leave the column out.
    if (!frame.isEmpty())
        more += { QStringLiteral("Frame"), frame };
    // The quantity is for the whole line, not per fan: a caller with two fans and two isolator
    // sets on each passes 4.
    w.line(QStringLiteral("OPTION"), Text(o, "Reference"), Text(o, "Description"), Number(o, "US Price"),
        quantity, more);
}

// ---- the customers ----

Customer NorthwoodsMechanical()
{
    return { "Northwoods Mechanical Contractors", "1415 Anne Street NW", "Bemidji", "MN", "56601",
        "Karen Lindahl", "2185550134", "2185550135", "klindahl@northwoodsmech.example.com", "Q24-0166",
        "Bemidji State University Science Building", "Bemidji, MN", "Headwaters Engineering Group",
        "Pine Point Architects", "Dana Whitfield" };
}

Customer GreatLakes()
{
    return { "Great Lakes Mechanical", "1850 Industrial Parkway", "St. Paul", "MN", "55108", "Mike Kowalski",
        "6515550187", "6515550188", "mkowalski@greatlakes-mech.example.com", "Q24-0171",
        "Northfield Community Hospital Central Plant", "Northfield, MN", "Barr & Lund Engineers",
        "Lindqvist Architects", "Dana Whitfield" };
}

Customer PrairieSheetMetal()
{
    return { "Prairie Sheet Metal Inc.", "77 Commerce Street", "Fargo", "ND", "58102", "Sandra Olsen",
        "7015550123", "7015550124", "sandra.olsen@prairiesheetmetal.example.com", "Q24-0174",
        "Fargo Convention Center Exhibit Hall", "Fargo, ND", "Dakota Building Engineers",
        "Halvorsen Design Group", "Chris Nakamura" };
}

Customer RedRiverMechanical()
{
    // Has neither fax nor architect: the contractor block then ends with the phone number, and the
    // architect column is stored empty.
    return { "Red River Mechanical", "620 Main Avenue", "Moorhead", "MN", "56560", "Jim Halverson",
        "2185550151", "", "jhalverson@redrivermech.example.com", "Q24-0178", "Moorhead Ice Arena",
        "Moorhead, MN", "Clay County Facilities", "", "Chris Nakamura" };
}

// ---- the projects ----

void WriteHospital(platform::SqlDatabase& db)
{
    // The numbers in order are multiplier 52 %, mark-up 30 %, method 0, then freight 650 and 30
    // valid days after the terms.
    Project p { kQuoteHospital, GreatLakes(), 52, 30, 0, QStringLiteral("Net 30 days from invoice date"),
        QStringLiteral("Plus Freight"), 650, 30, QDateTime(QDate(2026, 12, 2), QTime(9, 35)),
        QStringLiteral(
            "Northfield Community Hospital - Receiving\r\nc/o Great Lakes Mechanical\r\n2000 North Avenue\r\n"
            "Northfield, MN  55057"),
        QStringLiteral("Prairie Freightways, liftgate, prepaid and add"), QStringLiteral("GLM-24-0933"),
        QStringLiteral("Deliver weekdays 7 am to 2 pm. Call Mike Kowalski (651) 555-0187 a day ahead."),
        { QStringLiteral("Prices firm for 30 days from the quotation date."),
            QStringLiteral("Motors premium efficiency TEFC, 460 V 3 phase 60 Hz, unless noted."),
            QStringLiteral("Excludes starters, wiring, installation, balancing and field painting."),
            QStringLiteral("Shipment 4 to 6 weeks after approved submittals.") } };
    // The order row exists from this point; the calls below add to it.
    QuoteWriter w(db, p);

    // The boiler room exhaust: fan, motor and drives alone.
    w.group(1);
    // The 0 after the duty lets the motor be sized from it, and false omits the mounting line. The
    // empty rotation is there only to reach the notes.
    WriteBeltFan(w,
        { QStringLiteral("GK-20"), 1, QStringLiteral("EF-10"), OnCurve(QStringLiteral("GK-20"), 0.5, 1128), 0,
            { QStringLiteral("TEFC") }, false, {},
            QStringLiteral("Boiler room exhaust; interlocked with the combustion air damper.") });

    // Two plenum supply fans of the air handler.
    w.group(2);
    // The row is kept because the two options below are looked up for it.
    const QSqlRecord plenum = WriteBeltFan(w,
        { QStringLiteral("XQJ-24"), 2, QStringLiteral("SF-2A, SF-2B"),
            OnCurve(QStringLiteral("XQJ-24"), 0.45, 1219), 0,
            { QStringLiteral("TEFC"), QStringLiteral("Premium Efficiency") } });
    WriteOption(w, plenum, QStringLiteral("IG"), 2);
    // Two for each of the two fans, where IG above is one for each.
    WriteOption(w, plenum, QStringLiteral("ISOS"), 4);

    // The generator room exhaust, turning counter-clockwise: the discharge position carries the
    // arrangement; the drain connection is indexed for the series, not the model.
    w.group(3);
    const QSqlRecord utility = WriteBeltFan(w,
        { QStringLiteral("GK-20"), 1, QStringLiteral("EF-11"), OnCurve(QStringLiteral("GK-20"), 0.6, 1128), 0,
            { QStringLiteral("TEFC") }, true, QStringLiteral("THD CCW") });
    // The same rotation text as in the fan's notes above; change both together.
    WriteOption(w, utility, QStringLiteral("DP"), 1, QStringLiteral("THD CCW"));
    WriteOption(w, utility, QStringLiteral("WC"), 1);
    WriteOption(w, utility, QStringLiteral("DRN"), 1);

    // The loading dock's large ceiling fan, from the products window: a size no longer on the
    // price list, so no [Blowers] row; the line names its own series.
    w.group(4);
    // Written without a blower lookup, so the price, weights and series are given by hand, and the
    // model serves as both code and name.
    w.line(QStringLiteral("BLOWERS"), QString::fromLatin1(kHospitalProductModel),
        QString::fromLatin1(kHospitalProductModel), 5880, 2,
        { { "Group Name", QString::fromLatin1(kHospitalProductModel) },
            { "Series", QString::fromLatin1(kHospitalProductSeries) },
            { "Notes", QStringLiteral("6J Destratification Fan, 16 ft, 1 HP, 460 V 3 phase") },
            { "User Notes", QStringLiteral("Loading dock and ambulance bay; mount at 24 ft to the blades.") },
            { "Tag", QStringLiteral("HVLS-1, HVLS-2") }, { "Tag Quantity", 2 }, { "Unit Weight", 185 },
            { "Ship Weight", 230 }, { "Direct Drive", YesNo(true) }, { "Hide Drives", YesNo(true) },
            { "Hide Motor", YesNo(true) } });
    // WriteOption needs a blower row, which this fan lacks, so its options are found by series and
    // reference instead.
    for (const char* reference : { "HV-KP", "HV-FAR" }) {
        const QSqlRecord o = First(db,
            QStringLiteral("Select o.[Description], x.* from [Option Index] x join [Options] o on o.[Part "
                           "Number]=x.[Part "
                           "Number] where x.[Series]=? and x.[Reference]=?"),
            { QString::fromLatin1(kHospitalProductSeries), QLatin1String(reference) },
            QStringLiteral("option %1 of the large ceiling fans").arg(QLatin1String(reference)));
        // One for each of the two fans. The series is set here, unlike on the options written by
        // WriteOption.
        w.line(QStringLiteral("OPTION"), Text(o, "Reference"), Text(o, "Description"), Number(o, "US Price"),
            2,
            { { "Series", QString::fromLatin1(kHospitalProductSeries) },
                { "Unit Weight", Number(o, "Net Weight") }, { "Ship Weight", Number(o, "Ship Weight") } });
    }

    // Items by others, in several quantities: list price about half again over the rep's cost.
    const struct {
        double quantity;
        const char* notes;
        // Cost of one piece; the list price is worked out from it below.
        double cost;
    } others[] = {
        { 1, "Heat recovery coil, 24 x 60 in., 4 row (by others)", 3860 },
        { 2, "Sound attenuator 36 x 24 x 60 in., rectangular", 1285 },
        { 4, "Motorized damper 30 x 30 in., 120 V actuator", 695 },
        { 12, "Fire/smoke damper 24 x 24 in., with actuator", 512.5 },
        { 24, "Ceiling diffuser 24 x 24 in., 4-way, white", 46.75 },
    };
    // List price is cost times 1.45 in whole dollars: 512.50 gives 743.125, stored as 743.
    for (const auto& o : others)
        w.other(o.quantity, QLatin1String(o.notes), std::round(o.cost * 1.45), o.cost);
    w.storeTotals();
}

void WriteConvention(platform::SqlDatabase& db)
{
    // The one project of the four with kMarkUpMethodB, so its quotes take the other branch of the
    // mark-up. Freight is 0 to agree with the "Freight Allowed" terms.
    Project p { kQuoteConvention, PrairieSheetMetal(), 48, 25, kMarkUpMethodB,
        QStringLiteral("2% 10th, net 30"), QStringLiteral("Freight Allowed"), 0, 45,
        QDateTime(QDate(2026, 12, 4), QTime(15, 10)),
        QStringLiteral("Fargo Convention Center - Dock 3\r\n1001 2nd Avenue North\r\nFargo, ND  58102"),
        QStringLiteral("Best way"), QStringLiteral("PSM-7742"),
        QStringLiteral("Crane on site Tuesdays only; roof units to ship together."),
        { QStringLiteral("Freight allowed to the job site; unloading by others."),
            QStringLiteral("Air distribution and dampers are by others, listed for coordination."),
            QStringLiteral("Quotation valid 45 days.") } };
    QuoteWriter w(db, p);

    w.group(1);
    const QSqlRecord upblast = WriteBeltFan(w,
        { QStringLiteral("GXC-18"), 2, QStringLiteral("KEF-1, KEF-2"),
            OnCurve(QStringLiteral("GXC-18"), 0.5, 1112), 0, { QStringLiteral("TEFC") }, false, {},
            QStringLiteral("Catering kitchen hoods; weather cover not needed on this model.") });
    // One disconnect for each of the two fans; the options of the group below follow the same rule
    // with 3.
    WriteOption(w, upblast, QStringLiteral("DS-3R-10"), 2);
    w.group(2);
    const QSqlRecord hall = WriteBeltFan(w,
        { QStringLiteral("GK-20"), 3, QStringLiteral("EF-1 to EF-3"),
            OnCurve(QStringLiteral("GK-20"), 0.55, 1128), 0,
            { QStringLiteral("TEFC"), QStringLiteral("Premium Efficiency") } });
    WriteOption(w, hall, QStringLiteral("WC"), 3);
    WriteOption(w, hall, QStringLiteral("ISOR"), 3);

    // The exhibit hall's air distribution by others: more items than the cover's first page holds.
    const struct {
        // %1 takes the size. The words "smoke" and "slot" in this text also select the size table,
        // so a new kind must use them with care.
        const char* item;
        // Cost of the smallest size; larger ones are scaled up from it.
        double cost;
        int quantity; // of the smallest size; larger sizes are fewer
    } kinds[] = {
        { "Ceiling diffuser %1 in., 4-way, white", 42, 36 },
        { "Return grille %1 in., egg-crate", 31, 24 },
        { "Linear slot diffuser, 2 slot, %1 ft", 118, 16 },
        { "Motorized damper %1 in., 24 V actuator", 385, 6 },
        { "Fire damper %1 in., curtain type", 142, 10 },
        { "Balancing damper %1 in., locking quadrant", 38, 20 },
        { "Sound attenuator %1 in., 60 in. long", 890, 3 },
        { "Duct smoke detector, %1", 265, 4 },
        { "Louvre %1 in., drainable blade", 640, 3 },
    };
    // This table and the two below need five entries each, as the loop indexes them with 0 to 4.
    const char* sizes[] = { "12 x 12", "24 x 24", "36 x 24", "48 x 24", "60 x 30" };
    const char* detectorSizes[]
        = { "photoelectric", "with remote test", "with relay", "ionization", "with key test" };
    const char* slotSizes[] = { "4", "5", "6", "8", "10" };
    // Nine kinds in five sizes give 45 items.
    for (const auto& kind : kinds) {
        for (int s = 0; s < 5; ++s) {
            const QString item = QString::fromLatin1(kind.item);
            const QString size = item.contains(QLatin1String("smoke")) ? QLatin1String(detectorSizes[s])
                : item.contains(QLatin1String("slot"))                 ? QLatin1String(slotSizes[s])
                                                                       : QLatin1String(sizes[s]);
            // Each size step adds 35 % of the base cost, rounded to the nearest quarter: the
            // second diffuser is 42 x 1.35 = 56.70, stored as 56.75.
            const double cost = std::round(kind.cost * (1 + s * 0.35) * 4) / 4;
            // Integer arithmetic that multiplies before it divides: 36 diffusers go down by 7 to
            // 29 at the second size and by 28 to 8 at the last. Dividing first would change the
            // steps. The lower bound of 1 keeps an item from being listed with no pieces.
            const double quantity = std::max(1, kind.quantity - s * kind.quantity / 5);
            // The list price starts from the rounded cost: 56.75 x 1.45 = 82.29, stored as 82.
            w.other(quantity, item.arg(size), std::round(cost * 1.45), cost);
        }
    }
    w.storeTotals();
}

void WriteUniversity(platform::SqlDatabase& db)
{
    // Freight is 0 because the notes say it is added when ordering, and the empty string after the
    // carrier means no purchase order yet.
    Project p { kQuoteUniversity, NorthwoodsMechanical(), 50, 28, 0, QStringLiteral("Net 30"),
        QStringLiteral("Plus Freight"), 0, 30, QDateTime(QDate(2026, 12, 7), QTime(13, 50)),
        QStringLiteral(
            "Bemidji State University - Sattgast Hall\r\n1500 Birchmont Drive NE\r\nBemidji, MN  56601"),
        QStringLiteral("Best way, prepaid and add"), QString(),
        QStringLiteral("Deliver to the east service drive; no deliveries during exam week (Dec 14-18)."),
        { QStringLiteral("Fume hood exhaust fans quoted with spring isolators and factory-mounted motors."),
            QStringLiteral("Direct-drive fans include their EC motor and speed control."),
            QStringLiteral("Freight to be added at time of order."),
            QStringLiteral("Excludes roof curbs, starters, wiring and installation.") } };
    QuoteWriter w(db, p);

    const QString gk = QStringLiteral("GK-20");
    // 1 and 2: the same accessories under different motors (the key numbers them together).
    w.group(1);
    // The motor is fixed at 2 HP here and in group 2, so the two differ in motor type and not in
    // size.
    const QSqlRecord first = WriteBeltFan(w,
        { gk, 2, QStringLiteral("FHE-1, FHE-2"), OnCurve(gk, 0.45, 1128), 2,
            { QStringLiteral("TEFC"), QStringLiteral("Premium Efficiency") }, true, {},
            QStringLiteral("Fume hood exhaust, 3rd floor chemistry labs.") });
    // One of each per fan, but two ISOS per fan: 4 for these two fans and 2 for the single fans of
    // groups 2 and 3. The option list must stay the same in the three groups for their accessories
    // to match.
    for (const char* option : { "IG", "BG", "ISOS" })
        WriteOption(w, first, QLatin1String(option), option == QLatin1String("ISOS") ? 4 : 2);
    w.group(2);
    const QSqlRecord second = WriteBeltFan(w,
        { gk, 1, QStringLiteral("FHE-3"), OnCurve(gk, 0.5, 1128), 2, { QStringLiteral("ODP") }, true, {},
            QStringLiteral("Fume hood exhaust, biology prep room; open motor to match the spare on site.") });
    for (const char* option : { "IG", "BG", "ISOS" })
        WriteOption(w, second, QLatin1String(option), option == QLatin1String("ISOS") ? 2 : 1);
    // 3: the same accessories on a motor of the next mounting size.
    w.group(3);
    // Same options as before; only the fixed 3 HP sets the motor apart from group 1's.
    const QSqlRecord third = WriteBeltFan(w,
        { gk, 1, QStringLiteral("FHE-4"), OnCurve(gk, 0.6, 1128), 3,
            { QStringLiteral("TEFC"), QStringLiteral("Premium Efficiency") }, true, {},
            QStringLiteral("Fume hood exhaust, radioisotope lab; one size up for future hoods.") });
    for (const char* option : { "IG", "BG", "ISOS" })
        WriteOption(w, third, QLatin1String(option), option == QLatin1String("ISOS") ? 2 : 1);

    // 4 and 5: direct-drive fans with no accessories at all.
    w.group(4);
    // Takes whichever model of the series has a wheel nearest 16, with the model name settling
    // ties, so no model name is fixed here. The model found is then used for both the fan line and
    // its curve.
    const QSqlRecord ec = First(db,
        QStringLiteral(
            "Select * from [Blowers] where [Series]='XQJDP' order by abs([Wheel Size]-16), [Model] limit 1"),
        {}, QStringLiteral("EC plenum fan"));
    WriteDirectFan(w, Text(ec, "Model"), 2, QStringLiteral("SF-4, SF-5"),
        OnCurve(Text(ec, "Model"), 0.5, 1550),
        QStringLiteral("Greenhouse supply; speed set by the BAS 0-10 V signal."));
    w.group(5);
    const QSqlRecord ecSmall = First(db,
        QStringLiteral(
            "Select * from [Blowers] where [Series]='XQJDP' order by abs([Wheel Size]-14), [Model] limit 1"),
        {}, QStringLiteral("small EC plenum fan"));
    // The empty last argument leaves this fan without user notes.
    WriteDirectFan(w, Text(ecSmall, "Model"), 1, QStringLiteral("SF-6"),
        OnCurve(Text(ecSmall, "Model"), 0.5, 1500), QString());

    // 6: the café kitchen exhaust with every accessory of the utility set.
    w.group(6);
    const QSqlRecord kitchen = WriteBeltFan(w,
        { gk, 1, QStringLiteral("KEF-3"), OnCurve(gk, 0.55, 1128), 3,
            { QStringLiteral("TEFC"), QStringLiteral("Premium Efficiency") }, true, QStringLiteral("UBD CCW"),
            QStringLiteral("Cafe kitchen hood exhaust; grease duct by others.") });
    // Written apart from the loop because it is the one option here that needs the rotation text.
    WriteOption(w, kitchen, QStringLiteral("DP"), 1, QStringLiteral("UBD CCW"));
    // Each gets quantity 1, ISOS included, unlike the two per fan in groups 1 to 3.
    for (const char* option : { "LL", "IG", "OG", "BG", "SS", "WC", "ISOS", "SPKB", "EPX", "HT", "DRN",
             "CL-DR", "W-H", "DS-3R-10" })
        WriteOption(w, kitchen, QLatin1String(option), 1);
    // Quoted from an earlier price list: the inlet cone screen is no longer in the catalogue.
    w.line(QStringLiteral("OPTION"), QString::fromLatin1(kObsoleteOptionCode),
        QStringLiteral("Inlet Cone Screen, stainless steel"), 95, 1,
        { { "Series", Text(kitchen, "Series") } });
    // Goes straight to line() with its own text and price, as no catalogue row stands behind it.
    w.line(QStringLiteral("USER"), QString::fromLatin1(kLongUserCode),
        QStringLiteral("Seismic restraint certification, stamped calculations (OSHPD format)"), 340, 1);
    w.storeTotals();
}

void WriteArena(platform::SqlDatabase& db)
{
    // Freight of 240 enters the totals through the writer, apart from the lines.
    Project p { kQuoteArena, RedRiverMechanical(), 52, 30, 0, QStringLiteral("Net 30"),
        QStringLiteral("Plus Freight"), 240, 30, QDateTime(QDate(2026, 12, 5), QTime(10, 25)),
        QStringLiteral("Moorhead Ice Arena - Zamboni Room\r\n800 Woodlawn Park Drive\r\nMoorhead, MN  56560"),
        QStringLiteral("Dakota Express, tailgate delivery"), QStringLiteral("RRM-5512"),
        QStringLiteral("Arena open for skating 4 pm to 10 pm: deliver mornings."),
        { QStringLiteral("Replaces the resurfacer room exhaust fan in kind."),
            QStringLiteral("The spring isolators from cancelled order 24-0871 are reused and credited."),
            QStringLiteral("Prices firm for 30 days.") } };
    QuoteWriter w(db, p);
    w.group(1);
    const QSqlRecord fan = WriteBeltFan(w,
        { QStringLiteral("GK-20"), 1, QStringLiteral("EF-Z1"), OnCurve(QStringLiteral("GK-20"), 0.5, 1128), 0,
            { QStringLiteral("TEFC"), QStringLiteral("Premium Efficiency") }, true, {},
            QStringLiteral("Resurfacer room exhaust; CO sensor control by others.") });
    WriteOption(w, fan, QStringLiteral("ISOS"), 1);
    WriteOption(w, fan, QStringLiteral("WC"), 1);
    // A credit is an ordinary line with a negative price and quantity 1, so it takes the same path
    // as the goods.
    w.line(QStringLiteral("USER"), QString::fromLatin1(kArenaCreditCode),
        QStringLiteral("Credit: spring isolators from cancelled order 24-0871, reused"), -240, 1);
    // The make-up air fan stays in the cart while the exhaust fan is on the workbench, so the
    // workbench's pricing sheet has a project to print from.
    w.group(2);
    WriteBeltFan(w,
        { QStringLiteral("GK-20"), 1, QStringLiteral("SF-Z1"), OnCurve(QStringLiteral("GK-20"), 0.55, 1128),
            0, { QStringLiteral("TEFC") }, false, {},
            QStringLiteral("Make-up air for the resurfacer room.") });
    // The list prices of these two items are given outright, not computed from cost as in the
    // hospital and convention projects.
    w.other(1, QStringLiteral("CO/NO2 sensor with relay output (by others)"), 305, 212);
    w.other(2, QStringLiteral("Wall louvre 30 x 30 in., drainable blade"), 1015, 700);
    w.storeTotals();
}

} // namespace

// The same constants are the references stored in the orders, listed in the order they are
// written.
QStringList QuotationProjectNames()
{
    return { QString::fromLatin1(kQuoteHospital), QString::fromLatin1(kQuoteConvention),
        QString::fromLatin1(kQuoteUniversity), QString::fromLatin1(kQuoteArena) };
}

// Each call writes one independent order. A later project can borrow drives from fans of an
// earlier one, so changing the sequence can change which row is borrowed.
void WriteQuotationProjects(platform::SqlDatabase& db)
{
    WriteHospital(db);
    WriteConvention(db);
    WriteUniversity(db);
    WriteArena(db);
}

} // namespace demodata
