#pragma once
// The motor amps reference table: approximate full-load current of a motor by horsepower,
// phase and supply voltage (values from the literature), the NEMA service factor of a
// general-purpose open drip-proof motor of that size, and the horsepower available in it.

#include <QString>
#include <QStringList>

// The entries of the three lists, in their order.
QStringList MotorHpEntries(); // "1/6" .. "50"
QStringList MotorPhaseEntries(); // "1 PHASE", "3 PHASE"
QStringList MotorVoltageEntries(); // "115 V" .. "575 V"

// The table text of a horsepower, phase and voltage entry: a typical value alone, a typical
// value padded with blanks to the row's width followed by its range, or "NO VALUE". Texts that
// are not entries give "NO VALUE".
QString MotorAmpsText(const QString& hp, const QString& phase, const QString& voltage);

// 1.35 up to 1/3 HP, 1.25 for 1/2 and 3/4 HP, 1.15 above.
double NemaServiceFactor(const QString& hp);
// The horsepower of an entry as the table multiplies it (0.1666 and 0.333 as written).
double MotorHpValue(const QString& hp);
// The boxes' texts: 14 blanks, then the factor ("###.##") or the horsepower available, whose
// picture goes by its size ("###.00" below 10, "###.0" below 20, "###" above).
QString ServiceFactorText(double serviceFactor);
QString ServiceHpText(double serviceFactor, const QString& hp);
