#pragma once
// The list price of a fan's belt drive and motor platform, for the workbench and for a kept cart
// line whose drive was changed outside the bench: one rule, so that the cart keeps the price the
// bench shows for the same drive.

#include "cart/core/bench_core.h"
#include "platform/currency.h"

#include <QString>
#include <cstdint>

namespace platform {
class SqlDatabase;
}

// What the pricing reads: the drive's texts (belt, sheaves, bushing and the platform part chosen
// with it), the fan's model and series as the drive window and [Platforms] name them, the motor's
// horsepower and the price column ("US Price" or "Canada Price").
struct DrivePriceInput {
    BenchDriveTexts drive;
    QString model;
    QString series;
    float motorHp = 0;
    QString priceColumn;
};

// The sum of the list prices found, and the platform priced: its part number ("" when no row was
// found) and whether it ships unassembled.
struct DrivePrice {
    Currency total;
    QString platform;
    bool platformNotAssembled = false;
};

// The belt by its code, one belt a groove of the blower sheave; the pulleys and the bushing by the
// maker's number after their backslash; a part [Parts] lacks adds nothing. The platform by the
// part chosen with the drive (MotorPlatformOfPart), else the one the drive window would choose
// for the motor's horsepower (MotorPlatformOfFan). Throws platform::DbError.
DrivePrice PriceDriveAndPlatform(platform::SqlDatabase& db, const DrivePriceInput& input);

// A kept fan line (its BLOWERS row `detailId`) whose drive was changed outside the bench: its
// group's drives line takes the price of the drive the line now holds, at the project's
// multiplier and mark-up, and the line the platform priced with it; a drive that prices at
// nothing leaves the group without a drives line, as placing the fan writes none. `platformPart`
// is the platform chosen with the drive, `motorHp` the line's motor. The project's stored totals
// follow. Opens no transaction: the caller writes the line's new drive and this in one. Throws
// platform::DbError.
void PriceKeptLineDrive(platform::SqlDatabase& db, int32_t detailId, const QString& platformPart,
    float motorHp, bool canadaPricing);
