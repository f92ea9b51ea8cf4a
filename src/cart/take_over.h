#pragma once
// The rules of taking a handed-over fan onto the workbench that need no window: the NEMA frame
// a motor of the required horsepower takes, and the motor queries tried in turn for the fan's
// motor, their values bound.

#include "cart/core/cart_types.h"

#include <QList>
#include <QString>
#include <cstdint>

// The frame of a motor of at least this horsepower: 48 up to 0.75 HP, 56 up to 2, 143 below 3,
// 182 below 7.5, 213 up to 10, 254 up to 20, 284 up to 30, 324 above.
int16_t FrameForRequiredHp(float hp);

// The motor a handed-over fan asks for. frame is the condition on [Frame] (empty: any frame).
struct TransferMotorSearch {
    float hp = 0;
    QString type;
    QString phase;
    int16_t volts = 0;
    int16_t rpm = 0;
    SqlCondition frame;
};

// The four queries on [Motors], in the order they are tried, each the motors of at least the HP
// with the speed flags of the RPM, smallest HP first: of the type, phase and volts in the frame;
// the same in any frame; of the type and phase in the frame; of the type in the frame. A query
// whose type, phase or volts is not one of the fixed names is empty: it finds no motor.
QList<SqlCondition> TransferMotorQueries(const TransferMotorSearch& search);
