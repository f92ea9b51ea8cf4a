#pragma once
// The motor of a quick submittal, without the window: the queries on [Motors] that choose a
// belt-drive motor for the drive result or list the direct-drive motors of the plenum series,
// the fixed-pitch text of a direct-drive list entry, and the fields each choice writes into the
// order's MOTORS line.
//
// Column names come only from fixed lists (a list text that is not one of them throws
// std::invalid_argument); powers and codes are bound values.

#include "cart/cart_services.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <cstdint>

// Blanks appended (PadRight) or put in front (PadLeft) up to the width; a text as long as the
// width or longer comes back unchanged. The padded text is also left in the argument.
QString PadRight(QString& text, int16_t width);
QString PadLeft(QString& text, int16_t width);

// "[460]" for a voltage that [Motors] has a flag column for (115, 200, 208, 230, 380, 460, 575),
// else an empty text.
QString MotorVoltageColumn(double volts);

// The voltage choice of the belt-drive motor: a single voltage ("230") needs its column and is
// recorded as that number; a multi-voltage choice ("208/230/460") needs every one of its columns
// and is recorded as 0; a text without a positive number counts as 115.
struct BeltMotorVoltage {
    int32_t volts = 0;
    QString condition;
};
BeltMotorVoltage BeltMotorVoltageCondition(const QString& voltsText);

// The search of the belt-drive motor: the drive's motor power (hp, the numeric value of its
// text), the type and phase list texts (empty counts as "ODP" and "1 Phase"), the volts list
// text, the drive's motor frame and the price column's name.
struct BeltMotorSearch {
    double requiredHp = 0;
    QString type;
    QString phase;
    QString voltsText;
    int16_t frame = 0;
    QString priceField;
};
// The query whose first row is the motor: every motor of the type, phase and voltage of at least
// the required power, of the frame's pair when the frame has one, smallest power first and,
// among equal powers, cheapest first.
SqlCondition BeltDriveMotorSql(const BeltMotorSearch& search);

// The search of the direct-drive list: the voltage list text, the speed list text ("All",
// "1725", "3600" or "1200"), the power the motor must exceed (motor factor x fan bhp, single
// precision as the two factors are held) and the series' motor filters.
struct DirectDriveMotorSearch {
    QString voltageText;
    QString speedText;
    float hpFactor = 1.1f;
    float bhp = 0;
    SqlCondition include;
    SqlCondition exclude;
};
// Every motor of the voltage and speed whose power is strictly above the needed power and that
// the filters admit, smallest power first. A motor with neither speed flag runs at 1725 rpm.
SqlCondition DirectDriveMotorSql(const DirectDriveMotorSearch& search);

// The speed a [Motors] row is listed with ("3600" wins over "1200" when both flags are set) and
// the one its MOTORS line records (1200 wins), in rpm.
QString DirectDriveListedSpeed(const QSqlRecord& motor);
int16_t DirectDriveLineRpm(const QSqlRecord& motor);

// The entry of the direct-drive list for a [Motors] row, in fixed-width columns: power, speed,
// voltage, frame, type, part number and list price ("7.5hp  1725rpm  460v         213  TEFC
// [MT318-0750]  List $1,580"). A Null price lists as $0.
QString DirectDriveMotorEntry(const QSqlRecord& motor, const QString& priceField);

// The fields of the MOTORS line besides [Order ID] and [Type]. Without a motor only the code
// "@" and the electrical fields are written; the name, price and quantity keep what the last
// motor found wrote. A Null description or price is written as empty text or 0.
//
// Belt drive: volts of the list choice; frame, speed (rpm, rounded) and power of the drive result
// (their texts as the drive screen handed them over).
QVariantMap BeltMotorLineFields(const QSqlRecord* motor, const QString& priceField, int32_t volts,
    int16_t driveFrame, const QString& driveRpm, const QString& driveHp);
// Direct drive: the voltage list text, the motor's frame, power and speed; without a motor 0,
// an empty frame, 0 rpm and 0 hp.
QVariantMap DirectDriveMotorLineFields(
    const QSqlRecord* motor, const QString& priceField, const QString& voltageText);
