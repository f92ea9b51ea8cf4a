#include "demodata/price_projects.h"

#include "demodata/catalogue_tables.h"
#include "demodata/dd_models.h"
#include "demodata/demo_catalogue.h"
#include "demodata/demo_project_rows.h"
#include "demodata/drive_row_texts.h"
#include "demodata/fan_curves.h"
#include "demodata/price_rows.h"
#include "demodata/rotation_option.h"

#include "cart/cart_totals.h"
#include "platform/sql_database.h"
#include "shell/money.h"

#include <QDateTime>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace demodata {
namespace {

// ---- catalogue look-ups: every line names a row that the price catalogue holds ----

[[noreturn]] void Missing(const QString& what)
{
    throw std::runtime_error(
        QStringLiteral("Demo projects: the price catalogue has no %1.").arg(what).toStdString());
}

QSqlRecord FirstRow(
    platform::SqlDatabase& db, const QString& sql, const QVariantList& values, const QString& what)
{
    const QList<QSqlRecord> rows = db.rows(sql, values);
    if (rows.isEmpty())
        Missing(what);
    return rows.first();
}

Currency UsPrice(const QSqlRecord& row)
{
    return Currency::fromVariant(row.value(QStringLiteral("US Price")));
}

// The catalogue size of a series nearest the wheel asked for; the base model of that size
// (the shortest name) rather than its class II or narrow-wheel variants.
QSqlRecord Blower(platform::SqlDatabase& db, const QString& series, double wheel)
{
    return FirstRow(db,
        QStringLiteral("Select * from [Blowers] where [Series]=? order by abs([Wheel Size]-?), "
                       "length([Model]), [Model] limit 1"),
        { series, wheel }, QStringLiteral("blower of series %1").arg(series));
}

QSqlRecord BlowerByModel(platform::SqlDatabase& db, const QString& model)
{
    return FirstRow(db, QStringLiteral("Select * from [Blowers] where [Model]=?"), { model },
        QStringLiteral("blower %1").arg(model));
}

// The motor the workbench picks: cheapest of the type, premium efficiency first at equal price.
// typeColumn is one of the catalogue's own flag columns.
QSqlRecord Motor(platform::SqlDatabase& db, double hp, const char* typeColumn)
{
    return FirstRow(db,
        QStringLiteral(
            "Select * from [Motors] where abs([HP]-?)<0.001 and [%1] and [3 Phase] and [460] and not "
            "[Trivoltage] "
            "and not [3450 RPM] and not [1200 RPM] order by [US Price] ASC, [Premium Efficiency] DESC "
            "limit 1")
            .arg(QLatin1String(typeColumn)),
        { hp }, QStringLiteral("%1 HP %2 motor").arg(hp).arg(QLatin1String(typeColumn)));
}

QSqlRecord Mounting(platform::SqlDatabase& db, double hp)
{
    return FirstRow(db,
        QStringLiteral("Select * from [Mounting] where ? between [Minimum HP] and [Maximum HP] limit 1"),
        { hp }, QStringLiteral("mounting for %1 HP").arg(hp));
}

QSqlRecord Platform(platform::SqlDatabase& db, const QString& series, const QString& model, double hp)
{
    return FirstRow(db,
        QStringLiteral("Select * from [Platforms] where [Series]=? and (ifnull([Model],'')='' or [Model]=?) "
                       "and ? between [Min HP] and [Max HP] order by ifnull([Model],'')='' limit 1"),
        { series, model, hp }, QStringLiteral("platform of series %1 for %2 HP").arg(series).arg(hp));
}

QSqlRecord Part(platform::SqlDatabase& db, const QString& partNumber)
{
    return FirstRow(db, QStringLiteral("Select * from [Parts] where [Part Number]=?"), { partNumber },
        QStringLiteral("part %1").arg(partNumber));
}

QSqlRecord Vfd(platform::SqlDatabase& db, const QString& make, double hp, int voltsOut)
{
    return FirstRow(db,
        QStringLiteral("Select * from [VFDs] where [Make]=? and abs([HP]-?)<0.001 and [Voltage Out]=? and "
                       "[Phase In]=3"),
        { make, hp, voltsOut }, QStringLiteral("%1 HP %2 drive").arg(hp).arg(make));
}

// ---- a duty point on the model's catalogue curve ----

struct Duty {
    double cfm = 0;
    double sp = 0;
    double rpm = 0;
    double bhp = 0;
    double se = 0; // percent
};

// The speed at which the model delivers the airflow against the pressure, and the power it
// draws there: the fan laws along the curve, as a selection finds it.
Duty Rate(const QString& modelName, double cfm, double sp)
{
    const DemoModel* model = FindModel(modelName);
    if (!model)
        Missing(QStringLiteral("curve for %1").arg(modelName));
    auto pressureAt = [&](double x) {
        const RatedPoint p = ModelPointAt(*model, x, 1000);
        const double ratio = cfm / p.cfm;
        return p.sp * ratio * ratio;
    };
    // Towards free delivery the scaled pressure falls: bisect between the peak and free delivery.
    double lo = 0.3;
    double hi = 0.9;
    if (pressureAt(lo) < sp || pressureAt(hi) > sp)
        Missing(QStringLiteral("duty of %1 CFM at %2 in. wg on %3").arg(cfm).arg(sp).arg(modelName));
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (pressureAt(mid) > sp ? lo : hi) = mid;
    }
    const RatedPoint p = ModelPointAt(*model, lo, 1000);
    const double ratio = cfm / p.cfm;
    Duty duty;
    duty.cfm = cfm;
    duty.sp = sp;
    duty.rpm = std::round(1000 * ratio);
    duty.bhp = std::round(p.bhp * ratio * ratio * ratio * 100) / 100;
    duty.se = std::round(cfm * sp / (6356 * duty.bhp) * 1000) / 10;
    if (duty.rpm > model->maxRpm)
        Missing(QStringLiteral("class limit for %1 RPM on %2").arg(duty.rpm).arg(modelName));
    return duty;
}

