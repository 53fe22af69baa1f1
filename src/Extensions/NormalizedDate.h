// Day comparisons of dates in the device's calendar: the start of a date's day, and whether a
// date falls on today or on tomorrow. Each takes the zone and the current time, which default
// to the device's, so that callers and tests can fix them.
#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace ferrolin {

class NormalizedDate {
public:
    NormalizedDate() = delete;

    /// The first moment of the calendar day of `date` in `zone` (midnight, or the first
    /// moment that exists when a zone change skips midnight).
    static QDateTime startOfDayFromDate(const QDateTime& date,
                                        const QTimeZone& zone = QTimeZone::systemTimeZone());
    /// Whether `date` falls on the calendar day of `now` in `zone`.
    static bool isToday(const QDateTime& date,
                        const QDateTime& now = QDateTime::currentDateTimeUtc(),
                        const QTimeZone& zone = QTimeZone::systemTimeZone());
    /// Whether `date` falls on the calendar day after that of `now` in `zone`; one calendar
    /// day, not 24 hours, so days with a daylight-saving change count right.
    static bool isTomorrow(const QDateTime& date,
                           const QDateTime& now = QDateTime::currentDateTimeUtc(),
                           const QTimeZone& zone = QTimeZone::systemTimeZone());
};

} // namespace ferrolin
