/*
 * Gives the time and day from one pinned value shared by the whole process, or from the system
 * clock while that is invalid.
 */
#include "platform/clock.h"

namespace platform {
namespace {
QDateTime& pinned()
{
    static QDateTime value;
    return value;
}
} // namespace

QDateTime now()
{
    return pinned().isValid() ? pinned() : QDateTime::currentDateTime();
}
QDate today()
{
    return now().date();
}
void setClockOverride(const QDateTime& fixed)
{
    pinned() = fixed;
}
int dayNumber(const QDate& date)
{
    // 1 January 1900 gives 2; earlier dates than the base give negative numbers.
    return int(QDate(1899, 12, 30).daysTo(date));
}

} // namespace platform