// ---- belt drives: a variable-pitch motor sheave at mid setting, the blower sheave that gives
// the fan's speed, a QD bushing for the fan shaft and the B belt for a usual centre distance ----

struct Drive {
    QString motorPulley;
    QString blowerPulley;
    QString bushing;
    QString belt;
    QString platform;
    double turnsOpen = 2.5;
    Currency price; // parts and platform, as the workbench prices the drives line
};

Drive SizeDrive(platform::SqlDatabase& db, const QSqlRecord& blower, double fanRpm, double motorHp)
{
    static const QList<int> bk { 30, 32, 34, 36, 40, 45, 47, 50, 52, 55, 57, 60, 62, 65, 67, 70, 72, 75, 77,
        80, 85, 90, 95, 100, 105, 110, 115, 120, 130, 140, 160, 190 };
    Drive d;
    const double motorPitch = motorHp <= 3 ? 3.4 : 4.3; // 1VP44 or 1VP56 at 2.5 turns open
    d.motorPulley = motorHp <= 3 ? QStringLiteral("1VP44") : QStringLiteral("1VP56");
    const double blowerPitch = motorPitch * 1750 / fanRpm;
    int best = bk.first();
    for (int nn : bk) {
        if (std::abs(nn / 10.0 - 0.55 - blowerPitch) < std::abs(best / 10.0 - 0.55 - blowerPitch))
            best = nn;
    }
    d.blowerPulley = QStringLiteral("BK%1").arg(best);
    const double shaft = blower.value(QStringLiteral("Shaft Diameter")).toDouble();
    const QString bore = ShaftFractionText(shaft);
    const char* type = shaft <= 1.1875 ? "SH" : shaft <= 1.6875 ? "SDS" : "SK";
    d.bushing = QStringLiteral("%1 x %2").arg(QLatin1String(type), bore);
    const double pitchSum = motorPitch + best / 10.0 - 0.55;
    const double difference = best / 10.0 - 0.55 - motorPitch;
    const double centre = 18;
    const double length = 2 * centre + 1.571 * pitchSum + difference * difference / (4 * centre);
    d.belt = QStringLiteral("B%1").arg(static_cast<int>(std::lround(length - 1.8)));
    const QString series = blower.value(QStringLiteral("Series")).toString();
    const QSqlRecord plat = Platform(db, series, blower.value(QStringLiteral("Model")).toString(), motorHp);
    d.platform = plat.value(QStringLiteral("Platform Part Number")).toString();
    d.price = UsPrice(Part(db, d.motorPulley)) + UsPrice(Part(db, d.blowerPulley))
        + UsPrice(Part(db, d.bushing)) + UsPrice(Part(db, d.belt)) + UsPrice(plat);
    return d;
}

// ---- project writing ----

struct Basis {
    float multiplier = 100; // percent, as [Orders] holds it
    float markUp = 0; // percent
    int method = 0;
};

struct Totals {
    Currency list, cost, quote, otherCost, otherQuote;
};

// The weights of a line that has none.
constexpr double kNoWeight = -1;

class ProjectWriter {
public:
    ProjectWriter(platform::SqlDatabase& db, qint64 orderId, const Basis& basis)
        : mDb(db)
        , mOrderId(orderId)
        , mMultiplier(basis.multiplier / 100.0f)
        , mMarkUp(basis.markUp / 100.0f)
        , mMethod(basis.method)
        , mLines(db, QStringLiteral("Order Details"))
        , mOthers(db, QStringLiteral("Orders - Non Tarno Items"))
    {
    }

    // The unit cost and quote of a list price on this project's basis, as Recalculate prices a line.
    Currency costOf(Currency price) const
    {
        return RoundToCents(Currency::fromDouble(price.toDouble() * double(mMultiplier)));
    }
    Currency quoteOf(Currency cost) const { return ApplyMarkUp(cost, mMarkUp, mMethod); }

    // One cart line of the current group. The columns common to every line come first; `more`
    // holds the columns of its kind. A typed cost replaces the computed one afterwards, as the
    // cart grid stores it: the quote stays that of the computed cost.
    void line(const QString& type, const QString& code, const QString& itemName, Currency price,
        double quantity, double unitWeight, double shipWeight, const PriceRow& more = {},
        std::optional<Currency> typedCost = {})
    {
        const Currency cost = costOf(price);
        const Currency quote = quoteOf(cost);
        const Currency storedCost = typedCost.value_or(cost);
        PriceRow row { { "Order ID", mOrderId }, { "Group ID", mGroup }, { "Type", type }, { "Code", code },
            { "Item Name", itemName }, { "Quantity", quantity }, { "Price", Money(price) },
            { "Cost", Money(storedCost) }, { "Quote", Money(quote) },
            { "Extended", Money(Currency::fromDouble(price.toDouble() * quantity)) } };
        // A line without weights (drives, mounting, the rotation line, VFDs, user items) keeps
        // them empty; every other line carries its catalogue row's, 0 included.
        if (unitWeight >= 0 && shipWeight >= 0) {
            row.append({ "Unit Weight", unitWeight });
            row.append({ "Ship Weight", shipWeight });
        }
        // Placing a fan writes [Volts] on every line, 0 where the line names none.
        if (std::none_of(
                more.begin(), more.end(), [](const auto& c) { return c.first == QLatin1String("Volts"); }))
            row.append({ QStringLiteral("Volts"), 0 });
        row += more;
        mLines.insert(row);
        // Each line's quantity times its price once in fixed point, then added exactly.
        mTotals.list += Currency::fromDouble(quantity * price.toDouble());
        mTotals.cost += Currency::fromDouble(quantity * storedCost.toDouble());
        mTotals.quote += Currency::fromDouble(quantity * quote.toDouble());
    }

    void group(int groupId) { mGroup = groupId; }

