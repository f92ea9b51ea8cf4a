#include "cart/core/bench_take_over.h"

#include "cart/motor_query.h"
#include "cart/take_over.h"
#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"

#include <QList>
#include <QPair>
#include <QSqlRecord>

#include <optional>
#include <stdexcept>

namespace {

QVariant Column(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column));
}

// A column as text: Null gives the empty text, a number its shortest text.
QString TextColumn(const QSqlRecord& row, const char* column)
{
    const QVariant value = Column(row, column);
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return TransferNumberText(value.toDouble());
    return value.toString();
}

double NumberColumn(const QSqlRecord& row, const char* column)
{
    return vb::Val(TextColumn(row, column));
}

void AddBenchLine(platform::SqlDatabase& db, const QList<QPair<const char*, QVariant>>& columns)
{
    QList<std::pair<QString, QVariant>> fields;
    for (const auto& [name, value] : columns)
        fields.append({ QLatin1String(name), value });
    db.insertRow(QStringLiteral("Group Cursor"), fields);
}

// The first catalogue motor the search finds, trying its queries in turn. A query the price
// database fails is no answer that the catalogue has no such motor: it ends the take-over, named,
// rather than leaving the fan on the bench without the motor it was handed over with.
std::optional<QSqlRecord> FindTransferMotor(platform::SqlDatabase& db, const TransferMotorSearch& search)
{
    for (const SqlCondition& query : TransferMotorQueries(search)) {
        if (query.isEmpty())
            continue;
        QList<QSqlRecord> motors;
        try {
            motors = db.rows(query.text, query.values);
        } catch (const std::exception& error) {
            throw platform::DbError(MotorSearchFailedText(platform::ErrorText(error)));
        }
        if (!motors.isEmpty())
            return motors.first();
    }
    return std::nullopt;
}

