/*
 * Tries the shared formatter's current format, then the other one; a run of texts in one format
 * needs at most one switch.
 */
#include "Extensions/CustomDate.h"

#include "Extensions/CustomDateFormatter.h"

namespace ferrolin {

std::optional<QDateTime> CustomDate::dateTimeFromString(const QString& text) {
    if (std::optional<QDateTime> date =
            CustomDateFormatter::shared8601DateTimeFormatter().date(text))
        return date;
    CustomDateFormatter::toggle8601DateTimeFormat();
    return CustomDateFormatter::shared8601DateTimeFormatter().date(text);
}

} // namespace ferrolin
