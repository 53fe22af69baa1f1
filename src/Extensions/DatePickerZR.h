// Reduces a date picker's choice to the calendar day that the member sees selected.
#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <optional>

namespace ferrolin {

class DatePickerZR {
public:
    DatePickerZR() = delete;

    /// Midnight GMT of the calendar day of `pickerDate` in `zone` (the device's), whatever the
    /// zone's offset; nothing for an invalid date.
    static std::optional<QDateTime>
    normalizedDate(const QDateTime& pickerDate,
                   const QTimeZone& zone = QTimeZone::systemTimeZone());
};

} // namespace ferrolin
