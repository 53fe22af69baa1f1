/*
 * Reduces each moment to the first moment of its calendar day in one zone, so two moments share a
 * day exactly when the reduced values are equal.
 */
#include "Extensions/NormalizedDate.h"

namespace ferrolin {

QDateTime NormalizedDate::startOfDayFromDate(const QDateTime& date, const QTimeZone& zone) {
    return date.toTimeZone(zone).date().startOfDay(zone);
}

bool NormalizedDate::isToday(const QDateTime& date, const QDateTime& now, const QTimeZone& zone) {
    return startOfDayFromDate(date, zone) == startOfDayFromDate(now, zone);
}

bool NormalizedDate::isTomorrow(const QDateTime& date, const QDateTime& now,
                                const QTimeZone& zone) {
    const QDate tomorrow = now.toTimeZone(zone).date().addDays(1);
    return startOfDayFromDate(date, zone) == tomorrow.startOfDay(zone);
}

} // namespace ferrolin