    void other(double quantity, const QString& notes, Currency price, Currency cost)
    {
        const Currency quote = quoteOf(cost);
        mOthers.insert({ { "Order ID", mOrderId }, { "Quantity", quantity }, { "Notes", notes },
            { "Cost", Money(cost) }, { "Quote", Money(quote) }, { "Price", Money(price) } });
        mTotals.otherCost += Currency::fromDouble(quantity * cost.toDouble());
        mTotals.otherQuote += Currency::fromDouble(quantity * quote.toDouble());
    }

    // The stored totals of the project row, as the cart's totals write them.
    void storeTotals(Currency freight)
    {
        const Totals& t = mTotals;
        mDb.execute(QStringLiteral("Update [Orders] set [Tarno List]=?, [Tarno Cost]=?, [Tarno Quote]=?, "
                                   "[Non Tarno Cost]=?, [Non Tarno Quote]=?, [Total Cost]=?, [Total Quote]=? "
                                   "where [Order ID]=?"),
            { Money(t.list), Money(t.cost), Money(t.quote), Money(t.otherCost), Money(t.otherQuote),
                Money(t.cost + t.otherCost), Money(t.quote + t.otherQuote + freight), mOrderId });
    }

    platform::SqlDatabase& db() { return mDb; }

private:
    platform::SqlDatabase& mDb;
    qint64 mOrderId;
    float mMultiplier;
    float mMarkUp;
    int mMethod;
    int mGroup = 0;
    PriceRowWriter mLines;
    PriceRowWriter mOthers;
    Totals mTotals;
};

// ---- the fans ----

struct FanSpec {
    QString model;
    int quantity = 1;
    QString tag;
    std::optional<Duty> duty {}; // none: priced without a selection
    QString rotation {}; // arrangement caption, "UBD CW"; empty for none
    const char* motorType = "TEFC";
    double motorHp = 0; // 0: covering the duty's power with the usual margin
};

double Number(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toDouble();
}

struct PricedFan {
    QSqlRecord blower; // its catalogue row
    double motorHp = 0;
};

// The fan line of a group with its motor, drives and factory mounting. The motor is sized for
// the duty (power plus 15 %), within the model's range.
PricedFan BeltDriveFan(ProjectWriter& w, const FanSpec& fan, bool mounting)
{
    platform::SqlDatabase& db = w.db();
    const QSqlRecord blower = BlowerByModel(db, fan.model);
    const QString series = blower.value(QStringLiteral("Series")).toString();
    double hp = fan.motorHp;
    if (hp <= 0) {
        hp = MotorHpCovering(fan.duty->bhp * 1.15);
        hp = std::clamp(hp, Number(blower, "Minimum HP"), Number(blower, "Maximum HP"));
    }
    const QSqlRecord motor = Motor(db, hp, fan.motorType);
    // Without a duty the drives are chosen for the catalogue's middle speed of the size.
    const double fanRpm = fan.duty ? fan.duty->rpm : 900;
    const Drive drive = SizeDrive(db, blower, fanRpm, hp);

    const bool clockwise
        = fan.rotation.contains(QLatin1String("CW")) && !fan.rotation.contains(QLatin1String("CCW"));
    QString code = blower.value(QStringLiteral("Part Number")).toString();
    if (clockwise && !blower.value(QStringLiteral("CW Part Number")).toString().isEmpty())
        code = blower.value(QStringLiteral("CW Part Number")).toString();
    QString notes = blower.value(QStringLiteral("Description")).toString().trimmed();
    if (!fan.rotation.isEmpty())
        notes += QStringLiteral(" [") + fan.rotation + QLatin1Char(']');
    const Duty duty = fan.duty.value_or(Duty {});
    PriceRow more { { "Group Name", fan.model }, { "Series", series }, { "Notes", notes }, { "Tag", fan.tag },
        { "Tag Quantity", fan.quantity > 1 ? fan.quantity : 0 }, { "CFM", duty.cfm }, { "SP", duty.sp },
        { "RPM", duty.rpm }, { "SE", duty.se }, { "HP", duty.bhp }, { "BHP", duty.bhp }, { "Altitude", 0 },
        { "Temperature", 70 }, { "Belt", DriveBeltText(drive.belt) },
        { "Blower Pulley", DrivePartText(db, drive.blowerPulley) }, { "Platform", drive.platform },
        { "Motor Pulley", DrivePartText(db, drive.motorPulley) },
        { "Frame", motor.value(QStringLiteral("Frame")).toString() },
        { "Bushing", DrivePartText(db, drive.bushing) }, { "Turns Open", drive.turnsOpen },
        { "Motor Position", 1 }, { "Motor RPM", 1750 },
        { "Shaft Diameter", DecimalText(Number(blower, "Shaft Diameter")) }, { "Direct Drive", YesNo(false) },
        { "Hide Drives", YesNo(false) }, { "Hide Motor", YesNo(false) } };
    if (!fan.duty)
        more.append({ "Calculated Motor HP", hp });
    w.line(QStringLiteral("BLOWERS"), code, fan.model, UsPrice(blower), fan.quantity,
        Number(blower, "Net Weight"), Number(blower, "Ship Weight"), more);
    // A 460 V choice, as the workbench's volts lines offer it, so that the fan comes back onto
    // the workbench with its whole motor choice.
    w.line(QStringLiteral("MOTORS"), motor.value(QStringLiteral("Part Number")).toString(),
        motor.value(QStringLiteral("Description")).toString(), UsPrice(motor), fan.quantity,
        Number(motor, "Net Weight"), Number(motor, "Ship Weight"), { { "Volts", 460 }, { "RPM", 1750 } });
    w.line(QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"), drive.price,
        fan.quantity, kNoWeight, kNoWeight);
    if (mounting) {
        const QSqlRecord m = Mounting(db, hp);
        w.line(QStringLiteral("MOUNTING"), m.value(QStringLiteral("Part Number")).toString(),
            QStringLiteral("Motor & Drives Mounting"), UsPrice(m), fan.quantity, kNoWeight, kNoWeight);
    }
    // The workbench stores the rotation option with every fan whose series offers it.
    if (const std::optional<QSqlRecord> rotation = RotationOption(db, blower))
        w.line(QStringLiteral("OPTION"), rotation->value(QStringLiteral("Part Number")).toString(),
            rotation->value(QStringLiteral("Description")).toString(), UsPrice(*rotation), fan.quantity,
            kNoWeight, kNoWeight);
    return { blower, hp };
}

