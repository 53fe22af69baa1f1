// Reads the common shape of internet dates ("2019-03-07T14:05:00+01:00", or "...Z") without
// ICU. The date formatter takes this path for its service pattern, where ICU's general parser
// costs several microseconds a date; any text of another shape is left to ICU.
#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace foundation {

class InternetDate {
public:
    InternetDate() = delete;

    /// The instant of "yyyy-MM-ddTHH:mm:ss" followed by "Z" or "+HH:MM"/"-HH:MM", with ASCII
    /// digits, every field in range and a year of the Gregorian calendar (1583 on, since ICU
    /// reads earlier years as Julian). Nothing for any other text, valid or not.
    static std::optional<QDateTime> parse(QStringView text);
};

} // namespace foundation
