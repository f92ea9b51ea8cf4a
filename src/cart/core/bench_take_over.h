#pragma once
// A selection handed over through [Zephal Transfer] taken onto the bench without a window: the
// motor it asks for, its model's catalogue row, the blower line with its duty and rotation, the
// motor line when the preference carries the motor over, and the transfer row used up.

#include "cart/bench_lines.h"
#include "cart/core/bench_core.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <exception>

namespace platform {
class SqlDatabase;
}

// The duty boxes of the bench as texts: cfm, rpm, in. wg, bhp and static efficiency (%).
struct BenchDutyTexts {
    QString cfm;
    QString rpm;
    QString sp;
    QString hp;
    QString se;
};

// What the take-over reads: the transfer row's key, the project, the price column, the
// preference that carries the motor over, the selection's brake horsepower, the default motor
// type of the hand-over, and the bench state it changes (so that what it does not reach stays).
struct TakeOverInput {
    int32_t transferId = 0;
    int32_t orderId = 0;
    QString priceField;
    bool carryMotor = false;
    double selectionBhp = 0;
    QString defaultMotorType;
    double suggestedMotorHp = 0;
    BenchMotor motor;
    BenchDriveTexts drive;
    float shaftDiameter = 0;
};

// What the take-over did. The bench state (suggested HP, motor, drive, shaft) holds the input's
// values where the take-over did not reach them; duty is set when the model's catalogue row was
// found. failure holds what ended it (a Null model, a database error), after which nothing more
// was written.
struct TakeOverResult {
    // The transfer row was looked for, and found.
    bool transferRead = false;
    bool hasTransfer = false;
    QString model;
    int32_t blowerId = 0;
    double suggestedMotorHp = 0;
    BenchMotor motor;
    BenchDriveTexts drive;
    float shaftDiameter = 0;
    bool dutySet = false;
    BenchDutyTexts duty;
    // The bench lines written: the blower line, and the motor line.
    bool blowerLineWritten = false;
    bool motorLineWritten = false;
    std::exception_ptr failure;
};

// Takes the transfer row input.transferId onto the project's bench lines ([Group Cursor]) and
// deletes it, whether or not its model can be priced. A motor search that the price database
// fails is the take-over's failure (MotorSearchFailedText), and the transfer row stays. Without a
// transfer row nothing is written: no blower line, and no motor either, whatever the preference.
TakeOverResult TakeOverTransfer(platform::SqlDatabase& db, const TakeOverInput& input);

// The failure of the motor search for a handed-over fan, naming the table, with the database's
// own error text.
QString MotorSearchFailedText(const QString& error);

// The [Series] of the catalogue model with this [Blower ID]; empty when there is none.
// Throws platform::DbError.
struct TakeOverSeries {
    bool found = false;
    QString series;
};
TakeOverSeries SeriesOfBlower(platform::SqlDatabase& db, int32_t blowerId);

// A number as text, a single-precision one (the Single columns of the hand-over) with its own
// digits: 0.42 and not 0.419999986886978.
QString TransferNumberText(double value);