void OptionLine(ProjectWriter& w, const QSqlRecord& blower, const QString& basePart, double quantity,
    const QString& frame = QString())
{
    const QSqlRecord o = FanOption(QStringLiteral("Demo projects"), w.db(), blower, basePart);
    PriceRow more;
    if (!frame.isEmpty())
        more.append({ "Frame", frame });
    w.line(QStringLiteral("OPTION"), o.value(QStringLiteral("Reference")).toString(),
        o.value(QStringLiteral("Description")).toString(), UsPrice(o), quantity, Number(o, "Net Weight"),
        Number(o, "Ship Weight"), more);
}

void PartLine(ProjectWriter& w, const QString& partNumber, double quantity)
{
    const QSqlRecord p = Part(w.db(), partNumber);
    w.line(QStringLiteral("PART"), partNumber, p.value(QStringLiteral("Description")).toString(), UsPrice(p),
        quantity, Number(p, "Net Weight"), Number(p, "Ship Weight"));
}

// ---- the projects ----

struct Customer {
    QString company, street, city, prov, postal, country, contact, phone, fax, email;
    QString projectNumber, projectName, location, engineer, architect, preparedBy;
};

QString PhoneText(const QString& digits)
{
    if (digits.size() != 10)
        return digits;
    return QStringLiteral("(%1) %2-%3").arg(digits.left(3), digits.mid(3, 3), digits.mid(6));
}

