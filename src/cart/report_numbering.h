#pragma once
// The grouped quotation prints fans with the same accessories under one option box: each fan of a
// project gets the number of its accessory set in [Report Order], the sets numbered from 1 in the
// order the fans are met.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {
class SqlDatabase;
}

// One line of a fan group other than the fan and its motor.
struct AccessoryLine {
    QString type;
    QString code;
};

// The set key of a fan: its other lines' codes in [Type], [Code] order, every mounting line as
// the one word "MOUNTING" (a fan's mounting never separates it from the others). The motor never
// enters it; a fan without such lines has the empty key. Compared exactly, as a list.
QStringList AccessorySetKey(const QList<AccessoryLine>& lines);

// The numbers of the sets met so far within one quotation.
class AccessorySetNumbers {
public:
    // The number of that set: the one it got when first met, else the next free one (from 1).
    int numberOf(const QStringList& key);
    int count() const { return int(mKeys.size()); }

private:
    QList<QStringList> mKeys;
};

// Numbers the fan lines ([Type] 'BLOWERS') of project orderId by their sets, in [Group ID] order,
// writing [Report Order] of every fan in one transaction (none written when it fails). Returns
// the number of sets; database failures throw (platform::DbError).
int NumberFansByAccessorySet(platform::SqlDatabase& db, int32_t orderId);
