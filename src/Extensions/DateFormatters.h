// The app's shared date formatters: the service's timestamps, the profile's calendar days, and
// the dates that screens show. Each is created once, on first use, and never changed after.
#pragma once

#include "platform/foundation/DateFormatter.h"

namespace ferrolin {

class DateFormatters {
public:
    DateFormatters() = delete;

    /// "yyyy-MM-dd'T'HH:mm:ssZZZZZ" in "en_US_POSIX" and the device's time zone: the service's
    /// timestamps, with Z for UTC or an offset such as +02:00.
    static const foundation::DateFormatter& apiResponse();
    /// "yyyy-MM-dd'T00:00:00Z'" in the device's locale and the time zone current at creation:
    /// writes a calendar day; reads midnight of that day in that zone (the Z is plain text).
    static const foundation::DateFormatter& profileApiResponse();
    /// The long date style of the device's locale, no time.
    static const foundation::DateFormatter& longDate();
    /// Month name and day in the current locale's order (template "MMMMd").
    static const foundation::DateFormatter& monthDay();
    /// The medium date style of the device's locale: dates older than six days in lists.
    static const foundation::DateFormatter& drawer();
    /// Month name and year in the current locale's order (template "MMMMyyyy").
    static const foundation::DateFormatter& monthYear();

    /// The ICU pattern of the medium (or, with `longStyle`, long) date style of `locale`.
    static QString dateStylePattern(const QString& locale, bool longStyle);
    /// The ICU pattern that `locale` uses for the fields of `skeleton` (such as "MMMMd").
    static QString templatePattern(const QString& skeleton, const QString& locale);
};

} // namespace ferrolin
