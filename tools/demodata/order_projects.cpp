#include "demodata/order_projects.h"

#include "demodata/catalogue_tables.h"
#include "demodata/price_rows.h"
#include "demodata/rotation_option.h"

#include "platform/sql_database.h"
#include "shell/money.h"

#include <QDateTime>
#include <QSqlRecord>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace demodata {
namespace {

QList<QSqlRecord> Rows(
    platform::SqlDatabase& db, const QString& sql, const QVariantList& values, int least, const QString& what)
{
    const QList<QSqlRecord> rows = db.rows(sql, values);
    if (rows.size() < least) {
        throw std::runtime_error(
            QStringLiteral("Order demo project: the price catalogue has no %1.").arg(what).toStdString());
    }
    return rows;
}

double Number(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toDouble();
}
QString Text(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toString();
}

class OrderWriter {
public:
    explicit OrderWriter(platform::SqlDatabase& db)
        : mDb(db)
        , mLines(db, QStringLiteral("Order Details"))
    {
        const CompanyCard& own = DemoCompany();
        const QDateTime created(QDate(2026, 11, 18), QTime(10, 20));
        PriceRowWriter orders(db, QStringLiteral("Orders"));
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
        mOrderId = db.lastInsertId();
    }

    void line(int group, const QString& type, const QString& code, const QString& name, double price,
        double quantity, const PriceRow& more = {})
    {
        const Currency list = Currency::fromDouble(price);
        const Currency cost = RoundToCents(Currency::fromDouble(list.toDouble() * double(0.48f)));
        PriceRow row { { "Order ID", mOrderId }, { "Group ID", group }, { "Type", type }, { "Code", code },
            { "Item Name", name }, { "Quantity", quantity }, { "Price", Money(list) },
            { "Cost", Money(cost) }, { "Quote", Money(ApplyMarkUp(cost, 0.25f, 0)) },
            { "Extended", Money(Currency::fromDouble(list.toDouble() * quantity)) } };
        row += more;
        mLines.insert(row);
        mList += Currency::fromDouble(quantity * list.toDouble());
        mCost += Currency::fromDouble(quantity * cost.toDouble());
        mQuote += Currency::fromDouble(quantity * ApplyMarkUp(cost, 0.25f, 0).toDouble());
    }

    void fan(int group, const QSqlRecord& blower, const QString& tag, int quantity, const PriceRow& more)
    {
        PriceRow row { { "Series", Text(blower, "Series") }, { "Tag", tag },
            { "Group Name", Text(blower, "Model") }, { "Temperature", 70 }, { "Altitude", 0 },
            { "Motor RPM", 1725 }, { "Direct Drive", YesNo(false) }, { "Hide Drives", YesNo(false) },
            { "Hide Motor", YesNo(false) }, { "Unit Weight", Number(blower, "Net Weight") },
            { "Ship Weight", Number(blower, "Ship Weight") } };
        row += more;
        // What the workbench stores beside a rated duty: the efficiency of that duty and the
        // tag count of a line for several fans.
        const auto value = [&row](const char* column) {
            for (const auto& entry : row) {
                if (entry.first == QLatin1String(column))
                    return entry.second.toDouble();
            }
            return 0.0;
        };
        if (value("BHP") > 0)
            row += { QStringLiteral("SE"),
                std::round(value("CFM") * value("SP") / (6356 * value("BHP")) * 1000) / 10 };
        row += { QStringLiteral("Tag Quantity"), quantity > 1 ? quantity : 0 };
        line(group, QStringLiteral("BLOWERS"), Text(blower, "Part Number"), Text(blower, "Model"),
            Number(blower, "US Price"), quantity, row);
    }

    void motor(int group, const QString& code, const QString& name, double price, int quantity, int volts)
    {
        line(group, QStringLiteral("MOTORS"), code, name, price, quantity,
            { { "Volts", volts }, { "RPM", 1725 } });
    }

    // Options offered for the series, as the cart stores them: [Code] holds the index reference.
    void options(int group, const QString& series, int count, int quantity, const QString& frame = {})
    {
        const QList<QSqlRecord> rows = Rows(mDb,
            QStringLiteral("Select x.*, o.[Description] from [Option Index] x join [Options] o on "
                           "o.[Part Number]=x.[Part Number] where x.[Series]=? and o.[Description] not like "
                           "'%Discharge Position%' "
                           "group by x.[Reference] order by x.[Reference] limit ?"),
            { series, count }, count, QStringLiteral("%1 options of series %2").arg(count).arg(series));
        for (int i = 0; i < rows.size(); ++i) {
            PriceRow more { { "Series", series } };
            if (i == 0 && !frame.isEmpty())
                more += { QStringLiteral("Frame"), frame };
            line(group, QStringLiteral("OPTION"), Text(rows[i], "Reference"), Text(rows[i], "Description"),
                Number(rows[i], "US Price"), quantity, more);
        }
    }

