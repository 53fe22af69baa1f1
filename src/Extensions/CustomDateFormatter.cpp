/*
 * Keeps one formatter for the whole program and uses its format string as the only record of which
 * of the two formats is in force; callers get a reference to it, so a toggle reaches them all.
 */
#include "Extensions/CustomDateFormatter.h"

#include <mutex>

namespace ferrolin {

namespace {

std::mutex toggleMutex;

} // namespace

foundation::DateFormatter& CustomDateFormatter::shared8601DateTimeFormatter() {
    static foundation::DateFormatter formatter = [] {
        foundation::DateFormatter made;
        made.setLocaleIdentifier(QStringLiteral("en_US_POSIX"));
        made.setDateFormat(QString::fromLatin1(wholeSecondsFormat));
        return made;
    }();
    return formatter;
}

void CustomDateFormatter::toggle8601DateTimeFormat() {
    // Reading the format and setting its opposite form one step under the lock; otherwise two
    // toggles at once could both pick the same format.
    std::lock_guard lock(toggleMutex);
    foundation::DateFormatter& formatter = shared8601DateTimeFormatter();
    const bool wholeSeconds = formatter.dateFormat() == QLatin1String(wholeSecondsFormat);
    formatter.setDateFormat(
        QString::fromLatin1(wholeSeconds ? fractionalSecondsFormat : wholeSecondsFormat));
}

foundation::DateFormatter CustomDateFormatter::simpleUSDateFormatter() {
    foundation::DateFormatter formatter;
    formatter.setLocaleIdentifier(QStringLiteral("en_US_POSIX"));
    formatter.setDateFormat(QStringLiteral("yyyy-MM-dd"));
    return formatter;
}

} // namespace ferrolin