void TakeOver(platform::SqlDatabase& db, const TakeOverInput& input, TakeOverResult& result)
{
    // The transfer row, its duty (Single columns) as the selection window showed it.
    const QList<QSqlRecord> transfers = db.rowsAsShown(
        QStringLiteral("Select * from [Zephal Transfer] where [Trans Id]=?"), { input.transferId });
    result.transferRead = true;
    result.hasTransfer = !transfers.isEmpty();
    const QSqlRecord transfer = result.hasTransfer ? transfers.first() : QSqlRecord();
    BenchMotor& motor = result.motor;
    if (result.hasTransfer) {
        result.suggestedMotorHp = NumberColumn(transfer, "Motor HP");
        motor.hp = float(result.suggestedMotorHp);
        // A hand-over without its model is broken: the load reports it and ends.
        if (Column(transfer, "Model").isNull())
            throw platform::DbError(QStringLiteral(
                "The fan handed over to the cart ([Zephal Transfer], [Trans Id] %1) has no [Model].")
                                        .arg(input.transferId));
        result.model = Column(transfer, "Model").toString();
        motor.type = TextColumn(transfer, "Motor Type");
        motor.volts = vb::CInt(NumberColumn(transfer, "Motor Volts"));
        motor.phase = TextColumn(transfer, "Motor Phase");
        motor.frame = vb::CInt(NumberColumn(transfer, "Frame"));
        motor.rpm = vb::CInt(NumberColumn(transfer, "Motor RPM"));
    }
    const QString& model = result.model;

    // The model's catalogue row: of the handed-over shaft when the catalogue lists it.
    QList<QSqlRecord> blowers;
    const double shaft = result.hasTransfer ? NumberColumn(transfer, "Shaft Diameter") : 0;
    if (shaft > 0)
        blowers = db.rows(
            QStringLiteral("select * from [Blowers] where model=? and [Shaft Diameter]=? order by rowid"),
            { model, shaft });
    if (blowers.isEmpty())
        blowers = db.rows(QStringLiteral("select * from [Blowers] where model=? order by rowid"), { model });
    result.blowerId = blowers.isEmpty() ? 0 : Column(blowers.first(), "Blower ID").toInt();

    // The blower line, with the required motor HP, the duty, the drive and the rotation.
    if (!blowers.isEmpty()) {
        const QSqlRecord& blower = blowers.first();
        const QVariant price = blower.value(input.priceField);
        const float fanHp = float(NumberColumn(transfer, "HP"));
        if (fanHp > motor.hp)
            motor.hp = fanHp;
        const float minimumHp = float(NumberColumn(blower, "Minimum HP"));
        if (minimumHp > motor.hp)
            motor.hp = minimumHp;

        BenchDriveTexts& drive = result.drive;
        drive.belt = TextColumn(transfer, "Belt");
        drive.motorPulley = TextColumn(transfer, "Motor Pulley");
        drive.platform = TextColumn(transfer, "Platform");
        drive.blowerPulley = TextColumn(transfer, "Blower Pulley");
        drive.frame = TextColumn(transfer, "Frame");
        drive.bushing = TextColumn(transfer, "Bushing");
        drive.motorPosition = TextColumn(transfer, "Position");
        drive.turnsOpen = TextColumn(transfer, "Turns Open");
        drive.motorRpm = TextColumn(transfer, "Motor RPM");
        result.shaftDiameter = float(shaft);

        result.duty = { TransferNumberText(NumberColumn(transfer, "CFM")),
            TransferNumberText(NumberColumn(transfer, "RPM")),
            TransferNumberText(NumberColumn(transfer, "SP")),
            TransferNumberText(NumberColumn(transfer, "HP")),
            TransferNumberText(NumberColumn(transfer, "SE")) };
        result.dutySet = true;

        AddBenchLine(db,
            { { "Code", Column(blower, "Part Number") }, { "Type", QStringLiteral("BLOWERS") },
                { "Item Name", Column(blower, "Model") }, { "Price", price }, { "Quantity", 1 },
                { "Extended", price }, { "Order Id", input.orderId },
                { "CFM", NumberColumn(transfer, "CFM") }, { "RPM", vb::CInt(NumberColumn(transfer, "RPM")) },
                { "SP", NumberColumn(transfer, "SP") }, { "HP", NumberColumn(transfer, "HP") },
                { "SE", NumberColumn(transfer, "SE") },
                { "Frame", TransferNumberText(NumberColumn(transfer, "Frame")) },
                { "Shaft Diameter", NumberColumn(transfer, "Shaft Diameter") },
                { "Notes",
                    (TextColumn(transfer, "Discharge") + QLatin1Char(' ') + TextColumn(transfer, "Rotation"))
                        .trimmed() } });
        result.blowerLineWritten = true;
    }

    // The fan's motor, when the preference carries it over. A search the database fails, or a
    // motor found whose bench line cannot be stored, fails the take-over. Without a hand-over row
    // there is no fan whose motor to carry: the motor variables hold only what an earlier
    // hand-over left, and a motor searched from them would sit on an empty bench, priced and
    // copied as if it were a fan.
    if (input.carryMotor && result.hasTransfer) {
        TransferMotorSearch search;
        if (motor.frame == 56 && input.selectionBhp <= 2) {
            search.frame = FrameFilterSql(56);
        } else {
            motor.frame = FrameForRequiredHp(motor.hp);
            search.frame = FrameFilterSql(motor.frame);
        }
        if (motor.phase.isEmpty())
            motor.phase = QStringLiteral("1 Phase");
        if (motor.volts == 0)
            motor.volts = 115;
        if (motor.rpm == 0)
            motor.rpm = 1750;
        if (motor.type.isEmpty())
            motor.type = input.defaultMotorType;
        search.hp = motor.hp;
        search.type = motor.type;
        search.phase = motor.phase;
        search.volts = motor.volts;
        search.rpm = motor.rpm;
        if (const std::optional<QSqlRecord> found = FindTransferMotor(db, search)) {
            const QVariant price = found->value(input.priceField);
            AddBenchLine(db,
                { { "Code", Column(*found, "Part Number") }, { "Type", QStringLiteral("MOTORS") },
                    { "Item Name", Column(*found, "Description") }, { "Price", price }, { "Quantity", 1 },
                    { "Extended", price }, { "Volts", motor.volts },
                    { "Frame", QString::number(motor.frame) }, { "RPM", motor.rpm },
                    { "Order Id", input.orderId } });
            result.motorLineWritten = true;
        }
    }

    // The hand-over is used up, whether or not its model can be priced.
    if (result.hasTransfer)
        db.execute(QStringLiteral("delete from [Zephal Transfer] where [Trans Id]=?"), { input.transferId });
}

} // namespace

QString MotorSearchFailedText(const QString& error)
{
    return QStringLiteral("The motor of the fan handed over to the cart could not be looked up in the "
                          "price list's motor table [Motors], so the fan was not placed on the "
                          "workbench:\n\n")
        + error;
}

QString TransferNumberText(double value)
{
    return double(float(value)) == value ? vb::CStrSingle(float(value)) : vb::CStr(value);
}

TakeOverResult TakeOverTransfer(platform::SqlDatabase& db, const TakeOverInput& input)
{
    TakeOverResult result;
    result.suggestedMotorHp = input.suggestedMotorHp;
    result.motor = input.motor;
    result.drive = input.drive;
    result.shaftDiameter = input.shaftDiameter;
    try {
        TakeOver(db, input, result);
    } catch (...) {
        result.failure = std::current_exception();
    }
    return result;
}

TakeOverSeries SeriesOfBlower(platform::SqlDatabase& db, int32_t blowerId)
{
    const QList<QSqlRecord> chosen
        = db.rows(QStringLiteral("Select * from [Blowers] where [Blower ID]=?"), { blowerId });
    if (chosen.isEmpty())
        return {};
    return { true, TextColumn(chosen.first(), "Series") };
}