    // The rotation option, which the workbench stores with every fan whose series offers it.
    void rotation(int group, const QSqlRecord& blower, int quantity)
    {
        if (const std::optional<QSqlRecord> row = RotationOption(mDb, blower))
            line(group, QStringLiteral("OPTION"), Text(*row, "Part Number"), Text(*row, "Description"),
                Number(*row, "US Price"), quantity, { { "Series", Text(blower, "Series") } });
    }

    void storeTotals()
    {
        mDb.execute(QStringLiteral("Update [Orders] set [Tarno List]=?, [Tarno Cost]=?, [Tarno Quote]=?, "
                                   "[Non Tarno Cost]=0, [Non Tarno Quote]=0, [Total Cost]=?, [Total Quote]=? "
                                   "where [Order ID]=?"),
            { Money(mList), Money(mCost), Money(mQuote), Money(mCost), Money(mQuote), mOrderId });
    }

private:
    platform::SqlDatabase& mDb;
    PriceRowWriter mLines;
    qint64 mOrderId = 0;
    Currency mList, mCost, mQuote;
};

} // namespace

QStringList OrderProjectNames()
{
    return { QString::fromLatin1(kOrderFormsProject) };
}

void WriteOrderProjects(platform::SqlDatabase& db)
{
    const QList<QSqlRecord> blowers = Rows(db,
        QStringLiteral("Select * from [Blowers] where [Series] in (Select [Series] from [Option Index] group "
                       "by [Series] "
                       "having count(distinct [Reference])>=3) and [US Price]>0 order by [Series], [Wheel "
                       "Size] limit 40"),
        {}, 4, QStringLiteral("four priced blowers with options"));
    // Motors the workbench can restore for each fan: four-pole TEFC 460 V within the blower's range;
    // none when the range stops short of the duty.
    const auto motorFor = [&db](const QSqlRecord& blower, double bhp) -> std::optional<QSqlRecord> {
        const QList<QSqlRecord> motors = db.rows(
            QStringLiteral(
                "Select * from [Motors] where [HP]>=? and [HP]>=? and [HP]<=max(?, ?) and [TEFC] and "
                "[3 Phase] and [460] and not [Trivoltage] and not [3450 RPM] and not [1200 RPM] "
                "order by [HP], [US Price] limit 1"),
            { bhp * 1.15, Number(blower, "Minimum HP"), Number(blower, "Minimum HP"),
                Number(blower, "Maximum HP") });
        if (motors.isEmpty())
            return std::nullopt;
        return motors.first();
    };
    // The fan at a place in the list, or the nearest one after it (then before it) that carries
    // the duty's motor: a larger maker's list holds more models of each size, so a place may fall
    // on a smaller wheel than the demo's.
    struct FanChoice {
        QSqlRecord blower;
        QSqlRecord motor;
    };
    const auto fanAt = [&](qsizetype place, double bhp) {
        for (qsizetype step = 0; step < blowers.size(); ++step) {
            for (const qsizetype i : { place + step, place - step }) {
                if (i < 0 || i >= blowers.size())
                    continue;
                if (const std::optional<QSqlRecord> motor = motorFor(blowers[i], bhp))
                    return FanChoice { blowers[i], *motor };
            }
        }
        throw std::runtime_error(
            QStringLiteral("Order demo project: the price catalogue has no blower with a motor for %1 BHP.")
                .arg(bhp)
                .toStdString());
    };
    const FanChoice smallFan = fanAt(0, 0.62);
    const FanChoice mediumFan = fanAt(blowers.size() / 3, 2.1);
    const FanChoice largeFan = fanAt(2 * blowers.size() / 3, 3.4);
    const FanChoice lastFan = fanAt(blowers.size() - 1, 1.6);
    const QSqlRecord& small = smallFan.blower;
    const QSqlRecord& medium = mediumFan.blower;
    const QSqlRecord& large = largeFan.blower;
    const QSqlRecord& last = lastFan.blower;
    const QList<QSqlRecord> parts
        = Rows(db, QStringLiteral("Select * from [Parts] where [US Price]>0 limit 16"), {}, 16,
            QStringLiteral("16 priced parts"));

    OrderWriter order(db);
    order.fan(1, small, QStringLiteral("SF-1, SF-2"), 2,
        { { "Notes", Text(small, "Model") }, { "CFM", 2400 }, { "SP", 0.75 }, { "RPM", 1120 },
            { "BHP", 0.62 }, { "HP", 0.62 }, { "Motor Position", 1 },
            { "Motor Pulley", QStringLiteral("1VL40 x 5/8 Motor Sheave\\MS-1VL40-58") },
            { "Blower Pulley", QStringLiteral("AK64 x 1 Blower Sheave \\ BS-AK64-100") },
            { "Bushing", QStringLiteral("Not Used") }, { "Belt", QStringLiteral("A41 V-Belt") },
            { "Platform", QStringLiteral("PLT-S1") },
            { "User Notes",
                QStringLiteral("Supply fans for the parkade make-up air; spring isolators by others.") } });
    const QSqlRecord& motor1 = smallFan.motor;
    order.motor(
        1, Text(motor1, "Part Number"), Text(motor1, "Description"), Number(motor1, "US Price"), 2, 460);
    order.line(1, QStringLiteral("DRIVES"), QStringLiteral("MS-1VL40-58"),
        QStringLiteral("Motor Sheave 1VL40"), 38, 2);
    order.line(1, QStringLiteral("DRIVES"), QStringLiteral("BS-AK64-100"),
        QStringLiteral("Blower Sheave AK64"), 64, 2);
    order.line(1, QStringLiteral("DRIVES"), QStringLiteral("A41"), QStringLiteral("V-Belt A41"), 14, 2);
    order.rotation(1, small, 2);
    order.options(1, Text(small, "Series"), 2, 2, QStringLiteral("Arrangement 10, CW Top Horizontal"));

    order.fan(2, medium, QStringLiteral("EF-3"), 1,
        { { "Notes", QStringLiteral("Clockwise, upblast discharge") }, { "CFM", 5200 }, { "SP", 1.5 },
            { "RPM", 980 }, { "BHP", 2.1 }, { "HP", 2.1 }, { "Turns Open", 2.5 },
            { "Motor Pulley", QStringLiteral("2BK55 Motor Sheave\\MS-2BK55") },
            { "Blower Pulley", QStringLiteral("2B5V110 Blower Sheave\\BS-2B5V110") },
            { "Bushing", QStringLiteral("SK Bushing 1-3/16\\BU-SK-1316") },
            { "Belt", QStringLiteral("BX48\\BLT-BX48") }, { "Platform", QStringLiteral("PLT-M2") } });
    const QSqlRecord& motor2 = mediumFan.motor;
    order.motor(2, Text(motor2, "Part Number"), Text(motor2, "Description"), 0, 1, 460);
    order.line(2, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"), 0, 1);
    order.rotation(2, medium, 1);
    order.options(2, Text(medium, "Series"), 3, 1);

    order.fan(3, large, QStringLiteral("RF-1"), 1,
        { { "Notes", QString() }, { "CFM", 8400 }, { "SP", 1.25 }, { "RPM", 760 }, { "BHP", 3.4 },
            { "HP", 3.4 }, { "Turns Open", 3 }, { "Motor Position", 2 },
            { "Motor Pulley", QStringLiteral("NOT USED") }, { "Blower Pulley", QStringLiteral("not used") },
            { "Bushing", QStringLiteral("not used") }, { "Belt", QStringLiteral("not used") },
            { "Platform", QStringLiteral("PLT-L3") } });
    const QSqlRecord& motor3 = largeFan.motor;
    order.motor(
        3, Text(motor3, "Part Number"), Text(motor3, "Description"), Number(motor3, "US Price"), 1, 460);
    order.line(3, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"), 240, 1);
    order.rotation(3, large, 1);

    order.fan(4, last, QStringLiteral("GEF-1"), 1,
        { { "Notes", QStringLiteral("Garage exhaust, spark-resistant AMCA B") }, { "CFM", 6000 },
            { "SP", 0.875 }, { "RPM", 850 }, { "BHP", 1.6 }, { "HP", 1.6 },
            { "Platform", QStringLiteral("PLT-L4") } });
    const QSqlRecord& motor4 = lastFan.motor;
    order.motor(
        4, Text(motor4, "Part Number"), Text(motor4, "Description"), Number(motor4, "US Price"), 1, 460);
    order.line(4, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"), 210, 1);
    order.rotation(4, last, 1);
    for (const QSqlRecord& part : parts)
        order.line(4, QStringLiteral("PART"), Text(part, "Part Number"), Text(part, "Description"),
            Number(part, "US Price"), 1);
    order.storeTotals();
}

} // namespace demodata
