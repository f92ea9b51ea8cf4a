/*
 * Turns the texts of the motor lists into queries on [Motors], and a motor row into list text or
 * order-line fields; nothing here runs a query or writes a record. List texts are checked while a
 * query is built, so an unknown choice throws before there is any SQL to run. A row found by
 * either query goes to the line-fields function of its drive kind, where a null row stands for no
 * motor. The functions share no state.
 */
#include "submittals/quick_submittal_motor.h"

#include "cart/motor_query.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"

#include <QStringList>
#include <stdexcept>

namespace {

[[noreturn]] void unknownChoice(const char* what, const QString& text)
{
    throw std::invalid_argument(
        QStringLiteral("No motor %1 \"%2\" in the price list").arg(QLatin1String(what), text).toStdString());
}

QString requiredVoltageColumn(double volts, const QString& text)
{
    const QString column = MotorVoltageColumn(volts);
    if (column.isEmpty())
        unknownChoice("voltage", text);
    return column;
}

// Row columns are named without brackets here, unlike the bracketed names used in the SQL text.
bool flag(const QSqlRecord& motor, const char* column)
{
    return platform::boolOf(motor.value(QString::fromLatin1(column)));
}

QString motorTypeText(const QSqlRecord& motor)
{
    // The first flag set wins, so the order ranks the types: a row flagged both ODP Two Speed and
    // ODP is listed as "ODP 2speed".
    if (flag(motor, "Explosion Proof"))
        return QStringLiteral("Expl Proof");
    if (flag(motor, "ODP Two Speed"))
        return QStringLiteral("ODP 2speed");
    if (flag(motor, "TEFC"))
        return QStringLiteral("TEFC");
    if (flag(motor, "ODP"))
        return QStringLiteral("ODP");
    return {};
}

double priceOf(const QSqlRecord& motor, const QString& priceField)
{
    return platform::numberOf(motor.value(priceField));
}

// The name, price and quantity of a motor found, shared by both kinds of line.
void addMotorFields(QVariantMap& fields, const QSqlRecord& motor, const QString& priceField)
{
    fields.insert(QStringLiteral("Code"), platform::textOf(motor.value(QStringLiteral("Part Number"))));
    fields.insert(QStringLiteral("Item Name"), platform::textOf(motor.value(QStringLiteral("Description"))));
    fields.insert(QStringLiteral("Price"), priceOf(motor, priceField));
    fields.insert(QStringLiteral("Quantity"), 1);
}

} // namespace

QString PadRight(QString& text, int16_t width)
{
    if (text.size() < width)
        text += QString(width - text.size(), QLatin1Char(' '));
    return text;
}

QString PadLeft(QString& text, int16_t width)
{
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char(' ')));
    return text;
}

QString MotorVoltageColumn(double volts)
{
    // The match is exact, so 230 gives "[230]" while 240 or 229.5 gives an empty text.
    for (int known : { 115, 200, 208, 230, 380, 460, 575 }) {
        if (volts == known)
            return QStringLiteral("[%1]").arg(known);
    }
    return {};
}

BeltMotorVoltage BeltMotorVoltageCondition(const QString& voltsText)
{
    BeltMotorVoltage choice;
    const double value = vb::Val(voltsText);
    if (voltsText.contains(QLatin1Char('/'))) {
        QStringList columns;
        // Each part must have its column: "208/230" gives "([208] And [230])" with volts left at
        // 0, while "230/" throws because its empty last part reads as 0.
        for (const QString& part : voltsText.split(QLatin1Char('/')))
            columns << requiredVoltageColumn(vb::Val(part), voltsText);
        choice.condition = QLatin1Char('(') + columns.join(QStringLiteral(" And ")) + QLatin1Char(')');
    } else if (value > 0) {
        // A positive voltage without a column, such as 240, throws here and does not fall back to
        // 115.
        choice.condition = requiredVoltageColumn(value, voltsText);
        choice.volts = vb::CLng(value);
    } else {
        choice.volts = 115;
        choice.condition = QStringLiteral("[115]");
    }
    return choice;
}

SqlCondition BeltDriveMotorSql(const BeltMotorSearch& search)
{
    const QString typeText = search.type.isEmpty() ? QStringLiteral("ODP") : search.type;
    const QString phaseText = search.phase.isEmpty() ? QStringLiteral("1 Phase") : search.phase;
    const QString type = MotorTypeColumn(typeText);
    if (type.isEmpty())
        unknownChoice("type", typeText);
    const QString phase = MotorPhaseColumn(phaseText);
    if (phase.isEmpty())
        unknownChoice("phase", phaseText);
    const QString price = PriceColumn(search.priceField);
    if (price.isEmpty())
        unknownChoice("price column", search.priceField);

    // The placeholders are positional: the power is the first value and any frame values are added
    // after it, so a new condition must keep text and values in the same order.
    SqlCondition sql { QStringLiteral("select * from [Motors] where [HP]>=? and %1 and %2 and %3")
                           .arg(type, phase, BeltMotorVoltageCondition(search.voltsText).condition),
        { search.requiredHp } };
    const SqlCondition frame = FrameFilterSql(search.frame);
    if (!frame.isEmpty()) {
        sql.text += QStringLiteral(" and ");
        sql += frame;
    }
    sql.text += QStringLiteral(" order by [HP] ASC, %1 ASC").arg(price);
    return sql;
}

