/*
 * Reads the day in the zone first and only then sets it in UTC: 00:30 on 5 March at +02:00 gives 5
 * March 00:00 UTC, not 4 March.
 */
#include "Extensions/DatePickerZR.h"

namespace ferrolin {

std::optional<QDateTime> DatePickerZR::normalizedDate(const QDateTime& pickerDate,
                                                      const QTimeZone& zone) {
    if (!pickerDate.isValid())
        return std::nullopt;
    const QDate day = pickerDate.toTimeZone(zone).date();
    const QDateTime normalized(day, QTime(0, 0), QTimeZone::utc());
    if (!normalized.isValid())
        return std::nullopt;
    return normalized;
}

} // namespace ferrolin
