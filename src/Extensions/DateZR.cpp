/*
 * Tests the age from the largest unit down, so each count is at least 1 except minutes, where 0
 * also reads as one minute.
 */
#include "Extensions/DateZR.h"

#include "Extensions/DateFormatters.h"
#include "Extensions/V330.h"

namespace ferrolin {

QString DateZR::relativeTimeText(const QDateTime& date, const QDateTime& now) {
    constexpr double minute = 60;
    constexpr double hour = 3600;
    constexpr double day = 86400;
    const double elapsed = std::max(0.0, date.msecsTo(now) / 1000.0);
    if (elapsed > 6 * day)
        return DateFormatters::drawer().string(date);
    // The limits are strict: exactly 86400 seconds reads as 24 hours, 86401 as one day, and 172800
    // as 2 days.
    if (elapsed > day) {
        const auto days = qint64(elapsed / day);
        return days < 2 ? V330::dayAgo() : V330::daysAgo(days);
    }
    if (elapsed > hour) {
        const auto hours = qint64(elapsed / hour);
        return hours < 2 ? V330::hourAgo() : V330::hoursAgo(hours);
    }
    const auto minutes = qint64(elapsed / minute);
    return minutes < 2 ? V330::minuteAgo() : V330::minutesAgo(minutes);
}

} // namespace ferrolin