SqlCondition DirectDriveMotorSql(const DirectDriveMotorSearch& search)
{
    SqlCondition sql { QStringLiteral("Select * from [Motors] where ")
            + requiredVoltageColumn(vb::Val(search.voltageText), search.voltageText),
        {} };
    // "1725" means that neither speed flag is set, matching DirectDriveListedSpeed; "All" adds no
    // condition, and an empty text throws like any unknown one.
    if (search.speedText == QLatin1String("1200"))
        sql.text += QStringLiteral(" and [1200 RPM]");
    else if (search.speedText == QLatin1String("3600"))
        sql.text += QStringLiteral(" and [3450 RPM]");
    else if (search.speedText == QLatin1String("1725"))
        sql.text += QStringLiteral(" and not [3450 RPM] and not [1200 RPM]");
    else if (search.speedText != QLatin1String("All"))
        unknownChoice("speed", search.speedText);
    // The limit is the product as its single-precision text reads (1.1 x 2 is 2.2, not
    // 2.2000000477), so that a motor of exactly that power stays out as the list promises.
    sql.text += QStringLiteral(" and [HP]>?");
    sql.values << MotorHpParameter(search.hpFactor * search.bhp);
    // The filters are joined without a connecting word, unlike the frame filter of the belt-drive
    // query, so a non-empty one has to begin with its own "and".
    sql += search.include;
    sql += search.exclude;
    sql.text += QStringLiteral(" order by [HP]");
    return sql;
}

QString DirectDriveListedSpeed(const QSqlRecord& motor)
{
    if (flag(motor, "3450 RPM"))
        return QStringLiteral("3600");
    if (flag(motor, "1200 RPM"))
        return QStringLiteral("1200");
    return QStringLiteral("1725");
}

int16_t DirectDriveLineRpm(const QSqlRecord& motor)
{
    int16_t rpm = 1725;
    if (flag(motor, "3450 RPM"))
        rpm = 3600;
    // A separate test rather than an else, so it overrides the one before: a row with both flags
    // gives 1200 here but "3600" in DirectDriveListedSpeed.
    if (flag(motor, "1200 RPM"))
        rpm = 1200;
    return rpm;
}

QString DirectDriveMotorEntry(const QSqlRecord& motor, const QString& priceField)
{
    // Each padded part has its own variable because the pad functions take a reference and change
    // the text in place.
    QString power = vb::CStr(platform::numberOf(motor.value(QStringLiteral("HP")))) + QStringLiteral("hp");
    QString voltage = platform::textOf(motor.value(QStringLiteral("Voltage"))) + QStringLiteral("v ");
    QString frame = platform::textOf(motor.value(QStringLiteral("Frame")));
    QString type = motorTypeText(motor);
    QString part
        = QLatin1Char('[') + platform::textOf(motor.value(QStringLiteral("Part Number"))) + QLatin1Char(']');
    QString price = vb::Format(priceOf(motor, priceField), QStringLiteral("$#,##0"));
    // The widths add up to 68 characters: 7 + 4 + 5 + 13 + 5 + 10 + 13 + 5 + 6. Nothing is cut, so
    // a longer part, such as the seven characters of "$12,500", widens the line; "Expl Proof"
    // fills its ten and touches the bracket of the part number.
    return PadRight(power, 7) + DirectDriveListedSpeed(motor) + QStringLiteral("rpm  ")
        + PadRight(voltage, 13) + PadRight(frame, 5) + PadRight(type, 10) + PadRight(part, 13)
        + QStringLiteral("List ") + PadLeft(price, 6);
}

QVariantMap BeltMotorLineFields(const QSqlRecord* motor, const QString& priceField, int32_t volts,
    int16_t driveFrame, const QString& driveRpm, const QString& driveHp)
{
    QVariantMap fields;
    if (motor)
        addMotorFields(fields, *motor, priceField);
    else
        fields.insert(QStringLiteral("Code"), QStringLiteral("@"));
    // These four describe the drive and the voltage choice, not the motor row: a drive of 5 hp
    // that was given a 7.5 hp motor still records 5.
    fields.insert(QStringLiteral("Volts"), volts);
    fields.insert(QStringLiteral("Frame"), QString::number(driveFrame));
    fields.insert(QStringLiteral("RPM"), vb::CInt(vb::Val(driveRpm)));
    // The drive's power as a single holds it, stored by its seven-digit text so that 0.33 shows
    // as 0.33 in the bound box.
    fields.insert(QStringLiteral("HP"), MotorHpParameter(vb::Sng(vb::Val(driveHp))));
    return fields;
}

QVariantMap DirectDriveMotorLineFields(
    const QSqlRecord* motor, const QString& priceField, const QString& voltageText)
{
    QVariantMap fields;
    // There is no drive result to fall back on as in the belt line, so the electrical fields are
    // reset rather than left with an earlier motor's figures.
    if (!motor) {
        fields.insert(QStringLiteral("Code"), QStringLiteral("@"));
        fields.insert(QStringLiteral("Volts"), 0);
        fields.insert(QStringLiteral("Frame"), QString(QLatin1String("")));
        fields.insert(QStringLiteral("RPM"), 0);
        fields.insert(QStringLiteral("HP"), 0);
        return fields;
    }
    addMotorFields(fields, *motor, priceField);
    fields.insert(QStringLiteral("Volts"), vb::CLng(vb::Val(voltageText)));
    fields.insert(QStringLiteral("Frame"), platform::textOf(motor->value(QStringLiteral("Frame"))));
    fields.insert(QStringLiteral("RPM"), DirectDriveLineRpm(*motor));
    fields.insert(QStringLiteral("HP"), platform::numberOf(motor->value(QStringLiteral("HP"))));
    return fields;
}
