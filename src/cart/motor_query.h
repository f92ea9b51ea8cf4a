#pragma once
// The conditions of the motor queries on [Motors]: the frame of a NEMA frame number, the
// horsepower as the query compares it, the flag columns a motor choice names, and the query that
// picks the motor of a complete choice. The workbench and the submittals build their motor
// queries from these, so that a caption never becomes a column name unchecked and a value never
// becomes query text.

#include "cart/core/cart_types.h"

#include <QString>
#include <cstdint>

namespace platform {
class SqlDatabase;
}

// The condition on the text column [Frame] for a frame number: 48 and 56 alone, the others with
// the frame of the pair (143 also takes 145). Any other number, the second frame of a pair
// included, gives an empty condition. The frame texts are bound values.
SqlCondition FrameFilterSql(int16_t frame);

// The frame line a NEMA frame belongs to: the lower frame of its pair (145 gives 143), which the
// workbench tree and the drive screen list; 48, 56 and a lower frame stay as they are. The two
// frames of a pair take the same shaft.
int16_t FrameOfPair(int16_t frame);

// The number a horsepower is compared with in [Motors] and [Mounting]: the value's seven-digit
// text read back, so that the 0.167 and 0.33 of the workbench find the rows stored as 0.167 and
// 0.33 whatever the locale.
double MotorHpParameter(float hp);

// The bracketed name of a flag column of [Motors] that a choice names, or an empty text when
// the choice is not one of the fixed list: the types "ODP", "TEFC", "ODP Two Speed",
// "Explosion Proof" and "Premium Efficiency"; the phases "1 Phase" and "3 Phase"; the volts 115,
// 200, 208, 230, 460 and 575.
QString MotorTypeColumn(const QString& type);
QString MotorPhaseColumn(const QString& phase);
QString MotorVoltsColumn(int volts);
// "[US Price]" or "[Canada Price]", or an empty text for any other name.
QString PriceColumn(const QString& priceField);

// A motor choice as the workbench holds it.
struct ChosenMotor {
    QString type;
    QString phase;
    float hp = 0;
    int16_t volts = 0;
    int16_t frame = 0;
    int16_t rpm = 0;
};

// The whole query that picks the motor of a complete choice: the single-voltage motors of the
// type, phase, horsepower and volts, of the frame pair when the frame has one, of the speed
// (3450, 1200, or neither flag for any other), admitted by the series filters; cheapest in the
// price column first and, at equal price, the motor that is not premium efficiency first.
// Throws std::invalid_argument when a name is not one of the fixed lists.
SqlCondition MotorSelectionSql(const ChosenMotor& motor, const QString& priceField,
    const SqlCondition& include, const SqlCondition& exclude);

// A set of candidate motors: the condition after "where", or no motor at all.
struct MotorCandidates {
    bool none = true;
    SqlCondition where;
};

// Every motor of the type; of the type and phase; of the type, phase and horsepower (and of the
// frame pair when frameFilter is not empty); each admitted by the series filters. Throw
// std::invalid_argument when a name is not one of the fixed lists.
MotorCandidates TypeCandidates(const QString& type, const SqlCondition& include, const SqlCondition& exclude);
MotorCandidates TypePhaseCandidates(
    const QString& type, const QString& phase, const SqlCondition& include, const SqlCondition& exclude);
MotorCandidates HpCandidates(const QString& type, const QString& phase, float hp,
    const SqlCondition& frameFilter, const SqlCondition& include, const SqlCondition& exclude);

// Whether a motor of the set meets the criterion (an empty criterion: any motor of the set).
// A database failure throws platform::DbError.
bool HasMotor(platform::SqlDatabase& db, const MotorCandidates& set, const SqlCondition& criterion);
