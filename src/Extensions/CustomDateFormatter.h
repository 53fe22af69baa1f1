// The shared date-time formatter of the service's ISO 8601 timestamps, which switches between
// whole seconds and milliseconds, and a plain calendar-day formatter.
//
// The shared formatter starts on "yyyy-MM-dd'T'HH:mm:ssZZZZZ" (locale "en_US_POSIX", the
// device's time zone); a switch to "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ" stays in force for every
// later user until the next switch.
#pragma once

#include "platform/foundation/DateFormatter.h"

namespace ferrolin {

class CustomDateFormatter {
public:
    CustomDateFormatter() = delete;

    static constexpr const char* wholeSecondsFormat = "yyyy-MM-dd'T'HH:mm:ssZZZZZ";
    static constexpr const char* fractionalSecondsFormat = "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ";

    /// The shared date-time formatter, created on first use.
    static foundation::DateFormatter& shared8601DateTimeFormatter();
    /// Switches the shared formatter between the whole-seconds and the fractional format.
    static void toggle8601DateTimeFormat();
    /// A new formatter of "yyyy-MM-dd" in "en_US_POSIX".
    static foundation::DateFormatter simpleUSDateFormatter();
};

} // namespace ferrolin