// A card's block as the project card writes it into the contractor and submitted-by fields.
QString CardBlock(const QString& name, const QString& street, const QString& city, const QString& prov,
    const QString& postal, const QString& country, const QString& contact, const QString& phone,
    const QString& fax)
{
    QStringList lines { name, street };
    if (!city.isEmpty()) {
        QString line = city;
        if (!prov.isEmpty())
            line += QStringLiteral(", ") + prov;
        if (!postal.isEmpty())
            line += QLatin1Char(' ') + postal;
        if (!country.isEmpty())
            line += QStringLiteral("  ") + country;
        lines << line;
    }
    if (!contact.isEmpty())
        lines << QString() << contact;
    if (!phone.isEmpty() || !fax.isEmpty()) {
        QString line;
        if (!phone.isEmpty())
            line = QStringLiteral("Phone: ") + PhoneText(phone);
        if (!fax.isEmpty())
            line += QStringLiteral("  Fax: ") + PhoneText(fax);
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The sender block of the order, from the user's company card, as a new project gets it.
QString OrderFrom(const CompanyCard& c)
{
    QString text = c.contact + QStringLiteral("\r\n") + c.name + QStringLiteral("\r\n") + c.street
        + QStringLiteral("\r\n") + c.city + QLatin1Char(' ') + c.prov + QStringLiteral("  ") + c.postal
        + QStringLiteral("  ") + c.country;
    if (!c.phone.isEmpty() || !c.fax.isEmpty()) {
        text += QStringLiteral("\r\n\r\n");
        if (!c.phone.isEmpty())
            text += QStringLiteral("Phone: ") + c.phone + QStringLiteral("\r\n    ");
        if (!c.fax.isEmpty())
            text += QStringLiteral("Fax: ") + c.fax + QLatin1Char('\t');
    }
    return text;
}

struct ProjectSpec {
    QString reference;
    Customer customer;
    Basis basis;
    QString terms;
    QString freightTerms;
    Currency freight;
    int validDays = 30;
    bool active = true;
    QDateTime created;
    QString shipTo;
    QString shipVia;
    QString purchaseOrder;
    QString instructions;
    QString quotationNotes;
};

qint64 InsertProject(platform::SqlDatabase& db, const ProjectSpec& p)
{
    const CompanyCard& own = DemoCompany();
    const Customer& c = p.customer;
    PriceRowWriter orders(db, QStringLiteral("Orders"));
    orders.insert({ { "Reference", p.reference }, { "Date", p.created }, { "Order Created", p.created },
        { "Ship By Date", p.created.date().addDays(42) }, { "Ship After Date", p.created.date().addDays(28) },
        { "Active", YesNo(p.active) }, { "System", YesNo(false) }, { "Multiplier", p.basis.multiplier },
        { "Mark Up", p.basis.markUp }, { "MarkUp Method", p.basis.method }, { "Valid Days", p.validDays },
        { "Terms", p.terms }, { "Freight Notes", p.freightTerms }, { "Freight", Money(p.freight) },
        { "Motor 1725", YesNo(true) }, { "Motor 60 Cycle", YesNo(true) }, { "Order From", OrderFrom(own) },
        { "Ship To", p.shipTo }, { "Ship Via", p.shipVia }, { "Purchase Order", p.purchaseOrder },
        { "Other Instructions", p.instructions }, { "Company", c.company },
        { "Contact", QStringLiteral("%1, %2").arg(c.contact, c.email) }, { "Project Name", c.projectName },
        { "Project Number", c.projectNumber }, { "Location", c.location }, { "Engineer", c.engineer },
        { "Architect", c.architect },
        { "Contractor",
            CardBlock(c.company, c.street, c.city, c.prov, c.postal, c.country, c.contact, c.phone, c.fax) },
        { "Submitted By",
            CardBlock(own.name, own.street, own.city, own.prov, own.postal, own.country, c.preparedBy,
                own.phone, own.fax) },
        { "Quotation Notes", p.quotationNotes } });
    return db.lastInsertId();
}

Customer GreatLakes()
{
    return { "Great Lakes Mechanical", "1850 Industrial Parkway", "St. Paul", "MN", "55108", "USA",
        "Mike Kowalski", "6515550187", "6515550188", "mkowalski@greatlakes-mech.example.com", "Q24-0117",
        "Riverside Medical Clinic", "Rochester, MN", "Barr & Lund Engineers", "Lindqvist Architects",
        "Dana Whitfield" };
}

Customer PrairieSheetMetal()
{
    return { "Prairie Sheet Metal Inc.", "77 Commerce Street", "Fargo", "ND", "58102", "USA", "Sandra Olsen",
        "7015550123", "7015550124", "sandra.olsen@prairiesheetmetal.example.com", "Q24-0123",
        "Westgate Middle School", "West Fargo, ND", "Dakota Building Engineers", "Halvorsen Design Group",
        "Chris Nakamura" };
}

Customer TwinPorts()
{
    return { "Twin Ports HVAC", "410 Harbor Road", "Duluth", "MN", "55802", "USA", "Tom Reilly", "2185550166",
        "", "treilly@twinportshvac.example.com", "Q24-0131", "Lakewalk Hotel Kitchen", "Duluth, MN",
        "North Shore MEP", "", "Dana Whitfield" };
}

Customer BadgerState()
{
    return { "Badger State Air Balance", "3120 University Avenue", "Madison", "WI", "53705", "USA",
        "Angela Brandt", "6085550199", "6085550198", "abrandt@badgerstateair.example.com", "Q24-0140",
        "Capitol Square Offices", "Madison, WI", "Four Lakes Engineering", "Studio Meyer Architects",
        "Jordan Ellis" };
}

QString ModelOf(platform::SqlDatabase& db, const QString& series, double wheel)
{
    return Blower(db, series, wheel).value(QStringLiteral("Model")).toString();
}

void WriteClinic(platform::SqlDatabase& db)
{
    ProjectSpec p { kProjectClinic, GreatLakes(), { 52, 30, 0 },
        QStringLiteral("Net 30 days from invoice date"), QStringLiteral("Plus Freight"),
        Currency::fromDouble(425), 30, true, QDateTime(QDate(2026, 11, 18), QTime(10, 42)),
        QStringLiteral(
            "Riverside Medical Clinic - Receiving\r\n2140 Riverside Drive NE\r\nRochester, MN 55906"),
        QStringLiteral("Prairie Freightways, liftgate"), QStringLiteral("GLM-24-0871"),
        QStringLiteral("Call Mike Kowalski (651) 555-0187 one day before delivery."),
        QStringLiteral("Prices firm for 30 days. Motors premium efficiency TEFC. Excludes starters, wiring, "
                       "installation and balancing.") };
    const qint64 id = InsertProject(db, p);
    ProjectWriter w(db, id, p.basis);

    // Two plenum supply fans in the air handler, each on its own variable-frequency drive and
    // on eight spring mounts: two sets of four isolators per fan.
    w.group(1);
    FanSpec supply { ModelOf(db, QStringLiteral("XQJ-AF"), 24), 2, QStringLiteral("SF-1A, SF-1B"),
        Rate(ModelOf(db, QStringLiteral("XQJ-AF"), 24), 6000, 2.5) };
    const PricedFan plenum = BeltDriveFan(w, supply, true);
    OptionLine(w, plenum.blower, QStringLiteral("ISOS"), 4);
    OptionLine(w, plenum.blower, QStringLiteral("IG"), 2);
    const QSqlRecord vfd = Vfd(db, QStringLiteral("Norvane"), plenum.motorHp, 460);
    w.line(QStringLiteral("VFD"), vfd.value(QStringLiteral("Part Number")).toString(),
        QStringLiteral("Norvane"), UsPrice(vfd), 2, kNoWeight, kNoWeight);
    w.line(QStringLiteral("USER"), QStringLiteral("SEIS-CERT"),
        QStringLiteral("Seismic restraint certification, stamped calculations"), Currency::fromDouble(275), 2,
        kNoWeight, kNoWeight);

    // The general exhaust: a utility set, upblast, turning clockwise.
    w.group(2);
    FanSpec exhaust { ModelOf(db, QStringLiteral("GK"), 20), 1, QStringLiteral("EF-1"),
        Rate(ModelOf(db, QStringLiteral("GK"), 20), 4200, 1.5), QStringLiteral("UBD CW") };
    const QSqlRecord utility = BeltDriveFan(w, exhaust, true).blower;
    OptionLine(w, utility, QStringLiteral("DP"), 1, exhaust.rotation);
    OptionLine(w, utility, QStringLiteral("WC"), 1);
    OptionLine(w, utility, QStringLiteral("DRN"), 1);

    // Group 3 was a second exhaust set that the engineer deleted; its number stays unused.
    w.group(4);
    FanSpec returns { ModelOf(db, QStringLiteral("785"), 18), 3, QStringLiteral("RF-1 to RF-3"),
        Rate(ModelOf(db, QStringLiteral("785"), 18), 4000, 1.0) };
    returns.motorType = "ODP";
    const QSqlRecord inlineFan = BeltDriveFan(w, returns, false).blower;
    PartLine(w, QStringLiteral("HK-4S"), 3);
    OptionLine(w, inlineFan, QStringLiteral("AD"), 3);
    w.storeTotals(p.freight);
}

void WriteSchool(platform::SqlDatabase& db)
{
    ProjectSpec p { kProjectSchool, PrairieSheetMetal(), { 48, 25, kMarkUpMethodB },
        QStringLiteral("2% 10th, net 30"), QStringLiteral("Freight Allowed"), Currency(), 60, true,
        QDateTime(QDate(2026, 11, 25), QTime(14, 5)),
        QStringLiteral(
            "Westgate Middle School - Loading Dock\r\n900 Westgate Boulevard\r\nWest Fargo, ND 58078"),
        QStringLiteral("Best way"), QString(),
        QStringLiteral("Deliver to the school's loading dock, 7 am to 3 pm."),
        QStringLiteral("Roof exhausters with factory-mounted disconnect. Duty of AHU-3 to follow from the "
                       "engineer; price is for the fan as shown.") };
    const qint64 id = InsertProject(db, p);
    ProjectWriter w(db, id, p.basis);

    // Priced before the engineer gave its duty: motor and drives, but no airflow or pressure.
    w.group(1);
    FanSpec ahu { ModelOf(db, QStringLiteral("E"), 20), 1, QStringLiteral("AHU-3 SF") };
    ahu.motorType = "ODP";
    ahu.motorHp = 3;
    ahu.rotation = QStringLiteral("THD CCW");
    const QSqlRecord dwdi = BeltDriveFan(w, ahu, true).blower;
    OptionLine(w, dwdi, QStringLiteral("BG"), 1);

    // Six direct-drive roof exhausters for the washrooms; the rep typed a special unit cost.
    w.group(2);
    // A 12-1/4 in. wheel on a 1/4 HP single-phase motor.
    const QSqlRecord roof = FirstRow(db,
        QStringLiteral(
            "Select * from [Blowers] where [Series]='PX' and abs([Maximum HP]-0.25)<0.01 and [Model] "
            "like '%F1' order by abs([Wheel Size]-12.25), [Model] limit 1"),
        {}, QStringLiteral("quarter-horsepower roof exhauster"));
    const QString model = roof.value(QStringLiteral("Model")).toString();
    const DemoModel* dd = FindModel(model);
    if (!dd)
        Missing(QStringLiteral("direct-drive data of %1").arg(model));
    // What placing the fan writes from the model's direct-drive data: its top speed, its motor's
    // power as [HP], and [BHP] the bench's power (that motor) times the model's factor, which is
    // 1 for these exhausters; the phase and sound texts in the program's words.
    const int topRpm = DirectDriveTapRpms(*dd)[0];
    const double motorHp = dd->taps.motorHp;
    const Currency special = Currency::fromDouble(std::floor(w.costOf(UsPrice(roof)).toDouble() * 0.92));
    w.line(QStringLiteral("BLOWERS"), roof.value(QStringLiteral("Part Number")).toString(), model,
        UsPrice(roof), 6, Number(roof, "Net Weight"), Number(roof, "Ship Weight"),
        { { "Group Name", model }, { "Series", roof.value(QStringLiteral("Series")).toString() },
            { "Notes", roof.value(QStringLiteral("Description")).toString() },
            { "Tag", QStringLiteral("EF-2 to EF-7") }, { "Tag Quantity", 6 }, { "CFM", 700 }, { "SP", 0.375 },
            { "RPM", topRpm }, { "SE", 37.5 }, { "HP", motorHp }, { "BHP", motorHp },
            { "Calculated Motor HP", motorHp }, { "Altitude", 900 }, { "Temperature", 70 },
            { "Motor RPM", topRpm }, { "Motor Position", 0 },
            { "Shaft Diameter", DecimalText(Number(roof, "Shaft Diameter")) },
            { "Direct Drive", YesNo(true) },
            { "DD Sound", QStringLiteral("dB(A)@5 ft = %1").arg(DirectDriveDba(*dd)) },
            { "DD Motor Phase",
                dd->taps.phase1 ? QStringLiteral("Single Phase") : QStringLiteral("230/460V 3-Phase") },
            { "Hide Drives", YesNo(true) }, { "Hide Motor", YesNo(false) } },
        special);
    OptionLine(w, roof, QStringLiteral("BDD"), 6);
    OptionLine(w, roof, QStringLiteral("DS-N1-10"), 6);
    // The curb the price list lists under the fan's own model, as the workbench asks for it.
    PartLine(w,
        db.scalar(QStringLiteral("Select [Part Number] from [Part Index] where [Model]=? and "
                                 "[Part Number] like 'RC-%'"),
              { model })
            .toString(),
        6);
    w.storeTotals(p.freight);
}

void WriteKitchen(platform::SqlDatabase& db)
{
    ProjectSpec p { kProjectKitchen, TwinPorts(), { 55, 22, 0 }, QStringLiteral("Upon delivery"),
        QStringLiteral("Plus Freight"), Currency::fromDouble(180), 15, false,
        QDateTime(QDate(2026, 6, 9), QTime(8, 20)), QString(), QString(), QString(), QString(),
        QStringLiteral("Budget price for the owner's review; the kitchen hood is by others.") };
    const qint64 id = InsertProject(db, p);
    ProjectWriter w(db, id, p.basis);
    w.group(1);
    FanSpec hood { ModelOf(db, QStringLiteral("GXC"), 18), 1, QStringLiteral("KEF-1"),
        Rate(ModelOf(db, QStringLiteral("GXC"), 18), 2800, 1.25) };
    const QSqlRecord upblast = BeltDriveFan(w, hood, false).blower;
    PartLine(w, QStringLiteral("RC-M"), 1);
    OptionLine(w, upblast, QStringLiteral("DS-3R-10"), 1);
    w.storeTotals(p.freight);
}

void WriteOffices(platform::SqlDatabase& db)
{
    ProjectSpec p { kProjectOffices, BadgerState(), { 100, 15, kMarkUpMethodB },
        QStringLiteral("Cash In Advance"), QStringLiteral("Freight Allowed"), Currency(), 30, true,
        QDateTime(QDate(2026, 12, 1), QTime(16, 30)),
        QStringLiteral(
            "Capitol Square Offices, Mechanical Room B2\r\n25 West Main Street\r\nMadison, WI 53703"),
        QStringLiteral("Customer pick-up"), QStringLiteral("BSAB-3318"), QString(),
        QStringLiteral("Balancing accessories by others, supplied with the retrofit.") };
    const qint64 id = InsertProject(db, p);
    ProjectWriter w(db, id, p.basis);
    w.other(4, QStringLiteral("Motorized damper 24 x 24 in., 24 V actuator (by others)"),
        Currency::fromDouble(612), Currency::fromDouble(418.50));
    w.other(2, QStringLiteral("Sound attenuator 24 x 24 x 60 in., rectangular"), Currency::fromDouble(1240),
        Currency::fromDouble(865));
    w.other(1, QStringLiteral("Airflow measuring station, 36 x 24 in., with transmitter"),
        Currency::fromDouble(2185), Currency::fromDouble(1530.25));
    w.other(6, QStringLiteral("Balancing damper with locking quadrant, 12 in. round"),
        Currency::fromDouble(64), Currency::fromDouble(41.75));
    w.storeTotals(p.freight);
}

Customer NorthCountry()
{
    return { "North Country Refrigeration", "2200 Division Street", "St. Cloud", "MN", "56301", "USA",
        "Ruth Engstrom", "3205550142", "3205550143", "rengstrom@northcountryref.example.com", "Q24-0152", "",
        "St. Cloud, MN", "Granite City Engineering", "", "Dana Whitfield" };
}

Customer ChippewaValley()
{
    return { "Chippewa Valley Mechanical", "515 Galloway Street", "Eau Claire", "WI", "54703", "USA",
        "Luis Ortega", "7155550175", "", "lortega@chippewavalleymech.example.com", "Q24-0158", "",
        "Eau Claire, WI", "Clearwater Design Engineers", "Bridge Street Architects", "Jordan Ellis" };
}

// One project of the finder's list: a budget or early quotation that lists only the items by
// others so far (the fans follow once the engineer has the duties).
struct ListedProject {
    QString reference;
    Customer (*customer)();
    QDate day;
    QTime time;
    Basis basis;
    const char* terms;
    const char* freightTerms;
    double freight;
    bool active;
    bool temporary;
    QList<std::tuple<double, const char*, double>> items; // quantity, notes, unit cost
};

void WriteListedProject(platform::SqlDatabase& db, const ListedProject& p)
{
    // A listed project has no shipping, order or notes texts of its own.
    ProjectSpec project { p.reference, p.customer(), p.basis, QLatin1String(p.terms),
        QLatin1String(p.freightTerms), Currency::fromDouble(p.freight), 30, p.active,
        QDateTime(p.day, p.time), QString(), QString(), QString(), QString(), QString() };
    project.customer.projectName = p.reference.section(QStringLiteral(" - "), 0, 0);
    const qint64 id = InsertProject(db, project);
    ProjectWriter w(db, id, p.basis);
    // Others' list prices run about half again over the rep's cost.
    for (const auto& [quantity, notes, cost] : p.items)
        w.other(quantity, QLatin1String(notes), Currency::fromDouble(std::round(cost * 1.45)),
            Currency::fromDouble(cost));
    w.storeTotals(project.freight);
    if (p.temporary)
        db.execute(QStringLiteral("Update [Orders] set [System]=? where [Order ID]=?"), { YesNo(true), id });
}

const QList<ListedProject>& ListedProjects()
{
    static const QList<ListedProject> projects {
        { "Northfield Library Renovation", GreatLakes, { 2026, 6, 16 }, { 9, 12 }, { 52, 30, 0 },
            "Net 30 days from invoice date", "Plus Freight", 310, true, false,
            { { 2, "Fire/smoke damper 20 x 16 in. (by others)", 486 } } },
        { "Lakeshore Medical Office Building", TwinPorts, { 2026, 7, 8 }, { 14, 40 }, { 55, 22, 0 },
            "Upon delivery", "Plus Freight", 265, true, false,
            { { 1, "Energy recovery wheel, 8,000 CFM (by others)", 9875 },
                { 4, "Sound attenuator 30 x 24 x 48 in.", 1105 } } },
        { "Lakeshore Condominiums - Garage Exhaust", BadgerState, { 2026, 7, 29 }, { 11, 5 },
            { 100, 15, kMarkUpMethodB }, "Cash In Advance", "Freight Allowed", 0, true, false,
            { { 6, "CO/NO2 sensor with relay output", 212 }, { 1, "Garage ventilation controller", 1460 } } },
        { "Mayo Street Parking Ramp", PrairieSheetMetal, { 2026, 8, 18 }, { 8, 31 },
            { 48, 25, kMarkUpMethodB }, "2% 10th, net 30", "Freight Allowed", 0, true, false,
            { { 8, "Motorized damper 36 x 36 in., 120 V actuator", 744 } } },
        { "St. Cloud Cold Storage - Evaporator Fans", NorthCountry, { 2026, 9, 2 }, { 15, 20 }, { 52, 30, 0 },
            "Net 30 days from invoice date", "Plus Freight", 540, true, false,
            { { 12, "Heated defrost door gasket kit", 96 } } },
        { "Eau Claire Brewery Expansion", ChippewaValley, { 2026, 9, 24 }, { 10, 2 }, { 52, 30, 0 },
            "Net 30 days from invoice date", "Plus Freight", 395, true, false,
            { { 2, "Stainless steel wall louvre 48 x 36 in.", 1320 } } },
        { "Brainerd Elementary - Gym Exhaust", GreatLakes, { 2026, 10, 7 }, { 13, 15 }, { 52, 30, 0 },
            "Net 30 days from invoice date", "Plus Freight", 220, true, false,
            { { 3, "Roof curb adapter, 28 in. to 22 in.", 188 } } },
        { "Mankato Transit Garage", PrairieSheetMetal, { 2026, 10, 21 }, { 9, 48 },
            { 48, 25, kMarkUpMethodB }, "2% 10th, net 30", "Freight Allowed", 0, true, false,
            { { 4, "Infrared heater controller (by others)", 615 } } },
        { "Fargo Data Center - CRAH Fan Wall", PrairieSheetMetal, { 2026, 11, 4 }, { 16, 2 },
            { 48, 25, kMarkUpMethodB }, "2% 10th, net 30", "Freight Allowed", 0, true, false,
            { { 1, "Fan wall bulkhead and blank-off panels", 7450 },
                { 16, "Backdraft damper 24 x 24 in.", 318 } } },
        { "Duluth Harbor Hotel - Pool Dehumidification", TwinPorts, { 2026, 11, 13 }, { 11, 27 },
            { 55, 22, 0 }, "Upon delivery", "Plus Freight", 480, true, false,
            { { 1, "Coated dehumidifier coil section (by others)", 12640 } } },
        // Its reference leaves no room for " [Copy]" in the 50 characters of the column.
        { "Red Wing Riverfront Senior Living - Building C", BadgerState, { 2026, 11, 26 }, { 15, 58 },
            { 100, 15, kMarkUpMethodB }, "Cash In Advance", "Freight Allowed", 0, true, false,
            { { 3, "Kitchen hood fire suppression interlock", 540 } } },
        { "O'Hara Veterinary Clinic - Kennel Exhaust", ChippewaValley, { 2026, 12, 8 }, { 10, 44 },
            { 52, 30, 0 }, "Net 30 days from invoice date", "Plus Freight", 175, true, false,
            { { 2, "Odour control carbon filter bank", 1875 } } },
        { "Winona Warehouse - Budget (lost to competitor)", NorthCountry, { 2026, 5, 12 }, { 9, 5 },
            { 52, 30, 0 }, "Net 30 days from invoice date", "Plus Freight", 150, false, false,
            { { 10, "Wall louvre 24 x 24 in.", 142 } } },
        // A cart that was never saved under a name: the program was closed without saving it.
        { "Dec 11, 2026 4:18:52 PM", GreatLakes, { 2026, 12, 11 }, { 16, 18, 52 }, { 52, 30, 0 },
            "Net 30 days from invoice date", "Plus Freight", 90, true, true,
            { { 1, "Balancing damper 10 in. round", 38 } } },
    };
    return projects;
}

} // namespace

QStringList DemoProjectNames()
{
    return { kProjectClinic, kProjectSchool, kProjectKitchen, kProjectOffices };
}

QStringList DemoListedProjectNames()
{
    QStringList names;
    for (const ListedProject& project : ListedProjects())
        names << project.reference;
    return names;
}

int WritePriceProjects(platform::SqlDatabase& db, const DemoOptions& options)
{
    if (options.firstRun)
        return 0;
    WriteClinic(db);
    WriteSchool(db);
    WriteKitchen(db);
    WriteOffices(db);
    for (const ListedProject& project : ListedProjects())
        WriteListedProject(db, project);
    return int(DemoProjectNames().size() + DemoListedProjectNames().size());
}

QString GeneratedProjectName(int lines)
{
    return QStringLiteral("Generated project of %1 lines").arg(lines);
}

qint64 AddGeneratedProject(platform::SqlDatabase& db, int lines)
{
    if (lines < 1)
        throw std::invalid_argument("A generated project has at least one line.");
    const QVariant clinic = db.scalar(
        QStringLiteral("Select [Order ID] from [Orders] where [Reference]=?"), { QString(kProjectClinic) });
    if (!clinic.isValid())
        Missing(QStringLiteral("clinic project to generate a project from"));

    // Every column of a table but the given ones, bracketed: the schema's own names.
    auto columnsBut = [&db](const QString& table, const QStringList& skipped) {
        QStringList columns;
        for (const QString& column : db.columnNames(table))
            if (!skipped.contains(column, Qt::CaseInsensitive))
                columns << QLatin1Char('[') + column + QLatin1Char(']');
        return columns.join(QStringLiteral(", "));
    };

    const QString orderColumns = columnsBut(QStringLiteral("Orders"), { QStringLiteral("Order ID") });
    db.execute(QStringLiteral("Insert into [Orders] (%1) Select %1 from [Orders] where [Order ID]=?")
                   .arg(orderColumns),
        { clinic });
    const qint64 id = db.lastInsertId();
    db.execute(QStringLiteral("Update [Orders] set [Reference]=? where [Order ID]=?"),
        { GeneratedProjectName(lines), id });

    // The clinic's lines fan group by fan group, each group in the order its lines were added.
    QList<QList<qint64>> groups;
    QVariant lastGroup;
    for (const QSqlRecord& line :
        db.rows(QStringLiteral("Select [Order Detail ID], [Group ID] from [Order Details] "
                               "where [Order ID]=? order by [Group ID], [Order Detail ID]"),
            { clinic })) {
        if (groups.isEmpty() || line.value(1) != lastGroup)
            groups.append(QList<qint64>());
        lastGroup = line.value(1);
        groups.last().append(line.value(0).toLongLong());
    }
    if (groups.isEmpty())
        Missing(QStringLiteral("line in the clinic project"));
    const QString lineColumns = columnsBut(QStringLiteral("Order Details"),
        { QStringLiteral("Order Detail ID"), QStringLiteral("Order ID"), QStringLiteral("Group ID") });
    const QString copyLine = QStringLiteral("Insert into [Order Details] ([Order ID], [Group ID], %1) "
                                            "Select ?, ?, %1 from [Order Details] where [Order Detail ID]=?")
                                 .arg(lineColumns);
    int written = 0;
    for (int group = 1; written < lines; ++group) {
        for (qint64 line : groups[(group - 1) % groups.size()]) {
            if (written == lines)
                break;
            db.execute(copyLine, { id, group, line });
            ++written;
        }
    }

    const QString itemColumns = columnsBut(QStringLiteral("Orders - Non Tarno Items"),
        { QStringLiteral("Notes ID"), QStringLiteral("Order ID") });
    db.execute(QStringLiteral("Insert into [Orders - Non Tarno Items] ([Order ID], %1) Select ?, %1 from "
                              "[Orders - Non Tarno Items] where [Order ID]=? order by [Notes ID]")
                   .arg(itemColumns),
        { id, clinic });
    // The finder lists a project by its stored totals: they are this project's, summed from its
    // own lines as the cart sums them, not the clinic's copied with its row.
    StoreProjectTotals(db, int32_t(id));
    return id;
}

} // namespace demodata
