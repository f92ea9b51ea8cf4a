#pragma once
// The small value types the workbench's data work (cart_core) and the cart's windows share: a
// condition or statement with its bound values, and a motor as a hand-over describes it.

#include <QString>
#include <QVariantList>
#include <cstdint>

// SQL text with the values its placeholders take, in order: a condition fragment that a caller
// appends behind its own condition (text and values alike), or a whole statement.
struct SqlCondition {
    QString text;
    QVariantList values;

    bool isEmpty() const { return text.isEmpty(); }
    SqlCondition& operator+=(const SqlCondition& other)
    {
        text += other.text;
        values += other.values;
        return *this;
    }
};

// A motor as the hand-over and the workbench describe it.
struct MotorChoice {
    QString MotorType; // "ODP", "TEFC", ...
    QString Phase; // "1 Phase" or "3 Phase"
    int32_t Rpm = 0;
    int16_t Volts = 0;
};
