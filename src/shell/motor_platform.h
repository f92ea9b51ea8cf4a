#pragma once
// The motor platform (adjustable base) a belt-driven fan's motor sits on, from [Platforms] of the
// price database. The drive window names it with the drive it hands over and the cart prices it:
// both go through these two calls, so that the platform the user was shown is the one priced, at
// the same price and with the same mounting (a platform shipped not assembled leaves the motor
// and drives unmounted).

#include <QSqlRecord>
#include <QString>
#include <optional>

namespace platform {
class SqlDatabase;
}

// The platform for a motor of `hp` horsepower on the model: among the model's rows whose band
// ([Min HP] to [Max HP], both included) holds the motor, or the series' rows when the model has
// none, the one of the lowest [Canada Price]; at an equal price the smaller [Max HP], then the
// row stored first. None when neither the model nor the series has a row for the motor.
// Throws platform::DbError.
std::optional<QSqlRecord> MotorPlatformOfFan(
    platform::SqlDatabase& db, const QString& model, const QString& series, double hp);

// The row of a platform known by its part number, for that fan: the part's row that
// MotorPlatformOfFan's rule gives the fan (the model's, else the series', band holding the motor)
// when the part has one, else its first row in the same order, whatever its band. None when
// [Platforms] lacks the part. Throws platform::DbError.
std::optional<QSqlRecord> MotorPlatformOfPart(
    platform::SqlDatabase& db, const QString& part, const QString& model, const QString& series, double hp);
