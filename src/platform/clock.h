#pragma once
// The program's clock. Dates that reach files and reports come from here, so that tests can pin
// the day.

#include <QDate>
#include <QDateTime>

namespace platform {

QDateTime now();
QDate today();
// Tests pin the clock; an invalid value releases it.
void setClockOverride(const QDateTime& fixed);

// The date serial of the automation date type: whole days since 30 December 1899.
int dayNumber(const QDate& date);

} // namespace platform
